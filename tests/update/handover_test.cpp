// The hand-over script: the batch file's form and the order of its steps, and the
// POSIX script run for real in a temporary installation folder, through every way
// the hand-over can end.
#include "update/handover.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "processes.h"
#include "test_server.h"

namespace brivant::update {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace testing;

const update_run run_of_test{"install", "0123456789abcdef"};

handover_plan batch_plan() {
  return {run_of_test, {{"Brivant.exe", false}, {"_internal", true}}, "Brivant.exe", 4242, 30s};
}

// Where line `text` stands in the script's lines (after the indentation), from
// line `from` on, or -1.
long line_of(const std::vector<std::string>& lines, const std::string& text, long from) {
  for (auto i = static_cast<std::size_t>(from); i < lines.size(); ++i)
    if (lines[i] == text) return static_cast<long>(i);
  return -1;
}

TEST(HandoverScript, IsABatchFileOfTheOriginalFormWithTheTransactionInOrder) {
  const std::string script = handover_script(script_dialect::windows_batch, batch_plan());
  const std::string indent(12, ' ');
  // The form: a line end first, CR LF throughout, twelve spaces before every
  // text, and twelve spaces without a line end last.
  ASSERT_TRUE(script.starts_with("\r\n" + indent + "@echo off\r\n"));
  ASSERT_TRUE(script.ends_with("\r\n" + indent));
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; start < script.size(); start = end + 2) {
    end = script.find("\r\n", start);
    if (end == std::string::npos) end = script.size();
    const std::string line = script.substr(start, end - start);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    if (line.empty() || end == script.size()) continue;
    ASSERT_TRUE(line.starts_with(indent) && line[12] != ' ') << line;
    lines.push_back(line.substr(12));
  }
  // The steps, in the transaction's order: wait for the old program (by its id
  // and its lock), move it aside, move the new one in, start it, and only then
  // delete the old one; a failure puts the old one back and starts it.
  const std::vector<std::string> in_order = {
      R"(for /f "tokens=2" %%p in ('tasklist /fi "PID eq 4242" /nh 2^>nul') do if "%%p"=="4242" set running=1)",
      R"(set /p probe=<"update.lock" 2> nul)",
      "if %waited% geq 30 goto give_up",
      R"(if exist "Brivant.exe" ren "Brivant.exe" "Brivant.exe.old-0123456789abcdef")",
      R"(if exist "Brivant.exe" goto put_back)",
      R"(if exist "_internal" ren "_internal" "_internal.old-0123456789abcdef")",
      R"(move "temp_update-0123456789abcdef\Brivant.exe" "Brivant.exe" > nul)",
      R"(if not exist "Brivant.exe" goto put_back)",
      R"(move "temp_update-0123456789abcdef\_internal" "_internal" > nul)",
      R"(start "" "Brivant.exe")",
      R"(if exist "Brivant.exe.old-0123456789abcdef" del /f /q "Brivant.exe.old-0123456789abcdef")",
      R"(if exist "_internal.old-0123456789abcdef" rd /s /q "_internal.old-0123456789abcdef")",
      R"(del "%~f0" & exit /b 0)",
      ":put_back",
      R"(if not exist "temp_update-0123456789abcdef\_internal" if exist "_internal" move "_internal" "temp_update-0123456789abcdef\_internal" > nul)",
      R"(if exist "_internal.old-0123456789abcdef" ren "_internal.old-0123456789abcdef" "_internal")",
      R"(if exist "Brivant.exe.old-0123456789abcdef" ren "Brivant.exe.old-0123456789abcdef" "Brivant.exe")",
      R"(start "" "Brivant.exe")",
      ":give_up",
      R"(if exist "temp_update-0123456789abcdef" rd /s /q "temp_update-0123456789abcdef")",
  };
  long previous = -1;
  for (const auto& text : in_order) {
    const long at = line_of(lines, text, previous + 1);
    EXPECT_GT(at, previous) << "missing or out of order: " << text;
    if (at >= 0) previous = at;
  }
  // Nothing is deleted before the new program has been started.
  EXPECT_EQ(script.find("rd /s /q \"_internal\""), std::string::npos);
  EXPECT_EQ(script.find("del /f /q \"Brivant.exe\""), std::string::npos);
}

