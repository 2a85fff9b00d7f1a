// What a calc sheet costs, the cost pipe-calc --sheet pays per line beside the
// answer: the sheet described from a solved run (its charts' curves sampled) and
// laid out, painted and written as a PDF, on Qt's offscreen platform. The
// starting form, and a gas line whose system curve is answered by isothermal
// flow at each of its flows.
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "calc/fluid_properties.h"
#include "calc/form_case.h"
#include "documents/calc_sheet.h"
#include "documents/sheet_of_run.h"

namespace {

using namespace brivant;

// Carbon dioxide at 1 atm through 100 m of 50 mm, losing 1500 m of head: 27 % of
// the pressure, beyond Crane's limit for one density.
calc::form_state gas_line() {
  calc::form_state form;
  form.combo_fluid = "CarbonDioxide";
  form.combo1 = "Diameter (mm)";
  form.first_entry = "50";
  form.combo2 = "Pressure Drop (m)";
  form.second_entry = "1500";
  form.length = "100";
  return form;
}

void write_sheets(benchmark::State& state, const calc::form_state& form) {
  QTemporaryDir folder;
  const QString path = folder.filePath("sheet.pdf");
  ui::sheet_heading heading{"Brivant", "P-101", QDateTime::currentDateTime(), QPageSize(QPageSize::A4), {}, {}};
  ui::name_property_data(heading, calc::coolprop());
  const calc::run_result run = calc::solve_form(form, calc::coolprop());
  for ([[maybe_unused]] auto _ : state) ui::write_calc_sheet(ui::sheet_of_run(run, heading, calc::coolprop()), path, true);
}

void BM_CalcSheetOfTheStartingForm(benchmark::State& state) { write_sheets(state, calc::form_state{}); }
BENCHMARK(BM_CalcSheetOfTheStartingForm)->Unit(benchmark::kMillisecond);

void BM_CalcSheetOfACompressibleGasLine(benchmark::State& state) { write_sheets(state, gas_line()); }
BENCHMARK(BM_CalcSheetOfACompressibleGasLine)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
