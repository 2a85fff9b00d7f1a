// The "Pump…" dialog in the window, through the real widgets: opened from the
// View menu, what is entered reaches the run (the Darcy box's pump block), a
// value the pump cannot take keeps it open and says why with nothing changed,
// values shown in I-P and not edited keep their SI numbers exactly, and clearing
// "The line has a pump" takes the pump away.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "qtest_suite.h"
#include "ui/pump_dialog.h"
#include "window_driver.h"

using namespace brivant;
using namespace brivant::ui::testing;

class pump_dialog : public QObject {
  Q_OBJECT
  std::unique_ptr<shown_window> shown;
  ui::pipe& window() const { return shown->window; }

  // Opens the dialog from View → Pump…, runs `act` on it, and closes it with
  // Cancel if `act` left it open, so a failed check cannot hang the run.
  void with_dialog(const std::function<void(QDialog*)>& act) {
    bool seen = false;
    when_shown<QDialog>([&seen, act](QDialog* dialog) {
      seen = dialog->objectName() == ui::PUMP_DIALOG;
      if (seen) act(dialog);
      if (dialog->isVisible()) dialog->reject();
    });
    QAction* item = nullptr;
    for (auto* a : find<QMenu>(window(), "view_menu")->actions())
      if (a->objectName() == "menu_pump") item = a;
    QVERIFY(item != nullptr);
    QCOMPARE(item->text(), ui::PUMP_TEXT);
    item->trigger();
    QVERIFY(seen);
  }
  QString darcy_text() const { return find<QPlainTextEdit>(window(), "text_output")->toPlainText(); }

 private slots:
  void init() { shown = std::make_unique<shown_window>(); }
  void cleanup() { shown.reset(); }

  void a_pump_entered_runs_with_the_line() {
    QVERIFY(!darcy_text().contains("Pump head"));
    with_dialog([](QDialog* dialog) {
      find<QCheckBox>(*dialog, "has_pump")->setChecked(true);
      type_over(find<QLineEdit>(*dialog, "pump_efficiency"), "70");
      type_over(find<QLineEdit>(*dialog, "npsh_required"), "2");
      click_button(*dialog, "pump_ok");
    });
    const QString text = darcy_text();
    QVERIFY2(text.contains("Pump head") && text.contains("Shaft power") && text.contains("NPSH available"),
             qPrintable(text));
    QVERIFY(window().isWindowModified());
    QVERIFY(window().pump() && window().pump()->efficiency == 0.7 && window().pump()->npsh_required == 2);
    QVERIFY(window().document().pump == window().pump());  // a save keeps it

    with_dialog([](QDialog* dialog) {
      find<QCheckBox>(*dialog, "has_pump")->setChecked(false);
      click_button(*dialog, "pump_ok");
    });
    QVERIFY(!window().pump());
    QVERIFY(!darcy_text().contains("Pump head"));
  }

  void a_value_the_pump_cannot_take_keeps_it_open_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("efficiency above 100 %") << "pump_efficiency" << "150"
                                            << "Efficiency (%) must be above 0 % and at most 100 %.";
    QTest::newRow("service margin below 1") << "service_margin" << "0.9" << "Service margin must be 1 or more.";
    QTest::newRow("suction pressure left empty") << "suction_pressure" << "" << "Suction pressure (kPa abs) is needed.";
    QTest::newRow("a curve's flow without its head") << "design_flow" << "5"
                                                    << "The curve needs both its design flow and its design head, or neither.";
  }
  void a_value_the_pump_cannot_take_keeps_it_open() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, error);
    with_dialog([&](QDialog* dialog) {
      find<QCheckBox>(*dialog, "has_pump")->setChecked(true);
      type_over(find<QLineEdit>(*dialog, field), text);
      click_button(*dialog, "pump_ok");
      QVERIFY(dialog->isVisible());
      QCOMPARE(find<QLabel>(*dialog, "pump_error")->text(), error);
    });
    QVERIFY(!window().pump());
  }

  // In I-P the pressures are psia and the heads feet; OK without an edit keeps
  // the SI numbers exactly, though their texts are rounded.
  void values_shown_and_not_edited_keep_their_si_numbers() {
    pick_segment(window(), "units", "I-P");
    calc::pump_case pump;
    pump.suction_pressure = 100219.2;
    pump.suction_level = 1.2466;
    pump.efficiency = 0.7;
    window().set_pump(pump);
    with_dialog([](QDialog* dialog) {
      QCOMPARE(find<QLineEdit>(*dialog, "pump_efficiency")->text(), "70");
      QVERIFY(find<QLineEdit>(*dialog, "suction_pressure")->accessibleName().contains("psia"));
      click_button(*dialog, "pump_ok");
    });
    QVERIFY(window().pump() == pump);
  }
};

BRIVANT_QTEST_SUITE(pump_dialog)
#include "pump_dialog_test.moc"
