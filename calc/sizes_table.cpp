#include "calc/sizes_table.h"

#include "calc/calc_error.h"
#include "calc/engine.h"
#include "calc/friction_factor.h"
#include "calc/physics.h"
#include "calc/validity_notes.h"

namespace brivant::calc {

namespace {

// Liquid lines: 1.2 to 3.0 m/s (4 to 10 ft/s), the general-service water
// velocities of ASHRAE Handbook—Fundamentals (2017), ch. 22 "Pipe Sizing", Water
// Piping, "Flow Rate Limitations", whose upper end is the validity notes' limit;
// and a friction loss of at most 400 Pa/m (4 ft of water per 100 ft), the upper
// end of the friction rates the same section sizes water pipe by. Below 1.2 m/s a
// pipe is larger than it needs to be: economics, not validity.
constexpr double LIQUID_VELOCITY_LOW = 1.2;
constexpr double LIQUID_DROP_PER_LENGTH = 400;

flow_regime regime_of(double Re) {
  if (Re < LAMINAR_LIMIT_RE) return flow_regime::laminar;
  if (Re < TURBULENT_LIMIT_RE) return flow_regime::transition;
  return flow_regime::turbulent;
}

// The run's case with the pair diameter–flow rate given in both panels.
pipe_case at_size(const pipe_case& solved, double D, double Q) {
  pipe_case c = solved;
  const panel_givens given{{given_quantity{quantity::diameter, D}, given_quantity{quantity::flow_rate, Q}}, std::nullopt};
  c.darcy.given = given;
  c.hazen.given = given;
  return c;
}

size_answer answer_at(const pipe_size& size, const run_result& run, const size_limits& limits,
                      fluid_properties& properties) {
  size_answer row{size, {}, {}, {}};
  const run_result at = solve(at_size(run.solved, size.inside_m(), run.darcy.solution->Q), properties);
  if (at.failure) {
    row.failure = at.failure->message;
    return row;
  }
  if (!at.darcy.solution) {
    row.failure = at.darcy.text;
    return row;
  }
  const darcy_result& r = *at.darcy.solution;
  row.solution = r;
  row.notes = at.darcy.notes;
  row.regime = regime_of(r.Re);
  const double length = run.solved.darcy.length;
  row.friction_gradient = r.parts.friction / length;
  row.drop_per_length = at.fluid->density * STANDARD_GRAVITY * row.friction_gradient;
  row.pressure_drop = r.pressure_drop * PA_PER_BAR;
  // An isothermal gas line is judged where it is fastest, at its outlet, as its
  // notes judge it.
  const double fastest = at.darcy.outlet_velocity.value_or(r.v);
  row.within_limits = r.v >= limits.lowest_velocity && fastest <= limits.highest_velocity &&
                      row.drop_per_length <= limits.highest_drop_per_length;
  return row;
}

}  // namespace

size_limits default_size_limits(const run_result& run) {
  if (!run.fluid) throw calc_error("The run looked no fluid up: it has no fluid class to take limits from.");
  if (is_gas_phase(run.fluid->phase.name)) {
    const darcy_case& d = run.solved.darcy;
    return {0, GAS_VELOCITY_HIGH, GAS_DROP_ONE_DENSITY_LIMIT * d.pressure / d.length};
  }
  return {LIQUID_VELOCITY_LOW, LIQUID_VELOCITY_HIGH, LIQUID_DROP_PER_LENGTH};
}

std::string_view regime_text(flow_regime regime) {
  switch (regime) {
    case flow_regime::laminar: return "laminar";
    case flow_regime::transition: return "transition";
    case flow_regime::turbulent: return "turbulent";
  }
  return "turbulent";
}

sizes_table sizes_table_of(const run_result& run, std::string_view standard, std::string_view schedule,
                           const size_limits& limits, fluid_properties& properties) {
  if (!run.darcy.solution) {
    throw calc_error("The sizes table needs the case's flow rate: the Darcy\u2013Weisbach panel has no answer.");
  }
  sizes_table table{std::string(standard), std::string(schedule), run.darcy.solution->Q, limits, {}, {}};
  for (const pipe_size& size : pipe_sizes(standard, schedule)) {
    table.rows.push_back(answer_at(size, run, limits, properties));
    if (!table.smallest_within && table.rows.back().within_limits) table.smallest_within = table.rows.size() - 1;
  }
  return table;
}

}  // namespace brivant::calc
