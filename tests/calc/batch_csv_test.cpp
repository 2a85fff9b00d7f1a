// The batch tool's CSV form, end to end with CoolProp: a file as a spreadsheet
// saves it in, rows that a spreadsheet reads back out.
#include <gtest/gtest.h>

#include <charconv>
#include <locale>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/pipe-calc/batch.h"
#include "tools/pipe-calc/csv.h"
#include "tools/pipe-calc/csv_batch.h"
#include "tools/pipe-calc/form_input.h"

namespace brivant::batch {
namespace {

using row = std::map<std::string, std::string>;  // cell by column name

struct csv_run {
  std::vector<std::string> header;
  std::vector<row> rows;
  std::string raw;
};

csv_run run(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  int cases = 0;
  run_csv(in, out, calc::coolprop(), [&cases] { ++cases; });
  csv_run result;
  result.raw = out.str();
  std::istringstream written(result.raw);
  csv_reader reader(written);
  result.header = reader.next().value();
  while (auto record = reader.next()) {
    EXPECT_EQ(record->size(), result.header.size());
    row cells;
    for (std::size_t i = 0; i < record->size() && i < result.header.size(); ++i) cells[result.header[i]] = (*record)[i];
    result.rows.push_back(std::move(cells));
  }
  EXPECT_EQ(cases, static_cast<int>(result.rows.size()));
  return result;
}

double number(const std::string& text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << '"' << text << '"';
  return value;
}

// As a spreadsheet saves a sheet: a byte-order mark, CRLF, quotes where a cell
// needs them, the columns in its own order, a column left out, a blank last line.
const std::string spreadsheet_file =
    "\xEF\xBB\xBF"
    "combo2,second_entry,\"combo1\",first_entry,schedule,hazen_combo1,hazen_first_entry\r\n"
    "Velocity (m/s),4,Flow Rate (l/s),1,80,Velocity (m/s),1\r\n"
    "Flow Rate (l/s),1,Diameter (mm),50,40,Diameter (mm),50\r\n"
    "Flow Rate (l/s),1,Diameter (mm),50,12,Diameter (mm),50\r\n"
    "\"Flow Rate (l/s)\",\"1\",Diameter (mm),,40,Diameter (mm),50\r\n"
    "\r\n";

TEST(BatchCsv, RoundTripThroughASpreadsheetFile) {
  const csv_run got = run(spreadsheet_file);
  // The input's columns first, as given.
  const std::vector<std::string> input_columns{"combo2",   "second_entry", "combo1",           "first_entry",
                                               "schedule", "hazen_combo1", "hazen_first_entry"};
  ASSERT_GT(got.header.size(), input_columns.size());
  EXPECT_EQ(std::vector<std::string>(got.header.begin(), got.header.begin() + 7), input_columns);
  ASSERT_EQ(got.rows.size(), 4u);

  // Each row's numbers are the JSON answer's, to the last digit.
  const nlohmann::json same_case = nlohmann::json::parse(answer_line(
      R"j({"combo2": "Velocity (m/s)", "second_entry": "4", "combo1": "Flow Rate (l/s)", "first_entry": "1",
          "schedule": "80", "hazen_combo1": "Velocity (m/s)", "hazen_first_entry": "1"})j",
      calc::coolprop()));
  const row& first = got.rows[0];
  EXPECT_EQ(first.at("combo1"), "Flow Rate (l/s)");
  EXPECT_EQ(number(first.at("darcy_internal_diameter_m")), same_case["darcy"]["internal_diameter_m"].get<double>());
  EXPECT_EQ(number(first.at("darcy_reynolds_number")), same_case["darcy"]["reynolds_number"].get<double>());
  EXPECT_EQ(number(first.at("hazen_head_m")), same_case["hazen"]["head_m"].get<double>());
  EXPECT_EQ(first.at("darcy_standard_nps"), "=\"3/4\"");  // a spreadsheet's text, not the 4th of March
  EXPECT_EQ(number(first.at("darcy_standard_velocity_m_s")),
            same_case["darcy"]["standard_size"]["velocity_m_s"].get<double>());
  EXPECT_EQ(first.at("darcy_method"), "closed_form");
  EXPECT_EQ(first.at("darcy_notes"), "velocity_high");
  EXPECT_EQ(first.at("darcy_message"), "");
  EXPECT_EQ(first.at("failure"), "");
  EXPECT_EQ(first.at("error"), "");

  // A result diameter gets a standard size; a given one leaves it empty.
  EXPECT_EQ(got.rows[1].at("darcy_standard_nps"), "");
  EXPECT_EQ(number(got.rows[1].at("darcy_internal_diameter_m")), 0.05);

  // A refused case keeps its cells and says why; the numbers stay empty.
  const row& refused = got.rows[2];
  EXPECT_EQ(refused.at("schedule"), "12");
  EXPECT_NE(refused.at("error").find("\"schedule\": \"12\""), std::string::npos) << refused.at("error");
  EXPECT_EQ(refused.at("darcy_internal_diameter_m"), "");

  // An empty cell is an empty field: the panel shows the failure as its message.
  const row& empty_cell = got.rows[3];
  EXPECT_EQ(empty_cell.at("darcy_internal_diameter_m"), "");
  EXPECT_FALSE(empty_cell.at("darcy_message").empty());
  EXPECT_NE(empty_cell.at("hazen_internal_diameter_m"), "");

  // RFC 4180 line breaks; the byte-order mark that tells a spreadsheet it is UTF-8.
  EXPECT_EQ(got.raw.rfind("\xEF\xBB\xBF" "combo2,", 0), 0u);
  EXPECT_EQ(got.raw.substr(got.raw.size() - 2), "\r\n");
}

