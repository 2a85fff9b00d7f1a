#pragma once
// The update banner of the header: the version label, and the notice with
// "Update Now" that the version check shows when a newer version is published,
// then the download's progress bar; with the check and download threads it owns.
// The work itself is done in update/; the banner carries its results from the
// background threads to its widgets, always as calls scheduled onto the
// user-interface thread.
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "update/background.h"
#include "update/prepare.h"
#include "update/settings.h"

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace brivant::ui {

class update_banner : public QObject {
 public:
  // Makes the version label in `left_header`'s column `left_stack`, below the
  // title, and the notice's widgets, hidden; then starts the version check on its
  // background thread. The error dialog of a failed download opens over `window`.
  update_banner(QWidget* left_header, QBoxLayout& left_stack, update::update_settings settings, QWidget* window);

  // The version check, silent but for the notice of a newer version; the answer
  // of one asked for is said too (check_for_updates_asked).
  void check_for_updates();
  // The same check as at start, on a thread of its own.
  void check_for_updates_again();
  // Help → Check for updates: the check, whose answer is said in a small message
  // when there is no newer version (the latest is installed, or why it failed).
  void check_for_updates_asked();
  // Asked when "Update Now" is clicked, before anything is downloaded (the
  // hand-over ends the program): the update starts only when it gives true.
  void ask_before_update(std::function<bool()> ask) { may_update = std::move(ask); }
  void show_update_ui(const QString& new_version);
  void start_update();
  // url and version come from the version document; the archive's signature must
  // name that version.
  void download_logic(const std::string& url, const std::string& version);
  void finalize_update();

 private:
  update::update_settings settings;
  QWidget* window;
  QWidget* left_header;
  QHBoxLayout* version_row = nullptr;  // the row under the title: version, then the update notice
  std::string CURRENT_VERSION;
  std::string UPDATE_URL;
  QLabel* ver_label = nullptr;
  QLabel* new_ver_label = nullptr;
  QPushButton* update_btn = nullptr;
  std::string download_url;     // written by the update check
  std::string offered_version;  // the notice's version, as the document writes it
  QProgressBar* upd_progress = nullptr;
  std::function<bool()> may_update;  // see ask_before_update
  std::atomic<bool> checking{false};  // a version check runs
  std::atomic<bool> answer_asked{false};  // the next check's answer is said
  void say_check_answer(const QString& failure);
  // The unpacked update and its lock, from the download thread to finalize_update.
  std::optional<update::prepared_update> prepared;
  // Last, so that it is destroyed first: the check and download threads are
  // stopped and joined before anything they use goes away.
  update::background_threads update_threads;
};

}  // namespace brivant::ui
