// The Metric ⇄ I-P switch through the unit selector: every value and label
// converted with the switch's own factors, then a run in the new unit system.
#include <QLabel>
#include <QTest>
#include <map>
#include <memory>

#include "calc/report_text.h"
#include "calc/fluid_properties.h"
#include "calc/number_text.h"
#include "calc/tables.h"
#include "qtest_suite.h"
#include "ui/fault_mark.h"
#include "documents/qt_text.h"
#include "ui/segmented_selector.h"
#include "window_driver.h"

using namespace brivant;
using namespace brivant::ui::testing;

namespace {

QString label_text(const QWidget& window, const QString& name) { return find<QLabel>(window, name)->text(); }
QString text(const QWidget& window, const QString& name) { return field(window, name)->text(); }
QString shown(const QWidget& window, const QString& name) { return menu(window, name)->shown_text(); }

QStringList offered(const QWidget& window, const QString& name) {
  QStringList labels;
  for (int i = 0; i < menu(window, name)->count(); ++i) labels << menu(window, name)->itemText(i);
  return labels;
}

report_texts batch(const ui::pipe& window) { return reports_of(window.form()); }

}  // namespace

class unit_switch : public QObject {
  Q_OBJECT
  std::unique_ptr<shown_window> started;
  ui::pipe& window() const { return started->window; }

  // The starting form after a switch to I-P, with the field `name` holding `kept`.
  void expect_starting_form_in_imperial_but(const QString& name, const QString& kept) const {
    const std::map<QString, QString> values{{"temp", "68.00"},
                                            {"first_entry", "1.969"},
                                            {"second_entry", "15.850"},
                                            {"length", "3.281"},
                                            {"hazen_first_entry", "1.969"},
                                            {"hazen_second_entry", "15.850"},
                                            {"hazen_length", "3.281"}};
    for (const auto& [field_name, value] : values) {
      QCOMPARE(text(window(), field_name), field_name == name ? kept : value);
    }
    QCOMPARE(label_text(window(), "temp_lbl"), QString("Temperature (F)"));
    QCOMPARE(label_text(window(), "roughness_lbl"), QString("Roughness (in)"));
    for (const QString prefix : {"", "hazen_"}) {
      QCOMPARE(shown(window(), prefix + "combo1"), QString("Diameter (in)"));
      QCOMPARE(shown(window(), prefix + "combo2"), QString("Flow Rate (gpm)"));
      QCOMPARE(offered(window(), prefix + "combo1"), ui::property_labels(calc::IMPERIAL));
      QCOMPARE(offered(window(), prefix + "combo2"), ui::property_labels(calc::IMPERIAL));
      QCOMPARE(label_text(window(), prefix + "length_lbl"), QString("Length (ft)"));
    }
    QCOMPARE(window().form().universal_unit, std::string(calc::IMPERIAL));
  }

 private slots:
  void init() { started = std::make_unique<shown_window>(); }
  void cleanup() { started.reset(); }

  void starting_form_into_imperial() {
    pick_segment(window(), "units", "I-P");
    QCOMPARE(label_text(window(), "temp_lbl"), QString("Temperature (F)"));
    QCOMPARE(text(window(), "temp"), QString("68.00"));
    QCOMPARE(label_text(window(), "roughness_lbl"), QString("Roughness (in)"));
    QCOMPARE(calc::read_number(text(window(), "entry_roughness").toStdString(), "roughness"), 5.91e-05);
    QVERIFY(field(window(), "entry_roughness")->isReadOnly());
    for (const QString prefix : {"", "hazen_"}) {
      QCOMPARE(shown(window(), prefix + "combo1"), QString("Diameter (in)"));
      QCOMPARE(text(window(), prefix + "first_entry"), QString("1.969"));
      QCOMPARE(shown(window(), prefix + "combo2"), QString("Flow Rate (gpm)"));
      QCOMPARE(text(window(), prefix + "second_entry"), QString("15.850"));
      QCOMPARE(label_text(window(), prefix + "length_lbl"), QString("Length (ft)"));
      QCOMPARE(text(window(), prefix + "length"), QString("3.281"));
      QCOMPARE(offered(window(), prefix + "combo1"), ui::property_labels(calc::IMPERIAL));
      QCOMPARE(offered(window(), prefix + "combo2"), ui::property_labels(calc::IMPERIAL));
    }
    QCOMPARE(window().form().universal_unit, std::string(calc::IMPERIAL));
    const report_texts expected = batch(window());
    QVERIFY(!expected.text_output.empty());
    QCOMPARE(box_text(window(), "text_output").toStdString(), expected.text_output);
    QCOMPARE(box_text(window(), "hazen_text_output").toStdString(), expected.hazen_text_output);
  }