TEST(BatchCsv, UnitsNamedInTheHeader) {
  const csv_run got = run("first_entry\r\n50\r\n");
  for (const char* column : {"darcy_internal_diameter_m", "darcy_flow_rate_m3_s", "darcy_velocity_m_s", "darcy_head_m",
                             "darcy_pressure_drop_Pa", "darcy_density_kg_m3", "darcy_viscosity_Pa_s",
                             "darcy_reynolds_number", "darcy_friction_factor", "darcy_relative_roughness",
                             "hazen_internal_diameter_m", "hazen_standard_head_m", "darcy_notes", "hazen_note_texts",
                             "failure", "error"}) {
    EXPECT_NE(std::find(got.header.begin(), got.header.end(), column), got.header.end()) << column;
  }
}

// A locale whose decimal point is a comma, as in much of Europe.
struct comma_decimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(BatchCsv, DecimalPointWhateverTheLocale) {
  const std::locale comma(std::locale::classic(), new comma_decimals);
  const std::locale before = std::locale::global(comma);
  std::istringstream in("first_entry,second_entry\r\n50,1.5\r\n");
  std::ostringstream out;
  out.imbue(comma);
  run_csv(in, out, calc::coolprop(), [] {});
  std::locale::global(before);
  std::istringstream written(out.str());
  csv_reader reader(written);
  const auto header = reader.next().value();
  const auto cells = reader.next().value();
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i] == "darcy_velocity_m_s" || header[i] == "darcy_reynolds_number") {
      EXPECT_NE(cells[i].find('.'), std::string::npos) << header[i] << " = " << cells[i];
      (void)number(cells[i]);
    }
  }
}

struct refused_file {
  const char* name;
  std::string text;
  const char* error_part;
};

class BatchCsvRefuses : public testing::TestWithParam<refused_file> {};

TEST_P(BatchCsvRefuses, EveryRowSaysWhy) {
  const csv_run got = run(GetParam().text);
  ASSERT_FALSE(got.rows.empty());
  for (const auto& cells : got.rows) {
    EXPECT_NE(cells.at("error").find(GetParam().error_part), std::string::npos) << cells.at("error");
    EXPECT_EQ(cells.at("darcy_internal_diameter_m"), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BatchCsvRefuses,
    testing::Values(refused_file{"column_twice", "temp,temp\r\n20,30\r\n", "\"temp\" appears twice"},
                    refused_file{"column_twice_once_with_spaces", "temp, temp \r\n20,30\r\n", "\"temp\" appears twice"},
                    refused_file{"separated_by_semicolons", "first_entry;second_entry\r\n50;1\r\n",
                                 "the header is separated by \";\": pipe-calc reads CSV separated by \",\""},
                    refused_file{"separated_by_semicolons_with_a_comma_in_a_name",
                                 "id;first_entry,second_entry;x\r\n1;50,1;2\r\n", "separated by \";\""},
                    refused_file{"separated_by_tabs", "temp\tlength\r\n20\t5\r\n", "the header is separated by tabs"},
                    refused_file{"no_column_is_a_field", "id,remark\r\n1,first\r\n", "no column of the header is a field"},
                    refused_file{"too_few_cells", "temp,length\r\n20\r\n", "the row has 1 cells, the header 2"},
                    refused_file{"too_many_cells", "temp\r\n20,5\r\n", "the row has 2 cells, the header 1"},
                    refused_file{"stray_quote", "temp\r\n2\"0\r\n", "CSV line 2"},
                    refused_file{"unclosed_quote", "temp\r\n\"20\r\n", "a quote is never closed"},
                    refused_file{"negative_value", "temp\r\n-5\r\n", "\"temp\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A spreadsheet's own columns ride along: a case number, a remark, an empty
// column; names may have spaces about them. Only the fields are read.
TEST(BatchCsv, ColumnsThatAreNoFieldPassThrough) {
  const csv_run got = run("id, first_entry ,remark,,second_entry\r\nA-1,80,\"main, north\",,5\r\n");
  ASSERT_EQ(got.rows.size(), 1u);
  const row& cells = got.rows[0];
  EXPECT_EQ(std::vector<std::string>(got.header.begin(), got.header.begin() + 5),
            (std::vector<std::string>{"id", " first_entry ", "remark", "", "second_entry"}));
  EXPECT_EQ(cells.at("id"), "A-1");
  EXPECT_EQ(cells.at("remark"), "main, north");
  EXPECT_EQ(cells.at("error"), "");
  EXPECT_EQ(number(cells.at("darcy_internal_diameter_m")), 0.08);
  EXPECT_EQ(number(cells.at("darcy_flow_rate_m3_s")), 0.005);
}

TEST(BatchCsv, CountsTheRowsRefused) {
  std::istringstream in("temp\r\n20\r\n-5\r\n\"x\r\n");
  std::ostringstream out;
  EXPECT_EQ(run_csv(in, out, calc::coolprop(), [] {}), 2u);  // the negative one and the unclosed quote
  std::istringstream fine("temp,length\r\n20,\r\n");
  EXPECT_EQ(run_csv(fine, out, calc::coolprop(), [] {}), 0u);  // an empty length is an answer: its failure
}

TEST(BatchCsv, UnreadableHeaderEndsTheRun) {
  std::istringstream in("\"temp\r\n");
  std::ostringstream out;
  EXPECT_THROW(run_csv(in, out, calc::coolprop(), [] {}), input_error);
}

}  // namespace
}  // namespace brivant::batch
