#include "calc/quantity.h"

#include <utility>

namespace brivant::calc {

namespace {

constexpr std::array<std::string_view, 4> quantity_names{"diameter", "flow_rate", "velocity", "head"};

constexpr std::array<std::pair<quantity, quantity>, 6> pair_quantities{{
    {quantity::diameter, quantity::flow_rate},
    {quantity::diameter, quantity::velocity},
    {quantity::diameter, quantity::head},
    {quantity::flow_rate, quantity::velocity},
    {quantity::flow_rate, quantity::head},
    {quantity::velocity, quantity::head},
}};

constexpr std::array<std::string_view, 6> pair_names{"diameter_flow", "diameter_velocity", "diameter_pressure",
                                                     "flow_velocity", "flow_pressure",     "velocity_pressure"};

constexpr std::array<std::string_view, 4> method_names{"closed_form", "iteration", "bisection", "bracketing"};

}  // namespace

std::string_view quantity_name(quantity q) { return quantity_names[static_cast<std::size_t>(q)]; }

std::optional<quantity> quantity_named(std::string_view name) {
  for (std::size_t i = 0; i < quantity_names.size(); ++i) {
    if (quantity_names[i] == name) return static_cast<quantity>(i);
  }
  return std::nullopt;
}

std::string_view pair_name(property_pair pair) { return pair_names[static_cast<std::size_t>(pair)]; }

std::optional<property_pair> pair_of(quantity a, quantity b) {
  for (std::size_t i = 0; i < pair_quantities.size(); ++i) {
    const auto [x, y] = pair_quantities[i];
    if ((a == x && b == y) || (a == y && b == x)) return static_cast<property_pair>(i);
  }
  return std::nullopt;
}

std::array<quantity, 2> quantities_of(property_pair pair) {
  const auto [x, y] = pair_quantities[static_cast<std::size_t>(pair)];
  return {x, y};
}

bool diameter_is_result(property_pair pair) {
  return pair == property_pair::flow_velocity || pair == property_pair::flow_pressure ||
         pair == property_pair::velocity_pressure;
}

bool head_is_given(property_pair pair) {
  return pair == property_pair::diameter_pressure || pair == property_pair::flow_pressure ||
         pair == property_pair::velocity_pressure;
}

std::string_view method_name(solution_method method) { return method_names[static_cast<std::size_t>(method)]; }

}  // namespace brivant::calc
