// The installation folder comes from the running executable's own path, whatever
// the working directory is.
#include "update/install_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace brivant::update {
namespace {

namespace fs = std::filesystem;

TEST(InstallationFolder, IsTheExecutablesFolderNotTheWorkingDirectory) {
  const fs::path executable = fs::read_symlink("/proc/self/exe");
  const fs::path before = fs::current_path();
  fs::current_path("/");
  const fs::path folder = installation_folder({});
  fs::current_path(before);
  EXPECT_EQ(folder, executable.parent_path());
}

TEST(InstallationFolder, IsTheSettingWhenOneIsGiven) {
  update_settings settings;
  settings.install_dir = "/opt/brivant";
  EXPECT_EQ(installation_folder(settings), fs::path("/opt/brivant"));
}

}  // namespace
}  // namespace brivant::update
