// Polygons given by their vertices in order: the validation that every procedure taking a
// vertex list shares (`validate_polygon`), the exact segment tests it rests on
// (`segments_intersect`, `on_segment`), the exact convexity test (`polygon_turns_one_way`) and
// the shoelace area taken relative to the first vertex (`shoelace_area`).
//
// Edge k joins vertex k to vertex (k + 1) mod n; messages number the edges from 1. Every
// decision (touching, collinear, convex, zero area) is exact. A coordinate is read as the
// value of its shortest decimal text (0.1 is one tenth, as the user wrote it), except in a
// lattice polygon, whose integral coordinates are read as the integers they hold (a double of
// 2^53 or more is an integer whose shortest text may name a different one).
#pragma once

#ifndef OV_INSIDE_GEOMETRY
#error "geometry/internal/ is the geometry layer's own: include the layer's public headers"
#endif

#include <span>
#include <string_view>

#include "geometry/internal/helpers.h"

namespace ov {

enum class Reading { Decimal, Lattice };

// -1, 0 or 1: the sign of (a - o) x (b - o), exact in the given reading.
int orientation(Pt o, Pt a, Pt b, Reading reading = Reading::Decimal);

// Whether p lies on the closed segment from a to b, endpoints included.
bool on_segment(Pt p, Pt a, Pt b, Reading reading = Reading::Decimal);
// Whether the closed segments p1-p2 and p3-p4 have a point in common (crossing, touching at an
// end, or overlapping along a common line).
bool segments_intersect(Pt p1, Pt p2, Pt p3, Pt p4, Reading reading = Reading::Decimal);

// Refuses, with name + ": ..." as a Value error, a vertex list that is not a simple polygon of
// 3 to 400 vertices with non-zero area, in this order of precedence: fewer than 3 vertices, a
// repeated vertex (equal coordinates, -0.0 equal to 0.0), more than 400 vertices, two
// non-neighbouring edges that meet (the first pair in edge order is named), an edge that runs
// back along its predecessor, zero area. Repeats are found by sorting, so a pasted list of any
// length is refused in O(n log n); the edge pairs are tested only once the count is bounded.
PyStatus validate_polygon(std::span<const Pt> points, std::string_view name,
                          Reading reading = Reading::Decimal);

// Whether, leaving out straight vertices, every turn of the polygon goes the same way (exact).
// The polygon is one that validate_polygon accepts.
bool polygon_turns_one_way(std::span<const Pt> points);

// The compute body of polygon_is_convex, for direct callers too: a flat list x1, y1, x2, ...
// parsed and validated under the name "points" (errors name "points", not the caller's
// input), then {"convex": "yes"} or {"convex": "no"}; compare the entry with "yes".
PyResult polygon_is_convex(const PyValue& points);

// Twice the signed area, exactly, on the coordinates as written (their shortest decimal texts).
Rational twice_area_exact(std::span<const Pt> points);

// The signed shoelace area (positive counterclockwise), its terms formed on the coordinates
// relative to the first vertex so that a small polygon far from the origin keeps its digits;
// the terms are summed exactly (fsum).
PyExpected<double> shoelace_area(std::span<const Pt> points);

// The shoelace area as shoelace_area computes it (without counting its steps), with a bound on
// its distance from the exact area of the decimals relative to the area itself (inf for an
// area that cancels to 0). A far or nearly flat polygon loses digits to the decimals' rounding
// and to the cancelling terms; the bound says how many.
struct BoundedArea {
  double area;            // signed, positive counterclockwise
  double relative_error;  // |area - exact| <= relative_error * |area|, up to its own rounding
};
BoundedArea shoelace_area_bounded(std::span<const Pt> points);

// The signed area of the decimals, right to a hundredth of what a shown value may miss by: the
// shoelace where its bound lies within 1e-11 of it, else the exact area (twice_area_exact)
// rounded once. Overflow when the area lies beyond the doubles; a 0 or subnormal result is the
// caller's to refuse.
PyExpected<double> area_of_decimals(std::span<const Pt> points);
// The perimeter of the decimals, right to a hundredth of what a shown value may miss by: path_length
// where the decimals' distance from their doubles cannot reach 1e-11 of it, else each side
// exactly, rounded once.
PyExpected<double> perimeter_of_decimals(std::span<const Pt> points);

}  // namespace ov