// Waits up to ten seconds for a condition that the detached script makes true.
bool eventually(const std::function<bool()>& condition) {
  for (int i = 0; i < 200; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

// A program that proves it was started, in the installation folder, under `mark`.
std::string program_marking(const std::string& mark) {
  return "#!/bin/sh\npwd > " + mark + ".part && mv " + mark + ".part " + mark + "\n";
}

enum class ending { new_started, old_put_back_and_started, old_left_running };

struct handover_case {
  const char* name;
  double old_program_lasts;  // seconds, from the start of the hand-over
  std::chrono::seconds wait;
  bool new_program_can_start;
  ending expected;
};

class Handover : public ::testing::TestWithParam<handover_case> {
 protected:
  void SetUp() override {
    write_file(install() / "brivant", program_marking("old-started"));
    fs::permissions(install() / "brivant", fs::perms::owner_all);
    write_file(install() / "_internal" / "old-only.txt", "old");
    write_file(staging() / "brivant", program_marking("started"));
    fs::permissions(staging() / "brivant", GetParam().new_program_can_start ? fs::perms::owner_all
                                                                            : fs::perms::owner_read | fs::perms::owner_write);
    write_file(staging() / "_internal" / "logo.ico", "new icon");
    fs::create_directories(staging() / "_internal" / "empty");
    write_file(staging() / "tool", "a new tool");
    write_file(install() / "notes.txt", "the user's own file");
  }

  fs::path install() const { return folder.path(); }
  update_run run() const { return {install(), "00000000000000aa"}; }
  fs::path staging() const { return run().staging(); }

  temp_folder folder;
};

TEST_P(Handover, EndsWithOneWholeProgram) {
  const child_process old_program(GetParam().old_program_lasts);
  handover_plan plan = plan_handover(run(), "brivant", GetParam().wait, old_program.id());
  ASSERT_EQ(plan.entries.size(), 3u);
  const auto start = std::chrono::steady_clock::now();
  start_handover(plan);

  ASSERT_TRUE(eventually([&] { return !fs::exists(run().script()); })) << "the script did not end";
  const auto took = std::chrono::steady_clock::now() - start;
  switch (GetParam().expected) {
    case ending::new_started:
      ASSERT_TRUE(eventually([&] { return fs::exists(install() / "started"); })) << "the new program was not started";
      EXPECT_FALSE(old_program.running()) << "the script went on before the old program had ended";
      EXPECT_EQ(read_file(install() / "started"), fs::canonical(install()).string() + "\n");
      EXPECT_EQ(read_file(install() / "brivant"), program_marking("started"));
      EXPECT_EQ(read_file(install() / "_internal" / "logo.ico"), "new icon");
      EXPECT_TRUE(fs::is_directory(install() / "_internal" / "empty"));
      EXPECT_FALSE(fs::exists(install() / "_internal" / "old-only.txt"));
      EXPECT_EQ(read_file(install() / "tool"), "a new tool");
      break;
    case ending::old_put_back_and_started:
    case ending::old_left_running:
      if (GetParam().expected == ending::old_put_back_and_started)
        EXPECT_TRUE(eventually([&] { return fs::exists(install() / "old-started"); })) << "the old program was not started";
      else
        EXPECT_GE(took, GetParam().wait) << "the script gave up before its wait was over";
      EXPECT_EQ(read_file(install() / "brivant"), program_marking("old-started"));
      EXPECT_EQ(read_file(install() / "_internal" / "old-only.txt"), "old");
      EXPECT_FALSE(fs::exists(install() / "_internal" / "logo.ico"));
      EXPECT_FALSE(fs::exists(install() / "tool"));
      EXPECT_FALSE(fs::exists(install() / "started"));
      break;
  }
  // Nothing of the run is left: only the program, and the user's file untouched.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(install()))
    if (const auto name = entry.path().filename().string(); name != "started" && name != "old-started")
      names.push_back(name);
  std::sort(names.begin(), names.end());
  const std::vector<std::string> whole = GetParam().expected == ending::new_started
                                             ? std::vector<std::string>{"_internal", "brivant", "notes.txt", "tool"}
                                             : std::vector<std::string>{"_internal", "brivant", "notes.txt"};
  EXPECT_EQ(names, whole);
  EXPECT_EQ(read_file(install() / "notes.txt"), "the user's own file");
}

INSTANTIATE_TEST_SUITE_P(
    Ending, Handover,
    ::testing::Values(handover_case{"old_program_already_ended", 0, 30s, true, ending::new_started},
                      // The old script's fixed pause of 2 s went on regardless.
                      handover_case{"old_program_slow_to_end", 2.5, 30s, true, ending::new_started},
                      handover_case{"old_program_still_running_past_the_wait", 30, 2s, true, ending::old_left_running},
                      handover_case{"new_program_cannot_start", 0, 30s, false, ending::old_put_back_and_started}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HandoverPlan, RefusesANameThatAScriptCannotCarry) {
  temp_folder folder;
  const update_run run{folder.path(), "00000000000000aa"};
  write_file(run.staging() / "brivant", "new");
  write_file(run.staging() / "100%.txt", "a batch file would read %.txt as a variable");
  try {
    plan_handover(run, "brivant", 30s);
    FAIL() << "the plan was made";
  } catch (const handover_error& error) {
    EXPECT_EQ(std::string(error.what()), "the update holds \"100%.txt\", a name that the hand-over cannot carry");
  }
}

TEST(HandoverScript, FailsWhenTheFolderCannotBeWritten) {
  const handover_plan plan{{"/nonexistent/brivant", "00000000000000aa"}, {{"brivant", false}}, "brivant", 1, 30s};
  EXPECT_THROW(start_handover(plan), handover_error);
}

}  // namespace
}  // namespace brivant::update
