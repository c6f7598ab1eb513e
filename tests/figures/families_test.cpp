// The families that solve nothing, from small hand-made answers; and the grid's arithmetic.
#include <gtest/gtest.h>

#include "figures/internal/families.h"
#include "figure_checks.h"

namespace ov::figures {
namespace {

// The parse result is dereferenced without a check, so pass only literals that are valid JSON.
Json parse(std::string_view text) { return *json_parse(text); }

// Keeps the input's declaration beside the context, because the context's input infos hold a
// pointer to it and the two must live equally long.
struct PlaneFixture {
  InputSpec spec;
  FigureContext ctx;
};

// A matrix input X of points (and whatever outputs the case adds).
PlaneFixture plane_context(std::string rows, Outputs outputs) {
  PlaneFixture f;
  f.spec.symbol = "X";
  f.spec.kind = "number";
  f.spec.type = InputType::Matrix;
  f.ctx.outputs = std::move(outputs);
  f.ctx.inputs = {{"X", InputValue::of_text(std::move(rows))}};
  return f;
}

// Stores the address of `f.spec`, so call it on the fixture in its final place, after
// `plane_context` has returned: a fixture copied or moved later would still point into the old
// one.
void link_spec(PlaneFixture& f) {
  InputInfo info;
  info.spec = &f.spec;
  info.symbol = "X";
  info.type = InputType::Matrix;
  f.ctx.input_infos = {info};
}

TEST(PlanePoints, ThreePointsOnOneScale) {
  PlaneFixture f = plane_context("0 0; 4 0; 0 3", {{"n", "", "", parse("3")}});
  link_spec(f);
  MaybeBody body = plane_points_figure(f.ctx);
  ASSERT_TRUE(body);
  EXPECT_EQ(body->title, "The points of X in the plane");
  EXPECT_EQ(body->caption, "The 3 rows of X as points (first column across, second up).");
  // One scale serves both axes: 4 units across span 400.9 - 199.1 = 201.8 pixels and 3 units up
  // span 236.6 - 85.4 = 151.2, about 50.4 a unit each way. SVG's y grows downwards, so the point
  // at height 3 has the smaller cy.
  for (const char* dot : {"cx=\"199.1\" cy=\"236.6\"", "cx=\"400.9\" cy=\"236.6\"", "cx=\"199.1\" cy=\"85.4\""})
    EXPECT_NE(body->body.find(std::string("<circle class=\"ovp-d\" ") + dot), std::string::npos) << dot;
  EXPECT_NE(body->body.find(">First column<"), std::string::npos);
  std::vector<Figure> list;
  svg_document("", "points", list, body);
  EXPECT_TRUE(test::well_formed_xml(list.at(0).svg));
}

// `cls` holds one label per row of X; its two distinct labels call for a second dot class,
// `ovp-d2`.
TEST(PlanePoints, LabelsColourThePointsAndHullsAreSquares) {
  PlaneFixture f = plane_context("0 0; 4 0; 0 3", {{"cls", "", "", parse(R"(["a","b","a"])")},
                                                   {"hull", "", "", parse("[[0,0],[4,0],[0,3]]")}});
  link_spec(f);
  MaybeBody body = plane_points_figure(f.ctx);
  ASSERT_TRUE(body);
  EXPECT_NE(body->body.find("ovp-d2"), std::string::npos);
  EXPECT_NE(body->body.find(">cls a<"), std::string::npos);
  EXPECT_EQ(body->caption, "The 3 rows of X as points (first column across, second up), coloured by cls. "
                           "Squares: hull (3 points).");
}

TEST(ListFigure, AgainstAndEntries) {
  FigureContext against;
  // The same `t` serves both cases and only `y` differs: 0, 0.5, 2, 4.5 is plotted against `t`,
  // while the whole numbers 0, 1, 4, 9 below are shown entry by entry.
  against.outputs = {{"t", "", "", parse("[0,1,2,3]")}, {"y", "", "", parse("[0,0.5,2,4.5]")}};
  MaybeBody a = list_figure(against);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->title, "y against t");  // symbols keep their case
  EXPECT_EQ(a->caption, "The computed y plotted against t (4 points, from your inputs).");
  FigureContext entries;
  entries.outputs = {{"t", "", "", parse("[0,1,2,3]")}, {"y", "", "", parse("[0,1,4,9]")}};
  MaybeBody e = list_figure(entries);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->title, "The computed t, y");
  EXPECT_EQ(e->caption, "Every entry of t, y as computed for your inputs (4 entries, t first: 0, 1, 2, 3).");
  // A lone list of one entry gives no figure.
  FigureContext none;
  none.outputs = {{"t", "", "", parse("[1]")}};
  EXPECT_FALSE(list_figure(none));
}

TEST(Grid, SidesAndEvenPicks) {
  // The pairs 24/25 and 200/202 sit on either side of a step in the side; 202 and 100000 share the
  // side 11.
  struct Case {
    uint64_t k, side;
  } cases[] = {{24, 4}, {25, 5}, {100, 7}, {200, 10}, {202, 11}, {100000, 11}};
  for (const Case& c : cases) EXPECT_EQ(grid_side(c.k), c.side) << c.k;
  // The first and last values are kept, with the middle one between them; asking for more than
  // there are returns the list as it is, with no repeats.
  EXPECT_EQ(pick_evenly({1, 2, 3, 4, 5}, 3), (std::vector<double>{1, 3, 5}));
  EXPECT_EQ(pick_evenly({1, 2}, 5), (std::vector<double>{1, 2}));
}

TEST(SideBySide, GroupsByUnit) {
  FigureContext ctx;
  // `area` comes first but is alone in its unit; `a` and `b` share m, so theirs is the axis
  // checked.
  ctx.outputs = {{"area", "m^2", "", parse("4")}, {"a", "m", "", parse("2")}, {"b", "m", "", parse("3")}};
  MaybeBody body = side_by_side_figure(ctx, 2);
  ASSERT_TRUE(body);
  EXPECT_NE(body->body.find("Value (m)"), std::string::npos);
  // With a single value, a second argument of 2 gives no figure and 1 gives one, titled by the
  // output's meaning rather than its symbol.
  FigureContext one;
  one.outputs = {{"area", "", "area of the circle", parse("4")}};
  EXPECT_FALSE(side_by_side_figure(one, 2));
  ASSERT_TRUE(side_by_side_figure(one, 1));
  EXPECT_EQ(side_by_side_figure(one, 1)->title, "The computed area of the circle");
}

}  // namespace
}  // namespace ov::figures
