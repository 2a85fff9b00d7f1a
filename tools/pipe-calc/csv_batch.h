#pragma once
// The batch tool on CSV: a header row of field names (those of the JSON Lines
// form, see batch.h), then one case per row; a column left out keeps the
// starting form's value, a blank line is skipped, a column whose name is no field
// is passed through, and the names may have spaces about them. Each case is
// answered with one row: the input's cells first, then the numbers of both panels
// (SI units, named in the header), their notes, the message a panel shows instead
// of a report, the run's failure and the input error. UTF-8 with a byte-order mark,
// "," between fields, "." as the decimal point whatever the locale, CRLF after each
// row, the NPS as a formula whose value is its text (="3/4"), so a spreadsheet
// opens it as it is.
#include <cstddef>
#include <functional>
#include <istream>
#include <ostream>

#include "calc/fluid_properties.h"
#include "tools/pipe-calc/batch.h"
#include "tools/pipe-calc/jobs.h"

namespace brivant::batch {

// What row `number` gave (1 for the row after the header; blank lines are not
// rows), told on the thread that answered it.
using row_observer = std::function<void(std::size_t number, solved_line row)>;

// Answers every row of `in` on `out`, calling `case_done` after each is written;
// `jobs` threads answer the rows, written in their order (jobs.h). `observe`,
// where given, is told what each row gave before its answer is written. Gives the
// number of rows answered with an error (refused input, a row that cannot be
// read). Throws input_error for a header that cannot be read. `where` says on
// which thread `out` is written and `case_done` called (jobs.h); `pipes` gives
// every row's standard and schedule, or asks for the sizes tables in place of
// the answers (sizes_output.h).
std::size_t run_csv(std::istream& in, std::ostream& out, calc::fluid_properties& properties,
                    const std::function<void()>& case_done, unsigned jobs = 1, const row_observer& observe = {},
                    writing where = writing::own_thread, const pipe_options& pipes = {});

}  // namespace brivant::batch
