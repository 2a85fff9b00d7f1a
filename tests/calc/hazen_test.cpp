#include "calc/hazen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/number_text.h"
#include "head_decades.h"
#include "tests/support/form_runs.h"

namespace brivant::calc {
namespace {

using test_support::hazen_pipe_of;
using test_support::run_of;

std::string hazen_text(const form_state& form) { return run_of(form).hazen.text; }

form_state hazen_form(const char* label1, const char* value1, const char* label2, const char* value2,
                      const char* length = "1") {
  form_state form;
  form.hazen_combo1 = label1;
  form.hazen_first_entry = value1;
  form.hazen_combo2 = label2;
  form.hazen_second_entry = value2;
  form.hazen_length = length;
  return form;
}

TEST(HazenReport, StartingForm) {
  EXPECT_EQ(hazen_text(form_state{}),
            "Fluid : Water\n"
            "\n"
            "Internal Diameter : 50 mm\n"
            "Flow Rate         : 1.0 l/s\n"
            "Fluid Velocity    : 0.51 m/s\n"
            "Pressure drop     : 0.006 m / 0.0006 bar \n"
            "\n");
}

TEST(HazenReport, StartingFormSwitchedToImperial) {
  form_state form = hazen_form("Diameter (in)", "1.969", "Flow Rate (gpm)", "15.850", "3.281");
  form.universal_unit = "I-P";
  form.temp = "68.00";
  form.entry_roughness = "5.91e-05";
  form.combo1 = "Diameter (in)";
  form.combo2 = "Flow Rate (gpm)";
  EXPECT_EQ(hazen_text(form),
            "Fluid : Water\n"
            "\n"
            "Internal Diameter : 1.97 in\n"
            "Flow Rate         : 15.85 gpm\n"
            "Fluid Velocity    : 100.20 fpm\n"
            "Pressure drop     : 0.020 ft / 0.01 psi \n"
            "\n");
}

TEST(HazenReport, ReportsGallonsWithItsOwnFactor) {
  // The form reads gpm with 15850.32314149 per m³/s, the report writes them with 15850.
  form_state form = hazen_form("Diameter (in)", "6", "Flow Rate (gpm)", "1000");
  form.universal_unit = "I-P";
  form.temp = "68";
  form.combo1 = "Diameter (in)";
  form.first_entry = "6";
  form.combo2 = "Flow Rate (gpm)";
  form.second_entry = "1000";
  EXPECT_NE(hazen_text(form).find("Flow Rate         : 999.98 gpm\n"), std::string::npos);
  EXPECT_NE(run_of(form).darcy.text.find("Flow Rate         : 1000.00 gpm\n"), std::string::npos);
}

TEST(HazenReport, ZeroFlowIsNoFailure) {
  const std::string report = hazen_text(hazen_form("Diameter (mm)", "50", "Flow Rate (l/s)", "0"));
  EXPECT_NE(report.find("Flow Rate         : 0.0 l/s\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Fluid Velocity    : 0.00 m/s\n"), std::string::npos) << report;
  EXPECT_NE(report.find("Pressure drop     : 0.000 m / 0.0000 bar \n"), std::string::npos) << report;
}

TEST(HazenVelocityForm, ConvergesInFourteenIterations) {
  const auto solution = detail::velocity_form_diameter(150, 1, 1, 100);
  EXPECT_EQ(solution.iterations, 14);
  EXPECT_NEAR(solution.D, 0.09442, 0.000005);

  const std::string report = hazen_text(hazen_form("Velocity (m/s)", "1", "Pressure Drop (m)", "1", "100"));
  EXPECT_EQ(report,
            "Fluid : Water\n"
            "\n"
            "Internal Diameter : 94 mm\n"
            "Flow Rate         : 7.0 l/s\n"
            "Fluid Velocity    : 1.00 m/s\n"
            "Pressure drop     : 1.000 m / 0.0981 bar \n"
            "\n");
}

// A velocity so slow that the velocity form's diameter lies below the normal
// numbers (some 1e-316 m): the search that refines the iteration cannot meet the
// head there, and its nearer end stands, as the iteration's answer always did.
TEST(HazenVelocityForm, ADiameterBelowTheNormalNumbersStillAnswers) {
  const hazen_pipe s{.C = 150, .L = 0.122};
  const auto f = solve_hazen(s, property_pair::velocity_pressure, 1.13e-197, 0.517);
  EXPECT_EQ(f.method, solution_method::iteration);
  EXPECT_GT(f.D, 0);
  EXPECT_LT(f.D, 1e-300);
}

TEST(HazenVelocityForm, DiffersSlightlyFromTheRelation) {
  // The velocity form's exponents are not the relation's: for the diameter it
  // finds, the relation gives about 1.0046 m of head instead of 1 m.
  const hazen_pipe s = hazen_pipe_of(hazen_form("Velocity (m/s)", "1", "Pressure Drop (m)", "1", "100"));
  const auto f = solve_hazen(s, property_pair::velocity_pressure, 1, 1);
  const auto a = solve_hazen(s, property_pair::diameter_flow, f.D, f.Q);
  EXPECT_NEAR(a.h, 1.0046, 0.00005);
}

TEST(HazenInversions, AreExactToTheLastDigits) {
  const hazen_pipe s = hazen_pipe_of(hazen_form("Diameter (mm)", "50", "Flow Rate (l/s)", "1", "25"));
  const auto a = solve_hazen(s, property_pair::diameter_flow, 0.05, 0.00123);
  const auto c = solve_hazen(s, property_pair::diameter_pressure, 0.05, a.h);
  const auto e = solve_hazen(s, property_pair::flow_pressure, 0.00123, a.h);
  EXPECT_NEAR(c.Q, 0.00123, 1e-17);
  EXPECT_NEAR(e.D, 0.05, 1e-16);
  // And through the form, with the head written as its shortest exact text.
  const std::string report =
      hazen_text(hazen_form("Diameter (mm)", "50", "Pressure Drop (m)", plain_text(a.h).c_str(), "25"));
  EXPECT_NE(report.find("Flow Rate         : 1.2 l/s\n"), std::string::npos) << report;
}

// Pairs (c), (e) and (f) over ten decades of head: each answer gives the head back
// within 1e-9 of it. For (c) and (e), exact inversions of the relation, through
// the relation (pair a). For (f) through the velocity form, its own equation,
// v = 0.849 C R^0.63 S^0.54 solved for S, not the relation: the two disagree by
// about 0.46 % in head (DiffersSlightlyFromTheRelation), on purpose. The velocity
// form's iteration stops on 1e-8 m of diameter, which left narrow pipes off.
class HazenHeadBack : public testing::TestWithParam<test::head_case> {};

TEST_P(HazenHeadBack, PairsCEAndFGiveTheHeadBack) {
  const double h = GetParam().head;
  const hazen_pipe s = hazen_pipe_of(form_state{});
  const double L = s.L;
  const auto head_of = [&](double D, double Q) { return solve_hazen(s, property_pair::diameter_flow, D, Q).h; };
  const auto c = solve_hazen(s, property_pair::diameter_pressure, 0.05, h);
  EXPECT_NEAR(head_of(0.05, c.Q), h, 1e-9 * h) << "(c) Q " << c.Q;
  const auto e = solve_hazen(s, property_pair::flow_pressure, c.Q, h);
  EXPECT_NEAR(head_of(e.D, c.Q), h, 1e-9 * h) << "(e) D " << e.D;
  const auto f = solve_hazen(s, property_pair::velocity_pressure, c.v, h);
  const double slope = std::pow(c.v / (0.849 * s.C * std::pow(f.D / 4, 0.63)), 1 / 0.54);
  EXPECT_NEAR(slope * L, h, 1e-9 * h) << "(f) D " << f.D;
}

INSTANTIATE_TEST_SUITE_P(TenDecades, HazenHeadBack, testing::ValuesIn(test::head_decades),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HazenReport, SwappingSelectorsWithTheirValuesGivesTheSameReport) {
  const char* labels[] = {"Diameter (mm)", "Flow Rate (l/s)", "Velocity (m/s)", "Pressure Drop (m)"};
  const char* values[] = {"50", "1", "0.5", "0.01"};
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j) {
      const std::string forward = hazen_text(hazen_form(labels[i], values[i], labels[j], values[j]));
      EXPECT_TRUE(forward.starts_with("Fluid : Water\n\nInternal Diameter : ")) << forward;
      EXPECT_EQ(forward, hazen_text(hazen_form(labels[j], values[j], labels[i], values[i])));
    }
  }
}

