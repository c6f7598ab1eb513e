// Plane figures: triangles from a base and height or from three sides, circles, annuli,
// sectors, circular segments, rectangles, rhombi and trapezoids.
//
// Index
// [SECTION] Shared: the triangle's sides
// [SECTION] triangle_area_base_height
// [SECTION] annulus_area
// [SECTION] circle_measures
// [SECTION] sector_measures
// [SECTION] circular_segment
// [SECTION] triangle_classify
// [SECTION] triangle_cevians
// [SECTION] rectangle_measures
// [SECTION] rhombus_measures
// [SECTION] trapezoid_measures
// [SECTION] Rows
//
// Lengths, areas and angles are doubles, each operation rounded on its own in the order the
// formula is written (a constant such as 0.25 stays the left operand where the formula puts it
// first). Classifying a triangle is exact, on the sides as written. Work steps are counted as
// the runtime would count the same operations (+, -, *, /, <, <=).
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

#include "geometry/internal/helpers.h"
#include "geometry/internal/procedure_rows.h"
#include "geometry/internal/protocol.h"
#include "runtime/pymath.h"

namespace ov {

namespace {

// x ** k for a float x, as Python computes it (the C library's pow; Overflow when a finite
// base gives an infinite power).
PyExpected<double> power(double x, double k) {
  double r = std::pow(x, k);
  if (std::isinf(r) && std::isfinite(x)) return unexpected(py_overflow());
  return r;
}

// =========================================================================================
// [SECTION] Shared: the triangle's sides
// =========================================================================================

struct Sides {
  double a, b, c;
};

// The sides' squares as written, ascending: sides written as square roots are compared by
// them exactly (positive sides order as their squares do).
std::array<Rational, 3> ascending_squares(double a, double b, double c) {
  std::array<Rational, 3> s = {written_square(a), written_square(b), written_square(c)};
  std::sort(s.begin(), s.end());
  return s;
}

// The three sides in the order given, each finite and positive; refused when the two shorter
// ones do not add up to more than the longest, exactly on the sides as written (on their
// squares: x + y - z by root_sum_sign).
PyExpected<Sides> triangle_sides(const PyValue& a_, const PyValue& b_, const PyValue& c_) {
  OV_TRY(a, require_positive(a_, "a"));
  OV_TRY(b, require_positive(b_, "b"));
  OV_TRY(c, require_positive(c_, "c"));
  const std::array<Rational, 3> s = ascending_squares(a, b, c);
  OV_TRY_OK(charge_steps(4));
  if (root_sum_sign(s[0], s[1], s[2]) <= 0)
    return unexpected(py_value_error(
        "the sides violate the triangle inequality (each side must be shorter than the sum of the other two)"));
  return Sides{a, b, c};
}

// =========================================================================================
// [SECTION] triangle_area_base_height
// =========================================================================================

PyResult triangle_area_base_height(const PyValue& base_, const PyValue& height_) {
  OV_TRY(base, require_positive(base_, "base"));
  OV_TRY(height, require_positive(height_, "height"));
  OV_TRY_OK(charge_steps(2));
  // An area beyond the normal doubles is refused, never shown as 0 or a subnormal (a base and
  // height of 1e-240 showed 0.0); one whose plain product alone overflows is still answered.
  OV_TRY(area, normal_measure(scaled_product({base, height, 0.5})));
  return result_dict({{"area", f(area)}});
}

PyResult check_triangle_area_base_height(const PyValue& in, const PyValue& out) {
  OV_TRY(area, dict_f64(out, "area"));
  OV_TRY(base, dict_f64(in, "base"));
  OV_TRY(height, dict_f64(in, "height"));
  OV_TRY_OK(charge_steps(6));
  // Relative to the area itself: a floor of 1 would pass any area below 1e-9.
  return f(rel_err(area, scaled_product({base, height, 0.5})));
}

// =========================================================================================
// [SECTION] annulus_area
// =========================================================================================

PyResult annulus_area(const PyValue& outer_, const PyValue& inner_) {
  OV_TRY(outer, require_positive(outer_, "outer radius"));
  OV_TRY(inner, require_positive(inner_, "inner radius"));
  OV_TRY_OK(charge_steps(5));
  if (outer <= inner) return unexpected(py_value_error("the inner radius must be smaller than the outer radius"));
  // An area below the normal doubles (radii of 5e-160) is refused, never shown as a subnormal.
  OV_TRY(area, normal_measure((PI * (outer - inner)) * (outer + inner)));
  return result_dict({{"area", f(area)}});
}

// outer^2 - inner^2 from the high and low parts of each exact square (fma), with both radii
// brought near 1 by one power of two m: radii that nearly cancel lose nothing to the rounding
// of the squares (the body's (R - r)(R + r) is another route), and no square overflows. The
// area is compared relative to itself, scaled by m^2 as the radii were.
PyResult check_annulus_area(const PyValue& in, const PyValue& out) {
  OV_TRY(area, dict_f64(out, "area"));
  OV_TRY(outer, dict_f64(in, "outer"));
  OV_TRY(inner, dict_f64(in, "inner"));
  const double m = unit_scale(std::fmax(std::fabs(outer), std::fabs(inner)));
  const double R = outer * m, r = inner * m;
  const double R2 = R * R, r2 = r * r;
  const double difference = (R2 - r2) + (std::fma(R, R, -R2) - std::fma(r, r, -r2));
  OV_TRY_OK(charge_steps(11));
  return f(rel_err((area * m) * m, PI * difference));
}

// =========================================================================================
// [SECTION] circle_measures
// =========================================================================================

PyResult circle_measures(const PyValue& radius_) {
  OV_TRY(r, require_positive(radius_, "radius"));
  OV_TRY_OK(charge_steps(5));
  OV_TRY(area, normal_measure((PI * r) * r));
  return result_dict({{"area", f(area)}, {"circumference", f((2 * PI) * r)}, {"diameter", f(2 * r)}});
}

PyResult check_circle_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(area, dict_f64(out, "area"));
  OV_TRY(radius, dict_f64(in, "radius"));
  OV_TRY(circumference, dict_f64(out, "circumference"));
  OV_TRY(diameter, dict_f64(out, "diameter"));
  OV_TRY_OK(charge_steps(4 + 12));
  // Each measure relative to itself, the area with the exponents kept apart (r^2 of a tiny
  // radius is a subnormal).
  return f(max_rel_err({{area, scaled_product({PI, radius, radius})},
                        {circumference, (2 * PI) * radius},
                        {diameter, 2 * radius}}));
}

// chord / r against 2 sin(t/2) for the angle in degrees, without the body's sine: the chord of
// `angle` is the chord of the turn's rest 360 - angle (exact in doubles past a half turn), and
// for t, the smaller of the two in radians, through 2 (1 - cos t) = (chord / r)^2 from 0.01
// up, relative to itself, and by the series t (1 - t^2/24 + t^4/1920) below, where
// 1 - cos t has lost its digits (a sector of 1e-100 radians has a chord, and so has one a
// hair short of the full turn).
double chord_residual(double chord, double r, double angle) {
  const double t = math_radians(angle > 180 ? 360 - angle : angle);
  const double q = chord / r;
  if (t < 0.01) return rel_err(q, t * (1 - (t * t) / 24 + ((t * t) * (t * t)) / 1920));
  return rel_err(q * q, 2 * (1 - std::cos(t)));
}

// sin(t / 2) for the angle t (degrees; radians) of a sector or segment: past a half turn from
// the half angle's supplement 180 - angle / 2, exact in doubles there, as t / 2 near pi has
// lost the sine's digits to the rounding of pi (a chord short of the full turn by 1e-6
// degrees was off in its eighth digit).
double half_angle_sine(double angle, double t) {
  if (angle <= 180) return std::sin(t / 2);
  return std::sin(math_radians(180 - angle / 2));
}

// (r r) x / 2 as written, or with the exponents kept apart (scaled_product) where that product
// leaves the normal doubles although the result may not (a huge radius with a tiny angle).
double half_product(double r, double x) {
  const double plain = ((r * r) * x) / 2;
  if (std::isnormal(plain)) return plain;
  // The half inside the product: r r x may overflow where the area does not.
  return scaled_product({r, r, x, 0.5});
}

// =========================================================================================
// [SECTION] sector_measures
// =========================================================================================

PyResult sector_measures(const PyValue& radius_, const PyValue& angle_) {
  OV_TRY(radius, require_positive(radius_, "radius"));
  OV_TRY(angle, require_finite(angle_, "angle"));
  OV_TRY_OK(charge_steps(2));
  if (!(0 < angle && angle <= 360))
    return unexpected(py_value_error("the central angle must be between 0 and 360 degrees"));
  const double t = math_radians(angle);
  OV_TRY_OK(charge_steps(8));
  OV_TRY(area, normal_measure(half_product(radius, t)));
  return result_dict({{"arc_length", f(radius * t)},
                      {"sector_area", f(area)},
                      {"chord", f((2 * radius) * half_angle_sine(angle, t))}});
}

PyResult check_sector_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(angle, dict_f64(in, "angle"));
  const double tc = math_radians(angle);
  OV_TRY(arc, dict_f64(out, "arc_length"));
  OV_TRY(radius, dict_f64(in, "radius"));
  OV_TRY(area, dict_f64(out, "sector_area"));
  OV_TRY(chord, dict_f64(out, "chord"));
  OV_TRY_OK(charge_steps(6 + 12));
  // The half taken first where arc r overflows and the area does not (a radius of 9.6e153 with a
  // half turn was withheld).
  const double ar = arc * radius;
  const double half = std::isinf(ar) ? arc * (radius / 2) : ar / 2;
  return f(max_or_nan({max_rel_diff({{arc, radius * tc}, {area, half}}), chord_residual(chord, radius, angle)}));
}

