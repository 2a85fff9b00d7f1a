// pipe-calc's lines with a solution or a gas mixture: each way of writing the
// fluid is answered under its readable name with CoolProp's density and
// viscosity, and a fluid or state CoolProp's correlations do not cover is refused
// with the reason.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "calc/fluid_properties.h"
#include "tools/pipe-calc/batch.h"

namespace brivant::batch {
namespace {

using nlohmann::json;

json answer(std::string_view line) { return json::parse(answer_line(line, calc::coolprop())); }

// CoolProp 8.1.0's Python module (pip's CoolProp==8.1.0):
// PropsSI("D", "T", 278.15, "P", 101325, "INCOMP::MEG-30%") and "V" likewise;
// AbstractState("HEOS", "Methane&Nitrogen&CarbonDioxide&Ethane&Propane&IsoButane&
// n-Butane&Isopentane&n-Pentane&n-Hexane") at the Amarillo gas's mole fractions,
// update(PT_INPUTS, 5e6, 288.15), rhomass() and viscosity().
constexpr double GLYCOL_DENSITY = 1043.4700194882803, GLYCOL_VISCOSITY = 0.0035592427240685384;
constexpr double AMARILLO_DENSITY = 41.17008353980241, AMARILLO_VISCOSITY = 1.1906389707349176e-05;

struct fluid_line {
  const char* name;
  const char* line;
  const char* fluid;  // as the report names it
  double density, viscosity;
  const char* flow_model;
};

class MixtureLine : public testing::TestWithParam<fluid_line> {};

TEST_P(MixtureLine, IsAnsweredWithCoolPropsState) {
  const auto& c = GetParam();
  const json got = answer(c.line);
  ASSERT_TRUE(got["failure"].is_null()) << got.dump();
  EXPECT_TRUE(got["text_output"].get<std::string>().starts_with(std::string("Fluid : ") + c.fluid + "\n")) << got;
  EXPECT_NEAR(got["darcy"]["density_kg_m3"].get<double>(), c.density, c.density * 1e-12);
  EXPECT_NEAR(got["darcy"]["viscosity_Pa_s"].get<double>(), c.viscosity, c.viscosity * 1e-12);
  EXPECT_EQ(got["darcy"]["flow_model"], c.flow_model);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MixtureLine,
    testing::Values(
        fluid_line{"glycol_form_readable", R"j({"combo_fluid": "Ethylene glycol 30 %", "temp": "5"})j",
                   "Ethylene glycol 30 % (mass)", GLYCOL_DENSITY, GLYCOL_VISCOSITY, "incompressible"},
        fluid_line{"glycol_form_coolprops_text", R"j({"combo_fluid": "INCOMP::MEG-30%", "temp": "5"})j",
                   "Ethylene glycol 30 % (mass)", GLYCOL_DENSITY, GLYCOL_VISCOSITY, "incompressible"},
        fluid_line{"glycol_domain", R"j({"fluid": "INCOMP::MEG[0.3]", "temperature_K": 278.15,
                   "diameter_m": 0.05, "flow_rate_m3_s": 0.002})j",
                   "Ethylene glycol 30 % (mass)", GLYCOL_DENSITY, GLYCOL_VISCOSITY, "incompressible"},
        // 10 km of 100 mm at 50 bar loses more than 10 % of the pressure: Crane's
        // isothermal flow, as for a pure gas.
        fluid_line{"natural_gas_at_50_bar", R"j({"fluid": "natural gas (amarillo)", "temperature_K": 288.15,
                   "pressure_Pa": 5e6, "length_m": 10000, "material": "Steel", "diameter_m": 0.1,
                   "flow_rate_m3_s": 0.05})j",
                   "Natural gas (Amarillo)", AMARILLO_DENSITY, AMARILLO_VISCOSITY, "isothermal_compressible"}),
    [](const auto& info) { return std::string(info.param.name); });

struct refused_line {
  const char* name;
  const char* line;
  const char* key;  // "error": no window could hold it; "failure": the run's reason
  const char* says;
};

class MixtureLineRefused : public testing::TestWithParam<refused_line> {};

TEST_P(MixtureLineRefused, SaysWhy) {
  const auto& c = GetParam();
  const json got = answer(c.line);
  ASSERT_TRUE(got.contains(c.key) && got[c.key].is_string()) << got.dump();
  EXPECT_EQ(got[c.key], c.says);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MixtureLineRefused,
    testing::Values(
        refused_line{"unknown_solution", R"j({"combo_fluid": "Brake fluid 20 %"})j", "error",
                     "\"combo_fluid\": \"Brake fluid 20 %\": \"Brake fluid\" is not one of the solutions offered "
                     "(Ethylene glycol, Propylene glycol, Calcium chloride, Sodium chloride, Potassium acetate, "
                     "Methanol, Sea water)"},
        refused_line{"not_a_fluid", R"j({"fluid": "Xyz", "diameter_m": 0.1, "flow_rate_m3_s": 0.01})j", "error",
                     "\"fluid\": \"Xyz\" is not one of the fluids offered"},
        refused_line{"fractions_short_of_100", R"j({"fluid": "Methane 90 %, Ethane 5 %", "diameter_m": 0.1,
                     "flow_rate_m3_s": 0.01})j",
                     "error", "\"fluid\": \"Methane 90 %, Ethane 5 %\": the mole fractions add to 95 %, not 100 %"},
        refused_line{"glycol_frozen", R"j({"fluid": "Ethylene glycol 30 %", "temperature_K": 253.15,
                     "diameter_m": 0.1, "flow_rate_m3_s": 0.01})j",
                     "failure",
                     "Ethylene glycol 30 % (mass) has no state at 253.15 K and 1 atm: below its freezing point of "
                     "258.57 K"},
        refused_line{"natural_gas_two_phase", R"j({"fluid": "Natural gas (Amarillo)", "temperature_K": 200,
                     "pressure_Pa": 5e6, "diameter_m": 0.1, "flow_rate_m3_s": 0.01})j",
                     "failure",
                     "Natural gas (Amarillo) has no state at 200 K and 50.000 bar abs: inside its two-phase region "
                     "(CoolProp's flash gives a vapour fraction of 0.701)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Isothermal flow looks the gas up at the pressures along the line: a natural gas
// that would condense on its way (Amarillo at -33 °C: a gas at 60 bar, two phases
// at 40 bar, a gas again at 20 bar, CoolProp says) is refused there, not answered
// with a two-phase density.
TEST(MixtureLineAlong, CondensingOnItsWayIsRefused) {
  const json got = answer(R"j({"fluid": "Natural gas (Amarillo)", "temperature_K": 240, "pressure_Pa": 6e6,
      "length_m": 20000, "material": "Steel", "diameter_m": 0.1, "head_m": 5000})j");
  const std::string text = got["text_output"].get<std::string>();
  EXPECT_TRUE(text.starts_with("Natural gas (Amarillo) has no single phase at 240 K and ")) << text;
  EXPECT_NE(text.find("inside its two-phase region (CoolProp's flash gives a vapour fraction of "), std::string::npos)
      << text;
  EXPECT_TRUE(got["darcy"].is_null());
}

}  // namespace
}  // namespace brivant::batch
