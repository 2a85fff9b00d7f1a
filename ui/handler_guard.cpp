#include "ui/handler_guard.h"

#include <iostream>

namespace brivant::ui {

void report_failed_handler(std::string_view handler, std::string_view message) {
  std::cerr << "Exception in event handler " << handler << ":\n" << message << std::endl;
}

}  // namespace brivant::ui
