// Solids: measures of spheres, caps, tori, regular prisms, rectangular pyramids, spheroids,
// cylinders, cones, frusta and cuboids. One section per procedure: its compute body <id> and
// its check check_<id>; the rows at the end declare the procedures to `run`.
//
// The arithmetic follows the written formulas operation by operation, in doubles, so every
// answer has the bits CPython gives for the same expression: a power is the runtime's power
// routine (fp_pow, as Python's float ** int), never a product, and a product is never
// reassociated. Work steps are counted as the runtime would count the same operations.
//
// Each check recomputes the answer by a second route (Pappus, Pythagoras, an integral, an
// inverted formula) on the inputs as supplied and the rounded outputs; its residual is the
// largest relative difference, NaN (never passing) as soon as an output is not finite.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "geometry/internal/helpers.h"
#include "geometry/internal/procedure_rows.h"
#include "geometry/internal/protocol.h"

namespace ov {

namespace {

PyExpected<double> in_f64(const PyValue& d, std::string_view key) { return dict_f64(d, key); }

// =========================================================================================
// sphere_measures
// =========================================================================================

PyResult sphere_measures(const PyValue& radius) {
  OV_TRY(r, require_positive(radius, "radius"));
  OV_TRY(r3, pow_f64(r, 3));
  OV_TRY_OK(charge_steps(6));
  double volume = ((4 * PI) * r3) / 3;
  // 4 pi r^3 overflows from r = 2.6e102 while its third stays a double up to r = 3.5e102: the
  // product's quarter, a third of it, then times 4 (powers of two: the plain formula's double
  // wherever that is finite).
  if (std::isinf(volume)) volume = (scaled_product({4 * PI, r3, 0.25}) / 3) * 4;
  // r^3 below the normal doubles has lost its digits although 4/3 pi r^3 may not have: the
  // product with its exponents apart. A measure beyond the doubles is refused, never shown as
  // 0.0 or a subnormal.
  if (!std::isnormal(r3) || !std::isnormal(volume)) volume = scaled_product({4 * PI, r, r, r, 1.0 / 3});
  OV_TRY(v, normal_measure(volume));
  OV_TRY(surface, normal_measure(((4 * PI) * r) * r));
  return result_dict({{"volume", f(v)}, {"surface_area", f(surface)}});
}

PyResult check_sphere_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(V, in_f64(out, "volume"));
  OV_TRY(r, in_f64(in, "radius"));
  OV_TRY(r3, pow_f64(r, 3));
  OV_TRY(S, in_f64(out, "surface_area"));
  OV_TRY(s_want, div_f64(0.75 * V, r));
  OV_TRY_OK(charge_steps(5));
  // Three quarters of the volume against pi r^3, and the surface as 3 V / r: no product
  // here overflows before the volume itself does.
  return f(max_rel_diff({{0.75 * V, PI * r3}, {S, 4 * s_want}}));
}

// A volume from three times it, the product of the factors (a cone's pi r^2 h, a pyramid's
// l w h, a cap's pi h^2 (3R - h)), with their exponents apart: the plain quotient's double, or
// where the product leaves the doubles (from 1.8e308) while its third does not, the product
// taken with the factor 1/3 (a cone of volume 9.7e307 was refused as too large).
template <class... X>
double third_of_product(X... factors) {
  const double v = scaled_product({factors...}) / 3;
  return std::isinf(v) ? scaled_product({factors..., 1.0 / 3}) : v;
}

// =========================================================================================
// spherical_cap
// =========================================================================================

PyResult spherical_cap(const PyValue& radius, const PyValue& height) {
  OV_TRY(R, require_positive(radius, "radius"));
  OV_TRY(h, require_positive(height, "height"));
  OV_TRY_OK(charge_steps(2));
  if (2 * R < h) return unexpected(py_value_error("the cap height cannot exceed the sphere's diameter"));
  OV_TRY_OK(charge_steps(11));
  // Products with their exponents apart, the very doubles of the plain products where those
  // stay normal: a cap of radius 5e-300 showed volume, area and base radius 0.0. A measure
  // beyond the doubles is refused.
  OV_TRY(volume, normal_measure(third_of_product(PI, h, h, 3 * R - h)));
  OV_TRY(cap_area, normal_measure(scaled_product({2 * PI, R, h})));
  const double under_root = h * ((2 * R) - h);
  const double base_radius = std::isnormal(under_root) || under_root == 0 ? std::sqrt(under_root)
                                                                          : std::sqrt(h) * std::sqrt((2 * R) - h);
  return result_dict({{"volume", f(volume)}, {"cap_area", f(cap_area)}, {"base_radius", f(base_radius)}});
}

PyResult check_spherical_cap(const PyValue& in, const PyValue& out) {
  OV_TRY(R, in_f64(in, "radius"));
  OV_TRY(h, in_f64(in, "height"));
  OV_TRY(V, in_f64(out, "volume"));
  OV_TRY(A, in_f64(out, "cap_area"));
  OV_TRY(a, in_f64(out, "base_radius"));
  // Relative to the values themselves, squares scaled near 1: a cap at 1e-300 is judged as
  // strictly as one at 1.
  const ScaledSquares sq = scaled_squares(a, R - h, 0.0, R);
  OV_TRY_OK(charge_steps(14));
  // A quarter of 3 V against a quarter of the product: neither overflows where V does not.
  return f(max_rel_err({{0.75 * V, scaled_product({PI, h, h, (3 * R) - h, 0.25})},
                        {A, scaled_product({2 * PI, R, h})},
                        {sq.x2 + sq.y2, sq.also2}}));
}

// =========================================================================================
// torus_measures
// =========================================================================================

PyResult torus_measures(const PyValue& major, const PyValue& minor) {
  OV_TRY(R, require_positive(major, "major radius"));
  OV_TRY(r, require_positive(minor, "minor radius"));
  OV_TRY_OK(charge_steps(1));
  if (R <= r)
    return unexpected(py_value_error("the tube radius must be smaller than the major radius (a ring torus)"));
  OV_TRY(pi2, pow_f64(PI, 2));
  OV_TRY_OK(charge_steps(7));
  // Left to right every partial product lies between the first factor and the result, so a
  // normal result carries its digits; one beyond the doubles is refused.
  OV_TRY(volume, normal_measure((((2 * pi2) * R) * r) * r));
  OV_TRY(surface, normal_measure(((4 * pi2) * R) * r));
  return result_dict({{"volume", f(volume)}, {"surface_area", f(surface)}});
}

PyResult check_torus_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(v, in_f64(out, "volume"));
  OV_TRY(minor, in_f64(in, "minor"));
  OV_TRY(major, in_f64(in, "major"));
  // The product with its exponents kept apart: r^2 alone leaves the doubles for radii that
  // differ by hundreds of decades (R = 1e257, r = 1e-173) while the volume is ordinary.
  const double w = scaled_product({PI, minor, minor, 2 * PI, major});
  OV_TRY(g, in_f64(out, "surface_area"));
  // 2 V / r with the division first: 2 V leaves the doubles for a volume near the largest
  // (a torus of volume 1.4e308 was withheld). Each value relative to itself: against a floor
  // of 1 a torus of volume 1e-300 passed with any volume.
  OV_TRY(v_r, div_f64(v, minor));
  OV_TRY_OK(charge_steps(6));
  return f(max_rel_err({{v, w}, {g, 2 * v_r}}));
}

