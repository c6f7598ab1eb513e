// Computational geometry: hulls, proximity, point location, segment and polygon
// intersection, shape comparison, enclosing shapes and triangulation counts. One section per
// procedure: its compute body <id> and its check check_<id>; the rows at the end declare the
// procedures to `run`.
//
// Decisions of orientation, collinearity, concyclicity and location are exact on the written
// decimals (a double filter in front, the rational test behind it); lengths, areas and
// distances are doubles as the runtime computes them, except the smallest enclosing circle,
// which the doubles only find and which is made exactly from the points it rests on. Where a result is a value (a largest or
// smallest distance, an extent), a faster route that is certain to reach the same value
// replaces the exhaustive one: squared distances narrow the candidates, and only those are
// measured with the runtime's own distance. The work steps are charged as the exhaustive
// route would count them.
//
// [SECTION] Shared inner functions
// [SECTION] convex_hull
// [SECTION] farthest_pair
// [SECTION] closest_pair
// [SECTION] nearest_neighbor
// [SECTION] point_in_polygon
// [SECTION] point_segment_distance
// [SECTION] segment_intersection
// [SECTION] convex_polygon_intersection
// [SECTION] hausdorff_distance
// [SECTION] min_area_rectangle
// [SECTION] min_enclosing_circle
// [SECTION] delaunay_voronoi_counts
// [SECTION] Rows
#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "base/fp.h"
#include "geometry/internal/approx.h"
#include "geometry/internal/helpers.h"
#include "geometry/internal/polygon.h"
#include "geometry/internal/procedure_rows.h"
#include "geometry/internal/protocol.h"

namespace ov {

// The greatest point counts the procedures accept. The rows declare them too, so that a
// longer list is refused before its numbers are read.
constexpr int64_t HULL_MOST = 5000;
constexpr int64_t FARTHEST_MOST = 5000;
constexpr int64_t CLOSEST_MOST = 2000;
constexpr int64_t NEAREST_MOST = 100000;
constexpr int64_t HAUSDORFF_MOST = 1000;
constexpr int64_t RECTANGLE_MOST = 5000;
constexpr int64_t ENCLOSING_MOST = 2000;
constexpr int64_t DELAUNAY_MOST = 25;

// =========================================================================================
// [SECTION] Shared inner functions
// =========================================================================================

namespace {

PyError value_error(std::string_view text) { return py_value_error(text); }

// A point exactly, on its decimals.
using QPt = std::array<Rational, 2>;

// Half a unit in the 12th significant digit of v and one ulp (2^-1074 for a subnormal): how
// far a shown value may lie from the exact one by its own rounding (to the double, then to 12
// digits).
double shown_rounding(double v) {
  const double a = std::fabs(v);
  if (!(a > 0) || !std::isfinite(a)) return 0.0;
  return 0.5 * std::pow(10.0, std::floor(std::log10(a)) - 11) + a * 0x1p-52 + 0x1p-1074;
}

// Python's max(a, b) and min(a, b): the first argument unless the second is strictly
// beyond it (so a NaN second argument never wins).
double py_max2(double a, double b) { return b > a ? b : a; }
double py_min2(double a, double b) { return b < a ? b : a; }

// 1.0 while squares of magnitudes up to m stay well inside the double range; otherwise the
// power of two at or below m, by which coordinate differences are divided before they are
// squared. Dividing by a power of two is exact, so in the ordinary range nothing changes and
// beyond it the squares neither overflow (above about 1.34e154) nor underflow (below about
// 1.5e-162).
double pow2_scale(double m) {
  if (m == 0.0 || !std::isfinite(m) || (m >= 0x1p-480 && m <= 0x1p480)) return 1.0;
  int e = 0;
  std::frexp(m, &e);
  return std::ldexp(1.0, e - 1);
}

// max(max(xs) - min(xs), max(ys) - min(ys)): the largest coordinate difference of the set;
// the largest double where that difference itself overflows (points at -1e308 and 1e308), so
// that its scale still brings the set within reach.
double coord_extent(std::span<const Pt> pts) {
  if (pts.empty()) return 0.0;
  double x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
  for (const Pt& p : pts) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  const double extent = std::max(x1 - x0, y1 - y0);
  return std::isinf(extent) ? DBL_MAX : extent;
}

// p - q on the scale s: the difference of the halves on half the scale where the difference
// itself overflows (both exact, s being a power of two).
inline double scaled_diff(double p, double q, double s) {
  const double d = p - q;
  return std::isfinite(d) ? d / s : (p / 2 - q / 2) / (s / 2);
}

// The squared distance of two points on the scale s: ((p - q) / s)², products rather than
// Python's ** so that a pair far beyond the scale squares to inf instead of failing.
inline double scaled_sq(Pt p, Pt q, double s) {
  double dx = scaled_diff(p.x, q.x, s), dy = scaled_diff(p.y, q.y, s);
  return dx * dx + dy * dy;
}

// The points in structure-of-arrays form, for the pair loops.
struct Coords {
  std::vector<double> x, y;
  explicit Coords(std::span<const Pt> pts) {
    x.reserve(pts.size());
    y.reserve(pts.size());
    for (const Pt& p : pts) x.push_back(p.x), y.push_back(p.y);
  }
};

// ---- Pair loops ----
// The hot loops over pairs of points, four lanes at a time. Each lane computes exactly the
// scalar expression (no contraction, no reassociation of a sum), and only maxima and minima
// combine lanes, whose value does not depend on the order. Where the compiler can, the loops
// are built twice (OV_VECTOR_CLONES) and the processor picks the wider form when it runs.

typedef double v4d __attribute__((vector_size(32)));

// Four lanes pass by reference only: a four-lane value as an argument or a result would
// change the calling convention between the two builds of a loop.
inline v4d& load4(v4d& v, const double* p) {
  __builtin_memcpy(&v, p, sizeof v);
  return v;
}
inline double max4(const v4d& v) { return std::max(std::max(v[0], v[1]), std::max(v[2], v[3])); }
inline double min4(const v4d& v) { return std::min(std::min(v[0], v[1]), std::min(v[2], v[3])); }

// The largest (xi - x[j])² + (yi - y[j])² over j in [from, n); 0.0 for none.
OV_VECTOR_CLONES double max_sq_from(const double* x, const double* y, size_t from, size_t n, double xi, double yi) {
  v4d m = v4d{0.0, 0.0, 0.0, 0.0};
  const v4d vx = v4d{xi, xi, xi, xi}, vy = v4d{yi, yi, yi, yi};
  size_t j = from;
  for (; j + 4 <= n; j += 4) {
    v4d lx, ly;
    const v4d dx = vx - load4(lx, x + j), dy = vy - load4(ly, y + j);
    const v4d d = dx * dx + dy * dy;
    m = d > m ? d : m;
  }
  double best = max4(m);
  for (; j < n; j++) {
    const double dx = xi - x[j], dy = yi - y[j];
    const double d = dx * dx + dy * dy;
    best = d > best ? d : best;
  }
  return best;
}

// The least (xi - x[j])² + (yi - y[j])² over j in [from, n); inf for none.
OV_VECTOR_CLONES double min_sq_from(const double* x, const double* y, size_t from, size_t n, double xi, double yi) {
  v4d m = v4d{INFINITY, INFINITY, INFINITY, INFINITY};
  const v4d vx = v4d{xi, xi, xi, xi}, vy = v4d{yi, yi, yi, yi};
  size_t j = from;
  for (; j + 4 <= n; j += 4) {
    v4d lx, ly;
    const v4d dx = vx - load4(lx, x + j), dy = vy - load4(ly, y + j);
    const v4d d = dx * dx + dy * dy;
    m = d < m ? d : m;
  }
  double best = min4(m);
  for (; j < n; j++) {
    const double dx = xi - x[j], dy = yi - y[j];
    const double d = dx * dx + dy * dy;
    best = d < best ? d : best;
  }
  return best;
}

// The least non-zero max(|xi - x[j]|, |yi - y[j]|) over j in [from, n); inf for none.
OV_VECTOR_CLONES double min_gap_from(const double* x, const double* y, size_t from, size_t n, double xi, double yi) {
  v4d m = v4d{INFINITY, INFINITY, INFINITY, INFINITY};
  const v4d vx = v4d{xi, xi, xi, xi}, vy = v4d{yi, yi, yi, yi}, zero = v4d{0.0, 0.0, 0.0, 0.0}, inf = v4d{INFINITY, INFINITY, INFINITY, INFINITY};
  size_t j = from;
  for (; j + 4 <= n; j += 4) {
    v4d lx, ly;
    v4d ax = vx - load4(lx, x + j), ay = vy - load4(ly, y + j);
    ax = ax < zero ? -ax : ax;
    ay = ay < zero ? -ay : ay;
    v4d g = ay > ax ? ay : ax;
    g = g == zero ? inf : g;
    m = g < m ? g : m;
  }
  double best = min4(m);
  for (; j < n; j++) {
    const double g = std::max(std::fabs(xi - x[j]), std::fabs(yi - y[j]));
    if (g != 0 && g < best) best = g;
  }
  return best;
}

// The largest math.dist(p_i, p_j) over j in [from, n) among the j whose squared distance
// reaches `floor`; `best` when there is none.
OV_VECTOR_CLONES double max_dist_above(const double* x, const double* y, size_t from, size_t n, double xi, double yi,
                                   double floor, double best) {
  const v4d vx = v4d{xi, xi, xi, xi}, vy = v4d{yi, yi, yi, yi}, vf = v4d{floor, floor, floor, floor};
  size_t j = from;
  for (; j + 4 <= n; j += 4) {
    v4d lx, ly;
    const v4d dx = vx - load4(lx, x + j), dy = vy - load4(ly, y + j);
    const v4d d = dx * dx + dy * dy;
    const auto hit = d >= vf;
    if (!(hit[0] | hit[1] | hit[2] | hit[3])) continue;
    for (size_t k = 0; k < 4; k++)
      if (hit[k]) best = std::max(best, math_dist2(Pt{xi, yi}, Pt{x[j + k], y[j + k]}));
  }
  for (; j < n; j++) {
    const double dx = xi - x[j], dy = yi - y[j];
    if (dx * dx + dy * dy >= floor) best = std::max(best, math_dist2(Pt{xi, yi}, Pt{x[j], y[j]}));
  }
  return best;
}

// The extremes of x·ux + y·uy and (-x)·uy + y·ux (the body's projections) over all points.
struct Extents {
  double umin, umax, vmin, vmax;
};

OV_VECTOR_CLONES Extents projection_extents(const double* x, const double* y, size_t n, double ux, double uy) {
  v4d lo_u = v4d{INFINITY, INFINITY, INFINITY, INFINITY}, hi_u = v4d{-INFINITY, -INFINITY, -INFINITY, -INFINITY}, lo_v = lo_u, hi_v = hi_u;
  const v4d vux = v4d{ux, ux, ux, ux}, vuy = v4d{uy, uy, uy, uy};
  size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    v4d px, py;
    load4(px, x + k), load4(py, y + k);
    const v4d u = px * vux + py * vuy, v = (-px) * vuy + py * vux;
    lo_u = u < lo_u ? u : lo_u;
    hi_u = u > hi_u ? u : hi_u;
    lo_v = v < lo_v ? v : lo_v;
    hi_v = v > hi_v ? v : hi_v;
  }
  Extents e{min4(lo_u), max4(hi_u), min4(lo_v), max4(hi_v)};
  for (; k < n; k++) {
    const double u = x[k] * ux + y[k] * uy, v = (-x[k]) * uy + y[k] * ux;
    e.umin = std::min(e.umin, u), e.umax = std::max(e.umax, u);
    e.vmin = std::min(e.vmin, v), e.vmax = std::max(e.vmax, v);
  }
  return e;
}

// Python's == on points: by value, so 0.0 equals -0.0.
bool same_point(Pt a, Pt b) { return a.x == b.x && a.y == b.y; }
bool pt_before(Pt a, Pt b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }

// The points with later repeats removed, in first-occurrence order (Python's set() or
// dict.fromkeys on tuples), found by sorting positions instead of comparing every pair.
std::vector<Pt> distinct_points(std::span<const Pt> pts) {
  std::vector<uint32_t> order(pts.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return pt_before(pts[a], pts[b]); });
  std::vector<char> keep(pts.size(), 0);
  for (size_t k = 0; k < order.size(); k++)
    if (k == 0 || !same_point(pts[order[k - 1]], pts[order[k]])) keep[order[k]] = 1;
  std::vector<Pt> out;
  for (size_t k = 0; k < pts.size(); k++)
    if (keep[k]) out.push_back(pts[k]);
  return out;
}

// Points listed in an output (the hull, the points a circle rests on) read back: a list of
// two-number lists, else nothing.
std::optional<std::vector<Pt>> listed_points(const PyValue& list) {
  if (!list.is_list()) return std::nullopt;
  std::vector<Pt> out;
  for (const PyValue& item : list.items()) {
    if (!(item.is_list() || item.is_tuple()) || item.items().size() != 2) return std::nullopt;
    auto x = py_as_f64(item.items()[0]);
    auto y = py_as_f64(item.items()[1]);
    if (!x || !y || item.items()[0].is_str() || item.items()[1].is_str()) return std::nullopt;
    out.push_back(Pt{*x, *y});
  }
  return out;
}

// The points of a list by value (0.0 equal to -0.0), hashed: each point's first equal in the
// list, in constant time rather than by sorting.
class PointTable {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  explicit PointTable(std::span<const Pt> pts) : pts_(pts) {
    size_t cap = 16;
    while (cap < 2 * pts.size()) cap *= 2;
    slot_.assign(cap, kNone);
  }

  // The first point entered that equals pts[k], entering k when there is none (then k).
  uint32_t enter(uint32_t k) {
    size_t i = home(pts_[k]);
    for (; slot_[i] != kNone; i = (i + 1) & (slot_.size() - 1))
      if (same_point(pts_[slot_[i]], pts_[k])) return slot_[i];
    slot_[i] = k;
    return k;
  }

  // The point entered that equals p; kNone when there is none.
  uint32_t find(Pt p) const {
    for (size_t i = home(p); slot_[i] != kNone; i = (i + 1) & (slot_.size() - 1))
      if (same_point(pts_[slot_[i]], p)) return slot_[i];
    return kNone;
  }

 private:
  size_t home(Pt p) const {
    const uint64_t x = std::bit_cast<uint64_t>(p.x + 0.0), y = std::bit_cast<uint64_t>(p.y + 0.0);
    uint64_t mix = (x * 0x9e3779b97f4a7c15u) ^ (y + 0x632be59bd9b4e019u + (x >> 29));
    mix = (mix ^ (mix >> 31)) * 0xbf58476d1ce4e5b9u;
    return static_cast<size_t>(mix >> 17) & (slot_.size() - 1);
  }

  std::span<const Pt> pts_;
  std::vector<uint32_t> slot_;  // indices into pts_, kNone for an empty slot
};

// A list of [x, y] lists, as the hull output holds it.
PyValue point_list(std::span<const Pt> pts) {
  std::vector<PyValue> items;
  items.reserve(pts.size());
  for (const Pt& p : pts) items.push_back(py_list_from_vec({f(p.x), f(p.y)}));
  return py_list_from_vec(std::move(items));
}

PyExpected<std::vector<Pt>> input_points(const PyValue& inputs, std::string_view key, std::string_view name,
                                         int64_t least, std::optional<int64_t> most) {
  OV_TRY(v, dict_get(inputs, key));
  return parse_points(v, name, least, most);
}

}  // namespace

// =========================================================================================
// [SECTION] convex_hull
// =========================================================================================

namespace {

// Whether point q lies in the closed convex polygon whose vertices are the points H
// (counterclockwise, strict left turns), all indices into the list of `orient`, decided
// exactly: the wedge of the fan from H[0] that holds q, then that wedge's edge. The same
// verdict as testing q against every edge, in a logarithmic number of tests.
bool in_convex_polygon(ListOrientation& orient, std::span<const size_t> H, size_t q) {
  const size_t n = H.size();
  const size_t o = H[0];
  if (orient(o, H[1], q) < 0 || orient(o, H[n - 1], q) > 0) return false;
  size_t lo = 1, hi = n - 2;  // the last k with orient(o, H[k], q) >= 0 lies in [lo, hi]
  while (lo < hi) {
    size_t mid = (lo + hi + 1) / 2;
    if (orient(o, H[mid], q) >= 0) lo = mid;
    else hi = mid - 1;
  }
  return orient(H[lo], H[lo + 1], q) >= 0;
}

// Whether the fan from H[0] turns the same way throughout: then H winds once and the wedge
// test above decides containment.
bool winds_once(ListOrientation& orient, std::span<const size_t> H) {
  for (size_t k = 1; k + 1 < H.size(); k++)
    if (orient(H[0], H[k], H[k + 1]) <= 0) return false;
  return true;
}

}  // namespace

