// Polygon validation, segment tests, convexity and the relative shoelace area (see polygon.h).
#include "geometry/internal/polygon.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <numeric>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "base/typed_decimal.h"
#include "geometry/internal/approx.h"
#include "geometry/internal/protocol.h"

namespace ov {

namespace {

// A lattice coordinate as the integer it holds (callers pass integral doubles only).
mpz_class lattice_int(double x) { return mpz_class(x); }

int lattice_orientation(Pt o, Pt a, Pt b) {
  auto lattice = [](Pt p) { return std::array<mpz_class, 2>{lattice_int(p.x), lattice_int(p.y)}; };
  return sgn(cross_of(lattice(o), lattice(a), lattice(b)));
}

// Whether the coordinate boxes of two segments are disjoint. Reading a double as its shortest
// decimal text keeps the order of doubles (round-to-nearest is monotone), so disjoint boxes
// of the doubles are disjoint boxes of the decimals: such segments cannot meet.
bool boxes_apart(Pt p1, Pt p2, Pt p3, Pt p4) {
  return std::max(p1.x, p2.x) < std::min(p3.x, p4.x) || std::max(p3.x, p4.x) < std::min(p1.x, p2.x) ||
         std::max(p1.y, p2.y) < std::min(p3.y, p4.y) || std::max(p3.y, p4.y) < std::min(p1.y, p2.y);
}

PyStatus refuse(std::string_view name, std::string_view text) {
  std::string msg(name);
  msg += text;
  return unexpected(py_value_error(msg));
}

bool same_vertex(Pt p, Pt q) { return p.x == q.x && p.y == q.y; }

// Whether two vertices are equal; found by sorting the indices by (x, y).
bool has_repeat(std::span<const Pt> points) {
  std::vector<size_t> idx(points.size());
  std::iota(idx.begin(), idx.end(), size_t{0});
  std::sort(idx.begin(), idx.end(), [&](size_t a, size_t b) {
    const Pt &p = points[a], &q = points[b];
    return p.x < q.x || (p.x == q.x && p.y < q.y);
  });
  for (size_t k = 1; k < idx.size(); k++)
    if (same_vertex(points[idx[k - 1]], points[idx[k]])) return true;
  return false;
}

// A double's shortest decimal text (the digits Python's repr writes) as
// sign * digits * 10^exponent; at most 17 digits, so they fit 64 bits.
struct Decimal {
  int64_t digits;
  long exponent;
};

Decimal decimal_of(double x) {
  if (x == 0.0) return Decimal{0, 0};
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
  int64_t digits = 0;
  long count = 0;
  const char* p = buf;
  for (; p < r.ptr && *p != 'e'; p++)
    if (*p != '.') {
      digits = digits * 10 + (*p - '0');
      count++;
    }
  long exp10 = 0;
  const char* e = p + 1;
  if (e < r.ptr && *e == '+') e++;
  std::from_chars(e, r.ptr, exp10);
  return Decimal{x < 0 ? -digits : digits, exp10 - (count - 1)};
}

// Twice the signed area of the polygon with integer vertices (X[i], Y[i]), the shoelace sum.
mpz_class twice_area_of_integers(std::span<const mpz_class> X, std::span<const mpz_class> Y) {
  const size_t n = X.size();
  mpz_class sum = 0;
  for (size_t i = 0; i < n; i++) {
    const size_t j = (i + 1) % n;
    sum += X[i] * Y[j] - X[j] * Y[i];
  }
  return sum;
}

// The sign of twice the signed area in the lattice reading.
int lattice_area_sign(std::span<const Pt> points) {
  std::vector<mpz_class> X, Y;
  for (const Pt& p : points) {
    X.push_back(lattice_int(p.x));
    Y.push_back(lattice_int(p.y));
  }
  return sgn(twice_area_of_integers(X, Y));
}

}  // namespace

int orientation(Pt o, Pt a, Pt b, Reading reading) {
  if (reading == Reading::Decimal) return orient_sign(o, a, b);
  if (std::optional<int> s = orient_sign_double(o, a, b)) return *s;
  return lattice_orientation(o, a, b);
}

namespace {

// Whether p lies in the coordinate box of the segment a-b (on the segment, once collinear).
bool in_box(Pt p, Pt a, Pt b) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// segments_intersect on points p[i1]-p[i2] and p[i3]-p[i4], with orient(o, a, b) the exact
// orientation of three of them by index.
template <class Orient>
bool segments_meet(std::span<const Pt> p, size_t i1, size_t i2, size_t i3, size_t i4, Orient&& orient) {
  if (boxes_apart(p[i1], p[i2], p[i3], p[i4])) return false;
  const int d1 = orient(i3, i4, i1), d2 = orient(i3, i4, i2);
  const int d3 = orient(i1, i2, i3), d4 = orient(i1, i2, i4);
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && in_box(p[i1], p[i3], p[i4])) || (d2 == 0 && in_box(p[i2], p[i3], p[i4])) ||
         (d3 == 0 && in_box(p[i3], p[i1], p[i2])) || (d4 == 0 && in_box(p[i4], p[i1], p[i2]));
}

// The exact orientation of three of the points by index, in the given reading; in the
// decimal reading each point's exact value is made at most once.
class ReadingOrientation {
 public:
  ReadingOrientation(std::span<const Pt> points, Reading reading) : exact_(points), reading_(reading) {}
  int operator()(size_t o, size_t a, size_t b) {
    if (reading_ == Reading::Decimal) return exact_(o, a, b);
    const std::span<const Pt> p = exact_.points();
    return orientation(p[o], p[a], p[b], reading_);
  }

