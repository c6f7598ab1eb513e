// The procedure ids of the topics this build does not carry yet, with their parameters in
// binding order: each is one of the model's ids and answers InternalFailure, never a made-up
// result. A topic that lands deletes its rows here but keeps its heading line (the headings
// keep the blocks apart, so topics landing at the same time merge cleanly), and declares the
// same ids as rows of its own file (see rows.h).
#include "geometry/procedures/rows.h"

namespace ov {

namespace {

constexpr ProcedureRow PENDING[] = {
    // ---- Plane figures (geometry/procedures/plane_figures.cpp) ----
    {"triangle_classify", {"a", "b", "c"}},
    {"triangle_cevians", {"a", "b", "c"}},
    {"circle_measures", {"radius"}},
    {"annulus_area", {"outer", "inner"}},
    {"rectangle_measures", {"length", "width"}},
    {"rhombus_measures", {"d1", "d2"}},
    {"triangle_area_base_height", {"base", "height"}},
    {"trapezoid_measures", {"a", "b", "height"}},
    {"sector_measures", {"radius", "angle"}},
    {"circular_segment", {"radius", "angle"}},

    // ---- Polygons (geometry/procedures/polygons.cpp) ----
    {"polygon_area", {"points"}},
    {"polygon_is_convex", {"points"}},
    {"pick_lattice_points", {"points"}},
    {"polygon_interior_angles", {"points"}},
    {"polygon_centroid", {"points"}},
    {"regular_polygon_measures", {"n", "side"}},
    {"regular_polygon_angles", {"n"}},

    // ---- Computational geometry (geometry/procedures/computational.cpp) ----
    {"convex_hull", {"points"}},
    {"farthest_pair", {"points"}},
    {"closest_pair", {"points"}},
    {"nearest_neighbor", {"px", "py", "points"}},
    {"point_in_polygon", {"px", "py", "points"}},
    {"point_segment_distance", {"px", "py", "x1", "y1", "x2", "y2"}},
    {"segment_intersection", {"points"}},
    {"convex_polygon_intersection", {"p", "q"}},
    {"hausdorff_distance", {"a", "b"}},
    {"min_area_rectangle", {"points"}},
    {"min_enclosing_circle", {"points"}},
    {"delaunay_voronoi_counts", {"points"}},

    // ---- Solid coordinate geometry (geometry/procedures/space.cpp) ----
    {"plane_through_points", {"points"}},
    {"point_plane_distance", {"px", "py", "pz", "a", "b", "c", "d"}},
    {"line_plane_intersection", {"x0", "y0", "z0", "dx", "dy", "dz", "a", "b", "c", "d"}},
    {"angle_between_planes", {"a1", "b1", "c1", "a2", "b2", "c2"}},
    {"skew_lines_distance", {"p1", "d1", "p2", "d2"}},
    {"triangle_area_3d", {"points"}},
    {"tetrahedron_measures", {"points"}},
    {"sphere_four_points", {"points"}},
    {"solid_angle_cone", {"half_angle"}},
    {"solid_angle_triangle", {"points"}},

    // ---- Solids and spherical geometry (geometry/procedures/solids_spherical.cpp) ----

    // ---- Curves, conics and surfaces (geometry/procedures/curves.cpp) ----
    {"conic_classify", {"A", "B", "C", "D", "E", "F"}},
    {"ellipse_perimeter", {"a", "b"}},
    {"ellipse_curvature", {"a", "b", "t"}},
    {"parabola_arc_length", {"a", "b", "x0", "x1", "c"}},
    {"curvature_of_graph", {"coefficients", "x0"}},
    {"torus_curvature", {"major", "minor", "v"}},
    {"surface_curvature", {"A", "B", "C", "D", "E", "x0", "y0", "F"}},
    {"helix_measures", {"radius", "pitch"}},

    // ---- Transformations (geometry/procedures/transformations.cpp) ----
    {"dilate_point", {"px", "py", "k", "cx", "cy"}},
    {"reflect_point_line", {"px", "py", "a", "b", "c"}},
    {"rotate_point", {"px", "py", "angle", "cx", "cy"}},
    {"rotate_point_3d", {"point", "axis", "angle"}},
};

}  // namespace

std::span<const ProcedureRow> pending_rows() { return PENDING; }

}  // namespace ov
