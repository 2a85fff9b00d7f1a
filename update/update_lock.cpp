#include "update/update_lock.h"

#include <string>

#include "platform/path_text.h"
#include "update/install_paths.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace brivant::update {
namespace {

constexpr const char* busy_message = "another window of the program is updating this installation; try again once it has ended";

std::string cannot_open(const std::filesystem::path& file, const std::string& reason) {
  return "cannot open " + platform::utf8_text(file) + ": " + reason;
}

// The holder's process id, one line: the hand-over script reads it to tell a
// free lock from a held one (update/handover.h).
std::string holder_text() {
#ifdef _WIN32
  return std::to_string(GetCurrentProcessId()) + "\r\n";
#else
  return std::to_string(getpid()) + "\n";
#endif
}

}  // namespace

#ifdef _WIN32

update_lock::update_lock(const std::filesystem::path& folder) {
  const auto file = folder / lock_file_name;
  // Not inheritable (no security attributes): the hand-over script must not keep
  // it open on the program's behalf.
  handle_ = CreateFileW(file.wstring().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle_ == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) throw update_busy(busy_message);
    throw std::runtime_error(cannot_open(file, "error " + std::to_string(error)));
  }
  const std::string id = holder_text();
  DWORD written = 0;
  if (!WriteFile(handle_, id.data(), static_cast<DWORD>(id.size()), &written, nullptr) || written != id.size() ||
      !SetEndOfFile(handle_)) {
    const DWORD error = GetLastError();
    CloseHandle(handle_);
    throw std::runtime_error("cannot write " + platform::utf8_text(file) + " (error " + std::to_string(error) + ")");
  }
}

update_lock::~update_lock() {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
}

update_lock::update_lock(update_lock&& other) noexcept : handle_(other.handle_) { other.handle_ = INVALID_HANDLE_VALUE; }

void update_lock::hold_until_exit() noexcept { handle_ = INVALID_HANDLE_VALUE; }

#else

update_lock::update_lock(const std::filesystem::path& folder) {
  const auto file = folder / lock_file_name;
  descriptor_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor_ < 0) throw std::runtime_error(cannot_open(file, std::strerror(errno)));
  if (flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    close(descriptor_);
    if (error == EWOULDBLOCK) throw update_busy(busy_message);
    throw std::runtime_error(cannot_open(file, std::strerror(error)));
  }
  const std::string id = holder_text();
  if (ftruncate(descriptor_, 0) != 0 || write(descriptor_, id.data(), id.size()) != static_cast<ssize_t>(id.size())) {
    const int error = errno;
    close(descriptor_);
    throw std::runtime_error("cannot write " + platform::utf8_text(file) + ": " + std::strerror(error));
  }
}

update_lock::~update_lock() {
  if (descriptor_ >= 0) close(descriptor_);
}

update_lock::update_lock(update_lock&& other) noexcept : descriptor_(other.descriptor_) { other.descriptor_ = -1; }

void update_lock::hold_until_exit() noexcept { descriptor_ = -1; }

#endif

}  // namespace brivant::update