PyResult convex_hull(const PyValue& points) {
  OV_TRY(pts, parse_points(points, "points", 3, HULL_MOST));
  std::vector<Pt> hull = monotone_hull(pts);
  if (hull.size() < 3)
    return unexpected(value_error("all points are collinear (or fewer than 3 distinct): the hull has no area"));
  // The area and the perimeter of the decimals, as the hull is: a nearly flat hull cancels its
  // area, and far from the origin the doubles hold fewer digits than a small hull needs (a hull
  // of area 1e-3 at 1.7e11 was shown a third off). An area beyond the doubles is refused.
  OV_TRY(signed_area, area_of_decimals(hull));
  OV_TRY(area, normal_measure(std::fabs(signed_area)));
  OV_TRY(perimeter, perimeter_of_decimals(hull));
  return result_dict({{"hull", point_list(hull)},
                      {"n_vertices", py_int(static_cast<int64_t>(hull.size()))},
                      {"area", f(area)},
                      {"perimeter", f(perimeter)}});
}

PyResult check_convex_hull(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(pts, input_points(inputs, "points", "points", 3, HULL_MOST));
  OV_TRY(hull_v, dict_get(outputs, "hull"));
  std::optional<std::vector<Pt>> H = listed_points(hull_v);
  if (!H) return f(1.0);
  OV_TRY(nv, dict_get(outputs, "n_vertices"));
  if (!py_eq(py_int(static_cast<int64_t>(H->size())), nv) || H->size() < 3) return py_bool(false);
  const size_t n = H->size();
  // Every orientation below is on indices into the input points, so each point's exact
  // value is made at most once (a repeated point is tested again, to the same verdict). The
  // points are looked up among the hull's entries in a hash table, each entry's first equal
  // entry holding the later equal ones in a chain; nothing is sorted.
  PointTable table(*H);
  std::vector<uint32_t> next_equal(n, PointTable::kNone), last_equal(n);
  size_t distinct = 0;
  for (uint32_t i = 0; i < n; i++) {
    const uint32_t first = table.enter(i);
    last_equal[i] = i;
    if (first == i) {
      distinct++;
      continue;
    }
    next_equal[last_equal[first]] = i;
    last_equal[first] = i;
  }
  constexpr size_t kAbsent = SIZE_MAX;
  std::vector<size_t> h(n, kAbsent);
  std::vector<char> vertex(pts.size(), 0);
  for (size_t q = 0; q < pts.size(); q++) {
    // Every hull entry equal to the point: a repeated vertex is found too, and then fails
    // the turns below as it always did.
    for (uint32_t i = table.find(pts[q]); i != PointTable::kNone; i = next_equal[i]) {
      if (h[i] == kAbsent) h[i] = q;
      vertex[q] = 1;
    }
  }
  for (size_t i = 0; i < n; i++)
    if (h[i] == kAbsent) return py_bool(false);
  if (!same_point((*H)[0], *std::min_element(H->begin(), H->end(), pt_before))) return py_bool(false);
  ListOrientation orient(pts);
  for (size_t i = 0; i < n; i++)
    if (orient(h[i], h[(i + 1) % n], h[(i + 2) % n]) <= 0) return py_bool(false);
  // Every point in the closed hull: by the fan when the hull winds once (it always does for
  // a hull the body made; then its own vertices lie on it), else against every edge.
  const bool fan = winds_once(orient, h);
  // A point proved strictly inside the quadrilateral of the hull's extreme vertices lies in
  // the hull, once the hull is proved convex.
  const QuadInterior inner(extreme_quadrilateral(*H), max_magnitude(pts));
  for (size_t q = 0; q < pts.size(); q++) {
    if (fan) {
      if (!vertex[q] && !inner.contains(pts[q]) && !in_convex_polygon(orient, h, q)) return py_bool(false);
      continue;
    }
    for (size_t i = 0; i < n; i++)
      if (orient(h[i], h[(i + 1) % n], q) < 0) return py_bool(false);
  }
  // The distinct points: the hull's distinct vertices (every one among the points) and the
  // distinct points that are not vertices.
  std::vector<Pt> rest;
  for (size_t q = 0; q < pts.size(); q++)
    if (!vertex[q]) rest.push_back(pts[q]);
  PointTable rest_table(rest);
  for (uint32_t k = 0; k < rest.size(); k++) distinct += rest_table.enter(k) == k;
  OV_TRY_OK(charge_steps(8 * n * (distinct + 1)));
  OV_TRY(area, dict_f64(outputs, "area"));
  OV_TRY(perimeter, dict_f64(outputs, "perimeter"));
  // Both measured again from the hull's second vertex (other roundings), each relative to
  // itself: an area that cancels is held to its own 1e-9, on the decimals where the doubles'
  // bound does not reach that.
  std::vector<Pt> turned(H->begin() + 1, H->end());
  turned.push_back((*H)[0]);
  const BoundedArea est = shoelace_area_bounded(turned);
  double want_area = est.area;
  if (!(est.relative_error <= 1e-11)) want_area = rational_to_f64(twice_area_exact(turned) / 2);
  OV_TRY(want_perimeter, perimeter_of_decimals(turned));
  return f(max_rel_err({{area, std::fabs(want_area)}, {perimeter, want_perimeter}}));
}

// =========================================================================================
// [SECTION] farthest_pair
// =========================================================================================

namespace {

// The largest squared distance (on the scale s) from point i to the points after it.
double row_max_sq(const Coords& c, size_t i, double s) {
  if (s == 1.0) return max_sq_from(c.x.data(), c.y.data(), i + 1, c.x.size(), c.x[i], c.y[i]);
  double m = 0.0;
  for (size_t j = i + 1; j < c.x.size(); j++) m = std::max(m, scaled_sq(Pt{c.x[i], c.y[i]}, Pt{c.x[j], c.y[j]}, s));
  return m;
}

// max(math.dist(p, q) for every pair): the same value as measuring every pair, measuring
// only the pairs whose squared distance comes within rounding of the largest one.
double farthest_distance(std::span<const Pt> pts) {
  const size_t n = pts.size();
  const double s = pow2_scale(coord_extent(pts));
  Coords c(pts);
  std::vector<double> row(n, 0.0);
  double best_sq = 0.0;
  for (size_t i = 0; i + 1 < n; i++) best_sq = std::max(best_sq, row[i] = row_max_sq(c, i, s));
  double best = 0.0;
  if (s != 1.0 || best_sq < 0x1p-900) {
    // Squares out of the normal range: measure every pair.
    for (size_t i = 0; i + 1 < n; i++)
      for (size_t j = i + 1; j < n; j++) best = std::max(best, math_dist2(pts[i], pts[j]));
    return best;
  }
  // A squared distance is within a few units of 2^-53 of the square of math.dist's correctly
  // rounded norm: every pair that can reach the largest distance lies above this floor.
  const double floor_sq = best_sq * (1 - 1e-14);
  for (size_t i = 0; i + 1 < n; i++)
    if (row[i] >= floor_sq) best = max_dist_above(c.x.data(), c.y.data(), i + 1, n, c.x[i], c.y[i], floor_sq, best);
  return best;
}

// The largest squared distance over all pairs, on the scale s.
double max_pair_sq(std::span<const Pt> pts, double s) {
  Coords c(pts);
  double best = 0.0;
  for (size_t i = 0; i + 1 < pts.size(); i++) {
    double m = row_max_sq(c, i, s);
    if (std::isnan(m)) return m;
    best = m > best ? m : best;
  }
  return best;
}

}  // namespace

PyResult farthest_pair(const PyValue& points) {
  OV_TRY(pts, parse_points(points, "points", 2, FARTHEST_MOST));
  std::vector<Pt> cand = monotone_hull(pts);
  const uint64_t h = cand.size();
  OV_TRY_OK(charge_steps(h * (h - 1) / 2 + 1));  // one comparison per pair in max()
  return result_dict({{"distance", f(farthest_distance(cand))}});
}

PyResult check_farthest_pair(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(pts, input_points(inputs, "points", "points", 2, FARTHEST_MOST));
  const uint64_t n = pts.size();
  OV_TRY_OK(charge_steps(n * (n - 1) / 2 * 6));
  const double s = pow2_scale(coord_extent(pts));
  const double want = std::sqrt(max_pair_sq(pts, s)) * s;
  OV_TRY(got, dict_f64(outputs, "distance"));
  return f(std::fabs(got - want) / std::max(want, 1e-300));
}

// =========================================================================================
// [SECTION] closest_pair
// =========================================================================================

PyResult closest_pair(const PyValue& points) {
  OV_TRY(pts, parse_points(points, "points", 2, CLOSEST_MOST));
  std::stable_sort(pts.begin(), pts.end(), pt_before);
  double best = INFINITY;
  const size_t n = pts.size();
  uint64_t steps = 0;
  for (size_t i = 0; i < n; i++) {
    const double xi = pts[i].x, yi = pts[i].y;
    for (size_t j = i + 1; j < n; j++) {
      const double gap = pts[j].x - xi;
      steps += 2;
      if (best <= gap) break;
      const double dy = pts[j].y - yi;
      steps += 2;
      // math.hypot is never below the larger of |gap| and |dy|: a pair that far apart
      // cannot improve on best, and measuring it would change nothing.
      if (best <= std::fabs(dy)) continue;
      const double d = math_hypot2(gap, dy);
      if (d < best) best = d;
    }
  }
  OV_TRY_OK(charge_steps(steps));
  return result_dict({{"distance", f(best)}});
}

namespace {

// The least non-zero max(|dx|, |dy|) and the least squared distance on the scale that the
// former chooses, over every pair: what the check measures.
struct PairMinima {
  double least_gap, scale, least_sq;
};

PairMinima all_pair_minima(std::span<const Pt> pts) {
  const size_t n = pts.size();
  Coords c(pts);
  double least_gap = INFINITY;
  for (size_t i = 0; i + 1 < n; i++)
    least_gap = std::min(least_gap, min_gap_from(c.x.data(), c.y.data(), i + 1, n, c.x[i], c.y[i]));
  // The scale comes from the nearest pair's larger coordinate difference, so the square that
  // decides is measured right even far below the smallest normal square.
  const double s = std::isfinite(least_gap) ? pow2_scale(least_gap) : 1.0;
  double m = INFINITY;
  for (size_t i = 0; i + 1 < n; i++) {
    if (s == 1.0) {
      m = std::min(m, min_sq_from(c.x.data(), c.y.data(), i + 1, n, c.x[i], c.y[i]));
      continue;
    }
    for (size_t j = i + 1; j < n; j++) m = std::min(m, scaled_sq(pts[i], pts[j], s));
  }
  return PairMinima{least_gap, s, m};
}

// The same minima, from only the pairs within g of each other in both coordinates, found in a
// grid of cells 2g wide (such a pair lies in the same or a neighbouring cell however the
// divisions round). They are all the pairs' minima when the least distance found is clearly
// below g: every other pair is farther than g, and the least gap is at most the least
// distance. Nothing when that does not hold or the grid would be too fine.
std::optional<PairMinima> near_pair_minima(std::span<const Pt> pts, double g) {
  const size_t n = pts.size();
  if (!(g > 0) || !std::isfinite(g)) return std::nullopt;
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Pt& p : pts) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  const double cell = 2 * g;
  if (!((x1 - x0) / cell < 0x1p30 && (y1 - y0) / cell < 0x1p30)) return std::nullopt;
  struct Item {
    uint64_t key;
    uint32_t index;
  };
  auto cell_of = [&](Pt p) {
    return std::pair<uint64_t, uint64_t>{static_cast<uint64_t>((p.x - x0) / cell), static_cast<uint64_t>((p.y - y0) / cell)};
  };
  std::vector<Item> items(n);
  for (size_t i = 0; i < n; i++) {
    const auto [cx, cy] = cell_of(pts[i]);
    items[i] = Item{cx << 32 | cy, static_cast<uint32_t>(i)};
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key || (a.key == b.key && a.index < b.index); });
  // Every pair once: a point against the later points of its own cell and against every point
  // of the neighbouring cells that come after its cell in key order.
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  auto cell_range = [&](uint64_t key) {
    auto lo = std::lower_bound(items.begin(), items.end(), key, [](const Item& a, uint64_t k) { return a.key < k; });
    auto hi = lo;
    while (hi != items.end() && hi->key == key) ++hi;
    return std::pair{lo, hi};
  };
  for (size_t k = 0; k < n; k++) {
    const uint64_t cx = items[k].key >> 32, cy = items[k].key & 0xffffffffu;
    for (size_t j = k + 1; j < n && items[j].key == items[k].key; j++) pairs.push_back({items[k].index, items[j].index});
    const std::pair<int, int> after[4] = {{0, 1}, {1, -1}, {1, 0}, {1, 1}};
    for (const auto& [ox, oy] : after) {
      if (cy == 0 && oy < 0) continue;
      const uint64_t key = (cx + ox) << 32 | (cy + oy);
      for (auto [lo, hi] = cell_range(key); lo != hi; ++lo) pairs.push_back({items[k].index, lo->index});
    }
  }
  double least_gap = INFINITY;
  for (const auto& [i, j] : pairs) {
    const double gap = std::max(std::fabs(pts[i].x - pts[j].x), std::fabs(pts[i].y - pts[j].y));
    if (gap != 0 && gap < least_gap) least_gap = gap;
  }
  if (!std::isfinite(least_gap)) return std::nullopt;
  const double s = pow2_scale(least_gap);
  double m = INFINITY;
  for (const auto& [i, j] : pairs) m = std::min(m, scaled_sq(pts[i], pts[j], s));
  if (!(m > 0) || !(std::sqrt(m) * s <= g * (1 - 0x1p-20))) return std::nullopt;
  return PairMinima{least_gap, s, m};
}

}  // namespace

PyResult check_closest_pair(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(pts, input_points(inputs, "points", "points", 2, CLOSEST_MOST));
  const size_t n = pts.size();
  OV_TRY_OK(charge_steps(static_cast<uint64_t>(n) * (n - 1) / 2 * 6));
  OV_TRY(got, dict_f64(outputs, "distance"));
  // The pairs near the answered distance settle the minima when the answer is right; every
  // pair is measured otherwise (and for a repeated point, at distance 0).
  std::optional<PairMinima> near = near_pair_minima(pts, got * (1 + 0x1p-10));
  const PairMinima mins = near ? *near : all_pair_minima(pts);
  const double m = mins.least_sq;
  if (m == 0) return f(got == 0 ? 0.0 : 1.0);
  const double r = std::sqrt(m) * mins.scale;
  return f(std::fabs(got - r) / std::max(r, 1e-300));
}

// =========================================================================================
// [SECTION] nearest_neighbor
// =========================================================================================

namespace {

// (x - px)**2 + (y - py)**2 with Python's float power: a square beyond the double range is
// an Overflow error, not inf.
// The keys by which the points are ordered by their distance from q: the squared distances
// where every one of them is a normal double (or 0 for the point itself), as they always are
// for ordinary figures; otherwise (squares that overflow, or underflow to 0 or subnormals and
// so lose the order, as at 1e-300) the distances themselves, by hypot on the halved
// differences, which neither overflow nor underflow. `squares` tells which; the distance of
// key s is sqrt(s) or 2 s.
struct DistanceKeys {
  std::vector<double> keys;
  bool squares = true;
  double distance(size_t k) const { return squares ? std::sqrt(keys[k]) : 2 * keys[k]; }
};

DistanceKeys distance_keys(std::span<const Pt> pts, Pt q) {
  DistanceKeys out;
  out.keys.reserve(pts.size());
  for (const Pt& p : pts) {
    const double dx = p.x - q.x, dy = p.y - q.y;
    PyExpected<double> dx2 = square_f64(dx), dy2 = square_f64(dy);
    const double s = dx2 && dy2 ? *dx2 + *dy2 : INFINITY;
    if ((dx != 0 || dy != 0) && !(s >= DBL_MIN && s < INFINITY)) {
      out.squares = false;
      break;
    }
    out.keys.push_back(s);
  }
  if (out.squares) return out;
  out.keys.clear();
  for (const Pt& p : pts) out.keys.push_back(math_hypot2(p.x / 2 - q.x / 2, p.y / 2 - q.y / 2));
  return out;
}

// The nearest point, and its distance where the written values chose it (the doubles' own
// distance would mix two readings: seen from afar a double is a visible step from its decimal).
struct Nearest {
  size_t index = 0;
  std::optional<double> distance;
};

// The least of the squared distances from q of the points among `near`, the first of equals,
// over any number type; with BoundedDouble values, where the bounds settle every comparison.
template <class N>
std::pair<size_t, N> least_distance(std::span<const Pt> pts, Pt q, std::span<const size_t> near, N (*value)(double)) {
  const N qx = value(q.x), qy = value(q.y);
  size_t best = near[0];
  std::optional<N> least;
  for (size_t k : near) {
    const N dx = value(pts[k].x) - qx, dy = value(pts[k].y) - qy;
    N d = dx * dx + dy * dy;
    if (!least || d < *least) least = std::move(d), best = k;
  }
  return {best, std::move(*least)};
}

// The index of the point nearest q: the least key, where the keys within 1e-12 of it (equal
// keys, or squares too close for doubles to order: seen from 1e20, points a unit apart near the
// origin all had one key and the first was taken) are decided by the exact squared distances
// of the points' written values, the first of equals: a tie as written is a tie ((0.2, 0.1) and
// (0.2, 0.3) from (0.3, 0.2), which the doubles break), and the distance is the written values'
// too. A key's rounding is a few units in its last place, so the exactly nearest point is
// always among them.
Nearest nearest_index(const DistanceKeys& keys, std::span<const Pt> pts, Pt q) {
  size_t best = 0;
  for (size_t k = 1; k < pts.size(); k++)
    if (keys.keys[k] < keys.keys[best]) best = k;
  const double limit = keys.keys[best] * (1 + 1e-12);
  std::vector<size_t> near;
  for (size_t k = 0; k < pts.size(); k++)
    if (keys.keys[k] <= limit) near.push_back(k);
  if (near.size() == 1) return {best, std::nullopt};
  // A coordinate typed as a root is weighed on the bounds of the doubles first.
  std::vector<double> written = {q.x, q.y};
  for (size_t k : near) written.insert(written.end(), {pts[k].x, pts[k].y});
  if (takes_root(written, 0)) {
    bounded_undecided() = false;
    const auto [index, d2] = least_distance<BoundedDouble>(pts, q, near, bounded_written);
    const Approx distance = sqrt(d2.a);
    const bool settled = !bounded_undecided() && (settles_shown_digits(distance) || (distance.v == 0 && distance.e == 0));
    bounded_undecided() = false;
    if (settled) return {index, distance.v};
  }
  const auto [index, d2] = least_distance<Rational>(pts, q, near, to_fraction);
  return {index, rational_sqrt_to_f64(d2)};
}

}  // namespace

