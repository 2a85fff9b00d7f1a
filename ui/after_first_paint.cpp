#include "ui/after_first_paint.h"

#include <QEvent>
#include <QTimer>
#include <utility>

namespace brivant::ui {

namespace {

class first_paint_watch : public QObject {
 public:
  first_paint_watch(QWidget* window, std::function<void()> action) : QObject(window), action_(std::move(action)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      // The paint is still being drawn; the call waits for the next turn of the loop.
      QTimer::singleShot(0, watched, std::move(action_));
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> action_;
};

}  // namespace

void run_after_first_paint(QWidget* window, std::function<void()> action) {
  new first_paint_watch(window, std::move(action));
}

}  // namespace brivant::ui
