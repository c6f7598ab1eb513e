// The genotype figures on a small genetics model (tests/figures/data/genotype_pack.json, whose
// procedures fixtures/ computes): which inputs count as genotypes, the bars and cells with
// their values and highlights, the budget and failed solves, and the dispatcher picking the
// family. OV_UPDATE_GOLDEN=1 build/bin/test_figures --gtest_filter='Genotype.*' rewrites the
// goldens after a deliberate change; then read the diff.
#include <gtest/gtest.h>

#include <array>

#include "base/text.h"
#include "engine/engine.h"
#include "figures/internal/budget.h"
#include "figures/internal/families.h"
#include "figures/make.h"
#include "bar_texts.h"
#include "figure_checks.h"
#include "fixture_support.h"
#include "fixtures/fixture_runs.h"

namespace ov::figures {
namespace {

// [SECTION] The fixture model ---------------------------------------------------------------

// What the fixture's procedures saw, and a switch that makes them refuse once `solves_left`
// reaches 0 (a negative count never refuses): the engine failing to solve a point.
struct RunLog {
  std::vector<std::string> texts;
  int solves_left = -1;
};
RunLog& run_log() {
  static RunLog log;
  return log;
}

// The fixture's genetics, refusing once the log's count runs out and logging what it saw.
ProcResult run_genetics(std::string_view key, const ProcInputs& inputs) {
  RunLog& log = run_log();
  if (log.solves_left == 0) return ProcResult::refused("the fixture refuses this point");
  if (log.solves_left > 0) --log.solves_left;
  for (const auto& [symbol, value] : inputs) log.texts.push_back(value.text);
  return fixtures::run_genetics(key, inputs);
}

const Model& genetics_model() {
  static const Model& model = test::pack_model("genotype_pack.json", run_genetics);
  return model;
}

const FigureClock& frozen() {
  static const FigureClock clock = test::frozen_clock;
  return clock;
}

// [SECTION] A request given straight to the family ------------------------------------------

// The context the dispatcher would build for the request (series: the primary output), with
// the base answer known, and a budget of `points` points.
struct Direct {
  SweepBudget budget;
  FigureContext ctx;
};

Direct direct(std::string key, InputList inputs, uint64_t points = MAX_POINTS) {
  const Model& model = genetics_model();
  FigureRequest request{key, inputs, std::nullopt, points, std::nullopt};
  Direct d{make_budget(model, request, frozen()), {}};
  d.budget.base_known = true;
  d.budget.base_cost = 2000;
  const Answer base = solve(model, key, inputs, std::nullopt);
  d.ctx.outputs = point_result(model, key, base);
  for (const Procedure& p : model.pack.procedures) {
    if (p.key != key) continue;
    d.ctx.series = {ValueRef::output(p.primary)};
    for (const InputSpec& spec : p.inputs) d.ctx.input_infos.push_back({{}, {}, &spec, spec.symbol, spec.meaning, spec.type, "", {}});
  }
  d.ctx.headline = "dominant = 0.5625;  h < 1 & 2";
  d.ctx.inputs = std::move(inputs);
  return d;
}

InputList parents(std::string mother, std::string father) {
  return {{"mother", InputValue::of_text(std::move(mother))}, {"father", InputValue::of_text(std::move(father))}};
}

std::vector<std::string> titles(const std::vector<FigureBody>& bodies) {
  std::vector<std::string> out;
  for (const FigureBody& b : bodies) out.push_back(b.title);
  return out;
}

const std::string kBarsTitle = "Share of offspring showing every dominant trait for each genotype of each gene of father";
const std::string kCellsTitle = "Share of offspring showing every domi... for every genotype of the first gene of "
                                "mother and father";

// [SECTION] Tests -----------------------------------------------------------------------------

// AaBb x AaBb: the father's genes each through AA, Aa, aa (his own Aa and Bb highlighted),
// and the mother's and father's first gene crossed; checked against the committed documents.
TEST(Genotype, CrossOfTwoParentsGolden) {
  Direct d = direct("genotype_cross", parents("AaBb", "AaBb"));
  const std::vector<FigureBody> bodies = genotype_figure(d.budget, d.ctx);
  ASSERT_EQ(titles(bodies), (std::vector<std::string>{kBarsTitle, kCellsTitle}));

  const FigureBody& bars = bodies[0];
  EXPECT_EQ(test::bar_labels(bars.body), (std::vector<std::string>{"AA", "Aa", "aa", "BB", "Bb", "bb"}));
  EXPECT_EQ(test::bar_values(bars.body), (std::vector<std::string>{"0.75", "0.5625", "0.375", "0.75", "0.5625", "0.375"}));
  EXPECT_EQ(test::bar_classes(bars.body),
            (std::vector<std::string>{"ovp-b4", "ovp-b", "ovp-b4", "ovp-b4", "ovp-b", "ovp-b4"}));
  EXPECT_NE(bars.body.find(">Genotype of one gene of father<"), std::string::npos);
  EXPECT_EQ(bars.caption,
            "Each bar: share of offspring showing every dominant trait with one gene of father changed to the genotype "
            "under it, every other gene and input as you entered them. Highlighted: your father = AaBb, which gives "
            "dominant = 0.5625.");

  const FigureBody& cells = bodies[1];
  EXPECT_EQ(test::cell_values(cells.body),
            (std::vector<std::string>{"0.75", "0.75", "0.75", "0.75", "0.562", "0.375", "0.75", "0.375", "0"}));
  // The column labels show their ends when longer than the cells allow.
  for (const char* label : {">mother AA<", ">mother Aa<", ">mother aa<", ">..her AA<", ">..her Aa<", ">..her aa<"})
    EXPECT_NE(cells.body.find(label), std::string::npos) << label;
  EXPECT_EQ(cells.caption,
            "Each cell: share of offspring showing every dominant trait with the first gene of mother (row) and of "
            "father (column) as labelled, every other gene and input as you entered them (your mother = AaBb, father = "
            "AaBb; dominant = 0.5625).");

  test::expect_golden("genotype_bars", bodies[0]);
  test::expect_golden("genotype_cells", bodies[1]);
}

// Which inputs count as genotypes over the same genes: the figures appear only for two or
// more of them.
TEST(Genotype, OnlyTwoGenotypesOverTheSameGenesGiveFigures) {
  struct Case {
    std::string mother, father;
    size_t figures;
  };
  const std::vector<Case> cases = {
      {"AaBb", "AaBb", 2},
      {"aABb", "AaBB", 2},  // the gene letters ignore the case of each pair
      {"AaBb", "AaCc", 0},  // different genes
      {"Ab", "Aa", 0},      // two letters that differ are no gene
      {"AaB", "Aa", 0},     // odd length
      {"Aa1b", "AaBb", 0},  // not a letter
      {"AaBbCcDdEeFfGgHh", "AaBbCcDdEeFfGgHh", 2},
      {"AaBbCcDdEeFfGgHhIi", "AaBbCcDdEeFfGgHhIi", 0},  // 9 genes is too many
      {"A\xC3\xA4", "Aa", 0},                           // a letter beyond ASCII
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mother + " x " + c.father);
    Direct d = direct("genotype_cross", parents(c.mother, c.father));
    EXPECT_EQ(genotype_figure(d.budget, d.ctx).size(), c.figures);
  }

