#pragma once
// The next standard size of the reports: the ASME B36.10M pipe of schedule 10,
// 40 or 80 (its table is in pipe_standards.cpp) next up from a computed internal
// diameter, with its dimensions in millimetres as the standard prints them.
#include <array>
#include <optional>
#include <string_view>

namespace brivant::calc {

// The schedules offered, as their names are written.
inline constexpr std::array<std::string_view, 3> pipe_schedules{"10", "40", "80"};
inline constexpr std::string_view DEFAULT_PIPE_SCHEDULE = "40";
bool is_pipe_schedule(std::string_view text);

struct standard_pipe {
  std::string_view nps;  // nominal pipe size, "1/8" to "24"
  int dn;                // the same size as the standard's metric designation DN
  double outside_mm;
  double wall_mm;
  double internal_diameter_mm() const { return outside_mm - 2 * wall_mm; }
};

// The smallest pipe of `schedule` whose internal diameter is not below
// `diameter_m` (metres), or nothing when even the largest is narrower. Throws
// calc_error naming the schedule when it is not one of pipe_schedules.
std::optional<standard_pipe> next_standard_pipe(std::string_view schedule, double diameter_m);

}  // namespace brivant::calc
