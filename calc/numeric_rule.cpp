#include "calc/numeric_rule.h"

#include "calc/number_text.h"

namespace brivant::calc {

bool allows_value_text(std::string_view proposed_text) {
  if (proposed_text.empty() || proposed_text == ".") return true;
  if (!is_number_text(proposed_text)) return false;
  return read_number(proposed_text, "value") >= 0;
}

}  // namespace brivant::calc
