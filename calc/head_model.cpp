#include "calc/head_model.h"

#include <cmath>

#include "calc/checked_arithmetic.h"

namespace brivant::calc {

double point_head::total() const { return beyond_numbers ? INFINITY : parts.total(); }

point_head head_model::searched_head(const flow_point& p) const {
  try {
    return head(p);
  } catch (const detail::too_large_error&) {
    point_head beyond;
    beyond.beyond_numbers = true;
    return beyond;
  }
}

std::optional<own_answer> head_model::own(property_pair, double, double) const { return std::nullopt; }

std::optional<detail::bracket> head_model::searched_diameters() const { return std::nullopt; }

std::optional<bool> head_model::laminar(const flow_point&) const { return std::nullopt; }

search_words head_model::words(property_pair pair) const {
  switch (pair) {
    case property_pair::diameter_pressure:
      return {"velocity", "in this pipe", "diameter"};
    case property_pair::flow_pressure:
      return {"diameter", "at this flow rate", "flow rate"};
    default:
      return {"diameter", "at this velocity", "velocity"};
  }
}

}  // namespace brivant::calc
