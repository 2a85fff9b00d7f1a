#include "case_file/case_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <tuple>

#include "calc/calc_error.h"
#include "calc/mixtures.h"
#include "calc/fittings.h"
#include "calc/form_case.h"
#include "calc/number_text.h"
#include "calc/numeric_rule.h"
#include "calc/quantity.h"
#include "calc/tables.h"

namespace brivant::cases {

namespace {

using json = nlohmann::ordered_json;

// The largest count of one fitting, as the "Line details…" dialog offers it.
constexpr int LARGEST_FITTING_COUNT = 100000;

// The SI name of a quantity, as the batch tool's domain lines spell it.
std::string_view si_name(calc::quantity q) {
  switch (q) {
    case calc::quantity::diameter:
      return "diameter_m";
    case calc::quantity::flow_rate:
      return "flow_rate_m3_s";
    case calc::quantity::velocity:
      return "velocity_m_s";
    case calc::quantity::head:
      return "head_m";
  }
  return {};
}

json number_or_null(const std::optional<double>& value) { return value ? json(*value) : json(nullptr); }

json property_entry(std::string_view label, std::string_view text, const std::optional<calc::given_quantity>& si) {
  json entry{{"property", label}, {"text", text}};
  if (const auto q = calc::property_quantity(label)) entry[std::string(si_name(*q))] = si ? json(si->value) : json(nullptr);
  return entry;
}

json fittings_entry(const std::vector<calc::fitting>& fittings) {
  json list = json::array();
  for (const auto& item : fittings) {
    if (item.kind == calc::fitting_kind::given_k) {
      list.push_back({{"k", item.k}, {"count", item.count}});
    } else {
      list.push_back({{"kind", calc::type_of(item.kind).code}, {"count", item.count}});
    }
  }
  return list;
}

// The pump's numbers, under pipe-calc's field names: each a slot of the case,
// the optional ones made where they are read.
struct pump_number {
  std::string_view name;
  calc::pump_input input;
  std::optional<double> (*get)(const calc::pump_case&);
  double& (*slot)(calc::pump_case&);
};

calc::pump_curve_points& curve_of(calc::pump_case& p) { return p.curve ? *p.curve : p.curve.emplace(); }
calc::suction_line& suction_of(calc::pump_case& p) { return p.suction ? *p.suction : p.suction.emplace(); }

const std::array<pump_number, 15> pump_numbers{{
    {"pump_efficiency", calc::pump_input::efficiency, [](const calc::pump_case& p) { return p.efficiency; },
     [](calc::pump_case& p) -> double& { return p.efficiency.emplace(); }},
    {"service_margin", calc::pump_input::service_margin,
     [](const calc::pump_case& p) { return std::optional(p.service_margin); },
     [](calc::pump_case& p) -> double& { return p.service_margin; }},
    {"suction_pressure_Pa", calc::pump_input::suction_pressure,
     [](const calc::pump_case& p) { return std::optional(p.suction_pressure); },
     [](calc::pump_case& p) -> double& { return p.suction_pressure; }},
    {"delivery_pressure_Pa", calc::pump_input::delivery_pressure,
     [](const calc::pump_case& p) { return p.delivery_pressure; },
     [](calc::pump_case& p) -> double& { return p.delivery_pressure.emplace(); }},
    {"suction_level_m", calc::pump_input::suction_level,
     [](const calc::pump_case& p) { return std::optional(p.suction_level); },
     [](calc::pump_case& p) -> double& { return p.suction_level; }},
    {"suction_loss_m", calc::pump_input::suction_loss,
     [](const calc::pump_case& p) { return p.suction ? std::nullopt : std::optional(p.suction_loss); },
     [](calc::pump_case& p) -> double& { return p.suction_loss; }},
    {"npsh_required_m", calc::pump_input::npsh_required, [](const calc::pump_case& p) { return p.npsh_required; },
     [](calc::pump_case& p) -> double& { return p.npsh_required.emplace(); }},
    {"npsh_margin_ratio", calc::pump_input::npsh_margin_ratio,
     [](const calc::pump_case& p) { return std::optional(p.npsh_margin_ratio); },
     [](calc::pump_case& p) -> double& { return p.npsh_margin_ratio; }},
    {"pump_design_flow_m3_s", calc::pump_input::design_flow,
     [](const calc::pump_case& p) { return p.curve ? std::optional(p.curve->design_flow) : std::nullopt; },
     [](calc::pump_case& p) -> double& { return curve_of(p).design_flow; }},
    {"pump_design_head_m", calc::pump_input::design_head,
     [](const calc::pump_case& p) { return p.curve ? std::optional(p.curve->design_head) : std::nullopt; },
     [](calc::pump_case& p) -> double& { return curve_of(p).design_head; }},
    {"pump_shutoff_head_m", calc::pump_input::shutoff_head,
     [](const calc::pump_case& p) { return p.curve ? p.curve->shutoff_head : std::nullopt; },
     [](calc::pump_case& p) -> double& { return curve_of(p).shutoff_head.emplace(); }},
    {"pump_max_flow_m3_s", calc::pump_input::max_flow,
     [](const calc::pump_case& p) { return p.curve ? p.curve->max_flow : std::nullopt; },
     [](calc::pump_case& p) -> double& { return curve_of(p).max_flow.emplace(); }},
    {"pump_max_flow_head_m", calc::pump_input::max_flow_head,
     [](const calc::pump_case& p) { return p.curve ? p.curve->max_flow_head : std::nullopt; },
     [](calc::pump_case& p) -> double& { return curve_of(p).max_flow_head.emplace(); }},
    {"suction_length_m", calc::pump_input::suction_length,
     [](const calc::pump_case& p) { return p.suction ? std::optional(p.suction->length) : std::nullopt; },
     [](calc::pump_case& p) -> double& { return suction_of(p).length; }},
    {"suction_diameter_m", calc::pump_input::suction_diameter,
     [](const calc::pump_case& p) { return p.suction ? p.suction->diameter : std::nullopt; },
     [](calc::pump_case& p) -> double& { return suction_of(p).diameter.emplace(); }},
}};

constexpr std::string_view SUCTION_FITTINGS = "suction_fittings";

}  // namespace

std::vector<std::pair<std::string_view, double>> pump_field_values(const calc::pump_case& pump) {
  std::vector<std::pair<std::string_view, double>> values;
  for (const pump_number& n : pump_numbers) {
    if (const auto value = n.get(pump)) values.emplace_back(n.name, *value);
  }
  return values;
}

std::vector<std::string_view> pump_value_field_names() {
  std::vector<std::string_view> names;
  names.reserve(pump_numbers.size());
  for (const pump_number& n : pump_numbers) names.push_back(n.name);
  return names;
}

namespace {

json pump_entry(const calc::pump_case& pump) {
  json entry = json::object();
  for (const auto& [name, value] : pump_field_values(pump)) entry[std::string(name)] = value;
  if (pump.suction) entry[std::string(SUCTION_FITTINGS)] = fittings_entry(pump.suction->fittings);
  return entry;
}

// A case's fluid: one of the menu, or a solution or gas mixture under the name the
// window and pipe-calc show it by.
bool is_case_fluid(std::string_view text) { return calc::is_fluid(text) || calc::is_mixture_name(text); }

// Reads one document, naming the file and the field in every message.
class reader {
 public:
  reader(const json& document, std::string_view file_name) : doc_(document), file_(file_name) {}

