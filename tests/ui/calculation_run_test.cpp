// A calculation run from each trigger, the window's reports against the batch
// calculation for the same form, and the failure paths of a run.
#include <QTest>
#include <memory>

#include "calc/calculation_run.h"
#include "calc/darcy.h"
#include "calc/fluid_properties.h"
#include "qtest_suite.h"
#include "window_driver.h"

using namespace brivant;
using namespace brivant::ui::testing;

namespace {

calc::result_texts batch(const calc::form_state& form) { return calc::calculate(form, calc::coolprop()); }

void expect_reports(const QWidget& window, const calc::result_texts& expected) {
  QCOMPARE(box_text(window, "text_output").toStdString(), expected.text_output);
  QCOMPARE(box_text(window, "hazen_text_output").toStdString(), expected.hazen_text_output);
}

}  // namespace

class calculation_run : public QObject {
  Q_OBJECT
  std::unique_ptr<shown_window> shown;

 private slots:
  void init() { shown = std::make_unique<shown_window>(); }
  void cleanup() { shown.reset(); }

  void every_trigger_computes_both_panels_data() {
    QTest::addColumn<QString>("trigger");
    QTest::newRow("Darcy Calculate") << "calc";
    QTest::newRow("Hazen Calculate") << "hazen_calc";
    QTest::newRow("Return in a value field") << "hazen_second_entry";
    QTest::newRow("Return in a result box") << "text_output";
    QTest::newRow("Return on a selector") << "combo_fluid";
  }

  void every_trigger_computes_both_panels() {
    QFETCH(QString, trigger);
    QWidget* widget = find<QWidget>(shown->window, trigger);
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
      QTest::mouseClick(button, Qt::LeftButton);
    } else {
      widget->setFocus();
      QTest::keyClick(widget, Qt::Key_Return);
    }
    const calc::result_texts expected = batch(calc::form_state{});
    QVERIFY(!expected.text_output.empty() && !expected.hazen_text_output.empty());
    expect_reports(shown->window, expected);
  }

  void typing_and_picking_start_no_run() {
    auto& window = shown->window;
    type_over(field(window, "first_entry"), "80");
    QTest::keyClick(field(window, "first_entry"), Qt::Key_Tab);
    pick(menu(window, "combo_fluid"), "Methanol");
    pick(menu(window, "combo"), "Copper");
    pick(menu(window, "combo1"), "Velocity (m/s)");
    pick(menu(window, "hazen_combo"), "Brass");
    pick(menu(window, "hazen_combo2"), "Pressure Drop (m)");
    QVERIFY(box_text(window, "text_output").isEmpty());
    QVERIFY(box_text(window, "hazen_text_output").isEmpty());
  }

  void edited_form_reports_like_the_batch_tool() {
    auto& window = shown->window;
    pick(menu(window, "combo_fluid"), "Ethanol");
    type_over(field(window, "temp"), "40");
    pick(menu(window, "combo"), "Steel");
    pick(menu(window, "combo2"), "Velocity (m/s)");
    type_over(field(window, "second_entry"), "2.5");
    type_over(field(window, "length"), "12");
    pick(menu(window, "hazen_combo"), "Cast Iron");
    pick(menu(window, "hazen_combo1"), "Pressure Drop (m)");
    type_over(field(window, "hazen_first_entry"), "0.3");
    click_button(window, "hazen_calc");

    calc::form_state form;
    form.combo_fluid = "Ethanol";
    form.temp = "40";
    form.entry_roughness = "0.045";
    form.combo2 = "Velocity (m/s)";
    form.second_entry = "2.5";
    form.length = "12";
    form.hazen_combo = "Cast Iron";
    form.hazen_combo1 = "Pressure Drop (m)";
    form.hazen_first_entry = "0.3";
    QCOMPARE(all_texts(window.form()), all_texts(form));
    expect_reports(window, batch(form));
  }

  // A snapshot that cannot be taken leaves both boxes empty and is reported on
  // standard error; the window stays usable.
  void failed_snapshot_empties_both_boxes_data() {
    QTest::addColumn<QString>("emptied");
    QTest::addColumn<QString>("typed");  // what the field holds then
    QTest::newRow("Darcy length") << "length" << "";
    QTest::newRow("Hazen length") << "hazen_length" << "";
    QTest::newRow("temperature as a point") << "temp" << ".";
    // 0 °C is a hair below the melting line that CoolProp draws for water at 1 atm.
    QTest::newRow("temperature without properties") << "temp" << "0";
  }

  void failed_snapshot_empties_both_boxes() {
    QFETCH(QString, emptied);
    QFETCH(QString, typed);
    auto& window = shown->window;
    click_button(window, "calc");
    const QString kept = field(window, emptied)->text();
    type_over(field(window, emptied), typed);
    {
      captured_stderr report;
      click_button(window, "calc");
      QVERIFY2(report.text().find("Exception in event handler calculate") != std::string::npos, report.text().c_str());
    }
    QVERIFY(box_text(window, "text_output").isEmpty());
    QVERIFY(box_text(window, "hazen_text_output").isEmpty());

    type_over(field(window, emptied), kept);
    field(window, "first_entry")->setFocus();
    QTest::keyClick(field(window, "first_entry"), Qt::Key_Return);
    expect_reports(window, batch(calc::form_state{}));
  }

  void solver_failures_stay_in_their_own_box() {
    auto& window = shown->window;
    type_over(field(window, "first_entry"), "");
    pick(menu(window, "hazen_combo2"), "Diameter (mm)");
    click_button(window, "calc");
    calc::form_state form;
    form.first_entry = "";
    form.hazen_combo2 = "Diameter (mm)";
    const calc::result_texts expected = batch(form);
    QVERIFY(!expected.text_output.empty());
    QCOMPARE(expected.hazen_text_output, std::string(calc::SAME_PROPERTY_MESSAGE));
    expect_reports(window, expected);
  }
};

BRIVANT_QTEST_SUITE(calculation_run)
#include "calculation_run_test.moc"
