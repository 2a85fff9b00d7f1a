#pragma once
// Fittings and valves of a pipe line: their loss coefficients K and the head they
// take, h = ΣK · v² / (2 g), v the mean velocity in the pipe.
//
// Method: Crane Co., "Flow of Fluids Through Valves, Fittings, and Pipe",
// Technical Paper No. 410 (TP-410): K = f_T · (L/D), with L/D a fitting's
// equivalent length in diameters from Crane's table of representative resistance
// coefficients and f_T the friction factor of fully turbulent flow in clean
// commercial steel pipe of the line's diameter. Entrances and exits have a K of
// their own. A K from a maker's data sheet can be given directly.
//
// Why Crane's method rather than Darby's 3-K (K = K1/Re + Ki (1 + Kd / D^0.3),
// Chem. Eng., July 1999): every number here is from one publication, whose worked
// examples check them; and Crane's own fully turbulent equation for f_T gives its
// table while staying continuous in the diameter, so a solver looking for a
// diameter meets a head that does not step from one nominal size to the next.
// The 3-K method's strength is laminar flow: Crane's K is for fully turbulent
// flow and does not grow at low Reynolds numbers as real fittings' losses do, so
// in laminar flow it understates them.
#include <optional>
#include <span>
#include <string_view>

namespace brivant::calc {

enum class fitting_kind {
  elbow_90_standard,
  elbow_90_long_radius,
  elbow_45_standard,
  elbow_45_long_radius,
  tee_through_run,
  tee_through_branch,
  gate_valve,
  globe_valve,
  globe_valve_y_pattern,
  angle_valve,
  ball_valve,
  butterfly_valve,
  swing_check_valve,
  lift_check_valve,
  entrance_sharp,
  entrance_rounded,
  entrance_projecting,
  exit,
  given_k,  // a loss coefficient entered as a number
};

// A kind as it is offered and stored: `code` is stable (files, the batch tool),
// `name` is what a person reads.
struct fitting_type {
  fitting_kind kind;
  std::string_view code;
  std::string_view name;
};

// Every kind, in the order they are offered.
std::span<const fitting_type> fitting_types();
std::optional<fitting_kind> fitting_kind_by_code(std::string_view code);
const fitting_type& type_of(fitting_kind kind);

// `count` fittings of one kind; `k` is the loss coefficient of one of them, used
// only for given_k.
struct fitting {
  fitting_kind kind = fitting_kind::given_k;
  int count = 1;
  double k = 0;
  bool operator==(const fitting&) const = default;
};

// Throws calc_error, naming the fitting, for a count below 1 or, for given_k, a K
// that is not a finite number of 0 or more.
void check_fitting(const fitting& item);

// Crane's friction factor of fully turbulent flow, f_T = 0.25 / log10(ε / (3.7 D))²,
// for an internal diameter D (m) of clean commercial steel (ε = 0.045 mm). Below
// 1 mm it keeps its value at 1 mm. Throws calc_error for D not a number above 0.
double fully_turbulent_friction_factor(double D);

// The loss coefficient of one fitting of `kind` (not given_k) in a line of internal
// diameter D (m). Throws calc_error for given_k or D not above 0.
double loss_coefficient(fitting_kind kind, double D);

// Crane's equivalent length L/D of one fitting of `kind` in a line of internal
// diameter D (m), whose K is L/D · f_T; nothing for a kind with a K of its own
// (entrances, the exit, given_k). Throws calc_error for D not above 0.
std::optional<double> equivalent_length(fitting_kind kind, double D);

// ΣK of `items` (each checked) in a line of internal diameter D (m); 0 for none.
// Throws calc_error, as check_fitting does, and for a sum beyond the range of numbers.
double total_loss_coefficient(std::span<const fitting> items, double D);

// ΣK of `items` (each checked) as the diameter grows without bound: f_T falls
// towards 0, so what is left is the K of the fittings whose loss is their own
// (entrances, exits, K given), the least ΣK the line can have at any size.
double size_independent_loss_coefficient(std::span<const fitting> items);

// The head (m of the flowing fluid) that a total loss coefficient takes at mean
// velocity v (m/s): ΣK · v² / (2 g).
double fittings_head(double total_k, double v);

}  // namespace brivant::calc
