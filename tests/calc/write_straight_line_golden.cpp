// Writes the record of the straight-line grid (straight_line_grid.h) from the
// engine this build links, on the real CoolProp, one JSON object a line:
//   build/tests/calc/write_straight_line_golden > tests/calc/straight_line_golden.jsonl
// Its texts are those of the engine before the line's details came (the digests
// they replaced matched them form for form); written anew only on purpose (a
// report text changed by design), with the reason in the commit.
#include <iostream>

#include "calc/fluid_properties.h"
#include "straight_line_grid.h"

int main() {
  using namespace brivant::calc;
  for (const form_state& form : straight_line::grid()) {
    std::cout << straight_line::answer_record(form, coolprop()).dump() << '\n';
  }
  return 0;
}
