// Polygons given by their vertices in order: the validation that every procedure taking a
// vertex list shares (`validate_polygon`), the exact segment tests it rests on
// (`segments_intersect`, `on_segment`) and the exact convexity test (`polygon_turns_one_way`).
//
// Edge k joins vertex k to vertex (k + 1) mod n; messages number the edges from 1. Every
// decision (touching, collinear, convex) is exact on the value of each coordinate's shortest
// decimal text (0.1 is one tenth, as the user wrote it).
#pragma once

#include <span>
#include <string_view>

#include "geometry/helpers.h"

namespace ov {

// Whether p lies on the closed segment from a to b, endpoints included.
bool on_segment(Pt p, Pt a, Pt b);
// Whether the closed segments p1-p2 and p3-p4 have a point in common (crossing, touching at an
// end, or overlapping along a common line).
bool segments_intersect(Pt p1, Pt p2, Pt p3, Pt p4);

// Refuses, with name + ": ..." as a Value error, a vertex list that is not a simple polygon of
// 3 to 400 vertices with non-zero area, in this order of precedence: fewer than 3 vertices, a
// repeated vertex (equal coordinates, -0.0 equal to 0.0), more than 400 vertices, two
// non-neighbouring edges that meet (the first pair in edge order is named), an edge that runs
// back along its predecessor, zero area. Repeats are found by sorting, so a pasted list of any
// length is refused in O(n log n); the edge pairs are tested only once the count is bounded.
PyStatus validate_polygon(std::span<const Pt> points, std::string_view name);

// Whether, leaving out straight vertices, every turn of the polygon goes the same way (exact).
// The polygon is one that validate_polygon accepts.
bool polygon_turns_one_way(std::span<const Pt> points);

}  // namespace ov