// =========================================================================================
// [SECTION] circular_segment
// =========================================================================================

// theta - sin(theta), by its Taylor series below 0.1 radians, where the difference would lose
// its digits to cancellation.
PyExpected<double> theta_minus_sine(double t) {
  if (t < 0.1) {
    OV_TRY(t3, power(t, 3));
    OV_TRY(t5, power(t, 5));
    OV_TRY(t7, power(t, 7));
    OV_TRY(t9, power(t, 9));
    OV_TRY(t11, power(t, 11));
    OV_TRY_OK(charge_steps(9));
    return t3 / 6 - t5 / 120 + t7 / 5040 - t9 / 362880 + t11 / 39916800;
  }
  OV_TRY_OK(charge_steps(1));
  return t - std::sin(t);
}

PyResult circular_segment(const PyValue& radius_, const PyValue& angle_) {
  OV_TRY(r, require_positive(radius_, "radius"));
  OV_TRY(angle, require_finite(angle_, "angle"));
  OV_TRY_OK(charge_steps(2));
  if (!(0 < angle && angle < 360))
    return unexpected(py_value_error("the central angle must be between 0 and 360 degrees (exclusive)"));
  const double t = math_radians(angle);
  OV_TRY_OK(charge_steps(1));
  OV_TRY(x, theta_minus_sine(t));
  OV_TRY(s2, power(std::sin(t / 4), 2));
  OV_TRY_OK(charge_steps(10));
  // Below 1e-50 radians x is t^3 / 6 to the last digit, and t^3 alone may underflow; the
  // twelfth taken inside where r^2 t^3 alone overflows.
  const double r2t3 = scaled_product({r, r, t, t, t});
  const double tiny_area = std::isinf(r2t3) ? scaled_product({r, r, t, t, t, 1.0 / 12}) : r2t3 / 12;
  OV_TRY(area, normal_measure(std::isnormal(x) || t >= 1e-50 ? half_product(r, x) : tiny_area));
  const double sq = std::sin(t / 4);
  const double height = std::isnormal(s2) ? (2 * r) * s2 : scaled_product({2 * r, sq, sq});
  return result_dict({{"area", f(area)},
                      {"chord", f((2 * r) * half_angle_sine(angle, t))},
                      {"height", f(height)},
                      {"arc_length", f(r * t)}});
}

