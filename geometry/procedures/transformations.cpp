// Transformations of a point: dilation, reflection in a line, rotation in the plane and
// rotation in space about an axis through the origin. One section per procedure: its
// compute body <id> and its check check_<id>; the rows at the end declare the procedures to `run`.
//
// Rotations by a multiple of 90 degrees take their cosine and sine from a table of exact
// values, and every image coordinate within 1e-13 of zero relative to the size of the input
// is written as 0.0, so quarter turns and mirror images come out exact and never as -0.0.
#include <algorithm>
#include <cmath>
#include <optional>

#include "geometry/internal/helpers.h"
#include "geometry/internal/procedure_rows.h"
#include "geometry/internal/protocol.h"

namespace ov {

namespace {

// The optional centre of a dilation or rotation as the check reads it: the origin when absent.
PyExpected<double> centre_coordinate(const PyValue& inputs, std::string_view key) {
  PyResult v = dict_get(inputs, key);
  if (!v) return 0.0;
  return dict_f64(inputs, key);
}

// math.hypot over three coordinates: no overflow or underflow before the root.
double hypot3(Pt3 v) { return math_dist3(v, Pt3{}); }

// =========================================================================================
// dilate_point
// =========================================================================================

// One coordinate of the image, c + k (p - c). Where p - c or its multiple overflows while the
// image may not (p = 1e308, c = -1e308, k = 0.5 gives 0), the same sum is taken in halves:
// halving a normal double is exact, so nothing changes wherever the plain sum is finite.
double dilated(double p, double c, double k) {
  const double v = (c + k * (p - c)) + 0.0;
  if (std::isfinite(v)) return v;
  return 2.0 * (c * 0.5 + k * (p * 0.5 - c * 0.5)) + 0.0;
}

// P' = C + k (P - C); a negative k maps the point through the centre.
PyResult dilate_point(const PyValue& px_, const PyValue& py_, const PyValue& k_, const PyValue& cx_,
                      const PyValue& cy_) {
  OV_TRY(px, require_finite(px_, "px"));
  OV_TRY(py, require_finite(py_, "py"));
  OV_TRY(k, require_finite(k_, "k"));
  OV_TRY(cx, require_finite(cx_, "cx"));
  OV_TRY(cy, require_finite(cy_, "cy"));
  if (k == 0) return unexpected(py_value_error("the scale factor must not be 0"));
  OV_TRY_OK(charge_steps(8));
  return result_dict({{"x", f(dilated(px, cx, k))}, {"y", f(dilated(py, cy, k))}});
}

// O - C = k (P - C) for each coordinate, relative to the size of the configuration. An image
// beyond the doubles' range makes a relation NaN, which fails the check. Where the differences
// overflow, every coordinate is halved (exactly) and the same relation measured.
PyResult check_dilate_point(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(cx, centre_coordinate(inputs, "cx"));
  OV_TRY(cy, centre_coordinate(inputs, "cy"));
  OV_TRY(px, dict_f64(inputs, "px"));
  OV_TRY(py, dict_f64(inputs, "py"));
  OV_TRY(k, dict_f64(inputs, "k"));
  OV_TRY(x, dict_f64(outputs, "x"));
  OV_TRY(y, dict_f64(outputs, "y"));
  const auto relative_error = [&](double s) {
    double size = 1.0;
    for (double d : {std::fabs(px * s - cx * s), std::fabs(py * s - cy * s)})
      if (size < d) size = d;
    const double scale = size * (1.0 < std::fabs(k) ? std::fabs(k) : 1.0) + std::fabs(cx * s) + std::fabs(cy * s);
    const double ex = std::fabs((x * s - cx * s) - k * (px * s - cx * s));
    const double ey = std::fabs((y * s - cy * s) - k * (py * s - cy * s));
    return max_or_nan({ex, ey}) / scale;
  };
  OV_TRY_OK(charge_steps(18));
  const double e = relative_error(1.0);
  return f(std::isfinite(e) || !std::isfinite(x) || !std::isfinite(y) ? e : relative_error(0.5));
}

// =========================================================================================
// reflect_point_line
// =========================================================================================

// The line's coefficients scaled by one power of two that brings the larger of |a|, |b| into
// [0.5, 1): the same line, and a^2 + b^2 lies in [0.25, 2], so neither it nor a product with a
// coordinate under- or overflows where the plain coefficients would (a normal of 1e152 against
// a point at 1e-199 made the step underflow to 0 and showed the point as its own image). The
// scaling is exact, so wherever the plain coefficients stayed normal nothing changes.
struct UnitLine {
  double a, b, c;
};
UnitLine unit_line(double a, double b, double c) {
  const double k = unit_scale(std::max(std::fabs(a), std::fabs(b)));
  return {a * k, b * k, c * k};
}

// P' = P - 2 (a px + b py + c) / (a^2 + b^2) (a, b), on the line's scaled coefficients. A line
// so far from the origin that c overflows there has its image beyond the doubles.
PyResult reflect_point_line(const PyValue& px_, const PyValue& py_, const PyValue& a_, const PyValue& b_,
                            const PyValue& c_) {
  OV_TRY(px, require_finite(px_, "px"));
  OV_TRY(py, require_finite(py_, "py"));
  OV_TRY(line, require_line(a_, b_, c_, "line"));
  const auto [a, b, c0] = unit_line(line.a, line.b, line.c);
  // The point and the line's distance from the origin brought within 1 by one more power of two
  // k (c scales with the coordinates): a point at 1e308 reflected through a step that overflowed,
  // and a subnormal point halved its digits away. The image is taken back by k at the end.
  const double k = unit_scale(std::max({std::fabs(px), std::fabs(py), std::fabs(c0)}));
  const double X = px * k, Y = py * k, c = c0 * k;
  OV_TRY(t, div_f64(a * X + b * Y + c, a * a + b * b));
  const double rx = (X - 2 * a * t) / k, ry = (Y - 2 * b * t) / k;
  // An image beyond the doubles (not snapped to 0 against its own infinite size).
  if (!std::isfinite(rx) || !std::isfinite(ry)) return unexpected(py_overflow());
  // The figure is the point and its image: a residue is small against the larger of them.
  double scale = 0.0;
  for (double v : {px, py, rx, ry}) scale = std::max(scale, std::fabs(v));
  OV_TRY(x, snap_zero(rx, scale));
  OV_TRY(y, snap_zero(ry, scale));
  OV_TRY_OK(charge_steps(14));
  return result_dict({{"x", f(x)}, {"y", f(y)}});
}

// The midpoint of P and its image lies on the line, and the displacement is along the normal,
// both relative to the larger of the point and its image (no absolute floor: a figure at
// 1e-200 is judged at its own size) on the line's scaled coefficients. The point and its image
// are both 0 only on a line through the origin, where the residues must then be 0.
PyResult check_reflect_point_line(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(px0, dict_f64(inputs, "px"));
  OV_TRY(py0, dict_f64(inputs, "py"));
  OV_TRY(a0, dict_f64(inputs, "a"));
  OV_TRY(b0, dict_f64(inputs, "b"));
  OV_TRY(c0, dict_f64(inputs, "c"));
  OV_TRY(x0, dict_f64(outputs, "x"));
  OV_TRY(y0, dict_f64(outputs, "y"));
  const auto [a, b, c1] = unit_line(a0, b0, c0);
  // In units where the point, its image and the line's offset lie within 1 (see the body): the
  // residues neither overflow at 1e308 nor lose their digits among subnormals.
  const double k = unit_scale(std::max({std::fabs(px0), std::fabs(py0), std::fabs(x0), std::fabs(y0), std::fabs(c1)}));
  const double px = px0 * k, py = py0 * k, x = x0 * k, y = y0 * k, c = c1 * k;
  const double mx = px / 2 + x / 2, my = py / 2 + y / 2;
  const double dx = x - px, dy = y - py;
  const double n = math_hypot2(a, b);
  double s = 0.0;
  for (double v : {std::fabs(px), std::fabs(py), std::fabs(x), std::fabs(y)}) s = std::max(s, v);
  if (s == 0) s = 1.0;
  OV_TRY(e1, div_f64(std::fabs(a * mx + b * my + c), n * s));
  OV_TRY(e2, div_f64(std::fabs(dx * b - dy * a), n * s));
  OV_TRY_OK(charge_steps(22));
  return f(max_or_nan({e1, e2}));
}

// =========================================================================================
// rotate_point
// =========================================================================================

// Counterclockwise by the angle in degrees about C: x' = cx + dx cos - dy sin,
// y' = cy + dx sin + dy cos.
PyResult rotate_point(const PyValue& px_, const PyValue& py_, const PyValue& angle_, const PyValue& cx_,
                      const PyValue& cy_) {
  OV_TRY(px, require_finite(px_, "px"));
  OV_TRY(py, require_finite(py_, "py"));
  OV_TRY(angle, require_finite(angle_, "angle"));
  OV_TRY(cx, require_finite(cx_, "cx"));
  OV_TRY(cy, require_finite(cy_, "cy"));
  const auto [c, s] = cos_sin_degrees(angle);
  double scale = std::fabs(px);
  for (double v : {std::fabs(py), std::fabs(cx), std::fabs(cy)})
    if (scale < v) scale = v;
  // In units of the figure's size (a power of two, so exact): the products with the cosine
  // and sine neither underflow nor overflow where the image itself is a normal double.
  const double k = unit_scale(scale);
  const double kcx = cx * k, kcy = cy * k, dx = px * k - kcx, dy = py * k - kcy;
  OV_TRY(x, snap_zero((kcx + dx * c) - dy * s, scale * k));
  OV_TRY(y, snap_zero((kcy + dx * s) + dy * c, scale * k));
  OV_TRY_OK(charge_steps(14));
  return result_dict({{"x", f(x / k)}, {"y", f(y / k)}});
}

// In complex numbers about the centre: |z1 - z0 e^(i t)|, always with the trigonometric
// functions, relative to the larger of |z0|, 1 and the centre's coordinates.
PyResult check_rotate_point(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(cx, centre_coordinate(inputs, "cx"));
  OV_TRY(cy, centre_coordinate(inputs, "cy"));
  OV_TRY(px, dict_f64(inputs, "px"));
  OV_TRY(py, dict_f64(inputs, "py"));
  OV_TRY(x, dict_f64(outputs, "x"));
  OV_TRY(y, dict_f64(outputs, "y"));
  OV_TRY(angle, dict_f64(inputs, "angle"));
  if (std::isinf(angle)) return unexpected(py_value_error("math domain error"));
  // Whole turns dropped first (exactly): the radians of an angle of 1e20 degrees are wrong in
  // every digit of their sine.
  const double t = math_radians(std::fmod(angle, 360.0));
  const double wr = std::cos(t), wi = std::sin(t);
  // In units of the configuration's size (an exact power of two), relative to that size
  // alone: a rotation near the origin at 1e-300 is judged as strictly as one at 1.
  double big = 0.0;
  for (double v : {px, py, cx, cy, x, y}) big = std::max(big, std::fabs(v));
  const double k = unit_scale(big);
  const double z0r = px * k - cx * k, z0i = py * k - cy * k, z1r = x * k - cx * k, z1i = y * k - cy * k;
  // z0 * w as complex multiplication does it, then the modulus by the platform's hypot.
  const double rr = z0r * wr - z0i * wi, ri = z0r * wi + z0i * wr;
  const double err = std::hypot(z1r - rr, z1i - ri);
  double size = std::hypot(z0r, z0i);
  for (double v : {std::fabs(cx) * k, std::fabs(cy) * k})
    if (size < v) size = v;
  OV_TRY_OK(charge_steps(16));
  if (size == 0) return f(err);  // the centre at the origin and the point on it
  return f(err / size);
}

// =========================================================================================
// rotate_point_3d
// =========================================================================================

// The first three items of a vector input, each through float(); with a name, each must also
// be finite (refused with that name).
PyExpected<Pt3> vector3(const PyValue& values, std::optional<std::string_view> name = std::nullopt) {
  OV_TRY(items, py_collect(values));
  double v[3] = {0.0, 0.0, 0.0};
  for (size_t i = 0; i < items.size(); i++) {
    OV_TRY(x, float_of(items[i]));
    if (name) OV_TRY_OK(require_finite(f(x), *name));
    if (i < 3) v[i] = x;
  }
  if (items.size() < 3) return unexpected(py_index_error());
  return Pt3{v[0], v[1], v[2]};
}

Pt3 scaled(Pt3 v, double s) { return Pt3{v.x * s, v.y * s, v.z * s}; }
Pt3 divided(Pt3 v, double s) { return Pt3{v.x / s, v.y / s, v.z / s}; }

// Rodrigues' formula with the unit axis k: v' = v cos t + (k x v) sin t + k (k.v)(1 - cos t).
// The axis length is measured with hypot, so an axis of any finite size but zero has a unit
// direction (a plain root of the squared length would overflow above about 1.3e154 and turn
// every image into P cos t, or underflow below about 1.6e-162 and refuse a real axis).
PyResult rotate_point_3d(const PyValue& point, const PyValue& axis, const PyValue& angle_) {
  OV_TRY(P, vector3(point, "point"));
  OV_TRY(A, vector3(axis, "axis"));
  OV_TRY(angle, require_finite(angle_, "angle"));
  const double n = hypot3(A);
  if (n == 0) return unexpected(py_value_error("the axis must not be the zero vector"));
  const Pt3 k = divided(A, n);
  const auto [c, s] = cos_sin_degrees(angle);
  const Pt3 K = cross3(k, P);
  const double d = dot3(k, P);
  const double Pv[3] = {P.x, P.y, P.z}, Kv[3] = {K.x, K.y, K.z}, kv[3] = {k.x, k.y, k.z};
  double scale = std::fabs(P.x);
  for (double v : {std::fabs(P.y), std::fabs(P.z)})
    if (scale < v) scale = v;
  double r[3];
  for (int i = 0; i < 3; i++) {
    OV_TRY(ri, snap_zero((Pv[i] * c + Kv[i] * s) + (kv[i] * d) * (1 - c), scale));
    r[i] = ri;
  }
  OV_TRY_OK(charge_steps(3 + 11 + 3 * 6 + 2));
  return result_dict({{"x", f(r[0])}, {"y", f(r[1])}, {"z", f(r[2])}});
}

// Another route: the component along the axis is unchanged, and the part of the image across
// the axis is the point's part across it turned by the angle (always by the trigonometric
// functions), both relative to max(1, |P|).
PyResult check_rotate_point_3d(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(point, dict_get(inputs, "point"));
  OV_TRY(axis, dict_get(inputs, "axis"));
  OV_TRY(P0, vector3(point));
  OV_TRY(A, vector3(axis));
  OV_TRY(x, dict_f64(outputs, "x"));
  OV_TRY(y, dict_f64(outputs, "y"));
  OV_TRY(z, dict_f64(outputs, "z"));
  // The point and its image in units of their size (a power of two, so exact): near the
  // largest double the turned vector's sums (M cos t + M sin t) overflow though the image is
  // exact. The errors are then relative to max(1, |P|) in those same units.
  double size = 0.0;
  for (double v : {P0.x, P0.y, P0.z, x, y, z}) size = std::max(size, std::fabs(v));
  const double unit = unit_scale(size);
  const Pt3 P = scaled(P0, unit), Q = scaled(Pt3{x, y, z}, unit);
  const double n = hypot3(A);
  OV_TRY_OK(div_f64(1.0, n));  // a zero axis divides by zero
  const Pt3 k = divided(A, n);
  const double S = std::max(unit, hypot3(P));
  const Pt3 U = sub3(P, scaled(k, dot3(k, P)));
  const Pt3 W = sub3(Q, scaled(k, dot3(k, Q)));
  OV_TRY(angle, dict_f64(inputs, "angle"));
  if (std::isinf(angle)) return unexpected(py_value_error("math domain error"));
  const double th = math_radians(std::fmod(angle, 360.0));
  const Pt3 kU = cross3(k, U);
  const Pt3 E{U.x * std::cos(th) + kU.x * std::sin(th), U.y * std::cos(th) + kU.y * std::sin(th),
              U.z * std::cos(th) + kU.z * std::sin(th)};
  const double e1 = std::fabs(dot3(k, Q) - dot3(k, P)) / S;
  const double e2 = hypot3(sub3(W, E)) / S;
  OV_TRY_OK(charge_steps(60));
  return f(max_or_nan({e1, e2}));
}

// ---- Rows -------------------------------------------------------------------------------

constexpr ProcedureRow ROWS[] = {
    {"dilate_point", {"px", "py", "k", {"cx", 0.0}, {"cy", 0.0}}, body<dilate_point>, check_dilate_point},
    {"reflect_point_line", {"px", "py", "a", "b", "c"}, body<reflect_point_line>, check_reflect_point_line},
    {"rotate_point", {"px", "py", "angle", {"cx", 0.0}, {"cy", 0.0}}, body<rotate_point>, check_rotate_point},
    {"rotate_point_3d", {"point", "axis", "angle"}, body<rotate_point_3d>, check_rotate_point_3d},
};

}  // namespace

std::span<const ProcedureRow> transformations_rows() { return ROWS; }

}  // namespace ov
