#pragma once
// The hand-over script: once the new program waits unpacked in the run's staging
// folder, a small script replaces the old program with it, as a transaction,
// after the running program has ended:
//   0. wait for the old program to end, at most a bounded time; if it does not,
//      give up and leave it as it is;
//   1. move each of the old program's entries aside (a rename);
//   2. move the new ones in from the staging folder (renames on the same disk);
//   4. start the new program;
//   3. only then delete the old entries and the staging folder;
//   5. delete the script.
// Any failed step of 1, 2 or 4 puts the old entries back and starts the old
// program. The steps are described once and written out either as a Windows
// batch file (started through cmd.exe) or as an equivalent POSIX shell script
// (started through /bin/sh in its own session). Every name in either script is
// relative: it runs in the installation folder.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "update/update_run.h"

namespace brivant::update {

class handover_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class script_dialect { windows_batch, posix_shell };

struct handover_entry {
  std::string name;  // at the top level of the staging folder and of the installation
  bool folder;
};

struct handover_plan {
  update_run run;
  std::vector<handover_entry> entries;  // what the staging folder holds, all of it swapped in
  std::string executable;               // the entry that is started
  // The program being replaced. The POSIX script waits for its process id to be
  // gone; the batch file waits both for the id to leave the task list and for
  // the program's update lock (update/update_lock.h) to be free, since the lock
  // is let go only by the system once the process has ended, and Wine's task
  // list is empty.
  std::uint64_t old_process = 0;
  std::chrono::seconds wait{30};
};

// The plan for run: the entries that its staging folder holds, with
// replaced_process, or else the running process, as the old program. Throws handover_error when the staging folder cannot
// be read, or holds a name that a batch file cannot carry safely (anything but
// ASCII letters, digits, spaces and "._-+()").
handover_plan plan_handover(const update_run& run, std::string executable, std::chrono::seconds wait,
                            std::optional<std::uint64_t> replaced_process = std::nullopt);

// The id of the running process.
std::uint64_t this_process_id();

// The script's exact bytes. The batch file is UTF-8 without a byte-order mark,
// lines end in CR LF, text lines are indented by twelve spaces, and the file ends
// with twelve spaces and no line end.
std::string handover_script(script_dialect dialect, const handover_plan& plan);

// Writes this platform's script as plan.run.script(), replacing any earlier one,
// and starts it in the installation folder without waiting for it. Throws
// handover_error when the script cannot be written or started (a script that
// could not be started is removed).
void start_handover(const handover_plan& plan);

}  // namespace brivant::update
