// Coordinate geometry: lines, circles and triangles given by coordinates, tangents and
// polylines. One section per procedure: its compute body <id> and its check check_<id>; the
// rows at the end declare the procedures to `run`.
//
// Geometric decisions (tangent or not, touching, parallel, collinear) are taken exactly on the
// numbers as written (to_fraction); measures and coordinates are doubles. Work steps are
// counted as the runtime would count the same operations (+, -, *, /, <, <=).
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "geometry/internal/helpers.h"
#include "geometry/internal/procedure_rows.h"
#include "geometry/internal/protocol.h"

namespace ov {

namespace {

PyExpected<double> in_f64(const PyValue& inputs, std::string_view key) { return dict_f64(inputs, key); }

// How far a reported point lies from the exact answer for the written inputs, relative to
// the size of the data and of the answer. A point solved by Cramer's rule divides by a
// determinant that doubles can get wrong in every digit when the lines (or the triangle's
// sides) are nearly parallel; the point then still lies on the lines to rounding, at the
// wrong place along them, so only this comparison tells the answer apart from a right one.
double deviation_from_exact(Pt got, const Rational& ex, const Rational& ey, double scale) {
  const double fx = rational_to_f64(ex), fy = rational_to_f64(ey);
  // Relative to the figure alone, never to 1: a point of size 1e-200 is judged as strictly.
  const double size = std::max({scale, std::fabs(fx), std::fabs(fy)});
  if (size == 0) return got.x == 0 && got.y == 0 ? 0.0 : 1.0;
  return max_or_nan({std::fabs(got.x - fx) / size, std::fabs(got.y - fy) / size});
}

// ---- Point results of the intersection procedures ----

// (round(x, 9), round(y, 9)): equal keys for points that agree to 9 decimals.
std::pair<double, double> rounded_key(Pt p) { return {round9(p.x), round9(p.y)}; }

// The points ascending by their rounded key, x first; a stable sort that removes nothing.
// As the runtime's ordering, a comparison that meets a NaN fails: the sort runs to its end
// and then reports it.
PyExpected<std::vector<Pt>> sort_points(std::vector<Pt> pts) {
  std::vector<std::pair<std::pair<double, double>, Pt>> keyed;
  keyed.reserve(pts.size());
  for (const Pt& p : pts) keyed.emplace_back(rounded_key(p), p);
  bool met_nan = false;
  std::stable_sort(keyed.begin(), keyed.end(), [&met_nan](const auto& a, const auto& b) {
    const auto& [ax, ay] = a.first;
    const auto& [bx, by] = b.first;
    if (std::isnan(ax) || std::isnan(bx)) {
      met_nan = true;
      return false;
    }
    if (ax != bx) return ax < bx;
    if (std::isnan(ay) || std::isnan(by)) {
      met_nan = true;
      return false;
    }
    return ay < by;
  });
  if (met_nan) return unexpected(py_unsupported(pymsg::NAN_ORDER));
  std::vector<Pt> out;
  out.reserve(keyed.size());
  for (const auto& kp : keyed) out.push_back(kp.second);
  return out;
}

// {"count", "x1", "y1", "x2", "y2"}: the ordered points, None where a point does not exist.
PyResult intersection_points(std::vector<Pt> pts) {
  OV_TRY(sorted, sort_points(std::move(pts)));
  OV_TRY_OK(charge_steps(2));  // i <= len(pts), twice
  std::vector<std::pair<PyValue, PyValue>> d;
  d.emplace_back(py_str_from("count"), py_int(static_cast<int64_t>(sorted.size())));
  for (size_t i = 1; i <= 2; i++) {
    PyValue x, y;
    if (i <= sorted.size()) {
      x = f(sorted[i - 1].x);
      y = f(sorted[i - 1].y);
    }
    d.emplace_back(py_str_from(i == 1 ? "x1" : "x2"), x);
    d.emplace_back(py_str_from(i == 1 ? "y1" : "y2"), y);
  }
  return py_dict_from_pairs(std::move(d));
}

// The reported points of an intersection answer: (x_i, y_i) for i = 1, 2 where x_i is not
// None. A y_i of None beside a number fails as arithmetic on None would (Type error).
struct Reported {
  std::vector<Pt> pts;
};

PyExpected<Reported> reported_points(const PyValue& outputs) {
  Reported r;
  for (int i = 1; i <= 2; i++) {
    OV_TRY(x, dict_get(outputs, i == 1 ? "x1" : "x2"));
    if (x.is_none()) continue;
    OV_TRY(px, dict_f64(outputs, i == 1 ? "x1" : "x2"));
    OV_TRY(py, dict_f64(outputs, i == 1 ? "y1" : "y2"));
    r.pts.push_back(Pt{px, py});
  }
  return r;
}


// =========================================================================================
// circle_line_intersection
// =========================================================================================

// Whether the line misses, touches or cuts the circle, on the written values: the sign of
// D = r^2 (a^2 + b^2) - (a cx + b cy + c)^2, and the squared half chord D / (a^2 + b^2) as a
// double when D > 0 (filtered_exact: values in the order a, b, c, cx, cy, r^2; the radius
// squared, which a radius written as a square root has exactly).
struct Discriminant {
  int sign;
  double h2 = 0.0;
  double ox = 0.0, oy = 0.0;  // the foot of the perpendicular less the centre, a S / N2 and b S / N2
};

template <class N>
std::optional<Discriminant> circle_line_discriminant(const std::array<N, 6>& v, int e2) {
  const auto& [a, b, c, cx, cy, r2] = v;
  const N N2 = a * a + b * b, S = a * cx + b * cy + c;
  const N D = r2 * N2 - S * S;
  Discriminant out{sgn(D)};
  if (out.sign > 0 && !nearest_scaled_quotient(D, N2, e2, out.h2)) return std::nullopt;
  if (out.sign >= 0 && !(nearest_scaled_quotient(a * S, N2, e2 / 2, out.ox) && nearest_scaled_quotient(b * S, N2, e2 / 2, out.oy)))
    return std::nullopt;
  return out;
}

// A line and a circle in their own units: the normal (a, b) scaled by a power of two l to
// within 1, the circle's numbers by k to within 1, so that a x + b y + c = 0 reads
// (a l) X + (b l) Y + c l k = 0 for X = k x, Y = k y (c times each factor in turn: one
// factor of both may leave the doubles).
struct LineCircleUnits {
  double k, a, b, c, cx, cy, r;
};
LineCircleUnits line_circle_units(double a, double b, double c, double cx, double cy, double r,
                                  std::initializer_list<Pt> more = {}) {
  const double l = unit_scale(std::max(std::fabs(a), std::fabs(b)));
  double M = std::max({std::fabs(cx), std::fabs(cy), r});
  for (const Pt& p : more) M = std::max({M, std::fabs(p.x), std::fabs(p.y)});
  const double k = unit_scale(M);
  return {k, a * l, b * l, (c * l) * k, cx * k, cy * k, r * k};
}

PyResult circle_line_intersection(const PyValue& cx_, const PyValue& cy_, const PyValue& r_,
                                  const PyValue& a_, const PyValue& b_, const PyValue& c_) {
  OV_TRY(cx, require_finite(cx_, "cx"));
  OV_TRY(cy, require_finite(cy_, "cy"));
  OV_TRY(r, require_positive(r_, "r"));
  OV_TRY(line, require_line(a_, b_, c_, "line"));
  const double a = line.a, b = line.b, c = line.c;

  // The half chord squared comes in the circle's units k^2, where a radius of 1e155 or 1e-155
  // stays inside the doubles.
  const LineCircleUnits u = line_circle_units(a, b, c, cx, cy, r);
  const int e2 = 2 * std::ilogb(u.k);
  const Discriminant D = filtered_exact(std::array{a, b, c, cx, cy, r}, 1u << 5,
                                        [e2](const auto& v) { return circle_line_discriminant(v, e2); });
  OV_TRY_OK(charge_steps(3 + 7 + 1));
  if (D.sign < 0) return intersection_points({});

  // Foot of the perpendicular from the centre, in those units: its step from the centre
  // exactly (far from the origin the line's value at the centre cancels in doubles).
  const double n2 = u.a * u.a + u.b * u.b;
  double fx = u.cx - D.ox;
  double fy = u.cy - D.oy;
  OV_TRY_OK(charge_steps(8 + 4));
  if (D.sign == 0) return intersection_points({Pt{fx / u.k, fy / u.k}});

  if (!std::isfinite(D.h2)) return unexpected(py_overflow());
  double h = std::sqrt(D.h2);
  OV_TRY(s, div_f64(h, std::sqrt(n2)));
  OV_TRY_OK(charge_steps(1 + 4 + 8));
  Pt p1{(fx - u.b * s) / u.k, (fy + u.a * s) / u.k};
  Pt p2{(fx + u.b * s) / u.k, (fy - u.a * s) / u.k};
  return intersection_points({p1, p2});
}

// Each reported point on the circle and on the line, and the count against the exact facts;
// in the circle's own units (see line_circle_units), relative to the
// radius, each point's own rounding admitted.
PyResult check_circle_line_intersection(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(cx, in_f64(inputs, "cx"));
  OV_TRY(cy, in_f64(inputs, "cy"));
  OV_TRY(r, in_f64(inputs, "r"));
  OV_TRY(a, in_f64(inputs, "a"));
  OV_TRY(b, in_f64(inputs, "b"));
  OV_TRY(c, in_f64(inputs, "c"));
  OV_TRY(rep, reported_points(outputs));
  Pt more[2];
  for (size_t i = 0; i < rep.pts.size() && i < 2; i++) more[i] = rep.pts[i];
  const LineCircleUnits u = line_circle_units(a, b, c, cx, cy, r, {more[0], more[1]});
  double norm = math_hypot2(u.a, u.b);
  OV_TRY_OK(charge_steps(5));

  OV_TRY(count_v, dict_get(outputs, "count"));
  OV_TRY(count, py_as_i64(count_v));
  if (static_cast<int64_t>(rep.pts.size()) != count) return f(1.0);
  for (int64_t i = 1; i <= count && i <= 2; i++) {
    OV_TRY(x, dict_get(outputs, i == 1 ? "x1" : "x2"));
    if (x.is_none()) return f(1.0);
  }
  // Missing, touching or cutting on the written values: r^2 (a^2 + b^2) - (a cx + b cy + c)^2
  // against 0 exactly (far from the origin the distance in doubles cannot tell a hair).
  const Rational A = to_fraction(a), B = to_fraction(b), S = A * to_fraction(cx) + B * to_fraction(cy) + to_fraction(c);
  const Rational N2 = A * A + B * B, D = written_square(r) * N2 - S * S;
  const int meets = sgn(D);
  OV_TRY_OK(charge_steps(3));
  if (count != meets + 1) return f(1.0);
  if (count == 0) return f(0.0);

  double worst = 0.0;
  bool first = true;
  for (const Pt& p0 : rep.pts) {
    const Pt p{p0.x * u.k, p0.y * u.k};
    const double slack = point_rounding(p);
    OV_TRY(on_circle, div_f64(past_slack(std::fabs(math_dist2(p, Pt{u.cx, u.cy}) - u.r), slack), u.r));
    // The line's value admits the point's rounding and its own (three terms summed).
    const double terms = (std::fabs(u.a * p.x) + std::fabs(u.b * p.y)) + std::fabs(u.c);
    OV_TRY(off_line, div_f64(std::fabs(u.a * p.x + u.b * p.y + u.c), norm));
    OV_TRY(on_line, div_f64(past_slack(off_line, 2 * slack + 0x1p-50 * terms / norm), u.r));
    OV_TRY_OK(charge_steps(2 + 6 + 3 + 1));
    double e = max_or_nan({on_circle, on_line});
    worst = first ? e : max_or_nan({worst, e});
    first = false;
  }
  OV_TRY_OK(charge_steps(rep.pts.size() - 1));  // max over the points
  if (count == 1) return f(worst);
  // Two crossings shown as one point: right only where the chord, 2 sqrt(D / (a^2 + b^2)), is
  // within 1e-9 of the radius or within the points' rounding (a line 3.5e-5 inside a circle at
  // x = 9.3e11, whose doubles there are 1.2e-4 apart, crosses it twice at one double).
  if (math_dist2(rep.pts[0], rep.pts[1]) == 0) {
    OV_TRY_OK(charge_steps(3));
    const double chord = 2 * rational_sqrt_to_f64(Rational(D / N2));
    if (!(chord <= std::max(1e-9 * r, 4 * point_rounding(rep.pts[0])))) return f(1.0);
  }
  return f(worst);
}

// =========================================================================================
// circle_circle_intersection
// =========================================================================================

// The exact facts about two circles on the written values: D2 the squared distance of the
// centres, K = (D2 + r1^2 - r2^2) / 2 and H2 = r1^2 - K^2 / D2 the squared half chord, the
// doubles nearest to them where needed (once the circles are known to meet). In the
// expressions 2 K and 4 D2 H2, which need no division, and in the radii's squares alone
// (filtered_exact: values in the order x1, y1, r1^2, x2, y2, r2^2), which radii written as
// square roots have exactly: with A = D2 - r1^2 - r2^2, the circles lie apart where
// D2 > (r1 + r2)^2, that is A > 2 r1 r2, and one inside the other where D2 < (r1 - r2)^2, that
// is A < -2 r1 r2; both where A^2 > 4 r1^2 r2^2, on the side of A's sign, and they touch where
// A^2 = 4 r1^2 r2^2.
struct CirclePair {
  int d2_sign = 0, h2_sign = 0;
  bool same_radius = false, too_far = false, nested = false;
  double d2 = 0.0, k = 0.0, h2 = 0.0;
  double dx = 0.0, dy = 0.0;  // the step between the centres, in the figure's units k
};

template <class N>
std::optional<CirclePair> circle_pair(const std::array<N, 6>& v, int e2) {
  const auto& [x1, y1, R1, x2, y2, R2] = v;
  const N dx = x2 - x1, dy = y2 - y1;
  const N D2 = dx * dx + dy * dy, A = D2 - R1 - R2;
  CirclePair e;
  e.d2_sign = sgn(D2);
  e.same_radius = R1 == R2;
  const bool apart = A * A > 4 * R1 * R2;
  e.too_far = apart && sgn(A) > 0;
  e.nested = apart && sgn(A) < 0;
  if (e.d2_sign == 0 || e.too_far || e.nested) return e;
  const N K2 = D2 + R1 - R2;            // 2 K
  const N H = 4 * R1 * D2 - K2 * K2;    // 4 D2 H2
  e.h2_sign = sgn(H);
  if (!nearest_scaled_quotient(D2, N(1), e2, e.d2) || !nearest_scaled_quotient(K2, N(2), e2, e.k) ||
      !nearest_scaled_quotient(H, N(4 * D2), e2, e.h2) || !nearest_scaled_quotient(dx, N(1), e2 / 2, e.dx) ||
      !nearest_scaled_quotient(dy, N(1), e2 / 2, e.dy))
    return std::nullopt;
  return e;
}

PyResult circle_circle_intersection(const PyValue& x1_, const PyValue& y1_, const PyValue& r1_,
                                    const PyValue& x2_, const PyValue& y2_, const PyValue& r2_) {
  OV_TRY(x1, require_finite(x1_, "x1"));
  OV_TRY(y1, require_finite(y1_, "y1"));
  OV_TRY(r1, require_positive(r1_, "r1"));
  OV_TRY(x2, require_finite(x2_, "x2"));
  OV_TRY(y2, require_finite(y2_, "y2"));
  OV_TRY(r2, require_positive(r2_, "r2"));

  // d2, k and h2 are squares: they come in the figure's units k^2 (see unit_scale), where the
  // centres 1e155 apart or 1e-200 apart stay inside the doubles.
  const double k = unit_scale(std::max({std::fabs(x1), std::fabs(y1), r1, std::fabs(x2), std::fabs(y2), r2}));
  const int e2 = 2 * std::ilogb(k);
  const CirclePair e = filtered_exact(std::array{x1, y1, r1, x2, y2, r2}, 1u << 2 | 1u << 5,
                                      [e2](const auto& v) { return circle_pair(v, e2); });
  OV_TRY_OK(charge_steps(3));
  if (e.d2_sign == 0) {
    if (e.same_radius) return unexpected(py_value_error("the circles coincide: they share infinitely many points"));
    return intersection_points({});
  }
  OV_TRY_OK(charge_steps(2));
  if (e.too_far) return intersection_points({});
  OV_TRY_OK(charge_steps(2));
  if (e.nested) return intersection_points({});

  if (!std::isfinite(e.d2) || !std::isfinite(e.k) || !std::isfinite(e.h2)) return unexpected(py_overflow());
  // A circle more than 1e150 times smaller than the figure (a radius of 5 beside one of 1e200
  // or 1.8e308) has the square of its chord among the subnormals in units of k^2, where it
  // keeps a few bits or none (both points came out as the origin): beyond what this
  // computation can carry, unless that circle is itself too small to show beside its centre
  // (radius 5 at 1.79e308), whose points are then its centre to the digits shown.
  const bool small_first = r1 <= r2;
  const double rs = small_first ? r1 : r2;
  const double cs = std::max(std::fabs(small_first ? x1 : x2), std::fabs(small_first ? y1 : y2));
  if (!(rs * k >= 0x1p-500) && rs >= 1e-13 * cs) return unexpected(py_overflow());
  // In units of k: the first centre, the unit vector towards the second (from the exact step:
  // far from the origin the centres' doubles differ from the written values by a visible part
  // of a small pair), the distance along it to the chord and the half chord; each point once
  // back in the inputs' units.
  const double X1 = x1 * k, Y1 = y1 * k;
  double d = std::sqrt(e.d2);
  OV_TRY(ux, div_f64(e.dx, d));
  OV_TRY(uy, div_f64(e.dy, d));
  OV_TRY(a, div_f64(e.k, d));
  double mx = X1 + a * ux;
  double my = Y1 + a * uy;
  OV_TRY_OK(charge_steps(5 + 4 + 4 + 1 + 4));
  if (e.h2_sign == 0) return intersection_points({Pt{mx / k, my / k}});

  double h = std::sqrt(e.h2);
  OV_TRY_OK(charge_steps(8));
  Pt p1{(mx - h * uy) / k, (my + h * ux) / k};
  Pt p2{(mx + h * uy) / k, (my - h * ux) / k};
  return intersection_points({p1, p2});
}

// The count against the exact facts of the written circles (apart or nested: none; touching:
// one; else two), and each reported point on both circles, with its own rounding and that of
// the centre's double admitted (a small pair far from the origin).
PyResult check_circle_circle_intersection(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(x1, in_f64(inputs, "x1"));
  OV_TRY(y1, in_f64(inputs, "y1"));
  OV_TRY(x2, in_f64(inputs, "x2"));
  OV_TRY(y2, in_f64(inputs, "y2"));
  Pt c1{x1, y1}, c2{x2, y2};
  OV_TRY(rep, reported_points(outputs));
  OV_TRY(count_v, dict_get(outputs, "count"));
  OV_TRY(count, py_as_i64(count_v));
  if (static_cast<int64_t>(rep.pts.size()) != count) return f(1.0);
  OV_TRY(r1, in_f64(inputs, "r1"));
  OV_TRY(r2, in_f64(inputs, "r2"));
  // On the radii's squares, as the body (which radii written as square roots have exactly):
  // D2 against (r1 +- r2)^2 = S +- 2 r1 r2, S = r1^2 + r2^2, by (D2 - S)^2 against 4 r1^2 r2^2.
  const Rational dx = to_fraction(x2) - to_fraction(x1), dy = to_fraction(y2) - to_fraction(y1);
  const Rational D2 = dx * dx + dy * dy, R1s = written_square(r1), R2s = written_square(r2);
  const Rational gap = D2 - (R1s + R2s), gap2 = gap * gap, product4 = 4 * R1s * R2s;
  OV_TRY_OK(charge_steps(4));
  const bool apart = gap2 > product4 || sgn(D2) == 0;
  if (count == 0) return f(apart ? 0.0 : 1.0);
  const int64_t meets = gap2 == product4 ? 1 : 2;
  if (apart || count != meets) return f(1.0);
  double worst = 0.0;
  bool first = true;
  for (const Pt& p : rep.pts) {
    OV_TRY(e1, div_f64(past_slack(std::fabs(math_dist2(p, c1) - r1), point_rounding(p) + point_rounding(c1)), r1));
    OV_TRY(e2, div_f64(past_slack(std::fabs(math_dist2(p, c2) - r2), point_rounding(p) + point_rounding(c2)), r2));
    OV_TRY_OK(charge_steps(5));
    double e = max_or_nan({e1, e2});
    worst = first ? e : max_or_nan({worst, e});
    first = false;
  }
  OV_TRY_OK(charge_steps(rep.pts.size() - 1));  // max over the points
  // The same point twice for two meeting points is wrong, unless the two lie closer than a shown
  // value can tell: the chord, 4 D^2 r1^2 - (D^2 + r1^2 - r2^2)^2 = D^2 chord^2 exactly, within
  // 1e-9 of the radii (nearly tangent circles at 1e229 were withheld) or within the points'
  // rounding (a small pair far from the origin, whose doubles there are wider than the chord).
  if (count == 2 && math_dist2(rep.pts[0], rep.pts[1]) == 0) {
    const Rational lens = D2 + R1s - R2s;
    const double chord = rational_sqrt_to_f64((4 * D2 * R1s - lens * lens) / D2);
    if (!(chord <= std::max(1e-9 * std::max(r1, r2), 4 * point_rounding(rep.pts[0])))) return f(1.0);
  }
  return f(worst);
}

// =========================================================================================
// barycentric_coordinates
// =========================================================================================

// The three weights of P on the written points, each rounded once: in doubles (B - P) x (C - P)
// of a small triangle seen from afar loses B and C against P (a triangle at 1e-99 with P at 8
// gave l1 = 0, withheld), and no product over- or underflows at any magnitude (written_facts:
// values in the order of the vertices' x and y, then px, py).
struct Weights {
  int area_sign;
  double l[3] = {0.0, 0.0, 0.0};
  bool too_large = false;
};

template <class N>
std::optional<Weights> weights_of(const std::array<N, 8>& v) {
  const N bx = v[2] - v[0], by = v[3] - v[1], cx = v[4] - v[0], cy = v[5] - v[1];
  const N qx = v[6] - v[0], qy = v[7] - v[1];
  const N area = bx * cy - by * cx;
  Weights out{sgn(area)};
  if (out.area_sign == 0) return out;
  const N n2 = qx * cy - qy * cx, n3 = bx * qy - by * qx;
  bool over[3] = {false, false, false};
  if (!nearest_quotient(N(area - n2 - n3), area, out.l[0], &over[0]) || !nearest_quotient(n2, area, out.l[1], &over[1]) ||
      !nearest_quotient(n3, area, out.l[2], &over[2]))
    return std::nullopt;
  out.too_large = over[0] || over[1] || over[2];
  return out;
}

PyResult barycentric_coordinates(const PyValue& px_, const PyValue& py_, const PyValue& points) {
  OV_TRY(tri, parse_triangle(points));
  OV_TRY(px, require_finite(px_, "px"));
  OV_TRY(py, require_finite(py_, "py"));
  const Weights w = written_facts(std::array{tri[0].x, tri[0].y, tri[1].x, tri[1].y, tri[2].x, tri[2].y, px, py}, 0u,
                                  [](const auto& v) { return weights_of(v); });
  OV_TRY_OK(charge_steps(4 * 7 + 3 * 2));
  if (w.area_sign == 0) return unexpected(py_zero_division());
  if (w.too_large) return unexpected(py_overflow());
  const double l1 = w.l[0], l2 = w.l[1], l3 = w.l[2];
  return result_dict({{"l1", f(l1 + 0.0)}, {"l2", f(l2 + 0.0)}, {"l3", f(l3 + 0.0)}});
}

// Each weight against the ratio of the exact areas that defines it, taken from the other
// vertices than the body's differences from A: l1 = [PBC] / [ABC], l2 = [APC] / [ABC],
// l3 = [ABP] / [ABC], each relative to itself or to 1 (weights sum to 1). A rebuilt point
// l1 A + l2 B + l3 C cannot judge a thin triangle: its large weights move the point by their
// own twelve digits (the right weights of a triangle 1e-9 thin were withheld), while a wrong
// mix across the triangle moves it by the thin width only.
PyResult check_barycentric_coordinates(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(points, dict_get(inputs, "points"));
  OV_TRY(tri, parse_points(points, "points", 3, 3));
  OV_TRY(px, in_f64(inputs, "px"));
  OV_TRY(py, in_f64(inputs, "py"));
  OV_TRY(l1, dict_f64(outputs, "l1"));
  OV_TRY(l2, dict_f64(outputs, "l2"));
  OV_TRY(l3, dict_f64(outputs, "l3"));
  const Pt A = tri[0], B = tri[1], C = tri[2], P{px, py};
  const Rational whole = _xcross(A, B, C);
  if (sgn(whole) == 0) return f(1.0);
  double e = std::fabs(l1 + l2 + l3 - 1) / std::max({1.0, std::fabs(l1) + std::fabs(l2) + std::fabs(l3)});
  const std::pair<double, Rational> weights[] = {{l1, _xcross(P, B, C)}, {l2, _xcross(A, P, C)}, {l3, _xcross(A, B, P)}};
  for (const auto& [shown, part] : weights) {
    const double want = rational_to_f64(part / whole);
    e = max_or_nan({e, std::fabs(shown - want) / std::max(1.0, std::fabs(want))});
  }
  OV_TRY_OK(charge_steps(3 + 10 + 7 + 4 + 2));
  return f(e);
}

// =========================================================================================
// triangle_circumcircle
// =========================================================================================

// The circumcentre O of the written vertices, as the meeting point of the perpendicular
// bisectors of AB and AC (each through its side's midpoint), by Cramer's rule, its radius and
// the orthocentre H = A + B + C - 2 O, each rounded once (the circle's or H's, as asked): a nearly collinear triangle has far
// centres that doubles get wrong in every digit, while their exact values are ordinary numbers
// (written_facts: values in the order of the vertices' x and y). With c1, c2 twice the
// bisectors' constants, O = (c1 b2 - c2 b1, a1 c2 - a2 c1) / (2 det). Collinear vertices are
// refused before.
struct TriangleCentres {
  double ox = 0.0, oy = 0.0, radius = 0.0, hx = 0.0, hy = 0.0;
  bool circle_too_large = false, h_too_large = false;  // beyond the doubles
};

template <class N>
std::optional<TriangleCentres> triangle_centres(const std::array<N, 6>& v, bool orthocentre) {
  const auto& [Ax, Ay, Bx, By, Cx, Cy] = v;
  const N a1 = Bx - Ax, b1 = By - Ay, c1 = a1 * (Ax + Bx) + b1 * (Ay + By);
  const N a2 = Cx - Ax, b2 = Cy - Ay, c2 = a2 * (Ax + Cx) + b2 * (Ay + Cy);
  const N D = 2 * (a1 * b2 - a2 * b1);
  const N nx = c1 * b2 - c2 * b1, ny = a1 * c2 - a2 * c1;
  const N dx = nx - D * Ax, dy = ny - D * Ay;
  TriangleCentres out;
  bool over[5] = {false, false, false, false, false};
  if (orthocentre ? !nearest_quotient(N((Ax + Bx + Cx) * D - 2 * nx), D, out.hx, &over[3]) ||
                        !nearest_quotient(N((Ay + By + Cy) * D - 2 * ny), D, out.hy, &over[4])
                  : !nearest_quotient(nx, D, out.ox, &over[0]) || !nearest_quotient(ny, D, out.oy, &over[1]) ||
                        !root_of_quotient(N(dx * dx + dy * dy), N(D * D), out.radius, &over[2]))
    return std::nullopt;
  out.circle_too_large = over[0] || over[1] || over[2];
  out.h_too_large = over[3] || over[4];
  return out;
}

// The circumcircle, or the orthocentre, of the written triangle.
TriangleCentres centres_of(std::span<const Pt> tri, bool orthocentre) {
  return written_facts(std::array{tri[0].x, tri[0].y, tri[1].x, tri[1].y, tri[2].x, tri[2].y}, 0u,
                       [orthocentre](const auto& v) { return triangle_centres(v, orthocentre); });
}

PyResult triangle_circumcircle(const PyValue& points) {
  OV_TRY(tri, parse_triangle(points));
  // The centre and the radius of the one triangle as written, each rounded once.
  const TriangleCentres O = centres_of(tri, false);
  const double ox = O.ox, oy = O.oy, radius = O.radius;
  OV_TRY_OK(charge_steps(4 + 4 + 2 * 10));
  if (O.circle_too_large) return unexpected(py_overflow());
  OV_TRY(s, max_abs_coord(tri));
  OV_TRY_OK(charge_steps(2));
  OV_TRY(cx, snap_zero(ox, s));
  OV_TRY(cy, snap_zero(oy, s));
  OV_TRY(r, normal_measure(radius));
  return result_dict({{"cx", f(cx)}, {"cy", f(cy)}, {"radius", f(r)}});
}

PyResult check_triangle_circumcircle(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(points, dict_get(inputs, "points"));
  OV_TRY(tri, parse_points(points, "points", 3, 3));
  OV_TRY(cx, dict_f64(outputs, "cx"));
  OV_TRY(cy, dict_f64(outputs, "cy"));
  OV_TRY(radius, dict_f64(outputs, "radius"));
  const Pt C{cx, cy};
  const double slack = point_rounding(C);  // the reported centre's own rounding
  double worst = 0.0;
  bool first = true;
  for (const Pt& p : tri) {
    OV_TRY(e, div_f64(past_slack(std::fabs(math_dist2(C, p) - radius), slack), radius));
    OV_TRY_OK(charge_steps(2));
    worst = first ? e : max_or_nan({worst, e});
    first = false;
  }
  OV_TRY_OK(charge_steps(tri.size() - 1));  // max over the vertices
  // The centre against the exact one of the written vertices (see deviation_from_exact).
  const std::optional<std::array<Rational, 2>> exact = circumcentre_exact(point2(tri[0]), point2(tri[1]), point2(tri[2]));
  if (!exact) return f(worst);
  OV_TRY(s, max_abs_coord(tri));
  return f(max_or_nan({worst, deviation_from_exact(Pt{cx, cy}, (*exact)[0], (*exact)[1], s)}));
}

// =========================================================================================
// polyline_length
// =========================================================================================

PyResult polyline_length(const PyValue& points) {
  OV_TRY(pts, parse_points(points, "points", 2, std::nullopt));
  OV_TRY(length, path_length(pts, false));
  OV_TRY_OK(normal_measure_or_zero(length));
  OV_TRY_OK(charge_steps(1));
  return result_dict({{"length", f(length)}, {"segments", py_int(static_cast<int64_t>(pts.size()) - 1)}});
}


// The check closure: recomputes the length from squared differences under a square root,
// summed left to right, against the rounded outputs it captured. The differences are scaled
// by one power of two that brings the longest within 1, and the length is compared relative
// to itself: squares at 1e165 overflowed and withheld the answer, and under an absolute floor
// of 1 a polyline at 1e-300 passed with any length.
PyResult polyline_closure_body(const PyValue& outputs, std::span<const Pt> pts) {
  OV_TRY(L, dict_f64(outputs, "length"));
  double reach = 0.0;
  for (size_t i = 0; i + 1 < pts.size(); i++)
    reach = std::max({reach, std::fabs(pts[i + 1].x - pts[i].x), std::fabs(pts[i + 1].y - pts[i].y)});
  const double k = unit_scale(reach);
  double total = 0.0;
  for (size_t i = 0; i + 1 < pts.size(); i++) {
    OV_TRY(dx2, square_f64((pts[i + 1].x - pts[i].x) * k));
    OV_TRY(dy2, square_f64((pts[i + 1].y - pts[i].y) * k));
    total += std::sqrt(dx2 + dy2);
  }
  OV_TRY_OK(charge_steps(4 * (pts.size() > 0 ? pts.size() - 1 : 0) + 1));
  OV_TRY(S, dict_get(outputs, "segments"));
  const double segments = py_eq(S, py_int(static_cast<int64_t>(pts.size()) - 1)) ? 0.0 : 1.0;
  return f(max_or_nan({rel_err(L * k, total), segments}));
}


PyResult check_polyline_length(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(points, dict_get(inputs, "points"));
  OV_TRY(pts, parse_points(points, "points", 2, std::nullopt));
  return polyline_closure_body(outputs, pts);
}

// =========================================================================================
// Areas of triangles on the written vertices
// =========================================================================================

// A point's doubles as exact values: the reading of the vertices that a triangle's sides in
// doubles describe. Far from the origin the typed decimals and their doubles are two visibly
// different small triangles, and every output of one answer must describe the same one.
std::array<Rational, 2> binary_point(Pt p) { return {Rational(p.x), Rational(p.y)}; }

// An exact value of a product of two lengths in a frame's units (times (k0 k1)^2), rounded once.
double in_area_units(const Frame& fr, const Rational& v) {
  double out = 0.0;
  nearest_scaled_quotient(v, Rational(1), 2 * (std::ilogb(fr.k0) + std::ilogb(fr.k1)), out);
  return out;
}

// Twice a triangle's area in a frame's units: |e| of the exact value e, rounded once. A nearly
// degenerate triangle's area cancels in doubles and lost its leading digits.
double twice_area_in(const Frame& fr, const Rational& twice_exact) { return in_area_units(fr, abs(twice_exact)); }

// A side's length in a frame's units: the difference of its two ends rounded once, then the
// scale (powers of two). Not from the frame's local points: each is rounded about the frame's
// origin, and two vertices far from it lose their difference (with one vertex at 1e300 the
// other two read as one point, and their side as 0).
double side_in(const Frame& fr, Pt p, Pt q) {
  return math_hypot2(q.x * fr.k0 - p.x * fr.k0, q.y * fr.k0 - p.y * fr.k0) * fr.k1;
}

// The square root of q > 0 rounded once, as a fraction: taken at a power of four that brings q
// near 1, so that no root of a length's square overflows or underflows on the way.
Rational root_near(const Rational& q) {
  const long e = rational_exponent(q) / 2;
  return rational_ldexp(Rational(rational_sqrt_to_f64(rational_ldexp(q, -2 * e))), e);
}

// (a - o) . (b - o) exactly on the points' doubles (see binary_point): b^2 + c^2 - a^2 of the
// law of cosines is twice this at o, and in doubles it cancels where the angle's sides are
// far apart in length.
Rational dot_at(Pt o, Pt a, Pt b) {
  const std::array<Rational, 2> O = binary_point(o), A = binary_point(a), B = binary_point(b);
  return (A[0] - O[0]) * (B[0] - O[0]) + (A[1] - O[1]) * (B[1] - O[1]);
}

// The shoelace sum of the vertices' doubles exactly (see binary_point), as the checks take it
// (a route apart from the bodies' cross product): twice the signed area, negative
// counterclockwise.
Rational trapezoid_sum_exact(std::span<const Pt> tri) {
  Rational sum;
  for (size_t i = 0; i < 3; i++) {
    const std::array<Rational, 2> p = binary_point(tri[i]), q = binary_point(tri[(i + 1) % 3]);
    sum += (q[0] - p[0]) * (p[1] + q[1]);
  }
  return sum;
}

// =========================================================================================
// triangle_incircle
// =========================================================================================

namespace {

// The unit vector from p to q: their difference rounded once at a power-of-two scale of the
// ends (no overflow), then brought near 1 by its own (no underflow).
Pt direction(Pt p, Pt q) {
  const double k = unit_scale(std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(q.x), std::fabs(q.y)}));
  Pt d{q.x * k - p.x * k, q.y * k - p.y * k};
  const double m = unit_scale(std::max(std::fabs(d.x), std::fabs(d.y)));
  d = Pt{d.x * m, d.y * m};
  const double l = math_hypot2(d.x, d.y);
  return Pt{d.x / l, d.y / l};
}

// triangle_incircle of a triangle whose sides or area lie far below its size (legs of 4e-198
// and 3e117): in the triangle's own units they fall among the subnormals and keep a few bits.
// The radius is twice the exact area over the perimeter, each side rounded once; the centre
// is V plus r / sin(V/2) along the bisector, as for any triangle, in the vertices' units.
PyResult incircle_of_mixed_scales(std::span<const Pt> tri, size_t v, const Rational& twice_signed, double s) {
  Rational perimeter;
  for (size_t i = 0; i < 3; i++) {
    const std::array<Rational, 2> P = binary_point(tri[i]), Q = binary_point(tri[(i + 1) % 3]);
    const Rational dx = Q[0] - P[0], dy = Q[1] - P[1];
    perimeter += root_near(dx * dx + dy * dy);
  }
  const double r = rational_to_f64(abs(twice_signed) / perimeter);
  const Pt V = tri[v], u = direction(V, tri[(v + 1) % 3]), w = direction(V, tri[(v + 2) % 3]);
  const Pt d{u.x - w.x, u.y - w.y};
  const double n2 = d.x * d.x + d.y * d.y;
  // |d| >= 1, so the offset's factors stay within 2 r.
  const double side = sgn(twice_signed) > 0 ? 2.0 : -2.0;
  const Pt I{V.x + (r * (-d.y / n2)) * side, V.y + (r * (d.x / n2)) * side};
  OV_TRY_OK(charge_steps(2 + 6 + 3 * 3 + 1));
  if (!std::isfinite(I.x) || !std::isfinite(I.y)) return unexpected(py_overflow());
  OV_TRY(six, snap_zero(I.x, s));
  OV_TRY_OK(charge_steps(6));
  OV_TRY(siy, snap_zero(I.y, s));
  OV_TRY_OK(charge_steps(2));
  OV_TRY(radius, normal_measure(r));
  return result_dict({{"ix", f(six)}, {"iy", f(siy)}, {"radius", f(radius)}});
}

}  // namespace