// The segment and the triangle of the two radii make up the sector (above 0.1 radians; below,
// the area against r^2 t^3 / 12 times the series of 6 (t - sin t) / t^3, where the triangle
// would hide the segment); chord as for the sector; height from the cosine (its series
// t^2/8 - t^4/384 below 0.01, where 1 - cos(t/2) has lost its digits); arc from the angle.
// Areas and heights relative to the radius (scaled near 1 by one power of two).
PyResult check_circular_segment(const PyValue& in, const PyValue& out) {
  OV_TRY(r, dict_f64(in, "radius"));
  OV_TRY(angle, dict_f64(in, "angle"));
  const double t = math_radians(angle);
  OV_TRY(area, dict_f64(out, "area"));
  OV_TRY(chord, dict_f64(out, "chord"));
  OV_TRY(height, dict_f64(out, "height"));
  OV_TRY(arc, dict_f64(out, "arc_length"));
  OV_TRY_OK(charge_steps(18 + 16));
  const double m = unit_scale(std::fabs(r));
  const double rm = r * m, t2 = t * t;
  double area_residual;
  if (t >= 0.1) {
    area_residual = rel_diff((area * m) * m + ((rm * rm) * std::sin(t)) / 2, ((rm * rm) * t) / 2);
  } else {
    const double series = 1 - t2 / 20 + (t2 * t2) / 840 - ((t2 * t2) * t2) / 60480;
    // The twelfth inside where r^2 t^3 overflows: a radius of 1.2e163 and an angle of 1e-4
    // degrees make an area of 6.2e307 (withheld).
    const double r2t3 = scaled_product({r, r, t, t, t});
    area_residual = rel_err(area, (std::isinf(r2t3) ? scaled_product({r, r, t, t, t, 1.0 / 12}) : r2t3 / 12) * series);
  }
  // height / r leaves the normal doubles for a huge radius and a tiny angle (5e205 and 1e-158
  // radians: 7e-317, its digits lost, withheld): then the height against r t^2 / 8 itself.
  const double h = height / r;
  double height_residual;
  if (t >= 0.01)
    height_residual = rel_err(h, 1 - std::cos(t / 2));
  else if (std::isnormal(h))
    height_residual = rel_err(h, (t2 / 8) * (1 - t2 / 48));
  else
    height_residual = rel_err(height, (scaled_product({r, t, t}) / 8) * (1 - t2 / 48));
  return f(max_or_nan({area_residual, chord_residual(chord, r, angle), height_residual, rel_diff(arc, r * t)}));
}

