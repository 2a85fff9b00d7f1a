#include "ui/line_details_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "calc/calc_error.h"
#include "calc/fittings.h"
#include "calc/number_text.h"
#include "calc/pipe_case.h"
#include "ui/handler_guard.h"
#include "documents/line_units.h"
#include "documents/qt_text.h"
#include "ui/widget_making.h"

namespace brivant::ui {

namespace {

enum column { KIND, COUNT, K, COLUMNS };

constexpr int LARGEST_COUNT = 100000;

}  // namespace

line_details_dialog::line_details_dialog(const line_values& values, calc::unit_system units, QWidget* parent)
    : QDialog(parent), units_(units), values_(values) {
  setObjectName(LINE_DETAILS_DIALOG);
  setWindowTitle("Line details");
  setModal(true);
  const line_units u = line_units_of(units);
  auto* layout = new QVBoxLayout(this);

  auto* numbers = new QFormLayout;
  pressure_ = named(new QLineEdit(this), "line_pressure");
  pressure_->setToolTip("The absolute pressure in the line, at which the fluid's density and viscosity are taken.");
  numbers->addRow("Operating pressure (" + u.pressure_unit + ") :", pressure_);
  elevation_ = named(new QLineEdit(this), "line_elevation");
  elevation_->setToolTip("The outlet's height above the inlet; below 0 for a line that runs downhill.");
  numbers->addRow("Elevation change (" + u.elevation_unit + ") :", elevation_);
  layout->addLayout(numbers);

  layout->addWidget(new QLabel("Fittings and valves (K = f_T \u00b7 L/D after Crane TP-410, or a K given directly):", this));
  fittings_ = named(new QTableWidget(0, COLUMNS, this), "line_fittings");
  fittings_->setHorizontalHeaderLabels({"Fitting", "Count", "K"});
  fittings_->horizontalHeader()->setSectionResizeMode(KIND, QHeaderView::Stretch);
  fittings_->verticalHeader()->setVisible(false);
  fittings_->setSelectionBehavior(QAbstractItemView::SelectRows);
  fittings_->setMinimumSize(520, 220);
  layout->addWidget(fittings_);
  // A click into a row's kind, count or K makes it the row "Remove fitting" takes.
  focus_followed_ =
      connect(qApp, &QApplication::focusChanged, this,
              guarded<QWidget*, QWidget*>("fitting row", [this](QWidget*, QWidget* now) { select_row_of(now); }));

  auto* row_buttons = new QHBoxLayout;
  auto* add = named(new QPushButton("Add fitting", this), "add_fitting");
  connect(add, &QPushButton::clicked, this,
          guarded("add fitting", [this] { add_fitting({calc::fitting_kind::elbow_90_standard, 1, 0}); }));
  auto* remove = named(new QPushButton("Remove fitting", this), "remove_fitting");
  connect(remove, &QPushButton::clicked, this, guarded("remove fitting", [this] { remove_fittings(); }));
  row_buttons->addWidget(add);
  row_buttons->addWidget(remove);
  row_buttons->addStretch(1);
  layout->addLayout(row_buttons);

  error_ = named(new QLabel(this), "line_error");
  error_->setWordWrap(true);
  error_->setStyleSheet("QLabel { color: #c0392b; }");
  error_->hide();
  layout->addWidget(error_);

  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("line_ok");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("line_cancel");
  buttons->button(QDialogButtonBox::RestoreDefaults)->setObjectName("line_defaults");
  connect(buttons, &QDialogButtonBox::accepted, this, guarded("line details", [this] { accept(); }));
  connect(buttons, &QDialogButtonBox::rejected, this, guarded("line details", [this] { reject(); }));
  connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
          guarded("line details", [this] { restore_defaults(); }));
  layout->addWidget(buttons);

  show_values(values);
}

void line_details_dialog::show_values(const line_values& values) {
  const line_units u = line_units_of(units_);
  shown_ = values;
  pressure_text_ = shown_line_value(values.operating_pressure, u.pa_per_shown);
  elevation_text_ = shown_line_value(values.details.elevation_change, u.m_per_shown);
  pressure_->setText(pressure_text_);
  elevation_->setText(elevation_text_);
  fittings_->setRowCount(0);
  for (const calc::fitting& item : values.details.fittings) add_fitting(item);
  error_->hide();
}

