#include "ui/line_details_opening.h"

#include "ui/handler_guard.h"
#include "ui/line_details_dialog.h"
#include "ui/pipe.h"
#include "ui/result_box_menu.h"

namespace brivant::ui {

namespace {

void open_line_details(pipe& window) {
  line_details_dialog dialog(window.line(), window.form_units(), &window);
  if (dialog.exec() == QDialog::Accepted) window.set_line(dialog.values());
}

}  // namespace

std::function<void()> offer_line_details(pipe& window, result_box_menu& menu) {
  menu.add_item(LINE_DETAILS_TEXT, "line_details", [&window] { open_line_details(window); });
  return [&window] { open_line_details(window); };
}

}  // namespace brivant::ui
