#include "update/handover.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>
#include <system_error>

#include "platform/path_text.h"
#include "update/install_paths.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace brivant::update {
namespace {

enum class action {
  wait_for_old_program,  // bounded; past the bound, give up
  move_aside_if_present,
  move_in,
  start_program,  // as a process of its own, without waiting for it
  remove_aside,
  remove_staging,
  put_back,  // the new entry back into the staging folder, the old one in its place
  end_script,
};

// What a failed step leads to.
enum class on_failure { carry_on, put_back, give_up };

struct step {
  action what;
  std::string name;  // the entry, where the action has one
  bool folder = false;
  on_failure failure = on_failure::carry_on;
};

// A group of steps under a comment; groups are set apart by an empty line. The
// comments of the steps kept from the original script are its author's, in Arabic.
struct group {
  std::string_view comment;
  std::vector<step> steps;
};

// A part of the script that a failed step jumps to, and that ends the script.
struct branch {
  on_failure name;
  std::string_view comment;
  std::vector<step> steps;
};

struct script_plan {
  std::vector<group> main;
  std::vector<branch> branches;
};

script_plan steps_of(const handover_plan& plan) {
  script_plan script;
  std::vector<step> aside, in, remove, back;
  for (const auto& entry : plan.entries) {
    aside.push_back({action::move_aside_if_present, entry.name, entry.folder, on_failure::put_back});
    in.push_back({action::move_in, entry.name, entry.folder, on_failure::put_back});
    remove.push_back({action::remove_aside, entry.name, entry.folder});
    back.insert(back.begin(), {action::put_back, entry.name, entry.folder});  // the moves' reverse order
  }
  remove.push_back({action::remove_staging, ""});
  back.push_back({action::start_program, plan.executable});
  back.push_back({action::remove_staging, ""});
  back.push_back({action::end_script, "1"});

  script.main = {
      {"0. Wait for the old program to end", {{action::wait_for_old_program, "", false, on_failure::give_up}}},
      {"1. Move the old folder and the old EXE aside", aside},
      {"2. نقل الملفات الجديدة من المجلد المؤقت للمسار الحالي",  // 2. Move the new files from the temporary folder here
       in},
      {"4. تشغيل البرنامج الجديد",  // 4. Run the new program
       {{action::start_program, plan.executable, false, on_failure::put_back}}},
      {"3. مسح المخلفات",  // 3. Delete the leftovers
       remove},
      {"5. حذف ملف الباتش",  // 5. Delete the batch file
       {{action::end_script, "0"}}},
  };
  script.branches = {
      {on_failure::put_back, "The new program did not go in: the old one back, and started", back},
      {on_failure::give_up, "The old program has not ended: it stays as it is",
       {{action::remove_staging, ""}, {action::end_script, "1"}}},
  };
  return script;
}

std::string quoted(const std::string& name) { return '"' + name + '"'; }

std::string_view branch_name(on_failure failure) { return failure == on_failure::put_back ? "put_back" : "give_up"; }

// The text of one step in a dialect, possibly several lines.
struct step_context {
  const handover_plan& plan;
  std::string staging;  // the staging folder's name
};

std::vector<std::string> batch_lines(const step& s, const step_context& c) {
  const std::string q = quoted(s.name), staged = quoted(c.staging + "\\" + s.name),
                    aside = quoted(c.plan.run.aside_name(s.name));
  // Each step is judged by its outcome, not by "||": Wine's cmd.exe runs the
  // right side of "||" after a command that worked, and reports no sharing
  // violation as a failure.
  const std::string on_fail = " goto " + std::string(branch_name(s.failure));
  const std::string pid = std::to_string(c.plan.old_process);
  switch (s.what) {
    case action::wait_for_old_program:
      return {"set /a waited=0",
              ":wait_for_old",
              // Read by for /f, not piped to find, which under Wine 8 finds anything.
              "set running=",
              R"(for /f "tokens=2" %%p in ('tasklist /fi "PID eq )" + pid + R"(" /nh 2^>nul') do if "%%p"==")" + pid +
                  R"(" set running=1)",
              "if defined running goto old_running",
              // The lock file holds its holder's process id; it reads as empty while
              // held, as no one else may open it then. (Wine's cmd.exe sets no error
              // level for a sharing violation, so the outcome is looked at, not the
              // command's success.)
              "set probe=",
              "set /p probe=<" + quoted(std::string(lock_file_name)) + " 2> nul",
              "if defined probe goto old_ended",
              ":old_running",
              "if %waited% geq " + std::to_string(c.plan.wait.count()) + on_fail,
              "timeout /t 1 /nobreak > nul",
              "set /a waited+=1",
              "goto wait_for_old",
              ":old_ended"};
    case action::move_aside_if_present: return {"if exist " + q + " ren " + q + " " + aside, "if exist " + q + on_fail};
    case action::move_in: return {"move " + staged + " " + q + " > nul", "if not exist " + q + on_fail};
    case action::start_program:
      if (s.failure == on_failure::carry_on) return {"start \"\" " + q};
      return {"if not exist " + q + on_fail, "start \"\" " + q};
    case action::remove_aside:
      return {"if exist " + aside + (s.folder ? " rd /s /q " : " del /f /q ") + aside};
    case action::remove_staging: return {"if exist " + quoted(c.staging) + " rd /s /q " + quoted(c.staging)};
    case action::put_back:
      return {"if not exist " + staged + " if exist " + q + " move " + q + " " + staged + " > nul",
              "if exist " + aside + " ren " + aside + " " + q};
    case action::end_script: return {"del \"%~f0\" & exit /b " + s.name};
  }
  return {};
}

