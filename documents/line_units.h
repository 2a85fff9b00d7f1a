#pragma once
// The line as built in the form's unit system, as the Line details dialog shows it
// and the calc sheet writes it: the operating pressure in bar or psi absolute, the
// elevation change in m or ft, each number to six significant digits.
#include <QString>

#include "calc/quantity.h"

namespace brivant::ui {

struct line_units {
  QString pressure_unit;   // "bar abs", "psia"
  QString elevation_unit;  // "m", "ft"
  double pa_per_shown;     // from a shown pressure to Pa
  double m_per_shown;      // from a shown elevation change to m
};

line_units line_units_of(calc::unit_system units);

// `value` (SI) in a shown unit of `si_per_shown` SI units, to six significant digits.
QString shown_line_value(double value, double si_per_shown);

}  // namespace brivant::ui
