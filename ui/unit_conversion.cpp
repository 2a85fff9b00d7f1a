#include "ui/unit_conversion.h"

#include "calc/calc_error.h"
#include "calc/number_text.h"
#include "calc/tables.h"

namespace brivant::ui {

namespace {

// The stored factors of the switch. Only 0.03937007874015748 is exactly 1 / 25.4;
// the other I-P factors are near, not equal, to the reciprocals of their Metric
// partners, and must be used as stored so that a switch shows the values users know.
const unit_direction into_imperial{
    calc::IMPERIAL,
    "Temperature (F)",
    "Roughness (in)",
    "Length (ft)",
    [](double celsius) { return 1.8 * celsius + 32; },
    3.280839895,
    {0.03937007874015748, 15.8503231415, 196.850393700787, 39.37007874},
};

const unit_direction into_metric{
    calc::METRIC,
    "Temperature (C)",
    "Roughness (mm)",
    "Length (m)",
    [](double fahrenheit) { return 0.5555555555555556 * (fahrenheit - 32); },
    0.3048,
    {25.4, 0.0630901964, 0.00508, 0.0254},
};

}  // namespace

const unit_direction& conversion_into(std::string_view unit) {
  if (unit == calc::IMPERIAL) return into_imperial;
  if (unit == calc::METRIC) return into_metric;
  throw calc::calc_error("Unknown unit system \"" + std::string(unit) + R"(": choose "Metric" or "I-P".)");
}

labelled_value convert_property(const unit_direction& into, std::string_view label, std::string_view value_text) {
  const auto& new_labels = calc::properties(into.unit);
  for (std::size_t k = 0; k < new_labels.size(); ++k) {
    if (label.find(calc::property_key(new_labels[k])) == std::string_view::npos) continue;
    const double value = calc::read_number(value_text, label);
    return {std::string(new_labels[k]), calc::fixed_text(value * into.property_factors[k], 3)};
  }
  throw calc::calc_error("\"" + std::string(label) + "\" names none of the four properties.");
}

std::string convert_temperature(const unit_direction& into, std::string_view text) {
  return calc::fixed_text(into.temperature(calc::read_number(text, "Temperature")), 2);
}

std::string convert_length(const unit_direction& into, std::string_view text) {
  return calc::fixed_text(calc::read_number(text, "Length") * into.length_factor, 3);
}

}  // namespace brivant::ui
