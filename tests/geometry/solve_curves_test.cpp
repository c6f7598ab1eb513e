// Each conic, curve, surface and transformation capability end to end through the engine: its
// worked example, a refusal and a missing input, from the request text to the answer, and the
// answers its checks withhold.
#include <gtest/gtest.h>

#include "tests/geometry/solve_rows.h"

namespace ov {
namespace {

const testing::SolveRow ROWS[] = {
    {R"({"key":"conic_classify","inputs":{"A":1,"B":0,"C":4,"D":0,"E":0,"F":-4}})",
     "SOLVED", R"([["type","ellipse",""]])"},
    {R"({"key":"conic_classify","inputs":{"A":0,"B":0,"C":0,"D":1,"E":0,"F":-4}})",
     "INVALID_INPUT", "Classify a conic section from its general equation: A, B and C are all 0: the equation is not quadratic."},
    {R"({"key":"conic_classify","inputs":{"A":1,"B":0,"C":4,"D":0,"E":0}})",
     "NEEDS_INPUT", "conic_classify needs F"},
    {R"({"key":"ellipse_perimeter","inputs":{"a":2,"b":2}})",
     "SOLVED", R"([["perimeter",12.5663706144,""],["area",12.5663706144,""]])"},
    {R"({"key":"ellipse_perimeter","inputs":{"a":1,"b":0.0009}})",
     "INVALID_INPUT", "Perimeter of an ellipse (exact, by the complete elliptic integral): the axis ratio must be at least 0.001."},
    {R"({"key":"ellipse_perimeter","inputs":{"a":2}})",
     "NEEDS_INPUT", "ellipse_perimeter needs b"},
    {R"({"key":"parabola_arc_length","inputs":{"a":1,"b":0,"x0":0,"x1":1}})",
     "SOLVED", R"([["length",1.47894285754,""]])"},
    {R"({"key":"parabola_arc_length","inputs":{"a":1,"b":0,"c":3,"x0":2,"x1":2}})",
     "INVALID_INPUT", "Arc length of a parabola: the interval is empty (x0 = x1)."},
    {R"({"key":"parabola_arc_length","inputs":{"a":1,"b":0,"x0":0}})",
     "NEEDS_INPUT", "parabola_arc_length needs x1"},
    {R"({"key":"curvature_of_graph","inputs":{"coefficients":"1 0 0","x0":0}})",
     "SOLVED", R"([["curvature",2.0,""],["radius_of_curvature",0.5,""],["slope",0.0,""]])"},
    {R"({"key":"curvature_of_graph","inputs":{"coefficients":"1 0 0 0 0 0 0 0 0 0 0 0","x0":0}})",
     "INVALID_INPUT", "Curvature of a polynomial graph at a point: polynomials up to degree 10."},
    {R"({"key":"curvature_of_graph","inputs":{"coefficients":"1 0 0"}})",
     "NEEDS_INPUT", "curvature_of_graph needs x0"},
    {R"({"key":"ellipse_curvature","inputs":{"a":5,"b":3,"t":0}})",
     "SOLVED", R"([["curvature",0.555555555556,""],["radius_of_curvature",1.8,""],["x",5.0,""],["y",0.0,""]])"},
    {R"({"key":"ellipse_curvature","inputs":{"a":5,"b":0,"t":0}})",
     "INVALID_INPUT", "Curvature of an ellipse at a point: b must be positive."},
    {R"({"key":"ellipse_curvature","inputs":{"a":5,"b":3}})",
     "NEEDS_INPUT", "ellipse_curvature needs t"},
    {R"({"key":"helix_measures","inputs":{"radius":1,"pitch":6.283185307179586}})",
     "SOLVED", R"([["curvature",0.5,""],["torsion",0.5,""],["length_per_turn",8.88576587632,""]])"},
    {R"({"key":"helix_measures","inputs":{"radius":0,"pitch":1}})",
     "INVALID_INPUT", "Helix: curvature, torsion and length per turn: radius must be positive."},
    {R"({"key":"helix_measures","inputs":{"radius":2}})",
     "NEEDS_INPUT", "helix_measures needs pitch"},
    {R"({"key":"torus_curvature","inputs":{"major":3,"minor":1,"v":0}})",
     "SOLVED", R"([["gaussian",0.25,""],["mean",0.625,""],["k1",1.0,""],["k2",0.25,""]])"},
    {R"({"key":"torus_curvature","inputs":{"major":3,"minor":3,"v":0}})",
     "INVALID_INPUT", "Curvature of a torus at a point: the tube radius must be smaller than the major radius (a ring torus)."},
    {R"({"key":"torus_curvature","inputs":{"major":3,"minor":1}})",
     "NEEDS_INPUT", "torus_curvature needs v"},
    {R"({"key":"surface_curvature","inputs":{"A":1,"B":0,"C":1,"D":0,"E":0,"x0":0,"y0":0}})",
     "SOLVED", R"([["gaussian",4.0,""],["mean",2.0,""]])"},
    {R"({"key":"surface_curvature","inputs":{"A":1,"B":0,"C":1,"D":0,"E":0,"x0":0,"y0":0,"F":1e999}})",
     "INVALID_INPUT", "Gaussian and mean curvature of a quadratic surface z = f(x, y): F must be a finite number."},
    {R"({"key":"surface_curvature","inputs":{"A":1,"B":0,"C":1,"D":0,"E":0}})",
     "NEEDS_INPUT", "surface_curvature needs x0, y0"},
    {R"({"key":"dilate_point","inputs":{"px":2,"py":3,"k":3}})",
     "SOLVED", R"([["x",6.0,""],["y",9.0,""]])"},
    {R"({"key":"dilate_point","inputs":{"px":2,"py":3,"k":0}})",
     "INVALID_INPUT", "Dilation (enlargement) of a point: the scale factor must not be 0."},
    {R"({"key":"dilate_point","inputs":{"px":2,"py":3}})",
     "NEEDS_INPUT", "dilate_point needs k"},
    {R"({"key":"reflect_point_line","inputs":{"px":3,"py":4,"a":1,"b":-1,"c":0}})",
     "SOLVED", R"([["x",4.0,""],["y",3.0,""]])"},
    {R"({"key":"reflect_point_line","inputs":{"px":3,"py":4,"a":0,"b":0,"c":1}})",
     "INVALID_INPUT", "Reflection of a point in a line: line: a and b must not both be 0 (a*x + b*y + c = 0 is not a line)."},
    {R"({"key":"reflect_point_line","inputs":{"px":3,"py":4}})",
     "NEEDS_INPUT", "reflect_point_line needs a, b, c"},
    {R"({"key":"rotate_point","inputs":{"px":3,"py":4,"angle":90}})",
     "SOLVED", R"([["x",-4.0,""],["y",3.0,""]])"},
    {R"({"key":"rotate_point","inputs":{"px":3,"py":4,"angle":-1e999}})",
     "INVALID_INPUT", "Rotation of a point: angle must be a finite number."},
    {R"({"key":"rotate_point","inputs":{"px":2,"py":0}})",
     "NEEDS_INPUT", "rotate_point needs angle"},
    {R"({"key":"rotate_point_3d","inputs":{"point":"1 0 0","axis":"0 0 1","angle":90}})",
     "SOLVED", R"([["x",0.0,""],["y",1.0,""],["z",0.0,""]])"},
    {R"({"key":"rotate_point_3d","inputs":{"point":"1 0 0","axis":"0 0 0","angle":90}})",
     "INVALID_INPUT", "Rotation of a point in space about an axis: the axis must not be the zero vector."},
    {R"({"key":"rotate_point_3d","inputs":{"point":"1 0 0","angle":90}})",
     "NEEDS_INPUT", "rotate_point_3d needs axis"},
};

TEST(SolveCurves, WorkedExamplesRefusalsAndMissingInputs) {
  for (const testing::SolveRow& row : ROWS) testing::expect_solve_row(row);
}

// Images and curvatures beyond the doubles' range are refused in words.
TEST(SolveCurves, NumbersBeyondDoublesAreRefused) {
  const testing::SolveRow rows[] = {
      {R"({"key":"dilate_point","inputs":{"px":1,"py":1e308,"k":2,"cx":0,"cy":-1e308}})", "INVALID_INPUT",
       "Dilation (enlargement) of a point: the numbers are too large or too small to compute with."},
      // K = 4 A C = 4e600 at the vertex.
      {R"({"key":"surface_curvature","inputs":{"A":1e300,"B":0,"C":1e300,"D":0,"E":0,"x0":1e-300,"y0":-2e-300}})",
       "INVALID_INPUT",
       "Gaussian and mean curvature of a quadratic surface z = f(x, y): the numbers are too large or too small to "
       "compute with."},
  };
  for (const testing::SolveRow& row : rows) testing::expect_solve_row(row);
}

}  // namespace
}  // namespace ov
