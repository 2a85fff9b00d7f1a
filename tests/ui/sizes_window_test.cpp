// The sizes window: opened from the keyboard and the View menu, one window at
// most; its table follows every run; "Use this size" gives a run of that size;
// the columns sort by their numbers; the table copies as tab-separated text and
// exports as CSV; the standard and schedule chosen there are the next standard
// size's beneath the Darcy box.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMenuBar>
#include <QStyle>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "calc/pipe_standards.h"
#include "qtest_suite.h"
#include "ui/case_keeping.h"
#include "ui/sizes_opening.h"
#include "ui/sizes_window.h"
#include "window_driver.h"

using namespace brivant;
using namespace brivant::ui::testing;

namespace {

QList<ui::sizes_window*> sizes_windows(const ui::pipe& window) {
  return window.findChildren<ui::sizes_window*>(QString(), Qt::FindDirectChildrenOnly);
}

QTableWidget& table_of(const ui::sizes_window& sizes) { return *find<QTableWidget>(sizes, "sizes_table"); }

int column_named(const QTableWidget& table, const QString& start) {
  for (int col = 0; col < table.columnCount(); ++col)
    if (table.horizontalHeaderItem(col)->text().startsWith(start)) return col;
  qFatal("no column %s", qPrintable(start));
}

int row_named(const QTableWidget& table, const QString& size) {
  for (int row = 0; row < table.rowCount(); ++row)
    if (table.item(row, 0)->text() == size) return row;
  qFatal("no row %s", qPrintable(size));
}

QStringList column_texts(const QTableWidget& table, int col) {
  QStringList texts;
  for (int row = 0; row < table.rowCount(); ++row) texts << table.item(row, col)->text();
  return texts;
}

void click_cell(QTableWidget& table, int row, int col) {
  table.scrollToItem(table.item(row, col));
  QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, table.visualItemRect(table.item(row, col)).center());
}

void click_header(QTableWidget& table, int col) {
  QHeaderView* header = table.horizontalHeader();
  table.scrollToItem(table.item(0, col));
  const int x = header->sectionViewportPosition(col) + header->sectionSize(col) / 2;
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// Picks `text` in a list with the keyboard, as a user may: Home, then Down until shown.
void choose(QComboBox* box, const QString& text) {
  QVERIFY2(box->findText(text) >= 0, qPrintable(text));
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Home);
  while (box->currentText() != text) QTest::keyClick(box, Qt::Key_Down);
}

}  // namespace

class sizes_window : public QObject {
  Q_OBJECT
  std::unique_ptr<shown_window> shown;
  ui::pipe& window() const { return shown->window; }

  ui::sizes_window& opened() {
    QTest::keySequence(&window(), ui::SHOW_SIZES_KEYS);
    return *sizes_windows(window()).value(0);
  }

 private slots:
  void init() { shown = std::make_unique<shown_window>(); }
  void cleanup() {
    shown.reset();
    QApplication::setPalette(QApplication::style()->standardPalette());
  }

  void opens_once_from_keys_and_menu() {
    QVERIFY(sizes_windows(window()).isEmpty());
    ui::sizes_window& sizes = opened();
    QVERIFY(sizes.isVisible() && sizes.isWindow());
    sizes.hide();
    find<QAction>(*window().menuBar(), "menu_show_sizes")->trigger();
    QCOMPARE(sizes_windows(window()).size(), 1);
    QVERIFY(sizes.isVisible());
  }