// =========================================================================================
// [SECTION] triangle_classify
// =========================================================================================

PyResult triangle_classify(const PyValue& a_, const PyValue& b_, const PyValue& c_) {
  OV_TRY(s, triangle_sides(a_, b_, c_));
  // On the sides' squares, which sides written as square roots have exactly: equal sides have
  // equal squares, and Pythagoras compares squares alone.
  const std::array<Rational, 3> x = ascending_squares(s.a, s.b, s.c);
  std::string_view by_sides = x[0] == x[2]                  ? "equilateral"
                              : (x[0] == x[1] || x[1] == x[2]) ? "isosceles"
                                                              : "scalene";
  Rational d = (x[0] + x[1]) - x[2];
  OV_TRY_OK(charge_steps(6));
  std::string_view by_angles = sgn(d) == 0 ? "right" : (sgn(d) > 0 ? "acute" : "obtuse");
  return result_dict({{"by_sides", py_str_from(by_sides)}, {"by_angles", py_str_from(by_angles)}});
}

// The largest angle's cosine by the law of cosines, and the number of distinct sides. The
// cosine's sign is that of its numerator, a sum of squares, and its denominator's square is
// one of squares too: both are worked on the sides' squares (ascending_squares).
PyResult check_triangle_classify(const PyValue& in, const PyValue& out) {
  double side[3];
  const char* names[3] = {"a", "b", "c"};
  for (int k = 0; k < 3; k++) {
    OV_TRY(v, dict_f64(in, names[k]));
    side[k] = v;
  }
  const std::array<Rational, 3> x = ascending_squares(side[0], side[1], side[2]);
  if (sgn(x[0]) == 0 || sgn(x[1]) == 0) return unexpected(py_zero_division());
  const Rational numerator = (x[0] + x[1]) - x[2];
  Rational k = numerator * numerator / (4 * x[0] * x[1]);
  if (sgn(numerator) < 0) k = -k;
  OV_TRY_OK(charge_steps(9));
  std::string_view angles = sgn(k) == 0 ? "right" : (sgn(k) < 0 ? "obtuse" : "acute");
  int distinct = 1 + (x[1] != x[0]) + (x[2] != x[1]);
  std::string_view sides = distinct == 1 ? "equilateral" : (distinct == 2 ? "isosceles" : "scalene");
  OV_TRY(got_angles, dict_get(out, "by_angles"));
  if (!py_eq(got_angles, py_str_from(angles))) return py_bool(false);
  OV_TRY(got_sides, dict_get(out, "by_sides"));
  return py_bool(py_eq(got_sides, py_str_from(sides)));
}

