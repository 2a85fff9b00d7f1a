#include "straight_line_grid.h"

#include <array>

#include "calc/form_case.h"
#include "calc/run_result.h"

namespace brivant::calc::straight_line {

namespace {

struct pair_values {
  int label1, label2;  // positions in the unit system's property labels
  std::array<std::array<const char*, 2>, 3> values;
};

// Laminar, turbulent, small and large heads for each pair.
constexpr std::array<pair_values, 6> pairs{{
    {0, 1, {{{"50", "1"}, {"10", "0.001"}, {"300", "80"}}}},
    {0, 2, {{{"50", "1"}, {"25", "0.05"}, {"200", "3"}}}},
    {0, 3, {{{"50", "0.006"}, {"20", "5"}, {"150", "0.2"}}}},
    {1, 2, {{{"1", "0.5"}, {"0.01", "0.02"}, {"50", "2.5"}}}},
    {1, 3, {{{"5", "0.05"}, {"0.05", "2"}, {"100", "10"}}}},
    {2, 3, {{{"1", "1"}, {"0.05", "0.01"}, {"3", "20"}}}},
}};

struct fluid_at {
  const char* fluid;
  const char* metric_temperature;
  const char* imperial_temperature;
};
constexpr std::array<fluid_at, 6> fluids{{{"Water", "20", "68"},
                                          {"Water", "80", "176"},
                                          {"Ethane", "20", "68"},
                                          {"R134a", "20", "68"},
                                          {"n-Decane", "20", "68"},
                                          {"Methanol", "40", "104"}}};

// Roughness texts of the form, as the materials give them: PVC, Steel, Concrete (rough).
constexpr std::array<std::array<const char*, 2>, 3> roughnesses{{{"0.0015", "5.91e-05"},
                                                                {"0.045", "0.001772"},
                                                                {"1", "0.0394"}}};
constexpr std::array<const char*, 3> hazen_materials{"PVC", "Cast Iron", "Galvanized Steel"};
constexpr std::array<const char*, 2> lengths{"1", "250"};

const char* labels(bool imperial, int position) {
  constexpr std::array<const char*, 4> metric{"Diameter (mm)", "Flow Rate (l/s)", "Velocity (m/s)",
                                              "Pressure Drop (m)"};
  constexpr std::array<const char*, 4> ip{"Diameter (in)", "Flow Rate (gpm)", "Velocity (fpm)", "Pressure Drop (in)"};
  return imperial ? ip[position] : metric[position];
}

const char* outcome_name(panel_outcome outcome) {
  switch (outcome) {
    case panel_outcome::report: return "report";
    case panel_outcome::same_quantity: return "same_quantity";
    case panel_outcome::refused: return "refused";
    case panel_outcome::no_solution: return "no_solution";
  }
  return "unknown";
}

// The numbers a panel's report was written from, by the names pipe-calc's JSON
// gives them; the pressure drop in bar, as the solvers hold it.
nlohmann::ordered_json numbers_of(const darcy_result& r) {
  return {{"internal_diameter_m", r.D}, {"flow_rate_m3_s", r.Q},   {"velocity_m_s", r.v},
          {"reynolds_number", r.Re},    {"friction_factor", r.f}, {"head_m", r.head_drop},
          {"pressure_drop_bar", r.pressure_drop}};
}

nlohmann::ordered_json numbers_of(const hazen_result& r) {
  return {{"internal_diameter_m", r.D},
          {"flow_rate_m3_s", r.Q},
          {"velocity_m_s", r.v},
          {"head_m", r.h},
          {"pressure_drop_bar", r.pressure_drop}};
}

template <class Solution>
nlohmann::ordered_json panel_record(const panel_result<Solution>& panel) {
  nlohmann::ordered_json record{{"outcome", outcome_name(panel.outcome)}};
  if (panel.solution) {
    record["text"] = panel.text;
    record["numbers"] = numbers_of(*panel.solution);
  }
  return record;
}

}  // namespace

std::vector<form_state> grid() {
  std::vector<form_state> forms;
  for (const bool imperial : {false, true}) {
    for (const fluid_at& fluid : fluids) {
      for (std::size_t r = 0; r < roughnesses.size(); ++r) {
        for (const char* length : lengths) {
          for (const pair_values& pair : pairs) {
            for (const auto& values : pair.values) {
              form_state form;
              form.universal_unit = imperial ? "I-P" : "Metric";
              form.combo_fluid = fluid.fluid;
              form.temp = imperial ? fluid.imperial_temperature : fluid.metric_temperature;
              form.entry_roughness = roughnesses[r][imperial ? 1 : 0];
              form.length = length;
              form.hazen_length = length;
              form.hazen_combo = hazen_materials[r];
              form.combo1 = form.hazen_combo1 = labels(imperial, pair.label1);
              form.combo2 = form.hazen_combo2 = labels(imperial, pair.label2);
              form.first_entry = form.hazen_first_entry = values[0];
              form.second_entry = form.hazen_second_entry = values[1];
              forms.push_back(form);
            }
          }
        }
      }
    }
  }
  return forms;
}

nlohmann::ordered_json form_fields(const form_state& form) {
  return {{"unit", form.universal_unit},
          {"combo_fluid", form.combo_fluid},
          {"temp", form.temp},
          {"entry_roughness", form.entry_roughness},
          {"combo1", form.combo1},
          {"first_entry", form.first_entry},
          {"combo2", form.combo2},
          {"second_entry", form.second_entry},
          {"length", form.length},
          {"hazen_combo", form.hazen_combo},
          {"hazen_combo1", form.hazen_combo1},
          {"hazen_first_entry", form.hazen_first_entry},
          {"hazen_combo2", form.hazen_combo2},
          {"hazen_second_entry", form.hazen_second_entry},
          {"hazen_length", form.hazen_length}};
}

nlohmann::ordered_json answer_record(const form_state& form, fluid_properties& properties) {
  const run_result run = solve_form(form, properties);
  return {{"form", form_fields(form)},
          {"run", run.failure ? "stopped" : "ran"},
          {"darcy", panel_record(run.darcy)},
          {"hazen", panel_record(run.hazen)}};
}

}  // namespace brivant::calc::straight_line
