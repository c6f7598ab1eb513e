#include "base/json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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
                       {"{\"\\udc00\":1}", 1, 3}, {"[\"\\ud800\"]", 1, 3},
                       // A byte order mark is not JSON's.
                       {"\xEF\xBB\xBF[1]", 1, 1}, {"\xBB[1]", 1, 1},
                       // Lines are those of the text as given: an escaped line break read
                       // before the error starts no line, and blanks standing in for a number
                       // after the value are passed over as the reader passed them.
                       {"{\"a\":\"x\\ny\", b}", 1, 14}, {"[\"\xC3\xA9\\n\", x]", 1, 10}, {"1e4 {}", 1, 5},
                       {"[\"a\xFF\"]", 1, 4}};
  for (const Case& c : cases) {
    auto v = json_parse(c.text);
    ASSERT_FALSE(v) << c.text;
    EXPECT_EQ(v.error().line, c.line) << c.text;
    EXPECT_EQ(v.error().column, c.column) << c.text;
  }
}

// Every raw control character inside a string is refused where it stands, at any offset
// (the reader's sixteen-byte scan alone let 0x1A-0x1F through from the eighth byte on),
// also after an escape, in a key, and in a string of non-ASCII text.
TEST(Json, RawControlCharactersInStringsAreRefusedAtEveryOffset) {
  for (const char* fill : {"a", "\xc3\xa9"}) {
    for (int c = 0x01; c < 0x20; ++c) {
      for (size_t at = 0; at < 40; ++at) {
        std::string body;
        while (body.size() < at) body += fill;
        for (const std::string& text : {"[\"" + body + char(c) + "z\"]", "{\"" + body + char(c) + "\":1}",
                                        "[\"\\n" + body + char(c) + "\"]"}) {
          auto v = json_parse(text);
          ASSERT_FALSE(v) << c << " " << at << " " << text;
          EXPECT_EQ(v.error().message, "invalid escape character in string") << c << " " << at;
          EXPECT_EQ(v.error().line, 1u);
        }
      }
    }
  }
  // The column of the first such byte, also when a second error follows.
  EXPECT_EQ(json_parse("{\"key\":\"aaaaaaaa\x1f\"}").error().column, 17u);
  EXPECT_EQ(json_parse("[\"aaaaaaaaaaaa\x1a\", x]").error().column, 15u);
  EXPECT_EQ(json_parse("[\"\\udc00 \x1e\"]").error().column, 3u);
  EXPECT_EQ(json_parse("[\"\x1e \\udc00\"]").error().column, 3u);
  // A control character escaped is text, and a raw DEL is allowed.
  EXPECT_EQ(json_parse("\"aaaaaaaa\\u001f\x7f\"")->as_string(), "aaaaaaaa\x1f\x7f");
}

TEST(Json, SurrogatePairsAndEscapedBackslashesStillRead) {
  EXPECT_EQ(json_parse(R"("\ud83d\ude00")")->as_string(), "\xF0\x9F\x98\x80");
  EXPECT_EQ(json_parse(R"("\\udc00")")->as_string(), "\\udc00");
  // Strings are unescaped where they stand: each one ends where its own text does.
  const Json list = *json_parse(R"(["x\ty\"", "\u00e9\n", "plain", "a\\", {"k\/": "v"}])");
  ASSERT_EQ(list.items().size(), 5u);
  EXPECT_EQ(list.items()[0].as_string(), "x\ty\"");
  EXPECT_EQ(list.items()[1].as_string(), "\xC3\xA9\n");
  EXPECT_EQ(list.items()[2].as_string(), "plain");
  EXPECT_EQ(list.items()[3].as_string(), "a\\");
  EXPECT_EQ(list.items()[4].members()[0].first, "k/");
}

