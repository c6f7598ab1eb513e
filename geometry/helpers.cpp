// The shared helpers of the geometry procedures (see helpers.h).
#include "geometry/internal/helpers.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/decimal.h"
#include "base/fp.h"
#include "base/num.h"
#include "base/typed_decimal.h"
#include "runtime/pyfrac.h"
#include "runtime/pymath.h"

namespace ov {

namespace {

PyError finite_refusal(std::string_view name) {
  std::string m(name);
  m += " must be a finite number";
  return py_value_error(m);
}

// math.hypot / math.dist over magnitudes v[0..n): the runtime's scaled, corrected norm, so
// the result is within one rounding of the true norm and never overflows early.
double norm_of(double* v, size_t n) {
  double max = 0.0;
  bool found_nan = false;
  for (size_t i = 0; i < n; i++) {
    found_nan |= std::isnan(v[i]);
    if (v[i] > max) max = v[i];
  }
  return vector_norm(std::span<double>(v, n), max, found_nan);
}

bool pt_less(const Pt& p, const Pt& q) { return p.x < q.x || (p.x == q.x && p.y < q.y); }

// The points, in order, less those proved strictly inside the quadrilateral of the leftmost,
// lowest, rightmost and highest points: none of those is a vertex of the hull or on its
// boundary, so the hull is the same without them, and a wide cloud sorts only its rim.
std::vector<Pt> outside_extreme_quadrilateral(std::span<const Pt> points) {
  if (points.size() < 16) return std::vector<Pt>(points.begin(), points.end());
  const std::array<Pt, 4> quad = extreme_quadrilateral(points);
  const QuadInterior inner(quad, max_magnitude(points));
  std::vector<Pt> out;
  out.reserve(points.size());
  for (const Pt& q : points)
    if (!inner.contains(q)) out.push_back(q);
  return out;
}

// One chain of the monotone hull: the points in the order `at` walks them (indices into the
// list of `orient`), each popping the points it leaves on a right turn or a straight line.
template <class At>
std::vector<size_t> hull_chain(ListOrientation& orient, size_t n, At at) {
  std::vector<size_t> chain;
  chain.reserve(n);
  for (size_t k = 0; k < n; k++) {
    const size_t p = at(k);
    while (chain.size() >= 2 && orient(chain[chain.size() - 2], chain.back(), p) <= 0) chain.pop_back();
    chain.push_back(p);
  }
  return chain;
}

}  // namespace

// ---- Work budget ----

PyStatus charge_steps(uint64_t n) {
  // At once, as n single steps would end: past the limit the count stops one beyond it.
  if (n == 0) return {};
  const uint64_t room = WORK_LIMIT >= WORK_STEPS ? WORK_LIMIT - WORK_STEPS : 0;
  if (n <= room) {
    WORK_STEPS += n;
    return {};
  }
  WORK_STEPS += room + 1;
  WORK_LIMIT_HIT = true;
  return unexpected(work_limit_error());
}

// ---- Rounding ----

double round12_f64(double x) {
  if (!std::isfinite(x)) return number_text_to_double(num_format_g(x, 12)) + 0.0;
  char buf[48];
  // A normal double whose shortest text has at most 12 significant digits is its own
  // rounding: that text lies on the 12-digit grid, far closer to the double than half a step.
  if (std::isnormal(x)) {
    const char* const end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific).ptr;
    int digits = 0;
    for (const char* p = buf; p < end && *p != 'e'; p++) digits += *p >= '0' && *p <= '9';
    if (digits <= 12) return x + 0.0;
  }
  // The 12 digits rounded from the exact value ('%.12g' writes the same number), read back.
  const char* const rounded = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 11).ptr;
  return decimal_to_double(std::string_view(buf, rounded - buf)) + 0.0;
}

PyResult round12(const PyValue& x) {
  if (!x.is_float() || !std::isfinite(x.float_value())) return x;
  double r = round12_f64(x.float_value());
  PyStatus s = count_work_step();  // the "+ 0.0"
  if (!s) return unexpected(s.error());
  return py_float(r);
}

// ---- Validation ----

PyExpected<double> float_of(const PyValue& x) {
  if (x.is_str()) {
    std::optional<double> d = parse_float_text(x.str());
    if (!d) return unexpected(py_value_error("could not convert string to float: " + py_repr(x)));
    return *d;
  }
  return py_as_f64(x);
}

PyExpected<double> require_finite(const PyValue& v, std::string_view name) {
  if (v.is_bool()) return unexpected(finite_refusal(name));
  if (!v.is_int() && !v.is_bigint() && !v.is_float()) return unexpected(finite_refusal(name));
  if (v.is_float()) {
    if (!std::isfinite(v.float_value())) return unexpected(finite_refusal(name));
    return v.float_value();
  }
  // An int is finite; a big int beyond the double range fails the conversion (Overflow).
  return py_as_f64(v);
}

PyExpected<double> require_positive(const PyValue& v, std::string_view name) {
  PyExpected<double> d = require_finite(v, name);
  if (!d) return d;
  PyStatus s = count_work_step();  // value <= 0
  if (!s) return unexpected(s.error());
  if (*d <= 0) {
    std::string m(name);
    m += " must be positive";
    return unexpected(py_value_error(m));
  }
  return d;
}