  case_document read() {
    check_format();
    case_document c;
    c.written_by = optional_text("written_by").value_or("");
    c.reference = optional_text("reference").value_or("");
    calc::form_state& f = c.form;
    f.universal_unit = choice("unit", calc::is_unit_system, R"("Metric" or "I-P")");
    f.combo_fluid = choice("fluid", is_case_fluid, "a fluid of the menu");
    f.temp = value_text(doc_, "temperature", "temperature");
    c.material = choice("material", calc::is_darcy_material, "a pipe material of the Darcy\u2013Weisbach panel");
    f.entry_roughness = value_text(doc_, "roughness", "roughness");
    check_table_roughness(c);
    f.length = value_text(doc_, "length", "length");
    std::tie(f.combo1, f.first_entry, f.combo2, f.second_entry) = pair("darcy", f.universal_unit);
    f.hazen_combo = choice("hazen_material", calc::is_hazen_material, "a pipe material of the Hazen-Williams panel");
    f.hazen_length = value_text(doc_, "hazen_length", "hazen_length");
    std::tie(f.hazen_combo1, f.hazen_first_entry, f.hazen_combo2, f.hazen_second_entry) =
        pair("hazen", f.universal_unit);
    read_line(f);
    read_pump(c);
    read_pipe_standard(c);
    check_known_fields();
    return c;
  }

