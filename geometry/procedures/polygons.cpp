// Polygons: area, convexity, lattice points, interior angles and centroid of a polygon given
// by its vertices, and the measures and angles of a regular polygon given by its side count.
//
// Index
// [SECTION] polygon_area
// [SECTION] polygon_is_convex
// [SECTION] pick_lattice_points
// [SECTION] polygon_interior_angles
// [SECTION] polygon_centroid
// [SECTION] Shared: the side count
// [SECTION] regular_polygon_measures
// [SECTION] regular_polygon_angles
// [SECTION] Rows
//
// Vertex lists are validated by validate_polygon (geometry/internal/polygon.h); decisions are exact,
// measures are doubles in the order the formulas are written. Work steps are counted as the
// runtime would count the same operations (+, -, *, /, <, <=).
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "geometry/internal/helpers.h"
#include "geometry/internal/polygon.h"
#include "geometry/internal/procedure_rows.h"
#include "geometry/internal/protocol.h"
#include "runtime/pybuiltin.h"

namespace ov {

namespace {

PyExpected<std::vector<Pt>> points_of(const PyValue& dict) {
  OV_TRY(points, dict_get(dict, "points"));
  return parse_points(points, "points", 3, std::nullopt);
}

// A validated polygon from the `points` input.
PyExpected<std::vector<Pt>> polygon_of(const PyValue& points) {
  OV_TRY(pts, parse_points(points, "points", 3, std::nullopt));
  OV_TRY_OK(validate_polygon(pts, "points"));
  return pts;
}

// =========================================================================================
// [SECTION] polygon_area
// =========================================================================================

PyResult polygon_area(const PyValue& points_) {
  OV_TRY(pts, polygon_of(points_));
  // The area and the perimeter of the decimals, as written: a nearly flat polygon cancels its
  // area (a sliver of area 2.3e-6 among vertices near 100 was shown 1.6e-7 off of itself), and
  // both outputs describe the one polygon.
  OV_TRY(s, area_of_decimals(pts));
  OV_TRY(perimeter, perimeter_of_decimals(pts));
  OV_TRY_OK(charge_steps(1));
  // An area below the doubles' normal range (a square of side 1e-305) is refused as out of
  // range, never shown as 0 with an orientation read from it.
  OV_TRY(area, normal_measure(std::fabs(s)));
  return result_dict({{"area", f(area)},
                      {"perimeter", f(perimeter)},
                      {"orientation", py_str_from(0 < s ? "counterclockwise" : "clockwise")}});
}

// The area by the trapezoid rule, relative to itself however thin the polygon; the perimeter
// of the decimals, relative to itself; the orientation from the trapezoid area's sign. All in the polygon's
// own units (see Frame), relative to the figure alone: a polygon at 1e-305 is judged as
// strictly as one at 1. Where the decimals' distance from their doubles and the cancelling
// trapezoids may reach 1e-11 of the area, the exact area of the decimals stands in.
PyResult check_polygon_area(const PyValue& in, const PyValue& out) {
  OV_TRY(pts, points_of(in));
  const size_t n = pts.size();
  const Frame fr = frame_of(pts, pts[0]);
  constexpr double u = 0x1p-53;
  // Each local coordinate lies within fr.reading of its decimal's (see Frame::reading).
  std::vector<double> trapezoids(n);
  double bound = 0.0;
  for (size_t i = 0; i < n; i++) {
    const Pt P = pts[i], Q = pts[(i + 1) % n];
    const Pt p = fr.local(P), q = fr.local(Q);
    const double dx = q.x - p.x, sy = p.y + q.y;
    trapezoids[i] = dx * sy;
    const double edx = fr.reading(P.x, p.x) + fr.reading(Q.x, q.x) + u * std::fabs(dx);
    const double esy = fr.reading(P.y, p.y) + fr.reading(Q.y, q.y) + u * std::fabs(sy);
    bound += std::fabs(dx) * esy + std::fabs(sy) * edx + edx * esy + u * std::fabs(trapezoids[i]) + 0x1p-1070;
  }
  OV_TRY(tsum, math_fsum(trapezoids));
  const double A = -tsum / 2;
  OV_TRY(area, dict_f64(out, "area"));
  double r_area = 0.0;
  bool counterclockwise = 0 < A;
  if (bound * (1 + 0x1p-40) + u * std::fabs(tsum) <= 1e-11 * std::fabs(tsum)) {
    OV_TRY(r, div_f64(std::fabs(fr.local_length(fr.local_length(area)) - std::fabs(A)), std::fabs(A)));
    r_area = r;
  } else {
    // The area exactly, compared in fractions: a polygon thin against its reach (a vertex at
    // 4e240 beside edges of 1e-214) has an area that in the frame's units lies below the
    // doubles, though in its own units it is an ordinary number.
    const Rational signed_exact = twice_area_exact(pts) / 2;
    const Rational exact = abs(signed_exact);
    counterclockwise = sgn(signed_exact) > 0;
    r_area = rational_to_f64(abs(to_fraction(std::fabs(area)) - exact) / exact);
  }
  // The perimeter of the decimals from the second vertex on (other roundings than the body's):
  // far from the origin the doubles' sides miss the decimals' by more than 1e-9 of them.
  std::vector<Pt> turned(pts.begin() + 1, pts.end());
  turned.push_back(pts[0]);
  OV_TRY(P, perimeter_of_decimals(turned));
  OV_TRY(perimeter, dict_f64(out, "perimeter"));
  const double r_perimeter = rel_err(perimeter, P);
  OV_TRY(orientation, dict_get(out, "orientation"));
  const double r_orientation =
      py_eq(orientation, py_str_from(counterclockwise ? "counterclockwise" : "clockwise")) ? 0.0 : 1.0;
  OV_TRY_OK(charge_steps(7 * n + 16));
  return f(max_or_nan({r_area, r_perimeter, r_orientation}));
}

// =========================================================================================
// [SECTION] polygon_is_convex
// =========================================================================================

// A simple polygon is convex exactly when it encloses as much as its convex hull.
PyResult check_polygon_is_convex(const PyValue& in, const PyValue& out) {
  OV_TRY(pts, points_of(in));
  OV_TRY(got, dict_get(out, "convex"));
  OV_TRY_OK(charge_steps(8 * pts.size()));
  const bool convex = abs(twice_area_exact(pts)) == abs(twice_area_exact(monotone_hull(pts)));
  return py_bool(py_eq(got, py_str_from(convex ? "yes" : "no")));
}

// =========================================================================================
// [SECTION] pick_lattice_points
// =========================================================================================

struct LatticePt {
  mpz_class x, y;
};

std::vector<LatticePt> lattice_of(std::span<const Pt> pts) {
  std::vector<LatticePt> out;
  out.reserve(pts.size());
  for (const Pt& p : pts) out.push_back({mpz_class(std::trunc(p.x)), mpz_class(std::trunc(p.y))});
  return out;
}

// A / 2 for an integer A, correctly rounded; Overflow when it is too large for a double.
PyExpected<double> half_of(const mpz_class& twice) {
  bool overflow = false;
  double h = rational_to_f64(Rational(twice, 2), &overflow);
  if (overflow) return unexpected(py_overflow());
  return h;
}

PyResult pick_lattice_points(const PyValue& points_) {
  OV_TRY(pts, parse_points(points_, "points", 3, std::nullopt));
  for (const Pt& p : pts)
    if (std::trunc(p.x) != p.x || std::trunc(p.y) != p.y)
      return unexpected(py_value_error("Pick's theorem needs integer (lattice) coordinates"));
  OV_TRY_OK(validate_polygon(pts, "points", Reading::Lattice));
  const std::vector<LatticePt> lat = lattice_of(pts);
  const size_t n = lat.size();
  mpz_class sum = 0, boundary = 0, g;
  for (size_t i = 0; i < n; i++) {
    const LatticePt &p = lat[i], &q = lat[(i + 1) % n];
    sum += p.x * q.y - q.x * p.y;
    mpz_class dx = abs(q.x - p.x), dy = abs(q.y - p.y);
    mpz_gcd(g.get_mpz_t(), dx.get_mpz_t(), dy.get_mpz_t());
    boundary += g;
  }
  const mpz_class twice = abs(sum);
  OV_TRY(area, half_of(twice));
  mpz_class interior;
  mpz_class numer = twice - boundary + 2;
  mpz_fdiv_q_ui(interior.get_mpz_t(), numer.get_mpz_t(), 2);
  OV_TRY_OK(charge_steps(10 * n + 4));
  return result_dict({{"area", f(area)},
                      {"boundary_points", py_int_from_bigint(boundary)},
                      {"interior_points", py_int_from_bigint(interior)}});
}

// The area by the trapezoid form; each edge's lattice points counted as the t in [0, g) at
// which t*dx and t*dy are both multiples of g, the larger extent: there are exactly
// gcd(|dx|, |dy|) of them, so the count is taken as that gcd rather than by trying each t
// (an edge a thousand billion long would take hours). Pick's theorem then gives the inside.
PyResult check_pick_lattice_points(const PyValue& in, const PyValue& out) {
  OV_TRY(pts, points_of(in));
  const std::vector<LatticePt> lat = lattice_of(pts);
  const size_t n = lat.size();
  mpz_class sum = 0, boundary = 0, g;
  for (size_t i = 0; i < n; i++) {
    const LatticePt &p = lat[i], &q = lat[(i + 1) % n];
    sum += (q.x - p.x) * (p.y + q.y);
    mpz_class dx = abs(q.x - p.x), dy = abs(q.y - p.y);
    mpz_gcd(g.get_mpz_t(), dx.get_mpz_t(), dy.get_mpz_t());
    boundary += g;
  }
  OV_TRY(area_c, half_of(abs(sum)));
  // Exactly: a vertex far away makes the area and half the boundary nearly equal (8.95e307
  // each about three points inside), and in doubles they cancel to nothing.
  const double interior_c = rational_to_f64(rational_make(abs(sum) - boundary + 2, 2));
  OV_TRY(area, dict_get(out, "area"));
  OV_TRY(b, dict_get(out, "boundary_points"));
  OV_TRY(inside, dict_get(out, "interior_points"));
  OV_TRY_OK(charge_steps(10 * n + 4));
  auto pair = [](PyValue got, PyValue want) { return py_tuple_from_vec({std::move(got), std::move(want)}); };
  return max_rel_diff(py_tuple_from_vec({pair(area, f(area_c)), pair(b, py_int_from_bigint(boundary)),
                                         pair(inside, f(interior_c))}));
}

// =========================================================================================
// [SECTION] polygon_interior_angles
// =========================================================================================

// The cross and dot products (a - b) x (c - b) and (a - b) . (c - b) of a vertex's edges in
// doubles, each with a bound on its distance from the same product of the typed decimals: every
// coordinate lies within half an ulp of its decimal (2^-1075 for a subnormal), then the
// differences', products' and sums' roundings. Far from the origin the doubles hold few of a
// small figure's digits: a triangle 1.6e-8 thin at 1e9, thin but real as typed, is straight in
// doubles. `usable` is false where the doubles cannot carry the products (an overflow, or
// products so small that their roundings leave the normal range).
struct EdgeProducts {
  double cross, dot;
  double cross_error, dot_error;
  bool usable;
};

EdgeProducts edge_products(Pt a, Pt b, Pt c) {
  constexpr double u = 0x1p-53, least = 0x1p-1074;
  const double px = a.x - b.x, py = a.y - b.y, qx = c.x - b.x, qy = c.y - b.y;
  const double t1 = px * qy, t2 = py * qx, d1 = px * qx, d2 = py * qy;
  const double cross = t1 - t2, dot = d1 + d2;
  auto reach = [](double v, double w, double diff) {
    return u * (std::fabs(v) + std::fabs(w) + std::fabs(diff)) + least;
  };
  const double epx = reach(a.x, b.x, px), epy = reach(a.y, b.y, py);
  const double eqx = reach(c.x, b.x, qx), eqy = reach(c.y, b.y, qy);
  auto product = [](double x, double ex, double y, double ey) {
    return ex * std::fabs(y) + std::fabs(x) * ey + ex * ey;
  };
  const double T = std::fabs(t1) + std::fabs(t2), S = std::fabs(d1) + std::fabs(d2);
  // The bounds' own roundings (a few parts in 2^53 of them) and what products below the normal
  // range lose (under 2^-1074 each) are the last factor and term.
  const double cross_error =
      (product(px, epx, qy, eqy) + product(py, epy, qx, eqx) + u * (T + std::fabs(cross))) * (1 + 0x1p-40) + 0x1p-1068;
  const double dot_error =
      (product(px, epx, qx, eqx) + product(py, epy, qy, eqy) + u * (S + std::fabs(dot))) * (1 + 0x1p-40) + 0x1p-1068;
  const bool usable = 0x1p-900 < T + S && T + S < 0x1p1000 && std::isfinite(cross_error + dot_error);
  return {cross, dot, cross_error, dot_error, usable};
}

// The edges of the vertex b exactly, from the typed decimals: (a - b) x (c - b) and
// (a - b) . (c - b).
std::pair<Rational, Rational> exact_edge_products(Pt a, Pt b, Pt c) {
  const std::array<Rational, 2> A = point2(a), B = point2(b), C = point2(c);
  const Rational px = A[0] - B[0], py = A[1] - B[1], qx = C[0] - B[0], qy = C[1] - B[1];
  return {px * qy - py * qx, px * qx + py * qy};
}

// The angle at b between the edges to a and to c, in degrees from 0 to 180, and the side c
// lies on seen along b - a: the sign of (a - b) x (c - b), both of the typed decimals. In
// doubles where their bound proves the side and the angle to 1e-11 of the value shown (the
// angle, or 360 less it at a reflex vertex of a polygon turning `turn`), else exactly, the
// ratio of the cross and dot products rounded once (a spike's angle and a nearly straight
// vertex's side cancel in doubles: a spike of 1.5e-9 degrees was off in its sixth digit, a
// vertex 4.5e-10 degrees past straight was not counted as reflex, and the angles of a
// triangle 1e-7 degrees thin at 1e9 were shown as 0, 0 and 180).
struct VertexAngle {
  double degrees;
  int side;
};

VertexAngle vertex_angle(Pt a, Pt b, Pt c, int turn) {
  const EdgeProducts e = edge_products(a, b, c);
  const double cross = std::fabs(e.cross), size = cross + std::fabs(e.dot);
  if (e.usable && e.cross_error < cross) {
    // The decimals' (dot, |cross|) lies within cross_error + dot_error of the doubles', at least
    // size / sqrt 2 from 0: its direction within the arcsine of their ratio r, below r (1 + r).
    const double r = 1.4142135623730951 * (e.cross_error + e.dot_error) / size * (1 + 0x1p-40);
    const double degrees = math_degrees(std::atan2(cross, e.dot));
    const int side = e.cross > 0 ? 1 : -1;
    const double shown = turn * side > 0 ? 360 - degrees : degrees;
    // atan2, the conversion and 360 less it round a few times, each within 2^-53 of its value.
    if (r < 0x1p-20 && math_degrees(r * (1 + r)) + 0x1p-49 * (degrees + shown) <= 1e-11 * shown) return {degrees, side};
  }
  const auto [C, D] = exact_edge_products(a, b, c);
  const int side = sgn(C);
  if (side == 0) return {sgn(D) < 0 ? 180.0 : 0.0, 0};
  const Rational absC = abs(C), absD = abs(D);
  const double t = absC <= absD ? std::atan2(rational_to_f64(absC / absD), sgn(D) > 0 ? 1.0 : -1.0)
                                : std::atan2(1.0, rational_to_f64(D / absC));
  return {math_degrees(t), side};
}

PyResult polygon_interior_angles(const PyValue& points_) {
  OV_TRY(pts, polygon_of(points_));
  const size_t n = pts.size();
  // The orientation is the sign of the decimals' area: the shoelace's where its bound proves it
  // (its sign bit: the area of a polygon at 1e-180 underflows to a signed zero).
  const BoundedArea est = shoelace_area_bounded(pts);
  const int s = est.relative_error < 0.5 ? (std::signbit(est.area) ? -1 : 1) : sgn(twice_area_exact(pts));
  std::vector<double> angles(n);
  int64_t reflex = 0;
  for (size_t i = 0; i < n; i++) {
    // Inside a counterclockwise polygon the next vertex lies clockwise of the edge back to the
    // previous one at a convex vertex: the opposite side is a reflex vertex, however close to
    // straight (its angle may round to 180).
    const VertexAngle v = vertex_angle(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n], s);
    const bool is_reflex = s * v.side > 0;
    // A spike below the normal doubles (1e-300 high on a side of 1) is refused as out of
    // range, never shown as a subnormal or 0.
    OV_TRY(angle, normal_measure(is_reflex ? 360 - v.degrees : v.degrees));
    angles[i] = round12_f64(angle);
    if (is_reflex) reflex++;
  }
  OV_TRY_OK(charge_steps(13 * n + 3));
  return result_dict({{"angles", py_list_from_floats(angles)},
                      {"angle_sum", f(static_cast<double>((static_cast<int64_t>(n) - 2) * 180))},
                      {"reflex_vertices", py_int(reflex)}});
}

// Whether the angle phi (degrees, 0 to 180) is the one between p = a - b and q = c - b of the
// typed decimals, whose cross and dot products are C and D: C cos phi - D sin phi is
// |p| |q| sin(theta - phi), so over (|C| + |D|) it bounds the angle's error in radians, here
// relative to `shown` (phi, or 360 - phi at a reflex vertex, whose twelve digits are all it
// carries); and C sin phi + D cos phi must be positive (phi is not theta's opposite). In
// doubles where the decimals' products are proved to move that residual by at most 1e-11 (a
// hundredth of what it may reach), else in fractions of the decimals and of the doubles of the
// cosine and the sine (far from the origin a thin triangle's doubles may even be straight).
double vertex_angle_residual(double phi, double shown, Pt a, Pt b, Pt c) {
  if (shown == 0) return 1.0;
  const double t = math_radians(phi), cs = std::cos(t), sn = std::sin(t);
  const double unit = math_radians(shown);
  const EdgeProducts e = edge_products(a, b, c);
  if (e.usable) {
    const double C = std::fabs(e.cross), D = e.dot, size = C + std::fabs(D);
    // The roundings of the cosine, the sine and the residual's own products lie far below this
    // slack, which also lets a shown angle's twelfth digit pass.
    const double slack = 0x1p-40 * size;
    // How far the decimals' residual lies from the doubles': their products' reach, and the
    // scale (|C| + |D|) moved by as much.
    const double reach = e.cross_error * std::fabs(cs) + e.dot_error * std::fabs(sn);
    const double moved = (e.cross_error + e.dot_error) / size;
    const double B = (reach / (size * unit) + moved) * (1 + 0x1p-40);
    const double along = C * sn + D * cs;
    if (B <= 1e-11 && along > slack + e.cross_error * std::fabs(sn) + e.dot_error * std::fabs(cs))
      return past_slack(std::fabs(C * cs - D * sn), slack) / (size * unit);
  }
  const auto [cross, D] = exact_edge_products(a, b, c);
  const Rational C = abs(cross);
  if (!(sgn(Rational(C * Rational(sn) + D * Rational(cs))) > 0)) return 1.0;
  if (sgn(C) == 0) return phi == 0 || phi == 180 ? 0.0 : 1.0;
  return rational_to_f64(abs(Rational(C * Rational(cs) - D * Rational(sn))) / ((C + abs(D)) * Rational(unit)));
}

// The lesser of two points by x, then y, of their typed decimals (doubles decide unless equal).
bool decimal_less(Pt p, Pt q) {
  auto less = [](double v, double w) { return v != w ? v < w : to_fraction(v) < to_fraction(w); };
  auto equal = [](double v, double w) { return v == w && to_fraction(v) == to_fraction(w); };
  return less(p.x, q.x) || (equal(p.x, q.x) && less(p.y, q.y));
}

// The list's length, reflex count and sum against the polygon, and each angle against the one
// between the vertex's two edges relative to itself (see vertex_angle_residual), on the side
// the polygon's orientation and the exact side of the vertex give. The orientation is the turn
// at the least vertex (x, then y), which a simple polygon takes convexly.
PyResult check_polygon_interior_angles(const PyValue& in, const PyValue& out) {
  OV_TRY(pts, points_of(in));
  const size_t n = pts.size();
  OV_TRY(list, dict_get(out, "angles"));
  OV_TRY(items, py_collect(list));
  if (items.size() != n) return f(1.0);
  std::vector<double> angles(n);
  for (size_t k = 0; k < n; k++) {
    OV_TRY(a, py_as_f64(items[k]));
    angles[k] = a;
  }
  const double want = static_cast<double>(static_cast<int64_t>(n) - 2) * 180.0;
  OV_TRY(sum_v, py_sum(list));
  OV_TRY(sum, py_as_f64(sum_v));
  OV_TRY(angle_sum, dict_f64(out, "angle_sum"));
  double residual = rel_diff(sum, want) + rel_diff(angle_sum, want);
  size_t least = 0;
  for (size_t k = 1; k < n; k++)
    if (decimal_less(pts[k], pts[least])) least = k;
  const int s = orient_sign(pts[(least + n - 1) % n], pts[least], pts[(least + 1) % n]);
  if (s == 0) return f(1.0);
  int64_t reflex = 0;
  for (size_t k = 0; k < n; k++) {
    const size_t prev = (k + n - 1) % n, next = (k + 1) % n;
    // The side of (a - b) x (c - b) of the decimals.
    const bool is_reflex = s * orient_sign(pts[k], pts[prev], pts[next]) > 0;
    if (is_reflex) reflex++;
    const double phi = is_reflex ? 360 - angles[k] : angles[k];
    if (!(0 <= phi && phi <= 180)) return f(1.0);
    residual = max_or_nan({residual, vertex_angle_residual(phi, angles[k], pts[prev], pts[k], pts[next])});
  }
  OV_TRY(reported_reflex, dict_get(out, "reflex_vertices"));
  if (!py_eq(reported_reflex, py_int(reflex))) return f(1.0);
  OV_TRY_OK(charge_steps(20 * n + 12));
  return f(residual);
}

// =========================================================================================
// [SECTION] polygon_centroid
// =========================================================================================

namespace {

// Twice the signed area and the first moments times six, (sum c_k, sum (x_k + x_k+1) c_k,
// sum (y_k + y_k+1) c_k) with c_k = x_k y_k+1 - x_k+1 y_k, exactly on the decimals: the
// centroid is (Mx, My) / (3 A2).
std::array<Rational, 3> exact_moments(std::span<const Pt> pts) {
  const size_t n = pts.size();
  std::vector<std::array<Rational, 2>> P(n);
  for (size_t i = 0; i < n; i++) P[i] = point2(pts[i]);
  std::array<Rational, 3> m;
  for (size_t i = 0; i < n; i++) {
    const auto& p = P[i];
    const auto& q = P[(i + 1) % n];
    const Rational c = p[0] * q[1] - q[0] * p[1];
    m[0] += c;
    m[1] += (p[0] + q[0]) * c;
    m[2] += (p[1] + q[1]) * c;
  }
  return m;
}

// Whether the doubles' shoelace of the polygon is as good as its decimals' (within 1e-11 of the
// area): a nearly flat polygon cancels its area and its moments alike.
bool moments_keep_digits(std::span<const Pt> pts) { return shoelace_area_bounded(pts).relative_error <= 1e-11; }

}  // namespace

PyResult polygon_centroid(const PyValue& points_) {
  OV_TRY(pts, polygon_of(points_));
  const size_t n = pts.size();
  OV_TRY_OK(charge_steps(12 * n + 8));
  if (!moments_keep_digits(pts)) {
    // Nearly flat (a triangle of area 1e-9 among vertices near 1 was withheld): the moments on
    // the decimals exactly, the centroid rounded once.
    const std::array<Rational, 3> m = exact_moments(pts);
    bool too_large = false;
    const double cx = rational_to_f64(m[1] / (3 * m[0]), &too_large);
    const double cy = rational_to_f64(m[2] / (3 * m[0]), &too_large);
    if (too_large) return unexpected(py_overflow());
    return result_dict({{"cx", f(cx + 0.0)}, {"cy", f(cy + 0.0)}});
  }
  // In the polygon's own units about its first vertex (see Frame): the products neither
  // overflow nor underflow, and far from the origin the edges keep their digits.
  const Frame fr = frame_of(pts, pts[0]);
  std::vector<Pt> t(n);
  for (size_t i = 0; i < n; i++) t[i] = fr.local(pts[i]);
  double A = 0.0, Sx = 0.0, Sy = 0.0;
  for (size_t i = 0; i < n; i++) {
    const Pt p = t[i], q = t[(i + 1) % n];
    const double c = p.x * q.y - q.x * p.y;
    A += c;
    Sx += (p.x + q.x) * c;
    Sy += (p.y + q.y) * c;
  }
  OV_TRY(cx, div_f64(Sx, 3 * A));
  OV_TRY(cy, div_f64(Sy, 3 * A));
  const Pt c = fr.global(Pt{cx, cy});
  return result_dict({{"cx", f(c.x)}, {"cy", f(c.y)}});
}

// The first moments of the region about the reported centroid vanish at the true one: their
// ratio to the area is the reported point's offset, taken relative to the polygon's reach
// from it. In the polygon's own units about the reported point (see Frame), so that a tiny
// polygon's products do not underflow, and less the reported point's own rounding. A nearly
// flat polygon cancels its moments in doubles: there they are taken exactly on the decimals.
PyResult check_polygon_centroid(const PyValue& in, const PyValue& out) {
  OV_TRY(pts, points_of(in));
  OV_TRY(gx, dict_f64(out, "cx"));
  OV_TRY(gy, dict_f64(out, "cy"));
  const size_t n = pts.size();
  const Pt G{gx, gy};
  const Frame fr = frame_of(pts, G);
  std::vector<Pt> t(n);
  double R = 0.0;
  for (size_t k = 0; k < n; k++) {
    t[k] = fr.local(pts[k]);
    double r = std::max(std::fabs(t[k].x), std::fabs(t[k].y));
    if (k == 0 || R < r) R = r;
  }
  OV_TRY_OK(charge_steps(22 * n + 4));
  double shift = 0.0, arithmetic = 0.0;
  bool exact = !moments_keep_digits(pts);
  if (!exact) {
    // With the rounding error bounds of these sums: each term's products and the frame's
    // subtraction cost a few ulps of the products' magnitudes, and each addition one more.
    double a = 0.0, mx = 0.0, my = 0.0, abs_a = 0.0, abs_mx = 0.0, abs_my = 0.0;
    for (size_t k = 0; k < n; k++) {
      const double x1 = t[k].x, y1 = t[k].y;
      const double x2 = t[(k + 1) % n].x, y2 = t[(k + 1) % n].y;
      const double c = (x1 * y2 - x2 * y1) / 2;
      const double ac = (std::fabs(x1 * y2) + std::fabs(x2 * y1)) / 2;
      a += c;
      mx += c * (x1 + x2) / 3;
      my += c * (y1 + y2) / 3;
      abs_a += ac;
      abs_mx += ac * (std::fabs(x1) + std::fabs(x2)) / 3;
      abs_my += ac * (std::fabs(y1) + std::fabs(y2)) / 3;
    }
    const double gamma = (static_cast<double>(n) + 8) * 0x1p-52;
    const double err_a = gamma * abs_a, err_m = gamma * std::max(abs_mx, abs_my);
    // About the reported point the area may cancel where about the first vertex it did not:
    // a vertex at -1.79e308 beside three near the origin drew those three onto one point, and
    // the area to 0. Then the moments exactly, as for a flat polygon.
    exact = !(std::fabs(a) > 1e-12 * (R * R)) || !(std::fabs(a) > 2 * err_a);
    if (!exact) {
      OV_TRY(s, div_f64(max_or_nan({std::fabs(mx), std::fabs(my)}), std::fabs(a)));
      // How far the moments' rounding may move the measured offset; a thin polygon with a far
      // vertex cancels its terms (the offset of a right centroid read 8e-9 of the reach).
      // Where that bound is not small against the reach the moments are taken exactly.
      arithmetic = (err_m + s * err_a) / (std::fabs(a) - err_a);
      exact = !(arithmetic <= 1e-12 * R);
      shift = s;
    }
  }
  if (exact) {
    const std::array<Rational, 3> m = exact_moments(pts);
    const double dx = rational_to_f64(m[1] / (3 * m[0]) - to_fraction(gx));
    const double dy = rational_to_f64(m[2] / (3 * m[0]) - to_fraction(gy));
    shift = fr.local_length(std::max(std::fabs(dx), std::fabs(dy)));
    arithmetic = 0.0;
  }
  OV_TRY(residual, div_f64(past_slack(shift, fr.local_length(point_rounding(G)) + arithmetic), R));
  return f(residual);
}

// =========================================================================================
// [SECTION] Shared: the side count
// =========================================================================================

// A whole float becomes its int; a float with a fraction is refused. Any other value passes.
PyResult whole_count(const PyValue& n) {
  if (!n.is_float()) return n;
  OV_TRY(m, py_int(n));
  if (!py_eq(n, m)) return unexpected(py_value_error("n must be a whole number"));
  return m;
}

// Refuses with `message` a count outside [lo, hi]; the count as a 64-bit int.
PyExpected<int64_t> count_in_range(const PyValue& n, int64_t lo, int64_t hi, std::string_view message) {
  OV_TRY(below, py_lt(n, py_int(lo)));
  if (below) return unexpected(py_value_error(message));
  OV_TRY(above, py_lt(py_int(hi), n));
  if (above) return unexpected(py_value_error(message));
  return py_as_i64(n);
}

// =========================================================================================
// [SECTION] regular_polygon_measures
// =========================================================================================

PyResult regular_polygon_measures(const PyValue& n_, const PyValue& side_) {
  OV_TRY(whole, whole_count(n_));
  OV_TRY(n, count_in_range(whole, 3, 200, "a regular polygon has between 3 and 200 sides here"));
  OV_TRY(s, require_positive(side_, "side"));
  const double nf = static_cast<double>(n);
  OV_TRY(apothem, div_f64(s, 2 * std::tan(PI / nf)));
  OV_TRY(circumradius, div_f64(s, 2 * std::sin(PI / nf)));
  OV_TRY_OK(charge_steps(10));
  // The half inside the product where n s a alone overflows (a triangle of side 1.6e154 has
  // an area of 1.06e308, and was refused as too large).
  const double twice = (nf * s) * apothem;
  OV_TRY(area, normal_measure(std::isinf(twice) ? scaled_product({nf, s, apothem, 0.5}) : twice / 2));
  return result_dict({{"area", f(area)},
                      {"perimeter", f(nf * s)},
                      {"apothem", f(apothem)},
                      {"circumradius", f(circumradius)}});
}

// The right triangle of apothem, half side and circumradius; the area as half the perimeter
// times the apothem; the perimeter as n sides; the side from the circumradius. Each relative
// to itself (a floor of 1 passed any polygon with sides below 1e-9), the lengths brought near
// 1 by one power of two m before squaring and the area by m^2.
PyResult check_regular_polygon_measures(const PyValue& in, const PyValue& out) {
  OV_TRY(n, dict_f64(in, "n"));
  OV_TRY(side, dict_f64(in, "side"));
  OV_TRY(apothem, dict_f64(out, "apothem"));
  OV_TRY(circumradius, dict_f64(out, "circumradius"));
  OV_TRY(area, dict_f64(out, "area"));
  OV_TRY(perimeter, dict_f64(out, "perimeter"));
  const double m = unit_scale(std::fmax(std::fabs(side), std::fabs(circumradius)));
  const double am = apothem * m, hm = (side / 2) * m, rm = circumradius * m;
  OV_TRY(pin, div_f64(PI, n));
  OV_TRY_OK(charge_steps(10 + 16));
  return f(max_rel_err({{am * am + hm * hm, rm * rm},
                        {(area * m) * m, ((perimeter * m) * am) / 2},
                        {perimeter, n * side},
                        {(circumradius * std::sin(pin)) * 2, side}}));
}

// =========================================================================================
// [SECTION] regular_polygon_angles
// =========================================================================================

PyResult regular_polygon_angles(const PyValue& n_) {
  OV_TRY(whole, whole_count(n_));
  OV_TRY(n, count_in_range(whole, 3, 1000, "a polygon has between 3 and 1000 sides here"));
  const double nf = static_cast<double>(n);
  OV_TRY_OK(charge_steps(8));
  return result_dict({{"interior_angle", f(static_cast<double>((n - 2) * 180) / nf)},
                      {"exterior_angle", f(360 / nf)},
                      {"interior_sum", f(static_cast<double>((n - 2) * 180))},
                      {"diagonals", py_int((n * (n - 3)) / 2)}});
}

// An interior and an exterior angle make a straight angle, the exterior angles one turn, the
// interior angles their sum; the diagonals are the vertex pairs less the sides.
PyResult check_regular_polygon_angles(const PyValue& in, const PyValue& out) {
  OV_TRY(n_in, dict_get(in, "n"));
  OV_TRY(n, dict_f64(in, "n"));
  OV_TRY(interior, dict_f64(out, "interior_angle"));
  OV_TRY(exterior, dict_f64(out, "exterior_angle"));
  OV_TRY(sum, dict_f64(out, "interior_sum"));
  OV_TRY(diagonals, dict_f64(out, "diagonals"));
  OV_TRY(m_v, py_int(n_in));
  OV_TRY(m, py_as_i64(m_v));
  const double pairs = static_cast<double>(m * (m - 1) / 2 - m);
  OV_TRY_OK(charge_steps(4 + 16));
  return f(max_rel_diff(
      {{interior + exterior, 180.0}, {exterior * n, 360.0}, {sum, interior * n}, {diagonals, pairs}}));
}

// =========================================================================================
// [SECTION] Rows
// =========================================================================================

constexpr ProcedureRow ROWS[] = {
    {"polygon_centroid", {ParamSpec::points("points")}, body<polygon_centroid>, check_polygon_centroid},
    {"polygon_interior_angles", {ParamSpec::points("points")}, body<polygon_interior_angles>, check_polygon_interior_angles},
    {"polygon_is_convex", {ParamSpec::points("points")}, body<polygon_is_convex>, check_polygon_is_convex},
    {"pick_lattice_points", {ParamSpec::points("points")}, body<pick_lattice_points>, check_pick_lattice_points},
    {"regular_polygon_angles", {"n"}, body<regular_polygon_angles>, check_regular_polygon_angles},
    {"polygon_area", {ParamSpec::points("points")}, body<polygon_area>, check_polygon_area},
    {"regular_polygon_measures", {"n", "side"}, body<regular_polygon_measures>, check_regular_polygon_measures},
};

}  // namespace

std::span<const ProcedureRow> polygons_rows() { return ROWS; }

}  // namespace ov
