// The alphabet shift figure: answers given straight to the family (which input pairs with
// which output, the shifts, the 40-bar cut), and a small cipher model
// (tests/figures/data/alphabet_shift_pack.json, whose procedure this file computes) for the
// dispatcher. OV_UPDATE_GOLDEN=1 build/bin/test_figures --gtest_filter='AlphabetShift.*'
// rewrites the golden after a deliberate change; then read the diff.
#include <gtest/gtest.h>

#include "figures/internal/families.h"
#include "figures/make.h"
#include "bar_texts.h"
#include "figure_checks.h"
#include "fixture_support.h"
#include "fixtures/fixture_runs.h"
#include "geometry/geometry_model.h"

namespace ov::figures {
namespace {

// [SECTION] Contexts ------------------------------------------------------------------------

struct Declared {
  std::string symbol, type;
};

// A context with the inputs (given as texts, or as JSON where `json` marks them), their
// declared types and the base answer's outputs.
FigureContext context(std::vector<Declared> declared, InputList inputs, Outputs outputs) {
  FigureContext ctx;
  for (const Declared& d : declared) {
    InputInfo info;
    info.symbol = d.symbol;
    info.type = input_type_of(d.type);
    ctx.input_infos.push_back(std::move(info));
  }
  ctx.inputs = std::move(inputs);
  ctx.outputs = std::move(outputs);
  ctx.headline = "cipher = Khoor, Zruog!";
  return ctx;
}

FigureContext one_text(std::string in, std::string out) {
  return context({{"message", "text"}}, {{"message", InputValue::of_text(std::move(in))}},
                 {{"cipher", "", "", Json(std::move(out))}});
}

// n lower-case letters running along the alphabet from `first`, wrapping round.
std::string letters(size_t n, char first) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += static_cast<char>('a' + (first - 'a' + i) % 26);
  return out;
}

// [SECTION] Tests -----------------------------------------------------------------------------

// "Hello, World!" against "Khoor, Zruog!": the 10 letters (punctuation and the space dropped),
// each moved 3 places, all bars in the first series colour; checked against the committed
// document.
TEST(AlphabetShift, HelloWorldGolden) {
  const MaybeBody body = alphabet_shift_figure(one_text("Hello, World!", "Khoor, Zruog!"));
  ASSERT_TRUE(body);
  EXPECT_EQ(test::bar_labels(body->body),
            (std::vector<std::string>{"HK", "eh", "lo", "lo", "or", "WZ", "or", "ru", "lo", "dg"}));
  EXPECT_EQ(test::bar_values(body->body), std::vector<std::string>(10, "3"));
  EXPECT_EQ(test::bar_classes(body->body), std::vector<std::string>(10, "ovp-b"));
  EXPECT_NE(body->body.find(">Letter (in, out)<"), std::string::npos);
  EXPECT_NE(body->body.find(">Shift in the alphabet<"), std::string::npos);
  EXPECT_EQ(body->title, "How far each letter of message moves");
  EXPECT_EQ(body->caption,
            "For each letter of message and the same position of cipher: how many places along the alphabet (A to Z, "
            "wrapping round) it moved.");

  test::expect_golden("alphabet_shift", body);
}

// The shift counts places from the input letter to the output letter, case ignored, wrapping
// from Z to A.
TEST(AlphabetShift, ShiftsWrapAndIgnoreCase) {
  const MaybeBody body = alphabet_shift_figure(one_text("ZAAaDm", "AZaBAm"));
  ASSERT_TRUE(body);
  EXPECT_EQ(test::bar_labels(body->body), (std::vector<std::string>{"ZA", "AZ", "Aa", "aB", "DA", "mm"}));
  EXPECT_EQ(test::bar_values(body->body), (std::vector<std::string>{"1", "25", "0", "1", "23", "0"}));
}

// Which texts pair: as many letters on both sides, 2 to 400 of them; at most 40 bars, the
// caption saying so when letters were left out.
TEST(AlphabetShift, LetterCountsDecideThePairAndTheBars) {
  struct Case {
    std::string in, out;
    size_t bars;  // 0: no figure
    bool first_40;
  };
  const std::vector<Case> cases = {
      {"abc", "abcd", 0, false},                          // the counts differ
      {"a!", "b?", 0, false},                             // a single letter
      {"a1 b", "c2 d", 2, false},                         // digits and spaces are not letters
      {"\xC3\xA9t\xC3\xA9", "ete", 0, false},             // only t is an ASCII letter
      {letters(40, 'a'), letters(40, 'b'), 40, false},
      {letters(50, 'a'), letters(50, 'b'), 40, true},
      {letters(400, 'a'), letters(400, 'b'), 40, true},
      {letters(401, 'a'), letters(401, 'b'), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.substr(0, 12) + " (" + std::to_string(c.in.size()) + ")");
    const MaybeBody body = alphabet_shift_figure(one_text(c.in, c.out));
    ASSERT_EQ(body.has_value(), c.bars > 0);
    if (!body) continue;
    EXPECT_EQ(test::bar_classes(body->body).size(), c.bars);
    EXPECT_EQ(body->caption.ends_with("it moved (first 40 letters)."), c.first_40) << body->caption;
  }
}

// The first text input that pairs with some string output wins, and within it the first string
// output of as many letters; an input given as something other than a text ends the search.
TEST(AlphabetShift, TheFirstPairingInputAndOutputWin) {
  const Outputs outputs = {{"count", "", "", Json::number(5)},
                           {"short", "", "", Json("xy")},
                           {"first", "", "", Json("Bcde")},
                           {"second", "", "", Json("Zzzz")}};
  struct Case {
    std::string name;
    FigureContext ctx;
    std::string title_symbol, output_symbol;  // empty: no figure
  };
  std::vector<Case> cases;
  cases.push_back({"the first input pairs with the first output of its count",
                   context({{"a", "text"}, {"b", "text"}},
                           {{"a", InputValue::of_text("abcd")}, {"b", InputValue::of_text("ab")}}, outputs),
                   "a", "first"});
  cases.push_back({"an input that pairs with nothing is passed over",
                   context({{"a", "text"}, {"b", "text"}},
                           {{"a", InputValue::of_text("abcdefg")}, {"b", InputValue::of_text("ab")}}, outputs),
                   "b", "short"});
  cases.push_back({"an input not declared as text is passed over",
                   context({{"a", "choice"}, {"b", "text"}},
                           {{"a", InputValue::of_text("ab")}, {"b", InputValue::of_text("abcd")}}, outputs),
                   "b", "first"});
  cases.push_back({"an input not declared at all is passed over",
                   context({{"b", "text"}}, {{"a", InputValue::of_text("ab")}, {"b", InputValue::of_text("abcd")}},
                           outputs),
                   "b", "first"});
  cases.push_back({"a text input given as a list ends the search",
                   context({{"a", "text"}, {"b", "text"}},
                           {{"a", InputValue::of_json(*json_parse("[1, 2]"))}, {"b", InputValue::of_text("abcd")}},
                           outputs),
                   "", ""});
  cases.push_back({"outputs that are all numbers",
                   context({{"a", "text"}}, {{"a", InputValue::of_text("abcd")}}, {{"n", "", "", Json::number(4)}}),
                   "", ""});
  cases.push_back({"no declared inputs", context({}, {{"a", InputValue::of_text("abcd")}}, outputs), "", ""});
  cases.push_back({"no inputs", context({{"a", "text"}}, {}, outputs), "", ""});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MaybeBody body = alphabet_shift_figure(c.ctx);
    ASSERT_EQ(body.has_value(), !c.title_symbol.empty());
    if (!body) continue;
    EXPECT_EQ(body->title, "How far each letter of " + c.title_symbol + " moves");
    EXPECT_NE(body->caption.find("the same position of " + c.output_symbol + ":"), std::string::npos) << body->caption;
  }
}

