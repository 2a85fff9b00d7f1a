#include "tools/pipe-calc/batch.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <stdexcept>

#include "calc/calc_error.h"
#include "calc/calculation_run.h"
#include "calc/numeric_rule.h"
#include "calc/tables.h"

namespace brivant::batch {

namespace {

using nlohmann::json;
using ordered_json = nlohmann::ordered_json;  // answers keep their keys in the documented order

// A field the window could not show: the line gets an error, not a run.
class input_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class field_kind { unit_system, value, fluid, hazen_material, property_label };

struct field {
  std::string calc::form_state::*member;
  field_kind kind;
};

const std::map<std::string, field, std::less<>>& fields() {
  using calc::form_state;
  static const std::map<std::string, field, std::less<>> table{
      {"unit", {&form_state::universal_unit, field_kind::unit_system}},
      {"combo_fluid", {&form_state::combo_fluid, field_kind::fluid}},
      {"temp", {&form_state::temp, field_kind::value}},
      {"entry_roughness", {&form_state::entry_roughness, field_kind::value}},
      {"combo1", {&form_state::combo1, field_kind::property_label}},
      {"first_entry", {&form_state::first_entry, field_kind::value}},
      {"combo2", {&form_state::combo2, field_kind::property_label}},
      {"second_entry", {&form_state::second_entry, field_kind::value}},
      {"length", {&form_state::length, field_kind::value}},
      {"hazen_combo", {&form_state::hazen_combo, field_kind::hazen_material}},
      {"hazen_combo1", {&form_state::hazen_combo1, field_kind::property_label}},
      {"hazen_first_entry", {&form_state::hazen_first_entry, field_kind::value}},
      {"hazen_combo2", {&form_state::hazen_combo2, field_kind::property_label}},
      {"hazen_second_entry", {&form_state::hazen_second_entry, field_kind::value}},
      {"hazen_length", {&form_state::hazen_length, field_kind::value}},
  };
  return table;
}

// Why the window could not hold this text in this field, or nothing.
std::string refusal(field_kind kind, const std::string& text) {
  switch (kind) {
    case field_kind::unit_system:
      return calc::is_unit_system(text) ? "" : R"(must be "Metric" or "I-P")";
    case field_kind::value:
      return calc::allows_value_text(text) ? "" : "must be a number of 0 or more, empty, or \".\"";
    case field_kind::fluid:
      return calc::is_fluid(text) ? "" : "is not one of the fluids offered";
    case field_kind::hazen_material:
      return calc::is_hazen_material(text) ? "" : "is not one of the Hazen-Williams pipe materials";
    case field_kind::property_label:
      return calc::is_property_label(text) ? "" : "is not one of the property labels";
  }
  return "";
}

calc::form_state read_form(std::string_view line) {
  const json object = json::parse(line, nullptr, false);
  if (!object.is_object()) throw input_error("each line must be one JSON object");
  calc::form_state form;
  for (const auto& [key, value] : object.items()) {
    const auto entry = fields().find(key);
    if (entry == fields().end()) throw input_error("\"" + key + "\" is not a field of the form");
    if (!value.is_string()) throw input_error("\"" + key + "\" must be a text");
    const auto& text = value.get_ref<const std::string&>();
    if (const auto why = refusal(entry->second.kind, text); !why.empty()) {
      throw input_error("\"" + key + "\": \"" + text + "\" " + why);
    }
    form.*(entry->second.member) = text;
  }
  return form;
}

std::string dump(const ordered_json& object) {
  return object.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

}  // namespace

std::string answer_line(std::string_view line, calc::fluid_properties& properties) {
  calc::form_state form;
  try {
    form = read_form(line);
  } catch (const input_error& error) {
    return dump(ordered_json{{"error", error.what()}});
  }
  try {
    const auto texts = calc::calculate(form, properties);
    return dump(ordered_json{
        {"text_output", texts.text_output}, {"hazen_text_output", texts.hazen_text_output}, {"failure", nullptr}});
  } catch (const calc::calc_error& failure) {
    return dump(ordered_json{{"text_output", ""}, {"hazen_text_output", ""}, {"failure", failure.what()}});
  }
}

}  // namespace brivant::batch
