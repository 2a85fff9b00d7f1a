#pragma once
// The Hazen–Williams solver for water: from two of diameter, flow rate, velocity
// and head, the other two, as the Hazen report.
#include <string>
#include <string_view>

#include "calc/snapshot.h"

namespace brivant::calc {

// The whole text of the Hazen result box: the seven-line report, "Please select
// two different properties" and a line feed when both labels are the same text,
// or the text of the failure that stopped the solver. Never throws.
std::string hazen_calculate(const input_snapshot& snapshot, std::string_view hazen_first_entry,
                            std::string_view hazen_second_entry);

}  // namespace brivant::calc
