// Questions as people type them (tests/reader/natural_cases.h), read through ask_question
// against the built-in geometry model. A question may stay unanswered, but an answer is never
// wrong: a SOLVED reading must be of the right capability and hold the asked output with the
// right value.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/json.h"
#include "geometry/geometry_model.h"
#include "reader/ask.h"
#include "tests/reader/json_lines.h"
#include "tests/reader/natural_cases.h"

namespace ov {
namespace {

using natural::CASES;
using natural::NaturalCase;

const Json* asked_value(const Json& answer, const std::string& target) {
  const Json* values = answer.find("values");
  if (values == nullptr || !values->is_array()) return nullptr;
  for (const Json& v : values->items())
    if (v.is_array() && v.size() >= 2 && v.items()[0].is_string() && v.items()[0].as_string() == target)
      return &v.items()[1];
  return nullptr;
}

// A SOLVED reading is of the right capability and holds the asked output with its right
// value; an answered question is SOLVED and shows the asked output.
void expect_right_or_unanswered(const NaturalCase& c) {
  const Json r = ask_result_json(ask_question(geometry_model(), c.question));
  const Json* outcome = r.find("outcome");
  ASSERT_TRUE(outcome != nullptr && outcome->is_string()) << c.question;
  const bool solved = outcome->as_string() == "SOLVED";
  if (c.answered) {
    EXPECT_TRUE(solved) << c.question << "\n" << json_write(r);
  }
  if (!solved) return;
  EXPECT_EQ(r.find("capability")->as_string(), c.capability) << c.question;
  const Json& answer = *r.find("answer");
  const Json* solved_for = answer.find("solved_for");
  ASSERT_TRUE(solved_for != nullptr && solved_for->is_string()) << c.question;
  if (c.answered) {
    EXPECT_EQ(solved_for->as_string(), c.target) << c.question;
  }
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

TEST(NaturalQuestions, AnsweredRightOrNotAtAll) {
  for (const NaturalCase& c : CASES) expect_right_or_unanswered(c);
}

// Points written as tuples that the words around them place among the coordinates of like
// points ("the circle centred at (0,0) ... and the circle centred at (4,0) ..."), each radius
// with its own circle; values computed apart from this program.
const NaturalCase PLACED_POINTS[] = {
    {"How many points do the circle with centre (1, 1) and radius 2 and the circle with centre (5, 1) and radius 2 "
     "have in common?",
     "circle_circle_intersection", "count", 1.0, nullptr, true},
    {"How many points do the circle with center (0, 0) and radius 5 and the circle with center (3, 0) and radius 1 "
     "have in common?",
     "circle_circle_intersection", "count", 0.0, nullptr, true},
    {"How many points do a circle of radius 5 centred at (0, 0) and a circle of radius 3 centred at (8, 0) have in "
     "common?",
     "circle_circle_intersection", "count", 1.0, nullptr, true},
    {"Find the intersection points of the circle centered at (2, 3) with radius 4 and the circle centered at (2, -3) "
     "with radius 4.",
     "circle_circle_intersection", "x1", -0.64575131106459059050, nullptr, true},
    {"The first circle has centre (0, 0) and radius 3; the second circle has centre (4, 0) and radius 2. How many "
     "points do they have in common?",
     "circle_circle_intersection", "count", 2.0, nullptr, true},
    {"How many common points do the circle centred at (0,0) with radius 2 and the circle centred at (10,0) with "
     "radius 3 have?",
     "circle_circle_intersection", "count", 0.0, nullptr, true},
    {"How many points does the line y = x + 1 have in common with the circle centred at (0, 0) with radius 5?",
     "circle_line_intersection", "count", 2.0, nullptr, true},
    {"Find the tangents from P (6, 2) to the circle with center (2, 2) and radius 2.", "tangent_from_point", "length",
     3.4641016151377545870, nullptr, true},
    {"What is the great-circle distance from the point (0, 0) to the point (0, 90)?", "great_circle_distance",
     "distance", 10007.543398010286361, nullptr, true},
    {"What is the great circle distance between the point (51.5, 0) and the point (40.7, -74)?",
     "great_circle_distance", "distance", 5579.374359663538, nullptr, true},
    {"Find the initial bearing to the point (40.7, -74) from the point (51.5, 0).", "initial_bearing", "bearing",
     288.39795050163787, nullptr, true},
};

TEST(NaturalQuestions, PointsPlacedByTheirWords) {
  for (const NaturalCase& c : PLACED_POINTS) expect_right_or_unanswered(c);
}

// Each mended rule with a question it now reads (the inputs are the question's own numbers)
// and the guard it keeps: a question it still refuses, with the reason it gives.
struct RuleCase {
  const char* question;
  const char* capability;  // the reading's capability
  const char* inputs;      // the inputs read, as compact JSON; "" for a refused question
  const char* shown;       // the output shown; for a refused question, a part of its message
};

const RuleCase RULES[] = {
    // The asked phrase's own words tell no number it is a result; another result's noun does.
    {"What is the volume of a sphere with radius 6?", "sphere_measures", R"({"radius":6.0})", "volume"},
    {"What is the area of a circle with a diameter of 12?", "circle_measures", "", "name the diameter, not radius"},
    // An assigned input is no rival; a word that two inputs share tells neither.
    {"Rectangle of length 12 and width 7: what is its area?", "rectangle_measures", R"({"length":12.0,"width":7.0})",
     "area"},
    {"What is the area of a triangle with base 15 and height 8?", "triangle_area_base_height",
     R"({"base":15.0,"height":8.0})", "area"},
    // The words after a number stop before the next value's label; the asked noun too.
    {"cylinder volume radius 2 height 9", "cylinder_measures", R"({"radius":2.0,"height":9.0})", "volume"},
    {"helix radius 3 pitch 10: curvature?", "helix_measures", R"({"radius":3.0,"pitch":10.0})", "curvature"},
    // Coordinates as the pack writes its lists.
    {"polygon area 0 0, 8 0, 8 3, 4 6, 0 3", "polygon_area", R"({"points":[0.0,0.0,8.0,0.0,8.0,3.0,4.0,6.0,0.0,3.0]})",
     "area"},
    {"Hausdorff distance between 0 0, 1 0, 2 0 and 0 2, 2 2", "hausdorff_distance",
     R"({"a":[0.0,0.0,1.0,0.0,2.0,0.0],"b":[0.0,2.0,2.0,2.0]})", "distance"},
    // One-letter labels and measure words.
    {"circle with r = 2.5, what's the circumference?", "circle_measures", R"({"radius":2.5})", "circumference"},
    {"Find the surface area of a torus with R = 4 and r = 1.", "torus_measures", R"({"major":4.0,"minor":1.0})",
     "surface_area"},
    {"A spherical cap has r = 3 and h = 1. What is its volume?", "spherical_cap", "", "it needs: radius"},
    {"What is the perimeter of the rectangle 30 cm long and 18 cm wide?", "rectangle_measures",
     R"({"length":30.0,"width":18.0})", "perimeter"},
    // How long, yes/no and choice questions.
    {"How long is the path from (0,0) to (3,4) to (6,8)?", "polyline_length", R"({"points":[0,0,3,4,6,8]})", "length"},
    {"A cone has a half-angle of 30 degrees. How large is the solid angle at its apex?", "solid_angle_cone",
     R"({"half_angle":30.0})", "solid_angle"},
    {"Is the triangle with sides 5, 7, 5 isosceles, equilateral or scalene?", "triangle_classify",
     R"({"a":5.0,"b":7.0,"c":5.0})", "by_sides"},
    // An output's symbol parts name it beside an input of the same noun.
    {"Find the lateral surface area of a cylinder of radius 3 and height 7.", "cylinder_measures",
     R"({"radius":3.0,"height":7.0})", "lateral_area"},
    {"Find the slant height of a cone 45 cm tall with a base radius of 12 cm.", "cone_measures",
     R"({"radius":12.0,"height":45.0})", "slant_height"},
    // Ordinary words tell nothing; the asked output is the value shown.
    {"What is the perimeter of the polygon whose vertices are 0 0, 6 0, 6 8?", "polygon_area",
     R"({"points":[0.0,0.0,6.0,0.0,6.0,8.0]})", "perimeter"},
    {"An ellipse has a = 10 and b = 7. What is its area?", "ellipse_perimeter", R"({"a":10.0,"b":7.0})", "area"},
    {"What is the circumcentre of the triangle with vertices (0,0), (8,0), (2,6)?", "triangle_circumcircle",
     R"({"points":[0,0,8,0,2,6]})", "cx"},
    // Tuples: the point the words name, one run into the one list; never the query point or
    // two polygons merged into one list, never several points in an order the words do not say.
    {"Distance from point (3, 1, 2) to the plane with a = 1, b = -2, c = 2, d = -4?", "point_plane_distance",
     R"({"px":3.0,"py":1.0,"pz":2.0,"a":1.0,"b":-2.0,"c":2.0,"d":-4.0})", "distance"},
    {"What is the image of (4, -2) after a dilation by a factor of 2.5 about the origin?", "dilate_point",
     R"({"px":4.0,"py":-2.0,"k":2.5})", "x"},
    {"Which point is nearest to (5, 5) among (0, 0), (4, 1), (6, 6)?", "nearest_neighbor",
     R"({"px":5.0,"py":5.0,"points":[0,0,4,1,6,6]})", "nx"},
    {"Which point is nearest to (5, 5), (0, 0), (4, 1), (6, 6)?", "nearest_neighbor", "",
     "points written as pairs are read only by a documented form"},
    // Two runs, each named by a word of its own, into two list inputs, one list each; "the
    // square" of four vertices names a polygon's values. One run of both never splits, and a
    // run named by no word stays unread.
    {"Find the overlapping area of the square (0,0), (4,0), (4,4), (0,4) and the square (2,2), (6,2), (6,6), (2,6).",
     "convex_polygon_intersection", R"({"p":[0,0,4,0,4,4,0,4],"q":[2,2,6,2,6,6,2,6]})", "area"},
    {"Find the overlapping area of the squares (0,0), (4,0), (4,4), (0,4), (2,2), (6,2), (6,6), (2,6).", "", "",
     "overlap"},
    {"Find the overlapping area of the square (0,0), (4,0), (4,4) and the square (2,2), (6,2), (6,6), (2,6).", "", "",
     "could not be read completely"},
    {"Find the overlapping area of (0,0), (4,0), (4,4), (0,4) then (2,2), (6,2), (6,6), (2,6).",
     "convex_polygon_intersection", "", "points written as pairs are read only by a documented form"},
    {"How long is the tangent from (4, 6) to a circle of radius 1 with its middle at (2, 2)?", "tangent_from_point",
     "", "it needs: cx, cy, px, py"},
    // A list goes only where its length fits: six corners are no triangle's, and a sibling
    // that cannot hold them is no rival; "3D" names no number; "the x-coordinate of" a point
    // asks for that output.
    {"An L-shaped plate has corners (0,0), (4,0), (4,1), (1,1), (1,3), (0,3). Find the x-coordinate of its centroid.",
     "polygon_centroid", R"({"points":[0,0,4,0,4,1,1,1,1,3,0,3]})", "cx"},
    {"Find the area of the triangle with vertices (0,0), (4,0), (4,1), (1,1), (1,3), (0,3).", "", "",
     "stated but not placed: 0, 0, 4, 0, 4, 1, 1, 1, 1, 3, 0, 3 (no input of this capability left takes the list)"},
    {"What is the perimeter of the 3D triangle with vertices (0,0,0), (1,2,2), (3,0,4)?", "triangle_area_3d",
     R"({"points":[0,0,0,1,2,2,3,0,4]})", "perimeter"},
    {"Find the y-coordinate of the centroid of the polygon with vertices (0,0), (4,0), (4,2), (0,2).",
     "polygon_centroid", R"({"points":[0,0,4,0,4,2,0,2]})", "cy"},
    // Points numbered 1, 2 (a segment's ends, a start and a destination): by the way the
    // words run, else in the order of one run; tuples apart and unmarked stay unread.
    {"How far is the point (2, 5) from the segment from (0,0) to (8,0)?", "point_segment_distance",
     R"({"px":2.0,"py":5.0,"x1":0.0,"y1":0.0,"x2":8.0,"y2":0.0})", "distance"},
    {"distance from point (3, -2) to segment (0,0)-(6,0)", "point_segment_distance",
     R"({"px":3.0,"py":-2.0,"x1":0.0,"y1":0.0,"x2":6.0,"y2":0.0})", "distance"},
    {"Find the initial bearing to (40.7, -74) from (51.5, 0).", "initial_bearing",
     R"({"lat1":51.5,"lon1":0.0,"lat2":40.7,"lon2":-74.0})", "bearing"},
    // Tuples that one word names alike ("centred at", "with center") into points numbered 1, 2
    // whose meanings all say it, in question order; words that give another order stay a doubt.
    {"How many points do the circle centred at (0,0) with radius 3 and the circle centred at (4,0) with radius 2 "
     "have in common?",
     "circle_circle_intersection", R"({"x1":0.0,"y1":0.0,"r1":3.0,"x2":4.0,"y2":0.0,"r2":2.0})", "count"},
    {"Where do the circle centred at (0,0) with radius 3 and the circle centred at (4,0) with radius 2 meet?",
     "circle_circle_intersection", R"({"x1":0.0,"y1":0.0,"r1":3.0,"x2":4.0,"y2":0.0,"r2":2.0})", "x1"},
    {"The second circle has centre (4, 0) and radius 2; the first circle has centre (0, 0) and radius 3. How many "
     "points do they have in common?",
     "circle_circle_intersection", "", "points written as pairs are read only by a documented form"},
    {"What is the great circle distance to the point (40.7, -74) and the point (51.5, 0)?",
     "great_circle_distance", "", "points written as pairs are read only by a documented form"},
    {"How many points do the circle centred at (0,0) with radius 3 and the circle centred at (4,0) have in common?",
     "circle_circle_intersection", "", "it needs: r1, r2"},
    // Lists of like inputs (the lines' points, their directions): each list's family by its
    // words, the undecided ones into the one family left open, in question order within it.
    {"Are the lines through (0,0,0) with direction (1,2,3) and through (1,1,1) with direction (2,4,6) parallel?",
     "skew_lines_distance", R"({"p1":[0,0,0],"d1":[1,2,3],"p2":[1,1,1],"d2":[2,4,6]})", "parallel"},
    {"Find the distance between the line with direction (1,0,0) through (0,0,0) and the line through (0,1,1) with "
     "direction (0,1,0).",
     "skew_lines_distance", R"({"p1":[0,0,0],"d1":[1,0,0],"p2":[0,1,1],"d2":[0,1,0]})", "distance"},
    {"Find the distance between the lines through (0,0,0) and (1,1,1) with directions (1,0,0) and (0,1,0).",
     "skew_lines_distance", "", "points written as pairs are read only by a documented form"},
    {"Hausdorff distance between (0,0), (1,0) and (0,2), (2,2)", "hausdorff_distance", "",
     "points written as pairs are read only by a documented form"},
    // A line in parametric form: its point and its direction into the capability's point on
    // the line and direction of the same size, its signs no telling words; "the point" asked
    // is the one point the outputs give. A line with no such inputs, or of another size, is
    // left unread.
    {"Find the point where the line (x, y, z) = (0, 0, 0) + t(1, 1, 1) intersects the plane x + y + z = 6.",
     "line_plane_intersection",
     R"({"x0":0.0,"y0":0.0,"z0":0.0,"dx":1.0,"dy":1.0,"dz":1.0,"a":1.0,"b":1.0,"c":1.0,"d":-6.0})", "x"},
    {"Find the distance from the line (0, 0, 0) + t(1, 1, 1) to the plane x + y + z = 6.", "point_plane_distance", "",
     "it needs: px, py, pz"},
    {"Where does the line (x, y) = (1, 2) + s(3, 4) cross the plane x + y + z = 6?", "line_plane_intersection", "",
     "it needs: x0, y0, z0, dx, dy, dz"},
    // Linear equations into the coefficients of the lines or planes they name, in order; a
    // curve ("0.5x^2") is no line.
    {"What is the angle between the lines y = 2x + 1 and y = -x + 4?", "angle_between_lines",
     R"({"a1":-2.0,"b1":1.0,"c1":-1.0,"a2":1.0,"b2":1.0,"c2":-4.0})", "angle"},
    {"Find the distance from the point (1, 2, 3) to the plane x + y + z = 6.", "point_plane_distance",
     R"({"px":1.0,"py":2.0,"pz":3.0,"a":1.0,"b":1.0,"c":1.0,"d":-6.0})", "distance"},
    {"What is the angle between the line y = 2x + 1 and the line y = 0.5x^2 + 4?", "angle_between_lines", "",
     "it needs: a1, b1, c1, a2, b2, c2"},
    // One unit throughout; mixed units stay refused.
    {"A cylinder is 12 cm tall with a radius of 3.5 cm. What is its volume?", "cylinder_measures",
     R"({"radius":3.5,"height":12.0})", "volume"},
    {"A cylinder has radius 3 cm and height 20 mm. What is its volume?", "cylinder_measures", "",
     "stated but not placed: 3 cm (a length is read only where every value of the question is written in one unit"},
    // Like inputs in one run, in order; unlike ones ("outer", "inner") never.
    {"What is the area of a rhombus whose diagonals are 10 and 16?", "rhombus_measures", R"({"d1":10.0,"d2":16.0})",
     "area"},
    {"A trapezoid has bases 5 and 9 and is 6 high. What is its area?", "trapezoid_measures",
     R"({"a":5.0,"b":9.0,"height":6.0})", "area"},
    {"An annulus has radii 3 and 7. What is its area?", "annulus_area", "", "it needs: outer, inner"},
    // A sibling is told apart by a verdict only this reading gives ("inside", "convex") or by a
    // word of the values only it takes ("lat/lon"); one that gives the asked result too, or a
    // word that only names the given objects ("the lines"), leaves the doubt.
    {"Is the point (3, 2) inside the triangle (0,0), (6,0), (0,6)?", "point_in_polygon",
     R"({"px":3.0,"py":2.0,"points":[0,0,6,0,0,6]})", "location"},
    {"Check whether the pentagon (0,0), (5,0), (6,4), (2,6), (-1,3) is convex.", "polygon_is_convex",
     R"({"points":[0,0,5,0,6,4,2,6,-1,3]})", "convex"},
    {"On a sphere of radius 2, a triangle has vertices at lat/lon (0,0), (0,60) and (60,0). What is its area?",
     "spherical_triangle_area", R"({"points":[0,0,0,60,60,0],"radius":2.0})", "area"},
    // The object a question names before its asked clause tells too ("A cylinder has ... What
    // is its volume?" is no cone's); with no object named, or two, the doubt stays.
    {"A cylinder has radius 3 and height 10. What is its volume?", "cylinder_measures",
     R"({"radius":3.0,"height":10.0})", "volume"},
    {"A cone has radius 3 and height 4. What is its volume?", "cone_measures", R"({"radius":3.0,"height":4.0})",
     "volume"},
    {"A solid has radius 3 and height 10. What is its volume?", "", "", "several capabilities"},
    {"A cylinder has radius 3 and height 10. What is the volume of the cone with the same radius and height?",
     "cone_measures", "", "'cylinder', which this capability does not mention"},
    // A triangle the question does not mark is the plane one, never a "spherical triangle";
    // a word only the sphere's values take, or one the plane triangle does not know ("on the
    // globe"), keeps the doubt.
    {"area of triangle 0 0, 10 0, 3 7", "triangle_coordinates", R"({"points":[0.0,0.0,10.0,0.0,3.0,7.0]})", "area"},
    {"area of the spherical triangle 0 0, 10 0, 3 7", "spherical_triangle_area",
     R"({"points":[0.0,0.0,10.0,0.0,3.0,7.0]})", "area"},
    {"What is the area of the triangle on the globe with corners (0,0), (0,60), (60,0)?", "triangle_coordinates", "",
     "which tells this capability from Area and spherical"},
    // "angle B" asks for the angle at the point labelled B when the labels run as the
    // capability's A, B, C, and at the second point where the question labels none (the
    // vertices are A, B, C in the order written); labels in another order leave it unread.
    {"triangle with vertices A(0,0) B(5,0) C(1,4): find angle B", "triangle_coordinates",
     R"({"points":[0,0,5,0,1,4]})", "angle_B"},
    {"triangle with vertices C(0,0) A(5,0) B(1,4): find angle B", "triangle_coordinates", "",
     "labelled in another order than A, B, C"},
    {"Find angle B of the triangle with vertices (0,0), (5,0), (1,4).", "triangle_coordinates",
     R"({"points":[0,0,5,0,1,4]})", "angle_B"},
    // "Express ... in ... coordinates" asks for the coordinates.
    {"Express the point (2, 1) in barycentric coordinates relative to the triangle with vertices (0,0), (6,0), (0,3).",
     "barycentric_coordinates", R"({"px":2.0,"py":1.0,"points":[0,0,6,0,0,3]})", "l1"},
    {"Where do the lines y = 3x - 2 and y = -x + 6 intersect?", "line_intersection",
     R"({"a1":-3.0,"b1":1.0,"c1":2.0,"a2":1.0,"b2":1.0,"c2":-6.0})", "x"},
    // Points asked for where the outputs give them one coordinate at a time: the first one's x;
    // their number only when the question asks how many.
    {"Find the intersection points of the circle with centre (2, 3) and radius 5 and the line y = 3.",
     "circle_line_intersection", R"({"cx":2.0,"cy":3.0,"r":5.0,"a":0.0,"b":1.0,"c":-3.0})", "x1"},
    {"How many intersection points do the circle with centre (2, 3) and radius 5 and the line y = 3 have?",
     "circle_line_intersection", R"({"cx":2.0,"cy":3.0,"r":5.0,"a":0.0,"b":1.0,"c":-3.0})", "count"},
    // A number named by part of a compound ("apex angle" for the half-angle) stays in doubt.
    {"Find the solid angle of a cone with apex angle 100 degrees.", "solid_angle_cone", "",
     "say only part of 'half-angle'"},
    // Number words where a value stands; a count ("three spheres") stays a word.
    {"What's the surface area of a sphere of radius three?", "sphere_measures", R"({"radius":3.0})", "surface_area"},
    {"What is the exterior angle of a twelve-sided polygon?", "regular_polygon_angles", R"({"n":12})",
     "exterior_angle"},
    {"Find the total volume of three spheres of radius 2.", "sphere_measures", "", "'total'"},
    // Counts and named polygons into the number of sides; a triangle only when regular, and
    // two names that disagree give none.
    {"Find the volume of a regular prism with 8 sides, side length 2 and height 5.", "regular_prism",
     R"({"n":8,"side":2.0,"height":5.0})", "volume"},
    {"Find the volume of an octagonal prism with side 2 and height 5.", "regular_prism",
     R"({"n":8,"side":2.0,"height":5.0})", "volume"},
    {"What is the circumradius of a regular hexagon with side length 7?", "regular_polygon_measures",
     R"({"n":6,"side":7.0})", "circumradius"},
    {"How many diagonals does an octagon have?", "regular_polygon_angles", R"({"n":8})", "diagonals"},
    {"What is each interior angle of a triangle?", "", "", "it needs"},
    {"Find the area of a hexagon inscribed in an octagon with side 3.", "regular_polygon_measures", "", "it needs: n"},
    // Sizes joined by "x" or "by" in the order length, width, height; one unit or none.
    {"Find the surface area of a cuboid 2 x 3 x 4.", "cuboid_measures", R"({"length":2.0,"width":3.0,"height":4.0})",
     "surface_area"},
    {"A box is 2 cm x 3 cm x 4 cm. What is its volume?", "cuboid_measures",
     R"({"length":2.0,"width":3.0,"height":4.0})", "volume"},
    {"A box is 2 cm x 3 mm x 4 cm. What is its volume?", "cuboid_measures", "", "it needs: length, width, height"},
    {"What is the volume of a cylinder 3 by 4?", "cylinder_measures", "", "it needs: radius, height"},
    // Asked words: a participle ends the asked noun; a measure noun asks for what it measures,
    // the words after the phrase telling like outputs apart; "where" asks for the one point;
    // an opening verb of the capability's action asks for its result.
    {"How long is a tangent drawn from (8, 6) to a circle with centre (0, 0) and radius 6?", "tangent_from_point",
     R"({"cx":0.0,"cy":0.0,"r":6.0,"px":8.0,"py":6.0})", "length"},
    {"circular segment radius 6 angle 60: chord length?", "circular_segment", R"({"radius":6.0,"angle":60.0})", "chord"},
    {"Find the length of the median to side a in a triangle with sides a = 7, b = 8, c = 9.", "triangle_cevians",
     R"({"a":7.0,"b":8.0,"c":9.0})", "median_a"},
    {"Find the length of the median in a triangle with sides a = 7, b = 8, c = 9.", "triangle_cevians", "",
     "the question asks for the median, which this capability gives as three results: say 'median from vertex A', "
     "'median from vertex B' or 'median from vertex C'"},
    {"Where does the point (2, 1) go when rotated 90 degrees counterclockwise about the origin?", "rotate_point",
     R"({"px":2.0,"py":1.0,"angle":90.0})", "x"},
    {"Where does the point (2, 1) go when rotated 90 degrees clockwise?", "rotate_point",
     R"({"px":2.0,"py":1.0,"angle":-90.0})", "x"},
    {"Where is the triangle with sides 3, 4, 5?", "triangle_classify", "", "does not name a result"},
    {"Rotate the point (6, 2) by 180 degrees.", "rotate_point", R"({"px":6.0,"py":2.0,"angle":180.0})", "x"},
    // Ordinary English for a result: "minimum distance" is the smallest, "most distant" the
    // farthest, "closest to" a query point the nearest, "cross" at the end of a clause
    // "intersect", "the foot of the perpendicular" the foot, "a rectangle around" an enclosing
    // one. "Closest to each other" names no query point, and a cross product no crossing.
    {"Find the minimum distance among the points 0 0, 10 10, 3 4, 8 9.", "closest_pair",
     R"({"points":[0.0,0.0,10.0,10.0,3.0,4.0,8.0,9.0]})", "distance"},
    {"How far apart are the two most distant points among (0,0), (2,9), (5,1), (6,6)?", "farthest_pair",
     R"({"points":[0,0,2,9,5,1,6,6]})", "distance"},
    {"Which of the points (1,1), (6,2), (4,7) is closest to (5,5)?", "nearest_neighbor",
     R"({"px":5.0,"py":5.0,"points":[1,1,6,2,4,7]})", "index"},
    {"Which two of the points (0,0), (5,5), (1,1) are closest to each other?", "closest_pair", "",
     "does not name a result"},
    {"Which of the points (1,1), (6,2), (4,7) is closest to (5,5), (0,0)?", "nearest_neighbor", "",
     "points written as pairs are read only by a documented form"},
    {"Do the segments (0,0)-(6,6) and (0,6)-(6,0) cross?", "segment_intersection", R"({"points":[0,0,6,6,0,6,6,0]})",
     "status"},
    {"Find the cross product of (1, 0, 0) and (0, 1, 0).", "", "", "'cross'"},
    {"Find the foot of the perpendicular from (2, 3, 4) to the plane x + y + z = 6.", "point_plane_distance",
     R"({"px":2.0,"py":3.0,"pz":4.0,"a":1.0,"b":1.0,"c":1.0,"d":-6.0})", "fx"},
    {"What is the width of the minimum-area rectangle around (0,0), (6,0), (6,2), (0,2)?", "min_area_rectangle",
     R"({"points":[0,0,6,0,6,2,0,2]})", "width"},
    // The asked noun's own words tell a sibling apart ("smallest" is no farthest pair's,
    // "distance" no convex hull's); words that both results say, or one that ends a word of the
    // sibling ("centre" of "circumcentre"), leave the doubt.
    {"What is the distance between the points (0,0), (3,4), (1,1)?", "", "", "could not be read completely"},
    {"What are the centre and radius of the circle through the points (2, 0), (0, 1), (-1, 0)?", "", "",
     "could not be read completely"},
    // A count before the asked noun and a linking verb after it say nothing of what is asked;
    // the words after the verb tell like outputs apart ("strictly inside").
    {"How many lattice points lie strictly inside the triangle with vertices (0,0), (6,0), (0,4)?",
     "pick_lattice_points", R"({"points":[0,0,6,0,0,4]})", "interior_points"},
    // An equation is asked whole where the outputs are its coefficients and constant term;
    // nine numbers are no list of points of the plane, so the convex hull is no rival.
    {"Which plane contains the points (2,0,0), (0,3,0) and (0,0,6)? Give its equation.", "plane_through_points",
     R"({"points":[2,0,0,0,3,0,0,0,6]})", "d"},
    {"Give the equation of the circle through (0,0), (4,0), (0,3).", "", "", "does not name a result"},
    {"Which plane contains the points (2,0), (0,3) and (0,0)? Give its equation.", "plane_through_points", "",
     "it needs: points"},
    // A capability's documented questions name what it is of ("a truncated cone").
    {"Find the slant height of a truncated cone with radii 7 and 4 and height 4.", "frustum_measures",
     R"({"r1":7.0,"r2":4.0,"height":4.0})", "slant_height"},
    // A far better incomplete reading that lacks a word the question says is no rival.
    {"angle between planes with a1 = 1, b1 = 0, c1 = 0 and a2 = 1, b2 = 1, c2 = 0", "angle_between_planes",
     R"({"a1":1.0,"b1":0.0,"c1":0.0,"a2":1.0,"b2":1.0,"c2":0.0})", "angle"},
    // A curve or surface written as a polynomial equation, into the coefficients the capability
    // names one by one or as one list from the highest power down; terms not written are 0.
    {"How long is the curve y = 2x^2 - x from x = 1 to x = 4?", "parabola_arc_length",
     R"({"a":2.0,"b":-1.0,"x0":1.0,"x1":4.0,"c":0.0})", "length"},
    {"Find the curvature of the graph y = 3x - 2x^2 + x^4 at x = 1", "curvature_of_graph",
     R"({"coefficients":[1.0,0.0,-2.0,3.0,0.0],"x0":1.0})", "curvature"},
    {"Find the slope of the curve y = x^3 at x = 2", "curvature_of_graph", R"({"coefficients":[1.0,0.0,0.0,0.0],"x0":2.0})",
     "slope"},
    {"What is the Gaussian curvature of z = 3xy - y^2 + 1 at (1, 2)?", "surface_curvature",
     R"({"A":0.0,"B":3.0,"C":-1.0,"D":0.0,"E":0.0,"x0":1.0,"y0":2.0,"F":1.0})", "gaussian"},
    {"What type of conic is x^2 - y^2 + 2x - 3 = 1?", "conic_classify",
     R"({"A":1.0,"B":0.0,"C":-1.0,"D":2.0,"E":0.0,"F":-4.0})", "type"},
    // A surface z = f(x, y) is no implicit curve, a term without a coefficient input makes no
    // reading, and "x = 3" says where, not which curve.
    {"Find the Gaussian curvature of x^2 + y^2 = 4 at (1, 0).", "surface_curvature", "", "it needs: A, B, C, D, E"},
    {"arc length of y = x^3 + x from x = 0 to x = 1", "parabola_arc_length", "", "it needs: a, b, x0, x1"},
    // A label given once for each member of a numbered family, in turn; given more often, none.
    {"arc length of y = x^2 from x = 4 to x = 1 and x = 3", "parabola_arc_length", "", "it needs: x0, x1"},
    // Lines and planes named instead of written, in question order among the written ones;
    // counted with them, so that one line too many is no reading.
    {"Reflect the point (4, -3) in the y axis.", "reflect_point_line", R"({"px":4.0,"py":-3.0,"a":1.0,"b":0.0,"c":0.0})",
     "x"},
    {"What is the angle between the line y = 2x + 1 and the x-axis?", "angle_between_lines",
     R"({"a1":-2.0,"b1":1.0,"c1":-1.0,"a2":0.0,"b2":1.0,"c2":0.0})", "angle"},
    {"What is the angle between the plane x + y + z = 3 and the xy-plane?", "angle_between_planes",
     R"({"a1":1.0,"b1":1.0,"c1":1.0,"a2":0.0,"b2":0.0,"c2":1.0})", "angle"},
    {"Find the distance from (1, 2, 3) to the xy-plane.", "point_plane_distance",
     R"({"px":1.0,"py":2.0,"pz":3.0,"a":0.0,"b":0.0,"c":1.0,"d":0.0})", "distance"},
    {"Reflect the point (4, -3) in the y-axis and then in the line y = x.", "reflect_point_line", "",
     "it needs: a, b, c"},
    // An asked noun of several words that the documented questions write ("mirror image"); its
    // first word alone is no word of the capability.
    {"What is the mirror image of (1, 5) in the line y = x + 1?", "reflect_point_line",
     R"({"px":1.0,"py":5.0,"a":-1.0,"b":1.0,"c":-1.0})", "x"},
    {"Find the mirror reflection of (4, -3) in the x-axis", "reflect_point_line", "", "the asked 'mirror'"},
    // Labels repeated for each member of numbered families, read in turn; words that name the
    // order leave them unread.
    {"great circle distance from latitude 10, longitude 20 to latitude 30, longitude 40", "great_circle_distance",
     R"({"lat1":10.0,"lon1":20.0,"lat2":30.0,"lon2":40.0})", "distance"},
    {"great circle distance: the second point has latitude 10, longitude 20, the first latitude 30, longitude 40",
     "great_circle_distance", "", "it needs: lat1, lon1, lat2, lon2"},
    // A measure word ("lat") tells what its noun tells: a capability of latitudes, no other.
    {"great circle distance from lat 10 lon 20 to lat 30 lon 40", "great_circle_distance",
     R"({"lat1":10.0,"lon1":20.0,"lat2":30.0,"lon2":40.0})", "distance"},
    {"What is the area of a circle with radius 3 at lat 40?", "circle_measures", "",
     "stated but not placed: 40 (this capability has no input left for it)"},
    // A letter in both cases where the formulas write it so and an assumption orders the
    // inputs: the capital is the larger. One case alone, or inputs that no assumption orders,
    // stay unread, and so do radii without labels.
    {"annulus area r = 6, R = 10", "annulus_area", R"({"outer":10.0,"inner":6.0})", "area"},
    {"annulus area R = 10", "annulus_area", "", "it needs: outer, inner"},
    {"frustum volume R = 4, r = 2, h = 5", "frustum_measures", "", "it needs: r1, r2"},
    {"Find the area of a ring with radii 3 and 7.", "annulus_area", "", "it needs: outer, inner"},
    // "the origin" for the one point left open, where the words before it name a place of a
    // point; "through the origin" or "about the origin" fill no point.
    {"Find the distance from the origin to the plane x + 2y + 2z = 9.", "point_plane_distance",
     R"({"px":0.0,"py":0.0,"pz":0.0,"a":1.0,"b":2.0,"c":2.0,"d":-9.0})", "distance"},
    {"What is the image of the origin after reflection in the line x + y = 2?", "reflect_point_line",
     R"({"px":0.0,"py":0.0,"a":1.0,"b":1.0,"c":-2.0})", "x"},
    {"Reflect the point in the line y = x through the origin.", "reflect_point_line", "", "it needs: px, py"},
    {"Rotate the point about the origin by 90 degrees counterclockwise.", "rotate_point", "", "it needs: px, py"},
    // The noun before a read equation is a value, except "line" and "plane", which tell a
    // line from a plane written the same way.
    {"What is the slope of the curve y = 2x + 1 at x = 3?", "curvature_of_graph", R"({"coefficients":[2.0,1.0],"x0":3.0})",
     "slope"},
    {"What is the distance from the point (1, 2, 0) to the line 3x + 4y - 10 = 0?", "", "", "could not be read"},
    // The degree sign says "degrees".
    {"Rotate (1, 2) by 90\u00b0.", "rotate_point", R"({"px":1.0,"py":2.0,"angle":90.0})", "x"},
};

TEST(NaturalQuestions, RulesAndTheirGuards) {
  for (const RuleCase& c : RULES) {
    const Json r = ask_result_json(ask_question(geometry_model(), c.question));
    const std::string outcome = r.find("outcome")->as_string();
    const Json* capability = r.find("capability");
    if (*c.capability != '\0') {
      ASSERT_TRUE(capability != nullptr && capability->is_string()) << c.question;
      EXPECT_EQ(capability->as_string(), c.capability) << c.question;
    }
    if (*c.inputs == '\0') {
      EXPECT_NE(outcome, "SOLVED") << c.question;
      EXPECT_NE(r.find("message")->as_string().find(c.shown), std::string::npos) << c.question << "\n" << json_write(r);
      continue;
    }
    ASSERT_EQ(outcome, "SOLVED") << c.question << "\n" << json_write(r);
    EXPECT_EQ(json_write(*r.find("inputs")), c.inputs) << c.question;
    EXPECT_EQ(r.find("answer")->find("solved_for")->as_string(), c.shown) << c.question;
  }
}

// The development sets of natural questions (tests/reader/data/natural_dev.jsonl, made by
// gen_natural_dev.py there): every question gives the recorded outcome, capability and shown
// output, and a SOLVED reading is the intended answer, the asked output with its intended value.
const std::string TABLE = std::string(OV_TEST_DATA_DIR) + "/natural_dev.jsonl";

std::vector<Json> read_rows() { return test::read_json_lines(TABLE); }

// Numbers within 1e-9 relative (the answers print 12 significant digits), texts exactly,
// lists item by item.
bool close(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) {
    const double x = a.as_double(), y = b.as_double();
    return x == y || std::fabs(x - y) <= 1e-9 * std::fmax(std::fabs(x), std::fabs(y));
  }
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!close(a.items()[i], b.items()[i])) return false;
    return true;
  }
  return a == b;
}

