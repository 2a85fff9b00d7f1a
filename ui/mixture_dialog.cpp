#include "ui/mixture_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "calc/calc_error.h"
#include "calc/mixtures.h"
#include "documents/qt_text.h"
#include "ui/handler_guard.h"
#include "ui/widget_making.h"

namespace brivant::ui {

mixture_dialog::mixture_dialog(QWidget* parent) : QDialog(parent) {
  setObjectName(MIXTURE_DIALOG);
  setWindowTitle("Mixture or solution");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  kinds_ = named(new QTabWidget(this), "mixture_kind");

  auto* solution_page = new QWidget(kinds_);
  auto* solution_form = new QFormLayout(solution_page);
  solution_ = named(new QComboBox(solution_page), "mixture_solution");
  for (const calc::solution& s : calc::solutions) solution_->addItem(qt_text(s.name));
  solution_form->addRow("Solution in water :", solution_);
  percent_ = named(new QLineEdit("30", solution_page), "mixture_percent");
  percent_->setToolTip("The solute's share of the solution's mass, within the range of CoolProp's correlation.");
  solution_form->addRow("Mass fraction (%) :", percent_);
  kinds_->addTab(solution_page, "Solution");

  auto* gas_page = new QWidget(kinds_);
  auto* gas_form = new QFormLayout(gas_page);
  named_gas_ = named(new QComboBox(gas_page), "mixture_named_gas");
  named_gas_->addItem("Components below");
  for (const calc::named_gas& gas : calc::named_gases()) named_gas_->addItem(qt_text(gas.name));
  gas_form->addRow("Composition :", named_gas_);
  components_ = named(new QLineEdit(gas_page), "mixture_components");
  components_->setPlaceholderText("Methane 90 %, Ethane 6 %, Nitrogen 4 %");
  components_->setMinimumWidth(components_->fontMetrics().horizontalAdvance(components_->placeholderText()) + 20);
  components_->setToolTip("CoolProp's fluid names, each with its mole fraction; the fractions add to 100 %.");
  gas_form->addRow("Components (mole %) :", components_);
  kinds_->addTab(gas_page, "Gas mixture");
  layout->addWidget(kinds_);

  error_ = named(new QLabel(this), "mixture_error");
  error_->setWordWrap(true);
  error_->hide();
  layout->addWidget(error_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  named(buttons->button(QDialogButtonBox::Ok), "mixture_ok");
  named(buttons->button(QDialogButtonBox::Cancel), "mixture_cancel");
  connect(buttons, &QDialogButtonBox::accepted, this, guarded("mixture_accept", [this] { accept(); }));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

QString mixture_dialog::entered_text() const {
  if (kinds_->currentIndex() == 0) return solution_->currentText() + " " + percent_->text().trimmed() + " %";
  return named_gas_->currentIndex() > 0 ? named_gas_->currentText() : components_->text();
}

void mixture_dialog::accept() {
  const std::string text = entered_text().toStdString();
  try {
    const std::string name = calc::fluid_name(text);
    if (!calc::is_mixture_name(name)) {
      throw calc::calc_error("Give two components or more, each with its mole fraction: \"Methane 90 %, Ethane 10 %\"");
    }
    fluid_ = qt_text(name);
  } catch (const calc::calc_error& error) {
    error_->setText(qt_text(error.what()));
    error_->show();
    return;
  }
  QDialog::accept();
}

}  // namespace brivant::ui
