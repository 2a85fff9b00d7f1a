#pragma once
// A pipe case: everything the engine solves from, in SI units. Each face builds
// one its own way (the window and the batch tool's form lines from the form's
// texts, calc/form_case.h; the batch tool's domain lines from SI numbers) and
// hands it to calc::solve (engine.h).
//
// The line as built (the operating pressure, the fittings, the elevation change)
// has defaults that leave every result as the straight, level pipe at 1 atm gives
// it, byte for byte.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/line_head.h"
#include "calc/pipe_standards.h"
#include "calc/pump.h"
#include "calc/quantity.h"
#include "calc/standard_pipe.h"

namespace brivant::calc {

// Atmospheric pressure, Pa: the pressure at which a fluid's density and viscosity
// are looked up.
inline constexpr double ATMOSPHERIC_PRESSURE = 101325;

// One given quantity with its value in SI units (quantity.h).
struct given_quantity {
  quantity what = quantity::diameter;
  double value = 0;
};

// The inputs of a case by their domain names, for failures that name one and for
// the texts that list what was entered.
enum class case_input {
  fluid, temperature, roughness, length, darcy_first, darcy_second,
  hazen_material, hazen_length, hazen_first, hazen_second, schedule,
};
std::string_view input_name(case_input input);  // "fluid", "temperature", ..., "hazen_second"

// An input as the user entered it: "Temperature (C)" "20" "°C".
struct entered_input {
  case_input input;
  std::string label;  // as the face names it
  std::string text;   // as typed
  std::string unit;   // the unit of `text`, "" for a name
};

// The input that stopped a case before anything was solved, and why, in a
// sentence the user can act on.
struct input_fault {
  case_input input;
  std::string message;
};

// The two quantities a panel is given. Where the face could not read them, the
// panel shows `refused` alone instead of a report: the face's own sentence.
struct panel_givens {
  std::array<given_quantity, 2> quantities{};
  std::optional<std::string> refused;
};

struct darcy_case {
  std::string fluid = "Water";                 // a CoolProp fluid name
  double temperature = 293.15;                 // K
  double pressure = ATMOSPHERIC_PRESSURE;      // Pa, absolute: the line's operating pressure, at
                                               // which the fluid's state is looked up
  double roughness = 1.5e-6;                   // absolute, m
  std::string material;  // the pipe material of that roughness as the face names it; empty for a number alone
  double length = 1;                           // m
  panel_givens given;
};

struct hazen_case {
  std::string material = "PVC";
  double C = 150;    // Hazen–Williams coefficient
  double length = 1;  // m
  panel_givens given;
};

struct pipe_case {
  unit_system units = unit_system::metric;  // of the reports and of every text that quotes a number
  darcy_case darcy;
  hazen_case hazen;
  // The fittings and the elevation change of the line that both panels size: each
  // panel's pipe has them, at its own diameter and velocity. A pressure drop given
  // is the total between the ends: friction, fittings and static head.
  line_details line{};
  // The pump that drives the line, where the face gives one: its duty is taken at
  // the Darcy–Weisbach answer's flow and head.
  std::optional<pump_case> pump;
  // The pipe standard and schedule of the next standard size (pipe_standards.h).
  std::string standard{DEFAULT_PIPE_STANDARD};
  std::string schedule{DEFAULT_PIPE_SCHEDULE};
  // As the user entered the case, in the order entered.
  std::vector<entered_input> entered;
  // An input the face could not read (an empty length): nothing is solved.
  std::optional<input_fault> unread;
};

// The entry for `input`: its text and its unit ("20 °C"); empty when the face
// entered none.
std::string entered_text(const pipe_case& pipe, case_input input);

}  // namespace brivant::calc
