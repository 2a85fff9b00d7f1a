#pragma once
// Crane TP-410's worked examples of pumped lines, as cases, for the tests that
// check the line's head and the pump's duty against them.
#include "calc/fittings.h"
#include "calc/pipe_case.h"

namespace brivant::calc::crane {

inline constexpr double INCH = 0.0254, FOOT = 12 * INCH;  // m, exact
inline constexpr double US_GALLON = 3.785411784e-3;       // m³, exact
inline constexpr double PSI = 6894.757293168361;          // Pa, lbf/in²

// Crane TP-410 (2009), Example 7-15, "Power required for pumping", as restated in
// the fluids 1.3.1 documentation: water at 70 °F pumped at 100 gpm through 500 ft
// of 3-inch schedule 40 steel pipe (3.068 in) that rises 400 ft, with four
// standard 90° elbows, a gate valve, a lift check valve with a 2½-inch seat
// (2.469 in) and the exit; Crane gives a total head of 421 ft (420.35 ft before
// rounding) and 15.15 hp at a pump efficiency of 70 %. The reduced valve is not in
// the table of fittings: its K is Crane's for a reduced seat, from TP-410's table
// of valves, K2 = (K1 + β (0.5 (1 − β²) + (1 − β²)²)) / β⁴ with K1 = 600 f_T (f_T
// 0.018 of the 2½-inch valve).
inline pipe_case example_7_15_line() {
  const double D = 3.068 * INCH, beta = 2.469 / 3.068, b2 = beta * beta;
  const double check_valve_k = (600 * 0.018 + beta * (0.5 * (1 - b2) + (1 - b2) * (1 - b2))) / (b2 * b2);
  pipe_case c;
  c.units = unit_system::imperial;
  c.darcy.temperature = (70 - 32) / 1.8 + 273.15;
  c.darcy.roughness = 0.0018 * INCH;
  c.darcy.length = 500 * FOOT;
  c.darcy.given.quantities = c.hazen.given.quantities = {given_quantity{quantity::diameter, D},
                                                         given_quantity{quantity::flow_rate, 100 * US_GALLON / 60}};
  c.line.elevation_change = 400 * FOOT;
  c.line.fittings = {{fitting_kind::elbow_90_standard, 4},
                     {fitting_kind::gate_valve, 1},
                     {fitting_kind::given_k, 1, check_valve_k},
                     {fitting_kind::exit, 1}};
  return c;
}

}  // namespace brivant::calc::crane