// =========================================================================================
// regular_prism
// =========================================================================================

PyResult regular_prism(const PyValue& sides, const PyValue& side, const PyValue& height) {
  PyValue n_value = sides;
  if (n_value.is_float()) {
    // int(n), then n == int(n): a NaN or an infinity fails inside int() as Python's does.
    const double x = n_value.float_value();
    if (std::isnan(x)) return unexpected(py_value_error("cannot convert float NaN to integer"));
    if (std::isinf(x)) return unexpected(py_unsupported("an integer beyond 64 bits"));
    if (x != std::trunc(x)) return unexpected(py_value_error("n must be a whole number"));
    // A whole float far beyond any int64 is far beyond 200 sides too.
    n_value = py_int(std::fabs(x) < 1e18 ? static_cast<int64_t>(x) : (x < 0 ? -1 : 1000));
  }
  // A bool compares as 0 or 1; any other kind cannot be ordered against an int.
  if (!n_value.is_small_int()) {
    if (n_value.is_bigint()) return unexpected(py_value_error("the base has between 3 and 200 sides here"));
    return unexpected(py_type_error("'<' not supported"));
  }
  const int64_t n = n_value.int_value();
  OV_TRY_OK(charge_steps(n < 3 ? 1 : 2));
  if (n < 3 || 200 < n) return unexpected(py_value_error("the base has between 3 and 200 sides here"));
  OV_TRY(s, require_positive(side, "side"));
  OV_TRY(h, require_positive(height, "height"));
  const double nd = static_cast<double>(n);
  OV_TRY_OK(charge_steps(12));
  const double n_s2 = (nd * s) * s, quarter_cot = 4 * std::tan(PI / nd);
  // n s^2 below the normal doubles has lost digits the base (up to 16 times larger) keeps.
  OV_TRY(base, normal_measure(std::isnormal(n_s2) ? n_s2 / quarter_cot : scaled_product({nd, s, s, 1 / quarter_cot})));
  OV_TRY(volume, normal_measure(base * h));
  OV_TRY(lateral, normal_measure((nd * s) * h));
  OV_TRY(total, normal_measure(lateral + (2 * base)));
  return result_dict({{"volume", f(volume)}, {"lateral_area", f(lateral)}, {"total_area", f(total)}, {"base_area", f(base)}});
}

