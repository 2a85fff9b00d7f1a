#include "calc/snapshot.h"

#include "calc/number_text.h"

namespace brivant::calc {

namespace {

constexpr double CELSIUS_TO_KELVIN = 273.15;
constexpr double FAHRENHEIT_STEP = 0.5555555555555556;  // 5/9 kelvin per degree Fahrenheit, stored as used
constexpr double FEET_TO_METRES = 0.3048;               // international foot

bool is_imperial(std::string_view unit_system) { return unit_system == IMPERIAL; }

double length_in_metres(const std::string& text, std::string_view what, std::string_view unit_system) {
  const double length = read_number(text, what);
  return is_imperial(unit_system) ? length * FEET_TO_METRES : length;
}

}  // namespace

input_snapshot get_data(const form_state& form, fluid_properties& properties) {
  input_snapshot s;
  s.universal_unit = form.universal_unit;
  s.factors = factors(form.universal_unit);
  s.fluid = form.combo_fluid;
  s.C = hazen_coefficient(form.hazen_combo);
  s.pr1 = form.combo1;
  s.pr2 = form.combo2;
  s.hazen_pr1 = form.hazen_combo1;
  s.hazen_pr2 = form.hazen_combo2;
  s.e = read_number(form.entry_roughness, "Roughness") / s.factors.D;
  const double t = read_number(form.temp, "Temperature");
  s.T = is_imperial(s.universal_unit) ? FAHRENHEIT_STEP * (t - 32) + CELSIUS_TO_KELVIN : t + CELSIUS_TO_KELVIN;
  s.L = length_in_metres(form.length, "Length", s.universal_unit);
  s.L_hazen = length_in_metres(form.hazen_length, "Hazen-Williams length", s.universal_unit);
  s.rho = properties.density(s.fluid, s.T, P);
  s.mu = properties.viscosity(s.fluid, s.T, P);
  s.collection = {std::string(property_key(s.pr1)), std::string(property_key(s.pr2))};
  s.hazen_collection = {std::string(property_key(s.hazen_pr1)), std::string(property_key(s.hazen_pr2))};
  return s;
}

}  // namespace brivant::calc
