#include "tools/pipe-calc/sizes_output.h"

#include <nlohmann/json.hpp>

#include "calc/calc_error.h"
#include "calc/engine.h"
#include "calc/sizes_table.h"
#include "tools/pipe-calc/form_input.h"

namespace brivant::batch {

namespace {

using json = nlohmann::ordered_json;

json size_object(const calc::size_answer& row, bool smallest) {
  json out;
  out["size"] = row.size.size;
  out["dn"] = row.size.dn ? json(*row.size.dn) : json(nullptr);
  out["inside_diameter_m"] = row.size.inside_m();
  if (!row.solution) {
    out["failure"] = row.failure;
    out["within_limits"] = false;
    return out;
  }
  const calc::darcy_result& r = *row.solution;
  out["velocity_m_s"] = r.v;
  out["reynolds_number"] = r.Re;
  out["regime"] = calc::regime_text(row.regime);
  // Per 100 m of pipe, and as a ratio the same per 100 ft.
  out["friction_head_per_100"] = 100 * row.friction_gradient;
  out["friction_drop_Pa_m"] = row.drop_per_length;
  out["head_m"] = r.head_drop;
  out["pressure_drop_Pa"] = row.pressure_drop;
  out["within_limits"] = row.within_limits;
  out["smallest_within"] = smallest;
  json notes = json::array();
  for (const auto& note : row.notes) notes.push_back({{"code", note.code}, {"text", note.text}});
  out["notes"] = std::move(notes);
  return out;
}

std::string text_of(const json& line) { return line.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

line_answer sizes_answer_of_line(std::string_view line, const std::optional<pipe_choice>& choice,
                                 calc::fluid_properties& properties) {
  json out;
  std::optional<read_line_result> read;
  try {
    read = read_line(line);
  } catch (const input_error& error) {
    out["error"] = error.what();
    return {text_of(out), true};
  }
  out["id"] = read->id ? json(*read->id) : json(nullptr);
  apply_choice(choice, read->pipe);
  const calc::run_result run = calc::solve(read->pipe, properties);
  if (!run.darcy.solution) {
    out["failure"] = run.failure ? run.failure->message : run.darcy.text;
    properties.hand_back_states();
    return {text_of(out), false};
  }
  const calc::size_limits limits = calc::default_size_limits(run);
  const calc::sizes_table table = calc::sizes_table_of(run, run.solved.standard, run.solved.schedule, limits, properties);
  properties.hand_back_states();
  out["standard"] = table.standard;
  out["schedule"] = table.schedule;
  out["flow_rate_m3_s"] = table.flow;
  out["limits"] = {{"lowest_velocity_m_s", limits.lowest_velocity},
                   {"highest_velocity_m_s", limits.highest_velocity},
                   {"highest_friction_drop_Pa_m", limits.highest_drop_per_length}};
  out["smallest_within"] =
      table.smallest_within ? json(table.rows[*table.smallest_within].size.size) : json(nullptr);
  json sizes = json::array();
  for (std::size_t k = 0; k < table.rows.size(); ++k) sizes.push_back(size_object(table.rows[k], table.smallest_within == k));
  out["sizes"] = std::move(sizes);
  return {text_of(out), false};
}

}  // namespace brivant::batch
