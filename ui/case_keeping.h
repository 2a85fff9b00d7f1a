#pragma once
// The case files of the main window: New, Open…, Open Recent, Save, Save As…,
// the window title that names the file and marks unsaved changes ("[*]"), and
// nothing lost: New, Open, closing the window and "Update Now" ask Save /
// Discard / Cancel while the form has changes not saved; every file is written
// through a temporary file renamed into place (QSaveFile), so a failed write
// leaves the old file whole and says which file and why; and while changes are
// unsaved a recovery copy of the window's own is kept (recovery_copy.h), which
// the next start offers after a crash.
// The recent files (the last 8) are kept in the user's settings.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "case_file/case_file.h"
#include "ui/recovery_copy.h"

namespace brivant::ui {

class pipe;

inline constexpr int RECENT_FILES_KEPT = 8;

class case_keeper : public QObject {
 public:
  explicit case_keeper(pipe& window);

  // The file the form was last opened from or saved to; empty for a new case.
  const QString& file() const { return file_; }
  // Whether the form differs from what was last opened, saved or started.
  bool modified() const;

  // The starting form, after the question.
  void new_case();
  // Asks for a file, after the question, and opens it.
  void open();
  // Opens `path` after the question: the command line's, a dropped or a recent file.
  void open_asking(const QString& path);
  // Opens `path` without asking. A file that is no case the form can hold is
  // refused with one message naming the file and the field, the form unchanged;
  // gives whether it was opened.
  bool open_file(const QString& path);
  // Saves to the case's file, or asks for one; gives whether the case was saved.
  bool save();
  bool save_as();
  // Writes the case to `path`; a failure is shown, naming the file and why.
  bool save_to(const QString& path);

  // Before work would be lost by `what` ("closing", "updating"): when the form
  // has unsaved changes, asks Save / Discard / Cancel. Gives whether to go on
  // (saved, or discarded); Cancel changes nothing.
  bool may_discard(const QString& what);
  // The window closes: nothing is left to recover.
  void closed();

  // At start: offers, one after another, each form that a window ended by a
  // crash or power cut left unsaved, until one is restored; each offered is
  // removed once restored (the copy becomes this window's own) or discarded.
  // The copies of windows still running are left alone.
  void offer_recovery();
  // This window's recovery copy, and its writing now rather than after the
  // pause that gathers a burst of typing.
  QString recovery_path() const { return recovery_->path(); }
  void write_recovery_now();

  // The recent files, the newest first.
  QStringList recent_files() const;
  // Opens a recent file after the question; one gone since is said so and
  // taken off the list.
  void open_recent(const QString& path);

 private:
  void edited();
  void set_clean(const cases::case_document& saved, const QString& file);
  void update_title();
  void remember(const QString& path);
  void forget(const QString& path);
  void drop_recovery();
  // Offers the orphaned copy; gives whether it was restored.
  bool offer(std::unique_ptr<recovery_copy>& orphan);
  void show_problem(const QString& title, const QString& message) const;

  pipe& window_;
  QString file_;
  cases::case_document saved_;
  QTimer recovery_timer_;
  std::unique_ptr<recovery_copy> recovery_ = std::make_unique<recovery_copy>();
};

}  // namespace brivant::ui
