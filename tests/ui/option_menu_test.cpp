// The option menu of the toolkit layer: the program shows any text and replaces the
// list without the user's handler running; only a pick runs it.
#include <QSignalSpy>
#include <QTest>

#include "qtest_suite.h"
#include "ui/option_menu.h"
#include "window_driver.h"

using brivant::ui::option_menu;
using brivant::ui::testing::pick;

class option_menu_widget : public QObject {
  Q_OBJECT

 private slots:
  void program_writes_run_no_handler() {
    option_menu menu({"Diameter (mm)", "Flow Rate (l/s)"}, nullptr);
    menu.show();
    QSignalSpy picks(&menu, &option_menu::activated);

    menu.show_text("Flow Rate (l/s)");
    QCOMPARE(menu.shown_text(), QString("Flow Rate (l/s)"));
    menu.show_text("Diameter (in)");  // outside the list
    QCOMPARE(menu.shown_text(), QString("Diameter (in)"));
    menu.replace_list({"Diameter (in)", "Flow Rate (gpm)"});
    QCOMPARE(menu.shown_text(), QString("Diameter (in)"));
    QCOMPARE(menu.currentIndex(), 0);  // now an entry of the list
    QCOMPARE(picks.count(), 0);

    pick(&menu, "Flow Rate (gpm)");
    QCOMPARE(picks.count(), 1);
    QCOMPARE(menu.shown_text(), QString("Flow Rate (gpm)"));
  }

  // A text outside the list (a mixture's name) is the menu's choice: it looks as
  // the same text chosen from a list does, not greyed as an empty menu's hint.
  void a_text_outside_the_list_looks_chosen() {
    const QString name = "Ethylene glycol 30 % (mass)";
    option_menu outside({"Water", "Mixture or solution…"}, nullptr);
    option_menu listed({"Water", name}, nullptr);
    outside.show_text(name);
    listed.show_text(name);
    QCOMPARE(outside.grab().toImage(), listed.grab().toImage());
    QCOMPARE(outside.toolTip(), name);  // wider than the menu: all of it on hovering
    QVERIFY(listed.toolTip().isEmpty());
  }

  void user_cannot_type_a_text() {
    option_menu menu({"PVC", "Steel"}, nullptr);
    QVERIFY(!menu.isEditable());
  }
};

BRIVANT_QTEST_SUITE(option_menu_widget)
#include "option_menu_test.moc"