void line_details_dialog::add_fitting(const calc::fitting& item) {
  const int row = fittings_->rowCount();
  fittings_->insertRow(row);
  auto* kind = new QComboBox(fittings_);
  for (const calc::fitting_type& type : calc::fitting_types()) {
    kind->addItem(qt_text(type.name), qt_text(type.code));
  }
  kind->setCurrentIndex(kind->findData(qt_text(calc::type_of(item.kind).code)));
  auto* count = new QSpinBox(fittings_);
  count->setRange(1, LARGEST_COUNT);
  count->setValue(std::max(1, std::min(item.count, LARGEST_COUNT)));
  auto* k = new QLineEdit(fittings_);
  k->setPlaceholderText("from the table");
  k->setText(item.kind == calc::fitting_kind::given_k ? qt_text(calc::plain_text(item.k)) : QString());
  // The K field is for a coefficient given directly; the table's kinds have theirs.
  const auto follow_kind = [kind, k] {
    const bool given = kind->currentData().toString() == qt_text(calc::type_of(calc::fitting_kind::given_k).code);
    k->setEnabled(given);
    if (!given) k->clear();
  };
  connect(kind, &QComboBox::currentIndexChanged, this, guarded<int>("fitting kind", [follow_kind](int) { follow_kind(); }));
  follow_kind();
  fittings_->setCellWidget(row, KIND, kind);
  fittings_->setCellWidget(row, COUNT, count);
  fittings_->setCellWidget(row, K, k);
  fittings_->setCurrentCell(row, KIND);
}

// The application tells of focus changes while QWidget's destructor deletes the
// children, after this class's part of the dialog (and maybe the table) is gone:
// the connection ends first.
line_details_dialog::~line_details_dialog() { disconnect(focus_followed_); }

void line_details_dialog::select_row_of(QWidget* focus) {
  if (focus == nullptr || !fittings_->isAncestorOf(focus)) return;
  const int row = fittings_->rowAt(focus->mapTo(fittings_->viewport(), QPoint(0, 0)).y());
  if (row >= 0) fittings_->selectRow(row);
}

void line_details_dialog::remove_fittings() {
  std::set<int, std::greater<>> rows;
  for (const QModelIndex& index : fittings_->selectionModel()->selectedRows()) rows.insert(index.row());
  if (rows.empty() && fittings_->currentRow() >= 0) rows.insert(fittings_->currentRow());
  for (const int row : rows) fittings_->removeRow(row);
}

void line_details_dialog::restore_defaults() {
  show_values({calc::ATMOSPHERIC_PRESSURE, {}});
}

double line_details_dialog::read(const QLineEdit* field, double shown_value, const QString& shown_text, double factor,
                                 const QString& what) const {
  if (field->text() == shown_text) return shown_value;
  return calc::read_number(field->text().trimmed().toStdString(), what.toStdString()) * factor;
}

void line_details_dialog::show_error(const QString& message, QWidget* at) {
  error_->setText(message);
  error_->show();
  if (at != nullptr) at->setFocus();
}

void line_details_dialog::accept() {
  const line_units u = line_units_of(units_);
  line_values read_values;
  QWidget* at = pressure_;
  try {
    read_values.operating_pressure =
        read(pressure_, shown_.operating_pressure, pressure_text_, u.pa_per_shown, "The operating pressure");
    if (!(read_values.operating_pressure > 0) || !std::isfinite(read_values.operating_pressure)) {
      throw calc::calc_error("The operating pressure is absolute: it must be above 0.");
    }
    at = elevation_;
    read_values.details.elevation_change =
        read(elevation_, shown_.details.elevation_change, elevation_text_, u.m_per_shown, "The elevation change");
    if (!std::isfinite(read_values.details.elevation_change)) {
      throw calc::calc_error("The elevation change is too large a number.");
    }
    for (int row = 0; row < fittings_->rowCount(); ++row) {
      const auto* kind = static_cast<QComboBox*>(fittings_->cellWidget(row, KIND));
      const auto* count = static_cast<QSpinBox*>(fittings_->cellWidget(row, COUNT));
      auto* k = static_cast<QLineEdit*>(fittings_->cellWidget(row, K));
      at = k;
      calc::fitting item;
      item.kind = *calc::fitting_kind_by_code(kind->currentData().toString().toStdString());
      item.count = count->value();
      if (item.kind == calc::fitting_kind::given_k) {
        item.k = calc::read_number(k->text().trimmed().toStdString(), "The K of fitting " + std::to_string(row + 1));
      }
      calc::check_fitting(item);
      read_values.details.fittings.push_back(item);
    }
  } catch (const calc::calc_error& failure) {
    show_error(qt_text(failure.what()), at);
    return;
  }
  values_ = read_values;
  QDialog::accept();
}

}  // namespace brivant::ui
