#pragma once
// The "Pump…" dialog: whether the line has a pump and what is known of it, in the
// form's unit system: its efficiency and the motor's service margin, the
// pressures on the suction and delivery surfaces, the suction side's level and
// loss, the NPSH required and its margin ratio, and the design point of its
// curve. It edits a copy: OK gives it back once every value reads and the pump
// takes it, and otherwise stays open and says which does not; Cancel changes
// nothing. A suction line as built and a curve's further points, which a case
// file may give, are kept as they were.
#include <QDialog>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "calc/pump.h"
#include "calc/quantity.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace brivant::ui {

class pipe;

inline const QString PUMP_DIALOG = "pump_dialog";
inline const QString PUMP_TEXT = QString::fromUtf8("Pump\u2026");

class pump_dialog : public QDialog {
 public:
  pump_dialog(const std::optional<calc::pump_case>& pump, calc::unit_system units, QWidget* parent);

  // The pump as entered, after an accept (none where the box is cleared); before,
  // the one it was opened with.
  const std::optional<calc::pump_case>& pump() const { return pump_; }
  void accept() override;

 private:
  struct value_field {
    QLineEdit* edit;
    calc::pump_input input;
    bool optional;  // may be left empty
    QString shown;  // the text it was opened with, which keeps its SI value exactly while unchanged
    // SI = shown × per / over, kept apart so that 70 % is 0.7 exactly.
    double per, over;
  };

  void add_field(const QString& name, const QString& label, calc::pump_input input, std::pair<double, double> scale,
                 bool optional, std::optional<double> shown_si);

  std::optional<calc::pump_case> pump_;
  QCheckBox* has_pump_ = nullptr;
  std::vector<value_field> fields_;
  QLabel* error_ = nullptr;
};

// Opens the dialog on the window's pump in the form's unit system; its OK gives
// the pump to the window (pipe::set_pump). View → Pump….
void edit_pump(pipe& window);

}  // namespace brivant::ui
