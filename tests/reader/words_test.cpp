// Tokens, word normal forms and content words.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "reader/internal/words.h"

namespace ov {
namespace {

// "kind:text" for each token, e.g. "W:radius N:3 S:?".
std::string shape(const std::vector<Token>& tokens) {
  std::string out;
  for (const Token& t : tokens) {
    if (!out.empty()) out += ' ';
    out += "WNLS"[static_cast<int>(t.kind)];
    out += ':' + t.text;
  }
  return out;
}

TEST(Tokenize, KindsAndTexts) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"", ""},
      {" \t\n ", ""},
      {"What's the area of two circles?", "W:What's W:the W:area W:of W:two W:circles S:?"},
      {"(3, 4)", "L:(3, 4)"},
      {"(3,4)", "L:(3, 4)"},
      {"( 1E3 ,-2 )", "L:(1E3, -2)"},
      {"(3)", "S:( N:3 S:)"},
      {"(1, 2,)", "S:( N:1 S:, N:2 S:, S:)"},
      {"(a, b)", "S:( W:a S:, W:b S:)"},
      {"(1, (2, 3))", "S:( N:1 S:, L:(2, 3) S:)"},
      {"[1, [2, 3]]", "L:[1, [2, 3]]"},
      {"[1, 2", "S:[ N:1 S:, N:2"},
      {"2e5", "N:2e5"},
      {"2e5x", "N:2 W:e5x"},
      {"2e", "N:2 W:e"},
      {"5.", "N:5 S:."},
      {".5 -.5", "N:.5 N:-.5"},
      {"x-1", "W:x S:- N:1"},
      {"x = -1", "W:x S:= N:-1"},
      {"(-1", "S:( N:-1"},
      {"\u22125", "N:-5"},
      {"5\u22123", "N:5 S:- N:3"},
      {"x\u00b2", "W:x\u00b2"},
      {"\u00b2", "S:\u00b2"},
      {"don't x-axis x-2", "W:don't W:x-axis W:x S:- N:2"},
      {"a\u2264b", "W:a S:< S:= W:b"},
      {"5 m/s", "N:5 W:m S:/ W:s"},
      {"\u201cq\u201d \u2018r\u2019", "S:\" W:q S:\" S:' W:r S:'"},
      {"_x1 \u03b8", "W:_x1 W:\u03b8"},
  };
  for (const Case& c : cases) EXPECT_EQ(shape(tokenize_question(c.text)), c.expected) << c.text;
}

TEST(Tokenize, LowerValueAndSpacing) {
  std::vector<Token> t = tokenize_question("ΣΑΣ Radius,b 1E3 (1E3, -2) [A]");
  ASSERT_EQ(t.size(), 7u);
  EXPECT_EQ(t[0].lower, "σας");  // final sigma at the end of the word
  EXPECT_EQ(t[1].lower, "radius");
  EXPECT_FALSE(t[3].after_space);  // "b" right after ","
  EXPECT_TRUE(t[1].after_space);
  EXPECT_TRUE(t[0].after_space);   // the first token
  EXPECT_EQ(t[4].lower, "1e3");
  EXPECT_EQ(t[4].value, 1000.0);
  EXPECT_EQ(t[5].lower, "(1E3, -2)");  // a rewritten tuple is not lowered
  EXPECT_EQ(t[6].lower, "[a]");
  EXPECT_TRUE(std::isnan(t[1].value));
  EXPECT_TRUE(std::isinf(tokenize_question("1e999")[0].value));
  EXPECT_EQ(tokenize_question("x = -1")[2].value, -1.0);
}

TEST(Tokenize, Limits) {
  // 2500 characters read as 2000; "≤" is one character though it becomes two.
  std::string text = "\u2264" + std::string(1998, 'a') + " b" + std::string(500, 'c');
  std::vector<Token> t = tokenize_question(text);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[2].text, std::string(1998, 'a'));
  std::string words;
  for (int i = 0; i < 600; ++i) words += "a ";
  EXPECT_EQ(tokenize_question(words).size(), MAX_QUESTION_TOKENS);
}

// Bytes that are not UTF-8 (from the clipboard or a command line) read as U+FFFD, and the
// tokens are valid UTF-8 again.
TEST(Tokenize, InvalidUtf8ReadsAsReplacementCharacters) {
  std::vector<Token> t = tokenize_question("radius\xff 3 \xc3");
  ASSERT_EQ(shape(t), "W:radius S:\ufffd N:3 S:\ufffd");
  EXPECT_EQ(key_words("circl\xe9s"), (std::vector<std::string>{"circl", "s"}));
}

