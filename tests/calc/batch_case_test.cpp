// The batch tool's lines in domain terms: quantities by name with numbers in SI
// units, answered as form lines are, on the tests' property table.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/property_table.h"
#include "tools/pipe-calc/batch.h"
#include "tools/pipe-calc/csv_batch.h"

namespace brivant::batch {
namespace {

using nlohmann::json;

std::string answer(std::string_view line) { return answer_line(line, test_support::test_properties()); }

// The same pipe as a form and as a case: the same answer, to the byte.
TEST(BatchCases, AnswerAsTheFormOfTheSamePipe) {
  EXPECT_EQ(answer(R"j({"diameter_m": 0.05, "flow_rate_m3_s": 0.001})j"), answer("{}"));
  EXPECT_EQ(answer(R"j({"fluid": "Water", "temperature_K": 293.15, "material": "Steel", "length_m": 25,
                       "flow_rate_m3_s": 0.005, "head_m": 0.5, "hazen_material": "Cast Iron", "schedule": "80"})j"),
            answer(R"j({"entry_roughness": "0.045", "length": "25", "hazen_length": "25",
                       "combo1": "Flow Rate (l/s)", "first_entry": "5", "combo2": "Pressure Drop (m)",
                       "second_entry": "0.5", "hazen_combo": "Cast Iron", "hazen_combo1": "Flow Rate (l/s)",
                       "hazen_first_entry": "5", "hazen_combo2": "Pressure Drop (m)", "hazen_second_entry": "0.5",
                       "schedule": "80"})j"));
}

// A line's "standard" chooses its next standard size as a case file's does: the
// standard's own default schedule where none is given, any schedule of it taken.
// Before, a line had no "standard" and took only schedules 10, 40 and 80.
TEST(BatchCases, TakeThePipeStandardOfTheNextSize) {
  const std::string copper = answer(R"j({"flow_rate_m3_s": 0.001, "velocity_m_s": 1.5, "standard": "ASTM B88"})j");
  const json got = json::parse(copper);
  ASSERT_FALSE(got.contains("error")) << got.dump();
  EXPECT_EQ(got["darcy"]["standard_size"]["schedule"], "L");
  EXPECT_EQ(got["darcy"]["standard_size"]["nps"], "1-1/4");
  EXPECT_EQ(answer(R"j({"flow_rate_m3_s": 0.001, "velocity_m_s": 1.5, "standard": "ASTM B88", "schedule": "L"})j"),
            copper);
  EXPECT_EQ(answer(R"j({"combo1": "Flow Rate (l/s)", "first_entry": "1", "combo2": "Velocity (m/s)",
                       "second_entry": "1.5", "hazen_combo1": "Flow Rate (l/s)", "hazen_first_entry": "1",
                       "hazen_combo2": "Velocity (m/s)", "hazen_second_entry": "1.5", "standard": "ASTM B88"})j"),
            copper);
  const json heavy = json::parse(answer(R"j({"flow_rate_m3_s": 0.001, "velocity_m_s": 1.5, "schedule": "XXS"})j"));
  EXPECT_EQ(heavy["darcy"]["standard_size"]["schedule"], "XXS") << heavy.dump();
}

TEST(BatchCases, WriteTheReportsInTheLinesUnitSystem) {
  const json got = json::parse(answer(R"j({"unit": "I-P", "diameter_m": 0.0254, "velocity_m_s": 1})j"));
  EXPECT_NE(got["text_output"].get<std::string>().find("Internal Diameter : 1.00 in\n"), std::string::npos)
      << got.dump();
  EXPECT_EQ(got["darcy"]["internal_diameter_m"], 0.0254);
  EXPECT_EQ(got["darcy"]["pair"], "diameter_velocity");
}

TEST(BatchCases, AFluidWithoutAStateNamesTheTemperatureInKelvin) {
  const json got = json::parse(answer(R"j({"temperature_K": 273.15, "diameter_m": 0.05, "flow_rate_m3_s": 0.001})j"));
  EXPECT_EQ(got["failure"], "Water has no state at 273.15 K and 1 atm: below its melting point");
  EXPECT_EQ(got["text_output"], "");
}

struct refused_case {
  const char* name;
  const char* line;
  const char* error;
};

class BatchCasesRefuse : public testing::TestWithParam<refused_case> {};

