// The program's entry point: one window and the toolkit's main loop.
#include <QApplication>
#include <QScopeGuard>

#include "calc/fluid_properties.h"
#include "calc/tables.h"
#include "ui/after_first_paint.h"
#include "ui/appearance.h"
#include "ui/handler_guard.h"
#include "ui/pipe.h"

namespace {

// CoolProp's first load (an embedded interpreter importing CoolProp, then its fluid
// library on the first look-up) takes seconds. Paying it once the window is on the
// screen, while the user reads the form, keeps the first Calculate quick, without a
// thread (CoolProp must stay on the thread of the calculation runs). The window
// cannot answer while it loads, so the pointer says so.
void warm_up_fluid_properties() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto restore_cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  auto& properties = brivant::calc::coolprop();
  properties.density("Water", 293.15, brivant::calc::P);
  properties.viscosity("Water", 293.15, brivant::calc::P);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setStyle(brivant::ui::APPEARANCE_STYLE);
  brivant::ui::pipe window;
  window.show();
  brivant::ui::run_after_first_paint(
      &window, brivant::ui::guarded("warm_up_fluid_properties", [] { warm_up_fluid_properties(); }));
  return application.exec();
}
