// The batch tool's numbers, notes and standard sizes, from real runs with CoolProp.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "calc/engine.h"
#include "calc/report_text.h"
#include "tools/pipe-calc/batch.h"
#include "tools/pipe-calc/form_input.h"
#include "tools/pipe-calc/line_case.h"

namespace brivant::batch {
namespace {

using nlohmann::json;
using fields = std::map<std::string, std::string>;

json answer_of(const fields& case_fields) { return json::parse(answer_line(json(case_fields).dump(), calc::coolprop())); }

calc::run_result run_of(const fields& case_fields) {
  form_input input;
  for (const auto& [name, text] : case_fields) set_field(input, name, text);
  return calc::solve(case_of_form(input), calc::coolprop());
}

std::vector<std::string> note_codes(const json& panel) {
  std::vector<std::string> codes;
  for (const auto& note : panel["notes"]) codes.push_back(note["code"]);
  return codes;
}

bool has_note(const json& panel, const std::string& code) {
  const auto codes = note_codes(panel);
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Both panels set to the same pair of properties.
fields both_panels(const std::string& label1, const std::string& value1, const std::string& label2,
                   const std::string& value2, fields extra = {}) {
  extra.insert({{"combo1", label1}, {"first_entry", value1}, {"combo2", label2}, {"second_entry", value2},
                {"hazen_combo1", label1}, {"hazen_first_entry", value1}, {"hazen_combo2", label2},
                {"hazen_second_entry", value2}});
  return extra;
}

// Carbon dioxide through 50 mm at a flow rate (l/s) and over a length (m).
fields carbon_dioxide(const std::string& flow, const std::string& length) {
  return both_panels("Diameter (mm)", "50", "Flow Rate (l/s)", flow, {{"combo_fluid", "CarbonDioxide"}, {"length", length}});
}

const fields imperial{{"unit", "I-P"}, {"temp", "68"}, {"entry_roughness", "5.91e-05"}, {"length", "100"},
                      {"hazen_length", "100"}};

struct pair_case {
  const char* name;
  fields form;
  const char* pair;
  const char* darcy_method;
  const char* hazen_method;
};

class BatchNumbers : public testing::TestWithParam<pair_case> {};

// The numbers are the very values the reports were written from: the report
// written again from them is the report that came with them, to the last character.
TEST_P(BatchNumbers, WriteTheirOwnReports) {
  const auto& c = GetParam();
  const json got = answer_of(c.form);
  const calc::run_result run = run_of(c.form);
  const json& darcy = got["darcy"];
  ASSERT_TRUE(darcy.is_object()) << got.dump();
  calc::darcy_result d;
  d.D = darcy["internal_diameter_m"];
  d.Q = darcy["flow_rate_m3_s"];
  d.v = darcy["velocity_m_s"];
  d.head_drop = darcy["head_m"];
  d.pressure_drop = darcy["pressure_drop_Pa"].get<double>() / 100000;
  d.Re = darcy["reynolds_number"];
  d.f = darcy["friction_factor"];
  EXPECT_EQ(calc::darcy_report(run.solved.units, run.solved.darcy.fluid, run.fluid->density, d), got["text_output"]);
  EXPECT_EQ(darcy["density_kg_m3"].get<double>(), run.fluid->density);
  EXPECT_EQ(darcy["viscosity_Pa_s"].get<double>(), run.fluid->viscosity);
  EXPECT_DOUBLE_EQ(darcy["relative_roughness"].get<double>(), run.solved.darcy.roughness / d.D);
  EXPECT_EQ(darcy["pair"], c.pair);
  EXPECT_EQ(darcy["method"], c.darcy_method);
  EXPECT_EQ(darcy["iterations"].get<int>() > 0, std::string(c.darcy_method) != "closed_form");

  const json& hazen = got["hazen"];
  ASSERT_TRUE(hazen.is_object()) << got.dump();
  calc::hazen_result h;
  h.D = hazen["internal_diameter_m"];
  h.Q = hazen["flow_rate_m3_s"];
  h.v = hazen["velocity_m_s"];
  h.h = hazen["head_m"];
  h.pressure_drop = hazen["pressure_drop_Pa"].get<double>() / 100000;
  EXPECT_EQ(calc::hazen_report(run.solved.units, h), got["hazen_text_output"]);
  EXPECT_EQ(hazen["pair"], c.pair);
  EXPECT_EQ(hazen["method"], c.hazen_method);
  EXPECT_FALSE(hazen.contains("fallback_friction"));
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, BatchNumbers,
    testing::Values(
        pair_case{"diameter_flow", fields{}, "diameter_flow", "closed_form", "closed_form"},
        pair_case{"diameter_velocity", both_panels("Diameter (mm)", "80", "Velocity (m/s)", "1.2"),
                  "diameter_velocity", "closed_form", "closed_form"},
        pair_case{"diameter_head", both_panels("Diameter (mm)", "80", "Pressure Drop (m)", "0.03"),
                  "diameter_pressure", "bracketing", "closed_form"},
        pair_case{"flow_velocity", both_panels("Flow Rate (l/s)", "5", "Velocity (m/s)", "1.5"), "flow_velocity",
                  "closed_form", "closed_form"},
        pair_case{"flow_head", both_panels("Flow Rate (l/s)", "5", "Pressure Drop (m)", "0.05"), "flow_pressure",
                  "bracketing", "closed_form"},
        pair_case{"velocity_head", both_panels("Velocity (m/s)", "1.5", "Pressure Drop (m)", "0.05"),
                  "velocity_pressure", "bracketing", "iteration"},
        pair_case{"imperial_flow_velocity", both_panels("Flow Rate (gpm)", "120", "Velocity (fpm)", "300", imperial),
                  "flow_velocity", "closed_form", "closed_form"},
        pair_case{"imperial_velocity_head", both_panels("Velocity (fpm)", "300", "Pressure Drop (in)", "12", imperial),
                  "velocity_pressure", "bracketing", "iteration"},
        pair_case{"given_in_swapped_fields", both_panels("Pressure Drop (m)", "0.05", "Flow Rate (l/s)", "5"),
                  "flow_pressure", "bracketing", "closed_form"},
        // Great heads: the iterations' own results give the head back.
        pair_case{"diameter_great_head", both_panels("Diameter (mm)", "50", "Pressure Drop (m)", "1000"),
                  "diameter_pressure", "iteration", "closed_form"},
        pair_case{"flow_great_head", both_panels("Flow Rate (l/s)", "1000", "Pressure Drop (m)", "1e5"),
                  "flow_pressure", "bisection", "closed_form"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BatchNumbers, PanelShowingAMessageHasNull) {
  const json got = answer_of({{"combo1", "Flow Rate (l/s)"}, {"combo2", "Flow Rate (l/s)"}, {"hazen_first_entry", ""}});
  EXPECT_TRUE(got["darcy"].is_null());
  EXPECT_EQ(got["text_output"], calc::SAME_PROPERTY_MESSAGE);
  EXPECT_TRUE(got["hazen"].is_null());
  EXPECT_FALSE(got["hazen_text_output"].get<std::string>().empty());
  EXPECT_TRUE(got["failure"].is_null());
}

TEST(BatchNumbers, TheStartingFormHasNoNotes) {
  // 0.51 m/s of clean water: slow, but no fault.
  const json got = answer_of({});
  EXPECT_TRUE(got["darcy"]["notes"].empty()) << got["darcy"].dump();
  EXPECT_TRUE(got["hazen"]["notes"].empty()) << got["hazen"].dump();
}

TEST(BatchNumbers, OnlyKeysAreAddedToTodaysAnswer) {
  const auto got = nlohmann::ordered_json::parse(answer_line("{}", calc::coolprop()));
  std::vector<std::string> keys;
  for (const auto& item : got.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"text_output", "hazen_text_output", "failure", "darcy", "hazen"}));
  const json failed = answer_of({{"temp", ""}});
  EXPECT_TRUE(failed["darcy"].is_null());
  EXPECT_TRUE(failed["hazen"].is_null());
  EXPECT_EQ(failed["text_output"], "");
  const json refused = answer_of({{"schedule", "12"}});
  EXPECT_EQ(refused.size(), 1u) << refused.dump();
  EXPECT_NE(refused["error"].get<std::string>().find("\"schedule\": \"12\""), std::string::npos) << refused.dump();
}

// The flow model that gave a panel's numbers, and the search that found them:
// before, an isothermal line was written with the method and steps of the answer
// at one density it started from ("closed_form", 0) and no flow model.
TEST(BatchNumbers, NameTheFlowModelAndTheSearchThatGaveTheNumbers) {
  const struct {
    const char* name;
    fields form;
    const char* flow_model;
    const char* method;
  } rows[] = {
      {"water", both_panels("Diameter (mm)", "50", "Flow Rate (l/s)", "1"), "incompressible", "closed_form"},
      {"a gas losing 1.4 % of its pressure", carbon_dioxide("150", "1"), "incompressible", "closed_form"},
      {"a gas losing 29 % of its pressure", carbon_dioxide("150", "20"), "isothermal_compressible", "bracketing"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const json got = answer_of(row.form);
    ASSERT_TRUE(got["darcy"].is_object()) << got.dump();
    EXPECT_EQ(got["darcy"]["flow_model"], row.flow_model);
    EXPECT_EQ(got["darcy"]["method"], row.method);
    EXPECT_EQ(got["darcy"]["iterations"].get<int>() > 0, std::string(row.method) != "closed_form");
    EXPECT_EQ(got["hazen"]["flow_model"], "incompressible");
  }
}

struct note_case {
  const char* name;
  fields form;
  const char* panel;
  const char* code;
  bool expected;
};

class BatchNotes : public testing::TestWithParam<note_case> {};

TEST_P(BatchNotes, TriggerAndNot) {
  const auto& c = GetParam();
  const json got = answer_of(c.form);
  ASSERT_TRUE(got[c.panel].is_object()) << got.dump();
  EXPECT_EQ(has_note(got[c.panel], c.code), c.expected) << got[c.panel].dump();
}

// Re = 4 Q / (π D ν) in 50 mm with water at 20 °C, ν ≈ 1.0034e-6 m²/s:
// 0.118 l/s gives Re ≈ 3000, 0.079 l/s Re ≈ 2000, 0.17 l/s Re ≈ 4300.
INSTANTIATE_TEST_SUITE_P(
    Runs, BatchNotes,
    testing::Values(
        note_case{"darcy_transition", both_panels("Diameter (mm)", "50", "Flow Rate (l/s)", "0.118"), "darcy",
                  "transition_flow", true},
        note_case{"darcy_laminar_is_no_transition", both_panels("Diameter (mm)", "50", "Flow Rate (l/s)", "0.079"),
                  "darcy", "transition_flow", false},
        note_case{"darcy_turbulent_is_no_transition", both_panels("Diameter (mm)", "50", "Flow Rate (l/s)", "0.17"),
                  "darcy", "transition_flow", false},
        note_case{"hazen_transition", both_panels("Diameter (mm)", "50", "Flow Rate (l/s)", "0.118"), "hazen",
                  "transition_flow", true},
        note_case{"hazen_laminar", both_panels("Diameter (mm)", "50", "Flow Rate (l/s)", "0.079"), "hazen",
                  "laminar_flow", true},
        note_case{"hazen_turbulent", both_panels("Diameter (mm)", "50", "Flow Rate (l/s)", "5"), "hazen",
                  "laminar_flow", false},
        note_case{"ethane_is_a_gas_at_1_atm", {{"combo_fluid", "Ethane"}}, "darcy", "gas_at_atmospheric_pressure", true},
        note_case{"steam_above_100_C", {{"temp", "120"}}, "darcy", "gas_at_atmospheric_pressure", true},
        note_case{"water_is_a_liquid", {}, "darcy", "gas_at_atmospheric_pressure", false},
        note_case{"liquid_at_a_design_velocity", both_panels("Diameter (mm)", "50", "Velocity (m/s)", "1.5"), "darcy",
                  "velocity_high", false},
        // Carbon dioxide at 1 atm and 20 °C, 150 l/s through 50 mm (76 m/s): 20 m lose 29 % of
        // the pressure at one density, 1 m 1.4 %; 200 l/s (102 m/s) is Mach 0.38. Given its
        // velocity and pressure drop, the isothermal method answers the line, and Crane's rule
        // for one density is no note (compressible_line_test.cpp has the numbers).
        note_case{"gas_losing_a_third_of_its_pressure",
                  both_panels("Velocity (m/s)", "76.4", "Pressure Drop (m)", "1629",
                              {{"combo_fluid", "CarbonDioxide"}, {"length", "20"}}),
                  "darcy", "gas_pressure_drop_mean_density", false},
        note_case{"gas_losing_little", carbon_dioxide("150", "1"), "darcy", "gas_pressure_drop_mean_density", false},
        note_case{"gas_below_mach_0_3", carbon_dioxide("150", "1"), "darcy", "mach_number_high", false},
        note_case{"gas_above_mach_0_3", carbon_dioxide("200", "1"), "darcy", "mach_number_high", true},
        note_case{"fast_liquid", both_panels("Diameter (mm)", "50", "Velocity (m/s)", "4"), "darcy", "velocity_high",
                  true},
        note_case{"hazen_fast", both_panels("Diameter (mm)", "50", "Velocity (m/s)", "4"), "hazen",
                  "velocity_outside_fit", true},
        note_case{"hazen_in_fit", both_panels("Diameter (mm)", "50", "Velocity (m/s)", "1.5"), "hazen",
                  "velocity_outside_fit", false}),
    [](const auto& info) { return std::string(info.param.name); });

double area(double D) { return std::numbers::pi / 4 * D * D; }

struct size_case {
  const char* name;
  fields form;
  const char* nps;
};

class BatchStandardSize : public testing::TestWithParam<size_case> {};

// Pair flow rate–velocity with 1 l/s at 0.5 m/s gives D = √(4 Q / (π v)) =
// 50.46 mm: schedule 40 NPS 2 has 52.48 mm inside, schedule 80 NPS 2 only 49.22,
// so there NPS 2-1/2 (58.98 mm).
TEST_P(BatchStandardSize, NextSizeUpAtTheSameFlow) {
  const auto& c = GetParam();
  const std::string nps = c.nps;
  const json got = answer_of(c.form);
  for (const char* panel : {"darcy", "hazen"}) {
    SCOPED_TRACE(panel);
    const json& numbers = got[panel];
    const json& size = numbers["standard_size"];
    ASSERT_TRUE(size.is_object()) << numbers.dump();
    EXPECT_EQ(size["nps"], nps);
    const double D = numbers["internal_diameter_m"];
    const double Q = numbers["flow_rate_m3_s"];
    const double D_standard = size["internal_diameter_m"];
    EXPECT_GE(D_standard, D);
    EXPECT_NEAR(size["velocity_m_s"].get<double>(), Q / area(D_standard), 1e-12);
    // A wider pipe at the same flow loses less head.
    EXPECT_LE(size["head_m"].get<double>(), numbers["head_m"].get<double>());
    EXPECT_GT(size["head_m"].get<double>(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, BatchStandardSize,
    testing::Values(
        size_case{"flow_velocity_schedule_40", both_panels("Flow Rate (l/s)", "1", "Velocity (m/s)", "0.5"), "2"},
        size_case{"flow_velocity_schedule_80",
                  both_panels("Flow Rate (l/s)", "1", "Velocity (m/s)", "0.5", {{"schedule", "80"}}), "2-1/2"},
        size_case{"flow_velocity_schedule_10",
                  both_panels("Flow Rate (l/s)", "1", "Velocity (m/s)", "0.5", {{"schedule", "10"}}), "2"},
        // D ≈ 59.5 mm (Hazen–Williams: (10.65 L Q^1.85 / (C^1.85 h))^(1/4.8655)): NPS 2-1/2, 62.68 mm.
        size_case{"flow_head", both_panels("Flow Rate (l/s)", "5", "Pressure Drop (m)", "0.05"), "2-1/2"},
        // D ≈ 45.2 mm: above NPS 1-1/2 (40.94 mm), so NPS 2.
        size_case{"velocity_head", both_panels("Velocity (m/s)", "1.5", "Pressure Drop (m)", "0.05"), "2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BatchStandardSize, OnlyWhereTheDiameterIsTheResult) {
  for (const auto& form : {fields{}, both_panels("Diameter (mm)", "80", "Velocity (m/s)", "1.2"),
                           both_panels("Diameter (mm)", "80", "Pressure Drop (m)", "0.03")}) {
    const json got = answer_of(form);
    EXPECT_TRUE(got["darcy"]["standard_size"].is_null());
    EXPECT_TRUE(got["hazen"]["standard_size"].is_null());
  }
}

TEST(BatchStandardSize, AboveTheLargestHasNoPipeAndSaysSo) {
  const json got = answer_of(both_panels("Flow Rate (l/s)", "2000", "Velocity (m/s)", "1"));  // D ≈ 1.6 m
  for (const char* panel : {"darcy", "hazen"}) {
    const json& size = got[panel]["standard_size"];
    EXPECT_EQ(size["schedule"], "40");
    EXPECT_TRUE(size["nps"].is_null());
    EXPECT_TRUE(size["velocity_m_s"].is_null());
    EXPECT_TRUE(has_note(got[panel], "above_standard_sizes")) << got[panel].dump();
  }
}

}  // namespace
}  // namespace brivant::batch
