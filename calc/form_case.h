#pragma once
// The form's edge: the texts of the window's form (form_state.h) read into a pipe
// case, with every reading rule of the form: the unit system's factors, the
// property labels' keys, the order in which fields are read, and the sentences
// that name a field that cannot be read. The window and the batch tool's form
// lines both read through here, so both solve a form alike.
#include <array>
#include <optional>

#include "calc/fluid_properties.h"
#include "calc/form_state.h"
#include "calc/pipe_case.h"
#include "calc/run_result.h"

namespace brivant::calc {

// Reads the roughness, the temperature and both lengths, in that order; the first
// that is empty or no number becomes the case's `unread` input. Each panel's two
// values are read in the order of their pair's name, each from the field whose
// selector names it; one that cannot be read becomes the panel's `refused` text.
// Both selectors on one property (the Darcy panel compares the labels' keys, the
// Hazen panel the whole labels) give two equal quantities, which the engine
// answers with "Please select two different properties". Throws calc_error only
// for a unit system, material or label that no form offers.
pipe_case read_form(const form_state& form);

// Every value of the form in SI units, each read by itself as read_form reads it:
// nothing for a text that is no number (empty, "."), or a property selector that
// names none of the four properties. For files that scripts read beside the texts.
struct form_numbers {
  std::optional<double> temperature;   // K
  std::optional<double> roughness;     // m
  std::optional<double> length;        // m
  std::optional<double> hazen_length;  // m
  // What each property selector names, with its value field's number; in the
  // order of the selectors.
  std::array<std::optional<given_quantity>, 2> darcy;
  std::array<std::optional<given_quantity>, 2> hazen;
};
form_numbers numbers_of_form(const form_state& form);

// read_form, then calc::solve: the one call of a face that holds a form.
run_result solve_form(const form_state& form, fluid_properties& properties);

}  // namespace brivant::calc
