#include "tools/pipe-calc/options.h"
#include "tools/pipe-calc/pump_fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace brivant::batch {
namespace {

struct arguments_case {
  const char* name;
  std::vector<std::string_view> arguments;
  tool_action action;
};

class ToolArguments : public testing::TestWithParam<arguments_case> {};

TEST_P(ToolArguments, Action) { EXPECT_EQ(parse_arguments(GetParam().arguments), GetParam().action); }

INSTANTIATE_TEST_SUITE_P(
    Lines, ToolArguments,
    testing::Values(arguments_case{"none_reads_json_lines", {}, tool_action::json_lines},
                    arguments_case{"csv", {"--csv"}, tool_action::csv},
                    arguments_case{"help", {"--help"}, tool_action::help},
                    arguments_case{"short_help", {"-h"}, tool_action::help},
                    arguments_case{"version", {"--version"}, tool_action::version},
                    arguments_case{"help_wins_over_csv", {"--csv", "--help"}, tool_action::help},
                    arguments_case{"version_wins_over_csv", {"--csv", "--version"}, tool_action::version}),
    [](const auto& info) { return std::string(info.param.name); });

struct refused_case {
  const char* name;
  std::vector<std::string_view> arguments;
  const char* message_part;
};

class ToolArgumentsRefused : public testing::TestWithParam<refused_case> {};

TEST_P(ToolArgumentsRefused, NamesTheArgument) {
  try {
    (void)parse_arguments(GetParam().arguments);
    ADD_FAILURE() << "accepted";
  } catch (const usage_error& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().message_part), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ToolArgumentsRefused,
    testing::Values(refused_case{"unknown_option", {"--jsonl"}, "unknown option \"--jsonl\""},
                    refused_case{"unknown_even_beside_help", {"--help", "-x"}, "unknown option \"-x\""},
                    refused_case{"option_with_value", {"--csv=yes"}, "\"--csv=yes\""},
                    refused_case{"file_name", {"cases.csv"}, "standard input"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CaseFileArguments, AreTakenOutInTheirOrderAndTheRestLeft) {
  std::vector<std::string_view> arguments{"--csv", "b.brivant", "--jobs", "2", "/x/A.BRIVANT", "notes.txt", "-.brivant"};
  EXPECT_EQ(take_case_files(arguments), (std::vector<std::string>{"b.brivant", "/x/A.BRIVANT"}));
  EXPECT_EQ(arguments, (std::vector<std::string_view>{"--csv", "--jobs", "2", "notes.txt", "-.brivant"}));
}

// --cases FOLDER leaves --force to the sheets' options, which then take it for both.
TEST(CaseFolderOption, SharesForceWithTheSheets) {
  std::vector<std::string_view> arguments{"--force", "--cases=Fälle", "--csv"};
  const auto cases = take_case_folder_options(arguments);
  ASSERT_TRUE(cases.has_value());
  EXPECT_EQ(cases->folder, "Fälle");
  EXPECT_TRUE(cases->force);
  EXPECT_EQ(arguments, (std::vector<std::string_view>{"--force", "--csv"}));
  EXPECT_FALSE(take_sheet_options(arguments, true).has_value());
  EXPECT_EQ(arguments, (std::vector<std::string_view>{"--csv"}));
  std::vector<std::string_view> no_folder{"--cases", "--csv"};
  EXPECT_THROW(take_case_folder_options(no_folder), usage_error);
}

struct sheet_case {
  const char* name;
  std::vector<std::string_view> arguments;
  std::optional<sheet_options> sheets;
  std::vector<std::string_view> left;
};

class SheetOptions : public testing::TestWithParam<sheet_case> {};

TEST_P(SheetOptions, AreTakenOutOfTheArguments) {
  auto arguments = GetParam().arguments;
  const std::optional<sheet_options> sheets = take_sheet_options(arguments);
  ASSERT_EQ(sheets.has_value(), GetParam().sheets.has_value());
  if (sheets) {
    EXPECT_EQ(sheets->folder, GetParam().sheets->folder);
    EXPECT_EQ(sheets->force, GetParam().sheets->force);
  }
  EXPECT_EQ(arguments, GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SheetOptions,
    testing::Values(sheet_case{"absent", {"--csv"}, std::nullopt, {"--csv"}},
                    sheet_case{"separate_folder", {"--sheet", "out"}, sheet_options{"out", false}, {}},
                    sheet_case{"joined_folder", {"--csv", "--sheet=Blätter 7"}, sheet_options{"Blätter 7", false},
                               {"--csv"}},
                    sheet_case{"force_before", {"--force", "--sheet", "out"}, sheet_options{"out", true}, {}},
                    sheet_case{"joined_folder_like_an_option", {"--sheet=-out"}, sheet_options{"-out", false}, {}},
                    sheet_case{"last_one_counts", {"--sheet", "a", "--sheet=b"}, sheet_options{"b", false}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class SheetOptionsRefused : public testing::TestWithParam<std::vector<std::string_view>> {};

TEST_P(SheetOptionsRefused, SayWhatTheyNeed) {
  auto arguments = GetParam();
  try {
    (void)take_sheet_options(arguments);
    ADD_FAILURE() << "accepted";
  } catch (const usage_error& error) {
    EXPECT_NE(std::string(error.what()).find("--sheet"), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, SheetOptionsRefused,
                         testing::Values(std::vector<std::string_view>{"--sheet"},
                                         std::vector<std::string_view>{"--sheet="},
                                         std::vector<std::string_view>{"--sheet", ""},
                                         std::vector<std::string_view>{"--sheet", "--csv"},
                                         std::vector<std::string_view>{"--force"},
                                         std::vector<std::string_view>{"--force", "--csv"}));

struct pipe_options_case {
  const char* name;
  std::vector<std::string_view> arguments;
  bool sizes;
  const char* standard;  // nullptr: no choice, each line's own schedule
  const char* schedule;
};

class PipeOptions : public testing::TestWithParam<pipe_options_case> {};

TEST_P(PipeOptions, AreTakenOutWithTheStandardsDefault) {
  auto arguments = GetParam().arguments;
  const auto options = take_pipe_options(arguments);
  EXPECT_EQ(arguments, (std::vector<std::string_view>{"--csv"}));
  EXPECT_EQ(options.sizes, GetParam().sizes);
  if (GetParam().standard == nullptr) {
    EXPECT_FALSE(options.choice);
    return;
  }
  ASSERT_TRUE(options.choice);
  EXPECT_EQ(options.choice->standard, GetParam().standard);
  EXPECT_EQ(options.choice->schedule, GetParam().schedule);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PipeOptions,
    testing::Values(
        pipe_options_case{"none", {"--csv"}, false, nullptr, nullptr},
        pipe_options_case{"sizes_alone_keep_the_lines_schedules", {"--sizes", "--csv"}, true, nullptr, nullptr},
        pipe_options_case{"a_standard_takes_its_own_default", {"--csv", "--sizes", "--standard", "ASTM B88"}, true,
                          "ASTM B88", "L"},
        pipe_options_case{"joined_values", {"--standard=ISO 4427 PE100", "--schedule=SDR 17", "--sizes", "--csv"}, true,
                          "ISO 4427 PE100", "SDR 17"},
        pipe_options_case{"a_steel_schedule", {"--sizes", "--schedule", "XS", "--csv"}, true, "ASME B36.10M", "XS"},
        pipe_options_case{"the_next_size_alone", {"--standard", "EN 10255", "--csv"}, false, "EN 10255", "Medium"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PipeOptions, RefusedWithWhatTheyNeed) {
  const struct {
    std::vector<std::string_view> arguments;
    const char* message;
  } cases[] = {
      {{"--sizes", "--standard", "ASTM B88", "--schedule", "40"},
       "\"40\" is not a schedule of ASTM B88 offered here: K, L or M"},
      {{"--sizes", "--standard", "B88"},
       "\"B88\" is not a pipe standard offered here: ASME B36.10M, ASME B36.19M, ASTM B88, ASTM D1785, ISO 4427 "
       "PE100 or EN 10255"},
      {{"--sizes", "--schedule"}, "--schedule needs a schedule of the pipe standard, such as 40"},
  };
  for (const auto& c : cases) {
    auto arguments = c.arguments;
    try {
      (void)take_pipe_options(arguments);
      ADD_FAILURE() << c.message;
    } catch (const usage_error& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(ToolHelp, NamesEveryOptionAndTheScheduleField) {
  const std::string help = usage_text();
  for (const char* part : {"--csv", "--help", "--version", "--sheet", "--force", "--sizes", "--standard NAME",
                           "--schedule S", "ASTM B88", "schedule", "combo_fluid",
                           "hazen_length", "\"id\""}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
}

TEST(ToolHelp, NamesEveryFieldOfThePump) {
  const std::string help = usage_text();
  for (const auto field : pump_field_names()) EXPECT_NE(help.find(field), std::string::npos) << field;
}

}  // namespace
}  // namespace brivant::batch
