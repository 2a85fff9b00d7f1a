#pragma once
// The local HTTPS server of tests/update/https_server.py, run for the length of a
// test: files put under root() are served at url(path); a fault prefix in the path
// ("/stall/...", see the script) makes the server misbehave.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace brivant::update::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class temp_folder {
 public:
  temp_folder();
  ~temp_folder();
  temp_folder(const temp_folder&) = delete;
  temp_folder& operator=(const temp_folder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class test_server {
 public:
  test_server();
  ~test_server();
  test_server(const test_server&) = delete;
  test_server& operator=(const test_server&) = delete;

  const std::filesystem::path& root() const { return root_.path(); }
  std::filesystem::path ca_bundle() const { return certificates_.path() / "ca.pem"; }
  std::string origin() const { return "https://127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return origin() + path; }

 private:
  temp_folder root_;
  temp_folder certificates_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// Writes text to path, making its folders.
void write_file(const std::filesystem::path& path, const std::string& text);
std::string read_file(const std::filesystem::path& path);

}  // namespace brivant::update::testing
