#include "update/download.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>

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
                      std::stop_token stop, const std::function<void(double fraction)>& on_progress) {
  std::ofstream file;
  std::uint64_t total = 0;
  std::uint64_t downloaded = 0;

  body_handler handler;
  handler.on_headers = [&](const reply_headers& headers) {
    total = announced_size(headers);
    file.open(target, std::ios::binary | std::ios::trunc);
    if (!file) throw download_error("cannot write " + target.string());
  };
  handler.on_chunk = [&](std::span<const char> chunk) {
    file.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    if (!file) throw download_error("cannot write " + target.string());
    downloaded += chunk.size();
    if (total > 0) on_progress(static_cast<double>(downloaded) / static_cast<double>(total));
  };
  https_stream(url, options, std::move(stop), handler);

  file.close();
  if (!file) throw download_error("cannot write " + target.string());
}

}  // namespace brivant::update
