#pragma once
// The "Mixture or solution…" dialog, opened from the last entry of the fluid
// menu: a solution in water at a mass fraction (calc/mixtures.h's solutions), or
// a gas mixture's components and mole fractions or a named composition. OK gives
// the fluid under its readable name ("Ethylene glycol 30 % (mass)"); a text that
// names no solution or mixture (mole fractions that do not add to 100 %, say)
// keeps the dialog open and says why. Cancel changes nothing.
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace brivant::ui {

// The fluid menu's entry that opens the dialog, after the pure fluids.
inline const QString MIXTURE_ENTRY = QString::fromUtf8("Mixture or solution\u2026");
// The object name that tests and the screenshots find the dialog by.
inline const QString MIXTURE_DIALOG = "mixture_dialog";

class mixture_dialog : public QDialog {
 public:
  explicit mixture_dialog(QWidget* parent);

  // The chosen fluid's readable name, after an accept.
  const QString& fluid() const { return fluid_; }
  // Reads the open tab; closes only when it names a solution or mixture.
  void accept() override;

 private:
  QString entered_text() const;

  QTabWidget* kinds_ = nullptr;
  QComboBox* solution_ = nullptr;
  QLineEdit* percent_ = nullptr;
  QComboBox* named_gas_ = nullptr;
  QLineEdit* components_ = nullptr;
  QLabel* error_ = nullptr;
  QString fluid_;
};

}  // namespace brivant::ui
