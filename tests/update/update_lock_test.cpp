// The update lock between windows of the program on one installation: refused
// while held, free again once released, and broken when its holder dies,
// however it dies.
#include "update/update_lock.h"

#include <gtest/gtest.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "test_server.h"
#include "update/install_paths.h"

namespace brivant::update {
namespace {

namespace fs = std::filesystem;
using namespace testing;

bool taken_by_another(const fs::path& folder) {
  try {
    update_lock lock(folder);
    return false;
  } catch (const update_busy& busy) {
    EXPECT_EQ(std::string(busy.what()),
              "another window of the program is updating this installation; try again once it has ended");
    return true;
  }
}

TEST(UpdateLock, IsHeldUntilReleasedAndNamesItsHolder) {
  temp_folder folder;
  std::optional<update_lock> first(std::in_place, folder.path());
  EXPECT_TRUE(taken_by_another(folder.path()));
  EXPECT_EQ(read_file(folder.path() / lock_file_name), std::to_string(getpid()) + "\n");
  first.reset();
  EXPECT_FALSE(taken_by_another(folder.path()));
}

// A holder killed outright, with no chance to let go: the system closes its file
// and the lock is free.
TEST(UpdateLock, IsBrokenWhenItsHolderDies) {
  temp_folder folder;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    const update_lock lock(folder.path());
    (void)!write(ready[1], "x", 1);
    pause();
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  EXPECT_TRUE(taken_by_another(folder.path()));
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_FALSE(taken_by_another(folder.path()));
  close(ready[0]);
  close(ready[1]);
}

TEST(UpdateLock, SaysWhyWhenTheFolderCannotHoldIt) {
  try {
    update_lock lock("/nonexistent/brivant");
    FAIL() << "a lock was taken";
  } catch (const update_busy&) {
    FAIL() << "a missing folder was taken for a busy lock";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "cannot open /nonexistent/brivant/update.lock: No such file or directory");
  }
}

}  // namespace
}  // namespace brivant::update
