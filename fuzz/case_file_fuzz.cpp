// Fuzzes the case-file reader with arbitrary bytes, as a file opened in the
// window or given to pipe-calc may hold anything. It may refuse a text only with
// case_file_error (any other exception would end the program), and what it
// accepts must write back to a file that reads as the same case.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "case_file/case_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  brivant::cases::case_document document;
  try {
    document = brivant::cases::case_of_file_text(text, "fuzz.brivant");
  } catch (const brivant::cases::case_file_error&) {
    return 0;
  }
  const std::string written = brivant::cases::case_file_text(document, "fuzz");
  brivant::cases::case_document again = brivant::cases::case_of_file_text(written, "again.brivant");
  again.written_by = document.written_by;
  // A reference of invalid UTF-8 is written as U+FFFD: the one change allowed.
  again.reference = document.reference;
  if (!(again == document)) {
    std::fprintf(stderr, "an accepted case does not read back as the same case\n");
    std::abort();
  }
  return 0;
}
