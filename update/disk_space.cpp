#include "update/disk_space.h"

#include <system_error>

#include "platform/path_text.h"

namespace brivant::update {

std::string size_text(std::uint64_t bytes) {
  constexpr std::uint64_t mebibyte = 1 << 20;
  return bytes % mebibyte == 0 ? std::to_string(bytes / mebibyte) + " MiB" : std::to_string(bytes) + " bytes";
}

namespace {

// Rounded up, so that a shortfall never reads as "needs 5 MiB, 5 MiB are free".
std::string mebibytes_up(std::uint64_t bytes) {
  constexpr std::uint64_t mebibyte = 1 << 20;
  return std::to_string(bytes / mebibyte + (bytes % mebibyte != 0)) + " MiB";
}

}  // namespace

void require_free_space(const std::filesystem::path& folder, std::uint64_t needed, const std::string& what) {
  std::error_code error;
  const auto space = std::filesystem::space(folder, error);
  if (error) throw disk_space_error("cannot tell the free space in " + platform::utf8_text(folder) + ": " + error.message());
  if (space.available >= needed) return;
  throw disk_space_error("not enough free space in " + platform::utf8_text(folder) + ": the update needs " +
                         mebibytes_up(needed) + " (" + what + "), and " + std::to_string(space.available >> 20) +
                         " MiB are free");
}

}  // namespace brivant::update
