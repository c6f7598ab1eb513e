// The shared helpers: validation texts, point lists, exact orientation on the written
// decimals, vectors and snapping, polygon measures and the convex hull.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "geometry/internal/helpers.h"

namespace ov {
namespace {

PyValue fl(double x) { return py_float(x); }
PyValue nums(std::vector<double> xs) { return py_list_from_floats(xs); }

std::string refusal(const PyError& e) { return (e.kind == PyErrorKind::Value ? "Value: " : "Other: ") + e.msg; }

TEST(Validation, RequireFiniteAndPositive) {
  EXPECT_EQ(refusal(require_finite(py_bool(true), "x").error()), "Value: x must be a finite number");
  EXPECT_EQ(*require_finite(py_int(3), "x"), 3.0);
  EXPECT_FALSE(require_finite(py_fraction_from(Rational(1, 2)), "x").has_value());
  EXPECT_FALSE(require_finite(py_str_from("1.5"), "x").has_value());
  EXPECT_FALSE(require_finite(fl(INFINITY), "x").has_value());
  EXPECT_FALSE(require_finite(fl(NAN), "x").has_value());
  EXPECT_EQ(refusal(require_positive(fl(0.0), "r").error()), "Value: r must be positive");
  EXPECT_EQ(refusal(require_positive(fl(-0.0), "r").error()), "Value: r must be positive");
  EXPECT_EQ(*require_positive(fl(5e-324), "r"), 5e-324);
  EXPECT_EQ(refusal(require_positive(py_bool(true), "r").error()), "Value: r must be a finite number");
}

TEST(Validation, LinesAndPlanes) {
  const std::string not_a_line = ": a and b must not both be 0 (a*x + b*y + c = 0 is not a line)";
  EXPECT_EQ(require_line(py_int(0), py_int(0), py_int(5), "line").error().msg, "line" + not_a_line);
  auto l = require_line(py_int(0), py_int(2), py_int(0), "line");
  ASSERT_TRUE(l.has_value());
  EXPECT_EQ(l->b, 2.0);
  EXPECT_EQ(require_line(fl(NAN), py_int(0), py_int(0), "line 2").error().msg, "line 2 a must be a finite number");
  EXPECT_EQ(require_line(fl(-0.0), fl(0.0), py_int(1), "line").error().msg, "line" + not_a_line);
  EXPECT_EQ(require_plane(py_int(0), py_int(0), py_int(0), py_int(1), "plane").error().msg,
            "plane: a, b, c must not all be 0");
  EXPECT_EQ(require_plane(py_int(0), py_int(0), py_int(1), fl(INFINITY), "plane").error().msg,
            "plane must be a finite number");
  EXPECT_EQ(require_plane(py_int(0), py_int(0), py_int(2), py_int(0), "plane")->c, 2.0);
}

TEST(PointLists, CountsAndOrderOfTests) {
  struct Row {
    PyValue values;
    const char* name;
    int64_t lo;
    std::optional<int64_t> hi;
    const char* message;
  };
  const Row rows[] = {
      {nums({1, 2, 3}), "points", 2, std::nullopt, "points: give an x and a y for every point (an even count of numbers)"},
      {nums({}), "points", 1, std::nullopt, "points: needs at least 1 points"},
      {nums({0, 0, 1, 1, 2, 2}), "p", 2, 2, "p: allows at most 2 points"},
      {nums({1, NAN, 3}), "points", 1, std::nullopt, "points must be a finite number"},
  };
  for (const Row& r : rows) EXPECT_EQ(parse_points(r.values, r.name, r.lo, r.hi).error().msg, r.message);
  auto bools = parse_points(py_list_from_vec({py_bool(true), py_int(2)}), "p", 1, std::nullopt);
  ASSERT_TRUE(bools.has_value());
  EXPECT_EQ((*bools)[0].x, 1.0);
  EXPECT_EQ((*bools)[0].y, 2.0);
  EXPECT_EQ(parse_points(nums({0, 0, 0, 0}), "p", 2, std::nullopt)->size(), 2u);
  EXPECT_EQ(parse_points(py_list_from_vec({py_str_from("x")}), "p", 0, std::nullopt).error().msg,
            "could not convert string to float: 'x'");
  EXPECT_EQ(parse_points(fl(3), "p", 0, std::nullopt).error().kind, PyErrorKind::Type);
  EXPECT_EQ(parse_points3(nums({0, 0, 0, 1, 0, 0, 0, 1}), "points", 3).error().msg,
            "points: give exactly 3 points of three coordinates");
}

TEST(PointLists, TrianglesAreDecidedOnTheWrittenDecimals) {
  const std::string collinear = "the three points are collinear: they do not form a triangle";
  EXPECT_EQ(parse_triangle(nums({0, 0, 0.1, 0.3, 0.3, 0.9})).error().msg, collinear);
  EXPECT_EQ(cross2({0, 0}, {0.1, 0.3}, {0.3, 0.9}), 1.3877787807814457e-17);
  EXPECT_EQ(parse_triangle(nums({1, 1, 1, 1, 5, 2})).error().msg, collinear);
  EXPECT_EQ(parse_triangle(nums({0, 0, 1, 0, 0, 1, 1})).error().msg,
            "points: give an x and a y for every point (an even count of numbers)");
  EXPECT_EQ(parse_triangle(nums({0, 0, 1, 0, 0, 1, 1, 1})).error().msg, "points: allows at most 3 points");
  EXPECT_EQ(_xcross({0, 0}, {1, 0}, {0, 1}), Rational(1));
  EXPECT_EQ(_xcross({0, 0}, {0, 1}, {1, 0}), Rational(-1));
}

TEST(PointLists, ToFraction) {
  EXPECT_EQ(to_fraction(0.1), Rational(1, 10));
  EXPECT_EQ(to_fraction(2.5), Rational(5, 2));
  EXPECT_EQ(to_fraction(1e-05), Rational(1, 100000));
  EXPECT_EQ(to_fraction(1e16), Rational(mpz_class("10000000000000000")));
  EXPECT_EQ(to_fraction(-0.0), Rational(0));
  EXPECT_EQ(*to_fraction(py_bool(true)), Rational(1));
  EXPECT_EQ(*to_fraction(py_str_from("3/4")), Rational(3, 4));
  EXPECT_EQ(to_fraction(fl(NAN)).error().kind, PyErrorKind::Value);
  auto p = point3({1, 0.5, 2});
  EXPECT_EQ(p[1], Rational(1, 2));
}

TEST(Vectors, ProductsNormsAndSnapping) {
  EXPECT_EQ(dot3({1, 2, 3}, {4, 5, 6}), 32.0);
  Pt3 c = cross3({1, 0, 0}, {0, 1, 0});
  EXPECT_EQ(c.x, 0.0);
  EXPECT_EQ(c.z, 1.0);
  Pt3 d = sub3({1, 2, 3}, {1, 1, 1});
  EXPECT_EQ(d.y, 1.0);
  EXPECT_EQ(norm3({3, 4, 0}), 5.0);
  EXPECT_EQ(*max_abs_coord(std::vector<Pt>{{1, -5}, {3, 2}}), 5.0);
  EXPECT_EQ(*max_abs_coord(std::vector<Pt>{{0.5, -0.25}}), 0.5);
  EXPECT_FALSE(max_abs_coord(std::vector<Pt>{}).has_value());

  const std::tuple<double, double, double> snaps[] = {
      {1e-14, 0.5, 0.0}, {1e-13, 1.0, 0.0}, {2e-13, 1.0, 2e-13}, {5e-11, 1000.0, 0.0},
      {2e-10, 1000.0, 2e-10}, {-0.0, 0.0, 0.0}, {3, 0.0, 3.0}, {-2.5, 0.0, -2.5}, {-1e-14, NAN, 0.0}};
  for (const auto& [v, scale, want] : snaps) {
    double got = *snap_zero(v, scale);
    EXPECT_EQ(got, want) << v << " at " << scale;
    EXPECT_FALSE(std::signbit(got) && got == 0.0);
  }
  EXPECT_TRUE(std::isnan(*snap_zero(NAN, 1.0)));
}

// A decimal lies within half an ulp of its double: relatively u for a normal value, an absolute
// 2^-1075 for a subnormal, which the frame's factor may bring far into the normal range.
TEST(Frames, ReadingCoversHalfAnUlpOfTheWrittenValue) {
  struct Row {
    double k0, written, at_least;
  };
  const Row rows[] = {
      {1.0, 1.0, 0x1p-53},                // relative u of a normal value
      {1.0, 0.0, 0x1p-1074},              // the least subnormal: never rounded to 0
      {1.0, 5e-324, 0x1p-1074},           // half an ulp of a subnormal, 2^-1075, not 0
      {0x1p1000, 5e-324, 0x1p-75},        // the same half ulp carried into a frame of 2^1000
      {0x1p1000, 1e-310, 0x1p-75},
      {0x1p-600, 0x1p600, 0x1p-53},       // a large figure brought down to unit size
  };
  for (const Row& r : rows) {
    Frame fr;
    fr.k0 = r.k0;
    EXPECT_GE(fr.reading(r.written, 0.0), r.at_least) << r.written << " in a frame of " << r.k0;
    EXPECT_LE(fr.reading(r.written, 0.0), 4 * r.at_least) << r.written << " in a frame of " << r.k0;
  }
  Frame fr;
  fr.k1 = 0.5;
  EXPECT_EQ(fr.reading(1.0, 0.25), 0x1p-54 + 0x1p-55);  // carried by k1, then the local rounding
}

TEST(Polygons, AreaAndPathLength) {
  EXPECT_EQ(*polygon_area_signed(std::vector<Pt>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 1.0);
  EXPECT_EQ(*polygon_area_signed(std::vector<Pt>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}), -1.0);
  EXPECT_EQ(*polygon_area_signed(std::vector<Pt>{{0, 0}, {1, 1}, {1, 0}, {0, 1}}), 0.0);
  EXPECT_EQ(*polygon_area_signed(std::vector<Pt>{}), 0.0);
  EXPECT_EQ(*path_length(std::vector<Pt>{{0, 0}, {3, 4}}, false), 5.0);
  EXPECT_EQ(*path_length(std::vector<Pt>{{0, 0}, {3, 4}}, true), 10.0);
  EXPECT_EQ(*path_length(std::vector<Pt>{}, false), 0.0);
  EXPECT_EQ(*path_length(std::vector<Pt>{{1, 1}}, true), 0.0);
  // Finite terms whose running sum overflows: math.fsum's OverflowError.
  EXPECT_EQ(path_length(std::vector<Pt>{{0, 0}, {1.5e308, 0}, {0, 0}}, false).error().kind, PyErrorKind::Overflow);
}


// The hull's vertices as "(x,y)" texts, each coordinate to `digits` significant digits.
std::string hull_text(const std::vector<Pt>& pts, int digits) {
  std::string s;
  for (const Pt& p : monotone_hull(pts)) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "(%.*g,%.*g)", digits, p.x, digits, p.y);
    s += buf;
  }
  return s;
}

