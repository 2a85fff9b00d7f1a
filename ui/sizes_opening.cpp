#include "ui/sizes_opening.h"

#include <QPointer>

#include "calc/calc_error.h"
#include "calc/fluid_properties.h"
#include "calc/sizes_table.h"
#include "documents/qt_text.h"
#include "ui/handler_guard.h"
#include "ui/pipe.h"
#include "ui/sizes_window.h"

namespace brivant::ui {

namespace {

// Opens the one sizes window and keeps it on the main window's last run.
class sizes_opener : public QObject {
 public:
  explicit sizes_opener(pipe& window) : QObject(&window), window_(window) {
    connect(&window, &pipe::run_finished, this, guarded("follow the run in the sizes", [this] { follow_run(); }));
  }

  void open() {
    if (sizes_ == nullptr) {
      sizes_ = new sizes_window(&window_);
      connect(sizes_, &sizes_window::choice_changed, this,
              guarded<const QString&, const QString&>("choose the sizes' standard",
                                                      [this](const QString& standard, const QString& schedule) {
                                                        window_.choose_pipe_standard(standard.toStdString(),
                                                                                     schedule.toStdString());
                                                      }));
      connect(sizes_, &sizes_window::size_used, this,
              guarded<double, double>("use the size", [this](double inside_m, double flow_m3_s) {
                window_.use_diameter(inside_m, flow_m3_s);
              }));
    }
    // A closed window did not follow the runs (follow_run); it catches up here.
    if (!sizes_->isVisible()) show_now();
    sizes_->show();
    sizes_->raise();
    sizes_->activateWindow();
  }

 private:
  // Only a window on the screen is kept up to date, not one closed.
  void follow_run() {
    if (sizes_ != nullptr && sizes_->isVisible()) show_now();
  }

  void show_now() {
    // A case opened since may have brought its own schedule.
    sizes_->show_choice(window_.pipe_standard(), window_.pipe_schedule());
    const auto& result = window_.last_result();
    if (!result) return sizes_->show_message("No result yet: the table follows the next run.");
    if (!result->darcy.solution)
      return sizes_->show_message(QString::fromUtf8("The last run gave no Darcy\u2013Weisbach result, so no flow to size for."));
    try {
      sizes_->show_table(calc::sizes_table_of(*result, window_.pipe_standard(), window_.pipe_schedule(),
                                              calc::default_size_limits(*result), calc::coolprop()),
                         result->solved.units);
    } catch (const calc::calc_error& error) {
      sizes_->show_message(qt_text(error.what()));
    }
  }

  pipe& window_;
  QPointer<sizes_window> sizes_;
};

}  // namespace

std::function<void()> offer_sizes_window(pipe& window) {
  auto* opener = new sizes_opener(window);
  return [opener] { opener->open(); };
}

}  // namespace brivant::ui
