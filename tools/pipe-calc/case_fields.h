#pragma once
// A case of the batch tool in domain terms: quantities by name with numbers in SI
// units, instead of the form's field texts. The same answer comes back as for a
// form line (batch.h); the reports are written in `unit`'s units.
//
//   fluid            a fluid of the menu (default "Water")
//   temperature_K    the fluid's temperature, K (default 293.15)
//   roughness_m      absolute roughness, m, or
//   material         a Darcy pipe material, whose table roughness is taken (default "PVC")
//   length_m         pipe length, m (default 1)
//   exactly two of   diameter_m, flow_rate_m3_s, velocity_m_s, head_m (m of the fluid)
//   hazen_material   the Hazen–Williams material (default "PVC")
//   hazen_length_m   the Hazen–Williams pipe's length, m (default: length_m)
//   standard         the pipe standard of the next standard size, as --standard names
//                    it (default "ASME B36.10M")
//   schedule         a schedule of the standard (default: the standard's own, "40"
//                    in ASME B36.10M)
//   unit             "Metric" (default) or "I-P": the unit system of the report texts
//
// Both panels are given the same two quantities. Numbers are finite and 0 or
// more (a temperature above 0), but for head_m: below 0 it is a pressure rise
// from the inlet to the outlet, which a downhill line can have. The line's own
// fields (pressure_Pa, elevation_change_m, fittings) are line_details_fields.h's.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/pipe_case.h"

namespace brivant::batch {

// Whether `name` is one of the fields above.
bool is_case_field(std::string_view name);
// Whether a case field takes a number (in JSON: a number, not a text).
bool is_number_field(std::string_view name);

// The case the fields describe. Throws input_error (form_input.h) naming the
// field for an unknown name, a value out of range, a second roughness, or
// anything but two given quantities.
calc::pipe_case case_of(const std::vector<std::pair<std::string, std::string>>& fields);

// The names above, in the order --help lists them.
const std::vector<std::string_view>& case_field_names();

}  // namespace brivant::batch
