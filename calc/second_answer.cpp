#include "calc/second_answer.h"

#include <charconv>
#include <string>

#include "calc/tables.h"

namespace brivant::calc {

namespace {

// A diameter (m) in the unit of the form's diameter field, to three significant
// digits: "1.81 mm", "0.0712 in".
std::string diameter_text(double D, unit_system units) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, D * factors(units).D, std::chars_format::general, 3);
  return std::string(buffer, end.ptr) + (units == unit_system::metric ? " mm" : " in");
}

}  // namespace

std::optional<validity_note> second_diameter_note(const darcy_result& r, unit_system units) {
  if (!r.second_diameter) return std::nullopt;
  // At one velocity the Reynolds number grows with the diameter: the narrower
  // pipe is the laminar one.
  const bool shown_laminar = r.D < *r.second_diameter;
  const std::string shown = diameter_text(r.D, units) + " shown, with " + (shown_laminar ? "laminar" : "turbulent");
  const std::string other =
      diameter_text(*r.second_diameter, units) + ", with " + (shown_laminar ? "turbulent" : "laminar");
  return validity_note{SECOND_DIAMETER, "Two diameters give this velocity and pressure drop: the " + shown +
                                            " flow, and " + other +
                                            " flow. The friction factor jumps where the flow turns from laminar to "
                                            "turbulent, so both pipes lose this pressure."};
}

}  // namespace brivant::calc