PyResult triangle_incircle(const PyValue& points) {
  OV_TRY(tri, parse_triangle(points));
  // About the vertex V of the largest angle (opposite the longest side), in the triangle's own
  // units (see Frame): far from the origin the sides keep their digits. The weighted mean
  // (a A + b B + c C) / p sums terms of the triangle's size to a centre that, for a nearly
  // collinear triangle, lies within the radius of V: its distance to the sides came out wrong
  // in every digit. Instead the centre is V plus r / sin(V/2) along the bisector, which is
  // perpendicular to the difference of the unit vectors along the two sides at V; that
  // difference has length 2 sin(V/2) >= 1 (V >= 60 degrees) and cancels nothing.
  const Frame f0 = frame_of(tri, tri[0]);
  const Pt L[3] = {Pt{}, f0.local(tri[1]), f0.local(tri[2])};
  size_t v = 0;
  double longest = -1.0;
  for (size_t i = 0; i < 3; i++) {
    const double opposite = math_dist2(L[(i + 1) % 3], L[(i + 2) % 3]);
    if (opposite > longest) longest = opposite, v = i;
  }
  const Frame fr = frame_of(tri, tri[v]);
  const Pt U = fr.local(tri[(v + 1) % 3]), W = fr.local(tri[(v + 2) % 3]);
  const double lu = math_hypot2(U.x, U.y), lw = math_hypot2(W.x, W.y);
  const double p = (math_dist2(U, W) + lu) + lw;
  // The area exactly on the vertices' doubles (see binary_point), rounded once: the radius of a
  // nearly collinear triangle is a residue of its vertices' products.
  const Rational twice_signed = cross_of(binary_point(tri[0]), binary_point(tri[1]), binary_point(tri[2]));
  const double K = twice_area_in(fr, twice_signed) / 2;
  // Typed decimals that are no doubles may turn where their doubles are collinear: these
  // vertices describe no triangle.
  if (K == 0) return unexpected(collinear_triangle());
  OV_TRY(s, max_abs_coord(tri));
  if (!(K >= 0x1p-1000 && lu >= 0x1p-1000 && lw >= 0x1p-1000)) return incircle_of_mixed_scales(tri, v, twice_signed, s);
  OV_TRY(r, div_f64(2 * K, p));
  const Pt d{U.x / lu - W.x / lw, U.y / lu - W.y / lw};
  // The bisector turns from d by a quarter turn towards the inside: counterclockwise when V,
  // its successor and the third vertex turn counterclockwise. The turn of the vertices'
  // doubles, as the area's: typed decimals that are no doubles may turn the other way, and a
  // centre on the wrong side of a thin triangle was withheld.
  const double side = sgn(twice_signed) > 0 ? 2 * r : -2 * r;
  const double n2 = d.x * d.x + d.y * d.y;
  OV_TRY_OK(charge_steps(2 + 6 + 3 * 3 + 1));
  const Pt I = fr.global(Pt{side * -d.y / n2, side * d.x / n2});
  OV_TRY(six, snap_zero(I.x, s));
  OV_TRY_OK(charge_steps(6));
  OV_TRY(siy, snap_zero(I.y, s));
  OV_TRY_OK(charge_steps(2));
  // A radius among the subnormals keeps a few digits, and the centre fewer.
  OV_TRY(radius, normal_measure(fr.length(r)));
  return result_dict({{"ix", f(six)}, {"iy", f(siy)}, {"radius", f(radius)}});
}

