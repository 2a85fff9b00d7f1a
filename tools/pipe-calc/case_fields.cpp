#include "tools/pipe-calc/case_fields.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "calc/calc_error.h"
#include "calc/number_text.h"
#include "calc/tables.h"
#include "tools/pipe-calc/form_input.h"

namespace brivant::batch {

namespace {

// The given quantities' fields, in the order of calc::quantity.
constexpr std::array<std::string_view, 4> quantity_fields{"diameter_m", "flow_rate_m3_s", "velocity_m_s", "head_m"};
constexpr std::array<std::string_view, 4> quantity_units{"m", "m\u00b3/s", "m/s", "m"};

const std::vector<std::string_view> names{
    "fluid",          "temperature_K",  "roughness_m", "material",       "length_m",       "diameter_m",
    "flow_rate_m3_s", "velocity_m_s",   "head_m",      "hazen_material", "hazen_length_m", "standard",
    "schedule",       "unit"};

const std::vector<std::string_view> number_names{"temperature_K", "roughness_m",  "length_m", "diameter_m",
                                                 "flow_rate_m3_s", "velocity_m_s", "head_m",   "hazen_length_m"};

std::string quoted(std::string_view text) { return calc::quoted_text(text); }

// A number as read, as a message quotes it: as it stands, or cut short as a long
// text is (a cell of a million zeros is still a number).
std::string number_as_read(const std::string& text) { return text.size() <= 60 ? text : quoted(text); }

double number_of(const std::string& name, const std::string& text) {
  double value = 0;
  try {
    value = calc::read_number(text, quoted(name));
  } catch (const calc::calc_error& error) {
    throw input_error(error.what());
  }
  // A head below 0 is a pressure rise from the inlet to the outlet, which a
  // downhill line can have; every other number is 0 or more.
  if (!(value >= 0) && name != "head_m") {
    throw input_error(quoted(name) + ": " + number_as_read(text) + " must be 0 or more");
  }
  if (name == "temperature_K" && !(value > 0)) {
    throw input_error(quoted(name) + ": " + number_as_read(text) + " must be above 0 K");
  }
  return value;
}

void check_name(const std::string& name, const std::string& text) {
  const auto refuse = [&](const char* why) { throw input_error(quoted(name) + ": " + quoted(text) + " " + why); };
  if (name == "material" && !calc::is_darcy_material(text)) refuse("is not one of the pipe materials");
  if (name == "hazen_material" && !calc::is_hazen_material(text)) refuse("is not one of the Hazen-Williams pipe materials");
  if (name == "unit" && !calc::is_unit_system(text)) refuse(R"(must be "Metric" or "I-P")");
}

}  // namespace

bool is_case_field(std::string_view name) { return std::find(names.begin(), names.end(), name) != names.end(); }

bool is_number_field(std::string_view name) {
  return std::find(number_names.begin(), number_names.end(), name) != number_names.end();
}

const std::vector<std::string_view>& case_field_names() { return names; }

calc::pipe_case case_of(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::map<std::string, std::string, std::less<>> given;
  for (const auto& [name, text] : fields) {
    if (!is_case_field(name)) throw input_error(quoted(name) + " is not a field of a case");
    if (!given.emplace(name, text).second) throw input_error(quoted(name) + " is given twice");
    if (!is_number_field(name)) check_name(name, text);
  }
  if (const auto fluid = given.find("fluid"); fluid != given.end()) fluid->second = offered_fluid("fluid", fluid->second);
  if (given.contains("roughness_m") && given.contains("material")) {
    throw input_error(R"("roughness_m" and "material" both give the roughness: give one of them)");
  }
  const auto text_of = [&](std::string_view name, std::string_view otherwise) {
    const auto found = given.find(name);
    return found == given.end() ? std::string(otherwise) : found->second;
  };
  const auto number = [&](std::string_view name, double otherwise) {
    const auto found = given.find(name);
    return found == given.end() ? otherwise : number_of(found->first, found->second);
  };

  calc::pipe_case c;
  c.units = calc::unit_system_of(text_of("unit", calc::METRIC));
  const auto given_text = [&](std::string_view name) {
    const auto found = given.find(name);
    return found == given.end() ? std::nullopt : std::optional<std::string>(found->second);
  };
  auto [standard, schedule] = standard_of(given_text("standard"), given_text("schedule"));
  c.standard = std::move(standard);
  c.schedule = std::move(schedule);
  calc::darcy_case& d = c.darcy;
  d.fluid = text_of("fluid", "Water");
  d.temperature = number("temperature_K", d.temperature);
  const std::string material = text_of("material", "PVC");
  d.roughness = number("roughness_m", calc::roughness(calc::METRIC, material) / calc::factors(calc::METRIC).D);
  if (!given.contains("roughness_m")) d.material = material;
  d.length = number("length_m", d.length);

  std::vector<calc::given_quantity> quantities;
  for (std::size_t q = 0; q < quantity_fields.size(); ++q) {
    if (given.contains(quantity_fields[q])) {
      quantities.push_back({static_cast<calc::quantity>(q), number(quantity_fields[q], 0)});
    }
  }
  if (quantities.size() != 2) {
    throw input_error("a case gives exactly two of \"diameter_m\", \"flow_rate_m3_s\", \"velocity_m_s\" and "
                      "\"head_m\"; this one gives " + std::to_string(quantities.size()));
  }
  d.given.quantities = {quantities[0], quantities[1]};

  calc::hazen_case& h = c.hazen;
  h.material = text_of("hazen_material", "PVC");
  h.C = calc::hazen_coefficient(h.material);
  h.length = number("hazen_length_m", d.length);
  h.given = d.given;

  // As entered, each under its field's name and with its SI unit, which is in the
  // name too, for the texts that quote an input ("273.15 K", a calc sheet's inputs).
  using calc::case_input;
  struct entry {
    std::string_view name;
    case_input input;
    std::string_view unit;
  };
  const entry inputs[] = {{"fluid", case_input::fluid, ""},
                          {"temperature_K", case_input::temperature, "K"},
                          {"roughness_m", case_input::roughness, "m"},
                          {"material", case_input::roughness, ""},
                          {"length_m", case_input::length, "m"},
                          {"hazen_material", case_input::hazen_material, ""},
                          {"hazen_length_m", case_input::hazen_length, "m"},
                          {"schedule", case_input::schedule, ""}};
  for (const entry& e : inputs) {
    if (const auto found = given.find(e.name); found != given.end()) {
      c.entered.push_back({e.input, std::string(e.name), found->second, std::string(e.unit)});
    }
  }
  for (std::size_t i = 0; i < quantities.size(); ++i) {
    const auto q = static_cast<std::size_t>(quantities[i].what);
    c.entered.push_back({i == 0 ? case_input::darcy_first : case_input::darcy_second, std::string(quantity_fields[q]),
                         given.find(quantity_fields[q])->second, std::string(quantity_units[q])});
  }
  return c;
}

}  // namespace brivant::batch
