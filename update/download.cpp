#include "update/download.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <string>

#include "platform/path_text.h"
#include "update/disk_space.h"

namespace brivant::update {

std::uint64_t announced_size(const reply_headers& headers) {
  const auto text = headers.find("content-length");
  if (!text) return 0;
  // RFC 9110, section 8.6: Content-Length = 1*DIGIT. No sign, no fraction.
  const bool digits_only =
      !text->empty() && std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isdigit(c); });
  std::uint64_t size = 0;
  if (!digits_only || std::from_chars(text->data(), text->data() + text->size(), size).ec != std::errc())
    throw download_error("the server announced a size that is not a whole number: \"" + *text + "\"");
  return size;
}

void download_to_file(const std::string& url, const std::filesystem::path& target, const https_options& options,
                      std::uint64_t max_size, std::stop_token stop,
                      const std::function<void(double fraction)>& on_progress,
                      const std::function<void(std::uint64_t announced)>& before_writing) {
  std::ofstream file;
  bool touched = false;
  std::uint64_t total = 0;
  std::uint64_t downloaded = 0;
  const auto cannot_write = [&] { return download_error("cannot write " + platform::utf8_text(target)); };
  const auto too_large = [&] {
    return download_error("the archive is larger than the " + size_text(max_size) + " that an update may have");
  };

  body_handler handler;
  handler.on_headers = [&](const reply_headers& headers) {
    total = announced_size(headers);
    if (total > max_size) throw too_large();
    if (before_writing) before_writing(total);
    touched = true;
    file.open(target, std::ios::binary | std::ios::trunc);
    if (!file) throw cannot_write();
  };
  handler.on_chunk = [&](std::span<const char> chunk) {
    if (chunk.size() > max_size - downloaded) throw too_large();
    file.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    if (!file) throw cannot_write();
    downloaded += chunk.size();
    if (total > 0) on_progress(static_cast<double>(downloaded) / static_cast<double>(total));
  };
  try {
    https_stream(url, options, std::move(stop), handler);
    file.close();
    if (!file) throw cannot_write();
  } catch (...) {
    if (touched) {
      file.close();
      discard_file(target);
    }
    throw;
  }
}

void discard_file(const std::filesystem::path& file) noexcept {
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}

}  // namespace brivant::update