  Direct alone = direct("genotype_cross", {{"mother", InputValue::of_text("AaBb")}});
  EXPECT_TRUE(genotype_figure(alone.budget, alone.ctx).empty());
  Direct not_text = direct("genotype_cross", parents("AaBb", "AaBb"));
  not_text.ctx.input_infos[1].type = InputType::Choice;
  EXPECT_TRUE(genotype_figure(not_text.budget, not_text.ctx).empty());
  Direct number = direct("genotype_cross", {{"mother", InputValue::of_text("Aa")}, {"father", InputValue::of_integer(1)}});
  EXPECT_TRUE(genotype_figure(number.budget, number.ctx).empty());
  Direct no_series = direct("genotype_cross", parents("AaBb", "AaBb"));
  no_series.ctx.series.clear();
  EXPECT_TRUE(genotype_figure(no_series.budget, no_series.ctx).empty());
  EXPECT_EQ(no_series.budget.points_attempted, 0u);
}

// A pair typed AA, aA or aa: the bars always read AA, the mixed pair, aa, and the highlight
// sits on the pair as typed (a pair typed aA keeps its order).
TEST(Genotype, TheTypedPairIsHighlighted) {
  struct Case {
    std::string father;
    std::vector<std::string> labels, classes;
  };
  const std::vector<Case> cases = {
      {"AA", {"AA", "Aa", "aa"}, {"ovp-b", "ovp-b4", "ovp-b4"}},
      {"aA", {"AA", "aA", "aa"}, {"ovp-b4", "ovp-b", "ovp-b4"}},
      {"aa", {"AA", "Aa", "aa"}, {"ovp-b4", "ovp-b4", "ovp-b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.father);
    Direct d = direct("genotype_cross", parents("Aa", c.father));
    const std::vector<FigureBody> bodies = genotype_figure(d.budget, d.ctx);
    ASSERT_FALSE(bodies.empty());
    EXPECT_EQ(test::bar_labels(bodies[0].body), c.labels);
    EXPECT_EQ(test::bar_classes(bodies[0].body), c.classes);
  }
}

// White space around a genotype is not part of it: the captions show the text without it and
// no changed text sent to the engine carries any.
TEST(Genotype, SurroundingWhiteSpaceIsDropped) {
  run_log().texts.clear();
  Direct d = direct("genotype_cross", parents(" AaBb\t", "\xE2\x80\x83" "AaBb "));  // an em space first
  const std::vector<FigureBody> bodies = genotype_figure(d.budget, d.ctx);
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_NE(bodies[0].caption.find("your father = AaBb, which"), std::string::npos);
  EXPECT_NE(bodies[1].caption.find("(your mother = AaBb, father = AaBb;"), std::string::npos);
  const std::vector<std::string> base_texts = {" AaBb\t", "\xE2\x80\x83" "AaBb "};
  size_t changed = 0;
  for (const std::string& t : run_log().texts) {
    if (t == base_texts[0] || t == base_texts[1]) continue;  // the untouched input of a point
    ++changed;
    EXPECT_EQ(t.size(), 4u) << "[" << t << "]";
  }
  EXPECT_GT(changed, 0u);
}

// Three genotype inputs: the bars vary the last (the child), the cells cross the first two.
TEST(Genotype, ThreeInputsBarsOfTheLastCellsOfTheFirstTwo) {
  Direct d = direct("child_chance", {{"mother", InputValue::of_text("AaBb")},
                                     {"father", InputValue::of_text("aaBb")},
                                     {"child", InputValue::of_text("AabB")}});
  const std::vector<FigureBody> bodies = genotype_figure(d.budget, d.ctx);
  ASSERT_EQ(titles(bodies), (std::vector<std::string>{
                                "Chance of that child for each genotype of each gene of child",
                                "Chance of that child for every genotype of the first gene of mother and father"}));
  EXPECT_EQ(test::bar_labels(bodies[0].body), (std::vector<std::string>{"AA", "Aa", "aa", "BB", "bB", "bb"}));
  EXPECT_EQ(test::bar_values(bodies[0].body), (std::vector<std::string>{"0", "0.25", "0.25", "0.125", "0.25", "0.125"}));
  EXPECT_EQ(test::bar_classes(bodies[0].body)[4], "ovp-b");
  EXPECT_NE(bodies[0].caption.find("your child = AabB, which gives chance = 0.25."), std::string::npos);
}

// An entry of a list output names itself by its position counted from 1; an absent base value
// leaves the caption's value empty.
TEST(Genotype, CaptionsNameTheEntryAndAnAbsentValue) {
  Direct entry = direct("genotype_cross", parents("AaBb", "AaBb"));
  entry.ctx.series = {ValueRef::entry_of("classes", 2)};
  const std::vector<FigureBody> bodies = genotype_figure(entry.budget, entry.ctx);
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_TRUE(bodies[0].caption.ends_with("your father = AaBb, which gives classes[3] = 0.0625.")) << bodies[0].caption;
  EXPECT_TRUE(bodies[1].caption.ends_with("father = AaBb; classes[3] = 0.0625).")) << bodies[1].caption;

  Direct absent = direct("genotype_cross", parents("AaBb", "AaBb"));
  absent.ctx.outputs[0].value = Json();
  const std::vector<FigureBody> without = genotype_figure(absent.budget, absent.ctx);
  ASSERT_EQ(without.size(), 2u);
  EXPECT_TRUE(without[0].caption.ends_with("which gives dominant = .")) << without[0].caption;
  EXPECT_EQ(test::bar_values(without[0].body), (std::vector<std::string>{"0.75", "0.375", "0.75", "0.375"}));
  EXPECT_TRUE(without[1].caption.ends_with("dominant = ).")) << without[1].caption;
}

// The bars need 2 points per gene and the cells 8, each checked when its figure starts (so
// after the bars have spent theirs); a figure whose points fail is dropped when too few
// values are left.
TEST(Genotype, BudgetAndFailedSolvesDropAFigure) {
  struct BudgetCase {
    uint64_t points;
    std::vector<std::string> titles;
  };
  const std::vector<BudgetCase> budgets = {
      {3, {}},
      {4, {kBarsTitle}},
      {11, {kBarsTitle}},
      {12, {kBarsTitle, kCellsTitle}},
  };
  for (const BudgetCase& c : budgets) {
    SCOPED_TRACE(c.points);
    Direct d = direct("genotype_cross", parents("AaBb", "AaBb"), c.points);
    EXPECT_EQ(titles(genotype_figure(d.budget, d.ctx)), c.titles);
  }

  // One gene: 2 solves for the bars, then 8 for the cells; only the first few succeed.
  struct FailCase {
    int solves;
    size_t bar_values;
    bool cells;
  };
  const std::vector<FailCase> fails = {{0, 1, false}, {1, 2, false}, {2, 3, false}, {4, 3, false}, {5, 3, true}};
  for (const FailCase& c : fails) {
    SCOPED_TRACE(c.solves);
    Direct d = direct("genotype_cross", parents("Aa", "Aa"));
    run_log().solves_left = c.solves;
    const std::vector<FigureBody> bodies = genotype_figure(d.budget, d.ctx);
    run_log().solves_left = -1;
    const bool bars = c.bar_values >= 2;
    ASSERT_EQ(bodies.size(), size_t{bars} + size_t{c.cells});
    if (bars) {
      EXPECT_EQ(test::bar_values(bodies[0].body).size(), c.bar_values);
    }
  }
}

// The dispatcher offers every request to the family: a cross of two genotypes gets both
// figures from the fixture model, each a well-formed document.
TEST(Genotype, DispatchPicksTheFamily) {
  const std::vector<Figure> figures = figures_of_request(
      genetics_model(), *json_parse(R"({"key":"genotype_cross","inputs":{"mother":"AaBb","father":"AaBb"}})"), frozen());
  std::vector<std::string> found;
  for (const Figure& f : figures) {
    EXPECT_TRUE(test::well_formed_xml(f.svg)) << f.slug;
    if (f.title == kBarsTitle || f.title == kCellsTitle) found.push_back(f.title);
  }
  EXPECT_EQ(found, (std::vector<std::string>{kBarsTitle, kCellsTitle}));
}

}  // namespace
}  // namespace ov::figures