PyResult nearest_neighbor(const PyValue& px_, const PyValue& py_, const PyValue& points) {
  OV_TRY(px, require_finite(px_, "px"));
  OV_TRY(py, require_finite(py_, "py"));
  const Pt q{px, py};
  OV_TRY(pts, parse_points(points, "points", 1, NEAREST_MOST));
  OV_TRY_OK(charge_steps(pts.size() * 6));
  const DistanceKeys keys = distance_keys(pts, q);
  const Nearest nearest = nearest_index(keys, pts, q);
  const size_t best = nearest.index;
  OV_TRY(distance, normal_measure_or_zero(nearest.distance.value_or(math_dist2(q, pts[best]))));
  return result_dict({{"index", py_int(static_cast<int64_t>(best) + 1)},
                      {"distance", f(distance)},
                      {"nx", f(pts[best].x)},
                      {"ny", f(pts[best].y)}});
}

PyResult check_nearest_neighbor(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(px, dict_f64(inputs, "px"));
  OV_TRY(py, dict_f64(inputs, "py"));
  OV_TRY(pts, input_points(inputs, "points", "points", 1, NEAREST_MOST));
  OV_TRY(index_v, dict_get(outputs, "index"));
  OV_TRY(index, py_as_i64(index_v));
  const int64_t k = index - 1;
  if (!(0 <= k && k < static_cast<int64_t>(pts.size()))) return f(1.0);
  // The reported coordinates come rounded to 12 digits: they name point k when they are
  // that point's coordinates so rounded.
  OV_TRY(nx, dict_f64(outputs, "nx"));
  OV_TRY(ny, dict_f64(outputs, "ny"));
  if (nx != round12_f64(pts[k].x) || ny != round12_f64(pts[k].y)) return f(1.0);
  const Pt q{px, py};
  OV_TRY_OK(charge_steps(pts.size() * 7));
  const DistanceKeys keys = distance_keys(pts, q);
  const Nearest nearest = nearest_index(keys, pts, q);
  const size_t first = nearest.index;
  if (first != static_cast<size_t>(k)) return f(1.0);
  OV_TRY(got, dict_f64(outputs, "distance"));
  // Relative to the distance itself (a distance of 1e-300 is judged as strictly as one of 1).
  const double want = nearest.distance.value_or(keys.distance(first));
  if (want == 0) return f(got == 0 ? 0.0 : 1.0);
  return f(std::fabs(got - want) / want);
}

// =========================================================================================
// [SECTION] point_in_polygon
// =========================================================================================

PyResult point_in_polygon(const PyValue& px_, const PyValue& py_, const PyValue& points) {
  OV_TRY(pts, parse_points(points, "points", 3, std::nullopt));
  OV_TRY_OK(validate_polygon(pts, "points"));
  OV_TRY(px, require_finite(px_, "px"));
  OV_TRY(py, require_finite(py_, "py"));
  const Pt P{px, py};
  const size_t n = pts.size();
  for (size_t i = 0; i < n; i++)
    if (on_segment(P, pts[i], pts[(i + 1) % n])) return result_dict({{"location", py_str_from("boundary")}});
  // Even-odd crossings of the ray from P towards +x, on the exact values; an endpoint on the
  // ray's line counts as below it, so a horizontal edge never counts. Doubles order as their
  // decimal values do, so the straddle test needs no fractions; the crossing lies right of P
  // exactly when P lies left of the edge walked upwards, an exact orientation.
  bool inside = false;
  for (size_t i = 0; i < n; i++) {
    const Pt a = pts[i], b = pts[(i + 1) % n];
    if ((a.y > py) == (b.y > py)) continue;
    const int side = orient_sign(a, b, P);
    if (side != 0 && (side > 0) == (b.y > a.y)) inside = !inside;
  }
  OV_TRY_OK(charge_steps(n * 12));
  return result_dict({{"location", py_str_from(inside ? "inside" : "outside")}});
}

PyResult check_point_in_polygon(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(pts, input_points(inputs, "points", "points", 3, std::nullopt));
  OV_TRY(px, dict_f64(inputs, "px"));
  OV_TRY(py, dict_f64(inputs, "py"));
  OV_TRY(loc_v, dict_get(outputs, "location"));
  auto says = [&](std::string_view word) { return py_bool(loc_v.is_str() && loc_v.str() == word); };
  const size_t n = pts.size();
  const Pt P{px, py};
  bool boundary = false;
  for (size_t i = 0; i < n; i++) boundary |= on_segment(P, pts[i], pts[(i + 1) % n]);
  if (boundary) return says("boundary");
  // The winding number, on the exact values relative to the point: the signs of the
  // differences are those of the doubles' comparisons, the cross product's an exact orientation.
  int64_t wn = 0;
  for (size_t i = 0; i < n; i++) {
    const Pt a = pts[i], b = pts[(i + 1) % n];
    if (a.y <= py && b.y > py && orient_sign(P, a, b) > 0) wn++;
    else if (b.y <= py && a.y > py && orient_sign(P, a, b) < 0) wn--;
  }
  OV_TRY_OK(charge_steps(n * 14));
  return says(wn != 0 ? "inside" : "outside");
}

// =========================================================================================
// [SECTION] point_segment_distance
// =========================================================================================

namespace {

// The squared distance from p to the closed segment ab, exactly on the decimals: from the
// nearer end where the foot of the perpendicular falls outside the open segment, else from the
// line, (d x w)^2 / |d|^2. Written as the least of the candidates, not by the clamped parameter.
Rational segment_dist2_exact(const QPt& p, const QPt& a, const QPt& b) {
  const Rational dx = b[0] - a[0], dy = b[1] - a[1], wx = p[0] - a[0], wy = p[1] - a[1];
  const Rational along = wx * dx + wy * dy, dd = dx * dx + dy * dy;
  const Rational to_a = wx * wx + wy * wy;
  const Rational bx = p[0] - b[0], by = p[1] - b[1];
  const Rational to_b = bx * bx + by * by;
  Rational least = to_a < to_b ? to_a : to_b;
  if (sgn(along) > 0 && along < dd) {
    const Rational cr = dx * wy - dy * wx;
    const Rational to_line = cr * cr / dd;
    if (to_line < least) least = to_line;
  }
  return least;
}

// The parameter, the foot and the distance on the written values, each rounded once: the
// distance cancels where P lies near the segment's line or an end (in doubles a point 3.6e-13
// from an end was 1e-4 off, and one 1e-10 from a line at 1e6 a fifth off), and the foot and the
// distance come from the same reading. The foot is A (at 0), B (at 1) or the point (qx, qy) of
// the open segment, A + (along / |AB|^2) (B - A); the distance the root of d2 over its
// denominator (written_facts: values in the order px, py, x1, y1, x2, y2). Distinct doubles
// have distinct values, so |AB|^2 > 0.
struct SegmentFoot {
  int at = 2;
  double qx = 0.0, qy = 0.0, distance = 0.0;
  int d2_sign = 0;
  bool too_large = false;
};

template <class N>
std::optional<SegmentFoot> segment_foot(const std::array<N, 6>& v) {
  const auto& [px, py, ax, ay, bx, by] = v;
  const N dx = bx - ax, dy = by - ay, wx = px - ax, wy = py - ay;
  const N along = wx * dx + wy * dy, dd = dx * dx + dy * dy;
  SegmentFoot out;
  N d2, den = N(1);
  if (sgn(along) <= 0) {
    out.at = 0;
    d2 = wx * wx + wy * wy;
  } else if (along >= dd) {
    out.at = 1;
    const N ux = px - bx, uy = py - by;
    d2 = ux * ux + uy * uy;
  } else {
    if (!nearest_quotient(N(ax * dd + along * dx), dd, out.qx) || !nearest_quotient(N(ay * dd + along * dy), dd, out.qy))
      return std::nullopt;
    const N cr = dx * wy - dy * wx;
    d2 = cr * cr;
    den = dd;
  }
  out.d2_sign = sgn(d2);
  if (!root_of_quotient(d2, den, out.distance, &out.too_large)) return std::nullopt;
  return out;
}

}  // namespace

PyResult point_segment_distance(const PyValue& px, const PyValue& py, const PyValue& x1, const PyValue& y1,
                                const PyValue& x2, const PyValue& y2) {
  OV_TRY(Px, require_finite(px, "px"));
  OV_TRY(Py, require_finite(py, "py"));
  OV_TRY(Ax, require_finite(x1, "x1"));
  OV_TRY(Ay, require_finite(y1, "y1"));
  OV_TRY(Bx, require_finite(x2, "x2"));
  OV_TRY(By, require_finite(y2, "y2"));
  const Pt A{Ax, Ay}, B{Bx, By};
  if (same_point(A, B)) return unexpected(value_error("the segment's endpoints coincide"));
  OV_TRY_OK(charge_steps(14));
  const SegmentFoot foot = written_facts(std::array{Px, Py, Ax, Ay, Bx, By}, 0u,
                                         [](const auto& v) { return segment_foot(v); });
  const Pt Q = foot.at == 0 ? A : foot.at == 1 ? B : Pt{foot.qx, foot.qy};
  double distance = foot.distance;
  if (foot.too_large) return unexpected(py_overflow());
  // A distance below the normal doubles would be shown as a subnormal or 0 for a point off the
  // segment: refused as beyond the doubles.
  if (foot.d2_sign != 0) {
    OV_TRY(normal, normal_measure(distance));
    distance = normal;
  }
  return result_dict({{"distance", f(distance)}, {"qx", f(Q.x + 0.0)}, {"qy", f(Q.y + 0.0)}});
}

PyResult check_point_segment_distance(const PyValue& inputs, const PyValue& outputs) {
  double in[6];
  const char* names[6] = {"px", "py", "x1", "y1", "x2", "y2"};
  for (int k = 0; k < 6; k++) {
    OV_TRY(v, dict_f64(inputs, names[k]));
    in[k] = v;
  }
  const Pt P{in[0], in[1]}, A{in[2], in[3]}, B{in[4], in[5]};
  OV_TRY(qx, dict_f64(outputs, "qx"));
  OV_TRY(qy, dict_f64(outputs, "qy"));
  OV_TRY(distance, dict_f64(outputs, "distance"));
  const Pt Q{qx, qy};
  OV_TRY_OK(charge_steps(40));
  // The distance against the exact one of the decimals, relative to itself: a distance that
  // cancels is held to its own 1e-9, not to the figure's size.
  bool too_large = false;
  const QPt p = point2(P), a = point2(A), b = point2(B);
  const double exact = rational_sqrt_to_f64(segment_dist2_exact(p, a, b), &too_large);
  if (too_large) return f(1.0);
  double r = rel_err(distance, exact);
  // Products of coordinate differences are taken on a power-of-two scale of the data (1 in
  // the ordinary range), so they cannot overflow into a NaN that max() would drop.
  const Pt four[4] = {P, A, B, Q};
  const double s = pow2_scale(coord_extent(four));
  const double L = math_dist2(A, B);
  const double scale = py_max2(py_max2(1.0, L), math_dist2(P, A));
  const double ls = (L / s) * (scale / s);
  // Q is only as exact as the 12 digits shown, and the inputs' doubles only as exact as their
  // last place to their decimals: far from the origin either can exceed the tolerance (a foot
  // at 2.3e11 is shown 0.02 from its place), so each test of Q admits them (and no more).
  const double slack = std::max(shown_rounding(Q.x), shown_rounding(Q.y)) +
                       std::max({point_rounding(P), point_rounding(A), point_rounding(B)});
  const double ls_slack = slack / s * (L / s);
  const double cr = ((B.x - A.x) / s) * ((Q.y - A.y) / s) - ((B.y - A.y) / s) * ((Q.x - A.x) / s);
  r = py_max2(r, past_slack(std::fabs(cr), ls_slack) / ls +
                     past_slack((math_dist2(A, Q) + math_dist2(Q, B)) - L, 2 * slack) / scale);
  // The reported point is an endpoint when it equals that endpoint, or that endpoint rounded
  // to the 12 digits shown: a far endpoint's rounding alone can exceed the tolerance of the
  // other tests, so the outputs as computed are checked too and must be seen as the endpoint.
  auto is_endpoint = [&](Pt e) {
    return (Q.x == e.x && Q.y == e.y) || (Q.x == round12_f64(e.x) && Q.y == round12_f64(e.y));
  };
  const bool at_a = is_endpoint(A), at_b = is_endpoint(B);
  if (!at_a && !at_b) {
    const double dot = ((P.x - Q.x) / s) * ((B.x - A.x) / s) + ((P.y - Q.y) / s) * ((B.y - A.y) / s);
    return f(py_max2(r, past_slack(std::fabs(dot), ls_slack) / ls));
  }
  // At an end, the segment must not run from that end towards P, exactly on the decimals: the
  // foot lies at or before the end, or (where rounding to 12 digits makes a foot next to the
  // end look like it) no farther past it than the slack.
  const QPt& e0 = at_a ? a : b;
  const QPt& e1 = at_a ? b : a;
  const Rational ex = e1[0] - e0[0], ey = e1[1] - e0[1];
  const Rational along = (p[0] - e0[0]) * ex + (p[1] - e0[1]) * ey;
  const Rational room(slack);
  if (sgn(along) > 0 && along * along > room * room * (ex * ex + ey * ey)) return f(1.0);
  return f(r);
}

// =========================================================================================
// [SECTION] segment_intersection
// =========================================================================================

// Where segments known to meet do, on the written values: crossing lines at A + t (B - A),
// t = ((C - A) x (D - C)) / ((B - A) x (D - C)); parallel ones (one line) over the common part
// of [0, 1] and CD's span along AB, in units of |AB|^2, a point where that part is one, each
// coordinate rounded once (written_facts: values in the order of the points' x and y).
struct SegmentsMeet {
  bool parallel = false, overlap = false;
  double x = 0.0, y = 0.0;
};

template <class N>
std::optional<SegmentsMeet> segments_meet_at(const std::array<N, 8>& v) {
  const auto& [xA, yA, xB, yB, xC, yC, xD, yD] = v;
  const N rx = xB - xA, ry = yB - yA, sx = xD - xC, sy = yD - yC;
  const N den = rx * sy - ry * sx;
  SegmentsMeet out;
  N t, over = den;
  if (sgn(den) != 0) {
    t = (xC - xA) * sy - (yC - yA) * sx;
  } else {
    out.parallel = true;
    const N rr = rx * rx + ry * ry;
    const N t0 = (xC - xA) * rx + (yC - yA) * ry, t1 = (xD - xA) * rx + (yD - yA) * ry;
    const N lo = t0 < t1 ? t0 : t1, hi = t0 < t1 ? t1 : t0;
    const N from = sgn(lo) > 0 ? lo : N(0), to = hi < rr ? hi : rr;
    out.overlap = !(from == to);
    if (out.overlap) return out;
    t = from;
    over = rr;
  }
  if (!nearest_quotient(N(xA * over + t * rx), over, out.x) || !nearest_quotient(N(yA * over + t * ry), over, out.y))
    return std::nullopt;
  return out;
}

PyResult segment_intersection(const PyValue& points) {
  OV_TRY(p, parse_points(points, "points", 4, 4));
  const Pt A = p[0], B = p[1], C = p[2], D = p[3];
  if (same_point(A, B) || same_point(C, D)) return unexpected(value_error("a segment has two equal endpoints"));
  auto answer = [](std::string_view status, PyValue x, PyValue y) {
    return result_dict({{"status", py_str_from(status)}, {"x", std::move(x)}, {"y", std::move(y)}});
  };
  if (!segments_intersect(A, B, C, D)) return answer("none", PyValue(), PyValue());
  const SegmentsMeet m = written_facts(std::array{A.x, A.y, B.x, B.y, C.x, C.y, D.x, D.y}, 0u,
                                       [](const auto& v) { return segments_meet_at(v); });
  OV_TRY_OK(charge_steps(12));
  if (!m.parallel) return answer("point", f(m.x + 0.0), f(m.y + 0.0));
  OV_TRY_OK(charge_steps(20));
  if (m.overlap) return answer("overlap", PyValue(), PyValue());
  return answer("point", f(m.x + 0.0), f(m.y + 0.0));
}