// Symbols and a headline with markup characters still give a well-formed document.
TEST(AlphabetShift, MarkupInTextsStaysWellFormed) {
  FigureContext ctx = context({{"m<&>\"", "text"}}, {{"m<&>\"", InputValue::of_text("<a&b>")}},
                              {{"c&<", "", "", Json("<b&c>")}});
  ctx.headline = "c&< = <b&c>";
  const MaybeBody body = alphabet_shift_figure(ctx);
  ASSERT_TRUE(body);
  std::vector<Figure> list;
  svg_document(" Your inputs: m<&>\" = <a&b>.", "odd", list, body);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(test::well_formed_xml(list[0].svg));
}

// [SECTION] Through the dispatcher ------------------------------------------------------------

TEST(AlphabetShift, DispatchPicksTheFamilyAndNoGeometryAnswerGetsIt) {
  static const Model& model = test::pack_model("alphabet_shift_pack.json", fixtures::run_ciphers);
  const std::vector<Figure> figures = figures_of_request(
      model, *json_parse(R"({"key":"caesar_shift","inputs":{"message":"Hello, World!","shift":3}})"),
      test::frozen_clock);
  bool found = false;
  for (const Figure& f : figures) {
    EXPECT_TRUE(test::well_formed_xml(f.svg)) << f.slug;
    found |= f.title == "How far each letter of message moves";
  }
  EXPECT_TRUE(found);

  // Neither this family nor the genotype family fires for a worked example of geometry.
  for (const std::string& line : test::worked_examples()) {
    for (const Figure& f : figures_of_request(geometry_model(), *json_parse(line), test::frozen_clock)) {
      EXPECT_FALSE(f.title.starts_with("How far each letter of")) << line;
      EXPECT_EQ(f.title.find("genotype"), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace ov::figures
