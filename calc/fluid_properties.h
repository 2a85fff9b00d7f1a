#pragma once
// Density and viscosity of a fluid from CoolProp, the fluid-property library.
// CoolProp runs in-process inside an embedded Python interpreter; this is the only
// place that knows it.
#include <filesystem>
#include <string_view>

namespace brivant::calc {

class fluid_properties {
 public:
  virtual ~fluid_properties() = default;
  // Mass density in kg/m³ of `fluid` (a CoolProp fluid name) at T in kelvin and P
  // in pascals: PropsSI("D", "T", T, "P", P, fluid). Throws calc_error carrying
  // CoolProp's own message when it gives no finite value.
  virtual double density(std::string_view fluid, double T, double P) = 0;
  // Dynamic viscosity in Pa·s: PropsSI("V", "T", T, "P", P, fluid). Same failures.
  virtual double viscosity(std::string_view fluid, double T, double P) = 0;
};

// The process's one CoolProp. The interpreter starts, and CoolProp loads, on the
// first call of this function; from then on it must be used from that thread only
// (the thread that makes the calculation runs). Throws calc_error when the
// interpreter or CoolProp cannot be loaded.
fluid_properties& coolprop();

// Where the embedded interpreter finds the CoolProp package: "_internal/python"
// beside the executable in a packaged installation, otherwise the development
// virtual environment that the build was configured with.
std::filesystem::path coolprop_package_folder();

}  // namespace brivant::calc
