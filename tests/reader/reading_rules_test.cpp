// The reader's rules for the words people use, one table per rule: questions the rule reads
// (the inputs read are the question's own numbers, and the output shown is the one asked),
// and beside them the questions its guard still refuses, with a part of the reason given.
#include <gtest/gtest.h>

#include <string>

#include "base/json.h"
#include "geometry/geometry_model.h"
#include "reader/ask.h"

namespace ov {
namespace {

struct ReadCase {
  const char* question;
  const char* capability;  // the reading's capability; "" when any
  const char* inputs;      // the inputs read, as compact JSON; "" for a refused question
  const char* shown;       // the output shown; for a refused question, a part of its message
};

void expect_reading(const ReadCase& c) {
  const Json r = ask_result_json(ask_question(geometry_model(), c.question));
  const std::string outcome = r.find("outcome")->as_string();
  const Json* capability = r.find("capability");
  if (*c.capability != '\0') {
    ASSERT_TRUE(capability != nullptr && capability->is_string()) << c.question << "\n" << json_write(r);
    EXPECT_EQ(capability->as_string(), c.capability) << c.question;
  }
  if (*c.inputs == '\0') {
    EXPECT_NE(outcome, "SOLVED") << c.question << "\n" << json_write(r);
    EXPECT_NE(r.find("message")->as_string().find(c.shown), std::string::npos) << c.question << "\n" << json_write(r);
    return;
  }
  ASSERT_EQ(outcome, "SOLVED") << c.question << "\n" << json_write(r);
  EXPECT_EQ(json_write(*r.find("inputs")), c.inputs) << c.question;
  EXPECT_EQ(r.find("answer")->find("solved_for")->as_string(), c.shown) << c.question;
}

// An axis asked alone ("the new x", "Give its z.", "y-coordinate?") is that coordinate of the
// point the capability gives; of several points, the one the question names. An axis of a
// point the question gives as a value is an input, never a result.
const ReadCase AXIS_ASKED[] = {
    {"Scale the point (4, 4) by a factor of 3 from the centre (1, 2). What is the new y?", "dilate_point",
     R"({"px":4.0,"py":4.0,"k":3.0,"cx":1.0,"cy":2.0})", "y"},
    {"Reflect (2, 5) across the line y = -x. What is the new x?", "reflect_point_line",
     R"({"px":2.0,"py":5.0,"a":1.0,"b":1.0,"c":0.0})", "x"},
    {"Where is the centre of the sphere through A(1,0,0), B(0,1,0), C(0,0,1) and D(1,1,1)? Give its z.",
     "sphere_four_points", R"({"points":[1,0,0,0,1,0,0,0,1,1,1,1]})", "cz"},
    {"orthocenter x of 0 0, 6 0, 4 2", "triangle_orthocenter", R"({"points":[0.0,0.0,6.0,0.0,4.0,2.0]})", "hx"},
    {"incenter y of triangle 1 1, 7 1, 4 5", "triangle_incircle", R"({"points":[1.0,1.0,7.0,1.0,4.0,5.0]})", "iy"},
    {"Scale the point (4, 4) by a factor of 3 from the centre (1, 2). What is x of the centre?", "dilate_point", "",
     "the asked quantity is the input cx"},
    {"Reflect (2, 5) across the line y = -x. What is the new r?", "reflect_point_line", "",
     "the asked quantity is written as the symbol 'r'"},
};

TEST(ReadingRules, AnAxisAskedAlone) {
  for (const ReadCase& c : AXIS_ASKED) expect_reading(c);
}

// Ordinary words of place and amount ("inside", "the origin", "one turn", "total surface
// area") tell no capability from another; a word that names another object still does.
const ReadCase ORDINARY_WORDS[] = {
    {"How many lattice points lie inside the polygon (0,0), (4,0), (4,4), (0,4)?", "pick_lattice_points",
     R"({"points":[0,0,4,0,4,4,0,4]})", "interior_points"},
    {"How long is one turn of a helix with radius 2 and pitch 5?", "helix_measures", R"({"radius":2.0,"pitch":5.0})",
     "length_per_turn"},
    {"rectangular box length ten, width four, height two: total surface area?", "cuboid_measures",
     R"({"length":10.0,"width":4.0,"height":2.0})", "surface_area"},
    {"spherical cap R = 6, h = 2: curved surface area", "spherical_cap", R"({"radius":6.0,"height":2.0})", "cap_area"},
    {"What is the circumference of a sphere with radius 2?", "circle_measures", "", "asks about 'sphere'"},
    {"Find the total volume of three spheres of radius 2.", "sphere_measures", "", "'total'"},
};

TEST(ReadingRules, OrdinaryWordsTellNothing) {
  for (const ReadCase& c : ORDINARY_WORDS) expect_reading(c);
}

// Only a word of some capability's name, key or keywords tells it from another: a label
// ("C1", an input's symbol elsewhere), an order ("second") or a word of another capability's
// meanings ("inner" of an annulus) does not. A name word the capability lacks still does.
const ReadCase NAMING_WORDS[] = {
    {"Circle C1 has centre (2, 0) and r1 = 4; circle C2 has centre (8, 0) and r2 = 4. What is the x-coordinate where "
     "they intersect?",
     "circle_circle_intersection", R"({"x1":2.0,"y1":0.0,"r1":4.0,"x2":8.0,"y2":0.0,"r2":4.0})", "x1"},
    {"What is the volume of the inner cylinder with radius 3 and height 4?", "cylinder_measures",
     R"({"radius":3.0,"height":4.0})", "volume"},
    {"Find the slant height of a cylinder with radius 3 and height 4.", "cone_measures", "", "asks about 'cylinder'"},
    {"Find the slant height of a truncated cone with radii 7 and 4 and height 4.", "frustum_measures",
     R"({"r1":7.0,"r2":4.0,"height":4.0})", "slant_height"},
};

TEST(ReadingRules, OnlyNamingWordsTell) {
  for (const ReadCase& c : NAMING_WORDS) expect_reading(c);
}

// A kind of the capability's object is its word: a trapezoid, a square or a pentagon is a
// polygon. The kind's count of corners must be the count of points written for it, and a
// kind of no object of the capability still tells against it.
const ReadCase KINDS_OF_OBJECTS[] = {
    {"What is the centroid y of the trapezoid (0,0), (8,0), (6,3), (2,3)?", "polygon_centroid",
     R"({"points":[0,0,8,0,6,3,2,3]})", "cy"},
    {"Is the point (1, 1) inside the square (0,0), (4,0), (4,4), (0,4)?", "point_in_polygon",
     R"({"px":1.0,"py":1.0,"points":[0,0,4,0,4,4,0,4]})", "location"},
    {"How many lattice points are strictly inside the quadrilateral (0,0), (6,0), (6,4), (0,4)?",
     "pick_lattice_points", R"({"points":[0,0,6,0,6,4,0,4]})", "interior_points"},
    {"What is the sum of the interior angles of the pentagon (0,0), (4,0), (5,3), (2,5), (-1,3)?",
     "polygon_interior_angles", R"({"points":[0,0,4,0,5,3,2,5,-1,3]})", "angle_sum"},
    {"Is the point (1, 1) inside the square (0,0), (4,0), (4,4)?", "", "", "calls 3 points a square"},
    {"What is the area of the pentagon (0,0), (4,0), (4,3), (0,3)?", "", "", "calls 4 points a pentagon"},
    {"What is the sum of the exterior angles of the pentagon (0,0), (4,0), (5,3), (2,5), (-1,3)?", "", "",
     "could not be read completely"},
    {"What is the radius of the largest circle inside the square (0,0), (4,0), (4,4), (0,4)?", "", "",
     "could not be read completely"},
};

TEST(ReadingRules, KindsOfTheCapabilitysObject) {
  for (const ReadCase& c : KINDS_OF_OBJECTS) expect_reading(c);
}

// What people write for a capability's object or result: the centre of mass is the
// centroid, the two nearest points the closest pair, the least or greatest distance the
// smallest or largest, the circle through a triangle's corners its circumcircle, the largest
// circle inside it (touching all three sides) its incircle. A great circle through two
// places, and a circle through one point, stay what they are.
const ReadCase MEANINGS[] = {
    {"Where is the centre of mass of the plate (0,0), (4,0), (4,4), (0,4)? Give y.", "polygon_centroid",
     R"({"points":[0,0,4,0,4,4,0,4]})", "cy"},
    {"How far apart are the two nearest of the points (0,0), (5,0), (1,1), (9,9)?", "closest_pair",
     R"({"points":[0,0,5,0,1,1,9,9]})", "distance"},
    {"Find the minimum pairwise distance among (0,0), (5,0), (1,1), (9,9).", "closest_pair",
     R"({"points":[0,0,5,0,1,1,9,9]})", "distance"},
    {"Find the greatest pairwise distance among (0,0), (5,0), (1,1), (9,9).", "farthest_pair",
     R"({"points":[0,0,5,0,1,1,9,9]})", "distance"},
    {"What is the radius of the circle passing through (0,0), (4,0) and (0,3)?", "triangle_circumcircle",
     R"({"points":[0,0,4,0,0,3]})", "radius"},
    {"Find the radius of the largest circle inside the triangle (0,0), (6,0), (0,8).", "triangle_incircle",
     R"({"points":[0,0,6,0,0,8]})", "radius"},
    {"A round pond touches all three fences of a triangular garden with corners (0,0), (6,0) and (0,8). How big is "
     "its radius?",
     "triangle_incircle", R"({"points":[0,0,6,0,0,8]})", "radius"},
    {"How much water fits in a ball of radius 3?", "sphere_measures", R"({"radius":3.0})", "volume"},
    {"How much space does a cube of edge 2 take up?", "platonic_solid", R"({"solid":"cube","edge":2.0})", "volume"},
    {"What is the area of the smallest bounding box around the points (0,0), (4,0), (4,2), (0,2), (2,3)?",
     "min_area_rectangle", R"({"points":[0,0,4,0,4,2,0,2,2,3]})", "area"},
    {"What is the curved surface area of a cylinder with radius 2 and height 5?", "cylinder_measures",
     R"({"radius":2.0,"height":5.0})", "lateral_area"},
    {"What fraction of the sphere does a cone of half-angle 90 degrees fill?", "solid_angle_cone",
     R"({"half_angle":90.0})", "fraction_of_sphere"},
    // Things of a figure's shape: a carton is a box, a can a cylinder, a spherical thing a
    // sphere; "can" as a verb names no cylinder.
    {"A can has radius 3 and height 10. What is its volume?", "cylinder_measures", R"({"radius":3.0,"height":10.0})",
     "volume"},
    {"A spherical tank has radius 2 m. How much area must be painted?", "sphere_measures", R"({"radius":2.0})",
     "surface_area"},
    {"Can a triangle have sides 1, 2 and 5?", "", "", "could not be read completely"},
    {"Three cans have radius 4 and height 11. How much do they hold?", "", "", "computes one cylinder"},
    {"What is the great circle through (10, 20) and (30, 40)?", "", "", "could not be read completely"},
    {"How much space is between two concentric spheres of radii 3 and 2?", "", "", "could not be read completely"},
    {"A circle through (1, 1) has centre (0, 0). What is its radius?", "", "", "could not be read completely"},
    {"Find the radius of the circle through the points (0,0), (4,0), (0,3) and (4,3).", "", "",
     "could not be read completely"},
};

TEST(ReadingRules, MeaningsOfCapabilityWords) {
  for (const ReadCase& c : MEANINGS) expect_reading(c);
}

// Equations in x and y are lines of the plane, with z planes in space: a capability of planes
// reads equations without z only where the question says "plane". A verb names its "-ion"
// noun ("intersect", "meet"), so that the capability named by it is read.
const ReadCase EQUATIONS_AND_VERBS[] = {
    {"What is the angle between x + 2y = 7 and 4x - y = 1?", "angle_between_lines",
     R"({"a1":1.0,"b1":2.0,"c1":-7.0,"a2":4.0,"b2":-1.0,"c2":-1.0})", "angle"},
    {"Find the angle between the planes x + y = 1 and x - y = 3.", "angle_between_planes",
     R"({"a1":1.0,"b1":1.0,"c1":0.0,"a2":1.0,"b2":-1.0,"c2":0.0})", "angle"},
    {"What is the angle between the planes 2x - y + z = 3 and x + y = 2?", "angle_between_planes",
     R"({"a1":2.0,"b1":-1.0,"c1":1.0,"a2":1.0,"b2":1.0,"c2":0.0})", "angle"},
    {"Where do the lines 2x + y = 4 and x - y = -1 intersect? Give x.", "line_intersection",
     R"({"a1":2.0,"b1":1.0,"c1":-4.0,"a2":1.0,"b2":-1.0,"c2":1.0})", "x"},
    {"At what point do 2x + y = 4 and x - y = -1 meet?", "line_intersection",
     R"({"a1":2.0,"b1":1.0,"c1":-4.0,"a2":1.0,"b2":-1.0,"c2":1.0})", "x"},
    {"What is the distance from (1, 2, 3) to x + y = 4?", "", "", "could not be read completely"},
};

TEST(ReadingRules, EquationsAndVerbsNameTheObject) {
  for (const ReadCase& c : EQUATIONS_AND_VERBS) expect_reading(c);
}

// The words people write for a capability's own word: an ellipse's circumference is its
// perimeter, a graph's gradient its slope; the other name a capability gives in brackets is
// its result; the verb "turn" is a rotation, the noun a helix's turn. A capability that has
// the word itself keeps it.
const ReadCase EQUIVALENT_WORDS[] = {
    {"What is the circumference of an ellipse with a = 5 and b = 3?", "ellipse_perimeter", R"({"a":5.0,"b":3.0})",
     "perimeter"},
    {"What is the circumference of a circle with radius 3?", "circle_measures", R"({"radius":3.0})", "circumference"},
    {"What is the gradient of the graph of y = x^4 - 3x at x = 2?", "curvature_of_graph",
     R"({"coefficients":[1.0,0.0,0.0,-3.0,0.0],"x0":2.0})", "slope"},
    {"median of a trapezoid with bases nine and fifteen and height four", "trapezoid_measures",
     R"({"a":9.0,"b":15.0,"height":4.0})", "midsegment"},
    {"What is the diameter of the point set (0,0), (3,7), (8,2), (5,5)?", "farthest_pair",
     R"({"points":[0,0,3,7,8,2,5,5]})", "distance"},
    {"What is the forward azimuth from latitude 10, longitude 20 to latitude 30, longitude 40?", "initial_bearing",
     R"({"lat1":10.0,"lon1":20.0,"lat2":30.0,"lon2":40.0})", "bearing"},
    {"Using Pick's theorem, how many grid points are strictly inside the quadrilateral (0,0), (7,1), (6,5), (1,4)?",
     "pick_lattice_points", R"({"points":[0,0,7,1,6,5,1,4]})", "interior_points"},
    {"Turn the point (-2, 3) a quarter turn anticlockwise about (1, 1). Where does it end up?", "rotate_point",
     R"({"px":-2.0,"py":3.0,"angle":90.0,"cx":1.0,"cy":1.0})", "x"},
    {"What is the gradient of a cone with radius 3 and height 4?", "cone_measures", "",
     "the asked 'gradient' is not a word of this capability"},
    {"A helix of radius 2 and pitch 3 makes one turn about the z-axis. What is the length of that turn?",
     "helix_measures", R"({"radius":2.0,"pitch":3.0})", "length_per_turn"},
};

TEST(ReadingRules, WordsForTheCapabilitysOwn) {
  for (const ReadCase& c : EQUIVALENT_WORDS) expect_reading(c);
}

// Labels: "h" before "=" or a number labels the height, never hours; a label may stand right
// before its value ("r 5 h 10"), an article "a" only beside another label and never before a
// unit; a pure number that its input counts in degrees takes the degree sign. A unit of
// another kind still leaves it unread.
const ReadCase LABELS[] = {
    {"trapezoid area a=3 b=7 h=4", "trapezoid_measures", R"({"a":3.0,"b":7.0,"height":4.0})", "area"},
    {"total surface area cylinder r 5 h 10", "cylinder_measures", R"({"radius":5.0,"height":10.0})", "total_area"},
    {"torus volume R 10 r 2", "torus_measures", R"({"major":10.0,"minor":2.0})", "volume"},
    {"spheroid a 2 c 1 surface area", "spheroid_measures", R"({"a":2.0,"c":1.0})", "surface_area"},
    {"Ellipse with a = 6, b = 2: radius of curvature at t = 0\u00b0?", "ellipse_curvature",
     R"({"a":6.0,"b":2.0,"t":0.0})", "radius_of_curvature"},
    {"torus R = 10, r = 3, v = 45\u00b0: principal curvature around the tube?", "torus_curvature",
     R"({"major":10.0,"minor":3.0,"v":45.0})", "k1"},
    {"What is the area of a triangle with a 14 cm base and a height of 9 cm?", "triangle_area_base_height",
     R"({"base":14.0,"height":9.0})", "area"},
    {"trapezoid area a=3 b=7 h", "trapezoid_measures", "", "b is a pure number, but a unit is written after it"},
    {"Ellipse with a = 6, b = 2: radius of curvature at t = 0 cm?", "ellipse_curvature", "",
     "t is a pure number, but a unit is written after it"},
};

TEST(ReadingRules, LabelsAndTheirValues) {
  for (const ReadCase& c : LABELS) expect_reading(c);
}

// A question without an asking word asks after its last colon, past the values stated there
// ("cone: r = 6, h = 8, total surface area?"), or after a colon that only words follow, or in
// its closing question past the values that open it ("d1 = 7, d2 = 9, area of the rhombus?");
// the result named before the object it is of is the one asked.
const ReadCase CLOSING_PHRASE[] = {
    {"cone: r = 6, h = 8, total surface area?", "cone_measures", R"({"radius":6.0,"height":8.0})", "total_area"},
    {"frustum r1 = 5, r2 = 2, h = 4: slant height", "frustum_measures", R"({"r1":5.0,"r2":2.0,"height":4.0})",
     "slant_height"},
    {"cylinder r 5 h 10", "cylinder_measures", R"({"radius":5.0,"height":10.0})", "volume"},
    {"d1 = 7, d2 = 9, area of the rhombus?", "rhombus_measures", R"({"d1":7.0,"d2":9.0})", "area"},
    {"The diagonals d1 and d2 are 6 and 8. Area of the rhombus?", "rhombus_measures", R"({"d1":6.0,"d2":8.0})", "area"},
    {"rectangle 9 by 40 diagonal", "rectangle_measures", R"({"length":9.0,"width":40.0})", "diagonal"},
    {"sphere radius 2 weight", "sphere_measures", "", "does not name a result this capability gives"},
    {"cone: r = 6, h = 8, r = 3?", "", "", "could not be read completely"},
    // Words alone after the last value's comma ask, rather than the capability's main output.
    {"sector radius 5, angle 60, arc length?", "sector_measures", R"({"radius":5.0,"angle":60.0})", "arc_length"},
    {"sector radius 5, angle 60, chord?", "sector_measures", R"({"radius":5.0,"angle":60.0})", "chord"},
    {"sector radius 5, angle 60, weight?", "sector_measures", "", "does not name a result this capability gives"},
    // A filler may open the closing words: "total surface area" asks the total area, not the
    // main output, and "total weight" names no result.
    {"cone radius 6 height 3 total surface area", "cone_measures", R"({"radius":6.0,"height":3.0})", "total_area"},
    {"cylinder r 5 h 10 total weight", "cylinder_measures", "", "does not name a result this capability gives"},
};

TEST(ReadingRules, TheClosingPhraseAsks) {
  for (const ReadCase& c : CLOSING_PHRASE) expect_reading(c);
}

// Points written as tuples: a capital before a tuple places it in the point whose symbols
// that letter begins ("P" for px, py; "C" for cx, cy) or whose meaning names it ("x of A");
// "around" and "about" name a centre, before any letter does; arrows join the points of a
// path. The guards stay: a query point is never merged into the list, two polygons never into
// one, and a letter that labels no point places nothing by itself (the one point left open
// takes its tuple).
const ReadCase POINT_TUPLES[] = {
    {"P(1, 5) is dilated by k = -2 about C(3, 1). What is the new y?", "dilate_point",
     R"({"px":1.0,"py":5.0,"k":-2.0,"cx":3.0,"cy":1.0})", "y"},
    {"P(-2, 3), segment A(0, 0) to B(0, 8): distance from P to AB", "point_segment_distance",
     R"({"px":-2.0,"py":3.0,"x1":0.0,"y1":0.0,"x2":0.0,"y2":8.0})", "distance"},
    {"Where does (5, 5) go after a 180\u00b0 rotation around (2, 3)?", "rotate_point",
     R"({"px":5.0,"py":5.0,"angle":180.0,"cx":2.0,"cy":3.0})", "x"},
    {"How far does a robot travel along the path (0,0) -> (5,0) -> (5,12) -> (10,12)?", "polyline_length",
     R"({"points":[0,0,5,0,5,12,10,12]})", "length"},
    {"Which of the points (0,0), (4,1), (6,6) is nearest to (5,5)?", "nearest_neighbor",
     R"({"px":5.0,"py":5.0,"points":[0,0,4,1,6,6]})", "index"},
    {"What is the area of the intersection of the polygons (0,0), (4,0), (4,4), (0,4), (2,2), (6,2), (6,6), (2,6)?",
     "convex_polygon_intersection", "", "points written as pairs are read only by a documented form"},
    {"Q(1, 5) is dilated by k = -2 about C(3, 1). What is the new y?", "dilate_point",
     R"({"px":1.0,"py":5.0,"k":-2.0,"cx":3.0,"cy":1.0})", "y"},
    // The words name a point before its letter does: "about Q" makes Q the centre.
    {"C(3, 1) is dilated by k = -2 about Q(1, 5). What is the new y?", "dilate_point",
     R"({"px":3.0,"py":1.0,"k":-2.0,"cx":1.0,"cy":5.0})", "y"},
    {"C(3, 1) is rotated by 90 degrees about P(1, 5). What is the new y?", "rotate_point",
     R"({"px":3.0,"py":1.0,"angle":90.0,"cx":1.0,"cy":5.0})", "y"},
};

TEST(ReadingRules, PointsWrittenAsTuples) {
  for (const ReadCase& c : POINT_TUPLES) expect_reading(c);
}

// A letter with "=" labels a tuple as a capital before it does ("P = (3, 2)"); the tuple of a
// label the capability does not name is read with the others, never as another capability's
// input. A lone tuple beside a list written as coordinates is the query point; a round
// figure written by a point ("circle (2, 3) radius 4") is written by its centre; "centred at
// the origin" is a centre of zeros; "along" names a direction and "the line through" a point
// of the line; of three tuples, the one pair written as ends is the segment. The guards stay:
// a fourth labelled tuple beside a triangle, a list of tuples alone, the second circle named
// first and two pairs that could each be the ends read nothing.
const ReadCase LABELLED_AND_NAMED_POINTS[] = {
    {"Find the barycentric coordinates of P = (3, 2) with respect to A = (1, 1), B = (5, 1), C = (3, 5).",
     "barycentric_coordinates", R"({"px":3.0,"py":2.0,"points":[1,1,5,1,3,5]})", "l1"},
    {"nearest neighbour of (0, 0) among 3 4, -2 1, 5 -5, 1 -3: distance", "nearest_neighbor",
     R"({"px":0.0,"py":0.0,"points":[3.0,4.0,-2.0,1.0,5.0,-5.0,1.0,-3.0]})", "distance"},
    {"number of intersection points: circle (2, 3) radius 4 and circle (5, 7) radius 1", "circle_circle_intersection",
     R"({"x1":2.0,"y1":3.0,"r1":4.0,"x2":5.0,"y2":7.0,"r2":1.0})", "count"},
    {"How long is the tangent from (13, 0) to the circle centred at the origin with radius 5?", "tangent_from_point",
     R"({"cx":0.0,"cy":0.0,"r":5.0,"px":13.0,"py":0.0})", "length"},
    {"A laser beam starts at (1, 2, 10) and travels along (1, 1, -2). At what x does it hit the plane z = 0?",
     "line_plane_intersection", R"({"x0":1.0,"y0":2.0,"z0":10.0,"dx":1.0,"dy":1.0,"dz":-2.0,"a":0.0,"b":0.0,"c":1.0,"d":0.0})",
     "x"},
    {"Intersection of the line through the origin with direction (1, 2, 2) and the plane x - y + z + 3 = 0: y-coordinate?",
     "line_plane_intersection", R"({"x0":0.0,"y0":0.0,"z0":0.0,"dx":1.0,"dy":2.0,"dz":2.0,"a":1.0,"b":-1.0,"c":1.0,"d":3.0})",
     "y"},
    {"Which point of the segment from (0, 2) to (6, 8) is closest to (6, 2)? Give its y-coordinate.",
     "point_segment_distance", R"({"px":6.0,"py":2.0,"x1":0.0,"y1":2.0,"x2":6.0,"y2":8.0})", "qy"},
    {"Barycentric coordinates with respect to A = (1, 1), B = (5, 1), C = (3, 5), D = (3, 2).", "", "",
     "points written as pairs are read only by a documented form"},
    {"nearest neighbour among (0, 0), (3, 4), (-2, 1), (5, -5)", "", "", "it needs: px, py"},
    {"how many intersection points: the second circle (5, 7) radius 1 and the first circle (2, 3) radius 4", "", "",
     "it needs: x1, y1, x2, y2"},
    {"What is the distance from (6, 2) to the segment (0, 2) and (6, 8)?", "point_segment_distance",
     R"({"px":6.0,"py":2.0,"x1":0.0,"y1":2.0,"x2":6.0,"y2":8.0})", "distance"},
    {"What is the point to segment distance from (6, 2) to (0, 2) and (6, 8)?", "", "", "it needs: px, py, x1"},
    {"Where does the segment from (0,0) to (4,4) cross the segment from (0,4)? Give x.", "", "", ""},
    {"Distance from (6, 2) to the segment between (0, 2) and (6, 8) and (1, 1)?", "", "", "could not be read completely"},
};

TEST(ReadingRules, LabelledAndNamedPoints) {
  for (const ReadCase& c : LABELLED_AND_NAMED_POINTS) expect_reading(c);
}

// Several lists of tuples: each set in its braces, each list given by its input's name
// ("A = {...}", "B = 0 1, 5 1"), runs parted by an "and" that a comma and another tuple
// follow and named by one plural noun ("the triangles A(..), B(..), C(..) and D(..), ...");
// like inputs (a first and a second set) take them in question order. The guards stay: one
// run of two polygons' vertices is never parted, one set given alone or a set of one point
// reads nothing, and a run without the count of vertices its noun names is refused.
const ReadCase LISTS_OF_TUPLES[] = {
    {"Hausdorff distance between the sets {(0,0), (4,0)} and {(0,3), (4,3), (2,5)}", "hausdorff_distance",
     R"({"a":[0,0,4,0],"b":[0,3,4,3,2,5]})", "distance"},
    {"Hausdorff distance of A = {(0,0), (1,1)} and B = {(0,0), (1,1), (5,5)}", "hausdorff_distance",
     R"({"a":[0,0,1,1],"b":[0,0,1,1,5,5]})", "distance"},
    {"Hausdorff distance of A = (0,0), (1,1) and B = (0,0), (5,5)", "hausdorff_distance",
     R"({"a":[0,0,1,1],"b":[0,0,5,5]})", "distance"},
    {"Hausdorff distance of A = 0 0, 2 0, 5 0 and B = 0 1, 5 1", "hausdorff_distance",
     R"({"a":[0.0,0.0,2.0,0.0,5.0,0.0],"b":[0.0,1.0,5.0,1.0]})", "distance"},
    {"Hausdorff distance between the point sets (1,1), (3,3) and (1,2), (6,6)", "hausdorff_distance",
     R"({"a":[1,1,3,3],"b":[1,2,6,6]})", "distance"},
    {"Find the area of the intersection of the triangles A(0,0), B(4,0), C(2,4) and D(0,2), E(2,-2), F(4,2).",
     "convex_polygon_intersection", R"({"p":[0,0,4,0,2,4],"q":[0,2,2,-2,4,2]})", "area"},
    // Two segments each written by its ends are the four points of the one list.
    {"Where does the segment from (0,0) to (4,4) cross the segment from (0,4) to (4,0)? Give x.",
     "segment_intersection", R"({"points":[0,0,4,4,0,4,4,0]})", "x"},
    {"Where does the segment from (0,0) to (4,4) cross the segment from (0,4) to (4,0) and (1,1)? Give x.", "", "",
     "could not be read completely"},
    {"Where do the line segments 1 1, 5 5 and 1 5, 5 1 cross? y-coordinate", "segment_intersection",
     R"({"points":[1.0,1.0,5.0,5.0,1.0,5.0,5.0,1.0]})", "y"},
    {"Where do the line segments 1 1, 5 5, 7 7 and 1 5, 5 1 cross? y-coordinate", "", "", "it needs: points"},
    {"Hausdorff distance between the point sets (1,1), (3,3), (1,2), (6,6)", "", "", "could not be read completely"},
    {"Hausdorff distance of the set {(0,0), (4,0), (0,3), (4,3)}", "", "", "could not be read completely"},
    {"Hausdorff distance of A = {(0,0)} and B = {(1,1), (2,2)}", "", "",
     "a is a set of points, but the question gives one point for it"},
    {"Area of intersection of the polygon (0,0), (4,0), (4,4), (0,4) and (2,2), (6,2), (6,6), (2,6)", "", "",
     "it needs: p, q"},
    {"Find the area of the intersection of the triangles (0,0), (4,0), (2,4) and (0,2), (2,-2), (4,2), (5,5).", "",
     "", "the question calls 4 points a triangle"},
    {"Find the area of the intersection of the square (0,0), (4,0), (4,4) and the square (1,1), (5,1), (5,5), (1,5).",
     "", "", "the question calls 3 points a square"},
};

TEST(ReadingRules, ListsOfTuples) {
  for (const ReadCase& c : LISTS_OF_TUPLES) expect_reading(c);
}

// Vectors of a figure's own coefficients and lines written by a point and a direction: "normal
// vectors (1, 1, 0) and (0, 1, 1)" are the planes' coefficients in order, "r = (0,0,0) +
// t(1,0,0)" a line's point and direction (the "r =" names the line). A normal given alone, a
// plane named by points, a line's normals (a line has a constant term too) and one line for
// two stay unread.
const ReadCase VECTORS_AND_LINES[] = {
    {"Two planes have normal vectors (1, 1, 0) and (0, 1, 1). What is the angle between the planes?",
     "angle_between_planes", R"({"a1":1.0,"b1":1.0,"c1":0.0,"a2":0.0,"b2":1.0,"c2":1.0})", "angle"},
    {"What is the angle between the planes with normals (1, 2, 2) and (2, -1, 2)?", "angle_between_planes",
     R"({"a1":1.0,"b1":2.0,"c1":2.0,"a2":2.0,"b2":-1.0,"c2":2.0})", "angle"},
    {"Distance between the lines r = (0,0,0) + t(1,0,0) and r = (0,1,1) + s(0,1,0)?", "skew_lines_distance",
     R"({"p1":[0,0,0],"d1":[1,0,0],"p2":[0,1,1],"d2":[0,1,0]})", "distance"},
    {"What is the angle between two planes with normal vector (1, 1, 0)?", "", "", "it needs: a1, b1, c1, a2, b2, c2"},
    {"What is the angle between the planes through (1, 1, 0) and (0, 1, 1)?", "", "", "it needs: a1, b1, c1, a2, b2, c2"},
    {"What is the angle between planes with normals (1, 1, 0), (0, 1, 1) and (1, 0, 1)?", "", "",
     "it needs: a1, b1, c1, a2, b2, c2"},
    {"What is the angle between the lines with normals (1, 1) and (0, 1)?", "", "", "it needs: a1, b1, c1, a2, b2, c2"},
    {"Distance between the line r = (0,0,0) + t(1,0,0) and the z-axis?", "", "", "it needs: p2, d2"},
    // A rotation about a coordinate axis is about its direction; two axes name none.
    {"Rotate (1, 0, 0) by 90 degrees about the y-axis. What is the z-coordinate of the result?", "rotate_point_3d",
     R"({"point":[1,0,0],"axis":[0.0,1.0,0.0],"angle":90.0})", "z"},
    {"Rotate (1, 0, 0) by 90 degrees about the y-axis and then about the x-axis. What is the z-coordinate?", "", "",
     "could not be read completely"},
};

TEST(ReadingRules, VectorsAndParametricLines) {
  for (const ReadCase& c : VECTORS_AND_LINES) expect_reading(c);
}

// "How much ... hold / fit / enclose?" asks a volume, "how much ... cover?" an area, unless
// the words after "much" name the measure. An adjective of a figure reads as its noun, so a
// capability of another figure hears it: a cylindrical tank is no spherical cap.
const ReadCase AMOUNTS[] = {
    {"How much water can a cylindrical tank with radius 1.5 m and height 1 m hold?", "cylinder_measures",
     R"({"radius":1.5,"height":1.0})", "volume"},
    {"A bucket is shaped like a frustum with top radius 15 cm, bottom radius 10 cm and height 12 cm. How much does "
     "it hold?",
     "frustum_measures", R"({"r1":15.0,"r2":10.0,"height":12.0})", "volume"},
    {"How much paint covers a circle with radius 2?", "circle_measures", R"({"radius":2.0})", "area"},
    {"How much does a circle with radius 2 hold?", "", "", "could not be read completely"},
    // What a material measures: a strand a length, a sheet an area, a bulk a volume; a verb
    // of another measure, a count of the things it goes into, or a weight is not read.
    {"How much wire is wound into one coil of a helix with radius 2 and pitch 5?", "helix_measures",
     R"({"radius":2.0,"pitch":5.0})", "length_per_turn"},
    {"How much concrete fills a cylinder with radius 2 m and height 3 m?", "cylinder_measures",
     R"({"radius":2.0,"height":3.0})", "volume"},
    {"How much fabric covers a sphere of radius 2?", "sphere_measures", R"({"radius":2.0})", "surface_area"},
    {"How much paper fills a box 4 cm long, 3 cm wide and 2 cm high?", "", "", "could not be read completely"},
    {"How much water covers a sphere of radius 3?", "", "", "could not be read completely"},
    {"How much wire goes into three coils of a helix with radius 3 and pitch 1?", "helix_measures", "",
     "counts three coils"},
    {"How much concrete do two cylinders with radius 2 m and height 3 m take?", "cylinder_measures", "",
     "counts two cylinders"},
    {"How much does a torus with major radius 4 cm and tube radius 1.5 cm weigh?", "", "",
     "could not be read completely"},
    // What a cover covers: the outside is the whole surface, a part of it ("its top") is no
    // result; a coat is never in a thing.
    {"A carton is 4 dm long, 3 dm wide and 2 dm high. How much cardboard covers its outside?", "cuboid_measures",
     R"({"length":4.0,"width":3.0,"height":2.0})", "surface_area"},
    {"How much paint is needed for a sphere of radius 3?", "sphere_measures", R"({"radius":3.0})", "surface_area"},
    {"A carton is 4 dm long, 3 dm wide and 2 dm high. How much cardboard covers its top?", "cuboid_measures", "",
     "the asked 'top'"},
    {"How much paint is in a can with radius 4 and height 11?", "cylinder_measures", "", "the asked 'paint'"},
    {"A cylinder has radius 2 and height 6. How much paint is needed for the inside?", "cylinder_measures", "",
     "the asked 'paint'"},
};

TEST(ReadingRules, AmountsAndFigureAdjectives) {
  for (const ReadCase& c : AMOUNTS) expect_reading(c);
}

// Number words stand for values after the noun of the quantity they give, before a
// preposition that opens the next phrase, and as fractions ("one half", "two thirds"); a
// number word that counts things ("three spheres", "two circles") stays a count.
const ReadCase NUMBER_WORDS[] = {
    {"What is the base radius of a cap of height three on a sphere of radius ten?", "spherical_cap",
     R"({"radius":10.0,"height":3.0})", "base_radius"},
    {"How much area does a regular octagon with side length five enclose?", "regular_polygon_measures",
     R"({"n":8,"side":5.0})", "area"},
    {"Dilate (4, -6) by a factor of one half about the origin. What is the new y?", "dilate_point",
     R"({"px":4.0,"py":-6.0,"k":0.5})", "y"},
    {"sector of radius ten with a sixty degree central angle: arc length", "sector_measures",
     R"({"radius":10.0,"angle":60.0})", "arc_length"},
    {"Find the total volume of three spheres of radius two.", "sphere_measures", "", "counts three spheres"},
    {"The radius of one circle is 3 and of another is 5. What is the area of the first?", "circle_measures", "",
     "could not be read completely"},
    // Words that write one number are read whole ("two and a half" is never the radius 2), or,
    // where they write none this reader reads, none of them is a value.
    {"What is the area of a circle with radius two and a half?", "circle_measures", R"({"radius":2.5})", "area"},
    {"What is the volume of a sphere of radius three and three quarters?", "sphere_measures", R"({"radius":3.75})",
     "volume"},
    {"What is the area of a circle with radius twenty five?", "circle_measures", R"({"radius":25.0})", "area"},
    {"What is the area of a circle with radius two hundred?", "circle_measures", R"({"radius":200.0})", "area"},
    {"What is the area of a circle with radius two hundred and fifty?", "circle_measures", R"({"radius":250.0})",
     "area"},
    {"What is the area of a circle with radius one thousand two hundred?", "circle_measures", R"({"radius":1200.0})",
     "area"},
    {"What is the area of a circle with radius two point five?", "circle_measures", R"({"radius":2.5})", "area"},
    {"What is the area of a circle with radius five hundred hundred?", "circle_measures", "", "it needs: radius"},
    // "and" between two values joins nothing.
    {"A cone has radius two and height five. Find its volume.", "cone_measures", R"({"radius":2.0,"height":5.0})",
     "volume"},
};

TEST(ReadingRules, NumberWords) {
  for (const ReadCase& c : NUMBER_WORDS) expect_reading(c);
}

// A number in a question reads as a form's field reads it: whole where the field takes it
// ("1,500", "1_000"), and otherwise not at all, with the field's hint; a power written out
// ("2^10", "2×10^3") is read exactly. The tokens cut such a text after its first digits, which
// were read as the value ("radius 1,5" was r1 1 and r2 5 of a frustum, "radius 2^10" the
// radius 2). Lists written with commas read as before.
const ReadCase TYPED_NUMBERS[] = {
    {"Find the volume of a cone with radius 1,5 and height 4.", "", "",
     "'1,5' is not a number: write a decimal point as '.' (1.5)"},
    {"What is the volume of a cylinder with radius 2,25 cm, height 4 cm?", "cylinder_measures", "",
     "'2,25' is not a number: write a decimal point"},
    {"What is the area of a circle with radius 0,500?", "circle_measures", "", "'0,500' is not a number"},
    {"What is the area of a circle with radius 1.000,5?", "circle_measures", "", "'1.000,5' is not a number"},
    {"What is the area of a circle with radius 2^10?", "circle_measures", R"({"radius":1024.0})", "area"},
    {"What is the area of a circle with radius 1.5^2?", "circle_measures", "", "'1.5^2' is not a number"},
    {"What is the area of a circle with radius --2?", "circle_measures", "", "'--2' is not a number"},
    {"What is the area of a circle with radius 4e?", "circle_measures", "", "'4e' is not a number"},
    {"What is the area of a circle with radius 1.2.3?", "circle_measures", "", "'1.2.3' is not a number"},
    {"A helix has radius 1 and pitch 2 pi. How long is one turn?", "helix_measures", "",
     "'2 pi' is not a number this reader reads"},
    {"What is the area of a circle with radius 2\u03c0?", "circle_measures", "", "is not a number this reader reads"},
    {"What is the area of a circle with radius 1,500?", "circle_measures", R"({"radius":1500.0})", "area"},
    {"What is the area of a circle with radius 1,000,000?", "circle_measures", R"({"radius":1e+06})", "area"},
    {"What is the area of a circle with radius 12,345.5?", "circle_measures", R"({"radius":12345.5})", "area"},
    {"What is the area of a circle with radius 1_000?", "circle_measures", R"({"radius":1000.0})", "area"},
    {"What is the area of a circle with radius 3e2?", "circle_measures", R"({"radius":300.0})", "area"},
    {"What is the area of a circle with radius 1/2?", "circle_measures", R"({"radius":0.5})", "area"},
    {"What is the area of a circle with radius 3 1/2?", "circle_measures", "", "'3 1/2' is not a number this reader"},
    {"What is the area of a circle with radius 10^-3?", "circle_measures", R"({"radius":0.001})", "area"},
    {"What is the area of a circle with radius 2\u00d710^3?", "circle_measures", R"({"radius":2000.0})", "area"},
    {"What is the area of a circle with radius 2.5.", "circle_measures", R"({"radius":2.5})", "area"},
    {"Find the area of the polygon with vertices 0,0, 4,0, 4,3.", "polygon_area",
     R"({"points":[0.0,0.0,4.0,0.0,4.0,3.0]})", "area"},
    {"Find the area of the polygon with vertices 0,0,4,0,4,3.", "polygon_area",
     R"({"points":[0.0,0.0,4.0,0.0,4.0,3.0]})", "area"},
    {"Find the area of the polygon with points 0 0, 4 0, 4 3.", "polygon_area",
     R"({"points":[0.0,0.0,4.0,0.0,4.0,3.0]})", "area"},
    {"What is the perimeter of the polygon with vertices (0,0), (4,0), (4,3)?", "polygon_area",
     R"({"points":[0,0,4,0,4,3]})", "perimeter"},
    {"Rotate (1,5) by 90 degrees about the origin. What is the new x?", "rotate_point",
     R"({"px":1.0,"py":5.0,"angle":90.0})", "x"},
    // A whole multiple of pi with its fraction is an angle, with or without a blank.
    {"Rotate (1, 0) by 2 pi/3 about the origin. What is the new x?", "rotate_point",
     R"({"px":1.0,"py":0.0,"angle":120.0})", "x"},
};

TEST(ReadingRules, NumbersAsFieldsReadThem) {
  for (const ReadCase& c : TYPED_NUMBERS) expect_reading(c);
}

// Units written as words ("metres", "degrees", "radians") are units: one unit throughout
// reads as written, an angle in another unit is turned into the degrees its input counts,
// and a latitude's "°" is its degrees. Two units of length never meet in one reading.
const ReadCase UNIT_WORDS[] = {
    {"A rectangle is twelve metres long and five metres wide. How long is its diagonal?", "rectangle_measures",
     R"({"length":12.0,"width":5.0})", "diagonal"},
    {"initial bearing from latitude 10\u00b0, longitude 20\u00b0 to latitude 30\u00b0, longitude 40\u00b0",
     "initial_bearing", R"({"lat1":10.0,"lon1":20.0,"lat2":30.0,"lon2":40.0})", "bearing"},
    {"A rectangle is 4 feet long and 30 inches wide. What is its area?", "rectangle_measures", "",
     "could not be read completely"},
    {"A rectangle is twenty metres long and fifteen feet wide. What is its area?", "rectangle_measures", "",
     "could not be read completely"},
};

TEST(ReadingRules, UnitsWrittenAsWords) {
  for (const ReadCase& c : UNIT_WORDS) expect_reading(c);
}

// A label right before each number names it: "inner radius" before 6 is 6's, not 10's; a
// measure word right after a number ("8 cm high") is that number's, not the next one's; a
// noun pair after a number is named by its last noun ("a 5 cm base diameter").
const ReadCase LABELS_IN_TURN[] = {
    {"What is the area of a ring with outer radius 10 inner radius 6?", "annulus_area",
     R"({"outer":10.0,"inner":6.0})", "area"},
    {"What is the volume of a frustum with bottom radius 5 top radius 3 height 4?", "frustum_measures",
     R"({"r1":5.0,"r2":3.0,"height":4.0})", "volume"},
    {"A cone stands 8 cm high with a 6 cm radius. What is its volume?", "cone_measures",
     R"({"radius":6.0,"height":8.0})", "volume"},
    {"What is the area of a ring with outer radius 10 inner diameter 6?", "annulus_area", "",
     "name the diameter, not inner"},
    {"A cone is 12 cm high with a 5 cm base diameter. What is its volume?", "cone_measures", "",
     "name the diameter, not radius"},
};

TEST(ReadingRules, LabelsInTurn) {
  for (const ReadCase& c : LABELS_IN_TURN) expect_reading(c);
}

// "semi-axes 5 and 2" names both semi-axes, in order; so does the whole label said before
// each ("semi-major axis 5 and semi-minor axis 3") where no order of the two is wrong. "radii
// 3 and 7" never fills the outer and inner radius, which are no pair of like inputs; a full
// axis is no semi-axis; semi-axes along x and y are not read by their size.
const ReadCase PAIRS_NAMED_TOGETHER[] = {
    {"area of an ellipse with semi-axes 5 and 2", "ellipse_perimeter", R"({"a":5.0,"b":2.0})", "area"},
    {"An ellipse has semi-major axis 5 cm and semi-minor axis 3 cm. What is its area?", "ellipse_perimeter",
     R"({"a":5.0,"b":3.0})", "area"},
    {"What is the area of an annulus with radii 3 and 7?", "annulus_area", "", "it needs: outer, inner"},
    {"An ellipse has semi-major axis 5 and minor axis 3. What is its area?", "", "", "stated but not placed: 5, 3"},
    {"An ellipse has major axis 10 and minor axis 6. What is its area?", "", "", "stated but not placed: 10, 6"},
    {"An ellipse has semi-major axis 5 m and semi-minor axis 30 cm. What is its area?", "", "",
     "stated but not placed: 5 m (a length is read only where every value"},
    {"Ellipse with semi-major axis 6 and semi-minor axis 2: curvature at t = 30\u00b0?", "ellipse_curvature", "",
     "it needs: a, b"},
};

TEST(ReadingRules, PairsNamedTogether) {
  for (const ReadCase& c : PAIRS_NAMED_TOGETHER) expect_reading(c);
}

// A label of two words before its value ("outer radius 7", "half angle 30", "cap height 2")
// is the label's, not part of the asked phrase before it; a diameter or an apex angle in
// such a label is still no radius or half-angle.
const ReadCase TWO_WORD_LABELS[] = {
    {"annulus area outer radius 7 inner radius 2", "annulus_area", R"({"outer":7.0,"inner":2.0})", "area"},
    {"cone solid angle half angle 30", "solid_angle_cone", R"({"half_angle":30.0})", "solid_angle"},
    {"spherical cap volume sphere radius 6 cap height 2", "spherical_cap", R"({"radius":6.0,"height":2.0})", "volume"},
    {"gaussian curvature torus major radius 4 minor radius 1 v 0", "torus_curvature",
     R"({"major":4.0,"minor":1.0,"v":0.0})", "gaussian"},
    {"annulus area outer diameter 7 inner radius 2", "annulus_area", "", "name the diameter, not outer"},
    {"cone solid angle apex angle 30", "solid_angle_cone", "", "say only part of 'half-angle'"},
    {"spherical cap volume sphere diameter 12 cap height 2", "spherical_cap", "", "name the diameter, not radius"},
};

TEST(ReadingRules, TwoWordLabels) {
  for (const ReadCase& c : TWO_WORD_LABELS) expect_reading(c);
}

// A lap is once around: the perimeter or circumference. A side or edge named by a word of an
// output's line ("sloping side", "curved edge") is that line; without such a word, or of a
// figure without that line, it is not read.
const ReadCase LINES_NAMED_BY_THEIR_WORDS[] = {
    {"An elliptical track has semi-axes 50 and 30. How long is one lap?", "ellipse_perimeter",
     R"({"a":50.0,"b":30.0})", "perimeter"},
    {"A circle has radius 5. How long is one lap?", "circle_measures", R"({"radius":5.0})", "circumference"},
    {"A cone has radius 5 and height 12. How long is its sloping side?", "cone_measures",
     R"({"radius":5.0,"height":12.0})", "slant_height"},
    {"How long is the curved edge of a sector with radius 6 and angle 90 degrees?", "sector_measures",
     R"({"radius":6.0,"angle":90.0})", "arc_length"},
    {"A cone has radius 5 and height 12. How long is its side?", "cone_measures", "", "'side'"},
    {"A cone has base diameter 10 and height 12. How long is its sloping side?", "cone_measures", "",
     "name the diameter, not radius"},
    {"A sector has radius 6 and angle 90 degrees. How long is its straight edge?", "sector_measures", "", "'edge'"},
    {"A cylinder has radius 4 and height 11. How long is its curved edge?", "", "", "could not be read completely"},
};

TEST(ReadingRules, LinesNamedByTheirWords) {
  for (const ReadCase& c : LINES_NAMED_BY_THEIR_WORDS) expect_reading(c);
}

// "..., as a fraction of the full sphere": the form asked is the output whose symbol says it;
// a form no output gives is not read.
const ReadCase FORM_ASKED[] = {
    {"Solid angle of a cone with half-angle 60\u00b0, as a fraction of the full sphere?", "solid_angle_cone",
     R"({"half_angle":60.0})", "fraction_of_sphere"},
    {"Solid angle of a cone with half-angle 60\u00b0, as a percentage of the full sphere?", "solid_angle_cone", "",
     "'percentage'"},
    {"Solid angle of a cone with apex angle 60\u00b0, as a fraction of the full sphere?", "solid_angle_cone", "",
     "say only part of 'half-angle'"},
    // A formula written as an output's meaning writes ("V - E + F") asks that output; another
    // formula is not read.
    {"cube edge 2: what is V - E + F?", "platonic_solid", R"({"solid":"cube","edge":2.0})", "euler_characteristic"},
    {"cube edge 2: V + E + F?", "platonic_solid", "", "could not be read completely"},
    {"cube edge 2: V - E?", "platonic_solid", "", "could not be read completely"},
};

// Other names of a size: a base's edge is its side (an edge alone may be a lateral one); the
// length a meaning gives in brackets ("height (length) of the prism") names it, unless the
// word before says whose length it is ("side length"); "a 6 by 8 base" is a run of sizes; an
// altitude is a height; how tall a flat figure of length and width stands is its length.
const ReadCase OTHER_NAMES_OF_A_SIZE[] = {
    {"A regular pentagonal prism has base edge 4 and height 9. What is its volume?", "regular_prism",
     R"({"n":5,"side":4.0,"height":9.0})", "volume"},
    {"A regular octagonal prism has side 2 cm and length 30 cm. What is its volume?", "regular_prism",
     R"({"n":8,"side":2.0,"height":30.0})", "volume"},
    {"A regular hexagonal prism has side length 4 and height 10. What is its volume?", "regular_prism",
     R"({"n":6,"side":4.0,"height":10.0})", "volume"},
    {"What is the volume of a pyramid with a 6 by 8 rectangular base and a height of 12?", "pyramid_measures",
     R"({"length":6.0,"width":8.0,"height":12.0})", "volume"},
    {"Find the area of a triangle with base 9 and altitude 14.", "triangle_area_base_height",
     R"({"base":9.0,"height":14.0})", "area"},
    {"A picture frame is 40 cm wide and 30 cm tall. What is its diagonal?", "rectangle_measures",
     R"({"length":30.0,"width":40.0})", "diagonal"},
    {"A regular hexagonal prism has edge 5 and height 7. What is its volume?", "regular_prism", "", "it needs: side"},
    {"A regular hexagonal prism has base edge 5 and lateral edge 7. What is its volume?", "regular_prism", "",
     "it needs: height"},
    {"A regular hexagonal prism has side 4 and length 10 cm. What is its volume?", "regular_prism", "",
     "it needs: height"},
    {"A pyramid has a 6 by 8 base. Find its volume.", "pyramid_measures", "", "it needs: height"},
    {"What is the altitude of a triangle with base 9 and area 63?", "", "", "could not be read completely"},
    {"A rectangle is 48 inches wide and 27 cm tall. What is its area?", "rectangle_measures", "",
     "stated but not placed: 48 inches (a length is read only where every value"},
    {"A box is 48 cm wide and 27 cm tall. What is its volume?", "cuboid_measures", "", "it needs: length"},
    {"A rectangle is 40 cm wide and 30 cm tall. How tall is it?", "rectangle_measures", "",
     "could not be read completely"},
    // "4 apart" is a distance between: the trapezoid's height.
    {"A trapezoid has parallel sides 3 and 7 that are 4 apart. What is its area?", "trapezoid_measures",
     R"({"a":3.0,"b":7.0,"height":4.0})", "area"},
    {"A trapezoid has parallel sides 3 and 7 that are 4 cm apart. What is its area?", "trapezoid_measures", "",
     "stated but not placed: 4 cm (a length is read only where every value"},
    {"A trapezoid has parallel sides 3 and 7 and legs of 4. What is its area?", "trapezoid_measures", "",
     "could not be read completely"},
};

TEST(ReadingRules, OtherNamesOfASize) {
  for (const ReadCase& c : OTHER_NAMES_OF_A_SIZE) expect_reading(c);
}

TEST(ReadingRules, TheFormAskedFor) {
  for (const ReadCase& c : FORM_ASKED) expect_reading(c);
}

// A phrase that the capability's own text gives a value ("'end of the major/minor axis'
// means t = 0 / 90 degrees", "'Earth' means 6371 km") fills that input when the question says
// it; the major axis is the larger one, so semi-axes given smaller first leave it unread.
const ReadCase DOCUMENTED_PHRASES[] = {
    {"curvature of an ellipse with a = 4 and b = 2 at the end of the major axis", "ellipse_curvature",
     R"({"a":4.0,"b":2.0,"t":0.0})", "curvature"},
    {"radius of curvature of ellipse a 6 b 2 at the end of its minor axis", "ellipse_curvature",
     R"({"a":6.0,"b":2.0,"t":90.0})", "radius_of_curvature"},
    {"curvature of ellipse a 3 b 5 at the end of the minor axis", "ellipse_curvature", "",
     "the larger is not given first"},
    {"What is the area of the spherical triangle (0, 0), (0, 60), (60, 0) (lat, lon) on the Earth with radius 2?",
     "spherical_triangle_area", "", "could not be read completely"},
};

TEST(ReadingRules, PhrasesTheCapabilityGivesAValue) {
  for (const ReadCase& c : DOCUMENTED_PHRASES) expect_reading(c);
}

// Angles as people write them: "π/2", "2π/3 rad", "a quarter turn", "θ = 150°" for the one
// angle input, and "clockwise", which the rotation's own assumption reads as a negative
// angle. An angle goes only into an input counted in degrees; "π" alone, which may be the
// number itself, stays unread, and so does "clockwise" where no assumption reads it.
const ReadCase ANGLES[] = {
    {"Rotate (2, 0) by π/2 about the origin. What is the new y?", "rotate_point",
     R"({"px":2.0,"py":0.0,"angle":90.0})", "y"},
    {"Rotate (2, 0) by -π/2 about the origin. What is the new y?", "rotate_point",
     R"({"px":2.0,"py":0.0,"angle":-90.0})", "y"},
    {"sector radius 6 angle 2π/3: arc length", "sector_measures", R"({"radius":6.0,"angle":120.0})", "arc_length"},
    {"Rotate (1, 0) a half turn. New x?", "rotate_point", R"({"px":1.0,"py":0.0,"angle":180.0})", "x"},
    {"Sector with r = 4 and \u03b8 = 150\u00b0: chord length?", "sector_measures", R"({"radius":4.0,"angle":150.0})",
     "chord"},
    {"Rotate (4, 1) by 90 degrees clockwise. What is the new x?", "rotate_point",
     R"({"px":4.0,"py":1.0,"angle":-90.0})", "x"},
    {"Rotate (4, 1) by 90 degrees anti-clockwise. What is the new x?", "rotate_point",
     R"({"px":4.0,"py":1.0,"angle":90.0})", "x"},
    {"sector with radius 3 cm and angle 40\u00b0: area", "sector_measures", R"({"radius":3.0,"angle":40.0})",
     "sector_area"},
    {"What is the area of a circle of radius \u03c0?", "circle_measures", "", "could not be read completely"},
    {"What is the volume of a cylinder with radius 3 cm and height 40\u00b0?", "cylinder_measures", "",
     "could not be read completely"},
    {"Rotate (1, 0, 0) by 90 degrees clockwise about the z-axis. What is the new y?", "", "",
     "could not be read completely"},
};

TEST(ReadingRules, AnglesAsWritten) {
  for (const ReadCase& c : ANGLES) expect_reading(c);
}

// Names that are values: a coordinate axis for an axis direction ("about the y-axis"), "a
// 12-gon" for its number of sides, the digit that numbers an object before its values
// ("plane 2: z = 0"), a term an equation leaves out as 0. Two axes named for one direction
// give none.
const ReadCase NAMED_VALUES[] = {
    {"Rotate (0, 0, 3) by 90 degrees about the x-axis. What is the new y?", "rotate_point_3d",
     R"({"point":[0,0,3],"axis":[1.0,0.0,0.0],"angle":90.0})", "y"},
    {"rotate (2, 1, 0) 30 degrees around the z axis: x", "rotate_point_3d",
     R"({"point":[2,1,0],"axis":[0.0,0.0,1.0],"angle":30.0})", "x"},
    {"interior angle of a regular 10-gon", "regular_polygon_angles", R"({"n":10})", "interior_angle"},
    {"plane 1: 2x + y = 4, plane 2: y = 0. angle between them?", "angle_between_planes",
     R"({"a1":2.0,"b1":1.0,"c1":0.0,"a2":0.0,"b2":1.0,"c2":0.0})", "angle"},
    {"Rotate (1, 2, 3) by 90 degrees about the x-axis and then about the y-axis. What is the new z?",
     "rotate_point_3d", "", "it needs: axis"},
};

TEST(ReadingRules, NamesThatAreValues) {
  for (const ReadCase& c : NAMED_VALUES) expect_reading(c);
}

// A unit after "in" asks for the result in that unit: the same unit as the values' is read
// as asked, another is not converted and leaves the question unsolved; a unit of the answer
// names no value of an optional input, and "a unit sphere" is the sphere of radius 1, whatever
// the radius's default.
const ReadCase ASKED_UNITS[] = {
    {"A circle has radius 30 cm. What is its area in cm\u00b2?", "circle_measures", R"({"radius":30.0})", "area"},
    {"lat1 = 10, lon1 = 20, lat2 = 30, lon2 = 40: great-circle distance in km?", "great_circle_distance",
     R"({"lat1":10.0,"lon1":20.0,"lat2":30.0,"lon2":40.0})", "distance"},
    {"On a unit sphere, what is the area of the triangle with vertices (lat, lon) (0, 0), (0, 90), (90, 0)?",
     "spherical_triangle_area", R"({"points":[0,0,0,90,90,0]})", "area"},
    {"A circle has radius 30 cm. What is its area in m\u00b2?", "circle_measures", "",
     "asks for the result in m\u00b2, but states its values in cm"},
    {"What is the volume in cubic feet of a box 2 m by 3 m by 4 m?", "cuboid_measures", "",
     "asks for the result in feet, but states its values in m"},
    {"great circle distance from lat 10 lon 20 to lat 30 lon 40 on a unit sphere", "great_circle_distance",
     R"({"lat1":10.0,"lon1":20.0,"lat2":30.0,"lon2":40.0,"radius":1.0})", "distance"},
};

TEST(ReadingRules, UnitsAskedFor) {
  for (const ReadCase& c : ASKED_UNITS) expect_reading(c);
}

// The general forms of asking name the result by its meaning: "how close" a distance, "how
// big a solid angle" (or "..., as a solid angle") the noun named, "how high above the plane"
// the distance from it, a later "Where does it land?" the point the capability gives, "...: do
// they meet?" its verdict; the story's nouns that "how long" measures ("the piece of the
// parabola") name no other result. "the length of the curve" asks the length when no result
// is the curve. A question that names no result of the capability is still refused.
const ReadCase ASKING_FORMS[] = {
    {"How close does the segment from (1, 1) to (5, 1) come to the point (8, 5)?", "point_segment_distance",
     R"({"px":8.0,"py":5.0,"x1":1.0,"y1":1.0,"x2":5.0,"y2":1.0})", "distance"},
    {"Seen from the origin, how big a solid angle does the triangle (1,0,2), (0,1,2), (-1,-1,2) fill?",
     "solid_angle_triangle", R"({"points":[1,0,2,0,1,2,-1,-1,2]})", "solid_angle"},
    {"Enlarge the point (3, -1) by a scale factor of 4 about the origin. Where does it land?", "dilate_point",
     R"({"px":3.0,"py":-1.0,"k":4.0})", "x"},
    {"Reflect P(4, 0) over the line y = 2x. Where does it land?", "reflect_point_line",
     R"({"px":4.0,"py":0.0,"a":-2.0,"b":1.0,"c":0.0})", "x"},
    {"Turn the point (1, 2) a quarter turn clockwise about the origin. Where does it end up?", "rotate_point",
     R"({"px":1.0,"py":2.0,"angle":-90.0})", "x"},
    {"Scale the point (2, 3) by a factor of 2 about the origin. Where does it end up?", "dilate_point",
     R"({"px":2.0,"py":3.0,"k":2.0})", "x"},
    {"How high is the point (1, 1, 10) above the plane x + 2y + 2z = 4?", "point_plane_distance",
     R"({"px":1.0,"py":1.0,"pz":10.0,"a":1.0,"b":2.0,"c":2.0,"d":-4.0})", "distance"},
    {"Determine whether the polygon A(0,0), B(5,0), C(5,5), D(2.5,2), E(0,5) is convex.", "polygon_is_convex",
     R"({"points":[0,0,5,0,5,5,2.5,2,0,5]})", "convex"},
    {"How close are the two nearest trees at (0, 0), (10, 0), (5, 8) and (4, 2)?", "closest_pair",
     R"({"points":[0,0,10,0,5,8,4,2]})", "distance"},
    {"How long is the piece of the parabola y = x^2 between x = -1 and x = 1?", "parabola_arc_length",
     R"({"a":1.0,"b":0.0,"x0":-1.0,"x1":1.0,"c":0.0})", "length"},
    {"How big does the triangular panel (4, 0, 3), (0, 4, 3), (-4, -4, 3) look from the origin, as a solid angle?",
     "solid_angle_triangle", R"({"points":[4,0,3,0,4,3,-4,-4,3]})", "solid_angle"},
    {"segments A(0,0)-B(2,2) and C(3,3)-D(5,5): do they meet?", "segment_intersection",
     R"({"points":[0,0,2,2,3,3,5,5]})", "status"},
    {"length of the curve y = 2x^2 - x + 3 from x = 0 to x = 2", "parabola_arc_length",
     R"({"a":2.0,"b":-1.0,"x0":0.0,"x1":2.0,"c":3.0})", "length"},
    {"How long is the shadow of a cone with radius 3 and height 4?", "cone_measures", "",
     "does not name a result this capability gives"},
    {"segments A(0,0)-B(2,2) and C(3,3)-D(5,5): are they parallel?", "segment_intersection", "", "'parallel'"},
    {"What is the length of the median of the triangle (0,0), (4,0), (0,3)?", "", "", "could not be read completely"},
    {"How close is the point (3, 4) to the point (0, 0)?", "", "", "could not be read completely"},
    {"The diagonals d1 and d2 are 6 and 8. Volume of the rhombus?", "rhombus_measures", "",
     "does not name a result this capability gives"},
    {"Turn the point (1, 2, 3) a quarter turn clockwise about the z-axis. Where does it end up?", "", "",
     "could not be read completely"},
    {"Turn the point (-2, 3) a quarter turn about the origin. How far does it end up from the origin?", "", "",
     "could not be read completely"},
};

TEST(ReadingRules, GeneralFormsOfAsking) {
  for (const ReadCase& c : ASKING_FORMS) expect_reading(c);
}

// A coordinate is named wherever the question says it: a closing "y?" or "x-coordinate
// please" (a sentence of its own, or the words after the last comma), "height y", "how high
// above the x-axis"; what else such closing words ask is asked too. A height that the capability takes as an
// input is never its slant height, and an axis letter that names no output stays a symbol.
const ReadCase COORDINATE_NAMED[] = {
    {"L1: a1 = 1, b1 = 1, c1 = -5; L2: a2 = 1, b2 = -2, c2 = 1. Where do they cross? y?", "line_intersection",
     R"({"a1":1.0,"b1":1.0,"c1":-5.0,"a2":1.0,"b2":-2.0,"c2":1.0})", "y"},
    {"Rotate (3, 4) by 90 degrees about the origin. y?", "rotate_point", R"({"px":3.0,"py":4.0,"angle":90.0})", "y"},
    {"For the triangle with vertices (-2, 0), (2, 0), (0, 3), how high above the x-axis is the orthocentre?",
     "triangle_orthocenter", R"({"points":[-2,0,2,0,0,3]})", "hy"},
    {"At what height y does the line y = 2 cut the circle with centre (0, 0) and radius 4?", "circle_line_intersection",
     R"({"cx":0.0,"cy":0.0,"r":4.0,"a":0.0,"b":1.0,"c":-2.0})", "y1"},
    {"At what height is the apex of a cone with radius 3 and height 4?", "cone_measures", "",
     "the result is the 'slant' one, which the question does not say"},
    {"rotate (1, 2, 3) 90 degrees about the x axis, z?", "rotate_point_3d",
     R"({"point":[1,2,3],"axis":[1.0,0.0,0.0],"angle":90.0})", "z"},
    {"rotate (3, 4) 30 degrees about the origin, y?", "rotate_point", R"({"px":3.0,"py":4.0,"angle":30.0})", "y"},
    {"Rotate (3, 4) by 90 degrees about the origin. r?", "", "", "the asked quantity is written as the symbol 'r'"},
    {"rotate (1, 2, 3) 90 degrees about the x axis, r?", "rotate_point_3d", "",
     "the asked quantity is written as the symbol 'r'"},
    {"rotate (1, 2, 3) 90 degrees about the x axis, length?", "rotate_point_3d", "",
     "the asked 'length' is not a word of this capability"},
    {"rotate (1, 2, 3) 90 degrees clockwise about the x axis, z?", "", "", "'clockwise'"},
};

TEST(ReadingRules, ACoordinateNamedAnywhere) {
  for (const ReadCase& c : COORDINATE_NAMED) expect_reading(c);
}

// An adjective that the result already is reads as the result: the angle between two lines
// is the acute one, the angle between planes is dihedral. Words that change the result
// ("obtuse", "reflex", "exterior") and "dihedral" of lines still refuse.
const ReadCase QUALIFIED_RESULT[] = {
    {"Lines y = 3x - 1 and y = -2x + 5 cross at what acute angle?", "angle_between_lines",
     R"({"a1":-3.0,"b1":1.0,"c1":1.0,"a2":2.0,"b2":1.0,"c2":-5.0})", "angle"},
    {"dihedral angle between planes 2x - y + 2z = 5 and x + 2y + 2z = 3", "angle_between_planes",
     R"({"a1":2.0,"b1":-1.0,"c1":2.0,"a2":1.0,"b2":2.0,"c2":2.0})", "angle"},
    {"What is the obtuse angle between the lines y = 3x - 1 and y = -2x + 5?", "angle_between_lines", "", "'obtuse'"},
    {"What is the reflex angle between the lines y = x and y = 0?", "angle_between_lines", "", "'reflex'"},
    {"What is the exterior angle between the planes x = 0 and x + y = 0?", "angle_between_planes", "", "'exterior'"},
    {"What is the dihedral angle between the lines y = x and y = 0?", "angle_between_lines", "", "'dihedral'"},
};

TEST(ReadingRules, AdjectivesTheResultAlreadyIs) {
  for (const ReadCase& c : QUALIFIED_RESULT) expect_reading(c);
}

// Of outputs alike, the one the question names: by the point label written with the asked
// noun ("weight of B", "the altitude from C"), or by an ordinal of the noun that an input
// lists the labels after ("the second vertex" of "triangle vertices A, B, C" is B; no fourth), by the participle that makes a radius its own
// ("the sphere inscribed in a cube": inradius), by the letter its meaning writes ("mean
// curvature H"), by the point a centre is ("circumcircle centre"), by a classification's noun ("what kind of
// triangle, by its sides"), by "which of the ..." for a position in the list; a measure noun
// after the asked noun ("how long is the altitude") names the noun. Labels listed before their
// values ("a, b and c are 5, 5 and 6") take them in order; a run of another length or values
// related to another are not read so.
const ReadCase ALIKE_OUTPUTS[] = {
    {"Point (2, 1), triangle (0,0), (5,0), (1,4): barycentric weight of B?", "barycentric_coordinates",
     R"({"px":2.0,"py":1.0,"points":[0,0,5,0,1,4]})", "l2"},
    {"Triangle with sides a = 7, b = 24, c = 25: how long is the altitude from C?", "triangle_cevians",
     R"({"a":7.0,"b":24.0,"c":25.0})", "altitude_c"},
    {"In a triangle whose sides a, b and c are five, five and six, how long is the altitude from vertex C?",
     "triangle_cevians", R"({"a":5.0,"b":5.0,"c":6.0})", "altitude_c"},
    {"What kind of triangle, by its sides, has sides of four, four and six?", "triangle_classify",
     R"({"a":4.0,"b":4.0,"c":6.0})", "by_sides"},
    {"conic type 4x^2 + 9y^2 = 36", "conic_classify", R"({"A":4.0,"B":0.0,"C":9.0,"D":0.0,"E":0.0,"F":-36.0})", "type"},
    {"A rugby ball is modelled as a spheroid with a polar semi-axis of 15 cm and an equatorial semi-axis of 9 cm. "
     "Oblate or prolate?",
     "spheroid_measures", R"({"a":9.0,"c":15.0})", "shape"},
    {"What is the radius of the sphere inscribed in a cube with edge four?", "platonic_solid",
     R"({"solid":"cube","edge":4.0})", "inradius"},
    {"circumcircle centre x for 0 0, 10 0, 3 5", "triangle_circumcircle", R"({"points":[0.0,0.0,10.0,0.0,3.0,5.0]})",
     "cx"},
    {"paraboloid z = x^2 + y^2: mean curvature H at the point (1, 1)?", "surface_curvature",
     R"({"A":1.0,"B":0.0,"C":1.0,"D":0.0,"E":0.0,"x0":1.0,"y0":1.0,"F":0.0})", "mean"},
    {"What is the radius of a cube with edge 4?", "platonic_solid", "", "does not name a result this capability gives"},
    {"paraboloid z = x^2 + y^2: mean curvature K at the point (1, 1)?", "surface_curvature", "",
     "the asked quantity is written as the symbol 'k'"},
    {"Triangle with sides a = 7, b = 24, c = 25: how long is the altitude?", "triangle_cevians", "",
     "does not name a result this capability gives"},
    {"Point (2, 1), triangle (0,0), (5,0), (1,4): barycentric weight of D?", "barycentric_coordinates", "",
     "does not name a result this capability gives"},
    {"Point (1, 1) in the triangle with vertices (0, 0), (4, 0), (0, 4): what barycentric weight does the third "
     "vertex get?",
     "barycentric_coordinates", R"({"px":1.0,"py":1.0,"points":[0,0,4,0,0,4]})", "l3"},
    {"barycentric coordinates of (1, 2) in triangle 0 0, 4 0, 0 4 - weight on the first vertex",
     "barycentric_coordinates", R"({"px":1.0,"py":2.0,"points":[0.0,0.0,4.0,0.0,0.0,4.0]})", "l1"},
    {"Write (2, 1) in barycentric coordinates of the triangle (0,0), (5,0), (1,4). What is the weight on vertex B?",
     "barycentric_coordinates", R"({"px":2.0,"py":1.0,"points":[0,0,5,0,1,4]})", "l2"},
    {"barycentric coordinates of (1, 2) in triangle 0 0, 4 0, 0 4 - weight on the fourth vertex",
     "barycentric_coordinates", "", "does not name a result this capability gives"},
    {"Write (2, 1) in barycentric coordinates of the triangle (0,0), (5,0), (1,4). What is the weight of the second "
     "point?",
     "barycentric_coordinates", "", "does not name a result this capability gives"},
    {"barycentric coordinates of (1, 2) in triangle 0 0, 4 0, 0 4 - area of the triangle?", "barycentric_coordinates",
     "", "does not name a result this capability gives"},
    {"The sides a and b are 3 and 4 more than c = 5. Find the median from A.", "triangle_cevians", "", "'more than'"},
    {"a, b and c are 3, 4. Find the altitude from C.", "triangle_cevians", "", "it needs: a"},
};

TEST(ReadingRules, OutputsAlikeToldApart) {
  for (const ReadCase& c : ALIKE_OUTPUTS) expect_reading(c);
}

// The noun asked, an adverb's included ("how long" a length, "how wide" a width), names one of
// several results alike ("longer side", "shorter side"); a word of another result said in the
// asked clause ("the shorter side") names that one, whatever noun the phrase reads first.
const ReadCase SIBLING_RESULTS[] = {
    {"How long is the smallest bounding box of the points (0,0), (6,0), (6,2), (0,2), (3,1)?", "min_area_rectangle",
     R"({"points":[0,0,6,0,6,2,0,2,3,1]})", "length"},
    {"How wide is the minimum-area bounding rectangle of (0,0), (6,0), (6,2), (0,2), (3,1)?", "min_area_rectangle",
     R"({"points":[0,0,6,0,6,2,0,2,3,1]})", "width"},
    {"How long is the shorter side of the smallest bounding box of (0,0), (6,0), (6,2), (0,2), (3,1)?",
     "min_area_rectangle", R"({"points":[0,0,6,0,6,2,0,2,3,1]})", "width"},
    {"What is the length of the shorter side of the minimum-area bounding rectangle of (0,0), (6,0), (6,2), (0,2), "
     "(3,1)?",
     "min_area_rectangle", R"({"points":[0,0,6,0,6,2,0,2,3,1]})", "width"},
    {"How wide is the longer side of the minimum-area bounding rectangle of (0,0), (6,0), (6,2), (0,2), (3,1)?",
     "min_area_rectangle", "", "'longer'"},
    {"How long is the diagonal of the minimum-area bounding box of (0,0), (6,0), (6,2), (0,2), (3,1)?",
     "min_area_rectangle", "", "'diagonal'"},
    {"How long is the perimeter of the minimum-area bounding box of (0,0), (6,0), (6,2), (0,2), (3,1)?",
     "min_area_rectangle", "", "'perimeter'"},
    // "of" before a tuple relates the points to the figure; it labels no corner of it.
    {"What is the area of the minimum area bounding rectangle of (0,0), (6,0), (6,2), (0,2), (3,1)?",
     "min_area_rectangle", R"({"points":[0,0,6,0,6,2,0,2,3,1]})", "area"},
    {"What is the area of the rectangle (0,0), (6,0), (6,2), (0,2), (3,1)?", "", "", "calls 5 points a rectangle"},
};

TEST(ReadingRules, SiblingResultsToldByTheAskedWords) {
  for (const ReadCase& c : SIBLING_RESULTS) expect_reading(c);
}

// A result of an object made from the given ones ("the intersection" of two polygons) is read
// only where the question names that object, by its noun, its verb or a word for it (what two
// figures overlap in, share or have in common). An area of two figures named otherwise
// (their sum, their union, each alone) is no intersection.
const ReadCase MADE_OBJECTS[] = {
    {"How much area do the square (0,0), (4,0), (4,4), (0,4) and the square (2,2), (6,2), (6,6), (2,6) share?",
     "convex_polygon_intersection", R"({"p":[0,0,4,0,4,4,0,4],"q":[2,2,6,2,6,6,2,6]})", "area"},
    {"What is the overlapping area of the squares (0,0), (4,0), (4,4), (0,4) and (2,2), (6,2), (6,6), (2,6)?",
     "convex_polygon_intersection", R"({"p":[0,0,4,0,4,4,0,4],"q":[2,2,6,2,6,6,2,6]})", "area"},
    {"What area do the polygons 0 0, 4 0, 4 4, 0 4 and 2 2, 6 2, 6 6, 2 6 have in common?",
     "convex_polygon_intersection", R"({"p":[0.0,0.0,4.0,0.0,4.0,4.0,0.0,4.0],"q":[2.0,2.0,6.0,2.0,6.0,6.0,2.0,6.0]})",
     "area"},
    {"How much area do the square (0,0), (4,0), (4,4), (0,4) and the triangle (2,2), (6,2), (2,6) share?",
     "convex_polygon_intersection", R"({"p":[0,0,4,0,4,4,0,4],"q":[2,2,6,2,2,6]})", "area"},
    {"Area of the polygon 0 0, 4 0, 4 4, 0 4 and the polygon 2 2, 6 2, 6 6, 2 6?", "", "", ""},
    {"What is the total area of the square (0,0), (4,0), (4,4), (0,4) and the square (2,2), (6,2), (6,6), (2,6)?", "",
     "", ""},
    {"Find the area of the square (0,0), (4,0), (4,4), (0,4) and the square (2,2), (6,2), (6,6), (2,6).", "", "", ""},
    {"How much area do the square (0,0), (4,0), (4,4), (0,4) and the square (2,2), (6,2), (6,6), (2,6) cover "
     "together?",
     "", "", ""},
    {"What is the combined area of the polygons 0 0, 4 0, 4 4, 0 4 and 2 2, 6 2, 6 6, 2 6?", "", "", ""},
    {"How much area does the square (0,0), (4,0), (4,4), (0,4) not share with the square (2,2), (6,2), (6,6), (2,6)?",
     "", "", ""},
    {"What is the area of the union of the squares (0,0), (4,0), (4,4), (0,4) and (2,2), (6,2), (6,6), (2,6)?", "", "",
     ""},
};

TEST(ReadingRules, ResultsOfAnObjectMadeFromTheGiven) {
  for (const ReadCase& c : MADE_OBJECTS) expect_reading(c);
}

// A count before the asked noun ("which two points") asks for that many: only a capability
// whose name counts them gives more than one. A subject that names one of the capability's
// given objects ("the closest candidate") asks the adverb's noun of it.
const ReadCase COUNTED_RESULTS[] = {
    {"Query point (1, 1); candidates (4, 5), (7, 1), (0, 9). How far away is the closest candidate?",
     "nearest_neighbor", R"({"px":1.0,"py":1.0,"points":[4,5,7,1,0,9]})", "distance"},
    {"Which point is nearest to (5, 5) among 0 0, 1 1, 9 9, 6 6?", "nearest_neighbor",
     R"({"px":5.0,"py":5.0,"points":[0.0,0.0,1.0,1.0,9.0,9.0,6.0,6.0]})", "nx"},
    {"Which two points are nearest to (5, 5) among 0 0, 1 1, 9 9, 6 6?", "nearest_neighbor", "", "several points"},
    {"Which three candidates are closest to (1, 1) among (4, 5), (7, 1), (0, 9), (2, 2)?", "", "", ""},
    {"Find the two points closest to (1, 1) among (4, 5), (7, 1), (0, 9).", "", "", ""},
    {"What are the two nearest points to (1, 1) among (4, 5), (7, 1), (0, 9)?", "", "", ""},
    {"Query point (1, 1); candidates (4, 5), (7, 1), (0, 9). How far away are the three closest candidates?", "", "", ""},
};

TEST(ReadingRules, CountedResults) {
  for (const ReadCase& c : COUNTED_RESULTS) expect_reading(c);
}

// "meet", "cross" and "hit" before the place or the other figure ("meet at a point", "cross
// the vertical line x = 4", "hit the plane") say that the figures intersect. The guards of
// what is asked and of what is given hold: no slope or intercept of lines, no third line, no
// curve for a line, no plane for a line of the plane, no sphere for a plane.
const ReadCase MEETING_VERBS[] = {
    {"The lines y = 2x + 1 and y = -x + 4 meet at a point. What is its y-coordinate?", "line_intersection",
     R"({"a1":-2.0,"b1":1.0,"c1":-1.0,"a2":1.0,"b2":1.0,"c2":-4.0})", "y"},
    {"At what height does the line y = 3x - 2 cross the vertical line x = 2?", "line_intersection",
     R"({"a1":-3.0,"b1":1.0,"c1":2.0,"a2":1.0,"b2":0.0,"c2":-2.0})", "y"},
    {"At which parameter t does the line (x, y, z) = (1, 1, 0) + t(0, 1, 2) hit the plane x + y + z = 9?",
     "line_plane_intersection", R"({"x0":1.0,"y0":1.0,"z0":0.0,"dx":0.0,"dy":1.0,"dz":2.0,"a":1.0,"b":1.0,"c":1.0,"d":-9.0})",
     "t"},
    {"The lines y = 2x + 1 and y = -x + 4 meet at a point. What is its slope?", "", "", ""},
    {"The lines y = 2x + 1 and y = -x + 4 meet at a point. What is the y-intercept?", "", "", ""},
    {"The lines y = 2x + 1, y = -x + 4 and y = x meet at a point. What is its y-coordinate?", "", "", ""},
    {"At what height does the curve y = 0.5x^2 + 1 cross the vertical line x = 4?", "", "", ""},
    {"Where does the line 2x + y = 4 hit the plane x + y + z = 1?", "", "", ""},
    {"At which parameter t does the line (x, y, z) = (1, 1, 0) + t(0, 1, 2) hit the sphere x^2 + y^2 + z^2 = 9?", "",
     "", ""},
};

TEST(ReadingRules, VerbsOfMeeting) {
  for (const ReadCase& c : MEETING_VERBS) expect_reading(c);
}

// A result asked by its own symbol as the capability writes it: "the parameter t", "d in ax +
// by + cz + d = 0" (a form written in letters names coefficients and states no value), "the
// coefficient b of y" of a plane given as its equation. A letter that is no result, or only
// in another case, stays a symbol; a sum of letters is still a sum.
const ReadCase RESULT_SYMBOLS[] = {
    {"Which plane goes through (0, 0, 1), (1, 0, 1) and (0, 1, 1)? Give d in ax + by + cz + d = 0.",
     "plane_through_points", R"({"points":[0,0,1,1,0,1,0,1,1]})", "d"},
    {"Plane through (2, 0, 0), (0, 2, 0) and (0, 0, 2): what is the coefficient b of y?", "plane_through_points",
     R"({"points":[2,0,0,0,2,0,0,0,2]})", "b"},
    {"At which parameter s does the line (x, y, z) = (1, 1, 0) + t(0, 1, 2) hit the plane x + y + z = 9?",
     "line_plane_intersection", "", "the asked quantity is written as the symbol 's'"},
    {"At which parameter t does the line (x, y, z) = (1, 1, 0) + t(0, 1, 2) hit the plane x + y + z = 9? Give T.",
     "line_plane_intersection", "", "the asked quantity is written as the symbol 't'"},
    {"Which plane goes through (0, 0, 1), (1, 0, 1) and (0, 1, 1)? Give e in ax + by + cz + d = 0.", "", "", ""},
    {"Which plane goes through (0, 0, 1) and (1, 0, 1)? Give d in ax + by + cz + d = 0.", "", "", ""},
    {"Plane through (2, 0, 0), (0, 2, 0) and (0, 0, 2): what is the coefficient of x^2?", "", "", ""},
    {"What is a + b if a = 3 and b = 4?", "", "", "'+'"},
};

TEST(ReadingRules, ResultsAskedByTheirSymbol) {
  for (const ReadCase& c : RESULT_SYMBOLS) expect_reading(c);
}

// "by sides", "by its angles" after a classification picks the output that classifies so, and
// the criterion describes none of the numbers before it; "by sides 3, 4 and 5" gives values.
const ReadCase CRITERIA[] = {
    {"classify triangle 7 7 7 by sides", "triangle_classify", R"({"a":7.0,"b":7.0,"c":7.0})", "by_sides"},
    {"Classify the triangle with sides 5, 12 and 13 by its angles.", "triangle_classify",
     R"({"a":5.0,"b":12.0,"c":13.0})", "by_angles"},
    {"classify triangle 6 6 9 by angles", "triangle_classify", R"({"a":6.0,"b":6.0,"c":9.0})", "by_angles"},
    {"Find the angles of a triangle with sides 4, 5 and 6.", "", "", "the angles, not a classification by them"},
    {"classify quadrilateral 9 9 9 9 by sides", "", "", ""},
};

TEST(ReadingRules, ClassifiedByTheCriterionWritten) {
  for (const ReadCase& c : CRITERIA) expect_reading(c);
}

// How steeply two planes or lines meet is the angle between them, how steep a graph its
// slope. The steepness of anything else (a cone, a roof) is no angle a capability gives, and
// another angle asked in any sentence ("I need the obtuse angle") is still refused.
const ReadCase STEEPNESS[] = {
    {"How steeply do the planes x + z = 1 and y + z = 3 meet? Give the angle between them.", "angle_between_planes",
     R"({"a1":1.0,"b1":0.0,"c1":1.0,"a2":0.0,"b2":1.0,"c2":1.0})", "angle"},
    {"How steep is the graph of y = x^2 at x = 3?", "curvature_of_graph", R"({"coefficients":[1.0,0.0,0.0],"x0":3.0})",
     "slope"},
    {"How steep is a cone with half-angle 30 degrees?", "", "", ""},
    {"How steep is a cone with radius 3 and height 4?", "", "", ""},
    {"How steep is the roof of a pyramid with base 10 by 10 and height 4?", "", "", ""},
    {"How steeply do the planes x + z = 1 and y + z = 3 meet? I need the obtuse angle.", "", "", ""},
    {"Find the angle between the planes x + z = 1 and y + z = 3. I need the obtuse one.", "angle_between_planes", "",
     "'obtuse'"},
};

TEST(ReadingRules, SteepnessIsAnAngleOrASlope) {
  for (const ReadCase& c : STEEPNESS) expect_reading(c);
}

// Two segments written by their ends: "A-B and C-D" are two segments (never one path, which
// runs on from dash to dash), "segment one ... segment two" numbers them (a numbering starts
// at 1, and "radius 1 ... radius 2" still gives radii). A yes/no question with "touch" asks the
// verdict of a capability that says how it decides touching, and a listed verdict is named
// by its verb ("overlapping"). "How long" asks a measure: no verdict or coordinate of the
// segments' common part.
const ReadCase SEGMENTS_BY_THEIR_ENDS[] = {
    {"segments (1,1)-(5,1) and (3,1)-(7,1): overlapping, crossing or apart?", "segment_intersection",
     R"({"points":[1,1,5,1,3,1,7,1]})", "status"},
    {"Does the segment (0,0)-(2,0) touch the segment (2,0)-(2,3)?", "segment_intersection",
     R"({"points":[0,0,2,0,2,0,2,3]})", "status"},
    {"Segment one runs from (0,0) to (2,2), segment two from (0,2) to (2,0). At what x do they cross?",
     "segment_intersection", R"({"points":[0,0,2,2,0,2,2,0]})", "x"},
    {"Segment 1 goes from (0,0) to (4,4), segment 2 from (0,4) to (4,0). Where do they cross? Give y.",
     "segment_intersection", R"({"points":[0,0,4,4,0,4,4,0]})", "y"},
    {"How long is the path (0,0)-(6,0)-(8,0)?", "polyline_length", R"({"points":[0,0,6,0,8,0]})", "length"},
    {"Do the circles with centre (1, 1), radius 1 and centre (10, 1), radius 2 cross? How many intersection points are "
     "there?",
     "circle_circle_intersection", R"({"x1":1.0,"y1":1.0,"r1":1.0,"x2":10.0,"y2":1.0,"r2":2.0})", "count"},
    {"segments (1,1)-(5,1) and (3,1)-(7,1): how long is the overlapping part?", "", "", ""},
    {"segments (1,1)-(5,1) and (3,1)-(7,1): how long is the common part?", "", "", ""},
    {"segments (1,1)-(5,1) and (3,1)-(7,1): how long is the overlap?", "", "", ""},
    {"Segment one runs from (0,0) to (2,2), segment three from (0,2) to (2,0). At what x do they cross?", "", "",
     "stated but not placed: 3 (this capability has no input left for it)"},
    {"Does the segment (0,0)-(3,0) touch the circle with centre (0, 0) and radius 3?", "", "", ""},
    {"segments (0,0)-(4,0) and (1,1)-(3,5): parallel or skew?", "", "", ""},
};

TEST(ReadingRules, SegmentsWrittenByTheirEnds) {
  for (const ReadCase& c : SEGMENTS_BY_THEIR_ENDS) expect_reading(c);
}

// The things an asked noun names, not their count: where the noun names an output and the
// output that counts it ("number of hull vertices"), a clause that says no count asks the
// things themselves.
const ReadCase LISTED_THINGS[] = {
    {"List the corners of the convex hull of 0 0, 4 0, 2 2, 4 4, 0 4, 2 5.", "convex_hull",
     R"({"points":[0.0,0.0,4.0,0.0,2.0,2.0,4.0,4.0,0.0,4.0,2.0,5.0]})", "hull"},
    {"Which points are corners of the convex hull of 0 0, 4 0, 2 2, 4 4, 0 4, 2 5?", "convex_hull",
     R"({"points":[0.0,0.0,4.0,0.0,2.0,2.0,4.0,4.0,0.0,4.0,2.0,5.0]})", "hull"},
    {"How many corners does the convex hull of 0 0, 4 0, 2 2, 4 4, 0 4, 2 5 have?", "convex_hull",
     R"({"points":[0.0,0.0,4.0,0.0,2.0,2.0,4.0,4.0,0.0,4.0,2.0,5.0]})", "n_vertices"},
    {"List the inner points of the convex hull of 0 0, 4 0, 2 2, 4 4, 0 4, 2 5.", "", "", ""},
    {"List the corners of the polygon 0 0, 4 0, 2 2, 4 4, 0 4.", "", "", ""},
};

TEST(ReadingRules, ListedThingsAreNoCount) {
  for (const ReadCase& c : LISTED_THINGS) expect_reading(c);
}

// "Where is P?" of a labelled point the question gives asks its place in the figure, where
// the capability gives a verdict of places and no point; after a colon as after a full stop.
// A label the question gives no point for, or a point moved first, is no such question.
const ReadCase WHERE_A_GIVEN_POINT_IS[] = {
    {"P = (1, 1), polygon 0 0, 3 0, 3 1, 1 3, 0 3: where is P?", "point_in_polygon",
     R"({"px":1.0,"py":1.0,"points":[0.0,0.0,3.0,0.0,3.0,1.0,1.0,3.0,0.0,3.0]})", "location"},
    {"Where is the centroid of the polygon 0 0, 4 0, 4 4, 0 4?", "polygon_centroid",
     R"({"points":[0.0,0.0,4.0,0.0,4.0,4.0,0.0,4.0]})", "cx"},
    {"P = (1, 1), polygon 0 0, 3 0, 3 1, 1 3, 0 3: where is Q?", "", "", ""},
    {"A = (1, 1), B = (2, 2), C = (4, 0): where is B?", "", "", ""},
    {"P = (1, 1), polygon 0 0, 3 0, 3 1, 1 3, 0 3: where is P after a quarter turn about the origin?", "", "", ""},
    {"P = (5, 5), points 0 0, 1 1, 9 9, 6 6: where is the nearest one?", "", "", ""},
};

TEST(ReadingRules, WhereAGivenPointIs) {
  for (const ReadCase& c : WHERE_A_GIVEN_POINT_IS) expect_reading(c);
}

// A closing yes/no question ("Is the drone inside the zone?") is the asked clause of a
// question without an asking word, not the story before it; a "no-" compound ("no-fly zone")
// denies nothing. A comparison with a number or another point is still no verdict the
// capability gives, and "not" still turns the question around.
const ReadCase CLOSING_YES_NO[] = {
    {"A drone hovers at (3, 3). The no-fly zone is the polygon (0,0), (6,0), (6,6), (3,2), (0,6). Is the drone inside "
     "the zone?",
     "point_in_polygon", R"({"px":3.0,"py":3.0,"points":[0,0,6,0,6,6,3,2,0,6]})", "location"},
    {"A drone hovers at (3, 3). Is the drone inside the no-fly zone (0,0), (6,0), (6,6), (3,2), (0,6)?",
     "point_in_polygon", R"({"px":3.0,"py":3.0,"points":[0,0,6,0,6,6,3,2,0,6]})", "location"},
    {"A drone hovers at (3, 3). The zone is the polygon (0,0), (6,0), (6,6), (3,2), (0,6). Is the zone convex?", "", "",
     ""},
    {"A drone hovers at (3, 3). The zone is the polygon (0,0), (6,0), (6,6), (3,2), (0,6). Is the drone closer to "
     "(0,0) than to (6,6)?",
     "", "", ""},
    {"A drone hovers at (3, 3). The zone is the polygon (0,0), (6,0), (6,6), (3,2), (0,6). Is the drone more than 2 "
     "away from the zone?",
     "", "", ""},
    {"A drone hovers at (3, 3). The zone is the polygon (0,0), (6,0), (6,6), (3,2), (0,6). Is the zone bigger than 30?",
     "", "", ""},
    {"A cone has radius 3 and height 4. Is its volume more than 30?", "", "", ""},
    {"Is the point (3, 3) not inside the polygon (0,0), (6,0), (6,6), (3,2), (0,6)?", "", "", "'not'"},
};

TEST(ReadingRules, AClosingYesNoQuestionAsks) {
  for (const ReadCase& c : CLOSING_YES_NO) expect_reading(c);
}

// "How big can its radius be?": the subject stands after a modal verb as after "is"; a noun
// of it that the capability does not give is still refused. "convexity" is the noun of
// "convex".
const ReadCase SUBJECTS_AND_WORD_FORMS[] = {
    {"A round fountain must touch all three walls of a triangular courtyard with corners (0,0), (24,0) and (0,7). How "
     "big can its radius be?",
     "triangle_incircle", R"({"points":[0,0,24,0,0,7]})", "radius"},
    {"A round fountain must touch all three walls of a triangular courtyard with corners (0,0), (24,0) and (0,7). How "
     "big can its diameter be?",
     "", "", ""},
    {"A round fountain must touch all three walls of a triangular courtyard with corners (0,0), (24,0) and (0,7). How "
     "big can its area be?",
     "", "", ""},
    {"How far can the point (3,4) be from (0,0)?", "", "", ""},
    {"Check convexity of the outline (0,0), (3,0), (6,0), (6,3), (0,3).", "polygon_is_convex",
     R"({"points":[0,0,3,0,6,0,6,3,0,3]})", "convex"},
    {"Check the convexity of the triangle (0,0), (3,0), (0,3).", "polygon_is_convex", R"({"points":[0,0,3,0,0,3]})",
     "convex"},
    {"Check concavity of the outline (0,0), (3,0), (6,0), (6,3), (0,3).", "", "", ""},
    {"What is the convexity of a cone with radius 3 and height 4?", "", "", ""},
};

TEST(ReadingRules, SubjectsAfterModalsAndWordForms) {
  for (const ReadCase& c : SUBJECTS_AND_WORD_FORMS) expect_reading(c);
}

// y = a x^2 + b x + c names a parabola however the question calls the curve ("a rope hangs in
// the shape y = 0.02x^2"); "from 0 to 2" and "between 0 and 1" give the ends of the range to
// the inputs that start and end it; a terse question that opens with the object names its
// result later ("parabola ... arc length from 0 to 2"). A cubic, two ranges, a circle and a
// result the capability does not give stay refused.
const ReadCase PARABOLAS[] = {
    {"parabola y = 0.5x^2 arc length from 0 to 2", "parabola_arc_length", R"({"a":0.5,"b":0.0,"x0":0.0,"x1":2.0,"c":0.0})",
     "length"},
    {"A rope hangs in the shape y = 0.02x^2 from x = -10 to x = 10. How long is the rope?", "parabola_arc_length",
     R"({"a":0.02,"b":0.0,"x0":-10.0,"x1":10.0,"c":0.0})", "length"},
    {"How long is the parabola y = x^2 between 0 and 1?", "parabola_arc_length",
     R"({"a":1.0,"b":0.0,"x0":0.0,"x1":1.0,"c":0.0})", "length"},
    {"parabola y = 0.5x^2 area from 0 to 2", "", "", "does not name a result"},
    {"What is the arc length of y = 0.5x^2 from 0 to 2 and from 2 to 4?", "", "", "it needs: x0, x1"},
    {"A rope hangs in the shape y = 0.02x^3 from x = -10 to x = 10. How long is the rope?", "", "", ""},
    {"A rope hangs in the shape y = 0.02x^2 from x = -10 to x = 10. How much does it sag?", "", "", ""},
    {"What is the arc length of the circle x^2 + y^2 = 4 from 0 to 2?", "", "", ""},
};

TEST(ReadingRules, ParabolasAndTheirRanges) {
  for (const ReadCase& c : PARABOLAS) expect_reading(c);
}

// "triangle (-1, 2), (3, -2), (4, 5): how big is its area?" is of the plain triangle: the
// adverb of "how big" asks and says nothing of a sphere. A sphere's word, a spherical result
// or a fourth corner keeps the plain reading refused.
const ReadCase HOW_OF_A_PLAIN_TRIANGLE[] = {
    {"triangle (-1, 2), (3, -2), (4, 5): how big is its area?", "triangle_coordinates",
     R"({"points":[-1,2,3,-2,4,5]})", "area"},
    {"triangle (-1, 2), (3, -2), (4, 5): how long is its perimeter?", "triangle_coordinates",
     R"({"points":[-1,2,3,-2,4,5]})", "perimeter"},
    {"How big is the area of the triangle (0, 0), (30, 0), (0, 30) on the globe?", "", "", ""},
    {"triangle (-1, 2), (3, -2), (4, 5): how big is its excess?", "", "", ""},
    {"triangle (-1, 2), (3, -2), (4, 5): how big is its area in square km?", "", "", ""},
    {"triangle (-1, 2), (3, -2), (4, 5), (1, 1): how big is its area?", "", "", ""},
    {"triangle (-1, 2), (3, -2), (4, 5): how big is it?", "", "", ""},
};

TEST(ReadingRules, HowOfAPlainTriangle) {
  for (const ReadCase& c : HOW_OF_A_PLAIN_TRIANGLE) expect_reading(c);
}

// An equation of the second degree in x and y is a conic however the question calls it, and
// "what curve", "which conic" asks its kind when the capability gives one kind. A radius, a
// cubic, a surface and a figure classified two ways ("what shape is the triangle") stay
// refused.
const ReadCase CURVES_NAMED[] = {
    {"What curve does x^2 - 4y^2 = 4 describe?", "conic_classify",
     R"({"A":1.0,"B":0.0,"C":-4.0,"D":0.0,"E":0.0,"F":-4.0})", "type"},
    {"What curve is 4x^2 + 9y^2 = 36?", "conic_classify", R"({"A":4.0,"B":0.0,"C":9.0,"D":0.0,"E":0.0,"F":-36.0})",
     "type"},
    {"What curve does x^2 + y^2 + 2x - 4y + 10 = 0 describe? Give its radius.", "", "", ""},
    {"What is the radius of the circle x^2 + y^2 + 2x - 4y - 4 = 0?", "", "", ""},
    {"What curve does x^3 + y^2 = 4 describe?", "", "", ""},
    {"What curve does x^2 + y^2 + z^2 = 4 describe?", "", "", ""},
    {"What shape is the triangle with sides 3, 4 and 5?", "", "", ""},
};

TEST(ReadingRules, CurvesNamedByTheirEquation) {
  for (const ReadCase& c : CURVES_NAMED) expect_reading(c);
}

// "How close do their paths come?": a thing owned by the objects already named ("their
// paths", "its track"), which goes or lies, brings in no object of its own. The same noun
// asked of ("How long are their paths?") still tells another capability.
const ReadCase OWNED_MOVERS[] = {
    {"Two ships sail straight lines: one from (0, 0, 0) in direction (1, 0, 0), the other from (0, 2, 3) in direction "
     "(0, 1, 0). How close do their tracks come?",
     "skew_lines_distance", R"({"p1":[0,0,0],"d1":[1,0,0],"p2":[0,2,3],"d2":[0,1,0]})", "distance"},
    {"Two ships sail straight lines: one from (0, 0, 0) in direction (1, 0, 0), the other from (0, 2, 3) in direction "
     "(0, 1, 0). How long are their paths?",
     "", "", "'path'"},
    {"Two ships sail straight lines: one from (0, 0, 0) in direction (1, 0, 0), the other from (0, 2, 3) in direction "
     "(0, 1, 0). How close do their paths come, squared?",
     "", "", "'square"},
    {"Two ships sail straight lines: one from (0, 0, 0) in direction (1, 0, 0), the other from (0, 2, 3) in direction "
     "(0, 1, 0). At what angle do their paths cross?",
     "", "", ""},
};

TEST(ReadingRules, ThingsOwnedByTheNamedObjects) {
  for (const ReadCase& c : OWNED_MOVERS) expect_reading(c);
}

// A circle's centre named through the circle ("incircle centre", "the centre of the inscribed
// circle") is the point's own name, the incentre or the circumcentre, wherever it stands; the
// circle's radius stays the radius.
const ReadCase CENTRES_OF_CIRCLES[] = {
    {"incircle centre: triangle (0, 0), (6, 0), (0, 8)", "triangle_incircle", R"({"points":[0,0,6,0,0,8]})", "ix"},
    {"the centre of the inscribed circle of the triangle (0, 0), (6, 0), (0, 8)", "triangle_incircle",
     R"({"points":[0,0,6,0,0,8]})", "ix"},
    {"circumcircle center of triangle (2, 1), (8, 2), (5, 7)", "triangle_circumcircle", R"({"points":[2,1,8,2,5,7]})",
     "cx"},
    {"y of the centre of the circumcircle of triangle (2, 1), (8, 2), (5, 7)", "triangle_circumcircle",
     R"({"points":[2,1,8,2,5,7]})", "cy"},
    {"incircle radius of triangle (0, 0), (6, 0), (0, 8)", "triangle_incircle", R"({"points":[0,0,6,0,0,8]})",
     "radius"},
};

TEST(ReadingRules, ACirclesCentreByThePointsName) {
  for (const ReadCase& c : CENTRES_OF_CIRCLES) expect_reading(c);
}

// The possessive of an object's name is the name, also where the name ends in "s".
const ReadCase POSSESSIVES[] = {
    {"rhombus's side, diagonals 14 and 48", "rhombus_measures", R"({"d1":14.0,"d2":48.0})", "side"},
    {"torus's volume, major radius 4, minor radius 1", "torus_measures", R"({"major":4.0,"minor":1.0})", "volume"},
    {"cylinder's volume, radius 2 height 5", "cylinder_measures", R"({"radius":2.0,"height":5.0})", "volume"},
};

TEST(ReadingRules, TheObjectsPossessive) {
  for (const ReadCase& c : POSSESSIVES) expect_reading(c);
}

// A graph's equation stated first is passed over as a value is: the words after it ask, with
// or without a sign between. Two lines' equations joined by "and" stay the question's objects.
const ReadCase EQUATIONS_FIRST[] = {
    {"y = x^3 + x curvature at x = 1", "curvature_of_graph", R"({"coefficients":[1.0,0.0,1.0,0.0],"x0":1.0})",
     "curvature"},
    {"y = x^3 - 2x: curvature at x = 1", "curvature_of_graph", R"({"coefficients":[1.0,0.0,-2.0,0.0],"x0":1.0})",
     "curvature"},
    {"y = x^3 + x, radius of curvature at x = 1", "curvature_of_graph",
     R"({"coefficients":[1.0,0.0,1.0,0.0],"x0":1.0})", "radius_of_curvature"},
    {"y = 2x + 1 and y = -x + 4 intersection point", "line_intersection",
     R"({"a1":-2.0,"b1":1.0,"c1":-1.0,"a2":1.0,"b2":1.0,"c2":-4.0})", "x"},
};

TEST(ReadingRules, AGraphsEquationFirst) {
  for (const ReadCase& c : EQUATIONS_FIRST) expect_reading(c);
}

// A point named before the object's name, without "of" ("centroid triangle ..."), is that
// point, from the axis the words write or else its first; the first result named so stays.
const ReadCase POINTS_BEFORE_THE_OBJECT[] = {
    {"centroid triangle (1, 1), (9, 1), (3, 7)", "triangle_coordinates", R"({"points":[1,1,9,1,3,7]})", "gx"},
    {"centroid y triangle (1, 1), (9, 1), (3, 7)", "triangle_coordinates", R"({"points":[1,1,9,1,3,7]})", "gy"},
    {"orthocentre triangle (1, 1), (9, 1), (3, 7)", "triangle_orthocenter", R"({"points":[1,1,9,1,3,7]})", "hx"},
    {"incentre triangle (0, 0), (6, 0), (0, 8)", "triangle_incircle", R"({"points":[0,0,6,0,0,8]})", "ix"},
    {"area triangle (1, 1), (9, 1), (3, 7)", "triangle_coordinates", R"({"points":[1,1,9,1,3,7]})", "area"},
};

TEST(ReadingRules, APointNamedBeforeTheObject) {
  for (const ReadCase& c : POINTS_BEFORE_THE_OBJECT) expect_reading(c);
}

// "Voronoi vertex count" asks as "number of Voronoi vertices" does: the nouns before "count"
// are what it counts, never another count of the same capability.
const ReadCase NOUN_COUNTS[] = {
    {"Voronoi vertex count for the points (0, 0), (4, 1), (1, 5), (6, 6), (3, 2)", "delaunay_voronoi_counts",
     R"({"points":[0,0,4,1,1,5,6,6,3,2]})", "voronoi_vertices"},
    {"convex hull vertex count of the points (1, 1), (5, 0), (9, 3), (6, 4), (4, 7), (2, 5), (5, 2)", "convex_hull",
     R"({"points":[1,1,5,0,9,3,6,4,4,7,2,5,5,2]})", "n_vertices"},
    {"interior lattice point count of the triangle (0, 0), (8, 0), (0, 6)", "pick_lattice_points",
     R"({"points":[0,0,8,0,0,6]})", "interior_points"},
    {"a cube with edge 3: vertex count", "platonic_solid", R"({"solid":"cube","edge":3.0})", "vertices"},
    {"vertices count of a cube with edge 3", "platonic_solid", R"({"solid":"cube","edge":3.0})", "vertices"},
};

TEST(ReadingRules, ACountAfterItsNouns) {
  for (const ReadCase& c : NOUN_COUNTS) expect_reading(c);
}

// A result of several words without its articles, and turned about its "of": "sum of interior
// angles 9 sided polygon" (the 9 counts the polygon's sides, it labels no angle), "length of the
// arc" for the arc length.
const ReadCase COMPOUNDS_WITHOUT_ARTICLES[] = {
    {"sum of interior angles 9 sided polygon", "regular_polygon_angles", R"({"n":9})", "interior_sum"},
    {"number of diagonals 9 sided polygon", "regular_polygon_angles", R"({"n":9})", "diagonals"},
    {"length of the arc of a sector with radius 10 and angle 36 degrees", "sector_measures",
     R"({"radius":10.0,"angle":36.0})", "arc_length"},
    {"sector radius 10 angle 36 degrees, area of the sector", "sector_measures", R"({"radius":10.0,"angle":36.0})",
     "sector_area"},
};

TEST(ReadingRules, CompoundsWithoutTheirArticles) {
  for (const ReadCase& c : COMPOUNDS_WITHOUT_ARTICLES) expect_reading(c);
}

// Words alone opening a question, then a colon, name the result before the object it is of
// ("intersection points: circle ..."); a colon before the values still labels them.
const ReadCase RESULTS_BEFORE_A_COLON[] = {
    {"intersection points: circle centre (0, 0) radius 4 and circle centre (5, 0) radius 3",
     "circle_circle_intersection", R"({"x1":0.0,"y1":0.0,"r1":4.0,"x2":5.0,"y2":0.0,"r2":3.0})", "x1"},
    {"x coordinate of the incentre: triangle (1, 1), (9, 1), (3, 7)", "triangle_incircle",
     R"({"points":[1,1,9,1,3,7]})", "ix"},
    {"points: (0, 0), (4, 0), (4, 3), area of the polygon", "polygon_area", R"({"points":[0,0,4,0,4,3]})", "area"},
};

TEST(ReadingRules, AResultNamedBeforeAColon) {
  for (const ReadCase& c : RESULTS_BEFORE_A_COLON) expect_reading(c);
}

}  // namespace
}  // namespace ov
