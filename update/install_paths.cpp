#include "update/install_paths.h"

#include "platform/executable_path.h"

namespace brivant::update {

std::string_view executable_file_name() {
#ifdef _WIN32
  return "Brivant.exe";
#else
  return "brivant";
#endif
}

std::filesystem::path installation_folder(const update_settings& settings) {
  if (!settings.install_dir.empty()) return settings.install_dir;
  return platform::executable_path().parent_path();
}

}  // namespace brivant::update