// The radius times the perimeter is twice the area, taken exactly by the trapezoid rule (a
// nearly collinear triangle's radius is a residue that no distance in doubles resolves); the
// reported centre's distance to each side equals the radius. That distance is the exact cross
// product of the side and the centre as written in doubles, rounded once, over the side's
// length: in doubles it cancels to a residue as small as the radius, while the centre and the
// vertices are as large as the triangle's offset. The centre's own rounding admitted
// (point_rounding), and a coordinate snapped to 0 within 1e-13 of the vertices' size; the
// side's orientation exactly, so a tiny triangle's area that underflows cannot flip it.
PyResult check_triangle_incircle(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(points, dict_get(inputs, "points"));
  OV_TRY(tri, parse_points(points, "points", 3, 3));
  OV_TRY(ix, dict_f64(outputs, "ix"));
  OV_TRY(iy, dict_f64(outputs, "iy"));
  OV_TRY(radius, dict_f64(outputs, "radius"));
  OV_TRY_OK(charge_steps(1));  // 0 < area
  // The turn of the vertices' doubles, on which the area and the distances are taken.
  const Rational twice_signed = trapezoid_sum_exact(tri);
  const double s = sgn(twice_signed) < 0 ? 1.0 : -1.0;
  OV_TRY(size, max_abs_coord(tri));
  const double snapped = (ix == 0 || iy == 0) ? 1e-13 * size : 0.0;
  // In fractions, with each side's length rounded once: the sides and the radius may lie
  // hundreds of decades apart (legs of 4e-198 and 3e117), and no one unit in doubles holds
  // the radius beside the perimeter.
  const Rational r(radius), slack(point_rounding(Pt{ix, iy}) + snapped);
  const std::array<Rational, 2> I = binary_point(Pt{ix, iy});
  Rational lengths[3], cross[3], perimeter;
  for (size_t i = 0; i < 3; i++) {
    const std::array<Rational, 2> P = binary_point(tri[i]), Q = binary_point(tri[(i + 1) % 3]);
    const Rational dx = Q[0] - P[0], dy = Q[1] - P[1];
    lengths[i] = root_near(dx * dx + dy * dy);
    perimeter += lengths[i];
    cross[i] = cross_of(P, Q, I);
  }
  const Rational twice_area = abs(twice_signed), rp = r * perimeter;
  double worst = rational_to_f64(abs(rp - twice_area) / std::max(rp, twice_area));
  for (size_t i = 0; i < 3; i++) {
    // |d - r| less the slack, over r, with d = s cross / length: both sides times the length.
    const Rational gap = abs(Rational(s) * cross[i] - r * lengths[i]) - slack * lengths[i];
    OV_TRY_OK(charge_steps(9 + 2 + 1));
    worst = max_or_nan({worst, sgn(gap) <= 0 ? 0.0 : rational_to_f64(gap / (r * lengths[i]))});
  }
  return f(worst);
}