 private:
  // A file written before standards were kept names a schedule of ASME B36.10M
  // or none; a standard without a schedule has the standard's own default.
  void read_pipe_standard(case_document& c) {
    const calc::pipe_standard* standard = nullptr;
    const std::string name = optional_text("standard").value_or(std::string(calc::DEFAULT_PIPE_STANDARD));
    for (const calc::pipe_standard& offered : calc::pipe_standards()) {
      if (offered.name == name) standard = &offered;
    }
    if (standard == nullptr) fail("\"standard\" " + calc::quoted_text(name) + " is not a pipe standard offered");
    c.standard = name;
    c.schedule = optional_text("schedule").value_or(std::string(standard->default_schedule));
    if (std::find(standard->schedules.begin(), standard->schedules.end(), c.schedule) == standard->schedules.end()) {
      fail("\"schedule\" " + calc::quoted_text(c.schedule) + " is not a schedule of " + name);
    }
  }

  [[noreturn]] void fail(const std::string& what) const {
    throw case_file_error("\"" + std::string(file_) + "\": " + what + ".");
  }

  void check_format() {
    if (!doc_.is_object()) fail("this is no Brivant case: a case file holds one JSON object");
    const auto format = doc_.find("format");
    if (format == doc_.end() || !format->is_string() || format->get_ref<const std::string&>() != CASE_FORMAT) {
      fail(R"(this is no Brivant case: its "format" is not ")" + std::string(CASE_FORMAT) + "\"");
    }
    const auto version = doc_.find("format_version");
    if (version == doc_.end() || !version->is_number_integer() || version->get<std::int64_t>() < 1) {
      fail("\"format_version\" must be a whole number of 1 or more");
    }
    const auto v = version->get<std::int64_t>();
    if (v > CASE_FORMAT_VERSION) {
      const auto by = doc_.find("written_by");
      const std::string writer = by != doc_.end() && by->is_string() ? " by " + calc::quoted_text(by->get_ref<const std::string&>()) : "";
      fail("it was written" + writer + " in case-file format version " + std::to_string(v) +
           ", and this program reads versions up to " + std::to_string(CASE_FORMAT_VERSION) +
           ". Open it with a newer Brivant");
    }
    seen_.insert("format");
    seen_.insert("format_version");
  }

  const json* field(const json& in, std::string_view name) {
    if (&in == &doc_) seen_.insert(std::string(name));
    const auto found = in.find(name);
    return found == in.end() ? nullptr : &*found;
  }

  std::string text(const json& in, std::string_view name, const std::string& where) {
    const json* value = field(in, name);
    if (value == nullptr) fail(where + " is missing");
    if (!value->is_string()) fail(where + " must be a text");
    return value->get<std::string>();
  }

  std::optional<std::string> optional_text(std::string_view name) {
    const json* value = field(doc_, name);
    if (value == nullptr) return std::nullopt;
    if (!value->is_string()) fail("\"" + std::string(name) + "\" must be a text");
    return value->get<std::string>();
  }

  std::string choice(std::string_view name, bool (*offered)(std::string_view), std::string_view what) {
    std::string chosen = text(doc_, name, "\"" + std::string(name) + "\"");
    if (!offered(chosen)) fail("\"" + std::string(name) + "\" " + calc::quoted_text(chosen) + " is not " + std::string(what));
    return chosen;
  }

  // A value field's text: one the form's numeric rule allows, as typed.
  std::string value_text(const json& in, std::string_view name, const std::string& where) {
    std::string typed = text(in, name, "\"" + where + "\"");
    if (!calc::allows_value_text(typed)) {
      fail("\"" + where + "\" " + calc::quoted_text(typed) + " is not a value the form takes (a number of 0 or more)");
    }
    return typed;
  }

  // A table material's roughness field shows the table's value and is locked;
  // only "Other" takes a roughness of the user's own.
  void check_table_roughness(const case_document& c) {
    if (c.material == calc::OWN_ROUGHNESS_MATERIAL) return;
    const std::string table = calc::plain_text(calc::roughness(c.form.universal_unit, c.material));
    if (c.form.entry_roughness != table) {
      fail("\"roughness\" " + calc::quoted_text(c.form.entry_roughness) + " is not the table roughness of " +
           c.material + " (" + table + R"(); a roughness of your own needs "material": "Other")");
    }
  }