  // The table is the last run's: every size of schedule 40 at its flow, the
  // smallest within the limits bold and selected; a run that gives no Darcy
  // answer empties it and says why.
  void follows_every_run() {
    ui::sizes_window& sizes = opened();
    QTableWidget& table = table_of(sizes);
    QCOMPARE(table.rowCount(), 0);
    QVERIFY(!find<QPushButton>(sizes, "sizes_use")->isEnabled());

    type_over(field(window(), "second_entry"), "10");
    click_button(window(), "calc");  // water, 10 l/s
    QCOMPARE(table.rowCount(), int(calc::pipe_sizes("ASME B36.10M", "40").size()));
    QVERIFY2(find<QLabel>(sizes, "sizes_basis")->text().startsWith("At 10.000 l/s."),
             qPrintable(find<QLabel>(sizes, "sizes_basis")->text()));
    const int within = column_named(table, "Within");
    const int velocity = column_named(table, "Velocity (m/s)");
    const QStringList marks = column_texts(table, within);
    QCOMPARE(marks.count("smallest"), 1);
    const int smallest = int(marks.indexOf("smallest"));
    QVERIFY(table.item(smallest, 0)->font().bold());
    QVERIFY(!table.item(smallest + 1, 0)->font().bold());
    QCOMPARE(table.currentRow(), smallest);
    // Sizes narrower than the smallest within are too fast; each within lies in
    // 1.2 to 3 m/s.
    for (int row = 0; row < table.rowCount(); ++row) {
      const double v = table.item(row, velocity)->data(Qt::UserRole).toDouble();
      if (row < smallest) QCOMPARE(marks[row], QString("no"));
      if (marks[row] != "no") QVERIFY2(v >= 1.2 && v <= 3.0, qPrintable(table.item(row, 0)->text()));
    }
    // By hand: 10 l/s through 77.92 mm is 2.10 m/s, within 1.2 to 3 m/s, but
    // loses more than 400 Pa/m; through 90.12 mm 1.57 m/s, and less.
    QCOMPARE(table.item(row_named(table, "NPS 3 (DN 80)"), velocity)->text(), QString("2.10"));
    QCOMPARE(marks[row_named(table, "NPS 3 (DN 80)")], QString("no"));
    QCOMPARE(table.item(row_named(table, "NPS 3-1/2 (DN 90)"), velocity)->text(), QString("1.57"));
    QCOMPARE(table.item(smallest, 0)->text(), QString("NPS 3-1/2 (DN 90)"));

    const QString before = table.item(0, velocity)->text();
    type_over(field(window(), "second_entry"), "2");
    click_button(window(), "calc");
    QVERIFY(find<QLabel>(sizes, "sizes_basis")->text().startsWith("At 2.000 l/s."));
    QVERIFY(table.item(0, velocity)->text() != before);

    pick(menu(window(), "combo2"), "Diameter (mm)");
    click_button(window(), "calc");
    QCOMPARE(table.rowCount(), 0);
    QVERIFY(find<QLabel>(sizes, "sizes_basis")->text().contains("no Darcy"));
  }

  // In I-P the columns are inches, ft/s, ft per 100 ft, ft and psi: the same
  // numbers as in Metric, converted.
  void columns_in_the_form_units() {
    type_over(field(window(), "second_entry"), "10");
    click_button(window(), "calc");
    QTableWidget& table = table_of(opened());
    const int row = row_named(table, "NPS 3-1/2 (DN 90)");
    const double v = table.item(row, column_named(table, "Velocity (m/s)"))->data(Qt::UserRole).toDouble();
    const double drop = table.item(row, column_named(table, "Pressure drop (kPa)"))->data(Qt::UserRole).toDouble();
    pick_segment(window(), "units", "I-P");
    click_button(window(), "calc");
    QCOMPARE(table.item(row, column_named(table, "Inside diameter (in)"))->text(), QString("3.548"));
    QCOMPARE(table.item(row, column_named(table, "Velocity (ft/s)"))->text(), QString::number(v / 0.3048, 'f', 2));
    QCOMPARE(table.item(row, column_named(table, "Pressure drop (psi)"))->text(),
             QString::number(drop / 6894.757, 'f', 3));
    QVERIFY(column_named(table, "Friction head (ft/100 ft)") > 0);
    QVERIFY(column_named(table, "Line head (ft)") > 0);
  }

