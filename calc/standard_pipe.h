#pragma once
// The schedules of ASME B36.10M that a form's or a batch line's "schedule" field
// offers for its next standard size (pipe_standards.h has them all).
#include <array>
#include <string_view>

namespace brivant::calc {

// The schedules offered, as their names are written.
inline constexpr std::array<std::string_view, 3> pipe_schedules{"10", "40", "80"};
inline constexpr std::string_view DEFAULT_PIPE_SCHEDULE = "40";
bool is_pipe_schedule(std::string_view text);

}  // namespace brivant::calc