 private:
  ListOrientation exact_;
  Reading reading_;
};

// Whether the closed segments p1-p2 and p3-p4 are proved apart on doubles: both ends of one
// strictly on one side of the other's line, each cross product beyond `limit` (twice
// cross_error_bound for the points, so the exact sign is the doubles').
bool clearly_apart(Pt p1, Pt p2, Pt p3, Pt p4, double limit) {
  const double d1 = cross2(p3, p4, p1), d2 = cross2(p3, p4, p2);
  if ((d1 > limit && d2 > limit) || (d1 < -limit && d2 < -limit)) return true;
  const double d3 = cross2(p1, p2, p3), d4 = cross2(p1, p2, p4);
  return (d3 > limit && d4 > limit) || (d3 < -limit && d4 < -limit);
}

// The first pair (i, j), i < j, of edges that share no vertex and meet, in the order of i then
// j; none when the polygon's edges meet only their neighbours. Edges are swept in order of
// their least x; each is tested against the earlier ones still open (whose greatest x reaches
// its least), which are all the pairs whose x ranges overlap. Two segments that meet have
// overlapping boxes, so every meeting pair is tested and the least is the first in order.
template <class Orient>
std::optional<std::pair<size_t, size_t>> first_meeting_edges(std::span<const Pt> p, Orient& orient) {
  const size_t n = p.size();
  const double limit = 2 * cross_error_bound(max_magnitude(p));
  struct Edge {
    double lo, hi;
    size_t i;
  };
  std::vector<Edge> edges(n);
  for (size_t i = 0; i < n; i++) {
    const Pt a = p[i], b = p[(i + 1) % n];
    edges[i] = Edge{std::min(a.x, b.x), std::max(a.x, b.x), i};
  }
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.lo < b.lo || (a.lo == b.lo && a.i < b.i); });
  std::vector<Edge> open;
  std::optional<std::pair<size_t, size_t>> first;
  for (const Edge& e : edges) {
    for (size_t k = 0; k < open.size();) {
      if (open[k].hi < e.lo) {
        open[k] = open.back();
        open.pop_back();
        continue;
      }
      const size_t i = std::min(open[k].i, e.i), j = std::max(open[k].i, e.i);
      k++;
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a vertex
      if (first && std::pair(i, j) >= *first) continue;
      if (clearly_apart(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n], limit)) continue;
      if (segments_meet(p, i, (i + 1) % n, j, (j + 1) % n, orient)) first = std::pair(i, j);
    }
    open.push_back(e);
  }
  return first;
}

