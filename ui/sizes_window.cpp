#include "ui/sizes_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "calc/number_text.h"
#include "calc/pipe_standards.h"
#include "calc/stored_factors.h"
#include "documents/qt_text.h"
#include "documents/whole_file.h"
#include "ui/handler_guard.h"

namespace brivant::ui {

namespace {

// The columns, the mark beside the size so that it shows however wide the notes.
enum column : int { SIZE, WITHIN, INSIDE, VELOCITY, REYNOLDS, REGIME, FRICTION, HEAD, DROP, NOTES, COLUMNS };
constexpr int NOTES_WIDTH = 320;  // pixels; the whole notes are the cell's tooltip
// Where the row keeps its size's inside diameter in metres, for "Use this size".
constexpr int INSIDE_ROLE = Qt::UserRole + 1;
const QString SMALLEST_MARK = "smallest";

// A cell that sorts by its number (or its text, for a cell without one), not by
// the text it shows: "10.5" after "9.8", a size by its bore.
class sorted_cell : public QTableWidgetItem {
 public:
  sorted_cell(const QString& text, const QVariant& key) : QTableWidgetItem(text) {
    setData(Qt::UserRole, key);
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  }
  bool operator<(const QTableWidgetItem& other) const override {
    const QVariant mine = data(Qt::UserRole);
    const QVariant theirs = other.data(Qt::UserRole);
    if (mine.typeId() == QMetaType::Double && theirs.typeId() == QMetaType::Double)
      return mine.toDouble() < theirs.toDouble();
    // A size without an answer sorts after every number.
    if (mine.typeId() == QMetaType::Double) return true;
    if (theirs.typeId() == QMetaType::Double) return false;
    return mine.toString() < theirs.toString();
  }
};

struct column_units {
  QString inside, velocity, friction, head, drop;
  double per_m_inside, per_m_s, per_m_head, per_pa;
  int inside_decimals, drop_decimals;
};

column_units units_of(calc::unit_system units) {
  namespace s = calc::stored;
  if (units == calc::unit_system::imperial)
    return {"in", "ft/s", "ft/100 ft", "ft", "psi", s::INCH_PER_M, 1 / s::M_PER_FOOT, s::REPORT_FOOT_PER_M,
            s::PSI_PER_BAR / 1e5, 3, 3};
  return {"mm", "m/s", "m/100 m", "m", "kPa", s::MM_PER_M, 1, 1, 1e-3, 2, 2};
}

QStringList headers(const column_units& u) {
  return {"Size",
          "Within limits",
          "Inside diameter (" + u.inside + ")",
          "Velocity (" + u.velocity + ")",
          "Reynolds number",
          "Regime",
          "Friction head (" + u.friction + ")",
          "Line head (" + u.head + ")",
          "Pressure drop (" + u.drop + ")",
          "Notes"};
}

QString number(double value, int decimals) { return qt_text(calc::fixed_text(value, decimals)); }

QString notes_text(const calc::size_answer& row) {
  if (!row.solution) return qt_text(row.failure);
  QStringList texts;
  for (const auto& note : row.notes) texts << qt_text(note.text);
  return texts.join(' ');
}

// A field of a CSV record after RFC 4180: quoted where it holds a comma, a quote
// or a line break, a quote inside written twice.
QString csv_field(const QString& text) {
  if (!text.contains(',') && !text.contains('"') && !text.contains('\n') && !text.contains('\r')) return text;
  QString quoted = text;
  quoted.replace('"', "\"\"");
  return '"' + quoted + '"';
}

}  // namespace

sizes_window::sizes_window(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName("sizes_window");
  setWindowTitle("Quenlor - Brivant - Sizes");
  resize(1100, 560);

  auto* column = new QVBoxLayout(this);
  auto* choice = new QHBoxLayout;
  choice->addWidget(new QLabel("Standard", this));
  standard_box = new QComboBox(this);
  standard_box->setObjectName("sizes_standard");
  for (const auto& standard : calc::pipe_standards()) standard_box->addItem(qt_text(standard.name));
  choice->addWidget(standard_box);
  choice->addWidget(new QLabel("Schedule", this));
  schedule_box = new QComboBox(this);
  schedule_box->setObjectName("sizes_schedule");
  choice->addWidget(schedule_box);
  choice->addSpacing(16);
  basis = new QLabel(this);
  basis->setObjectName("sizes_basis");
  basis->setWordWrap(true);
  choice->addWidget(basis, 1);
  column->addLayout(choice);

  table = new QTableWidget(0, COLUMNS, this);
  table->setObjectName("sizes_table");
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  table->setWordWrap(false);
  column->addWidget(table, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  copy_btn = new QPushButton("Copy", this);
  copy_btn->setObjectName("sizes_copy");
  copy_btn->setToolTip("Copy the table as tab-separated text, for a spreadsheet");
  export_btn = new QPushButton("Export CSV\u2026", this);
  export_btn->setObjectName("sizes_export");
  use_btn = new QPushButton("Use this size", this);
  use_btn->setObjectName("sizes_use");
  use_btn->setToolTip("Write the selected size's inside diameter into the form and run");
  for (auto* button : {copy_btn, export_btn, use_btn}) buttons->addWidget(button);
  column->addLayout(buttons);

  connect(standard_box, &QComboBox::currentIndexChanged, this,
          guarded<int>("sizes standard", [this](int) { choose_standard(); }));
  connect(schedule_box, &QComboBox::currentIndexChanged, this, guarded<int>("sizes schedule", [this](int) {
            emit choice_changed(standard_box->currentText(), schedule_box->currentText());
          }));
  connect(copy_btn, &QPushButton::clicked, this,
          guarded("copy sizes", [this] { QApplication::clipboard()->setText(table_text('\t')); }));
  connect(export_btn, &QPushButton::clicked, this, guarded("export sizes", [this] { ask_and_export(); }));
  connect(use_btn, &QPushButton::clicked, this, guarded("use size", [this] { use_selected(); }));
  connect(table, &QTableWidget::itemSelectionChanged, this, guarded("sizes selection", [this] { update_buttons(); }));
  connect(table, &QTableWidget::cellDoubleClicked, this,
          guarded<int, int>("use size", [this](int, int) { use_selected(); }));

  show_choice(std::string(calc::DEFAULT_PIPE_STANDARD),
              std::string(calc::pipe_standards().front().default_schedule));
  show_message("No result yet: the table follows the next run.");
}

void sizes_window::show_choice(const std::string& standard, const std::string& schedule) {
  const QSignalBlocker standard_quiet(standard_box);
  const QSignalBlocker schedule_quiet(schedule_box);
  standard_box->setCurrentText(qt_text(standard));
  schedule_box->clear();
  for (const auto& name : calc::pipe_standard_named(standard).schedules) schedule_box->addItem(qt_text(name));
  schedule_box->setCurrentText(qt_text(schedule));
}

void sizes_window::choose_standard() {
  const std::string standard = standard_box->currentText().toStdString();
  show_choice(standard, std::string(calc::pipe_standard_named(standard).default_schedule));
  emit choice_changed(standard_box->currentText(), schedule_box->currentText());
}

void sizes_window::show_table(const calc::sizes_table& sizes, calc::unit_system units) {
  const column_units u = units_of(units);
  flow_ = sizes.flow;
  const QString flow = units == calc::unit_system::imperial
                           ? number(sizes.flow * calc::stored::GPM_PER_M3_S, 2) + " gpm"
                           : number(sizes.flow * calc::stored::L_PER_M3, 3) + " l/s";
  basis->setText("At " + flow + ". Within limits: " + number(sizes.limits.lowest_velocity * u.per_m_s, 2) +
                 " to " + number(sizes.limits.highest_velocity * u.per_m_s, 2) + " " + u.velocity +
                 ", friction drop at most " + number(sizes.limits.highest_drop_per_length, 0) + " Pa/m.");

  table->setSortingEnabled(false);
  table->clearContents();
  table->setRowCount(static_cast<int>(sizes.rows.size()));
  table->setHorizontalHeaderLabels(headers(u));
  for (std::size_t i = 0; i < sizes.rows.size(); ++i) {
    const calc::size_answer& row = sizes.rows[i];
    const int r = static_cast<int>(i);
    const double inside = row.size.inside_m();
    const bool smallest = sizes.smallest_within == i;
    auto put = [&](int col, const QString& text, const QVariant& key) {
      auto* cell = new sorted_cell(text, key);
      if (smallest) {
        QFont bold = cell->font();
        bold.setBold(true);
        cell->setFont(bold);
      }
      table->setItem(r, col, cell);
    };
    put(SIZE, qt_text(calc::size_designation(sizes.standard, row.size)), inside);
    table->item(r, SIZE)->setData(INSIDE_ROLE, inside);
    put(WITHIN, smallest ? SMALLEST_MARK : row.within_limits ? "yes" : "no",
        smallest ? 0.0 : row.within_limits ? 1.0 : 2.0);
    put(INSIDE, number(inside * u.per_m_inside, u.inside_decimals), inside);
    put(NOTES, notes_text(row), notes_text(row));
    table->item(r, NOTES)->setToolTip(notes_text(row));
    if (!row.solution) {
      for (int col = VELOCITY; col <= DROP; ++col) put(col, {}, QString());
      continue;
    }
    const calc::darcy_result& answer = *row.solution;
    put(VELOCITY, number(answer.v * u.per_m_s, 2), answer.v);
    put(REYNOLDS, qt_text(calc::grouped_fixed_text(answer.Re, 0)), answer.Re);
    put(REGIME, qt_text(calc::regime_text(row.regime)), static_cast<double>(row.regime));
    put(FRICTION, number(100 * row.friction_gradient, 3), row.friction_gradient);
    put(HEAD, number(answer.head_drop * u.per_m_head, 3), answer.head_drop);
    put(DROP, number(row.pressure_drop * u.per_pa, u.drop_decimals), row.pressure_drop);
  }
  table->setSortingEnabled(true);
  table->sortByColumn(SIZE, Qt::AscendingOrder);
  table->resizeColumnsToContents();
  table->setColumnWidth(NOTES, NOTES_WIDTH);
  for (int r = 0; r < table->rowCount(); ++r)
    if (table->item(r, WITHIN)->text() == SMALLEST_MARK) table->selectRow(r);
  update_buttons();
}

void sizes_window::show_message(const QString& why) {
  table->clearContents();
  table->setRowCount(0);
  basis->setText(why);
  update_buttons();
}

void sizes_window::update_buttons() {
  copy_btn->setEnabled(table->rowCount() > 0);
  export_btn->setEnabled(table->rowCount() > 0);
  const int row = table->currentRow();
  // A size without an answer has no velocity: there is nothing to run it at.
  use_btn->setEnabled(row >= 0 && !table->selectedItems().isEmpty() && !table->item(row, VELOCITY)->text().isEmpty());
}

QStringList sizes_window::row_fields(int row) const {
  QStringList fields;
  for (int col = 0; col < COLUMNS; ++col) {
    const QTableWidgetItem* cell = row < 0 ? table->horizontalHeaderItem(col) : table->item(row, col);
    fields << (cell ? cell->text() : QString());
  }
  return fields;
}

QString sizes_window::table_text(QChar separator) const {
  if (table->rowCount() == 0) return {};
  QString text;
  for (int row = -1; row < table->rowCount(); ++row) {
    QStringList fields = row_fields(row);
    for (QString& field : fields) {
      if (separator == ',') {
        field = csv_field(field);
      } else {
        field.replace(separator, ' ').replace('\n', ' ').replace('\r', ' ');
      }
    }
    text += fields.join(separator) + (separator == ',' ? "\r\n" : "\n");
  }
  return text;
}

void sizes_window::export_csv(const QString& path) const {
  const QString failure = write_whole_file(path, table_text(',').toUtf8());
  if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
}

void sizes_window::ask_and_export() {
  if (!export_btn->isEnabled()) return;
  QFileDialog dialog(this, "Export sizes");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({"CSV files (*.csv)"});
  dialog.setDefaultSuffix("csv");
  dialog.selectFile("sizes.csv");
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  try {
    export_csv(dialog.selectedFiles().constFirst());
  } catch (const std::exception& failure) {
    QMessageBox::warning(this, "Export sizes", QString::fromUtf8(failure.what()));
  }
}

void sizes_window::use_selected() {
  if (!use_btn->isEnabled()) return;
  emit size_used(table->item(table->currentRow(), SIZE)->data(INSIDE_ROLE).toDouble(), flow_);
}

}  // namespace brivant::ui