// =========================================================================================
// line_intersection
// =========================================================================================

// abs(a x + b y + c) relative to the size of its terms (the floor keeps 0 / 0 defined). The
// ratio is the same for the line times any factor and for the point times any factor with c
// times it too: in those units (powers of two, exact) the coefficients and the point are at
// most 1, so no term overflows, whatever the magnitudes of the line and the point. The terms
// include (|a| + |b|) times the body's snap, 1e-13 of the point's size, and a coordinate shown as
// 0 has its term admitted up to that snap: a coordinate snapped to 0 may have carried the term
// that cancels the others (the line 0.003 x + 9e148 y = 0.0017
// meets another at y = 1e-151, shown as 0, and was withheld).
double line_residual(double a, double b, double c, double x, double y) {
  const double l = unit_scale(std::max({std::fabs(a), std::fabs(b), std::fabs(c)}));
  const double k = unit_scale(std::max(std::fabs(x), std::fabs(y)));
  a *= l, b *= l, c = c * l * k, x *= k, y *= k;  // c * (l * k) could underflow
  const double snap = 1e-13 * std::max(std::fabs(x), std::fabs(y));
  double num = std::fabs(((a * x) + (b * y)) + c);
  double den = ((std::fabs(a * x) + std::fabs(b * y)) + std::fabs(c)) + (std::fabs(a) + std::fabs(b)) * snap;
  double m = den < 1e-300 ? 1e-300 : den;
  // A coordinate shown as 0 may have been snapped: its term is admitted up to the snap (the
  // line x = -1e-20 met another at x = 0 as shown, and its residue withheld the answer).
  const double snapped = ((x == 0 ? std::fabs(a) : 0.0) + (y == 0 ? std::fabs(b) : 0.0)) * snap;
  return past_slack(num, snapped) / m;
}

