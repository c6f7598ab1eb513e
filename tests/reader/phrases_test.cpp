// The asked clause and the noun phrases of a question, and the word sets and context words
// that the question's readers share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pack.h"
#include "reader/internal/phrases.h"
#include "reader/internal/word_context.h"

namespace ov {
namespace {

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

std::string sorted_words(const WordSet& set) {
  std::vector<std::string> words(set.begin(), set.end());
  std::sort(words.begin(), words.end());
  return joined(words);
}

TEST(QuestionPhrases, AskedHeadAndQualifier) {
  struct Case {
    const char* question;
    const char* head;       // read_asked_words
    const char* qualifier;  // of the phrase after the asking word; "-" when not asked
  };
  const Case cases[] = {
      {"A washer has an outer radius of 2 cm and an inner radius of 1 cm. What is its area?", "area", ""},
      {"Find the volume and surface area of a box 3 by 4 by 12.", "volume", "-"},
      // "y =" labels a value: it ends the qualifier.
      {"What is the radius of curvature of y = x^3 - 2x at x = 1?", "radius", "curvature"},
      {"cylinder volume radius 2 height 9", "cylinder volume", "-"},
      {"surface area of sphere radius 10", "surface area", "-"},
      {"polygon area 0 0, 8 0, 8 3", "polygon area", "-"},  // coordinates, not a labelled value
      {"helix radius 3 pitch 10: curvature?", "curvature", "-"},
      {"helix radius 3: pitch 10.", "helix", "-"},  // a colon asks only in a closing question
      {"What's the surface area of a sphere?", "surface area", "sphere"},
      {"How long is the path from (0,0) to (3,4)?", "path length", "-"},
      // A count before the noun says how many, not what is asked.
      {"How far apart are the two points?", "points distance", "-"},
      {"How far apart are the two most distant points?", "most distant points distance", "-"},
      {"How large is the solid angle at its apex?", "solid angle", "-"},
      {"How many points do the circles have in common?", "points", "-"},
      {"How many lattice points are inside the polygon with vertices (0, 0), (4, 0), (4, 3), (0, 3)?",
       "lattice points", "-"},
      {"How many lattice points lie strictly inside the triangle?", "lattice points", "-"},
      {"Express the point (2, 1) in barycentric coordinates relative to the triangle.", "barycentric coordinates", "-"},
      {"Express the area of the square in square units.", "area", "-"},
      {"Is the polygon with vertices (0, 0), (4, 0), (4, 4), (2, 1), (0, 4) convex?", "", "-"},
      {"Classify the conic x^2 + 4y^2 - 4 = 0.", "classify the conic x", "-"},
      {"What is the area? Find the perimeter of it.", "perimeter", "-"},
      {"Find", "", "-"},
      {"What is 5 % of the total", "of the total", "-"},
      {"What is one two three four five six seven eight nine", "one two three four five six seven eight", "-"},
  };
  for (const Case& c : cases) {
    const std::vector<Token> tokens = tokenize_question(c.question);
    EXPECT_EQ(joined(read_asked_words(tokens)), c.head) << c.question;
    if (std::string(c.qualifier) == "-") continue;
    const auto [start, end] = find_asked_clause(tokens);
    EXPECT_EQ(joined(read_phrase_words(tokens, start + 1, end).qualifier), c.qualifier) << c.question;
  }
}

TEST(QuestionPhrases, AskedClauseSpan) {
  const std::vector<Token> washer =
      tokenize_question("A washer has an outer radius of 2 cm and an inner radius of 1 cm. What is its area?");
  const auto [start, end] = find_asked_clause(washer);
  EXPECT_EQ(washer[start].text, "What");
  EXPECT_EQ(end, washer.size() - 1);
  const std::vector<Token> convex = tokenize_question("Is the polygon with vertices (0, 0), (4, 0) convex?");
  EXPECT_EQ(find_asked_clause(convex), std::make_pair(size_t{0}, convex.size() - 1));
  EXPECT_EQ(find_asked_clause({}), std::make_pair(size_t{0}, size_t{0}));
  // A qualifier keeps at most six words.
  const std::vector<Token> long_q = tokenize_question("What is the area of one two three four five six seven");
  const auto [s2, e2] = find_asked_clause(long_q);
  EXPECT_EQ(joined(read_phrase_words(long_q, s2 + 1, e2).qualifier), "one two three four five six");
}

TEST(WordContext, ContentWordsAndInputWords) {
  EXPECT_EQ(sorted_words(content_word_set("number x-axis x ab")), "axis");
  WordSet set;
  insert_content_word(set, "points");
  insert_content_word(set, "radii");
  insert_content_word(set, "Radii");
  EXPECT_EQ(sorted_words(set), "Radii radii");
  EXPECT_EQ(count_shared_words(set, WordSet{}), 0u);
  EXPECT_EQ(count_shared_words(WordSet{}, set), 0u);

  InputSpec half;
  half.symbol = "half_angle";
  half.meaning = "half-angle of the cone (axis to side), degrees";
  EXPECT_EQ(sorted_words(input_words(half)), "angle axis cone degree half half-angle side");
  EXPECT_EQ(joined(read_symbol_words("radius_of_curvature")), "radius of curvature");
  EXPECT_EQ(joined(read_symbol_words("half-angle")), "half angle");
}

std::string context(const char* question, size_t at, size_t extra) {
  std::string out;
  for (const WeightedWord& w : read_context_words(tokenize_question(question), at, extra)) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s:%.1f", w.word.c_str(), w.weight);
    out += (out.empty() ? "" : " ") + std::string(buf);
  }
  return out;
}

TEST(WordContext, ContextWordsAroundAValue) {
  // The value 3 is token 10: the walk back stops at the comma, the walk forward at "and".
  EXPECT_EQ(context("A truncated cone has bottom radius 6, top radius 3 and height 4.", 10, 0), "radius:1.0 top:1.0");
  EXPECT_EQ(context("5 cm of rope", 0, 1), "rope:0.5");
  // "long", "wide", "tall", "lat" are read as the measures they name.
  EXPECT_EQ(context("the long inner side of length 4 metres wide", 6, 1), "length:1.0 side:0.8 inner:0.8 length:0.8 width:1.5");
  EXPECT_EQ(context("a cylinder 12 cm tall", 2, 1), "cylinder:1.0 height:1.5");
  // The walk forward stops before a word that labels the next value.
  EXPECT_EQ(context("cylinder radius 2 height 9", 2, 0), "radius:1.0 cylinder:1.0");
  EXPECT_EQ(context("cylinder radius 2 tall", 2, 0), "radius:1.0 cylinder:1.0 height:1.5");
  // Words of a skipped span (the asked phrase) are passed over.
  std::string skipped;
  for (const WeightedWord& w : read_context_words(tokenize_question("the volume of a sphere with radius 6"), 7, 0, 1, 2))
    skipped += w.word + " ";
  EXPECT_EQ(skipped, "radius sphere ");
}

TEST(WordContext, ScoreCountsEachWordOnce) {
  const std::vector<WeightedWord> words = {{"radius", 1.0f}, {"radius", 0.8f}, {"height", 1.5f}};
  const WordSet radius = {"radius"};
  EXPECT_FLOAT_EQ(score_context_words(words, radius, {}), 1.0f);
  EXPECT_FLOAT_EQ(score_context_words(words, radius, {{"radius", 0.2f}}), 0.5f);
  EXPECT_FLOAT_EQ(score_context_words(words, radius, {{"radius", 2.0f}}), 2.0f);
  EXPECT_FLOAT_EQ(score_context_words({}, radius, {}), 0.0f);
  EXPECT_FLOAT_EQ(score_context_words(words, {}, {}), 0.0f);
}

// The letters that tell like results apart come from the results themselves: a symbol's last
// letter beside its siblings', or the one capital a meaning writes where the rest is alike.
TEST(WordContext, MemberLettersOfLikeResults) {
  const auto letters = [](std::vector<std::pair<const char*, const char*>> outputs) {
    Procedure p;
    for (const auto& [symbol, meaning] : outputs) {
      OutputSpec o;
      o.symbol = symbol;
      o.meaning = meaning;
      p.outputs.push_back(std::move(o));
    }
    return member_letters(p);
  };
  EXPECT_EQ(letters({{"median_a", "median from vertex A (to side a)"}, {"median_b", "median from vertex B (to side b)"},
                     {"altitude_c", "altitude from vertex C (to side c)"}}),
            "ab");
  EXPECT_EQ(letters({{"l1", "weight of A"}, {"l2", "weight of B"}, {"l3", "weight of C"}}), "abc");
  // Counts written by their letters alone, and results whose words differ besides the letter.
  EXPECT_EQ(letters({{"vertices", "V"}, {"edges", "E"}, {"faces", "F"}}), "");
  EXPECT_EQ(letters({{"gaussian", "Gaussian curvature K"}, {"mean", "mean curvature H"}}), "");
  EXPECT_EQ(letters({{"area", "area of the triangle"}, {"angle_A", "interior angle at A in degrees"}}), "");
}

// A letter of the capability's members after a word that picks it labels nothing, whatever
// follows it; one with a value of its own, a point's name or an item of a list of letters
// labels; and a letter that tells no results apart is read as before.
TEST(WordContext, ALetterThatPicksAMemberLabelsNoValue) {
  struct Case {
    const char* question;
    size_t letter;  // the letter's token
    const char* members;
    bool picks;
  };
  for (const Case& c : {
           Case{"median through C of the triangle with sides 5, 6 and 8", 2, "abc", true},
           Case{"median from C: 5, 6, 8", 2, "abc", true},
           Case{"median from C: sides 5, 6, 8", 2, "abc", true},
           Case{"the median to side c = 8", 4, "abc", true},
           Case{"the barycentric coordinate for C, P(1, 2)", 4, "abc", true},
           Case{"median C = ? sides 5, 6, 8", 1, "abc", true},
           Case{"altitude C, a: 5, b: 6, c: 8", 1, "abc", true},
           Case{"median B, a triangle with sides 5, 6, 8", 1, "abc", true},
           Case{"sides a = 5, b = 6, c = 8", 5, "abc", false},
           Case{"side c = 7, side a = 5", 1, "abc", false},
           Case{"triangle a 5 b 6 c 8", 3, "abc", false},
           Case{"median c 8", 1, "abc", false},
           Case{"sides a, b and c are 5, 6 and 8", 3, "abc", false},
           Case{"weight of B with respect to A = (0, 0)", 6, "abc", false},
           Case{"triangle A(0, 0) B(6, 0) C(0, 6)", 3, "abc", false},
           Case{"the median from a vertex", 3, "abc", false},
           Case{"slope at x = 2", 2, "abc", false},
           Case{"median from C: sides 5, 6, 8", 2, "", false},
       }) {
    const std::vector<Token> tokens = tokenize_question(c.question);
    ASSERT_LT(c.letter, tokens.size()) << c.question;
    ASSERT_EQ(tokens[c.letter].text.size(), 1u) << c.question << " @" << tokens[c.letter].text;
    EXPECT_EQ(names_figure_part(tokens, c.letter, c.members), c.picks) << c.question << " @" << tokens[c.letter].text;
  }
}

TEST(WordContext, NextUnreadInputByClass) {
  std::vector<InputSpec> inputs(4);
  inputs[0].symbol = "pts", inputs[0].type = InputType::Vector;
  inputs[1].symbol = "a", inputs[1].type = InputType::Number;
  inputs[2].symbol = "b", inputs[2].type = InputType::Number;
  inputs[3].symbol = "n", inputs[3].type = InputType::Integer;
  std::unordered_map<std::string, InputValue> read;
  read.emplace("a", InputValue::of_float(1));
  auto it = inputs.cbegin();
  std::string order;
  while (const InputSpec* in = next_unread_input(it, inputs.cend(), InputClass::Numbers, read)) order += in->symbol;
  EXPECT_EQ(order, "bn");
}

}  // namespace
}  // namespace ov
