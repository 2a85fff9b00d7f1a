#pragma once
// Case files (.brivant, case_file/case_file.h) named on pipe-calc's command line:
// each is answered exactly as its form line would be, in the order named. The
// line of a case holds the form's fields as the file gives their texts, the line
// as built, the schedule, and as its "id" the case's reference, or where that is
// empty the file's name without ".brivant" (so the calc sheet of "pump.brivant"
// is "pump.pdf").
#include <string>
#include <string_view>
#include <vector>

#include "case_file/case_file.h"

namespace brivant::batch {

// The JSON line of `document` with the id `id`.
std::string line_of_case(const cases::case_document& document, std::string_view id);

// The input the tool reads in place of standard input for the case files at
// `paths` (UTF-8): JSON Lines, or with `csv` a header row and one row a case.
// Throws cases::case_file_error naming every file that is no case, one a line.
std::string input_of_case_files(const std::vector<std::string>& paths, bool csv);

}  // namespace brivant::batch
