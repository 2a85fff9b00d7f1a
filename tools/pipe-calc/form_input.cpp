#include "tools/pipe-calc/form_input.h"

#include <algorithm>
#include <functional>
#include <map>

#include "calc/calc_error.h"
#include "calc/mixtures.h"
#include "calc/number_text.h"
#include "calc/numeric_rule.h"
#include "calc/tables.h"

namespace brivant::batch {

namespace {

enum class field_kind { unit_system, value, fluid, hazen_material, property_label, pipe_standard, pipe_schedule };

struct field {
  std::string& (*place)(form_input&);
  field_kind kind;
};

// Each field's place in form_input, by its name.
template <std::string calc::form_state::*member>
std::string& form_field(form_input& input) {
  return input.form.*member;
}
std::string& standard_field(form_input& input) { return input.standard; }
std::string& schedule_field(form_input& input) { return input.schedule; }

const std::map<std::string, field, std::less<>>& fields() {
  using calc::form_state;
  static const std::map<std::string, field, std::less<>> table{
      {"unit", {form_field<&form_state::universal_unit>, field_kind::unit_system}},
      {"combo_fluid", {form_field<&form_state::combo_fluid>, field_kind::fluid}},
      {"temp", {form_field<&form_state::temp>, field_kind::value}},
      {"entry_roughness", {form_field<&form_state::entry_roughness>, field_kind::value}},
      {"combo1", {form_field<&form_state::combo1>, field_kind::property_label}},
      {"first_entry", {form_field<&form_state::first_entry>, field_kind::value}},
      {"combo2", {form_field<&form_state::combo2>, field_kind::property_label}},
      {"second_entry", {form_field<&form_state::second_entry>, field_kind::value}},
      {"length", {form_field<&form_state::length>, field_kind::value}},
      {"hazen_combo", {form_field<&form_state::hazen_combo>, field_kind::hazen_material}},
      {"hazen_combo1", {form_field<&form_state::hazen_combo1>, field_kind::property_label}},
      {"hazen_first_entry", {form_field<&form_state::hazen_first_entry>, field_kind::value}},
      {"hazen_combo2", {form_field<&form_state::hazen_combo2>, field_kind::property_label}},
      {"hazen_second_entry", {form_field<&form_state::hazen_second_entry>, field_kind::value}},
      {"hazen_length", {form_field<&form_state::hazen_length>, field_kind::value}},
      {"standard", {standard_field, field_kind::pipe_standard}},
      {"schedule", {schedule_field, field_kind::pipe_schedule}},
  };
  return table;
}

// Why the window could not hold this text in this field, or nothing.
std::string refusal(field_kind kind, const std::string& text) {
  switch (kind) {
    case field_kind::unit_system:
      return calc::is_unit_system(text) ? "" : R"(must be "Metric" or "I-P")";
    case field_kind::value:
      if (calc::allows_value_text(text)) return "";
      return calc::is_too_large_number_text(text) ? "is too large for a number"
                                                  : "must be a number of 0 or more, empty, or \".\"";
    case field_kind::fluid:
      return "";  // offered_fluid reads it, and says why where it refuses
    case field_kind::hazen_material:
      return calc::is_hazen_material(text) ? "" : "is not one of the Hazen-Williams pipe materials";
    case field_kind::property_label:
      return calc::is_property_label(text) ? "" : "is not one of the property labels";
    case field_kind::pipe_standard:
    case field_kind::pipe_schedule:
      return "";  // standard_of reads them together: a schedule is of its standard
  }
  return "";
}

}  // namespace

void set_field(form_input& input, std::string_view name, const std::string& text) {
  const auto entry = fields().find(name);
  if (entry == fields().end()) throw input_error(calc::quoted_text(name) + " is not a field of the form");
  if (const auto why = refusal(entry->second.kind, text); !why.empty()) {
    throw input_error(calc::quoted_text(name) + ": " + calc::quoted_text(text) + " " + why);
  }
  entry->second.place(input) = entry->second.kind == field_kind::fluid ? offered_fluid(name, text) : text;
  input.given.insert(entry->first);
}

std::string offered_fluid(std::string_view field, const std::string& text) {
  try {
    return calc::offered_fluid(text);
  } catch (const calc::calc_error& error) {
    throw input_error(calc::quoted_text(field) + ": " + error.what());
  }
}

bool is_form_field(std::string_view name) { return fields().contains(name); }

line_standard standard_of(const std::optional<std::string>& standard, const std::optional<std::string>& schedule) {
  const auto refuse = [](std::string_view field, const calc::calc_error& error) {
    // calc's message quotes the text already: "\"L\" is not a schedule of …".
    throw input_error(calc::quoted_text(field) + ": " + error.what());
  };
  line_standard chosen{standard.value_or(std::string(calc::DEFAULT_PIPE_STANDARD)), {}};
  try {
    chosen.schedule = schedule.value_or(std::string(calc::pipe_standard_named(chosen.standard).default_schedule));
  } catch (const calc::calc_error& error) {
    refuse("standard", error);
  }
  try {
    (void)calc::pipe_sizes(chosen.standard, chosen.schedule);  // refuses a schedule the standard has not
  } catch (const calc::calc_error& error) {
    refuse("schedule", error);
  }
  return chosen;
}

line_standard standard_of(const form_input& input) {
  const auto given = [&](std::string_view name, const std::string& text) {
    return input.given.contains(name) ? std::optional<std::string>(text) : std::nullopt;
  };
  return standard_of(given("standard", input.standard), given("schedule", input.schedule));
}

calc::form_state form_in_its_units(const form_input& input) {
  form_input read = input;
  const std::string& unit = read.form.universal_unit;
  const auto& own = calc::properties(unit);
  for (const auto& [name, entry] : fields()) {
    if (entry.kind != field_kind::property_label) continue;
    std::string& label = entry.place(read);
    // The same quantity is at the same place in both unit systems' labels.
    for (const std::string_view other : calc::unit_systems) {
      const auto& labels = calc::properties(other);
      const auto at = std::find(labels.begin(), labels.end(), label);
      if (other == unit || at == labels.end()) continue;
      const std::string_view in_unit = own[static_cast<std::size_t>(at - labels.begin())];
      if (read.given.contains(name)) {
        throw input_error("\"" + name + "\": \"" + label + "\" is a label of the " + std::string(other) +
                          " form, and the line's unit is \"" + unit + "\": give \"" + std::string(in_unit) + "\"");
      }
      label = in_unit;
    }
  }
  return read.form;
}

}  // namespace brivant::batch
