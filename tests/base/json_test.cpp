#include "base/json.h"

#include <gtest/gtest.h>

namespace ov {
namespace {

TEST(Json, RoundTripKeepsOrderAndNumberText) {
  const char* cases[] = {
      R"({"b":1,"a":[1.50,2e3,-0.0,12345678901234567890123],"c":{"z":null,"y":true}})",
      R"("t\"ab\\\n\u0001é")",
      R"([])",
      R"([1e400,-1E-400,0.000,"1e400"])",
      "[" "1234567890123456789012345678901234567890123456789012345678901234567890"
      "1234567890123456789012345678901234567890123456789012345678901234567890"
      "1234567890123456789012345678901234567890123456789012345678901234567890"
      "1234567890123456789012345678901234567890123456789012345678901234567890"
      "1234567890123456789012345678901234567890123456789012345678901234567890]",
      R"({})",
  };
  for (const char* text : cases) {
    auto v = json_parse(text);
    ASSERT_TRUE(v) << text;
    EXPECT_EQ(json_write(*v), text);
  }
}

TEST(Json, ErrorsCarryLineAndColumn) {
  struct Case { const char* text; size_t line, column; };
  const Case cases[] = {{"", 1, 1}, {"not json", 1, 2}, {"{\"a\":1,\n  x}", 2, 3}, {"[1] 2", 1, 5}, {"[01]", 1, 3}, {"[1.]", 1, 4}, {"[-]", 1, 3},
                       // A low surrogate escape without its high half would give bytes that are
                       // not UTF-8: refused like a lone high half.
                       {"\"\\udc00\"", 1, 2}, {"[\"a\\ud83d\\ude00\\uDFFF\"]", 1, 16},
                       {"{\"\\udc00\":1}", 1, 3}, {"[\"\\ud800\"]", 1, 3}};
  for (const Case& c : cases) {
    auto v = json_parse(c.text);
    ASSERT_FALSE(v) << c.text;
    EXPECT_EQ(v.error().line, c.line) << c.text;
    EXPECT_EQ(v.error().column, c.column) << c.text;
  }
}

TEST(Json, SurrogatePairsAndEscapedBackslashesStillRead) {
  EXPECT_EQ(json_parse(R"("\ud83d\ude00")")->as_string(), "\xF0\x9F\x98\x80");
  EXPECT_EQ(json_parse(R"("\\udc00")")->as_string(), "\\udc00");
}

TEST(Json, DeepNestingIsRefusedNotACrash) {
  std::string deep(100000, '[');
  EXPECT_FALSE(json_parse(deep));
}

TEST(Json, NumbersFromDoubles) {
  EXPECT_EQ(Json::number(1000.0).number_text(), "1000.0");
  EXPECT_EQ(Json::number(0.5).number_text(), "0.5");
  EXPECT_TRUE(Json::number(1.0 / 0.0).is_null());
  EXPECT_EQ(json_parse("2.5e1")->as_double(), 25.0);
  EXPECT_EQ(json_parse("-7")->as_int64(), -7);
  EXPECT_FALSE(json_parse("99999999999999999999")->as_int64());
}

TEST(Json, CopiesAreIndependent) {
  Json a = *json_parse("[1,2]");
  Json b = a;
  b.push_back(Json::integer(3));
  EXPECT_EQ(json_write(a), "[1,2]");
  EXPECT_EQ(json_write(b), "[1,2,3]");
}

}  // namespace
}  // namespace ov