PyExpected<Line> require_line(const PyValue& a, const PyValue& b, const PyValue& c,
                              std::string_view name) {
  std::string n(name);
  PyExpected<double> fa = require_finite(a, n + " a");
  if (!fa) return unexpected(fa.error());
  PyExpected<double> fb = require_finite(b, n + " b");
  if (!fb) return unexpected(fb.error());
  PyExpected<double> fc = require_finite(c, n + " c");
  if (!fc) return unexpected(fc.error());
  if (*fa == 0 && *fb == 0)
    return unexpected(py_value_error(n + ": a and b must not both be 0 (a*x + b*y + c = 0 is not a line)"));
  return Line{*fa, *fb, *fc};
}

PyExpected<Plane> require_plane(const PyValue& a, const PyValue& b, const PyValue& c,
                                const PyValue& d, std::string_view name) {
  double v[4];
  const PyValue* in[4] = {&a, &b, &c, &d};
  for (int i = 0; i < 4; i++) {
    PyExpected<double> f = require_finite(*in[i], name);
    if (!f) return unexpected(f.error());
    v[i] = *f;
  }
  if (v[0] == 0 && v[1] == 0 && v[2] == 0) {
    std::string m(name);
    m += ": a, b, c must not all be 0";
    return unexpected(py_value_error(m));
  }
  return Plane{v[0], v[1], v[2], v[3]};
}

// ---- Point lists ----

namespace {

// Each item of a list (or of any iterable) as a finite double, in order, to `take`, once
// `reserve` has been told how many there are; the first item that is not one ends the walk
// with its error.
template <class Reserve, class Take>
PyStatus each_finite_number(const PyValue& values, std::string_view name, Reserve reserve, Take take) {
  std::vector<PyValue> collected;
  const std::vector<PyValue>* items;
  if (values.is_list()) {
    items = &values.items();
  } else {
    auto c = py_collect(values);
    if (!c) return unexpected(c.error());
    collected = std::move(*c);
    items = &collected;
  }
  reserve(items->size());
  for (const PyValue& it : *items) {
    double d;
    if (it.is_float()) {
      d = it.float_value();
    } else {
      PyExpected<double> f = float_of(it);
      if (!f) return unexpected(f.error());
      d = *f;
    }
    if (!std::isfinite(d)) return unexpected(finite_refusal(name));
    take(d);
  }
  return {};
}

}  // namespace

PyExpected<std::vector<double>> finite_numbers(const PyValue& values, std::string_view name) {
  std::vector<double> out;
  PyStatus st = each_finite_number(
      values, name, [&](size_t n) { out.reserve(n); }, [&](double d) { out.push_back(d); });
  if (!st) return unexpected(st.error());
  return out;
}

PyExpected<std::vector<Pt>> parse_points(const PyValue& values, std::string_view name,
                                         int64_t min_count, std::optional<int64_t> max_count) {
  // The numbers pair up as they are read: no list of them all is made first.
  std::vector<Pt> pts;
  double x = 0.0;
  bool have_x = false;
  PyStatus st = each_finite_number(
      values, name, [&](size_t n) { pts.reserve(n / 2); },
      [&](double d) {
        if (have_x) pts.push_back(Pt{x, d});
        else x = d;
        have_x = !have_x;
      });
  if (!st) return unexpected(st.error());
  if (have_x) {
    std::string m(name);
    m += ": give an x and a y for every point (an even count of numbers)";
    return unexpected(py_value_error(m));
  }
  int64_t n = static_cast<int64_t>(pts.size());
  if (n < min_count) {
    std::string m(name);
    m += ": needs at least " + std::to_string(min_count) + " points";
    return unexpected(py_value_error(m));
  }
  if (max_count && n > *max_count) {
    std::string m(name);
    m += ": allows at most " + std::to_string(*max_count) + " points";
    return unexpected(py_value_error(m));
  }
  return pts;
}

PyExpected<std::vector<Pt3>> parse_points3(const PyValue& values, std::string_view name, int64_t n) {
  auto nums = finite_numbers(values, name);
  if (!nums) return unexpected(nums.error());
  const std::vector<double>& v = *nums;
  if (static_cast<int64_t>(v.size()) != 3 * n) {
    std::string m(name);
    m += ": give exactly " + std::to_string(n) + " points of three coordinates";
    return unexpected(py_value_error(m));
  }
  std::vector<Pt3> pts;
  for (int64_t i = 0; i < n; i++) pts.push_back(Pt3{v[3 * i], v[3 * i + 1], v[3 * i + 2]});
  return pts;
}

PyExpected<std::vector<Pt>> parse_triangle(const PyValue& points) {
  auto pts = parse_points(points, "points", 3, 3);
  if (!pts) return pts;
  const std::vector<Pt>& p = *pts;
  if (orient_sign(p[0], p[1], p[2]) == 0)
    return unexpected(collinear_triangle());
  return pts;
}

PyError collinear_triangle() {
  return py_value_error("the three points are collinear: they do not form a triangle");
}

// ---- Orientation ----