// Cramer's rule on the written coefficients: the sign of the determinant (zero for parallel
// lines) and each coordinate rounded once; in doubles the determinant of nearly parallel lines
// is wrong in its leading digits, and its products overflow or underflow for coefficients far
// from 1 (written_facts: values in the order a1, b1, c1, a2, b2, c2).
struct LinesMeet {
  int det_sign;
  double x = 0.0, y = 0.0;
  bool too_large = false;
};

template <class N>
std::optional<LinesMeet> lines_meet(const std::array<N, 6>& v) {
  const auto& [A1, B1, C1, A2, B2, C2] = v;
  const N det = A1 * B2 - A2 * B1;
  LinesMeet out{sgn(det)};
  if (out.det_sign == 0) return out;
  bool over_x = false, over_y = false;
  if (!nearest_quotient(N(B1 * C2 - B2 * C1), det, out.x, &over_x) ||
      !nearest_quotient(N(C1 * A2 - C2 * A1), det, out.y, &over_y))
    return std::nullopt;
  out.too_large = over_x || over_y;
  return out;
}

PyResult line_intersection(const PyValue& a1_, const PyValue& b1_, const PyValue& c1_,
                           const PyValue& a2_, const PyValue& b2_, const PyValue& c2_) {
  OV_TRY(l1, require_line(a1_, b1_, c1_, "line 1"));
  OV_TRY(l2, require_line(a2_, b2_, c2_, "line 2"));
  const LinesMeet m = written_facts(std::array{l1.a, l1.b, l1.c, l2.a, l2.b, l2.c}, 0u,
                                    [](const auto& v) { return lines_meet(v); });
  OV_TRY_OK(charge_steps(3));
  if (m.det_sign == 0)
    return unexpected(py_value_error("the lines are parallel (or the same line): there is no single intersection point"));
  const double x = m.x, y = m.y;
  OV_TRY_OK(charge_steps(3 + 4 + 4 + 4));
  if (m.too_large) return unexpected(py_overflow());
  // A coordinate that is a residue against the other one is 0.
  const double size = std::max(std::fabs(x), std::fabs(y));
  OV_TRY(sx, snap_zero(x, size));
  OV_TRY(sy, snap_zero(y, size));
  return result_dict({{"x", f(sx)}, {"y", f(sy)}});
}

