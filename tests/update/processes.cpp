#include "processes.h"

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

#include <stdexcept>
#include <string>

extern char** environ;

namespace brivant::update::testing {
namespace {

pid_t spawn_sleep(double seconds) {
  std::string duration = std::to_string(seconds);
  char sleep_name[] = "sleep";
  char* arguments[] = {sleep_name, duration.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "sleep", nullptr, nullptr, arguments, environ) != 0)
    throw std::runtime_error("cannot start sleep");
  return pid;
}

}  // namespace

child_process::child_process(double seconds) : pid_(spawn_sleep(seconds)) {
  reaper_ = std::thread([this] {
    int status = 0;
    waitpid(pid_, &status, 0);
    ended_ = true;
  });
}

child_process::~child_process() {
  if (!ended_) kill(pid_, SIGKILL);
  reaper_.join();
}

std::uint64_t ended_process_id() {
  const pid_t pid = spawn_sleep(0);
  int status = 0;
  waitpid(pid, &status, 0);
  return static_cast<std::uint64_t>(pid);
}

}  // namespace brivant::update::testing