std::optional<int> orient_sign_double(Pt o, Pt a, Pt b) {
  // Two equal points are collinear with any third: the filter cannot see that zero.
  if ((o.x == a.x && o.y == a.y) || (o.x == b.x && o.y == b.y) || (a.x == b.x && a.y == b.y)) return 0;
  double dx1 = a.x - o.x, dy1 = a.y - o.y, dx2 = b.x - o.x, dy2 = b.y - o.y;
  double p1 = dx1 * dy2, p2 = dy1 * dx2;
  double det = p1 - p2;
  // d1..d4 bound how far each exact difference lies from its double: half an ulp of each
  // coordinate (relative, or an absolute 2^-1075 for a subnormal, which the 2^-1073 term
  // covers: without it a subnormal y times a huge x could flip the sign) and the rounding of
  // the subtraction. The products' own roundings are the last term; the factor 4 covers the
  // rounding of the bound itself and 8 * DBL_MIN any product that underflowed.
  const double e = DBL_EPSILON, sub = 0x1p-1073;
  double d1 = e * (std::fabs(a.x) + std::fabs(o.x)) + sub, d2 = e * (std::fabs(a.y) + std::fabs(o.y)) + sub;
  double d3 = e * (std::fabs(b.x) + std::fabs(o.x)) + sub, d4 = e * (std::fabs(b.y) + std::fabs(o.y)) + sub;
  double bound = std::fabs(dx1) * d4 + std::fabs(dy2) * d1 + d1 * d4 + std::fabs(dy1) * d3 +
                 std::fabs(dx2) * d2 + d2 * d3 + 2 * e * (std::fabs(p1) + std::fabs(p2));
  bound = bound * 4 + 8 * DBL_MIN;
  if (std::isfinite(det) && std::isfinite(bound) && std::fabs(det) > bound) return det > 0 ? 1 : -1;
  return std::nullopt;
}

namespace {

// The exact sign where every coordinate is a whole number of magnitude at most 2^24, as
// typed points mostly are: such a double is its own decimal value, and the differences (below
// 2^25), their products (below 2^50) and the products' difference are exact in doubles.
// Collinear whole-number points, which the filter cannot settle, need no fractions then.
std::optional<int> orient_sign_small_integers(Pt o, Pt a, Pt b) {
  for (const double c : {o.x, o.y, a.x, a.y, b.x, b.y})
    if (!(std::fabs(c) <= 0x1p24) || c != std::trunc(c)) return std::nullopt;
  const double det = cross2(o, a, b);
  return (det > 0) - (det < 0);
}

// The sign where a coordinate was typed as a root and the bounds of the written values settle
// it (a difference that is exactly 0 is one: a point on a vertical edge whatever its height).
std::optional<int> orient_sign_bounded(Pt o, Pt a, Pt b) {
  const std::array<double, 6> c = {o.x, o.y, a.x, a.y, b.x, b.y};
  if (!takes_root(c, 0)) return std::nullopt;
  auto at = [](Pt p) { return std::array<BoundedDouble, 2>{bounded_written(p.x), bounded_written(p.y)}; };
  bounded_undecided() = false;
  const int s = sgn(cross_of(at(o), at(a), at(b)));
  const bool settled = !bounded_undecided();
  bounded_undecided() = false;
  return settled ? std::optional<int>(s) : std::nullopt;
}

}  // namespace

int orient_sign(Pt o, Pt a, Pt b) {
  if (std::optional<int> s = orient_sign_double(o, a, b)) return *s;
  if (std::optional<int> s = orient_sign_small_integers(o, a, b)) return *s;
  if (std::optional<int> s = orient_sign_bounded(o, a, b)) return *s;
  return sgn(_xcross(o, a, b));
}

const std::array<Rational, 2>& ListOrientation::exact(size_t k) {
  if (exact_.empty()) exact_.resize(points_.size());
  if (!exact_[k]) exact_[k] = point2(points_[k]);
  return *exact_[k];
}

ListOrientation::ListOrientation(std::span<const Pt> points)
    : points_(points), settled_(2 * cross_error_bound(max_magnitude(points))) {}

int ListOrientation::operator()(size_t o, size_t a, size_t b) {
  const double det = cross2(points_[o], points_[a], points_[b]);
  if (det > settled_) return 1;
  if (det < -settled_) return -1;
  if (std::optional<int> s = orient_sign_double(points_[o], points_[a], points_[b])) return *s;
  if (std::optional<int> s = orient_sign_small_integers(points_[o], points_[a], points_[b])) return *s;
  if (std::optional<int> s = orient_sign_bounded(points_[o], points_[a], points_[b])) return *s;
  return sgn(cross_of(exact(o), exact(a), exact(b)));
}

double cross2(Pt o, Pt a, Pt b) { return cross_of<double>({o.x, o.y}, {a.x, a.y}, {b.x, b.y}); }

