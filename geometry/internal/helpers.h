// The helpers that the geometry procedures of every topic share: validation of raw inputs
// (`require_*`), point lists and exact orientation (`parse_points`, `_xcross`, `to_fraction`),
// vectors in space and snapping (`dot3` ... `snap_zero`), polygon measures (`polygon_area_signed`,
// `path_length`, `monotone_hull`), rounding of outputs (`round12`) and the comparisons from
// which most checks build their residual (`rel_diff`, `max_rel_diff`).
//
// They keep Python's semantics at the value boundary (a refusal is a Value error whose text
// names the input) but hand back plain C++ values: once validated, a coordinate is a double
// and a point list is a vector of `Pt`. Double arithmetic here is the same IEEE arithmetic as
// Python's float operations (the build forbids contraction into fused multiply-add).
#pragma once

#ifndef OV_INSIDE_GEOMETRY
#error "geometry/internal/ is the geometry layer's own: include the layer's public headers"
#endif

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "geometry/internal/ball.h"
#include "geometry/internal/bounded.h"
#include "runtime/py.h"
#include "runtime/pymath.h"  // math_fsum over doubles, which the procedures share

namespace ov {

// A float result value: the one spelling of py_float in every body and check.
inline PyValue f(double x) { return py_float(x); }
// math.pi.
inline constexpr double PI = 3.141592653589793;

// A point in the plane: (x, y) as floats, in input order within its list.
struct Pt {
  double x = 0.0;
  double y = 0.0;
};
// A point or vector in space.
struct Pt3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// A validated line a*x + b*y + c = 0 and plane a*x + b*y + c*z + d = 0.
struct Line {
  double a, b, c;
};
struct Plane {
  double a, b, c, d;
};

template <class T>
using PyExpected = Expected<T, PyError>;

// ---- Work budget ------------------------------------------------------------------------

// Counts `n` steps of the thread's work budget, as n runtime operations (+, -, *, /, <, <=)
// would; fails with Unsupported "work limit" at the step that passes the limit.
PyStatus charge_steps(uint64_t n);

// ---- Rounding of outputs ----------------------------------------------------------------

// float(format(x, ".12g")) + 0.0 for a finite float x: twelve significant digits, ties to
// even on the double's exact value, never -0.0. Any other value (NaN, inf, bool, int,
// Fraction, str, containers) comes back unchanged. The final "+ 0.0" is one counted step.
PyResult round12(const PyValue& x);
// The finite-float case of round12 without the step.
double round12_f64(double x);

// ---- Input validation -------------------------------------------------------------------

// float(value) for an int, big int or float that is finite; a bool, any other kind, NaN and
// the infinities are refused with str(name) + " must be a finite number".
PyExpected<double> require_finite(const PyValue& v, std::string_view name);
// As require_finite, then str(name) + " must be positive" for 0, -0.0 and below.
PyExpected<double> require_positive(const PyValue& v, std::string_view name);
// The coefficients pass require_finite as name + " a" / " b" / " c"; a == b == 0 is refused.
PyExpected<Line> require_line(const PyValue& a, const PyValue& b, const PyValue& c,
                              std::string_view name);
// The coefficients pass require_finite under the name itself; a == b == c == 0 is refused.
PyExpected<Plane> require_plane(const PyValue& a, const PyValue& b, const PyValue& c,
                                const PyValue& d, std::string_view name);

// float(x) as Python's builtin: numbers through py_as_f64, a str read as a float literal.
PyExpected<double> float_of(const PyValue& x);

// ---- Point lists and orientation --------------------------------------------------------

// The items of a sequence, each through float() and require_finite(name), in order.
PyExpected<std::vector<double>> finite_numbers(const PyValue& values, std::string_view name);
// A flat list x1, y1, x2, y2, ... into points. Every item goes through float() and
// require_finite(name) first; then the even count, the least count and the greatest count
// are tested in that order.
PyExpected<std::vector<Pt>> parse_points(const PyValue& values, std::string_view name,
                                         int64_t min_count, std::optional<int64_t> max_count);
// A flat list of exactly 3n numbers into n points in space.
PyExpected<std::vector<Pt3>> parse_points3(const PyValue& values, std::string_view name,
                                           int64_t n);
// Exactly three points named "points", not collinear in their written values.
PyExpected<std::vector<Pt>> parse_triangle(const PyValue& points);
// The refusal of three collinear points where a triangle is wanted.
PyError collinear_triangle();

// The orientation value (a - o) x (b - o) over any number type, in the written order: the
// doubles of cross2, the fractions of _xcross and the integers of a lattice all evaluate this
// one expression, so the filter and the exact routes test the same value.
template <class N>
N cross_of(const std::array<N, 2>& o, const std::array<N, 2>& a, const std::array<N, 2>& b) {
  return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
}
// The orientation value in doubles.
double cross2(Pt o, Pt a, Pt b);
// The same value exactly, on the fractions of the coordinates' shortest decimal texts.
Rational _xcross(Pt o, Pt a, Pt b);
// The sign of _xcross (-1, 0 or 1), from doubles where a certified bound decides it (the
// decimal value of each coordinate lies within half an ulp of its double), exactly otherwise.
int orient_sign(Pt o, Pt a, Pt b);
// That sign where the doubles settle it, for any exact reading within half an ulp of the
// coordinates (their decimal texts, or the integers that lattice doubles hold; half an ulp of
// a subnormal is an absolute 2^-1075, not a relative error); else nullopt.
std::optional<int> orient_sign_double(Pt o, Pt a, Pt b);
// orient_sign over one list of points, by index, for the procedures that test many triples of
// the same points: a point's exact value is made at most once, when the filter first fails
// on a triple that holds it. The list must outlive the object and stay unchanged.
class ListOrientation {
 public:
  explicit ListOrientation(std::span<const Pt> points);
  int operator()(size_t o, size_t a, size_t b);
  std::span<const Pt> points() const { return points_; }