TEST_P(BatchCasesRefuse, NamingTheField) {
  const json got = json::parse(answer(GetParam().line));
  ASSERT_TRUE(got.contains("error")) << got.dump();
  EXPECT_EQ(got["error"], GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BatchCasesRefuse,
    testing::Values(
        refused_case{"one_quantity", R"j({"diameter_m": 0.05})j",
                     "a case gives exactly two of \"diameter_m\", \"flow_rate_m3_s\", \"velocity_m_s\" and \"head_m\"; "
                     "this one gives 1"},
        refused_case{"three_quantities", R"j({"diameter_m": 0.05, "velocity_m_s": 1, "head_m": 1})j",
                     "a case gives exactly two of \"diameter_m\", \"flow_rate_m3_s\", \"velocity_m_s\" and \"head_m\"; "
                     "this one gives 3"},
        refused_case{"number_as_text", R"j({"diameter_m": "0.05", "head_m": 1})j", "\"diameter_m\" must be a number"},
        refused_case{"name_as_number", R"j({"fluid": 7, "head_m": 1, "diameter_m": 1})j", "\"fluid\" must be a text"},
        refused_case{"negative", R"j({"diameter_m": 0.05, "velocity_m_s": -1})j",
                     "\"velocity_m_s\": -1 must be 0 or more"},
        refused_case{"absolute_zero", R"j({"temperature_K": 0, "diameter_m": 0.05, "head_m": 1})j",
                     "\"temperature_K\": 0 must be above 0 K"},
        refused_case{"two_roughnesses", R"j({"roughness_m": 1e-5, "material": "PVC", "diameter_m": 1, "head_m": 1})j",
                     "\"roughness_m\" and \"material\" both give the roughness: give one of them"},
        refused_case{"unknown_fluid", R"j({"fluid": "Air", "diameter_m": 1, "head_m": 1})j",
                     "\"fluid\": \"Air\" is not one of the fluids offered"},
        refused_case{"unknown_material", R"j({"material": "Wood", "diameter_m": 1, "head_m": 1})j",
                     "\"material\": \"Wood\" is not one of the pipe materials"},
        refused_case{"quantity_given_twice", R"j({"diameter_m": 0.05, "head_m": 1, "diameter_m": 0.08})j",
                     "\"diameter_m\" is given twice"},
        refused_case{"misspelt_field", R"j({"diameter_m": 1, "head_m": 1, "lenght_m": 2})j",
                     "\"lenght_m\" is not a field of a case"},
        refused_case{"form_and_case", R"j({"combo1": "Diameter (mm)", "head_m": 1})j",
                     "\"combo1\" is a field of the form and \"head_m\" one of a case: a line describes one or the "
                     "other"},
        // The standard and its schedule, on a case line and on a form line alike.
        refused_case{"unknown_standard", R"j({"standard": "ASTM B99", "diameter_m": 1, "head_m": 1})j",
                     "\"standard\": \"ASTM B99\" is not a pipe standard offered here: ASME B36.10M, ASME B36.19M, "
                     "ASTM B88, ASTM D1785, ISO 4427 PE100 or EN 10255."},
        refused_case{"schedule_not_of_the_standard", R"j({"standard": "ASTM B88", "schedule": "40"})j",
                     "\"schedule\": \"40\" is not a schedule of ASTM B88 offered here: K, L or M."},
        refused_case{"copper_type_on_steel", R"j({"schedule": "L", "diameter_m": 1, "head_m": 1})j",
                     "\"schedule\": \"L\" is not a schedule of ASME B36.10M offered here: 10, 20, 30, 40, STD, 60, "
                     "XS, 80, 100, 120, 140, 160 or XXS."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BatchCases, CsvTakesTheSameColumns) {
  std::istringstream in("fluid,diameter_m,flow_rate_m3_s\r\nWater,0.05,0.001\r\nWater,0.05,\r\n");
  std::ostringstream out;
  EXPECT_EQ(run_csv(in, out, test_support::test_properties(), [] {}), 1u);  // the row without its flow rate
  const std::string rows = out.str();
  EXPECT_TRUE(rows.starts_with("\xEF\xBB\xBF" "fluid,diameter_m,flow_rate_m3_s,darcy_pair,")) << rows;
  EXPECT_NE(rows.find("\r\nWater,0.05,0.001,diameter_flow,closed_form,0,incompressible,false,0.05,0.001,"), std::string::npos) << rows;
  EXPECT_NE(rows.find(",\"\"\"flow_rate_m3_s\"\" is empty: please enter a number.\"\r\n"), std::string::npos) << rows;
}

// The line as built: the same fittings as a JSON array and as a text, on a case
// line and on a form line, answered alike; the parts of the head beside the total.
TEST(BatchLines, FittingsAsAnArrayOrATextOnCasesAndForms) {
  const std::string as_array = answer(
      R"j({"diameter_m": 0.08, "flow_rate_m3_s": 0.01, "length_m": 100, "elevation_change_m": 15,
          "fittings": [{"kind": "elbow_90_standard", "count": 10}, {"kind": "gate_valve", "count": 2}, {"k": 0.5}]})j");
  EXPECT_EQ(answer(R"j({"diameter_m": 0.08, "flow_rate_m3_s": 0.01, "length_m": 100, "elevation_change_m": 15,
                       "fittings": " elbow_90_standard*10; gate_valve * 2;k=0.5"})j"),
            as_array);
  EXPECT_EQ(answer(R"j({"first_entry": "80", "second_entry": "10", "length": "100", "hazen_first_entry": "80",
                       "hazen_second_entry": "10", "hazen_length": "100", "elevation_change_m": 15,
                       "fittings": "elbow_90_standard*10;gate_valve*2;k=0.5"})j"),
            as_array);
  const json got = json::parse(as_array);
  for (const char* panel : {"darcy", "hazen"}) {
    const json& numbers = got[panel];
    EXPECT_EQ(numbers["static_head_m"], 15) << panel;
    EXPECT_NEAR(numbers["friction_head_m"].get<double>() + numbers["fittings_head_m"].get<double>() + 15,
                numbers["head_m"].get<double>(), 1e-12)
        << panel;
    EXPECT_GT(numbers["fittings_k"].get<double>(), 0.5) << panel;
  }
  EXPECT_NE(got["text_output"].get<std::string>().find("\nStatic head       : 15.000 m / 1.47 bar\n"),
            std::string::npos);
}

