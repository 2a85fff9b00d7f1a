#include "calc/property_pair.h"

#include <array>
#include <utility>

#include "calc/number_text.h"

namespace brivant::calc::detail {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> pair_keys{{
    {DIAMETER, FLOW},
    {DIAMETER, VELOCITY},
    {DIAMETER, PRESSURE},
    {FLOW, VELOCITY},
    {FLOW, PRESSURE},
    {VELOCITY, PRESSURE},
}};

double to_internal(std::string_view key, double value, const unit_factors& factors) {
  if (key == DIAMETER) return value / factors.D;
  if (key == FLOW) return value / factors.Q;
  if (key == VELOCITY) return value * factors.V;
  return value * factors.H;  // pressure drop as head
}

}  // namespace

std::optional<property_pair> find_pair(const property_keys& keys) {
  for (std::size_t i = 0; i < pair_keys.size(); ++i) {
    if (keys.contains(pair_keys[i].first) && keys.contains(pair_keys[i].second)) return static_cast<property_pair>(i);
  }
  return std::nullopt;
}

given_values read_given(property_pair pair, const property_keys& keys, std::string_view pr1, std::string_view pr2,
                        std::string_view first_entry, std::string_view second_entry, const unit_factors& factors) {
  const auto [x_key, y_key] = pair_keys[static_cast<std::size_t>(pair)];
  const bool x_first = keys.pr1 == x_key;
  const auto read = [&](std::string_view key, bool from_first) {
    const double value = from_first ? read_number(first_entry, pr1) : read_number(second_entry, pr2);
    return to_internal(key, value, factors);
  };
  const double X = read(x_key, x_first);
  const double Y = read(y_key, !x_first);
  return {X, Y};
}

std::string report_label(std::string_view label) {
  std::string text(label);
  if (text.size() < 18) text.resize(18, ' ');
  return text + ": ";
}

}  // namespace brivant::calc::detail
