// A paste read for the one-line field it goes into: line breaks and tabs are separators in a
// list, blanks in words, and a refusal in a field of one number; never dropped, so digits of
// different values are never run together.
#include <gtest/gtest.h>

#include <string>

#include "desktop/internal/paste.h"

namespace ov {
namespace {

TEST(ReadPaste, LinesAndTabsBecomeTheFieldsSeparators) {
  struct Case {
    const char* clipboard;
    PasteField field;
    const char* text;     // what the field gets
    const char* refusal;  // empty: taken
  };
  const char* const one_number = "Not pasted: this field takes one number, and the clipboard holds ";
  const std::string five_lines = std::string(one_number) + "5 lines.";
  const std::string three_lines = std::string(one_number) + "3 lines.";
  const std::string two_tabbed = std::string(one_number) + "2 values separated by tabs.";
  const Case cases[] = {
      // A column of points, one a line, however the lines end and the values are separated.
      {"0 0\n4 0\n4 4\n2 6\n0 4", PasteField::List, "0 0, 4 0, 4 4, 2 6, 0 4", ""},
      {"0 0\r\n4 0\r\n4 4\r\n2 6\r\n0 4\r\n", PasteField::List, "0 0, 4 0, 4 4, 2 6, 0 4", ""},
      {"0 0\r4 0\r4 4", PasteField::List, "0 0, 4 0, 4 4", ""},
      {"1\t1\n4\t5\n7\t1", PasteField::List, "1 1, 4 5, 7 1", ""},
      {"1,1\n4,5\n7,1\n", PasteField::List, "1 1, 4 5, 7 1", ""},
      {"1;1\n4;5", PasteField::List, "1 1, 4 5", ""},
      {"  -1.5e3 , 2  \n\n\n 3\t-4 \n", PasteField::List, "-1.5e3 2, 3 -4", ""},
      {"0 0 1\n4 0 2\n4 4 3", PasteField::List, "0 0 1, 4 0 2, 4 4 3", ""},
      // Lines ending in a separator, lines of several points, a column of single numbers.
      {"0 0,\n4 0,\n4 4,", PasteField::List, "0 0, 4 0, 4 4", ""},
      {"0 0, 4 0\n4 4, 2 6", PasteField::List, "0 0, 4 0, 4 4, 2 6", ""},
      {"1\n-2\n3", PasteField::List, "1, -2, 3", ""},
      // Points written in brackets or parentheses, one a line or a list over several lines.
      {"[0, 0],\n[4, 0],\n[4, 4]", PasteField::List, "[0, 0], [4, 0], [4, 4]", ""},
      {"[\n  [0, 0],\n  [4, 0]\n]", PasteField::List, "[[0, 0], [4, 0]]", ""},
      {"(1, 1)\n(4, 5)", PasteField::List, "(1, 1), (4, 5)", ""},
      {"A(1, 1)\nB(4, 5)", PasteField::List, "A(1, 1), B(4, 5)", ""},
      // One line keeps its text; its tabs are blanks. A copied list pastes back as it was copied.
      {"0 0, 4 0, 4 4", PasteField::List, "0 0, 4 0, 4 4", ""},
      {"[[0.0,0.0],[4.0,0.0],[3.0,3.0],[2.0,4.0]]", PasteField::List, "[[0.0,0.0],[4.0,0.0],[3.0,3.0],[2.0,4.0]]", ""},
      {"0\t0\t4\t0\n", PasteField::List, "0 0 4 0", ""},
      {"1,1", PasteField::List, "1,1", ""},
      // A matrix: one row a line.
      {"1 2\n3 4", PasteField::Matrix, "1 2; 3 4", ""},
      {"1\t2\r\n3\t4\r\n", PasteField::Matrix, "1 2; 3 4", ""},
      {"[1, 2],\n[3, 4]", PasteField::Matrix, "[1, 2], [3, 4]", ""},
      // One number, with the line break a spreadsheet cell or a Copy may end in.
      {"20", PasteField::Number, "20", ""},
      {"  20\r\n", PasteField::Number, "20", ""},
      {"\n\t-3.25e-2\t\n", PasteField::Number, "-3.25e-2", ""},
      {"1.50000000000001 m", PasteField::Number, "1.50000000000001 m", ""},
      // Several lines or columns into one number: refused, never run together.
      {"0 0\n4 0\n4 4\n2 6\n0 4", PasteField::Number, "", five_lines.c_str()},
      {"1\t1\n4\t5\n7\t1", PasteField::Number, "", three_lines.c_str()},
      {"1\t2", PasteField::Number, "", two_tabbed.c_str()},
      {"1\t\t2\t", PasteField::Number, "", two_tabbed.c_str()},
      // Words: every line break and tab is a blank.
      {"Find the area of a circle\nwith radius 5.", PasteField::Text, "Find the area of a circle with radius 5.", ""},
      {"area\tcircle\r\n", PasteField::Text, "area circle", ""},
      {"cone\r\n\r\nvolume", PasteField::Text, "cone volume", ""},
      {"a\u2028b", PasteField::Text, "a b", ""},
      // Nothing but white space pastes nothing.
      {"\r\n\t \n", PasteField::List, "", ""},
      {"\n", PasteField::Number, "", ""},
  };
  for (const Case& c : cases) {
    const Paste p = read_paste(c.clipboard, c.field);
    EXPECT_EQ(p.text, c.text) << c.clipboard;
    EXPECT_EQ(p.refusal, c.refusal) << c.clipboard;
  }
}

// A list of several entries pasted next to a number already in the field is set apart from it
// by ", "; next to a separator, a bracket or an end of the text it goes in as it is.
TEST(ReadPaste, SeveralEntriesAreSetApartFromTheNumbersAround) {
  struct Case {
    char32_t before, after;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, "4 4, 2 6"},          {'0', 0, ", 4 4, 2 6"},      {0, '2', "4 4, 2 6, "},
      {'0', '2', ", 4 4, 2 6, "},  {' ', ',', "4 4, 2 6"},      {',', ' ', "4 4, 2 6"},
      {'[', ']', "4 4, 2 6"},      {'(', ')', "4 4, 2 6"},      {U'\u00a0', 0, "4 4, 2 6"},
      {')', '(', ", 4 4, 2 6, "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(set_apart("4 4, 2 6", c.before, c.after), c.text) << static_cast<uint32_t>(c.before) << " "
                                                                 << static_cast<uint32_t>(c.after);
  EXPECT_EQ(set_apart("", '0', '1'), "");
  EXPECT_TRUE(read_paste("4 4\n2 6", PasteField::List).entries);
  EXPECT_TRUE(read_paste("1 2\n3 4", PasteField::Matrix).entries);
  EXPECT_FALSE(read_paste("4 4", PasteField::List).entries) << "one line is typed text";
  EXPECT_FALSE(read_paste("a\nb", PasteField::Text).entries);
}

TEST(ReadPaste, EachInputTypeHasItsField) {
  const std::pair<InputType, PasteField> cases[] = {
      {InputType::Number, PasteField::Number}, {InputType::Integer, PasteField::Number},
      {InputType::Vector, PasteField::List},   {InputType::Edges, PasteField::List},
      {InputType::Matrix, PasteField::Matrix}, {InputType::Text, PasteField::Text},
      {InputType::Other, PasteField::Text},
  };
  for (const auto& [type, field] : cases) EXPECT_EQ(paste_field_of(type), field) << static_cast<int>(type);
}

}  // namespace
}  // namespace ov
