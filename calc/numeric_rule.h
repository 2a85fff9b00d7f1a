#pragma once
// The rule every value field of the form keeps: a text is allowed when it is a
// non-negative number or on the way to one (empty, or a lone ".").
#include <string_view>

namespace brivant::calc {

// Judges the whole text a field would hold after a change. "-0" is allowed, as
// negative zero is not below zero; "1e" and "-1" are not.
bool allows_value_text(std::string_view proposed_text);

}  // namespace brivant::calc
