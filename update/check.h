#pragma once
// The version check: fetch the version document and compare its version with
// ours by PEP 440's ordering.
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "update/https.h"

namespace brivant::update {

struct check_outcome {
  // The archive's address: set whenever the document held both keys, even when
  // the comparison then failed or found nothing newer.
  std::optional<std::string> download_url;
  // The published version, exactly as the document writes it, when it is newer.
  std::optional<std::string> newer_version;
  // Why the check ended without comparing the versions, in words a user can
  // read ("the version document is not JSON"); empty when it compared them.
  std::string failure;
};

// Never throws: an unreachable server, a refused certificate, an expired limit, a
// document that is not JSON or lacks a key, or a version that is not PEP 440 each
// end the check with what was learnt so far and the failure said.
check_outcome check_version(const std::string& document_url, std::string_view current_version,
                            const https_options& options, std::stop_token stop);

}  // namespace brivant::update
