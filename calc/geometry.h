#pragma once
// The geometry of a full circular pipe: its flow area, and the mean velocity and
// flow rate through that area. Every solver and every model takes them from here,
// each evaluated in the order written below and every step checked
// (checked_arithmetic.h), so that all of them get the same numbers to the last bit
// and a division by zero or an overflow fails with the quantity's name.

namespace brivant::calc {

// A = π × (D × D) / 4: the area (m²) of a diameter D (m).
double flow_area(double D);

// v = Q / A: the mean velocity (m/s) of a flow rate Q (m³/s) through an area A
// (m²). Fails for an area of 0.
double mean_velocity(double Q, double A);

// Q = A × v: the flow rate (m³/s) through an area A (m²) at a velocity v (m/s).
double flow_rate_through(double A, double v);

// The diameter (m) whose area carries Q (m³/s) at v (m/s): A = Q / v, then
// D = √((4 / π) × A). Fails for a velocity of 0.
double diameter_carrying(double Q, double v);

}  // namespace brivant::calc
