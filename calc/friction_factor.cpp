#include "calc/friction_factor.h"

#include <cmath>
#include <string>

#include "calc/calc_error.h"

namespace brivant::calc {

namespace {

// Colebrook–White by Clamond's method: the equation rewritten for the Lambert-type
// unknown F = ln(10)/2 · 1/√f and solved by two steps of a third-order iteration,
// which reaches double precision for every Re ≥ 2000 and ε/D ≥ 0.
// D. Clamond, "Efficient resolution of the Colebrook equation",
// Ind. Eng. Chem. Res. 48 (2009) 3665–3671.
double colebrook_clamond(double reynolds, double relative_roughness) {
  const double X1 = relative_roughness * reynolds * 0.123968186335417556;  // ln(10) / 18.574, 18.574 = 3.7 · 5.02
  const double X2 = std::log(reynolds) - 0.779397488455682028;             // ln(ln(10) / 5.02), 5.02 = 2.51 · 2
  double F = X2 - 0.2;
  for (int step = 0; step < 2; ++step) {
    const double X1F = X1 + F;
    const double X1F1 = 1 + X1F;
    const double E = step == 0 ? (std::log(X1F) - 0.2) / X1F1 : (std::log(X1F) + F - X2) / X1F1;
    F -= (1 + X1F + 0.5 * E) * E * X1F / (X1F1 + E * (1 + E / 3));
  }
  return 1.32547452761959950 / (F * F);  // (ln(10) / 2)²
}

}  // namespace

double darcy_friction_factor(double reynolds, double relative_roughness) {
  if (!(reynolds > 0) || !std::isfinite(reynolds)) {
    throw calc_error("The Reynolds number is " + std::to_string(reynolds) +
                     ": the friction factor needs a flow with a positive Reynolds number.");
  }
  if (!(relative_roughness >= 0) || !std::isfinite(relative_roughness)) {
    throw calc_error("The relative roughness must be a finite number of 0 or more.");
  }
  if (reynolds < LAMINAR_LIMIT_RE) return 64 / reynolds;
  return colebrook_clamond(reynolds, relative_roughness);
}

}  // namespace brivant::calc
