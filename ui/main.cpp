// The program's entry point: one window and the toolkit's main loop.
#include <QApplication>
#include <QTimer>

#include "calc/fluid_properties.h"
#include "calc/tables.h"
#include "ui/appearance.h"
#include "ui/handler_guard.h"
#include "ui/pipe.h"

namespace {

// CoolProp's first load (an embedded interpreter importing CoolProp) takes most of a
// second; paying it with one look-up right after the window is shown keeps the
// first Calculate quick, without a thread (CoolProp must stay on this one).
void warm_up_fluid_properties() {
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
  QTimer::singleShot(0, &window, brivant::ui::guarded("warm_up_fluid_properties", [] { warm_up_fluid_properties(); }));
  return application.exec();
}
