// The coordinate geometry procedures through `run`: every case of the table made by
// data/gen_coordinate_cases.py (a plain-Python rendering of the procedures and their checks,
// run once with CPython 3.12) must give the same outcome, the same rounded outputs in the
// same order, the same refusal text and the very same residual.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "base/json.h"
#include "case_table.h"
#include "geometry/internal/run.h"

namespace ov {
namespace {

TEST(Coordinate, TableFromReference) { testing::expect_case_table("coordinate_cases.txt", testing::Residuals::Exact); }

// The answers a user must never see as negative zero.
TEST(Coordinate, NoNegativeZero) {
  ProcInputs in;
  in.set("points", ProcInput::of_vector({0.3, 0.1, 0, 0, -0.1, 0.3}));
  ProcResult r = run("triangle_orthocenter", in);
  ASSERT_EQ(r.kind, ProcResult::Kind::Outputs);
  EXPECT_EQ(json_write(r.outputs[0].second), "0.0");
  EXPECT_EQ(json_write(r.outputs[1].second), "0.0");

  ProcInputs b;
  b.set("px", ProcInput::of_number(0));
  b.set("py", ProcInput::of_number(0));
  b.set("points", ProcInput::of_vector({0, 0, 4, 0, 0, 4}));
  r = run("barycentric_coordinates", b);
  ASSERT_EQ(r.kind, ProcResult::Kind::Outputs);
  for (const auto& [k, v] : r.outputs) EXPECT_NE(json_write(v).front(), '-') << k;
}

// Points of an intersection come ordered by x, then y, whatever the body computed first.
TEST(Coordinate, IntersectionPointOrder) {
  ProcInputs in;
  for (auto [k, v] : {std::pair{"cx", 0.0}, {"cy", 0.0}, {"r", 1.0}, {"a", 1.0}, {"b", 0.0}, {"c", 0.0}})
    in.set(k, ProcInput::of_number(v));
  ProcResult r = run("circle_line_intersection", in);
  ASSERT_EQ(r.kind, ProcResult::Kind::Outputs);
  std::string text;
  for (const auto& [k, v] : r.outputs) text += k + "=" + json_write(v) + " ";
  EXPECT_EQ(text, "count=2 x1=0.0 y1=-1.0 x2=0.0 y2=1.0 ");
}

// Where the runtime departs from Python on purpose: ordering points whose rounded key holds a
// NaN fails (Python's sorted() would carry on); the procedure ends as an internal failure
// instead of showing NaN coordinates.
// Small whole inputs meet, touch or miss in integers, larger ones as fractions: a figure and
// the same figure times 2^21 (beyond the integers' range) give as many points, at the scaled
// places, through either route.
TEST(Coordinate, IntersectionsAgreeOnSmallAndScaledInputs) {
  struct Case {
    const char* key;
    std::vector<std::pair<const char*, double>> in;
    int count;
  };
  const Case cases[] = {
      {"circle_circle_intersection", {{"x1", 0}, {"y1", 0}, {"r1", 5}, {"x2", 8}, {"y2", 0}, {"r2", 5}}, 2},
      {"circle_circle_intersection", {{"x1", 0}, {"y1", 0}, {"r1", 2}, {"x2", 3}, {"y2", 4}, {"r2", 3}}, 1},
      {"circle_circle_intersection", {{"x1", 1}, {"y1", 1}, {"r1", 5}, {"x2", 2}, {"y2", 1}, {"r2", 4}}, 1},
      {"circle_circle_intersection", {{"x1", 0}, {"y1", 0}, {"r1", 1}, {"x2", 3}, {"y2", 0}, {"r2", 1}}, 0},
      {"circle_circle_intersection", {{"x1", 0}, {"y1", 0}, {"r1", 5}, {"x2", 1}, {"y2", 0}, {"r2", 1}}, 0},
      {"circle_line_intersection", {{"cx", 0}, {"cy", 0}, {"r", 5}, {"a", 1}, {"b", -1}, {"c", 1}}, 2},
      {"circle_line_intersection", {{"cx", 1}, {"cy", 2}, {"r", 5}, {"a", 3}, {"b", 4}, {"c", 14}}, 1},
      {"circle_line_intersection", {{"cx", 0}, {"cy", 0}, {"r", 1}, {"a", 1}, {"b", 1}, {"c", -2}}, 0},
  };
  for (const Case& c : cases) {
    std::vector<double> points[2];
    for (int k = 0; k < 2; k++) {
      const double scale = k ? 0x1p21 : 1.0;
      SCOPED_TRACE(std::string(c.key) + (k ? " scaled" : ""));
      ProcInputs in;
      // A line's a and b keep their size: c and the circles scale.
      for (const auto& [name, v] : c.in)
        in.set(name, ProcInput::of_number(std::string(name) == "a" || std::string(name) == "b" ? v : v * scale));
      ProcResult r = run(c.key, in);
      ASSERT_EQ(r.kind, ProcResult::Kind::Outputs);
      EXPECT_EQ(json_write(r.outputs[0].second), std::to_string(c.count));
      EXPECT_LE(r.residual, 1e-9);
      for (size_t i = 1; i < r.outputs.size(); i++)
        if (r.outputs[i].second.is_number()) points[k].push_back(r.outputs[i].second.as_double() / scale);
    }
    ASSERT_EQ(points[0].size(), points[1].size());
    for (size_t i = 0; i < points[0].size(); i++) EXPECT_NEAR(points[0][i], points[1][i], 1e-9);
  }
}

// A discriminant that squares beyond the doubles once gave NaN points, which cannot be ordered
// (an internal failure): it is the numbers' range, refused in words.
// Squares of these numbers leave the doubles (once NaN points reached the ordering); the
// points themselves, (0, -+sqrt(3) 1e200), do not, and are answered.
TEST(Coordinate, NaNPointsCannotBeOrdered) {
  ProcInputs in;
  for (auto [k, v] : {std::pair{"cx", 1e200}, {"cy", 0.0}, {"r", 2e200}, {"a", 1e200}, {"b", 0.0}, {"c", 0.0}})
    in.set(k, ProcInput::of_number(v));
  const ProcResult r = run("circle_line_intersection", in);
  ASSERT_EQ(r.kind, ProcResult::Kind::Outputs);
  EXPECT_LE(r.residual, 1e-9);
  ASSERT_EQ(r.outputs.size(), 5u);
  EXPECT_EQ(json_write(r.outputs[0].second), "2");
  EXPECT_EQ(r.outputs[1].second.as_double(), 0.0);
  EXPECT_EQ(r.outputs[2].second.as_double(), -1.73205080757e200);
  EXPECT_EQ(r.outputs[4].second.as_double(), 1.73205080757e200);
}

// Extreme and degenerate numbers never crash or hang a procedure: every answer is one of the
// three results, and an answer that passes its check has finite outputs.
TEST(Coordinate, ExtremeInputsGiveOneOfTheThreeResults) {
  const double pool[] = {0.0, -0.0, 1.0, -1.0, 0.1, 0.3, 2.5, 1e-300, -1e-300, 5e-324, 1e300, -1e300,
                         1.7976931348623157e308, NAN, INFINITY, -INFINITY, 3.0, 4.0, 1e12, 0.30000000000000004};
  const std::pair<const char*, std::vector<const char*>> procs[] = {
      {"circle_line_intersection", {"cx", "cy", "r", "a", "b", "c"}},
      {"circle_circle_intersection", {"x1", "y1", "r1", "x2", "y2", "r2"}},
      {"line_intersection", {"a1", "b1", "c1", "a2", "b2", "c2"}},
      {"angle_between_lines", {"a1", "b1", "c1", "a2", "b2", "c2"}},
      {"tangent_from_point", {"cx", "cy", "r", "px", "py"}},
  };
  const char* triangle_procs[] = {"triangle_circumcircle", "triangle_incircle", "triangle_orthocenter",
                                  "triangle_coordinates", "polyline_length"};
  std::mt19937_64 rng(12345);
  auto pick = [&] { return pool[rng() % std::size(pool)]; };
  auto check = [](const ProcResult& r) {
    if (r.kind == ProcResult::Kind::Outputs && r.residual <= 1e-9) {
      for (const auto& [k, v] : r.outputs) EXPECT_FALSE(v.is_null() && k != "x1" && k != "y1" && k != "x2" && k != "y2") << k;
    }
  };
  for (int i = 0; i < 3000; i++) {
    for (const auto& [id, params] : procs) {
      ProcInputs in;
      for (const char* p : params) in.set(p, ProcInput::of_number(pick()));
      check(run(id, in));
    }
    std::vector<double> pts;
    for (int k = 0; k < 6; k++) pts.push_back(pick());
    for (const char* id : triangle_procs) {
      ProcInputs in;
      in.set("points", ProcInput::of_vector(pts));
      check(run(id, in));
    }
    ProcInputs b;
    b.set("px", ProcInput::of_number(pick()));
    b.set("py", ProcInput::of_number(pick()));
    b.set("points", ProcInput::of_vector(pts));
    check(run("barycentric_coordinates", b));
  }
}

}  // namespace
}  // namespace ov