TEST(Polygons, MonotoneHull) {
  auto h = [](std::vector<Pt> pts) { return hull_text(pts, 6); };
  EXPECT_EQ(h({{0, 0}, {1, 1}, {2, 2}}), "(0,0)(2,2)");
  EXPECT_EQ(h({{0, 0}, {0, 0}, {1, 0}}), "(0,0)(1,0)");
  EXPECT_EQ(h({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}, {1, 0}}), "(0,0)(2,0)(2,2)(0,2)");
  // (0.1, 0.3) lies on the edge from (0, 0) to (0.3, 0.9) in its written decimals.
  EXPECT_EQ(h({{0, 0}, {0.1, 0.3}, {0.3, 0.9}, {1, 0}}), "(0,0)(1,0)(0.3,0.9)");
  EXPECT_EQ(h({{1, 0}, {0, 1}, {0, 0}}), "(0,0)(1,0)(0,1)");
  EXPECT_EQ(h({{0, 1}, {0, 0}, {1, 0}}), "(0,0)(1,0)(0,1)");
  EXPECT_EQ(h({}), "");
}

// A cloud large enough to be thinned by its extreme quadrilateral (a diamond here): points
// on the diamond's edges in their decimals stay off the hull, points one unit in the last
// place outside an edge become vertices, and interior points never matter.
TEST(Polygons, MonotoneHullOfThinnedCloud) {
  auto h = [](std::vector<Pt> pts) {
    for (int k = 0; k < 40; k++) pts.push_back(Pt{0.01 * (k % 7) - 0.03, 0.013 * (k % 5) - 0.02});
    return hull_text(pts, 17);
  };
  const std::vector<Pt> diamond = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
  auto with = [&](std::vector<Pt> extra) {
    std::vector<Pt> pts = diamond;
    pts.insert(pts.end(), extra.begin(), extra.end());
    return pts;
  };
  EXPECT_EQ(h(diamond), "(-1,0)(0,-1)(1,0)(0,1)");
  EXPECT_EQ(h(with({{0.3, 0.7}, {-0.7, -0.3}, {0.1, -0.9}})), "(-1,0)(0,-1)(1,0)(0,1)");
  EXPECT_EQ(h(with({{0.3, 0.70000000000000007}})), "(-1,0)(0,-1)(1,0)(0.29999999999999999,0.70000000000000007)(0,1)");
  EXPECT_EQ(h(with({{-0.70000000000000007, -0.3}})),
            "(-1,0)(-0.70000000000000007,-0.29999999999999999)(0,-1)(1,0)(0,1)");
  EXPECT_EQ(h(with({{0.3, 0.69999999999999996}})), "(-1,0)(0,-1)(1,0)(0,1)");
}

