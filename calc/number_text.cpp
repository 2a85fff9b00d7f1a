#include "calc/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "calc/calc_error.h"

namespace brivant::calc {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The parts of a text in the ordinary decimal notation, or nothing.
struct decimal_parts {
  bool negative = false;
  std::string_view integer_digits;
  std::string_view fraction_digits;
  long long exponent = 0;  // saturated: only its sign and rough size matter
  std::string_view number;  // the text without a leading "+"
};

bool split_decimal(std::string_view text, decimal_parts& parts) {
  std::size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    parts.negative = text[pos] == '-';
    ++pos;
  }
  parts.number = text.substr(text.starts_with('+') ? 1 : 0);
  const std::size_t integer_start = pos;
  while (pos < text.size() && is_digit(text[pos])) ++pos;
  parts.integer_digits = text.substr(integer_start, pos - integer_start);
  if (pos < text.size() && text[pos] == '.') {
    const std::size_t fraction_start = ++pos;
    while (pos < text.size() && is_digit(text[pos])) ++pos;
    parts.fraction_digits = text.substr(fraction_start, pos - fraction_start);
  }
  if (parts.integer_digits.empty() && parts.fraction_digits.empty()) return false;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    bool exponent_negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) exponent_negative = text[pos++] == '-';
    const std::size_t exponent_start = pos;
    long long exponent = 0;
    for (; pos < text.size() && is_digit(text[pos]); ++pos) {
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[pos] - '0');
    }
    if (pos == exponent_start) return false;
    parts.exponent = exponent_negative ? -exponent : exponent;
  }
  return pos == text.size();
}

// Power of ten of the leading non-zero digit, to tell an overflow from an underflow.
long long decimal_magnitude(const decimal_parts& parts) {
  const auto first = parts.integer_digits.find_first_not_of('0');
  if (first != std::string_view::npos) {
    return static_cast<long long>(parts.integer_digits.size() - first) - 1 + parts.exponent;
  }
  const auto leading_zeros = parts.fraction_digits.find_first_not_of('0');
  return -static_cast<long long>(leading_zeros) - 1 + parts.exponent;
}

enum class reading { number, too_large, not_a_number };

// What read_number makes of a text, without a message.
reading kind_of(std::string_view text) {
  decimal_parts parts;
  if (!split_decimal(text, parts)) return reading::not_a_number;
  double value = 0;
  const auto result = std::from_chars(parts.number.data(), parts.number.data() + parts.number.size(), value);
  if (result.ec == std::errc() || decimal_magnitude(parts) < 0) return reading::number;
  return result.ec == std::errc::result_out_of_range ? reading::too_large : reading::not_a_number;
}

}  // namespace

bool is_number_text(std::string_view text) { return kind_of(text) == reading::number; }

bool is_too_large_number_text(std::string_view text) { return kind_of(text) == reading::too_large; }

std::string quoted_text(std::string_view text) {
  constexpr std::size_t shown = 40;
  if (text.size() <= shown + 20) return "\"" + std::string(text) + "\"";
  std::size_t cut = shown;
  // Back to the first byte of a character: continuation bytes are 10xxxxxx.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return "\"" + std::string(text.substr(0, cut)) + "\u2026\" (" + std::to_string(text.size()) + " bytes)";
}

double read_number(std::string_view text, std::string_view what) {
  if (text.empty()) throw calc_error(std::string(what) + " is empty: please enter a number.");
  decimal_parts parts;
  if (!split_decimal(text, parts)) throw calc_error(std::string(what) + " " + quoted_text(text) + " is not a number.");
  double value = 0;
  const auto result = std::from_chars(parts.number.data(), parts.number.data() + parts.number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    if (decimal_magnitude(parts) >= 0) {
      throw calc_error(std::string(what) + " " + quoted_text(text) + " is too large for a number.");
    }
    return parts.negative ? -0.0 : 0.0;  // below the smallest double: it reads as zero
  }
  if (result.ec != std::errc()) throw calc_error(std::string(what) + " " + quoted_text(text) + " is not a number.");
  return value;
}

std::string fixed_text(double value, int decimals) {
  if (!std::isfinite(value)) throw calc_error("A result is not a finite number; check the values entered.");
  // A zero is written without a sign: a head that is -0 (a product with a negative
  // zero, a given "-0") reads as the 0 it equals, in every box alike.
  if (value == 0) value = 0.0;
  // 309 digits before the point at most, the point, the decimals and a sign.
  std::string text(320 + static_cast<std::size_t>(decimals), '\0');
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
  text.resize(static_cast<std::size_t>(result.ptr - text.data()));
  return text;
}

std::string fixed_or_exponent_text(double value, int decimals) {
  // From 1e16 on, the digits before the point run past a double's 17 significant
  // digits: 1e308 would be 309 digits, all but the first few of them noise.
  if (std::isfinite(value) && std::fabs(value) >= 1e16) return plain_text(value);
  return fixed_text(value, decimals);
}

std::string grouped_fixed_text(double value, int decimals) {
  std::string text = fixed_text(value, decimals);
  const std::size_t sign = text.starts_with('-') ? 1 : 0;
  const std::size_t point = std::min(text.find('.'), text.size());
  for (std::size_t at = point; at > sign + 3; at -= 3) text.insert(at - 3, 1, ',');
  return text;
}

std::string plain_text(double value) {
  if (!std::isfinite(value)) throw calc_error("A value is not a finite number.");
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const auto e = scientific.find('e');
  const int exponent = std::stoi(std::string(scientific.substr(e + 1)));
  // Python's repr rule, which engineers know from their own scripts: exponent
  // notation for very small and very large magnitudes.
  if (exponent < -4 || exponent >= 16) return std::string(scientific);

  const bool negative = scientific.starts_with('-');
  std::string digits;
  for (char c : scientific.substr(0, e)) {
    if (is_digit(c)) digits += c;
  }
  std::string text = negative ? "-" : "";
  if (exponent < 0) {
    text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else {
    const auto integer_length = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integer_length) {
      text += digits + std::string(integer_length - digits.size(), '0');
    } else {
      text += digits.substr(0, integer_length) + "." + digits.substr(integer_length);
    }
  }
  return text;
}

namespace {

// "1.500" → "1.5", "3.0" → "3", "20" → "20": a fixed text without the zeros that
// say nothing.
std::string without_trailing_zeros(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

std::string significant_text(double value, int digits) {
  if (!std::isfinite(value)) throw calc_error("A value is not a finite number.");
  if (value == 0) return "0";
  digits = std::max(digits, 1);
  // The rounded number's own power of ten: 9.996 to 3 digits is 10.0, of power 1.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1);
  const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const auto e = scientific.find('e');
  const int exponent = std::stoi(std::string(scientific.substr(e + 1)));
  if (exponent < -4) return without_trailing_zeros(std::string(scientific.substr(0, e))) + std::string(scientific.substr(e));
  return without_trailing_zeros(fixed_text(value, std::max(0, digits - 1 - exponent)));
}

std::string decimal_text(double value) {
  if (!std::isfinite(value)) throw calc_error("A value is not a finite number.");
  // 309 digits before the point and some 330 after it at most, and a sign.
  std::string text(700, '\0');
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  text.resize(static_cast<std::size_t>(result.ptr - text.data()));
  return text;
}

}  // namespace brivant::calc
