// Stands in for the running program at the moment of the hand-over. Called as
//   Brivant.exe RUN_ID WAIT_SECONDS LINGER_SECONDS
// it does what the window does once an update is unpacked in "temp_update-RUN_ID",
// by the program's own code: it takes the update lock, writes the hand-over
// script for that run and starts it through cmd.exe, keeps the lock until it
// ends, and ends LINGER_SECONDS later (a program slow to end). Called without
// arguments, as the hand-over script starts the program it puts back, it only
// records in "old-started" that it ran.
#include <windows.h>

#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>

#include "update/handover.h"
#include "update/install_paths.h"
#include "update/update_lock.h"

int main(int argc, char** argv) {
  namespace update = brivant::update;
  const auto folder = update::installation_folder({});
  if (argc < 4) {
    std::ofstream(folder / "old-started") << "the old program ran\n";
    return 0;
  }
  try {
    update::update_lock lock(folder);
    const auto plan =
        update::plan_handover({folder, argv[1]}, "Brivant.exe", std::chrono::seconds(std::atoi(argv[2])));
    update::start_handover(plan);
    lock.hold_until_exit();
  } catch (const std::exception& error) {
    std::cerr << "old program: " << error.what() << '\n';
    return 1;
  }
  Sleep(static_cast<DWORD>(std::atoi(argv[3])) * 1000);
  return 0;
}