// Whether no two edges that share no vertex meet, proved by a sweep over the vertices in
// order of x, then y (Shamos and Hoey): the edges the sweep line crosses are kept in order from
// below, and each pair that becomes neighbours there is tested; were there a meeting pair, the
// leftmost meeting point's two edges would be neighbours just before it. Ends leave before
// starts at each vertex, so an edge and the next one along the boundary lie on the line
// together only when both start or both end at their common vertex. O(n log n) orientation
// tests. False when two edges meet, and also when the order cannot be told (a vertex on the
// line of an edge the sweep line crosses, two edges leaving a vertex along one line): the
// caller then names the first meeting pair, if any, pair by pair.
template <class Orient>
bool sweep_proves_simple(std::span<const Pt> p, Orient& orient) {
  const size_t n = p.size();
  const auto before = [&](size_t a, size_t b) { return p[a].x < p[b].x || (p[a].x == p[b].x && p[a].y < p[b].y); };
  // Edge e runs from vertex e to vertex e + 1; lo[e] and hi[e] are its ends in sweep order.
  std::vector<size_t> lo(n), hi(n);
  for (size_t e = 0; e < n; e++) {
    const bool forward = before(e, (e + 1) % n);
    lo[e] = forward ? e : (e + 1) % n;
    hi[e] = forward ? (e + 1) % n : e;
  }
  const auto neighbours = [&](size_t e, size_t f) { return (e + 1) % n == f || (f + 1) % n == e; };
  // Which side of edge h vertex q lies on: by doubles where the cross product is clearly off
  // zero (the bound of clearly_apart), exactly otherwise.
  const double limit = 2 * cross_error_bound(max_magnitude(p));
  const auto side = [&](size_t h, size_t q) {
    const double c = cross2(p[lo[h]], p[hi[h]], p[q]);
    if (c > limit) return 1;
    if (c < -limit) return -1;
    return orient(lo[h], hi[h], q);
  };
  bool untold = false;
  // Whether edge e lies below edge f where the sweep line crosses both: the later start
  // against the other's line, or for a common start the far ends.
  const auto below = [&](size_t e, size_t f) {
    if (e == f) return false;
    const bool e_later = before(lo[f], lo[e]);
    const size_t g = e_later ? e : f, h = e_later ? f : e;  // g starts at or after h
    int s = side(h, lo[g]);
    if (s == 0 && lo[g] == lo[h]) s = side(h, hi[g]);
    if (s == 0) untold = true;
    return e_later ? s < 0 : s > 0;
  };
  std::vector<size_t> order(n);
  for (size_t k = 0; k < n; k++) order[k] = k;
  std::sort(order.begin(), order.end(), before);
  std::vector<size_t> line;  // edges crossed by the sweep line, from below
  line.reserve(n);
  const auto apart = [&](size_t pos) {  // the edges at line[pos - 1] and line[pos]
    if (pos == 0 || pos >= line.size()) return true;
    const size_t e = line[pos - 1], f = line[pos];
    const size_t e1 = (e + 1) % n, f1 = (f + 1) % n;
    return neighbours(e, f) || clearly_apart(p[e], p[e1], p[f], p[f1], limit) || !segments_meet(p, e, e1, f, f1, orient);
  };
  for (const size_t v : order) {
    const size_t edges[2] = {(v + n - 1) % n, v};
    for (const size_t e : edges) {
      if (hi[e] != v) continue;
      const auto at = std::lower_bound(line.begin(), line.end(), e, below);
      if (untold || at == line.end() || *at != e) return false;
      const size_t pos = static_cast<size_t>(line.erase(at) - line.begin());
      if (!apart(pos)) return false;
    }
    for (const size_t e : edges) {
      if (lo[e] != v) continue;
      const size_t pos = static_cast<size_t>(std::lower_bound(line.begin(), line.end(), e, below) - line.begin());
      if (untold) return false;
      line.insert(line.begin() + static_cast<std::ptrdiff_t>(pos), e);
      if (!apart(pos) || !apart(pos + 1)) return false;
    }
  }
  return true;
}

}  // namespace

bool on_segment(Pt p, Pt a, Pt b, Reading reading) { return orientation(a, b, p, reading) == 0 && in_box(p, a, b); }

bool segments_intersect(Pt p1, Pt p2, Pt p3, Pt p4, Reading reading) {
  const Pt p[4] = {p1, p2, p3, p4};
  return segments_meet(p, 0, 1, 2, 3, ReadingOrientation(p, reading));
}