PyResult check_line_intersection(const PyValue& inputs, const PyValue& outputs) {
  double c[6];
  const char* names[6] = {"a1", "b1", "c1", "a2", "b2", "c2"};
  for (int i = 0; i < 6; i++) {
    OV_TRY(v, in_f64(inputs, names[i]));
    c[i] = v;
  }
  OV_TRY(x, dict_f64(outputs, "x"));
  OV_TRY(y, dict_f64(outputs, "y"));
  OV_TRY_OK(charge_steps(2 * 10 + 1));
  const double on_lines = max_or_nan({line_residual(c[0], c[1], c[2], x, y), line_residual(c[3], c[4], c[5], x, y)});
  Rational A1 = to_fraction(c[0]), B1 = to_fraction(c[1]), C1 = to_fraction(c[2]);
  Rational A2 = to_fraction(c[3]), B2 = to_fraction(c[4]), C2 = to_fraction(c[5]);
  Rational det = A1 * B2 - A2 * B1;
  if (sgn(det) == 0) return f(on_lines);
  Rational ex = (B1 * C2 - B2 * C1) / det, ey = (C1 * A2 - C2 * A1) / det;
  return f(max_or_nan({on_lines, deviation_from_exact(Pt{x, y}, ex, ey, 0.0)}));
}

// =========================================================================================
// angle_between_lines
// =========================================================================================

// The facts of two lines' normals on the written coefficients: the signs of their cross and
// dot products, and min(|cross|, |dot|) / max(|cross|, |dot|) rounded once (filtered_exact:
// values in the order a1, b1, a2, b2). Nearly parallel lines cancel in the cross product,
// where doubles lose the angle's leading digits and give exactly parallel ones a residue.
struct NormalsFacts {
  int cross_sign = 0, dot_sign = 0;
  bool cross_larger = false;  // |cross| > |dot|: the angle is above 45 degrees
  double ratio = 0.0;
};

template <class N>
std::optional<NormalsFacts> normals_facts(const std::array<N, 4>& v) {
  const auto& [a1, b1, a2, b2] = v;
  N cross = a1 * b2 - a2 * b1, dot = a1 * a2 + b1 * b2;
  NormalsFacts out{sgn(cross), sgn(dot)};
  if (out.cross_sign < 0) cross = -cross;
  if (out.dot_sign < 0) dot = -dot;
  if (out.cross_sign == 0 || out.dot_sign == 0) return out;
  out.cross_larger = cross > dot;
  if (!(out.cross_larger ? nearest_quotient(dot, cross, out.ratio) : nearest_quotient(cross, dot, out.ratio)))
    return std::nullopt;
  return out;
}

PyResult angle_between_lines(const PyValue& a1_, const PyValue& b1_, const PyValue& c1_,
                             const PyValue& a2_, const PyValue& b2_, const PyValue& c2_) {
  OV_TRY(l1, require_line(a1_, b1_, c1_, "line 1"));
  OV_TRY(l2, require_line(a2_, b2_, c2_, "line 2"));
  const NormalsFacts n = filtered_exact(std::array{l1.a, l1.b, l2.a, l2.b}, [](const auto& v) { return normals_facts(v); });
  OV_TRY_OK(charge_steps(6));
  if (n.cross_sign == 0) return result_dict({{"angle", f(0.0)}});
  if (n.dot_sign == 0) return result_dict({{"angle", f(90.0)}});
  // The tangent (or cotangent) rounded once, at most 1: the angle's relative error is no
  // larger than the ratio's. An angle below the normal doubles is refused, never shown as 0.
  const double t = n.cross_larger ? std::atan2(1.0, n.ratio) : std::atan2(n.ratio, 1.0);
  OV_TRY(angle, normal_measure(math_degrees(t)));
  return result_dict({{"angle", f(angle)}});
}

// The shown angle t against the exact cross C and dot D of the written normals: C cos t -
// D sin t is |C, D| sin(angle - t), so over (|C| + |D|) t it bounds the angle's relative error
// (within a factor of the square root of 2). Worked in fractions on the doubles of cos t and
// sin t, so a nearly parallel pair keeps every digit; exactly parallel lines must show 0 and
// perpendicular ones 90.
PyResult check_angle_between_lines(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(a1, in_f64(inputs, "a1"));
  OV_TRY(b1, in_f64(inputs, "b1"));
  OV_TRY(a2, in_f64(inputs, "a2"));
  OV_TRY(b2, in_f64(inputs, "b2"));
  OV_TRY(angle, dict_f64(outputs, "angle"));
  OV_TRY_OK(charge_steps(5 + 5 + 2 + 2 + 2));
  if (!(0 <= angle && angle <= 90)) return f(1.0);
  const Rational A1 = to_fraction(a1), B1 = to_fraction(b1), A2 = to_fraction(a2), B2 = to_fraction(b2);
  const Rational C = abs(Rational(A1 * B2 - A2 * B1)), D = abs(Rational(A1 * A2 + B1 * B2));
  if (sgn(C) == 0) return f(angle == 0 ? 0.0 : 1.0);
  if (sgn(D) == 0) return f(angle == 90 ? 0.0 : 1.0);
  const double t = math_radians(angle);
  if (!(t > 0)) return f(1.0);
  const Rational gap = C * Rational(std::cos(t)) - D * Rational(std::sin(t));
  return f(rational_to_f64(abs(gap) / ((C + D) * Rational(t))));
}

// =========================================================================================
// tangent_from_point
// =========================================================================================

// The figure's scale 2^-s from |P - C|^2 itself: 4^s |P - C|^2 lies near 1 however far the
// circle is from the origin and however its radius compares with the distance (small wholes
// need none).
inline int half_scale(Int128) { return 0; }
inline int half_scale(const Rational& d2) {
  const long e = rational_exponent(d2);
  return static_cast<int>(-(e >= 0 ? e / 2 : -((1 - e) / 2)));  // -floor(e / 2)
}
// A scale, no decision: the centre's exponent serves.
inline int half_scale(const Ball& d2) { return half_scale(d2.mid); }
inline int half_scale(const BoundedDouble& d2) {
  const int e = std::ilogb(d2.a.v) + 1;
  return -(e >= 0 ? e / 2 : -((1 - e) / 2));
}

// Where the point lies, on the written values: the sign of gap = |P - C|^2 - r^2, and when
// it is positive the doubles nearest to P - C in units of 2^-s, and to |P - C|^2 and gap in
// its square (filtered_exact: values in the order cx, cy, r^2, px, py; the radius squared,
// which a radius written as a square root has exactly).
struct PointGap {
  int sign;
  int s = 0;
  double ux = 0.0, uy = 0.0, d2 = 0.0, gap = 0.0;
};

