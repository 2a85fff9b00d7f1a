#pragma once
// The pump that drives the line, in fields that form lines and case lines both
// take, SI numbers (JSON numbers, or CSV cells). Any of them gives the case a
// pump, whose duty is taken at the Darcy–Weisbach answer (calc/pump.h):
//
//   pump_efficiency       of the pump, above 0 and at most 1 (none: no shaft power
//                         and no motor)
//   service_margin        the motor's rating covers the shaft power times this, 1
//                         or more (default 1)
//   suction_pressure_Pa   on the suction source's surface, absolute (default 101325)
//   delivery_pressure_Pa  on the delivery's surface, absolute (default: the
//                         suction's, no head for a rise in pressure)
//   suction_level_m       the source's surface above the pump's centreline, m;
//                         below 0 below it (default 0)
//   suction_loss_m        the suction line's loss, m of the liquid (default 0)
//   npsh_required_m       the pump's NPSH required, m (none: no margin note)
//   npsh_margin_ratio     NPSHa should be NPSHr times this, 1 or more (default 1.3,
//                         ANSI/HI 9.6.1)
//   pump_design_flow_m3_s, pump_design_head_m
//                         the pump curve's design point: a curve of one point
//                         as EPANET extends it (calc/pump_curve.h), or with
//   pump_shutoff_head_m, pump_max_flow_m3_s, pump_max_flow_head_m
//                         one of three points; the answer then has the
//                         operating point on the line's system curve
//   suction_length_m, suction_diameter_m, suction_fittings
//                         the suction line as built in place of suction_loss_m:
//                         a level pipe, of the line's diameter unless given,
//                         its fittings as the line's "fittings" text
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/pipe_case.h"

namespace brivant::batch {

bool is_pump_field(std::string_view name);
// The fields above, in the order --help lists them.
const std::vector<std::string_view>& pump_field_names();

// Sets the field `name` from its text or its JSON number. Throws input_error
// (form_input.h) naming the field for a value that is no number or one the pump
// cannot take.
void set_pump_field(std::optional<calc::pump_case>& pump, std::string_view name, const std::string& text);
void set_pump_field(std::optional<calc::pump_case>& pump, std::string_view name, const nlohmann::json& value);

// Refuses, naming the fields, a pump whose fields only make sense together and
// were given in part: a suction line without its length, a curve without its
// design point, or a curve of three points without all three.
void check_pump_fields(const std::optional<calc::pump_case>& pump);

// The answer's numbers of the pump, SI units, by these names; a value the duty
// has none of is empty.
// operating_flow_m3_s and operating_head_m: where the pump's curve meets the
// line's system curve.
// suction_loss_m: as entered, or the suction line's.
inline constexpr std::array<std::string_view, 13> pump_value_names{
    "total_head_m",       "line_head_m",      "pressure_head_m", "hydraulic_power_W",
    "shaft_power_W",      "motor_power_W",    "motor_rating",    "vapour_pressure_Pa",
    "npsh_available_m",   "npsh_required_m",  "operating_flow_m3_s", "operating_head_m",
    "suction_loss_m"};

struct pump_numbers {
  std::array<std::optional<double>, pump_value_names.size()> values{};
  std::string motor_unit, motor_series;  // "hp", "NEMA MG 1"; empty without a motor
  std::vector<std::string> notes;        // why no pump, why no motor, why no NPSHa, NPSHa below the margin
  std::optional<std::string> failure;    // the pump has no duty: why
};

// The pump of a run whose case has one.
pump_numbers pump_numbers_of(const calc::pump_result& pump, const calc::pump_case& entered);

}  // namespace brivant::batch
