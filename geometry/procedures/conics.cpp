// Conic sections: the classification of a general second-degree equation, decided exactly on
// the written coefficients, and the perimeter and area of an ellipse. One section per procedure: its
// compute body <id> and its check check_<id>; the rows at the end declare the procedures to `run`.
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>

#include "geometry/internal/helpers.h"
#include "geometry/internal/procedure_rows.h"
#include "geometry/internal/protocol.h"

namespace ov {

namespace {

// =========================================================================================
// conic_classify
// =========================================================================================

constexpr std::string_view CONIC_NAMES[] = {"A", "B", "C", "D", "E", "F"};

using Coefficients = std::array<Rational, 6>;

// 4 det of the conic's 3x3 matrix [[A, B/2, D/2], [B/2, C, E/2], [D/2, E/2, F]].
template <class N>
N det_times_4(const std::array<N, 6>& c) {
  const auto& [A, B, C, D, E, F] = c;
  return 4 * A * C * F - A * E * E - B * B * F + B * D * E - C * D * D;
}

// The type of A x^2 + B xy + C y^2 + D x + E y + F = 0 by the determinant of its 3x3 matrix
// and the discriminant of its quadratic part (both times 4: no division, so the same
// expressions hold in integers and in fractions). A zero determinant wins: a point, a pair of
// lines and "x^2 + 1 = 0" are all degenerate, and "empty" is a non-degenerate ellipse-type
// equation without real points.
template <class N>
std::string_view classify_conic(const std::array<N, 6>& c) {
  const auto& [A, B, C, D, E, F] = c;
  const N d2 = 4 * A * C - B * B;  // 4 (AC - B^2/4)
  const int det = sgn(det_times_4(c));
  if (det == 0) return "degenerate";
  if (sgn(d2) > 0) {
    if (sgn(N(A + C)) * det > 0) return "empty";
    return A == C && sgn(B) == 0 ? "circle" : "ellipse";
  }
  return sgn(d2) == 0 ? "parabola" : "hyperbola";
}

// The check's second route to the type: the centre (x0, y0) = (X / q, Y / q) of a central
// conic and the value Fc of the equation there, as Fc q^2 (of Fc's sign); the determinant
// only for the non-central ones.
template <class N>
std::string_view check_conic_type(const std::array<N, 6>& c) {
  const auto& [A, B, C, D, E, F] = c;
  const N q = 4 * A * C - B * B;
  if (sgn(q) == 0) return sgn(det_times_4(c)) == 0 ? "degenerate" : "parabola";
  const N X = B * E - 2 * C * D, Y = B * D - 2 * A * E;
  const int fc = sgn(N(A * X * X + B * X * Y + C * Y * Y + D * X * q + E * Y * q + F * q * q));
  if (fc == 0) return "degenerate";
  if (sgn(q) > 0) return (fc > 0) == (sgn(A) > 0) ? "empty" : (A == C && sgn(B) == 0 ? "circle" : "ellipse");
  return "hyperbola";
}

// `route` (one of the two above, over the integers or the fractions) on the coefficients, as
// a filtered predicate: floats go through filtered_exact (128-bit integers when every one is
// a small whole number, the usual case, else their fractions); any other kind of number, or
// a float that is not finite, is read as Fraction(x) reads it and fails as that does.
template <class Route>
auto on_coefficients(std::span<const PyValue> v, Route&& route)
    -> PyExpected<decltype(route(std::declval<const Coefficients&>()))> {
  std::array<double, 6> xs;
  bool finite_floats = true;
  for (size_t i = 0; i < 6; i++) {
    finite_floats = finite_floats && v[i].is_float() && std::isfinite(v[i].float_value());
    if (finite_floats) xs[i] = v[i].float_value();
  }
  if (finite_floats) return filtered_exact(xs, [&](const auto& c) { return std::optional(route(c)); });
  Coefficients c;
  for (size_t i = 0; i < 6; i++) {
    OV_TRY(q, to_fraction(v[i]));
    c[i] = std::move(q);
  }
  return route(c);
}

// Whether the equation is quadratic (A, B and C not all 0), and its type.
struct ConicType {
  bool quadratic;
  std::string_view type;
};

PyResult conic_classify(const PyValue& A, const PyValue& B, const PyValue& C, const PyValue& D,
                        const PyValue& E, const PyValue& F) {
  const PyValue v[] = {A, B, C, D, E, F};
  for (size_t i = 0; i < 6; i++) OV_TRY_OK(require_finite(v[i], CONIC_NAMES[i]));
  OV_TRY(t, on_coefficients(v, [](const auto& c) {
           return ConicType{sgn(c[0]) != 0 || sgn(c[1]) != 0 || sgn(c[2]) != 0, classify_conic(c)};
         }));
  if (!t.quadratic) return unexpected(py_value_error("A, B and C are all 0: the equation is not quadratic"));
  OV_TRY_OK(charge_steps(29));  // the exact products, quotients and sums of the two determinants
  return result_dict({{"type", py_str_from(t.type)}});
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
  OV_TRY(expected, on_coefficients(v, [](const auto& c) { return check_conic_type(c); }));
  OV_TRY_OK(charge_steps(40));
  OV_TRY(type, dict_get(outputs, "type"));
  return py_bool(type.is_str() && type.str() == expected);
}

// =========================================================================================
// ellipse_perimeter
// =========================================================================================

// 4 A E(m), m = 1 - (B/A)^2, with E by Gauss's arithmetic-geometric mean: E = pi/(2 AGM) (1 - s),
// s = sum of 2^(n-1) c_n^2. The means settle one unit in the last place apart for some
// ratios, so the loop has a fixed bound as well as its stopping test.
PyResult ellipse_perimeter(const PyValue& a_, const PyValue& b_) {
  OV_TRY(a, require_positive(a_, "a"));
  OV_TRY(b, require_positive(b_, "b"));
  const double A = b > a ? b : a, B = b < a ? b : a;
  OV_TRY_OK(charge_steps(3));
  // The least ratio is decided exactly on the written axes: B / A in doubles rounds a ratio a
  // hair below 0.001 (a = 22.612677082436008, b = 0.022612677082436007) up to 0.001 itself.
  // On their squares, which axes written as square roots have exactly.
  if (Rational(1000000) * written_square(B) < written_square(A))
    return unexpected(py_value_error("the axis ratio must be at least 0.001"));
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
  // An area beyond the normal doubles is refused, never shown as 0 (axes of 1e-240).
  OV_TRY(area, normal_measure((M_PI * a) * b));
  return result_dict({{"perimeter", f((4 * A) * E)}, {"area", f(area)}});
}

// The perimeter again as the integral of the speed of (A sin t, B cos t) over a quarter
// period, 4 A * integral over [0, pi/2] of sqrt(sin^2 t + r^2 cos^2 t) dt, r = B / A: the
// integrand bends within about r of t = 0 (its singularities lie at +-i artanh r), so the Gauss
// panels are graded toward 0 and the check holds at every axis ratio the body answers (an
// equal-step rule lost 1e-9 below r = 0.0015). The area again; each relative to itself.
PyResult check_ellipse_perimeter(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(a, dict_f64(inputs, "a"));
  OV_TRY(b, dict_f64(inputs, "b"));
  OV_TRY(perimeter, dict_f64(outputs, "perimeter"));
  OV_TRY(area, dict_f64(outputs, "area"));
  const double A = b > a ? b : a, B = b > a ? a : b;
  OV_TRY(r, div_f64(B, A));
  const double r2 = r * r;
  auto speed = [r2](double t) {
    const double s = std::sin(t), c = std::cos(t);
    return std::sqrt(s * s + r2 * (c * c));
  };
  OV_TRY(quarter, graded_gauss(speed, 0.0, M_PI / 2, 0.0, r, 9));
  OV_TRY_OK(charge_steps(8));
  return f(max_rel_err({{perimeter, scaled_product({4.0, A, quarter})}, {area, scaled_product({M_PI, a, b})}}));
}

// ---- Rows -------------------------------------------------------------------------------

constexpr ProcedureRow ROWS[] = {
    {"conic_classify", {"A", "B", "C", "D", "E", "F"}, body<conic_classify>, check_conic_classify},
    {"ellipse_perimeter", {"a", "b"}, body<ellipse_perimeter>, check_ellipse_perimeter},
};

}  // namespace

std::span<const ProcedureRow> conics_rows() { return ROWS; }

}  // namespace ov
