// The surface procedures through `run`, against the reference table made by
// data/gen_curves_cases.py.
#include <gtest/gtest.h>

#include "tests/geometry/case_table.h"

namespace ov {
namespace {

TEST(Surfaces, TableFromReference) { testing::expect_case_table("surfaces_cases.txt", testing::Residuals::Close); }

TEST(Surfaces, ExtremeInputsNeverShowANonFiniteAnswer) {
  testing::expect_sound_on_extreme_inputs("torus_curvature", {"major", "minor", "v"}, {});
  testing::expect_sound_on_extreme_inputs("surface_curvature", {"A", "B", "C", "D", "E", "x0", "y0", "F"}, {});
}

}  // namespace
}  // namespace ov
