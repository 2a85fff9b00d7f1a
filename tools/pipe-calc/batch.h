#pragma once
// One line of the batch tool: a JSON object holding a form ("unit" and the
// window's field names, all texts; a missing key keeps the starting form's value)
// in, one JSON object out:
//   {"text_output": ..., "hazen_text_output": ..., "failure": null}
//   {"text_output": "", "hazen_text_output": "", "failure": "<why the run stopped>"}
//   {"error": "<which field is wrong and why>"}  for input the window could not hold.
#include <string>
#include <string_view>

#include "calc/fluid_properties.h"

namespace brivant::batch {

std::string answer_line(std::string_view line, calc::fluid_properties& properties);

}  // namespace brivant::batch