 private:
  const std::array<Rational, 2>& exact(size_t k);

  std::span<const Pt> points_;
  // Twice cross_error_bound of the whole list: a cross2 beyond it has its sign, so most
  // triples are settled by one comparison before any bound of their own is made.
  double settled_;
  std::vector<std::optional<std::array<Rational, 2>>> exact_;  // empty until first needed
};
// The largest absolute coordinate of the points (0.0 for none).
double max_magnitude(std::span<const Pt> points);
// E = 64uM^2 (u = 2^-53): for points whose coordinates have magnitude at most M, how far the
// exact (a - o) x (b - o) of their decimals, or a dot product of such differences, lies at
// most from the doubles' cross2 (each exact difference lies within 4uM of its double: each
// decimal half an ulp from its double, the subtraction's rounding). inf beyond M in
// 2^+-400, where products could overflow or underflow.
double cross_error_bound(double M);
// The leftmost, lowest, rightmost and highest of the points (the first of equals), in that
// order: counterclockwise around the hull, a quadrilateral inside it. Points not empty.
std::array<Pt, 4> extreme_quadrilateral(std::span<const Pt> points);
// Strict interiority in a counterclockwise quadrilateral, proved on doubles for points of
// magnitude at most M: contains(q) is true only when q's decimals lie strictly inside (strictly
// left of every edge, exactly); false when that is not so or not proved. A degenerate
// quadrilateral contains nothing.
class QuadInterior {
 public:
  QuadInterior(const std::array<Pt, 4>& quad, double M);
  bool contains(Pt q) const;

