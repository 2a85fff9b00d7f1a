#pragma once
// Arithmetic that fails instead of carrying an infinite or undefined value on:
// every division by zero, and every result that is not a finite number (an
// overflow from huge inputs), stops the solver with a message naming what it was
// computing.
#include <cmath>
#include <string>
#include <string_view>

#include "calc/calc_error.h"

namespace brivant::calc::detail {

inline double finite(double value, std::string_view quantity) {
  if (!std::isfinite(value)) {
    throw calc_error("The " + std::string(quantity) +
                     " cannot be computed: the result is too large for a number. Check the values entered.");
  }
  return value;
}

inline double divide(double numerator, double denominator, std::string_view quantity, std::string_view divisor) {
  if (denominator == 0) {
    throw calc_error("The " + std::string(quantity) + " cannot be computed: division by zero (the " +
                     std::string(divisor) + " is 0).");
  }
  return finite(numerator / denominator, quantity);
}

inline double power(double base, double exponent, std::string_view quantity) {
  return finite(std::pow(base, exponent), quantity);
}

}  // namespace brivant::calc::detail
