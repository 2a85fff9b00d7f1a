// The file names made from users' texts: one file in its folder on every system,
// whatever the text.
#include "documents/sheet_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace brivant::ui {
namespace {

struct name_case {
  const char* name;
  const char* text;  // UTF-8
  const char* file;  // "" where nothing is left
};

class SheetFileName : public testing::TestWithParam<name_case> {};

TEST_P(SheetFileName, IsOneFileInItsFolder) {
  EXPECT_EQ(sheet_file_name(QString::fromUtf8(GetParam().text)).toStdString(), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SheetFileName,
    testing::Values(
        name_case{"plain", "P-101", "P-101.pdf"}, name_case{"kept_spaces_inside", "Line 7 a", "Line 7 a.pdf"},
        name_case{"non_ascii_kept", "Kühlwasser Ωμέγα Рассол 配管", "Kühlwasser Ωμέγα Рассол 配管.pdf"},
        name_case{"slashes", "../../etc/passwd", "___.__etc_passwd.pdf"},
        name_case{"backslashes_and_drive", "C:\\Windows\\win.ini", "C__Windows_win.ini.pdf"},
        name_case{"windows_refused", "a*b?c\"d<e>f|g", "a_b_c_d_e_f_g.pdf"},
        name_case{"control_characters", "a\tb\nc\x7f" "d", "a_b_c_d.pdf"},
        name_case{"only_dots", "..", "__.pdf"}, name_case{"hidden", ".profile", "_profile.pdf"},
        name_case{"dots_together", "P..101", "P._101.pdf"},
        name_case{"dot_after_trimmed_space", "  .x", "_x.pdf"},
        name_case{"trailing_dots_and_spaces", "Line 7. . ", "Line 7.pdf"},
        name_case{"device", "CON", "_CON.pdf"}, name_case{"device_lower_case", "nul", "_nul.pdf"},
        name_case{"device_with_ending", "com1.line", "_com1.line.pdf"},
        name_case{"device_with_space", "LPT9 .x", "_LPT9 .x.pdf"},
        name_case{"device_superscript", "COM\xc2\xb9", "_COM\xc2\xb9.pdf"},
        name_case{"not_a_device", "CONSOLE", "CONSOLE.pdf"}, name_case{"empty", "", ""},
        name_case{"blank", " \t ", ""}, name_case{"dots_and_spaces", " . . ", "_.pdf"}),
    [](const testing::TestParamInfo<name_case>& info) { return std::string(info.param.name); });

// Long texts are cut at a whole character to the limit in UTF-8 bytes.
TEST(SheetFileName, IsCutAtAWholeCharacter) {
  const QString ascii(500, 'x');
  EXPECT_EQ(sheet_file_name(ascii), QString(MAX_STEM_BYTES, 'x') + ".pdf");
  // Three bytes each in UTF-8: 40 fit, no half of the 41st.
  const QString cjk(100, QChar(0x914d));
  EXPECT_EQ(sheet_file_name(cjk), QString(MAX_STEM_BYTES / 3, QChar(0x914d)) + ".pdf");
  // Four bytes each, two UTF-16 units: 30 whole emoji, never a lone surrogate.
  QString emoji;
  for (int i = 0; i < 100; ++i) emoji += QString::fromUtf8("\xf0\x9f\x94\xa7");
  const QString cut = sheet_file_name(emoji);
  EXPECT_EQ(cut.size(), 30 * 2 + 4);
  EXPECT_EQ(cut.chopped(4).toUtf8().size(), 120);
  // A cut that ends on a dot or a space drops it.
  EXPECT_EQ(sheet_file_name(QString(MAX_STEM_BYTES - 1, 'x') + ". tail"), QString(MAX_STEM_BYTES - 1, 'x') + ".pdf");
}

TEST(SheetFileName, SameFileWhereCaseAndAccentsAreIgnored) {
  EXPECT_EQ(same_file_key("P-101.pdf"), same_file_key("p-101.PDF"));
  // "ü" composed and as "u" with a combining diaeresis.
  EXPECT_EQ(same_file_key(QString::fromUtf8("K\xc3\xbchl.pdf")), same_file_key(QString::fromUtf8("Ku\xcc\x88hl.pdf")));
  EXPECT_NE(same_file_key("P-101.pdf"), same_file_key("P-102.pdf"));
}

}  // namespace
}  // namespace brivant::ui
