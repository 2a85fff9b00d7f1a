#pragma once
// The form as the calculation sees it: the texts of the value fields and the
// choices of the selectors, under the field names of the window, and the line's
// details. The window reads its widgets into one of these; the batch tool reads
// it from JSON.
#include <string>

#include "calc/line_head.h"
#include "calc/pipe_case.h"

namespace brivant::calc {

struct form_state {
  std::string universal_unit = "Metric";
  // Darcy–Weisbach panel
  std::string combo_fluid = "Water";
  std::string temp = "20";
  std::string entry_roughness = "0.0015";
  std::string combo1 = "Diameter (mm)";
  std::string first_entry = "50";
  std::string combo2 = "Flow Rate (l/s)";
  std::string second_entry = "1";
  std::string length = "1";
  // Hazen–Williams panel
  std::string hazen_combo = "PVC";
  std::string hazen_combo1 = "Diameter (mm)";
  std::string hazen_first_entry = "50";
  std::string hazen_combo2 = "Flow Rate (l/s)";
  std::string hazen_second_entry = "1";
  std::string hazen_length = "1";
  // The line as built, from the "Line details…" dialog, which checks its values
  // as they are entered: SI numbers, not texts. The defaults are the straight,
  // level pipe at 1 atm.
  double operating_pressure = ATMOSPHERIC_PRESSURE;  // Pa, absolute
  line_details line{};

  bool operator==(const form_state&) const = default;
};

// A default-made form_state is the window's starting form.

}  // namespace brivant::calc
