// Breaking a wide formula into lines at its 1-em spaces, and shrinking what still does not
// fit. Fake metrics (fake_fonts.h): at size 20 the identifier "xxxxxxxxxx" is 100 wide.
#include <gtest/gtest.h>

#include "fake_fonts.h"
#include "typeset/formula_widgets.h"

namespace ov {
namespace {

using testing_fonts::FakeFonts;
using testing_fonts::tree;

constexpr const char* WORD = R"j(["i", "xxxxxxxxxx"])j";

// A group of the elements, each "W" standing for the 100-wide identifier.
Json group(std::initializer_list<const char*> elements) {
  std::string text = R"j(["g", [)j";
  bool first = true;
  for (const char* e : elements) {
    if (!first) text += ", ";
    first = false;
    text += std::string_view(e) == "W" ? WORD : e;
  }
  return tree(text + "]]");
}

std::vector<float> widths(const std::vector<FormulaBox>& lines) {
  std::vector<float> out;
  for (const FormulaBox& b : lines) out.push_back(b.width);
  return out;
}

class Lines : public ::testing::Test {
 protected:
  FakeFonts fonts;
  TypesetContext ctx{fonts};
};

TEST_F(Lines, AFormulaThatFitsIsOneLine) {
  const Json f = group({"W", R"j(["s", 1.0])j", "W"});
  EXPECT_EQ(widths(formula_lines(ctx, f, 20, 220)), std::vector<float>{220});
}

TEST_F(Lines, WideFormulasBreakGreedilyAtTheirOneEmSpacesOnly) {
  const char* br = R"j(["s", 1.0])j";
  const Json f = group({"W", br, "W", br, "W"});
  // Two chunks and the joining space fit in 250; the third goes to a line of its own.
  EXPECT_EQ(widths(formula_lines(ctx, f, 20, 250)), (std::vector<float>{220, 100}));
  EXPECT_EQ(widths(formula_lines(ctx, f, 20, 219)), (std::vector<float>{100, 100, 100}));
  // A break space that would start a chunk stays in it: the first line keeps its lead.
  const Json lead = group({br, "W", br, "W"});
  EXPECT_EQ(widths(formula_lines(ctx, lead, 20, 200)), (std::vector<float>{120, 100}));
  // Two break spaces in a row: the second starts the next chunk.
  const Json twice = group({"W", br, br, "W"});
  EXPECT_EQ(widths(formula_lines(ctx, twice, 20, 150)), (std::vector<float>{100, 120}));
  // Narrower spaces never break: the one line shrinks instead, not below 0.7 of its size.
  const Json thin = group({"W", R"j(["s", 0.28])j", "W", R"j(["s", 0.25])j", "W"});
  auto shrunk = formula_lines(ctx, thin, 20, 300);
  ASSERT_EQ(shrunk.size(), 1u);
  EXPECT_NEAR(shrunk[0].width, 300, 1e-3);
  auto floor = formula_lines(ctx, thin, 20, 100);
  ASSERT_EQ(floor.size(), 1u);
  EXPECT_NEAR(floor[0].width, 0.7f * 310.6f, 1e-3);  // cut by the widget's clip
  // A formula that is not a group is one chunk.
  EXPECT_EQ(formula_lines(ctx, tree(WORD), 20, 50).size(), 1u);
}

TEST_F(Lines, ALineWiderThanTheAreaShrinksToFit) {
  const char* br = R"j(["s", 1.0])j";
  const Json f = group({"W", "W", "W", br, "W"});
  auto lines = formula_lines(ctx, f, 20, 250);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0].width, 250, 1e-3);
  EXPECT_FLOAT_EQ(lines[1].width, 100);
}

TEST_F(Lines, ConditionsShrinkToFitButNotBelowThreeQuarters) {
  const Json c = group({"W", R"j(["o", "≠"])j", R"j(["n", "0"])j"});
  // A whole condition is at its own base size: relations keep their full 0.28 em.
  const float full = condition_box(ctx, c, 20, 1000).width;
  EXPECT_NEAR(full, 120 + 2 * 0.28f * 20, 1e-3);
  EXPECT_NEAR(condition_box(ctx, c, 20, 100).width, 100, 1e-3);
  EXPECT_NEAR(condition_box(ctx, c, 20, 50).width, 0.75f * full, 1e-3);
}

}  // namespace
}  // namespace ov
