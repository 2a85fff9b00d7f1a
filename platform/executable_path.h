#pragma once
// The running executable's own location, as the operating system reports it.
// The program's support files and its installation folder are found from here,
// never from the process's working directory, which the user may have set anywhere.
#include <filesystem>

namespace brivant::platform {

// Absolute path of the running executable. Throws std::runtime_error when the
// system cannot tell it.
std::filesystem::path executable_path();

}  // namespace brivant::platform
