// The self-update of the window: the version check and its notice, the download and
// the hand-over. Not built yet: no check starts, so the notice stays hidden.
#include "ui/pipe.h"

namespace brivant::ui {

void pipe::start_update_check() {}

void pipe::check_for_updates() {}

void pipe::show_update_ui(const QString&) {}

void pipe::start_update() {}

void pipe::download_logic(std::string) {}

void pipe::finalize_update() {}

}  // namespace brivant::ui
