#pragma once
// The names of one update's files in the installation folder. Every update has
// an id of its own, drawn at random, in each of its names, so that two windows of
// the program updating the same installation, or a run and the leftovers of an
// earlier one, never write, unpack or delete each other's files.
#include <filesystem>
#include <string>
#include <string_view>

namespace brivant::update {

// Names of the private copy that verification reads from (update/verified_archive.h).
inline constexpr std::string_view verified_copy_prefix = ".verified-update-";

// Sixteen hexadecimal digits from the system's secure random source.
std::string random_id();

struct update_run {
  std::filesystem::path folder;  // the installation folder
  std::string id;

  // A run of its own in folder, under a fresh id.
  static update_run fresh(const std::filesystem::path& folder);

  std::filesystem::path archive() const { return folder / ("update-" + id + ".zip"); }
  std::filesystem::path staging() const { return folder / ("temp_update-" + id); }
  // The hand-over script: "update-ID.bat" on Windows, "update-ID.sh" elsewhere.
  std::filesystem::path script() const {
#ifdef _WIN32
    return folder / ("update-" + id + ".bat");
#else
    return folder / ("update-" + id + ".sh");
#endif
  }
  // Where the hand-over moves the old program's entry `name` while the new one goes in.
  std::string aside_name(std::string_view name) const { return std::string(name) + ".old-" + id; }
};

// Removes what earlier runs left in folder: every private copy (only the holder of
// the update lock makes one, so none belongs to a run in progress), and each
// run's archive, staging folder and moved-aside old program unless that run's
// hand-over script is still there, that is, still running. Call it with the
// update lock held. Failures to remove are passed over: a leftover in use now is
// tried again by the next update.
void remove_leftovers(const std::filesystem::path& folder) noexcept;

}  // namespace brivant::update
