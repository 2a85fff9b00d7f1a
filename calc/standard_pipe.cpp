#include "calc/standard_pipe.h"

#include <algorithm>
#include <string>

#include "calc/calc_error.h"
#include "calc/pipe_standards.h"

namespace brivant::calc {

bool is_pipe_schedule(std::string_view text) {
  return std::find(pipe_schedules.begin(), pipe_schedules.end(), text) != pipe_schedules.end();
}

std::optional<standard_pipe> next_standard_pipe(std::string_view schedule, double diameter_m) {
  if (!is_pipe_schedule(schedule)) {
    throw calc_error("\"" + std::string(schedule) + "\" is not a schedule of ASME B36.10M offered here: 10, 40 or 80.");
  }
  const auto size = next_pipe_size(DEFAULT_PIPE_STANDARD, schedule, diameter_m);
  if (!size) return std::nullopt;
  return standard_pipe{size->size, size->dn.value_or(0), size->outside, size->wall};
}

}  // namespace brivant::calc
