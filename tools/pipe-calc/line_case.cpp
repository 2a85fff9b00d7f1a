#include "tools/pipe-calc/line_case.h"

#include <algorithm>

#include "calc/form_case.h"
#include "calc/number_text.h"
#include "tools/pipe-calc/case_fields.h"
#include "tools/pipe-calc/form_input.h"

namespace brivant::batch {

bool is_case_only_field(std::string_view name) { return is_case_field(name) && !is_form_field(name); }

calc::pipe_case case_of_line(const line_fields& fields) {
  const auto form_field = std::find_if(fields.begin(), fields.end(), [](const auto& field) {
    return is_form_field(field.first) && !is_case_field(field.first);
  });
  if (form_field != fields.end()) {
    const auto case_field =
        std::find_if(fields.begin(), fields.end(), [](const auto& field) { return is_case_only_field(field.first); });
    throw input_error(calc::quoted_text(form_field->first) + " is a field of the form and " +
                      (case_field == fields.end() ? std::string("?") : calc::quoted_text(case_field->first)) +
                      " one of a case: a line describes one or the other");
  }
  return case_of(fields);
}

calc::pipe_case case_of_form(const form_input& input) {
  calc::pipe_case pipe = calc::read_form(form_in_its_units(input));
  auto [standard, schedule] = standard_of(input);
  pipe.standard = std::move(standard);
  pipe.schedule = std::move(schedule);
  return pipe;
}

}  // namespace brivant::batch