PyResult check_segment_intersection(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(p, input_points(inputs, "points", "points", 4, 4));
  OV_TRY(status_v, dict_get(outputs, "status"));
  const std::string_view status = status_v.is_str() ? std::string_view(status_v.str()) : std::string_view();
  OV_TRY_OK(charge_steps(24));
  if (status == "point") {
    OV_TRY(x, dict_f64(outputs, "x"));
    OV_TRY(y, dict_f64(outputs, "y"));
    // The reported point's distance from each segment, exactly on the decimals and relative
    // to the longer segment alone, less the point's own rounding (a crossing far from the
    // origin was withheld for it). Exactly, because the segments' lengths may lie hundreds of
    // decades apart: one of 4e-62 beside one of 4e299 has no common unit in doubles.
    const QPt a = point2(p[0]), b = point2(p[1]), c = point2(p[2]), d = point2(p[3]);
    // A point among the subnormals keeps fewer bits than the digits it shows (5e-324 is shown
    // for 3.3e-324 too): its own rounding is no excuse there, the digits shown must be right.
    const double extent = std::max(std::fabs(x), std::fabs(y));
    const bool few_bits = extent != 0 && extent < DBL_MIN;
    const QPt q{to_fraction(x), to_fraction(y)};
    auto length2 = [](const QPt& u, const QPt& v) -> Rational {
      const Rational dx = v[0] - u[0], dy = v[1] - u[1];
      return dx * dx + dy * dy;
    };
    const Rational m2 = std::max(length2(a, b), length2(c, d));
    const Rational slack(few_bits ? 0.0 : point_rounding(Pt{x, y}));
    const Rational gap2 = std::max(segment_dist2_exact(q, a, b), segment_dist2_exact(q, c, d));
    // (gap - slack) / m, each root taken once from its exact square.
    const double off_segments =
        gap2 <= slack * slack ? 0.0 : rational_sqrt_to_f64(gap2 / m2) - rational_sqrt_to_f64(slack * slack / m2);
    // Where the segments cross at a shallow angle a point slid along them stays near both (at
    // 1e-70 radians, 1e-191 beside a crossing at 4e-190): the point must also be the crossing,
    // found by the parameter along CD, to within its rounding and 1e-9 of its own size.
    const Rational rx = b[0] - a[0], ry = b[1] - a[1], sx = d[0] - c[0], sy = d[1] - c[1];
    const Rational den = rx * sy - ry * sx;
    QPt X;
    if (sgn(den) != 0) {
      const Rational u = ((c[0] - a[0]) * ry - (c[1] - a[1]) * rx) / den;
      X = QPt{c[0] + u * sx, c[1] + u * sy};
    } else {
      // One line, touching at one point: an end of one segment that lies on the other.
      X = sgn(segment_dist2_exact(a, c, d)) == 0   ? a
          : sgn(segment_dist2_exact(b, c, d)) == 0 ? b
          : sgn(segment_dist2_exact(c, a, b)) == 0 ? c
                                                   : d;
    }
    const Rational off = std::max(abs(q[0] - X[0]), abs(q[1] - X[1])), size = std::max(abs(X[0]), abs(X[1]));
    double off_crossing = 0.0;
    if (off > slack) off_crossing = sgn(size) == 0 ? 1.0 : rational_to_f64((off - slack) / size);
    return f(max_or_nan({off_segments, off_crossing}));
  }
  // "overlap" and "none" are decided exactly on the decimals, by the crossing's parameters on
  // both segments rather than by orientations: in doubles with a tolerance, segments that miss
  // by less than 1e-9 of their length were taken as meeting and right answers withheld.
  const QPt a = point2(p[0]), b = point2(p[1]), c = point2(p[2]), d = point2(p[3]);
  const Rational rx = b[0] - a[0], ry = b[1] - a[1], sx = d[0] - c[0], sy = d[1] - c[1];
  const Rational cx = c[0] - a[0], cy = c[1] - a[1];
  const Rational den = rx * sy - ry * sx;
  const bool collinear = sgn(den) == 0 && sgn(cx * ry - cy * rx) == 0;
  // The span of CD along AB, in units of |AB|^2: C at t0, D at t1, A at 0 and B at rr.
  const Rational rr = rx * rx + ry * ry, t0 = cx * rx + cy * ry, t1 = (d[0] - a[0]) * rx + (d[1] - a[1]) * ry;
  const Rational lo = std::max(Rational(0), std::min(t0, t1)), hi = std::min(rr, std::max(t0, t1));
  if (status == "overlap") return py_bool(collinear && lo < hi);
  if (sgn(den) == 0) return py_bool(!collinear || hi < lo);
  // Crossing lines: at t/den along AB and u/den along CD, each within [0, 1] where they meet.
  const Rational t = cx * sy - cy * sx, u = cx * ry - cy * rx;
  auto within = [&](const Rational& n) { return sgn(den) > 0 ? sgn(n) >= 0 && n <= den : sgn(n) <= 0 && n >= den; };
  return py_bool(!(within(t) && within(u)));
}

// =========================================================================================
// [SECTION] convex_polygon_intersection
// =========================================================================================

namespace {

// A validated convex polygon, counterclockwise (a clockwise one reversed).
PyExpected<std::vector<Pt>> require_convex(std::vector<Pt> pts, std::string_view name) {
  OV_TRY_OK(validate_polygon(pts, name));
  if (!polygon_turns_one_way(pts)) {
    std::string text(name);
    text += ": the polygon is not convex";
    return unexpected(value_error(text));
  }
  // The sign of the area in the polygon's own units: every fan triangle of a convex polygon
  // turns the same way, so the sign holds far from the origin, where the absolute shoelace
  // cancels, and at 1e-300, where the area itself underflows. Where the vertices lie hundreds
  // of decades apart, those near the origin fall onto one point about a far first vertex and
  // the sign is lost: there it is taken exactly.
  const Frame fr = frame_of(pts, pts[0]);
  std::vector<Pt> local;
  for (const Pt& p : pts) local.push_back(fr.local(p));
  OV_TRY(area, polygon_area_signed(local));
  const bool counterclockwise =
      std::fabs(area) >= 0x1p-900 ? 0 < area : sgn(twice_area_exact(pts)) > 0;
  if (!counterclockwise) std::reverse(pts.begin(), pts.end());
  return pts;
}

PyExpected<std::vector<Pt>> convex_input(const PyValue& value, std::string_view name) {
  OV_TRY(pts, parse_points(value, name, 3, std::nullopt));
  return require_convex(std::move(pts), name);
}

// Where the segment s-e crosses the line a-b (exactly one of s and e inside).
Pt clip_edge_point(Pt s, Pt e, Pt a, Pt b) {
  const double d1 = cross2(a, b, s), d2 = cross2(a, b, e);
  const double t = d1 / (d1 - d2);
  return Pt{s.x + t * (e.x - s.x), s.y + t * (e.y - s.y)};
}

// Sutherland-Hodgman: what remains of `subject` on the left of every directed edge of
// `clip` (the edge's own line included); it stops at the first edge that leaves nothing.
std::vector<Pt> clip_convex(std::vector<Pt> out, std::span<const Pt> clip, uint64_t& steps) {
  const size_t n = clip.size();
  std::vector<Pt> in;
  for (size_t i = 0; i < n; i++) {
    const Pt a = clip[i], b = clip[(i + 1) % n];
    in.swap(out);
    out.clear();
    if (in.empty()) break;
    for (size_t j = 0; j < in.size(); j++) {
      const Pt s = in[j == 0 ? in.size() - 1 : j - 1], e = in[j];
      const bool s_in = 0 <= cross2(a, b, s), e_in = 0 <= cross2(a, b, e);
      steps += 14;
      if (e_in) {
        if (!s_in) out.push_back(clip_edge_point(s, e, a, b));
        out.push_back(e);
      } else if (s_in) {
        out.push_back(clip_edge_point(s, e, a, b));
      }
    }
  }
  return out;
}

// The area of the clipped polygon c, in the units it was clipped in.
PyExpected<double> clipped_area(const std::vector<Pt>& c) {
  if (c.size() < 3) return 0.0;
  OV_TRY(a, polygon_area_signed(c));
  return std::fabs(a);
}

// The area of what `subject` and `clip` (both counterclockwise) have in common, exactly on the
// decimals, rounded once: Sutherland-Hodgman with exact sides. Each vertex made on the way is
// the meeting point of two edges' lines, each line through two written vertices, so its value
// never grows from clip to clip. For overlaps too thin for the doubles' clip (their area cancels
// among coordinates far larger: a sliver of area 1e-9 was withheld). The area itself, exactly.
Rational exact_overlap_area(std::span<const Pt> subject, std::span<const Pt> clip) {
  using XP = std::array<Rational, 2>;
  struct Vertex {
    XP p;
    size_t line_in;  // the line of the edge arriving at it
  };
  std::vector<std::pair<XP, XP>> lines;
  const size_t ns = subject.size(), nc = clip.size();
  for (size_t i = 0; i < ns; i++) lines.emplace_back(point2(subject[i]), point2(subject[(i + 1) % ns]));
  for (size_t i = 0; i < nc; i++) lines.emplace_back(point2(clip[i]), point2(clip[(i + 1) % nc]));
  auto meet = [&](size_t k, size_t l) {
    const auto& [a, b] = lines[k];
    const auto& [c, d] = lines[l];
    const Rational rx = b[0] - a[0], ry = b[1] - a[1], sx = d[0] - c[0], sy = d[1] - c[1];
    const Rational t = ((c[0] - a[0]) * sy - (c[1] - a[1]) * sx) / (rx * sy - ry * sx);
    return XP{a[0] + t * rx, a[1] + t * ry};
  };
  std::vector<Vertex> out, in;
  for (size_t i = 0; i < ns; i++) out.push_back({lines[i].first, (i + ns - 1) % ns});
  for (size_t i = 0; i < nc && !out.empty(); i++) {
    const size_t L = ns + i;
    const XP& a = lines[L].first;
    const XP& b = lines[L].second;
    auto inside = [&](const XP& v) { return sgn(cross_of(a, b, v)) >= 0; };
    in.swap(out);
    out.clear();
    for (size_t j = 0; j < in.size(); j++) {
      const Vertex& s = in[j == 0 ? in.size() - 1 : j - 1];
      const Vertex& e = in[j];
      const bool s_in = inside(s.p), e_in = inside(e.p);
      if (e_in) {
        if (!s_in) out.push_back({meet(e.line_in, L), L});
        out.push_back(e);
      } else if (s_in) {
        out.push_back({meet(e.line_in, L), e.line_in});
      }
    }
  }
  Rational twice;
  if (out.size() < 3) return twice;
  for (size_t i = 0; i < out.size(); i++) {
    const XP& p = out[i].p;
    const XP& q = out[(i + 1) % out.size()].p;
    twice += p[0] * q[1] - q[0] * p[1];
  }
  return abs(twice) / 2;
}

// Whether an overlap of the doubles' clip in the pair's frame (coordinates within 1) is right to
// 1e-11 of itself: each side test and each made vertex is off by a few ulps of the unit, and the
// written decimals lie up to half an ulp of the largest coordinate from their doubles (`reading`,
// in the frame's units: far from the origin that is most of a small polygon's digits), and so
// the area by some 64 u and 8 readings per vertex involved.
bool clip_keeps_digits(double local_area, size_t vertices, double reading) {
  return (64 * 0x1p-53 + 8 * reading) * static_cast<double>(vertices) <= 1e-11 * local_area;
}


// Both polygons in one frame about P's first vertex (see Frame): clipping and the shoelace then
// work on coordinates within 1, so two small squares at 1e8 keep their overlap (absolute
// coordinates cancelled it to 0) and polygons at 1e-300 or 1e165 neither underflow nor overflow.
struct PolygonPair {
  Frame fr;
  std::vector<Pt> P, Q;
};
PolygonPair in_one_frame(std::span<const Pt> P, std::span<const Pt> Q) {
  std::vector<Pt> all(P.begin(), P.end());
  all.insert(all.end(), Q.begin(), Q.end());
  PolygonPair out{frame_of(all, P[0]), {}, {}};
  for (const Pt& p : P) out.P.push_back(out.fr.local(p));
  for (const Pt& q : Q) out.Q.push_back(out.fr.local(q));
  return out;
}

// The decimals' distance from their doubles in the pair's frame: half an ulp of the largest
// written coordinate, at most.
double frame_reading(const PolygonPair& L, std::span<const Pt> P, std::span<const Pt> Q) {
  return 0x1p-53 * std::max(max_magnitude(P), max_magnitude(Q)) * L.fr.k0 * L.fr.k1;
}

// ---- The overlap's area by vertical slabs, with its error bound ----
//
// Between two consecutive vertex abscissas of either polygon each polygon is the band between
// one edge of its lower chain and one of its upper chain, so their overlap there is the region
// under min(upper edges) and over max(lower edges): within such a slab that height is linear
// between the points where the two upper or the two lower edges cross, and its positive part
// integrates in closed form. One walk along the four chains, O(n + m); no decision taken on
// the way can jump the area, since every step is a continuous function of the coordinates, so
// an error bound made after the fact holds whatever way a near tie went.

// A convex polygon's lower and upper chains, each from its leftmost to its rightmost vertex
// (the first of equal x by y); empty when the doubles' x do not run monotonically along them.
struct Chains {
  std::vector<Pt> lower, upper;
};
Chains chains_of(std::span<const Pt> ccw) {
  const size_t n = ccw.size();
  size_t L = 0, R = 0;
  for (size_t i = 1; i < n; i++) {
    const Pt p = ccw[i];
    if (p.x < ccw[L].x || (p.x == ccw[L].x && p.y < ccw[L].y)) L = i;
    if (p.x > ccw[R].x || (p.x == ccw[R].x && p.y > ccw[R].y)) R = i;
  }
  Chains c;
  for (size_t i = L;; i = (i + 1) % n) {
    c.lower.push_back(ccw[i]);
    if (i == R) break;
  }
  for (size_t i = L;; i = (i + n - 1) % n) {
    c.upper.push_back(ccw[i]);
    if (i == R) break;
  }
  auto monotone = [](const std::vector<Pt>& chain) {
    for (size_t k = 1; k < chain.size(); k++)
      if (chain[k].x < chain[k - 1].x) return false;
    return true;
  };
  if (!monotone(c.lower) || !monotone(c.upper)) return {};
  return c;
}

// One chain walked left to right: the edge that spans the slab starting at x.
struct ChainWalk {
  const std::vector<Pt>& chain;
  size_t k = 0;
  // Moves to the edge whose x-range holds [x, next); false past the chain's end.
  bool reach(double x) {
    while (k + 1 < chain.size() && chain[k + 1].x <= x) k++;
    return k + 1 < chain.size();
  }
  double next_x() const { return chain[k + 1].x; }
  // The edge's height at x within its x-range, the ends themselves exactly.
  double at(double x) const {
    const Pt p = chain[k], q = chain[k + 1];
    if (x == p.x) return p.y;
    if (x == q.x) return q.y;
    return p.y + (x - p.x) / (q.x - p.x) * (q.y - p.y);
  }
};

// A linear function over a slab, by its values at the slab's ends (tau = 0 and 1).
struct SlabLine {
  double v0, v1;
  double at(double tau) const { return v0 + tau * (v1 - v0); }
};

// The integral over tau in [0, 1] of max(0, min(u1, u2) - max(l1, l2)).
double slab_overlap(SlabLine u1, SlabLine u2, SlabLine l1, SlabLine l2) {
  double taus[4] = {0.0, 1.0, 1.0, 1.0};
  size_t count = 1;
  auto split = [&](SlabLine a, SlabLine b) {
    const double h0 = a.v0 - b.v0, h1 = a.v1 - b.v1;
    if ((h0 > 0 && h1 < 0) || (h0 < 0 && h1 > 0)) taus[count++] = h0 / (h0 - h1);
  };
  split(u1, u2);
  split(l1, l2);
  std::sort(taus + 1, taus + count);
  taus[count] = 1.0;
  auto g = [&](double t) { return std::min(u1.at(t), u2.at(t)) - std::max(l1.at(t), l2.at(t)); };
  double sum = 0.0, g0 = g(0.0);
  for (size_t k = 0; k < count; k++) {
    const double g1 = g(taus[k + 1]), width = taus[k + 1] - taus[k];
    if (g0 >= 0 && g1 >= 0) {
      sum += (g0 + g1) / 2 * width;
    } else if (g0 > 0 || g1 > 0) {  // the height changes sign: only the positive triangle counts
      const double pos = std::max(g0, g1), neg = std::min(g0, g1);
      sum += pos * (pos / (pos - neg)) / 2 * width;
    }
    g0 = g1;
  }
  return sum;
}

// The area common to two counterclockwise convex polygons given in one frame (coordinates
// within 1), P and Q their written vertices, where the slabs prove it right to 1e-11 of itself
// for the decimals; nullopt where they do not (an overlap of zero or near-zero area, a polygon
// far smaller than the frame), which the exact route settles. With `across`, the slabs run
// along y instead (the check's other cut of the same overlap).
//
// The bound: in a slab every height is an interpolation within the frame's unit, off by some
// 16 u of the largest coordinate Y, the crossing points and the positive part a few times that:
// 256 u Y per unit of width. The decimals lie within d (Frame::reading) of the local doubles,
// so each polygon moves by at most d * sqrt(2) at each boundary point and the overlap changes
// by at most that times both perimeters (each within 8 Y) plus the squares at the n + m corners.
std::optional<double> slab_overlap_area(const PolygonPair& L, std::span<const Pt> P, std::span<const Pt> Q, bool across) {
  auto turned = [&](const std::vector<Pt>& local) {
    if (!across) return local;
    // Mirrored in y = x, a counterclockwise polygon runs clockwise: read backwards.
    std::vector<Pt> out(local.rbegin(), local.rend());
    for (Pt& p : out) std::swap(p.x, p.y);
    return out;
  };
  const Chains cp = chains_of(turned(L.P)), cq = chains_of(turned(L.Q));
  if (cp.lower.empty() || cq.lower.empty()) return std::nullopt;
  double Y = 0.0, d = 0.0;
  for (const auto& [written, local] : {std::pair{P, std::span<const Pt>(L.P)}, std::pair{Q, std::span<const Pt>(L.Q)}})
    for (size_t i = 0; i < written.size(); i++) {
      Y = std::max({Y, std::fabs(local[i].x), std::fabs(local[i].y)});
      d = std::max({d, L.fr.reading(written[i].x, local[i].x), L.fr.reading(written[i].y, local[i].y)});
    }
  ChainWalk pl{cp.lower}, pu{cp.upper}, ql{cq.lower}, qu{cq.upper};
  const double start = std::max(cp.lower.front().x, cq.lower.front().x);
  const double end = std::min(cp.lower.back().x, cq.lower.back().x);
  std::vector<double> terms;
  for (double a = start; a < end;) {
    if (!pl.reach(a) || !pu.reach(a) || !ql.reach(a) || !qu.reach(a)) break;
    const double b = std::min({pl.next_x(), pu.next_x(), ql.next_x(), qu.next_x()});
    const double area = slab_overlap({pu.at(a), pu.at(b)}, {qu.at(a), qu.at(b)}, {pl.at(a), pl.at(b)}, {ql.at(a), ql.at(b)});
    terms.push_back(area * (b - a));
    a = b;
  }
  const double A = math_fsum_doubles(terms);
  constexpr double u = 0x1p-53;
  const double width = std::max(end - start, 0.0);
  const double corners = static_cast<double>(P.size() + Q.size());
  const double bound = (256 * u * Y * width + 48 * d * Y + 9 * d * d * corners + 2 * u * A) * (1 + 0x1p-40) +
                       64 * DBL_MIN * static_cast<double>(terms.size() + 1);
  if (!(std::isfinite(A) && A > 0 && bound <= 1e-11 * A)) return std::nullopt;
  return A;
}

// How two convex polygons (counterclockwise) lie, by the exact orientation of the written
// vertices: one inside or on the other (`inner`, the intersection itself), or apart (the line
// of an edge has the whole other polygon on or beyond it: no common area). In the pair's frame
// a polygon far smaller than the other and away from its first vertex loses its shape (a
// triangle of 1e-3 inside a square of 2e10 was shown as area 0; one of 1e-150 inside a polygon
// of 25 was withheld, and so was one apart from it), so these cases are settled first.
struct Overlap {
  const std::vector<Pt>* inner = nullptr;
  bool apart = false;
};
PyExpected<Overlap> overlap_of(const std::vector<Pt>& P, const std::vector<Pt>& Q) {
  // The least and the greatest side of `of`'s vertices against each edge of `edges`.
  auto sides = [](const std::vector<Pt>& edges, const std::vector<Pt>& of, bool& inside, bool& apart) {
    const size_t n = edges.size();
    inside = true;
    for (size_t i = 0; i < n; i++) {
      int lo = 1, hi = -1;
      for (const Pt& v : of) {
        const int s = orient_sign(edges[i], edges[(i + 1) % n], v);
        lo = std::min(lo, s), hi = std::max(hi, s);
      }
      if (lo < 0) inside = false;
      if (hi <= 0) apart = true;
    }
  };
  OV_TRY_OK(charge_steps(2 * 14 * P.size() * Q.size()));
  Overlap out;
  bool q_inside = false, p_inside = false;
  sides(P, Q, q_inside, out.apart);
  sides(Q, P, p_inside, out.apart);
  if (q_inside) out.inner = &Q;
  else if (p_inside) out.inner = &P;
  return out;
}

}  // namespace

