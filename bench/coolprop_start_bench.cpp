// What a process's first CoolProp look-up costs, and what it would cost if only
// the fluid asked for were decoded. CoolProp 8.1.0 keeps its fluid library as one
// CBOR document compiled into it; the first state it makes in a process decodes
// the whole of it (every fluid's JSON, then a CoolPropFluid of each) under a
// once-flag, and no function of its installed headers loads one fluid alone:
// every way to a HEOS state, add_fluids_as_JSON's included, passes through that
// once-flag first. One fluid's share is measured here by CoolProp's own steps for
// it, through its public interface: its CBOR decoded (the fluid's JSON as
// get_fluid_param_string gives it, encoded as the library's CBOR is), and the
// fluid added from its JSON text (add_fluids_as_JSON with OVERWRITE_FLUIDS, less
// the parse of the text, which the CBOR decode stands for). Processor time of the
// calling thread, so that a loaded machine changes the figures little.
//
// Run it alone (build/bench/coolprop_start_bench): the first benchmark must make
// the process's first state. It replaces fluids of its own library with copies
// of themselves, so nothing else is measured in its process.
#include <benchmark/benchmark.h>

#include <CoolProp/AbstractState.h>
#include <CoolProp/Configuration.h>
#include <CoolProp/CoolProp.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

double thread_cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// How many fluids the library holds: the names are listed with commas between.
std::size_t fluids_in_library() {
  const std::string names = CoolProp::get_global_param_string("fluids_list");
  std::size_t count = names.empty() ? 0 : 1;
  for (const char c : names) count += c == ',' ? 1 : 0;
  return count;
}

double whole_library_s = 0;  // the first state's processor time, once measured

// The process's first state: the whole library decoded, then one state of water.
void BM_FirstStateOfTheProcess(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) {
    const double start = thread_cpu_seconds();
    const std::unique_ptr<CoolProp::AbstractState> water(CoolProp::AbstractState::factory("HEOS", "Water"));
    whole_library_s = thread_cpu_seconds() - start;
    state.SetIterationTime(whole_library_s);
  }
}
BENCHMARK(BM_FirstStateOfTheProcess)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// One fluid's decoding: its CBOR read into JSON, then the fluid built from it.
void one_fluid_decoded(benchmark::State& state, const std::string& fluid) {
  const std::string text = CoolProp::get_fluid_param_string(fluid, "JSON");
  const std::vector<std::uint8_t> cbor = nlohmann::json::to_cbor(nlohmann::json::parse(text));
  CoolProp::set_config_bool(OVERWRITE_FLUIDS, true);
  double total_s = 0;
  for ([[maybe_unused]] auto _ : state) {
    const double start = thread_cpu_seconds();
    benchmark::DoNotOptimize(nlohmann::json::from_cbor(cbor));
    const double decoded = thread_cpu_seconds();
    benchmark::DoNotOptimize(nlohmann::json::parse(text));
    const double parsed = thread_cpu_seconds();
    CoolProp::add_fluids_as_JSON("HEOS", text);
    const double added = thread_cpu_seconds();
    const double fluid_s = (decoded - start) + (added - parsed) - (parsed - decoded);
    state.SetIterationTime(fluid_s);
    total_s += fluid_s;
  }
  CoolProp::set_config_bool(OVERWRITE_FLUIDS, false);
  state.counters["cbor_kB"] = static_cast<double>(cbor.size()) / 1000;
  // The fluid's time as a share of the process's first state (the whole library).
  if (whole_library_s > 0) {
    state.counters["share_of_first_state"] = total_s / static_cast<double>(state.iterations()) / whole_library_s;
  }
  state.SetLabel("of " + std::to_string(fluids_in_library()) + " fluids");
}
BENCHMARK_CAPTURE(one_fluid_decoded, Water, std::string("Water"))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(one_fluid_decoded, Ethanol, std::string("Ethanol"))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(one_fluid_decoded, n_Decane, std::string("n-Decane"))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(one_fluid_decoded, Methane, std::string("Methane"))->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
