// Fuzzes the archive unpacking's member-name check through unpack_archive, on
// the real file system, inside a private scratch folder:
//   scratch/dest   the destination the archive is unpacked into;
//   scratch/       nothing may ever appear here beside dest.
// The first byte chooses the mode:
//   even: the rest is a list of member names, one a line; an archive holding
//         them (each a small file, a folder for a name ending in a slash, a
//         symbolic link when the name's line starts with "@") is made with
//         libzip and unpacked;
//   odd:  the rest is taken as the archive's bytes as they stand (damaged
//         archives, names libzip would not write).
// unpack_archive may refuse only with unpack_error, and after any outcome every path under scratch lies inside
// scratch/dest and no symbolic link exists there.
#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "update/unpack.h"

namespace fs = std::filesystem;

namespace {

fs::path scratch;  // holds dest and nothing else
fs::path archive_file;

[[noreturn]] void fail(const char* what, const fs::path& path) {
  std::fprintf(stderr, "%s: %s\n", what, path.c_str());
  std::abort();
}

// Writes an archive holding one member per line of `names`.
bool write_archive(std::string_view names) {
  zip_error_t error;
  zip_error_init(&error);
  zip_t* archive = zip_open(archive_file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
  if (!archive) return false;
  static const char content[] = "x";
  while (!names.empty()) {
    const auto end = names.find('\n');
    std::string name(names.substr(0, end));
    names.remove_prefix(end == std::string_view::npos ? names.size() : end + 1);
    const bool link = name.starts_with('@');
    if (link) name.erase(0, 1);
    zip_int64_t index = -1;
    if (!name.empty() && name.back() == '/') {
      index = zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      zip_source_t* source = zip_source_buffer(archive, content, 1, 0);
      if (!source) continue;
      index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
      if (index < 0) zip_source_free(source);
    }
    if (index >= 0 && link) {
      zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                       static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
  }
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    return false;
  }
  return true;
}

void check_scratch() {
  const fs::path dest = scratch / "dest";
  for (auto it = fs::recursive_directory_iterator(scratch); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& path = it->path();
    if (it->is_symlink()) fail("a symbolic link was unpacked", path);
    const auto relative = path.lexically_relative(dest);
    if (relative.empty() || *relative.begin() == "..") fail("a path was written outside the destination", path);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string folder = (fs::temp_directory_path() / "brivant-zip-fuzz-XXXXXX").string();
  if (!mkdtemp(folder.data())) std::abort();
  scratch = fs::path(folder) / "scratch";
  fs::create_directories(scratch);
  archive_file = fs::path(folder) / "update.zip";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] % 2 == 0) {
    if (!write_archive(rest)) return 0;
  } else {
    std::ofstream(archive_file, std::ios::binary | std::ios::trunc).write(rest.data(), static_cast<std::streamsize>(rest.size()));
  }
  try {
    brivant::update::unpack_archive(archive_file, scratch / "dest");
  } catch (const brivant::update::unpack_error&) {
    // refused, as the header promises; any other exception ends the run as a crash
  }
  check_scratch();
  // Start the next input from an empty scratch folder.
  for (const auto& entry : fs::directory_iterator(scratch)) fs::remove_all(entry.path());
  return 0;
}
