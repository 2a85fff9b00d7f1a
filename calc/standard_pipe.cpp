#include "calc/standard_pipe.h"

#include <algorithm>

namespace brivant::calc {

bool is_pipe_schedule(std::string_view text) {
  return std::find(pipe_schedules.begin(), pipe_schedules.end(), text) != pipe_schedules.end();
}

}  // namespace brivant::calc
