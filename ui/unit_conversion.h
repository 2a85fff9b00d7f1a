#pragma once
// The unit switch's conversions of shown values, one direction at a time. Each
// direction has its own stored factors; they are not computed from each other, nor
// from the factors that read the form into internal units. Qt-free.
#include <array>
#include <string>
#include <string_view>

namespace brivant::ui {

struct unit_direction {
  std::string_view unit;  // the unit system converted into
  std::string_view temperature_label;
  std::string_view roughness_label;
  std::string_view length_label;
  double (*temperature)(double shown);
  double length_factor;
  // By position in calc::properties(): diameter, flow rate, velocity, head.
  std::array<double, 4> property_factors;
};

// The direction into `unit`, "Metric" or "I-P". Throws calc_error for another text.
const unit_direction& conversion_into(std::string_view unit);

// A selector's label with its value field's text, as the switch reads and writes them.
struct labelled_value {
  std::string label;
  std::string value;
};

// Converts one selector's pair: the property is the first of the property keys that
// the label contains, in table order; the new label is the direction's label of
// that property, the value is multiplied by its factor and written with 3 decimals.
// Throws calc_error when the value cannot be read or the label names no property.
labelled_value convert_property(const unit_direction& into, std::string_view label, std::string_view value_text);

// Temperatures are written with 2 decimals, lengths with 3. Throw calc_error when
// the text cannot be read.
std::string convert_temperature(const unit_direction& into, std::string_view text);
std::string convert_length(const unit_direction& into, std::string_view text);

}  // namespace brivant::ui