PyStatus validate_polygon(std::span<const Pt> points, std::string_view name, Reading reading) {
  const size_t n = points.size();
  if (n < 3) return refuse(name, ": a polygon needs at least 3 vertices");
  OV_TRY_OK(charge_steps(n));
  if (has_repeat(points)) return refuse(name, ": a vertex is repeated");
  if (n > 400) return refuse(name, ": at most 400 vertices");

  // Every pair of edges that share no vertex and whose coordinate boxes overlap (no other
  // pair can meet), by a sweep over x; of the pairs that meet, the first in edge order is
  // named, the smaller edge number first. A vertex's exact value is made once for all pairs.
  ReadingOrientation orient(points, reading);
  OV_TRY_OK(charge_steps(n * (n - 3) / 2 * 4));
  std::optional<std::pair<size_t, size_t>> meet;
  if (!sweep_proves_simple(points, orient)) meet = first_meeting_edges(points, orient);
  if (meet)
    return refuse(name, ": the polygon is not simple (edges " + std::to_string(meet->first + 1) + " and " +
                            std::to_string(meet->second + 1) + " meet)");
  // An edge that leaves a vertex back along the edge that arrived there.
  OV_TRY_OK(charge_steps(n * 4));
  const double limit = 2 * cross_error_bound(max_magnitude(points));
  for (size_t k = 0; k < n; k++) {
    const Pt p = points[(k + n - 1) % n], q = points[k], r = points[(k + 1) % n];
    if (std::fabs(cross2(p, q, r)) > limit || orient((k + n - 1) % n, k, (k + 1) % n) != 0) continue;
    double dot = (q.x - p.x) * (r.x - q.x) + (q.y - p.y) * (r.y - q.y);
    if (dot < 0) return refuse(name, ": the polygon is not simple (an edge doubles back)");
  }
  // A simple closed boundary encloses area, so only a float sum that cancelled to zero needs
  // the exact one.
  OV_TRY(area, shoelace_area(points));
  if (area == 0.0 && (reading == Reading::Lattice ? lattice_area_sign(points) : sgn(twice_area_exact(points))) == 0)
    return refuse(name, ": the polygon has zero area");
  return {};
}

bool polygon_turns_one_way(std::span<const Pt> points) {
  const size_t n = points.size();
  bool left = false, right = false;
  ListOrientation orient(points);
  for (size_t i = 0; i < n; i++) {
    int s = orient(i, (i + 1) % n, (i + 2) % n);
    left = left || s > 0;
    right = right || s < 0;
  }
  return !(left && right);
}

PyResult polygon_is_convex(const PyValue& points) {
  OV_TRY(pts, parse_points(points, "points", 3, std::nullopt));
  OV_TRY_OK(validate_polygon(pts, "points"));
  OV_TRY_OK(charge_steps(6 * pts.size()));
  return result_dict({{"convex", py_str_from(polygon_turns_one_way(pts) ? "yes" : "no")}});
}

Rational twice_area_exact(std::span<const Pt> points) {
  const size_t n = points.size();
  // A coordinate typed with more digits than its shortest text, or as a fraction, holds its
  // value whole (to_fraction, which also notes a root met); the shortest texts' digits fit 64
  // bits, the typed ones need not.
  if (any_typed_decimal() && std::any_of(points.begin(), points.end(), [](Pt p) {
        return typed_otherwise(p.x) || typed_otherwise(p.y);
      })) {
    Rational sum;
    for (size_t i = 0; i < n; i++) {
      const std::array<Rational, 2> p = point2(points[i]), q = point2(points[(i + 1) % n]);
      sum += p[0] * q[1] - q[0] * p[1];
    }
    return sum;
  }
  // Every coordinate as an integer times 10^low, low the least exponent of them all, so the
  // sum is one of integers and only the result is reduced.
  std::vector<Decimal> xs(n), ys(n);
  long low = 0, high = 0;
  for (size_t i = 0; i < n; i++) {
    xs[i] = decimal_of(points[i].x);
    ys[i] = decimal_of(points[i].y);
    low = std::min({low, xs[i].exponent, ys[i].exponent});
    high = std::max({high, xs[i].exponent, ys[i].exponent});
  }
  std::vector<mpz_class> tens(static_cast<size_t>(high - low) + 1);
  tens[0] = 1;
  for (size_t k = 1; k < tens.size(); k++) tens[k] = tens[k - 1] * 10;
  auto scaled = [&](const Decimal& d) {
    return mpz_class(tens[static_cast<size_t>(d.exponent - low)] * static_cast<long>(d.digits));
  };
  std::vector<mpz_class> X(n), Y(n);
  for (size_t i = 0; i < n; i++) {
    X[i] = scaled(xs[i]);
    Y[i] = scaled(ys[i]);
  }
  const mpz_class sum = twice_area_of_integers(X, Y);
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(-2 * low));
  return rational_make(sum, scale);
}