bool small_wholes(std::span<const double> xs, int64_t* out) {
  const bool typed = any_typed_decimal();
  for (size_t i = 0; i < xs.size(); i++) {
    if (!(std::fabs(xs[i]) <= SMALL_WHOLE_LIMIT) || xs[i] != std::trunc(xs[i])) return false;
    // A whole double typed as a decimal that is not whole ("7.0000000000000000001"), or as a
    // root whose double is whole ("√(4.00000000000000000001)").
    if (typed && typed_otherwise(xs[i])) return false;
    out[i] = static_cast<int64_t>(xs[i]);
  }
  return true;
}

bool exact_quotient(Int128 n, Int128 d, double& out) {
  constexpr Int128 EXACT = Int128{1} << 53;
  if (n > EXACT || n < -EXACT || d > EXACT || d < -EXACT || d == 0) return false;
  out = static_cast<double>(static_cast<int64_t>(n)) / static_cast<double>(static_cast<int64_t>(d));
  return true;
}

bool nearest_quotient(const Rational& n, const Rational& d, double& out, bool* too_large) {
  out = rational_to_f64(Rational(n / d), too_large);
  return true;
}

bool nearest_quotient(const Ball& n, const Ball& d, double& out, bool* too_large) {
  out = rational_to_f64(settled(n / d), too_large);
  return true;
}

bool nearest_scaled_quotient(const Ball& n, const Ball& d, int e, double& out) {
  return nearest_scaled_quotient(settled(n / d), Rational(1), e, out);
}

bool root_of_quotient(const Ball& n, const Ball& d, double& out, bool* too_large) {
  out = rational_sqrt_to_f64(settled(n / d), too_large);
  return true;
}

bool nearest_scaled_quotient(const Rational& n, const Rational& d, int e, double& out) {
  out = rational_to_f64(rational_ldexp(n / d, e));
  return true;
}

