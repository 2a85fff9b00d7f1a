// The update banner: the version check and its notice, the download and the
// hand-over. The work itself is done in update/; these methods carry its
// results from the background threads to the widgets, always as calls scheduled
// onto the user-interface thread (Qt::QueuedConnection, delivered once the event
// loop runs, even when scheduled before it starts).
#include "ui/update_banner.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "brivant/build_facts.h"
#include "ui/handler_guard.h"
#include "ui/placement.h"
#include "documents/qt_text.h"
#include "ui/widget_making.h"
#include "update/check.h"
#include "update/handover.h"
#include "update/prepare.h"

namespace brivant::ui {

namespace {

// The bar counts in thousandths. A server that sends more than it announced
// leaves the bar full rather than past its end.
constexpr int PROGRESS_STEPS = 1000;

int progress_value(double fraction) {
  return static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * PROGRESS_STEPS));
}

// Stacks widget at the end of the row under the title, keeping the row's closing
// stretch last so that the row stays packed against the left.
void stack_in_version_row(QHBoxLayout& row, QWidget* widget, padding margins) {
  delete row.takeAt(row.count() - 1);
  place_in_stack(row, widget, margins, WEST);
  row.addStretch(1);
}

template <class Call>
void schedule(QObject* receiver, Call call) {
  QMetaObject::invokeMethod(receiver, std::move(call), Qt::QueuedConnection);
}

// The toolkit's error dialog, titled "Error", as a child of window that does not
// block it: a modal one would hold back the window's close request, and the
// program could not be ended while it is up. It goes when it is dismissed, or
// with the window.
void show_error_dialog(QWidget* window, const QString& message) {
  auto* box = new QMessageBox(QMessageBox::Critical, "Error", message, QMessageBox::Ok, window);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->show();
}

}  // namespace

update_banner::update_banner(QWidget* left_header, QBoxLayout& left_stack, update::update_settings settings,
                             QWidget* window)
    : QObject(), settings(std::move(settings)), window(window), left_header(left_header) {
  CURRENT_VERSION = VERSION;
  UPDATE_URL = this->settings.server + "/downloads/quenlor/apps/version.json";
  version_row = new QHBoxLayout;
  version_row->setSpacing(0);
  left_stack.addLayout(version_row);
  ver_label = named(label("Version: " + qt_text(CURRENT_VERSION), left_header, font_of("Segoe UI", 11)), "ver_label");
  place_in_stack(*version_row, ver_label, {0, 5, 0, 5}, WEST);
  version_row->addStretch(1);
  // The update notice exists from the start, hidden, until a newer version is found.
  new_ver_label = named(label(QString(), left_header, font_of("Segoe UI", 11, true)), "new_ver_label");
  new_ver_label->setStyleSheet("color: #2ecc71;");
  new_ver_label->hide();
  update_btn = named(new QPushButton("Update Now", left_header), "update_btn");
  update_btn->setFixedWidth(120);
  update_btn->setStyleSheet("QPushButton { background-color: #2ecc71; } QPushButton:hover { background-color: #27ae60; }");
  update_btn->hide();
  connect(update_btn, &QPushButton::clicked, this, guarded("start_update", [this] {
            if (!may_update || may_update()) start_update();
          }));
  check_for_updates_again();
}

void update_banner::check_for_updates() {
  // A failed check leaves the window as built, unless the engineer asked.
  const auto outcome = update::check_version(UPDATE_URL, CURRENT_VERSION, {settings.ca_bundle, settings.check_limits},
                                             update_threads.stop_token());
  if (outcome.download_url) download_url = *outcome.download_url;
  if (outcome.newer_version) {
    answer_asked = false;  // the notice is the answer
    schedule(this, guarded("show_update_ui", [this, version = QString::fromStdString(*outcome.newer_version)] {
               show_update_ui(version);
             }));
  } else if (answer_asked.exchange(false)) {
    schedule(this, guarded("say_check_answer", [this, failure = QString::fromStdString(outcome.failure)] {
               say_check_answer(failure);
             }));
  }
}

void update_banner::check_for_updates_again() {
  // One check at a time: each writes download_url.
  if (checking.exchange(true)) return;
  update_threads.start([this] {
    // An answer asked for once this check had passed its end takes one more.
    do {
      const auto done = qScopeGuard([this] { checking = false; });
      check_for_updates();
    } while (answer_asked && !checking.exchange(true));
  });
}

void update_banner::check_for_updates_asked() {
  answer_asked = true;
  check_for_updates_again();  // or the check running now answers
}

void update_banner::say_check_answer(const QString& failure) {
  const QString text = failure.isEmpty() ? "The latest version is installed (" + qt_text(CURRENT_VERSION) + ")."
                                         : "The check for updates failed: " + failure + ".";
  // Not modal, as the error dialog: it must not hold back the window's closing.
  auto* box = new QMessageBox(failure.isEmpty() ? QMessageBox::Information : QMessageBox::Warning,
                              "Check for updates", text, QMessageBox::Ok, window);
  box->setObjectName("update_check_answer");
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->show();
}

void update_banner::show_update_ui(const QString& new_version) {
  offered_version = new_version.toStdString();
  new_ver_label->setText("Version " + new_version + " available!");
  stack_in_version_row(*version_row, new_ver_label, {7, 5, 7, 5});
  new_ver_label->show();
  stack_in_version_row(*version_row, update_btn, {0, 5, 0, 5});
  update_btn->show();
}

void update_banner::start_update() {
  // The bar takes the button's place while the download runs (a failure gives it
  // back, so that the user can try again).
  update_btn->hide();
  if (upd_progress == nullptr) {
    upd_progress = new QProgressBar(left_header);
    upd_progress->setObjectName("upd_progress");
    upd_progress->setFixedWidth(150);
    upd_progress->setRange(0, PROGRESS_STEPS);
    upd_progress->setTextVisible(false);
    stack_in_version_row(*version_row, upd_progress, {0, 5, 0, 5});
  }
  upd_progress->setValue(0);
  upd_progress->show();
  update_threads.start([this, url = download_url, version = offered_version] { download_logic(url, version); });
}

void update_banner::download_logic(const std::string& url, const std::string& version) {
  QString failure;
  try {
    auto ready = std::make_shared<update::prepared_update>(
        update::prepare_update(url, version, settings, update_threads.stop_token(), [this](double fraction) {
          // Each update carries the count of its own chunk.
          schedule(this, guarded("download_logic",
                                 [this, value = progress_value(fraction)] { upd_progress->setValue(value); }));
        }));
    schedule(this, guarded("finalize_update", [this, ready] {
               prepared.emplace(std::move(*ready));
               finalize_update();
             }));
    return;
  } catch (const std::exception& error) {
    failure = QString::fromStdString(error.what());
  } catch (...) {
    failure = "an unknown failure";
  }
  if (update_threads.stop_token().stop_requested()) return;  // the window is closing: nobody to tell
  schedule(this, guarded("download_logic", [this, failure] {
             // Back to the offer: the bar goes and "Update Now" returns, for another try.
             upd_progress->hide();
             upd_progress->setValue(0);
             update_btn->show();
             show_error_dialog(window, "Update failed: " + failure);
           }));
}

void update_banner::finalize_update() {
  try {
    update::start_handover(prepared->plan);
  } catch (...) {
    prepared.reset();  // the lock goes: another window may try
    throw;
  }
  // The script goes to work once the lock is free, which the system sees to when
  // this process has ended.
  prepared->lock.hold_until_exit();
  QCoreApplication::exit(0);
}

}  // namespace brivant::ui
