#pragma once
// A case file (".brivant"): the form as the engineer entered it, kept to be
// opened again, sent to a colleague or made by a script. A small JSON document,
// its format name and version first; every value field's text exactly as typed
// ("5." stays "5."), and beside it the number in SI units under the batch tool's
// domain name (temperature_K, length_m, diameter_m, ...), which a script reads
// without knowing the form's units. Results are not stored: opening a case runs
// it. The texts are what is read back; the SI numbers are written for readers
// and ignored on reading. docs/case-files.md shows a whole file.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/form_state.h"
#include "calc/pipe_standards.h"
#include "calc/pump.h"
#include "calc/standard_pipe.h"

namespace brivant::cases {

inline constexpr std::string_view CASE_FORMAT = "brivant-case";
// Raised only for a change that an older program would misread; a file of a
// higher version is refused, never half read.
inline constexpr int CASE_FORMAT_VERSION = 1;
inline constexpr std::string_view CASE_FILE_SUFFIX = "brivant";
// No case comes near this; a larger file is refused before it is read.
inline constexpr std::size_t LARGEST_CASE_FILE = 1 << 20;

struct case_document {
  calc::form_state form;         // the texts, choices and unit system; the line as built
  std::string material = "PVC";  // the Darcy material selector's choice ("Other": the user's own roughness)
  std::string reference;         // the project / line on its calc sheets
  // The pipe standard and its schedule of the next standard size and the sizes
  // table (pipe_standards.h names); a file without them is ASME B36.10M's.
  std::string standard{calc::DEFAULT_PIPE_STANDARD};
  std::string schedule{calc::DEFAULT_PIPE_SCHEDULE};
  std::string written_by;        // the program that wrote it, "Brivant 1.0.4"; as found when read
  // The pump that drives the line, where the case has one (SI numbers, as the
  // line as built); a case without one is written as before.
  std::optional<calc::pump_case> pump;

  bool operator==(const case_document&) const = default;
};

// A file that is no case the window could hold. The message names the file and
// the field, and says what is wrong, in a sentence for the user.
class case_file_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file's text (UTF-8, ends in a line feed), written by the program
// `written_by` ("Brivant 1.0.4"); the document's own written_by is not used.
std::string case_file_text(const case_document& document, std::string_view written_by);

// The case in `text`, read from the file `file_name` (for the messages). Throws
// case_file_error for anything but a case of a format version up to
// CASE_FORMAT_VERSION whose every field the form takes: a fluid and materials of
// the menus, property labels of its unit system, texts the form's numeric rule
// allows, a table material's own roughness.
case_document case_of_file_text(std::string_view text, std::string_view file_name);

// The pump's numbers that `pump` has, under pipe-calc's field names
// (pump_efficiency, suction_pressure_Pa, ..., suction_length_m), in the order a
// case file writes them; the suction line's fittings are not among them.
std::vector<std::pair<std::string_view, double>> pump_field_values(const calc::pump_case& pump);
// All those names, in that order.
std::vector<std::string_view> pump_value_field_names();

}  // namespace brivant::cases