// Long strings of plain text are read without a copy for the reader; errors after them, and
// the numbers and strings around them, keep their places (a control character or a byte that
// is not ASCII keeps a string from being taken so).
TEST(Json, LongStringsKeepEveryPlace) {
  const std::string a(1500, 'a'), b(1500, 'b');
  struct Case { std::string text; size_t column; };
  const Case errors[] = {{"[\"" + a + "\", \"" + b + "\", x]", 3010},
                         {"\"" + a + "\" 5", 1504},
                         {"[\"" + a + "\", \"" + b + "\tc\"]", 3007},
                         {"[\"" + a + "\", \"" + b + "\xC3\xA9\"] x", 3012}};
  for (const Case& c : errors) {
    auto v = json_parse(c.text);
    ASSERT_FALSE(v) << c.column;
    EXPECT_EQ(v.error().line, 1u);
    EXPECT_EQ(v.error().column, c.column);
  }
  const std::string key(1100, 'k');
  const Json read = *json_parse("{\"" + key + "\": [\"" + a + "\", 1e400, \"" + b + "\", -0.5, \"" + a + "\\n\"], \"n\": 7}");
  ASSERT_EQ(read.members().size(), 2u);
  EXPECT_EQ(read.members()[0].first, key);
  const JsonArray& items = read.members()[0].second.items();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].as_string(), a);
  EXPECT_EQ(items[1].number_text(), "1e400");
  EXPECT_EQ(items[2].as_string(), b);
  EXPECT_EQ(items[3].number_text(), "-0.5");
  EXPECT_EQ(items[4].as_string(), a + "\n");
  EXPECT_EQ(read.members()[1].second.number_text(), "7");
}

// Read with JsonText::Borrowed, long plain strings and long lists of numbers lie in the text
// read; short or escaped strings, keys and everything else are copied. A borrowed value
// reads, writes, compares and copies as a copied one does.
TEST(Json, BorrowedTextsLieInTheTextRead) {
  const std::string a(1500, 'a'), b(1023, 'b');
  std::string numbers;
  for (int i = 0; i < 40; ++i) numbers += (i ? ", " : "") + std::to_string(i) + ".5";
  const std::string text = "{\"" + a + "\": [\"" + a + "\", \"" + b + "\", \"" + a + "\\n\", [" + numbers + "]]}";
  const Json copied = *json_parse(text);
  const Json read = *json_parse(text, JsonText::Borrowed);
  const auto inside = [&](std::string_view v) { return v.data() >= text.data() && v.data() + v.size() <= text.data() + text.size(); };
  EXPECT_FALSE(inside(read.members()[0].first));
  const JsonArray& items = read.members()[0].second.items();
  ASSERT_EQ(items.size(), 4u);
  const bool borrowed[] = {true, false, false};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(items[i].is_borrowed(), borrowed[i]) << i;
    EXPECT_EQ(inside(items[i].text_view()), borrowed[i]) << i;
    EXPECT_FALSE(copied.members()[0].second.items()[i].is_borrowed()) << i;
  }
  EXPECT_TRUE(inside(items[3].number_run()->texts));
  EXPECT_FALSE(inside(copied.members()[0].second.items()[3].number_run()->texts));
  EXPECT_EQ(items[0].as_string(), a);
  EXPECT_EQ(items[0].text_view(), a);
  EXPECT_FALSE(inside(items[0].as_string()));
  EXPECT_EQ(items[2].as_string(), a + "\n");
  EXPECT_EQ(read, copied);
  EXPECT_EQ(json_write(read), json_write(copied));
  Json moved_out = items[0];
  EXPECT_EQ(moved_out.release_text(), a);
  EXPECT_EQ(items[0].as_string(), a);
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

// The writer scans plain text a word at a time: a character that needs an escape is found at
// any offset, also beside bytes that need none (the space, the neighbours of the quotation
// mark and backslash, DEL, bytes of multi-byte UTF-8), and only those are escaped.
TEST(Json, StringEscapesFoundAtEveryOffset) {
  const struct {
    std::string_view raw, written;
  } chars[] = {
      {"\"", "\\\""},  {"\\", "\\\\"}, {"\n", "\\n"}, {"\t", "\\t"}, {"\x01", "\\u0001"},
      {"\x1f", "\\u001f"}, {" ", " "},     {"!", "!"},     {"#", "#"},     {"[", "["},
      {"]", "]"},         {"\x7f", "\x7f"}, {"\xc3\xa9", "\xc3\xa9"},
  };
  for (const char* fill : {"a", "\xc3\xa9 "}) {
    for (size_t at = 0; at < 20; at++) {
      for (const auto& c : chars) {
        std::string before, after;
        while (before.size() < at) before += fill;
        while (after.size() < 20 - at) after += fill;
        std::string written;
        json_write_string(written, before + std::string(c.raw) + after);
        EXPECT_EQ(written, "\"" + before + std::string(c.written) + after + "\"") << at << " " << c.written;
      }
    }
  }
}

TEST(Json, CopiesAreIndependent) {
  Json a = *json_parse("[1,2]");
  Json b = a;
  b.push_back(Json::integer(3));
  EXPECT_EQ(json_write(a), "[1,2]");
  EXPECT_EQ(json_write(b), "[1,2,3]");
}

