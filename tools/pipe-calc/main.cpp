// pipe-calc: reads forms as JSON Lines on standard input and writes one answer per
// line, computed by the same code as the window. See batch.h for the format.
#include <exception>
#include <iostream>
#include <string>

#include "calc/calc_error.h"
#include "tools/pipe-calc/batch.h"

namespace {

// CoolProp loads on the first line that needs it; a failure to load is that
// line's (and every later line's) failure, not a crash.
class lazy_coolprop final : public brivant::calc::fluid_properties {
 public:
  double density(std::string_view fluid, double T, double P) override {
    return brivant::calc::coolprop().density(fluid, T, P);
  }
  double viscosity(std::string_view fluid, double T, double P) override {
    return brivant::calc::coolprop().viscosity(fluid, T, P);
  }
};

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  lazy_coolprop properties;
  std::string line;
  try {
    while (std::getline(std::cin, line)) {
      std::cout << brivant::batch::answer_line(line, properties) << '\n';
    }
  } catch (const std::exception& error) {
    std::cerr << "pipe-calc: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
