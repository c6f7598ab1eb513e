// The solid coordinate geometry procedures: every case of the table made by
// data/gen_space_cases.py (a plain-Python rendering of the procedures and their checks, run
// once with CPython 3.12) through `run`; each capability end to end through the engine; and
// the properties a table cannot show at a glance.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "geometry/internal/run.h"
#include "tests/geometry/case_table.h"
#include "tests/geometry/solve_rows.h"

namespace ov {
namespace {

// Checks procedures on points, lines and planes in space at two levels: `run` takes named inputs
// straight to a procedure, while ROWS holds JSON requests with the outcome and text expected back.
// The tests that call `run` fill a ProcInputs, assert that the result kind is Outputs, and only
// then read outputs by position. A refusal is a result kind as well, so it is compared like any
// other value. Inputs are built in local variables and ROWS is constant, so no test here hands
// state to another.
TEST(SolidCoordinate, TableFromReference) {
  testing::expect_case_table("solid_coordinate_cases.txt", testing::Residuals::Exact);
}

// A row is the request, the outcome and the expected text: name, value and an empty string for
// each output when SOLVED, otherwise the message. For the point (1, 2, 3) and the plane 2x - y +
// 2z - 3 = 0, the left side is 2 - 2 + 6 - 3 = 3 and the normal has length 3, so the distance is 1
// and the foot is (1/3, 7/3, 7/3). The rows with -0 and -0.0 pin that a negative zero counts as
// zero.
const testing::SolveRow ROWS[] = {
    {R"({"key":"plane_through_points","inputs":{"points":"1 0 0, 0 1 0, 0 0 1"}})",
     "SOLVED", R"([["a",0.57735026919,""],["b",0.57735026919,""],["c",0.57735026919,""],["d",-0.57735026919,""]])"},
    {R"({"key":"plane_through_points","inputs":{"points":"0 0 0, 1 1 1, 2 2 2"}})",
     "INVALID_INPUT", R"(Plane through three points: the three points are collinear: they do not determine a plane.)"},
    {R"({"key":"plane_through_points","inputs":{}})", "NEEDS_INPUT", R"(plane_through_points needs points)"},
    {R"({"key":"point_plane_distance","inputs":{"px":1,"py":2,"pz":3,"a":2,"b":-1,"c":2,"d":-3}})",
     "SOLVED", R"([["distance",1.0,""],["fx",0.333333333333,""],["fy",2.33333333333,""],["fz",2.33333333333,""]])"},
    {R"({"key":"point_plane_distance","inputs":{"px":1,"py":2,"pz":3,"a":0,"b":-0.0,"c":0,"d":-3}})",
     "INVALID_INPUT", R"(Distance from a point to a plane: plane: a, b, c must not all be 0.)"},
    {R"({"key":"point_plane_distance","inputs":{"px":1,"py":2,"pz":3,"a":2,"b":-1,"c":2}})",
     "NEEDS_INPUT", R"(point_plane_distance needs d)"},
    {R"({"key":"line_plane_intersection","inputs":{"x0":1,"y0":0,"z0":0,"dx":1,"dy":2,"dz":3,"a":1,"b":1,"c":1,"d":-7}})",
     "SOLVED", R"([["x",2.0,""],["y",2.0,""],["z",3.0,""],["t",1.0,""]])"},
    {R"({"key":"line_plane_intersection","inputs":{"x0":0,"y0":0,"z0":0,"dx":1,"dy":-1,"dz":0,"a":1,"b":1,"c":1,"d":-7}})",
     "INVALID_INPUT", R"(Intersection of a line and a plane: the line is parallel to the plane (or lies in it): no single intersection point.)"},
    {R"({"key":"line_plane_intersection","inputs":{"x0":1,"y0":0,"z0":0,"a":1,"b":1,"c":1,"d":-7}})",
     "NEEDS_INPUT", R"(line_plane_intersection needs dx, dy, dz)"},
    {R"({"key":"angle_between_planes","inputs":{"a1":0,"b1":0,"c1":1,"a2":1,"b2":0,"c2":1}})",
     "SOLVED", R"([["angle",45.0,""]])"},
    {R"({"key":"angle_between_planes","inputs":{"a1":0,"b1":0,"c1":0,"a2":1,"b2":0,"c2":1}})",
     "INVALID_INPUT", R"(Angle between two planes: a plane's normal (a, b, c) must not be zero.)"},
    {R"({"key":"angle_between_planes","inputs":{"a1":0,"b1":0,"c1":1,"a2":1,"b2":0}})",
     "NEEDS_INPUT", R"(angle_between_planes needs c2)"},
    {R"({"key":"skew_lines_distance","inputs":{"p1":"0 0 0","d1":"1 0 0","p2":"0 1 1","d2":"0 1 0"}})",
     "SOLVED", R"([["distance",1.0,""],["parallel","no",""]])"},
    {R"({"key":"skew_lines_distance","inputs":{"p1":"0 0 0","d1":"-0 0 0","p2":"0 1 1","d2":"0 1 0"}})",
     "INVALID_INPUT", R"(Distance between two lines in space (skew or parallel): a direction vector is zero.)"},
    {R"({"key":"skew_lines_distance","inputs":{"p1":"0 0 0","d1":"1 0 0","p2":"0 1 1"}})",
     "NEEDS_INPUT", R"(skew_lines_distance needs d2)"},
    {R"({"key":"triangle_area_3d","inputs":{"points":"1 0 0, 0 2 0, 0 0 3"}})",
     "SOLVED", R"([["area",3.5,""],["perimeter",9.00389691313,""]])"},
    {R"({"key":"triangle_area_3d","inputs":{"points":"0 0 0, 1 1 1, 2 2 2"}})",
     "INVALID_INPUT", R"(Triangle in space: area and perimeter from vertices: the three points are collinear.)"},
    {R"({"key":"triangle_area_3d","inputs":{}})", "NEEDS_INPUT", R"(triangle_area_3d needs points)"},
    {R"({"key":"tetrahedron_measures","inputs":{"points":"0 0 0, 1 0 0, 0 1 0, 0 0 1"}})",
     "SOLVED", R"([["volume",0.166666666667,""],["surface_area",2.36602540378,""]])"},
    {R"({"key":"tetrahedron_measures","inputs":{"points":"0 0 0, 1 0 0, 0 1 0, 1 1 0"}})",
     "INVALID_INPUT", R"(Tetrahedron from four vertices: volume and surface area: the four points are coplanar: they do not form a tetrahedron.)"},
    {R"({"key":"tetrahedron_measures","inputs":{}})", "NEEDS_INPUT", R"(tetrahedron_measures needs points)"},
    {R"({"key":"sphere_four_points","inputs":{"points":"1 0 0, 0 1 0, 0 0 1, 0 0 0"}})",
     "SOLVED", R"([["cx",0.5,""],["cy",0.5,""],["cz",0.5,""],["radius",0.866025403784,""]])"},
    {R"({"key":"sphere_four_points","inputs":{"points":"0 0 0, 1 0 0, 0 1 0, 1 1 0"}})",
     "INVALID_INPUT", R"(Sphere through four points (circumsphere of a tetrahedron): the four points are coplanar: no unique sphere passes through them.)"},
    {R"({"key":"sphere_four_points","inputs":{}})", "NEEDS_INPUT", R"(sphere_four_points needs points)"},
    // Lists of points in space are counted in points, as the user types them, and a count of
    // numbers that splits into no whole points says so.
    {R"({"key":"triangle_area_3d","inputs":{"points":"0 0 0, 1 0 0"}})",
     "INVALID_INPUT", R"(points: needs at least 3 points, got 2.)"},
    {R"({"key":"tetrahedron_measures","inputs":{"points":"0 0 0, 1 0 0, 0 1 0, 0 0 1, 5 5 5"}})",
     "INVALID_INPUT", R"(points: allows at most 4 points, got 5.)"},
    {R"({"key":"sphere_four_points","inputs":{"points":"0 0 0, 1 0 0, 0 1"}})",
     "INVALID_INPUT", R"(points: give an x, a y and a z for every point (a multiple of 3 numbers).)"},
    {R"({"key":"solid_angle_triangle","inputs":{"points":"1 0 0, 0 1 0, 0 0 1, 1"}})",
     "INVALID_INPUT", R"(points: give an x, a y and a z for every point (a multiple of 3 numbers).)"},
    {R"({"key":"plane_through_points","inputs":{"points":"[[1,0],[0,1],[0,0]]"}})",
     "INVALID_INPUT", R"(points: give each point as [x, y, z], got [1,0].)"},
    {R"({"key":"triangle_area_3d","inputs":{"points":"[[1,0,0],[0,2,0],[0,0,3]]"}})",
     "SOLVED", R"([["area",3.5,""],["perimeter",9.00389691313,""]])"},
};

// Small whole coordinates are solved in integers, larger ones as fractions: a sphere and a
// line-plane meeting, and the same figures times 2^21 (beyond the integers' range), agree
// through either route; coplanar points and a parallel line are refused by both.
TEST(SolidCoordinate, SmallAndScaledInputsAgree) {
  // Multiplying by a power of two is exact in doubles, so the second pass solves exactly the same
  // shape and a mismatch cannot come from rounded inputs.
  for (double scale : {1.0, 0x1p21}) {
    SCOPED_TRACE(scale);
    ProcInputs sphere;
    // The list is flat, x y z for each point in turn: (1, 2, 0), (-3, 1, 4), (0, 0, 5) and (2, -1,
    // 1). The loop below repeats these points unscaled, so both lists must change together.
    sphere.set("points", ProcInput::of_vector({1 * scale, 2 * scale, 0, -3 * scale, 1 * scale, 4 * scale, 0, 0,
                                               5 * scale, 2 * scale, -1 * scale, 1 * scale}));
    ProcResult r = run("sphere_four_points", sphere);
    ASSERT_EQ(r.kind, ProcResult::Kind::Outputs);
    EXPECT_LE(r.residual, 1e-9);
    // Outputs are read by position, in the order cx, cy, cz, radius that ROWS also expects. The
    // kind must be asserted first, because a refusal need not carry these entries.
    const double centre[3] = {r.outputs[0].second.as_double(), r.outputs[1].second.as_double(),
                              r.outputs[2].second.as_double()};
    const double radius = r.outputs[3].second.as_double();
    // Tests the defining property instead of stored figures: each given point lies one radius from
    // the centre. The tolerance is relative to the radius, since the error of a rounded output
    // grows with the scale.
    for (const auto& p : {std::array<double, 3>{1, 2, 0}, {-3, 1, 4}, {0, 0, 5}, {2, -1, 1}})
      EXPECT_NEAR(std::hypot(p[0] * scale - centre[0], p[1] * scale - centre[1], p[2] * scale - centre[2]), radius,
                  1e-9 * radius);
    // The corners of a square in the plane z = 0, which no single sphere is determined by.
    sphere.set("points", ProcInput::of_vector({0, 0, 0, scale, 0, 0, 0, scale, 0, scale, scale, 0}));
    EXPECT_EQ(run("sphere_four_points", sphere).kind, ProcResult::Kind::Refused);

    ProcInputs line;
    const double lp[10] = {1, 0, 0, 1, 2, 3, 1, 1, 1, -7};
    const char* names[10] = {"x0", "y0", "z0", "dx", "dy", "dz", "a", "b", "c", "d"};
    // Only the line's point and d are scaled; the direction and the normal stay as they are. With
    // scale s the equation is s + 6t - 7s = 0, so t = s: 1 in the first pass and 2097152 in the
    // second, meeting the plane at (2s, 2s, 3s).
    for (int i = 0; i < 10; i++) line.set(names[i], ProcInput::of_number(i < 3 || i == 9 ? lp[i] * scale : lp[i]));
    r = run("line_plane_intersection", line);
    ASSERT_EQ(r.kind, ProcResult::Kind::Outputs);
    EXPECT_LE(r.residual, 1e-9);
    const double t = r.outputs[3].second.as_double();
    // The point is rebuilt from the returned t, which ties the four outputs to each other as well
    // as to the line.
    for (int k = 0; k < 3; k++) EXPECT_NEAR(r.outputs[k].second.as_double(), lp[k] * scale + t * lp[3 + k], 1e-9 * scale);
    // Now 1 + 2 - 3 = 0, so the direction is perpendicular to the normal. The starting point gives
    // s - 7s, which is not 0, so the line runs beside the plane and does not lie in it.
    line.set("dz", ProcInput::of_number(-3));
    EXPECT_EQ(run("line_plane_intersection", line).kind, ProcResult::Kind::Refused);
  }
}

// The same loop serves all three outcomes, so a new case needs only a new row.
TEST(SolidCoordinate, WorkedExamplesRefusalsAndMissingInputs) {
  for (const testing::SolveRow& row : ROWS) testing::expect_solve_row(row);
}

// The plane's answer comes from the exact normal under one sign rule, so the six orders of
// the same three points give the very same doubles.
TEST(SolidCoordinate, PlaneDoesNotDependOnThePointOrder) {
  // Values such as 2.2 and 0.3 have no exact binary form, so a normal worked out in rounded
  // arithmetic could differ in its last bits from one order to the next. Whole coordinates would
  // hide that.
  const std::array<std::array<double, 3>, 3> P = {{{3.5, -1.25, 2}, {-0.5, 4, 1.75}, {2.2, 0.3, -6}}};
  std::array<int, 3> order = {0, 1, 2};
  std::set<std::string> answers;
  // next_permutation returns false after the last order, so starting from the sorted 0, 1, 2 is
  // what makes the loop reach all six. The body runs before the first step so that the starting
  // order is tested too.
  do {
    std::vector<double> v;
    for (int i : order) v.insert(v.end(), P[i].begin(), P[i].end());
    ProcInputs in;
    in.set("points", ProcInput::of_vector(v));
    ProcResult r = run("plane_through_points", in);
    ASSERT_EQ(r.kind, ProcResult::Kind::Outputs);
    EXPECT_LE(r.residual, 1e-9);
    std::string text;
    // Names and values are joined into one text, so a changed sign, value or output order makes a
    // second entry in the set.
    for (const auto& [k, value] : r.outputs) text += k + "=" + json_write(value) + " ";
    answers.insert(text);
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_EQ(answers.size(), 1u) << *answers.begin();
}

// Extreme and degenerate numbers never crash or hang a procedure, and an answer that passes
// its check has finite outputs.
TEST(SolidCoordinate, ExtremeInputsGiveOneOfTheThreeResults) {
  testing::expect_sound_on_extreme_inputs("point_plane_distance", {"px", "py", "pz", "a", "b", "c", "d"}, {});
  testing::expect_sound_on_extreme_inputs("line_plane_intersection",
                                          {"x0", "y0", "z0", "dx", "dy", "dz", "a", "b", "c", "d"}, {});
  testing::expect_sound_on_extreme_inputs("angle_between_planes", {"a1", "b1", "c1", "a2", "b2", "c2"}, {});
  // Vector inputs are given by name and by how many numbers they hold: three for a point or a
  // direction here, nine for three points and twelve for four points below.
  testing::expect_sound_on_extreme_inputs("skew_lines_distance", {}, {{"p1", 3}, {"d1", 3}, {"p2", 3}, {"d2", 3}});
  for (const char* id : {"plane_through_points", "triangle_area_3d"})
    testing::expect_sound_on_extreme_inputs(id, {}, {{"points", 9}});
  for (const char* id : {"tetrahedron_measures", "sphere_four_points"})
    testing::expect_sound_on_extreme_inputs(id, {}, {{"points", 12}});
}

}  // namespace
}  // namespace ov
