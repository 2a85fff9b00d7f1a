// pipe-calc --sizes: a line's sizes table as its JSON line, on the tests'
// property table (water at 20 °C).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/property_table.h"
#include "tools/pipe-calc/csv_batch.h"
#include "tools/pipe-calc/sizes_output.h"

namespace brivant::batch {
namespace {

using json = nlohmann::json;

json sizes_of(std::string_view line, const std::optional<pipe_choice>& choice = {}) {
  const line_answer answer = sizes_answer_of_line(line, choice, test_support::test_properties());
  return json::parse(answer.text);
}

TEST(SizesLine, TenLitresOfWaterInSteel) {
  // As in sizes_table_test: NPS 3 gives 2.0971 m/s and 551 Pa/m, above the 400
  // Pa/m of the liquid's limits; NPS 3-1/2 is the smallest within them.
  const json line = sizes_of(R"({"id": "P-101", "entry_roughness": "0.045", "first_entry": "80",
                                 "second_entry": "10", "length": "100"})");
  EXPECT_EQ(line["id"], "P-101");
  EXPECT_EQ(line["standard"], "ASME B36.10M");
  EXPECT_EQ(line["schedule"], "40");
  EXPECT_DOUBLE_EQ(line["flow_rate_m3_s"].get<double>(), 0.01);
  EXPECT_EQ(line["limits"]["highest_friction_drop_Pa_m"], 400);
  EXPECT_EQ(line["smallest_within"], "3-1/2");
  ASSERT_EQ(line["sizes"].size(), 23U);
  const json& nps_3 = line["sizes"][10];
  EXPECT_EQ(nps_3["size"], "3");
  EXPECT_EQ(nps_3["dn"], 80);
  EXPECT_NEAR(nps_3["velocity_m_s"].get<double>(), 2.0971, 5e-5);
  EXPECT_EQ(nps_3["regime"], "turbulent");
  // 551 Pa/m over ρ g: 5.63 m of water per 100 m.
  EXPECT_NEAR(nps_3["friction_head_per_100"].get<double>(), 551.1 / (998.207 * 9.80665) * 100, 0.06);
  EXPECT_EQ(nps_3["within_limits"], false);
  EXPECT_EQ(line["sizes"][11]["smallest_within"], true);
  EXPECT_EQ(line["sizes"][0]["notes"][0]["code"], "velocity_high");
}

TEST(SizesLine, CopperHasNoDnAndTheChoiceIsKept) {
  const json line = sizes_of(R"({"second_entry": "0.5", "schedule": "80"})", pipe_choice{"ASTM B88", "M"});
  EXPECT_EQ(line["standard"], "ASTM B88");
  EXPECT_EQ(line["id"], nullptr);
  EXPECT_EQ(line["sizes"][0]["size"], "3/8");  // type M has no 1/4
  EXPECT_EQ(line["sizes"][0]["dn"], nullptr);
}

TEST(SizesLine, WithoutAChoiceTheLinesScheduleOfSteel) {
  const json line = sizes_of(R"({"second_entry": "0.5", "schedule": "80"})");
  EXPECT_EQ(line["standard"], "ASME B36.10M");
  EXPECT_EQ(line["schedule"], "80");
  EXPECT_NEAR(line["sizes"][0]["inside_diameter_m"].get<double>(), (10.3 - 2 * 2.41) / 1000, 1e-12);
}

TEST(SizesLine, ALineWithoutAFlowSaysWhy) {
  const json refused = sizes_of(R"({"first_entry": "x"})");
  EXPECT_TRUE(refused.contains("error"));
  const json no_flow = sizes_of(R"j({"combo2": "Diameter (mm)", "id": 7})j");
  EXPECT_EQ(no_flow["id"], "7");
  EXPECT_EQ(no_flow["failure"], "Please select two different properties\n");
  EXPECT_FALSE(no_flow.contains("sizes"));
}

// --standard and --schedule: a line's next standard size, JSON and CSV alike. 2 l/s
// at 1.5 m/s needs 41.2 mm: ASTM B88 type L size 2 (1.985 in inside).
TEST(PipeChoice, IsEveryLinesNextStandardSize) {
  const pipe_choice copper{"ASTM B88", "L"};
  constexpr std::string_view form =
      R"j({"combo1": "Flow Rate (l/s)", "first_entry": "2", "combo2": "Velocity (m/s)", "second_entry": "1.5", "schedule": "80"})j";
  const json answer = json::parse(answer_of_line(form, test_support::test_properties(), {}, copper).text);
  const json& size = answer["darcy"]["standard_size"];
  EXPECT_EQ(size["schedule"], "L");
  EXPECT_EQ(size["nps"], "2");
  EXPECT_EQ(size["dn"], nullptr);
  EXPECT_NEAR(size["internal_diameter_m"].get<double>(), 1.985 * 0.0254, 1e-12);
  // Without a choice, the line's own schedule 80: NPS 2, 60.3 - 2 x 5.54 mm.
  const json steel = json::parse(answer_of_line(form, test_support::test_properties()).text);
  EXPECT_EQ(steel["darcy"]["standard_size"]["dn"], 50);
  EXPECT_NEAR(steel["darcy"]["standard_size"]["internal_diameter_m"].get<double>(), 0.04922, 1e-12);

  std::istringstream rows("combo1,first_entry,combo2,second_entry\nFlow Rate (l/s),2,Velocity (m/s),1.5\n");
  std::ostringstream out;
  EXPECT_EQ(run_csv(rows, out, test_support::test_properties(), [] {}, 1, {}, writing::own_thread, {false, copper}), 0U);
  EXPECT_NE(out.str().find(",\"=\"\"2\"\"\",,0.0504189"), std::string::npos) << out.str();
}

// --csv --sizes: a row a size, with the input row's number and id; a row that is
// no case is one row with its error, and counts as refused.
TEST(SizesCsv, RowsOfEachCaseWithItsNumberAndId) {
  std::istringstream in(
      "id,entry_roughness,first_entry,second_entry,length\n"
      "P-101,0.045,80,10,100\n"
      "P-102,0.045,x,10,100\n");
  std::ostringstream out;
  EXPECT_EQ(run_csv(in, out, test_support::test_properties(), [] {}, 1, {}, writing::own_thread,
                    {true, pipe_choice{"ASME B36.10M", "40"}}),
            1U);
  std::vector<std::string> lines;
  std::istringstream written(out.str());
  for (std::string line; std::getline(written, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1U + 23U + 1U);  // header, NPS 1/8 to 24 less 22, the refused row
  EXPECT_EQ(lines[0].substr(3, 40), "row,id,standard,schedule,flow_rate_m3_s,");  // after the byte-order mark
  // NPS 3-1/2 (the 12th size), the smallest within the limits (sizes_table_test).
  EXPECT_EQ(lines[12].rfind("1,P-101,ASME B36.10M,40,0.01,\"=\"\"3-1/2\"\"\",90,0.0901", 0), 0U) << lines[12];
  EXPECT_NE(lines[12].find(",true,true,,,\r"), std::string::npos) << lines[12];
  EXPECT_EQ(lines[24].rfind("2,P-102,,,,", 0), 0U) << lines[24];
  EXPECT_NE(lines[24].find("\"first_entry\""), std::string::npos) << lines[24];
}

}  // namespace
}  // namespace brivant::batch