namespace {

// The first root that to_fraction met in the procedure running on this thread, and the first
// that ball_written read.
thread_local std::optional<std::string> first_root_met;
thread_local std::optional<std::string> first_root_in_ball;
thread_local bool roots_near = false;  // a check is running: RootsNearInCheck

// sgn(square) sqrt(|square|) within 2^-300 of itself: m / 2^P with m the whole root of
// |square| 4^P, P chosen so that m holds about 330 bits. |m - 2^P sqrt(k)| < 2 and m >= 2^329,
// so m / 2^P lies within 2^-328 of the root, relatively, as a share of itself.
const Rational ROOT_NEAR_BOUND(mpz_class(1), mpz_class(1) << 328);
Rational root_near(const Rational& square) {
  const Rational k = abs(square);
  if (sgn(k) == 0) return k;
  const long e = rational_exponent(k);
  const long P = 330 - (e >= 0 ? e / 2 : -((1 - e) / 2));
  mpz_class num = k.get_num(), den = k.get_den(), m;
  if (P >= 0) num <<= static_cast<mp_bitcnt_t>(2 * P);
  else den <<= static_cast<mp_bitcnt_t>(-2 * P);
  mpz_fdiv_q(m.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
  mpz_sqrt(m.get_mpz_t(), m.get_mpz_t());
  const Rational q = rational_ldexp(Rational(m), -P);
  return sgn(square) < 0 ? Rational(-q) : q;
}

}  // namespace

RootsNearInCheck::RootsNearInCheck() : outer_(roots_near) { roots_near = true; }
RootsNearInCheck::~RootsNearInCheck() { roots_near = outer_; }

std::optional<std::string> root_met() { return first_root_met; }
void forget_roots_met() {
  first_root_met.reset();
  first_root_in_ball.reset();
}

Ball ball_written(double x) {
  if (std::optional<TypedRoot> root = typed_root(x); root && root->readable) {
    if (!first_root_in_ball) first_root_in_ball = std::move(root->text);
    const Rational near = root_near(root->square);
    return Ball(near, ROOT_NEAR_BOUND * abs(near));
  }
  return Ball(to_fraction(x));
}

Ball ball_square(double x) { return Ball(written_square(x)); }

std::array<Ball, 3> ball_point3(Pt3 p) { return {ball_written(p.x), ball_written(p.y), ball_written(p.z)}; }

void note_root_undecided() {
  // A check compares within its tolerance: a root's bound decides nothing there.
  if (!roots_near && !first_root_met) first_root_met = first_root_in_ball;
}

std::string root_refusal(std::string_view root_text) {
  const std::string root(root_text);
  return "the answer turns on more digits of " + root +
         " than a double holds, and this capability decides it exactly only on decimals and fractions (write " + root +
         " as a decimal to decide on that decimal)";
}

Rational to_fraction(double x) {
  if (x == 0.0) return Rational(0);
  if (std::optional<TypedRoot> root = typed_root(x)) {
    if (roots_near && root->readable) return root_near(root->square);
    if (!first_root_met) first_root_met = std::move(root->text);
  } else if (std::optional<Rational> typed = typed_decimal(x)) {
    // An input typed with more digits than its shortest text is that decimal, in full; a
    // fraction is its rational.
    return std::move(*typed);
  }
  // An integral double below 2^53 is its own shortest decimal text: no text to read.
  if (std::fabs(x) < 9007199254740992.0 && x == std::trunc(x)) return rational_from_i64(static_cast<int64_t>(x));
  // The shortest decimal text of a finite double is always a valid literal.
  Expected<Rational, PyError> q = pyfrac_parse(num_repr(x));
  return q ? *q : Rational(0);
}

PyExpected<Rational> to_fraction(const PyValue& x) {
  if (x.is_float()) {
    double d = x.float_value();
    if (!std::isfinite(d))
      return unexpected(py_value_error("Invalid literal for Fraction: " + py_str_repr(num_repr(d))));
    return to_fraction(d);
  }
  if (x.is_small_int()) return rational_from_i64(x.int_value());
  if (x.is_bigint()) return Rational(x.bigint());
  if (x.is_fraction()) return x.fraction();
  if (x.is_str()) return pyfrac_parse(x.str());
  return unexpected(py_type_error("argument should be a string or a Rational instance"));
}

Rational written_square(double x) {
  if (std::optional<TypedRoot> root = typed_root(x); root && root->readable) return abs(root->square);
  const Rational q = to_fraction(x);
  return q * q;
}

bool takes_root(std::span<const double> written, unsigned squared) {
  if (!any_typed_decimal()) return false;
  for (size_t i = 0; i < written.size(); i++)
    if (!(squared >> i & 1) && typed_root(written[i])) return true;
  return false;
}

namespace {

// An exact value as a bounded double: exact where the double is that value.
BoundedDouble bounded_exact(const Rational& q) {
  const double x = rational_to_f64(q);
  return std::isfinite(x) && Rational(x) == q ? BoundedDouble(x) : BoundedDouble(rounded_once(x));
}

}  // namespace

BoundedDouble bounded_written(double x) {
  if (typed_root(x)) return BoundedDouble(typed(x));
  return bounded_exact(to_fraction(x));
}

BoundedDouble bounded_square(double x) {
  if (std::optional<TypedRoot> root = typed_root(x); root && root->readable) return bounded_exact(abs(root->square));
  const BoundedDouble w = bounded_written(x);
  return w * w;
}

int root_sum_sign(const Rational& X, const Rational& Y, const Rational& Z) {
  const Rational T = X + Y - Z;
  if (sgn(T) >= 0) return sgn(T) == 0 && (sgn(X) == 0 || sgn(Y) == 0) ? 0 : 1;
  return sgn(Rational(4 * X * Y - T * T));
}

Rational _xcross(Pt o, Pt a, Pt b) { return cross_of(point2(o), point2(a), point2(b)); }

std::array<Rational, 2> point2(Pt p) { return {to_fraction(p.x), to_fraction(p.y)}; }
std::array<Rational, 3> point3(Pt3 p) { return {to_fraction(p.x), to_fraction(p.y), to_fraction(p.z)}; }

std::optional<std::array<Rational, 2>> circumcentre_exact(const std::array<Rational, 2>& a,
                                                          const std::array<Rational, 2>& b,
                                                          const std::array<Rational, 2>& c) {
  const Rational ux = b[0] - a[0], uy = b[1] - a[1], vx = c[0] - a[0], vy = c[1] - a[1];
  const Rational d = 2 * (ux * vy - uy * vx);
  if (sgn(d) == 0) return std::nullopt;
  const Rational uu = ux * ux + uy * uy, vv = vx * vx + vy * vy;
  return std::array<Rational, 2>{a[0] + (vy * uu - uy * vv) / d, a[1] + (ux * vv - vx * uu) / d};
}

// ---- Vectors ----

double dot3(Pt3 u, Pt3 v) {
  double s = u.x * v.x + u.y * v.y;
  return s + u.z * v.z;
}
double norm3(Pt3 v) { return std::sqrt(dot3(v, v)); }
Pt3 cross3(Pt3 u, Pt3 v) {
  return Pt3{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}
Pt3 sub3(Pt3 u, Pt3 v) { return Pt3{u.x - v.x, u.y - v.y, u.z - v.z}; }

PyExpected<double> max_abs_coord(std::span<const Pt> points) {
  if (points.empty()) return unexpected(py_value_error(pymsg::MAX_EMPTY));
  // One comparison within each point and one between points' maxima.
  PyStatus st = charge_steps(2 * points.size() - 1);
  if (!st) return unexpected(st.error());
  double best = 0.0;
  bool first = true;
  for (const Pt& p : points) {
    double ax = std::fabs(p.x), ay = std::fabs(p.y);
    double m = ax < ay ? ay : ax;
    if (first || best < m) best = m;
    first = false;
  }
  return best;
}

PyExpected<double> snap_zero(double v, double scale) {
  double a = std::fabs(v);
  // Relative to the figure's size alone: a figure of size 1e-14 has no coordinate that is
  // negligible at 1e-13 absolute (the scale NaN, which no finite figure has, reads as 1).
  double m = std::isnan(scale) ? 1.0 : scale;
  double t = 1e-13 * m;
  bool snaps = a <= t;
  PyStatus st = charge_steps(snaps ? 3 : 4);  // max, *, <=, and the + 0.0
  if (!st) return unexpected(st.error());
  if (snaps) return 0.0;
  return v + 0.0;
}

// ---- Polygons ----

PyExpected<double> polygon_area_signed(std::span<const Pt> points) {
  size_t n = points.size();
  PyStatus st = charge_steps(3 * n + 1);
  if (!st) return unexpected(st.error());
  std::vector<double> terms(n);
  for (size_t i = 0; i < n; i++) {
    size_t j = (i + 1) % n;
    double p1 = points[i].x * points[j].y;
    double p2 = points[j].x * points[i].y;
    terms[i] = p1 - p2;
  }
  PyExpected<double> s = math_fsum(terms);
  if (!s) return s;
  return *s / 2;
}

PyExpected<double> path_length(std::span<const Pt> points, bool closed) {
  size_t n = points.size();
  if (!closed) {
    PyStatus st = charge_steps(1);  // n - 1
    if (!st) return unexpected(st.error());
  }
  if (n == 0) return 0.0;
  size_t m = closed ? n : n - 1;
  std::vector<double> d(m);
  for (size_t i = 0; i < m; i++) d[i] = math_dist2(points[i], points[(i + 1) % n]);
  return math_fsum(d);
}

double max_magnitude(std::span<const Pt> points) {
  double M = 0.0;
  for (const Pt& p : points) M = std::max({M, std::fabs(p.x), std::fabs(p.y)});
  return M;
}

std::array<Pt, 4> extreme_quadrilateral(std::span<const Pt> points) {
  Pt left = points[0], low = points[0], right = points[0], high = points[0];
  for (const Pt& p : points) {
    if (p.x < left.x) left = p;
    if (p.y < low.y) low = p;
    if (p.x > right.x) right = p;
    if (p.y > high.y) high = p;
  }
  return {left, low, right, high};
}

double cross_error_bound(double M) {
  return M <= 0x1p400 && M >= 0x1p-400 ? 64 * (DBL_EPSILON / 2) * M * M : INFINITY;
}

QuadInterior::QuadInterior(const std::array<Pt, 4>& quad, double M) : quad_(quad), limit_(2 * cross_error_bound(M)) {}

bool QuadInterior::contains(Pt q) const {
  bool inside = true;
  for (int k = 0; k < 4; k++) {
    const Pt P = quad_[k], Q = quad_[(k + 1) % 4];
    inside &= (Q.x - P.x) * (q.y - P.y) - (Q.y - P.y) * (q.x - P.x) > limit_;
  }
  return inside;
}

std::vector<Pt> monotone_hull(std::span<const Pt> points) {
  std::vector<Pt> pts = outside_extreme_quadrilateral(points);
  if (pts.size() <= 32) {
    // A few points: sorted in place by insertion, stable as stable_sort is, with no buffer.
    for (size_t k = 1; k < pts.size(); k++) {
      const Pt p = pts[k];
      size_t j = k;
      for (; j > 0 && pt_less(p, pts[j - 1]); j--) pts[j] = pts[j - 1];
      pts[j] = p;
    }
  } else {
    std::stable_sort(pts.begin(), pts.end(), [](const Pt& p, const Pt& q) { return pt_less(p, q); });
  }
  // sorted(set(points)): of equal points the first in input order stays.
  std::vector<Pt> distinct;
  for (const Pt& p : pts)
    if (distinct.empty() || !(distinct.back().x == p.x && distinct.back().y == p.y)) distinct.push_back(p);
  if (distinct.size() < 3) return distinct;
  const size_t n = distinct.size();
  ListOrientation orient(distinct);
  const std::vector<size_t> lower = hull_chain(orient, n, [](size_t k) { return k; });
  const std::vector<size_t> upper = hull_chain(orient, n, [n](size_t k) { return n - 1 - k; });
  std::vector<Pt> out;
  out.reserve(lower.size() + upper.size() - 2);
  for (size_t k = 0; k + 1 < lower.size(); k++) out.push_back(distinct[lower[k]]);
  for (size_t k = 0; k + 1 < upper.size(); k++) out.push_back(distinct[upper[k]]);
  return out;
}

// ---- Python math ----

double math_hypot2(double x, double y) { return vector_norm2(std::fabs(x), std::fabs(y)); }

double math_dist2(Pt p, Pt q) { return vector_norm2(std::fabs(p.x - q.x), std::fabs(p.y - q.y)); }

double math_dist3(Pt3 p, Pt3 q) {
  double v[3] = {std::fabs(p.x - q.x), std::fabs(p.y - q.y), std::fabs(p.z - q.z)};
  return norm_of(v, 3);
}

double math_degrees(double x) { return x * (180.0 / M_PI); }
double math_radians(double x) { return x * (M_PI / 180.0); }

namespace {
// (cos, sin) of rest + 90 quarter degrees for |rest| <= 45: the functions of the rest, each
// right relative to itself (the sine of a rest of 1e-12 degrees keeps its digits, where the
// cosine of 90.000000000001 degrees in radians would be the rounding of pi / 2 itself), turned
// by the whole quarter turns exactly.
std::pair<double, double> turned_cos_sin(double rest, int64_t quarter) {
  const double t = math_radians(rest);
  const double c = rest == 0 ? 1.0 : std::cos(t), s = rest == 0 ? 0.0 : std::sin(t);
  switch (((quarter % 4) + 4) % 4) {
    case 0: return {c, s};
    case 1: return {-s, c};
    case 2: return {-c, -s};
    default: return {s, -c};
  }
}
}  // namespace

std::pair<double, double> cos_sin_degrees(double angle) {
  // Both steps are exact: fmod takes the whole turns off, and the IEEE remainder by 90 is
  // always representable. The quotient of the remaining difference is a whole number in -4..4.
  const double turn = std::fmod(angle, 360.0);
  const double rest = std::remainder(turn, 90.0);
  return turned_cos_sin(rest + 0.0, static_cast<int64_t>((turn - rest) / 90.0));
}

std::pair<double, double> cos_sin_written_degrees(double degrees) { return cos_sin_degrees(ball_written(degrees)); }

std::pair<double, double> cos_sin_degrees(const Rational& r) {
  const mpz_class turns = rational_floor(Rational((r + 45) / 90));
  const double rest = rational_to_f64(r - Rational(turns) * 90);  // within 45: never beyond the doubles
  return turned_cos_sin(rest, static_cast<int64_t>(mpz_fdiv_ui(turns.get_mpz_t(), 4)));
}

std::pair<double, double> cos_sin_degrees(const Ball& r) {
  if (sgn(r.rad) == 0) return cos_sin_degrees(r.mid);
  // The quarter turns from the centre: a rest a hair beyond 45 degrees is as good.
  const mpz_class turns = rational_floor(Rational((r.mid + 45) / 90));
  const double rest = rational_to_f64(settled(r - Ball(Rational(turns) * 90)));
  return turned_cos_sin(rest, static_cast<int64_t>(mpz_fdiv_ui(turns.get_mpz_t(), 4)));
}

PyExpected<double> div_f64(double a, double b) {
  if (b == 0.0) return unexpected(py_zero_division());
  return a / b;
}

PyExpected<double> square_f64(double x) {
  double r = x * x;
  if (std::isinf(r) && std::isfinite(x)) return unexpected(py_overflow());
  return r;
}

PyExpected<double> pow_f64(double x, double e) {
  const double r = fp_pow(x, e);
  if (std::isinf(r) && std::isfinite(x)) return unexpected(py_overflow());
  return r;
}

double round9(double x) {
  if (!std::isfinite(x)) return x;
  // From 2^23 up the doubles are more than 1e-9 apart: the 9-decimal value lies within half a
  // step of x and reads back as x.
  if (std::fabs(x) >= 0x1p23) return x;
  // Below it, a shortest text with at most 9 decimals is on the 9-decimal grid and closer to x
  // than half a grid step: it is the rounding, and it reads back as x.
  char buf[400];
  const char* const end = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific).ptr;
  int digits = 0, exp = 0;
  const char* p = buf;
  for (; *p != 'e'; p++) digits += *p >= '0' && *p <= '9';
  std::from_chars(p + 1 + (p[1] == '+'), end, exp);
  if (digits - 1 - exp <= 9) return x;
  const char* const rounded = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, 9).ptr;
  return decimal_to_double(std::string_view(buf, rounded - buf));
}

