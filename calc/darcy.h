#pragma once
// The Darcy–Weisbach solver: from two of diameter, flow rate, velocity and head,
// the other two, with the Reynolds number and friction factor, as the Darcy report.
#include <string>
#include <string_view>

#include "calc/friction_factor.h"
#include "calc/snapshot.h"

namespace brivant::calc {

inline constexpr std::string_view SAME_PROPERTY_MESSAGE = "Please select two different properties\n";

// The whole text of the Darcy result box: the ten-line report, the message above
// when both selectors name one property, or the text of the failure that stopped
// the solver. Never throws. `first_entry` and `second_entry` are the texts of the
// panel's two value fields. `friction` is replaceable only for tests.
std::string calculate_darcy(const input_snapshot& snapshot, std::string_view first_entry,
                            std::string_view second_entry, friction_routine friction = darcy_friction_factor);

}  // namespace brivant::calc
