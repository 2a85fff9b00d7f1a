#include "calc/fluid_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/calc_error.h"
#include "calc/tables.h"

namespace brivant::calc {
namespace {

constexpr double room_temperature = 293.15;  // 20 °C

TEST(CoolProp, WaterAtTwentyDegreesAndOneAtmosphere) {
  // IAPWS-95 through CoolProp: 998.207 kg/m³ and 1.0016 mPa·s.
  EXPECT_NEAR(coolprop().density("Water", room_temperature, P), 998.2071504679437, 1e-9);
  EXPECT_NEAR(coolprop().viscosity("Water", room_temperature, P), 0.001001596143120583, 1e-15);
}

TEST(CoolProp, AVapourAtRoomTemperatureStillHasProperties) {
  // Ammonia boils at −33 °C at one atmosphere: a gas of about 0.72 kg/m³.
  EXPECT_NEAR(coolprop().density("Ammonia", room_temperature, P), 0.716, 0.001);
  EXPECT_GT(coolprop().viscosity("Ammonia", room_temperature, P), 0);
}

TEST(CoolProp, FailuresCarryCoolPropsOwnMessage) {
  try {
    coolprop().density("Water", 10, P);
    FAIL() << "water at 10 K has no density";
  } catch (const calc_error& error) {
    EXPECT_NE(std::string(error.what()).find("Tmelt"), std::string::npos) << error.what();
  }
  try {
    coolprop().density("Unobtainium", room_temperature, P);
    FAIL() << "an unknown fluid has no density";
  } catch (const calc_error& error) {
    EXPECT_NE(std::string(error.what()).find("Unobtainium"), std::string::npos) << error.what();
  }
}

TEST(CoolProp, KnowsEveryFluidOfTheMenu) {
  for (const auto fluid : fluids) {
    double density = 0;
    EXPECT_NO_THROW(density = coolprop().density(fluid, room_temperature, P)) << fluid;
    EXPECT_TRUE(std::isfinite(density) && density > 0) << fluid;
  }
}

TEST(CoolProp, HasNoViscosityModelForR1233zdE) {
  // CoolProp 8.0.0 knows the fluid's equation of state but not its viscosity, so a
  // run with it stops at the look-up with CoolProp's message.
  EXPECT_THROW(coolprop().viscosity("R1233zd(E)", room_temperature, P), calc_error);
}

}  // namespace
}  // namespace brivant::calc