// =========================================================================================
// [SECTION] triangle_cevians
// =========================================================================================

// The sum of the exact squares and products named, correctly rounded: each product as its
// rounded value and its rounding error (fma), all summed by fsum, so that a sum that cancels
// (the median to the long side of a thin triangle) keeps its digits.
double exact_sum_of_products(std::initializer_list<std::array<double, 3>> terms) {
  std::vector<double> parts;
  parts.reserve(2 * terms.size());
  for (const auto& [k, x, y] : terms) {
    const double p = x * y;
    parts.push_back(k * p);
    parts.push_back(k * std::fma(x, y, -p));
  }
  return math_fsum_doubles(parts);
}

// 2y^2 + 2z^2 - x^2: four times the square of the median to side x.
double median_square(double x, double y, double z) {
  return exact_sum_of_products({{2, y, y}, {2, z, z}, {-1, x, x}});
}
double median_length(double x, double y, double z) { return 0.5 * std::sqrt(median_square(x, y, z)); }
// yz(y + z + x)(y + z - x): the square of the bisector to side x, times (y + z)^2. The last
// factor correctly rounded: it is what is left of a thin triangle's long sides.
double bisector_square(double x, double y, double z) {
  const double terms[3] = {y, z, -x};
  double q = y * z;
  q = q * ((y + z) + x);
  return q * math_fsum_doubles(terms);
}
double bisector_length(double x, double y, double z) { return std::sqrt(bisector_square(x, y, z)) / (y + z); }
// Whether a product of sides that is positive in exact arithmetic left the normal range of
// doubles: infinite, or below the smallest normal double, where its digits are lost.
bool lost_to_range(double x) { return !(x >= DBL_MIN) || std::isinf(x); }

