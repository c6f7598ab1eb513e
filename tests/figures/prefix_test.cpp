// The prefix figures over a small model of words (data/prefix_pack.json): the share of vowels
// in one word, drawn over its growing prefixes, and the edit distance of two words, drawn over
// the prefixes of both. The model's run records every text it is asked about, so the tests see
// which prefixes were solved. To refresh the goldens after a deliberate change:
// OV_UPDATE_GOLDEN=1 build/bin/test_figures --gtest_filter='PrefixGolden.*', then read the diff.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "base/text.h"
#include "engine/engine.h"
#include "figures/internal/families.h"
#include "figures/make.h"
#include "figures/internal/prefix.h"
#include "geometry/geometry_model.h"
#include "fixture_support.h"

namespace ov::figures {
namespace {

std::vector<char32_t> chars_of(std::string_view s) {
  std::vector<char32_t> out;
  for (size_t pos = 0; pos < s.size();) out.push_back(next_code_point(s, pos));
  return out;
}

// Every text the model was asked about, "a|b" for the two words of an edit distance.
std::vector<std::string>& solved_texts() {
  static std::vector<std::string> texts;
  return texts;
}

// The fixture's words, recording every text it is asked about.
ProcResult run_words(std::string_view key, const ProcInputs& in) {
  if (key == "edit_distance") solved_texts().push_back(in.find("a")->text + "|" + in.find("b")->text);
  else if (const ProcInput* w = in.find("w")) solved_texts().push_back(w->text);
  return fixtures::run_words(key, in);
}

const Model& words_model() {
  static const Model& model = test::pack_model("prefix_pack.json", run_words);
  return model;
}

FigureRequest request_of(std::string key, InputList inputs, std::optional<uint64_t> budget = std::nullopt) {
  FigureRequest r;
  r.key = std::move(key);
  r.inputs = std::move(inputs);
  r.budget = budget;
  return r;
}

InputList words(std::initializer_list<std::pair<const char*, const char*>> pairs) {
  InputList out;
  for (const auto& [symbol, text] : pairs) out.emplace_back(symbol, InputValue::of_text(text));
  return out;
}

// One request's budget and context, as the dispatcher makes them, and the texts the family
// solves once the base answer is in.
struct Prepared {
  FigureClock clock = test::frozen_clock;
  SweepBudget budget;
  FigureContext ctx;
};

std::unique_ptr<Prepared> prepare(const FigureRequest& request) {
  const Model& model = words_model();
  auto p = std::make_unique<Prepared>();
  p->budget = make_budget(model, request, p->clock);
  const Answer base = solve(model, request.key, request.inputs, std::nullopt);
  p->ctx.outputs = point_result(model, request.key, base);
  for (const Procedure& proc : model.pack.procedures) {
    if (proc.key != request.key) continue;
    p->ctx.series = {ValueRef::output(proc.primary)};
    for (const InputSpec& spec : proc.inputs) {
      InputInfo info;
      info.spec = &spec;
      info.symbol = spec.symbol;
      info.meaning = spec.meaning;
      info.type = spec.type;
      p->ctx.input_infos.push_back(std::move(info));
    }
  }
  p->ctx.headline = "share = 0.25 <of the letters & spaces>";
  p->ctx.inputs = request.inputs;
  solved_texts().clear();
  return p;
}

std::vector<std::string> texts(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

// ---- Spreads, words and labels ----------------------------------------------------------------

TEST(PrefixSpread, EvenLengthsFromOneToTheWhole) {
  struct Case {
    uint64_t m, n;
    std::vector<uint64_t> lengths;
  };
  const Case cases[] = {
      {10, 4, {1, 4, 7, 10}},
      {5, 9, {1, 2, 3, 4, 5}},
      {7, 1, {7}},
      {7, 0, {7}},
      {12, 5, {1, 3, 6, 9, 12}},
      {13, 10, {1, 2, 3, 5, 6, 7, 9, 10, 11, 13}},
      {3, 2, {1, 3}},
      {0, 3, {}},
      {2, 3, {1, 2}},
      // i (m - 1) passes 64 bits here; the lengths must not wrap.
      {UINT64_MAX, 3, {1, UINT64_MAX / 2 + 1, UINT64_MAX}},
  };
  for (const Case& c : cases) EXPECT_EQ(spread_indices(c.m, c.n), c.lengths) << c.m << " over " << c.n;
}

TEST(PrefixWords, LettersAndSpacesOfThreeToFourHundredCharacters) {
  struct Case {
    std::string text;
    bool word;
  };
  const Case cases[] = {
      {"ab", false},
      {"abc", true},
      {std::string(400, 'x'), true},
      {std::string(401, 'x'), false},
      {"r2d2", false},
      {"well-known", false},
      {"don't", false},
      {"ice cream", true},
      {"  ab", true},            // used as supplied, not trimmed
      {"caf\u00e9", true},       // a Latin-1 letter
      {"\u00aaab", true},        // U+00AA is a letter above U+00A9
      {"\u00a9ab", false},       // the copyright sign is not
      {"\u65e5\u672c\u8a9e", true},
      {"ab\tc", false},
      {"abc\xff", false},        // a malformed byte is no letter
      {"ab\xc3", false},
      {"\xed\xa0\x80" "abc", false},  // an encoded surrogate
  };
  for (const Case& c : cases) {
    FigureContext ctx;
    ctx.input_infos = {InputInfo{}};
    ctx.input_infos[0].symbol = "w";
    ctx.input_infos[0].type = InputType::Text;
    ctx.inputs = words({{"w", c.text.c_str()}});
    const auto found = word_inputs(ctx, 2);
    EXPECT_EQ(found.size(), c.word ? 1u : 0u) << c.text;
    if (c.word && !found.empty()) {
      EXPECT_EQ(found[0].second, c.text);
    }
  }
}

TEST(PrefixWords, TheFirstTwoDeclaredTextsInTheUsersOrder) {
  FigureContext ctx;
  for (auto [symbol, type] : {std::pair{"n", "number"}, {"c", "text"}, {"b", "text"}, {"a", "text"}}) {
    InputInfo info;
    info.symbol = symbol;
    info.type = input_type_of(type);
    ctx.input_infos.push_back(std::move(info));
  }
  // n is declared a number, z not at all, c is no word; b and a are taken in the user's order.
  ctx.inputs = words({{"n", "seven"}, {"z", "stray"}, {"c", "x1"}, {"b", "beta"}, {"a", "alpha"}, {"c", "gamma"}});
  EXPECT_EQ(word_inputs(ctx, 2), (std::vector<std::pair<std::string, std::string>>{{"b", "beta"}, {"a", "alpha"}}));
  EXPECT_EQ(word_inputs(ctx, 1).size(), 1u);
  ctx.inputs.push_back({"b", InputValue::of_json(Json::integer(12))});
  EXPECT_EQ(word_inputs(ctx, 3).back(), (std::pair<std::string, std::string>{"c", "gamma"}));
}

TEST(PrefixLabels, LongPrefixesShowTheirLastFourCharacters) {
  EXPECT_EQ(prefix_labels({1, 6, 7, 8, 13}, chars_of("understanding")),
            texts({"u", "unders", "..erst", "..rsta", "..ding"}));
  EXPECT_EQ(prefix_labels({2, 8}, chars_of("\u00d6ffnungen")), texts({"\u00d6f", "..unge"}));
}

// ---- The prefix plot --------------------------------------------------------------------------

TEST(PrefixPlot, SolvesEveryShorterPrefixAndReadsTheWholeWordFromTheAnswer) {
  auto p = prepare(request_of("vowel_share", words({{"w", "mathematical"}}), 40));
  MaybeBody body = prefix_figure(p->budget, p->ctx);
  ASSERT_TRUE(body);
  EXPECT_EQ(solved_texts(), texts({"m", "ma", "mat", "math", "mathe", "mathem", "mathema", "mathemat", "mathemati",
                                   "mathematic", "mathematica"}));
  EXPECT_EQ(body->title, "Share of vowels among the letters for growing prefixes of w");
  EXPECT_EQ(body->caption, "Share of vowels among the letters for the first 1, 2, ... letters of w; the last point "
                           "is your full input (share = 0.4167).");
  for (const char* text : {">Length of the prefix of w<",
                           ">your full input<", "&lt;of the letters &amp; spaces&gt;"})
    EXPECT_NE(body->body.find(text), std::string::npos) << text;
  std::vector<Figure> list;
  svg_document("", "vowel-share", list, body);
  EXPECT_TRUE(test::well_formed_xml(list.at(0).svg));
}

TEST(PrefixPlot, FewPointsAllowedSpreadTheLengths) {
  auto p = prepare(request_of("vowel_share", words({{"w", "mathematical"}}), 5));
  EXPECT_TRUE(prefix_figure(p->budget, p->ctx));
  EXPECT_EQ(solved_texts(), texts({"m", "mat", "mathem", "mathemati"}));
  // Prefixes are cut by characters, and the text keeps its spaces.
  auto q = prepare(request_of("vowel_share", words({{"w", " \u00d6ffnung"}}), 40));
  EXPECT_TRUE(prefix_figure(q->budget, q->ctx));
  EXPECT_EQ(solved_texts(), texts({" ", " \u00d6", " \u00d6f", " \u00d6ff", " \u00d6ffn", " \u00d6ffnu", " \u00d6ffnun"}));
}

TEST(PrefixPlot, NoFigureWithoutAVaryingPlottedOutput) {
  struct Case {
    const char* name;
    const char* word;
    uint64_t budget;
    std::function<void(FigureContext&)> change;
  };
  const Case cases[] = {
      {"values all equal", "rhythm", 40, nullptr},
      {"two points allowed", "mathematical", 2, nullptr},
      {"the base answer lacks the plotted output", "mathematical", 40,
       [](FigureContext& c) { std::erase_if(c.outputs, [](const AnswerOutput& o) { return o.symbol == "share"; }); }},
      {"an entry of a list output", "mathematical", 40, [](FigureContext& c) { c.series = {ValueRef::entry_of("share", 0)}; }},
      {"no series", "mathematical", 40, [](FigureContext& c) { c.series.clear(); }},
      {"declared a number", "mathematical", 40, [](FigureContext& c) { c.input_infos[0].type = InputType::Number; }},
      {"not a word", "math-ematical", 40, nullptr},
  };
  for (const Case& c : cases) {
    auto p = prepare(request_of("vowel_share", words({{"w", c.word}}), c.budget));
    if (c.change) c.change(p->ctx);
    EXPECT_FALSE(prefix_figure(p->budget, p->ctx)) << c.name;
  }
}

// ---- The prefix grid --------------------------------------------------------------------------

TEST(PrefixGrid, NineAllowedGiveThreeByThreeAndEightNone) {
  auto p = prepare(request_of("edit_distance", words({{"a", "kitten"}, {"b", "sitting"}}), 9));
  MaybeBody body = prefix_figure(p->budget, p->ctx);
  ASSERT_TRUE(body);
  EXPECT_EQ(solved_texts(), texts({"k|s", "k|sitt", "k|sitting", "kit|s", "kit|sitt", "kit|sitting", "kitten|s",
                                   "kitten|sitt"}));
  EXPECT_EQ(body->title, "Edit distance between the words for the prefixes of a and b");
  EXPECT_EQ(body->caption, "Each cell: edit distance between the words for the first letters of a (row, its last "
                           "letters shown) and of b (column); the bottom-right cell is your full input.");
  // The full-input cell is the base answer: kitten to sitting takes 3 edits.
  EXPECT_NE(body->body.find(">3</text>"), std::string::npos);

  auto q = prepare(request_of("edit_distance", words({{"a", "kitten"}, {"b", "sitting"}}), 8));
  EXPECT_FALSE(prefix_figure(q->budget, q->ctx));
  EXPECT_TRUE(solved_texts().empty());
}

TEST(PrefixGrid, AtMostTenByTenWithNinetyNineSolves) {
  auto p = prepare(request_of("edit_distance", words({{"a", "understanding"}, {"b", "misunderstood"}}), 400));
  MaybeBody body = prefix_figure(p->budget, p->ctx);
  ASSERT_TRUE(body);
  EXPECT_EQ(solved_texts().size(), 99u);
  EXPECT_EQ(p->budget.points_attempted, 99u);
  EXPECT_EQ(solved_texts().front(), "u|m");
  EXPECT_EQ(solved_texts().back(), "understanding|misundersto");
  EXPECT_NE(body->body.find(">..tand</text>"), std::string::npos);  // "understand", length 10
}

TEST(PrefixGrid, FourAnsweredCellsAreNeededAndTheFullInputMayBeBlank) {
  // Prefixes of spaces only are refused: of the 3 x 3 cells only the full inputs answer.
  auto p = prepare(request_of("edit_distance", words({{"a", "  ab"}, {"b", "  cd"}}), 9));
  EXPECT_FALSE(prefix_figure(p->budget, p->ctx));
  EXPECT_EQ(solved_texts().size(), 8u);
  // A base answer without the plotted output leaves that cell blank; the others still draw.
  auto q = prepare(request_of("edit_distance", words({{"a", "kitten"}, {"b", "sitting"}}), 9));
  q->ctx.outputs.clear();
  MaybeBody body = prefix_figure(q->budget, q->ctx);
  ASSERT_TRUE(body);
  EXPECT_NE(body->body.find("<rect class=\"ovp-f\""), std::string::npos);
}

// ---- Through the dispatcher, and the goldens ----------------------------------------------------

struct GoldenCase {
  const char* name;
  FigureRequest request;
  const char* title;
};

TEST(PrefixGolden, TheDispatcherPicksThePrefixFigures) {
  const GoldenCase cases[] = {
      {"prefix_plot", request_of("vowel_share", words({{"w", "strengthening"}})),
       "Share of vowels among the letters for growing prefixes of w"},
      {"prefix_grid", request_of("edit_distance", words({{"a", "understanding"}, {"b", "misunderstood"}})),
       "Edit distance between the words for the prefixes of a and b"},
  };
  for (const GoldenCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Figure> figs = build_figures(words_model(), c.request, nullptr, test::frozen_clock);
    ASSERT_FALSE(figs.empty());
    const Figure& fig = figs[0];
    EXPECT_EQ(fig.title, c.title);
    test::expect_golden(c.name, fig);
  }
}

// Two sweeps fill the list before the prefix family's turn: the word is then never cut.
TEST(PrefixDispatch, NotTriedOnceTheListHoldsTwoFigures) {
  solved_texts().clear();
  const std::vector<Figure> figs =
      build_figures(words_model(),
                    request_of("weighted_vowels", {{"w", InputValue::of_text("strengthening")},
                                                   {"k", InputValue::of_text("2")},
                                                   {"c", InputValue::of_text("5")}}),
                    nullptr, test::frozen_clock);
  ASSERT_EQ(figs.size(), 2u);
  for (const Figure& f : figs) EXPECT_TRUE(f.title.ends_with(" varies")) << f.title;
  for (const std::string& text : solved_texts()) EXPECT_EQ(text, "strengthening");
}

// No geometry answer has a word input: no worked example gets a prefix figure.
TEST(PrefixDispatch, NoWorkedExampleGetsAPrefixFigure) {
  for (const std::string& line : test::worked_examples())
    for (const Figure& f : test::figures_for(geometry_model(), line))
      EXPECT_EQ(f.title.find(" prefixes of "), std::string::npos) << line;
}

}  // namespace
}  // namespace ov::figures
