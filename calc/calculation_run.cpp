#include "calc/calculation_run.h"

#include "calc/darcy.h"
#include "calc/hazen.h"
#include "calc/snapshot.h"

namespace brivant::calc {

result_texts calculate(const form_state& form, fluid_properties& properties) {
  const input_snapshot snapshot = get_data(form, properties);
  result_texts texts;
  texts.text_output = calculate_darcy(snapshot, form.first_entry, form.second_entry);
  texts.hazen_text_output = hazen_calculate(snapshot, form.hazen_first_entry, form.hazen_second_entry);
  return texts;
}

}  // namespace brivant::calc
