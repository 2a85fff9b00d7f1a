#include "ui/pump_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>

#include "calc/calc_error.h"
#include "calc/number_text.h"
#include "calc/stored_factors.h"
#include "ui/pipe.h"

namespace brivant::ui {

namespace {

using scale = std::pair<double, double>;  // SI = shown × first / second
constexpr scale ONE{1, 1};
constexpr scale PER_CENT{1, 100};

double* slot_of(calc::pump_case& p, calc::pump_input input) {
  switch (input) {
    case calc::pump_input::efficiency: return &p.efficiency.emplace();
    case calc::pump_input::service_margin: return &p.service_margin;
    case calc::pump_input::suction_pressure: return &p.suction_pressure;
    case calc::pump_input::delivery_pressure: return &p.delivery_pressure.emplace();
    case calc::pump_input::suction_level: return &p.suction_level;
    case calc::pump_input::suction_loss: return &p.suction_loss;
    case calc::pump_input::npsh_required: return &p.npsh_required.emplace();
    case calc::pump_input::npsh_margin_ratio: return &p.npsh_margin_ratio;
    case calc::pump_input::design_flow: return &(p.curve ? *p.curve : p.curve.emplace()).design_flow;
    case calc::pump_input::design_head: return &(p.curve ? *p.curve : p.curve.emplace()).design_head;
    default: return nullptr;  // the dialog shows no field of the others
  }
}

// An optional input left empty: none.
void clear(calc::pump_case& p, calc::pump_input input) {
  switch (input) {
    case calc::pump_input::efficiency: p.efficiency.reset(); break;
    case calc::pump_input::delivery_pressure: p.delivery_pressure.reset(); break;
    case calc::pump_input::npsh_required: p.npsh_required.reset(); break;
    default: break;  // the curve's points: both or neither (accept)
  }
}

}  // namespace

pump_dialog::pump_dialog(const std::optional<calc::pump_case>& pump, calc::unit_system units, QWidget* parent)
    : QDialog(parent), pump_(pump) {
  setObjectName(PUMP_DIALOG);
  setWindowTitle("Pump");
  const bool ip = units == calc::unit_system::imperial;
  const scale length = ip ? scale{calc::stored::M_PER_FOOT, 1} : ONE;
  const QString len = ip ? "ft" : "m";
  const scale pressure = ip ? scale{100000, calc::stored::PSI_PER_BAR} : scale{1000, 1};
  const QString pres = ip ? "psia" : "kPa abs";
  const scale flow = ip ? scale{1, calc::stored::GPM_PER_M3_S} : scale{1, calc::stored::L_PER_M3};
  const QString fl = ip ? "gpm" : "l/s";

  auto* layout = new QVBoxLayout(this);
  has_pump_ = new QCheckBox("The line has a pump", this);
  has_pump_->setObjectName("has_pump");
  has_pump_->setChecked(pump.has_value());
  layout->addWidget(has_pump_);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  const calc::pump_case shown = pump.value_or(calc::pump_case{});
  const auto curve = [&shown](double calc::pump_curve_points::*point) {
    return shown.curve ? std::optional(*shown.curve.*point) : std::nullopt;
  };
  add_field("pump_efficiency", "Efficiency (%)", calc::pump_input::efficiency, PER_CENT, true, shown.efficiency);
  add_field("service_margin", "Service margin", calc::pump_input::service_margin, ONE, false, shown.service_margin);
  add_field("suction_pressure", "Suction pressure (" + pres + ")", calc::pump_input::suction_pressure, pressure, false,
            shown.suction_pressure);
  add_field("delivery_pressure", "Delivery pressure (" + pres + ")", calc::pump_input::delivery_pressure, pressure,
            true, shown.delivery_pressure);
  add_field("suction_level", "Suction level (" + len + ")", calc::pump_input::suction_level, length, false,
            shown.suction_level);
  add_field("suction_loss", "Suction loss (" + len + ")", calc::pump_input::suction_loss, length, false,
            shown.suction_loss);
  add_field("npsh_required", "NPSH required (" + len + ")", calc::pump_input::npsh_required, length, true,
            shown.npsh_required);
  add_field("npsh_margin_ratio", "NPSH margin ratio", calc::pump_input::npsh_margin_ratio, ONE, false,
            shown.npsh_margin_ratio);
  add_field("design_flow", "Curve: design flow (" + fl + ")", calc::pump_input::design_flow, flow, true,
            curve(&calc::pump_curve_points::design_flow));
  add_field("design_head", "Curve: design head (" + len + ")", calc::pump_input::design_head, length, true,
            curve(&calc::pump_curve_points::design_head));
  for (const auto& f : fields_) form->addRow(f.edit->accessibleName(), f.edit);
  // A suction line as built stands in place of the loss: its field is not the case's.
  if (shown.suction) fields_[5].edit->setEnabled(false);
  error_ = new QLabel(this);
  error_->setObjectName("pump_error");
  error_->setWordWrap(true);
  layout->addWidget(error_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("pump_ok");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("pump_cancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &pump_dialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void pump_dialog::add_field(const QString& name, const QString& label, calc::pump_input input,
                            std::pair<double, double> scale, bool optional, std::optional<double> shown) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(name);
  edit->setAccessibleName(label);
  if (shown) edit->setText(QString::fromStdString(calc::plain_text(*shown * scale.second / scale.first)));
  fields_.push_back({edit, input, optional, edit->text(), scale.first, scale.second});
}

void pump_dialog::accept() {
  if (!has_pump_->isChecked()) {
    pump_.reset();
    QDialog::accept();
    return;
  }
  calc::pump_case entered = pump_.value_or(calc::pump_case{});
  int curve_points_empty = 0;
  for (const value_field& f : fields_) {
    // Shown and not edited: the value as it was, not rounded by its text.
    if (!f.edit->isEnabled() || (pump_ && f.edit->text() == f.shown)) continue;
    const std::string label = f.edit->accessibleName().toStdString();
    const std::string text = f.edit->text().trimmed().toStdString();
    try {
      if (text.empty()) {
        if (!f.optional) throw calc::calc_error(label + " is needed.");
        clear(entered, f.input);
        if (f.input == calc::pump_input::design_flow || f.input == calc::pump_input::design_head) ++curve_points_empty;
        continue;
      }
      const double value = calc::read_number(text, label) * f.per / f.over;
      if (auto fault = calc::pump_value_fault(f.input, value)) {
        // The efficiency is shown in per cent, the pump's fault speaks of its fraction.
        if (f.input == calc::pump_input::efficiency) fault = "must be above 0 % and at most 100 %";
        throw calc::calc_error(label + " " + *fault + ".");
      }
      *slot_of(entered, f.input) = value;
    } catch (const calc::calc_error& error) {
      error_->setText(QString::fromStdString(error.what()));
      f.edit->setFocus();
      return;
    }
  }
  if (curve_points_empty == 2) entered.curve.reset();
  if (curve_points_empty == 1 || (entered.curve && (entered.curve->design_flow == 0 || entered.curve->design_head == 0))) {
    error_->setText("The curve needs both its design flow and its design head, or neither.");
    return;
  }
  pump_ = entered;
  QDialog::accept();
}

void edit_pump(pipe& window) {
  pump_dialog dialog(window.pump(), window.form_units(), &window);
  if (dialog.exec() == QDialog::Accepted && dialog.pump() != window.pump()) window.set_pump(dialog.pump());
}

}  // namespace brivant::ui