  std::tuple<std::string, std::string, std::string, std::string> pair(std::string_view panel,
                                                                      const std::string& unit) {
    const std::string where = "\"" + std::string(panel) + "\"";
    const json* list = field(doc_, panel);
    if (list == nullptr) fail(where + " is missing");
    if (!list->is_array() || list->size() != 2) fail(where + " must list the panel's two properties");
    std::array<std::string, 4> out;
    const auto& labels = calc::properties(unit);
    for (std::size_t i = 0; i < 2; ++i) {
      const json& entry = (*list)[i];
      const std::string at = std::string(panel) + "[" + std::to_string(i) + "]";
      if (!entry.is_object()) fail("\"" + at + R"(" must be an object with "property" and "text")");
      std::string label = text(entry, "property", "\"" + at + ".property\"");
      if (std::find(labels.begin(), labels.end(), label) == labels.end()) {
        fail("\"" + at + ".property\" " + calc::quoted_text(label) + " is not a property label of " + unit);
      }
      const std::string si(si_name(*calc::property_quantity(label)));
      for (const auto& [key, value] : entry.items()) {
        if (key != "property" && key != "text" && key != si) {
          fail("\"" + at + "\" has " + calc::quoted_text(key) + ", which is no field of a property");
        }
      }
      out[2 * i] = std::move(label);
      out[2 * i + 1] = value_text(entry, "text", at + ".text");
    }
    return {out[0], out[1], out[2], out[3]};
  }

  double number(std::string_view name, double default_value) {
    const json* value = field(doc_, name);
    if (value == nullptr) return default_value;
    if (!value->is_number()) fail("\"" + std::string(name) + "\" must be a number");
    const double n = value->get<double>();
    if (!std::isfinite(n)) fail("\"" + std::string(name) + "\" is too large a number");
    return n;
  }

  void read_line(calc::form_state& f) {
    f.operating_pressure = number("pressure_Pa", calc::ATMOSPHERIC_PRESSURE);
    if (!(f.operating_pressure > 0)) fail("\"pressure_Pa\" is absolute: it must be above 0");
    f.line.elevation_change = number("elevation_change_m", 0);
    const json* list = field(doc_, "fittings");
    if (list == nullptr) return;
    if (!list->is_array()) fail("\"fittings\" must be a list of fittings");
    for (std::size_t i = 0; i < list->size(); ++i) f.line.fittings.push_back(fitting_at((*list)[i], i, "fittings"));
  }

  calc::fitting fitting_at(const json& entry, std::size_t index, std::string_view list) {
    const std::string at = "\"" + std::string(list) + "[" + std::to_string(index) + "]\"";
    if (!entry.is_object()) fail(at + R"( must be an object such as {"kind": "gate_valve", "count": 2})");
    calc::fitting item;
    const auto kind = entry.find("kind");
    const auto k = entry.find("k");
    if ((kind == entry.end()) == (k == entry.end())) fail(at + R"( must name a "kind" or give a "k", one of them)");
    if (kind != entry.end()) {
      const auto code = kind->is_string() ? calc::fitting_kind_by_code(kind->get_ref<const std::string&>()) : std::nullopt;
      if (!code || *code == calc::fitting_kind::given_k) fail(at + ": \"kind\" must be the code of a kind of fitting");
      item.kind = *code;
    } else {
      if (!k->is_number() || !(k->get<double>() >= 0) || !std::isfinite(k->get<double>())) {
        fail(at + ": \"k\" must be a number of 0 or more");
      }
      item.k = k->get<double>();
    }
    if (const auto count = entry.find("count"); count != entry.end()) {
      if (!count->is_number_integer() || count->get<std::int64_t>() < 1 ||
          count->get<std::int64_t>() > LARGEST_FITTING_COUNT) {
        fail(at + ": \"count\" must be a whole number from 1 to " + std::to_string(LARGEST_FITTING_COUNT));
      }
      item.count = static_cast<int>(count->get<std::int64_t>());
    }
    for (const auto& [key, value] : entry.items()) {
      if (key != "kind" && key != "k" && key != "count") fail(at + " has " + calc::quoted_text(key) + ", which is no field of a fitting");
    }
    try {
      calc::check_fitting(item);
    } catch (const calc::calc_error& error) {
      fail(at + ": " + error.what());
    }
    return item;
  }