std::vector<std::string> shell_lines(const step& s, const step_context& c) {
  const std::string q = quoted(s.name), staged = quoted(c.staging + "/" + s.name),
                    aside = quoted(c.plan.run.aside_name(s.name));
  const std::string on_fail = s.failure == on_failure::carry_on ? "" : " || " + std::string(branch_name(s.failure));
  switch (s.what) {
    case action::wait_for_old_program:
      return {"waited=0",
              "while kill -0 " + std::to_string(c.plan.old_process) + " 2>/dev/null; do",
              "  if [ \"$waited\" -ge " + std::to_string(c.plan.wait.count()) + " ]; then " +
                  std::string(branch_name(s.failure)) + "; fi",
              "  sleep 1",
              "  waited=$((waited + 1))",
              "done"};
    case action::move_aside_if_present:
      return {"if [ -e " + q + " ]; then mv " + q + " " + aside + on_fail + "; fi"};
    case action::move_in: return {"mv " + staged + " " + q + on_fail};
    case action::start_program:
      return {"[ -x " + quoted("./" + s.name) + " ]" + on_fail,
              quoted("./" + s.name) + " </dev/null >/dev/null 2>&1 &"};
    case action::remove_aside: return {"rm -rf " + aside};
    case action::remove_staging: return {"rm -rf " + quoted(c.staging)};
    case action::put_back:
      return {"if [ ! -e " + staged + " ] && [ -e " + q + " ]; then mv " + q + " " + staged + "; fi",
              "if [ -e " + aside + " ]; then mv " + aside + " " + q + "; fi"};
    case action::end_script: return {"rm -f \"$0\"", "exit " + s.name};
  }
  return {};
}

struct dialect_form {
  std::vector<std::string> opening;  // lines before the first group
  std::string_view comment_mark;
  std::string_view indent;
  std::string_view line_end;
  std::vector<std::string> (*lines)(const step&, const step_context&);
  bool branches_first;  // a shell function must be defined before it is called
};

dialect_form form_of(script_dialect dialect) {
  if (dialect == script_dialect::windows_batch)
    return {{"", "@echo off"}, ":: ", "            ", "\r\n", &batch_lines, false};
  return {{"#!/bin/sh"}, "# ", "", "\n", &shell_lines, true};
}

}  // namespace

std::string handover_script(script_dialect dialect, const handover_plan& plan) {
  const dialect_form form = form_of(dialect);
  const step_context context{plan, plan.run.staging().filename().string()};
  const std::string indent(form.indent), comment_mark(form.comment_mark);
  std::vector<std::string> lines;
  const auto text = [&](const std::string& line) { lines.push_back(indent + line); };
  for (const auto& line : form.opening) line.empty() ? lines.push_back(line) : text(line);
  const auto add_branches = [&] {
    for (const auto& b : steps_of(plan).branches) {
      lines.emplace_back();
      text(form.branches_first ? std::string(branch_name(b.name)) + "() {" : ":" + std::string(branch_name(b.name)));
      text(comment_mark + std::string(b.comment));
      for (const auto& s : b.steps)
        for (const auto& line : form.lines(s, context)) text((form.branches_first ? "  " : "") + line);
      if (form.branches_first) text("}");
    }
  };
  if (form.branches_first) add_branches();
  for (const auto& g : steps_of(plan).main) {
    lines.emplace_back();
    text(comment_mark + std::string(g.comment));
    for (const auto& s : g.steps)
      for (const auto& line : form.lines(s, context)) text(line);
  }
  if (!form.branches_first) add_branches();
  // The batch file keeps its author's last, indented and unterminated line; the
  // shell script ends like any POSIX text file.
  std::string script;
  for (const auto& line : lines) script += line + std::string(form.line_end);
  if (dialect == script_dialect::windows_batch) script += form.indent;
  return script;
}

