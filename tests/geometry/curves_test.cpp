// The curve procedures through `run`, against the reference table made by
// data/gen_curves_cases.py.
#include <gtest/gtest.h>

#include "tests/geometry/case_table.h"

namespace ov {
namespace {

TEST(Curves, TableFromReference) { testing::expect_case_table("curves_cases.txt", testing::Residuals::Close); }

TEST(Curves, ExtremeInputsNeverShowANonFiniteAnswer) {
  testing::expect_sound_on_extreme_inputs("parabola_arc_length", {"a", "b", "x0", "x1", "c"}, {});
  testing::expect_sound_on_extreme_inputs("curvature_of_graph", {"x0"}, {{"coefficients", 4}}, {"radius_of_curvature"});
  testing::expect_sound_on_extreme_inputs("ellipse_curvature", {"a", "b", "t"}, {});
  testing::expect_sound_on_extreme_inputs("helix_measures", {"radius", "pitch"}, {});
}

}  // namespace
}  // namespace ov
