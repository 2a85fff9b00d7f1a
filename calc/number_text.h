#pragma once
// Reading and writing numbers as the form and the reports show them. Everything
// here is independent of the process locale: a decimal point is always ".".
#include <string>
#include <string_view>

namespace brivant::calc {

// Reads the whole text as a number in the ordinary decimal notation: an optional
// "+" or "-", digits with at most one decimal point and at least one digit, then
// optionally "e" or "E", an optional sign and at least one digit. Nothing else is
// taken: no white space, no "inf" or "nan", no digit separators. A value too large
// for a double is not a number ("... is too large for a number."); one too small
// to represent reads as zero.
// Throws calc_error, naming `what` (the field's role, such as "Length"), otherwise.
double read_number(std::string_view text, std::string_view what);

// True when read_number would accept the text.
bool is_number_text(std::string_view text);
// True for a text in that notation whose value is too large for a double ("1e309").
bool is_too_large_number_text(std::string_view text);

// A text from the input as a message quotes it: in double quotes, whole when it is
// short, else its first 40 bytes (never half a character of UTF-8), "…" and its
// length, so a cell of 100 MB gives a message of one line:
//   "1111111111111111111111111111111111111111…" (104857600 bytes)
std::string quoted_text(std::string_view text);

// `value` with exactly `decimals` digits after the point and no exponent: the
// decimal nearest to the stored binary value, ties to the even digit (0.125 gives
// "0.12"). A negative value keeps its sign, so -0.001 gives "-0.00"; a zero has
// none, -0.0 giving "0.00".
std::string fixed_text(double value, int decimals);

// The same below 1e16 in magnitude; from there, where fixed digits before the
// point would be more than a double holds, the shortest exponent text ("1e+303").
std::string fixed_or_exponent_text(double value, int decimals);

// The same, with "," between every group of three digits before the point
// (1234567.891 with 2 decimals gives "1,234,567.89").
std::string grouped_fixed_text(double value, int decimals);

// The shortest text that reads back as the same number: "1" for a whole number,
// "0.0015" without trailing zeros, and exponent notation ("5.91e-05") below 0.0001
// or from 1e16 on.
std::string plain_text(double value);

// `value` rounded to `digits` significant digits (1 or more) for a sentence, where
// "0.00 m/s" would hide a slow flow: no trailing zeros ("0.0013", "1.5", "3"), the
// digits of a whole number all kept ("1448" to 3 digits), and exponent notation
// below 0.0001 ("1.3e-05"), as plain_text writes it. Throws calc_error for a value
// that is not a finite number.
std::string significant_text(double value, int digits);

// The shortest decimal text that reads back as the same number, never in exponent
// notation: "0.00005" for 5e-05, as a chart's label writes a relative roughness.
std::string decimal_text(double value);

}  // namespace brivant::calc
