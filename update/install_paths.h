#pragma once
// The names of the program's installation: the folder that holds the running
// executable and its support folder, and the update's lock file inside it
// (the names of an update's own files are in update/update_run.h). The
// folder is found from the executable's own path, never from the working
// directory, which the user may have set anywhere.
#include <filesystem>
#include <string_view>

#include "brivant/build_facts.h"
#include "update/settings.h"

namespace brivant::update {

inline constexpr std::string_view support_folder_name = SUPPORT_FOLDER;  // brivant/build_facts.h
// Held open by the window that updates the installation (update/update_lock.h).
inline constexpr std::string_view lock_file_name = "update.lock";

// The executable's file name: "Brivant.exe" on Windows, "brivant" elsewhere.
std::string_view executable_file_name();

// settings.install_dir when set, else the folder of the running executable.
std::filesystem::path installation_folder(const update_settings& settings);

}  // namespace brivant::update