PyResult check_regular_prism(const PyValue& in, const PyValue& out) {
  OV_TRY(B, in_f64(out, "base_area"));
  OV_TRY(n, in_f64(in, "n"));
  OV_TRY(t, div_f64(PI, n));
  OV_TRY(side, in_f64(in, "side"));
  OV_TRY(s2, pow_f64(side, 2));
  OV_TRY(V, in_f64(out, "volume"));
  OV_TRY(h, in_f64(in, "height"));
  OV_TRY(L, in_f64(out, "lateral_area"));
  OV_TRY(T, in_f64(out, "total_area"));
  OV_TRY_OK(charge_steps(12));
  return f(max_rel_diff({{(B * 4) * std::tan(t), n * s2}, {V, B * h}, {L, (n * side) * h}, {T, L + 2 * B}}));
}

// =========================================================================================
// pyramid_measures
// =========================================================================================

PyResult pyramid_measures(const PyValue& length, const PyValue& width, const PyValue& height) {
  OV_TRY(l, require_positive(length, "length"));
  OV_TRY(w, require_positive(width, "width"));
  OV_TRY(h, require_positive(height, "height"));
  OV_TRY_OK(charge_steps(10));
  const double lateral = l * math_hypot2(h, w / 2) + w * math_hypot2(h, l / 2);
  // l w h with its exponents kept apart: l w alone may leave the doubles where the volume does not.
  OV_TRY(volume, normal_measure(third_of_product(l, w, h)));
  return result_dict({{"volume", f(volume)}, {"lateral_area", f(lateral)}, {"total_area", f(lateral + l * w)}});
}

// sqrt(x^2 + y^2) on the pair scaled by one power of two near 1: no square over- or underflows
// (a width of 5.7e166 beside a height of 2e-292 made w^2 / 4 infinite and withheld the answer).
double scaled_root_of_squares(double x, double y) {
  int e = 0;
  std::frexp(std::max(x, y), &e);
  const double xs = std::ldexp(x, -e), ys = std::ldexp(y, -e);
  return std::ldexp(std::sqrt(xs * xs + ys * ys), e);
}