std::string text_or_null(const Json* j) { return j != nullptr && j->is_string() ? j->as_string() : "null"; }

TEST(NaturalDevelopmentSets, RecordedReadingsAndNoWrongAnswer) {
  const std::vector<Json> rows = read_rows();
  ASSERT_FALSE(rows.empty()) << TABLE;
  for (const Json& row : rows) {
    const std::string q = row.find("q")->as_string();
    const Json r = ask_result_json(ask_question(geometry_model(), q));
    const std::string outcome = r.find("outcome")->as_string();
    EXPECT_EQ(outcome, row.find("outcome")->as_string()) << q << "\n" << json_write(r);
    EXPECT_EQ(text_or_null(r.find("capability")), text_or_null(row.find("read"))) << q;
    if (outcome != "SOLVED") continue;
    const Json& answer = *r.find("answer");
    const std::string shown = text_or_null(answer.find("solved_for"));
    EXPECT_EQ(shown, text_or_null(row.find("shown"))) << q;
    const Json* value = asked_value(answer, shown);
    ASSERT_NE(value, nullptr) << q;
    EXPECT_TRUE(close(*value, *row.find("shown_value"))) << q << "\n" << json_write(*value);
    // Never a wrong answer: the intended capability, and its asked output right.
    EXPECT_EQ(r.find("capability")->as_string(), row.find("capability")->as_string()) << q;
    const Json* asked = asked_value(answer, row.find("target")->as_string());
    ASSERT_NE(asked, nullptr) << q;
    EXPECT_TRUE(close(*asked, *row.find("value"))) << q << "\n" << json_write(*asked);
  }
}

}  // namespace
}  // namespace ov