// ---- Measures at every scale ----

double scaled_product(std::initializer_list<double> factors) {
  double m = 1.0;
  long e = 0;
  for (double x : factors) {
    int k = 0, j = 0;
    m = std::frexp(m * std::frexp(x, &k), &j);
    e += k + j;
  }
  // Beyond these the product is 0 or inf anyway; the clamp keeps the exponent an int.
  return std::ldexp(m, static_cast<int>(std::clamp(e, -4000L, 4000L)));
}

PyExpected<double> normal_measure(double v) {
  if (!(std::fabs(v) >= DBL_MIN) || std::isinf(v)) return unexpected(py_overflow());
  return v;
}

PyExpected<double> normal_measure_or_zero(double v) {
  if (v == 0) return v;
  return normal_measure(v);
}

ScaledSquares scaled_squares(double x, double y, double z, double also) {
  const double s = unit_scale(std::fmax(std::fmax(std::fabs(x), std::fabs(y)), std::fmax(std::fabs(z), std::fabs(also))));
  x *= s, y *= s, z *= s, also *= s;
  return {x * x, y * y, z * z, also * also};
}

// ---- Quadrature for checks ----

std::vector<double> graded_panels(double lo, double hi, double kink, double width) {
  if (!(width > 0)) width = hi - lo;  // no bend: one panel each side
  std::vector<double> below, ends;
  for (double step = width; kink - step > lo; step *= 2) below.push_back(kink - step);
  if (kink > lo) ends.push_back(lo);
  ends.insert(ends.end(), below.rbegin(), below.rend());
  ends.push_back(kink);
  for (double step = width; kink + step < hi; step *= 2) ends.push_back(kink + step);
  if (kink < hi) ends.push_back(hi);
  return ends;
}

