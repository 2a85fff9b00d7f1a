// The sizes table on the tests' property table: water at 20 °C, 998.207 kg/m³,
// 1.0016 mPa·s.
#include "calc/sizes_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "calc/calc_error.h"
#include "calc/fittings.h"
#include "calc/physics.h"
#include "tests/support/form_runs.h"

namespace brivant::calc {
namespace {

using test_support::run_of;
using test_support::test_properties;

// 10 l/s of water given with a diameter of 80 mm, in 100 m of steel (0.045 mm).
form_state ten_litres_a_second() {
  form_state form;
  form.entry_roughness = "0.045";
  form.first_entry = "80";
  form.second_entry = "10";
  form.length = "100";
  return form;
}

// By hand, for B36.10M Schedule 40: inside = outside − 2 × wall (mm), velocity
// = Q / (π D² / 4), friction drop per metre = f ρ v² / (2 D) with Colebrook's f
// (iterated by hand from f = 0.02, ε = 0.045 mm).
struct hand_row {
  const char* nps;
  double inside_mm;
  double velocity;       // m/s
  double drop_per_m;     // Pa/m
};
constexpr hand_row by_hand[] = {
    {"2", 60.3 - 2 * 3.91, 4.6230, 4110.3},     {"2-1/2", 73.0 - 2 * 5.16, 3.2408, 1659.3},
    {"3", 88.9 - 2 * 5.49, 2.0971, 551.1},      {"3-1/2", 101.6 - 2 * 5.74, 1.5677, 265.4},
    {"4", 114.3 - 2 * 6.02, 1.2176, 141.2},     {"5", 141.3 - 2 * 6.55, 0.7747, 46.1},
};

const size_answer& row_of(const sizes_table& table, std::string_view nps) {
  for (const auto& row : table.rows) {
    if (row.size.size == nps) return row;
  }
  throw std::logic_error("no NPS " + std::string(nps));
}

TEST(SizesTable, WaterAtTenLitresMarksTheSizesWhoseVelocityLiesInTheLimits) {
  const run_result run = run_of(ten_litres_a_second());
  ASSERT_TRUE(run.darcy.solution) << run.darcy.text;
  // 1.2 to 3.0 m/s and no limit on the drop: NPS 3 (2.10 m/s), 3-1/2 (1.57 m/s)
  // and 4 (1.22 m/s); NPS 2-1/2 is too fast (3.24 m/s), NPS 5 too slow (0.77 m/s).
  const size_limits by_velocity{1.2, 3.0, std::numeric_limits<double>::infinity()};
  const sizes_table table = sizes_table_of(run, "ASME B36.10M", "40", by_velocity, test_properties());
  ASSERT_EQ(table.rows.size(), 23U);  // NPS 1/8 to 24 less 22
  EXPECT_DOUBLE_EQ(table.flow, 0.01);
  for (const auto& hand : by_hand) {
    const size_answer& row = row_of(table, hand.nps);
    ASSERT_TRUE(row.solution) << hand.nps << ": " << row.failure;
    EXPECT_NEAR(row.size.inside_m(), hand.inside_mm / 1000, 1e-12) << hand.nps;
    EXPECT_NEAR(row.solution->v, hand.velocity, 5e-5) << hand.nps;
    EXPECT_NEAR(row.drop_per_length, hand.drop_per_m, 0.01 * hand.drop_per_m) << hand.nps;
    EXPECT_EQ(row.regime, flow_regime::turbulent) << hand.nps;
  }
  std::vector<std::string> within;
  for (const auto& row : table.rows) {
    if (row.within_limits) within.emplace_back(row.size.size);
  }
  EXPECT_EQ(within, (std::vector<std::string>{"3", "3-1/2", "4"}));
  ASSERT_TRUE(table.smallest_within);
  EXPECT_EQ(table.rows[*table.smallest_within].size.size, "3");
  // NPS 1/8 at 10 l/s: 272 m/s, which the notes call too fast.
  ASSERT_TRUE(table.rows.front().solution);
  EXPECT_FALSE(table.rows.front().notes.empty());
}

TEST(SizesTable, DefaultLiquidLimitsAlsoHoldTheFrictionDrop) {
  const run_result run = run_of(ten_litres_a_second());
  const size_limits limits = default_size_limits(run);
  EXPECT_EQ(limits.lowest_velocity, 1.2);
  EXPECT_EQ(limits.highest_velocity, 3.0);
  EXPECT_EQ(limits.highest_drop_per_length, 400);
  // NPS 3's 551 Pa/m is above 400 Pa/m: NPS 3-1/2 (265 Pa/m) is the smallest.
  const sizes_table table = sizes_table_of(run, "ASME B36.10M", "40", limits, test_properties());
  ASSERT_TRUE(table.smallest_within);
  EXPECT_EQ(table.rows[*table.smallest_within].size.size, "3-1/2");
  EXPECT_FALSE(row_of(table, "3").within_limits);
  EXPECT_TRUE(row_of(table, "4").within_limits);
}

TEST(SizesTable, EachSizeIsTheLineAsBuilt) {
  // A 10 m rise with four elbows: each size's drop is its friction, its
  // fittings and the static head, as the engine answers the line at that size.
  form_state form = ten_litres_a_second();
  form.line = {10, {{fitting_kind::elbow_90_standard, 4}}};
  const run_result run = run_of(form);
  const sizes_table table = sizes_table_of(run, "ASTM B88", "L", default_size_limits(run), test_properties());
  for (const auto& row : table.rows) {
    ASSERT_TRUE(row.solution) << row.size.size << ": " << row.failure;
    const head_parts& parts = row.solution->parts;
    EXPECT_DOUBLE_EQ(parts.elevation, 10);
    EXPECT_GT(parts.fittings, 0);
    EXPECT_NEAR(row.pressure_drop, run.fluid->density * STANDARD_GRAVITY * parts.total(), 1e-6 * row.pressure_drop);
    EXPECT_DOUBLE_EQ(row.friction_gradient, parts.friction / 100);
    EXPECT_DOUBLE_EQ(row.solution->D, row.size.inside_m());
  }
}

TEST(SizesTable, LaminarAndTransitionAreNamed) {
  // 0.02 l/s of water: Re = 4 ρ Q / (π μ D) is 3,710 in NPS 1/8 (6.84 mm) and
  // 1,610 in NPS 1/2 (15.76 mm).
  form_state form = ten_litres_a_second();
  form.second_entry = "0.02";
  const run_result run = run_of(form);
  const sizes_table table = sizes_table_of(run, "ASME B36.10M", "40", default_size_limits(run), test_properties());
  EXPECT_EQ(row_of(table, "1/8").regime, flow_regime::transition);
  EXPECT_EQ(row_of(table, "1/2").regime, flow_regime::laminar);
  EXPECT_EQ(regime_text(flow_regime::transition), "transition");
}

TEST(SizesTable, RefusesARunWithoutAFlow) {
  form_state form = ten_litres_a_second();
  form.combo2 = "Diameter (mm)";  // the same quantity twice: no answer
  const run_result run = run_of(form);
  try {
    (void)sizes_table_of(run, "ASME B36.10M", "40", {}, test_properties());
    ADD_FAILURE();
  } catch (const calc_error& error) {
    EXPECT_STREQ(error.what(), "The sizes table needs the case's flow rate: the Darcy\u2013Weisbach panel has no answer.");
  }
  EXPECT_THROW((void)sizes_table_of(run_of(ten_litres_a_second()), "ASME B36.10M", "40S", {}, test_properties()),
               calc_error);
}

}  // namespace
}  // namespace brivant::calc