TEST(BatchLines, WithoutThemTheNumbersAreTheFrictionAlone) {
  const json got = json::parse(answer("{}"));
  EXPECT_EQ(got["darcy"]["friction_head_m"], got["darcy"]["head_m"]);
  EXPECT_EQ(got["darcy"]["fittings_head_m"], 0);
  EXPECT_EQ(got["darcy"]["static_head_m"], 0);
  EXPECT_EQ(got["darcy"]["fittings_k"], 0);
}

INSTANTIATE_TEST_SUITE_P(
    LineFields, BatchCasesRefuse,
    testing::Values(
        refused_case{"pressure_zero", R"j({"pressure_Pa": 0})j", "\"pressure_Pa\": 0 must be above 0 (absolute)"},
        refused_case{"pressure_text", R"j({"pressure_Pa": "3 bar"})j", "\"pressure_Pa\" must be a number"},
        refused_case{"unknown_kind", R"j({"fittings": "elbow*2"})j",
                     "\"fittings\" item 1, \"elbow*2\": \"elbow\" is not a kind of fitting; see pipe-calc --help"},
        refused_case{"count_zero", R"j({"fittings": "exit; gate_valve*0"})j",
                     "\"fittings\" item 2, \"gate_valve*0\": the count must be a whole number of 1 or more"},
        refused_case{"count_not_whole", R"j({"fittings": [{"kind": "exit", "count": 1.5}]})j",
                     "\"fittings\" item 1: \"count\" must be a whole number of 1 or more"},
        refused_case{"negative_k", R"j({"fittings": "k=-0.5"})j",
                     "\"fittings\" item 1, \"k=-0.5\": K must be 0 or more"},
        refused_case{"kind_and_k", R"j({"fittings": [{"kind": "exit", "k": 1}]})j",
                     "\"fittings\" item 1 names a \"kind\" or gives a \"k\", one of them"},
        refused_case{"given_k_as_kind", R"j({"fittings": [{"kind": "given_k"}]})j",
                     "\"fittings\" item 1: \"given_k\" is not a kind of fitting; see pipe-calc --help"},
        refused_case{"unknown_key", R"j({"fittings": [{"type": "exit"}]})j",
                     "\"fittings\" item 1: \"type\" is not a field of a fitting (kind, k, count)"},
        refused_case{"not_an_object", R"j({"fittings": [3]})j",
                     "\"fittings\" item 1 must be an object such as {\"kind\": \"gate_valve\", \"count\": 2}"},
        refused_case{"elevation_text", R"j({"elevation_change_m": "up"})j", "\"elevation_change_m\" must be a number"},
        refused_case{"k_without_a_number", R"j({"fittings": "exit; k="})j",
                     "\"fittings\" item 2, \"k=\": K is empty: please enter a number."},
        refused_case{"count_beyond_the_largest", R"j({"fittings": "gate_valve*2147483648"})j",
                     "\"fittings\" item 1, \"gate_valve*2147483648\": the count \"2147483648\" is more than "
                     "2147483647, the largest count of one item"},
        refused_case{"json_count_beyond_the_largest", R"j({"fittings": [{"kind": "exit", "count": 2147483648}]})j",
                     "\"fittings\" item 1: the count \"2147483648\" is more than 2147483647, the largest count of "
                     "one item"},
        refused_case{"json_count_beyond_64_bits", R"j({"fittings": [{"kind": "exit", "count": 9223372036854775808}]})j",
                     "\"fittings\" item 1: the count \"9223372036854775808\" is more than 2147483647, the largest "
                     "count of one item"}),
    [](const auto& info) { return std::string(info.param.name); });