// Worked on the sides brought near 1 by one power of two m (exact): every cevian is a length,
// so each is the scaled one divided by m, and the products of sides neither overflow nor
// underflow for a triangle of any size.
PyResult triangle_cevians(const PyValue& a_, const PyValue& b_, const PyValue& c_) {
  OV_TRY(s, triangle_sides(a_, b_, c_));
  const double m = unit_scale(std::fmax(s.a, std::fmax(s.b, s.c)));
  const double a = s.a * m, b = s.b * m, c = s.c * m;
  double x = a, y = b, z = c;  // descending
  if (x < y) std::swap(x, y);
  if (y < z) std::swap(y, z);
  if (x < y) std::swap(x, y);
  // Heron's area with the sides in descending order, factors multiplied from the left.
  double p = (x + (y + z)) * (z - (x - y));
  p = p * (z + (x - y));
  p = p * (x + (y - z));
  const double K = 0.25 * std::sqrt(p);
  const Sides orders[3] = {{a, b, c}, {b, a, c}, {c, a, b}};
  bool lost = lost_to_range(p);
  for (const Sides& o : orders)
    lost = lost || lost_to_range(median_square(o.a, o.b, o.c)) || lost_to_range(bisector_square(o.a, o.b, o.c));
  if (lost) return unexpected(py_value_error(NUMBERS_OUT_OF_RANGE));
  OV_TRY_OK(charge_steps(11 + 3 * 8 + 6 + 3 * 7));
  double v[9] = {median_length(a, b, c), median_length(b, a, c), median_length(c, a, b),
                 (2 * K) / a,             (2 * K) / b,             (2 * K) / c,
                 bisector_length(a, b, c), bisector_length(b, a, c), bisector_length(c, a, b)};
  for (double& x : v) {
    OV_TRY(length, normal_measure(x / m));
    x = length;
  }
  return result_dict({{"median_a", f(v[0])},
                      {"median_b", f(v[1])},
                      {"median_c", f(v[2])},
                      {"altitude_a", f(v[3])},
                      {"altitude_b", f(v[4])},
                      {"altitude_c", f(v[5])},
                      {"bisector_a", f(v[6])},
                      {"bisector_b", f(v[7])},
                      {"bisector_c", f(v[8])}});
}