PyResult check_pyramid_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(l, in_f64(in, "length"));
  OV_TRY(w, in_f64(in, "width"));
  OV_TRY(h, in_f64(in, "height"));
  OV_TRY(V, in_f64(out, "volume"));
  OV_TRY(T, in_f64(out, "total_area"));
  OV_TRY(L, in_f64(out, "lateral_area"));
  OV_TRY_OK(charge_steps(24));
  const double A = 2 * ((0.5 * l) * scaled_root_of_squares(h, w / 2));
  const double B = 2 * ((0.5 * w) * scaled_root_of_squares(h, l / 2));
  // A quarter of 3 V against a quarter of the product: neither overflows where V does not.
  return f(max_rel_err({{0.75 * V, scaled_product({l, w, h, 0.25})}, {T, L + l * w}, {L, A + B}}));
}

// =========================================================================================
// spheroid_measures
// =========================================================================================

PyResult spheroid_measures(const PyValue& a_value, const PyValue& c_value) {
  OV_TRY(a, require_positive(a_value, "a"));
  OV_TRY(c, require_positive(c_value, "c"));
  // S = 2 pi a^2 S_factor; for a prolate one also 2 pi a c S_long, S_long = a / c + angle / e,
  // which stays finite where S_factor (of order c / a) does not.
  double S, S_factor, S_long = 0.0;
  if (a == c) {
    OV_TRY_OK(charge_steps(2));
    S_factor = 2;
    S = ((4 * PI) * a) * a;
  } else if (c < a) {
    OV_TRY(q2, pow_f64(c / a, 2));
    const double e = std::sqrt(1 - q2);
    // c / a below about 2^-27: the eccentricity rounds to 1 and artanh(e) has no value.
    if (e == 1.0)
      return unexpected(py_value_error(
          "the spheroid is too flat: the polar radius c must be more than about 7.5e-9 times the equatorial radius a"));
    OV_TRY_OK(charge_steps(13));
    S_factor = 1 + ((1 - e * e) / e) * std::atanh(e);
    S = (((2 * PI) * a) * a) * S_factor;
  } else {
    const double q = a / c;
    OV_TRY(q2, pow_f64(q, 2));
    const double e = std::sqrt(1 - q2);
    OV_TRY_OK(charge_steps(11));
    // A long spheroid's eccentricity lies within q^2 / 2 of 1, where asin(e) magnifies the
    // rounding of e by 1 / q (5e-9 of the area at c / a = 5e7, and 1 outright from 1.3e8):
    // there the same angle as atan2(e, q), whose cosine q = sqrt(1 - e^2) is known directly.
    const double angle = q < 1e-3 ? std::atan2(e, q) : std::asin(e);
    S_factor = 1 + (c / (a * e)) * angle;
    S_long = q + angle / e;
    S = (((2 * PI) * a) * a) * S_factor;
  }
  OV_TRY_OK(charge_steps(7));
  double V = ((((4 * PI) * a) * a) * c) / 3;
  // 4 pi a^2 c may overflow where its third does not: the product's quarter, a third of it,
  // then times 4 (powers of two, so the same double the plain formula gives in range).
  if (std::isinf(V)) V = (scaled_product({4 * PI, a, a, c, 0.25}) / 3) * 4;
  // A tiny a beside a large c (or the reverse) takes a partial product below the normal
  // doubles although the measure is not there: the products with their exponents apart. A
  // measure beyond the doubles is refused, never shown as 0.0 or a subnormal.
  // So does one that passes through the subnormals on the way (a = 6.4e-159 beside c = 6.4e126:
  // 4 pi a^2 keeps a few digits and the volume missed by 4e-9).
  const bool squares_lose_digits = !std::isnormal(((4 * PI) * a) * a);
  if (!std::isnormal(V) || squares_lose_digits) V = scaled_product({4 * PI, a, a, c, 1.0 / 3});
  if (!std::isnormal(S) || squares_lose_digits) S = c > a ? scaled_product({2 * PI, a, c, S_long}) : scaled_product({2 * PI, a, a, S_factor});
  OV_TRY(volume, normal_measure(V));
  OV_TRY(surface, normal_measure(S));
  const char* shape = a == c ? "sphere" : (c < a ? "oblate" : "prolate");
  return result_dict({{"surface_area", f(surface)}, {"volume", f(volume)}, {"shape", py_str_from(shape)}});
}

