#pragma once
// The publisher's signature over an update archive, in minisign's format
// (https://jedisct1.github.io/minisign/, "Signature format"), checked with
// libsodium. A release is signed with
//   minisign -S -s publisher.key -m update.zip -t "version:1.0.5"
// and the signature file update.zip.minisig is published beside the archive.
#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace brivant::update {

class signature_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws signature_error unless
//  - signature_text is a minisign signature made by public_key (the base64 line
//    that minisign prints, or the whole public key file),
//  - it signs the file's content ("ED": its BLAKE2b-512 hash; legacy "Ed": the
//    raw content, read whole), and its global signature covers the trusted comment,
//  - the trusted comment carries "version:" + version, the version that the
//    version document announces. An older archive, however well signed, carries
//    its own version and is refused: no rollback.
void verify_release(const std::filesystem::path& file, std::string_view signature_text,
                    std::string_view public_key, std::string_view version);

}  // namespace brivant::update
