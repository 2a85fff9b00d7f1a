#include "calc/geometry.h"

#include <numbers>

#include "calc/checked_arithmetic.h"

namespace brivant::calc {

namespace {

using detail::formula;
constexpr double pi = std::numbers::pi;

}  // namespace

double flow_area(double D) {
  const formula q{"flow area"};
  return (pi * (q(D) * q(D)) / 4).value();
}

double mean_velocity(double Q, double A) {
  const formula q{"velocity"};
  return (q(Q) / q(A, "flow area")).value();
}

double flow_rate_through(double A, double v) {
  const formula q{"flow rate"};
  return (q(A) * q(v)).value();
}

double diameter_carrying(double Q, double v) {
  const formula q{"flow area"};
  const double A = (q(Q) / q(v, "velocity")).value();
  return sqrt((4 / pi) * formula{"diameter"}(A)).value();
}

}  // namespace brivant::calc
