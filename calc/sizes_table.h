#pragma once
// The sizes table: at a case's flow (given or solved) and its line as built,
// every size of one schedule of a pipe standard answered by the engine (solve,
// engine.h, with the size's inside diameter and that flow as the pair), and
// marked against the engineer's limits: a velocity range and a friction pressure
// drop per length of pipe.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/fluid_properties.h"
#include "calc/pipe_standards.h"
#include "calc/run_result.h"

namespace brivant::calc {

struct size_limits {
  double lowest_velocity = 0;          // m/s
  double highest_velocity = 0;         // m/s
  double highest_drop_per_length = 0;  // friction pressure drop, Pa per m of pipe
};

// The limits a sizing handbook gives the run's fluid class: for a liquid 1.2 to
// 3.0 m/s and 400 Pa/m (ASHRAE), for a gas up to 18.3 m/s (API RP 14E) and a
// friction drop along the line of 10 % of its pressure (Crane's one-density
// limit); sizes_table.cpp cites them. Throws calc_error for a run that looked no
// fluid up.
size_limits default_size_limits(const run_result& run);

enum class flow_regime { laminar, transition, turbulent };
std::string_view regime_text(flow_regime regime);  // "laminar", "transition", "turbulent"

// One size's answer, or why it has none.
struct size_answer {
  pipe_size size;
  std::optional<darcy_result> solution;  // the Darcy–Weisbach panel's; empty: `failure` says why
  std::string failure;
  std::vector<validity_note> notes;      // the panel's notes about the solution
  // Set with `solution`:
  flow_regime regime = flow_regime::turbulent;
  double friction_gradient = 0;   // friction head per length of pipe, m/m (x 100: per 100 m, per 100 ft)
  double drop_per_length = 0;     // friction pressure drop per length of pipe, Pa/m
  double pressure_drop = 0;       // the whole line's, Pa: friction, fittings and static head
  bool within_limits = false;
};

struct sizes_table {
  std::string standard, schedule;
  double flow = 0;  // m³/s, the run's
  size_limits limits;
  std::vector<size_answer> rows;                // narrowest first
  std::optional<std::size_t> smallest_within;  // the first row within the limits
};

// The table of `run`'s case at its Darcy–Weisbach flow rate. Throws calc_error
// for a run without a Darcy–Weisbach answer to take the flow from, and for a
// standard or schedule that is not offered (pipe_standards.h).
sizes_table sizes_table_of(const run_result& run, std::string_view standard, std::string_view schedule,
                           const size_limits& limits, fluid_properties& properties);

}  // namespace brivant::calc