// Stewart's theorem for each median and each bisector (the bisector's foot placed by the
// angle-bisector theorem), and each altitude against twice the area from two sides and the
// angle between them (its sine's square as a product of sums of exact squares).
PyResult check_triangle_cevians(const PyValue& in, const PyValue& out) {
  OV_TRY(a0, dict_f64(in, "a"));
  OV_TRY(b0, dict_f64(in, "b"));
  OV_TRY(c0, dict_f64(in, "c"));
  // In the sides' own units while their cubes stay well inside the doubles; beyond, sides and
  // cevians alike scaled near 1 by one power of two (as lengths they scale together), where the
  // comparisons below, relative above 1, are relative to the largest side's cube or square.
  const double top = std::fmax(std::fabs(a0), std::fmax(std::fabs(b0), std::fabs(c0)));
  const double m = 1e-90 < top && top < 1e90 ? 1.0 : unit_scale(top);
  const double a = a0 * m, b = b0 * m, c = c0 * m;

  std::vector<std::pair<double, double>> pairs;
  double bisectors[3] = {};
  const struct {
    double x, y, z;
    const char *median, *bisector;
  } rows[3] = {{a, b, c, "median_a", "bisector_a"},
               {b, a, c, "median_b", "bisector_b"},
               {c, a, b, "median_c", "bisector_c"}};
  for (const auto& r : rows) {
    const double x = r.x, y = r.y, z = r.z;
    OV_TRY(median, dict_f64(out, r.median));
    const double md = median * m;
    pairs.emplace_back(((y * y) * x) / 2 + ((z * z) * x) / 2, x * (md * md + (x * x) / 4));
    OV_TRY(p, div_f64(x * z, y + z));
    OV_TRY(q, div_f64(x * y, y + z));
    OV_TRY(bisector, dict_f64(out, r.bisector));
    const double t = bisector * m;
    pairs.emplace_back((y * y) * p + (z * z) * q, x * (t * t + p * q));
    bisectors[&r - rows] = t;
  }
  // 16 K^2 = (2ab)^2 - (a^2 + b^2 - c^2)^2 = S T, S = 2ab - a^2 - b^2 + c^2 and
  // T = 2ab + a^2 + b^2 - c^2, each summed correctly rounded (fsum) from the exact products'
  // high and low parts (fma): S of a thin triangle is a difference of squares far below them,
  // where the law of cosines' 1 - cos^2 C kept none of its digits.
  const double products[4][2] = {{a, b}, {a, a}, {b, b}, {c, c}};
  double hi[4], lo[4];
  for (int k = 0; k < 4; k++) {
    hi[k] = products[k][0] * products[k][1];
    lo[k] = std::fma(products[k][0], products[k][1], -hi[k]);
  }
  OV_TRY(S, math_fsum(std::vector<double>{2 * hi[0], 2 * lo[0], -hi[1], -lo[1], -hi[2], -lo[2], hi[3], lo[3]}));
  OV_TRY(T, math_fsum(std::vector<double>{2 * hi[0], 2 * lo[0], hi[1], lo[1], hi[2], lo[2], -hi[3], -lo[3]}));
  const double K = (std::sqrt(std::fmax(S, 0.0)) * std::sqrt(std::fmax(T, 0.0))) / 4;
  // The bisector splits the triangle in two of heights t sin(A/2) over b and c: 2K = t (b + c)
  // sin(A/2), sin^2(A/2) = (x - y + z)(x + y - z) / (4yz), its factors correctly rounded.
  // Stewart's relation above cannot see a thin triangle's bisector beside the long sides.
  for (const auto& r : rows) {
    const double u[3] = {r.x, -r.y, r.z}, v[3] = {r.x, r.y, -r.z};
    const double t = bisectors[&r - rows];
    const double half_sine2 = (math_fsum_doubles(u) * math_fsum_doubles(v)) / ((4 * r.y) * r.z);
    pairs.emplace_back((t * (r.y + r.z)) * std::sqrt(std::fmax(half_sine2, 0.0)), 2 * K);
  }
  const char* altitudes[3] = {"altitude_a", "altitude_b", "altitude_c"};
  const double sides[3] = {a, b, c};
  for (int k = 0; k < 3; k++) {
    OV_TRY(altitude, dict_f64(out, altitudes[k]));
    pairs.emplace_back(sides[k] * (altitude * m), 2 * K);
  }
  OV_TRY_OK(charge_steps(3 * 24 + 18 + 6 + 9 * 4));
  for (const auto& pr : pairs)
    if (!std::isfinite(pr.first)) return f(1.0);
  double best = 0.0;
  for (const auto& [got, want] : pairs) best = max_or_nan({best, rel_diff(got, want)});
  return f(best);
}

// =========================================================================================
// [SECTION] rectangle_measures
// =========================================================================================

PyResult rectangle_measures(const PyValue& length_, const PyValue& width_) {
  OV_TRY(length, require_positive(length_, "length"));
  OV_TRY(width, require_positive(width_, "width"));
  OV_TRY_OK(charge_steps(3));
  OV_TRY(area, normal_measure(length * width));
  return result_dict({{"area", f(area)},
                      {"perimeter", f(2 * (length + width))},
                      {"diagonal", f(math_hypot2(length, width))}});
}

// The diagonal through its square (Pythagoras without a root) on the lengths scaled near 1;
// each measure relative to itself.
PyResult check_rectangle_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(area, dict_f64(out, "area"));
  OV_TRY(length, dict_f64(in, "length"));
  OV_TRY(width, dict_f64(in, "width"));
  OV_TRY(perimeter, dict_f64(out, "perimeter"));
  OV_TRY(diagonal, dict_f64(out, "diagonal"));
  const ScaledSquares sq = scaled_squares(length, width, 0.0, diagonal);
  OV_TRY_OK(charge_steps(4 + 12));
  return f(max_rel_err({{area, width * length}, {perimeter, 2 * (length + width)}, {sq.also2, sq.x2 + sq.y2}}));
}

// =========================================================================================
// [SECTION] rhombus_measures
// =========================================================================================

