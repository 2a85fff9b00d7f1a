#include "tools/pipe-calc/case_lines.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

#include "calc/fittings.h"
#include "calc/number_text.h"
#include "platform/path_text.h"
#include "tools/pipe-calc/csv.h"

namespace brivant::batch {

namespace {

using json = nlohmann::ordered_json;

// The form's fields in the order the window reads them, with their texts.
std::vector<std::pair<std::string, std::string>> form_fields(const cases::case_document& c) {
  const calc::form_state& f = c.form;
  return {{"unit", f.universal_unit},
          {"combo_fluid", f.combo_fluid},
          {"temp", f.temp},
          {"entry_roughness", f.entry_roughness},
          {"combo1", f.combo1},
          {"first_entry", f.first_entry},
          {"combo2", f.combo2},
          {"second_entry", f.second_entry},
          {"length", f.length},
          {"hazen_combo", f.hazen_combo},
          {"hazen_combo1", f.hazen_combo1},
          {"hazen_first_entry", f.hazen_first_entry},
          {"hazen_combo2", f.hazen_combo2},
          {"hazen_second_entry", f.hazen_second_entry},
          {"hazen_length", f.hazen_length},
          {"standard", c.standard},
          {"schedule", c.schedule}};
}

// The fittings as a CSV cell takes them: "elbow_90_standard*10; k=0.5*2".
std::string fittings_text(const std::vector<calc::fitting>& fittings) {
  std::string text;
  for (const auto& item : fittings) {
    if (!text.empty()) text += "; ";
    text += item.kind == calc::fitting_kind::given_k ? "k=" + calc::plain_text(item.k)
                                                     : std::string(calc::type_of(item.kind).code);
    text += "*" + std::to_string(item.count);
  }
  return text;
}

// The pump's cells under the columns of pump_value_field_names and
// "suction_fittings": empty where the case has no such value.
void add_pump_cells(csv_row& row, const std::optional<calc::pump_case>& pump) {
  const auto values = pump ? cases::pump_field_values(*pump) : std::vector<std::pair<std::string_view, double>>{};
  for (const std::string_view name : cases::pump_value_field_names()) {
    const auto found = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
    row.field(found == values.end() ? std::string() : calc::plain_text(found->second));
  }
  row.field(pump && pump->suction ? fittings_text(pump->suction->fittings) : std::string());
}

std::string csv_of(const std::vector<cases::case_document>& documents, const std::vector<std::string>& ids) {
  csv_row header;
  for (const auto& [name, text] : form_fields({})) header.field(name);
  for (const std::string_view name : {"pressure_Pa", "elevation_change_m", "fittings", "id"}) header.field(name);
  // The pump's columns where a case has a pump; every other input keeps the columns it had.
  const bool pumps = std::any_of(documents.begin(), documents.end(), [](const auto& c) { return c.pump.has_value(); });
  if (pumps) {
    for (const std::string_view name : cases::pump_value_field_names()) header.field(name);
    header.field("suction_fittings");
  }
  std::string rows = std::move(header).finish();
  for (std::size_t i = 0; i < documents.size(); ++i) {
    const cases::case_document& c = documents[i];
    csv_row row;
    for (const auto& [name, text] : form_fields(c)) row.field(text);
    // As a person types them ("300000", not "3e+05"): the cells come back in the answer.
    row.field(calc::plain_text(c.form.operating_pressure));
    row.field(calc::plain_text(c.form.line.elevation_change));
    row.field(fittings_text(c.form.line.fittings));
    row.field(ids[i]);
    if (pumps) add_pump_cells(row, c.pump);
    rows += std::move(row).finish();
  }
  return rows;
}

// The case's own id: its reference, else the file's name without its ending.
std::string id_of(const cases::case_document& c, const std::string& path) {
  if (!c.reference.empty()) return c.reference;
  return platform::utf8_text(platform::path_from_utf8(path).stem());
}

}  // namespace

std::string line_of_case(const cases::case_document& c, std::string_view id) {
  json line;
  for (const auto& [name, text] : form_fields(c)) line[name] = text;
  line["pressure_Pa"] = c.form.operating_pressure;
  line["elevation_change_m"] = c.form.line.elevation_change;
  json fittings = json::array();
  for (const auto& item : c.form.line.fittings) {
    if (item.kind == calc::fitting_kind::given_k) {
      fittings.push_back({{"k", item.k}, {"count", item.count}});
    } else {
      fittings.push_back({{"kind", calc::type_of(item.kind).code}, {"count", item.count}});
    }
  }
  line["fittings"] = std::move(fittings);
  if (c.pump) {
    for (const auto& [name, value] : cases::pump_field_values(*c.pump)) line[std::string(name)] = value;
    if (c.pump->suction) line["suction_fittings"] = fittings_text(c.pump->suction->fittings);
  }
  line["id"] = id;
  return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string input_of_case_files(const std::vector<std::string>& paths, bool csv) {
  std::vector<cases::case_document> documents;
  std::vector<std::string> ids;
  std::string refused;
  for (const std::string& path : paths) {
    std::ifstream file(platform::path_from_utf8(path), std::ios::binary);
    try {
      if (!file) throw cases::case_file_error("\"" + path + "\" could not be opened.");
      // One byte past the limit is enough to refuse a larger file without reading it all.
      std::string text(cases::LARGEST_CASE_FILE + 1, '\0');
      file.read(text.data(), static_cast<std::streamsize>(text.size()));
      text.resize(static_cast<std::size_t>(file.gcount()));
      documents.push_back(cases::case_of_file_text(text, path));
      ids.push_back(id_of(documents.back(), path));
    } catch (const cases::case_file_error& error) {
      refused += std::string(refused.empty() ? "" : "\n") + error.what();
    }
  }
  if (!refused.empty()) throw cases::case_file_error(refused);
  if (csv) return csv_of(documents, ids);
  std::string lines;
  for (std::size_t i = 0; i < documents.size(); ++i) lines += line_of_case(documents[i], ids[i]) + "\n";
  return lines;
}

}  // namespace brivant::batch