  void use_this_size_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("pair");  // "given": diameter in the pair; "solved": flow and velocity
    QTest::addColumn<QString>("text");  // the diameter field's text after
    QTest::newRow("Metric, diameter given") << "Metric" << "given" << "52.48";
    QTest::newRow("I-P, diameter given") << "I-P" << "given" << "2.066142";
    QTest::newRow("Metric, diameter solved") << "Metric" << "solved" << "52.48";
  }

  // "Use this size" writes the size's inside diameter into the form in its unit,
  // and the run that follows is that size's at the table's flow.
  void use_this_size() {
    QFETCH(QString, unit);
    QFETCH(QString, pair);
    QFETCH(QString, text);
    if (unit != "Metric") pick_segment(window(), "units", unit);
    if (pair == "solved") {
      pick(menu(window(), "combo1"), "Flow Rate (l/s)");
      type_over(field(window(), "first_entry"), "3");
      pick(menu(window(), "combo2"), "Velocity (m/s)");
      type_over(field(window(), "second_entry"), "1.5");
    }
    click_button(window(), "calc");
    const double flow = window().last_result()->darcy.solution->Q;
    ui::sizes_window& sizes = opened();
    QTableWidget& table = table_of(sizes);
    click_cell(table, row_named(table, "NPS 2 (DN 50)"), 3);
    click_button(sizes, "sizes_use");

    QCOMPARE(field(window(), "first_entry")->text(), text);
    QVERIFY(menu(window(), "combo1")->shown_text().startsWith("Diameter"));
    const auto& run = *window().last_result()->darcy.solution;
    // B36.10M: 60.3 mm less two walls of 3.91 mm; in inches written to a millionth.
    const double inside = 0.05248;
    QVERIFY2(std::abs(run.D - inside) < 1e-6 * inside, qPrintable(QString::number(run.D, 'g', 17)));
    QVERIFY2(std::abs(run.Q - flow) < 1e-6 * flow, qPrintable(QString::number(run.Q, 'g', 17)));
    // The table follows that run: the same flow, NPS 2 still there.
    QCOMPARE(table.item(row_named(table, "NPS 2 (DN 50)"), 0)->text(), QString("NPS 2 (DN 50)"));
  }

  // A click on a header sorts by that column's numbers (not their texts), a
  // second click the other way; the size column sorts by the bore.
  void sorts_by_numbers() {
    click_button(window(), "calc");
    QTableWidget& table = table_of(opened());
    const int reynolds = column_named(table, "Reynolds");
    const auto keys = [&table](int col) {  // a new list each call: kept before sorting
      QList<double> values;
      for (int row = 0; row < table.rowCount(); ++row) values << table.item(row, col)->data(Qt::UserRole).toDouble();
      return values;
    };
    // Narrowest first: the velocity falls, the Reynolds number with it.
    const QList<double> by_size = keys(0);
    QVERIFY(std::is_sorted(by_size.begin(), by_size.end()));
    click_header(table, reynolds);
    QList<double> ascending = keys(reynolds);
    QVERIFY(std::is_sorted(ascending.begin(), ascending.end()));
    QCOMPARE(table.item(0, 0)->text(), QString("NPS 24 (DN 600)"));
    // Grouped texts such as "9,530" and "12,345" would sort the other way as text.
    QVERIFY(column_texts(table, reynolds).last().contains(','));
    click_header(table, reynolds);
    QList<double> descending = keys(reynolds);
    QVERIFY(std::is_sorted(descending.rbegin(), descending.rend()));
    click_header(table, 0);
    QCOMPARE(keys(0), by_size);
  }

  // Copy: the header and the rows as shown (sorted), one line each, tab-separated.
  void copies_as_tab_separated_text() {
    click_button(window(), "calc");
    ui::sizes_window& sizes = opened();
    QTableWidget& table = table_of(sizes);
    click_header(table, column_named(table, "Velocity"));
    QApplication::clipboard()->clear();
    click_button(sizes, "sizes_copy");
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), table.rowCount() + 1);
    QVERIFY(lines[0].startsWith("Size\tWithin limits\tInside diameter (mm)\tVelocity (m/s)\tReynolds number\tRegime\t"));
    for (int row = 0; row < table.rowCount(); ++row) {
      const QStringList fields = lines[row + 1].split('\t');
      QCOMPARE(fields.size(), table.columnCount());
      QCOMPARE(fields[0], table.item(row, 0)->text());
      QCOMPARE(fields[3], table.item(row, 3)->text());
    }
  }

  // Export: RFC 4180 CSV through the file dialog, the grouped numbers quoted; a
  // file that cannot be written says so and leaves nothing.
  void exports_csv() {
    click_button(window(), "calc");
    ui::sizes_window& sizes = opened();
    const QTableWidget& table = table_of(sizes);
    QTemporaryDir dir;
    const QString path = dir.filePath("sizes.csv");
    when_shown<QFileDialog>([path](QFileDialog* dialog) {
      dialog->findChild<QLineEdit*>("fileNameEdit")->setText(path);
      static_cast<QDialog*>(dialog)->accept();
    });
    click_button(sizes, "sizes_export");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList records = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(records.size(), table.rowCount() + 1);
    QVERIFY(records[0].startsWith("Size,Within limits,Inside diameter (mm),Velocity (m/s),Reynolds number,"));
    const int narrowest_re = column_named(table, "Reynolds");
    QVERIFY2(records[1].contains('"' + table.item(0, narrowest_re)->text() + '"'), qPrintable(records[1]));

    const QString nowhere = dir.filePath("no such folder/sizes.csv");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, sizes.export_csv(nowhere));
    QVERIFY(!QFile::exists(nowhere));
  }

  // The standard and schedule chosen in the window are the next standard size's
  // beneath the Darcy box, and the table's.
  void next_size_follows_the_chosen_standard() {
    pick(menu(window(), "combo1"), "Flow Rate (l/s)");
    type_over(field(window(), "first_entry"), "2");
    pick(menu(window(), "combo2"), "Velocity (m/s)");
    type_over(field(window(), "second_entry"), "1.5");
    click_button(window(), "calc");
    QString notes = find<QPlainTextEdit>(window(), "notes")->toPlainText();
    QVERIFY2(notes.startsWith("Next standard size: NPS 2 (DN 50), schedule 40"), qPrintable(notes));

    ui::sizes_window& sizes = opened();
    choose(find<QComboBox>(sizes, "sizes_standard"), "ASTM B88");
    QCOMPARE(window().pipe_standard(), std::string("ASTM B88"));
    notes = find<QPlainTextEdit>(window(), "notes")->toPlainText();
    QVERIFY2(notes.startsWith("Next standard size: Size 2, ASTM B88 "), qPrintable(notes));
    QCOMPARE(table_of(sizes).item(0, 0)->text().left(5), QString("Size "));

    choose(find<QComboBox>(sizes, "sizes_schedule"), "L");
    notes = find<QPlainTextEdit>(window(), "notes")->toPlainText();
    QVERIFY2(notes.startsWith("Next standard size: Size 2, ASTM B88 L, internal diameter 50.42 mm"),
             qPrintable(notes));
    QCOMPARE(table_of(sizes).rowCount(), int(calc::pipe_sizes("ASTM B88", "L").size()));
  }

  // The case keeps the standard and schedule chosen: the window is marked edited
  // when the choice differs from the file's, and a case opened again shows it.
  void the_case_keeps_the_chosen_standard() {
    QTemporaryDir folder;
    const QString path = folder.filePath("copper.brivant");
    ui::sizes_window& sizes = opened();
    choose(find<QComboBox>(sizes, "sizes_standard"), "ASTM B88");
    choose(find<QComboBox>(sizes, "sizes_schedule"), "L");
    QVERIFY(window().isWindowModified());
    QVERIFY(window().cases().save_to(path));
    QVERIFY(!window().isWindowModified());
    choose(find<QComboBox>(sizes, "sizes_schedule"), "M");
    QVERIFY(window().isWindowModified());
    choose(find<QComboBox>(sizes, "sizes_schedule"), "L");
    QVERIFY(!window().isWindowModified());  // back to what the file holds

    shown = std::make_unique<shown_window>();  // as after a restart
    QVERIFY(window().cases().open_file(path));
    QVERIFY(!window().isWindowModified());
    ui::sizes_window& reopened = opened();
    QCOMPARE(find<QComboBox>(reopened, "sizes_standard")->currentText(), QString("ASTM B88"));
    QCOMPARE(find<QComboBox>(reopened, "sizes_schedule")->currentText(), QString("L"));
    QCOMPARE(window().pipe_schedule(), std::string("L"));
  }
};

BRIVANT_QTEST_SUITE(sizes_window)
#include "sizes_window_test.moc"
