// Conic sections: the classification of a general second-degree equation, decided exactly on
// the written coefficients, and the perimeter and area of an ellipse. One section per procedure: its
// compute body <id> and its check check_<id>; the rows at the end declare the procedures to `run`.
#include <array>
#include <cmath>
#include <string_view>

#include "geometry/internal/helpers.h"
#include "geometry/internal/procedure_rows.h"
#include "geometry/internal/protocol.h"

namespace ov {

namespace {

PyValue f(double x) { return py_float(x); }

// =========================================================================================
// conic_classify
// =========================================================================================

constexpr std::string_view CONIC_NAMES[] = {"A", "B", "C", "D", "E", "F"};

using Coefficients = std::array<Rational, 6>;

// The type of A x^2 + B xy + C y^2 + D x + E y + F = 0 by the determinant of its 3x3 matrix
// and the discriminant of its quadratic part. A zero determinant wins: a point, a pair of
// lines and "x^2 + 1 = 0" are all degenerate, and "empty" is a non-degenerate ellipse-type
// equation without real points.
std::string_view classify_conic(const Coefficients& c) {
  const auto& [A, B, C, D, E, F] = c;
  const Rational d2 = A * C - B * B / 4;
  const Rational h = B / 2;
  const Rational det = A * (C * F - E * E / 4) - h * (h * F - E * D / 4) + (D / 2) * (h * E / 2 - C * D / 2);
  if (sgn(det) == 0) return "degenerate";
  if (sgn(d2) > 0) {
    if (sgn((A + C) * det) > 0) return "empty";
    return A == C && sgn(B) == 0 ? "circle" : "ellipse";
  }
  return sgn(d2) == 0 ? "parabola" : "hyperbola";
}

// The coefficients as small whole numbers (the usual case), when every one is a float that
// is such: the signs the exact fractions decide are then those of integer expressions, the
// determinant's times 4 and the centre's value times q^2.
bool small_coefficients(std::span<const PyValue> v, int64_t (&w)[6]) {
  double xs[6];
  for (size_t i = 0; i < 6; i++) {
    if (!v[i].is_float()) return false;
    xs[i] = v[i].float_value();
  }
  return small_wholes(xs, w);
}

int sign(Int128 x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }

// 4 det of the conic's 3x3 matrix.
Int128 det_times_4(const int64_t (&w)[6]) {
  const Int128 A = w[0], B = w[1], C = w[2], D = w[3], E = w[4], F = w[5];
  return 4 * A * C * F - A * E * E - B * B * F + B * D * E - C * D * D;
}

// classify_conic on small whole coefficients.
std::string_view classify_small_conic(const int64_t (&w)[6]) {
  const Int128 A = w[0], B = w[1], C = w[2];
  const Int128 d2 = 4 * A * C - B * B;  // 4 (AC - B^2/4)
  const int det = sign(det_times_4(w));
  if (det == 0) return "degenerate";
  if (d2 > 0) {
    if (sign(A + C) * det > 0) return "empty";
    return A == C && B == 0 ? "circle" : "ellipse";
  }
  return d2 == 0 ? "parabola" : "hyperbola";
}

// The check's type on small whole coefficients: x0 = X / q, y0 = Y / q, and Fc q^2.
std::string_view check_small_conic(const int64_t (&w)[6]) {
  const Int128 A = w[0], B = w[1], C = w[2], D = w[3], E = w[4], F = w[5];
  const Int128 q = 4 * A * C - B * B;
  if (q == 0) return det_times_4(w) == 0 ? "degenerate" : "parabola";
  const Int128 X = B * E - 2 * C * D, Y = B * D - 2 * A * E;
  const int fc = sign(A * X * X + B * X * Y + C * Y * Y + D * X * q + E * Y * q + F * q * q);
  if (fc == 0) return "degenerate";
  if (q > 0) return (fc > 0) == (A > 0) ? "empty" : (A == C && B == 0 ? "circle" : "ellipse");
  return "hyperbola";
}

PyExpected<Coefficients> exact_coefficients(std::span<const PyValue> v) {
  Coefficients c;
  for (size_t i = 0; i < 6; i++) {
    OV_TRY(q, to_fraction(v[i]));
    c[i] = std::move(q);
  }
  return c;
}

PyResult conic_classify(const PyValue& A, const PyValue& B, const PyValue& C, const PyValue& D,
                        const PyValue& E, const PyValue& F) {
  const PyValue v[] = {A, B, C, D, E, F};
  for (size_t i = 0; i < 6; i++) OV_TRY_OK(require_finite(v[i], CONIC_NAMES[i]));
  if (int64_t w[6]; small_coefficients(v, w)) {
    if (w[0] == 0 && w[1] == 0 && w[2] == 0)
      return unexpected(py_value_error("A, B and C are all 0: the equation is not quadratic"));
    OV_TRY_OK(charge_steps(29));
    return result_dict({{"type", py_str_from(classify_small_conic(w))}});
  }
  OV_TRY(c, exact_coefficients(v));
  if (sgn(c[0]) == 0 && sgn(c[1]) == 0 && sgn(c[2]) == 0)
    return unexpected(py_value_error("A, B and C are all 0: the equation is not quadratic"));
  OV_TRY_OK(charge_steps(29));  // the exact products, quotients and sums of the two determinants
  return result_dict({{"type", py_str_from(classify_conic(c))}});
}

// A second route to the type: the centre of a central conic and the value of the equation
// there (zero: degenerate; of the sign of A: no real points), the determinant only for the
// non-central ones. For a central conic det = d2 * Fc, so both routes agree exactly.
PyResult check_conic_classify(const PyValue& inputs, const PyValue& outputs) {
  std::array<PyValue, 6> v;
  for (size_t i = 0; i < 6; i++) {
    OV_TRY(x, dict_get(inputs, CONIC_NAMES[i]));
    v[i] = std::move(x);
  }
  if (int64_t w[6]; small_coefficients(v, w)) {
    OV_TRY_OK(charge_steps(40));
    OV_TRY(type, dict_get(outputs, "type"));
    return py_bool(type.is_str() && type.str() == check_small_conic(w));
  }
  OV_TRY(c, exact_coefficients(v));
  const auto& [A, B, C, D, E, F] = c;
  const Rational q = 4 * A * C - B * B;
  std::string_view expected;
  if (sgn(q) != 0) {
    const Rational x0 = (B * E - 2 * C * D) / q;
    const Rational y0 = (B * D - 2 * A * E) / q;
    const Rational Fc = A * x0 * x0 + B * x0 * y0 + C * y0 * y0 + D * x0 + E * y0 + F;
    if (sgn(Fc) == 0) expected = "degenerate";
    else if (sgn(q) > 0) expected = (sgn(Fc) > 0) == (sgn(A) > 0) ? "empty" : (A == C && sgn(B) == 0 ? "circle" : "ellipse");
    else expected = "hyperbola";
  } else {
    const Rational h = B / 2, g = D / 2, fh = E / 2;
    const Rational det = A * (C * F - fh * fh) - h * (h * F - fh * g) + g * (h * fh - C * g);
    expected = sgn(det) == 0 ? "degenerate" : "parabola";
  }
  OV_TRY_OK(charge_steps(40));
  OV_TRY(type, dict_get(outputs, "type"));
  return py_bool(type.is_str() && type.str() == expected);
}

// =========================================================================================
// ellipse_perimeter
// =========================================================================================

// The check's trapezoid rule samples the speed of (a cos t, b sin t) at t_k = 2 pi k / 4096.
// The speed has period pi and is even about 0 and pi/2, so the 4096 samples are the 1025 of
// the first quarter period, the inner ones four times over and the two ends twice. Their sines
// and cosines are the same for every request: a table built once.
constexpr int SAMPLES = 4096;
constexpr int QUARTER = SAMPLES / 4;

struct QuarterTable {
  std::array<double, QUARTER + 1> sin, cos;
};

const QuarterTable& quarter_table() {
  static const QuarterTable table = [] {
    QuarterTable t;
    for (int k = 0; k <= QUARTER; k++) {
      const double th = ((2 * M_PI) * k) / SAMPLES;
      t.sin[k] = std::sin(th);
      t.cos[k] = std::cos(th);
    }
    return t;
  }();
  return table;
}

// The trapezoid rule over one period of the parameter: the perimeter as the check sees it.
// NaN when a or b is not finite.
double sampled_perimeter(double a, double b) {
  const QuarterTable& t = quarter_table();
  auto speed = [&](int k) {
    const double x = a * t.sin[k], y = b * t.cos[k];
    return std::sqrt(x * x + y * y);
  };
  std::array<double, QUARTER + 1> weighted;
  weighted[0] = 2 * speed(0);
  for (int k = 1; k < QUARTER; k++) weighted[k] = 4 * speed(k);
  weighted[QUARTER] = 2 * speed(QUARTER);
  const double sum = compensated_sum(weighted);
  return ((sum * 2) * M_PI) / SAMPLES;
}

// 4 A E(m), m = 1 - (B/A)^2, with E by Gauss's arithmetic-geometric mean: E = pi/(2 AGM) (1 - s),
// s = sum of 2^(n-1) c_n^2. The means settle one unit in the last place apart for some
// ratios, so the loop has a fixed bound as well as its stopping test.
PyResult ellipse_perimeter(const PyValue& a_, const PyValue& b_) {
  OV_TRY(a, require_positive(a_, "a"));
  OV_TRY(b, require_positive(b_, "b"));
  const double A = b > a ? b : a, B = b < a ? b : a;
  OV_TRY_OK(charge_steps(3));
  if (B / A < 0.001) return unexpected(py_value_error("the axis ratio must be at least 0.001"));
  OV_TRY(ratio2, square_f64(B / A));
  const double m = 1 - ratio2;
  double x = 1.0, y = std::sqrt(1 - m), s = m / 2, p = 0.5;
  int rounds = 0;
  for (int i = 0; i < 40; i++) {
    const double c = (x - y) / 2;
    const double nx = (x + y) / 2, ny = std::sqrt(x * y);
    x = nx;
    y = ny;
    p = p * 2;
    s = s + (p * c) * c;
    rounds++;
    if (c < 1e-17) break;
  }
  const double E = (M_PI / (2 * x)) * (1 - s);
  OV_TRY_OK(charge_steps(4 + 9 * static_cast<uint64_t>(rounds) + 9));
  return result_dict({{"perimeter", f((4 * A) * E)}, {"area", f((M_PI * a) * b)}});
}

// The perimeter by the trapezoid rule with 4096 steps, which converges geometrically for this
// periodic integrand (to 1e-9 for axis ratios above about 0.0015), and the area again.
PyResult check_ellipse_perimeter(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(a, dict_f64(inputs, "a"));
  OV_TRY(b, dict_f64(inputs, "b"));
  OV_TRY_OK(charge_steps(5 * SAMPLES + 8));
  const double P = sampled_perimeter(a, b);
  OV_TRY(perimeter, dict_f64(outputs, "perimeter"));
  OV_TRY(area, dict_f64(outputs, "area"));
  return f(max_rel_diff({{perimeter, P}, {area, (M_PI * a) * b}}));
}

// ---- Rows -------------------------------------------------------------------------------

constexpr ProcedureRow ROWS[] = {
    {"conic_classify", {"A", "B", "C", "D", "E", "F"}, body<conic_classify>, check_conic_classify},
    {"ellipse_perimeter", {"a", "b"}, body<ellipse_perimeter>, check_ellipse_perimeter},
};

}  // namespace

std::span<const ProcedureRow> conics_rows() { return ROWS; }

}  // namespace ov