// "[t0,t1,...]" of `n` number texts cycling through `texts`, with `sep` between them.
std::string number_list(size_t n, std::vector<std::string> texts, const char* sep = ",") {
  std::string out = "[";
  for (size_t i = 0; i < n; ++i) out += (i ? sep : "") + texts[i % texts.size()];
  return out + "]";
}

// A long list of numbers is held as one run of texts; it must read, write, compare and
// change exactly as a list of number nodes does.
TEST(Json, LongNumberListsKeepEveryText) {
  const std::vector<std::string> texts = {"1.50", "-0", "1e400", "12345678901234567890123", "-2.5E-3", "0"};
  struct Case { size_t n; const char* sep; bool run; };
  const Case cases[] = {{31, ",", false}, {32, ",", true}, {255, ", ", true}, {256, "\n,", true}, {300, ",", true}, {1000, " ,\n\t ", true}};
  for (const Case& c : cases) {
    const std::string text = number_list(c.n, texts, c.sep);
    const Json v = *json_parse(text);
    ASSERT_EQ(v.number_run() != nullptr, c.run) << c.n;
    ASSERT_EQ(v.size(), c.n);
    EXPECT_EQ(json_write(v), number_list(c.n, texts));
    ASSERT_EQ(v.items().size(), c.n);
    for (size_t i = 0; i < c.n; ++i) EXPECT_EQ(v.items()[i].number_text(), texts[i % texts.size()]);
    if (c.run) {
      for (size_t i = 0; i < c.n; ++i) EXPECT_EQ(v.number_run()->text(i), texts[i % texts.size()]);
    }
    EXPECT_EQ(v, *json_parse(number_list(c.n, texts)));
    Json copy = v;
    copy.push_back(Json("end"));
    EXPECT_EQ(json_write(v), number_list(c.n, texts));
    EXPECT_EQ(copy.items().back().as_string(), "end");
    EXPECT_EQ(copy.size(), c.n + 1);
  }
}

// A long list of numbers written with ", " or "," between them is checked sixty-four bytes at
// a time; anything else is read number by number. An entry of every kind (valid or not in
// JSON's grammar, or written with other white space) at every place in a block, and last
// before the ']', must read as the same list written out of a run would: valid or not, with
// the same count and texts.
TEST(Json, NumberListsCheckedInBlocksReadAsWritten) {
  struct Entry {
    const char* text;
    size_t numbers;  // how many numbers it stands for; 0: the list is not valid JSON
  };
  const Entry entries[] = {
      {"0", 1},      {"-0", 1},        {"0.5", 1},     {"-0.05", 1},     {"10", 1},       {"1.25e-3", 1},
      {"2E+10", 1},  {"3e05", 1},      {"-4.5E-0", 1}, {"0e0", 1},       {"1 , 2", 2},    {"1,  2", 2},
      {"1 ,2", 2},   {"7,\t8", 2},    {"01", 0},      {"-01", 0},       {"00", 0},       {"1.", 0},
      {".5", 0},     {"-.5", 0},       {"1.2.3", 0},   {"--1", 0},       {"1-2", 0},      {"-", 0},
      {"+1", 0},     {"1..2", 0},      {"1e", 0},      {"1e+", 0},       {"1e5e3", 0},    {"1e5.3", 0},
      {"1.5e3.2", 0}, {"1e+-5", 0},    {"1ee5", 0},    {"1.e5", 0},      {"e5", 0},       {"1,,2", 0},
      {"1, ,2", 0},  {"1E-5-", 0},     {"0x1", 0},     {"1.5.", 0},      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890", 1},
  };
  for (const Entry& entry : entries)
    for (size_t place = 0; place < 70; ++place)
      for (bool last : {false, true}) {
        // `place` one-byte numbers (with ",") put the entry at every place in a block.
        std::vector<std::string> texts;
        std::string list = "[";
        for (size_t i = 0; i < place + 40; ++i) {
          const bool here = i == (last ? place + 39 : place);
          std::string item = here ? entry.text : std::to_string(i % 10);
          list += (i ? (i % 3 ? "," : ", ") : "") + item;
        }
        list += "]";
        SCOPED_TRACE(std::string(entry.text) + " at " + std::to_string(place) + (last ? " last" : ""));
        auto v = json_parse(list);
        ASSERT_EQ(bool(v), entry.numbers != 0);
        if (!v) continue;
        // The same numbers one by one, each in its own array: the texts the list must hold.
        std::vector<std::string> expected;
        const std::string inner = list.substr(1, list.size() - 2);
        size_t at = 0;
        while (at < inner.size()) {
          while (at < inner.size() && JsonNumberRun::separates(inner[at])) ++at;
          const size_t begin = at;
          while (at < inner.size() && !JsonNumberRun::separates(inner[at])) ++at;
          expected.push_back(inner.substr(begin, at - begin));
        }
        const Json& read = *v;
        ASSERT_NE(read.number_run(), nullptr);
        ASSERT_EQ(read.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
          EXPECT_EQ(read.number_run()->text(i), expected[i]);
          EXPECT_EQ(read.items()[i].number_text(), expected[i]);
        }
        const bool plain = std::none_of(expected.begin(), expected.end(), [](const std::string& t) {
          return t.find_first_of("eE") != std::string::npos || t.size() > 300;
        });
        EXPECT_EQ(read.number_run()->plain, plain);
      }
}

