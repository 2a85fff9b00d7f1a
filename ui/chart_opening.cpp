#include "ui/chart_opening.h"

#include <QPointer>

#include "calc/fluid_properties.h"
#include "documents/chart_figures.h"
#include "ui/chart_window.h"
#include "ui/handler_guard.h"
#include "ui/pipe.h"
#include "ui/result_box_menu.h"

namespace brivant::ui {

namespace {

// Opens the one chart window and keeps it on the main window's last run.
class chart_opener : public QObject {
 public:
  explicit chart_opener(pipe& window) : QObject(&window), window_(window) {
    connect(&window, &pipe::run_finished, this, guarded("follow the run in the charts", [this] { follow_run(); }));
  }

  void open() {
    if (chart_ == nullptr) chart_ = new chart_window(&window_);
    // A closed window did not follow the runs (follow_run); it catches up here.
    if (!chart_->isVisible()) chart_->show_charts(charts_now());
    chart_->show();
    chart_->raise();
    chart_->activateWindow();
  }

  void export_shown() {
    open();
    chart_->ask_and_export();
  }

 private:
  // The charts draw the last run's result, whatever the form holds since. They
  // are sampled again only for a window on the screen, not for every run made
  // while it is closed.
  void follow_run() {
    if (chart_ != nullptr && chart_->isVisible()) chart_->show_charts(charts_now());
  }

  run_charts charts_now() const {
    const auto& result = window_.last_result();
    return result ? charts_of_run(*result, calc::coolprop()) : charts_before_any_run();
  }

  pipe& window_;
  QPointer<chart_window> chart_;
};

}  // namespace

chart_ways offer_chart_window(pipe& window, result_box_menu& menu) {
  auto* opener = new chart_opener(window);
  menu.add_item(SHOW_CHART_TEXT, "show_chart", [opener] { opener->open(); });
  return {[opener] { opener->open(); }, [opener] { opener->export_shown(); }};
}

}  // namespace brivant::ui