// Strict interiority proved on doubles never claims a point that is not strictly left of
// every edge in its decimals: points on the edges' lines in their decimals and one unit in
// the last place either side, at many magnitudes, against the exact orientation.
TEST(Polygons, QuadInteriorAgreesWithExactOrientation) {
  std::mt19937_64 rng(33);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double scales[] = {1.0, 1e-5, 3e7, 1e-100, 1e100, 0x1p-420};
  for (int round = 0; round < 3000; round++) {
    const double s = scales[round % std::size(scales)];
    const std::array<Pt, 4> quad = {Pt{-s, 0.1 * s}, Pt{0.2 * s, -s}, Pt{s, -0.3 * s}, Pt{0.1 * s, s}};
    // A point of an edge: its decimals on the edge's line when t is a short decimal.
    const int k = round % 4;
    const Pt P = quad[k], Q = quad[(k + 1) % 4];
    const double t = std::round(unit(rng) * 100) / 100;
    Pt q{P.x + t * (Q.x - P.x), P.y + t * (Q.y - P.y)};
    const int nudge = round / 4 % 3;
    if (nudge == 1) q.x = std::nextafter(q.x, 0.0), q.y = std::nextafter(q.y, 0.0);
    // Towards the origin, inside the quadrilateral, by at least 5e-4 of the scale.
    if (nudge == 2) q = Pt{q.x * (1 - (1 + unit(rng)) * 5e-4), q.y * (1 - (1 + unit(rng)) * 5e-4)};
    const QuadInterior inner(quad, max_magnitude(std::vector<Pt>{quad.begin(), quad.end()}));
    bool exact_inside = true;
    for (int e = 0; e < 4; e++) exact_inside &= orient_sign(quad[e], quad[(e + 1) % 4], q) > 0;
    if (inner.contains(q)) {
      EXPECT_TRUE(exact_inside) << round << " " << q.x << " " << q.y;
    }
    // A point clearly inside is proved so, within the magnitudes the proof covers.
    if (nudge == 2 && s != 0x1p-420) {
      EXPECT_TRUE(inner.contains(q)) << round << " " << q.x << " " << q.y;
    }
  }
}

}  // namespace
}  // namespace ov