PyResult convex_polygon_intersection(const PyValue& p, const PyValue& q) {
  OV_TRY(P, convex_input(p, "p"));
  OV_TRY(Q, convex_input(q, "q"));
  // Ordinary overlaps are settled by the slabs; the rest by the exact orientation of the
  // written vertices (apart, or one inside the other) and the clip.
  const PolygonPair L = in_one_frame(P, Q);
  OV_TRY_OK(charge_steps(40 * (P.size() + Q.size())));
  if (const std::optional<double> slabs = slab_overlap_area(L, P, Q, false)) {
    OV_TRY(area, normal_measure(L.fr.length(L.fr.length(*slabs))));
    return result_dict({{"area", f(area)}});
  }
  OV_TRY(overlap, overlap_of(P, Q));
  if (overlap.apart) return result_dict({{"area", f(0.0)}});
  if (overlap.inner != nullptr) {
    OV_TRY(own, area_of_decimals(*overlap.inner));
    OV_TRY(area, normal_measure(std::fabs(own)));
    return result_dict({{"area", f(area)}});
  }
  uint64_t steps = 0;
  std::vector<Pt> C = clip_convex(L.Q, L.P, steps);
  OV_TRY_OK(charge_steps(steps + 1));
  OV_TRY(local_area, clipped_area(C));
  if (!clip_keeps_digits(local_area, P.size() + Q.size() + C.size(), frame_reading(L, P, Q))) {
    OV_TRY_OK(charge_steps(steps * 8));
    // An overlap of area 0 exactly (touching) is 0; one below the normal doubles is refused.
    const Rational exact = exact_overlap_area(Q, P);
    if (sgn(exact) == 0) return result_dict({{"area", f(0.0)}});
    bool too_large = false;
    const double rounded = rational_to_f64(exact, &too_large);
    if (too_large) return unexpected(py_overflow());
    OV_TRY(area, normal_measure(rounded));
    return result_dict({{"area", f(area)}});
  }
  // An overlap whose area lies beyond the doubles is refused, never shown as 0 or inf.
  OV_TRY(area, normal_measure(L.fr.length(L.fr.length(local_area))));
  return result_dict({{"area", f(area)}});
}

PyResult check_convex_polygon_intersection(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(p, dict_get(inputs, "p"));
  OV_TRY(q, dict_get(inputs, "q"));
  OV_TRY(P, convex_input(p, "p"));
  OV_TRY(Q, convex_input(q, "q"));
  OV_TRY(got_area, dict_f64(outputs, "area"));
  // The slabs cut across the other way (along y), compared in the polygons' own units.
  const PolygonPair L = in_one_frame(P, Q);
  OV_TRY_OK(charge_steps(40 * (P.size() + Q.size())));
  // An overlap more than 1e300 times smaller than the square of the polygons' reach lies among
  // the subnormals in their units, with a few bits or none: there it is taken exactly.
  auto below_units = [](double local_area) { return local_area != 0 && !(std::fabs(local_area) >= 0x1p-1000); };
  auto exactly = [&]() -> PyResult {
    OV_TRY_OK(charge_steps(40 * (P.size() + Q.size()) * 8));
    return f(rel_err(got_area, rational_to_f64(exact_overlap_area(P, Q))));
  };
  if (const std::optional<double> slabs = slab_overlap_area(L, P, Q, true)) {
    if (below_units(*slabs)) return exactly();
    return f(rel_err(L.fr.local_length(L.fr.local_length(got_area)), *slabs));
  }
  OV_TRY(overlap, overlap_of(P, Q));
  if (overlap.apart) return f(got_area == 0 ? 0.0 : 1.0);
  if (overlap.inner != nullptr) {
    // The contained polygon's own area again, about its last vertex (another rounding), on the
    // decimals where the doubles' bound does not reach 1e-11 of it.
    std::vector<Pt> turned(overlap.inner->begin(), overlap.inner->end());
    std::rotate(turned.begin(), turned.end() - 1, turned.end());
    const BoundedArea est = shoelace_area_bounded(turned);
    double own = est.area;
    if (!(est.relative_error <= 1e-11)) own = rational_to_f64(twice_area_exact(turned) / 2);
    return f(rel_err(got_area, std::fabs(own)));
  }
  // Clipped the other way round, and compared in the polygons' own units, relative to the
  // overlap itself; one too thin for the doubles, exactly on the decimals (clipped the other
  // way round too).
  uint64_t steps = 0;
  std::vector<Pt> C = clip_convex(L.P, L.Q, steps);
  OV_TRY_OK(charge_steps(steps + 8));
  OV_TRY(a, clipped_area(C));
  if (below_units(a)) return exactly();
  if (!clip_keeps_digits(a, P.size() + Q.size() + C.size(), frame_reading(L, P, Q))) {
    OV_TRY_OK(charge_steps(steps * 8));
    return f(rel_err(got_area, rational_to_f64(exact_overlap_area(P, Q))));
  }
  const double got = L.fr.local_length(L.fr.local_length(got_area));
  return f(rel_err(got, a));
}

// =========================================================================================
// [SECTION] hausdorff_distance
// =========================================================================================

namespace {

// max over p of min over q of math.dist(p, q). Each minimum is found among the points whose
// squared distance comes within rounding of the least one, then measured with math.dist;
// where squares could leave the normal range every point is measured.
double directed_distance(std::span<const Pt> P, std::span<const Pt> Q) {
  const double ext = std::max(coord_extent(P), coord_extent(Q));
  const bool squares_fit = std::isfinite(ext) && ext <= 0x1p480;
  Coords qc(Q);
  double best = 0.0;
  bool first = true;
  for (const Pt& p : P) {
    double least = INFINITY;
    const double m2 = squares_fit ? min_sq_from(qc.x.data(), qc.y.data(), 0, Q.size(), p.x, p.y) : 0.0;
    const bool filter = squares_fit && m2 > 0x1p-900;
    const double ceiling = m2 * (1 + 1e-12);
    for (const Pt& q : Q) {
      if (filter && scaled_sq(p, q, 1.0) > ceiling) continue;
      const double d = math_dist2(p, q);
      if (d < least) least = d;
    }
    if (first || least > best) best = least;
    first = false;
  }
  return best;
}

// max over p of min over q of the distance: from the squared distances on scale s where the
// least of a point's lies in the normal range, else (a near point beside a far one, whose
// squares on the far one's scale underflow: 1 beside 1e200 was taken as 0) measured directly.
double directed_distance_by_squares(std::span<const Pt> P, std::span<const Pt> Q, double s) {
  Coords qc(Q);
  double best = 0.0;
  bool first = true;
  for (const Pt& p : P) {
    double least = INFINITY;
    if (s == 1.0) {
      least = min_sq_from(qc.x.data(), qc.y.data(), 0, Q.size(), p.x, p.y);
    } else {
      for (const Pt& q : Q) least = std::min(least, scaled_sq(p, q, s));
    }
    double d = std::sqrt(least) * s;
    if (!(least >= 0x1p-900)) {
      d = INFINITY;
      for (const Pt& q : Q) {
        const double dx = p.x - q.x, dy = p.y - q.y;
        d = std::min(d, std::isfinite(dx) && std::isfinite(dy) ? math_hypot2(dx, dy) : 2 * math_hypot2(p.x / 2 - q.x / 2, p.y / 2 - q.y / 2));
      }
    }
    if (first || d > best) best = d;
    first = false;
  }
  return best;
}

}  // namespace

PyResult hausdorff_distance(const PyValue& a, const PyValue& b) {
  OV_TRY(A, parse_points(a, "a", 1, HAUSDORFF_MOST));
  OV_TRY(B, parse_points(b, "b", 1, HAUSDORFF_MOST));
  OV_TRY_OK(charge_steps(static_cast<uint64_t>(A.size()) * B.size() * 4 + 1));
  // Each directed distance is evaluated once: the second evaluation of the same value that
  // the written-out dict would make gives the same number.
  const double from_a = directed_distance(A, B), from_b = directed_distance(B, A);
  return result_dict({{"distance", f(py_max2(from_a, from_b))}, {"from_a", f(from_a)}, {"from_b", f(from_b)}});
}

PyResult check_hausdorff_distance(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(A, input_points(inputs, "a", "a", 1, HAUSDORFF_MOST));
  OV_TRY(B, input_points(inputs, "b", "b", 1, HAUSDORFF_MOST));
  OV_TRY_OK(charge_steps(static_cast<uint64_t>(A.size()) * B.size() * 12));
  std::vector<Pt> both(A);
  both.insert(both.end(), B.begin(), B.end());
  const double s = pow2_scale(coord_extent(both));
  const double fa = directed_distance_by_squares(A, B, s), fb = directed_distance_by_squares(B, A, s);
  OV_TRY(got_a, dict_f64(outputs, "from_a"));
  OV_TRY(got_b, dict_f64(outputs, "from_b"));
  OV_TRY(got, dict_f64(outputs, "distance"));
  return f(max_rel_err({{got_a, fa}, {got_b, fb}, {got, py_max2(fa, fb)}}));
}

// =========================================================================================
// [SECTION] min_area_rectangle
// =========================================================================================

