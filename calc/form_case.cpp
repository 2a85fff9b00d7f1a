#include "calc/form_case.h"

#include <string>

#include "calc/calc_error.h"
#include "calc/engine.h"
#include "calc/number_text.h"
#include "calc/stored_factors.h"
#include "calc/tables.h"

namespace brivant::calc {

namespace {

constexpr double CELSIUS_TO_KELVIN = stored::KELVIN_AT_0_CELSIUS;
constexpr double FAHRENHEIT_STEP = stored::CELSIUS_PER_FAHRENHEIT;  // kelvin per degree Fahrenheit
constexpr double FEET_TO_METRES = stored::M_PER_FOOT;

// A value field read as a number; a failure is the field's fault.
struct field_reading {
  double value = 0;
  std::optional<std::string> failure;
};

field_reading read_field(std::string_view text, std::string_view what) {
  try {
    return {read_number(text, what), {}};
  } catch (const calc_error& failure) {
    return {0, failure.what()};
  }
}

// A form value in internal units: a diameter divided by the "D" factor, a flow
// rate by "Q", a velocity multiplied by "V", a head by "H".
double to_internal(quantity q, double value, const unit_factors& f) {
  switch (q) {
    case quantity::diameter:
      return value / f.D;
    case quantity::flow_rate:
      return value / f.Q;
    case quantity::velocity:
      return value * f.V;
    case quantity::head:
      return value * f.H;
  }
  return value;
}

// A temperature of the form in kelvin; a length in metres.
double kelvin_of(double t, bool imperial) {
  return imperial ? FAHRENHEIT_STEP * (t - 32) + CELSIUS_TO_KELVIN : t + CELSIUS_TO_KELVIN;
}
double metres_of(double L, bool imperial) { return imperial ? L * FEET_TO_METRES : L; }

struct panel_fields {
  std::string_view label1, text1, label2, text2;
};

// The two values of a pair, X before Y, each from the field whose selector names
// it. `q1` and `q2` are the quantities the two selectors name.
panel_givens read_pair(const panel_fields& fields, quantity q1, quantity q2, const unit_factors& f) {
  panel_givens given{{given_quantity{q1, 0}, given_quantity{q2, 0}}, {}};
  const auto pair = pair_of(q1, q2);
  if (!pair) return given;  // one quantity twice: nothing to read
  const quantity x = quantities_of(*pair)[0];
  const bool x_first = q1 == x;
  for (const bool first : {x_first, !x_first}) {
    const field_reading reading = first ? read_field(fields.text1, fields.label1) : read_field(fields.text2, fields.label2);
    if (reading.failure) {
      given.refused = reading.failure;
      return given;
    }
    given_quantity& q = given.quantities[first ? 0 : 1];
    q.value = to_internal(q.what, reading.value, f);
  }
  return given;
}

quantity quantity_of_label(std::string_view label) {
  const auto q = property_quantity(label);
  if (!q) throw calc_error("\"" + std::string(label) + "\" names none of the four properties.");
  return *q;
}

// The Darcy panel: both selectors on one property key give the message, before
// any value is read.
panel_givens darcy_givens(const form_state& form, const unit_factors& f) {
  return read_pair({form.combo1, form.first_entry, form.combo2, form.second_entry}, quantity_of_label(form.combo1),
                   quantity_of_label(form.combo2), f);
}

// The Hazen panel compares whole labels: two labels of one property in
// different units pass that test and then match no pair.
panel_givens hazen_givens(const form_state& form, const unit_factors& f) {
  const quantity q1 = quantity_of_label(form.hazen_combo1);
  const quantity q2 = quantity_of_label(form.hazen_combo2);
  if (form.hazen_combo1 != form.hazen_combo2 && q1 == q2) {
    return {{given_quantity{q1, 0}, given_quantity{q2, 1}},
            "\"" + form.hazen_combo1 + "\" and \"" + form.hazen_combo2 +
                "\" name the same property: please select two different properties."};
  }
  return read_pair({form.hazen_combo1, form.hazen_first_entry, form.hazen_combo2, form.hazen_second_entry}, q1, q2,
                   f);
}

// The unit of a property label: "Flow Rate (l/s)" gives "l/s".
std::string unit_in(std::string_view label) {
  const auto open = label.find('(');
  const auto close = label.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return {};
  return std::string(label.substr(open + 1, close - open - 1));
}

std::vector<entered_input> entries_of(const form_state& form) {
  const form_units& units = form_units_of(form.universal_unit);
  return {
      {case_input::fluid, "Fluid", form.combo_fluid, ""},
      {case_input::temperature, std::string(units.temperature_label), form.temp, std::string(units.temperature_unit)},
      {case_input::roughness, std::string(units.roughness_label), form.entry_roughness,
       std::string(units.roughness_unit)},
      {case_input::darcy_first, form.combo1, form.first_entry, unit_in(form.combo1)},
      {case_input::darcy_second, form.combo2, form.second_entry, unit_in(form.combo2)},
      {case_input::length, std::string(units.length_label), form.length, std::string(units.length_unit)},
      {case_input::hazen_material, "Pipe Material", form.hazen_combo, ""},
      {case_input::hazen_first, form.hazen_combo1, form.hazen_first_entry, unit_in(form.hazen_combo1)},
      {case_input::hazen_second, form.hazen_combo2, form.hazen_second_entry, unit_in(form.hazen_combo2)},
      {case_input::hazen_length, std::string(units.length_label), form.hazen_length, std::string(units.length_unit)},
  };
}

}  // namespace

pipe_case read_form(const form_state& form) {
  pipe_case c;
  const bool imperial = unit_system_of(form.universal_unit) == unit_system::imperial;
  c.units = unit_system_of(form.universal_unit);
  const unit_factors& f = factors(form.universal_unit);
  c.entered = entries_of(form);
  c.darcy.fluid = form.combo_fluid;
  c.darcy.pressure = form.operating_pressure;
  c.line = form.line;
  c.hazen.material = form.hazen_combo;
  c.hazen.C = hazen_coefficient(form.hazen_combo);

  // The snapshot's order: roughness, temperature, the Darcy length, the Hazen length.
  const auto unread = [&c](case_input input, const field_reading& reading) {
    if (reading.failure && !c.unread) c.unread = input_fault{input, *reading.failure};
    return reading.value;
  };
  c.darcy.roughness = unread(case_input::roughness, read_field(form.entry_roughness, "Roughness")) / f.D;
  if (c.unread) return c;
  const double t = unread(case_input::temperature, read_field(form.temp, "Temperature"));
  if (c.unread) return c;
  c.darcy.temperature = kelvin_of(t, imperial);
  const double L = unread(case_input::length, read_field(form.length, "Length"));
  if (c.unread) return c;
  c.darcy.length = metres_of(L, imperial);
  const double L_hazen = unread(case_input::hazen_length, read_field(form.hazen_length, "Hazen-Williams length"));
  if (c.unread) return c;
  c.hazen.length = metres_of(L_hazen, imperial);

  c.darcy.given = darcy_givens(form, f);
  c.hazen.given = hazen_givens(form, f);
  return c;
}

form_numbers numbers_of_form(const form_state& form) {
  const bool imperial = unit_system_of(form.universal_unit) == unit_system::imperial;
  const unit_factors& f = factors(form.universal_unit);
  const auto number = [](std::string_view text) -> std::optional<double> {
    const field_reading reading = read_field(text, "");
    if (reading.failure) return std::nullopt;
    return reading.value;
  };
  const auto in = [](std::optional<double> value, auto convert) -> std::optional<double> {
    if (!value) return std::nullopt;
    return convert(*value);
  };
  const auto given = [&](std::string_view label, std::string_view text) -> std::optional<given_quantity> {
    const auto q = property_quantity(label);
    const auto value = number(text);
    if (!q || !value) return std::nullopt;
    return given_quantity{*q, to_internal(*q, *value, f)};
  };
  form_numbers numbers;
  numbers.temperature = in(number(form.temp), [imperial](double t) { return kelvin_of(t, imperial); });
  numbers.roughness = in(number(form.entry_roughness), [&f](double e) { return e / f.D; });
  numbers.length = in(number(form.length), [imperial](double L) { return metres_of(L, imperial); });
  numbers.hazen_length = in(number(form.hazen_length), [imperial](double L) { return metres_of(L, imperial); });
  numbers.darcy = {given(form.combo1, form.first_entry), given(form.combo2, form.second_entry)};
  numbers.hazen = {given(form.hazen_combo1, form.hazen_first_entry), given(form.hazen_combo2, form.hazen_second_entry)};
  return numbers;
}

run_result solve_form(const form_state& form, fluid_properties& properties) {
  return solve(read_form(form), properties);
}

}  // namespace brivant::calc
