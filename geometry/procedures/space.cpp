// Space: the topics "Solid coordinate geometry" (planes, lines, triangles, tetrahedra and
// spheres given by coordinates) and "Solid geometry" (the solid angles of a cone at its apex
// and of a triangle seen from the origin). One section per procedure: its compute body and its
// check; the rows at the end declare the procedures to `run`.
//
// Degenerate configurations (collinear, coplanar, parallel) are decided exactly on the
// numbers as written (point3 / to_fraction); measures are doubles, or exact values converted
// once at the end where the section says so. Every check first fails an answer with an
// output that is not finite: such an answer is never shown.
//
// [SECTION] plane_through_points · point_plane_distance · line_plane_intersection ·
//           angle_between_planes · skew_lines_distance · triangle_area_3d ·
//           tetrahedron_measures · sphere_four_points · solid_angle_cone ·
//           solid_angle_triangle · Rows
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "geometry/internal/approx.h"
#include "geometry/internal/helpers.h"
#include "geometry/internal/multiprecision.h"
#include "geometry/internal/procedure_rows.h"
#include "geometry/internal/protocol.h"
#include "geometry/internal/vec3.h"

namespace ov {

namespace {

// Python's max(a, b): b only when it is strictly greater, so a NaN in second place loses.
double py_max(double a, double b) { return b > a ? b : a; }

PyExpected<Pt3> output_point(const PyValue& outputs, const char* kx, const char* ky, const char* kz) {
  OV_TRY(x, dict_f64(outputs, kx));
  OV_TRY(y, dict_f64(outputs, ky));
  OV_TRY(z, dict_f64(outputs, kz));
  return Pt3{x, y, z};
}

PyExpected<Pt3> input_point(const PyValue& inputs, const char* kx, const char* ky, const char* kz) {
  return output_point(inputs, kx, ky, kz);
}

// The points of a check, as the inputs dict holds them (no exact values).
PyExpected<std::vector<Pt3>> input_points(const PyValue& inputs, int64_t n) {
  OV_TRY(points, dict_get(inputs, "points"));
  return parse_points3(points, "points", n);
}

// v times the power of two that brings its largest component into [0.5, 1): exact, and the
// products of such vectors neither overflow nor underflow. `scale` receives the factor.
Pt3 scaled3(Pt3 v, double& scale) {
  scale = unit_scale(std::fmax(std::fmax(std::fabs(v.x), std::fabs(v.y)), std::fabs(v.z)));
  return Pt3{v.x * scale, v.y * scale, v.z * scale};
}

// v scaled by a factor the caller chose (a power of two).
Pt3 times3(Pt3 v, double k) { return Pt3{v.x * k, v.y * k, v.z * k}; }

// |v| from v brought near 1 by a power of two: the very double of norm3 wherever its squares
// stay normal, and the length of a short vector beside long ones where they would not.
double length3(Pt3 v) {
  double k = 1;
  const Pt3 u = scaled3(v, k);
  return norm3(u) / k;
}

// The points times one power of two that brings their largest coordinate near 1 (exact): for
// measures that do not depend on the figure's size, whose products of coordinates would
// otherwise underflow (a triangle at 1e-150) or overflow.
double unit_scale3(const std::vector<Pt3>& pts) {
  double m = 0.0;
  for (const Pt3& p : pts) m = std::fmax(m, std::fmax(std::fmax(std::fabs(p.x), std::fabs(p.y)), std::fabs(p.z)));
  return unit_scale(m);
}

// =========================================================================================
// plane_through_points
// =========================================================================================

PyResult plane_through_points(const PyValue& points) {
  OV_TRY(pts, parse_points3(points, "points", 3));
  const Vec3B A = ball_point3(pts[0]), B = ball_point3(pts[1]), C = ball_point3(pts[2]);
  Vec3B n = cross3(sub3(B, A), sub3(C, A));
  OV_TRY_OK(charge_steps(6 + 9 + 3));
  if (is_zero3(n)) return unexpected(py_value_error("the three points are collinear: they do not determine a plane"));
  // Sign rule on the exact normal: its first nonzero component is positive.
  const Ball& lead = sgn(n[0]) != 0 ? n[0] : sgn(n[1]) != 0 ? n[1] : n[2];
  if (sgn(lead) < 0)
    for (Ball& c : n) c = -c;
  // The normal brought near 1 by one power of two (exact): its squared length and d stay
  // normal doubles for coordinates at 1e-120 or 1e110, where the plain normal's square left
  // the doubles and a plane with a representable unit normal was refused. Wherever the plain
  // square was normal the outputs are the same doubles.
  long e = LONG_MIN;
  for (const Ball& c : n)
    if (sgn(c.mid) != 0)
      e = std::max(e, rational_exponent(c.mid));
  for (Ball& c : n) c = ldexp(c, -e);
  OV_TRY(len2, float_of_exact(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]));
  const double L = std::sqrt(len2);
  // d against that normal is up to 2 sqrt(3) times the plane's own offset, beyond the doubles
  // for points at 1.7e308 (the plane was refused): its mantissa is divided by L and its
  // exponent put back, the very double of d / L wherever d is a normal double.
  const Ball offset = -dot3(n, A);
  const long ed = rational_exponent(offset.mid);
  const Ball d = ldexp(offset, -ed);
  OV_TRY(n0, float_of_exact(n[0]));
  OV_TRY(n1, float_of_exact(n[1]));
  OV_TRY(n2, float_of_exact(n[2]));
  OV_TRY(d0, float_of_exact(d));
  OV_TRY(a, div_f64(n0, L));
  OV_TRY(b, div_f64(n1, L));
  OV_TRY(c, div_f64(n2, L));
  OV_TRY(d_mantissa, div_f64(d0, L));
  const double dd = std::ldexp(d_mantissa, static_cast<int>(std::clamp(ed, -4000L, 4000L)));
  if (std::isinf(dd)) return unexpected(py_overflow());
  // An offset among the subnormals keeps a few of its digits (the plane through three points at
  // 1e-315 had d right to 8): beyond the doubles, unless the plane passes through the origin.
  OV_TRY_OK(normal_measure_or_zero(dd));
  OV_TRY_OK(charge_steps(5 + 6 + 8));
  return result_dict({{"a", f(a + 0.0)}, {"b", f(b + 0.0)}, {"c", f(c + 0.0)}, {"d", f(dd + 0.0)}});
}

// The unit length; every point on the plane relative to the size of the coordinates, worked in
// units of it (a power of two: no product overflows at 1.7e308, and a figure at 1e-300 is
// judged as strictly as one at 1, where a floor of 1 let any d below 1e-9 pass); and the sign
// rule on the exact normal of the written points: the reported normal points the way of
// (B - A) x (C - A) turned so that its first nonzero component is positive, however small
// that component (a threshold of 1e-12 took the next one for the first, and withheld the
// plane through "0 0 1, 1 0 1, 0 1 1.0000000000000002").
PyResult check_plane_through_points(const PyValue& inputs, const PyValue& outputs) {
  if (!outputs_finite(outputs)) return f(1.0);
  OV_TRY(pts, input_points(inputs, 3));
  OV_TRY(n, output_point(outputs, "a", "b", "c"));
  OV_TRY(d, dict_f64(outputs, "d"));
  const Vec3Q A = point3(pts[0]), B = point3(pts[1]), C = point3(pts[2]);
  const Vec3Q N = cross3(sub3(B, A), sub3(C, A));
  if (is_zero3(N)) return f(1.0);
  const int lead = sgn(N[0]) != 0 ? sgn(N[0]) : sgn(N[1]) != 0 ? sgn(N[1]) : sgn(N[2]);
  const bool oriented = sgn(dot3(Vec3Q{Rational(n.x), Rational(n.y), Rational(n.z)}, N)) == lead;
  double size = 0.0;
  for (const Pt3& p : pts) size = std::fmax(size, std::fmax(std::fmax(std::fabs(p.x), std::fabs(p.y)), std::fabs(p.z)));
  const double k = unit_scale(size);
  double worst = std::fabs(norm3(n) - 1);
  for (const Pt3& p : pts) {
    OV_TRY(on_plane, div_f64(std::fabs(dot3(n, times3(p, k)) + d * k), size * k));
    worst = max_or_nan({worst, on_plane});
  }
  OV_TRY_OK(charge_steps(40));
  return f(max_or_nan({worst, oriented ? 0.0 : 1.0}));
}

// =========================================================================================
// point_plane_distance
// =========================================================================================

PyResult point_plane_distance(const PyValue& px_, const PyValue& py_, const PyValue& pz_, const PyValue& a_,
                              const PyValue& b_, const PyValue& c_, const PyValue& d_) {
  OV_TRY(px, require_finite(px_, "px"));
  OV_TRY(py, require_finite(py_, "py"));
  OV_TRY(pz, require_finite(pz_, "pz"));
  OV_TRY(plane, require_plane(a_, b_, c_, d_, "plane"));
  // A root among the written values: the distance and the foot on the bounds of the doubles,
  // where those settle them (a point on the plane has no digits they settle).
  if (const std::array written{px, py, pz, plane.a, plane.b, plane.c, plane.d}; takes_root(written, 0)) {
    std::array<BoundedDouble, 7> v;
    for (size_t i = 0; i < 7; i++) v[i] = bounded_written(written[i]);
    bounded_undecided() = false;
    const BoundedDouble nn = v[3] * v[3] + v[4] * v[4] + v[5] * v[5];
    const BoundedDouble s = v[3] * v[0] + v[4] * v[1] + v[5] * v[2] + v[6];
    double out[4];
    bool over = false;
    bool settled = sgn(s) != 0 && root_of_quotient(s * s, nn, out[0], &over);
    for (size_t k = 0; k < 3 && settled; k++) settled = nearest_quotient(v[k] * nn - s * v[3 + k], nn, out[1 + k]);
    settled = settled && !bounded_undecided();
    bounded_undecided() = false;
    if (settled) {
      OV_TRY_OK(charge_steps(5 + 6 + 1 + 3 * 4));
      return result_dict({{"distance", f(out[0])}, {"fx", f(out[1] + 0.0)}, {"fy", f(out[2] + 0.0)}, {"fz", f(out[3] + 0.0)}});
    }
  }
  // Exactly on the written values, each output rounded once: in doubles the plane's value at
  // a point far from the origin cancels (distance and foot lost up to 7e-6 of the figure's
  // size), and the squares of the normal over- or underflow at extreme magnitudes.
  const Vec3Q P = point3(Pt3{px, py, pz}), N = point3(Pt3{plane.a, plane.b, plane.c});
  const Rational nn = dot3(N, N);
  const Rational s = dot3(N, P) + to_fraction(plane.d);
  const Rational t = s / nn;
  OV_TRY(distance, sqrt_of_exact(s * t));
  // A point off the plane by less than the doubles hold (5e-401) is not on it.
  if (sgn(s) != 0) OV_TRY_OK(normal_measure(distance));
  OV_TRY(fx, float_of_exact(P[0] - t * N[0]));
  OV_TRY(fy, float_of_exact(P[1] - t * N[1]));
  OV_TRY(fz, float_of_exact(P[2] - t * N[2]));
  OV_TRY_OK(charge_steps(5 + 6 + 1 + 3 * 4));
  return result_dict({{"distance", f(distance)}, {"fx", f(fx + 0.0)}, {"fy", f(fy + 0.0)}, {"fz", f(fz + 0.0)}});
}

// Exactly, on the written inputs and the reported values: the foot F on the plane
// (n.F + d = 0) and the step P - F along the normal (|(P - F) x n| = 0), both relative to the
// figure's size (the largest coordinate of P and F) times |n|; and the distance D by
// D^2 |n|^2 = (n.P + d)^2, relative to D. No tolerance hides a foot that is off by more than
// the rounding of its own coordinates, wherever the figure lies.
PyResult check_point_plane_distance(const PyValue& inputs, const PyValue& outputs) {
  if (!outputs_finite(outputs)) return f(1.0);
  OV_TRY(p, input_point(inputs, "px", "py", "pz"));
  OV_TRY(n, input_point(inputs, "a", "b", "c"));
  OV_TRY(d, dict_f64(inputs, "d"));
  OV_TRY(foot, output_point(outputs, "fx", "fy", "fz"));
  OV_TRY(distance, dict_f64(outputs, "distance"));
  OV_TRY_OK(charge_steps(45));
  const Vec3Q P = point3(p), N = point3(n);
  const Vec3Q F = {Rational(foot.x), Rational(foot.y), Rational(foot.z)};
  const Rational D = Rational(distance), D_ = to_fraction(d);
  const Rational nn = dot3(N, N);
  double size = 0.0;
  for (double v : {p.x, p.y, p.z, foot.x, foot.y, foot.z}) size = std::max(size, std::fabs(v));
  const Rational size_q = Rational(size);
  const Rational s = dot3(N, P) + D_;
  // Squared ratios, each read as a double at the end and rooted: relative errors.
  auto root_ratio = [](const Rational& num2, const Rational& den2) -> double {
    if (sgn(num2) == 0) return 0.0;
    if (sgn(den2) == 0) return 1.0;
    return std::sqrt(rational_to_f64(num2 / den2));
  };
  const Rational on_plane = dot3(N, F) + D_;
  const double r1 = root_ratio(on_plane * on_plane, nn * size_q * size_q);
  const Vec3Q step = cross3(sub3(P, F), N);
  const double r2 = root_ratio(dot3(step, step), nn * size_q * size_q);
  // D^2 nn - s^2 = (D nn^(1/2) - |s|)(D nn^(1/2) + |s|): relative to s^2 it is about twice
  // D's relative error.
  const double r3 = sgn(s) == 0 ? (sgn(D) == 0 ? 0.0 : 1.0)
                                : std::fabs(rational_to_f64((D * D * nn - s * s) / (s * s))) / 2;
  return f(max_or_nan({r1, r2, r3}));
}

// =========================================================================================
// line_plane_intersection
// =========================================================================================

// The line P0 + t v against the plane n.X + d = 0, on the written values: the sign of n.v (zero
// when the line is parallel to the plane or lies in it), and otherwise t = -(n.P0 + d) / (n.v)
// and X = P0 + t v as the doubles nearest to them, written over the one denominator n.v
// (too_large when one is beyond the doubles; filtered_exact: values in the order x0, y0, z0,
// dx, dy, dz, a, b, c, d).
struct LinePlanePoint {
  int sign;
  double x = 0.0, y = 0.0, z = 0.0, t = 0.0;
  bool too_large = false;
};

template <class N>
std::optional<LinePlanePoint> line_plane_point(const std::array<N, 10>& v) {
  const auto& [x0, y0, z0, dx, dy, dz, a, b, c, d] = v;
  const N denom = a * dx + b * dy + c * dz;
  LinePlanePoint out{sgn(denom)};
  if (out.sign == 0) return out;
  const N num = a * x0 + b * y0 + c * z0 + d;
  bool large[4] = {false, false, false, false};
  if (!(nearest_quotient(x0 * denom - num * dx, denom, out.x, &large[0]) &&
        nearest_quotient(y0 * denom - num * dy, denom, out.y, &large[1]) &&
        nearest_quotient(z0 * denom - num * dz, denom, out.z, &large[2]) &&
        nearest_quotient(N(0) - num, denom, out.t, &large[3])))
    return std::nullopt;
  out.too_large = large[0] || large[1] || large[2] || large[3];
  return out;
}

PyResult line_plane_intersection(const PyValue& x0_, const PyValue& y0_, const PyValue& z0_, const PyValue& dx_,
                                 const PyValue& dy_, const PyValue& dz_, const PyValue& a_, const PyValue& b_,
                                 const PyValue& c_, const PyValue& d_) {
  OV_TRY(x0, require_finite(x0_, "point"));
  OV_TRY(y0, require_finite(y0_, "point"));
  OV_TRY(z0, require_finite(z0_, "point"));
  OV_TRY(dx, require_finite(dx_, "direction"));
  OV_TRY(dy, require_finite(dy_, "direction"));
  OV_TRY(dz, require_finite(dz_, "direction"));
  OV_TRY(plane, require_plane(a_, b_, c_, d_, "plane"));
  if (is_zero3(Pt3{dx, dy, dz})) return unexpected(py_value_error("the direction vector must not be zero"));
  const LinePlanePoint X = filtered_exact(std::array{x0, y0, z0, dx, dy, dz, plane.a, plane.b, plane.c, plane.d},
                                          [](const auto& v) { return line_plane_point(v); });
  OV_TRY_OK(charge_steps(5 + 1));
  if (X.sign == 0)
    return unexpected(py_value_error("the line is parallel to the plane (or lies in it): no single intersection point"));
  if (X.too_large) return unexpected(py_overflow());
  OV_TRY_OK(charge_steps(8 + 6 + 4));
  return result_dict({{"x", f(X.x + 0.0)}, {"y", f(X.y + 0.0)}, {"z", f(X.z + 0.0)}, {"t", f(X.t + 0.0)}});
}

// The point on the plane, and the point of the line at the reported t, both relative to the
// size of the coordinates. Worked in units of that size, with the normal brought near 1 (powers
// of two, exact): the products and squares of coordinates at 1e210 neither overflow nor
// underflow, and a point that sits on the plane in the figure's units sits on it here.
PyResult check_line_plane_intersection(const PyValue& inputs, const PyValue& outputs) {
  if (!outputs_finite(outputs)) return f(1.0);
  OV_TRY(X, output_point(outputs, "x", "y", "z"));
  OV_TRY(t, dict_f64(outputs, "t"));
  OV_TRY(n_raw, input_point(inputs, "a", "b", "c"));
  OV_TRY(d, dict_f64(inputs, "d"));
  OV_TRY(P0, input_point(inputs, "x0", "y0", "z0"));
  OV_TRY(dir, input_point(inputs, "dx", "dy", "dz"));
  const double scale =
      py_max(py_max(1.0, py_max(py_max(std::fabs(X.x), std::fabs(X.y)), std::fabs(X.z))),
             py_max(py_max(std::fabs(P0.x), std::fabs(P0.y)), std::fabs(P0.z)));
  double sn = 1;
  const Pt3 n = scaled3(n_raw, sn);
  const double k = unit_scale(scale);  // at most 1: the scale is at least 1
  const double unit = scale * k;  // the scale in its own units, in [0.5, 1)
  const Pt3 x = times3(X, k);
  OV_TRY(r1, div_f64(std::fabs(dot3(n, x) + (d * k) * sn), norm3(n) * unit));
  const Pt3 u = times3(dir, k), p = times3(P0, k);
  const Pt3 y{p.x + t * u.x, p.y + t * u.y, p.z + t * u.z};
  OV_TRY(r2, div_f64(norm3(sub3(x, y)), unit));
  OV_TRY_OK(charge_steps(40));
  return f(max_or_nan({r1, r2}));
}

// =========================================================================================
// angle_between_planes
// =========================================================================================

PyResult angle_between_planes(const PyValue& a1, const PyValue& b1, const PyValue& c1, const PyValue& a2,
                              const PyValue& b2, const PyValue& c2) {
  double c[6];
  size_t i = 0;
  for (const PyValue* v : {&a1, &b1, &c1, &a2, &b2, &c2}) {
    OV_TRY(x, require_finite(*v, i < 3 ? "plane 1" : "plane 2"));
    c[i++] = x;
  }
  const Pt3 raw1{c[0], c[1], c[2]}, raw2{c[3], c[4], c[5]};
  if (is_zero3(raw1) || is_zero3(raw2)) return unexpected(py_value_error("a plane's normal (a, b, c) must not be zero"));
  // tan of the angle is |n1 x n2| / |n1 . n2|, exactly on the written normals and rounded once:
  // in doubles the cross product of nearly parallel normals cancels (up to 2e-6 of a small
  // angle lost), and normals of 1e-300 or 1e300 would leave the doubles. Proportional
  // normals give 0 exactly.
  // A root among them is taken within 2^-328 of itself (ball.h): perpendicular and parallel
  // normals are decisions, the tangent only an output.
  const std::array<Ball, 3> N1 = ball_point3(raw1), N2 = ball_point3(raw2);
  const std::array<Ball, 3> m = cross3(N1, N2);
  const Ball d = dot3(N1, N2);
  OV_TRY_OK(charge_steps(9 + 5 + 5));
  double angle = 90.0;
  const Ball t2 = sgn(d) != 0 ? dot3(m, m) / (d * d) : Ball(0);
  const Rational tangent2 = sgn(t2) != 0 ? settled(t2) : Rational(0);
  if (sgn(tangent2) != 0 && rational_exponent(tangent2) < -120) {
    // A tangent below 2^-60 is its own angle in radians (atan t = t within t^3 / 3). Its root
    // and its degrees are taken near 1, a power of two away, and scaled back with one rounding:
    // an angle among the subnormals keeps every bit they hold (rounded as a subnormal tangent
    // first, 1.6374e-319 degrees showed as 1.6362e-319).
    const long k = -rational_exponent(tangent2) / 2;
    OV_TRY(scaled, sqrt_of_exact(tangent2 * Rational(mpz_class(1) << static_cast<unsigned long>(2 * k))));
    angle = std::ldexp(math_degrees(scaled), static_cast<int>(-k));
    // Planes that are not parallel at an angle beyond the doubles: refused, never shown as 0.
    if (angle == 0) return unexpected(py_overflow());
  } else if (sgn(d) != 0) {
    // A tangent beyond the doubles is an angle within 1e-306 degrees of 90: 90.
    PyExpected<double> tangent = sqrt_of_exact(tangent2);
    if (tangent) angle = math_degrees(std::atan(*tangent));
  }
  return result_dict({{"angle", f(angle)}});
}

// Sine and cosine of the answer against sin^2 = |n1 x n2|^2 / (|n1|^2 |n2|^2) and cos^2 =
// (n1 . n2)^2 / (|n1|^2 |n2|^2), exactly on the written normals. The smaller of the two is
// compared relative to itself (the cosine as the sine of 90 - angle), so a small angle off by
// a part in a million fails however small it is; the larger absolutely. Near 90 the angle's
// double holds 90 - angle only to a few units in its last place (1.4e-14 degrees each): the
// answer stands for its angle within four of them, and the cosine is admitted within its
// running bound from there, or nearly perpendicular planes were withheld.
PyResult check_angle_between_planes(const PyValue& inputs, const PyValue& outputs) {
  if (!outputs_finite(outputs)) return f(1.0);
  OV_TRY(raw1, input_point(inputs, "a1", "b1", "c1"));
  OV_TRY(raw2, input_point(inputs, "a2", "b2", "c2"));
  OV_TRY(angle, dict_f64(outputs, "angle"));
  const Vec3Q N1 = point3(raw1), N2 = point3(raw2);
  const Vec3Q m = cross3(N1, N2);
  const Rational d = dot3(N1, N2);
  const Rational q = dot3(N1, N1) * dot3(N2, N2);
  OV_TRY(sin_want, sqrt_of_exact(dot3(m, m) / q));
  OV_TRY(cos_want, sqrt_of_exact(d * d / q));
  OV_TRY_OK(charge_steps(30));
  if (!(0 <= angle && angle <= 90)) return f(1.0);
  const double sin_got = std::sin(math_radians(angle));
  const Approx cos_got = sin(radians(Approx(90.0) - Approx(angle, 4 * (angle - std::nextafter(angle, 0.0)))));
  if (angle <= 45) return f(max_or_nan({rel_err(sin_got, sin_want), std::fabs(cos_got.v - cos_want)}));
  const double cos_gap = past_slack(std::fabs(cos_got.v - cos_want), cos_got.e);
  return f(max_or_nan({std::fabs(sin_got - sin_want), cos_gap == 0 ? 0.0 : rel_err(cos_got.v, cos_want)}));
}

// =========================================================================================
// skew_lines_distance
// =========================================================================================

PyResult skew_lines_distance(const PyValue& p1_, const PyValue& d1_, const PyValue& p2_, const PyValue& d2_) {
  OV_TRY(p1, parse_vec3(p1_, "p1"));
  OV_TRY(d1, parse_vec3(d1_, "d1"));
  OV_TRY(p2, parse_vec3(p2_, "p2"));
  OV_TRY(d2, parse_vec3(d2_, "d2"));
  if (is_zero3(d1) || is_zero3(d2)) return unexpected(py_value_error("a direction vector is zero"));
  // Exactly on the written values, the distance rounded once: in doubles the cross product of
  // nearly parallel directions, and the offset between points far from the origin, lose the
  // digits the distance is made of (lines 1e-9 from parallel at 4e8 were withheld), and
  // products of coordinates at extreme magnitudes leave the doubles.
  const Vec3B D1 = ball_point3(d1), D2 = ball_point3(d2), W = sub3(ball_point3(p2), ball_point3(p1));
  const Vec3B m = cross3(D1, D2);
  OV_TRY_OK(charge_steps(3 + 9));
  // Parallel exactly when the written directions are proportional.
  const bool parallel = is_zero3(m);
  Ball num2, den2;
  if (parallel) {
    const Vec3B c = cross3(W, D1);
    num2 = dot3(c, c);
    den2 = dot3(D1, D1);
  } else {
    const Ball s = dot3(W, m);
    num2 = s * s;
    den2 = dot3(m, m);
  }
  OV_TRY(root, sqrt_of_exact(num2 / den2));
  OV_TRY_OK(charge_steps(9 + 5 + 5 + 1));
  // A distance that is not 0 but lies below the normal doubles is beyond them.
  double distance = root;
  if (sgn(num2) != 0) {
    OV_TRY(normal, normal_measure(root));
    distance = normal;
  }
  return result_dict({{"distance", f(distance)}, {"parallel", py_str_from(parallel ? "yes" : "no")}});
}

// Gram determinants of the written values, exactly, which need no cross product: for lines
// that are not parallel D^2 G(d1, d2) = G(P2 - P1, d1, d2), the squared volume over the squared
// base; for parallel ones D^2 |d1|^2 = G(P2 - P1, d1). D against them relative to itself; the
// reported "parallel" against the exact proportionality of the directions.
PyResult check_skew_lines_distance(const PyValue& inputs, const PyValue& outputs) {
  if (!outputs_finite(outputs)) return f(1.0);
  OV_TRY(p1v, dict_get(inputs, "p1"));
  OV_TRY(d1v, dict_get(inputs, "d1"));
  OV_TRY(p2v, dict_get(inputs, "p2"));
  OV_TRY(d2v, dict_get(inputs, "d2"));
  OV_TRY(p1, parse_vec3(p1v, "p1"));
  OV_TRY(d1, parse_vec3(d1v, "d1"));
  OV_TRY(p2, parse_vec3(p2v, "p2"));
  OV_TRY(d2, parse_vec3(d2v, "d2"));
  OV_TRY(parallel, dict_get(outputs, "parallel"));
  OV_TRY(distance, dict_f64(outputs, "distance"));
  OV_TRY_OK(charge_steps(60));
  const Vec3Q A = point3(d1), B = point3(d2), W = sub3(point3(p2), point3(p1));
  const Rational ww = dot3(W, W), wa = dot3(W, A), wb = dot3(W, B);
  const Rational aa = dot3(A, A), ab = dot3(A, B), bb = dot3(B, B);
  const Rational base = aa * bb - ab * ab;  // G(d1, d2): 0 exactly when parallel
  const bool said_parallel = parallel.is_str() && parallel.str() == "yes";
  if (said_parallel != (sgn(base) == 0)) return f(1.0);
  Rational volume, area;
  if (said_parallel) {
    volume = ww * aa - wa * wa;
    area = aa;
  } else {
    volume = ww * base - wa * (wa * bb - ab * wb) + wb * (wa * ab - aa * wb);
    area = base;
  }
  const Rational D = Rational(distance);
  if (sgn(volume) == 0) return f(distance == 0 ? 0.0 : 1.0);
  // D^2 off by a relative e is D off by about e / 2.
  return f(std::fabs(rational_to_f64((D * D * area - volume) / volume)) / 2);
}

// =========================================================================================
// triangle_area_3d
// =========================================================================================

// The distance between two points on their written values, rounded once: far from the
// origin the doubles' differences are wrong in their own digits, and a perimeter from them
// described another triangle than the area.
template <class N>
PyExpected<double> written_distance3(const std::array<N, 3>& p, const std::array<N, 3>& q) {
  const std::array<N, 3> d = sub3(q, p);
  return sqrt_of_exact(dot3(d, d));
}

PyResult triangle_area_3d(const PyValue& points) {
  OV_TRY(pts, parse_points3(points, "points", 3));
  const Pt3 A = pts[0], B = pts[1], C = pts[2];
  const Vec3B QA = ball_point3(A);
  OV_TRY_OK(charge_steps(6 + 9 + 3));
  const Vec3B QB = ball_point3(B), QC = ball_point3(C);
  const Vec3B n = cross3(sub3(QB, QA), sub3(QC, QA));
  if (is_zero3(n)) return unexpected(py_value_error("the three points are collinear"));
  OV_TRY(a, written_distance3(QB, QC));
  OV_TRY(b, written_distance3(QA, QC));
  OV_TRY(c, written_distance3(QA, QB));
  // Half the length of the exact cross product of the written values: nearly collinear
  // vertices keep their small area (Heron's product in doubles cancels to 0 there), and
  // no magnitude of the coordinates over- or underflows its squares.
  OV_TRY(twice, sqrt_of_exact(dot3(n, n)));
  OV_TRY_OK(charge_steps(3 + 8 + 3 + 2 + 2));
  // An area below the normal doubles (sides of 1e-300) is refused, never shown as 0.
  OV_TRY(area, normal_measure(twice / 2));
  return result_dict({{"area", f(area)}, {"perimeter", f((a + b) + c)}});
}

// Twice the area squared by Lagrange's identity, |u|^2 |v|^2 - (u.v)^2 for the sides u, v
// from the first vertex, exactly on the written values, against the square of the reported
// area; the perimeter summed in another order. Each relative to its own size.
PyResult check_triangle_area_3d(const PyValue& inputs, const PyValue& outputs) {
  if (!outputs_finite(outputs)) return f(1.0);
  OV_TRY(P, input_points(inputs, 3));
  OV_TRY(area, dict_f64(outputs, "area"));
  OV_TRY(perimeter, dict_f64(outputs, "perimeter"));
  const Vec3Q A = point3(P[0]), u = sub3(point3(P[1]), A), v = sub3(point3(P[2]), A);
  const Rational uv = dot3(u, v);
  const Rational want = dot3(u, u) * dot3(v, v) - uv * uv;
  const Rational got = Rational(2 * area) * Rational(2 * area);
  OV_TRY(ab, written_distance3(A, point3(P[1])));
  OV_TRY(bc, written_distance3(point3(P[1]), point3(P[2])));
  OV_TRY(ca, written_distance3(point3(P[2]), A));
  const double want_perimeter = (ab + bc) + ca;
  OV_TRY_OK(charge_steps(30));
  if (sgn(want) <= 0) return f(1.0);
  // (2K)^2 off by a relative e is 2K off by about e / 2.
  const double area_error = std::fabs(rational_to_f64((got - want) / want)) / 2;
  const double perimeter_error = std::fabs(perimeter - want_perimeter) / want_perimeter;
  return f(max_or_nan({area_error, perimeter_error}));
}

// =========================================================================================
// tetrahedron_measures
// =========================================================================================


constexpr int FACES[4][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};

// Every output from the written values, each rounded once: the triple product of a nearly
// flat tetrahedron cancels (in doubles it lost up to 7e-8 of the volume), and a tetrahedron
// far from the origin has its edges wrong in their own digits as differences of doubles.
PyResult tetrahedron_measures(const PyValue& points) {
  OV_TRY(pts, parse_points3(points, "points", 4));
  Vec3B Q[4];
  for (int k = 0; k < 4; k++) Q[k] = ball_point3(pts[k]);
  const Ball t = dot3(sub3(Q[1], Q[0]), cross3(sub3(Q[2], Q[0]), sub3(Q[3], Q[0])));
  OV_TRY_OK(charge_steps(9 + 9 + 5));
  if (sgn(t) == 0) return unexpected(py_value_error("the four points are coplanar: they do not form a tetrahedron"));
  double areas[4];
  for (int k = 0; k < 4; k++) {
    const Vec3B& P = Q[FACES[k][0]];
    const Vec3B n = cross3(sub3(Q[FACES[k][1]], P), sub3(Q[FACES[k][2]], P));
    OV_TRY(area, sqrt_of_exact(dot3(n, n) / 4));
    areas[k] = area;
  }
  OV_TRY_OK(charge_steps(4 * 22 + 4 + 1));
  // A measure beyond the normal doubles is refused, never shown as 0.0 or a subnormal.
  OV_TRY(volume6, float_of_exact(abs(t) / 6));
  OV_TRY(volume, normal_measure(volume6));
  OV_TRY(surface, normal_measure(neumaier_sum(areas)));
  return result_dict({{"volume", f(volume)}, {"surface_area", f(surface)}});
}

// The determinant of the rows from `row` on and the columns cols[0..n) of M, by Laplace
// expansion along its first row.
template <size_t N>
Rational det_cofactor(const std::array<std::array<Rational, N>, N>& M, size_t row, const size_t* cols, size_t n) {
  if (n == 1) return M[row][cols[0]];
  Rational sum = 0;
  size_t rest[N];
  for (size_t h = 0; h < n; h++) {
    if (sgn(M[row][cols[h]]) == 0) continue;
    for (size_t q = 0, k = 0; q < n; q++)
      if (q != h) rest[k++] = cols[q];
    const Rational term = M[row][cols[h]] * det_cofactor(M, row + 1, rest, n - 1);
    sum += h % 2 == 0 ? term : Rational(-term);
  }
  return sum;
}

// The volume through the Cayley-Menger determinant of the squared edges, 288 V^2, and each
// face through Heron's 16 K^2 = 4 a^2 b^2 - (a^2 + b^2 - c^2)^2, all exactly on the written
// values; each measure relative to itself, however flat or far off the tetrahedron.
PyResult check_tetrahedron_measures(const PyValue& inputs, const PyValue& outputs) {
  if (!outputs_finite(outputs)) return f(1.0);
  OV_TRY(points, input_points(inputs, 4));
  OV_TRY(volume, dict_f64(outputs, "volume"));
  OV_TRY(surface_area, dict_f64(outputs, "surface_area"));
  Vec3Q Q[4];
  for (int k = 0; k < 4; k++) Q[k] = point3(points[k]);
  Rational D[4][4];
  for (int r = 0; r < 4; r++)
    for (int q = 0; q < 4; q++) {
      const Vec3Q d = sub3(Q[q], Q[r]);
      D[r][q] = dot3(d, d);
    }
  std::array<std::array<Rational, 5>, 5> CM;
  for (size_t q = 0; q < 5; q++) CM[0][q] = q == 0 ? 0 : 1;
  for (size_t r = 0; r < 4; r++) {
    CM[r + 1][0] = 1;
    for (size_t q = 0; q < 4; q++) CM[r + 1][q + 1] = D[r][q];
  }
  static constexpr size_t ALL[5] = {0, 1, 2, 3, 4};
  const Rational want_v2 = det_cofactor(CM, 0, ALL, 5) / 288;
  if (sgn(want_v2) <= 0) return f(1.0);
  const Rational v = Rational(volume);
  // V^2 off by a relative e is V off by about e / 2.
  const double e_vol = std::fabs(rational_to_f64((v * v - want_v2) / want_v2)) / 2;
  double S = 0.0;
  for (int k = 3; k >= 0; k--) {
    const int i = FACES[k][0], j = FACES[k][1], l = FACES[k][2];
    const Rational &a2 = D[j][l], &b2 = D[i][l], &c2 = D[i][j];
    const Rational m = a2 + b2 - c2;
    OV_TRY(K, sqrt_of_exact((4 * a2 * b2 - m * m) / 16));
    S += K;
  }
  OV_TRY_OK(charge_steps(4 * 20 + 16 + 10));
  return f(max_or_nan({e_vol, rel_err(surface_area, S)}));
}

// =========================================================================================
// sphere_four_points
// =========================================================================================


// The sphere through four points, on the written values. Subtracting the first sphere
// equation from the others gives 2 (P_i - P_0) . c = |P_i|^2 - |P_0|^2, solved by Cramer's rule:
// the determinant D (zero when the points are coplanar), the centre c_j = det_j / D and the
// radius the root of sum_j (P_0j D - det_j)^2 / D^2, as the doubles nearest to them (too_large when
// one is beyond the doubles; filtered_exact: values in the order x, y, z of each point). In
// 128-bit integers the entries stay within 2^22, the right-hand sides within 2^43 and the
// determinants within 2^90, but a sum of squares of those would not fit: the integer route
// gives up unless every term is below 2^62.
struct SphereFacts {
  bool found;  // false: the points are coplanar
  double centre[3] = {0.0, 0.0, 0.0}, radius = 0.0;
  bool too_large = false;
};

inline bool squares_fit(Int128 x) {
  constexpr Int128 SQUARE_SAFE = Int128{1} << 62;
  return x < SQUARE_SAFE && x > -SQUARE_SAFE;
}
inline bool squares_fit(const Rational&) { return true; }
inline bool squares_fit(const BoundedDouble&) { return true; }
inline bool squares_fit(const Ball&) { return true; }

// The double nearest to sqrt(n / d), n / d >= 0. In integers the root of the nearest double to
// the quotient (false when one division cannot give it); for fractions the root taken near 1
// (sqrt_of_exact), so that a squared radius beyond the doubles still gives a radius inside them.
inline bool nearest_root_of_quotient(Int128 n, Int128 d, double& out, bool* /*too_large*/) {
  double q;
  if (!exact_quotient(n, d, q)) return false;
  out = std::sqrt(q);
  return true;
}
inline bool nearest_root_of_quotient(const Rational& n, const Rational& d, double& out, bool* too_large) {
  PyExpected<double> root = sqrt_of_exact(Rational(n / d));
  *too_large = !root;
  out = root ? *root : 0.0;
  return true;
}

inline bool nearest_root_of_quotient(const BoundedDouble& n, const BoundedDouble& d, double& out, bool* too_large) {
  return root_of_quotient(n, d, out, too_large);
}
inline bool nearest_root_of_quotient(const Ball& n, const Ball& d, double& out, bool* too_large) {
  return nearest_root_of_quotient(settled(n / d), Rational(1), out, too_large);
}

template <class N>
std::optional<SphereFacts> sphere_through(const std::array<N, 12>& p) {
  std::array<std::array<N, 3>, 3> A;
  std::array<N, 3> b;
  for (int i = 1; i <= 3; i++) {
    b[i - 1] = 0;
    for (int k = 0; k < 3; k++) {
      A[i - 1][k] = 2 * (p[3 * i + k] - p[k]);
      b[i - 1] += p[3 * i + k] * p[3 * i + k] - p[k] * p[k];
    }
  }
  const N D = det3(A);
  SphereFacts out{sgn(D) != 0};
  if (!out.found) return out;
  if (!squares_fit(D)) return std::nullopt;
  N r2 = 0;
  bool large[4] = {false, false, false, false};
  for (int j = 0; j < 3; j++) {
    std::array<std::array<N, 3>, 3> M = A;
    for (int i = 0; i < 3; i++) M[i][j] = b[i];
    const N det_j = det3(M);
    const N diff = p[j] * D - det_j;
    if (!squares_fit(diff) || !nearest_quotient(det_j, D, out.centre[j], &large[j])) return std::nullopt;
    r2 += diff * diff;
  }
  if (!nearest_root_of_quotient(r2, D * D, out.radius, &large[3])) return std::nullopt;
  out.too_large = large[0] || large[1] || large[2] || large[3];
  return out;
}

PyResult sphere_four_points(const PyValue& points) {
  OV_TRY(pts, parse_points3(points, "points", 4));
  std::array<double, 12> values;
  for (int i = 0; i < 4; i++) {
    values[3 * i] = pts[i].x;
    values[3 * i + 1] = pts[i].y;
    values[3 * i + 2] = pts[i].z;
  }
  const SphereFacts S = filtered_exact(values, [](const auto& v) { return sphere_through(v); });
  OV_TRY_OK(charge_steps(3 * 6 + 3 * 9 + 17 + 1));
  if (!S.found) return unexpected(py_value_error("the four points are coplanar: no unique sphere passes through them"));
  if (S.too_large) return unexpected(py_overflow());
  OV_TRY_OK(charge_steps(3 * 18 + 9 + 3));
  return result_dict({{"cx", f(S.centre[0] + 0.0)},
                      {"cy", f(S.centre[1] + 0.0)},
                      {"cz", f(S.centre[2] + 0.0)},
                      {"radius", f(S.radius)}});
}

// Two relations, neither sharing the body's Cramer solution of the plain coordinates:
// - every point at the radius from the reported centre, measured in the first point's frame
//   (differences of nearby doubles are exact, so a small sphere far from the origin keeps its
//   digits). A centre is worth no more digits than its double holds, so its rounding is
//   admitted, with the points' decimals and the check's own roundings (the distances' running
//   bounds), and no more;
// - the radius against the circumradius of the four points on their written values, exactly,
//   |a1|^2 (a2 x a3) + |a2|^2 (a3 x a1) + |a3|^2 (a1 x a2) over 2 a1 . (a2 x a3) with
//   a_i = P_i - P_0. Far out the centre's rounding dwarfs 1e-9 of a small radius, and the
//   distances alone would let a radius that far off through.
PyResult check_sphere_four_points(const PyValue& inputs, const PyValue& outputs) {
  if (!outputs_finite(outputs)) return f(1.0);
  OV_TRY(pts, input_points(inputs, 4));
  OV_TRY(centre, output_point(outputs, "cx", "cy", "cz"));
  OV_TRY(radius, dict_f64(outputs, "radius"));
  // The first point's double is the frame's exact origin; its decimal counts once, in its own
  // distance.
  auto local = [o = pts[0]](const Pt3& p, Approx (*reading)(double)) {
    return std::array<Approx, 3>{reading(p.x) - Approx(o.x), reading(p.y) - Approx(o.y), reading(p.z) - Approx(o.z)};
  };
  const std::array<Approx, 3> c = local(centre, rounded_once);
  double worst = 0.0;
  for (size_t i = 0; i < pts.size(); i++) {
    const std::array<Approx, 3> a = local(pts[i], typed);
    const Approx d = hypot(c[0] - a[0], c[1] - a[1], c[2] - a[2]);
    OV_TRY(e, div_f64(past_slack(std::fabs(d.v - radius), d.e), radius));
    worst = i == 0 ? e : max_or_nan({worst, e});
  }
  const Vec3Q o = point3(pts[0]);
  const Vec3Q a[3] = {sub3(point3(pts[1]), o), sub3(point3(pts[2]), o), sub3(point3(pts[3]), o)};
  const Vec3Q m[3] = {cross3(a[1], a[2]), cross3(a[2], a[0]), cross3(a[0], a[1])};
  const Rational det = dot3(a[0], m[0]);
  if (sgn(det) == 0) return f(1.0);
  Vec3Q v;
  for (int k = 0; k < 3; k++) v[k] = dot3(a[0], a[0]) * m[0][k] + dot3(a[1], a[1]) * m[1][k] + dot3(a[2], a[2]) * m[2][k];
  OV_TRY(circumradius, sqrt_of_exact(Rational(dot3(v, v) / (4 * det * det))));
  OV_TRY_OK(charge_steps(4 * 6 + 3 + 3 * 9 + 40));
  return f(max_or_nan({worst, rel_err(radius, circumradius)}));
}

// =========================================================================================
// solid_angle_cone
// =========================================================================================

PyResult solid_angle_cone(const PyValue& half_angle) {
  OV_TRY(a, require_finite(half_angle, "half_angle"));
  OV_TRY_OK(charge_steps(2));
  if (!(0 < a && a <= 180)) return unexpected(py_value_error("the half-angle must be between 0 and 180 degrees"));
  // 4 pi sin^2(a/2): no cancellation for small half-angles, unlike 2 pi (1 - cos a).
  // The square with its exponent kept apart: for a half-angle of 1e-152 degrees s^2 is a
  // subnormal short of digits while the solid angle is a normal double; one below the normal
  // doubles (a half-angle of 1e-160 degrees) was shown as 0, and is refused as too small.
  const double s = std::sin(math_radians(a) / 2);
  OV_TRY(omega, normal_measure(scaled_product({s, s, 4 * PI})));
  OV_TRY(fraction, normal_measure(omega / (4 * PI)));
  OV_TRY_OK(charge_steps(5));
  return result_dict({{"solid_angle", f(omega)}, {"fraction_of_sphere", f(fraction)}});
}

// The other form of the same solid angle, 2 pi (1 - cos a), and the fraction times 4 pi.
PyResult check_solid_angle_cone(const PyValue& inputs, const PyValue& outputs) {
  if (!outputs_finite(outputs)) return f(1.0);
  OV_TRY(s, dict_f64(outputs, "solid_angle"));
  OV_TRY(half_angle, dict_f64(inputs, "half_angle"));
  OV_TRY(fraction, dict_f64(outputs, "fraction_of_sphere"));
  const double w = (2 * PI) * (1 - std::cos(math_radians(half_angle)));
  const double g = (fraction * 4) * PI;
  OV_TRY_OK(charge_steps(12));
  return f(max_rel_diff({{s, w}, {g, s}}));
}

// =========================================================================================
// solid_angle_triangle
// =========================================================================================

// Each vertex brought to unit size by its own power of two, the sum of whose exponents is
// returned: a solid angle depends on the directions alone, and the formulas below are of
// degree one in each vertex, so the scaling is exact and changes nothing but the range. A
// common scale would send the vertices near the observer below the doubles when another is
// far (1e300 beside 1).
std::vector<Pt3> directions_unit_sized3(std::vector<Pt3> pts, int& exponent) {
  exponent = 0;
  for (Pt3& p : pts) {
    const double k = unit_scale3({p});
    p = times3(p, k);
    exponent += std::ilogb(k);
  }
  return pts;
}

// The three vertices as their exact written values (the decimals typed, every digit).
using Triangle3Q = std::array<Vec3Q, 3>;

Triangle3Q exact_vertices(const std::vector<Pt3>& written) {
  return {point3(written[0]), point3(written[1]), point3(written[2])};
}

// The same from the vertices within their bounds (ball.h): a root's settled value.
Triangle3Q settled_vertices(const std::array<Vec3B, 3>& near) {
  Triangle3Q out;
  for (size_t i = 0; i < 3; i++)
    for (size_t k = 0; k < 3; k++) out[i][k] = settled(near[i][k]);
  return out;
}

// The precision beyond which an MPFR route stops doubling its bits: about 12,000 digits, far
// more than any cancellation of numbers a request can type.
constexpr mpfr_prec_t MP_BITS_LIMIT = MP_BITS << 7;

// How far atan2(y, x), y >= 0, may lie from atan2 of the true values when those lie within ey
// of y and ex of x: the gradient (x, -y) / (x^2 + y^2) bounded over that box (Approx's atan2
// bound, at the precision of an MPFR route). nullopt when the box reaches the origin.
std::optional<Mpf> atan2_spread(const Mpf& y, const Mpf& x, const Mpf& ey, const Mpf& ex) {
  const Mpf zero(0.0), ylo = y - ey, xlo = abs(x) - ex;
  const Mpf ry = ylo < zero ? zero : ylo, rx = xlo < zero ? zero : xlo;
  const Mpf r2 = ry * ry + rx * rx;
  if (!(zero < r2)) return std::nullopt;
  return ((abs(x) + ex) * ey + (y + ey) * ex) / r2;
}

// omega / 2 by Van Oosterom and Strackee on the exact vertices, at the precision that settles
// it to 2^-60 of itself: where the doubles' denominator cancels (nearly antipodal directions,
// a plane nearly through the observer) its error would swamp it. The numerator is one rounding
// of the exact triple; each of the denominator's four terms lies within 7 roundings of |a||b||c|
// and their sums within 12 more.
double van_oosterom_half_mp(const Triangle3Q& v, const Rational& triple) {
  const Rational aa = dot3(v[0], v[0]), bb = dot3(v[1], v[1]), cc = dot3(v[2], v[2]);
  const Rational ab = dot3(v[0], v[1]), ac = dot3(v[0], v[2]), bc = dot3(v[1], v[2]);
  for (mpfr_prec_t bits = MP_BITS;; bits *= 2) {
    const Mpf la = sqrt(Mpf(aa, bits)), lb = sqrt(Mpf(bb, bits)), lc = sqrt(Mpf(cc, bits));
    const Mpf num = abs(Mpf(triple, bits)), abc = (la * lb) * lc;
    const Mpf den = ((abc + Mpf(ab, bits) * lc) + Mpf(ac, bits) * lb) + Mpf(bc, bits) * la;
    const Mpf half = atan2(num, den);
    const std::optional<Mpf> spread = atan2_spread(num, den, ldexp(num, 1 - bits), ldexp(abc, 6 - bits));
    if ((spread && *spread + ldexp(half, 2 - bits) <= ldexp(half, -60)) || bits >= MP_BITS_LIMIT)
      return half.to_f64();
  }
}

// tan(omega / 2) = |a . (b x c)| / (abc + (a.b)c + (a.c)b + (b.c)a), by Van Oosterom and
// Strackee. Every quantity reads the same values, the vertices as typed: the triple product
// exactly (it decides that the plane misses the observer, and far from the observer it is a
// small difference of huge products that the doubles lose entirely), the denominator in
// doubles with its running bound (Approx), which counts the doubles' own distance from the
// typed values. Where the bound cannot settle the twelve digits shown (the denominator
// cancels: directions nearly antipodal, the plane nearly through the observer) the whole
// formula is taken again on the exact values at the precision that settles it.
PyResult solid_angle_triangle(const PyValue& points) {
  OV_TRY(written, parse_points3(points, "points", 3));
  if (is_zero3(written[0]) || is_zero3(written[1]) || is_zero3(written[2]))
    return unexpected(py_value_error("a vertex is at the origin (the observer)"));
  OV_TRY_OK(charge_steps(3 * 5 + 14));
  // A root among the coordinates is taken within 2^-328 of itself (ball.h): a plane through
  // the observer is a decision, the triple product beside it an output.
  const std::array<Vec3B, 3> near = {ball_point3(written[0]), ball_point3(written[1]), ball_point3(written[2])};
  const Ball triple = dot3(near[0], cross3(near[1], near[2]));
  if (sgn(triple) == 0)
    return unexpected(py_value_error("the triangle's plane passes through the origin: it subtends no solid angle"));
  // Each vertex brought near unit size by its own power of two (exact), each typed coordinate
  // within half an ulp of its double: the values the doubles below compute with, bounded.
  int exponent = 0;
  std::array<std::array<Approx, 3>, 3> v;
  for (int i = 0; i < 3; i++) {
    const Pt3 p = written[i];
    const Approx k(unit_scale3({p}));
    v[i] = {typed(p.x) * k, typed(p.y) * k, typed(p.z) * k};
    exponent += std::ilogb(k.v);
  }
  const Approx la = sqrt(dot3(v[0], v[0])), lb = sqrt(dot3(v[1], v[1])), lc = sqrt(dot3(v[2], v[2]));
  double scaled_triple = 0.0;
  nearest_scaled_quotient(abs(triple), Ball(1), exponent, scaled_triple);
  const Approx num = rounded_once(scaled_triple);
  const Approx den = (la * lb) * lc + dot3(v[0], v[1]) * lc + dot3(v[0], v[2]) * lb + dot3(v[1], v[2]) * la;
  const Approx half = atan2(num, den);
  OV_TRY_OK(charge_steps(14 + 5 + 3 * 6 + 1));
  const double omega =
      2 * (settles_shown_digits(half) ? half.v : van_oosterom_half_mp(settled_vertices(near), settled(triple)));
  // The plane misses the observer, so the angle is not 0: one beyond the doubles (a triangle of
  // 1e-200 seen from 1, 5e-401 steradians) is refused, never shown as 0.
  if (!(omega > 0)) return unexpected(py_overflow());
  return result_dict({{"solid_angle", f(omega)}});
}

// The angle between two vectors in radians, from the cross and dot products. The cross product
// is taken with v - u instead of v, the same vector: between nearly parallel vectors (vertices
// far from the observer) u x v is a difference of nearly equal products, u x (v - u) is not, and
// v - u of nearby doubles is exact. Unnormalised (the angle does not depend on the lengths); the
// length of the cross product scaled, as it may be tiny beside vectors of length 1.
double vector_angle_near(Pt3 u, Pt3 v) { return std::atan2(length3(cross3(u, sub3(v, u))), dot3(u, v)); }


// The angle at vertex a of the spherical triangle of directions a, b, c: between the planes
// through the observer and ab and ac, from (a x b) x (a x c) = a (a . (b x c)) and
// (a x b) . (a x c) = (a . a)(b . c) - (a . b)(a . c).
double vertex_angle(Pt3 a, Pt3 b, Pt3 c, double triple) {
  return std::atan2(length3(a) * std::fabs(triple), dot3(a, a) * dot3(b, c) - dot3(a, b) * dot3(a, c));
}

// The spherical excess of the vertices' directions in doubles, by L'Huilier's theorem from the
// three arcs between them; a triangle with long arcs and a large excess (nearly half the
// sphere, seen from an observer nearly in its plane) by Girard's, from the three angles:
// L'Huilier's tan(s / 2) loses its digits as s nears pi (the right answers of such triangles
// were withheld), while each angle keeps its own. The gap of omega from it, relative.
double excess_gap(const std::vector<Pt3>& u, double omega) {
  const double a = vector_angle_near(u[1], u[2]), b = vector_angle_near(u[0], u[2]), c = vector_angle_near(u[0], u[1]);
  const double s = ((a + b) + c) / 2;
  if (s > 2.5) {
    // Each angle within a few ulps of pi: right to 1e-12 of an excess above 1e-3.
    const double triple = dot3(u[0], cross3(u[1], u[2]));
    const double girard = vertex_angle(u[0], u[1], u[2], triple) + vertex_angle(u[1], u[2], u[0], triple) +
                          vertex_angle(u[2], u[0], u[1], triple) - PI;
    if (girard > 1e-3) return rel_err(omega, girard);
  }
  const double t = ((std::tan(s / 2) * std::tan((s - a) / 2)) * std::tan((s - b) / 2)) * std::tan((s - c) / 2);
  const double E = 4 * std::atan(std::sqrt(t > 0.0 ? t : 0.0));
  // Relative to the angle itself, however small (far from the observer it is tiny and an
  // absolute tolerance would pass anything). L'Huilier's own error grows where the excess is
  // small beside the arcs: about eps s^4 / E, admitted as slack.
  const double m = std::fmax(std::fabs(omega), E);
  const double slack = 16 * DBL_EPSILON * ((s * s) * (s * s)) / m;
  return m == 0 ? 0.0 : past_slack(std::fabs(omega - E), slack) / m;
}

// Whether the directions u (each vertex brought near unit size) lie within 2^-16 of one great
// circle, measured beside the triangle's own size on the sphere, or the doubles cannot tell
// (a sliver): two directions nearly antipodal, a plane nearly through the observer. There the
// doubles' arcs and angles lose their digits, and the directions' doubles, each within an ulp
// of the typed vertex, may stand for another triangle than the one typed. The triple product
// and the sines of the arcs from the differences of nearby directions, which keep their
// digits where the directions nearly coincide (a small triangle far from the observer).
bool near_one_great_circle(const std::vector<Pt3>& u) {
  const Pt3 d1 = sub3(u[1], u[0]), d2 = sub3(u[2], u[0]), d12 = sub3(u[2], u[1]);
  const double l0 = length3(u[0]), l1 = length3(u[1]), l2 = length3(u[2]);
  const double triple = dot3(u[0], cross3(d1, d2));
  // The sines of the three arcs.
  double s[3] = {length3(cross3(u[0], d1)) / (l0 * l1), length3(cross3(u[0], d2)) / (l0 * l2),
                 length3(cross3(u[1], d12)) / (l1 * l2)};
  std::sort(s, s + 3);
  const double noise = 64 * DBL_EPSILON * l0 * (length3(d1) * length3(d2));
  return !(std::fabs(triple) / ((l0 * l1) * l2) > 0x1p-16 * (s[1] * s[2]) + noise);
}

// Girard's excess A + B + C - pi on the exact vertices, at the precision that settles it to
// 2^-60 of itself; nullopt when the plane passes through the observer. The angle at a is
// atan2(|a| |a . (b x c)|, (a . a)(b . c) - (a . b)(a . c)) (vertex_angle): its two arguments
// within 3.5 and 1 roundings of themselves, so within 3.5 roundings in angle, atan2's own and
// the sums adding fewer than 128 in all.
std::optional<double> girard_excess_mp(const Triangle3Q& v) {
  const Rational triple = dot3(v[0], cross3(v[1], v[2]));
  if (sgn(triple) == 0) return std::nullopt;
  std::array<Rational, 3> square, cosine_part;
  for (int i = 0; i < 3; i++) {
    const Vec3Q &a = v[i], &b = v[(i + 1) % 3], &c = v[(i + 2) % 3];
    square[i] = dot3(a, a);
    cosine_part[i] = square[i] * dot3(b, c) - dot3(a, b) * dot3(a, c);
  }
  for (mpfr_prec_t bits = MP_BITS;; bits *= 2) {
    const Mpf t = abs(Mpf(triple, bits));
    Mpf sum(Mpf::Bits{bits});
    for (int i = 0; i < 3; i++) sum = sum + atan2(sqrt(Mpf(square[i], bits)) * t, Mpf(cosine_part[i], bits));
    const Mpf excess = sum - pi_at(bits);
    if (Mpf(0.0) < excess && ldexp(Mpf(1.0, bits), 7 - bits) <= ldexp(excess, -60)) return excess.to_f64();
    if (bits >= MP_BITS_LIMIT) return std::nullopt;
  }
}

// The excess in doubles; where the plane passes near the observer, or the doubles disagree
// with omega by more than their own roundings explain, Girard's on the exact vertices at
// higher precision judges.
PyResult check_solid_angle_triangle(const PyValue& inputs, const PyValue& outputs) {
  if (!outputs_finite(outputs)) return f(1.0);
  OV_TRY(points, dict_get(inputs, "points"));
  OV_TRY(written, parse_points3(points, "points", 3));
  int exponent = 0;
  const std::vector<Pt3> u = directions_unit_sized3(written, exponent);
  OV_TRY(omega, dict_f64(outputs, "solid_angle"));
  OV_TRY_OK(charge_steps(3 * 8 + 3 * 15 + 26));
  const double gap = excess_gap(u, omega);
  if (gap <= 0x1p-33 && !near_one_great_circle(u)) return f(gap);
  const std::optional<double> excess = girard_excess_mp(exact_vertices(written));
  return f(excess ? rel_err(omega, *excess) : 1.0);
}

// =========================================================================================
// Rows
// =========================================================================================

constexpr ProcedureRow ROWS[] = {
    {"plane_through_points", {ParamSpec::points3("points")}, body<plane_through_points>, check_plane_through_points},
    {"point_plane_distance", {"px", "py", "pz", "a", "b", "c", "d"}, body<point_plane_distance>,
     check_point_plane_distance},
    {"line_plane_intersection", {"x0", "y0", "z0", "dx", "dy", "dz", "a", "b", "c", "d"},
     body<line_plane_intersection>, check_line_plane_intersection},
    {"angle_between_planes", {"a1", "b1", "c1", "a2", "b2", "c2"}, body<angle_between_planes>,
     check_angle_between_planes},
    {"skew_lines_distance", {"p1", "d1", "p2", "d2"}, body<skew_lines_distance>, check_skew_lines_distance},
    {"triangle_area_3d", {ParamSpec::points3("points")}, body<triangle_area_3d>, check_triangle_area_3d},
    {"tetrahedron_measures", {ParamSpec::points3("points")}, body<tetrahedron_measures>, check_tetrahedron_measures},
    {"sphere_four_points", {ParamSpec::points3("points")}, body<sphere_four_points>, check_sphere_four_points},
    {"solid_angle_cone", {"half_angle"}, body<solid_angle_cone>, check_solid_angle_cone},
    {"solid_angle_triangle", {ParamSpec::points3("points")}, body<solid_angle_triangle>, check_solid_angle_triangle},
};

}  // namespace

std::span<const ProcedureRow> space_rows() { return ROWS; }

}  // namespace ov