  // The pump: its numbers, each one the pump takes, and the suction line's
  // fittings; a suction line needs its length and a curve its design point, as
  // pipe-calc asks of its fields.
  void read_pump(case_document& c) {
    const json* entry = field(doc_, "pump");
    if (entry == nullptr) return;
    if (!entry->is_object()) fail(R"("pump" must be an object such as {"pump_efficiency": 0.7})");
    calc::pump_case& pump = c.pump.emplace();
    for (const auto& [key, value] : entry->items()) {
      const std::string at = "\"pump." + key + "\"";
      if (key == SUCTION_FITTINGS) {
        if (!value.is_array()) fail(at + " must be a list of fittings");
        auto& fittings = suction_of(pump).fittings;
        for (std::size_t i = 0; i < value.size(); ++i) fittings.push_back(fitting_at(value[i], i, "pump.suction_fittings"));
        continue;
      }
      const std::string_view name = key;  // a lambda cannot capture a structured binding (clang before 16)
      const auto* n = std::find_if(pump_numbers.begin(), pump_numbers.end(), [name](const auto& p) { return p.name == name; });
      if (n == pump_numbers.end()) fail(at + " is no field of the pump");
      if (!value.is_number()) fail(at + " must be a number");
      const double number = value.get<double>();
      if (auto fault = calc::pump_value_fault(n->input, number)) fail(at + ": " + calc::plain_text(number) + " " + *fault);
      n->slot(pump) = number;
    }
    if (auto gap = calc::pump_case_gap(pump)) fail("\"pump\": " + *gap);
    if (pump.suction && entry->contains("suction_loss_m")) {
      fail("\"pump.suction_loss_m\" and the suction line (suction_length_m) are given both: give one of them");
    }
  }

  // Every field of the document is one this format has: a misspelt one would
  // otherwise be lost without a word. The SI numbers are the written ones.
  void check_known_fields() {
    static const std::set<std::string, std::less<>> written_only{"temperature_K", "roughness_m", "length_m",
                                                                 "hazen_length_m"};
    for (const auto& [key, value] : doc_.items()) {
      if (!seen_.contains(key) && !written_only.contains(key)) {
        fail(calc::quoted_text(key) + " is no field of a case file");
      }
    }
  }

  const json& doc_;
  std::string_view file_;
  std::set<std::string, std::less<>> seen_;
};

}  // namespace

std::string case_file_text(const case_document& c, std::string_view written_by) {
  const calc::form_state& f = c.form;
  const calc::form_numbers si = calc::numbers_of_form(f);
  json doc;
  doc["format"] = CASE_FORMAT;
  doc["format_version"] = CASE_FORMAT_VERSION;
  doc["written_by"] = written_by;
  doc["reference"] = c.reference;
  doc["unit"] = f.universal_unit;
  doc["fluid"] = f.combo_fluid;
  doc["temperature"] = f.temp;
  doc["temperature_K"] = number_or_null(si.temperature);
  doc["material"] = c.material;
  doc["roughness"] = f.entry_roughness;
  doc["roughness_m"] = number_or_null(si.roughness);
  doc["length"] = f.length;
  doc["length_m"] = number_or_null(si.length);
  doc["darcy"] = json::array({property_entry(f.combo1, f.first_entry, si.darcy[0]),
                              property_entry(f.combo2, f.second_entry, si.darcy[1])});
  doc["hazen_material"] = f.hazen_combo;
  doc["hazen_length"] = f.hazen_length;
  doc["hazen_length_m"] = number_or_null(si.hazen_length);
  doc["hazen"] = json::array({property_entry(f.hazen_combo1, f.hazen_first_entry, si.hazen[0]),
                              property_entry(f.hazen_combo2, f.hazen_second_entry, si.hazen[1])});
  doc["pressure_Pa"] = f.operating_pressure;
  doc["elevation_change_m"] = f.line.elevation_change;
  doc["fittings"] = fittings_entry(f.line.fittings);
  doc["standard"] = c.standard;
  doc["schedule"] = c.schedule;
  if (c.pump) doc["pump"] = pump_entry(*c.pump);
  // Invalid UTF-8 in a reference (no face makes one) is written as U+FFFD, not thrown.
  return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

case_document case_of_file_text(std::string_view text, std::string_view file_name) {
  if (text.size() > LARGEST_CASE_FILE) {
    throw case_file_error("\"" + std::string(file_name) + "\": this is no Brivant case: it is " +
                          std::to_string(text.size()) + " bytes long, and a case file is a few kilobytes.");
  }
  json document;
  try {
    document = json::parse(text);
  } catch (const json::parse_error& error) {
    throw case_file_error("\"" + std::string(file_name) + "\": this is no Brivant case: it is not JSON (at byte " +
                          std::to_string(error.byte) + ").");
  } catch (const json::out_of_range&) {
    // The parser's own refusal of a number beyond the range of a double (1e999).
    throw case_file_error("\"" + std::string(file_name) + "\": a number in it is too large to be read.");
  }
  return reader(document, file_name).read();
}

}  // namespace brivant::cases