 private:
  std::array<Pt, 4> quad_;
  double limit_;
};
// The exact value a float stands for: the decimal or the fraction an input was typed as, every
// digit, where that is not its shortest decimal text (see typed_decimal); else
// Fraction(repr(x)), the value of its shortest decimal text (0.1 -> 1/10), which values
// computed in doubles keep. x must be finite (callers validate first).
//
// An input typed as a square root ("√18") has no such value. Its double lies within half an ulp
// of it, as a decimal's does, so every filter that admits that much decides on it soundly; an
// exact route is what the filter leaves, a case within the rounding of a boundary. There no
// double may decide for the root: to_fraction notes the root met (root_met) and gives its
// double's shortest decimal, and `run` refuses the answer with root_refusal. A route that can
// decide on the root takes it by its square (written_square), or on the bounds of its double
// where those settle the decision (written_facts), and never through here.
Rational to_fraction(double x);
// A check recomputes its relation within a tolerance, or its facts where the body decided them
// exactly or by a certain filter: while one runs (this scope), to_fraction reads a root as a
// fraction within 2^-300 of it, relatively, and notes nothing. A body's decision never does.
class RootsNearInCheck {
 public:
  RootsNearInCheck();
  ~RootsNearInCheck();
  RootsNearInCheck(const RootsNearInCheck&) = delete;
  RootsNearInCheck& operator=(const RootsNearInCheck&) = delete;