// The surface area again as an integral over the meridian: with s = sin of the latitude,
// S = 4 pi a^2 * integral over [0, 1] of sqrt(q^2 (1 - s^2) + s^2) ds, q = c / a. For a flat
// oblate spheroid the integrand bends within about q of s = 0, for a long prolate one within
// about 1 / (2 q^2) of s = 1 (where its square root's branch point lies just past 1): the
// Gauss panels are graded toward that bend, so the check stays accurate for every shape the
// body answers (an equal-step rule lost 1e-9 below q = 1.4e-3). The volume by its closed
// form, as 3/4 V = pi a^2 c (which stays finite wherever V does); products with their
// exponents apart, each measure relative to itself.
PyResult check_spheroid_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(a, in_f64(in, "a"));
  OV_TRY(c, in_f64(in, "c"));
  OV_TRY(S, in_f64(out, "surface_area"));
  OV_TRY(V, in_f64(out, "volume"));
  OV_TRY(q, div_f64(c, a));
  if (q > 1) {
    // A prolate one as S = 4 pi a c * integral of sqrt((1 - s^2) + s^2 / q^2) ds, the same
    // integrand over q: q^2 overflowed from c / a = 1.4e154 and withheld a right area. Its bend
    // lies within about 1 / (2 q^2) of s = 1, never narrower than 1e-300 (the square root's
    // branch point at s = 1 itself then bends it less than the Gauss rule resolves).
    const double p = 1 / q, p2 = p * p;
    // q / sqrt(q^2 - 1) - 1 without its cancellation: it rounded to 0 from q = 1e8, one
    // panel, and right areas were withheld.
    const double root = std::sqrt(1 - p2);
    const double width = std::max(p2 / ((1 + root) * root), 1e-300);
    auto h = [p2](double s) { return std::sqrt((1 - s) * (1 + s) + p2 * (s * s)); };
    OV_TRY(integral, graded_gauss(h, 0.0, 1.0, 1.0, width, 9));
    OV_TRY_OK(charge_steps(14));
    return f(max_rel_err({{S, scaled_product({4 * PI, a, c, integral})}, {0.75 * V, scaled_product({PI, a, a, c})}}));
  }
  const double q2 = q * q;
  auto g = [q2](double s) { return std::sqrt(q2 * ((1 - s) * (1 + s)) + s * s); };
  OV_TRY(integral, graded_gauss(g, 0.0, 1.0, 0.0, q, 9));
  OV_TRY_OK(charge_steps(14));
  return f(max_rel_err({{S, scaled_product({4 * PI, a, a, integral})}, {0.75 * V, scaled_product({PI, a, a, c})}}));
}

// =========================================================================================
// cylinder_measures
// =========================================================================================

PyResult cylinder_measures(const PyValue& radius, const PyValue& height) {
  OV_TRY(r, require_positive(radius, "radius"));
  OV_TRY(h, require_positive(height, "height"));
  OV_TRY_OK(charge_steps(10));
  // Products with their exponents apart, as for the cone: a radius of 6e-166 and a height of
  // 6e65 have a volume of 6.7e-265, though (pi r) r alone underflows to 0.
  OV_TRY(volume, normal_measure(scaled_product({PI, r, r, h})));
  OV_TRY(lateral, normal_measure(scaled_product({2 * PI, r, h})));
  OV_TRY(total, normal_measure(scaled_product({2 * PI, r, r + h})));
  return result_dict({{"volume", f(volume)}, {"lateral_area", f(lateral)}, {"total_area", f(total)}});
}

PyResult check_cylinder_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(r, in_f64(in, "radius"));
  OV_TRY(h, in_f64(in, "height"));
  OV_TRY(V, in_f64(out, "volume"));
  OV_TRY(L, in_f64(out, "lateral_area"));
  OV_TRY(T, in_f64(out, "total_area"));
  OV_TRY_OK(charge_steps(12));
  return f(max_rel_err({{V, scaled_product({r, h, r, PI})},
                        {L, scaled_product({h, r, 2 * PI})},
                        {T, L + scaled_product({r, r, 2 * PI})}}));
}

// =========================================================================================
// cone_measures
// =========================================================================================

