#include "ui/window_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include "brivant/build_facts.h"
#include "calc/fluid_properties.h"
#include "calc/tables.h"
#include "ui/case_keeping.h"
#include "ui/chart_opening.h"
#include "ui/handler_guard.h"
#include "ui/line_details_opening.h"
#include "ui/pump_dialog.h"
#include "ui/pipe.h"
#include "documents/qt_text.h"
#include "ui/segmented_selector.h"
#include "ui/sheet_saving.h"
#include "ui/sizes_opening.h"
#include "ui/update_banner.h"

namespace brivant::ui {

namespace {

// An action named `name` (for tests and the screenshots) that runs `act` guarded.
QAction* item(QMenu* menu, const QString& text, const QString& name, const QKeySequence& keys,
              std::function<void()> act) {
  auto* action = menu->addAction(text);
  action->setObjectName(name);
  action->setShortcut(keys);
  QObject::connect(action, &QAction::triggered, menu, guarded<bool>("menu", [act = std::move(act)](bool) { act(); }));
  return action;
}

// Two checkable items that choose the segments of `selector`, and show its choice.
void choice_items(QMenu* menu, segmented_selector& selector, const QStringList& segments, const QString& prefix) {
  auto* group = new QActionGroup(menu);
  for (const QString& segment : segments) {
    auto* action = item(menu, segment, prefix + segment, {}, [&selector, segment] { selector.choose(segment); });
    action->setCheckable(true);
    group->addAction(action);
  }
  // The header's selector can change the choice too: the menu shows it as it opens.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [group, &selector] {
    for (auto* action : group->actions()) action->setChecked(action->text() == selector.choice());
  });
}

void show_about(QWidget* window) {
  const QString licences = QDir::toNativeSeparators(pipe::asset_path("licenses"));
  QMessageBox about(QMessageBox::NoIcon, "About Brivant",
                    "<b>Brivant " + qt_text(VERSION) + "</b><br>Pipe sizing by Darcy\u2013Weisbach and Hazen-Williams.",
                    QMessageBox::Ok, window);
  about.setObjectName("about_box");
  QString coolprop = "CoolProp";
  try {
    coolprop = qt_text(calc::coolprop().source_version());
  } catch (const calc::property_error&) {
    // The version is a courtesy; the box says the library's name alone.
  }
  about.setInformativeText("Fluid properties: " + coolprop +
                           ".\nUser interface: Qt " + qVersion() +
                           ".\nThe licences of CoolProp and of what is built into the program are shipped in \"" +
                           licences + "\".");
  about.exec();
}

void fill_recent(QMenu* recent, case_keeper& cases) {
  recent->clear();
  const QStringList files = cases.recent_files();
  if (files.isEmpty()) recent->addAction("No recent cases")->setEnabled(false);
  for (int i = 0; i < files.size(); ++i) {
    const QString& path = files[i];
    item(recent, QString("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)), QString("recent_%1").arg(i + 1), {},
         [&cases, path] { cases.open_recent(path); });
  }
}

}  // namespace

void build_window_menus(pipe& window, const window_menu_ways& ways) {
  QMenuBar* bar = window.menuBar();
  bar->setObjectName("menu_bar");
  case_keeper& cases = ways.cases;

  QMenu* file = bar->addMenu("&File");
  file->setObjectName("file_menu");
  item(file, "&New", "new_case", QKeySequence::New, [&cases] { cases.new_case(); });
  item(file, "&Open\u2026", "open_case", QKeySequence::Open, [&cases] { cases.open(); });
  QMenu* recent = file->addMenu("Open &Recent");
  recent->setObjectName("recent_menu");
  recent->menuAction()->setObjectName("recent_menu");
  QObject::connect(recent, &QMenu::aboutToShow, recent, [recent, &cases] { fill_recent(recent, cases); });
  fill_recent(recent, cases);
  item(file, "&Save", "save_case", QKeySequence::Save, [&cases] { cases.save(); });
  item(file, "Save &As\u2026", "save_case_as", QKeySequence::SaveAs, [&cases] { cases.save_as(); });
  file->addSeparator();
  item(file, SAVE_SHEET_TEXT, "menu_save_calc_sheet", SAVE_SHEET_KEYS, ways.save_calc_sheet);
  item(file, "&Export chart\u2026", "menu_export_chart", {}, ways.export_chart);
  file->addSeparator();
  item(file, "&Quit", "quit", QKeySequence::Quit, [&window] { window.close(); });

  QMenu* view = bar->addMenu("&View");
  view->setObjectName("view_menu");
  item(view, "&Chart", "menu_show_chart", SHOW_CHART_KEYS, ways.show_chart);
  item(view, SHOW_SIZES_TEXT, "menu_show_sizes", SHOW_SIZES_KEYS, ways.show_sizes);
  item(view, LINE_DETAILS_TEXT, "menu_line_details", LINE_DETAILS_KEYS, ways.line_details);
  item(view, PUMP_TEXT, "menu_pump", {}, ways.pump);
  view->addSeparator();
  choice_items(view, ways.appearance, {"Light", "Dark"}, "appearance_");
  view->addSeparator();
  choice_items(view, ways.units, {qt_text(calc::METRIC), qt_text(calc::IMPERIAL)}, "units_");

  QMenu* help = bar->addMenu("&Help");
  help->setObjectName("help_menu");
  item(help, "&About Brivant", "about", {}, [&window] { show_about(&window); });
  item(help, "Check for &updates", "check_updates", {}, [&updates = ways.updates] { updates.check_for_updates_asked(); });
}

}  // namespace brivant::ui
