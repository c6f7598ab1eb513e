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
    {"point_in_polygon", {"px", "py", "points"}},
    {"segment_intersection", {"points"}},
    {"convex_polygon_intersection", {"p", "q"}},

    // ---- Solid coordinate geometry (geometry/procedures/space.cpp) ----

    // ---- Solids and spherical geometry (geometry/procedures/solids_spherical.cpp) ----

    // ---- Curves, conics and surfaces (geometry/procedures/curves.cpp) ----

    // ---- Transformations (geometry/procedures/transformations.cpp) ----
};

}  // namespace

std::span<const ProcedureRow> pending_rows() { return PENDING; }

}  // namespace ov
