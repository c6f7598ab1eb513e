// Layout of token trees into boxes, with metrics worked out by hand (fake_fonts.h: every
// character 0.5 em wide). Sizes are 20 unless a case says otherwise, in display style.
#include <gtest/gtest.h>

#include <cmath>

#include "fake_fonts.h"
#include "typeset/internal/constructions.h"
#include "typeset/typeset.h"

namespace ov {
namespace {

using testing_fonts::FakeFonts;
using testing_fonts::tree;

class Layout : public ::testing::Test {
 protected:
  FormulaBox set(std::string_view text, float size = 20, bool display = true) {
    return typeset_formula(ctx, tree(text), size, display);
  }
  // In a script of a size-20 formula: size 14.2, big spacing off.
  FormulaBox set_script(std::string_view text) {
    return typeset_token(ctx, tree(text), TypesetStyle{14.2f, 20, false});
  }
  static std::vector<const TextShape*> texts(const FormulaBox& b) {
    std::vector<const TextShape*> out;
    for (const BoxShape& s : b.shapes)
      if (auto* t = std::get_if<TextShape>(&s)) out.push_back(t);
    return out;
  }
  static size_t count_polylines(const FormulaBox& b, size_t points) {
    size_t n = 0;
    for (const BoxShape& s : b.shapes)
      if (auto* p = std::get_if<Polyline>(&s); p && p->points.size() == points) ++n;
    return n;
  }
  // The baseline of a text shape (its top plus the fake ascent).
  static float baseline(const TextShape& t) { return t.top_left.y + 0.8f * t.size; }