PyResult rhombus_measures(const PyValue& d1_, const PyValue& d2_) {
  OV_TRY(d1, require_positive(d1_, "d1"));
  OV_TRY(d2, require_positive(d2_, "d2"));
  const double side = math_hypot2(d1, d2) / 2;
  OV_TRY_OK(charge_steps(4));
  OV_TRY(area, normal_measure(scaled_product({d1, d2, 0.5})));
  return result_dict({{"area", f(area)}, {"side", f(side)}, {"perimeter", f(4 * side)}});
}

// The side through its square (twice the side against the diagonals, all scaled near 1 by
// one power of two, so that no square overflows or underflows); the perimeter against the
// reported side. Each measure relative to itself.
PyResult check_rhombus_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(area, dict_f64(out, "area"));
  OV_TRY(d1, dict_f64(in, "d1"));
  OV_TRY(d2, dict_f64(in, "d2"));
  OV_TRY(side, dict_f64(out, "side"));
  OV_TRY(perimeter, dict_f64(out, "perimeter"));
  const ScaledSquares sq = scaled_squares(d1, d2, 0.0, 2 * side);
  OV_TRY_OK(charge_steps(7 + 12));
  return f(max_rel_err({{area, scaled_product({d1, d2, 0.5})}, {sq.also2, sq.x2 + sq.y2}, {perimeter, 4 * side}}));
}

// =========================================================================================
// [SECTION] trapezoid_measures
// =========================================================================================

// (a + b) / 2, halved first where the sum alone overflows.
double half_sum(double a, double b) { return std::isfinite(a + b) ? (a + b) / 2 : a / 2 + b / 2; }

PyResult trapezoid_measures(const PyValue& a_, const PyValue& b_, const PyValue& height_) {
  OV_TRY(a, require_positive(a_, "a"));
  OV_TRY(b, require_positive(b_, "b"));
  OV_TRY(height, require_positive(height_, "height"));
  OV_TRY_OK(charge_steps(5));
  const double mid = half_sum(a, b);
  OV_TRY(area, normal_measure(scaled_product({mid, height})));
  return result_dict({{"area", f(area)}, {"midsegment", f(mid)}});
}

PyResult check_trapezoid_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(area, dict_f64(out, "area"));
  OV_TRY(a, dict_f64(in, "a"));
  OV_TRY(b, dict_f64(in, "b"));
  OV_TRY(height, dict_f64(in, "height"));
  OV_TRY(mid, dict_f64(out, "midsegment"));
  OV_TRY_OK(charge_steps(5 + 8));
  // Each relative to itself: a floor of 1 would pass any area below 1e-9.
  return f(max_rel_err({{area, scaled_product({half_sum(a, b), height})}, {mid, half_sum(a, b)}}));
}

// =========================================================================================
// [SECTION] Rows
// =========================================================================================

constexpr ProcedureRow ROWS[] = {
    {"triangle_area_base_height", {"base", "height"}, body<triangle_area_base_height>, check_triangle_area_base_height},
    {"annulus_area", {"outer", "inner"}, body<annulus_area>, check_annulus_area},
    {"circle_measures", {"radius"}, body<circle_measures>, check_circle_measures},
    {"sector_measures", {"radius", "angle"}, body<sector_measures>, check_sector_measures},
    {"circular_segment", {"radius", "angle"}, body<circular_segment>, check_circular_segment},
    {"triangle_classify", {"a", "b", "c"}, body<triangle_classify>, check_triangle_classify},
    {"triangle_cevians", {"a", "b", "c"}, body<triangle_cevians>, check_triangle_cevians},
    {"rectangle_measures", {"length", "width"}, body<rectangle_measures>, check_rectangle_measures},
    {"rhombus_measures", {"d1", "d2"}, body<rhombus_measures>, check_rhombus_measures},
    {"trapezoid_measures", {"a", "b", "height"}, body<trapezoid_measures>, check_trapezoid_measures},
};

}  // namespace

std::span<const ProcedureRow> plane_figures_rows() { return ROWS; }

}  // namespace ov
