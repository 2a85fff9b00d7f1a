#include "calc/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/calc_error.h"
#include "calc/numeric_rule.h"

namespace brivant::calc {
namespace {

struct reading {
  const char* text;
  double value;
};

class NumberReaderAccepts : public testing::TestWithParam<reading> {};

TEST_P(NumberReaderAccepts, OrdinaryDecimalNotation) {
  const double value = read_number(GetParam().text, "Value");
  EXPECT_EQ(value, GetParam().value);
  EXPECT_EQ(std::signbit(value), std::signbit(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(Texts, NumberReaderAccepts,
                         testing::Values(reading{"0", 0.0}, reading{"50", 50.0}, reading{"+2.5", 2.5},
                                         reading{"-0", -0.0}, reading{"5.", 5.0}, reading{".5", 0.5},
                                         reading{"1e3", 1000.0}, reading{"1E+3", 1000.0},
                                         reading{"2.5e-3", 0.0025}, reading{"007", 7.0},
                                         reading{"1e-400", 0.0},  // below the smallest double
                                         reading{"-1e-400", -0.0}));

class NumberReaderRefuses : public testing::TestWithParam<const char*> {};

TEST_P(NumberReaderRefuses, EverythingElse) {
  EXPECT_FALSE(is_number_text(GetParam()));
  EXPECT_THROW(read_number(GetParam(), "Value"), calc_error);
}

INSTANTIATE_TEST_SUITE_P(Texts, NumberReaderRefuses,
                         testing::Values("", ".", "+", "-", "e5", "1e", "1e+", "1.2.3", " 1", "1 ", "inf", "nan",
                                         "1,000", "0x10", "abc", "5a", "1e400", "--1"));

TEST(NumberReader, MessageNamesTheFieldAndTheText) {
  try {
    read_number("1e", "Length");
    FAIL();
  } catch (const calc_error& error) {
    EXPECT_STREQ(error.what(), "Length \"1e\" is not a number.");
  }
  EXPECT_THROW(
      {
        try {
          read_number("", "Temperature");
        } catch (const calc_error& error) {
          EXPECT_STREQ(error.what(), "Temperature is empty: please enter a number.");
          throw;
        }
      },
      calc_error);
}

TEST(NumberReader, TooLargeForANumberSaysSo) {
  EXPECT_TRUE(is_too_large_number_text("1e309"));
  EXPECT_TRUE(is_too_large_number_text("-1" + std::string(400, '0')));
  EXPECT_FALSE(is_too_large_number_text("1e-400"));  // reads as zero
  EXPECT_FALSE(is_too_large_number_text("1e308"));
  EXPECT_FALSE(is_too_large_number_text("e309"));
  try {
    read_number("1e309", "Length");
    FAIL();
  } catch (const calc_error& error) {
    EXPECT_STREQ(error.what(), "Length \"1e309\" is too large for a number.");
  }
}

// A message quotes a long text by its start: one line for a cell of any size.
TEST(QuotedText, WholeWhenShortItsStartWhenLong) {
  EXPECT_EQ(quoted_text("50"), "\"50\"");
  EXPECT_EQ(quoted_text(std::string(60, 'x')), "\"" + std::string(60, 'x') + "\"");
  // A cell of 100 MB, as one was seen: its length is the point.
  // NOLINTNEXTLINE(bugprone-string-constructor)
  EXPECT_EQ(quoted_text(std::string(104'857'600, '1')), "\"" + std::string(40, '1') + "\u2026\" (104857600 bytes)");
  // Never half a character: "°" is two bytes, the 40th and 41st here.
  const std::string degrees = std::string(39, 'x') + "\u00b0" + std::string(30, 'x');
  EXPECT_EQ(quoted_text(degrees), "\"" + std::string(39, 'x') + "\u2026\" (71 bytes)");
  EXPECT_THROW(read_number(std::string(1'000'000, 'x'), "Length"), calc_error);
  try {
    read_number(std::string(1'000'000, 'x'), "Length");
  } catch (const calc_error& error) {
    EXPECT_LT(std::string(error.what()).size(), 100u);
  }
}

struct fixed_case {
  double value;
  int decimals;
  const char* text;
};

class FixedText : public testing::TestWithParam<fixed_case> {};

TEST_P(FixedText, NearestDecimalTiesToEven) {
  EXPECT_EQ(fixed_text(GetParam().value, GetParam().decimals), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, FixedText,
                         testing::Values(fixed_case{0.125, 2, "0.12"}, fixed_case{0.375, 2, "0.38"},
                                         fixed_case{2.5, 0, "2"}, fixed_case{3.5, 0, "4"},
                                         fixed_case{-0.001, 2, "-0.00"}, fixed_case{-0.0, 2, "0.00"},
                                         fixed_case{1.005, 2, "1.00"},  // 1.005 is stored just below
                                         fixed_case{50.0, 0, "50"}, fixed_case{0.0, 4, "0.0000"},
                                         fixed_case{1e20, 1, "100000000000000000000.0"}));

// Fixed digits while a double holds them; beyond 1e16, where they would be noise
// (1e308 in 309 digits), the shortest exponent text.
TEST(FixedOrExponentText, ExponentWhereFixedDigitsWouldBeNoise) {
  EXPECT_EQ(fixed_or_exponent_text(3.0, 3), "3.000");
  EXPECT_EQ(fixed_or_exponent_text(9999999999999998.0, 1), "9999999999999998.0");
  EXPECT_EQ(fixed_or_exponent_text(1e16, 3), "1e+16");
  EXPECT_EQ(fixed_or_exponent_text(-2.5e300, 2), "-2.5e+300");
  EXPECT_EQ(fixed_or_exponent_text(-0.0, 2), "0.00");
  EXPECT_THROW(fixed_or_exponent_text(std::numeric_limits<double>::infinity(), 2), calc_error);
}

TEST(FixedText, NeverWritesInfinityOrNotANumber) {
  EXPECT_THROW(fixed_text(std::numeric_limits<double>::infinity(), 2), calc_error);
  EXPECT_THROW(fixed_text(std::nan(""), 2), calc_error);
}

TEST(GroupedFixedText, CommasBetweenGroupsOfThree) {
  EXPECT_EQ(grouped_fixed_text(1234567.891, 2), "1,234,567.89");
  EXPECT_EQ(grouped_fixed_text(999.5, 2), "999.50");
  EXPECT_EQ(grouped_fixed_text(1000, 2), "1,000.00");
  EXPECT_EQ(grouped_fixed_text(-123456, 2), "-123,456.00");
  EXPECT_EQ(grouped_fixed_text(999999.999, 2), "1,000,000.00");
}

struct plain_case {
  double value;
  const char* text;
};

class PlainText : public testing::TestWithParam<plain_case> {};

TEST_P(PlainText, ShortestRoundTrip) {
  EXPECT_EQ(plain_text(GetParam().value), GetParam().text);
  EXPECT_EQ(read_number(plain_text(GetParam().value), "Value"), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Values, PlainText,
                         testing::Values(plain_case{0.0015, "0.0015"}, plain_case{1, "1"}, plain_case{0.5, "0.5"},
                                         plain_case{5.91e-05, "5.91e-05"}, plain_case{3.94e-05, "3.94e-05"},
                                         plain_case{0.0001, "0.0001"}, plain_case{0.019685, "0.019685"},
                                         plain_case{20, "20"}, plain_case{1234.5, "1234.5"},
                                         plain_case{1e16, "1e+16"}, plain_case{0.1 + 0.2, "0.30000000000000004"}));

struct significant_case {
  double value;
  int digits;
  const char* text;
};

class SignificantText : public testing::TestWithParam<significant_case> {};

TEST_P(SignificantText, ReadableInASentence) {
  EXPECT_EQ(significant_text(GetParam().value, GetParam().digits), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SignificantText,
    testing::Values(significant_case{0.0013, 3, "0.0013"}, significant_case{0.00134567, 3, "0.00135"},
                    significant_case{1.5, 3, "1.5"}, significant_case{3.0, 3, "3"}, significant_case{40.5, 3, "40.5"},
                    significant_case{144.78, 3, "145"}, significant_case{1447.8, 3, "1448"},
                    significant_case{9.996, 3, "10"}, significant_case{0.00099996, 3, "0.001"},
                    significant_case{0.0001, 3, "0.0001"}, significant_case{1.3e-05, 3, "1.3e-05"},
                    significant_case{-0.0042651, 3, "-0.00427"}, significant_case{0.0, 3, "0"},
                    significant_case{-0.0, 3, "0"}, significant_case{2.5, 1, "2"}, significant_case{1e20, 3,
                                                                                        "100000000000000000000"}));

TEST(SignificantText, NeverWritesInfinityOrNotANumber) {
  EXPECT_THROW(significant_text(std::numeric_limits<double>::infinity(), 3), calc_error);
  EXPECT_THROW(significant_text(std::nan(""), 3), calc_error);
}

TEST(DecimalText, ShortestWithoutAnExponent) {
  EXPECT_EQ(decimal_text(5e-05), "0.00005");
  EXPECT_EQ(decimal_text(1e-06), "0.000001");
  EXPECT_EQ(decimal_text(0.05), "0.05");
  EXPECT_EQ(decimal_text(20), "20");
  EXPECT_EQ(decimal_text(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(read_number(decimal_text(5e-324), "Value"), 5e-324);
  EXPECT_THROW(decimal_text(std::nan("")), calc_error);
}

struct rule_case {
  const char* text;
  bool allowed;
};

class NumericRule : public testing::TestWithParam<rule_case> {};

TEST_P(NumericRule, AllowsNonNegativeNumbersInTheMaking) {
  EXPECT_EQ(allows_value_text(GetParam().text), GetParam().allowed) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NumericRule,
    testing::Values(rule_case{"", true}, rule_case{".", true}, rule_case{"-0", true}, rule_case{"-0.0", true},
                    rule_case{"5.", true}, rule_case{".5", true}, rule_case{"1e3", true}, rule_case{"0", true},
                    rule_case{"-", false}, rule_case{"-1", false}, rule_case{"-0.5", false},
                    rule_case{"1.2.3", false}, rule_case{"1e", false}, rule_case{"e5", false},
                    rule_case{"abc", false}, rule_case{"5a", false}, rule_case{"1e400", false},
                    rule_case{"nan", false}, rule_case{"inf", false}));

}  // namespace
}  // namespace brivant::calc