// Each Word carries its normal form from the split, so no stage normalises it again; the
// other kinds carry none. The question's word set cuts words at "-" as the stages read them.
TEST(Tokenize, WordsCarryTheirNormalForm) {
  const std::pair<const char*, const char*> cases[] = {
      {"Circles", "circle"},  {"Don't", "dont"},     {"radii", "radii"},  {"\u03b8", "theta"},
      {"centers", "centre"},  {"Properties", "property"}, {"axis", "axis"}, {"x-axes", "x-axe"},
      {"hexagon's", "hexagon"}, {"ABC", "abc"},
  };
  for (const auto& [word, expected] : cases) {
    const std::vector<Token> t = tokenize_question(word);
    ASSERT_EQ(t.size(), 1u) << word;
    EXPECT_EQ(t[0].norm, expected) << word;
  }
  for (const Token& t : tokenize_question("3 (1, 2) [4] ? +"))
    EXPECT_TRUE(t.norm.empty()) << t.text;
  const WordSet q = question_word_set(tokenize_question("Two circles' x-axes, 3 B's"));
  EXPECT_EQ(q, (WordSet{"two", "circle", "x", "axis", "bs"}));
}

TEST(NormalizeWord, Table) {
  const std::pair<const char*, const char*> cases[] = {
      {"\u03b8", "theta"}, {"\u00b5", "mu"},   {"\u0394", "delta"},  {"times", "times"}, {"series", "sery"},
      {"properties", "property"}, {"bus", "bus"}, {"ties", "tie"}, {"gas", "gas"},   {"circles", "circle"},
      {"axis", "axis"},   {"radius", "radius"}, {"class", "class"}, {"area", "area"},  {"", ""},
      {"\u03b8\u03b8", "\u03b8\u03b8"}, {"lies", "lie"}, {"axes", "axis"},
  };
  for (const auto& [word, expected] : cases) EXPECT_EQ(normalize_word(word), expected) << word;
}

TEST(KeyWords, StopwordsHyphensAndApostrophes) {
  EXPECT_EQ(key_words("What's the area of two circles?"), (std::vector<std::string>{"area", "two", "circle"}));
  EXPECT_EQ(key_words("x-axis"), (std::vector<std::string>{"x-axis", "x", "axis"}));
  EXPECT_EQ(key_words("please find the sides"), (std::vector<std::string>{"side"}));
  EXPECT_EQ(key_words("out-of-plane 3 (1, 2)"), (std::vector<std::string>{"out-of-plane", "plane"}));
  EXPECT_TRUE(key_words("   ").empty());
  EXPECT_TRUE(is_stopword("what's"));
  EXPECT_TRUE(is_stopword("answer"));
  EXPECT_FALSE(is_stopword("The"));
}

// The words of texts already read are kept per thread: a text read again, also after the
// memo has started again past its limit, gives what it gave the first time.
TEST(KeyWords, TextsReadAgainGiveTheSameWords) {
  const std::string text = "Lateral surface areas of the x-axis cones";
  const std::vector<std::string> first = key_words(text);
  EXPECT_EQ(first, (std::vector<std::string>{"lateral", "surface", "area", "x-axis", "x", "axis", "cone"}));
  const std::vector<Token> tokens = model_text_tokens(text);
  for (int i = 0; i < 5000; ++i) {
    const std::string other = "radius " + std::to_string(i);
    EXPECT_EQ(key_words(other), key_words(other));
    model_text_tokens(other);
  }
  EXPECT_EQ(key_words(text), first);
  EXPECT_EQ(shape(model_text_tokens(text)), shape(tokens));
  EXPECT_EQ(shape(tokens), shape(tokenize_question(text)));
}

TEST(SplitWordTokens, PartsWithoutApostrophes) {
  EXPECT_EQ(split_word_tokens(tokenize_question("Don't cross the x-axis, 3 Circles")),
            (std::vector<std::string>{"dont", "cross", "the", "x", "axis", "circles"}));
}

TEST(WordSet, InsertTellsWhetherTheWordWasThere) {
  WordSet set;
  EXPECT_FALSE(insert_word(set, "circle"));
  EXPECT_TRUE(insert_word(set, "circle"));
  EXPECT_EQ(set.size(), 1u);
  EXPECT_TRUE(set.contains(std::string_view("circle")));
}

}  // namespace
}  // namespace ov