PyResult cone_measures(const PyValue& radius, const PyValue& height) {
  OV_TRY(r, require_positive(radius, "radius"));
  OV_TRY(h, require_positive(height, "height"));
  const double l = math_hypot2(r, h);
  OV_TRY_OK(charge_steps(9));
  // Products with their exponents apart: a radius of 1e-171 and a height of 1e37 have a
  // volume of 4e-304, though (pi r) r alone underflows.
  OV_TRY(volume, normal_measure(third_of_product(PI, r, r, h)));
  OV_TRY(lateral, normal_measure(scaled_product({PI, r, l})));
  OV_TRY(total, normal_measure(scaled_product({PI, r, r + l})));
  return result_dict(
      {{"volume", f(volume)}, {"slant_height", f(l)}, {"lateral_area", f(lateral)}, {"total_area", f(total)}});
}

// The volume and the areas again, each relative to itself; the slant by Pythagoras on the
// lengths scaled near 1 (their squares neither overflow nor underflow).
PyResult check_cone_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(r, in_f64(in, "radius"));
  OV_TRY(h, in_f64(in, "height"));
  OV_TRY(V, in_f64(out, "volume"));
  OV_TRY(l, in_f64(out, "slant_height"));
  OV_TRY(L, in_f64(out, "lateral_area"));
  OV_TRY(T, in_f64(out, "total_area"));
  const ScaledSquares sq = scaled_squares(r, h, 0.0, l);
  OV_TRY_OK(charge_steps(14));
  // A quarter of 3 V against a quarter of the product: neither overflows where V does not.
  return f(max_rel_err({{0.75 * V, scaled_product({r, h, r, PI, 0.25})},
                        {sq.also2, sq.x2 + sq.y2},
                        {L, scaled_product({l, r, PI})},
                        {T, L + scaled_product({r, r, PI})}}));
}

// =========================================================================================
// frustum_measures
// =========================================================================================

// pi h (R^2 + R r + r^2), three times the volume, with the radii scaled near 1 by a power of
// two and the exponents kept apart: R^2 underflowed to 0 for radii of 1e-199 under a height of
// 5e132 (the volume was shown as 0.0), and overflows for radii of 1e160 whose volume under a
// height of 1e-100 is a double. The plain formula's double wherever its terms stay normal.
// Times `q`, a power of two: a quarter where three times a volume near the top of the doubles
// (1.79e308) overflows while the volume does not.
double frustum_volume3(double h, double R, double r, double q = 1.0) {
  int e = 0;
  std::frexp(std::max(R, r), &e);
  const double Rs = std::ldexp(R, -e), rs = std::ldexp(r, -e);
  const double p1 = std::ldexp(1.0, e / 2), p2 = std::ldexp(1.0, e - e / 2);
  return scaled_product({PI, h, (Rs * Rs + Rs * rs) + rs * rs, p1, p1, p2, p2, q});
}

PyResult frustum_measures(const PyValue& r1, const PyValue& r2, const PyValue& height) {
  OV_TRY(R, require_positive(r1, "r1"));
  OV_TRY(r, require_positive(r2, "r2"));
  OV_TRY(h, require_positive(height, "height"));
  const double s = math_hypot2(h, R - r);
  OV_TRY_OK(charge_steps(20));
  double v = frustum_volume3(h, R, r) / 3;
  if (std::isinf(v)) v = (frustum_volume3(h, R, r, 0.25) / 3) * 4;
  OV_TRY(volume, normal_measure(v));
  return result_dict({{"volume", f(volume)},
                      {"slant_height", f(s)},
                      {"lateral_area", f((PI * (R + r)) * s)},
                      {"total_area", f(PI * (((R + r) * s + R * R) + r * r))}});
}

