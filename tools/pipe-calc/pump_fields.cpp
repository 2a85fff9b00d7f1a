#include "tools/pipe-calc/pump_fields.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

#include "calc/calc_error.h"
#include "calc/number_text.h"
#include "tools/pipe-calc/form_input.h"

namespace brivant::batch {

namespace {

struct pump_field {
  std::string_view name;
  calc::pump_input input;
};

constexpr std::array<pump_field, 13> fields{{
    {"pump_efficiency", calc::pump_input::efficiency},
    {"service_margin", calc::pump_input::service_margin},
    {"suction_pressure_Pa", calc::pump_input::suction_pressure},
    {"delivery_pressure_Pa", calc::pump_input::delivery_pressure},
    {"suction_level_m", calc::pump_input::suction_level},
    {"suction_loss_m", calc::pump_input::suction_loss},
    {"npsh_required_m", calc::pump_input::npsh_required},
    {"npsh_margin_ratio", calc::pump_input::npsh_margin_ratio},
    {"pump_design_flow_m3_s", calc::pump_input::design_flow},
    {"pump_design_head_m", calc::pump_input::design_head},
    {"pump_shutoff_head_m", calc::pump_input::shutoff_head},
    {"pump_max_flow_m3_s", calc::pump_input::max_flow},
    {"pump_max_flow_head_m", calc::pump_input::max_flow_head},
}};

calc::pump_curve_points& curve_of(calc::pump_case& pump) {
  if (!pump.curve) pump.curve.emplace();
  return *pump.curve;
}

const std::vector<std::string_view> names = [] {
  std::vector<std::string_view> all;
  for (const auto& field : fields) all.push_back(field.name);
  return all;
}();

const pump_field* field_named(std::string_view name) {
  const auto* found = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.name == name; });
  return found == fields.end() ? nullptr : found;
}

std::string in_quotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

void set_value(std::optional<calc::pump_case>& pump, std::string_view name, double value) {
  const pump_field* field = field_named(name);
  if (!field) throw input_error(in_quotes(name) + " is not a field of the pump");
  if (auto fault = calc::pump_value_fault(field->input, value)) {
    throw input_error(in_quotes(name) + ": " + calc::plain_text(value) + " " + *fault);
  }
  if (!pump) pump.emplace();
  switch (field->input) {
    case calc::pump_input::efficiency: pump->efficiency = value; break;
    case calc::pump_input::service_margin: pump->service_margin = value; break;
    case calc::pump_input::suction_pressure: pump->suction_pressure = value; break;
    case calc::pump_input::delivery_pressure: pump->delivery_pressure = value; break;
    case calc::pump_input::suction_level: pump->suction_level = value; break;
    case calc::pump_input::suction_loss: pump->suction_loss = value; break;
    case calc::pump_input::npsh_required: pump->npsh_required = value; break;
    case calc::pump_input::npsh_margin_ratio: pump->npsh_margin_ratio = value; break;
    case calc::pump_input::design_flow: curve_of(*pump).design_flow = value; break;
    case calc::pump_input::design_head: curve_of(*pump).design_head = value; break;
    case calc::pump_input::shutoff_head: curve_of(*pump).shutoff_head = value; break;
    case calc::pump_input::max_flow: curve_of(*pump).max_flow = value; break;
    case calc::pump_input::max_flow_head: curve_of(*pump).max_flow_head = value; break;
  }
}

}  // namespace

bool is_pump_field(std::string_view name) { return field_named(name) != nullptr; }

const std::vector<std::string_view>& pump_field_names() { return names; }

void set_pump_field(std::optional<calc::pump_case>& pump, std::string_view name, const std::string& text) {
  double value = 0;
  try {
    value = calc::read_number(text, in_quotes(name));
  } catch (const calc::calc_error& error) {
    throw input_error(error.what());
  }
  set_value(pump, name, value);
}

void set_pump_field(std::optional<calc::pump_case>& pump, std::string_view name, const nlohmann::json& value) {
  if (!value.is_number()) throw input_error(in_quotes(name) + " must be a number");
  set_value(pump, name, value.get<double>());
}

pump_numbers pump_numbers_of(const calc::pump_result& pump, const calc::pump_case& entered) {
  pump_numbers numbers;
  if (!pump.duty) {
    numbers.failure = pump.failure;
    return numbers;
  }
  const calc::pump_duty& d = *pump.duty;
  const auto& motor = d.motor;
  numbers.values = {d.total_head,
                    d.line_head,
                    d.pressure_head,
                    d.hydraulic_power,
                    d.shaft_power,
                    motor ? std::optional(motor->power) : std::nullopt,
                    motor ? std::optional(motor->rated) : std::nullopt,
                    d.vapour_pressure,
                    d.npsh_available,
                    entered.npsh_required,
                    pump.operating ? std::optional(pump.operating->flow) : std::nullopt,
                    pump.operating ? std::optional(pump.operating->pump_head) : std::nullopt};
  if (motor) {
    numbers.motor_unit = motor->unit;
    numbers.motor_series = motor->series;
  }
  for (const std::string* note : {&d.no_motor, &d.no_npsh, &d.npsh_note, &pump.no_operating}) {
    if (!note->empty()) numbers.notes.push_back(*note);
  }
  return numbers;
}

}  // namespace brivant::batch
