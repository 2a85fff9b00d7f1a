#include "calc/fluid_properties.h"

#include <pybind11/embed.h>

#include <cmath>
#include <memory>
#include <string>

#include "calc/calc_error.h"
#include "platform/executable_path.h"

namespace py = pybind11;

namespace brivant::calc {

namespace {

// Starts Debian's Python in-process, isolated from the user's environment
// (PYTHONPATH, PYTHONHOME and the user's site folder are ignored) and without
// signal handlers of its own, so Ctrl+C and the toolkit behave as usual. The
// system's site folders are not imported either: CoolProp and what it needs come
// from the package folder alone.
void start_interpreter() {
  PyConfig config;
  PyConfig_InitIsolatedConfig(&config);
  config.site_import = 0;
  if (Py_IsInitialized()) return;  // an earlier start that failed later on
  try {
    py::initialize_interpreter(&config, 0, nullptr, false);
  } catch (const std::exception& error) {
    throw calc_error(std::string("The fluid-property library cannot start: ") + error.what());
  }
}

// CoolProp's message for a failed look-up: the Python exception's own text.
std::string coolprop_message(const py::error_already_set& error) {
  try {
    return py::str(error.value());
  } catch (...) {
    return error.what();
  }
}

class coolprop_properties final : public fluid_properties {
 public:
  explicit coolprop_properties(const std::filesystem::path& package_folder) {
    start_interpreter();
    try {
      py::module_::import("sys").attr("path").attr("insert")(0, package_folder.string());
      props_si_ = py::module_::import("CoolProp.CoolProp").attr("PropsSI");
    } catch (const py::error_already_set& error) {
      throw calc_error("The fluid-property library CoolProp cannot be loaded from " + package_folder.string() + ": " +
                       coolprop_message(error));
    }
  }

  double density(std::string_view fluid, double T, double P) override { return props_si("D", fluid, T, P, "density"); }

  double viscosity(std::string_view fluid, double T, double P) override {
    return props_si("V", fluid, T, P, "viscosity");
  }

 private:
  double props_si(const char* output, std::string_view fluid, double T, double P, const char* quantity) {
    double value = NAN;
    try {
      value = props_si_(output, "T", T, "P", P, std::string(fluid)).cast<double>();
    } catch (const py::error_already_set& error) {
      throw calc_error(coolprop_message(error));
    } catch (const py::cast_error&) {
      value = NAN;
    }
    if (!std::isfinite(value)) {
      throw calc_error("CoolProp gives no " + std::string(quantity) + " for " + std::string(fluid) + " at " +
                       std::to_string(T) + " K and " + std::to_string(P) + " Pa.");
    }
    return value;
  }

  py::object props_si_;
};

}  // namespace

std::filesystem::path coolprop_package_folder() {
  // A packaged installation carries the package in its support folder.
  try {
    auto packaged = platform::executable_path().parent_path() / "_internal" / "python";
    if (std::filesystem::is_directory(packaged / "CoolProp")) return packaged;
  } catch (const std::exception&) {
    // no executable path: fall back to the development environment
  }
  return BRIVANT_DEV_SITE_PACKAGES;
}

fluid_properties& coolprop() {
  // Started once and kept for the life of the process: an interpreter that has
  // loaded compiled extensions cannot be shut down and started again.
  static coolprop_properties* const instance = new coolprop_properties(coolprop_package_folder());
  return *instance;
}

}  // namespace brivant::calc
