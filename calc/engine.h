#pragma once
// The one entry point of the calculation: a pipe case in, one result out. Every
// face (the window, its chart window, the batch tool) calls this and presents
// what it gives; none repeats a step of it.
#include "calc/fluid_properties.h"
#include "calc/pipe_case.h"
#include "calc/run_result.h"
#include "calc/sampled_curve.h"

namespace brivant::calc {

// Looks the fluid's density and viscosity up at the case's temperature and
// pressure, then solves the Darcy–Weisbach panel and the Hazen–Williams panel, in
// that order, with their notes and next standard sizes. A case with an unread
// input, or whose fluid has no state there, gives a result with `failure` set and
// both panels empty. Throws only for faults.
run_result solve(const pipe_case& pipe, fluid_properties& properties);

// The system curve of the run's Darcy–Weisbach answer, from 0 to `highest_flow`
// (m³/s) through its diameter, each flow answered by the flow model its report
// would have for the run's fluid phase (modelled_system_curve, system_curve.h).
// Throws calc_error for a run without a Darcy–Weisbach answer, and as that does.
sampled_curve darcy_curve_of_run(const run_result& run, fluid_properties& properties, double highest_flow);

}  // namespace brivant::calc