template <class N>
std::optional<PointGap> point_gap(const std::array<N, 5>& v) {
  const auto& [cx, cy, r2, px, py] = v;
  const N dx = px - cx, dy = py - cy;
  const N d2 = dx * dx + dy * dy, gap = d2 - r2;
  PointGap out{sgn(gap)};
  if (out.sign <= 0) return out;
  out.s = half_scale(d2);
  if (!(nearest_scaled_quotient(dx, N(1), out.s, out.ux) && nearest_scaled_quotient(dy, N(1), out.s, out.uy) &&
        nearest_scaled_quotient(d2, N(1), 2 * out.s, out.d2) && nearest_scaled_quotient(gap, N(1), 2 * out.s, out.gap)))
    return std::nullopt;
  return out;
}

PyResult tangent_from_point(const PyValue& cx_, const PyValue& cy_, const PyValue& r_,
                            const PyValue& px_, const PyValue& py_) {
  OV_TRY(cx, require_finite(cx_, "cx"));
  OV_TRY(cy, require_finite(cy_, "cy"));
  OV_TRY(r, require_positive(r_, "r"));
  OV_TRY(px, require_finite(px_, "px"));
  OV_TRY(py, require_finite(py_, "py"));

  const PointGap g =
      filtered_exact(std::array{cx, cy, r, px, py}, 1u << 2, [](const auto& v) { return point_gap(v); });
  OV_TRY_OK(charge_steps(5));
  if (g.sign < 0) return unexpected(py_value_error("the point is inside the circle: no tangent passes through it"));
  if (g.sign == 0)
    return result_dict({{"length", f(0.0)}, {"x1", f(px)}, {"y1", f(py)}, {"x2", f(px)}, {"y2", f(py)}});

  // T = C + r ((r/d) e +- (L/d) perp(e)) with e = (P - C)/d: the ratios and e lie within 1,
  // worked from the distance's own scale, so a radius of 1e-300 seen from 1e300 keeps its
  // tangent points (in units of the largest number r underflowed and both points fell on C).
  const double d = std::sqrt(g.d2), length_s = std::sqrt(g.gap);
  const double rd = std::ldexp(r, g.s) / d, ld = length_s / d, ex = g.ux / d, ey = g.uy / d;
  OV_TRY(length, normal_measure(std::ldexp(length_s, -g.s)));
  const double along_x = r * (rd * ex), along_y = r * (rd * ey), across_x = r * (ld * ex), across_y = r * (ld * ey);
  Pt t1{(cx + along_x) - across_y, (cy + along_y) + across_x};
  Pt t2{(cx + along_x) + across_y, (cy + along_y) - across_x};
  OV_TRY_OK(charge_steps(2 + 4 + 16));
  OV_TRY(pts, sort_points({t1, t2}));
  return result_dict({{"length", f(length)},
                      {"x1", f(pts[0].x)},
                      {"y1", f(pts[0].y)},
                      {"x2", f(pts[1].x)},
                      {"y2", f(pts[1].y)}});
}

// The length against |P - C|^2 - r^2 of the written values (as the body, so the inputs' own
// rounding to doubles is not taken for an error), worked in the distance's units; each tangent
// point on the circle, at the length from P, and square to the radius there. Each relation
// admits the rounding that the doubles of the points it compares carry (far from the origin a
// unit in their last place is a visible part of a small circle), and no more: C's rounding
// where T is measured from C, P's where it is measured from P, never the larger of the two
// everywhere (a circle of radius 1e-300 seen from 1e300 would admit any point near its centre).
PyResult check_tangent_from_point(const PyValue& inputs, const PyValue& outputs) {
  if (!outputs_finite(outputs)) return f(1.0);
  OV_TRY(cx, in_f64(inputs, "cx"));
  OV_TRY(cy, in_f64(inputs, "cy"));
  OV_TRY(r, in_f64(inputs, "r"));
  OV_TRY(px, in_f64(inputs, "px"));
  OV_TRY(py, in_f64(inputs, "py"));
  OV_TRY(length, dict_f64(outputs, "length"));
  OV_TRY(x1, dict_f64(outputs, "x1"));
  OV_TRY(y1, dict_f64(outputs, "y1"));
  OV_TRY(x2, dict_f64(outputs, "x2"));
  OV_TRY(y2, dict_f64(outputs, "y2"));
  const Pt C{cx, cy}, P{px, py};
  const Rational ux = to_fraction(px) - to_fraction(cx), uy = to_fraction(py) - to_fraction(cy);
  const Rational d2 = ux * ux + uy * uy;
  // length^2 + r^2 = d^2, of degree 0: in units 2^-s where d^2 lies near 1 (no square of
  // the length or the radius over- or underflows there unless it is far off).
  const int s = half_scale(d2);
  double dcp2 = 0.0;
  nearest_scaled_quotient(d2, Rational(1), 2 * s, dcp2);
  const double length_s = std::ldexp(length, s), r_s = std::ldexp(r, s);
  OV_TRY(worst0, div_f64(std::fabs(((length_s * length_s) + (r_s * r_s)) - dcp2), dcp2));
  double worst = worst0;
  const double scale = length < r ? r : length;  // max(length, r)
  const double c_slack = point_rounding(C), p_slack = point_rounding(P);
  for (const Pt T : {Pt{x1, y1}, Pt{x2, y2}}) {
    const double at_c = 2 * (point_rounding(T) + c_slack), at_p = 2 * (point_rounding(T) + p_slack);
    // (T - C) . (T - P) / (r max(length, r)), each factor in its own units: the product of
    // a radius of 1e-300 and a length of 1e300 is 1, its parts' products are not doubles.
    const Pt tc{(T.x - C.x) / r, (T.y - C.y) / r}, tp{(T.x - P.x) / scale, (T.y - P.y) / scale};
    const double dot = (tc.x * tp.x) + (tc.y * tp.y);
    const double dot_slack = (at_c / r) * (length / scale) + (at_p / scale) * (r / scale);
    OV_TRY(e1, div_f64(past_slack(std::fabs(math_dist2(T, C) - r), at_c), r));
    const double e2 = past_slack(std::fabs(dot), dot_slack);
    OV_TRY(e3, div_f64(past_slack(std::fabs(math_dist2(T, P) - length), at_p), scale));
    OV_TRY_OK(charge_steps(7 + 2 + 3 + 3 + 3));
    worst = max_or_nan({worst, e1, e2, e3});
  }
  OV_TRY_OK(charge_steps(4));
  return f(worst);
}

// =========================================================================================
// triangle_coordinates
// =========================================================================================

PyResult triangle_coordinates(const PyValue& points) {
  OV_TRY(tri, parse_triangle(points));
  const Pt A = tri[0], B = tri[1], C = tri[2];
  // Sides, area and angles in the triangle's own units about A (see Frame): far from the
  // origin the area no longer cancels (a right triangle at 1e8 read as area 0, angles
  // 180, 0, 0), and no square leaves the doubles at any magnitude.
  const Frame fr = frame_of(tri, A);
  const double a = side_in(fr, B, C), b = side_in(fr, A, C), c = side_in(fr, A, B);
  // The area exactly on the vertices' doubles (see binary_point), rounded once, and the
  // angles from it.
  const Rational twice = cross_of(binary_point(A), binary_point(B), binary_point(C));
  const double t = twice_area_in(fr, twice);
  // The interior angle at o between its sides to p and q, in degrees: atan2(4K, b^2 + c^2 - a^2)
  // with both halved, each exact and rounded once. In doubles the law of cosines cancels
  // where one side is far longer than the others (a vertex at 1e300 beside two near 1 gave
  // 90 degrees for 139); an angle below the normal doubles is refused, never shown as 0.
  auto angle_at = [&fr, t](Pt o, Pt p, Pt q) { return normal_measure(math_degrees(std::atan2(t, in_area_units(fr, dot_at(o, p, q))))); };
  OV_TRY_OK(charge_steps(2 + 2 * 3 + 3 * 6));
  OV_TRY(angle_A, angle_at(A, B, C));
  OV_TRY(angle_B, angle_at(B, A, C));
  OV_TRY(angle_C, angle_at(C, A, B));
  // An area below the normal doubles (a triangle of sides 1e-300) is refused, never shown as 0.
  bool too_large = false;
  OV_TRY(area, normal_measure(rational_to_f64(abs(twice) / 2, &too_large)));
  if (too_large) return unexpected(py_overflow());
  return result_dict({{"area", f(area)},
                      {"perimeter", f(fr.length((a + b) + c))},
                      {"gx", f(((A.x + B.x) + C.x) / 3)},
                      {"gy", f(((A.y + B.y) + C.y) / 3)},
                      {"angle_A", f(angle_A)},
                      {"angle_B", f(angle_B)},
                      {"angle_C", f(angle_C)}});
}

