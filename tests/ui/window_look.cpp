// Screenshots of the window after a Calculate, in the light and the dark appearance,
// for checking the look by eye, and one with the menus' longest texts: the PNG files
// go into the folder given as argument.
#include <QApplication>
#include <QDir>
#include <QTest>

#include "ui/appearance.h"
#include "window_driver.h"

using namespace brivant::ui::testing;

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setStyle(brivant::ui::APPEARANCE_STYLE);
  const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
  shown_window shown;
  click_button(shown.window, "calc");
  const auto save = [&](const QString& name) {
    QTest::qWait(100);  // let the appearance repaint
    return shown.window.grab().save(folder.filePath(name));
  };
  if (!save("window-light.png")) return 1;
  pick_segment(shown.window, "mode_btn", "Dark");
  if (!save("window-dark.png")) return 1;
  // The longest texts of the menus, in I-P, to see that nothing is cut off.
  pick_segment(shown.window, "units", "I-P");
  pick(menu(shown.window, "combo_fluid"), "DimethylEther");
  pick(menu(shown.window, "combo"), "Concrete (Smooth)");
  pick(menu(shown.window, "combo2"), "Pressure Drop (in)");
  pick(menu(shown.window, "hazen_combo"), "Asbestos Cement");
  pick(menu(shown.window, "hazen_combo1"), "Velocity (fpm)");
  click_button(shown.window, "hazen_calc");
  if (!save("window-long-texts.png")) return 1;
  return 0;
}
