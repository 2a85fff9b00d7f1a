#pragma once
// Room on the disk for an update, asked before anything is written: a download
// that fills the disk part-way would fail anyway, after minutes, and leave the
// rest of the user's work short of space meanwhile.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace brivant::update {

class disk_space_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "2048 MiB" for a whole number of MiB, else "12345 bytes".
std::string size_text(std::uint64_t bytes);

// Throws disk_space_error, saying what is needed and what is free, unless the
// disk of folder has `needed` bytes available to this user; `what` says what
// they are for.
void require_free_space(const std::filesystem::path& folder, std::uint64_t needed, const std::string& what);

}  // namespace brivant::update
