// The fluid menu's "Mixture or solution…" entry and its dialog, through the real
// widgets: a solution or gas mixture chosen there is shown in the menu by its
// readable name and runs with CoolProp's properties; fractions that do not add
// to 100 % keep the dialog open saying so; Cancel leaves the fluid as it was.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "calc/tables.h"
#include "qtest_suite.h"
#include "ui/mixture_dialog.h"
#include "window_driver.h"

using namespace brivant;
using namespace brivant::ui::testing;

class mixture_dialog : public QObject {
  Q_OBJECT
  std::unique_ptr<shown_window> shown;
  ui::pipe& window() const { return shown->window; }

  // Chooses the menu's last entry with the End key, runs `act` on the dialog it
  // opens and closes it with Cancel if `act` left it open. (A click would need
  // the long list's last entry scrolled into view.)
  void with_dialog(const std::function<void(QDialog*)>& act) {
    QTest::keyClick(menu(window(), "combo_fluid"), Qt::Key_End);
    QDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = window().findChild<QDialog*>(ui::MIXTURE_DIALOG)) != nullptr && dialog->isVisible());
    QVERIFY(dialog->isModal());
    act(dialog);
    if (dialog->isVisible()) dialog->reject();
    QTRY_VERIFY(window().findChild<QDialog*>(ui::MIXTURE_DIALOG) == nullptr);  // deleted on close
  }

 private slots:
  void init() { shown = std::make_unique<shown_window>(); }
  void cleanup() { shown.reset(); }

  void the_entry_follows_the_menus_fluids() {
    const auto* fluids = menu(window(), "combo_fluid");
    QCOMPARE(fluids->count(), int(calc::fluids.size()) + 1);
    QCOMPARE(fluids->itemText(fluids->count() - 1), ui::MIXTURE_ENTRY);
  }

  // Ethylene glycol 30 % at 5 °C: CoolProp 8.1.0's 1043.47 kg/m³ (its Python
  // module's PropsSI("D", "T", 278.15, "P", 101325, "INCOMP::MEG-30%")).
  void a_solution_is_named_in_the_menu_and_runs() {
    with_dialog([](QDialog* dialog) {
      find<QComboBox>(*dialog, "mixture_solution")->setCurrentText("Ethylene glycol");
      type_over(find<QLineEdit>(*dialog, "mixture_percent"), "30");
      click_button(*dialog, "mixture_ok");
      QVERIFY(!dialog->isVisible());
    });
    QCOMPARE(menu(window(), "combo_fluid")->shown_text(), QString("Ethylene glycol 30 % (mass)"));
    type_over(field(window(), "temp"), "5");
    click_button(window(), "calc");
    const QString report = box_text(window(), "text_output");
    QVERIFY2(report.startsWith("Fluid : Ethylene glycol 30 % (mass)\n"), qPrintable(report));
    QVERIFY2(report.contains(QString::fromUtf8("Density           : 1043.47 kg/m\u00b3\n")), qPrintable(report));
  }

  void fractions_short_of_100_keep_it_open_and_cancel_changes_nothing() {
    pick(menu(window(), "combo_fluid"), "Ethanol");
    with_dialog([](QDialog* dialog) {
      find<QTabWidget>(*dialog, "mixture_kind")->setCurrentIndex(1);
      type_over(find<QLineEdit>(*dialog, "mixture_components"), "Methane 90 %, Ethane 5 %");
      click_button(*dialog, "mixture_ok");
      QVERIFY(dialog->isVisible());
      const QString error = find<QLabel>(*dialog, "mixture_error")->text();
      QVERIFY2(error.contains("the mole fractions add to 95 %, not 100 %"), qPrintable(error));
      click_button(*dialog, "mixture_cancel");
    });
    QCOMPARE(menu(window(), "combo_fluid")->shown_text(), QString("Ethanol"));
  }

  void a_named_natural_gas_is_picked() {
    with_dialog([](QDialog* dialog) {
      find<QTabWidget>(*dialog, "mixture_kind")->setCurrentIndex(1);
      find<QComboBox>(*dialog, "mixture_named_gas")->setCurrentText("Natural gas (Amarillo)");
      click_button(*dialog, "mixture_ok");
    });
    QCOMPARE(menu(window(), "combo_fluid")->shown_text(), QString("Natural gas (Amarillo)"));
  }
};

BRIVANT_QTEST_SUITE(mixture_dialog)
#include "mixture_dialog_test.moc"
