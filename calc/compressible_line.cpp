#include "calc/compressible_line.h"

#include <cmath>
#include <string>

#include "calc/calc_error.h"
#include "calc/fittings.h"
#include "calc/geometry.h"
#include "calc/solve_pair.h"
#include "calc/number_text.h"
#include "calc/physics.h"
#include "calc/report_text.h"
#include "calc/validity_notes.h"

namespace brivant::calc {

namespace {

std::string percent_of(double drop, double pressure) { return significant_text(100 * drop / pressure, 3) + " %"; }

// The solver's numbers of an isothermal line of diameter D carrying the volume
// flow Q (m³/s at the inlet) from p1 to p2, in m of the gas at the inlet density.
// The static head is the gas column's at its mean density, the density at the
// mean pressure; the rest of the drop splits between the fittings and the pipe
// by their shares of the resistance, the pipe's friction carrying the gas's
// acceleration with it.
isothermal_line line_result(const darcy_pipe& pipe, double D, double Q, double p1, double p2, friction_routine friction,
                            const density_at_pressure& density_at, int evaluations) {
  darcy_result r;
  r.D = D;
  r.Q = Q;
  r.v = mean_velocity(Q, flow_area(D));
  r.Re = pipe.rho * r.v * D / pipe.mu;
  r.f = friction(r.Re, pipe.e / D);
  r.loss_coefficient = total_loss_coefficient(pipe.line.fittings, D);
  const double dp = p1 - p2;
  r.pressure_drop = dp / PA_PER_BAR;
  r.head_drop = dp / (pipe.rho * STANDARD_GRAVITY);
  const double rise = pipe.line.elevation_change;
  r.parts.elevation = rise == 0 ? 0 : rise * density_at((p1 + p2) / 2) / pipe.rho;
  const double moving = r.head_drop - r.parts.elevation;
  const double resistance = r.f * pipe.L / D + r.loss_coefficient + 2 * std::log(p1 / p2);
  r.parts.fittings = resistance > 0 ? moving * r.loss_coefficient / resistance : 0;
  r.parts.friction = moving - r.parts.fittings;
  r.method = solution_method::bracketing;
  r.iterations = evaluations;
  const double outlet_density = density_at(p2);
  if (!(outlet_density > 0)) throw calc_error("CoolProp gives the gas no density at the outlet pressure.");
  return {r, p2, pipe.rho * r.v / outlet_density};
}

}  // namespace

flow_model choose_flow_model(const fluid_phase& phase, property_pair pair, const darcy_result* one_density,
                             double operating_pressure) {
  if (!phase.known()) {
    return {flow_model_kind::incompressible,
            "at one density: CoolProp gives no phase here, so whether the fluid is a gas is not known"};
  }
  if (!is_gas_phase(phase.name)) return {flow_model_kind::incompressible, "a fluid CoolProp gives as " + phase.name};
  if (!one_density) {
    if (head_is_given(pair)) {
      return {flow_model_kind::isothermal_compressible, "a gas without an answer at one density"};
    }
    return {flow_model_kind::incompressible, "a gas without an answer at one density"};
  }
  const double drop = std::abs(one_density->pressure_drop * PA_PER_BAR);
  const std::string losing = "a gas losing " + percent_of(drop, operating_pressure) + " of its pressure at one density";
  const std::string limit = significant_text(100 * GAS_DROP_ONE_DENSITY_LIMIT, 3) + " % (Crane TP-410)";
  if (drop > GAS_DROP_ONE_DENSITY_LIMIT * operating_pressure) {
    return {flow_model_kind::isothermal_compressible, losing + ", beyond " + limit};
  }
  return {flow_model_kind::incompressible, losing + ", within " + limit};
}

isothermal_line isothermal_answer(const darcy_pipe& pipe, property_pair pair, double X, double Y,
                                  double inlet_pressure, const density_at_pressure& density_at,
                                  friction_routine friction) {
  const gas_line line{pipe.L, pipe.e, pipe.line.fittings, pipe.line.elevation_change};
  const double p1 = inlet_pressure;
  int evaluations = 0;
  const auto at_flow = [&](double D, double Q) {
    const double p2 =
        real_gas_outlet_pressure(line, D, p1, pipe.rho * Q, pipe.mu, density_at, friction, &evaluations);
    return line_result(pipe, D, Q, p1, p2, friction, density_at, evaluations);
  };
  if (const auto point = closed_form_point(pair, X, Y)) return at_flow(point->D, point->Q);
  const double dp = Y * pipe.rho * STANDARD_GRAVITY;
  if (!(dp < p1)) {
    throw calc_error("The pressure drop given is " + fixed_text(100 * dp / p1, 0) + " % of the operating pressure " +
                     operating_pressure_text(p1, pipe.units) +
                     ": a gas line cannot lose more than its absolute pressure.");
  }
  const double p2 = p1 - dp;
  const isothermal_gas gas = at_mean_pressure(p1, p2, pipe.mu, density_at);
  if (pair == property_pair::diameter_pressure) {
    const double mass_flow = isothermal_mass_flow(line, gas, X, p1, p2, friction, &evaluations);
    return line_result(pipe, X, mass_flow / pipe.rho, p1, p2, friction, density_at, evaluations);
  }
  if (pair == property_pair::flow_pressure) {
    const double D = isothermal_diameter(line, gas, p1, p2, pipe.rho * X, friction, &evaluations);
    return line_result(pipe, D, X, p1, p2, friction, density_at, evaluations);
  }
  const double D = isothermal_diameter_at_flux(line, gas, p1, p2, pipe.rho * X, friction, &evaluations);
  return line_result(pipe, D, flow_rate_through(flow_area(D), X), p1, p2, friction, density_at, evaluations);
}

}  // namespace brivant::calc