// A K given is one item however it is spaced or cased, and a JSON count may be
// written as a whole number of any notation.
TEST(BatchLines, SpellingsOfOneFittingAnswerAlike) {
  const std::string case_line = R"j({"diameter_m": 0.05, "flow_rate_m3_s": 0.002, "length_m": 10, "fittings": )j";
  const std::string expected = answer(case_line + R"j([{"k": 0.5, "count": 2}, {"kind": "exit"}]})j");
  ASSERT_EQ(json::parse(expected)["darcy"]["fittings_k"], 2.0) << expected;
  for (const char* fittings : {R"j("k=0.5*2; exit")j", R"j("K=0.5*2; exit")j", R"j("k = 0.5 * 2; exit")j",
                               R"j(" K =0.5*2;exit")j",
                               R"j([{"k": 0.5, "count": 2.0}, {"kind": "exit", "count": 1e0}])j"}) {
    EXPECT_EQ(answer(case_line + fittings + "}"), expected) << fittings;
  }
}

// Whatever the input's size, a message quotes at most the first 40 bytes of a value.
TEST(BatchLines, MessagesQuoteAHugeValueByItsStart) {
  const std::string huge(1'000'000, 'x');
  const std::string digits(1'000'000, '9');
  struct row {
    const char* name;
    std::string line;
  };
  const row rows[] = {
      {"fitting_text", R"({"fittings": ")" + huge + R"("})"},
      {"count_text", R"({"fittings": "exit*)" + digits + R"("})"},
      {"kind", R"({"fittings": [{"kind": ")" + huge + R"("}]})"},
      {"field_of_a_fitting", R"({"fittings": [{")" + huge + R"(": 1}]})"},
      {"pressure_read_as_minus_zero", R"({"pressure_Pa": -1e-)" + digits + "}"},
  };
  for (const row& r : rows) {
    const json got = json::parse(answer(r.line));
    ASSERT_TRUE(got.contains("error")) << r.name;
    const std::string error = got["error"];
    EXPECT_LT(error.size(), 300u) << r.name << ": " << error.substr(0, 300);
  }
}

// A pressure far beyond any fluid's state is named in exponent notation by the
// failure that refuses it, not in 304 digits.
TEST(BatchLines, AnImpossiblePressureIsQuotedShort) {
  const json got = json::parse(answer(R"j({"pressure_Pa": 1e308})j"));
  const std::string failure = got.at("failure");
  EXPECT_LT(failure.size(), 200u) << failure;
  EXPECT_NE(failure.find(" 1e+303 bar abs"), std::string::npos) << failure;
  const json ip = json::parse(answer(R"j({"unit": "I-P", "pressure_Pa": 1e308})j"));
  EXPECT_NE(ip.at("failure").get<std::string>().find(" 1.4503773773020898e+304 psia"), std::string::npos) << ip.dump();
}

// A head given as -0 is the 0 it equals: both boxes write it without a sign.
TEST(BatchLines, ANegativeZeroHeadIsWrittenAsZero) {
  const json got = json::parse(answer(R"j({"diameter_m": 0.05, "head_m": -0.0})j"));
  const std::string hazen = got.at("hazen_text_output");
  EXPECT_NE(hazen.find("Pressure drop     : 0.000 m / 0.0000 bar \n"), std::string::npos) << hazen;
  EXPECT_EQ(hazen.find("-0"), std::string::npos) << hazen;
  EXPECT_EQ(got.at("text_output").get<std::string>().find("-0"), std::string::npos) << got.dump();
}

// CSV: the line's columns on form rows; an empty cell leaves the default.
TEST(BatchLines, CsvColumnsOfTheLine) {
  std::istringstream in("first_entry,second_entry,elevation_change_m,fittings\r\n"
                        "80,10,15,elbow_90_standard*10;gate_valve*2;k=0.5\r\n"
                        "50,1,,\r\n"
                        "50,1,,elbow\r\n");
  std::ostringstream out;
  run_csv(in, out, test_support::test_properties(), [] {});
  const std::string rows = out.str();
  EXPECT_NE(rows.find(",darcy_friction_head_m,darcy_fittings_head_m,darcy_static_head_m,darcy_fittings_k,"),
            std::string::npos)
      << rows;
  EXPECT_NE(rows.find("\r\n80,10,15,elbow_90_standard*10;gate_valve*2;k=0.5,diameter_flow,"), std::string::npos)
      << rows;
  // The second row is the starting form: its Darcy numbers end in a ΣK of 0.
  EXPECT_NE(rows.find("\r\n50,1,,,diameter_flow,closed_form,0,incompressible,false,0.05,0.001,"), std::string::npos) << rows;
  EXPECT_TRUE(rows.ends_with(",\"\"\"fittings\"\" item 1, \"\"elbow\"\": \"\"elbow\"\" is not a kind of fitting; see "
                             "pipe-calc --help\"\r\n"))
      << rows;
}

}  // namespace
}  // namespace brivant::batch
