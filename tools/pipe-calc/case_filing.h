#pragma once
// pipe-calc --cases FOLDER: every JSON line or CSV row that holds a form written as a case
// file (case_file/case_file.h) the window opens, named as --sheet names sheets
// (by the line's "id", made a file name every system takes, else
// "line-000007.brivant"); the id is the case's reference. Lines are filed in
// their order, on the thread that reads them; an existing file is kept unless
// --force says to replace it, and no two lines write one file.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pipe-calc/batch.h"
#include "tools/pipe-calc/options.h"

namespace brivant::batch {

class case_writer {
 public:
  virtual ~case_writer() = default;
  // Writes the case of line `number` (1 for the first); why it has none, naming
  // the line ("line 7: ..."), or nothing when it was written.
  virtual std::optional<std::string> file(std::size_t number, std::string_view line) = 0;
  // The same for every row of a CSV input (header first, rows numbered as the
  // answers number them); why each row without a case has none.
  virtual std::vector<std::string> file_csv(std::string_view text) = 0;
};

// The case files of `options`: the folder made where it is missing; with a
// `choice` (--standard, --schedule) its standard and schedule in every case, as
// its answer took them. Throws
// usage_error in a build without Qt, and std::runtime_error naming the folder and
// why when it cannot be made.
std::unique_ptr<case_writer> case_file_writer(const sheet_options& options, const std::optional<pipe_choice>& choice);

}  // namespace brivant::batch