// Errors after a long list of numbers, or within one, keep their places.
TEST(Json, LongNumberListsKeepEveryPlace) {
  std::string numbers;
  for (int i = 0; i < 300; ++i) numbers += (i ? ", " : "") + std::to_string(i * 7 % 1000 - 500) + (i % 3 ? ".25" : "e2");
  struct Case { std::string text; size_t from_end; };  // the column, counted back from the end
  const Case cases[] = {{"[" + numbers + "] x", 0},
                        {"[" + numbers + ", 01]", 1},
                        {"{\"a\":[" + numbers + "], \"b\" 1}", 1},
                        {"[" + numbers + ",]", 0},
                        {"[[" + numbers + "], [" + numbers + "] 5]", 1}};
  for (const Case& c : cases) {
    auto v = json_parse(c.text);
    ASSERT_FALSE(v) << c.text.substr(c.text.size() - 20);
    EXPECT_EQ(v.error().column, c.text.size() - c.from_end) << c.text.substr(c.text.size() - 20);
  }
}

// Anything but a number among the items, before or after the numbers, gives plain nodes.
TEST(Json, MixedAndNestedListsReadAsNodes) {
  const std::string numbers = number_list(40, {"7", "8.5"});
  const std::string inner = numbers.substr(1, numbers.size() - 2);
  const std::string cases[] = {
      "[" + inner + ",\"x\"]", "[null," + inner + "]", "[" + inner + ",[1,2]," + inner + "]",
      "{\"a\":" + numbers + ",\"b\":[" + numbers + "," + numbers + "]}", "[" + numbers + "]",
  };
  for (const std::string& text : cases) {
    auto v = json_parse(text);
    ASSERT_TRUE(v) << text;
    EXPECT_EQ(json_write(*v), text);
    if (v->is_array()) {
      EXPECT_EQ(v->number_run(), nullptr) << text;
    }
  }
  const Json object = *json_parse(cases[3]);
  EXPECT_NE(object.find("a")->number_run(), nullptr);
  EXPECT_NE(object.find("b")->items()[1].number_run(), nullptr);
}

// Digits are scanned eight at a time: a run of digits of every length, in each part of a
// number, ends where it ends, before a byte just outside '0'..'9' as well, in a long list (read
// in one run) and a short one.
TEST(Json, DigitRunsOfEveryLengthEndWhereTheyEnd) {
  for (size_t length = 1; length <= 20; ++length) {
    const std::string digits = std::string("98765432109876543210").substr(0, length);
    for (const std::string& number : {digits, "-" + digits, "0." + digits, "1" + digits + "e-" + digits,
                                      digits + "." + digits + "E+1"}) {
      for (size_t count : {3, 300}) {
        std::string list = "[";
        for (size_t k = 0; k < count; ++k) list += (k ? "," : "") + number;
        auto v = json_parse(list + "]");
        ASSERT_TRUE(v) << number;
        ASSERT_EQ(v->size(), count);
        EXPECT_EQ(v->items().back().number_text(), number);
        for (const char* after : {"/", ":", "\x80", "x"})
          EXPECT_FALSE(json_parse(list + after + "]")) << number << after;
      }
    }
  }
}

// A malformed number inside a long list is refused where it stands.
TEST(Json, MalformedNumberInALongListIsRefused) {
  const std::string numbers = number_list(100, {"1.25"});
  auto v = json_parse(numbers.substr(0, numbers.size() - 1) + ",01]");
  ASSERT_FALSE(v);
  EXPECT_EQ(v.error().column, numbers.size() + 2);
}

}  // namespace
}  // namespace ov
