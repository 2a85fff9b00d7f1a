#include "calc/calculation_run.h"

#include <gtest/gtest.h>

#include <string>

#include "calc/calc_error.h"
#include "calc/snapshot.h"

namespace brivant::calc {
namespace {

struct snapshot_failure {
  const char* name;
  std::string form_state::*field;
  const char* text;
};

class SnapshotFailures : public testing::TestWithParam<snapshot_failure> {};

TEST_P(SnapshotFailures, EndTheRunWithBothBoxesEmpty) {
  form_state form;
  form.*(GetParam().field) = GetParam().text;
  EXPECT_THROW(calculate(form, coolprop()), calc_error);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SnapshotFailures,
    testing::Values(snapshot_failure{"empty_length", &form_state::length, ""},
                    snapshot_failure{"empty_hazen_length", &form_state::hazen_length, ""},
                    snapshot_failure{"lone_point_length", &form_state::length, "."},
                    snapshot_failure{"empty_temperature", &form_state::temp, ""},
                    snapshot_failure{"empty_roughness", &form_state::entry_roughness, ""},
                    snapshot_failure{"water_below_coolprops_melting_line", &form_state::temp, "0"},
                    snapshot_failure{"no_viscosity_model", &form_state::combo_fluid, "R1233zd(E)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Snapshot, ReadsTheFormIntoInternalUnits) {
  form_state form;
  const input_snapshot metric = get_data(form, coolprop());
  EXPECT_DOUBLE_EQ(metric.T, 20 + 273.15);
  EXPECT_DOUBLE_EQ(metric.e, 0.0015 / 1000);
  EXPECT_EQ(metric.collection.pr1, "Diameter");
  EXPECT_EQ(metric.collection.pr2, "Flow");
  EXPECT_EQ(metric.C, 150);

  form.universal_unit = "I-P";
  form.temp = "68";
  form.entry_roughness = "0.001772";
  form.length = "10";
  const input_snapshot imperial = get_data(form, coolprop());
  EXPECT_DOUBLE_EQ(imperial.T, 20 + 273.15);
  EXPECT_DOUBLE_EQ(imperial.e, 0.001772 / 39.37007874);
  EXPECT_DOUBLE_EQ(imperial.L, 10 * 0.3048);
}

TEST(CalculationRun, SameDarcyPropertyStillComputesHazen) {
  form_state form;
  form.combo2 = form.combo1;
  const auto texts = calculate(form, coolprop());
  EXPECT_EQ(texts.text_output, "Please select two different properties\n");
  EXPECT_TRUE(texts.hazen_text_output.starts_with("Fluid : Water\n")) << texts.hazen_text_output;
}

TEST(CalculationRun, EmptyDarcyValueLeavesHazenReport) {
  form_state form;
  form.second_entry = "";
  const auto texts = calculate(form, coolprop());
  EXPECT_EQ(texts.text_output, "Flow Rate (l/s) is empty: please enter a number.");
  EXPECT_TRUE(texts.hazen_text_output.starts_with("Fluid : Water\n")) << texts.hazen_text_output;
}

TEST(CalculationRun, VapourIsComputedWithItsOwnProperties) {
  form_state form;
  form.combo_fluid = "CarbonDioxide";  // a gas of about 1.84 kg/m³ at 20 °C and 1 atm
  const auto texts = calculate(form, coolprop());
  EXPECT_TRUE(texts.text_output.starts_with("Fluid : CarbonDioxide\n")) << texts.text_output;
  EXPECT_NE(texts.text_output.find("Density           : 1.84 kg/m\u00b3\n"), std::string::npos) << texts.text_output;
}

}  // namespace
}  // namespace brivant::calc
