#pragma once
// Downloading the update archive to a file, chunk by chunk: the archive is never
// held whole in memory.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <stop_token>
#include <string>

#include "update/https.h"

namespace brivant::update {

class download_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The announced size of a reply: 0 when "content-length" is absent; throws
// download_error when it is not a whole number.
std::uint64_t announced_size(const reply_headers& headers);

// Downloads url into target, at most max_size bytes. The announced size is read
// before target is touched, so a bad one, or one above max_size, leaves an earlier
// file as it was; then target is emptied and each chunk appended. The download
// ends as soon as the body passes max_size or a write fails, and on every failure
// after target was emptied the partial file is removed, so that a bad server
// cannot keep the disk full. When a size was announced, on_progress gets, once
// per chunk, the bytes so far divided by that size. before_writing, when given,
// gets the announced size (0 when none) before target is touched, and may throw
// to stop the download there.
void download_to_file(const std::string& url, const std::filesystem::path& target, const https_options& options,
                      std::uint64_t max_size, std::stop_token stop,
                      const std::function<void(double fraction)>& on_progress,
                      const std::function<void(std::uint64_t announced)>& before_writing = {});

// Removes file if it exists, and never throws: it runs where a failure is being
// reported, whose message must not be replaced by another.
void discard_file(const std::filesystem::path& file) noexcept;

}  // namespace brivant::update
