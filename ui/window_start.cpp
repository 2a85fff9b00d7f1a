#include "ui/window_start.h"

#include "ui/case_keeping.h"
#include "ui/pipe.h"

namespace brivant::ui {

void start_window(pipe& window, const QStringList& arguments) {
  window.show();
  if (arguments.size() > 1) {
    window.cases().open_file(arguments.at(1));
  } else {
    window.cases().offer_recovery();
  }
}

}  // namespace brivant::ui
