#include "update/update_run.h"

#include <sodium.h>

#include <array>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace brivant::update {

std::string random_id() {
  if (sodium_init() < 0) throw std::runtime_error("the cryptography library cannot start");
  constexpr std::size_t random_bytes = 8;
  std::array<unsigned char, random_bytes> random;
  randombytes_buf(random.data(), random.size());
  std::array<char, 2 * random_bytes + 1> hex;
  sodium_bin2hex(hex.data(), hex.size(), random.data(), random.size());
  return hex.data();
}

update_run update_run::fresh(const fs::path& folder) { return {folder, random_id()}; }

namespace {

bool is_hex_id(std::string_view text) {
  return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The run id in the name of a run's archive, staging folder or aside entry.
std::optional<std::string> run_id_of(std::string_view name) {
  constexpr std::string_view archive_head = "update-", archive_tail = ".zip", staging_head = "temp_update-",
                             aside_mark = ".old-";
  std::string_view id;
  if (name.starts_with(archive_head) && name.ends_with(archive_tail))
    id = name.substr(archive_head.size(), name.size() - archive_head.size() - archive_tail.size());
  else if (name.starts_with(staging_head))
    id = name.substr(staging_head.size());
  else if (const auto mark = name.rfind(aside_mark); mark != std::string_view::npos && mark > 0)
    id = name.substr(mark + aside_mark.size());
  if (!is_hex_id(id)) return std::nullopt;
  return std::string(id);
}

}  // namespace

void remove_leftovers(const fs::path& folder) noexcept {
  std::vector<fs::path> leftovers;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    const auto id = run_id_of(name);
    std::error_code unknown;  // a script that cannot be looked at may be running: kept
    if (name.starts_with(verified_copy_prefix) ||
        (id && !fs::exists(update_run{folder, *id}.script(), unknown) && !unknown))
      leftovers.push_back(entry->path());
  }
  for (const auto& leftover : leftovers) {
    std::error_code ignored;
    fs::remove_all(leftover, ignored);
  }
}

}  // namespace brivant::update
