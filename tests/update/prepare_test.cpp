// The download thread's whole work against the local HTTPS server: releases made
// by tools/make-release with a throwaway key, and every way a release can go wrong.
#include "update/prepare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "private_mounts.h"
#include "release_kit.h"
#include "test_server.h"
#include "update/download.h"
#include "update/install_paths.h"
#include "update/update_run.h"

namespace brivant::update {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace testing;

struct release_fault {
  const char* name;
  const char* url_path;  // where the version document points, on the test server
  const char* message;   // a part of the failure's message; empty: the update succeeds
  bool progress;         // the bar moved: a size was announced, and the archive fetched
};

class Prepare : public ::testing::TestWithParam<release_fault> {
 protected:
  void SetUp() override {
    key = make_signing_key(keys.path());
    // The new program, packaged as `cmake --install` lays it out.
    const fs::path package = work.path() / "package";
    write_file(package / "brivant", "new program");
    write_file(package / "_internal" / "logo.ico", "icon");
    make_release(package, "1.0.5", "unused", key, server.root() / "rel");
    make_variants(package);

    settings.server = server.origin();
    settings.ca_bundle = server.ca_bundle();
    settings.publisher_key = key.public_key;
    settings.install_dir = work.path() / "install";
    settings.download_limits = {.connect = 2s, .total = 20s, .stall = 1s, .low_speed_bytes = 1024, .low_speed_time = 2s};
    settings.max_archive_size = 1 << 20;
    fs::create_directories(settings.install_dir);
  }

  // The faulty releases, each in a folder of its own on the server.
  void make_variants(const fs::path& package) {
    const fs::path root = server.root();
    make_release(package, "1.0.4", "unused", key, root / "old");  // correctly signed, but older

    temp_folder other_folder;
    make_release(package, "1.0.5", "unused", make_signing_key(other_folder.path()), root / "other-key");

    fs::create_directories(root / "mismatch");
    fs::copy_file(root / "rel" / "update.zip", root / "mismatch" / "update.zip");
    fs::copy_file(root / "rel" / "update.zip.minisig", root / "mismatch" / "update.zip.minisig");
    write_file(root / "mismatch" / "update.zip", read_file(root / "mismatch" / "update.zip") + "tail");

    fs::create_directories(root / "legacy");
    fs::copy_file(root / "rel" / "update.zip", root / "legacy" / "update.zip");
    sign(root / "legacy" / "update.zip", key, "version:1.0.5", /*legacy=*/true);

    publish(root / "not-zip" / "update.zip", [](const fs::path& p) { write_file(p, "<html>oops</html>"); });
    publish(root / "wrapped" / "update.zip", [](const fs::path& p) {
      zip_builder().file("Brivant-1.0.5/brivant", "new", 0755).file("Brivant-1.0.5/_internal/logo.ico", "i").write(p);
    });
    publish(root / "evil" / "update.zip", [](const fs::path& p) {
      zip_builder().file("brivant", "new", 0755).file("_internal/../../evil", "evil").write(p);
    });
    publish(root / "too-big" / "update.zip", [](const fs::path& p) { write_file(p, std::string(2 << 20, 'z')); });
  }

  void publish(const fs::path& archive, const std::function<void(const fs::path&)>& make) {
    fs::create_directories(archive.parent_path());
    make(archive);
    sign(archive, key, "version:1.0.5");
  }

  // The message with which preparing version 1.0.5 from url_path fails; empty
  // when it succeeds, and then the prepared update is in `prepared`.
  std::string failure_of(const std::string& url_path, const std::function<void(double)>& on_progress = [](double) {}) {
    try {
      prepared.emplace(prepare_update(server.url(url_path), "1.0.5", settings, {}, on_progress));
    } catch (const std::exception& error) {
      return error.what();
    }
    return "";
  }

  // What the installation folder holds besides the old program's files.
  std::vector<std::string> update_files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(settings.install_dir))
      if (const auto name = entry.path().filename().string(); name != "brivant" && name != "_internal")
        names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
  }

  temp_folder keys, work;
  test_server server;
  signing_key key;
  update_settings settings;
  std::optional<prepared_update> prepared;
};

