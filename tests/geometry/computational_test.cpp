// The computational geometry procedures: every case of the table made by
// data/gen_computational_cases.py (a plain-Python rendering of the procedures and their checks,
// run once with CPython 3.12) through `run`; the exact orientation's double filter against the
// rational test alone; each capability end to end through the engine; the documented forms;
// and the large inputs that the limits allow.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "base/json.h"
#include "engine/engine.h"
#include "geometry/internal/helpers.h"
#include "geometry/geometry_model.h"
#include "geometry/internal/protocol.h"
#include "geometry/internal/run.h"
#include "case_table.h"
#include "solve_rows.h"
#include "wrong_answers.h"

namespace ov {
namespace {

TEST(Computational, TableFromReference) {
  testing::expect_case_table("computational_cases.txt", testing::Residuals::Exact);
}

// The overlap of convex pairs against its exact area on the decimals as written, computed once
// with CPython 3.12 by clipping with exact half-planes on Fraction(repr(x)) and rounded to the
// nearest double. Where the slabs in doubles cannot prove their area (none, a touch, a shared
// edge, a sliver of 1e-12, decimals at 1e8 and more, which their doubles miss by up to 6e-8)
// the exact way still gives it; the others (nested, part of an edge's line shared, identical,
// collinear vertices, the regular polygons) are settled in doubles.
TEST(Computational, ConvexOverlapMatchesExactArea) {
  struct Row {
    const char* name;
    std::vector<double> p, q;
    double area;
  };
  const Row rows[] = {
      {"nested", {0.0, 0.0, 10.0, 0.0, 10.0, 10.0, 0.0, 10.0}, {2.0, 2.0, 5.0, 2.0, 3.0, 6.0}, 6.0},
      {"disjoint", {0.0, 0.0, 1.0, 0.0, 1.0, 1.0, 0.0, 1.0}, {2.0, 2.0, 3.0, 2.0, 3.0, 3.0, 2.0, 3.0}, 0.0},
      {"touching at a vertex", {0.0, 0.0, 1.0, 0.0, 1.0, 1.0, 0.0, 1.0}, {1.0, 1.0, 2.0, 1.0, 2.0, 2.0, 1.0, 2.0}, 0.0},
      {"sharing an edge, no area", {0.0, 0.0, 1.0, 0.0, 1.0, 1.0, 0.0, 1.0}, {1.0, 0.0, 2.0, 0.0, 2.0, 1.0, 1.0, 1.0}, 0.0},
      {"sharing part of an edge's line", {0.0, 0.0, 2.0, 0.0, 2.0, 2.0, 0.0, 2.0}, {1.0, 0.0, 3.0, 0.0, 3.0, 1.0, 1.0, 1.0}, 1.0},
      {"identical", {0.1, 0.2, 1.3, 0.1, 1.9, 1.1, 1.1, 2.3, 0.2, 1.4}, {0.1, 0.2, 1.3, 0.1, 1.9, 1.1, 1.1, 2.3, 0.2, 1.4}, 2.565},
      {"collinear vertices, one clockwise", {0.0, 0.0, 1.0, 0.0, 2.0, 0.0, 2.0, 2.0, 0.0, 2.0}, {1.0, 2.0, 1.0, 3.0, 3.0, 3.0, 3.0, 1.0, 2.0, 1.0}, 0.5},
      {"crossing decimals", {0.1, 0.1, 0.7, 0.2, 0.4, 0.9}, {0.3, -0.2, 1.1, 0.5, 0.2, 0.6}, 0.15869936224489795},
      {"sliver of 1e-12", {0.0, 0.0, 1.0, 0.0, 1.0, 1.0, 0.0, 1.0}, {0.999999999999, 0.0, 2.0, 0.0, 2.0, 1.0, 0.999999999999, 1.0}, 1e-12},
      {"far from the origin", {123456789.1, 987654321.2, 123456790.3, 987654321.2, 123456790.3, 987654322.7, 123456789.1, 987654322.7}, {123456789.7, 987654320.9, 123456791.05, 987654321.65, 123456789.85, 987654323.0}, 0.76759375},
      {"small and far, 1e10", {10000000000.0, 10000000000.0, 10000000000.015625, 10000000000.0, 10000000000.015625, 10000000000.078125, 10000000000.0, 10000000000.078125}, {10000000000.007812, 10000000000.01, 10000000000.5, 10000000000.01, 10000000000.5, 10000000000.05, 10000000000.007812, 10000000000.05}, 0.00031252},
      {"regular 40-gon and 33-gon", {10.0, 0.0, 9.876883405951379, 1.5643446504023086, 9.510565162951535, 3.090169943749474, 8.910065241883679, 4.5399049973954675, 8.090169943749475, 5.877852522924732, 7.0710678118654755, 7.071067811865475, 5.877852522924732, 8.090169943749475, 4.539904997395468, 8.910065241883679, 3.0901699437494745, 9.510565162951535, 1.5643446504023093, 9.876883405951379, 6.123233995736766e-16, 10.0, -1.564344650402306, 9.876883405951379, -3.0901699437494736, 9.510565162951536, -4.539904997395467, 8.910065241883679, -5.87785252292473, 8.090169943749475, -7.071067811865475, 7.0710678118654755, -8.090169943749473, 5.877852522924733, -8.910065241883679, 4.539904997395468, -9.510565162951535, 3.090169943749475, -9.876883405951377, 1.5643446504023097, -10.0, 1.2246467991473533e-15, -9.876883405951379, -1.5643446504023073, -9.510565162951538, -3.090169943749469, -8.910065241883679, -4.539904997395467, -8.090169943749476, -5.87785252292473, -7.071067811865477, -7.071067811865475, -5.877852522924733, -8.090169943749473, -4.539904997395469, -8.910065241883679, -3.0901699437494754, -9.510565162951535, -1.5643446504023104, -9.876883405951377, -1.8369701987210296e-15, -10.0, 1.5643446504023069, -9.876883405951379, 3.0901699437494723, -9.510565162951536, 4.539904997395467, -8.91006524188368, 5.877852522924729, -8.090169943749476, 7.071067811865474, -7.071067811865477, 8.090169943749473, -5.877852522924734, 8.910065241883679, -4.539904997395469, 9.510565162951535, -3.0901699437494763, 9.876883405951377, -1.5643446504023113}, {10.706983264444304, 0.4030324113897352, 10.365183249337726, 2.176459289993582, 9.693936762221773, 3.8531519564103984, 8.71750440005648, 5.372510369095749, 7.471176972480208, 6.679620956365453, 6.000000000000001, 7.727241335952167, 4.357145651515505, 8.47750777778935, 2.6019909635962106, 8.90330369786886, 0.7979717996744484, 8.989239722238576, -0.989709887339556, 8.732209899073647, -2.696442623517922, 8.141503955867924, -4.260540640926381, 7.23847154447819, -5.625473361998167, 6.0557506090800635, -6.741908561896221, 4.6360877658281785, -7.56949536365269, 3.030793328773112, -8.078322623995712, 1.2978868214238997, -8.25, -0.49999999999999883, -8.078322623995716, -2.2978868214238934, -7.56949536365269, -4.030793328773109, -6.741908561896223, -5.636087765828174, -5.625473361998168, -7.055750609080063, -4.260540640926384, -8.238471544478188, -2.6964426235179206, -9.141503955867925, -0.9897098873395564, -9.732209899073647, 0.7979717996744439, -9.989239722238576, 2.601990963596206, -9.90330369786886, 4.357145651515505, -9.477507777789352, 6.000000000000001, -8.727241335952167, 7.471176972480203, -7.679620956365458, 8.717504400056479, -6.372510369095752, 9.693936762221773, -4.853151956410401, 10.365183249337726, -3.176459289993583, 10.706983264444302, -1.4030324113897428}, 269.2739454164046},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ProcInputs in;
    in.set("p", ProcInput::of_vector(row.p));
    in.set("q", ProcInput::of_vector(row.q));
    const ProcResult r = run("convex_polygon_intersection", in);
    ASSERT_EQ(r.kind, ProcResult::Kind::Outputs);
    const double got = r.outputs[0].second.as_double();
    if (row.area == 0.0) EXPECT_EQ(got, 0.0);
    else EXPECT_LE(std::fabs(got - row.area), 1e-11 * row.area) << got;
    EXPECT_LE(r.residual, 1e-11);
    // The same pair the other way round gives the same area.
    ProcInputs swapped;
    swapped.set("p", ProcInput::of_vector(row.q));
    swapped.set("q", ProcInput::of_vector(row.p));
    EXPECT_EQ(run("convex_polygon_intersection", swapped).outputs[0].second.as_double(), got);
  }
}

// Checks that saw a right answer as wrong far from the origin or at extreme scales still fail a
// wrong one there: the point-to-segment check with the nearest point an endpoint at 2e3 (its
// rounding to 12 digits alone exceeded the tolerance), and the segment check at 1e161 (its
// products overflowed) and at 1e-300 (they underflowed to a parallel, collinear pair).
TEST(Computational, ScaledChecksPassRightAndFailWrongAnswers) {
  ProcInputs far;
  const double psd[6] = {2317.657470703125,  1879.7958984375,    2321.1986083984375,
                         1878.3580322265625, 2322.5106201171875, 1874.8477783203125};
  const char* names[6] = {"px", "py", "x1", "y1", "x2", "y2"};
  for (int k = 0; k < 6; k++) far.set(names[k], ProcInput::of_number(psd[k]));
  testing::expect_checks_catch_wrong_answers("point_segment_distance", far);

  const std::map<std::string, std::string> other = {{"none", "overlap"}, {"overlap", "none"}, {"point", "none"}};
  struct Row {
    std::vector<double> points;
    const char* status;
  };
  const Row rows[] = {
      {{3.67111e161, -8.74091e161, 4.93291e161, -5.0672e161, 5.40111e161, -5.09429e161, 8.4231e161, -7.59398e161}, "none"},
      {{0, 0, 4e-300, 0, 0, 1e-300, 4e-300, 1e-300}, "none"},
      {{0, 0, 4e200, 0, 2e200, 0, 6e200, 0}, "overlap"},
      {{1e-300, 0, 4e-300, 0, 0, 1e-300, 4e-300, 1e-300}, "none"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.points[2]);
    ProcInputs in;
    in.set("points", ProcInput::of_vector(row.points));
    ProcResult right = run("segment_intersection", in);
    ASSERT_EQ(right.kind, ProcResult::Kind::Outputs);
    EXPECT_EQ(json_write(right.outputs[0].second), std::string("\"") + row.status + "\"");
    EXPECT_LE(right.residual, 1e-9);
    const std::string wrong = other.at(row.status);
    auto answer = [](const std::string& status) {
      std::vector<std::pair<PyValue, PyValue>> out;
      out.emplace_back(py_str_from("status"), py_str_from(status));
      out.emplace_back(py_str_from("x"), PyValue());
      out.emplace_back(py_str_from("y"), PyValue());
      return py_dict_from_pairs(std::move(out));
    };
    EXPECT_GT(testing::residual_for("segment_intersection", in, answer(wrong)), 1e-9) << wrong;
  }
}

// ---- The orientation filter ----

// A double written with `digits` significant digits: its shortest text is that decimal, so
// the exact test sees the decimal itself.
double decimal(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", digits, v);
  return std::strtod(buf, nullptr);
}

// Points on one line in their decimals (the doubles are not), the same points moved by one
// unit in the last place, and huge, tiny and mixed magnitudes: wherever the filter answers,
// it answers as the rational test does.
TEST(Computational, OrientationFilterAgreesWithExactTest) {
  std::mt19937_64 rng(20261213);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const double scales[] = {1.0, 1e-3, 1e6, 1e15, 1e-300, 1e300, 3e-310};
  int cases = 0, degenerate = 0;
  for (int round = 0; round < 4000; round++) {
    const double scale = scales[round % std::size(scales)];
    const int digits = 1 + round % 15;
    // o + k * (dx, dy) for small integers k, written as short decimals.
    const double ox = decimal(unit(rng) * scale, digits), oy = decimal(unit(rng) * scale, digits);
    const double dx = decimal(unit(rng) * scale, 3), dy = decimal(unit(rng) * scale, 3);
    Pt pts[3];
    for (int k = 0; k < 3; k++) {
      Rational x = to_fraction(ox) + k * to_fraction(dx), y = to_fraction(oy) + k * to_fraction(dy);
      pts[k] = Pt{rational_to_f64(x), rational_to_f64(y)};
    }
    for (int nudge = 0; nudge < 3; nudge++) {
      Pt p[3] = {pts[0], pts[1], pts[2]};
      if (nudge == 1) p[2].x = std::nextafter(p[2].x, INFINITY);
      if (nudge == 2) p[1].y = std::nextafter(p[1].y, -INFINITY);
      const int exact = sgn(_xcross(p[0], p[1], p[2]));
      EXPECT_EQ(orient_sign(p[0], p[1], p[2]), exact)
          << p[0].x << " " << p[0].y << " " << p[1].x << " " << p[1].y << " " << p[2].x << " " << p[2].y;
      degenerate += exact == 0;
      cases++;
    }
  }
  EXPECT_GT(degenerate, cases / 10);  // the table really exercises the collinear case
}

// Triples whose two products nearly cancel while their factors span the whole double range,
// subnormals included (a subnormal's decimal lies an absolute 2^-1075 from it, which no
// relative bound covers): the filter, alone and over a list of points, answers as the
// rational test alone does.
TEST(Computational, OrientationFilterAgreesAcrossMagnitudes) {
  std::mt19937_64 rng(1213);
  const double sizes[] = {5e-324, 1.5e-323, 3e-320, 2.5e-310, 1e-300, 1e-160, 1e-20, 1.0, 1e20, 1e160, 1e300};
  auto pick = [&] {
    const double v = sizes[rng() % std::size(sizes)] * (1 + static_cast<double>(rng() % 9));
    return rng() % 2 ? v : -v;
  };
  int cases = 0;
  for (int round = 0; round < 20000; round++) {
    // (a - o) x (b - o) = X*V - Y*U with U = X*V/Y written with few digits: the two products
    // agree to those digits whenever the quotient is representable.
    const Pt o = round % 3 == 0 ? Pt{0.0, 0.0} : Pt{pick(), pick()};
    const double X = pick(), Y = pick(), V = pick();
    const double U = decimal(X * V / Y, 1 + round % 4);
    if (!std::isfinite(U) || U == 0) continue;
    Pt pts[3] = {o, Pt{o.x + X, o.y + Y}, Pt{o.x + U, o.y + V}};
    if (round % 5 == 1) pts[2].y = std::nextafter(pts[2].y, INFINITY);
    if (!std::isfinite(pts[1].x + pts[1].y + pts[2].x + pts[2].y)) continue;
    const int exact = sgn(_xcross(pts[0], pts[1], pts[2]));
    ListOrientation list(pts);
    for (const int got : {orient_sign(pts[0], pts[1], pts[2]), list(0, 1, 2), list(1, 2, 0), -list(0, 2, 1)})
      EXPECT_EQ(got, exact) << pts[0].x << " " << pts[0].y << " " << pts[1].x << " " << pts[1].y << " " << pts[2].x
                            << " " << pts[2].y;
    cases++;
  }
  // The one triple that showed the fault: 1e300 * 5e-324 read as 4.94e-24 against 4.97e-24.
  const Pt o{0, 0}, a{1e300, 1}, b{4.97e-24, 5e-324};
  EXPECT_EQ(orient_sign(o, a, b), 1);
  EXPECT_GT(cases, 5000);
}

// Whole numbers on one line and just off it (the cross product exactly -1, 0 or 1 while its
// two products are huge), on both sides of 2^24, where whole-number triples are decided in
// doubles without fractions: beyond that limit the products are no longer exact, and the
// sign must still be the rational test's.
TEST(Computational, OrientationOfWholeNumbersAroundTheExactLimit) {
  std::mt19937_64 rng(2424);
  const int64_t sizes[] = {1 << 12, 1 << 20, 1 << 23, 1 << 24, 1 << 25, 1 << 27, int64_t{1} << 40};
  for (int round = 0; round < 20000; round++) {
    const int64_t size = sizes[round % std::size(sizes)];
    // A direction (dx, dy) without a common factor and a step (u, v) with dx*v - dy*u = 1.
    int64_t dx = size / 2 + static_cast<int64_t>(rng() % static_cast<uint64_t>(size / 2)), dy = dx;
    while (std::gcd(dx, dy) != 1) dy = size / 4 + static_cast<int64_t>(rng() % static_cast<uint64_t>(size / 4));
    int64_t r0 = dx, r1 = dy, s0 = 0, s1 = 1, t0 = 1, t1 = 0;  // each r is dy*s + dx*t
    while (r1 != 0) {
      const int64_t q = r0 / r1;
      std::tie(r0, r1) = std::pair(r1, r0 - q * r1);
      std::tie(s0, s1) = std::pair(s1, s0 - q * s1);
      std::tie(t0, t1) = std::pair(t1, t0 - q * t1);
    }
    const int64_t u = -s0, v = t0;  // r0 = 1
    const int64_t side = round % 3 - 1, k = 1 + round % 2, ox = -size / 2, oy = size / 3;
    auto at = [](int64_t x, int64_t y) { return Pt{static_cast<double>(x), static_cast<double>(y)}; };
    Pt pts[3] = {at(ox, oy), at(ox + dx, oy + dy), at(ox + k * dx + side * u, oy + k * dy + side * v)};
    const int exact = sgn(_xcross(pts[0], pts[1], pts[2]));
    ASSERT_EQ(exact, side);
    ListOrientation list(pts);
    for (const int got : {orient_sign(pts[0], pts[1], pts[2]), list(0, 1, 2), list(1, 2, 0), -list(0, 2, 1)})
      EXPECT_EQ(got, exact) << pts[0].x << " " << pts[0].y << " " << pts[1].x << " " << pts[1].y << " " << pts[2].x
                            << " " << pts[2].y;
  }
}

// Four points on one circle in their decimals (the doubles are not), and the same points
// moved by one unit in the last place: the Delaunay counts refuse exactly the sets whose
// in-circle determinant is zero on the decimals, whatever the doubles suggest.
TEST(Computational, ConcyclicTestAgreesWithExactTest) {
  const int circle[][2] = {{5, 0}, {0, 5}, {-5, 0}, {0, -5}, {3, 4}, {-4, 3}, {-3, -4}, {4, -3}};
  const double centres[] = {0.0, 0.1, -2.5, 1e6, 123.456};
  const double scales[] = {1.0, 0.1, 0.003, 1e-7, 2.5e9};
  std::mt19937_64 rng(7);
  int refused = 0;
  for (double cx : centres)
    for (double s : scales)
      for (int nudge = 0; nudge < 3; nudge++) {
        std::vector<double> flat;
        std::vector<std::array<Rational, 2>> exact;
        for (int k = 0; k < 4; k++) {
          const auto* p = circle[k * 2 + rng() % 2];
          Rational x = to_fraction(cx) + to_fraction(s) * p[0], y = to_fraction(-cx) + to_fraction(s) * p[1];
          double fx = decimal(rational_to_f64(x), 15), fy = decimal(rational_to_f64(y), 15);
          if (nudge == 1 && k == 3) fx = std::nextafter(fx, INFINITY);
          if (nudge == 2 && k == 2) fy = std::nextafter(fy, -INFINITY);
          flat.push_back(fx), flat.push_back(fy);
          exact.push_back({to_fraction(fx), to_fraction(fy)});
        }
        std::array<Rational, 3> m[3];
        for (int k = 0; k < 3; k++) {
          m[k][0] = exact[k][0] - exact[3][0];
          m[k][1] = exact[k][1] - exact[3][1];
          m[k][2] = m[k][0] * m[k][0] + m[k][1] * m[k][1];
        }
        const Rational det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                             m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                             m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        ProcInputs in;
        in.set("points", ProcInput::of_vector(flat));
        ProcResult r = run("delaunay_voronoi_counts", in);
        const bool concyclic = r.kind == ProcResult::Kind::Refused && r.refusal.starts_with("four points are concyclic");
        EXPECT_EQ(concyclic, sgn(det) == 0) << cx << " " << s << " " << nudge;
        refused += concyclic;
      }
  EXPECT_GT(refused, 10);
}

// ---- General position and the rectangle's calipers ----

// The lattice oracle: whether any three of the integer points are collinear, else whether
// any four are concyclic, by every triple and quadruple in 128-bit integers.
enum class Degeneracy { None, Collinear, Concyclic };

Degeneracy lattice_degeneracy(const std::vector<std::array<int64_t, 2>>& p) {
  using I = __int128;
  const size_t n = p.size();
  for (size_t a = 0; a < n; a++)
    for (size_t b = a + 1; b < n; b++)
      for (size_t c = b + 1; c < n; c++)
        if (I(p[b][0] - p[a][0]) * (p[c][1] - p[a][1]) == I(p[b][1] - p[a][1]) * (p[c][0] - p[a][0]))
          return Degeneracy::Collinear;
  for (size_t a = 0; a < n; a++)
    for (size_t b = a + 1; b < n; b++)
      for (size_t c = b + 1; c < n; c++)
        for (size_t d = c + 1; d < n; d++) {
          I m[3][3];
          const size_t rows[3] = {a, b, c};
          for (int k = 0; k < 3; k++) {
            m[k][0] = p[rows[k]][0] - p[d][0];
            m[k][1] = p[rows[k]][1] - p[d][1];
            m[k][2] = m[k][0] * m[k][0] + m[k][1] * m[k][1];
          }
          const I det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                        m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
          if (det == 0) return Degeneracy::Concyclic;
        }
  return Degeneracy::None;
}

// Lattice point sets written as decimals (k * 10^-e plus an offset, so that collinear and
// concyclic sets stay so in the typed values while their doubles are not): small grids full
// of collinear triples and rectangles, points of circles through many lattice points (radius
// 5, 25, 65) among others, and wide grids in general position, some holding the four corners
// of a rectangle. The refusal (or the answer) is the oracle's.
TEST(Computational, GeneralPositionAgreesWithLatticeOracle) {
  std::mt19937_64 rng(20261214);
  const struct {
    int64_t offset;
    int exp10;
  } frames[] = {{0, 0}, {123456, 3}, {-7, 1}, {1000000000, 7}, {31, -8}, {-999999, 12}};
  const int radii[] = {5, 25, 65};
  int refused[3] = {0, 0, 0};
  for (int round = 0; round < 240; round++) {
    const int kind = round % 4;
    const size_t n = 4 + rng() % 22;
    std::vector<std::array<int64_t, 2>> p;
    auto add = [&](int64_t x, int64_t y) {
      for (const auto& q : p)
        if (q[0] == x && q[1] == y) return;
      p.push_back({x, y});
    };
    for (int tries = 0; p.size() < n && tries < 400; tries++) {
      if (kind == 0) {
        add(rng() % 9, rng() % 9);
      } else if (kind == 1) {
        // Points on a lattice circle, then a few anywhere.
        const int r = radii[round % 3];
        const int64_t x = static_cast<int64_t>(rng() % (2 * r + 1)) - r;
        const int64_t y2 = r * r - x * x;
        const int64_t y = std::llround(std::sqrt(static_cast<double>(y2)));
        if (y * y == y2 && p.size() < 5) add(x, rng() % 2 ? y : -y);
        else if (p.size() >= 5) add(static_cast<int64_t>(rng() % 4001) - 2000, static_cast<int64_t>(rng() % 4001) - 2000);
      } else {
        const int64_t x = static_cast<int64_t>(rng() % 1000001), y = static_cast<int64_t>(rng() % 1000001);
        if (kind == 3 && p.empty()) {
          // A wide rectangle (four concyclic corners) among points in general position.
          const int64_t x1 = static_cast<int64_t>(rng() % 1000001), y1 = static_cast<int64_t>(rng() % 1000001);
          add(x, y), add(x1, y), add(x1, y1), add(x, y1);
        } else {
          add(x, y);
        }
      }
    }
    if (p.size() < 3) continue;
    // Half the sets in another order: the planted degenerate points anywhere in the list,
    // the last ones among them.
    if (round % 8 >= 4) std::shuffle(p.begin(), p.end(), rng);
    const auto& frame = frames[round % std::size(frames)];
    std::vector<double> flat;
    char buf[64];
    for (const auto& q : p)
      for (int k = 0; k < 2; k++) {
        std::snprintf(buf, sizeof buf, "%llde%d", static_cast<long long>(q[k] + frame.offset), -frame.exp10);
        flat.push_back(std::strtod(buf, nullptr));
      }
    std::vector<std::array<int64_t, 2>> shifted;
    for (const auto& q : p) shifted.push_back({q[0] + frame.offset, q[1] + frame.offset});
    const Degeneracy want = lattice_degeneracy(shifted);
    ProcInputs in;
    in.set("points", ProcInput::of_vector(flat));
    ProcResult r = run("delaunay_voronoi_counts", in);
    SCOPED_TRACE(round);
    if (want == Degeneracy::Collinear) {
      EXPECT_EQ(r.refusal, "three points are collinear: not in general position");
    } else if (want == Degeneracy::Concyclic) {
      EXPECT_EQ(r.refusal, "four points are concyclic: the Delaunay triangulation is not unique");
    } else {
      ASSERT_EQ(r.kind, ProcResult::Kind::Outputs) << r.refusal;
      EXPECT_EQ(r.residual, 0.0);
    }
    refused[static_cast<int>(want)]++;
  }
  // Each verdict is reached many times.
  for (int k = 0; k < 3; k++) EXPECT_GT(refused[k], 20) << k;
}

}  // namespace

PyResult min_area_rectangle(const PyValue& points);  // the body, behind its row

namespace {

// The rectangle's body against every edge's extremes taken over every hull vertex, as the
// body once found them (relative to the first hull vertex, within the calipers' range): the
// same doubles, bit for bit, on circles (every vertex near the extremes), flat chains of nearly
// collinear vertices (where rounded projections wobble), wide and tiny magnitudes, figures far
// from the origin and random clouds; or, where those doubles cannot settle the rectangle to
// 1e-11 (flat chains whose widths cancel), the decimals' rectangle to 1e-9. An area beyond the
// doubles is refused.
TEST(Computational, RectangleCalipersMatchEveryVertex) {
  std::mt19937_64 rng(1214);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const double scales[] = {1.0, 1e3, 1e-9, 1e150, 1e-300, 0x1p600, 1e-150};
  const double flatness[] = {1e-9, 1e-13, 1e-15};
  for (int round = 0; round < 60; round++) {
    const double scale = scales[round % std::size(scales)];
    const int shape = round / 6 % 5;
    const size_t n = shape == 4 ? 3 + rng() % 5 : 50 + rng() % 700;
    std::vector<Pt> pts;
    for (size_t k = 0; k < n; k++) {
      const double t = unit(rng);
      Pt p;
      if (shape == 0) p = {std::cos(M_PI * t), std::sin(M_PI * t)};            // a circle
      else if (shape == 1) {
        // A flat chain turned off the axes, so that the projections across it cancel and
        // their rounding outweighs their differences.
        const double y = flatness[round % 3] * t * t;
        p = {0.6 * t - 0.8 * y, 0.8 * t + 0.6 * y};
      }
      else if (shape == 2) p = {t, unit(rng)};                                  // a square cloud
      else if (shape == 3) p = {std::cos(M_PI * t), 1e-6 * std::sin(M_PI * t)}; // a thin ellipse
      else p = {unit(rng), unit(rng)};
      // Every third round far from the origin, where only relative projections keep digits.
      const double far = round % 3 == 2 ? 1e7 * scale : 0.0;
      pts.push_back(Pt{p.x * scale + 0.5 * scale + far, p.y * scale - far});
    }
    std::vector<Pt> hull = monotone_hull(pts);
    if (hull.size() < 3) continue;
    const size_t h = hull.size();
    bool relative = true;
    for (const Pt& v : hull) relative = relative && std::fabs(v.x) <= 0x1p500 && std::fabs(v.y) <= 0x1p500;
    const Pt o = relative ? hull[0] : Pt{0.0, 0.0};
    bool have = false;
    double best = 0.0, best_w = 0.0, best_l = 0.0;
    for (size_t i = 0; i < h; i++) {
      const Pt P = hull[i], Q = hull[(i + 1) % h];
      const double dx = Q.x - P.x, dy = Q.y - P.y;
      const double L = math_hypot2(dx, dy);
      const double ux = dx / L, uy = dy / L;
      double umin = INFINITY, umax = -INFINITY, vmin = INFINITY, vmax = -INFINITY;
      for (const Pt& w : hull) {
        const Pt v = relative ? Pt{w.x - o.x, w.y - o.y} : w;
        const double pu = v.x * ux + v.y * uy, pv = (-v.x) * uy + v.y * ux;
        umin = std::min(umin, pu), umax = std::max(umax, pu), vmin = std::min(vmin, pv), vmax = std::max(vmax, pv);
      }
      const double w = umax - umin, hh = vmax - vmin;
      if (!have || w * hh < best) have = true, best = w * hh, best_w = std::min(w, hh), best_l = std::max(w, hh);
    }
    std::vector<PyValue> flat;
    for (const Pt& p : pts) flat.push_back(py_float(p.x)), flat.push_back(py_float(p.y));
    PyResult got = min_area_rectangle(py_list_from_vec(std::move(flat)));
    SCOPED_TRACE(::testing::Message() << "round " << round << " hull " << h);
    if (!(best >= DBL_MIN) || std::isinf(best)) {
      EXPECT_FALSE(got.has_value());
      continue;
    }
    ASSERT_TRUE(got.has_value());
    const double area = *dict_f64(*got, "area"), width = *dict_f64(*got, "width"), length = *dict_f64(*got, "length");
    if (area == best && width == best_w && length == best_l) continue;
    // Where the doubles cannot settle it (a flat chain cancels its width), the rectangle of the
    // decimals instead: against every edge and vertex in fractions.
    std::optional<Rational> least;
    Rational least_w2, least_h2;
    for (size_t i = 0; i < h; i++) {
      const auto a = point2(hull[i]), b = point2(hull[(i + 1) % h]);
      const Rational dx = b[0] - a[0], dy = b[1] - a[1], dd = dx * dx + dy * dy;
      std::optional<Rational> hi_u, lo_u, hi_v;
      for (const Pt& w : hull) {
        const auto q = point2(w);
        const Rational u = dx * (q[0] - a[0]) + dy * (q[1] - a[1]), v = dx * (q[1] - a[1]) - dy * (q[0] - a[0]);
        if (!hi_u || u > *hi_u) hi_u = u;
        if (!lo_u || u < *lo_u) lo_u = u;
        if (!hi_v || v > *hi_v) hi_v = v;
      }
      const Rational r = *hi_v * (*hi_u - *lo_u) / dd;
      if (!least || r < *least) least = r, least_w2 = (*hi_u - *lo_u) * (*hi_u - *lo_u) / dd, least_h2 = *hi_v * *hi_v / dd;
    }
    const double want_w = std::sqrt(rational_to_f64(std::min(least_w2, least_h2)));
    const double want_l = std::sqrt(rational_to_f64(std::max(least_w2, least_h2)));
    EXPECT_LE(std::fabs(area - rational_to_f64(*least)), 1e-9 * rational_to_f64(*least));
    EXPECT_LE(std::fabs(width - want_w), 1e-9 * want_w);
    EXPECT_LE(std::fabs(length - want_l), 1e-9 * want_l);
  }
}

// The hull's check on right and wrong hulls of one point set (a repeated point, a -0.0, a
// point on an edge), each residual from the reference rendering of the check: a vertex
// missing, one not among the points, repeated, on an edge; the turn reversed; the wrong
// first vertex or count; the hull wound twice; the area off.
TEST(Computational, HullCheckVerdicts) {
  ProcInputs in;
  in.set("points", ProcInput::of_vector({0, 0, 4, 0, 4, 4, 0, 4, 2, 2, 4, 0, 1, 3, -0.0, 4, 2, 0}));
  using Vertices = std::vector<std::array<double, 2>>;
  const Vertices square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  struct Row {
    const char* what;
    Vertices hull;
    int64_t count;
    double area, perimeter, residual;
  };
  const Row rows[] = {
      {"right", square, 4, 16, 16, 0.0},
      {"-0.0 for 0.0", {{-0.0, 0}, {4, 0}, {4, 4}, {0, 4}}, 4, 16, 16, 0.0},
      {"a vertex missing", {{0, 0}, {4, 0}, {4, 4}}, 3, 8, 8 + 4 * std::sqrt(2.0), 1.0},
      {"a vertex not a point", {{0, 0}, {5, 0}, {4, 4}, {0, 4}}, 4, 18, 13 + std::hypot(1.0, 4.0), 1.0},
      {"a vertex repeated", {{0, 0}, {4, 0}, {4, 0}, {4, 4}, {0, 4}}, 5, 16, 16, 1.0},
      {"a point on an edge", {{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}, 5, 16, 16, 1.0},
      {"clockwise", {{0, 0}, {0, 4}, {4, 4}, {4, 0}}, 4, 16, 16, 1.0},
      {"not from the least vertex", {{4, 0}, {4, 4}, {0, 4}, {0, 0}}, 4, 16, 16, 1.0},
      {"the wrong count", square, 5, 16, 16, 1.0},
      {"wound twice", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {4, 0}, {4, 4}, {0, 4}}, 8, 16, 32, 0.5},
      {"the area off", square, 4, 16.5, 16, 0.030303030303030304},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<PyValue> vertices;
    for (const auto& v : row.hull) vertices.push_back(py_list_from_floats(std::vector<double>{v[0], v[1]}));
    const PyValue out = py_dict_from_pairs({{py_str_from("hull"), py_list_from_vec(std::move(vertices))},
                                            {py_str_from("n_vertices"), py_int(row.count)},
                                            {py_str_from("area"), py_float(row.area)},
                                            {py_str_from("perimeter"), py_float(row.perimeter)}});
    EXPECT_EQ(testing::residual_for("convex_hull", in, out), row.residual);
  }
}

// ---- End to end ----

const testing::SolveRow ROWS[] = {
    {R"({"key":"convex_hull","inputs":{"points":"0 0, 2 1, 4 0, 3 3, 1 2, 2 4"}})", "SOLVED",
     R"([["hull",[[0.0,0.0],[4.0,0.0],[3.0,3.0],[2.0,4.0]],""],["n_vertices",4,""],["area",9.0,""],["perimeter",13.0486271775,""]])"},
    {R"({"key":"convex_hull","inputs":{"points":"0 0, 1 1, 2 2"}})", "INVALID_INPUT",
     "Convex hull of points in the plane: all points are collinear (or fewer than 3 distinct): the hull has no area."},
    {R"({"key":"convex_hull","inputs":{}})", "NEEDS_INPUT", "convex_hull needs points"},
    {R"({"key":"farthest_pair","inputs":{"points":"0 0, 3 4, 1 1, 2 2"}})", "SOLVED", R"([["distance",5.0,""]])"},
    {R"({"key":"farthest_pair","inputs":{"points":"0 0, 3 4, 1"}})", "INVALID_INPUT",
     "Farthest pair of points (diameter of a point set): points: give an x and a y for every point (an even count of numbers)."},
    {R"({"key":"farthest_pair","inputs":{}})", "NEEDS_INPUT", "farthest_pair needs points"},
    {R"({"key":"closest_pair","inputs":{"points":"0 0, 5 5, 1 1, 9 2, 6 6.5"}})", "SOLVED",
     R"([["distance",1.41421356237,""]])"},
    {R"({"key":"closest_pair","inputs":{"points":"0 0, 5 5, 1"}})", "INVALID_INPUT",
     "Closest pair of points: points: give an x and a y for every point (an even count of numbers)."},
    {R"({"key":"closest_pair","inputs":{}})", "NEEDS_INPUT", "closest_pair needs points"},
    {R"({"key":"nearest_neighbor","inputs":{"px":3,"py":3,"points":"0 0, 5 5, 2 3"}})", "SOLVED",
     R"([["index",3,""],["distance",1.0,""],["nx",2.0,""],["ny",3.0,""]])"},
    {R"({"key":"nearest_neighbor","inputs":{"px":3,"py":3,"points":"0 0, 5"}})", "INVALID_INPUT",
     "Nearest neighbour of a query point: points: give an x and a y for every point (an even count of numbers)."},
    {R"({"key":"nearest_neighbor","inputs":{"px":3,"points":"0 0, 5 5, 2 3"}})", "NEEDS_INPUT", "nearest_neighbor needs py"},
    {R"({"key":"point_in_polygon","inputs":{"px":2,"py":3,"points":"0 0, 5 0, 5 5, 0 5"}})", "SOLVED",
     R"([["location","inside",""]])"},
    {R"({"key":"point_in_polygon","inputs":{"px":2,"py":2,"points":"0 0, 4 4, 4 0, 0 4"}})", "INVALID_INPUT",
     "Point in polygon test: points: the polygon is not simple (edges 1 and 3 meet)."},
    {R"({"key":"point_in_polygon","inputs":{"py":3,"points":"0 0, 5 0, 5 5, 0 5"}})", "NEEDS_INPUT", "point_in_polygon needs px"},
    {R"({"key":"point_segment_distance","inputs":{"px":3,"py":4,"x1":0,"y1":0,"x2":6,"y2":0}})", "SOLVED",
     R"([["distance",4.0,""],["qx",3.0,""],["qy",0.0,""]])"},
    {R"({"key":"point_segment_distance","inputs":{"px":3,"py":4,"x1":1,"y1":1,"x2":1,"y2":1}})", "INVALID_INPUT",
     "Distance from a point to a segment: the segment's endpoints coincide."},
    {R"({"key":"point_segment_distance","inputs":{"px":3,"py":4,"x1":0,"y1":0,"x2":6}})", "NEEDS_INPUT",
     "point_segment_distance needs y2"},
    {R"({"key":"segment_intersection","inputs":{"points":"0 0, 4 4, 0 4, 4 0"}})", "SOLVED",
     R"([["status","point",""],["x",2.0,""],["y",2.0,""]])"},
    {R"({"key":"segment_intersection","inputs":{"points":"0 0, 0 0, 2 0, 3 -1"}})", "INVALID_INPUT",
     "Intersection of two line segments: a segment has two equal endpoints."},
    {R"({"key":"segment_intersection","inputs":{}})", "NEEDS_INPUT", "segment_intersection needs points"},
    {R"({"key":"convex_polygon_intersection","inputs":{"p":"0 0, 2 0, 2 2, 0 2","q":"1 1, 3 1, 3 3, 1 3"}})", "SOLVED",
     R"([["area",1.0,""]])"},
    {R"({"key":"convex_polygon_intersection","inputs":{"p":"0 0, 4 0, 4 4, 2 1, 0 4","q":"1 1, 3 1, 3 3"}})",
     "INVALID_INPUT", "Area of the intersection of two convex polygons: p: the polygon is not convex."},
    {R"({"key":"convex_polygon_intersection","inputs":{"p":"0 0, 2 0, 2 2, 0 2"}})", "NEEDS_INPUT",
     "convex_polygon_intersection needs q"},
    {R"({"key":"hausdorff_distance","inputs":{"a":"0 0, 1 0","b":"0 0, 3 4"}})", "SOLVED",
     R"([["distance",4.472135955,""],["from_a",1.0,""],["from_b",4.472135955,""]])"},
    {R"({"key":"hausdorff_distance","inputs":{"a":"0 0, 1","b":"0 0, 3 4"}})", "INVALID_INPUT",
     "Hausdorff distance between two point sets: a: give an x and a y for every point (an even count of numbers)."},
    {R"({"key":"hausdorff_distance","inputs":{"b":"0 0, 3 4"}})", "NEEDS_INPUT", "hausdorff_distance needs a"},
    {R"({"key":"min_area_rectangle","inputs":{"points":"0 0, 2 2, 4 0, 2 -2"}})", "SOLVED",
     R"([["area",8.0,""],["width",2.82842712475,""],["length",2.82842712475,""]])"},
    {R"({"key":"min_area_rectangle","inputs":{"points":"0 0, 1 1, 2 2"}})", "INVALID_INPUT",
     "Minimum-area enclosing rectangle: the points are collinear: the enclosing rectangle has no area."},
    {R"({"key":"min_area_rectangle","inputs":{}})", "NEEDS_INPUT", "min_area_rectangle needs points"},
    {R"({"key":"min_enclosing_circle","inputs":{"points":"0 0, 4 0, 2 1"}})", "SOLVED",
     R"([["cx",2.0,""],["cy",0.0,""],["radius",2.0,""]])"},
    {R"({"key":"min_enclosing_circle","inputs":{"points":"0 0, 4"}})", "INVALID_INPUT",
     "Smallest enclosing circle of points: points: give an x and a y for every point (an even count of numbers)."},
    {R"({"key":"min_enclosing_circle","inputs":{}})", "NEEDS_INPUT", "min_enclosing_circle needs points"},
    {R"({"key":"delaunay_voronoi_counts","inputs":{"points":"0 0, 4 0, 0 3, 5 4, 2 1"}})", "SOLVED",
     R"([["triangles",4,""],["edges",8,""],["hull_vertices",4,""],["voronoi_vertices",4,""],["unbounded_cells",4,""]])"},
    {R"({"key":"delaunay_voronoi_counts","inputs":{"points":"0 0, 1 0, 1 1, 0 1"}})", "INVALID_INPUT",
     "Delaunay triangulation and Voronoi diagram: counts: four points are concyclic: the Delaunay triangulation is not unique."},
    {R"({"key":"delaunay_voronoi_counts","inputs":{}})", "NEEDS_INPUT", "delaunay_voronoi_counts needs points"},
};

// A point one unit in the last place from an edge, where the doubles of the vertices are not
// on the lines their decimals are: the location follows the typed decimals.
TEST(SolveComputational, PointInPolygonDecidesOnTheTypedDecimals) {
  const std::string square = R"(,"points":"0.1 0.1, 0.3 0.1, 0.3 0.3, 0.1 0.3"}})";
  const std::string triangle = R"(,"points":"0 0, 0.3 0.1, 0 0.2"}})";
  const std::string pip = R"({"key":"point_in_polygon","inputs":)";
  const struct {
    std::string point, polygon, location;
  } cases[] = {
      {R"({"px":0.3,"py":0.2)", square, "boundary"},
      {R"({"px":0.29999999999999993,"py":0.2)", square, "inside"},
      {R"({"px":0.30000000000000004,"py":0.2)", square, "outside"},
      {R"({"px":0.2,"py":0.1)", square, "boundary"},
      {R"({"px":0.2,"py":0.09999999999999999)", square, "outside"},
      {R"({"px":0.15,"py":0.05)", triangle, "boundary"},
      {R"({"px":0.15,"py":0.05000000000000001)", triangle, "inside"},
      {R"({"px":0.15,"py":0.049999999999999996)", triangle, "outside"},
      {R"({"px":0.15,"py":0.15)", triangle, "boundary"},
      {R"({"px":0.15,"py":0.15000000000000002)", triangle, "outside"},
      {R"({"px":-0.0,"py":0.1)", triangle, "boundary"},
      {R"({"px":-5e-324,"py":0.1)", triangle, "outside"},
  };
  for (const auto& c : cases)
    testing::expect_solve_row({(pip + c.point + c.polygon).c_str(), "SOLVED",
                               (R"([["location",")" + c.location + R"(",""]])").c_str()});
}

std::string outcome_of(const Json& answer) { return answer.find("outcome")->as_string(); }

TEST(SolveComputational, WorkedExamplesRefusalsAndMissingInputs) {
  for (const testing::SolveRow& row : ROWS) {
    const std::string request = row.request;
    const size_t at = request.find("\"key\":\"") + 7;
    if (has_procedure(request.substr(at, request.find('"', at) - at))) testing::expect_solve_row(row);
  }
}

// Every documented question of the topic with inputs, and each of its check variants, gets
// the documented outcome: solved, except the one variant that moves (0, 0) onto the line
// through (2, 1) and (5, 4).
TEST(SolveComputational, DocumentedFormsAndVariants) {
  const Model& model = geometry_model();
  const std::string refused_variant =
      "How many triangles are in the Delaunay triangulation of the points (1, 0), (4, 0), (0, 3), (5, 4), (2, 1)?";
  const std::vector<std::string> keys = {"convex_hull", "farthest_pair", "closest_pair", "nearest_neighbor",
                                         "point_in_polygon", "point_segment_distance", "segment_intersection",
                                         "convex_polygon_intersection", "hausdorff_distance", "min_area_rectangle",
                                         "min_enclosing_circle", "delaunay_voronoi_counts"};
  int asked = 0;
  for (const Json& form : model.pack.forms) {
    const Json* key = form.find("key");
    if (key == nullptr || std::find(keys.begin(), keys.end(), key->as_string()) == keys.end()) continue;
    if (!has_procedure(key->as_string())) continue;
    std::vector<const Json*> variants = {&form};
    for (const Json& c : form.find("checks")->items()) variants.push_back(&c);
    for (const Json* v : variants) {
      Json req = Json::object();
      req.set("key", *key);
      req.set("inputs", *v->find("inputs"));
      auto answer = json_parse(solve_request(model, json_write(req)));
      ASSERT_TRUE(answer.has_value());
      const bool refused = v->find("q")->as_string() == refused_variant;
      EXPECT_EQ(outcome_of(*answer), refused ? "INVALID_INPUT" : "SOLVED") << v->find("q")->as_string();
      asked++;
    }
  }
  EXPECT_GT(asked, 0);
}

// ---- The limits ----

std::string points_request(std::string_view key, const std::vector<double>& xs, std::string_view extra = "") {
  std::string r = R"({"key":")" + std::string(key) + R"(","inputs":{)" + std::string(extra) + R"("points":[)";
  char buf[40];
  for (size_t i = 0; i < xs.size(); i++) {
    std::snprintf(buf, sizeof buf, "%s%.17g", i ? "," : "", xs[i]);
    r += buf;
  }
  return r + "]}}";
}

std::vector<double> circle_points(size_t n, double radius) {
  std::vector<double> xs;
  for (size_t k = 0; k < n; k++) {
    const double a = 2 * M_PI * static_cast<double>(k) / static_cast<double>(n);
    xs.push_back(radius * std::cos(a));
    xs.push_back(radius * std::sin(a));
  }
  return xs;
}

// The largest inputs each limit allows answer, and one point more is refused with the
// limit's own text (farthest_pair once stopped far below its limit of 5000 points).
TEST(SolveComputational, LargestInputsAnswer) {
  const Model& model = geometry_model();
  struct Limit {
    const char* key;
    size_t most;
    const char* extra;
  };
  const Limit limits[] = {{"convex_hull", 5000, ""},         {"farthest_pair", 5000, ""},
                          {"min_area_rectangle", 5000, ""},  {"closest_pair", 2000, ""},
                          {"min_enclosing_circle", 2000, ""}, {"nearest_neighbor", 100000, R"("px":0.5,"py":-0.25,)"}};
  for (const Limit& l : limits) {
    SCOPED_TRACE(l.key);
    auto answer = json_parse(solve_request(model, points_request(l.key, circle_points(l.most, 1e3), l.extra)));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(outcome_of(*answer), "SOLVED") << json_write(*answer).substr(0, 300);
    answer = json_parse(solve_request(model, points_request(l.key, circle_points(l.most + 1, 1e3), l.extra)));
    ASSERT_TRUE(answer.has_value());
    EXPECT_NE(answer->find("message")->as_string().find("points: allows at most " + std::to_string(l.most) + " points"),
              std::string::npos);
  }
}

// A polygon far beyond 400 vertices is refused by its length before any pairwise test.
TEST(SolveComputational, LongPolygonRefusedByItsLength) {
  if (!has_procedure("point_in_polygon")) GTEST_SKIP();
  const Model& model = geometry_model();
  auto answer = json_parse(solve_request(model, points_request("point_in_polygon", circle_points(200000, 1.0), R"("px":0,"py":0,)")));
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->find("message")->as_string(), "Point in polygon test: points: at most 400 vertices.");
}

// A list longer than its procedure takes is refused without its numbers being read past
// that count, and with the answer the whole list gets: too many points, an odd count, an
// entry that is not a finite number anywhere in it, or another input's fault first.
// Expected answers were taken once from the program reading every number.
TEST(SolveComputational, OverlongListsRefusedAsWhenReadWhole) {
  struct Case {
    const char* key;
    const char* before;  // the other inputs, written as they come first
    const char* symbol;
    size_t pairs;        // "1 2" pairs (1,2 in JSON) before the tail
    const char* tail;
    bool as_text;
    const char* answer;  // outcome, then message
  };
  const Case cases[] = {
      {"convex_hull", "", "points", 20000, "", true,
       "INVALID_INPUT Convex hull of points in the plane: points: allows at most 5000 points."},
      {"convex_hull", "", "points", 20000, "", false,
       "INVALID_INPUT Convex hull of points in the plane: points: allows at most 5000 points."},
      {"convex_hull", "", "points", 20000, " 3", true,
       "INVALID_INPUT Convex hull of points in the plane: points: give an x and a y for every point (an even "
       "count of numbers)."},
      {"convex_hull", "", "points", 20000, ",3", false,
       "INVALID_INPUT Convex hull of points in the plane: points: give an x and a y for every point (an even "
       "count of numbers)."},
      {"convex_hull", "", "points", 20000, ", x", true, "INVALID_INPUT points: 'x' is not a number."},
      {"convex_hull", "", "points", 20000, ",1e400", false, "INVALID_INPUT points: '1e400' is not a finite number."},
      {"convex_hull", "", "points", 20000, ", 1e400 1", true, "INVALID_INPUT points: '1e400' is not a finite number."},
      {"delaunay_voronoi_counts", "", "points", 30, "", false,
       "INVALID_INPUT Delaunay triangulation and Voronoi diagram: counts: points: allows at most 25 points."},
      {"closest_pair", "", "points", 2001, "", true,
       "INVALID_INPUT Closest pair of points: points: allows at most 2000 points."},
      {"nearest_neighbor", R"("px":0,)", "points", 100001, "", false,
       "NEEDS_INPUT nearest_neighbor needs py (y of the query point). Example: solve('nearest_neighbor', px=3, "
       "py=3, points='0 0, 5 5, 2 3')."},
      {"nearest_neighbor", R"("px":0,"py":"y",)", "points", 100001, "", false,
       "INVALID_INPUT py='y' is not a number."},
      {"hausdorff_distance", R"("a":"0 0",)", "b", 1001, "", true,
       "INVALID_INPUT Hausdorff distance between two point sets: b: allows at most 1000 points."},
      {"hausdorff_distance", R"("b":"0 0, x",)", "a", 1001, "", true, "INVALID_INPUT b: 'x' is not a number."},
  };
  const Model& model = geometry_model();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.symbol + " " + c.tail + (c.as_text ? " text" : " JSON"));
    std::string list;
    for (size_t i = 0; i < c.pairs; ++i) list += c.as_text ? (i ? ", 1 2" : "1 2") : (i ? ",1,2" : "1,2");
    list += c.tail;
    list = c.as_text ? json_write(Json(list)) : "[" + list + "]";
    const std::string request =
        std::string(R"({"key":")") + c.key + R"(","inputs":{)" + c.before + "\"" + c.symbol + "\":" + list + "}}";
    auto answer = json_parse(solve_request(model, request));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(outcome_of(*answer) + " " + answer->find("message")->as_string(), c.answer);
  }
}

// An answer whose outputs are not finite numbers is never shown as solved.
TEST(SolveComputational, NonFiniteOutputsAreWithheld) {
  const Model& model = geometry_model();
  auto answer = json_parse(solve_request(model, points_request("convex_hull", {1e300, 1e300, -1e300, 1e300, 0, -1e300})));
  ASSERT_TRUE(answer.has_value());
  EXPECT_NE(outcome_of(*answer), "SOLVED");
}

}  // namespace
}  // namespace ov
