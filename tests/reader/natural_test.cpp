// Questions as people type them, read through ask_question against the built-in geometry
// model. Each row gives the capability, the asked output and its value, computed apart from
// this program; `answered` marks the questions the reader answers today. A question may stay
// unanswered, but an answer is never wrong: a SOLVED reading must be of the right
// capability and show the asked output with the right value.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/json.h"
#include "geometry/model.h"
#include "reader/ask.h"

namespace ov {
namespace {

struct NaturalCase {
  const char* question;
  const char* capability;
  const char* target;
  double number;      // the asked output's value when it is a number
  const char* text;   // its value when it is a text, else nullptr
  bool answered;
};

const NaturalCase CASES[] = {
    {"What is the area of a circle with a radius of 7?",
     "circle_measures", "area", 153.9380400259, nullptr, true},
    {"circle with r = 2.5, what's the circumference?",
     "circle_measures", "circumference", 15.707963267949, nullptr, true},
    {"What is the area of a circle with radius 3 cm?",
     "circle_measures", "area", 28.2743338823081, nullptr, true},
    {"What is the volume of a sphere with radius 6?",
     "sphere_measures", "volume", 904.77868423386, nullptr, true},
    {"What's the surface area of a sphere of radius three?",
     "sphere_measures", "surface_area", 113.097335529233, nullptr, false},
    {"surface area of sphere radius 10",
     "sphere_measures", "surface_area", 1256.63706143592, nullptr, true},
    {"A sphere has a radius of 0.5 m. Find its surface area.",
     "sphere_measures", "surface_area", 3.14159265358979, nullptr, true},
    {"Find the lateral surface area of a cylinder of radius 3 and height 7.",
     "cylinder_measures", "lateral_area", 131.946891450771, nullptr, true},
    {"cylinder volume radius 2 height 9",
     "cylinder_measures", "volume", 113.097335529233, nullptr, true},
    {"A cylinder is 12 cm tall with a radius of 3.5 cm. What is its volume?",
     "cylinder_measures", "volume", 461.8141200777, nullptr, true},
    {"How much volume does a cone with radius 6 and height 8 have?",
     "cone_measures", "volume", 301.59289474462, nullptr, true},
    {"cone total surface area radius 8 height 6",
     "cone_measures", "total_area", 452.38934211693, nullptr, true},
    {"A cone is 45 cm tall with a base radius of 12 cm. What is its slant height?",
     "cone_measures", "slant_height", 46.5725240887801, nullptr, true},
    {"Rectangle of length 12 and width 7: what is its area?",
     "rectangle_measures", "area", 84.0, nullptr, true},
    {"rectangle perimeter length 15 width 6",
     "rectangle_measures", "perimeter", 42.0, nullptr, true},
    {"What is the perimeter of a rectangle 30 cm long and 18 cm wide?",
     "rectangle_measures", "perimeter", 96.0, nullptr, true},
    {"Find the area enclosed by the polygon with vertices (0,0), (6,0), (6,4), (2,7), (0,4).",
     "polygon_area", "area", 33.0, nullptr, true},
    {"polygon area 0 0, 8 0, 8 3, 4 6, 0 3",
     "polygon_area", "area", 36.0, nullptr, true},
    {"What is the perimeter of the polygon whose vertices are 0 0, 6 0, 6 8?",
     "polygon_area", "perimeter", 24.0, nullptr, true},
    {"Area of triangle, b = 12, h = 5?",
     "triangle_area_base_height", "area", 30.0, nullptr, true},
    {"What is the area of a triangle with a 14 cm base and a height of 9 cm?",
     "triangle_area_base_height", "area", 63.0, nullptr, true},
    {"triangle with vertices A(0,0) B(5,0) C(1,4): find angle B",
     "triangle_coordinates", "angle_B", 45.0, nullptr, false},
    {"area of triangle 0 0, 10 0, 3 7",
     "triangle_coordinates", "area", 35.0, nullptr, false},
    {"Is the triangle with sides 5, 7, 5 isosceles, equilateral or scalene?",
     "triangle_classify", "by_sides", 0.0, "isosceles", false},
    {"Find the length of the median to side a in a triangle with sides a = 7, b = 8, c = 9.",
     "triangle_cevians", "median_a", 7.76208734813001, nullptr, false},
    {"Where is the circumcentre of the triangle with corners (0,0), (8,0), (2,6)?",
     "triangle_circumcircle", "cx", 4.0, nullptr, false},
    {"incircle radius for triangle 0 0, 20 0, 0 15",
     "triangle_incircle", "radius", 5.0, nullptr, true},
    {"Find the orthocenter of the triangle with vertices (0,0), (6,0), (2,4).",
     "triangle_orthocenter", "hx", 2.0, nullptr, false},
    {"What is the perimeter of the 3D triangle with vertices (0,0,0), (1,2,2), (3,0,4)?",
     "triangle_area_3d", "perimeter", 11.4641016151378, nullptr, false},
    {"How far is the point (2, 5) from the segment from (0,0) to (8,0)?",
     "point_segment_distance", "distance", 5.0, nullptr, false},
    {"distance from point (3, -2) to segment (0,0)-(6,0)",
     "point_segment_distance", "distance", 2.0, nullptr, false},
    {"Find the foot of the perpendicular from (2, 3, 4) to the plane x + y + z = 6.",
     "point_plane_distance", "fx", 1.0, nullptr, false},
    {"Distance from point (3, 1, 2) to the plane with a = 1, b = -2, c = 2, d = -4?",
     "point_plane_distance", "distance", 0.333333333333333, nullptr, true},
    {"What is the great-circle distance between latitude 40.7, longitude -74.0 and latitude 34.05, longitude -118.25?",
     "great_circle_distance", "distance", 3936.97247358812, nullptr, false},
    {"Are the lines through (0,0,0) with direction (1,2,3) and through (1,1,1) with direction (2,4,6) parallel?",
     "skew_lines_distance", "parallel", 0.0, "yes", false},
    {"Find the minimum distance among the points 0 0, 10 10, 3 4, 8 9.",
     "closest_pair", "distance", 2.23606797749979, nullptr, false},
    {"How far apart are the two most distant points among (0,0), (2,9), (5,1), (6,6)?",
     "farthest_pair", "distance", 9.21954445729289, nullptr, false},
    {"Hausdorff distance between 0 0, 1 0, 2 0 and 0 2, 2 2",
     "hausdorff_distance", "distance", 2.23606797749979, nullptr, true},
    {"Which of the points (1,1), (6,2), (4,7) is closest to (5,5)?",
     "nearest_neighbor", "index", 3.0, nullptr, false},
    {"An L-shaped plate has corners (0,0), (4,0), (4,1), (1,1), (1,3), (0,3). Find the x-coordinate of its centroid.",
     "polygon_centroid", "cx", 1.5, nullptr, false},
    {"What is the sum of the interior angles of the polygon with vertices (0,0), (4,0), (6,3), (3,6), (0,4)?",
     "polygon_interior_angles", "angle_sum", 540.0, nullptr, false},
    {"Check whether the pentagon (0,0), (5,0), (6,4), (2,6), (-1,3) is convex.",
     "polygon_is_convex", "convex", 0.0, "yes", false},
    {"How many lattice points lie strictly inside the triangle with vertices (0,0), (6,0), (0,4)?",
     "pick_lattice_points", "interior_points", 7.0, nullptr, false},
    {"How long is the path from (0,0) to (3,4) to (6,8) to (6,12)?",
     "polyline_length", "length", 14.0, nullptr, true},
    {"Find the perimeter of the convex hull of 0 0, 3 0, 1 1, 3 4, 0 4.",
     "convex_hull", "perimeter", 14.0, nullptr, true},
    {"Find the overlapping area of the square (0,0), (4,0), (4,4), (0,4) and the square (2,2), (6,2), (6,6), (2,6).",
     "convex_polygon_intersection", "area", 4.0, nullptr, false},
    {"How many Voronoi vertices do the points (0,0), (4,1), (1,4), (6,5), (2,1) have?",
     "delaunay_voronoi_counts", "voronoi_vertices", 4.0, nullptr, true},
    {"What is the width of the minimum-area rectangle around (0,0), (6,0), (6,2), (0,2)?",
     "min_area_rectangle", "width", 2.0, nullptr, false},
    {"What is the radius of the smallest circle that encloses the points (0,0), (6,0), (3,1)?",
     "min_enclosing_circle", "radius", 3.0, nullptr, true},
    {"Is the point (3, 2) inside the triangle (0,0), (6,0), (0,6)?",
     "point_in_polygon", "location", 0.0, "inside", false},
    {"Do the segments (0,0)-(6,6) and (0,6)-(6,0) cross?",
     "segment_intersection", "status", 0.0, "point", false},
    {"On a sphere of radius 2, a triangle has vertices at lat/lon (0,0), (0,60) and (60,0). What is its area?",
     "spherical_triangle_area", "area", 2.57400443517314, nullptr, false},
    {"Starting at (51.5, 0) and heading to (40.7, -74) on a great circle, what initial bearing do I take?",
     "initial_bearing", "bearing", 288.397950501638, nullptr, false},
    {"A cone has a half-angle of 30 degrees. How large is the solid angle at its apex?",
     "solid_angle_cone", "solid_angle", 0.841787214476932, nullptr, false},
    {"Find the solid angle at the origin subtended by the triangle with corners (2,0,0), (0,3,0), (0,0,1).",
     "solid_angle_triangle", "solid_angle", 1.5707963267949, nullptr, true},
    {"What is the centre of the sphere through 3 0 0, -1 0 0, 1 2 0, 1 0 2?",
     "sphere_four_points", "cx", 1.0, nullptr, true},
    {"Find the surface area of the tetrahedron 0 0 0, 2 0 0, 0 2 0, 0 0 2.",
     "tetrahedron_measures", "surface_area", 9.46410161513775, nullptr, true},
    {"Which plane contains the points (2,0,0), (0,3,0) and (0,0,6)? Give its equation.",
     "plane_through_points", "d", -1.60356745147455, nullptr, false},
    {"Find the point where the line (x, y, z) = (0, 0, 0) + t(1, 1, 1) intersects the plane x + y + z = 6.",
     "line_plane_intersection", "x", 2.0, nullptr, false},
    {"angle between planes with a1 = 1, b1 = 0, c1 = 0 and a2 = 1, b2 = 1, c2 = 0",
     "angle_between_planes", "angle", 45.0, nullptr, false},
    {"What is the angle between the lines y = 2x + 1 and y = -x + 4?",
     "angle_between_lines", "angle", 71.565051177078, nullptr, false},
    {"Where do the lines y = 3x - 2 and y = -x + 6 intersect?",
     "line_intersection", "x", 2.0, nullptr, false},
    {"Find the intersection points of the circle with centre (2, 3) and radius 5 and the line y = 3.",
     "circle_line_intersection", "x1", -3.0, nullptr, false},
    {"How many points do the circle centred at (0,0) with radius 3 and the circle centred at (4,0) with radius 2 have in common?",
     "circle_circle_intersection", "count", 2.0, nullptr, false},
    {"How long is a tangent drawn from (8, 6) to a circle with centre (0, 0) and radius 6?",
     "tangent_from_point", "length", 8.0, nullptr, false},
    {"conic with A = 1, B = 0, C = 1, D = -2, E = 4, F = -4: which type is it?",
     "conic_classify", "type", 0.0, "circle", true},
    {"An ellipse has a = 10 and b = 7. What is its area?",
     "ellipse_perimeter", "area", 219.911485751286, nullptr, true},
    {"How long is the curve y = 0.5x^2 + x between x = -1 and x = 3?",
     "parabola_arc_length", "length", 9.29356752486587, nullptr, false},
    {"What is the slope of the curve y = x^3 - 2x^2 + 1 at x = 3?",
     "curvature_of_graph", "slope", 15.0, nullptr, false},
    {"What is the curvature of the ellipse with a = 4 and b = 2 at t = 30 degrees?",
     "ellipse_curvature", "curvature", 0.431959397724831, nullptr, false},
    {"helix radius 3 pitch 10: curvature?",
     "helix_measures", "curvature", 0.260122457530665, nullptr, true},
    {"What is the Gaussian curvature of a torus with major radius 4 and tube radius 1 at v = 0?",
     "torus_curvature", "gaussian", 0.2, nullptr, true},
    {"What is the Gaussian curvature of z = x^2 + 2y^2 at the point (1, 0)?",
     "surface_curvature", "gaussian", 0.32, nullptr, false},
    {"What is the image of (4, -2) after a dilation by a factor of 2.5 about the origin?",
     "dilate_point", "x", 10.0, nullptr, true},
    {"mirror image of (4, -3) in the y-axis",
     "reflect_point_line", "x", -4.0, nullptr, false},
    {"Where does the point (2, 1) go when rotated 90 degrees counterclockwise about the origin?",
     "rotate_point", "x", -1.0, nullptr, false},
    {"Rotate the point (1, 2, 3) by 90\u00b0 about the axis (0, 0, 1).",
     "rotate_point_3d", "x", -2.0, nullptr, false},
    {"Find the surface area of a cuboid 2 x 3 x 4.",
     "cuboid_measures", "surface_area", 52.0, nullptr, false},
    {"pyramid length = 6, width = 8, height = 4: total surface area?",
     "pyramid_measures", "total_area", 121.941125496954, nullptr, false},
    {"Find the volume of a regular prism with 8 sides, side length 2 and height 5.",
     "regular_prism", "volume", 96.5685424949238, nullptr, false},
    {"Find the slant height of a truncated cone with radii 7 and 4 and height 4.",
     "frustum_measures", "slant_height", 5.0, nullptr, false},
    {"What is the volume of a cap of height 3 cut off a sphere with radius 10?",
     "spherical_cap", "volume", 254.469004940773, nullptr, true},
    {"Is a spheroid with equatorial radius 5 and polar radius 4 oblate or prolate?",
     "spheroid_measures", "shape", 0.0, "oblate", false},
    {"Find the surface area of a torus with R = 4 and r = 1.",
     "torus_measures", "surface_area", 157.91367041743, nullptr, true},
    {"Find the surface area of a dodecahedron with edge length 2.",
     "platonic_solid", "surface_area", 82.5829152282704, nullptr, true},
    {"What's the interior angle of a regular polygon that has 10 sides?",
     "regular_polygon_angles", "interior_angle", 144.0, nullptr, true},
    {"What is the circumradius of a regular hexagon with side length 7?",
     "regular_polygon_measures", "circumradius", 7.0, nullptr, false},
    {"What is the area of a rhombus whose diagonals are 10 and 16?",
     "rhombus_measures", "area", 80.0, nullptr, false},
    {"A trapezoid has bases 5 and 9 and is 6 high. What is its area?",
     "trapezoid_measures", "area", 42.0, nullptr, false},
    {"annulus area R = 10, r = 6",
     "annulus_area", "area", 201.061929829747, nullptr, false},
    {"What is the arc length of a sector with radius 9 and central angle 40 degrees?",
     "sector_measures", "arc_length", 6.28318530717959, nullptr, true},
    {"circular segment radius 6 angle 60: chord length?",
     "circular_segment", "chord", 6.0, nullptr, false},
    {"Express the point (2, 1) in barycentric coordinates relative to the triangle with vertices (0,0), (6,0), (0,3).",
     "barycentric_coordinates", "l1", 0.333333333333333, nullptr, false},
};

const Json* asked_value(const Json& answer, const std::string& target) {
  const Json* values = answer.find("values");
  if (values == nullptr || !values->is_array()) return nullptr;
  for (const Json& v : values->items())
    if (v.is_array() && v.size() >= 2 && v.items()[0].is_string() && v.items()[0].as_string() == target)
      return &v.items()[1];
  return nullptr;
}

TEST(NaturalQuestions, AnsweredRightOrNotAtAll) {
  for (const NaturalCase& c : CASES) {
    const Json r = ask_result_json(ask_question(geometry_model(), c.question));
    const Json* outcome = r.find("outcome");
    ASSERT_TRUE(outcome != nullptr && outcome->is_string()) << c.question;
    const bool solved = outcome->as_string() == "SOLVED";
    if (c.answered) {
      EXPECT_TRUE(solved) << c.question << "\n" << json_write(r);
    }
    if (!solved) continue;
    EXPECT_EQ(r.find("capability")->as_string(), c.capability) << c.question;
    const Json& answer = *r.find("answer");
    const Json* solved_for = answer.find("solved_for");
    ASSERT_TRUE(solved_for != nullptr && solved_for->is_string()) << c.question;
    EXPECT_EQ(solved_for->as_string(), c.target) << c.question;
    const Json* value = asked_value(answer, c.target);
    ASSERT_NE(value, nullptr) << c.question;
    if (c.text != nullptr) {
      ASSERT_TRUE(value->is_string()) << c.question;
      EXPECT_EQ(value->as_string(), c.text) << c.question;
    } else {
      ASSERT_TRUE(value->is_number()) << c.question;
      EXPECT_NEAR(value->as_double(), c.number, 1e-9 * std::fmax(1.0, std::fabs(c.number))) << c.question;
    }
  }
}

}  // namespace
}  // namespace ov
