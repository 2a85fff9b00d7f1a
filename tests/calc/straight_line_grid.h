#pragma once
// A grid of forms of the straight, level pipe at 1 atm (the form without line
// details) over both unit systems, every property pair, fluids liquid and
// gaseous, smooth and rough pipes, short and long: and what the engine answers
// for each, as the readable record kept in straight_line_golden.jsonl (one JSON
// object a line). The record holds what the program promises its users (both
// report texts exactly) and the numbers they were written from (held to a
// relative tolerance); not how a search found them (method, iterations), nor the
// notes beneath, nor the texts of failures, which have lives of their own.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/fluid_properties.h"
#include "calc/form_state.h"

namespace brivant::calc::straight_line {

std::vector<form_state> grid();

// The form as a batch tool's line: its fields by the window's names, so that a
// record's form can be pasted into pipe-calc as it stands.
nlohmann::ordered_json form_fields(const form_state& form);

// The record of `form` as the engine answers it now: {"form", "run" ("ran" or
// "stopped"), "darcy", "hazen"}, each panel {"outcome", and with a report its
// "text" and its "numbers" in SI units by name}.
nlohmann::ordered_json answer_record(const form_state& form, fluid_properties& properties);

}  // namespace brivant::calc::straight_line