namespace {

// The largest of the values f(k) over the vertices k of a convex polygon (indices mod n), as
// the doubles compute them, found by walking from `start` instead of trying every vertex;
// `start` moves to where the largest was found, so a caliper that turns with the polygon's
// edges walks O(n) in all. f(k) must lie within `err` of a quantity linear in vertex k's
// written (decimal) coordinates, which rises and falls once around the polygon, strictly
// convex in those decimals. The walk climbs to a peak, then widens a window until on each
// side the next vertex lies more than 2 err below the side's end and more than 2 err below
// the window's best: then the exact values step down on leaving the window at both ends, so
// beyond it they fall towards one trough and stay under the ends' neighbours, and no vertex
// outside computes as much as the best. Where that is not proved the window grows, up to
// every vertex.
template <class F>
double caliper_max(F&& f, size_t n, size_t& start, double err) {
  auto next = [n](size_t k) { return k + 1 == n ? 0 : k + 1; };
  auto prev = [n](size_t k) { return k == 0 ? n - 1 : k - 1; };
  size_t at = start;
  double best = f(at);
  for (size_t steps = 0; steps < n; steps++) {
    const double v = f(next(at));
    if (!(v > best)) break;
    at = next(at), best = v;
  }
  for (size_t steps = 0; steps < n; steps++) {
    const double v = f(prev(at));
    if (!(v > best)) break;
    at = prev(at), best = v;
  }
  // A side once closed stays closed: its test compares fixed values and a best that only rises.
  size_t lo = at, hi = at, width = 1;
  double v_lo = best, v_hi = best;
  bool lo_closed = false, hi_closed = false;
  while (width < n && !(lo_closed && hi_closed)) {
    const bool up = !hi_closed;
    const size_t k = up ? next(hi) : prev(lo);
    const double v = f(k), end = up ? v_hi : v_lo;
    if (end - v > 2 * err && v + 2 * err < best) {
      (up ? hi_closed : lo_closed) = true;
      continue;
    }
    (up ? hi : lo) = k, (up ? v_hi : v_lo) = v, width++;
    if (v > best) best = v, at = k;
  }
  start = at;
  if (width < n) return best;
  best = f(0);
  for (size_t k = 1; k < n; k++) best = std::max(best, f(k));
  return best;
}

// The four extremes of the projections that `u` and `v` compute for vertex k, for one edge:
// by the calipers of `at` when their bounds are finite, else over every vertex in the order of
// the four-lane loops (whose max and min of finite values agree with any order).
template <class FU, class FV>
Extents caliper_extents(FU&& u, FV&& v, size_t n, std::array<size_t, 4>& at, double err_u, double err_v) {
  Extents e;
  e.umax = caliper_max(u, n, at[0], err_u);
  e.umin = -caliper_max([&](size_t k) { return -u(k); }, n, at[1], err_u);
  e.vmax = caliper_max(v, n, at[2], err_v);
  e.vmin = -caliper_max([&](size_t k) { return -v(k); }, n, at[3], err_v);
  return e;
}

// The largest coordinate magnitudes of a point list, for the error bounds of projections.
Pt max_magnitudes(std::span<const Pt> pts) {
  Pt m{0.0, 0.0};
  for (const Pt& p : pts) m.x = std::max(m.x, std::fabs(p.x)), m.y = std::max(m.y, std::fabs(p.y));
  return m;
}

// Coordinates up to 2^500 keep every projection below (and near) finite values; beyond, the
// extremes are taken over every vertex.
bool calipers_apply(Pt m) { return m.x <= 0x1p500 && m.y <= 0x1p500; }

constexpr double ROUNDOFF = DBL_EPSILON / 2;
constexpr double TINY = 0x1p-1070;  // covers the products' underflow and subnormal decimals

// A bound on how far an extent (the largest less the least projection of the vertices on a
// unit direction) in doubles lies from the same extent of the decimals on the direction of an
// edge P-Q of the decimals, for vertices within M of the origin and R of each other: each
// decimal within u of its double's magnitude (so the edge's direction is off by at most their
// share of its length L, which moves a projection by R times that), and the offsets', the
// products' and the sum's roundings; a quarter more for the roundings of the bound itself.
// inf where it cannot be told.
double extent_error(Pt P, Pt Q, double L, double M, double R) {
  const double theta = 2 * ROUNDOFF * (std::fabs(P.x) + std::fabs(P.y) + std::fabs(Q.x) + std::fabs(Q.y)) / L + 4 * ROUNDOFF;
  const double e = 1.25 * (2 * R * theta + 8 * ROUNDOFF * M + 8 * ROUNDOFF * R) + TINY;
  return std::isfinite(e) ? e : INFINITY;
}

// The area of the rectangle on one edge from its extents w and h, each within e: how far it
// may lie from the decimals' rectangle on that edge.
double rectangle_error(double w, double h, double e) {
  const double err = e * (std::fabs(w) + std::fabs(h)) + e * e;
  return std::isfinite(err) ? err * (1 + 0x1p-40) : INFINITY;
}

// The least rectangle of a convex hull (counterclockwise) exactly on the decimals, among the
// edges whose rectangle in doubles (`approx`, each within `err` of the decimals') can be the
// least, each from the vertices whose projections in doubles can be the extreme ones. The
// rectangle on edge d = Q - P has the sides max (d x (V - P)) / |d| and
// (max - min (d . (V - P))) / |d|.
struct ExactRectangle {
  double area = 0.0;
  bool too_large = false;
  // The shorter and longer sides of every edge's rectangle whose area ties exactly with the
  // least (edges of different sides can bear the same area), the first one's first: never
  // empty, the first is the rectangle taken.
  std::vector<std::pair<double, double>> ties;
};
ExactRectangle least_rectangle_exact(std::span<const Pt> hull, std::span<const double> approx,
                                     std::span<const double> err) {
  const size_t n = hull.size();
  double ceiling = INFINITY;
  for (size_t i = 0; i < n; i++) ceiling = std::min(ceiling, approx[i] + err[i]);
  // Projections in doubles on a power-of-two scale of the hull (no overflow, exact scaling).
  const double M = max_magnitude(hull), k = unit_scale(M);
  std::vector<Pt> sc;
  for (const Pt& p : hull) sc.push_back(Pt{p.x * k, p.y * k});
  std::vector<QPt> ex(n);
  std::vector<char> made(n, 0);
  auto exact = [&](size_t v) -> const QPt& {
    if (!made[v]) ex[v] = point2(hull[v]), made[v] = 1;
    return ex[v];
  };
  std::optional<Rational> best_area;
  std::vector<std::pair<Rational, Rational>> tied;  // the squared sides at the least area
  // Rectangles beyond the doubles (inf, and inf - inf) rule out no edge: then every edge's;
  // an edge whose bound is unknown (NaN) is kept.
  const bool sieve = std::isfinite(ceiling);
  for (size_t i = 0; i < n; i++) {
    if (sieve && approx[i] - err[i] > ceiling) continue;
    const Pt P = sc[i], Q = sc[(i + 1) % n];
    const double ex_ = Q.x - P.x, ey_ = Q.y - P.y, L = math_hypot2(ex_, ey_);
    std::vector<double> a(n), b(n);
    double amax = -INFINITY, amin = INFINITY, bmax = -INFINITY;
    for (size_t v = 0; v < n; v++) {
      const double dx = sc[v].x - P.x, dy = sc[v].y - P.y;
      a[v] = dx * ex_ + dy * ey_, b[v] = dy * ex_ - dx * ey_;
      amax = std::max(amax, a[v]), amin = std::min(amin, a[v]), bmax = std::max(bmax, b[v]);
    }
    // Every exact projection lies within `slack` of its double (generously: the extent bound
    // on the scaled hull, times the edge's length for the unnormalised direction).
    const double slack = 4 * L * extent_error(P, Q, L, 1.0, 2.0) + 0x1p-1000;
    // An edge whose ends meet on the scaled hull (coordinates 1e-300 beside 1e308) bounds
    // nothing: then every vertex is weighed exactly.
    const bool every = !std::isfinite(slack);
    const QPt& e0 = exact(i);
    const QPt& e1 = exact((i + 1) % n);
    const Rational dx = e1[0] - e0[0], dy = e1[1] - e0[1];
    std::optional<Rational> hi_a, lo_a, hi_b;
    for (size_t v = 0; v < n; v++) {
      const bool near_hi_a = every || a[v] >= amax - 2 * slack, near_lo_a = every || a[v] <= amin + 2 * slack,
                 near_b = every || b[v] >= bmax - 2 * slack;
      if (!(near_hi_a || near_lo_a || near_b)) continue;
      const QPt& q = exact(v);
      const Rational wx = q[0] - e0[0], wy = q[1] - e0[1];
      if (near_hi_a || near_lo_a) {
        const Rational along = dx * wx + dy * wy;
        if (near_hi_a && (!hi_a || along > *hi_a)) hi_a = along;
        if (near_lo_a && (!lo_a || along < *lo_a)) lo_a = along;
      }
      if (near_b) {
        const Rational across = dx * wy - dy * wx;
        if (!hi_b || across > *hi_b) hi_b = across;
      }
    }
    const Rational dd = dx * dx + dy * dy, span = *hi_a - *lo_a;
    const Rational area = *hi_b * span / dd;
    if (best_area && area > *best_area) continue;
    if (!best_area || area < *best_area) best_area = area, tied.clear();
    tied.emplace_back(span * span / dd, *hi_b * *hi_b / dd);
  }
  ExactRectangle out;
  bool big = false;
  out.area = rational_to_f64(*best_area, &big);
  out.too_large = big;
  for (const auto& [w2, h2] : tied) {
    const Rational& lo = w2 < h2 ? w2 : h2;
    const Rational& hi = w2 < h2 ? h2 : w2;
    bool big_w = false, big_l = false;
    out.ties.emplace_back(rational_sqrt_to_f64(lo, &big_w), rational_sqrt_to_f64(hi, &big_l));
    out.too_large = out.too_large || big_w || big_l;
  }
  return out;
}

// Whether the rectangles in doubles settle the least one to 1e-10 of itself (a tenth of what
// a shown value may miss by): the least of them within that of the decimals' on its edge, and
// every other edge's surely above it, or itself within 1e-10 of the decimals' and of the same
// sides to 1e-10 (a regular polygon's edges all bear one rectangle). Areas alone are not
// enough: two edges whose rectangles differ by 3e-18 of their area can have sides 1.1e-9
// apart, and the sides shown are those of the least one (of the first found, where the
// decimals' areas tie). `sides` holds each edge's shorter and longer side, in turn.
bool doubles_settle(std::span<const double> approx, std::span<const double> err, std::span<const double> sides, size_t at) {
  const double best = approx[at];
  if (!(err[at] <= 1e-10 * best)) return false;
  auto same = [](double a, double b) { return std::fabs(a - b) <= 1e-10 * b; };
  for (size_t i = 0; i < approx.size(); i++) {
    if (i == at || approx[i] - err[i] > best + err[at]) continue;
    if (!(err[i] <= 1e-10 * approx[i] && same(sides[2 * i], sides[2 * at]) && same(sides[2 * i + 1], sides[2 * at + 1])))
      return false;
  }
  return true;
}

}  // namespace

PyResult min_area_rectangle(const PyValue& points) {
  OV_TRY(pts, parse_points(points, "points", 3, RECTANGLE_MOST));
  std::vector<Pt> hull = monotone_hull(pts);
  if (hull.size() < 3) return unexpected(value_error("the points are collinear: the enclosing rectangle has no area"));
  const size_t n = hull.size();
  OV_TRY_OK(charge_steps(static_cast<uint64_t>(n) * n * 10 + n * 12));
  Coords c(hull);
  const Pt mag = max_magnitudes(hull);
  const bool calipers = calipers_apply(mag);
  // The calipers project the vertices relative to the first one: a small hull far from the
  // origin keeps its digits (projections of coordinates at 5e7 lost 2e-9 of a width of 4).
  std::vector<Pt> rel;
  for (const Pt& p : hull) rel.push_back(Pt{p.x - hull[0].x, p.y - hull[0].y});
  Coords r(rel);
  const Pt rmag = max_magnitudes(rel);
  std::array<size_t, 4> at{0, 0, 0, 0};
  bool have = false;
  double best_area = 0.0, best_w = 0.0, best_l = 0.0;
  size_t best_at = 0;
  std::vector<double> areas(n), errs(n), sides(2 * n);
  const double M = std::max(mag.x, mag.y), R = rmag.x + rmag.y;
  for (size_t i = 0; i < n; i++) {
    const Pt P = hull[i], Q = hull[(i + 1) % n];
    const double dx = Q.x - P.x, dy = Q.y - P.y;
    const double L = math_hypot2(dx, dy);
    const double ux = dx / L, uy = dy / L;
    Extents e;
    if (calipers) {
      // The decimals' distance from their doubles (u of each coordinate), then each
      // projection's rounding: the offset from the first vertex, two products and their sum,
      // each within u of its value.
      const double err_u = 4 * ROUNDOFF * (mag.x * std::fabs(ux) + mag.y * std::fabs(uy)) +
                           5 * ROUNDOFF * (rmag.x * std::fabs(ux) + rmag.y * std::fabs(uy)) + TINY;
      const double err_v = 4 * ROUNDOFF * (mag.x * std::fabs(uy) + mag.y * std::fabs(ux)) +
                           5 * ROUNDOFF * (rmag.x * std::fabs(uy) + rmag.y * std::fabs(ux)) + TINY;
      e = caliper_extents([&](size_t k) { return r.x[k] * ux + r.y[k] * uy; },
                          [&](size_t k) { return (-r.x[k]) * uy + r.y[k] * ux; }, n, at, err_u, err_v);
    } else {
      e = projection_extents(c.x.data(), c.y.data(), n, ux, uy);
    }
    const double w = e.umax - e.umin, h = e.vmax - e.vmin;
    areas[i] = w * h, errs[i] = rectangle_error(w, h, extent_error(P, Q, L, M, R));
    sides[2 * i] = py_min2(w, h), sides[2 * i + 1] = py_max2(w, h);
    if (!have || w * h < best_area) {
      have = true;
      best_area = w * h, best_w = py_min2(w, h), best_l = py_max2(w, h), best_at = i;
    }
  }
  // A flat hull, or a small one far from the origin, cancels its width beyond what the doubles
  // hold (a width of 1e-5 at 1.3e9 was shown 2% off): then the rectangle on the decimals.
  if (!doubles_settle(areas, errs, sides, best_at)) {
    const ExactRectangle exact = least_rectangle_exact(hull, areas, errs);
    if (exact.too_large) return unexpected(py_overflow());
    best_area = exact.area, best_w = exact.ties.front().first, best_l = exact.ties.front().second;
  }
  // An area beyond the doubles (sides near 1e-160) is refused, never shown as 0.
  OV_TRY(area, normal_measure(best_area));
  return result_dict({{"area", f(area)}, {"width", f(best_w)}, {"length", f(best_l)}});
}

PyResult check_min_area_rectangle(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(pts, input_points(inputs, "points", "points", 3, RECTANGLE_MOST));
  std::vector<Pt> hull = monotone_hull(pts);
  const size_t n = hull.size();
  OV_TRY_OK(charge_steps(static_cast<uint64_t>(n) * n * 14 + n * 6));
  if (n < 3) return f(1.0);
  // On the hull scaled by a power of two to within 1 of the origin (exact): the products of
  // offsets neither overflow (a rectangle at 1e157 was withheld) nor underflow.
  const double k = unit_scale(max_magnitude(hull));
  std::vector<Pt> sc;
  for (const Pt& p : hull) sc.push_back(Pt{p.x * k, p.y * k});
  Coords c(sc);
  const Pt mag = max_magnitudes(sc);
  std::array<size_t, 4> at{0, 0, 0, 0};
  std::vector<double> areas(n), errs(n), sides(2 * n);
  size_t best_at = 0;
  for (size_t i = 0; i < n; i++) {
    const Pt P = sc[i], R = sc[i == 0 ? n - 1 : i - 1];
    // The edge's direction is taken at a power of two that brings it near 1 (exact): an edge
    // among the subnormals made its products underflow, 4e-13 of the rectangle lost.
    const double L = math_hypot2(R.x - P.x, R.y - P.y);
    const double s = unit_scale(std::max(std::fabs(R.x - P.x), std::fabs(R.y - P.y)));
    const double ex = (R.x - P.x) * s, ey = (R.y - P.y) * s, Ls = math_hypot2(ex, ey);
    const size_t edge = i == 0 ? n - 1 : i - 1;
    if (!(Ls > 0)) {
      // Ends that meet on the scaled hull (1e-300 beside 1e308): the edge is weighed exactly.
      areas[edge] = errs[edge] = INFINITY, sides[2 * edge] = sides[2 * edge + 1] = NAN;
      if (i == 0) best_at = edge;
      continue;
    }
    // The offsets' rounding and the decimals' distance from their doubles (each within 4u
    // of the largest magnitude), then the products' and the sum's.
    const double err = 10 * ROUNDOFF * (mag.x + mag.y) * (std::fabs(ex) + std::fabs(ey)) + TINY;
    const Extents e = caliper_extents([&](size_t v) { return (c.x[v] - P.x) * ex + (c.y[v] - P.y) * ey; },
                                      [&](size_t v) { return (c.y[v] - P.y) * ex - (c.x[v] - P.x) * ey; }, n, at, err, err);
    OV_TRY(amax, div_f64(e.umax, Ls));
    OV_TRY(amin, div_f64(e.umin, Ls));
    OV_TRY(bmax, div_f64(e.vmax, Ls));
    OV_TRY(bmin, div_f64(e.vmin, Ls));
    // Indexed by the edge from vertex i - 1 to i, as least_rectangle_exact counts edges.
    const double w = amax - amin, h = bmax - bmin;
    areas[edge] = w * h, errs[edge] = rectangle_error(w, h, extent_error(R, P, L, std::max(mag.x, mag.y), 2 * (mag.x + mag.y)));
    sides[2 * edge] = std::min(w, h), sides[2 * edge + 1] = std::max(w, h);
    if (areas[edge] < areas[best_at] || i == 0) best_at = edge;
  }
  OV_TRY(area, dict_f64(outputs, "area"));
  OV_TRY(width, dict_f64(outputs, "width"));
  OV_TRY(length, dict_f64(outputs, "length"));
  // Each relative to itself, the sides too: the least rectangle of the decimals where the
  // doubles do not settle it and its sides to 1e-10. (An edge's area within 1e-10 of the
  // decimals' holds its sides to 1e-10 of themselves.)
  double best = areas[best_at] / k / k, best_w = sides[2 * best_at] / k, best_l = sides[2 * best_at + 1] / k;
  if (!doubles_settle(areas, errs, sides, best_at)) {
    const ExactRectangle exact = least_rectangle_exact(hull, areas, errs);
    if (exact.too_large) return f(1.0);
    // Where edges of different sides tie exactly at the least area, the body may have taken
    // any of them: its sides are held to the tied rectangle nearest them.
    best = exact.area, best_w = exact.ties.front().first, best_l = exact.ties.front().second;
    double nearest = INFINITY;
    for (const auto& [w, l] : exact.ties) {
      const double miss = max_rel_err({{width, w}, {length, l}});
      if (miss < nearest) nearest = miss, best_w = w, best_l = l;
    }
  }
  return f(max_rel_err({{area, best}, {area, width * length}, {width, best_w}, {length, best_l}}));
}

// =========================================================================================
// [SECTION] min_enclosing_circle
// =========================================================================================

namespace {

// MT19937 as its authors' reference code defines it, seeded by init_by_array with a key of
// one word: the generator behind Python's random.Random(seed) for a seed below 2^32.
class Mt19937 {
 public:
  explicit Mt19937(uint32_t key) {
    init_genrand(19650218u);
    size_t i = 1, j = 0;
    for (size_t k = N; k > 0; k--) {
      mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 30)) * 1664525u)) + key + static_cast<uint32_t>(j);
      i++, j = 0;
      if (i >= N) mt_[0] = mt_[N - 1], i = 1;
    }
    for (size_t k = N - 1; k > 0; k--) {
      mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 30)) * 1566083941u)) - static_cast<uint32_t>(i);
      i++;
      if (i >= N) mt_[0] = mt_[N - 1], i = 1;
    }
    mt_[0] = 0x80000000u;
    twist();  // the first output's, done here so that a copied generator starts ready
  }

  uint32_t next() {
    if (index_ >= N) twist();
    uint32_t y = mt_[index_++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
  }

  // A uniform integer below n (n >= 1): the top bits of one output, drawn again while too
  // large (Python's _randbelow).
  uint32_t below(uint32_t n) {
    const int k = 32 - __builtin_clz(n);
    uint32_t r = next() >> (32 - k);
    while (r >= n) r = next() >> (32 - k);
    return r;
  }

 private:
  static constexpr size_t N = 624, M = 397;
  std::array<uint32_t, N> mt_{};
  size_t index_ = 0;

  void init_genrand(uint32_t s) {
    mt_[0] = s;
    for (size_t i = 1; i < N; i++)
      mt_[i] = 1812433253u * (mt_[i - 1] ^ (mt_[i - 1] >> 30)) + static_cast<uint32_t>(i);
  }
  void twist() {
    for (size_t k = 0; k < N; k++) {
      uint32_t y = (mt_[k] & 0x80000000u) | (mt_[(k + 1) % N] & 0x7fffffffu);
      mt_[k] = mt_[(k + M) % N] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
    }
    index_ = 0;
  }
};

struct Circle {
  double cx, cy, r;
};

