// Polygon validation, the exact segment tests and the convexity test (see polygon.h).
#include "geometry/polygon.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ov {

bool on_segment(Pt p, Pt a, Pt b) {
  if (orient_sign(a, b, p) != 0) return false;
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

bool segments_intersect(Pt p1, Pt p2, Pt p3, Pt p4) {
  const int d1 = orient_sign(p3, p4, p1), d2 = orient_sign(p3, p4, p2);
  const int d3 = orient_sign(p1, p2, p3), d4 = orient_sign(p1, p2, p4);
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;  // a proper crossing
  if (d1 == 0 && on_segment(p1, p3, p4)) return true;
  if (d2 == 0 && on_segment(p2, p3, p4)) return true;
  if (d3 == 0 && on_segment(p3, p1, p2)) return true;
  return d4 == 0 && on_segment(p4, p1, p2);
}

PyStatus validate_polygon(std::span<const Pt> pts, std::string_view name) {
  const size_t n = pts.size();
  auto refuse = [&](std::string_view text) {
    std::string m(name);
    m += text;
    return unexpected(py_value_error(m));
  };
  if (n < 3) return refuse(": a polygon needs at least 3 vertices");
  std::vector<Pt> sorted(pts.begin(), pts.end());
  std::sort(sorted.begin(), sorted.end(), [](Pt a, Pt b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  for (size_t k = 1; k < n; k++)
    if (sorted[k].x == sorted[k - 1].x && sorted[k].y == sorted[k - 1].y) return refuse(": a vertex is repeated");
  if (n > 400) return refuse(": at most 400 vertices");
  for (size_t i = 0; i < n; i++)
    for (size_t j = i + 1; j < n; j++) {
      if ((j + 1) % n == i || j == (i + 1) % n) continue;  // neighbouring edges share a vertex
      if (segments_intersect(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n]))
        return refuse(": the polygon is not simple (edges " + std::to_string(i + 1) + " and " + std::to_string(j + 1) +
                      " meet)");
    }
  for (size_t k = 0; k < n; k++) {
    const Pt p = pts[(k + n - 1) % n], q = pts[k], r = pts[(k + 1) % n];
    if (orient_sign(p, q, r) == 0 && (q.x - p.x) * (r.x - q.x) + (q.y - p.y) * (r.y - q.y) < 0)
      return refuse(": the polygon is not simple (an edge doubles back)");
  }
  PyExpected<double> area = polygon_area_signed(pts);
  if (!area) return unexpected(area.error());
  if (*area == 0) return refuse(": the polygon has zero area");
  return {};
}

bool polygon_turns_one_way(std::span<const Pt> pts) {
  const size_t n = pts.size();
  bool left = false, right = false;
  for (size_t i = 0; i < n; i++) {
    const int s = orient_sign(pts[i], pts[(i + 1) % n], pts[(i + 2) % n]);
    left |= s > 0;
    right |= s < 0;
  }
  return !(left && right);
}

}  // namespace ov
