// Surfaces: the principal, Gaussian and mean curvatures of a ring torus, and the Gaussian and
// mean curvatures of a quadratic surface patch z = f(x, y). One section per procedure: its
// compute body <id> and its check check_<id>; the rows at the end declare the procedures to `run`.
#include <array>
#include <cmath>

#include "geometry/internal/helpers.h"
#include "geometry/internal/procedure_rows.h"
#include "geometry/internal/protocol.h"
#include "geometry/internal/vec3.h"

namespace ov {

namespace {

// =========================================================================================
// torus_curvature
// =========================================================================================

// R + r cos v, the point's distance from the axis, without cancelling on the inner side (c < 0)
// of a tube nearly as wide as the ring: there (R - r) + r (1 + cos v), with 1 + cos v =
// 2 sin^2(e / 2) and e = 180 - |v mod 360| exact in degrees. R + r c lost 2e-9 of a distance
// of 3.6 at R = 3.6e7 (its product's rounding and the cosine's), and k2 went wrong with it.
double axis_distance(double R, double r, double v, double c) {
  if (c >= 0) return R + r * c;
  const double s = std::sin(math_radians((180 - std::fabs(std::fmod(v, 360.0))) / 2));
  return (R - r) + r * (2 * (s * s));
}

// k1 = 1/r around the tube, k2 = cos v / (R + r cos v) along the ring; R + r cos v >= R - r > 0.
PyResult torus_curvature(const PyValue& major, const PyValue& minor, const PyValue& v_) {
  OV_TRY(R, require_positive(major, "major radius"));
  OV_TRY(r, require_positive(minor, "minor radius"));
  OV_TRY(v, require_finite(v_, "v"));
  OV_TRY_OK(charge_steps(1));
  if (R <= r)
    return unexpected(py_value_error("the tube radius must be smaller than the major radius (a ring torus)"));
  // The cosine exact at quarter turns: cos 90 degrees in radians is 6e-17, which made k2 and K
  // nonzero where the ring's curvature vanishes, and refused a tiny torus there, whose k1 times
  // that k2 overflowed.
  const double c = cos_sin_degrees(v).first;
  OV_TRY(k1_, div_f64(1.0, r));
  OV_TRY(k2_, div_f64(c, axis_distance(R, r, v, c)));
  OV_TRY_OK(charge_steps(9));
  // A curvature below the normal doubles (K of a torus at 1e165 is 2.5e-331) would be shown
  // as 0 or a subnormal: it is beyond the doubles, refused as such. On the top and bottom
  // circles (c = 0) k2 and K are exactly 0.
  OV_TRY(k1, normal_measure(k1_));
  double k2 = 0.0, K = 0.0;
  if (c != 0) {
    OV_TRY(k2n, normal_measure(k2_));
    OV_TRY(Kn, normal_measure(k1 * k2n));
    k2 = k2n;
    K = Kn;
  }
  return result_dict({{"gaussian", f(K + 0.0)}, {"mean", f((k1 + k2) / 2)}, {"k1", f(k1)}, {"k2", f(k2 + 0.0)}});
}

// Five relations: K r d = c, k1 r = 1, k2 d = c, 2H = k1 + k2, K = k1 k2, d = R + r c.
PyResult check_torus_curvature(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(R, dict_f64(inputs, "major"));
  OV_TRY(r, dict_f64(inputs, "minor"));
  OV_TRY(v, dict_f64(inputs, "v"));
  if (std::isinf(v)) return unexpected(py_value_error("math domain error"));
  const double c = cos_sin_degrees(v).first;
  // The distance from the axis by the other half-angle form, (R - r) + 2 r cos^2(v / 2): no
  // term cancels, whichever side of the tube.
  const double h = std::cos(math_radians(std::fmod(v, 360.0) / 2));
  const double d = (R - r) + r * (2 * (h * h));
  OV_TRY(K, dict_f64(outputs, "gaussian"));
  OV_TRY(k1, dict_f64(outputs, "k1"));
  OV_TRY(k2, dict_f64(outputs, "k2"));
  OV_TRY(H, dict_f64(outputs, "mean"));
  OV_TRY_OK(charge_steps(17));
  // The last two relative to the curvatures themselves: for a torus of 1e10 every curvature is
  // below 1e-9, and a floor of 1 would let any mean or product through.
  return f(max_or_nan({max_rel_diff({{(K * r) * d, c}, {k1 * r, 1.0}, {k2 * d, c}}),
                       max_rel_err({{2 * H, k1 + k2}, {K, k1 * k2}})}));
}

// =========================================================================================
// surface_curvature
// =========================================================================================

constexpr std::string_view SURFACE_NAMES[] = {"A", "B", "C", "D", "E", "x0", "y0", "F"};

// The Monge patch of z = A x^2 + B xy + C y^2 + D x + E y + F with the upward normal:
// K = (f_xx f_yy - f_xy^2) / W^2, H = ((1 + f_y^2) f_xx - 2 f_x f_y f_xy + (1 + f_x^2) f_yy) / (2 W^1.5),
// W = 1 + f_x^2 + f_y^2. F is validated but takes part in nothing else.
// The slopes p = 2 A x0 + B y0 + D and q = B x0 + 2 C y0 + E worked exactly on the written
// values, each rounded once: in doubles a point far out on a gentle slope cancels terms of
// 1e12 down to 10 and lost up to 3e-4 of the curvatures, which the check (working the same
// slopes) let through.
// A root among the written values is taken within 2^-328 of itself (ball.h): the slopes are
// outputs, settled beside 1 or the steeper slope; a curvature of exactly 0 is a decision.
struct Slopes {
  double p, q;
};
std::array<Ball, 2> slope_values(double A, double B, double C, double D, double E, double x0, double y0) {
  const Ball a = ball_written(A), b = ball_written(B), c = ball_written(C), X = ball_written(x0), Y = ball_written(y0);
  return {2 * a * X + b * Y + ball_written(D), b * X + 2 * c * Y + ball_written(E)};
}
PyExpected<Slopes> exact_slopes(double A, double B, double C, double D, double E, double x0, double y0) {
  const auto [P, Q] = slope_values(A, B, C, D, E, x0, y0);
  long e = 0;
  for (const Ball* slope : {&P, &Q})
    if (sgn(slope->mid) != 0) e = std::max(e, rational_exponent(slope->mid) + 1);
  OV_TRY(p, float_of_exact(settled_at(P, e)));
  OV_TRY(q, float_of_exact(settled_at(Q, e)));
  return Slopes{p, q};
}

// The mean curvature's numerator (1 + q^2) f_xx - 2 p q f_xy + (1 + p^2) f_yy exactly, on the
// written coefficients and the exact slopes (p, q): the slow route of a numerator whose terms
// cancel beyond what the doubles can settle (a patch nearly minimal at the point).
Ball mean_numerator(double A, double B, double C, double D, double E, double x0, double y0) {
  const auto [P, Q] = slope_values(A, B, C, D, E, x0, y0);
  const Ball a = ball_written(A), b = ball_written(B), c = ball_written(C);
  return 2 * a * (1 + Q * Q) - 2 * P * Q * b + 2 * c * (1 + P * P);
}

// The coefficients A, B, C and the slopes (with 1) each brought near 1 by one power of two,
// m and k (exact): in those units the curvatures are K m^2 / k^4 and H m / k, so neither rt - s^2
// nor W^2 overflows or underflows at coefficients of 1e157 or 1e-160, and only the curvatures
// themselves are judged against the doubles. Wherever the plain products stayed normal the
// scaled ones are the same doubles times powers of two.
struct SurfaceUnits {
  double m, k;
  int e_m, e_k;  // the exponents of m and k
};
SurfaceUnits surface_units(double A, double B, double C, double p, double q) {
  const double m = unit_scale(std::fmax(std::fmax(std::fabs(A), std::fabs(B)), std::fabs(C)));
  const double k = unit_scale(std::fmax(std::fmax(1.0, std::fabs(p)), std::fabs(q)));
  return {m, k, std::ilogb(m), std::ilogb(k)};
}

// f_xx f_yy - f_xy^2 = 4 A C - B^2 exactly on the written values: near a parabolic point
// (B^2 close to 4 A C) the doubles' products cancel to their roundings, and K came out 0 or
// of the wrong sign.
Ball hessian_determinant(double A, double B, double C) {
  const Ball a = ball_written(A), b = ball_written(B), c = ball_written(C);
  return 4 * a * c - b * b;
}

// A curvature worked in those units brought back by 2^e: 0 where it is 0 there, else a normal
// double or beyond the doubles (Overflow: a curvature below them would show as 0 or a subnormal).
PyExpected<double> scaled_back(double x, int e) {
  if (x == 0) return 0.0;
  return normal_measure(std::ldexp(x, e));
}

PyResult surface_curvature(const PyValue& A_, const PyValue& B_, const PyValue& C_, const PyValue& D_,
                           const PyValue& E_, const PyValue& x0_, const PyValue& y0_, const PyValue& F_) {
  const PyValue* v[] = {&A_, &B_, &C_, &D_, &E_, &x0_, &y0_, &F_};
  double x[8];
  for (size_t i = 0; i < 8; i++) {
    OV_TRY(d, require_finite(*v[i], SURFACE_NAMES[i]));
    x[i] = d;
  }
  const double A = x[0], B = x[1], C = x[2], D = x[3], E = x[4], x0 = x[5], y0 = x[6];
  OV_TRY(slopes, exact_slopes(A, B, C, D, E, x0, y0));
  const SurfaceUnits u = surface_units(A, B, C, slopes.p, slopes.q);
  const double p = slopes.p * u.k, q = slopes.q * u.k, k2 = u.k * u.k;
  const double r = 2 * (A * u.m), s = B * u.m, t = 2 * (C * u.m);
  const double W = (k2 + p * p) + q * q;
  PyResult w32 = float_pow(W, 1.5);
  if (!w32) return w32;
  OV_TRY_OK(charge_steps(30));
  // K = (4 A C - B^2) k^4 / W^2, one rounding of the exact quotient (W itself has no
  // cancellation: a sum of squares).
  const Ball det = hessian_determinant(A, B, C);
  double gaussian = 0.0;
  if (sgn(det) != 0) {
    double K = 0.0;
    nearest_scaled_quotient(det, Ball(Rational(W) * Rational(W)), 4 * u.e_k, K);
    OV_TRY(Kn, normal_measure(K));
    gaussian = Kn;
  }
  // The mean curvature's numerator in doubles, with the bound of its rounding: each term is
  // within 5 units of its rounding (the slopes rounded once, two products, a sum), the two sums
  // add 2 more of the terms' sizes; an underflowed product adds below 2^-1000 (the units keep
  // every factor within 4). Where the terms cancel beyond 1e-14 of the result, the 12 digits are
  // not settled: the numerator is taken exactly.
  const double t1 = (k2 + q * q) * r, t2 = ((2 * p) * q) * s, t3 = (k2 + p * p) * t;
  const double numerator = (t1 - t2) + t3;
  const double bound = 9 * 0x1p-53 * ((std::fabs(t1) + std::fabs(t2)) + std::fabs(t3)) + 0x1p-1000;
  double mean = 0.0;
  if (std::fabs(numerator) * 1e-14 > bound) {
    OV_TRY(m, scaled_back(numerator / (2 * w32->float_value()), u.e_k - u.e_m));
    mean = m;
  } else if (const Ball exact = mean_numerator(A, B, C, D, E, x0, y0); sgn(exact) != 0) {
    // numerator = exact m k^2 in the units; the mean in them is brought back by k / m.
    OV_TRY_OK(charge_steps(30));
    double scaled = 0.0;
    nearest_scaled_quotient(exact, Ball(Rational(2 * w32->float_value())), 3 * u.e_k, scaled);
    OV_TRY(m, normal_measure(scaled));
    mean = m;
  }
  return result_dict({{"gaussian", f(gaussian)}, {"mean", f(mean)}});
}

// |got - want| over max(|want|, floor); where both are 0 (a plane: every curvature 0) only 0 passes.
double curvature_error(double got, double want, double floor) {
  const double den = std::fmax(std::fabs(want), floor);
  if (den == 0) return got == 0 ? 0.0 : 1.0;
  return std::fabs(got - want) / den;
}

// Both curvatures again from the first and second fundamental forms, in the units of the body
// (surface_units), compared relatively, with floors of the size of the terms that cancel in
// each (as the curvature's own rounding is of that size, however small or steep the patch).
PyResult check_surface_curvature(const PyValue& inputs, const PyValue& outputs) {
  double x[7];
  for (size_t i = 0; i < 7; i++) {
    OV_TRY(d, dict_f64(inputs, SURFACE_NAMES[i]));
    x[i] = d;
  }
  const double A = x[0], B = x[1], C = x[2], D = x[3], E = x[4], x0 = x[5], y0 = x[6];
  OV_TRY(slopes, exact_slopes(A, B, C, D, E, x0, y0));
  const SurfaceUnits u = surface_units(A, B, C, slopes.p, slopes.q);
  const double p = slopes.p * u.k, q = slopes.q * u.k, k2 = u.k * u.k;
  const double g11 = k2 + p * p, g12 = p * q, g22 = k2 + q * q;
  // det g = g11 g22 - g12^2 is 1 + p^2 + q^2; written as that difference it cancelled for steep
  // points (slopes of 4e5 lost 1e-5 of it and withheld right answers).
  const double g = (k2 + p * p) + q * q;
  const double w = std::sqrt(g);
  OV_TRY(h11, div_f64(2 * (A * u.m), w));
  OV_TRY(h12, div_f64(B * u.m, w));
  OV_TRY(h22, div_f64(2 * (C * u.m), w));
  const double H = ((g11 * h22 - (2 * g12) * h12) + g22 * h11) / (2 * g);
  const double fH = std::fmax(std::fmax(std::fabs(g11 * h22), std::fabs((2 * g12) * h12)), std::fabs(g22 * h11)) / (2 * g);
  OV_TRY(gaussian, dict_f64(outputs, "gaussian"));
  OV_TRY(mean, dict_f64(outputs, "mean"));
  OV_TRY_OK(charge_steps(60));
  // K g^2 against the Hessian's determinant f_xx f_yy - f_xy^2 (in the units of the slopes),
  // exactly: relative to K itself however near the patch is to parabolic; 0 only when exact.
  const Rational hess = Rational(2 * to_fraction(A)) * Rational(2 * to_fraction(C)) - to_fraction(B) * to_fraction(B);
  double K_error = 0.0;
  if (sgn(hess) == 0) {
    K_error = gaussian == 0 ? 0.0 : 1.0;
  } else {
    const Rational want = rational_ldexp(hess, 4 * u.e_k);
    K_error = std::fabs(rational_to_f64((Rational(gaussian) * Rational(g) * Rational(g) - want) / want));
  }
  // Where H's terms cancel by more than 1e3 the floor fH would pass a mean wrong in its leading
  // digits (0 for 1e-32): the forms' numerator g11 h22 - 2 g12 h12 + g22 h11 is then taken on the
  // exact slopes, and the mean compared relatively to it.
  double H_error = 0.0;
  if (fH <= 1e3 * std::fabs(H)) {
    H_error = curvature_error(std::ldexp(mean, u.e_m - u.e_k), H, fH);
  } else {
    OV_TRY_OK(charge_steps(30));
    const auto [P, Q] = slope_values(A, B, C, D, E, x0, y0);
    const Ball g11x = 1 + P * P, g12x = P * Q, g22x = 1 + Q * Q;
    const Ball h11x = 2 * ball_written(A), h12x = ball_written(B), h22x = 2 * ball_written(C);
    const Ball forms = g11x * h22x - 2 * g12x * h12x + g22x * h11x;
    // 2 H W^1.5 against it, W = g / k^2 in the units: (2 mean g w) / k^3.
    double want = 0.0;
    nearest_scaled_quotient(forms, Ball(Rational(2 * (g * w))), 3 * u.e_k, want);
    H_error = curvature_error(mean, want, 0.0);
  }
  return f(max_or_nan({K_error, H_error}));
}

// ---- Rows -------------------------------------------------------------------------------

constexpr ProcedureRow ROWS[] = {
    {"torus_curvature", {"major", "minor", "v"}, body<torus_curvature>, check_torus_curvature},
    {"surface_curvature", {"A", "B", "C", "D", "E", "x0", "y0", {"F", 0.0}}, body<surface_curvature>, check_surface_curvature},
};

}  // namespace

std::span<const ProcedureRow> surfaces_rows() { return ROWS; }

}  // namespace ov
