#include "update/check.h"

#include <exception>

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
  } catch (const std::exception& error) {
    // A failed check leaves the program as if nothing were newer; the reason is
    // for the engineer who asked.
    outcome.failure = error.what();
  } catch (...) {
    outcome.failure = "an unexpected fault";
  }
  return outcome;
}

}  // namespace brivant::update
