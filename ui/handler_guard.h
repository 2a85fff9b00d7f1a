#pragma once
// Qt's event dispatch must never see an exception. Every handler of the window runs
// through guarded(): a failure that leaves the handler body is written to standard
// error, as the toolkit's report of a failed event handler, and the event loop and
// the window carry on.
#include <exception>
#include <string_view>
#include <utility>

namespace brivant::ui {

// Writes the report of a failed handler to standard error.
void report_failed_handler(std::string_view handler, std::string_view message);

// A callable for QObject::connect that runs `body` with the signal's arguments of
// types `Args` and reports, instead of passing on, whatever it throws. `handler`
// names it in the report and must outlive the connection (a string literal).
template <class... Args, class Body>
auto guarded(std::string_view handler, Body body) {
  return [handler, body = std::move(body)](Args... args) {
    try {
      body(args...);
    } catch (const std::exception& failure) {
      report_failed_handler(handler, failure.what());
    } catch (...) {
      report_failed_handler(handler, "an unknown failure");
    }
  };
}

}  // namespace brivant::ui
