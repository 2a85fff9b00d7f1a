#pragma once
// The recovery copies of unsaved forms, one for each window, so that one
// window's copy is never overwritten or removed by another's (a second window
// of the program, or a second instance). Every copy lives in the user's data
// folder as `<id>.brivant`, beside `<id>.of` (the case file whose changes it
// holds; empty for a new case) and `<id>.lock`, a lock file (QLockFile) that the
// copy's window holds while it runs. A copy whose lock no running process holds
// is orphaned: its window ended without saving (a crash, a power cut), and the
// next start offers it.
#include <QLockFile>
#include <QString>
#include <memory>
#include <string>
#include <vector>

namespace brivant::ui {

class recovery_copy {
 public:
  // A new copy of a name of its own, its lock taken (nothing is written yet).
  recovery_copy();
  recovery_copy(const recovery_copy&) = delete;
  recovery_copy& operator=(const recovery_copy&) = delete;
  // Releases the lock; the copy, if written, stays for the next start.
  ~recovery_copy() = default;

  // The folder of every window's copies.
  static QString folder();
  // The copies left by windows that no longer run, the newest first, each held
  // while it is offered so that no other start offers it too.
  static std::vector<std::unique_ptr<recovery_copy>> orphans();

  QString path() const;
  // The case file whose changes the copy holds, as written beside it.
  QString of() const;
  // Writes `text` as the form left unsaved in `of`; gives whether it was written.
  // A copy whose lock could not be taken is never written.
  bool write(const std::string& text, const QString& of);
  // Removes the copy: nothing is left to recover.
  void remove();

 private:
  explicit recovery_copy(const QString& id);
  QString file(const QString& suffix) const;

  QString id_;
  QLockFile lock_;
};

}  // namespace brivant::ui
