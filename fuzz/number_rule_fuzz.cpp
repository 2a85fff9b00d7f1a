// Fuzzes the number reader together with the rule the value fields keep.
//
// What must hold for every text:
//   - the rule allows a text (other than the partial "" and ".") only when the
//     reader accepts it, and the value read is not below zero;
//   - is_number_text and read_number agree;
//   - an accepted text reads as the correctly rounded value of its decimal, which
//     the C library's strtod gives independently (the fuzzer runs in the "C"
//     locale); a text strtod finds too large is rejected;
//   - writing an accepted value back with fixed decimals never yields "inf" or
//     "nan" and reads back through the same reader.
//
// The first byte picks the number of decimals; the rest is the text.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/calc_error.h"
#include "calc/number_text.h"
#include "calc/numeric_rule.h"

namespace {

using namespace brivant::calc;

[[noreturn]] void fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s: \"%.*s\"\n", what, static_cast<int>(text.size()), text.data());
  std::abort();
}

// The same bits, so that 0 and -0 differ.
bool same_double(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int decimals = data[0] % 16;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  const bool allowed = allows_value_text(text);
  const bool number = is_number_text(text);

  double value = 0;
  bool read = false;
  try {
    value = read_number(text, "Value");
    read = true;
  } catch (const calc_error&) {
  }
  if (read != number) fail("is_number_text and read_number disagree", text);
  if (text.empty() || text == ".") {
    if (!allowed) fail("the rule refuses a partial text", text);
    return 0;
  }
  if (allowed && !read) fail("the rule allows a text the reader refuses", text);
  if (read && allowed != !(value < 0)) fail("the rule and the sign of the value disagree", text);

  // strtod is given only what the reader's grammar already accepted: it reads
  // more forms (hexadecimal, "inf", leading space) than the reader does.
  if (read) {
    if (!std::isfinite(value)) fail("the reader gave a value that is not finite", text);
    char* end = nullptr;
    const double reference = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) fail("strtod stops early on an accepted text", text);
    if (std::isinf(reference)) fail("the reader accepts a value too large for a double", text);
    if (!same_double(value, reference)) fail("the reader and strtod read different values", text);

    const std::string fixed = fixed_text(value, decimals);
    if (fixed.find("inf") != std::string::npos || fixed.find("nan") != std::string::npos) {
      fail("fixed_text wrote inf or nan", text);
    }
    if (!is_number_text(fixed)) fail("fixed_text wrote a text the reader refuses", text);
    const std::string grouped = grouped_fixed_text(value, decimals);
    if (grouped.find("inf") != std::string::npos || grouped.find("nan") != std::string::npos) {
      fail("grouped_fixed_text wrote inf or nan", text);
    }
    const std::string plain = plain_text(value);
    if (!same_double(read_number(plain, "Value"), value)) fail("plain_text does not read back as the same value", text);
  }
  return 0;
}