  FakeFonts fonts;
  TypesetContext ctx{fonts};
};

TEST_F(Layout, GlyphRunsTakeFixedExtentsByTheirCharacters) {
  struct Case {
    const char* text;
    float height, depth;
  };
  const Case cases[] = {{"ace", 0.54f, 0.02f}, {"Ace", 0.74f, 0.02f}, {"g", 0.54f, 0.22f}, {"Δ", 0.74f, 0.02f},
                        {"(", 0.74f, 0.22f},   {"7", 0.74f, 0.02f},   {"ρ", 0.54f, 0.22f}, {"", 0.54f, 0.02f}};
  for (const Case& c : cases) {
    FormulaBox b = typeset_glyphs(ctx, c.text, MathFamily::Math, 20, 0);
    EXPECT_FLOAT_EQ(b.height, c.height * 20) << c.text;
    EXPECT_FLOAT_EQ(b.depth, c.depth * 20) << c.text;
    EXPECT_FALSE(b.single_char);
  }
  // The run's baseline lies on y = 0; an empty run sits as a line of text would.
  EXPECT_FLOAT_EQ(texts(typeset_glyphs(ctx, "x", MathFamily::Math, 20, 0))[0]->top_left.y, -16);
  EXPECT_FLOAT_EQ(texts(typeset_glyphs(ctx, "", MathFamily::Math, 20, 0))[0]->top_left.y, -18.6f);
  EXPECT_TRUE(set(R"j(["i", "x"])j").single_char);
  EXPECT_FALSE(set(R"j(["i", "radius"])j").single_char);
  EXPECT_FALSE(set(R"j(["g", [["i", "x"]]])j").single_char);
  EXPECT_EQ(texts(set(R"j(["i", "x"])j"))[0]->family, MathFamily::MathIt);
  EXPECT_EQ(texts(set(R"j(["k", "v"])j"))[0]->family, MathFamily::MathBf);
  const FormulaBox prose_box = set(R"j(["t", " or "])j");
  const TextShape* prose = texts(prose_box)[0];
  EXPECT_EQ(prose->family, MathFamily::Prose);
  EXPECT_FLOAT_EQ(prose->size, 18.8f);
}

TEST_F(Layout, OperatorSpacingTellsSignsFromBinaryOperatorsAndRelations) {
  struct Case {
    const char* group;
    float width;  // the glyphs (10 each) plus the operator's spaces
  };
  const Case cases[] = {
      {R"j(["g", [["o", "−"], ["i", "x"]]])j", 20},                                   // a sign
      {R"j(["g", [["i", "a"], ["o", "−"], ["i", "b"]]])j", 30 + 2 * 4.4f},            // binary: 0.22 em
      {R"j(["g", [["i", "a"], ["o", "="], ["i", "b"]]])j", 30 + 2 * 5.6f},            // relation: 0.28 em
      {R"j(["g", [["o", "="], ["i", "b"]]])j", 20 + 2 * 5.6f},                        // relations always
      {R"j(["g", [["r", "("], ["o", "−"], ["i", "x"]]])j", 30},                       // after "(": a sign
      {R"j(["g", [["r", ")"], ["o", "−"], ["i", "x"]]])j", 30 + 2 * 4.4f},            // after ")": binary
      {R"j(["g", [["i", "a"], ["o", "="], ["o", "−"], ["i", "b"]]])j", 40 + 2 * 5.6f},  // after an operator
      {R"j(["g", [["p", ","], ["o", "+"], ["i", "b"]]])j", 30 + 3.4f},                // after punctuation
      {R"j(["g", [["s", 1], ["o", "+"], ["i", "b"]]])j", 20 + 20},                    // after a space
      {R"j(["g", [["i", "a"], ["o", "→"], ["i", "b"]]])j", 30 + 2 * 5.6f},            // an arrow is a relation
      {R"j(["g", [["i", "a"], ["o", "mod"], ["i", "b"]]])j", 50 + 2 * 5.6f},          // so is an operator word
      {R"j(["g", [["i", "a"], ["s", -0.17], ["i", "b"]]])j", 20 - 3.4f},              // negative space
  };
  for (const Case& c : cases) EXPECT_NEAR(set(c.group).width, c.width, 1e-4) << c.group;
  // Inside a script big spacing is off: operator gaps shrink to 0.6, the thin spaces do not.
  EXPECT_NEAR(set_script(R"j(["g", [["i", "a"], ["o", "−"], ["i", "b"]]])j").width, 21.3f + 2 * 0.132f * 14.2f, 1e-4);
  EXPECT_NEAR(set_script(R"j(["g", [["i", "a"], ["o", "="], ["i", "b"]]])j").width, 21.3f + 2 * 0.168f * 14.2f, 1e-4);
  EXPECT_NEAR(set_script(R"j(["g", [["p", ","], ["i", "b"]]])j").width, 14.2f + 0.17f * 14.2f, 1e-4);
  // An operator alone is not spaced: spacing is the group's.
  EXPECT_FLOAT_EQ(set(R"j(["o", "="])j").width, 10);
  EXPECT_FLOAT_EQ(set(R"j(["p", ","])j").width, 10);
}

TEST_F(Layout, FunctionNamesTakeAThinSpaceFromTheirNeighbours) {
  EXPECT_FLOAT_EQ(set(R"j(["g", [["r", "sin"], ["i", "θ"]]])j").width, 30 + 4 + 10);
  EXPECT_FLOAT_EQ(set(R"j(["g", [["i", "x"], ["r", "sin"]]])j").width, 10 + 4 + 30);
  EXPECT_FLOAT_EQ(set(R"j(["g", [["r", ")"], ["r", "cos"], ["r", "("]]])j").width, 10 + 4 + 30 + 10);
  // Digits and blanks make no word.
  EXPECT_FLOAT_EQ(set(R"j(["g", [["r", "atan2"], ["i", "θ"]]])j").width, 60);
  EXPECT_FLOAT_EQ(set(R"j(["g", [["r", "hull edges"], ["i", "n"]]])j").width, 110);
  EXPECT_FLOAT_EQ(set(R"j(["g", [["r", "x"], ["i", "θ"]]])j").width, 20);
}

TEST_F(Layout, ScriptsKernByTheirBaseAndPrimesSitClose) {
  // x²: one-letter base, kern 0.06 em; script at 14.2 (0.71 em), raised 0.42 em.
  FormulaBox x2 = set(R"j(["^", ["i", "x"], ["n", "2"]])j");
  EXPECT_NEAR(x2.width, 10 + 1.2f + 7.1f + 0.8f, 1e-4);
  EXPECT_FLOAT_EQ(texts(x2)[1]->size, 14.2f);
  EXPECT_NEAR(texts(x2)[1]->top_left.x, 11.2f, 1e-4);
  EXPECT_NEAR(baseline(*texts(x2)[1]), -8.4f, 1e-4);
  FormulaBox r2 = set(R"j(["^", ["i", "radius"], ["n", "2"]])j");
  EXPECT_NEAR(texts(r2)[1]->top_left.x, 60 + 0.4f, 1e-4);
  // A subscript below: 0.18 em at least, and 0.02 em in.
  FormulaBox x1 = set(R"j(["_", ["i", "x"], ["n", "1"]])j");
  EXPECT_NEAR(texts(x1)[1]->top_left.x, 10.4f, 1e-4);
  EXPECT_NEAR(baseline(*texts(x1)[1]), 3.6f, 1e-4);
  // A prime alone: 0.92 em, kern 0.17 em, no trailing 0.04 em.
  FormulaBox xp = set(R"j(["^", ["i", "x"], ["r", "′"]])j");
  EXPECT_NEAR(xp.width, 10 + 3.4f + 9.2f, 1e-4);
  EXPECT_NEAR(texts(xp)[1]->top_left.x, 13.4f, 1e-4);
  EXPECT_NEAR(baseline(*texts(xp)[1]), -1.2f, 1e-4);
  // A prime then "2": the rest is a superscript after the prime, with the narrow kern.
  FormulaBox yp2 = set(R"j(["^", ["i", "y"], ["g", [["r", "′"], ["n", "2"]]]])j");
  ASSERT_EQ(texts(yp2).size(), 3u);
  EXPECT_NEAR(texts(yp2)[2]->top_left.x, 22.6f + 0.4f, 1e-4);
  EXPECT_NEAR(yp2.width, 22.6f + 0.4f + 7.1f + 0.8f, 1e-4);
  // Both scripts on a tall base: the subscript drops until the gap between them is 0.12 em.
  FormulaBox both = set(R"j(["^_", ["f", ["n", "1"], ["n", "2"]], ["n", "1"], ["g", [["n", "2"], ["f", ["n", "1"], ["n", "2"]]]]])j");
  std::vector<const TextShape*> t = texts(both);
  const TextShape* sub = t.back();
  const float sub_top = baseline(*sub) - 0.74f * sub->size;
  float sup_bottom = -1e9f;
  for (size_t i = 2; i + 1 < t.size(); ++i) sup_bottom = std::max(sup_bottom, baseline(*t[i]) + 0.02f * t[i]->size);
  EXPECT_GE(sub_top - sup_bottom, 0.12f * 20 - 1e-3f);
}

TEST_F(Layout, FractionsSetTheirPartsSmallerOutsideDisplayStyle) {
  FormulaBox display = set(R"j(["f", ["n", "1"], ["n", "2"]])j");
  EXPECT_NEAR(display.width, 10 + 4.8f, 1e-4);
  EXPECT_FLOAT_EQ(texts(display)[0]->size, 20);
  // The numerator keeps the gap 0.16 em from the bar (bar centred 0.3 em up, 1.1 thick).
  const float bar_top = -6 - 0.55f;
  EXPECT_NEAR(bar_top - (baseline(*texts(display)[0]) + 0.4f), 3.2f, 1e-4);
  EXPECT_NEAR((baseline(*texts(display)[1]) - 0.74f * 20) - (-6 + 0.55f), 3.2f, 1e-4);

  FormulaBox text_style = set(R"j(["f", ["n", "1"], ["n", "2"]])j", 20, false);
  EXPECT_FLOAT_EQ(texts(text_style)[0]->size, 14.2f);
  EXPECT_NEAR(bar_top - (baseline(*texts(text_style)[0]) + 0.02f * 14.2f), 2.0f, 1e-4);
  // A fraction in a group of a display formula keeps display style; in a script it does not.
  EXPECT_FLOAT_EQ(texts(set(R"j(["g", [["f", ["n", "1"], ["n", "2"]]]])j"))[0]->size, 20);
  EXPECT_NEAR(texts(set(R"j(["^", ["i", "e"], ["f", ["n", "1"], ["n", "2"]]])j"))[1]->size, 0.71f * 14.2f, 1e-4);

  // Only an integer 0 takes the bar away; the width stays.
  auto bars = [](const FormulaBox& b) {
    size_t n = 0;
    for (const BoxShape& s : b.shapes) n += std::holds_alternative<FilledRect>(s);
    return n;
  };
  EXPECT_EQ(bars(display), 1u);
  EXPECT_EQ(bars(set(R"j(["f", ["n", "1"], ["n", "2"], 1])j")), 1u);
  EXPECT_EQ(bars(set(R"j(["f", ["n", "1"], ["n", "2"], "0"])j")), 1u);
  FormulaBox no_bar = set(R"j(["f", ["n", "1"], ["n", "2"], 0])j");
  EXPECT_EQ(bars(no_bar), 0u);
  EXPECT_FLOAT_EQ(no_bar.width, display.width);
}

TEST_F(Layout, RadicalsAndDelimitersGrowWithTheirContent) {
  FormulaBox rx = set(R"j(["q", ["i", "x"]])j");
  EXPECT_NEAR(rx.width, 12.4f + 10 + 3.2f, 1e-4);
  EXPECT_NEAR(rx.height, 10.8f + 3.2f + 1.2f, 1e-4);  // overbar, plus its stroke
  const auto* sign = std::get_if<Polyline>(&rx.shapes[0]);
  ASSERT_NE(sign, nullptr);
  EXPECT_FLOAT_EQ(sign->points[0].x, 0);
  FormulaBox tall = set(R"j(["q", ["f", ["n", "1"], ["f", ["n", "2"], ["n", "3"]]]])j");
  EXPECT_GT(tall.height, rx.height + 10);
  EXPECT_GT(tall.depth, rx.depth + 10);
  // An index wider than 0.35 of the sign pushes the sign right by the excess.
  FormulaBox cube = set(R"j(["q", ["i", "x"], ["n", "123"]])j");  // index at 10.082
  EXPECT_NEAR(std::get<Polyline>(cube.shapes[1]).points[0].x, 1.5f * 10.082f - 0.35f * 12.4f, 1e-3);
  EXPECT_NEAR(std::get<Polyline>(set(R"j(["q", ["i", "x"], ["n", "3"]])j").shapes[1]).points[0].x,
              0.5f * 10.082f - 0.35f * 12.4f, 1e-3);

  // Short bodies keep glyph delimiters with 0.04 em gaps; tall ones get stroked ones.
  FormulaBox short_d = set(R"j(["d", "(", ")", ["i", "x"]])j");
  EXPECT_NEAR(short_d.width, 30 + 1.6f, 1e-4);
  EXPECT_EQ(count_polylines(short_d, 17), 0u);
  FormulaBox tall_d = set(R"j(["d", "(", ")", ["f", ["n", "1"], ["n", "2"]]])j");
  EXPECT_EQ(count_polylines(tall_d, 17), 2u);
  EXPECT_NEAR(tall_d.width, 9 + 2 + 14.8f + 2 + 9, 1e-4);
  FormulaBox taller_d = set(R"j(["d", "[", "]", ["f", ["f", ["n", "1"], ["n", "2"]], ["n", "2"]]])j");
  FormulaBox taller_body = set(R"j(["f", ["f", ["n", "1"], ["n", "2"]], ["n", "2"]])j");
  EXPECT_NEAR(taller_d.height, taller_body.height + 1.6f, 1e-4);
  EXPECT_NEAR(taller_d.depth, taller_body.depth + 1.6f, 1e-4);
  // An empty side is 0.05 em; a delimiter without a stroked form stays its glyph.
  EXPECT_NEAR(set(R"j(["d", "", ")", ["i", "x"]])j").width, 1 + 0.8f + 10 + 0.8f + 10, 1e-4);
  FormulaBox angle = set(R"j(["d", "<", ">", ["f", ["n", "1"], ["n", "2"]]])j");
  EXPECT_EQ(texts(angle).front()->text, "<");
  EXPECT_FLOAT_EQ(texts(angle).front()->size, 20);
  EXPECT_EQ(count_polylines(set(R"j(["d", "{", "}", ["f", ["n", "1"], ["n", "2"]]])j"), 49), 2u);
}

TEST_F(Layout, LargeOperatorsStackInDisplayAndSetLimitsAsideOtherwise) {
  FormulaBox sum = set(R"j(["L", "∑", ["i", "i"], null])j");
  ASSERT_EQ(texts(sum).size(), 2u);
  EXPECT_FLOAT_EQ(texts(sum)[0]->size, 29);  // 1.45 em
  const TextShape* limit = texts(sum)[1];
  EXPECT_FLOAT_EQ(limit->size, 14.2f);
  EXPECT_NEAR(limit->top_left.x, (14.5f - 7.1f) / 2, 1e-4);  // centred under the symbol
  EXPECT_NEAR(sum.width, 14.5f + 2, 1e-4);

  FormulaBox side = set(R"j(["L", "∑", ["i", "i"], null])j", 20, false);
  EXPECT_FLOAT_EQ(texts(side)[0]->size, 22);  // 1.1 em
  EXPECT_NEAR(texts(side)[1]->top_left.x, 11, 1e-4);  // at the symbol's right

  FormulaBox integral = set(R"j(["L", "∫", ["n", "0"], ["n", "1"]])j");
  EXPECT_FLOAT_EQ(texts(integral)[0]->size, 35);  // 1.75 em, limits aside even in display
  EXPECT_NEAR(texts(integral)[2]->top_left.x, 17.5f - 3.6f, 1e-4);  // lower limit tucked in

  FormulaBox min = set(R"j(["L", "min", ["i", "x"], null])j", 20, false);
  EXPECT_NEAR(texts(min)[1]->top_left.x, (30 - 7.1f) / 2, 1e-4);  // stacked in every style

  // Scripts on an "L" base are its limits, replacing the node's own.
  FormulaBox scripted = set(R"j(["_", ["L", "∑", ["n", "9"], null], ["i", "i"]])j");
  EXPECT_FLOAT_EQ(scripted.width, sum.width);
  EXPECT_FLOAT_EQ(scripted.depth, sum.depth);
  EXPECT_EQ(texts(scripted)[1]->text, "i");
}

TEST_F(Layout, MatricesCentreOnTheAxisAndStretchTheirDelimiters) {
  FormulaBox m = set(R"j(["m", [[["i", "a"], ["i", "b"]], [["i", "c"], ["i", "d"]]], "(", ")", "c"])j");
  EXPECT_NEAR(m.width, 10 + 16 + 10 + 2 * 9 + 2 * 3.6f, 1e-4);
  EXPECT_EQ(count_polylines(m, 17), 2u);
  EXPECT_FLOAT_EQ(set(R"j(["m", [[["i", "a"], ["i", "b"]]], "", "", "r"])j").width, 36);  // "r" centres
  EXPECT_FLOAT_EQ(set(R"j(["m", [[["i", "a"], ["i", "b"]]], "", "", "l"])j").width, 40);
  EXPECT_FLOAT_EQ(set(R"j(["m", [[["i", "a"], ["i", "b"], ["i", "c"]]], "", "", "rl"])j").width, 50);
  EXPECT_FLOAT_EQ(set(R"j(["m", [[["i", "a"]]], "", ""])j").width, 10);
  // A short second row leaves its cell empty; the column keeps the first row's width.
  FormulaBox ragged = set(R"j(["m", [[["i", "a"], ["i", "bbb"]], [["i", "c"]]], "", ""])j");
  EXPECT_FLOAT_EQ(ragged.width, 10 + 16 + 30);
  EXPECT_EQ(texts(ragged).size(), 3u);
  // Right-aligned even columns: "c" under "aaa" ends where it ends.
  FormulaBox rl = set(R"j(["m", [[["i", "aaa"], ["i", "b"]], [["i", "c"], ["i", "d"]]], "", "", "rl"])j");
  EXPECT_FLOAT_EQ(texts(rl)[2]->top_left.x, 20);
  FormulaBox empty = set(R"j(["m", [], "", ""])j");
  EXPECT_FLOAT_EQ(empty.width, 0);
  EXPECT_FLOAT_EQ(empty.height, 6);
  EXPECT_FLOAT_EQ(empty.depth, 0);
}

TEST_F(Layout, AccentsCentreOverTheirBodyAndLeanWithALetter) {
  auto first_x = [](const FormulaBox& b) {
    for (const BoxShape& s : b.shapes)
      if (auto* p = std::get_if<Polyline>(&s)) return p->points[0].x;
    return -1.0f;
  };
  EXPECT_NEAR(first_x(set(R"j(["a", "hat", ["i", "x"]])j")), 5 + 1.6f - 4.5f, 1e-4);
  EXPECT_NEAR(first_x(set(R"j(["a", "hat", ["g", [["i", "A"], ["i", "B"]]]])j")), 10 - 9, 1e-4);
  EXPECT_EQ(count_polylines(set(R"j(["a", "tilde", ["i", "x"]])j"), 13), 1u);
  EXPECT_EQ(count_polylines(set(R"j(["a", "", ["i", "x"]])j"), 13), 1u);
  FormulaBox dots = set(R"j(["a", "ddot", ["i", "x"]])j");
  size_t circles = 0;
  for (const BoxShape& s : dots.shapes) circles += std::holds_alternative<FilledCircle>(s);
  EXPECT_EQ(circles, 2u);
  EXPECT_NEAR(dots.height, 10.8f + 2 + 4.4f, 1e-4);
  EXPECT_FLOAT_EQ(dots.width, 10);
}

TEST_F(Layout, CheckFormulaReportsEmptyFormulasAndMissingGlyphs) {
  auto err = [&](std::string_view t) {
    auto r = check_formula(fonts, tree(t), 21);
    return r ? std::string("ok") : r.error();
  };
  EXPECT_EQ(err(R"j(["g", []])j"), "empty or not finite: 0 x 0+0");
  EXPECT_EQ(err(R"j(["s", -1])j"), "empty or not finite: -21 x 0+0");
  EXPECT_EQ(err(R"j(["g", [["i"]]])j"), "i: text");
  EXPECT_EQ(err(R"j(["g", [["i", "x"], ["o", "\ue000"]]])j"), "no glyph for U+E000 in math");
  EXPECT_EQ(err(R"j(["f", ["i", "\uf8ff"], ["n", "2"]])j"), "no glyph for U+F8FF in math-it");
  auto ok = check_formula(fonts, tree(R"j(["g", [["i", "x"], ["o", "="], ["n", "1"]]])j"), 21);
  ASSERT_TRUE(ok);
  EXPECT_NEAR(ok->width, 31.5f + 2 * 0.28f * 21, 1e-4);
  EXPECT_NEAR(ok->height, 0.74f * 21, 1e-4);
}

// Every length is a fixed fraction of the size (the stroke floors lie below these sizes).
TEST_F(Layout, DoublingTheSizeDoublesEveryBox) {
  const char* trees[] = {
      R"j(["g", [["i", "L"], ["o", "="], ["L", "∑", ["g", [["i", "i"], ["o", "="], ["n", "1"]]], ["i", "n"]], ["d", "|", "|", ["g", [["_", ["i", "P"], ["i", "i"]], ["o", "−"], ["i", "Q"]]]]]])j",
      R"j(["g", [["i", "L"], ["o", "="], ["q", ["g", [["^", ["i", "d"], ["n", "2"]], ["o", "−"], ["^", ["i", "r"], ["n", "2"]]]], ["n", "3"]], ["p", ","], ["s", 1.0], ["r", "sin"], ["i", "θ"]]])j",
      R"j(["g", [["m", [[["i", "a"], ["i", "b"]], [["i", "c"], ["f", ["i", "d"], ["n", "2"]]]], "(", ")"], ["a", "vec", ["i", "v"]], ["^_", ["i", "x"], ["n", "1"], ["r", "′"]]]])j",
  };
  for (const char* t : trees) {
    for (bool display : {true, false}) {
      FormulaBox a = set(t, 40, display), b = set(t, 80, display);
      EXPECT_NEAR(b.width, 2 * a.width, 1e-3) << t;
      EXPECT_NEAR(b.height, 2 * a.height, 1e-3) << t;
      EXPECT_NEAR(b.depth, 2 * a.depth, 1e-3) << t;
      ASSERT_EQ(a.shapes.size(), b.shapes.size());
      for (size_t i = 0; i < a.shapes.size(); ++i) {
        if (auto* ta = std::get_if<TextShape>(&a.shapes[i])) {
          const auto& tb = std::get<TextShape>(b.shapes[i]);
          EXPECT_NEAR(tb.top_left.x, 2 * ta->top_left.x, 1e-3);
          EXPECT_NEAR(tb.top_left.y, 2 * ta->top_left.y, 1e-3);
        }
      }
    }
  }
}

}  // namespace
}  // namespace ov
