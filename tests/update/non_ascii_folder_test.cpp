// An installation folder whose name is not ASCII, as a user's profile folder may
// be: the archive is opened by libzip and the files swapped by the hand-over
// script there, with every path passing through the platform's UTF-8 path text.
// The update carries a file named in the same script, which must arrive under
// exactly that name.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/path_text.h"
#include "processes.h"
#include "release_kit.h"
#include "test_server.h"
#include "update/handover.h"
#include "update/unpack.h"

namespace brivant::update {
namespace {

namespace fs = std::filesystem;
using namespace testing;

struct folder_name {
  const char* case_name;
  const char* utf8;  // as bytes, so that no compiler's narrow character set changes it
};

constexpr folder_name folder_names[] = {
    {"AccentedLatin", "Programme \xE2\x80\x93 J\xC3\xBCrgen M\xC3\xBCller"},  // Programme – Jürgen Müller
    {"Arabic", "\xD8\xA8\xD8\xB1\xD9\x86\xD8\xA7\xD9\x85\xD8\xAC"},  // برنامج, right to left
    {"OutsideTheBasicPlane", "tools \xF0\x9F\x94\xA7"},                 // 🔧, a surrogate pair in UTF-16
};

class NonAsciiFolder : public ::testing::TestWithParam<folder_name> {
 protected:
  fs::path install() const { return folder.path() / platform::path_from_utf8(GetParam().utf8); }
  temp_folder folder;
};

TEST_P(NonAsciiFolder, UnpacksTheUpdateAndHandsOverToTheNewProgram) {
  fs::create_directories(install());
  write_file(install() / "brivant", "old program");
  write_file(install() / "_internal" / "old-only.txt", "old");
  zip_builder()
      .file("brivant", "#!/bin/sh\npwd > started.part && mv started.part started\n", 0755)
      .file("_internal/logo.ico", "new icon")
      .file(std::string("_internal/") + GetParam().utf8 + ".txt", "named in another script")
      .write(install() / "update.zip");

  const update_run run{install(), "00000000000000aa"};
  unpack_archive(install() / "update.zip", run.staging());
  start_handover(plan_handover(run, "brivant", std::chrono::seconds(30), ended_process_id()));

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!(fs::exists(install() / "started") && !fs::exists(run.script())) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(fs::exists(install() / "started"));
  EXPECT_EQ(read_file(install() / "started"), platform::utf8_text(fs::canonical(install())) + "\n");
  EXPECT_EQ(read_file(install() / "_internal" / "logo.ico"), "new icon");
  EXPECT_EQ(read_file(install() / "_internal" / platform::path_from_utf8(std::string(GetParam().utf8) + ".txt")),
            "named in another script");
  EXPECT_FALSE(fs::exists(install() / "_internal" / "old-only.txt"));
  EXPECT_FALSE(fs::exists(run.staging()));
}

INSTANTIATE_TEST_SUITE_P(Names, NonAsciiFolder, ::testing::ValuesIn(folder_names),
                         [](const ::testing::TestParamInfo<folder_name>& info) { return info.param.case_name; });

}  // namespace
}  // namespace brivant::update
