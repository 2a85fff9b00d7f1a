// A build of pipe-calc without Qt Gui (BRIVANT_BUILD_UI off) writes no calc
// sheets and no case files.
#include "tools/pipe-calc/case_filing.h"
#include "tools/pipe-calc/line_filing.h"

namespace brivant::batch {

std::unique_ptr<line_filing> calc_sheet_filing(const sheet_options& /*options*/) {
  throw usage_error("--sheet: this pipe-calc was built without Qt, so it writes no calc sheets");
}

std::unique_ptr<case_writer> case_file_writer(const sheet_options& /*options*/,
                                              const std::optional<pipe_choice>& /*choice*/) {
  throw usage_error("--cases: this pipe-calc was built without Qt, so it writes no case files");
}

}  // namespace brivant::batch
