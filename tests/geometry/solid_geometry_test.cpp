// The solid angle procedures: every case of the table made by data/gen_space_cases.py through
// `run`, each capability end to end through the engine, and the invariances of the
// triangle's solid angle.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "geometry/internal/run.h"
#include "tests/geometry/case_table.h"
#include "tests/geometry/solve_rows.h"

namespace ov {
namespace {

TEST(SolidGeometry, TableFromReference) {
  testing::expect_case_table("solid_geometry_cases.txt", testing::Residuals::Exact);
}

const testing::SolveRow ROWS[] = {
    {R"({"key":"solid_angle_cone","inputs":{"half_angle":60}})",
     "SOLVED", R"([["solid_angle",3.14159265359,""],["fraction_of_sphere",0.25,""]])"},
    {R"({"key":"solid_angle_cone","inputs":{"half_angle":200}})",
     "INVALID_INPUT", R"(Solid angle of a cone: the half-angle must be between 0 and 180 degrees.)"},
    {R"({"key":"solid_angle_cone","inputs":{}})", "NEEDS_INPUT", R"(solid_angle_cone needs half_angle)"},
    {R"({"key":"solid_angle_triangle","inputs":{"points":"1 0 0, 0 1 0, 0 0 1"}})",
     "SOLVED", R"([["solid_angle",1.57079632679,""]])"},
    {R"({"key":"solid_angle_triangle","inputs":{"points":"1 0 0, 0 1 0, 1 1 0"}})",
     "INVALID_INPUT", R"(Solid angle subtended by a triangle: the triangle's plane passes through the origin: it subtends no solid angle.)"},
    {R"({"key":"solid_angle_triangle","inputs":{}})", "NEEDS_INPUT", R"(solid_angle_triangle needs points)"},
};

TEST(SolidGeometry, WorkedExamplesRefusalsAndMissingInputs) {
  for (const testing::SolveRow& row : ROWS) testing::expect_solve_row(row);
}

// Moving a vertex along its ray from the observer, or listing the vertices in another order,
// leaves the solid angle as it is.
TEST(SolidGeometry, TriangleSolidAngleDependsOnDirectionsOnly) {
  const std::vector<double> variants[] = {{1, 2, 3, -2, 1, 4, 3, -1, 2},
                                          {2, 4, 6, -2, 1, 4, 3, -1, 2},
                                          {1, 2, 3, -6, 3, 12, 0.3, -0.1, 0.2},
                                          {-2, 1, 4, 1, 2, 3, 3, -1, 2},
                                          {3, -1, 2, -2, 1, 4, 1, 2, 3}};
  std::set<double> answers;
  for (const auto& v : variants) {
    ProcInputs in;
    in.set("points", ProcInput::of_vector(v));
    ProcResult r = run("solid_angle_triangle", in);
    ASSERT_EQ(r.kind, ProcResult::Kind::Outputs);
    EXPECT_LE(r.residual, 1e-9);
    answers.insert(r.outputs[0].second.as_double());
  }
  EXPECT_EQ(answers.size(), 1u);
}

TEST(SolidGeometry, ExtremeInputsGiveOneOfTheThreeResults) {
  testing::expect_sound_on_extreme_inputs("solid_angle_cone", {"half_angle"}, {});
  testing::expect_sound_on_extreme_inputs("solid_angle_triangle", {}, {{"points", 9}});
}

}  // namespace
}  // namespace ov
