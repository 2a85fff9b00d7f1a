// The sizes table of one case on the warm CoolProp (its fluid looked up once
// before the timing): every size of a schedule answered through calc::solve, a
// whole head with ten fittings and a rise each, and for a gas line the flow
// model's isothermal answer where its drop asks for it. The window and the batch
// tool give the table within 5 ms a case.
#include <benchmark/benchmark.h>

#include <vector>

#include "ten_fittings.h"
#include "calc/fittings.h"
#include "calc/form_case.h"
#include "calc/sizes_table.h"

namespace {

using namespace brivant::calc;

using brivant::bench::ten_fittings;

// 100 m of steel, ten fittings, 15 m up, the flow given with 80 mm.
form_state line_of(const char* fluid, const char* flow_l_s, double pressure_pa) {
  form_state form;
  form.combo_fluid = fluid;
  form.entry_roughness = "0.045";
  form.length = "100";
  form.first_entry = "80";
  form.second_entry = flow_l_s;
  form.operating_pressure = pressure_pa;
  form.line = {15, ten_fittings};
  return form;
}

void sizes_of(benchmark::State& state, const form_state& form, const char* standard, const char* schedule) {
  auto& properties = coolprop();
  const run_result run = solve_form(form, properties);
  const size_limits limits = default_size_limits(run);
  std::size_t sizes = 0;
  for ([[maybe_unused]] auto _ : state) {
    const sizes_table table = sizes_table_of(run, standard, schedule, limits, properties);
    sizes = table.rows.size();
    benchmark::DoNotOptimize(table);
  }
  state.counters["sizes"] = static_cast<double>(sizes);
}

// Water at 20 °C, 10 l/s.
BENCHMARK_CAPTURE(sizes_of, water_b36_10m_40, line_of("Water", "10", 101325), "ASME B36.10M", "40")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sizes_of, water_pe100_sdr11, line_of("Water", "10", 101325), "ISO 4427 PE100", "SDR 11")
    ->Unit(benchmark::kMillisecond);
// Carbon dioxide at 20 °C and 8 bar, 100 l/s: the narrow sizes drop more than
// 10 % of the pressure and are answered by isothermal flow.
BENCHMARK_CAPTURE(sizes_of, co2_8_bar_b36_10m_40, line_of("CarbonDioxide", "100", 8e5), "ASME B36.10M", "40")
    ->Unit(benchmark::kMillisecond);

}  // namespace