// Whether math_hypot2(dx, dy) <= t. The squares decide where they lie clearly apart (their
// roundings and the norm's are a few units of 2^-53; the margin is 2^-30), within the range
// where they neither overflow nor underflow; the norm itself decides the rest.
bool hypot_at_most(double dx, double dy, double t) {
  const double q = dx * dx + dy * dy, t2 = t * t;
  if (q >= 0x1p-900 && q <= 0x1p900 && t2 >= 0x1p-900 && t2 <= 0x1p900) {
    if (q < t2 * (1 - 0x1p-30)) return true;
    if (q > t2 * (1 + 0x1p-30)) return false;
  }
  return math_hypot2(dx, dy) <= t;
}

bool in_circle(const Circle& c, Pt p) { return hypot_at_most(p.x - c.cx, p.y - c.cy, c.r * 1.000000000001 + 1e-12); }

Circle diameter_circle(Pt p, Pt q) { return Circle{(p.x + q.x) / 2, (p.y + q.y) / 2, math_dist2(p, q) / 2}; }

std::optional<Circle> circle_through(Pt a, Pt b, Pt c) {
  const double dx1 = b.x - a.x, dy1 = b.y - a.y, dx2 = c.x - a.x, dy2 = c.y - a.y;
  const double d = 2 * (dx1 * dy2 - dy1 * dx2);
  if (d == 0) return std::nullopt;
  const double ox = (dy2 * (dx1 * dx1 + dy1 * dy1) - dy1 * (dx2 * dx2 + dy2 * dy2)) / d;
  const double oy = (dx1 * (dx2 * dx2 + dy2 * dy2) - dx2 * (dx1 * dx1 + dy1 * dy1)) / d;
  return Circle{a.x + ox, a.y + oy, math_hypot2(ox, oy)};
}

// ---- The circle on its support points, on the typed decimals ----

Rational dist2_exact(const QPt& p, const QPt& q) {
  const Rational dx = p[0] - q[0], dy = p[1] - q[1];
  return dx * dx + dy * dy;
}

// A circle exactly: its centre and its squared radius.
struct ExactCircle {
  QPt centre;
  Rational r2;
};

// The circle on one point (radius 0), on two as a diameter, or through three; nullopt for
// three collinear points.
std::optional<ExactCircle> circle_on(std::span<const QPt> s) {
  if (s.size() == 1) return ExactCircle{s[0], Rational(0)};
  if (s.size() == 2) return ExactCircle{{(s[0][0] + s[1][0]) / 2, (s[0][1] + s[1][1]) / 2}, dist2_exact(s[0], s[1]) / 4};
  std::optional<QPt> o = circumcentre_exact(s[0], s[1], s[2]);
  if (!o) return std::nullopt;
  return ExactCircle{*o, dist2_exact(*o, s[0])};
}

// Whether points lie in a circle given exactly, for their decimals: decided on doubles where
// a bound on their error settles it, on the decimals otherwise (a point within about 1e-15 of
// the circle relative to its size, or more where the figure lies so far from the origin that
// its doubles hold fewer digits than that).
//
// A point is measured from an anchor a on the circle: v = (p - a) - o, o the double nearest to
// the exact centre less a's decimal, so that far from the origin no large coordinate enters a
// square. Each coordinate of v lies within u (|p| + |a| + |p - a| + |o| + |v|) + 2^-1072 of
// the exact offset of p's decimal from the centre (u = 2^-53: each decimal within half an ulp
// of its double, o's rounding and the two subtractions'; the last term for half ulps of
// subnormals). Everything is scaled by the power of two that brings the radius near 1, so that
// the squares neither overflow nor underflow at any magnitude.
class ExactDisc {
 public:
  // `on` are the points the circle rests on (one to three; the first is the anchor).
  ExactDisc(const ExactCircle& circle, std::span<const Pt> on) : circle_(circle), on_(on), a_(on[0]) {
    const QPt A = point2(a_);
    o_ = Pt{rational_to_f64(circle.centre[0] - A[0]), rational_to_f64(circle.centre[1] - A[1])};
    s_ = unit_scale(rational_sqrt_to_f64(circle.r2));
    rr_ = rational_to_f64(circle.r2 * Rational(s_) * Rational(s_));
    if (!std::isfinite(rr_)) rr_ = NAN;  // a radius beyond the doubles: every point exactly
  }

  bool contains(Pt p) const {
    // One double is one decimal: the points it rests on are on the circle.
    for (const Pt& q : on_)
      if (same_point(p, q)) return true;
    constexpr double u = 0x1p-53;
    const double dx = p.x - a_.x, dy = p.y - a_.y;
    const double vx = dx - o_.x, vy = dy - o_.y;
    const double ex = (u * (std::fabs(p.x) + std::fabs(a_.x) + std::fabs(dx) + std::fabs(o_.x) + std::fabs(vx)) + 0x1p-1072) * s_;
    const double ey = (u * (std::fabs(p.y) + std::fabs(a_.y) + std::fabs(dy) + std::fabs(o_.y) + std::fabs(vy)) + 0x1p-1072) * s_;
    const double sx = vx * s_, sy = vy * s_;
    // (|v| + e)^2 and (|v| - e)^2 bounded with |v| <= |v_x| + |v_y| and e = e_x + e_y; the
    // factors of u cover the roundings of the squares, the sums and the squared radius, and
    // 2^-1000 what underflows.
    const double q = sx * sx + sy * sy, e = ex + ey, m = std::fabs(sx) + std::fabs(sy);
    const double hi = (q * (1 + 4 * u) + 2 * e * m + e * e + 0x1p-1000) * (1 + 8 * u);
    const double lo = (q * (1 - 4 * u) - 2 * e * m - 0x1p-1000) * (1 - 8 * u);
    if (hi < rr_ * (1 - 4 * u)) return true;  // false for NaN: then exactly
    if (std::isfinite(hi) && lo > rr_ * (1 + 4 * u)) return false;
    return dist2_exact(point2(p), circle_.centre) <= circle_.r2;
  }

 private:
  ExactCircle circle_;
  std::span<const Pt> on_;
  Pt a_, o_;
  double s_, rr_;
};

// The smallest enclosing circle of at most four distinct points, exactly: of the circles on
// one (for one point), on two as a diameter and through three, the least that holds them all;
// the first on the fewest points among equals. `points` becomes its support points.
ExactCircle smallest_circle_of_few(std::vector<Pt>& points) {
  const size_t n = points.size();
  std::vector<QPt> ex;
  for (const Pt& p : points) ex.push_back(point2(p));
  std::optional<ExactCircle> best;
  unsigned best_mask = 0;
  for (size_t size = n == 1 ? 1 : 2; size <= std::min<size_t>(n, 3); size++)
    for (unsigned mask = 1; mask < (1u << n); mask++) {
      if (static_cast<size_t>(__builtin_popcount(mask)) != size) continue;
      std::vector<QPt> on;
      for (size_t k = 0; k < n; k++)
        if (mask >> k & 1u) on.push_back(ex[k]);
      std::optional<ExactCircle> c = circle_on(on);
      if (!c || (best && !(c->r2 < best->r2))) continue;
      if (std::all_of(ex.begin(), ex.end(), [&](const QPt& q) { return dist2_exact(q, c->centre) <= c->r2; }))
        best = std::move(c), best_mask = mask;
    }
  std::vector<Pt> support;
  for (size_t k = 0; k < n; k++)
    if (best_mask >> k & 1u) support.push_back(points[k]);
  points = std::move(support);
  return std::move(*best);
}

// Whether the double v lies within tol of the exact x (tol >= 0).
bool within(double v, const Rational& x, double tol) {
  const Rational gap = to_fraction(v) - x;
  return abs(gap) <= Rational(tol);
}

}  // namespace

PyResult min_enclosing_circle(const PyValue& points) {
  OV_TRY(all, parse_points(points, "points", 1, ENCLOSING_MOST));
  std::vector<Pt> pts = distinct_points(all);
  // Seeding walks the whole state three times, far more work than a small shuffle: the
  // seeded state is made once and copied.
  static const Mt19937 seeded(20261022u);
  Mt19937 rng = seeded;
  for (size_t n = pts.size(); n >= 2; n--) std::swap(pts[n - 1], pts[rng.below(static_cast<uint32_t>(n))]);
  // A set within 1 of the origin is worked in units of its own size (a power of two, so the
  // scaling is exact both ways): the containment test's slack of 1e-12 is then relative to the
  // figure, where at 1e-200 it held every point and left the first one as the circle. A set
  // beyond 2^300 is worked so too: the circle through three points multiplies three
  // coordinates, which overflowed from about 1e103.
  double reach = 0.0;
  for (const Pt& p : pts) reach = std::max({reach, std::fabs(p.x), std::fabs(p.y)});
  const double unit = reach < 1 || reach > 0x1p300 ? unit_scale(reach) : 1.0;
  std::vector<Pt> work(pts);
  for (Pt& p : work) p = Pt{p.x * unit, p.y * unit};
  // The doubles find the support points (by index); the circle itself is made from them exactly.
  std::optional<Circle> c;
  std::array<size_t, 3> on{};
  size_t n_on = 0;
  uint64_t steps = 0;
  for (size_t i = 0; i < work.size(); i++) {
    const Pt p = work[i];
    steps += 6;
    if (c && in_circle(*c, p)) continue;
    c = Circle{p.x, p.y, 0.0}, on = {i}, n_on = 1;
    for (size_t j = 0; j < i; j++) {
      const Pt q = work[j];
      steps += 6;
      if (in_circle(*c, q)) continue;
      c = diameter_circle(p, q), on = {i, j}, n_on = 2;
      for (size_t k = 0; k < j; k++) {
        const Pt s = work[k];
        steps += 6;
        if (in_circle(*c, s)) continue;
        std::optional<Circle> next = circle_through(p, q, s);
        steps += 30;
        on = {i, j, k}, n_on = 3;
        if (!next) {
          // The farthest-apart of (p, q), (p, s), (q, s); the first of equal lengths wins.
          std::pair<size_t, size_t> pair{i, j};
          double len = math_dist2(p, q);
          for (const auto& cand : {std::pair<size_t, size_t>{i, k}, std::pair<size_t, size_t>{j, k}}) {
            const double l = math_dist2(work[cand.first], work[cand.second]);
            if (len < l) pair = cand, len = l;
          }
          next = diameter_circle(work[pair.first], work[pair.second]);
          on = {pair.first, pair.second}, n_on = 2;
        }
        c = next;
      }
    }
  }
  OV_TRY_OK(charge_steps(steps));
  // The doubles' slack may have passed over a point just outside, or rested the circle on an
  // obtuse triangle: the exact circle of the support is tested against every point, and while
  // one lies outside, the circle becomes the smallest around the support and that point. Each
  // such circle is larger than the last, so this ends; the doubles decide nearly every point.
  std::vector<Pt> support;
  for (size_t k = 0; k < n_on; k++) support.push_back(pts[on[k]]);
  ExactCircle circle;
  for (;;) {
    circle = smallest_circle_of_few(support);
    const ExactDisc disc(circle, support);
    const auto out = std::find_if(pts.begin(), pts.end(), [&](Pt p) { return !disc.contains(p); });
    if (out == pts.end()) break;
    support.push_back(*out);
  }
  bool too_large = false;
  const double radius = rational_sqrt_to_f64(circle.r2, &too_large);
  if (too_large) return unexpected(py_overflow());
  return result_dict({{"cx", f(rational_to_f64(circle.centre[0]) + 0.0)},
                      {"cy", f(rational_to_f64(circle.centre[1]) + 0.0)},
                      {"radius", f(radius)},
                      {"_support", point_list(support)}});
}

// The check verifies the body's certificate, the points the circle rests on, without its
// route: they are one to three distinct input points; the circle on them (the point, the
// diameter, the circumcircle) has every one of them on it exactly and its centre among them
// (on the segment, in the closed triangle), which makes it the smallest around them; every
// input point lies in it, exactly; and the shown centre and radius lie within 1e-9 of its
// radius of its exact ones, beyond their own rounding. A circle that holds every point and is
// the smallest around some of them is the smallest enclosing circle.
PyResult check_min_enclosing_circle(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(pts, input_points(inputs, "points", "points", 1, ENCLOSING_MOST));
  OV_TRY(cx, dict_f64(outputs, "cx"));
  OV_TRY(cy, dict_f64(outputs, "cy"));
  OV_TRY(r, dict_f64(outputs, "radius"));
  OV_TRY(listed, dict_get(outputs, "_support"));
  OV_TRY_OK(charge_steps(pts.size() * 10));
  const std::optional<std::vector<Pt>> support = listed_points(listed);
  if (!support || support->empty() || support->size() > 3) return py_bool(false);
  std::vector<QPt> on;
  for (size_t k = 0; k < support->size(); k++) {
    const Pt s = (*support)[k];
    if (std::none_of(pts.begin(), pts.end(), [&](Pt p) { return same_point(p, s); })) return py_bool(false);
    for (size_t j = 0; j < k; j++)
      if (same_point((*support)[j], s)) return py_bool(false);
    on.push_back(point2(s));
  }
  const std::optional<ExactCircle> circle = circle_on(on);
  if (!circle) return py_bool(false);
  const QPt& o = circle->centre;
  for (const QPt& q : on)
    if (dist2_exact(q, o) != circle->r2) return py_bool(false);
  if (on.size() >= 2) {
    bool left = false, right = false;
    for (size_t k = 0; k < on.size(); k++) {
      const int side = sgn(cross_of(on[k], on[(k + 1) % on.size()], o));
      left |= side > 0, right |= side < 0;
    }
    // Two points: the centre on their line (equidistant, so their midpoint). Three: never
    // strictly right of one edge and strictly left of another.
    if (on.size() == 2 ? (left || right) : (left && right)) return py_bool(false);
  }
  bool too_large = false;
  const double size = rational_sqrt_to_f64(circle->r2, &too_large);
  if (too_large) return py_bool(false);
  const double tol = 1e-9 * size;
  if (!within(cx, o[0], tol + shown_rounding(cx)) || !within(cy, o[1], tol + shown_rounding(cy))) return py_bool(false);
  // |r - R| <= t, as (r - t)^2 <= R^2 <= (r + t)^2 on exact values.
  const Rational t(tol + shown_rounding(r)), shown = to_fraction(r);
  if (r < 0 || circle->r2 > (shown + t) * (shown + t) || (shown > t && (shown - t) * (shown - t) > circle->r2))
    return py_bool(false);
  const ExactDisc disc(*circle, *support);
  return py_bool(std::all_of(pts.begin(), pts.end(), [&](Pt p) { return disc.contains(p); }));
}

// =========================================================================================
// [SECTION] delaunay_voronoi_counts
// =========================================================================================

