#pragma once
// Everything the download thread does before the hand-over, in the installation
// folder: take the update lock, clear what earlier runs left, fetch the archive's
// signature and check what it can tell alone, make sure the disk has room,
// download the run's archive, verify it against the signature through a private
// copy, drop the download, unpack the copy into the run's staging folder and
// check that a whole program came out. Then only the hand-over script remains
// (update/handover.h).
#include <functional>
#include <stop_token>
#include <string>

#include "update/handover.h"
#include "update/settings.h"
#include "update/update_lock.h"

namespace brivant::update {

// An update ready to hand over, with the lock that keeps every other window of
// the program from updating the installation meanwhile.
struct prepared_update {
  update_lock lock;
  handover_plan plan;
};

// archive_url and version come from the version document; the signature is
// fetched from archive_url's path with ".minisig" appended. Throws, with a
// message a user can read, the error of whichever step failed (update_busy when
// another window is updating); nothing of this run is left then, except a partly
// filled staging folder when a stop request ended the unpacking, which the next
// run clears. on_progress as for download_to_file.
prepared_update prepare_update(const std::string& archive_url, const std::string& version,
                               const update_settings& settings, std::stop_token stop,
                               const std::function<void(double fraction)>& on_progress);

}  // namespace brivant::update
