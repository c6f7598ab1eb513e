// The dispatch table of the geometry model and `run` over it (see run.h).
#include "geometry/run.h"

#include <array>

#include "engine/py.h"
#include "geometry/procedures/coordinate.h"

namespace ov {

namespace {

using Binder = PyResult (*)(const PyValue& args, const PyValue& kwargs);
using Finisher = void (*)(ProcResult& out, PyResult bound, const ProcInputs& inputs);

// One procedure: its id, its parameters in binding order (the pack's declared inputs, in
// the pack's order) and its binder and finisher. Procedures of topics this build does not
// carry yet have no binder and answer InternalFailure, never a made-up result; a topic that
// lands declares its call_/finish_ functions in geometry/procedures/<topic>.h (with
// OV_DECLARE_PROCEDURE_PROTOCOL) and fills in its rows here.
struct ProcEntry {
  std::string_view id;
  std::array<std::string_view, 10> params;
  Binder call;
  Finisher finish;
};

const ProcEntry PROCEDURES[] = {
    {"angle_between_lines", {"a1", "b1", "c1", "a2", "b2", "c2"}, call_angle_between_lines, finish_angle_between_lines},
    {"angle_between_planes", {"a1", "b1", "c1", "a2", "b2", "c2"}, nullptr, nullptr},
    {"annulus_area", {"outer", "inner"}, nullptr, nullptr},
    {"barycentric_coordinates", {"px", "py", "points"}, call_barycentric_coordinates, finish_barycentric_coordinates},
    {"circle_circle_intersection", {"x1", "y1", "r1", "x2", "y2", "r2"}, call_circle_circle_intersection, finish_circle_circle_intersection},
    {"circle_line_intersection", {"cx", "cy", "r", "a", "b", "c"}, call_circle_line_intersection, finish_circle_line_intersection},
    {"circle_measures", {"radius"}, nullptr, nullptr},
    {"circular_segment", {"radius", "angle"}, nullptr, nullptr},
    {"closest_pair", {"points"}, nullptr, nullptr},
    {"cone_measures", {"radius", "height"}, nullptr, nullptr},
    {"conic_classify", {"A", "B", "C", "D", "E", "F"}, nullptr, nullptr},
    {"convex_hull", {"points"}, nullptr, nullptr},
    {"convex_polygon_intersection", {"p", "q"}, nullptr, nullptr},
    {"cuboid_measures", {"length", "width", "height"}, nullptr, nullptr},
    {"curvature_of_graph", {"coefficients", "x0"}, nullptr, nullptr},
    {"cylinder_measures", {"radius", "height"}, nullptr, nullptr},
    {"delaunay_voronoi_counts", {"points"}, nullptr, nullptr},
    {"dilate_point", {"px", "py", "k", "cx", "cy"}, nullptr, nullptr},
    {"ellipse_curvature", {"a", "b", "t"}, nullptr, nullptr},
    {"ellipse_perimeter", {"a", "b"}, nullptr, nullptr},
    {"farthest_pair", {"points"}, nullptr, nullptr},
    {"frustum_measures", {"r1", "r2", "height"}, nullptr, nullptr},
    {"great_circle_distance", {"lat1", "lon1", "lat2", "lon2", "radius"}, nullptr, nullptr},
    {"hausdorff_distance", {"a", "b"}, nullptr, nullptr},
    {"helix_measures", {"radius", "pitch"}, nullptr, nullptr},
    {"initial_bearing", {"lat1", "lon1", "lat2", "lon2"}, nullptr, nullptr},
    {"line_intersection", {"a1", "b1", "c1", "a2", "b2", "c2"}, call_line_intersection, finish_line_intersection},
    {"line_plane_intersection", {"x0", "y0", "z0", "dx", "dy", "dz", "a", "b", "c", "d"}, nullptr, nullptr},
    {"min_area_rectangle", {"points"}, nullptr, nullptr},
    {"min_enclosing_circle", {"points"}, nullptr, nullptr},
    {"nearest_neighbor", {"px", "py", "points"}, nullptr, nullptr},
    {"parabola_arc_length", {"a", "b", "x0", "x1", "c"}, nullptr, nullptr},
    {"pick_lattice_points", {"points"}, nullptr, nullptr},
    {"plane_through_points", {"points"}, nullptr, nullptr},
    {"platonic_solid", {"solid", "edge"}, nullptr, nullptr},
    {"point_in_polygon", {"px", "py", "points"}, nullptr, nullptr},
    {"point_plane_distance", {"px", "py", "pz", "a", "b", "c", "d"}, nullptr, nullptr},
    {"point_segment_distance", {"px", "py", "x1", "y1", "x2", "y2"}, nullptr, nullptr},
    {"polygon_area", {"points"}, nullptr, nullptr},
    {"polygon_centroid", {"points"}, nullptr, nullptr},
    {"polygon_interior_angles", {"points"}, nullptr, nullptr},
    {"polygon_is_convex", {"points"}, nullptr, nullptr},
    {"polyline_length", {"points"}, call_polyline_length, finish_polyline_length},
    {"pyramid_measures", {"length", "width", "height"}, nullptr, nullptr},
    {"rectangle_measures", {"length", "width"}, nullptr, nullptr},
    {"reflect_point_line", {"px", "py", "a", "b", "c"}, nullptr, nullptr},
    {"regular_polygon_angles", {"n"}, nullptr, nullptr},
    {"regular_polygon_measures", {"n", "side"}, nullptr, nullptr},
    {"regular_prism", {"n", "side", "height"}, nullptr, nullptr},
    {"rhombus_measures", {"d1", "d2"}, nullptr, nullptr},
    {"rotate_point", {"px", "py", "angle", "cx", "cy"}, nullptr, nullptr},
    {"rotate_point_3d", {"point", "axis", "angle"}, nullptr, nullptr},
    {"sector_measures", {"radius", "angle"}, nullptr, nullptr},
    {"segment_intersection", {"points"}, nullptr, nullptr},
    {"skew_lines_distance", {"p1", "d1", "p2", "d2"}, nullptr, nullptr},
    {"solid_angle_cone", {"half_angle"}, nullptr, nullptr},
    {"solid_angle_triangle", {"points"}, nullptr, nullptr},
    {"sphere_four_points", {"points"}, nullptr, nullptr},
    {"sphere_measures", {"radius"}, nullptr, nullptr},
    {"spherical_cap", {"radius", "height"}, nullptr, nullptr},
    {"spherical_triangle_area", {"points", "radius"}, nullptr, nullptr},
    {"spheroid_measures", {"a", "c"}, nullptr, nullptr},
    {"surface_curvature", {"A", "B", "C", "D", "E", "x0", "y0", "F"}, nullptr, nullptr},
    {"tangent_from_point", {"cx", "cy", "r", "px", "py"}, call_tangent_from_point, finish_tangent_from_point},
    {"tetrahedron_measures", {"points"}, nullptr, nullptr},
    {"torus_curvature", {"major", "minor", "v"}, nullptr, nullptr},
    {"torus_measures", {"major", "minor"}, nullptr, nullptr},
    {"trapezoid_measures", {"a", "b", "height"}, nullptr, nullptr},
    {"triangle_area_3d", {"points"}, nullptr, nullptr},
    {"triangle_area_base_height", {"base", "height"}, nullptr, nullptr},
    {"triangle_cevians", {"a", "b", "c"}, nullptr, nullptr},
    {"triangle_circumcircle", {"points"}, call_triangle_circumcircle, finish_triangle_circumcircle},
    {"triangle_classify", {"a", "b", "c"}, nullptr, nullptr},
    {"triangle_coordinates", {"points"}, call_triangle_coordinates, finish_triangle_coordinates},
    {"triangle_incircle", {"points"}, call_triangle_incircle, finish_triangle_incircle},
    {"triangle_orthocenter", {"points"}, call_triangle_orthocenter, finish_triangle_orthocenter},
};

const ProcEntry* find_entry(std::string_view id) {
  // Every id is 11 to 27 bytes long: anything else fails before a byte is compared.
  if (id.size() < 11 || id.size() > 27) return nullptr;
  for (const ProcEntry& e : PROCEDURES)
    if (e.id.size() == id.size() && e.id == id) return &e;
  return nullptr;
}

}  // namespace

bool is_procedure_id(std::string_view id) { return find_entry(id) != nullptr; }

bool has_procedure(std::string_view id) {
  const ProcEntry* e = find_entry(id);
  return e != nullptr && e->call != nullptr;
}

std::vector<std::string_view> procedure_params(std::string_view id) {
  std::vector<std::string_view> out;
  if (const ProcEntry* e = find_entry(id))
    for (std::string_view name : e->params)
      if (!name.empty()) out.push_back(name);
  return out;
}

ProcResult run(std::string_view id, const ProcInputs& inputs) {
  ProcResult out;
  run(out, id, inputs);
  return out;
}

void run(ProcResult& out, std::string_view id, const ProcInputs& inputs) {
  const ProcEntry* e = find_entry(id);
  if (e == nullptr || e->call == nullptr) {
    set_internal_failure(out);
    return;
  }
  // Keywords in parameter order, never the map's own order; other keys are not looked at.
  std::vector<std::pair<PyValue, PyValue>> pairs;
  for (std::string_view name : e->params) {
    if (name.empty()) break;
    const ProcInput* value = inputs.find(name);
    if (value == nullptr) continue;
    pairs.emplace_back(py_str_from(name), py_from_input(*value));
  }
  PyResult bound = e->call(py_tuple_from_vec({}), py_dict_from_pairs(std::move(pairs)));
  e->finish(out, std::move(bound), inputs);
}

}  // namespace ov
