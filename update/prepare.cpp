#include "update/prepare.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "update/disk_space.h"
#include "update/download.h"
#include "update/install_paths.h"
#include "update/signature.h"
#include "update/unpack.h"
#include "update/update_run.h"
#include "update/verified_archive.h"

namespace brivant::update {
namespace {

void remove_folder_quietly(const std::filesystem::path& folder) noexcept {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace

prepared_update prepare_update(const std::string& archive_url, const std::string& version,
                               const update_settings& settings, std::stop_token stop,
                               const std::function<void(double fraction)>& on_progress) {
  const auto folder = installation_folder(settings);
  update_lock lock(folder);
  remove_leftovers(folder);
  const auto run = update_run::fresh(folder);
  const https_options download_options{settings.ca_bundle, settings.download_limits};

  // The signature first, published beside the archive as minisign names it: a
  // few hundred bytes that refuse a legacy, foreign or older release before its
  // archive, of up to the cap, is fetched.
  const release_signature signature(
      https_get(with_path_suffix(archive_url, ".minisig"), download_options, stop, 4096), settings.publisher_key,
      version);

  // The download and its verified copy stand side by side for a moment.
  download_to_file(archive_url, run.archive(), download_options, settings.max_archive_size, stop, on_progress,
                   [&](std::uint64_t announced) {
                     if (announced > 0)
                       require_free_space(folder, 2 * announced, "the archive and its verified copy");
                   });

  // An archive that cannot be shown to be the publisher's is not kept; one that
  // is has done its work once copied, and goes before the unpacking needs room.
  std::optional<verified_archive> verified;
  try {
    verified.emplace(run.archive(), signature, folder, stop);
  } catch (...) {
    discard_file(run.archive());
    throw;
  }
  discard_file(run.archive());

  try {
    unpack_archive(verified->path(), run.staging(), stop);
    require_program_layout(run.staging(), executable_file_name());
    return {std::move(lock), plan_handover(run, std::string(executable_file_name()), settings.handover_wait,
                                           settings.replaced_process)};
  } catch (...) {
    if (!stop.stop_requested()) remove_folder_quietly(run.staging());
    throw;
  }
}

}  // namespace brivant::update
