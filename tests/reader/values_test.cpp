// Number closeness, number lists and the unit written after a number.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "base/json.h"
#include "reader/internal/values.h"

namespace ov {
namespace {

Json parse(std::string_view text) { return *json_parse(text); }

// A number word where a value stands becomes a Number, and the words it leaves or splits off
// keep the normal form the stages read ("eight-sided" reads as "8", "-", "sided").
TEST(ReadNumberWords, NumbersAndTheWordsAroundThem) {
  std::vector<Token> t = tokenize_question("the three radii: radius three, eight-sided");
  read_number_words(t);
  std::string shape;
  for (const Token& token : t) shape += "WNLS"[static_cast<int>(token.kind)] + (":" + token.text + "/" + token.norm + " ");
  EXPECT_EQ(shape, "W:the/the W:three/three W:radii/radii S::/ W:radius/radius N:3/ S:,/ N:8/ S:-/ W:sided/sided ");
}

TEST(NumbersClose, RelativeWithAFloor) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(numbers_close(1, 1 + 1e-10));
  EXPECT_FALSE(numbers_close(1, 1.00001));
  EXPECT_TRUE(numbers_close(0, 1e-310));
  EXPECT_FALSE(numbers_close(inf, inf));
  EXPECT_FALSE(numbers_close(std::nan(""), 1));
}

TEST(ValuesClose, ArraysOfNumbersOnly) {
  EXPECT_TRUE(values_close(parse("[1, 2]"), parse("[1.0, 2.0000000001]")));
  EXPECT_FALSE(values_close(parse("[1, 2]"), parse("[1, 2, 3]")));
  EXPECT_FALSE(values_close(parse("\"1\""), parse("1")));
  EXPECT_TRUE(values_close(parse("[]"), parse("[]")));
}

TEST(ParseNumberList, Table) {
  const std::pair<const char*, const char*> cases[] = {
      {"(1, 2)", "[1,2]"},
      {" [[0,0],[1,1]] ", "[[0,0],[1,1]]"},
      {"(1)", "[1]"},
      {"[1e3,-2.5]", "[1e3,-2.5]"},
      {"[+1, .5, 2.]", "[1.0,0.5,2.0]"},  // not JSON: read by the lenient reader
      {"[ [1,2], [3,4] ]", "[[1,2],[3,4]]"},
      {"[[[1, 2]]]", "[[[1,2]]]"},
      {"3", ""},
      {"[1, 2", ""},
      {"[1 2]", ""},
      {"[1, two]", ""},
      {"[\"1\"]", ""},
      {"[[[[1]]]]", ""},
      {"{\"a\": 1}", ""},
  };
  for (const auto& [text, expected] : cases) {
    std::optional<Json> list = parse_number_list(text);
    EXPECT_EQ(list ? json_write(*list) : "", expected) << text;
  }
  std::string big = "[0";
  for (int i = 1; i < 2001; ++i) big += ",0";
  EXPECT_FALSE(parse_number_list(big + "]"));
  EXPECT_TRUE(parse_number_list(big.substr(0, big.size() - 2) + "]"));
}

TEST(ReadUnitAfter, LongestUnitPrefix) {
  struct Case {
    const char* text;
    size_t index;
    const char* unit;  // "" for none
    size_t span;
  };
  const Case cases[] = {
      {"3 cm", 0, "cm", 1},
      {"5 m/s and", 0, "m/s", 3},
      {"2 cm^2", 0, "cm^2", 3},
      {"20 %", 0, "%", 1},
      {"3 \u00b0 C", 0, "\u00b0", 1},  // "C" follows a blank
      {"4 radius", 0, "", 0},
      {"3 = 4", 0, "", 0},
      {"3 /s", 0, "", 0},
      {"3 [1]", 0, "", 0},
      {"3", 0, "", 0},
      {"3 4", 0, "", 0},
  };
  for (const Case& c : cases) {
    std::vector<Token> tokens = tokenize_question(c.text);
    std::optional<UnitReading> r = read_unit_after(tokens, tokens.size(), c.index);
    EXPECT_EQ(r ? r->unit_text : "", c.unit) << c.text;
    if (r) EXPECT_EQ(r->span, c.span) << c.text;
  }
  std::vector<Token> tokens = tokenize_question("3 km");
  std::optional<UnitReading> km = read_unit_after(tokens, tokens.size(), 0);
  ASSERT_TRUE(km);
  EXPECT_EQ(km->unit.factor, 1000.0);
}

TEST(Dimensions, EqualAndDimensionless) {
  const Unit m = *units_parse("m"), km = *units_parse("km"), s = *units_parse("s");
  EXPECT_TRUE(dims_equal(m, km));
  EXPECT_FALSE(dims_equal(m, s));
  EXPECT_FALSE(is_dimensionless(*units_parse("cm")));
  EXPECT_TRUE(is_dimensionless(*units_parse("%")));
}

}  // namespace
}  // namespace ov