PyResult check_frustum_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(R, in_f64(in, "r1"));
  OV_TRY(r, in_f64(in, "r2"));
  OV_TRY(h, in_f64(in, "height"));
  OV_TRY(V, in_f64(out, "volume"));
  OV_TRY(s, in_f64(out, "slant_height"));
  OV_TRY(L, in_f64(out, "lateral_area"));
  OV_TRY(T, in_f64(out, "total_area"));
  // Pythagoras on the lengths scaled near 1: a height of 9e291 beside radii of 1e-94 made
  // h^2 infinite and withheld the answer.
  const ScaledSquares sq = scaled_squares(h, R - r, 0.0, s);
  OV_TRY_OK(charge_steps(24));
  // Each relation relative to its own values (no floor of 1: a volume of 3e-264 shown as 0
  // must fail).
  const double q = std::isinf(3 * V) || std::isinf(frustum_volume3(h, R, r)) ? 0.25 : 1.0;
  return f(max_rel_err({{3 * (V * q), frustum_volume3(h, R, r, q)},
                        {sq.also2, sq.x2 + sq.y2},
                        {L, (PI * (R + r)) * s},
                        {T, L + PI * (R * R + r * r)}}));
}

// =========================================================================================
// cuboid_measures
// =========================================================================================

PyResult cuboid_measures(const PyValue& length, const PyValue& width, const PyValue& height) {
  OV_TRY(l, require_positive(length, "length"));
  OV_TRY(w, require_positive(width, "width"));
  OV_TRY(h, require_positive(height, "height"));
  OV_TRY_OK(charge_steps(13));
  // The volume with its exponents apart (1e-155 x 6e-170 x 4e25 is 6e-299 though l w
  // underflows); the diagonal on the lengths scaled near 1, so no square over- or underflows.
  OV_TRY(volume, normal_measure(scaled_product({l, w, h})));
  OV_TRY(surface, normal_measure(2 * ((l * w + l * h) + w * h)));
  const ScaledSquares sq = scaled_squares(l, w, h, 0.0);
  const double s = unit_scale(std::fmax(std::fmax(l, w), h));
  OV_TRY(diagonal, normal_measure(std::sqrt((sq.x2 + sq.y2) + sq.z2) / s));
  return result_dict({{"volume", f(volume)}, {"surface_area", f(surface)}, {"space_diagonal", f(diagonal)}});
}

// Each measure relative to itself: the volume and the surface in another order, the diagonal
// squared against the sum of the squares, all of them scaled near 1.
PyResult check_cuboid_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(l, in_f64(in, "length"));
  OV_TRY(w, in_f64(in, "width"));
  OV_TRY(h, in_f64(in, "height"));
  OV_TRY(V, in_f64(out, "volume"));
  OV_TRY(S, in_f64(out, "surface_area"));
  OV_TRY(d, in_f64(out, "space_diagonal"));
  const ScaledSquares sq = scaled_squares(l, w, h, d);
  OV_TRY_OK(charge_steps(16));
  return f(max_rel_err(
      {{V, scaled_product({h, w, l})}, {S, 2 * (l * (w + h) + w * h)}, {sq.also2, (sq.x2 + sq.y2) + sq.z2}}));
}

// =========================================================================================
// Rows
// =========================================================================================

constexpr ProcedureRow ROWS[] = {
    {"sphere_measures", {"radius"}, body<sphere_measures>, check_sphere_measures},
    {"spherical_cap", {"radius", "height"}, body<spherical_cap>, check_spherical_cap},
    {"torus_measures", {"major", "minor"}, body<torus_measures>, check_torus_measures},
    {"regular_prism", {"n", "side", "height"}, body<regular_prism>, check_regular_prism},
    {"pyramid_measures", {"length", "width", "height"}, body<pyramid_measures>, check_pyramid_measures},
    {"spheroid_measures", {"a", "c"}, body<spheroid_measures>, check_spheroid_measures},
    {"cylinder_measures", {"radius", "height"}, body<cylinder_measures>, check_cylinder_measures},
    {"cone_measures", {"radius", "height"}, body<cone_measures>, check_cone_measures},
    {"frustum_measures", {"r1", "r2", "height"}, body<frustum_measures>, check_frustum_measures},
    {"cuboid_measures", {"length", "width", "height"}, body<cuboid_measures>, check_cuboid_measures},
};

}  // namespace

std::span<const ProcedureRow> solids_rows() { return ROWS; }

}  // namespace ov
