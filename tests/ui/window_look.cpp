// Screenshots of the window after a Calculate, in the light and the dark appearance,
// for checking the look by eye: the PNG files go into the folder given as argument.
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
  return 0;
}