namespace {

// The exact coordinates as integers: every value times the least common multiple of the
// denominators. Orientation and in-circle signs do not change under a common positive factor,
// and integer products need no reduction.
std::vector<std::array<mpz_class, 2>> integer_points(std::span<const Pt> pts) {
  std::vector<std::array<Rational, 2>> ex;
  mpz_class scale = 1;
  for (const Pt& p : pts) {
    ex.push_back(point2(p));
    for (const Rational& v : ex.back()) mpz_lcm(scale.get_mpz_t(), scale.get_mpz_t(), v.get_den().get_mpz_t());
  }
  std::vector<std::array<mpz_class, 2>> out;
  for (const auto& e : ex) out.push_back({e[0].get_num() * (scale / e[0].get_den()), e[1].get_num() * (scale / e[1].get_den())});
  return out;
}

// The in-circle determinant of a, b, c against d over any number type: the rows (x, y, x^2 + y^2)
// of a, b and c relative to d. The doubles' filter and the exact integers evaluate this one
// expression.
template <class N>
N incircle_det(const std::array<N, 2>& a, const std::array<N, 2>& b, const std::array<N, 2>& c,
               const std::array<N, 2>& d) {
  const std::array<N, 2>* rows[3] = {&a, &b, &c};
  std::array<std::array<N, 3>, 3> m;
  for (int k = 0; k < 3; k++) {
    m[k][0] = (*rows[k])[0] - d[0];
    m[k][1] = (*rows[k])[1] - d[1];
    m[k][2] = m[k][0] * m[k][0] + m[k][1] * m[k][1];
  }
  return det3(m);
}

// The sign of the in-circle determinant of a, b, c against d, from doubles when their error
// bound decides it: each coordinate is within half a unit in the last place of its decimal,
// and the bound (64 units of 2^-53 on the permanent of the same products, taken with
// magnitudes that also cover the coordinates themselves) covers that and every rounding of
// the expansion. The absolute errors have their own term: a subnormal coordinate's decimal
// lies up to 2^-1075 from it, and a product that underflows loses as much; either reaches the
// determinant times at most the cube of the largest magnitude. Zero when the doubles cannot
// tell.
int incircle_filter(Pt a, Pt b, Pt c, Pt d) {
  const Pt rows[3] = {a, b, c};
  double w[3][3];
  for (int k = 0; k < 3; k++) {
    w[k][0] = std::fabs(rows[k].x) + std::fabs(d.x);
    w[k][1] = std::fabs(rows[k].y) + std::fabs(d.y);
    w[k][2] = w[k][0] * w[k][0] + w[k][1] * w[k][1];
  }
  const double det = incircle_det<double>({a.x, a.y}, {b.x, b.y}, {c.x, c.y}, {d.x, d.y});
  const double perm = w[0][0] * (w[1][1] * w[2][2] + w[1][2] * w[2][1]) + w[0][1] * (w[1][0] * w[2][2] + w[1][2] * w[2][0]) +
                      w[0][2] * (w[1][0] * w[2][1] + w[1][1] * w[2][0]);
  const double big = std::max({1.0, w[0][0], w[0][1], w[1][0], w[1][1], w[2][0], w[2][1]});
  const double bound = 64 * DBL_EPSILON / 2 * perm + 0x1p-1040 * (big * big * big);
  if (!std::isfinite(det) || !std::isfinite(bound) || perm < 0x1p-700 || !(std::fabs(det) > bound)) return 0;
  return det > 0 ? 1 : -1;
}

// The sign of the in-circle determinant of a, b, c against d on the decimals.
int incircle_exact(const std::array<mpz_class, 2>& a, const std::array<mpz_class, 2>& b,
                   const std::array<mpz_class, 2>& c, const std::array<mpz_class, 2>& d) {
  return sgn(incircle_det(a, b, c, d));
}

// Whether any three points are collinear, by every triple in lexicographic index order, up to
// the first collinear one; `steps` counts the tests made.
bool collinear_triple_in_order(std::span<const Pt> pts, ListOrientation& orient, uint64_t& steps) {
  const size_t n = pts.size();
  for (size_t a = 0; a < n; a++)
    for (size_t b = a + 1; b < n; b++)
      for (size_t c = b + 1; c < n; c++) {
        steps += 8;
        if (orient(a, b, c) == 0) return true;
      }
  return false;
}

// The coordinates of at most 25 points, padded with zeros to whole groups of four lanes.
struct SmallCoords {
  alignas(32) double x[28] = {}, y[28] = {};
  explicit SmallCoords(std::span<const Pt> pts) {
    for (size_t k = 0; k < pts.size(); k++) x[k] = pts[k].x, y[k] = pts[k].y;
  }
};

typedef int64_t v4l __attribute__((vector_size(32)));

// Lanes k .. k + 3 that lie below n.
inline const v4l& lanes_below(v4l& out, size_t k, size_t n) {
  const int64_t b = static_cast<int64_t>(n) - static_cast<int64_t>(k);
  out = v4l{0, 1, 2, 3} < v4l{b, b, b, b};
  return out;
}

inline bool all_lanes(const v4l& m) { return (m[0] & m[1] & m[2] & m[3]) != 0; }

// Like load4, these write into the caller's lanes rather than return them by value.
inline const v4d& splat(v4d& out, double v) {
  out = v4d{v, v, v, v};
  return out;
}

inline const v4d& abs4(v4d& out, const v4d& v) {
  out = v < 0 ? -v : v;
  return out;
}

// Whether no three points are collinear, proved by doubles: every exact cross product
// (b - a) x (c - a) of the decimals lies within E of its double (see circle_keys).
OV_VECTOR_CLONES bool crosses_apart_from_zero(const SmallCoords& p, size_t n, double E) {
  v4d limit{}, ax{}, ay{}, bx{}, by{};  // each set by splat before use
  splat(limit, 2 * E);
  v4l apart = v4l{-1, -1, -1, -1};
  for (size_t a = 0; a < n; a++)
    for (size_t b = a + 1; b < n; b++) {
      splat(ax, p.x[a]), splat(ay, p.y[a]), splat(bx, p.x[b] - p.x[a]), splat(by, p.y[b] - p.y[a]);
      for (size_t c = b + 1; c < n; c += 4) {
        v4d lx, ly, size;
        v4l live;
        const v4d cross = bx * (load4(ly, p.y + c) - ay) - by * (load4(lx, p.x + c) - ax);
        apart &= (abs4(size, cross) > limit) | ~lanes_below(live, c, n);
      }
    }
  return all_lanes(apart);
}

// For the pair a, b and each later point c: the circles through a and b are those whose
// centre is m + t * rot90(b - a), m the midpoint, and the one through c has
// t_c = (c - a).(c - b) / (2 (b - a) x (c - a)); a fourth point d lies on it exactly when
// t_d = t_c (no three points being collinear). Each t_c comes with a bound on its distance
// from the exact t of the decimals: every exact difference of two decimals lies within 4uM of
// its double (u = 2^-53, M the largest coordinate magnitude: each decimal half an ulp from its
// double, the subtraction's rounding), so each dot or cross product of such differences lies
// within E = 64uM^2 of its exact value, and t within (|N| + |D|) E / (2 |D| (|D| - E)) plus its
// own rounding. Taken here as twice (|N| + |D|) E / D^2 (1 + 4E / |D|) + 4u|t|, for |D| > 4E
// (1 / (1 - x) <= 1 + 2x for x <= 1/2; the factor 2 covers the rounding of the bound itself);
// inf otherwise. M within 2^+-400 keeps every product finite and an underflow far below E.
// The keys of the points from `first` on, in whole groups of four lanes, the key of c at
// t[c - first]. Inline, so that each vector clone of a caller has its own copy.
inline void circle_keys_inline(const SmallCoords& p, size_t first, size_t n, size_t a, size_t b, double E,
                               double* t, double* err) {
  v4d ax, ay, px, py, bx, by, vE, u4, inf;
  splat(ax, p.x[a]), splat(ay, p.y[a]), splat(px, p.x[b]), splat(py, p.y[b]);
  splat(bx, p.x[b] - p.x[a]), splat(by, p.y[b] - p.y[a]), splat(vE, E), splat(u4, 2 * DBL_EPSILON);
  splat(inf, INFINITY);
  for (size_t c = first; c < n; c += 4) {
    v4d lx, ly, aD, ai, aN, at;
    load4(lx, p.x + c), load4(ly, p.y + c);
    const v4d cax = lx - ax, cay = ly - ay, cbx = lx - px, cby = ly - py;
    const v4d N = cax * cbx + cay * cby, D = bx * cay - by * cax;
    const v4d inv = 1 / D, tc = N * (0.5 * inv);
    abs4(aD, D), abs4(ai, inv), abs4(aN, N), abs4(at, tc);
    const v4d e = 2 * (aN + aD) * vE * (ai * ai) * (1 + 4 * vE * ai) + u4 * at;
    const v4d ec = aD > 4 * vE ? e : inf;
    __builtin_memcpy(t + (c - first), &tc, sizeof tc);
    __builtin_memcpy(err + (c - first), &ec, sizeof ec);
  }
}

// Keys written for whole groups of four lanes from `from` rounded down, the key of c at t[c].
OV_VECTOR_CLONES void circle_keys(const SmallCoords& p, size_t from, size_t n, size_t a, size_t b, double E,
                                  double* t, double* err) {
  const size_t first = from & ~size_t{3};
  circle_keys_inline(p, first, n, a, b, E, t + first, err + first);
}

// Whether every two keys in [from, n) are proved apart (their distance above the sum of
// their bounds; a key that is not a number never is).
OV_VECTOR_CLONES bool keys_apart(const double* t, const double* err, size_t from, size_t n) {
  v4l apart = v4l{-1, -1, -1, -1};
  for (size_t c = from; c + 1 < n; c++) {
    v4d tc, ec;
    splat(tc, t[c]), splat(ec, err[c]);
    for (size_t d = c + 1; d < n; d += 4) {
      v4d lt, le, gap;
      v4l live;
      apart &= (abs4(gap, load4(lt, t + d) - tc) > load4(le, err + d) + ec) | ~lanes_below(live, d, n);
    }
  }
  return all_lanes(apart);
}

// Whether, for every pair a < b, every key of a later point has a finite bound and every two
// of them are proved apart (see keys_apart): then no three points are collinear (a finite
// bound needs |D| > 4E, and D is the cross product that crosses_apart_from_zero tests against
// 2E, computed alike) and no four points are concyclic. One pass over all pairs, in one vector
// clone. A pair's m keys sit in w = m rounded up to whole groups of four lanes, the lanes past
// the keys holding keys far beyond any finite key with the bound 0 (apart from each other and
// from every key with a finite bound; a key with an infinite bound is apart from none), and
// the w lanes twice over: each group of four against the w / 2 groups that follow it, at
// every shift, meets every two lanes. The trip counts depend on w alone, which keeps the
// branches predictable where a triangular loop's short runs of every length do not.
//
// The keys of one pair are compared while those of the next are made, into the other of two
// buffers: the comparisons read the keys at every lane offset, and a read that straddles two
// writes still in flight waits for them, which made the comparing cost as much again.
OV_VECTOR_CLONES bool all_pairs_keys_apart(const SmallCoords& p, size_t n, double E) {
  alignas(32) double t[2][64], err[2][64];
  const v4l magnitude = v4l{1, 1, 1, 1} * INT64_MAX;  // every bit but the sign
  v4l apart = v4l{-1, -1, -1, -1};
  auto compare = [&](const double* tb, const double* eb, size_t w) {
    for (size_t k = 0; k < w; k += 4) {
      v4d tk, ek;
      load4(tk, tb + k), load4(ek, eb + k);
      for (size_t s = 1; s <= w / 2; s++) {
        v4d lt, le;
        const v4d gap = (v4d)((v4l)(load4(lt, tb + k + s) - tk) & magnitude);
        apart &= gap > load4(le, eb + k + s) + ek;
      }
    }
  };
  size_t cur = 0, w_prev = 0;
  for (size_t a = 0; a < n; a++)
    for (size_t b = a + 1; b + 1 < n; b++) {
      const size_t m = n - b - 1, w = (m + 3) & ~size_t{3};
      double* tb = t[cur];
      double* eb = err[cur];
      circle_keys_inline(p, b + 1, n, a, b, E, tb, eb);
      for (size_t k = m; k < w; k++) tb[k] = 0x1p1000 * static_cast<double>(k + 1), eb[k] = 0.0;
      for (size_t k = 0; k < w; k += 4) {
        v4d lt, le;
        __builtin_memcpy(tb + w + k, &load4(lt, tb + k), sizeof lt);
        __builtin_memcpy(eb + w + k, &load4(le, eb + k), sizeof le);
      }
      compare(t[cur ^ 1], err[cur ^ 1], w_prev);
      if (!all_lanes(apart)) return false;
      cur ^= 1, w_prev = w;
    }
  compare(t[cur ^ 1], err[cur ^ 1], w_prev);
  return all_lanes(apart);
}

// The first d in [from, n) whose key may equal t (its distance from t not above the two
// bounds, or not a number); n when there is none.
size_t first_near_key(const double* t, const double* err, size_t from, size_t n, double tc, double ec) {
  for (size_t d = from; d < n; d++)
    if (!(std::fabs(t[d] - tc) > err[d] + ec)) return d;
  return n;
}

// Whether any four points are concyclic, by every quadruple in lexicographic index order, up
// to the first concyclic one; `steps` counts the tests made. No three points may be
// collinear; E is cross_error_bound's bound for the points. A pair a, b whose keys are all proved apart has no
// concyclic quadruple; elsewhere a quadruple whose two keys are not proved apart gets the
// in-circle test, exact on the decimals.
bool concyclic_quadruple_in_order(std::span<const Pt> pts, double E, uint64_t& steps) {
  const size_t n = pts.size();
  const SmallCoords xy(pts);
  alignas(32) double t[32], err[32];
  std::vector<std::array<mpz_class, 2>> X;  // the exact points, made when a test needs them
  for (size_t a = 0; a < n; a++)
    for (size_t b = a + 1; b < n; b++) {
      circle_keys(xy, b + 1, n, a, b, E, t, err);
      if (keys_apart(t, err, b + 1, n)) {
        const uint64_t m = n - b - 1;
        steps += 40 * (m * (m - 1) / 2);
        continue;
      }
      for (size_t c = b + 1; c < n; c++) {
        for (size_t d = c + 1; d < n; d++) {
          const size_t near = first_near_key(t, err, d, n, t[c], err[c]);
          steps += 40 * (near - d);
          if (near == n) break;
          d = near;
          steps += 40;
          if (incircle_filter(pts[a], pts[b], pts[c], pts[d]) != 0) continue;
          if (X.empty()) X = integer_points(pts);
          if (incircle_exact(X[a], X[b], X[c], X[d]) == 0) return true;
        }
      }
    }
  return false;
}

}  // namespace

PyResult delaunay_voronoi_counts(const PyValue& points) {
  OV_TRY(pts, parse_points(points, "points", 3, DELAUNAY_MOST));
  PointTable seen(pts);
  for (uint32_t k = 0; k < pts.size(); k++)
    if (seen.enter(k) != k) return unexpected(value_error("a point is repeated"));
  const uint64_t n = pts.size();
  // Triples and quadruples are ruled out by doubles with error bounds where these settle them
  // (O(n^3)), the rest tested exactly in the same order. The steps are those of the
  // exhaustive tests.
  uint64_t steps = 0;
  const double E = cross_error_bound(max_magnitude(pts));
  const SmallCoords xy(pts);
  if (all_pairs_keys_apart(xy, n, E)) {
    // Both tests settled at once, the common case.
    steps = 8 * (n * (n - 1) * (n - 2) / 6) + 40 * (n * (n - 1) * (n - 2) * (n - 3) / 24);
  } else {
    if (crosses_apart_from_zero(xy, n, E)) {
      steps = 8 * (n * (n - 1) * (n - 2) / 6);
    } else {
      ListOrientation orient(pts);
      if (collinear_triple_in_order(pts, orient, steps)) {
        OV_TRY_OK(charge_steps(steps));
        return unexpected(value_error("three points are collinear: not in general position"));
      }
    }
    if (concyclic_quadruple_in_order(pts, E, steps)) {
      OV_TRY_OK(charge_steps(steps));
      return unexpected(value_error("four points are concyclic: the Delaunay triangulation is not unique"));
    }
  }
  OV_TRY_OK(charge_steps(steps + 6));
  const int64_t N = static_cast<int64_t>(n), h = static_cast<int64_t>(monotone_hull(pts).size());
  return result_dict({{"triangles", py_int(2 * N - 2 - h)},
                      {"edges", py_int(3 * N - 3 - h)},
                      {"hull_vertices", py_int(h)},
                      {"voronoi_vertices", py_int(2 * N - 2 - h)},
                      {"unbounded_cells", py_int(h)}});
}

PyResult check_delaunay_voronoi_counts(const PyValue& inputs, const PyValue& outputs) {
  OV_TRY(raw, dict_get(inputs, "points"));
  if (!raw.is_list()) return f(1.0);
  const int64_t n = static_cast<int64_t>(raw.items().size()) / 2;
  int64_t v[5];
  const char* names[5] = {"triangles", "edges", "hull_vertices", "voronoi_vertices", "unbounded_cells"};
  for (int k = 0; k < 5; k++) {
    OV_TRY(x, dict_get(outputs, names[k]));
    OV_TRY(i, py_as_i64(x));
    v[k] = i;
  }
  const int64_t T = v[0], E = v[1], H = v[2], V = v[3], C = v[4];
  if (n - E + (T + 1) != 2 || 3 * T + H != 2 * E || V != T || C != H) return py_bool(false);
  OV_TRY(pts, parse_points(raw, "points", 3, DELAUNAY_MOST));
  return py_bool(H == static_cast<int64_t>(monotone_hull(pts).size()));
}

// =========================================================================================
// [SECTION] Rows
// =========================================================================================

namespace {

constexpr ProcedureRow ROWS[] = {
    {"convex_hull", {ParamSpec::points_at_most("points", HULL_MOST)}, body<convex_hull>, check_convex_hull},
    {"farthest_pair", {ParamSpec::points_at_most("points", FARTHEST_MOST)}, body<farthest_pair>,
     check_farthest_pair},
    {"closest_pair", {ParamSpec::points_at_most("points", CLOSEST_MOST)}, body<closest_pair>, check_closest_pair},
    {"nearest_neighbor", {"px", "py", ParamSpec::points_at_most("points", NEAREST_MOST)}, body<nearest_neighbor>,
     check_nearest_neighbor},
    {"point_in_polygon", {"px", "py", ParamSpec::points("points")}, body<point_in_polygon>, check_point_in_polygon},
    {"point_segment_distance", {"px", "py", "x1", "y1", "x2", "y2"}, body<point_segment_distance>,
     check_point_segment_distance},
    {"segment_intersection", {ParamSpec::points("points")}, body<segment_intersection>, check_segment_intersection},
    {"convex_polygon_intersection", {ParamSpec::points("p"), ParamSpec::points("q")}, body<convex_polygon_intersection>,
     check_convex_polygon_intersection},
    {"hausdorff_distance",
     {ParamSpec::points_at_most("a", HAUSDORFF_MOST), ParamSpec::points_at_most("b", HAUSDORFF_MOST)},
     body<hausdorff_distance>, check_hausdorff_distance},
    {"min_area_rectangle", {ParamSpec::points_at_most("points", RECTANGLE_MOST)}, body<min_area_rectangle>,
     check_min_area_rectangle},
    {"min_enclosing_circle", {ParamSpec::points_at_most("points", ENCLOSING_MOST)}, body<min_enclosing_circle>,
     check_min_enclosing_circle},
    {"delaunay_voronoi_counts", {ParamSpec::points_at_most("points", DELAUNAY_MOST)}, body<delaunay_voronoi_counts>,
     check_delaunay_voronoi_counts},
};

}  // namespace

std::span<const ProcedureRow> computational_rows() { return ROWS; }

}  // namespace ov

