#pragma once
// What the self-update needs to know about the world: the maker's server, whom to
// trust, where the program is installed, and how long to wait. The program uses
// the built-in values; tests hand the window other ones.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "update/https.h"

namespace brivant::update {

struct update_settings {
  // Scheme and host of the maker's download server, without a trailing slash
  // (a build setting, BRIVANT_UPDATE_SERVER).
  std::string server;
  // PEM bundle of certificate authorities to trust, and no other; empty means the
  // system's own (a build setting, BRIVANT_UPDATE_CA_BUNDLE, empty by default).
  std::filesystem::path ca_bundle;
  // The publisher's minisign public key, base64 as minisign prints it
  // (a build setting, BRIVANT_PUBLISHER_KEY).
  std::string publisher_key;
  // The folder holding the executable and "_internal"; empty means the folder of
  // the running executable.
  std::filesystem::path install_dir;
  // The largest update archive that is downloaded, in bytes (a build setting,
  // BRIVANT_UPDATE_MAX_ARCHIVE_MIB, in MiB): a server sending more, or announcing
  // more, fails the update before the disk fills.
  std::uint64_t max_archive_size = 0;
  // The version check gives up after 10 seconds in all.
  transfer_limits check_limits{.connect = std::chrono::seconds(10), .total = std::chrono::seconds(10)};
  // The download may take as long as it needs, but not 30 seconds without a byte,
  // nor a minute at less than 1 KiB/s.
  transfer_limits download_limits{.connect = std::chrono::seconds(15),
                                  .stall = std::chrono::seconds(30),
                                  .low_speed_bytes = 1024,
                                  .low_speed_time = std::chrono::seconds(60)};

  // How long the hand-over script waits for this program to end before it gives
  // up and leaves the old program as it is.
  std::chrono::seconds handover_wait{30};
  // The process whose end the hand-over waits for; empty: this one. (Tests that
  // are the program themselves name another.)
  std::optional<std::uint64_t> replaced_process;

  // The built-in values.
  static update_settings defaults();
};

}  // namespace brivant::update