namespace {

// Safe inside double quotes in a batch file and in a shell script alike: no "%",
// "!", "^", quotes, "$" or "`", and nothing that the console's code page, in which
// cmd.exe reads the file, would turn into another name.
bool carries_safely(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view(" ._-+()").find(static_cast<char>(c)) != std::string_view::npos;
  });
}

}  // namespace

handover_plan plan_handover(const update_run& run, std::string executable, std::chrono::seconds wait,
                            std::optional<std::uint64_t> replaced_process) {
  handover_plan plan{run, {}, std::move(executable), replaced_process.value_or(this_process_id()), wait};
  std::error_code error;
  for (fs::directory_iterator entry(run.staging(), error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = platform::utf8_text(entry->path().filename());
    if (!carries_safely(name))
      throw handover_error("the update holds \"" + name.substr(0, 40) + "\", a name that the hand-over cannot carry");
    std::error_code kind_error;
    plan.entries.push_back({name, entry->is_directory(kind_error)});
  }
  if (error) throw handover_error("cannot read " + platform::utf8_text(run.staging()) + ": " + error.message());
  // One order whatever the file system lists: the script's text is reproducible.
  std::sort(plan.entries.begin(), plan.entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return plan;
}

namespace {

#ifdef _WIN32
constexpr script_dialect native_dialect = script_dialect::windows_batch;

// CREATE_NO_WINDOW, not DETACHED_PROCESS: cmd.exe gets a console of its own,
// hidden. The script's pauses need one, since timeout.exe refuses to run when its
// standard input is not a console ("Input redirection is not supported") and the
// wait would then run through at once. No handle is inherited: the script must
// not hold anything of the program's, its update lock least of all.
void start_detached(const fs::path& folder, const fs::path& script) {
  std::wstring command = L"cmd.exe /c \"" + script.filename().wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      folder.wstring().c_str(), &startup, &process))
    throw handover_error("cannot start the update script (error " + std::to_string(GetLastError()) + ")");
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}
#else
constexpr script_dialect native_dialect = script_dialect::posix_shell;
// fork and exec rather than a shell helper: the child becomes the leader of a new
// session, so it outlives us and no terminal signal reaches it. Between fork and
// exec it calls only async-signal-safe functions, as a threaded program must.
// A close-on-exec pipe tells us whether exec itself succeeded.
void start_detached(const fs::path& folder, const fs::path& script) {
  const std::string folder_text = folder.string(), script_text = script.string();
  int report[2];
  if (pipe(report) != 0) throw handover_error(std::string("cannot start the update script: ") + std::strerror(errno));
  fcntl(report[1], F_SETFD, FD_CLOEXEC);  // pipe2 would do this at once, but not every POSIX system has it
  fcntl(report[0], F_SETFD, FD_CLOEXEC);
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    throw handover_error(std::string("cannot start the update script: ") + std::strerror(errno));
  }
  if (child == 0) {
    close(report[0]);
    setsid();
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
    }
    int failure = 0;
    if (chdir(folder_text.c_str()) == 0) execl("/bin/sh", "sh", script_text.c_str(), static_cast<char*>(nullptr));
    failure = errno;
    (void)!write(report[1], &failure, sizeof failure);
    _exit(127);
  }
  close(report[1]);
  int failure = 0;
  ssize_t got;
  while ((got = read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  if (got == sizeof failure) throw handover_error(std::string("cannot start the update script: ") + std::strerror(failure));
}
#endif

}  // namespace

void start_handover(const handover_plan& plan) {
  const auto script = plan.run.script();
  {
    std::ofstream out(script, std::ios::binary | std::ios::trunc);
    out << handover_script(native_dialect, plan);
    out.close();
    if (!out) throw handover_error("cannot write " + platform::utf8_text(script));
  }
  try {
    start_detached(plan.run.folder, script);
  } catch (...) {
    // A script that never ran would keep its run's files from the next update's clearing.
    std::error_code ignored;
    fs::remove(script, ignored);
    throw;
  }
}

std::uint64_t this_process_id() {
#ifdef _WIN32
  return GetCurrentProcessId();
#else
  return static_cast<std::uint64_t>(getpid());
#endif
}

}  // namespace brivant::update