TEST(HazenReport, SameLabelTwiceGivesTheMessage) {
  EXPECT_EQ(hazen_text(hazen_form("Pressure Drop (m)", "1", "Pressure Drop (m)", "2")),
            "Please select two different properties\n");
}

TEST(HazenReport, OneQuantityInTwoUnitsMatchesNoPairAndFails) {
  const std::string text = hazen_text(hazen_form("Diameter (in)", "2", "Diameter (mm)", "50"));
  EXPECT_NE(text, "Please select two different properties\n");
  EXPECT_EQ(text.find("Fluid :"), std::string::npos) << text;
  EXPECT_NE(text.find("same property"), std::string::npos) << text;
}

struct failure_case {
  const char* name;
  form_state form;
};

class HazenFailures : public testing::TestWithParam<failure_case> {};

TEST_P(HazenFailures, ZeroDivisorsFail) {
  const std::string text = hazen_text(GetParam().form);
  EXPECT_NE(text.find("division by zero"), std::string::npos) << text;
  EXPECT_EQ(text.find("Fluid :"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HazenFailures,
    testing::Values(
        failure_case{"a_zero_diameter", hazen_form("Diameter (mm)", "0", "Flow Rate (l/s)", "1")},
        failure_case{"b_zero_diameter", hazen_form("Diameter (mm)", "0", "Velocity (m/s)", "1")},
        failure_case{"c_zero_length", hazen_form("Diameter (mm)", "50", "Pressure Drop (m)", "1", "0")},
        failure_case{"c_zero_diameter", hazen_form("Diameter (mm)", "0", "Pressure Drop (m)", "1")},
        failure_case{"d_zero_velocity", hazen_form("Flow Rate (l/s)", "1", "Velocity (m/s)", "0")},
        failure_case{"d_zero_flow", hazen_form("Flow Rate (l/s)", "0", "Velocity (m/s)", "1")},
        failure_case{"e_zero_head", hazen_form("Flow Rate (l/s)", "1", "Pressure Drop (m)", "0")},
        failure_case{"e_zero_flow", hazen_form("Flow Rate (l/s)", "0", "Pressure Drop (m)", "1")},
        failure_case{"e_zero_length", hazen_form("Flow Rate (l/s)", "1", "Pressure Drop (m)", "1", "0")},
        failure_case{"f_zero_length", hazen_form("Velocity (m/s)", "1", "Pressure Drop (m)", "1", "0")},
        failure_case{"f_zero_head", hazen_form("Velocity (m/s)", "1", "Pressure Drop (m)", "0")},
        failure_case{"f_zero_velocity", hazen_form("Velocity (m/s)", "0", "Pressure Drop (m)", "1")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HazenReport, EmptyFieldShowsOnlyItsFailure) {
  EXPECT_EQ(hazen_text(hazen_form("Diameter (mm)", "", "Flow Rate (l/s)", "1")),
            "Diameter (mm) is empty: please enter a number.");
}

}  // namespace
}  // namespace brivant::calc