  void there_and_back_again() {
    pick_segment(window(), "units", "I-P");
    pick_segment(window(), "units", "Metric");
    QCOMPARE(label_text(window(), "temp_lbl"), QString("Temperature (C)"));
    QCOMPARE(text(window(), "temp"), QString("20.00"));
    QCOMPARE(label_text(window(), "roughness_lbl"), QString("Roughness (mm)"));
    QCOMPARE(text(window(), "entry_roughness"), QString("0.0015"));
    for (const QString prefix : {"", "hazen_"}) {
      QCOMPARE(shown(window(), prefix + "combo1"), QString("Diameter (mm)"));
      QCOMPARE(text(window(), prefix + "first_entry"), QString("50.013"));
      QCOMPARE(text(window(), prefix + "second_entry"), QString("1.000"));
      QCOMPARE(label_text(window(), prefix + "length_lbl"), QString("Length (m)"));
      QCOMPARE(text(window(), prefix + "length"), QString("1.000"));
      QCOMPARE(offered(window(), prefix + "combo2"), ui::property_labels(calc::METRIC));
    }
    QCOMPARE(box_text(window(), "text_output").toStdString(), batch(window()).text_output);
  }

  // Each selector's pair is converted by itself, also when both name one property.
  void property_pairs_data() {
    QTest::addColumn<QString>("label1");
    QTest::addColumn<QString>("value1");
    QTest::addColumn<QString>("label2");
    QTest::addColumn<QString>("value2");
    QTest::addColumn<QString>("new_label1");
    QTest::addColumn<QString>("new_value1");
    QTest::addColumn<QString>("new_label2");
    QTest::addColumn<QString>("new_value2");
    QTest::newRow("one property twice") << "Diameter (mm)" << "50" << "Diameter (mm)" << "80" << "Diameter (in)"
                                        << "1.969" << "Diameter (in)" << "3.150";
    QTest::newRow("velocity and head") << "Velocity (m/s)" << "1" << "Pressure Drop (m)" << "1" << "Velocity (fpm)"
                                       << "196.850" << "Pressure Drop (in)" << "39.370";
    QTest::newRow("selectors swapped") << "Flow Rate (l/s)" << "2" << "Diameter (mm)" << "25.4" << "Flow Rate (gpm)"
                                       << "31.701" << "Diameter (in)" << "1.000";
  }

  void property_pairs() {
    QFETCH(QString, label1);
    QFETCH(QString, value1);
    QFETCH(QString, label2);
    QFETCH(QString, value2);
    QFETCH(QString, new_label1);
    QFETCH(QString, new_value1);
    QFETCH(QString, new_label2);
    QFETCH(QString, new_value2);
    for (const QString prefix : {"", "hazen_"}) {
      pick(menu(window(), prefix + "combo1"), label1);
      type_over(field(window(), prefix + "first_entry"), value1);
      pick(menu(window(), prefix + "combo2"), label2);
      type_over(field(window(), prefix + "second_entry"), value2);
    }
    pick_segment(window(), "units", "I-P");
    for (const QString prefix : {"", "hazen_"}) {
      QCOMPARE(shown(window(), prefix + "combo1"), new_label1);
      QCOMPARE(text(window(), prefix + "first_entry"), new_value1);
      QCOMPARE(shown(window(), prefix + "combo2"), new_label2);
      QCOMPARE(text(window(), prefix + "second_entry"), new_value2);
    }
    if (label1 == label2) {
      QCOMPARE(box_text(window(), "text_output").toStdString(), std::string(calc::SAME_PROPERTY_MESSAGE));
    }
  }

  // The roughness comes from the table in the new unit system, never from the text.
  void roughness_of_the_chosen_material_data() {
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("locked");
    QTest::newRow("Steel") << "Steel" << "" << "0.001772" << true;
    QTest::newRow("Other with a typed roughness") << "Other" << "0.7" << "0.019685" << false;
  }

