#include "tools/pipe-calc/line_details_fields.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>

#include "calc/calc_error.h"
#include "calc/fittings.h"
#include "calc/number_text.h"
#include "tools/pipe-calc/form_input.h"

namespace brivant::batch {

namespace {

constexpr std::string_view PRESSURE = "pressure_Pa";
constexpr std::string_view ELEVATION = "elevation_change_m";
constexpr std::string_view FITTINGS = "fittings";

const std::vector<std::string_view> names{PRESSURE, ELEVATION, FITTINGS};

std::string in_quotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

double number_of(std::string_view name, const std::string& text) {
  try {
    return calc::read_number(text, in_quotes(name));
  } catch (const calc::calc_error& error) {
    throw input_error(error.what());
  }
}

// The pressure as read, in its shortest text: a long text of digits that reads as
// -0 is quoted as "-0", not byte for byte.
void set_pressure(line_input& line, double pressure) {
  if (!(pressure > 0)) {
    throw input_error(in_quotes(PRESSURE) + ": " + calc::plain_text(pressure) + " must be above 0 (absolute)");
  }
  line.pressure = pressure;
}

// An item of the fittings' text, for the messages: "fittings" item 2, "k=x"; a long
// item by its start alone.
std::string item_name(std::size_t index, std::string_view item) {
  return in_quotes(FITTINGS) + " item " + std::to_string(index + 1) + ", " + calc::quoted_text(item);
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

[[noreturn]] void count_too_large(std::string_view count, const std::string& where) {
  throw input_error(where + ": the count " + calc::quoted_text(count) + " is more than " + std::to_string(INT_MAX) +
                    ", the largest count of one item");
}

int count_of(std::string_view text, const std::string& where) {
  int count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  const bool whole = end == text.data() + text.size();
  if (error == std::errc::result_out_of_range && whole && !text.starts_with('-')) count_too_large(text, where);
  if (error != std::errc() || !whole || count < 1) {
    throw input_error(where + ": the count must be a whole number of 1 or more");
  }
  return count;
}

// A JSON count: a whole number, written as an integer (2) or not (2.0, 1e3).
int count_of(const nlohmann::json& value, const std::string& where) {
  const std::string refused = where + ": \"count\" must be a whole number of 1 or more";
  if (!value.is_number()) throw input_error(refused);
  const double count = value.get<double>();
  if (!(count >= 1) || std::floor(count) != count) throw input_error(refused);
  if (count > INT_MAX) count_too_large(value.dump(), where);
  return static_cast<int>(count);
}

double given_k_of(std::string_view text, const std::string& where) {
  double k = 0;
  try {
    k = calc::read_number(text, where + ": K");
  } catch (const calc::calc_error& error) {
    throw input_error(error.what());
  }
  if (!(k >= 0)) throw input_error(where + ": K must be 0 or more");
  return k;
}

// "k=0.5", "K = 0.5": the text of a K given, spaces about the "=" allowed (no kind's
// code begins with a k); nothing for an item that names a kind.
std::optional<std::string_view> given_k_text(std::string_view item) {
  if (item.empty() || (item[0] != 'k' && item[0] != 'K')) return std::nullopt;
  const std::string_view rest = trimmed(item.substr(1));
  if (!rest.starts_with('=')) return std::nullopt;
  return trimmed(rest.substr(1));
}

calc::fitting_kind kind_of(std::string_view code, const std::string& where) {
  const auto kind = calc::fitting_kind_by_code(code);
  if (!kind || *kind == calc::fitting_kind::given_k) {
    throw input_error(where + ": " + calc::quoted_text(code) + " is not a kind of fitting; see pipe-calc --help");
  }
  return *kind;
}

}  // namespace

std::string fitting_kind_codes() {
  std::string codes;
  for (const auto& type : calc::fitting_types()) {
    if (type.kind == calc::fitting_kind::given_k) continue;
    codes += (codes.empty() ? "" : ", ") + std::string(type.code);
  }
  return codes;
}

namespace {

calc::fitting fitting_of_json(const nlohmann::json& item, std::size_t index) {
  const std::string where = in_quotes(FITTINGS) + " item " + std::to_string(index + 1);
  if (!item.is_object()) throw input_error(where + R"( must be an object such as {"kind": "gate_valve", "count": 2})");
  calc::fitting f;
  bool has_kind = false;
  bool has_k = false;
  for (const auto& [key, value] : item.items()) {
    if (key == "kind") {
      if (!value.is_string()) throw input_error(where + ": \"kind\" must be a text");
      f.kind = kind_of(value.get_ref<const std::string&>(), where);
      has_kind = true;
    } else if (key == "k") {
      if (!value.is_number()) throw input_error(where + ": \"k\" must be a number");
      f.k = value.get<double>();
      if (!(f.k >= 0) || !std::isfinite(f.k)) throw input_error(where + ": \"k\" must be 0 or more");
      has_k = true;
    } else if (key == "count") {
      f.count = count_of(value, where);
    } else {
      throw input_error(where + ": " + calc::quoted_text(key) + " is not a field of a fitting (kind, k, count)");
    }
  }
  if (has_kind == has_k) throw input_error(where + R"( names a "kind" or gives a "k", one of them)");
  if (has_k) f.kind = calc::fitting_kind::given_k;
  return f;
}

}  // namespace

bool is_line_field(std::string_view name) { return std::find(names.begin(), names.end(), name) != names.end(); }

const std::vector<std::string_view>& line_field_names() { return names; }

std::vector<calc::fitting> fittings_of_text(std::string_view text) {
  std::vector<calc::fitting> fittings;
  std::size_t index = 0;
  for (std::size_t start = 0; start <= text.size(); ++index) {
    const std::size_t end = std::min(text.find(';', start), text.size());
    const std::string_view item = trimmed(text.substr(start, end - start));
    start = end + 1;
    if (item.empty()) continue;
    const std::string where = item_name(index, item);
    const std::size_t star = item.find('*');
    const std::string_view what = trimmed(item.substr(0, star));
    calc::fitting f;
    if (star != std::string_view::npos) f.count = count_of(trimmed(item.substr(star + 1)), where);
    if (const auto k = given_k_text(what)) {
      f.kind = calc::fitting_kind::given_k;
      f.k = given_k_of(*k, where);
    } else {
      f.kind = kind_of(what, where);
    }
    fittings.push_back(f);
  }
  return fittings;
}

void set_line_field(line_input& line, std::string_view name, const std::string& text) {
  if (name == PRESSURE) {
    set_pressure(line, number_of(name, text));
  } else if (name == ELEVATION) {
    line.details.elevation_change = number_of(name, text);
  } else if (name == FITTINGS) {
    line.details.fittings = fittings_of_text(text);
  } else {
    throw input_error(in_quotes(name) + " is not a field of the line");
  }
}

void set_line_field(line_input& line, std::string_view name, const nlohmann::json& value) {
  if (name == FITTINGS && value.is_array()) {
    line.details.fittings.clear();
    for (std::size_t i = 0; i < value.size(); ++i) line.details.fittings.push_back(fitting_of_json(value[i], i));
    return;
  }
  if (name == FITTINGS) {
    if (!value.is_string()) throw input_error(in_quotes(name) + " must be an array of fittings or a text");
    set_line_field(line, name, value.get_ref<const std::string&>());
    return;
  }
  if (!value.is_number()) throw input_error(in_quotes(name) + " must be a number");
  const double number = value.get<double>();
  if (!std::isfinite(number)) throw input_error(in_quotes(name) + ": " + value.dump() + " is too large a number");
  if (name == PRESSURE) {
    set_pressure(line, number);
  } else if (name == ELEVATION) {
    line.details.elevation_change = number;
  } else {
    throw input_error(in_quotes(name) + " is not a field of the line");
  }
}

void apply_line(const line_input& line, calc::pipe_case& pipe) {
  pipe.darcy.pressure = line.pressure;
  pipe.line = line.details;
}

}  // namespace brivant::batch
