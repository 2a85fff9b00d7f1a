// What a calculation run costs. A warm run should stay within twice the cost of
// its two bare CoolProp look-ups: everything else is a few hundred floating-point
// operations, or a few hundred friction factors for the iterative pairs.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "calc/calculation_run.h"
#include "calc/tables.h"

namespace {

using brivant::calc::coolprop;
using brivant::calc::form_state;

void BM_DensityLookup(benchmark::State& state) {
  auto& properties = coolprop();
  for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(properties.density("Water", 293.15, brivant::calc::P));
}
BENCHMARK(BM_DensityLookup);

form_state darcy_pair(const char* label1, const char* value1, const char* label2, const char* value2) {
  form_state form;
  form.combo1 = label1;
  form.first_entry = value1;
  form.combo2 = label2;
  form.second_entry = value2;
  return form;
}

void warm_run(benchmark::State& state, const form_state& form) {
  auto& properties = coolprop();
  for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(brivant::calc::calculate(form, properties));
}
BENCHMARK_CAPTURE(warm_run, starting_form, form_state{});
BENCHMARK_CAPTURE(warm_run, diameter_and_head, darcy_pair("Diameter (mm)", "50", "Pressure Drop (m)", "0.0065"));
BENCHMARK_CAPTURE(warm_run, flow_and_head, darcy_pair("Flow Rate (l/s)", "1", "Pressure Drop (m)", "0.0065"));
BENCHMARK_CAPTURE(warm_run, velocity_and_head, darcy_pair("Velocity (m/s)", "0.51", "Pressure Drop (m)", "0.0065"));

// Runs the batch tool on `lines` copies of the starting form; returns the child's
// peak resident memory in KiB.
long run_batch_tool(int lines) {
  const std::string command = std::string("yes '{}' | head -n ") + std::to_string(lines) + " | " +
                              BRIVANT_PIPE_CALC + " > /dev/null";
  if (std::system(command.c_str()) != 0) return -1;
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_maxrss;
}

// A fresh process: interpreter start, CoolProp's load of its fluid library, one run.
void BM_FirstRunInFreshProcess(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(run_batch_tool(1));
}
BENCHMARK(BM_FirstRunInFreshProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_BatchToolTenThousandLines(benchmark::State& state) {
  long peak_kib = 0;
  for ([[maybe_unused]] auto _ : state) peak_kib = run_batch_tool(10'000);
  state.counters["peak_MiB"] = static_cast<double>(peak_kib) / 1024;  // largest child so far
}
BENCHMARK(BM_BatchToolTenThousandLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
