#pragma once
// The schedule of a form's or a batch line's next standard size where none is
// given: ASME B36.10M's Schedule 40 (pipe_standards.h has every schedule).
#include <string_view>

namespace brivant::calc {

inline constexpr std::string_view DEFAULT_PIPE_SCHEDULE = "40";

}  // namespace brivant::calc