// ---- Check comparisons ----

double rel_diff(double a, double b) {
  double d = std::fabs(a - b);
  double aa = std::fabs(a), ab = std::fabs(b);
  double m = 1.0;
  if (m < aa) m = aa;
  if (m < ab) m = ab;
  return d / m;
}

PyResult rel_diff(const PyValue& a, const PyValue& b) {
  if (a.is_none() || b.is_none()) return py_float(a.is_none() && b.is_none() ? 0.0 : 1.0);
  if (a.is_float() && b.is_float()) {
    PyStatus s = charge_steps(4);  // -, two comparisons in max, /
    if (!s) return unexpected(s.error());
    return py_float(rel_diff(a.float_value(), b.float_value()));
  }
  PyResult d = py_sub(a, b);
  if (!d) return d;
  PyResult ad = py_abs(*d);
  if (!ad) return ad;
  PyResult aa = py_abs(a);
  if (!aa) return aa;
  PyResult ab = py_abs(b);
  if (!ab) return ab;
  PyValue cand[3] = {py_float(1.0), *aa, *ab};
  PyResult m = py_min_max(cand, true);
  if (!m) return m;
  return py_truediv(*ad, *m);
}

namespace {

// Python's max with one change: a NaN anywhere makes the result NaN.
double fold_max(double best, double next, bool first) {
  if (std::isnan(best) || std::isnan(next)) return NAN;
  if (first || best < next) return next;
  return best;
}

// The largest of diff(got, want) over the pairs (0.0 for none), NaN as soon as one is NaN.
double max_over_pairs(std::initializer_list<std::pair<double, double>> pairs, double (*diff)(double, double)) {
  double best = 0.0;
  bool first = true;
  for (const auto& [got, want] : pairs) {
    best = fold_max(best, diff(got, want), first);
    first = false;
  }
  return best;
}

}  // namespace