 private:
  bool outer_;
};
// The text of the first root to_fraction met since forget_roots_met, or none. Per thread.
std::optional<std::string> root_met();
void forget_roots_met();
// A written value as a Ball (ball.h): a decimal or a fraction exactly (to_fraction), a root
// within 2^-328 of itself, relatively; and its square as written_square gives it, exactly.
Ball ball_written(double x);
Ball ball_square(double x);
std::array<Ball, 3> ball_point3(Pt3 p);
// A Ball's decision or output that its bound leaves open: the first root read into a Ball since
// forget_roots_met is noted as met, so that `run` refuses the answer.
void note_root_undecided();
// The refusal of an answer that turned on a root's digits beyond its double.
std::string root_refusal(std::string_view root_text);
// The square of an input's value as written: a root's square ("√18": 18) where its value is
// readable (see typed_root), else to_fraction(x) squared. For the decisions where a value
// enters squared only (a radius against a distance, the sides of a triangle by Pythagoras).
Rational written_square(double x);
// The sign of sqrt(X) + sqrt(Y) - sqrt(Z) for X, Y, Z >= 0, exactly: (sqrt(X) + sqrt(Y))^2 - Z
// = X + Y - Z + 2 sqrt(XY), squared again with the signs kept.
int root_sum_sign(const Rational& X, const Rational& Y, const Rational& Z);
// Whole values of magnitude at most 2^20 (the usual written inputs), each its own exact
// value (no input typed as another decimal, a fraction or a root), into out: their exact
// products of up to five and sums of those fit 128-bit integers, where the fractions they
// stand for need no big numbers. False, out unspecified, when any value is not such.
constexpr double SMALL_WHOLE_LIMIT = 0x1p20;
bool small_wholes(std::span<const double> xs, int64_t* out);
using Int128 = __int128;  // GCC's and Clang's on 64-bit targets
// An integer quotient n / d as the double nearest to it when one division of doubles gives
// that (|n| and 0 < |d| at most 2^53: both exact, the division rounds once), as a fraction's
// float() does; false otherwise.
bool exact_quotient(Int128 n, Int128 d, double& out);

// ---- Exact predicates, written once over their number type ----
//
// A predicate on written values is one function template over N, the 128-bit integer or the
// fraction, giving std::optional of its facts; filtered_exact runs it as a filtered predicate:
// the fast filter in integers when every value is a small whole, then, when they are not or
// the integer route cannot finish (a quotient beyond what one division of doubles gives), the
// exact route on the fractions the values are written as, which always finishes. Both routes
// evaluate the same expressions, so they cannot disagree. Write the expressions without
// division (scale by the denominators instead) so that they hold in integers.
inline int sgn(Int128 x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }
// The double nearest to n / d, d nonzero: for integers as exact_quotient (false when it
// cannot give it), for fractions always (*too_large set when it is beyond the doubles).
inline bool nearest_quotient(Int128 n, Int128 d, double& out, bool* /*too_large*/ = nullptr) {
  return exact_quotient(n, d, out);
}
bool nearest_quotient(const Rational& n, const Rational& d, double& out, bool* too_large = nullptr);
// The double nearest to n / d times 2^e (e the exponent of a figure's scale, see unit_scale): a
// quotient whose own value leaves the doubles while the scaled one does not. For integers the
// scaling follows the one division (exact: small wholes give quotients far inside the doubles).
inline bool nearest_scaled_quotient(Int128 n, Int128 d, int e, double& out) {
  if (!exact_quotient(n, d, out)) return false;
  out = std::ldexp(out, e);
  return true;
}
bool nearest_scaled_quotient(const Rational& n, const Rational& d, int e, double& out);
// The same for balls, on the settled quotient (an unsettled one is undecided).
bool nearest_quotient(const Ball& n, const Ball& d, double& out, bool* too_large = nullptr);
bool nearest_scaled_quotient(const Ball& n, const Ball& d, int e, double& out);

// The root of n / d >= 0 rounded once for fractions (rational_sqrt_to_f64); for bounded doubles
// within 2^-40 of itself, or false.
inline bool root_of_quotient(const Rational& n, const Rational& d, double& out, bool* too_large) {
  out = rational_sqrt_to_f64(n / d, too_large);
  return true;
}
bool root_of_quotient(const BoundedDouble& n, const BoundedDouble& d, double& out, bool* too_large);
bool root_of_quotient(const Ball& n, const Ball& d, double& out, bool* too_large);

// The determinant of a 3x3 matrix over any number type, expanded along its first row.
template <class N>
N det3(const std::array<std::array<N, 3>, 3>& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// Whether a value of `written` that a route takes as it is (not marked in `squared`) was
// typed as a square root.
bool takes_root(std::span<const double> written, unsigned squared);
// A written value, or its square (written_square), with the bound of its reading: exact for
// a double that is the value written, half an ulp for any other reading.
BoundedDouble bounded_written(double x);
BoundedDouble bounded_square(double x);
// The facts of `route` on the written values without the integer filter, for a route whose
// expressions in integers could leave 128 bits. The values marked in `squared` (bit i for
// written[i]) reach the route as their squares (written_square): a radius that the route
// compares only squared, which may be written as a square root. Where a value the route takes
// as it is was typed as a root (no fraction holds it), the route runs first on BoundedDouble values
// (geometry/internal/bounded.h), and its facts stand where the bounds settled every comparison;
// then on Ball values (ball.h), the roots within 2^-328 of themselves, and its facts stand
// where those bounds settled every comparison and output; else the exact route, on the
// fractions, refuses it (to_fraction), as the undecided Ball route already noted.
template <size_t K, class Route>
auto written_facts(const std::array<double, K>& written, unsigned squared, Route&& route) {
  using Facts = typename decltype(route(std::declval<const std::array<Rational, K>&>()))::value_type;
  if (takes_root(written, squared)) {
    std::array<BoundedDouble, K> v;
    for (size_t i = 0; i < K; i++) v[i] = (squared >> i & 1) ? bounded_square(written[i]) : bounded_written(written[i]);
    bounded_undecided() = false;
    std::optional<Facts> facts = route(std::as_const(v));
    const bool settled = !bounded_undecided();
    bounded_undecided() = false;
    if (facts && settled) return *facts;
    std::array<Ball, K> b;
    for (size_t i = 0; i < K; i++) b[i] = (squared >> i & 1) ? ball_square(written[i]) : ball_written(written[i]);
    ball_undecided() = false;
    facts = route(std::as_const(b));
    const bool ball_settled = !ball_undecided();
    ball_undecided() = false;
    if (facts && ball_settled) return *facts;
  }
  std::array<Rational, K> v;
  for (size_t i = 0; i < K; i++) v[i] = (squared >> i & 1) ? written_square(written[i]) : to_fraction(written[i]);
  return *route(std::as_const(v));
}
// The integer filter first, then written_facts.
template <size_t K, class Route>
auto filtered_exact(const std::array<double, K>& written, unsigned squared, Route&& route) {
  using Facts = typename decltype(route(std::declval<const std::array<Rational, K>&>()))::value_type;
  if (int64_t w[K]; small_wholes(written, w)) {
    std::array<Int128, K> v;
    for (size_t i = 0; i < K; i++) v[i] = (squared >> i & 1) ? Int128{w[i]} * w[i] : Int128{w[i]};
    if (std::optional<Facts> facts = route(std::as_const(v))) return *facts;
  }
  return written_facts(written, squared, std::forward<Route>(route));
}
template <size_t K, class Route>
auto filtered_exact(const std::array<double, K>& written, Route&& route) {
  return filtered_exact(written, 0u, std::forward<Route>(route));
}
// Fraction(x) for the other kinds: bool, int and big int exactly, a Fraction itself; a float
// as above (NaN or an infinity fails as Fraction("nan") would).
PyExpected<Rational> to_fraction(const PyValue& x);
// The exact point of a point in the plane, and of one in space.
std::array<Rational, 2> point2(Pt p);
std::array<Rational, 3> point3(Pt3 p);
// The centre of the circle through three exact points, nullopt when they are collinear: with
// u = b - a and v = c - a, a + (v_y |u|^2 - u_y |v|^2, u_x |v|^2 - v_x |u|^2) / (2 u x v).
std::optional<std::array<Rational, 2>> circumcentre_exact(const std::array<Rational, 2>& a,
                                                          const std::array<Rational, 2>& b,
                                                          const std::array<Rational, 2>& c);

// ---- Vectors in space and snapping ------------------------------------------------------

double dot3(Pt3 u, Pt3 v);
double norm3(Pt3 v);
Pt3 cross3(Pt3 u, Pt3 v);
Pt3 sub3(Pt3 u, Pt3 v);
// The largest absolute coordinate of any point (Python's max: a NaN wins only in first
// place). An empty list fails with the empty-sequence Value error.
PyExpected<double> max_abs_coord(std::span<const Pt> points);
// 0.0 when abs(v) <= 1e-13 * scale, the figure's size, else v + 0.0 (so never -0.0; NaN
// stays NaN). Relative, never absolute: the same figure scaled by any power of ten snaps the
// same coordinates.
PyExpected<double> snap_zero(double v, double scale);
// The power of two 2^-e with 2^(e-1) <= size < 2^e: multiplying a figure's numbers by it is
// exact (normal values stay normal) and brings its size into [0.5, 1), so products and
// squares of its coordinates neither overflow nor underflow; 1 for 0 or a non-finite size.
double unit_scale(double size);
// A plane figure in its own units: a point p is (p * k0 - origin * k0) * k1 there, k0 and k1
// powers of two (unit_scale) chosen so that every coordinate, the origin and the lengths given
// lie within 1 after the first factor and the figure's points relative to the origin within 1
// after the second. Products and squares of local coordinates neither overflow nor underflow
// whatever the figure's magnitude, and a small figure far from the origin keeps its digits (the
// differences of nearby doubles are exact). Back out in two steps, never by k0 * k1, which may
// leave the doubles.
struct Frame {
  double k0 = 1.0, k1 = 1.0;
  Pt o;  // the origin times k0
  Pt local(Pt p) const { return {(p.x * k0 - o.x) * k1, (p.y * k0 - o.y) * k1}; }
  Pt global(Pt q) const { return {(o.x + q.x / k1) / k0, (o.y + q.y / k1) / k0}; }
  double length(double l) const { return l / k1 / k0; }
  double local_length(double l) const { return l * k0 * k1; }
  // How far the local coordinate `local` of the written value `written` may lie from the local
  // value of the decimal written for it: half an ulp of `written` (an absolute 2^-1075 for a
  // subnormal, kept here as a value: spelled as a double it would round to 0) carried into the
  // frame, and the frame's own subtraction.
  double reading(double written, double local) const {
    constexpr double u = 0x1p-53, least = 0x1p-1074;
    // 2^-1075 * k0, exact where k0 >= 2; below, the least subnormal, which exceeds it.
    const double subnormal_half_ulp = std::fmax(least * k0 * 0.5, least);
    return (u * std::fabs(written) * k0 + subnormal_half_ulp) * k1 + u * std::fabs(local);
  }
};
// The frame of the points about origin; lengths (radii) count towards both factors.
Frame frame_of(std::span<const Pt> points, Pt origin, std::initializer_list<double> lengths = {});
// How far a double point may lie from the value it stands for by its own rounding to doubles:
// one unit in the last place of its larger coordinate. A check that compares a reported point
// admits this much and no more (a centre of a small figure far from the origin is worth no more
// digits than its double holds).
double point_rounding(Pt p);
// gap less the slack admitted, 0 within it; NaN stays NaN (a check that met one fails).
inline double past_slack(double gap, double slack) { return gap <= slack ? 0.0 : gap - slack; }

// ---- Polygon helpers --------------------------------------------------------------------

// The shoelace area with its sign (positive counterclockwise), terms summed exactly.
// Like every helper here that does arithmetic, it counts the work steps of the runtime
// operations it stands for (+, -, *, /, <, <=).
PyExpected<double> polygon_area_signed(std::span<const Pt> points);
// The summed segment lengths of the path; closed joins the last point back to the first.
PyExpected<double> path_length(std::span<const Pt> points, bool closed);
// The convex hull counterclockwise from the smallest point (x, then y), turns decided
// exactly; fewer than three distinct points come back sorted.
std::vector<Pt> monotone_hull(std::span<const Pt> points);

// ---- Python math on doubles -------------------------------------------------------------

// math.hypot(x, y) and math.dist(p, q) in the plane, with CPython's scaled, corrected norm.
double math_hypot2(double x, double y);
double math_dist2(Pt p, Pt q);
double math_dist3(Pt3 p, Pt3 q);
// math.degrees / math.radians.
double math_degrees(double x);
double math_radians(double x);
// (cos, sin) of an angle in degrees, each right relative to itself, and exact at every
// multiple of 90 (cos 90 degrees in radians is 6e-17, not 0): the whole turns and quarter turns
// are taken off exactly before any trigonometry, the functions taken of a rest within 45 degrees.
// Every angle in degrees goes through here or cos_sin_written_degrees.
std::pair<double, double> cos_sin_degrees(double angle);
// The same for the decimal the angle was written as (to_fraction), reduced in fractions: for
// the procedures that also take differences of written angles, so that both read one value
// (89.999999999999 lies 1e-12 from 90 as written, 1.0000889e-12 as its double).
std::pair<double, double> cos_sin_written_degrees(double degrees);
// The same for an exact angle (a sum or difference of written angles): near a quarter turn its
// rest would lose its digits in a double (179.999999999999 less 180 is worth 1e-12 with a
// rounding of 1.4e-14).
std::pair<double, double> cos_sin_degrees(const Rational& degrees);
// The same for an angle within its bound (a root among the values it is worked from): the rest
// within 45 degrees settled (ball.h).
std::pair<double, double> cos_sin_degrees(const Ball& degrees);
// Python's float division: ZeroDivision when the divisor is 0 (or -0.0).
PyExpected<double> div_f64(double a, double b);
// x ** 2 for a float: Overflow when a finite x squares to infinity.
PyExpected<double> square_f64(double x);
// Python's x ** e for a float x and a whole e: the runtime's power routine (bit for bit what
// CPython gives, which is not always x * x for e = 2); Overflow when a finite x gives an
// infinite power.
PyExpected<double> pow_f64(double x, double e);
// round(x, 9) for a finite float: the nearest 9-decimal value, read back as a float.
double round9(double x);

// ---- Measures at every scale -------------------------------------------------------------

// The product of positive or negative finite factors, left to right, with the exponents kept
// apart: the very double of the plain product wherever its partial products stay normal
// (scaling by powers of two commutes with rounding there), and the rounding of the true
// product where only a partial product would have overflowed or underflowed. 0 or inf only
// when the product itself lies beyond the doubles.
double scaled_product(std::initializer_list<double> factors);
// A measure that must be a positive normal double: itself, or Overflow (the refusal that the
// numbers are too large or too small) when it overflowed to inf or underflowed to 0 or a
// subnormal, which would show a wrong value for a true one beyond the doubles.
PyExpected<double> normal_measure(double v);
// The same for a measure that is 0 where its figure is a point (a path through one point, a
// point on the query): 0 itself, any other value as normal_measure. A distance among the
// subnormals keeps a few bits (sqrt(2) times 5e-324 reads 1e-323).
PyExpected<double> normal_measure_or_zero(double v);
// The squares of x, y, z after scaling all by one power of two that brings the largest of
// them (and `also`, a length compared with them) near 1: sums of squares of lengths at any
// magnitude, for checks that compare a square with a sum of squares.
struct ScaledSquares {
  double x2, y2, z2, also2;
};
ScaledSquares scaled_squares(double x, double y, double z, double also);

// ---- Quadrature for checks ---------------------------------------------------------------

// The 10-point Gauss-Legendre rule on [-1, 1]: the negative nodes first, then their mirrors.
struct GaussPoint {
  double x, w;
};
inline constexpr GaussPoint GAUSS10[] = {
    {-0.9739065285171717, 0.0666713443086881}, {-0.8650633666889845, 0.1494513491505806},
    {-0.6794095682990244, 0.219086362515982},  {-0.4333953941292472, 0.2692667193099963},
    {-0.1488743389816312, 0.2955242247147529}, {0.9739065285171717, 0.0666713443086881},
    {0.8650633666889845, 0.1494513491505806},  {0.6794095682990244, 0.219086362515982},
    {0.4333953941292472, 0.2692667193099963},  {0.1488743389816312, 0.2955242247147529},
};
// The ends of panels over [lo, hi] graded away from `kink`, a point of [lo, hi] near which an
// integrand bends within `width` (a complex singularity about that far away): kink, kink +-
// width, kink +- 2 width, kink +- 4 width, ... clipped to the ends, ascending. On each panel
// the singularity lies at least about its own width away, so a 10-point Gauss rule is right
// to about 1e-13 however sharp the bend; an equal-step rule needs steps finer than the width.
std::vector<double> graded_panels(double lo, double hi, double kink, double width);
// The integral of g over the graded panels by GAUSS10, its terms summed exactly; counts the
// work of `steps_per_node` runtime operations per node. Overflow when a term is not finite.
template <class G>
PyExpected<double> graded_gauss(G&& g, double lo, double hi, double kink, double width, uint64_t steps_per_node) {
  const std::vector<double> ends = graded_panels(lo, hi, kink, width);
  PyStatus charged = charge_steps(steps_per_node * std::size(GAUSS10) * ends.size());
  if (!charged) return unexpected(charged.error());
  std::vector<double> terms;
  terms.reserve(std::size(GAUSS10) * ends.size());
  for (size_t i = 0; i + 1 < ends.size(); i++) {
    const double half = (ends[i + 1] - ends[i]) / 2, mid = ends[i] + half;
    for (const GaussPoint& p : GAUSS10) terms.push_back((p.w * g(mid + p.x * half)) * half);
  }
  for (double t : terms)
    if (!std::isfinite(t)) return unexpected(py_overflow());
  return math_fsum_doubles(terms);
}

// ---- Check comparisons ------------------------------------------------------------------

// |a - b| / max(|a|, |b|) (0 when both are 0): relative to the values themselves however
// small, for measures that never cancel (rel_diff's floor of 1 lets any value below 1e-9
// pass). NaN when either is NaN.
double rel_err(double a, double b);
double max_rel_err(std::initializer_list<std::pair<double, double>> pairs);

// abs(a - b) / max(1.0, abs(a), abs(b)).
double rel_diff(double a, double b);
// rel_diff on runtime values: None against None is 0.0, None against a number 1.0; other
// operands go through the runtime's -, abs, max and / (their errors pass up).
PyResult rel_diff(const PyValue& a, const PyValue& b);
// The largest rel_diff over (got, want) pairs; 0.0 for none. A NaN anywhere makes the result
// NaN, so a check that met a NaN can never pass.
PyResult max_rel_diff(const PyValue& pairs);
double max_rel_diff(std::initializer_list<std::pair<double, double>> pairs);
// Whether every float value of a result dict is finite: an answer with an infinite or NaN
// output fails its check, whatever the check compares.
bool outputs_finite(const PyValue& outputs);
// The largest of the values, NaN as soon as any of them is NaN (checks' own maxima).
double max_or_nan(std::initializer_list<double> xs);

}  // namespace ov
