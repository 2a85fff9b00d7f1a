#pragma once
// The domain's words: the four flow quantities of a pipe, of which a panel is
// given two and solves the other two; the six pairs of them; how a solution was
// found; and the two unit systems that texts are written in. Every number the
// engine takes or gives is in SI units (see pipe_case.h); a unit system only
// chooses how a text writes it.
#include <array>
#include <optional>
#include <string_view>

namespace brivant::calc {

enum class quantity {
  diameter,   // internal diameter, m
  flow_rate,  // volumetric flow rate, m³/s
  velocity,   // mean velocity, m/s
  head,       // friction loss over the pipe's length as head of the flowing fluid, m
};

// The name of a quantity as the batch tool's input spells it: "diameter", "flow_rate",
// "velocity", "head".
std::string_view quantity_name(quantity q);
std::optional<quantity> quantity_named(std::string_view name);

// The six pairs of two different quantities, in the order the solvers test them.
enum class property_pair { diameter_flow, diameter_velocity, diameter_pressure, flow_velocity, flow_pressure,
                           velocity_pressure };

// "diameter_flow", ..., "velocity_pressure".
std::string_view pair_name(property_pair pair);
// The pair two quantities make, in either order; nothing when they are the same.
std::optional<property_pair> pair_of(quantity a, quantity b);
// The pair's two quantities in the order of its name.
std::array<quantity, 2> quantities_of(property_pair pair);
// Pairs flow rate–velocity, flow rate–head and velocity–head: the diameter is what
// they solve for, so a standard pipe size can be offered.
bool diameter_is_result(property_pair pair);
// Pairs diameter–head, flow rate–head and velocity–head: the head is given, and
// the report shows it.
bool head_is_given(property_pair pair);

// How a solver reached its result: `bracketing` where an iteration or the
// bisection did not meet its tolerance and a bracketing search found the answer.
enum class solution_method { closed_form, iteration, bisection, bracketing };
std::string_view method_name(solution_method method);  // "closed_form", ...

enum class unit_system { metric, imperial };

}  // namespace brivant::calc