PyResult max_rel_diff(const PyValue& pairs) {
  std::vector<PyValue> collected;
  const std::vector<PyValue>* items;
  if (pairs.is_list()) {
    items = &pairs.items();
  } else {
    auto c = py_collect(pairs);
    if (!c) return unexpected(c.error());
    collected = std::move(*c);
    items = &collected;
  }
  std::vector<PyValue> diffs;
  for (size_t i = 0; i < items->size(); i++) {
    PyValue item = (*items)[i];
    auto parts = py_collect(item);
    if (!parts) return unexpected(parts.error());
    if (parts->size() != 2) return unexpected(py_value_error("unpack"));
    PyResult r = rel_diff((*parts)[0], (*parts)[1]);
    if (!r) return r;
    diffs.push_back(*r);
  }
  if (diffs.empty()) return py_float(0.0);
  PyValue best = diffs[0];
  bool nan = false;
  for (size_t i = 0; i < diffs.size(); i++) {
    const PyValue& d = diffs[i];
    if ((d.is_float() && std::isnan(d.float_value())) ||
        (d.is_complex() && (std::isnan(d.complex_value().re) || std::isnan(d.complex_value().im))))
      nan = true;
    if (i == 0) continue;
    Expected<bool, PyError> lt = py_lt(best, d);
    if (!lt) return unexpected(lt.error());
    if (*lt) best = d;
  }
  if (nan) return py_float(NAN);
  return best;
}

double max_rel_diff(std::initializer_list<std::pair<double, double>> pairs) {
  return max_over_pairs(pairs, rel_diff);
}

double rel_err(double a, double b) {
  const double m = std::fmax(std::fabs(a), std::fabs(b));
  if (std::isnan(a) || std::isnan(b)) return NAN;
  return m == 0 ? 0.0 : std::fabs(a - b) / m;
}

double max_rel_err(std::initializer_list<std::pair<double, double>> pairs) { return max_over_pairs(pairs, rel_err); }

bool outputs_finite(const PyValue& outputs) {
  if (!outputs.is_dict()) return true;
  for (const auto& kv : outputs.dict_items())
    if (kv.second.is_float() && !std::isfinite(kv.second.float_value())) return false;
  return true;
}

double max_or_nan(std::initializer_list<double> xs) {
  double best = 0.0;
  bool first = true;
  for (double x : xs) {
    best = fold_max(best, x, first);
    first = false;
  }
  return best;
}

double unit_scale(double size) {
  if (!(size > 0) || !std::isfinite(size)) return 1.0;
  int e = 0;
  std::frexp(size, &e);
  return std::ldexp(1.0, std::min(-e, 1023));  // a subnormal size: the largest power, not inf
}

Frame frame_of(std::span<const Pt> points, Pt origin, std::initializer_list<double> lengths) {
  Frame fr;
  double M = std::max(std::fabs(origin.x), std::fabs(origin.y));
  for (const Pt& p : points) M = std::max({M, std::fabs(p.x), std::fabs(p.y)});
  for (double l : lengths) M = std::max(M, std::fabs(l));
  fr.k0 = unit_scale(M);
  fr.o = Pt{origin.x * fr.k0, origin.y * fr.k0};
  double R = 0.0;
  for (const Pt& p : points) R = std::max({R, std::fabs(p.x * fr.k0 - fr.o.x), std::fabs(p.y * fr.k0 - fr.o.y)});
  for (double l : lengths) R = std::max(R, std::fabs(l) * fr.k0);
  fr.k1 = unit_scale(R);
  return fr;
}

double point_rounding(Pt p) { return std::max(std::fabs(p.x), std::fabs(p.y)) * 0x1p-52; }

}  // namespace ov
