// Holds a file open the way an anti-virus scan or another program's loaded
// library holds one, shared for reading only, so that it can be neither written,
// nor renamed, nor deleted meanwhile: hold_file PATH SECONDS MARKER. Once the
// file is held it writes "held" into the file MARKER, so the caller knows when to
// go on. The arguments are read as the system's wide text: the paths may hold any
// letters.
#include <windows.h>
#include <shellapi.h>

#include <fstream>
#include <iostream>
#include <string>

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr || argc != 4) {
    std::cerr << "usage: hold_file PATH SECONDS MARKER\n";
    return 2;
  }
  const HANDLE file = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    std::cerr << "hold_file: cannot open the file (error " << GetLastError() << ")\n";
    return 1;
  }
  std::ofstream(argv[3]) << "held\n";
  Sleep(static_cast<DWORD>(std::stoi(argv[2])) * 1000);
  CloseHandle(file);
  return 0;
}
