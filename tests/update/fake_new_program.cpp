// Stands in for the new version of the program in the end-to-end update: it only
// records that it was started, and where, then ends.
#include <filesystem>
#include <fstream>

int main() {
  std::ofstream("started") << std::filesystem::current_path().string() << "\n";
  return 0;
}
