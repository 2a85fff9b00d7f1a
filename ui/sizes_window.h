#pragma once
// The sizes window: the sizes table of the main window's last run (every size of
// one schedule of a pipe standard at the run's flow, calc/sizes_table.h) in
// sortable columns, the sizes within the limits marked and the smallest of them
// in bold; the standard and the schedule chosen in two lists; the table copied as
// tab-separated text or exported as CSV; and "Use this size", which hands the
// chosen row's inside diameter back to the form.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <string>

#include "calc/quantity.h"
#include "calc/sizes_table.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace brivant::ui {

class sizes_window : public QWidget {
  Q_OBJECT

 public:
  // A window of its own, owned by `owner` and closed with it.
  explicit sizes_window(QWidget* owner);

  // Shows `table` in `units`' columns: millimetres, m/s, m per 100 m and kPa, or
  // inches, ft/s, ft per 100 ft and psi.
  void show_table(const calc::sizes_table& table, calc::unit_system units);
  // Empties the table and says why there is none.
  void show_message(const QString& why);
  // The lists show `standard` and its `schedule`, without telling anyone.
  void show_choice(const std::string& standard, const std::string& schedule);

  // The header and the rows in the order shown (as sorted), fields joined by
  // `separator`; a separator or line break inside a field is made a space, so each
  // row stays one line. Empty while no table is shown.
  QString table_text(QChar separator) const;
  // The table as CSV after RFC 4180, written whole or not at all (whole_file.h).
  // Throws std::runtime_error with the system's reason when it cannot be written.
  void export_csv(const QString& path) const;
  // Asks for a file name, then exports; a failure is shown in a message box.
  void ask_and_export();

 signals:
  // A standard or schedule chosen in the lists (a new standard with its default
  // schedule).
  void choice_changed(const QString& standard, const QString& schedule);
  // "Use this size": the selected row's inside diameter and the table's flow.
  void size_used(double inside_m, double flow_m3_s);

 private:
  void choose_standard();
  void use_selected();
  void update_buttons();
  QStringList row_fields(int row) const;

  QComboBox* standard_box = nullptr;
  QComboBox* schedule_box = nullptr;
  QLabel* basis = nullptr;
  QTableWidget* table = nullptr;
  QPushButton* copy_btn = nullptr;
  QPushButton* export_btn = nullptr;
  QPushButton* use_btn = nullptr;
  double flow_ = 0;  // m³/s, the shown table's
};

}  // namespace brivant::ui
