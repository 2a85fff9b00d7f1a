#include "update/verified_archive.h"

#include <array>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/path_text.h"
#include "update/update_run.h"

namespace fs = std::filesystem;

namespace brivant::update {
namespace {

// A folder of its own in parent: a random name, made only if it did not exist,
// open to its owner alone where the file system has owners.
fs::path private_folder(const fs::path& parent) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    fs::path folder = parent / (std::string(verified_copy_prefix) + random_id());
    std::error_code error;
    if (fs::create_directory(folder, error)) {
      fs::permissions(folder, fs::perms::owner_all, error);
      return folder;
    }
    if (error) throw signature_error("cannot make a folder in " + platform::utf8_text(parent) + ": " + error.message());
  }
  throw signature_error("cannot make a folder of its own in " + platform::utf8_text(parent));
}

void remove_quietly(const fs::path& folder) noexcept {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace

verified_archive::verified_archive(const fs::path& archive, const release_signature& signature,
                                   const fs::path& folder, std::stop_token stop)
    : folder_(private_folder(folder)), copy_(folder_ / archive.filename()) {
  try {
    std::ifstream in(archive, std::ios::binary);
    if (!in) throw signature_error("cannot read " + platform::utf8_text(archive));
    std::ofstream out(copy_, std::ios::binary | std::ios::trunc);
    if (!out) throw signature_error("cannot write " + platform::utf8_text(copy_));
    archive_hash hash;
    std::array<char, 65536> buffer;
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
      if (stop.stop_requested()) throw signature_error("the verification was cancelled");
      const std::span<const char> piece(buffer.data(), static_cast<std::size_t>(in.gcount()));
      out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
      if (!out) throw signature_error("cannot write " + platform::utf8_text(copy_));
      hash.add(piece);
    }
    if (in.bad()) throw signature_error("cannot read " + platform::utf8_text(archive));
    out.close();
    if (!out) throw signature_error("cannot write " + platform::utf8_text(copy_));
    signature.check_archive(hash.final());
  } catch (...) {
    remove_quietly(folder_);
    throw;
  }
}

verified_archive::~verified_archive() { remove_quietly(folder_); }

}  // namespace brivant::update
