// The numeric rule on the real value fields: typing, inserting, pasting and deleting
// are each judged as the whole text they would leave.
#include <QTest>
#include <memory>

#include "qtest_suite.h"
#include "window_driver.h"

using namespace brivant;
using namespace brivant::ui::testing;

class numeric_rule : public QObject {
  Q_OBJECT
  std::unique_ptr<shown_window> shown;

  ui::value_field* emptied(const QString& name) {
    ui::value_field* value = field(shown->window, name);
    type_over(value, "");
    return value;
  }

 private slots:
  void init() { shown = std::make_unique<shown_window>(); }
  void cleanup() { shown.reset(); }

  // Keys typed one by one into an emptied field; refused keys change nothing.
  void typing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("decimal") << "first_entry" << "12.5" << "12.5";
    QTest::newRow("lone point") << "first_entry" << "." << ".";
    QTest::newRow("leading point") << "first_entry" << ".5" << ".5";
    QTest::newRow("trailing point") << "first_entry" << "5." << "5.";
    QTest::newRow("minus into empty") << "first_entry" << "-" << "";
    QTest::newRow("minus before digit") << "second_entry" << "-1" << "1";
    QTest::newRow("negative fraction") << "length" << "-0.5" << "0.5";
    QTest::newRow("negative temperature") << "temp" << "-5" << "5";
    QTest::newRow("plus alone") << "hazen_first_entry" << "+" << "";
    QTest::newRow("second point") << "hazen_second_entry" << "1.2.3" << "1.23";
    QTest::newRow("exponent letter") << "hazen_length" << "1e" << "1";
    QTest::newRow("exponent typed in order") << "first_entry" << "1e5" << "15";
    QTest::newRow("letters") << "first_entry" << "abc" << "";
    QTest::newRow("letter after digit") << "first_entry" << "5a" << "5";
    QTest::newRow("blank") << "first_entry" << "1 2" << "12";
    QTest::newRow("comma") << "first_entry" << "1,5" << "15";
  }

  void typing() {
    QFETCH(QString, name);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    ui::value_field* value = emptied(name);
    QTest::keyClicks(value, keys);
    QCOMPARE(value->text(), shown);
  }

  // A key typed at a cursor position inside an existing text.
  void inserting_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shown");
    QTest::newRow("exponent between digits") << "13" << 1 << "e" << "1e3";
    QTest::newRow("minus before zero") << "0" << 0 << "-" << "-0";
    QTest::newRow("minus before zero point zero") << "0.0" << 0 << "-" << "-0.0";
    QTest::newRow("minus before one") << "1" << 0 << "-" << "1";
    QTest::newRow("minus before half") << "0.5" << 0 << "-" << "0.5";
    QTest::newRow("exponent sign") << "1e3" << 2 << "-" << "1e-3";
    QTest::newRow("exponent at the end") << "13" << 2 << "e" << "13";
  }

  void inserting() {
    QFETCH(QString, start);
    QFETCH(int, cursor);
    QFETCH(QString, key);
    QFETCH(QString, shown);
    ui::value_field* value = field(this->shown->window, "first_entry");
    paste_over(value, start);
    value->setCursorPosition(cursor);
    QTest::keyClicks(value, key);
    QCOMPARE(value->text(), shown);
  }

  // The clipboard's text pasted over the field's selected whole text "7".
  void pasting_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("shown");
    QTest::newRow("exponent number") << "1e3" << "1e3";
    QTest::newRow("upper-case exponent with sign") << "2.5E+2" << "2.5E+2";
    QTest::newRow("signed zero") << "-0" << "-0";
    QTest::newRow("negative") << "-1" << "7";
    QTest::newRow("incomplete exponent") << "1e" << "7";
    QTest::newRow("words") << "abc" << "7";
    QTest::newRow("not a number") << "nan" << "7";
    QTest::newRow("infinity") << "inf" << "7";
    QTest::newRow("surrounding blanks") << " 5 " << "7";
  }

  void pasting() {
    QFETCH(QString, clipboard);
    QFETCH(QString, shown);
    ui::value_field* value = field(this->shown->window, "second_entry");
    paste_over(value, "7");
    paste_over(value, clipboard);
    QCOMPARE(value->text(), shown);
  }

  // One deleting key at a cursor position, or over the selected whole text.
  void deleting_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("cursor");  // -1: the whole text selected
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("shown");
    QTest::newRow("leading digit before exponent") << "1e5" << 0 << int(Qt::Key_Delete) << "1e5";
    QTest::newRow("exponent digit") << "1e5" << 3 << int(Qt::Key_Backspace) << "1e5";
    QTest::newRow("whole text") << "1e5" << -1 << int(Qt::Key_Delete) << "";
    QTest::newRow("last digit") << "1.5" << 3 << int(Qt::Key_Backspace) << "1.";
    QTest::newRow("digit before point") << "1.5" << 1 << int(Qt::Key_Backspace) << ".5";
    QTest::newRow("zero after minus") << "-0" << 2 << int(Qt::Key_Backspace) << "-0";
  }

  void deleting() {
    QFETCH(QString, start);
    QFETCH(int, cursor);
    QFETCH(int, key);
    QFETCH(QString, shown);
    ui::value_field* value = field(this->shown->window, "length");
    paste_over(value, start);
    if (cursor < 0) {
      value->selectAll();
    } else {
      value->setCursorPosition(cursor);
    }
    QTest::keyClick(value, Qt::Key(key));
    QCOMPARE(value->text(), shown);
  }
};

BRIVANT_QTEST_SUITE(numeric_rule)
#include "numeric_rule_test.moc"