// Each angle against the sides by its sine (twice the area is b c sin A) and its cosine (the
// law of cosines, its b^2 + c^2 - a^2 as twice the exact dot product of the sides at the
// vertex: a vertex at 1e300 made it cancel to nothing, and 90 degrees passed for 139), so no
// angle near 90 or near 0 escapes; the area by the trapezoid rule on the written vertices
// exactly, relative to itself (a nearly degenerate triangle's area is a residue of its
// vertices' products, and so are its small angles: each up to 90 degrees is judged relative
// to itself through it); all in the triangle's own units (see Frame), each side from its own
// difference (side_in), each comparison admitting the rounding of what it compares.
PyResult check_triangle_coordinates(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(points, dict_get(inputs, "points"));
  OV_TRY(tri, parse_points(points, "points", 3, 3));
  const Frame fr = frame_of(tri, tri[0]);
  const Pt A = tri[0], B = tri[1], C = tri[2];
  const double a = side_in(fr, B, C), b = side_in(fr, A, C), c = side_in(fr, A, B);
  OV_TRY(angle_A, dict_f64(outputs, "angle_A"));
  OV_TRY(angle_B, dict_f64(outputs, "angle_B"));
  OV_TRY(angle_C, dict_f64(outputs, "angle_C"));
  OV_TRY(area_, dict_f64(outputs, "area"));
  OV_TRY(perimeter_, dict_f64(outputs, "perimeter"));
  OV_TRY(gx, dict_f64(outputs, "gx"));
  OV_TRY(gy, dict_f64(outputs, "gy"));
  const double area = fr.local_length(fr.local_length(area_)), perimeter = fr.local_length(perimeter_);
  OV_TRY_OK(charge_steps(15 + 6 * 4 + 5));
  constexpr double eps = 0x1p-52;
  const double twice = twice_area_in(fr, trapezoid_sum_exact(tri));
  double worst = max_or_nan({std::fabs(((angle_A + angle_B) + angle_C) - 180.0) / 180.0, rel_err(2 * area, twice),
                             std::fabs(perimeter - ((a + b) + c)) / ((a + b) + c)});
  // (angle, twice the dot product of the sides at its vertex, the sides beside it)
  const double at[3][4] = {{angle_A, 2 * in_area_units(fr, dot_at(A, B, C)), b, c},
                           {angle_B, 2 * in_area_units(fr, dot_at(B, A, C)), a, c},
                           {angle_C, 2 * in_area_units(fr, dot_at(C, A, B)), a, b}};
  for (const auto& [angle, law, s1, s2] : at) {
    const double t = math_radians(angle), bc = s1 * s2;
    const double law_slack = 32 * eps * bc;
    // Up to a right angle relative to the angle itself; beyond, where the sine falls again,
    // the angle's error in radians.
    const double per = angle <= 90 ? twice : bc;
    worst = max_or_nan({worst, past_slack(std::fabs(twice - bc * std::sin(t)), 16 * eps * per) / per,
                        past_slack(std::fabs(2 * bc * std::cos(t) - law), law_slack) / (2 * bc)});
  }
  const double sx = std::fabs(tri[0].x) + std::fabs(tri[1].x) + std::fabs(tri[2].x);
  const double sy = std::fabs(tri[0].y) + std::fabs(tri[1].y) + std::fabs(tri[2].y);
  const double size = std::max(sx, sy);
  worst = max_or_nan({worst, std::fabs(3 * gx - ((tri[0].x + tri[1].x) + tri[2].x)) / size,
                      std::fabs(3 * gy - ((tri[0].y + tri[1].y) + tri[2].y)) / size});
  return f(worst);
}

// =========================================================================================
// triangle_orthocenter
// =========================================================================================

PyResult triangle_orthocenter(const PyValue& points) {
  OV_TRY(tri, parse_triangle(points));
  // H = A + B + C - 2 O for the circumcentre O, on the written vertices, each coordinate
  // rounded once: the altitudes of a nearly collinear triangle meet far away, where doubles
  // lose every digit of the point.
  const TriangleCentres O = centres_of(tri, true);
  const double hx0 = O.hx, hy0 = O.hy;
  OV_TRY_OK(charge_steps(4 + 2 + 3 + 3 + 4));
  if (O.h_too_large) return unexpected(py_overflow());
  OV_TRY(s, max_abs_coord(tri));
  OV_TRY_OK(charge_steps(1));
  OV_TRY(hx, snap_zero(hx0, s));
  OV_TRY_OK(charge_steps(1));
  OV_TRY(hy, snap_zero(hy0, s));
  return result_dict({{"hx", f(hx)}, {"hy", f(hy)}});
}

PyResult check_triangle_orthocenter(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(points, dict_get(inputs, "points"));
  OV_TRY(tri, parse_points(points, "points", 3, 3));
  OV_TRY(hx, dict_f64(outputs, "hx"));
  OV_TRY(hy, dict_f64(outputs, "hy"));
  // In the triangle's own units about its first vertex (see Frame), the reported point's own
  // rounding admitted along each altitude's direction, and the vertices' own (the point is
  // that of the typed decimals, the vertices here their doubles: far from the origin a unit in
  // their last place turns an altitude visibly).
  const Pt with_h[4] = {tri[0], tri[1], tri[2], Pt{hx, hy}};
  const Frame fr = frame_of(with_h, tri[0]);
  const Pt A = fr.local(tri[0]), B = fr.local(tri[1]), C = fr.local(tri[2]), H = fr.local(Pt{hx, hy});
  const double slack = fr.local_length(point_rounding(Pt{hx, hy}));
  const double vertex_slack = fr.local_length(std::max({point_rounding(tri[0]), point_rounding(tri[1]), point_rounding(tri[2])}));
  double L = math_dist2(A, B);
  for (double v : {math_dist2(B, C), math_dist2(A, C)})
    if (L < v) L = v;
  double worst = 0.0;
  const Pt rounds[3][3] = {{A, B, C}, {B, C, A}, {C, A, B}};
  for (const auto& pqr : rounds) {
    const Pt P = pqr[0], Q = pqr[1], R = pqr[2];
    double dot = ((H.x - P.x) * (R.x - Q.x)) + ((H.y - P.y) * (R.y - Q.y));
    double hp = math_dist2(H, P), rq = math_dist2(R, Q);
    double m = L < hp ? hp : L;
    OV_TRY(r, div_f64(past_slack(std::fabs(dot), (slack + 3 * vertex_slack) * rq + 2 * vertex_slack * hp), L * m));
    OV_TRY_OK(charge_steps(7 + 1 + 2 + 1));
    worst = max_or_nan({worst, r});
  }
  OV_TRY_OK(charge_steps(2));
  // The orthocentre against the exact one of the written vertices, as the meeting point of two
  // altitudes: relative to the figure (its longest side, or the point's distance from it when
  // larger), never to its distance from the origin, with the point's own rounding admitted and
  // a coordinate snapped to 0 within 1e-13 of the vertices' size.
  Rational xa = to_fraction(tri[0].x), ya = to_fraction(tri[0].y);
  Rational bx = to_fraction(tri[1].x) - xa, by = to_fraction(tri[1].y) - ya;
  Rational qx = to_fraction(tri[2].x) - xa, qy = to_fraction(tri[2].y) - ya;
  Rational a1 = qx - bx, b1 = qy - by, c2 = bx * qx + by * qy;
  Rational det = a1 * qy - b1 * qx;
  if (sgn(det) == 0) return f(worst);
  Rational ex = xa - b1 * c2 / det, ey = ya + a1 * c2 / det;
  OV_TRY(s, max_abs_coord(tri));
  const double fx = rational_to_f64(ex), fy = rational_to_f64(ey);
  const double size = std::max({fr.length(L), rational_to_f64(abs(Rational(ex - xa))), rational_to_f64(abs(Rational(ey - ya)))});
  const double own = point_rounding(Pt{fx, fy}) + point_rounding(Pt{hx, hy});
  const double off_x = past_slack(std::fabs(hx - fx), own + (hx == 0 ? 1e-13 * s : 0.0));
  const double off_y = past_slack(std::fabs(hy - fy), own + (hy == 0 ? 1e-13 * s : 0.0));
  return f(max_or_nan({worst, off_x / size, off_y / size}));
}

}  // namespace

// ---- Rows -------------------------------------------------------------------------------

namespace {

constexpr ProcedureRow ROWS[] = {
    {"circle_line_intersection", {"cx", "cy", "r", "a", "b", "c"}, body<circle_line_intersection>,
     check_circle_line_intersection},
    {"circle_circle_intersection", {"x1", "y1", "r1", "x2", "y2", "r2"}, body<circle_circle_intersection>,
     check_circle_circle_intersection},
    {"barycentric_coordinates", {"px", "py", ParamSpec::points("points")}, body<barycentric_coordinates>,
     check_barycentric_coordinates},
    {"triangle_circumcircle", {ParamSpec::points("points")}, body<triangle_circumcircle>, check_triangle_circumcircle},
    {"polyline_length", {ParamSpec::points("points")}, body<polyline_length>, check_polyline_length},
    {"triangle_incircle", {ParamSpec::points("points")}, body<triangle_incircle>, check_triangle_incircle},
    {"line_intersection", {"a1", "b1", "c1", "a2", "b2", "c2"}, body<line_intersection>,
     check_line_intersection},
    {"angle_between_lines", {"a1", "b1", "c1", "a2", "b2", "c2"}, body<angle_between_lines>,
     check_angle_between_lines},
    {"tangent_from_point", {"cx", "cy", "r", "px", "py"}, body<tangent_from_point>, check_tangent_from_point},
    {"triangle_coordinates", {ParamSpec::points("points")}, body<triangle_coordinates>, check_triangle_coordinates},
    {"triangle_orthocenter", {ParamSpec::points("points")}, body<triangle_orthocenter>, check_triangle_orthocenter},
};

}  // namespace

std::span<const ProcedureRow> coordinate_rows() { return ROWS; }

}  // namespace ov
