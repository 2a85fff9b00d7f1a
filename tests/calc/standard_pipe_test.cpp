#include "calc/standard_pipe.h"
#include "calc/pipe_standards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "calc/calc_error.h"
#include "calc/engine.h"
#include "calc/form_case.h"
#include "calc/report_text.h"
#include "tests/support/property_table.h"

namespace brivant::calc {
namespace {

struct size_case {
  const char* name;
  const char* schedule;
  double diameter_m;
  const char* nps;  // nullptr: above the largest
  double internal_mm;
};

// Internal diameters from ASME B36.10M's outside diameters and wall thicknesses
// (mm): schedule 40 NPS 2 is 60.3 - 2 x 3.91 = 52.48.
class NextStandardPipe : public testing::TestWithParam<size_case> {};

TEST_P(NextStandardPipe, SmallestNotNarrower) {
  const auto& c = GetParam();
  const auto pipe = next_pipe_size(DEFAULT_PIPE_STANDARD, c.schedule, c.diameter_m);
  if (c.nps == nullptr) {
    EXPECT_FALSE(pipe.has_value());
    return;
  }
  ASSERT_TRUE(pipe.has_value());
  EXPECT_EQ(pipe->size, c.nps);
  EXPECT_NEAR(pipe->inside_mm(), c.internal_mm, 1e-9);
  EXPECT_GE(pipe->inside_m(), c.diameter_m);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, NextStandardPipe,
    testing::Values(size_case{"exact_match_is_that_pipe", "40", (60.3 - 2 * 3.91) / 1000, "2", 52.48},
                    size_case{"just_above_an_exact_match_is_the_next", "40", 0.05249, "2-1/2", 62.68},
                    size_case{"between_sizes_rounds_up", "40", 0.05, "2", 52.48},
                    size_case{"zero_is_the_smallest", "40", 0, "1/8", 6.84},
                    size_case{"schedule_10_is_wider_inside", "10", 0.05, "2", 54.76},
                    size_case{"schedule_80_is_narrower_inside", "80", 0.05, "2-1/2", 58.98},
                    size_case{"schedule_40_has_no_nps_22", "40", 0.48, "24", 575.04},
                    size_case{"schedule_80_nps_22", "80", 0.48, "22", 501.84},
                    size_case{"largest_schedule_40", "40", 0.575, "24", 575.04},
                    size_case{"above_the_largest", "40", 0.576, nullptr, 0},
                    size_case{"above_the_largest_schedule_10", "10", 0.6, nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StandardPipeTable, InternalDiametersGrowWithSizeInEverySchedule) {
  // The look-up takes the first wide-enough row: a table typo that breaks the
  // order would make it skip a smaller pipe.
  for (const std::string_view schedule : {"10", "40", "80"}) {
    double previous = -1;
    for (double d = 0; d < 0.6; d += 0.0005) {
      const auto pipe = next_pipe_size(DEFAULT_PIPE_STANDARD, schedule, d);
      if (!pipe) break;
      EXPECT_GE(pipe->inside_mm(), previous) << schedule << " at " << d;
      EXPECT_GT(pipe->wall, 0);
      EXPECT_GT(pipe->outside, 2 * pipe->wall);
      previous = pipe->inside_mm();
    }
  }
}

TEST(StandardPipeTable, UnknownScheduleIsRefusedByName) {
  for (const char* schedule : {"", "40 ", "41"}) {
    try {
      (void)next_pipe_size(DEFAULT_PIPE_STANDARD, schedule, 0.05);
      ADD_FAILURE() << schedule;
    } catch (const calc_error& error) {
      EXPECT_NE(std::string(error.what()).find("\"" + std::string(schedule) + "\""), std::string::npos);
    }
  }
}

// The next standard size in the case's standard: 2 l/s at 1.5 m/s needs 41.2 mm
// inside; ASTM B88 type L has 1-1/2 at 1.625 - 2 x 0.060 = 1.505 in (38.23 mm)
// and 2 at 2.125 - 2 x 0.070 = 1.985 in (50.42 mm).
TEST(NextStandardSizeOfTheCase, IsOfItsStandardAndSchedule) {
  form_state form;
  form.combo1 = "Flow Rate (l/s)";
  form.first_entry = "2";
  form.combo2 = "Velocity (m/s)";
  form.second_entry = "1.5";
  pipe_case copper = read_form(form);
  copper.standard = "ASTM B88";
  copper.schedule = "L";
  const run_result run = solve(copper, test_support::test_properties());
  ASSERT_TRUE(run.darcy.standard && run.darcy.standard->pipe) << run.darcy.text;
  EXPECT_EQ(run.darcy.standard->pipe->size, "2");
  EXPECT_EQ(notes_beneath(run.darcy.notes, run.darcy.standard, unit_system::metric).at(0).rfind(
                "Next standard size: Size 2, ASTM B88 L, internal diameter 50.42 mm: ", 0),
            0U);
  // The default standard's text is as it always was.
  const run_result steel = solve(read_form(form), test_support::test_properties());
  EXPECT_EQ(notes_beneath(steel.darcy.notes, steel.darcy.standard, unit_system::metric).at(0).rfind(
                "Next standard size: NPS 2 (DN 50), schedule 40, internal diameter 52.48 mm: ", 0),
            0U);
  // Above the largest polyethylene pipe (dn 630, 515.6 mm inside).
  form.first_entry = "1000";
  pipe_case polyethylene = read_form(form);
  polyethylene.standard = "ISO 4427 PE100";
  polyethylene.schedule = "SDR 11";
  const run_result wide = solve(polyethylene, test_support::test_properties());
  ASSERT_TRUE(wide.darcy.standard);
  EXPECT_FALSE(wide.darcy.standard->pipe);
  const auto& notes = wide.darcy.notes;
  EXPECT_TRUE(std::any_of(notes.begin(), notes.end(), [](const validity_note& note) {
    return note.text == "The diameter is larger than the largest pipe of schedule SDR 11 in ISO 4427 PE100 (dn 630).";
  }));
}

}  // namespace
}  // namespace brivant::calc
