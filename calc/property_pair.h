#pragma once
// What both solvers share: which two of the four properties a panel names, the two
// given values in internal units, and the layout of a report line.
#include <optional>
#include <string>
#include <string_view>

#include "calc/snapshot.h"

namespace brivant::calc::detail {

inline constexpr std::string_view DIAMETER = "Diameter";
inline constexpr std::string_view FLOW = "Flow";
inline constexpr std::string_view VELOCITY = "Velocity";
inline constexpr std::string_view PRESSURE = "Pressure";

// The six pairs, tested in this order; the first whose two keys are both chosen decides.
enum class property_pair { diameter_flow, diameter_velocity, diameter_pressure, flow_velocity, flow_pressure,
                           velocity_pressure };

std::optional<property_pair> find_pair(const property_keys& keys);

// The pair's two given values (X, Y in the order of the pair's name), each read
// from the value field whose selector names it and turned into internal units:
// m, m³/s, m/s or m of head. X is read before Y.
struct given_values {
  double X;
  double Y;
};
given_values read_given(property_pair pair, const property_keys& keys, std::string_view pr1, std::string_view pr2,
                        std::string_view first_entry, std::string_view second_entry, const unit_factors& factors);

// "Flow Rate" → "Flow Rate         : ": the label filled to 18 characters, so every
// value of a report starts in column 21.
std::string report_label(std::string_view label);

}  // namespace brivant::calc::detail
