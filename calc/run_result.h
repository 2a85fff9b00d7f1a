#pragma once
// What one solved case gives: per panel the text of its result box (the report,
// or the message or failure that stands in its place), the solution in SI units,
// the validity notes and the next standard pipe size; or the input that stopped
// the run before either panel. Every expected outcome is a value here; only a
// fault (out of memory, a broken library) leaves calc::solve as an exception.
#include <optional>
#include <string>
#include <vector>

#include "calc/darcy.h"
#include "calc/flow_model.h"
#include "calc/hazen.h"
#include "calc/pipe_case.h"
#include "calc/pipe_standards.h"
#include "calc/pump.h"
#include "calc/validity_notes.h"

namespace brivant::calc {

// What a panel's result box shows.
enum class panel_outcome {
  report,         // the report of `solution`
  same_quantity,  // both given quantities are one: "Please select two different properties"
  refused,        // the face could not read the given values (pipe_case.h): its sentence
  no_solution,    // the solver found none, or a formula failed: why
};

// The smallest standard pipe of the case's standard and schedule not narrower than the
// computed diameter, and its velocity (m/s), head (m) and pressure drop (Pa) at
// the same flow rate by the same method. `pipe` is empty above the largest size;
// the numbers are empty when there is no pipe or its solution failed (a note
// then says which).
struct next_size {
  std::string standard;  // pipe_standards.h
  std::string schedule;
  std::optional<pipe_size> pipe;
  std::optional<double> velocity, head, pressure_drop;
};

template <class Solution>
struct panel_result {
  panel_outcome outcome = panel_outcome::no_solution;
  std::string text;                     // the whole result box
  std::optional<property_pair> pair;    // set with `solution`
  std::optional<Solution> solution;     // set exactly when outcome is report
  std::vector<validity_note> notes;     // about the solution; none without one
  std::optional<next_size> standard;    // where the diameter is the result
  // The equations the panel was solved by, and why; set wherever it had a pair
  // to solve, its answer or its reason for none.
  std::optional<flow_model> model;
  // Where an isothermal gas line is fastest, its outlet: the velocity there (m/s),
  // at which its notes judge it; set with a solution by isothermal flow.
  std::optional<double> outlet_velocity;
};

// The fluid as the engine looked it up at the case's temperature and pressure.
struct fluid_state {
  double density = 0;    // kg/m³
  double viscosity = 0;  // Pa·s
  fluid_phase phase;
};

struct run_result {
  pipe_case solved;                    // the case as it was given
  std::optional<input_fault> failure;  // the run stopped here: both panels are empty
  std::optional<fluid_state> fluid;    // absent when the run stopped before the look-up
  panel_result<darcy_result> darcy;
  panel_result<hazen_result> hazen;
  std::optional<pump_result> pump;  // where the case has a pump and the run got as far as the panels
};

// The Darcy–Weisbach pipe of a run that looked its fluid up: the case's pipe with
// the fluid's state, as the solver and the charts take it.
darcy_pipe darcy_pipe_of(const pipe_case& pipe, const fluid_state& fluid);
hazen_pipe hazen_pipe_of(const pipe_case& pipe);

}  // namespace brivant::calc
