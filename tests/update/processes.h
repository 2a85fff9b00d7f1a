#pragma once
// Processes of a test's own that stand in for the old program whose end the
// hand-over waits for. Each is reaped the moment it ends, so that its id is gone
// from the system then, as a program's is once it has ended (a zombie would
// still answer to its id).
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace brivant::update::testing {

class child_process {
 public:
  // Runs `sleep seconds`.
  explicit child_process(double seconds);
  ~child_process();  // kills it if it still runs
  child_process(const child_process&) = delete;
  child_process& operator=(const child_process&) = delete;

  std::uint64_t id() const { return static_cast<std::uint64_t>(pid_); }
  bool running() const { return !ended_; }

 private:
  pid_t pid_;
  std::atomic<bool> ended_{false};
  std::thread reaper_;
};

// The id of a process that has run and ended.
std::uint64_t ended_process_id();

}  // namespace brivant::update::testing
