#include "documents/line_units.h"

#include "calc/physics.h"
#include "calc/stored_factors.h"

namespace brivant::ui {

line_units line_units_of(calc::unit_system units) {
  if (units == calc::unit_system::metric) return {"bar abs", "m", calc::PA_PER_BAR, 1};
  return {"psia", "ft", calc::PA_PER_BAR / calc::stored::PSI_PER_BAR, calc::stored::M_PER_FOOT};
}

// Six significant digits are what a gauge or a drawing gives.
QString shown_line_value(double value, double si_per_shown) {
  return QString::number(value / si_per_shown, 'g', 6);
}

}  // namespace brivant::ui
