// The polygon procedures through `run`: every case of data/polygons_cases.txt (made by
// data/gen_plane_polygon_cases.py from data/plane_polygon_reference.py, a plain-Python rendering
// of the procedures and their checks, run once with CPython 3.12) gives the same outcome, the
// same rounded outputs in the same order, the same refusal text and the very same residual.
#include <gtest/gtest.h>

#include "case_table.h"
#include "tests/geometry/solve_rows.h"
#include "tests/geometry/wrong_answers.h"
#include "base/json.h"
#include "geometry/internal/run.h"

namespace ov {
namespace {

TEST(Polygons, TableFromReference) { testing::expect_case_table("polygons_cases.txt", testing::Residuals::Exact); }

ProcInputs points(std::vector<double> xy) {
  ProcInputs in;
  in.set("points", ProcInput::of_vector(std::move(xy)));
  return in;
}

// Pick's check counts each edge's lattice points as a gcd: an edge 10^15 long answers at once.
TEST(Polygons, PickLongEdgeAnswersAtOnce) {
  ProcResult r = run("pick_lattice_points", points({0, 0, 1e15, 0, 0, 1}));
  ASSERT_EQ(r.kind, ProcResult::Kind::Outputs);
  EXPECT_EQ(json_write(r.outputs[1].second), "1000000000000002");
  EXPECT_EQ(json_write(r.outputs[2].second), "0");
  EXPECT_EQ(r.residual, 0.0);
}

// A straight vertex on a slanted edge: its angle is 180 within rounding, and the check's own
// measure of it (atan2 of |cross| and dot) agrees, so the right answer is shown.
TEST(Polygons, StraightVertexOnASlantedEdge) {
  ProcResult r = run("polygon_interior_angles", points({0, 0, 1, 1, 2, 2, 2, 0}));
  ASSERT_EQ(r.kind, ProcResult::Kind::Outputs);
  EXPECT_EQ(json_write(r.outputs[0].second), "[45.0,180.0,45.0,90.0]");
  EXPECT_LE(r.residual, 1e-9);
}

// Each capability end to end through the engine: its worked example, a refusal and a missing
// input; then the answers that once went wrong: a lattice edge a thousand billion long, the unit
// square far from the origin (refused as of zero area), and side counts out of bounds.
const testing::SolveRow SOLVE_ROWS[] = {
    {R"({"key":"polygon_centroid","inputs":{"points":"0 0, 4 0, 4 2, 0 2"}})",
     "SOLVED", R"([["cx",2.0,""],["cy",1.0,""]])"},
    {R"({"key":"polygon_centroid","inputs":{"points":"0 0, 2 2, 2 0, 0 2"}})",
     "INVALID_INPUT", R"(Centroid of a polygon: points: the polygon is not simple (edges 1 and 3 meet).)"},
    {R"({"key":"polygon_centroid","inputs":{}})",
     "NEEDS_INPUT", R"(polygon_centroid needs points)"},
    {R"({"key":"polygon_interior_angles","inputs":{"points":"0 0, 4 0, 4 4, 0 4"}})",
     "SOLVED", R"([["angles",[90.0,90.0,90.0,90.0],""],["angle_sum",360.0,""],["reflex_vertices",0,""]])"},
    {R"({"key":"polygon_interior_angles","inputs":{"points":"0 0, 2 0, 1 0"}})",
     "INVALID_INPUT", R"(Interior angles of a polygon from its vertices: points: the polygon is not simple (an edge doubles back).)"},
    {R"({"key":"polygon_interior_angles","inputs":{}})",
     "NEEDS_INPUT", R"(polygon_interior_angles needs points)"},
    {R"({"key":"polygon_is_convex","inputs":{"points":"0 0, 4 0, 4 4, 2 1, 0 4"}})",
     "SOLVED", R"([["convex","no",""]])"},
    {R"({"key":"polygon_is_convex","inputs":{"points":"0 0, 1 0, 0 0, 0 1"}})",
     "INVALID_INPUT", R"(Is a polygon convex?: points: a vertex is repeated.)"},
    {R"({"key":"polygon_is_convex","inputs":{}})",
     "NEEDS_INPUT", R"(polygon_is_convex needs points)"},
    {R"({"key":"pick_lattice_points","inputs":{"points":"0 0, 4 0, 4 3, 0 3"}})",
     "SOLVED", R"([["area",12.0,""],["boundary_points",14,""],["interior_points",6,""]])"},
    {R"({"key":"pick_lattice_points","inputs":{"points":"0 0, 2.5 0, 0 2"}})",
     "INVALID_INPUT", R"(Pick's theorem: lattice points of a polygon: Pick's theorem needs integer (lattice) coordinates.)"},
    {R"({"key":"pick_lattice_points","inputs":{}})",
     "NEEDS_INPUT", R"(pick_lattice_points needs points)"},
    {R"({"key":"regular_polygon_angles","inputs":{"n":6}})",
     "SOLVED", R"([["interior_angle",120.0,""],["exterior_angle",60.0,""],["interior_sum",720.0,""],["diagonals",9,""]])"},
    {R"({"key":"regular_polygon_angles","inputs":{"n":2}})",
     "INVALID_INPUT", R"(n: must be at least 3, got 2.)"},
    {R"({"key":"regular_polygon_angles","inputs":{}})",
     "NEEDS_INPUT", R"(regular_polygon_angles needs n)"},
    {R"({"key":"polygon_area","inputs":{"points":"0 0, 4 0, 4 3, 0 3"}})",
     "SOLVED", R"([["area",12.0,""],["perimeter",14.0,""],["orientation","counterclockwise",""]])"},
    {R"({"key":"polygon_area","inputs":{"points":"0 0, 2 2, 2 0, 0 2"}})",
     "INVALID_INPUT", R"(Polygon from vertices: area, perimeter, orientation: points: the polygon is not simple (edges 1 and 3 meet).)"},
    {R"({"key":"polygon_area","inputs":{}})",
     "NEEDS_INPUT", R"(polygon_area needs points)"},
    {R"({"key":"regular_polygon_measures","inputs":{"n":6,"side":4}})",
     "SOLVED", R"([["area",41.5692193817,""],["perimeter",24.0,""],["apothem",3.46410161514,""],["circumradius",4.0,""]])"},
    {R"({"key":"regular_polygon_measures","inputs":{"n":6,"side":-4}})",
     "INVALID_INPUT", R"(Regular polygon: area, perimeter, apothem, circumradius: side must be positive.)"},
    {R"({"key":"regular_polygon_measures","inputs":{"n":6}})",
     "NEEDS_INPUT", R"(regular_polygon_measures needs side)"},
    {R"({"key":"pick_lattice_points","inputs":{"points":"0 0, 1e15 0, 0 1"}})",
     "SOLVED", R"([["area",500000000000000.0,""],["boundary_points",1000000000000002,""],["interior_points",0,""]])"},
    {R"({"key":"polygon_area","inputs":{"points":"1e8 1e8, 100000001 1e8, 100000001 100000001, 1e8 100000001"}})",
     "SOLVED", R"([["area",1.0,""],["perimeter",4.0,""],["orientation","counterclockwise",""]])"},
    {R"({"key":"regular_polygon_angles","inputs":{"n":2.5}})",
     "INVALID_INPUT", R"(n: expected a whole number written exactly, got 2.5.)"},
    {R"({"key":"regular_polygon_measures","inputs":{"n":201,"side":4}})",
     "INVALID_INPUT", R"(n: must be at most 200, got 201.)"},
};

TEST(Polygons, WorkedExamplesRefusalsAndMissingInputs) {
  for (const testing::SolveRow& row : SOLVE_ROWS) testing::expect_solve_row(row);
}

// Each check fails an answer with any one output wrong: a number in its fifth digit, a count by
// one, an angle of the list, or the other word.
TEST(Polygons, ChecksFailWrongAnswers) {
  const std::map<std::string, std::string> other = {
      {"yes", "no"}, {"no", "yes"}, {"counterclockwise", "clockwise"}, {"clockwise", "counterclockwise"}};
  testing::expect_checks_catch_wrong_answers("polygon_area", points({0, 0, 4, 0, 4, 4, 2, 1, 0, 4}), other);
  testing::expect_checks_catch_wrong_answers("polygon_is_convex", points({0, 0, 4, 0, 4, 4, 2, 1, 0, 4}), other);
  testing::expect_checks_catch_wrong_answers("polygon_is_convex", points({0, 0, 4, 0, 4, 4, 0, 4}), other);
  testing::expect_checks_catch_wrong_answers("pick_lattice_points", points({0, 0, 5, 0, 0, 5}));
  testing::expect_checks_catch_wrong_answers("polygon_interior_angles", points({0, 0, 4, 0, 4, 4, 2, 1, 0, 4}));
  testing::expect_checks_catch_wrong_answers("polygon_centroid", points({0, 0, 6, 0, 6, 6, 0, 3}));
  ProcInputs heptagon;
  heptagon.set("n", ProcInput::of_integer(7));
  testing::expect_checks_catch_wrong_answers("regular_polygon_angles", heptagon);
  heptagon.set("side", ProcInput::of_number(3));
  testing::expect_checks_catch_wrong_answers("regular_polygon_measures", heptagon);
}

}  // namespace
}  // namespace ov