  void roughness_of_the_chosen_material() {
    QFETCH(QString, material);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, locked);
    pick(menu(window(), "combo"), material);
    if (!typed.isEmpty()) type_over(field(window(), "entry_roughness"), typed);
    pick_segment(window(), "units", "I-P");
    QCOMPARE(text(window(), "entry_roughness"), shown);
    QCOMPARE(field(window(), "entry_roughness")->isReadOnly(), locked);
  }

  // A value that cannot be read stays as it stands, and everything else is
  // converted: every label and list names I-P. The run then names the field, in
  // its panel's box, or cannot take its snapshot at all.
  void unreadable_value_stays_the_rest_converts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unreadable");
    QTest::addColumn<bool>("snapshot_fails");
    QTest::newRow("empty first_entry") << "first_entry" << "" << false;
    QTest::newRow("lone point in second_entry") << "second_entry" << "." << false;
    QTest::newRow("empty hazen_first_entry") << "hazen_first_entry" << "" << false;
    QTest::newRow("lone point in hazen_second_entry") << "hazen_second_entry" << "." << false;
    QTest::newRow("empty temperature") << "temp" << "" << true;
    QTest::newRow("empty length") << "length" << "" << true;
    QTest::newRow("lone point in hazen_length") << "hazen_length" << "." << true;
  }

  void unreadable_value_stays_the_rest_converts() {
    QFETCH(QString, name);
    QFETCH(QString, unreadable);
    QFETCH(bool, snapshot_fails);
    type_over(field(window(), name), unreadable);
    captured_stderr report;
    pick_segment(window(), "units", "I-P");
    expect_starting_form_in_imperial_but(name, unreadable);
    if (snapshot_fails) {
      QVERIFY(box_text(window(), "text_output").isEmpty());
      QVERIFY(box_text(window(), "hazen_text_output").isEmpty());
      QVERIFY(find<ui::fault_mark>(window(), "fault_mark")->isVisible());
      QVERIFY2(report.text().empty(), report.text().c_str());
    } else {
      const report_texts expected = batch(window());
      const std::string& own_box = name.startsWith("hazen_") ? expected.hazen_text_output : expected.text_output;
      QVERIFY2(own_box.find(" is ") != std::string::npos && own_box.find("Fluid :") == std::string::npos,
               own_box.c_str());
      QCOMPARE(box_text(window(), "text_output").toStdString(), expected.text_output);
      QCOMPARE(box_text(window(), "hazen_text_output").toStdString(), expected.hazen_text_output);
    }
  }

  // Before, an unconverted 50 mm was read as 50 in and switched back to 1270 mm.
  void unreadable_value_leaves_the_others_round_trip() {
    type_over(field(window(), "first_entry"), "");
    pick_segment(window(), "units", "I-P");
    pick_segment(window(), "units", "Metric");
    QCOMPARE(text(window(), "first_entry"), QString(""));
    QCOMPARE(shown(window(), "combo1"), QString("Diameter (mm)"));
    QCOMPARE(text(window(), "second_entry"), QString("1.000"));
    QCOMPARE(text(window(), "hazen_first_entry"), QString("50.013"));
    QCOMPARE(text(window(), "length"), QString("1.000"));
    QCOMPARE(window().form().universal_unit, std::string(calc::METRIC));
  }

  // A converted value too large for a number is not written in either unit: the
  // field is left empty and the Darcy box says why, after the run.
  void value_too_large_once_converted_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("huge");
    QTest::addColumn<QString>("note");
    QTest::newRow("Hazen flow rate") << "hazen_second_entry" << "2e307"
                                     << "The value 2e307 in the Flow Rate (l/s) field of the Hazen-Williams panel is "
                                        "too large for a number in Flow Rate (gpm): the switch left the field empty. "
                                        "Enter the value again.";
    QTest::newRow("Darcy length") << "length" << "1e308"
                                  << "The value 1e308 in the length field of the Darcy\u2013Weisbach panel is too "
                                     "large for a number in Length (ft): the switch left the field empty. Enter the "
                                     "value again.";
    QTest::newRow("temperature") << "temp" << "1e308"
                                 << "The value 1e308 in the temperature field is too large for a number in "
                                    "Temperature (F): the switch left the field empty. Enter the value again.";
  }

  void value_too_large_once_converted() {
    QFETCH(QString, name);
    QFETCH(QString, huge);
    QFETCH(QString, note);
    paste_over(field(window(), name), huge);  // typing "1e" alone would be refused
    captured_stderr report;
    pick_segment(window(), "units", "I-P");
    expect_starting_form_in_imperial_but(name, "");
    QCOMPARE(box_text(window(), "text_output"), note);
  }

  // Below 32 °F the Celsius text would be negative: the rule refuses it, the field
  // stays empty, and the run cannot take its snapshot. (Ethanol, as CoolProp gives
  // water no properties at 0 °C, a hair below its melting line.)
  void fahrenheit_into_celsius_data() {
    QTest::addColumn<QString>("fahrenheit");
    QTest::addColumn<QString>("celsius");
    QTest::newRow("below freezing") << "20" << "";
    QTest::newRow("just below freezing") << "31.995" << "-0.00";
    QTest::newRow("freezing") << "32" << "0.00";
  }

  void fahrenheit_into_celsius() {
    QFETCH(QString, fahrenheit);
    QFETCH(QString, celsius);
    pick(menu(window(), "combo_fluid"), "Ethanol");
    pick_segment(window(), "units", "I-P");
    type_over(field(window(), "temp"), fahrenheit);
    captured_stderr report;
    pick_segment(window(), "units", "Metric");
    QCOMPARE(text(window(), "temp"), celsius);
    QCOMPARE(text(window(), "first_entry"), QString("50.013"));
    QCOMPARE(text(window(), "hazen_length"), QString("1.000"));
    QCOMPARE(box_text(window(), "text_output").isEmpty(), celsius.isEmpty());
    QCOMPARE(box_text(window(), "hazen_text_output").isEmpty(), celsius.isEmpty());
    QCOMPARE(find<ui::fault_mark>(window(), "fault_mark")->marked_field() == field(window(), "temp"), celsius.isEmpty());
    QVERIFY2(report.text().empty(), report.text().c_str());
  }

  void chosen_unit_again_converts_nothing() {
    pick_segment(window(), "units", "Metric");
    QCOMPARE(text(window(), "temp"), QString("20"));
    QCOMPARE(label_text(window(), "length_lbl"), QString("Length (m) : "));
    QVERIFY(box_text(window(), "text_output").isEmpty());
  }
};

BRIVANT_QTEST_SUITE(unit_switch)
#include "unit_switch_test.moc"
