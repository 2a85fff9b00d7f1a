// The main window's part in the sizes window (sizes_opening.h): the standard and
// schedule of the next standard size, and a size written into the form.
#include <cmath>

#include "calc/number_text.h"
#include "calc/pipe_standards.h"
#include "calc/stored_factors.h"
#include "calc/tables.h"
#include "documents/qt_text.h"
#include "ui/method_panel.h"
#include "ui/option_menu.h"
#include "ui/pipe.h"
#include "ui/value_field.h"

namespace brivant::ui {

namespace {

// A value as a field of the form shows it: to `decimals`, with no trailing zeros.
QString field_text(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return qt_text(calc::plain_text(std::round(value * scale) / scale));
}

}  // namespace

void pipe::choose_pipe_standard(const std::string& standard, const std::string& schedule) {
  calc::pipe_sizes(standard, schedule);  // refuses a standard or schedule not offered
  standard_ = standard;
  schedule_ = schedule;
  emit form_edited();
  calculate();
}

void pipe::use_diameter(double inside_m, double flow_m3_s) {
  namespace s = calc::stored;
  const bool imperial = form_units() == calc::unit_system::imperial;
  const auto& labels = calc::properties(universal_unit.toStdString());
  // Every standard's inside diameter to 4 decimals of a millimetre or an inch
  // (52.5018 mm is NPS 2 of B36.10M printed in inches); a millimetre standard's
  // in inches to a millionth (52.48 mm: 2.066142 in), within 0.01 µm.
  const QString diameter =
      imperial ? field_text(inside_m * s::INCH_PER_M, 6) : field_text(inside_m * s::MM_PER_M, 4);
  const auto is_diameter = [](const option_menu* menu) {
    return calc::property_quantity(menu->shown_text().toStdString()) == calc::quantity::diameter;
  };
  if (is_diameter(darcy->combo1)) {
    darcy->first_entry->rewrite(diameter);
  } else if (is_diameter(darcy->combo2)) {
    darcy->second_entry->rewrite(diameter);
  } else {
    // The pair solved for the diameter: the size is given with the flow it was
    // chosen at, so that the run answers that size at that flow.
    darcy->combo1->show_text(qt_text(labels[0]));
    darcy->first_entry->rewrite(diameter);
    darcy->combo2->show_text(qt_text(labels[1]));
    darcy->second_entry->rewrite(field_text(flow_m3_s * (imperial ? s::GPM_PER_M3_S : s::L_PER_M3), 6));
  }
  emit form_edited();
  calculate();
}

}  // namespace brivant::ui
