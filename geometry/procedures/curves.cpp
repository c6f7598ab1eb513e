// Curves: the arc length of a parabola, the curvature of a polynomial graph and of an ellipse,
// and the measures of a circular helix. One section per procedure: its compute body
// <id> and its check check_<id>; the rows at the end declare the procedures to `run`.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "geometry/internal/approx.h"
#include "geometry/internal/helpers.h"
#include "geometry/internal/multiprecision.h"
#include "geometry/internal/procedure_rows.h"
#include "geometry/internal/protocol.h"

namespace ov {

namespace {

// x ** 1.5 for a float x: Overflow when a finite x gives an infinite power.
PyExpected<double> pow_three_halves(double x) {
  PyResult r = float_pow(x, 1.5);
  if (!r) return unexpected(r.error());
  return r->float_value();
}

// =========================================================================================
// parabola_arc_length
// =========================================================================================

// The slope u = 2ax + b at the ends of an arc, exactly on the written values, as t = u 2^-s:
// s >= 0 brings both within 1 (u being linear, the whole arc), and never below 0, so a gentle
// slope keeps its plain u (and 2^-2s stays finite). Near the vertex far from the origin u
// cancels: 2ax and b of 1e10 in doubles left an error of 1e-6 in a slope of 0.5, and with it
// the arc's ninth digit.
struct ArcSlopes {
  int s = 0;
  double t0 = 0.0, t1 = 0.0;
};

// A root among the values is taken within 2^-328 of itself (ball.h): the slopes are outputs,
// settled at their own scale 2^s, where a slope's error below 2^-80 of the steeper one is far
// below the digits the length shows.
ArcSlopes arc_slopes(double a, double b, double x0, double x1) {
  const Ball A = ball_written(a), B = ball_written(b);
  const Ball u0 = 2 * A * ball_written(x0) + B, u1 = 2 * A * ball_written(x1) + B;
  long e = 0;
  for (const Ball* u : {&u0, &u1})
    if (sgn(u->mid) != 0)
      e = std::max(e, rational_exponent(u->mid) + 1);
  ArcSlopes out;
  out.s = static_cast<int>(e);
  nearest_scaled_quotient(settled_at(u0, e), Rational(1), -out.s, out.t0);
  nearest_scaled_quotient(settled_at(u1, e), Rational(1), -out.s, out.t1);
  return out;
}

// 2 a w times 2^-s with the exponents kept apart (the change of u over a width w, scaled).
double scaled_rise(double a, double w, int s) {
  int ea = 0, ew = 0;
  const double fa = std::frexp(a, &ea), fw = std::frexp(w, &ew);
  return std::ldexp(2 * fa * fw, ea + ew - s);
}

// The closed form over u = 2ax + b; a zero a is the straight line, so 2a never divides by 0.
// With m = 2^-s, c = m and t = u m (arc_slopes), G(t) = t sqrt(c^2 + t^2) + c^2 asinh(t / c)
// and the length is (G(t1) - G(t0)) / (4 a m^2), free of u^2 beyond the doubles (a of 1e200
// over 0..1 overflowed u^2; the length, about a, was refused). c^2 underflows only where u
// exceeds 2^511, and then its terms are below the last bit of t^2. The width w = x1 - x0 is
// taken exactly on the written values, as the slopes are.
// c is validated but has no part in the length.
PyResult parabola_arc_length(const PyValue& a_, const PyValue& b_, const PyValue& x0_, const PyValue& x1_,
                             const PyValue& c_) {
  OV_TRY(a, require_finite(a_, "a"));
  OV_TRY(b, require_finite(b_, "b"));
  OV_TRY(x0, require_finite(x0_, "x0"));
  OV_TRY(x1, require_finite(x1_, "x1"));
  OV_TRY_OK(require_finite(c_, "c"));
  if (x0 == x1) return unexpected(py_value_error("the interval is empty (x0 = x1)"));
  bool too_wide = false;
  const double w = std::fabs(rational_to_f64(settled(ball_written(x1) - ball_written(x0)), &too_wide));
  if (too_wide) return unexpected(py_overflow());
  if (a == 0) {
    OV_TRY_OK(charge_steps(4));
    OV_TRY(line, normal_measure(math_hypot2(1.0, b) * w));
    return result_dict({{"length", f(line)}});
  }
  const auto [s, t0, t1] = arc_slopes(a, b, x0, x1);
  OV_TRY_OK(charge_steps(6 + 2 * 5 + 3));
  if (std::fmax(std::fabs(t0), std::fabs(t1)) <= 0x1p-30) {
    // A nearly flat arc (s = 0, t = u): the mean of sqrt(1 + u^2) over [u0, u1] is
    // 1 + (u0^2 + u0 u1 + u1^2) / 6 within 2^-120, and the width carries the scale.
    OV_TRY(flat, normal_measure(w * (1 + ((t0 * t0 + t0 * t1) + t1 * t1) / 6)));
    return result_dict({{"length", f(flat)}});
  }
  const double c2 = std::ldexp(1.0, -2 * s);
  const double s0 = std::sqrt(c2 + t0 * t0), s1 = std::sqrt(c2 + t1 * t1);
  double length = 0.0;
  if ((t0 > 0 && t1 > 0) || (t0 < 0 && t1 < 0)) {
    // Both ends on one side of the vertex: G(t1) - G(t0) of two close large values cancels (at
    // x near 6.5e9 it kept 6 digits). Each part as a difference of squares over a sum whose
    // terms share a sign, t1 - t0 being 2 a w m: the length is
    //   w R / (2m) + asinh(2 a w m q) / (4a),  R = (t0 + t1)(c^2 + t0^2 + t1^2) / (t1 s1 + t0 s0),
    //   q = (t0 + t1) / (t1 s0 + t0 s1),
    // both positive, with the width kept out of the products of m (a steep slope over a width
    // of 1e-300 underflowed 2 a w m to 0, and the length, about 1, was refused). The asinh
    // term is w m q / 2 times asinh(z) / z, a ratio within 1 that is 1 where z underflows.
    const double r = (t0 + t1) * ((c2 + t0 * t0) + t1 * t1) / (t1 * s1 + t0 * s0);
    const double q = (t0 + t1) / (t1 * s0 + t0 * s1);
    const double z = scaled_rise(a, w, s) * q;
    const double asinh_ratio = z == 0 ? 1.0 : std::asinh(z) / z;
    length = std::ldexp(w * r, s - 1) + std::ldexp(w * q, -s - 1) * asinh_ratio;
  } else {
    // The vertex between the ends: G is odd and increasing, so the difference adds. asinh(t / c)
    // is asinh u, read back from t (exact); its term is 0 where c^2 underflowed.
    auto G = [c2, s = s](double t, double ts) {
      return t * ts + (c2 == 0 ? 0.0 : c2 * std::asinh(std::ldexp(t, s)));
    };
    const double g = G(t1, s1) - G(t0, s0);
    int ea = 0;
    const double fa = std::frexp(a, &ea);
    length = std::ldexp(std::fabs(g / (4 * fa)), 2 * s - ea);
  }
  OV_TRY(shown, normal_measure(length));
  return result_dict({{"length", f(shown)}});
}

// The length again by quadrature of sqrt(1 + u^2) over the offset y from the lower end, where
// u = u_lo + 2 a y with u_lo exactly on the written values (a slope that cancels near the
// vertex far from the origin keeps its digits) and y within the exact width: the integrand
// bends within 1 / (2|a|) of its vertex y = -u_lo / (2a) (its singularities lie at
// (-u_lo +- i) / (2a)), so the 10-point Gauss panels are graded toward the vertex, or toward
// the end nearest it, and the check holds for a steep parabola as for a flat one (64 equal
// panels lost 1e-9 from a of about 700 over a unit interval).
PyResult check_parabola_arc_length(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(a, dict_f64(inputs, "a"));
  OV_TRY(b, dict_f64(inputs, "b"));
  OV_TRY(x0, dict_f64(inputs, "x0"));
  OV_TRY(x1, dict_f64(inputs, "x1"));
  const double lo = x1 < x0 ? x1 : x0, hi = x1 > x0 ? x1 : x0;
  const Rational A = to_fraction(a), u_lo = 2 * A * to_fraction(lo) + to_fraction(b);
  const double w = rational_to_f64(to_fraction(hi) - to_fraction(lo));
  if (!std::isfinite(w)) return f(1.0);
  // The speed times 2^-s, sqrt(2^-2s + (u 2^-s)^2): a steep parabola's u^2 overflowed.
  const auto [s, t_lo, t_hi] = arc_slopes(a, b, lo, hi);
  double kink = 0.0, width = w;
  if (a != 0) {
    const double vertex = rational_to_f64(-u_lo / (2 * A)), bend = 1 / (2 * std::fabs(a));
    kink = std::clamp(vertex, 0.0, w);
    width = math_hypot2(vertex - kink, bend);
  }
  const double c2 = std::ldexp(1.0, -2 * s);
  auto speed = [a, s = s, t_lo = t_lo, c2](double y) {
    const double t = t_lo + scaled_rise(a, y, s);
    return std::sqrt(c2 + t * t);
  };
  OV_TRY(scaled_total, graded_gauss(speed, 0.0, w, kink, width, 9));
  const double total = std::ldexp(scaled_total, s);
  OV_TRY_OK(charge_steps(3));
  // Relative to the length itself: a floor of 1 would pass any short arc.
  OV_TRY(length, dict_f64(outputs, "length"));
  return f(rel_err(length, total));
}

// =========================================================================================
// curvature_of_graph
// =========================================================================================

// The coefficients of p' (highest power first), [0.0] for a constant: doubles, or bounded
// doubles that carry each product's rounding.
template <class N>
std::vector<N> poly_derivative(const std::vector<N>& c) {
  std::vector<N> d;
  const size_t n = c.empty() ? 0 : c.size() - 1;
  for (size_t i = 0; i < n; i++) d.push_back(c[i] * N(static_cast<double>(n - i)));
  if (d.empty()) d.push_back(N(0.0));
  return d;
}

// The typed coefficients (each within half an ulp of its decimal), highest power first.
std::vector<Approx> typed_coefficients(const std::vector<double>& c) {
  std::vector<Approx> out;
  out.reserve(c.size());
  for (double a : c) out.push_back(typed(a));
  return out;
}

// The coefficients as floats, each through float() (no finiteness test: the check's reading).
PyExpected<std::vector<double>> float_list(const PyValue& values) {
  OV_TRY(items, py_collect(values));
  std::vector<double> out;
  out.reserve(items.size());
  for (const PyValue& v : items) {
    OV_TRY(x, float_of(v));
    out.push_back(x);
  }
  return out;
}

// (1 + y'^2)^(3/2) as p 2^(3e): p itself where y'^2 stays well inside the doubles, else with y'
// brought near 1 by the power of two 2^-e first (the 1 is then below the last bit of y'^2, and
// a slope above about 1e102 overflowed the plain power). Overflow for a slope beyond the doubles.
struct SlopePower {
  double p;
  int e;
};
PyExpected<SlopePower> slope_power(double yp) {
  if (!std::isfinite(yp)) return unexpected(py_overflow());
  if (std::fabs(yp) <= 0x1p27) {
    OV_TRY(p, pow_three_halves(1 + yp * yp));
    return SlopePower{p, 0};
  }
  int e = 0;
  std::frexp(yp, &e);
  const double v = std::ldexp(yp, -e);
  OV_TRY(p, pow_three_halves(std::ldexp(1.0, -2 * e) + v * v));
  return SlopePower{p, e};
}

// |y''| / (1 + y'^2)^(3/2) with the exponents kept apart: 0 for a straight graph, Overflow
// where the curvature itself leaves the normal doubles (a zero or subnormal would be wrong).
PyExpected<double> graph_curvature(double yp, double ypp) {
  OV_TRY(w, slope_power(yp));
  if (!std::isfinite(ypp)) return unexpected(py_overflow());
  if (ypp == 0) return 0.0;
  int ey = 0;
  const double fy = std::frexp(std::fabs(ypp), &ey);
  return normal_measure(std::ldexp(fy / w.p, ey - 3 * w.e));
}

// A value of the polynomial for the decimals of its coefficients and of x. Horner's rule in
// doubles, with the bound of its distance from the value of the decimals (each decimal's half
// ulp and each step's rounding). Where that bound does not settle the digits shown (near a root,
// as y'' is near an inflection: a curvature of 4e-10 was shown 5e-9 off of itself) the value is
// taken exactly on the decimals and rounded once, a root among them within 2^-328 of itself
// (ball.h). `exact` gives the coefficients as written.
template <class Exact>
PyExpected<double> value_of_decimals(const std::vector<Approx>& c, double x, Exact&& exact) {
  const Approx X = typed(x);
  Approx acc(0.0);
  for (const Approx& a : c) acc = acc * X + a;
  if (settles_shown_digits(acc)) return acc.v;
  const Ball Xq = ball_written(x);
  Ball v;
  for (const Ball& a : exact()) v = v * Xq + a;
  bool too_large = false;
  const double out = rational_to_f64(settled(v), &too_large);
  if (too_large) return unexpected(py_overflow());
  return out + 0.0;
}

// The coefficients of the k-th derivative of the polynomial of the decimals c (highest power
// first), exactly as written; [0] where the degree is below k.
std::vector<Ball> exact_derivative(const std::vector<double>& c, size_t k) {
  std::vector<Ball> d;
  for (double a : c) d.push_back(ball_written(a));
  for (size_t j = 0; j < k; j++) {
    const size_t n = d.empty() ? 0 : d.size() - 1;
    std::vector<Ball> next;
    for (size_t i = 0; i < n; i++) next.push_back(d[i] * static_cast<long>(n - i));
    d = next.empty() ? std::vector<Ball>(1) : next;
  }
  return d;
}

// k = |y''| / (1 + y'^2)^(3/2) with exact derivatives; no radius where the curvature is 0.
PyResult curvature_of_graph(const PyValue& coefficients, const PyValue& x0_) {
  OV_TRY(raw, float_list(coefficients));
  std::vector<double> c;
  c.reserve(raw.size());
  for (double v : raw) {
    OV_TRY(x, require_finite(f(v), "coefficients"));
    c.push_back(x);
  }
  OV_TRY(x0, require_finite(x0_, "x0"));
  if (c.size() > 11) return unexpected(py_value_error("polynomials up to degree 10"));
  const std::vector<Approx> d1 = poly_derivative(typed_coefficients(c)), d2 = poly_derivative(d1);
  OV_TRY(yp, value_of_decimals(d1, x0, [&] { return exact_derivative(c, 1); }));
  OV_TRY(ypp, value_of_decimals(d2, x0, [&] { return exact_derivative(c, 2); }));
  OV_TRY(k, graph_curvature(yp, ypp));
  OV_TRY_OK(charge_steps(3 * c.size() + 2 * (d1.size() + d2.size()) + 4));
  PyValue radius;
  if (k != 0.0) {
    OV_TRY(r, normal_measure(1 / k));
    radius = f(r);
  }
  return result_dict({{"curvature", f(k)}, {"radius_of_curvature", radius}, {"slope", f(yp)}});
}

// p''(x0) by a second route: the polynomial's Taylor coefficients at x0 by repeated synthetic
// division (after the k-th pass the coefficient of (x - x0)^k stands at c[n - k]), over any
// number type. No step size, so a graph drawn at 1e-27 is checked as one drawn at 1 (a finite
// difference with steps of 0.001 lost the small graph to rounding).
template <class N>
N second_derivative_by_shift(std::vector<N> c, const N& x0) {
  if (c.size() < 3) return N(0);
  const size_t n = c.size() - 1;
  for (size_t k = 0; k <= 2; k++)
    for (size_t i = 1; i <= n - k; i++) c[i] += c[i - 1] * x0;
  return 2 * c[n - 2];
}

// The curvature against y'' by the Taylor shift and y' by Horner's rule, each relative to
// itself: in doubles where their bounds settle the digits shown, else exactly on the decimals. Then the exact relations between
// the outputs; k (1 + y'^2)^(3/2) = |y''| is multiplied out as k 2^(3e) p, so that a steep
// slope neither overflows nor underflows.
PyResult check_curvature_of_graph(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(coefficients, dict_get(inputs, "coefficients"));
  OV_TRY(c, float_list(coefficients));
  OV_TRY(x0, dict_f64(inputs, "x0"));
  const std::vector<Approx> typed_c = typed_coefficients(c);
  OV_TRY(yp, value_of_decimals(poly_derivative(typed_c), x0, [&] { return exact_derivative(c, 1); }));
  const Approx ypp = second_derivative_by_shift(typed_c, typed(x0));
  double ypp_num = ypp.v;
  if (!settles_shown_digits(ypp)) {
    std::vector<Rational> e;
    for (double a : c) e.push_back(to_fraction(a));
    ypp_num = rational_to_f64(second_derivative_by_shift(e, to_fraction(x0)));
  }
  OV_TRY(w, slope_power(yp));
  int ey = 0;
  const double fy = std::frexp(std::fabs(ypp_num), &ey);
  const double k_num = std::ldexp(fy / w.p, ey - 3 * w.e);
  OV_TRY(k, dict_f64(outputs, "curvature"));
  OV_TRY(slope, dict_f64(outputs, "slope"));
  OV_TRY_OK(charge_steps(8 * c.size() + 30));
  double r = max_or_nan({rel_err(k, k_num), rel_err(slope, yp)});
  if (k != 0.0) {
    OV_TRY(radius, dict_f64(outputs, "radius_of_curvature"));
    r = max_or_nan({r, rel_diff(radius * k, 1.0)});
  }
  return f(r);
}

// =========================================================================================
// ellipse_curvature
// =========================================================================================

// (a sin t)^2 + (b cos t)^2 from cos t and sin t.
PyExpected<double> speed_squared(double a, double b, std::pair<double, double> cos_sin) {
  OV_TRY(x, square_f64(a * cos_sin.second));
  OV_TRY(y, square_f64(b * cos_sin.first));
  return x + y;
}

// (a sin t)^2 + (b cos t)^2 and a b / that^(3/2) at MP_BITS, whose exponents never leave the
// range: for the aspect ratios at which the doubles' route underflows.
Mpf speed_squared_mp(double a, double b, std::pair<double, double> cos_sin) {
  const Mpf x = Mpf(a) * Mpf(cos_sin.second), y = Mpf(b) * Mpf(cos_sin.first);
  return x * x + y * y;
}
Mpf ellipse_curvature_mp(double a, double b, std::pair<double, double> cos_sin) {
  const Mpf s = speed_squared_mp(a, b, cos_sin);
  return (Mpf(a) * Mpf(b)) / (s * sqrt(s));
}

// The point (a cos t, b sin t) and the curvature ab / ((a sin t)^2 + (b cos t)^2)^(3/2). The
// curvature is worked with a and b brought near 1 by one power of two m (exact): it scales as
// 1 / length, so k(a, b) = k(am, bm) m, and the squares neither overflow nor underflow while the
// aspect ratio stays within about 1e100. Beyond it the smaller of am and bm, its square or the
// speed's power left the normal doubles (a = 9.15e108, b = 62.29 showed a/b^2 wrong in the fourth
// digit; a = 127, b = 1.7e252 at t = 270 was refused): the curvature is then taken at MP_BITS.
PyResult ellipse_curvature(const PyValue& a_, const PyValue& b_, const PyValue& t_) {
  OV_TRY(a, require_positive(a_, "a"));
  OV_TRY(b, require_positive(b_, "b"));
  OV_TRY(t, require_finite(t_, "t"));
  // cos t and sin t exact at quarter turns and relative to themselves beside them: with cos 90
  // taken as 6e-17, a = 1e-8, b = 1e8 showed 6.2e23 for 1e24.
  const auto [cos_t, sin_t] = cos_sin_degrees(t);
  const double m = unit_scale(std::fmax(a, b));
  OV_TRY(s, speed_squared(a * m, b * m, {cos_t, sin_t}));
  OV_TRY(s32, pow_three_halves(s));
  double curvature;
  if (std::isnormal(a * m) && std::isnormal(b * m) && std::isnormal(s32)) {
    OV_TRY(km, div_f64((a * m) * (b * m), s32));
    curvature = km * m;
  } else {
    curvature = ellipse_curvature_mp(a, b, {cos_t, sin_t}).to_f64();
  }
  OV_TRY(k, normal_measure(curvature));
  OV_TRY(radius, normal_measure(1.0 / k));
  OV_TRY_OK(charge_steps(12));
  return result_dict({{"curvature", f(k)},
                      {"radius_of_curvature", f(radius)},
                      {"x", f(a * cos_t + 0.0)},
                      {"y", f(b * sin_t + 0.0)}});
}

// The closed form multiplied back, the radius as the reciprocal, and the point on the ellipse;
// a and b scaled near 1 by one power of two m as in the body (the curvature by 1 / m).
PyResult check_ellipse_curvature(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(a, dict_f64(inputs, "a"));
  OV_TRY(b, dict_f64(inputs, "b"));
  OV_TRY(t, dict_f64(inputs, "t"));
  const double m = unit_scale(std::fmax(std::fabs(a), std::fabs(b)));
  OV_TRY(k, dict_f64(outputs, "curvature"));
  OV_TRY(s, speed_squared(a * m, b * m, cos_sin_degrees(t)));
  OV_TRY(s32, pow_three_halves(s));
  // The closed form multiplied back: k s^(3/2) against a b, at MP_BITS where the scaled
  // doubles left the normal range (see the body).
  double product_err;
  if (std::isnormal(a * m) && std::isnormal(b * m) && std::isnormal(s32)) {
    product_err = rel_err((k / m) * s32, (a * m) * (b * m));
  } else {
    const Mpf sm = speed_squared_mp(a, b, cos_sin_degrees(t)), ab = Mpf(a) * Mpf(b);
    product_err = abs((Mpf(k) * (sm * sqrt(sm)) - ab) / ab).to_f64();
  }
  OV_TRY(radius, dict_f64(outputs, "radius_of_curvature"));
  OV_TRY(x, dict_f64(outputs, "x"));
  OV_TRY(y, dict_f64(outputs, "y"));
  OV_TRY(xa, div_f64(x, a));
  OV_TRY(yb, div_f64(y, b));
  OV_TRY(xa2, square_f64(xa));
  OV_TRY(yb2, square_f64(yb));
  OV_TRY_OK(charge_steps(12));
  return f(max_or_nan({product_err, max_rel_err({{radius * k, 1.0}, {xa2 + yb2, 1.0}})}));
}

// =========================================================================================
// helix_measures
// =========================================================================================

// The helix (r cos t, r sin t, c t), c = p / (2 pi): curvature r/(r^2 + c^2), torsion
// c/(r^2 + c^2) with the sign of the pitch, and one turn's length. Pitch 0 is the circle.
// r and c are brought near 1 by one power of two k before squaring (exact, so the same bits
// wherever the plain squares stayed normal): r/(r^2 + c^2) = (rk / ((rk)^2 + (ck)^2)) k.
PyResult helix_measures(const PyValue& radius, const PyValue& pitch) {
  OV_TRY(r, require_positive(radius, "radius"));
  OV_TRY(p, require_finite(pitch, "pitch"));
  // c = p / (2 pi) is taken after the scale: of a subnormal pitch it kept 26 bits, and the
  // torsion of a helix of radius 1e-302 came out 5e-9 off.
  const double k = unit_scale(std::fmax(r, std::fabs(p)));
  const double rk = r * k, ck = (p * k) / (2 * M_PI);
  const double d = rk * rk + ck * ck;
  OV_TRY(curvature_k, div_f64(rk, d));
  OV_TRY(torsion_k, div_f64(ck, d));
  OV_TRY(curvature, normal_measure(curvature_k * k));
  const double torsion = torsion_k * k;
  // Only a pitch of 0 has no torsion: one that underflowed to 0 or a subnormal is beyond the
  // doubles (a radius of 1e300 showed torsion 0 for 7e-602).
  if (p != 0 && !std::isnormal(torsion)) return unexpected(py_overflow());
  OV_TRY_OK(charge_steps(8));
  return result_dict({{"curvature", f(curvature)},
                      {"torsion", f(torsion)},
                      {"length_per_turn", f(math_hypot2((2 * M_PI) * r, p))}});
}

// The outputs multiplied back by r^2 + c^2, and the squared length against 4 pi^2 (r^2 + c^2),
// all with r and the pitch scaled near 1 by one power of two before c is taken (the outputs by
// its inverse or itself).
PyResult check_helix_measures(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(r, dict_f64(inputs, "radius"));
  OV_TRY(p, dict_f64(inputs, "pitch"));
  const double k = unit_scale(std::fmax(std::fabs(r), std::fabs(p)));
  const double rk = r * k, ck = (p * k) / (2 * M_PI);
  const double S = rk * rk + ck * ck;
  OV_TRY(curvature, dict_f64(outputs, "curvature"));
  OV_TRY(torsion, dict_f64(outputs, "torsion"));
  OV_TRY(length, dict_f64(outputs, "length_per_turn"));
  OV_TRY(length2, square_f64(length * k));
  OV_TRY(pi2, square_f64(M_PI));
  OV_TRY_OK(charge_steps(14));
  // Each relation relative to itself: against a floor of 1 the torsion of a helix far wider
  // than its pitch (c k near 1e-14) passed 4e-9 off.
  return f(max_rel_err({{curvature / k * S, rk}, {torsion / k * S, ck}, {length2, (4 * pi2) * S}}));
}

// ---- Rows -------------------------------------------------------------------------------

constexpr ProcedureRow ROWS[] = {
    {"parabola_arc_length", {"a", "b", "x0", "x1", {"c", 0.0}}, body<parabola_arc_length>, check_parabola_arc_length},
    {"curvature_of_graph", {"coefficients", "x0"}, body<curvature_of_graph>, check_curvature_of_graph},
    {"ellipse_curvature", {"a", "b", "t"}, body<ellipse_curvature>, check_ellipse_curvature},
    {"helix_measures", {"radius", "pitch"}, body<helix_measures>, check_helix_measures},
};

}  // namespace

std::span<const ProcedureRow> curves_rows() { return ROWS; }

}  // namespace ov
