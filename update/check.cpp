#include "update/check.h"

#include "update/pep440.h"
#include "update/version_document.h"

namespace brivant::update {

check_outcome check_version(const std::string& document_url, std::string_view current_version,
                            const https_options& options, std::stop_token stop) {
  check_outcome outcome;
  try {
    const auto document = read_version_document(https_get(document_url, options, std::move(stop)));
    outcome.download_url = document.url;
    if (pep440::version::parse(document.version) > pep440::version::parse(current_version))
      outcome.newer_version = document.version;
  } catch (...) {
    // Silent by design: a failed check leaves the program as if nothing were newer.
  }
  return outcome;
}

}  // namespace brivant::update
