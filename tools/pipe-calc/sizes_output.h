#pragma once
// pipe-calc --sizes: in place of a line's answer, the sizes table of its case
// (calc/sizes_table.h) at its Darcy–Weisbach flow rate, in the standard and
// schedule chosen (else the line's "schedule" of ASME B36.10M), with the limits
// of its fluid class. One JSON object a line:
//   {"id": ..., "standard": ..., "schedule": ..., "flow_rate_m3_s": ..., "limits": {...},
//    "smallest_within": "3-1/2", "sizes": [{"size": "1/8", "dn": 6, ...}, ...]}
//   {"id": ..., "failure": "<why the case has no flow rate>"}
//   {"id": ..., "error": "<which field is wrong and why>"}  for input that is no case.
#include <string>
#include <string_view>

#include "calc/fluid_properties.h"
#include "tools/pipe-calc/batch.h"

namespace brivant::batch {

// The sizes line of one input line.
line_answer sizes_answer_of_line(std::string_view line, const std::optional<pipe_choice>& choice,
                                 calc::fluid_properties& properties);

}  // namespace brivant::batch
