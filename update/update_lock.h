#pragma once
// One update at a time per installation: the window that updates holds the file
// "update.lock" in the installation folder open, exclusively, from "Update Now"
// until it has ended (or its update failed). The system closes the file when its
// holder ends, however it ends, so a crashed holder leaves no lock behind.
// The file holds its holder's process id. On Windows it is opened without
// sharing, so nothing else can even read it while it is held (the hand-over
// script waits for that); elsewhere it carries an flock(2) lock, which belongs to
// the open file and is not passed on to programs started later.
#include <filesystem>
#include <stdexcept>

namespace brivant::update {

// Another window of the program holds the lock.
class update_busy : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class update_lock {
 public:
  // Takes the lock of the installation in folder. Throws update_busy when another
  // holds it, std::runtime_error when the lock file cannot be opened at all.
  explicit update_lock(const std::filesystem::path& folder);
  ~update_lock();
  update_lock(update_lock&& other) noexcept;
  update_lock& operator=(update_lock&&) = delete;
  update_lock(const update_lock&) = delete;
  update_lock& operator=(const update_lock&) = delete;

  // Keeps the lock until this process ends, past the end of this object: the
  // hand-over script starts its work only once the lock is free, and the process
  // must be gone by then, not only about to go.
  void hold_until_exit() noexcept;

 private:
#ifdef _WIN32
  void* handle_;
#else
  int descriptor_;
#endif
};

}  // namespace brivant::update