TEST_P(Prepare, EndsAsTheReleaseDeserves) {
  std::vector<double> fractions;

  const std::string failure = failure_of(GetParam().url_path, [&](double f) { fractions.push_back(f); });

  if (*GetParam().message == '\0') {
    ASSERT_EQ(failure, "");
    const fs::path staging = prepared->plan.run.staging();
    EXPECT_EQ(read_file(staging / "brivant"), "new program");
    EXPECT_EQ(read_file(staging / "_internal" / "logo.ico"), "icon");
    // The download went once verified: the staging folder and the lock are all
    // that is left for the hand-over.
    EXPECT_EQ(update_files(), (std::vector<std::string>{staging.filename().string(), "update.lock"}));
  } else {
    EXPECT_NE(failure.find(GetParam().message), std::string::npos) << failure;
    EXPECT_EQ(update_files(), std::vector<std::string>{"update.lock"}) << "a failed update left files";
  }
  EXPECT_EQ(!fractions.empty(), GetParam().progress);
  EXPECT_FALSE(fs::exists(work.path() / "evil"));
}

INSTANTIATE_TEST_SUITE_P(
    Release, Prepare,
    ::testing::Values(
        release_fault{"whole", "/rel/update.zip", "", true},
        release_fault{"no_content_length", "/no-length/rel/update.zip", "", false},
        release_fault{"bad_content_length", "/bad-length/rel/update.zip", "not a whole number",
                      false},
        release_fault{"stall", "/stall/rel/update.zip", "stopped sending", true},
        release_fault{"cut_short", "/short/rel/update.zip", "remaining", true},
        release_fault{"trickle", "/trickle/rel/update.zip", "too slow", true},
        release_fault{"endless", "/endless/rel/update.zip", "larger than the 1 MiB", false},
        release_fault{"announced_too_big", "/too-big/update.zip", "larger than the 1 MiB",
                      false},
        // The signature comes first: one that can never pass leaves the archive unfetched.
        release_fault{"error_page", "/status/500/missing/update.zip", "not in minisign's format",
                      false},
        release_fault{"legacy_signature", "/legacy/update.zip", "legacy kind", false},
        release_fault{"signed_but_no_zip", "/not-zip/update.zip", "not a readable ZIP archive", true},
        release_fault{"wrong_signature", "/mismatch/update.zip", "does not match its content", true},
        release_fault{"wrong_key", "/other-key/update.zip", "key other than the publisher's",
                      false},
        release_fault{"rollback", "/old/update.zip", "signed for another version than 1.0.5",
                      false},
        // The signature's address is the archive's path with ".minisig": the query
        // stays after it, the fragment is no part of it.
        release_fault{"query_in_the_address", "/rel/update.zip?build=5", "", true},
        release_fault{"fragment_in_the_address", "/rel/update.zip#top", "", true},
        release_fault{"enclosing_folder", "/wrapped/update.zip", "at its top level", true},
        release_fault{"evil_member", "/evil/update.zip", "climbs out", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Failures of the installation folder itself, in mounts of the test's own.
class PrepareOnOwnMounts : public Prepare {
 protected:
  void SetUp() override {
    if (mounts.reason()) GTEST_SKIP() << *mounts.reason();
    Prepare::SetUp();
  }
  private_mounts mounts;
};

// A full disk where no size was announced: the write fails, the download stops,
// and the partial archive goes, so the disk is free again.
TEST_F(PrepareOnOwnMounts, AFullDiskKeepsNoPartialArchive) {
  mounts.tmpfs(settings.install_dir, "256k");
  settings.max_archive_size = 16 << 20;
  const std::string failure = failure_of("/no-length/too-big/update.zip");
  EXPECT_NE(failure.find("cannot write"), std::string::npos) << failure;
  EXPECT_EQ(update_files(), std::vector<std::string>{"update.lock"});
  EXPECT_GE(fs::space(settings.install_dir).free + 4096, fs::space(settings.install_dir).capacity);
}

// An announced size is checked against the free space before anything is
// written: the download and its verified copy stand side by side, twice the
// archive. Here 2 MiB announced, 3 MiB free: the copy would not have fitted.
TEST_F(PrepareOnOwnMounts, SaysWhatRoomAnUpdateNeedsBeforeDownloading) {
  mounts.tmpfs(settings.install_dir, "3m");
  settings.max_archive_size = 16 << 20;
  std::vector<double> fractions;
  const std::string failure = failure_of("/too-big/update.zip", [&](double f) { fractions.push_back(f); });
  EXPECT_EQ(failure, "not enough free space in " + settings.install_dir.string() +
                         ": the update needs 4 MiB (the archive and its verified copy), and 2 MiB are free");
  EXPECT_TRUE(fractions.empty()) << "the archive was fetched";
  EXPECT_EQ(update_files(), std::vector<std::string>{"update.lock"});
}

// A file that cannot be removed (a mount point: EBUSY) is passed over without a
// word: removing the archive that failed verification must not replace the
// verification's message with its own.
TEST_F(PrepareOnOwnMounts, AnUnremovableArchiveIsPassedOverQuietly) {
  const fs::path archive = settings.install_dir / "update-00112233445566aa.zip";
  write_file(archive, "");
  write_file(work.path() / "beneath", "");
  mounts.bind(work.path() / "beneath", archive);
  EXPECT_NO_THROW(discard_file(archive));
  EXPECT_TRUE(fs::exists(archive));
}

// Two windows of the program on one installation: while one prepares its update
// (here a download that stalls), the other is refused at once, and touches
// nothing of the first one's.
TEST_F(Prepare, OneUpdateAtATimePerInstallation) {
  std::string first_failure;
  std::thread first([&] { first_failure = failure_of("/stall/rel/update.zip"); });
  const auto archive_of_first = [&] {
    for (const auto& entry : fs::directory_iterator(settings.install_dir))
      if (entry.path().extension() == ".zip") return true;
    return false;
  };
  for (int i = 0; i < 200 && !archive_of_first(); ++i) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(archive_of_first()) << "the first update did not start its download";

  const std::string second_failure = failure_of("/rel/update.zip");
  EXPECT_TRUE(archive_of_first()) << "the second update removed the first one's download";
  first.join();
  EXPECT_EQ(second_failure,
            "another window of the program is updating this installation; try again once it has ended");
  EXPECT_NE(first_failure.find("stopped sending"), std::string::npos) << first_failure;

  // Once the first has ended, the next one goes ahead, under names of its own.
  EXPECT_EQ(failure_of("/rel/update.zip"), "");
  const std::string first_run = prepared->plan.run.id;
  prepared.reset();
  EXPECT_EQ(failure_of("/rel/update.zip"), "");
  EXPECT_NE(prepared->plan.run.id, first_run);
}

// What earlier runs left goes when the next update starts: a private copy of a
// crashed verification, and the files of runs whose hand-over script is gone;
// a run whose script is still there is running, and is kept.
TEST_F(Prepare, ClearsWhatEarlierRunsLeft) {
  const fs::path install = settings.install_dir;
  write_file(install / ".verified-update-0011223344556677" / "update-0011223344556677.zip", std::string(4096, 'z'));
  write_file(install / "update-00112233445566aa.zip", "crashed download");
  write_file(install / "temp_update-00112233445566aa" / "brivant", "crashed unpacking");
  write_file(install / "_internal.old-00112233445566aa" / "logo.ico", "held open at the hand-over");
  write_file(install / "brivant.old-00112233445566aa", "old program");
  write_file(update_run{install, "00112233445566bb"}.script(), "still running");
  write_file(install / "temp_update-00112233445566bb" / "brivant", "being handed over");
  write_file(install / "notes.old-draft", "the user's own file");

  ASSERT_EQ(failure_of("/rel/update.zip"), "");
  std::vector<std::string> kept = {"notes.old-draft", prepared->plan.run.staging().filename().string(),
                                   "temp_update-00112233445566bb", "update-00112233445566bb.sh", "update.lock"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(update_files(), kept);
}

}  // namespace
}  // namespace brivant::update
