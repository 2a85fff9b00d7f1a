#pragma once
// One line of the batch tool: a JSON object holding a form ("unit" and the
// window's field names, all texts, and "schedule"; a missing key keeps the
// starting form's value) in, one JSON object out:
//   {"text_output": ..., "hazen_text_output": ..., "failure": null, "darcy": {...}, "hazen": {...}}
//   {"text_output": "", "hazen_text_output": "", "failure": "<why the run stopped>", "darcy": null, "hazen": null}
//   {"error": "<which field is wrong and why>"}  for input the window could not hold.
// "darcy" and "hazen" hold the panel's numbers (see case_answer.h), or null when
// the panel shows a message instead of a report. A line's "id" (line_case.h)
// changes nothing of its answer.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "calc/fluid_properties.h"
#include "calc/run_result.h"

namespace brivant::batch {

// A line as read and solved, for what files it besides its answer (the calc
// sheets of --sheet, line_filing.h).
struct solved_line {
  std::optional<std::string> id;        // the line's "id", where it gives one
  std::optional<calc::run_result> run;  // absent for a line that is no case
  std::string error;                    // why it is none: the answer's "error"
};
using line_observer = std::function<void(solved_line)>;

// The pipe standard and schedule chosen for every line (pipe-calc's --standard and
// --schedule): its next standard size is of these, whatever its "schedule".
struct pipe_choice {
  std::string standard;
  std::string schedule;
};
// --sizes: the sizes table of every line in place of its answer; --standard NAME
// and --schedule S: every line's pipe standard and schedule (ASME B36.10M and
// the standard's own default schedule where one is left out), in place of its
// "schedule", for its next standard size and its sizes table.
struct pipe_options {
  bool sizes = false;
  std::optional<pipe_choice> choice;  // absent without --standard and --schedule
};

// The choice, where there is one, made the case's.
void apply_choice(const std::optional<pipe_choice>& choice, calc::pipe_case& pipe);

// A line read: its case and its "id". Throws input_error for a line that is no
// case, saying why as its answer's "error" does.
struct read_line_result {
  calc::pipe_case pipe;
  std::optional<std::string> id;
};
read_line_result read_line(std::string_view line);

// The answer to a line, and whether the line was refused ({"error": ...}).
struct line_answer {
  std::string text;
  bool refused = false;
};

// The answer of one line; `observe`, where given, is told what the line gave, on
// the calling thread, before the answer is returned.
line_answer answer_of_line(std::string_view line, calc::fluid_properties& properties,
                           const line_observer& observe = {}, const std::optional<pipe_choice>& choice = {});

// The answer's text alone.
std::string answer_line(std::string_view line, calc::fluid_properties& properties,
                        const line_observer& observe = {});

}  // namespace brivant::batch
