#pragma once
// What one case of the batch tool gives: the form under the window's field names,
// and the pipe standard and schedule for the next standard size. JSON Lines and CSV both set
// it field by field, so both refuse the same input with the same message.
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "calc/form_state.h"
#include "calc/pipe_standards.h"
#include "calc/standard_pipe.h"

namespace brivant::batch {

struct form_input {
  calc::form_state form;  // a field never set keeps the window's starting value
  std::string standard{calc::DEFAULT_PIPE_STANDARD};
  std::string schedule{calc::DEFAULT_PIPE_SCHEDULE};
  std::set<std::string, std::less<>> given;  // the names of the fields set
};

// A field the window could not show: the case gets an error, not a run.
class input_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Sets `name` to `text`. Throws input_error naming the field for a name that is
// no field, or a text the window could not hold there.
void set_field(form_input& input, std::string_view name, const std::string& text);

// Whether `name` is one of the form's fields ("unit", the window's field names,
// "standard", "schedule").
bool is_form_field(std::string_view name);

// The fluid a form's or a case's field `field` gives (calc::offered_fluid): a
// fluid of the menu, or a solution or gas mixture by its readable name, whichever
// way it was written. Throws input_error naming the field for any other text.
std::string offered_fluid(std::string_view field, const std::string& text);

// A line's pipe standard and schedule, as a case file keeps them: ASME B36.10M
// where "standard" is left out, the standard's own default where "schedule" is
// (ASTM B88: L). Throws input_error naming the field for a standard not offered
// or a schedule the standard has not.
struct line_standard {
  std::string standard;
  std::string schedule;
};
line_standard standard_of(const std::optional<std::string>& standard, const std::optional<std::string>& schedule);
// The form's, of its "standard" and "schedule" where they were given.
line_standard standard_of(const form_input& input);

// The form as its unit system reads it: a property label left out is the starting
// form's label of the line's own unit system ("Diameter (in)" in an I-P line).
// Throws input_error naming the field for a label given in the other unit system's
// units, which the form would read in its own (a Metric line's "Diameter (in)" as mm).
calc::form_state form_in_its_units(const form_input& input);

}  // namespace brivant::batch