PyExpected<double> shoelace_area(std::span<const Pt> points) {
  const size_t n = points.size();
  OV_TRY_OK(charge_steps(5 * n + 1));
  // In the polygon's own units (see Frame): a polygon at 1e-305 keeps its area and its sign.
  const Frame fr = frame_of(points, points[0]);
  std::vector<double> terms(n);
  for (size_t i = 0; i < n; i++) {
    const Pt p = fr.local(points[i]), q = fr.local(points[(i + 1) % n]);
    terms[i] = p.x * q.y - q.x * p.y;
  }
  OV_TRY(s, math_fsum(terms));
  return fr.length(fr.length(s / 2));
}

BoundedArea shoelace_area_bounded(std::span<const Pt> points) {
  const size_t n = points.size();
  // shoelace_area's terms with their running bounds. The area is the same about any origin, so
  // only the other points' decimals count: each local coordinate within the frame's reading of
  // its decimal.
  const Frame fr = frame_of(points, points[0]);
  auto local = [&fr](double written, double origin) {
    const double x = (written * fr.k0 - origin) * fr.k1;
    return Approx(x, fr.reading(written, x));
  };
  std::vector<Approx> terms(n);
  const Approx x0 = local(points[0].x, fr.o.x), y0 = local(points[0].y, fr.o.y);
  Approx x = x0, y = y0;
  for (size_t i = 0; i < n; i++) {
    const bool last = i + 1 == n;
    const Approx nx = last ? x0 : local(points[i + 1].x, fr.o.x), ny = last ? y0 : local(points[i + 1].y, fr.o.y);
    terms[i] = x * ny - nx * y;
    x = nx;
    y = ny;
  }
  const Approx s = fsum(terms);
  return BoundedArea{fr.length(fr.length(s.v / 2)), s.e / std::fabs(s.v)};
}

PyExpected<double> area_of_decimals(std::span<const Pt> points) {
  OV_TRY_OK(charge_steps(5 * points.size() + 1));
  const BoundedArea est = shoelace_area_bounded(points);
  if (est.relative_error <= 1e-11 && std::fabs(est.area) >= DBL_MIN && std::isfinite(est.area)) return est.area;
  bool too_large = false;
  const double exact = rational_to_f64(twice_area_exact(points) / 2, &too_large);
  if (too_large) return unexpected(py_overflow());
  return exact;
}

PyExpected<double> perimeter_of_decimals(std::span<const Pt> points) {
  // path_length's sides and sum with their running bounds from the sides of the decimals.
  const size_t n = points.size();
  if (n == 0) return 0.0;
  std::vector<Approx> bounded_sides(n);
  const Approx x0 = typed(points[0].x), y0 = typed(points[0].y);
  Approx x = x0, y = y0;
  for (size_t i = 0; i < n; i++) {
    const bool last = i + 1 == n;
    const Approx nx = last ? x0 : typed(points[i + 1].x), ny = last ? y0 : typed(points[i + 1].y);
    bounded_sides[i] = hypot(x - nx, y - ny);
    x = nx;
    y = ny;
  }
  const Approx perimeter = fsum(bounded_sides);
  if (!std::isfinite(perimeter.v)) {
    OV_TRY_OK(path_length(points, true));  // its own failure: the sides' sum overflows
  } else if (perimeter.e <= 1e-11 * perimeter.v) {
    return perimeter.v;
  }
  // Far from the origin a side's doubles hold fewer digits than it needs: each side exactly,
  // rounded once, and the sides summed exactly.
  std::vector<double> sides(n);
  for (size_t i = 0; i < n; i++) {
    const std::array<Rational, 2> p = point2(points[i]), q = point2(points[(i + 1) % n]);
    const Rational dx = q[0] - p[0], dy = q[1] - p[1];
    bool too_large = false;
    sides[i] = rational_sqrt_to_f64(dx * dx + dy * dy, &too_large);
    if (too_large) return unexpected(py_overflow());
  }
  return math_fsum(sides);
}

}  // namespace ov
