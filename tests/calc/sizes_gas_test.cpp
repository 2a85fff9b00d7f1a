// The sizes table of a gas line on CoolProp: a size answered by isothermal flow
// is judged at its outlet, where the expanded gas is fastest, as its notes judge it.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "calc/form_case.h"
#include "calc/sizes_table.h"

namespace brivant::calc {
namespace {

TEST(SizesTableGas, AnIsothermalSizeIsJudgedAtItsOutlet) {
  // Carbon dioxide at 20 °C and 8 bar, 150 l/s in 500 m of steel given 150 mm: the sizes near
  // 18.3 m/s lose some 30 % of the pressure, and are 1.4 times as fast at the outlet.
  form_state form;
  form.combo_fluid = "CarbonDioxide";
  form.entry_roughness = "0.045";
  form.length = "500";
  form.first_entry = "150";
  form.second_entry = "150";
  form.operating_pressure = 8e5;
  auto& properties = coolprop();
  const run_result run = solve_form(form, properties);
  ASSERT_TRUE(run.darcy.solution) << run.darcy.text;
  const double high = default_size_limits(run).highest_velocity;  // 18.3 m/s
  const size_limits by_velocity{0, high, std::numeric_limits<double>::infinity()};
  const sizes_table table = sizes_table_of(run, "ASME B36.10M", "40", by_velocity, properties);
  int slow_in_fast_out = 0;
  for (const auto& row : table.rows) {
    if (!row.solution) continue;
    const bool fast_in = row.solution->v > high;
    const bool noted = std::any_of(row.notes.begin(), row.notes.end(),
                                   [](const validity_note& note) { return note.code == VELOCITY_HIGH; });
    if (!fast_in && noted) ++slow_in_fast_out;
    // Within the velocity limit exactly where no note calls it too fast.
    EXPECT_EQ(row.within_limits, !noted) << row.size.size << " at " << row.solution->v << " m/s";
  }
  EXPECT_GE(slow_in_fast_out, 1);
}

}  // namespace
}  // namespace brivant::calc
