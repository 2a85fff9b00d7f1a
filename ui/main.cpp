// The program's entry point: one window and the toolkit's main loop, with
// CoolProp's fluid library built in the background from the start. A case file
// given on the command line (`brivant FILE`) is opened; without one, the form a
// crash left unsaved is offered.
#include <QApplication>
#include <filesystem>

#include "brivant/build_facts.h"
#include "platform/executable_path.h"
#include "platform/path_text.h"
#include "ui/appearance.h"
#include "ui/fluid_library_load.h"
#include "ui/pipe.h"
#include "ui/window_start.h"

int main(int argc, char** argv) {
  // A packaged installation on Windows keeps Qt's plugins (the platform plugin
  // above all) in its support folder, which the update replaces with the
  // executable; the toolkit must know before the application starts.
  const auto support = brivant::platform::executable_path().parent_path() / brivant::SUPPORT_FOLDER;
  if (std::filesystem::is_directory(support)) {
    QCoreApplication::addLibraryPath(QString::fromStdString(brivant::platform::utf8_text(support)));
  }
  QApplication application(argc, argv);
  QApplication::setStyle(brivant::ui::APPEARANCE_STYLE);
  // The light appearance from the start, as the appearance selector shows it: on
  // Windows the application's first palette is the system's, which a switch to
  // dark and back to light would not give back.
  brivant::ui::set_appearance_mode("light");
  const brivant::ui::fluid_library_load load;
  brivant::ui::pipe window;
  QObject::connect(&load, &brivant::ui::fluid_library_load::loaded, &window, &brivant::ui::pipe::coolprop_loaded);
  // Qt reads the command line as the system gives it (on Windows as UTF-16, so a
  // path beyond ASCII arrives whole).
  brivant::ui::start_window(window, QApplication::arguments());
  return QApplication::exec();
}
