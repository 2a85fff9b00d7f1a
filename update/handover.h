#pragma once
// The hand-over script: once the new program waits unpacked in "temp_update",
// a small script replaces the old files with it and starts it, after the running
// program has ended. The steps are described once and written out either as the
// Windows batch file "update.bat" (started through cmd.exe) or as an equivalent
// POSIX shell script "update.sh" (started through /bin/sh in its own session).
// Every name in either script is relative: it runs in the installation folder.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brivant::update {

class handover_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class script_dialect { windows_batch, posix_shell };

// The script's exact bytes. The batch file is UTF-8 without a byte-order mark,
// lines end in CR LF, text lines are indented by twelve spaces, and the file ends
// with twelve spaces and no line end: 720 bytes for "Brivant.exe".
std::string handover_script(script_dialect dialect, std::string_view executable_name);

// This platform's script file name: "update.bat" on Windows, "update.sh" elsewhere.
std::string_view handover_script_name();

// Writes this platform's script into install_dir, replacing any earlier one, and
// starts it with install_dir as working directory without waiting for it.
// Throws handover_error when the script cannot be written or started.
void start_handover(const std::filesystem::path& install_dir);

}  // namespace brivant::update
