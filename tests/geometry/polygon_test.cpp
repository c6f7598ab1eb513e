// The polygon helpers that every vertex-list procedure shares: validation (its refusals and
// their order of precedence), the exact segment tests and the exact convexity test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "geometry/internal/polygon.h"
#include "geometry/internal/protocol.h"

namespace ov {
namespace {

std::vector<Pt> pts(std::initializer_list<double> xy) {
  std::vector<Pt> out;
  for (auto it = xy.begin(); it != xy.end(); it += 2) out.push_back(Pt{*it, *(it + 1)});
  return out;
}

std::vector<Pt> regular(size_t n, double r) {
  std::vector<Pt> out;
  for (size_t k = 0; k < n; k++) {
    double t = 2 * M_PI * static_cast<double>(k) / static_cast<double>(n);
    out.push_back(Pt{r * std::cos(t), r * std::sin(t)});
  }
  return out;
}

std::string refusal(std::span<const Pt> p, Reading reading = Reading::Decimal) {
  PyStatus st = validate_polygon(p, "points", reading);
  return st ? "" : st.error().msg;
}

TEST(ValidatePolygon, RefusalsInOrder) {
  struct Row {
    const char* what;
    std::vector<Pt> points;
    const char* refusal;
  };
  std::vector<Pt> too_many = regular(401, 10.0);
  std::vector<Pt> too_many_repeated = too_many;
  too_many_repeated.back() = too_many_repeated.front();
  const Row rows[] = {
      {"rectangle", pts({0, 0, 4, 0, 4, 3, 0, 3}), ""},
      {"two vertices", pts({0, 0, 1, 0}), "points: a polygon needs at least 3 vertices"},
      {"bow tie", pts({0, 0, 2, 2, 2, 0, 0, 2}), "points: the polygon is not simple (edges 1 and 3 meet)"},
      {"vertex touching an edge", pts({0, 0, 4, 0, 4, 4, 2, 0, 0, 4}),
       "points: the polygon is not simple (edges 1 and 3 meet)"},
      {"vertex inside a straight run", pts({0, 0, 1, 0, 2, 0, 2, 2, 0, 2}), ""},
      {"collinear triangle", pts({0, 0, 2, 0, 1, 0}), "points: the polygon is not simple (an edge doubles back)"},
      {"collinear as written, not as doubles", pts({0, 0, 0.1, 0.3, 0.3, 0.9}),
       "points: the polygon is not simple (an edge doubles back)"},
      {"repeated vertex", pts({0, 0, 1, 0, 0, 0, 0, 1}), "points: a vertex is repeated"},
      {"zero equals minus zero", pts({0, 1, -0.0, 1, 1, 0}), "points: a vertex is repeated"},
      {"401 vertices", too_many, "points: at most 400 vertices"},
      {"401 vertices, two equal: the repeat first", too_many_repeated, "points: a vertex is repeated"},
      {"400 vertices", regular(400, 10.0), ""},
      {"unit square far out: its float shoelace terms cancel",
       pts({1e8, 1e8, 100000001, 1e8, 100000001, 100000001, 1e8, 100000001}), ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(refusal(row.points), row.refusal);
  }
}

// A pasted list of any length is answered at once: repeats are found by sorting, before the
// count is limited, and no pair of edges is tested past the limit.
TEST(ValidatePolygon, HugeListsAnswerAtOnce) {
  std::vector<Pt> many = regular(100000, 1e6);
  EXPECT_EQ(refusal(many), "points: at most 400 vertices");
  many[99999] = many[3];
  EXPECT_EQ(refusal(many), "points: a vertex is repeated");
}

// Lattice vertices are the integers the doubles hold; read as their shortest texts, these
// three would be collinear (3 * 1.40892e22 is 4.22676e22 as written, 2097152 off as held).
TEST(ValidatePolygon, LatticeReading) {
  const std::vector<Pt> p = pts({0, 0, 1.40892e+22, 1, 4.22676e+22, 3});
  EXPECT_EQ(refusal(p, Reading::Lattice), "");
  EXPECT_EQ(refusal(p), "points: the polygon is not simple (an edge doubles back)");
}

// The first pair of edges (in edge order) that share no vertex and meet, by every pair: the
// oracle for the sweep that validation runs. Empty when there is none.
std::string first_meeting_pair_by_all_pairs(const std::vector<Pt>& p, Reading reading) {
  const size_t n = p.size();
  for (size_t i = 0; i < n; i++)
    for (size_t j = i + 2; j < n; j++) {
      if (i == 0 && j == n - 1) continue;
      if (segments_intersect(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n], reading))
        return "points: the polygon is not simple (edges " + std::to_string(i + 1) + " and " + std::to_string(j + 1) +
               " meet)";
    }
  return "";
}

// Random polygons, most of them far from simple and full of ties: vertices on a small grid
// (collinear runs, vertical and horizontal edges, vertices on edges, overlapping edges), the
// same grid as tenths (exact as written, not as doubles), star polygons of up to 400 vertices
// with one to three vertices moved (a few crossings among many edges) or left alone (simple),
// and star polygons whose vertices share a few x values. Validation names the pair the oracle
// finds, or no pair.
TEST(ValidatePolygon, SweepAgreesWithEveryPair) {
  std::mt19937_64 rng(33);
  int named = 0, simple = 0;
  for (int round = 0; round < 3000; round++) {
    const int kind = round % 5;
    std::vector<Pt> p;
    auto add = [&](double x, double y) {
      for (const Pt& q : p)
        if (q.x == x && q.y == y) return;
      p.push_back(Pt{x, y});
    };
    if (kind <= 1) {
      const size_t n = 4 + rng() % 10;
      const int side = 3 + static_cast<int>(rng() % 5);
      for (int tries = 0; p.size() < n && tries < 200; tries++) {
        const double x = static_cast<double>(rng() % side), y = static_cast<double>(rng() % side);
        if (kind == 0) add(x, y);
        else add(std::strtod((std::to_string(static_cast<int>(x)) + "e-1").c_str(), nullptr),
                 std::strtod((std::to_string(static_cast<int>(y)) + "e-1").c_str(), nullptr));
      }
    } else {
      const size_t n = kind == 4 ? 4 + rng() % 40 : 4 + rng() % 397;
      std::vector<double> angles;
      for (size_t k = 0; k < n; k++) angles.push_back(std::uniform_real_distribution<double>(0, 2 * M_PI)(rng));
      std::sort(angles.begin(), angles.end());
      for (double a : angles) {
        const double r = std::uniform_real_distribution<double>(50, 100)(rng);
        double x = std::round(r * std::cos(a) * 8) / 8, y = std::round(r * std::sin(a) * 8) / 8;
        if (kind == 4) x = std::round(x / 20) * 20;  // a few shared x values: vertical runs
        add(x, y);
      }
      if (kind == 2 && p.size() > 3) {
        for (int moves = 1 + static_cast<int>(rng() % 3); moves > 0; moves--) {
          Pt& q = p[rng() % p.size()];
          q = Pt{std::round(std::uniform_real_distribution<double>(-100, 100)(rng)),
                 std::round(std::uniform_real_distribution<double>(-100, 100)(rng))};
        }
      }
    }
    if (p.size() < 3) continue;
    bool repeated = false;
    for (size_t i = 0; i < p.size(); i++)
      for (size_t j = i + 1; j < p.size(); j++) repeated = repeated || (p[i].x == p[j].x && p[i].y == p[j].y);
    if (repeated) continue;
    for (Reading reading : {Reading::Decimal, Reading::Lattice}) {
      if (reading == Reading::Lattice && kind == 1) continue;  // tenths are no lattice
      SCOPED_TRACE(std::to_string(round) + (reading == Reading::Lattice ? " lattice" : " decimal"));
      const std::string want = first_meeting_pair_by_all_pairs(p, reading);
      const std::string got = refusal(p, reading);
      if (!want.empty()) {
        EXPECT_EQ(got, want);
        named++;
      } else {
        EXPECT_EQ(got.find("meet)"), std::string::npos) << got;
        simple++;
      }
    }
  }
  // Both verdicts, many times.
  EXPECT_GT(named, 500);
  EXPECT_GT(simple, 500);
}

TEST(Segments, IntersectAndOnSegment) {
  struct Row {
    std::vector<Pt> s;
    bool meet;
  };
  const Row rows[] = {
      {pts({0, 0, 2, 0, 2, 0, 3, 1}), true},         // a shared end
      {pts({0, 0, 2, 0, 3, 0, 4, 0}), false},        // collinear, apart
      {pts({0, 0, 2, 0, 1, 0, 3, 0}), true},         // overlapping
      {pts({0, 0, 2, 2, 0, 2, 2, 0}), true},         // crossing
      {pts({0, 0, 1, 1, 0, 1, 1, 2}), false},        // parallel
      {pts({0.1, 0.1, 0.3, 0.3, 0.2, 0.2, 0.2, 5}), true},  // touching at a decimal point
  };
  for (const Row& r : rows) EXPECT_EQ(segments_intersect(r.s[0], r.s[1], r.s[2], r.s[3]), r.meet);
  EXPECT_TRUE(on_segment({1, 1}, {0, 0}, {2, 2}));
  EXPECT_FALSE(on_segment({3, 3}, {0, 0}, {2, 2}));
  EXPECT_TRUE(on_segment({0.7, 0.6}, {0.9, 0.4}, {0.5, 0.8}));  // exact as written
}

// The shared convexity test: either orientation, any starting vertex, straight vertices
// ignored, decided on the coordinates as written; errors name "points".
TEST(Convexity, DirectCalls) {
  auto convex = [](std::vector<double> flat) {
    PyResult r = polygon_is_convex(py_list_from_floats(flat));
    EXPECT_TRUE(r.has_value());
    return r ? py_str(*dict_get(*r, "convex")) : "";
  };
  EXPECT_EQ(convex({0, 0, 4, 0, 4, 4, 0, 4}), "yes");
  EXPECT_EQ(convex({0, 0, 0, 4, 4, 4, 4, 0}), "yes");
  EXPECT_EQ(convex({4, 4, 0, 4, 0, 0, 4, 0}), "yes");
  EXPECT_EQ(convex({0, 0, 2, 0, 4, 0, 4, 4, 0, 4}), "yes");
  EXPECT_EQ(convex({0.9, 0.4, 0.7, 0.6, 0.5, 0.8, 0.0, 0.7}), "yes");
  EXPECT_EQ(convex({0, 0, 4, 0, 4, 4, 2, 1, 0, 4}), "no");
  PyResult bad = polygon_is_convex(py_list_from_floats(std::vector<double>{0, 0, 2, 2, 2, 0, 0, 2}));
  ASSERT_FALSE(bad.has_value());
  EXPECT_EQ(bad.error().msg, "points: the polygon is not simple (edges 1 and 3 meet)");
}

// Relative to the first vertex, the unit square keeps its area wherever it lies.
TEST(ShoelaceArea, FarFromTheOrigin) {
  for (double at : {0.0, 1e7, 1e8, 1e12}) {
    SCOPED_TRACE(at);
    auto a = shoelace_area(pts({at, at, at + 1, at, at + 1, at + 1, at, at + 1}));
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(*a, 1.0);
  }
}

}  // namespace
}  // namespace ov
