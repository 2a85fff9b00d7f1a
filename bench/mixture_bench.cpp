// What a gas mixture's viscosity costs beside a pure fluid's: a fresh state's
// first look-up, and look-ups on a kept state as a batch of lines makes them (a
// new temperature each, so every one is a new flash). CoolProp 8.1.0's mixture
// viscosity (HelmholtzEOSMixtureBackend::calc_viscosity, a mole-fraction-weighted
// mean of the log of each component's viscosity) makes a new pure-fluid state of
// every component on every call, a copy of the mixture's component; built with
// LAZY_LOAD_SUPERANCILLARIES, each copy builds that fluid's superancillary
// equations again when its density-temperature update first needs them, which is
// nearly all of the cost. The component states are not reachable through the
// installed headers, so the program cannot keep them; the figures show the cost.
#include <benchmark/benchmark.h>

#include <CoolProp/AbstractState.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/fluid_properties.h"
#include "calc/mixtures.h"

namespace {

constexpr double LINE_PRESSURE = 50e5;  // Pa, a transmission line's
constexpr const char* AMARILLO = "Natural gas (Amarillo)";

const brivant::calc::named_gas& amarillo() {
  for (const auto& gas : brivant::calc::named_gases()) {
    if (gas.name == AMARILLO) return gas;
  }
  throw std::runtime_error("no Amarillo gas among the named gases");
}

// A fresh CoolProp state of the Amarillo gas, flashed at 288.15 K, its viscosity asked.
void BM_MixtureFirstViscosity(benchmark::State& state) {
  const auto& gas = amarillo();
  std::string names;
  std::vector<double> fractions;
  for (std::size_t i = 0; i < gas.components.size(); ++i) {
    names += (i ? "&" : "") + std::string(gas.components[i]);
    fractions.push_back(gas.percents[i] / 100);
  }
  for ([[maybe_unused]] auto _ : state) {
    const std::unique_ptr<CoolProp::AbstractState> fresh(CoolProp::AbstractState::factory("HEOS", names));
    fresh->set_mole_fractions(fractions);
    fresh->update(CoolProp::PT_INPUTS, LINE_PRESSURE, 288.15);
    benchmark::DoNotOptimize(fresh->viscosity());
  }
}
BENCHMARK(BM_MixtureFirstViscosity)->Unit(benchmark::kMillisecond);

// One line's density and viscosity through the program's CoolProp, a new
// temperature each: the per-line cost of a batch (times 1,000 for 1,000 lines).
void line_look_ups(benchmark::State& state, const char* fluid) {
  brivant::calc::fluid_properties& properties = brivant::calc::coolprop();
  double T = 288.15;
  for ([[maybe_unused]] auto _ : state) {
    T = T == 288.15 ? 293.15 : 288.15;
    benchmark::DoNotOptimize(properties.density(fluid, T, LINE_PRESSURE));
    benchmark::DoNotOptimize(properties.viscosity(fluid, T, LINE_PRESSURE));
  }
}
BENCHMARK_CAPTURE(line_look_ups, amarillo_gas, AMARILLO)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(line_look_ups, water, "Water")->Unit(benchmark::kMillisecond);

}  // namespace
