// The transformation procedures through `run`, against the reference table made by
// data/gen_curves_cases.py; quarter turns and mirror images never show a negative zero.
#include <gtest/gtest.h>

#include <string>

#include "tests/geometry/case_table.h"
#include "base/json.h"
#include "geometry/internal/run.h"

namespace ov {
namespace {

TEST(Transformations, TableFromReference) { testing::expect_case_table("transformations_cases.txt", testing::Residuals::Close); }

// The table compares numbers, and -0.0 equals 0.0: here the written text itself is checked.
TEST(Transformations, NoNegativeZero) {
  struct Ask {
    const char* id;
    std::vector<std::pair<const char*, double>> numbers;
    std::vector<double> point, axis;
  };
  const Ask asks[] = {
      {"rotate_point", {{"px", 2}, {"py", 0}, {"angle", 180}}, {}, {}},
      {"rotate_point", {{"px", 0}, {"py", -3}, {"angle", 90}}, {}, {}},
      {"rotate_point", {{"px", 1}, {"py", 1}, {"angle", 45}}, {}, {}},
      {"rotate_point", {{"px", -0.0}, {"py", -0.0}, {"angle", 270}, {"cx", -0.0}}, {}, {}},
      {"reflect_point_line", {{"px", 2}, {"py", -3}, {"a", 0}, {"b", 1}, {"c", 0}}, {}, {}},
      {"reflect_point_line", {{"px", 1.2}, {"py", 1.6}, {"a", 3}, {"b", 4}, {"c", -5}}, {}, {}},
      {"dilate_point", {{"px", -0.0}, {"py", 0}, {"k", -1}, {"cx", -0.0}}, {}, {}},
      {"rotate_point_3d", {{"angle", 180}}, {1, 0, 0}, {0, 0, 1}},
      {"rotate_point_3d", {{"angle", -90}}, {0, 0, -2}, {1, 0, 0}},
      {"rotate_point_3d", {{"angle", 90}}, {1, 2, 3}, {0, 1, 0}},
  };
  for (const Ask& ask : asks) {
    ProcInputs in;
    for (const auto& [k, v] : ask.numbers) in.set(k, ProcInput::of_number(v));
    if (!ask.point.empty()) in.set("point", ProcInput::of_vector(ask.point));
    if (!ask.axis.empty()) in.set("axis", ProcInput::of_vector(ask.axis));
    ProcResult r = run(ask.id, in);
    ASSERT_EQ(r.kind, ProcResult::Kind::Outputs) << ask.id;
    for (const auto& [k, v] : r.outputs) EXPECT_NE(json_write(v), "-0.0") << ask.id << " " << k;
  }
}

TEST(Transformations, ExtremeInputsNeverShowANonFiniteAnswer) {
  testing::expect_sound_on_extreme_inputs("dilate_point", {"px", "py", "k", "cx", "cy"}, {});
  testing::expect_sound_on_extreme_inputs("reflect_point_line", {"px", "py", "a", "b", "c"}, {});
  testing::expect_sound_on_extreme_inputs("rotate_point", {"px", "py", "angle", "cx", "cy"}, {});
  testing::expect_sound_on_extreme_inputs("rotate_point_3d", {"angle"}, {{"point", 3}, {"axis", 3}});
}

}  // namespace
}  // namespace ov
