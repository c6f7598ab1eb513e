// Questions that a reading could answer wrongly, by rule: each must end unanswered (not
// SOLVED), with the reason where the reading that kept it from being solved is the one the
// rule guards; and beside them, questions of the same shape that each rule still answers.
// Expected values computed once with CPython 3.12 (math: the great-circle distance and initial
// bearing formulas on radius 6371, hypot; a spherical triangle's excess from its vertices'
// unit vectors, tan(E/2) = |a.(b x c)| / (1 + a.b + b.c + c.a), times 6371 squared; a cone's
// pi r^2 h / 3 and a cylinder's pi r^2 h).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/json.h"
#include "geometry/geometry_model.h"
#include "reader/ask.h"

namespace ov {
namespace {

Json ask(const char* question) { return ask_result_json(ask_question(geometry_model(), question)); }

struct Refused {
  const char* question;
  const char* reason;  // a part of the message; empty when another reading's reason is shown
};

void expect_refused(const Refused& c) {
  const Json r = ask(c.question);
  EXPECT_NE(r.find("outcome")->as_string(), "SOLVED") << c.question << "\n" << json_write(r);
  EXPECT_NE(r.find("message")->as_string().find(c.reason), std::string::npos) << c.question << "\n" << json_write(r);
}

struct Answered {
  const char* question;
  const char* capability;
  const char* shown;
  double value;
};

void expect_answered(const Answered& c) {
  const Json r = ask(c.question);
  ASSERT_EQ(r.find("outcome")->as_string(), "SOLVED") << c.question << "\n" << json_write(r);
  EXPECT_EQ(r.find("capability")->as_string(), c.capability) << c.question;
  const Json& answer = *r.find("answer");
  EXPECT_EQ(answer.find("solved_for")->as_string(), c.shown) << c.question;
  EXPECT_NEAR(answer.find("value")->as_double(), c.value, 1e-9 * std::fmax(1.0, std::fabs(c.value))) << c.question;
}

// Plane pairs are no latitudes and longitudes: only a question that puts its points on a
// sphere reads them so.
TEST(WrongAnswers, PlanePointsAreNoPositionsOnASphere) {
  for (const Refused& c : {
           Refused{"What is the distance between the points (2, 1) and (5, 5)?", ""},
           Refused{"A ship sails from (1, 1) to (4, 5) on a grid. What is its bearing?", "are on a sphere"},
           Refused{"Find the distance from (1, 2) to (7, 10).", ""},
           Refused{"Two towns are at (10, 20) and (30, 50) on a map. How far apart are they?", ""},
           Refused{"Distance between (40.7, -74.0) and (51.5, -0.1)", ""},
           // Nor is a lone point a point set.
           Refused{"Find the distance between A(1, 1) and B(4, 5).", ""},
       })
    expect_refused(c);
  for (const Answered& c : {
           Answered{"What is the great circle distance from (0, 0) to (0, 90)?", "great_circle_distance", "distance",
                    10007.543398010286},
           Answered{"Bearing from lat 51.5 lon 0 to lat 40.7 lon -74?", "initial_bearing", "bearing", 288.39795050163787},
       })
    expect_answered(c);
}

// The Earth gives the radius of places on it, and its surface is where they lie: the way
// over it and the part of it inside a triangle are read. The way through it, there and back,
// a part outside, a result in a unit the Earth's radius is not given in, and a body named
// otherwise (whose radius is not the Earth's) are not; nor are plane pairs without a word of
// a sphere, or a surface of some other body.
TEST(WrongAnswers, PlacesOnTheEarth) {
  for (const Refused& c : {
           Refused{"How far is it over the Earth's surface from (51.5, -0.13) to (40.7, -74.0) in miles?",
                   "which this reader does not convert"},
           Refused{"How much of the Earth's surface lies inside the triangle (0, 0), (0, 60), (60, 0) (lat, lon), in "
                   "square miles?",
                   "which this reader does not convert"},
           Refused{"How far is it through the Earth from (51.5, -0.13) to (40.7, -74.0)?", "through the earth"},
           Refused{"How far is it over the Earth's surface from (51.5, -0.13) to (40.7, -74.0) and back?", "'and back'"},
           Refused{"What is the great-circle distance between (0, 0) and (0, 90) on the planet Mars?", "on Mars"},
           Refused{"How much of the Earth's surface lies outside the triangle (0, 0), (0, 60), (60, 0) (lat, lon)?",
                   "'outside'"},
           Refused{"How far is it over the Moon's surface from (0, 0) to (0, 90)?", ""},
           Refused{"How far is it from (3, 4) to (6, 8)?", ""},
           Refused{"initial bearing from 0 0 to 10 10", ""},
       })
    expect_refused(c);
  for (const Answered& c : {
           Answered{"How far is it over the Earth's surface from (51.5, -0.13) to (40.7, -74.0)?",
                    "great_circle_distance", "distance", 5570.833653336143},
           Answered{"How much of the Earth's surface lies inside the triangle (0, 0), (0, 60), (60, 0) (lat, lon), in "
                    "square km?",
                    "spherical_triangle_area", "area", 26119478.98902135},
       })
    expect_answered(c);
}

// A number goes into an input only when the words that name it name that input.
TEST(WrongAnswers, NumbersNamedAsAnotherQuantity) {
  for (const Refused& c : {
           Refused{"A cone has base diameter 8 and height 3. Find its volume.", "name the diameter, not radius"},
           Refused{"A cone has base area 30 and height 3. Find its volume.", "name the area, not radius"},
           Refused{"A cone has base circumference 20 and height 3. Find its volume.", "name the circumference"},
           Refused{"A frustum has base diameters 10 and 6 and height 4. Find its volume.", "name the diameter, not r1"},
           Refused{"A cylinder of height 10 has a base area of 20. What is its volume?", "name the area"},
           Refused{"A circle has area 50. What is its circumference?", "name the area, not radius"},
           Refused{"A cone has slant height 5 and radius 3. What is its volume?", "name the slant height, not height"},
           Refused{"A spherical cap has base radius 4 and height 2. What is its volume?", "base radius, not radius"},
           // A diameter is never a radius, whether it is read or left over.
           Refused{"A cylinder has diameter 10 and height 4. What is its volume?", ""},
           Refused{"Find the volume of a sphere with diameter 6.", ""},
           // "Across" is the width through the middle: a round figure's diameter.
           Refused{"A circular pond is 20 m across. What is its area?", ""},
           Refused{"A cylinder is 10 cm across and 4 cm tall. What is its volume?", ""},
       })
    expect_refused(c);
}

// A value stated relative to another is not the number written: it is worked out from the
// value the question states for the other quantity, or left unread.
TEST(WrongAnswers, ValuesRelatedToOthers) {
  for (const Refused& c : {
           Refused{"A rectangle has length 9 and a width 4 less than its diagonal. Find its area.", "('less than')"},
           Refused{"A rectangle has width 3 and a length 3 times its diagonal. Find its area.", "('3 times')"},
           Refused{"A box is 4 long, 3 wide and twice as tall as it is wide. What is its volume?", "('twice as')"},
           Refused{"A sphere of radius 3 has its radius doubled. What is its volume?", "('doubled')"},
           Refused{"A cylinder's radius 3 is halved and its height is 8. What is its volume?", "('halved')"},
           // The value it is relative to stated before: the radius is 8 here, not 2.
           Refused{"A cylinder's height is 10 and its radius is 2 less. Volume?", "('2 less')"},
           Refused{"A cylinder has height 10 and radius 20% of its diameter. Volume?", "('20% of')"},
           // A part of a figure measures a part of the whole.
           Refused{"A quarter circle has radius 4. What is its area?", "('quarter circle')"},
           Refused{"A half cylinder has radius 2 and height 5. What is its volume?", "('half cylinder')"},
           // A step repeated is not the step once: (3, 4) turned 90° three times is (4, -3).
           Refused{"A point (3, 4) is rotated 90° about the origin three times. What is its x?", "('three times')"},
           Refused{"Rotate (3, 4) by 90 degrees twice. New x?", "('twice')"},
       })
    expect_refused(c);
  for (const Answered& c : {
           Answered{"A rectangle has length 9 and a width 4 less than its length. Find its area.", "rectangle_measures",
                    "area", 45.0},
           Answered{"A rectangle has length 9 and a width 2 more than its length. Find its area.", "rectangle_measures",
                    "area", 99.0},
           Answered{"A rectangle has width 3 and a length 3 times its width. Find its area.", "rectangle_measures",
                    "area", 27.0},
           Answered{"A rectangle's length is twice its width of 4. Find its area.", "rectangle_measures", "area", 32.0},
           Answered{"A rectangle's width is 3 cm shorter than its length of 10 cm. What is its area?",
                    "rectangle_measures", "area", 70.0},
           Answered{"A triangle has a base of 10 and a height half the base. What is its area?",
                    "triangle_area_base_height", "area", 25.0},
           Answered{"A rectangle has width 4 and a length 50% longer than the width. What is its area?",
                    "rectangle_measures", "area", 24.0},
           Answered{"A cylinder has height 10 and radius 20% of its height. Volume?", "cylinder_measures", "volume",
                    125.66370614359172},
       })
    expect_answered(c);
}

// Numbers written in words or with units read as the values they are: counted in the unit
// the capability takes (degrees), or on a named sphere.
TEST(WrongAnswers, ValuesWrittenInWordsAndUnits) {
  for (const Refused& c : {
           Refused{"What is the area of two circles of radius three?", ""},
           Refused{"Two cylinders have radius three and height five. What is their total volume?", ""},
           Refused{"A cone has radius four less than its slant height. Find its volume.", "('less than')"},
           Refused{"What is the volume of a cone with radius 3 cm and height 40 mm?", ""},
           Refused{"A trapezoid has parallel sides 3 and 5 and height 4 feet. What is its area?", ""},
           Refused{"What is the curvature of an ellipse with semi-axes 3 and 5 at the end of its major axis?",
                   "the larger is not given first"},
           Refused{"How many steradians does a cone with an apex angle of ninety degrees fill?", "part of 'half-angle'"},
           Refused{"A circle has radius 30 cm. What is its area in square metres?", ""},
           Refused{"Rotate (1, 0) by 90 degrees clockwise and then 90 degrees counterclockwise. What is the new y?", ""},
           // A unit the words name, with no number carrying one, is the values' unit all the same.
           Refused{"An ellipse has semi-axes 5 and 3. What is its perimeter in cm if the axes are in mm?",
                   "names the units"},
           Refused{"Find the area of the triangle with vertices (0,0), (4,0), (0,3) in square feet if the units are "
                   "inches.", ""},
           // Angles come in degrees and volumes in the cube of the values' unit.
           Refused{"What is the sum of the interior angles of a 12-sided polygon in radians?", "in radians"},
           Refused{"What is the volume of a tetrahedron with edge 3 in litres if the edge is in cm?", "in litres"},
       })
    expect_refused(c);
  for (const Answered& c : {
           Answered{"A sector has a radius of 6 and an angle of 2 radians. What is its area?", "sector_measures",
                    "sector_area", 36.0},
           Answered{"A cone has radius four less than its height of 10. Find its volume.", "cone_measures", "volume",
                    376.9911184307752},
           Answered{"An ice-cream cone is 10 cm high with a 3 cm radius. What is its volume?", "cone_measures",
                    "volume", 94.2477796076938},
           Answered{"What is the area of the spherical triangle (0, 0), (0, 60), (60, 0) (lat, lon) on the Earth?",
                    "spherical_triangle_area", "area", 26119478.98902135},
           // Clockwise is the negative angle: (4, 1) turns to (1, -4).
           Answered{"Rotate (4, 1) by 90 degrees clockwise. What is the new y?", "rotate_point", "y", -4.0},
           // The same unit named twice, or asked as its square, converts nothing.
           Answered{"Find the area of the triangle with vertices (0,0), (4,0), (0,3) in square inches if the units are "
                    "inches.", "polygon_area", "area", 6.0},
           Answered{"A circle has radius 30 cm. What is its area in cm²?", "circle_measures", "area", 2827.4333882308138},
       })
    expect_answered(c);
}

// Several objects counted where a capability computes one.
TEST(WrongAnswers, CountedObjects) {
  for (const Refused& c : {
           Refused{"Three identical cylinders each have radius 2 and height 5. What is their total volume?", ""},
           Refused{"Two cones have radius 3 and height 4. What is the volume of both together?",
                   "counts Two cones, and this capability computes one cone"},
           Refused{"Four identical spheres of radius 2 are melted down. What is the total volume?", ""},
           Refused{"A box is 2 by 3 by 4. What is the volume of two such boxes?", "computes one box"},
       })
    expect_refused(c);
}

// Corners, a fence or a lap close the path back to its start: an open path's length would
// leave out the last side (the field below is 100 around, its open path 80).
TEST(WrongAnswers, ClosedFiguresAreNoOpenPaths) {
  for (const Refused& c : {
           Refused{"A field has corners (0,0), (30,0), (30,20), (0,20). How long is its fence?", "closed figure"},
           Refused{"A plot of land has corners at (0,0), (30,0), (30,20), (15,35) and (0,20). How long is its fence?",
                   "closed figure"},
           Refused{"A runner goes once around the loop (0,0), (3,0), (3,4). How far?", ""},
           Refused{"How long is the boundary of the square (0,0), (2,0), (2,2), (0,2)?", ""},
           Refused{"How long is the outline through (0,0), (4,0), (4,3)?", "closed figure"},
           // The way around a figure is its perimeter, not the length of its longer side (4 here).
           Refused{"How long is the minimum-area bounding box of the points (1,1), (5,1), (5,3), (1,3), (3,4) around its "
                   "whole edge?",
                   "around the figure"},
       })
    expect_refused(c);
  for (const Answered& c : {
           Answered{"How long is the path from (0,0) to (3,4) to (6,8)?", "polyline_length", "length", 10.0},
           Answered{"The path goes through (0,0), (30,0), (30,20). How long is it?", "polyline_length", "length", 50.0},
       })
    expect_answered(c);
}

// A measure of one part ("one face", "its base") is no measure of the whole figure; the
// plural of the part is the whole.
TEST(WrongAnswers, MeasuresOfOnePart) {
  for (const Refused& c : {
           Refused{"A cuboid is 2 by 3 by 6. What is the area of its largest face?", "one face"},
           Refused{"A cuboid is 2 by 3 by 6. What is the area of one face?", "one face"},
           Refused{"A cylinder has radius 3 and height 5. What is the area of its base?", ""},
       })
    expect_refused(c);
  for (const Answered& c : {
           Answered{"What is the total area of all the faces of a box 2 by 3 by 6?", "cuboid_measures", "surface_area",
                    72.0},
           Answered{"A cone has radius 3 and height 4. What is its lateral surface area?", "cone_measures",
                    "lateral_area", 47.12388980384689},
       })
    expect_answered(c);
}

// An object or a function the capability is not about tells against it, even when it shares
// the inputs' words ("base", "height").
TEST(WrongAnswers, ObjectsTheCapabilityIsNotAbout) {
  for (const Refused& c : {
           Refused{"What is cos 50°?", ""},
           Refused{"What is sin 30?", ""},
           Refused{"tan 45°", ""},
           Refused{"A parallelogram has base 9 cm and height 2 cm. What is its area?",
                   "about 'parallelogram', which this capability does not compute"},
           Refused{"A square has base 7 and height 7. What is its area?", "about 'square'"},
           Refused{"A rhombus has base 5 and height 4. Find its area.", ""},
           // Half a sphere or a circle is no sphere or circle.
           Refused{"What is the volume of a hemisphere of radius 3?", ""},
           Refused{"Find the area of a semicircle with radius 4.", ""},
           // Two polygons named apart are no intersection: nothing says what they share.
           Refused{"Area of the polygon 0 0, 4 0, 4 4, 0 4 and the polygon 2 2, 6 2, 6 6, 2 6?", ""},
       })
    expect_refused(c);
  for (const Answered& c : {
           // A heptagon is a polygon.
           Answered{"What is the sum of the interior angles of a heptagon?", "regular_polygon_angles", "interior_sum",
                    900.0},
           Answered{"A trapezoid has bases 4 and 6 and height 3. What is its area?", "trapezoid_measures", "area", 15.0},
           // The clipped square [2, 4] x [2, 4] (Sutherland-Hodgman on fractions).
           Answered{"How much area do the square (0,0), (4,0), (4,4), (0,4) and the square (2,2), (6,2), (6,6), (2,6) "
                    "share?",
                    "convex_polygon_intersection", "area", 4.0},
       })
    expect_answered(c);
}

// Words that name no capability (a meaning's "first", "inner", "latitude"; a label; a kind of
// the capability's object) no longer tell against a reading: the question still has to name
// its object and result, give every value and call its points what they are.
TEST(WrongAnswers, WordsThatNameNoCapability) {
  for (const Refused& c : {
           Refused{"What is the latitude of the point (3, 4)?", ""},
           Refused{"Find the inner radius of a ring with outer radius 5 and area 50.", ""},
           Refused{"What is the acute angle of a triangle with sides 3, 4 and 5?", ""},
           Refused{"How far is the first point from the second: (1, 2) and (4, 6)?", ""},
           Refused{"A triangle has vertices (0,0), (4,0), (0,3). What is the weight of the first vertex?", ""},
           Refused{"What is the area of the triangle (0,0), (4,0), (4,4), (0,4)?", ""},
           Refused{"What is the area of the rectangle (0,0), (4,0), (4,3)?", ""},
           Refused{"What is the centroid of a square with side 4?", ""},
           Refused{"Two concentric circles have radii 5 and 3. What is the circumference of the larger?", ""},
           Refused{"What is the volume of a truncated cone with radius 3 and height 4?", ""},
           Refused{"What is the radius of the circle through (0,0) and (4,0)?", ""},
           Refused{"What is the radius of the largest circle in the hexagon (0,0), (2,0), (3,2), (2,4), (0,4), (-1,2)?",
                   ""},
       })
    expect_refused(c);
  for (const Answered& c : {
           // 36 pi; the circles (2, 0) and (8, 0) of radius 4 meet at x = 5.
           Answered{"What is the volume of the inner cylinder with radius 3 and height 4?", "cylinder_measures",
                    "volume", 113.09733552923255},
           Answered{"Circle C1 has centre (2, 0) and r1 = 4; circle C2 has centre (8, 0) and r2 = 4. Where do they "
                    "intersect? Give the x-coordinate.",
                    "circle_circle_intersection", "x1", 5.0},
           Answered{"What is the centroid y of the trapezoid (0,0), (8,0), (6,3), (2,3)?", "polygon_centroid", "cy",
                    4.0 / 3.0},
       })
    expect_answered(c);
}

// Meanings read for a capability's words (a ball is a sphere, "meet" an intersection, the
// space of a solid its volume, a bounding box a rectangle, equations in x and y lines) keep
// the guards of what the question counts, names and gives.
TEST(WrongAnswers, MeaningsKeepTheirGuards) {
  for (const Refused& c : {
           Refused{"Where does the line 2x + y = 4 meet the plane x + y + z = 1?", ""},
           Refused{"A ball of radius 3 is cut by a plane 1 unit from its centre. What is the volume of the smaller "
                   "piece?",
                   ""},
           Refused{"What is the surface area of two balls of radius 3?", "counts two spheres"},
           Refused{"How much space do three cubes of edge 2 take up?", ""},
           Refused{"What is the bounding box of the points (0,0,0), (1,2,3), (4,4,4)?", ""},
           Refused{"How long is the curved edge of a semicircle of radius 4?", ""},
           Refused{"Where do 2x + y = 4 and x - y = -1 and x + y = 7 meet?", ""},
           Refused{"What is the distance from (1, 2, 3) to x + y = 4?", ""},
       })
    expect_refused(c);
  for (const Answered& c : {
           // One equation with z: both are planes, normals (1, 1, 1) and (1, -1, 0) at right angles.
           Answered{"What is the angle between x + y + z = 3 and x - y = 1?", "angle_between_planes", "angle", 90.0},
           // 4/3 pi 3^3 = 36 pi.
           Answered{"How much water fits in a ball of radius 3?", "sphere_measures", "volume", 113.09733552923255},
       })
    expect_answered(c);
}

// The output shown is the one asked: not another output that shares a word with it.
TEST(WrongAnswers, TheAskedOutputIsTheOneShown) {
  for (const Refused& c : {
           Refused{"What is the sum of the exterior angles of a nonagon?",
                   "the 'sum of the exterior angles', which this capability does not give"},
           Refused{"What is the exterior angle sum of a hexagon?", "'exterior'"},
           // The angles of a triangle are no class of it by its angles.
           Refused{"Find the angles of a triangle with sides 4, 5 and 6.", "the angles, not a classification by them"},
           Refused{"What are the angles of a triangle whose sides are 3, 4 and 5?", "the angles, not a classification"},
           // Two points asked, one nearest point given.
           Refused{"Which two points are nearest to (5, 5) among 0 0, 1 1, 9 9, 6 6?", "several points"},
       })
    expect_refused(c);
  for (const Answered& c : {
           // The shorter side of the rectangle, not its area nor its longer side.
           Answered{"What is the length of the shorter side of the minimum-area bounding rectangle of (0,0), (6,0), "
                    "(6,2), (0,2), (3,1)?",
                    "min_area_rectangle", "width", 2.0},
           Answered{"What is each exterior angle of a regular octagon?", "regular_polygon_angles", "exterior_angle", 45.0},
           // The length of a segment, not the count of segments.
           Answered{"What is the length of the segment from (1,2) to (4,6)?", "polyline_length", "length", 5.0},
           // hypot over the candidates, the least; the bounding rectangle's sides by rotating calipers.
           Answered{"Query point (1, 1); candidates (4, 5), (7, 1), (0, 9). How far away is the closest candidate?",
                    "nearest_neighbor", "distance", 5.0},
           Answered{"How long is the smallest bounding box of the points (0,0), (6,0), (6,2), (0,2), (3,1)?",
                    "min_area_rectangle", "length", 6.0},
           // 2K / (a + b + c) of the 7-24-25 triangle.
           Answered{"A round fountain must touch all three walls of a triangular courtyard with corners (0,0), (24,0) "
                    "and (0,7). How big can its radius be?",
                    "triangle_incircle", "radius", 3.0},
           // The shoelace area on fractions; math.dist summed for the perimeter.
           Answered{"triangle (-1, 2), (3, -2), (4, 5): how big is its area?", "triangle_coordinates", "area", 16.0},
           Answered{"triangle (-1, 2), (3, -2), (4, 5): how long is its perimeter?", "triangle_coordinates",
                    "perimeter", 18.558873956203158},
       })
    expect_answered(c);
}

// A result named by its meaning shows that result's value, and a word that changes the
// result keeps it unanswered. Values: CPython 3.12 with fractions (Heron's formula for the
// altitudes, signed areas for the barycentric weight, the orthocentre by solving the altitude
// through A at x = 0), math.atan / math.acos for the angles, math.hypot for the distance and
// the closed form (u sqrt(1 + u^2) + asinh u) / 4a, u = 2ax + b, for the parabola's arc.
TEST(WrongAnswers, ResultsNamedByTheirMeaning) {
  for (const Refused& c : {
           Refused{"At what height is the apex of a cone with radius 3 and height 4?", "'slant'"},
           Refused{"What is the obtuse angle between the lines y = 3x - 1 and y = -2x + 5?", "'obtuse'"},
           Refused{"Lines y = 3x - 1 and y = -2x + 5 cross at what obtuse angle?", "'obtuse'"},
           Refused{"What is the acute angle between the vectors (1, 0, 0) and (-1, 1, 0)?", ""},
           Refused{"What is the height of the triangle (0,0), (4,0), (0,3)?", ""},
           Refused{"How close is the point (3, 4) to the point (0, 0)?", ""},
           Refused{"What kind of quadrilateral has sides 3, 4, 3 and 4?", ""},
           Refused{"Triangle with sides a = 7, b = 24, c = 25: how long is the altitude?", "does not name a result"},
       })
    expect_refused(c);
  for (const Answered& c : {
           Answered{"Triangle with sides a = 7, b = 24, c = 25: how long is the altitude from C?", "triangle_cevians",
                    "altitude_c", 6.72},
           Answered{"In a triangle whose sides a, b and c are five, five and six, how long is the altitude from vertex C?",
                    "triangle_cevians", "altitude_c", 4.0},
           Answered{"For the triangle with vertices (-2, 0), (2, 0), (0, 3), how high above the x-axis is the orthocentre?",
                    "triangle_orthocenter", "hy", 1.3333333333333333},
           Answered{"How high is the point (1, 1, 10) above the plane x + 2y + 2z = 4?", "point_plane_distance", "distance",
                    6.333333333333333},
           Answered{"Lines y = 3x - 1 and y = -2x + 5 cross at what acute angle?", "angle_between_lines", "angle", 45.0},
           Answered{"dihedral angle between planes 2x - y + 2z = 5 and x + 2y + 2z = 3", "angle_between_planes", "angle",
                    63.612200038757},
           Answered{"Point (2, 1), triangle (0,0), (5,0), (1,4): barycentric weight of B?", "barycentric_coordinates", "l2",
                    0.35},
           Answered{"Reflect P(4, 0) over the line y = 2x. Where does it land?", "reflect_point_line", "x", -2.4},
           Answered{"How close are the two nearest trees at (0, 0), (10, 0), (5, 8) and (4, 2)?", "closest_pair",
                    "distance", 4.47213595499958},
           Answered{"How long is the piece of the parabola y = x^2 between x = -1 and x = 1?", "parabola_arc_length",
                    "length", 2.957885715089195},
           Answered{"What is the radius of the sphere inscribed in a cube with edge four?", "platonic_solid", "inradius",
                    2.0},
       })
    expect_answered(c);
}

// The request printed with a reading names the output shown: solving it again gives the
// value shown.
TEST(WrongAnswers, TheRequestNamesTheOutputShown) {
  const Json r = ask("A cone is 45 cm tall with a base radius of 12 cm. What is its slant height?");
  ASSERT_EQ(r.find("outcome")->as_string(), "SOLVED") << json_write(r);
  EXPECT_EQ(r.find("request")->find("target")->as_string(), "slant_height");
  EXPECT_EQ(r.find("answer")->find("solved_for")->as_string(), "slant_height");
  // An incomplete reading names the output it read as asked.
  const Json partial = ask("A cone has base diameter 8 and height 3. Find its volume.");
  EXPECT_EQ(partial.find("request")->find("target")->as_string(), "volume");
}

// Of two points that a capability gives in its own order (by x, then y), "the upper one",
// "the lower one" or "the right one" is not told by the order alone: the question stays
// unanswered rather than show the first point's coordinate.
TEST(WrongAnswers, OneOfTwoPointsByItsPlace) {
  for (const Refused& c : {
           Refused{"Tangents from (10, 0) touch the circle with centre (0, 0) and radius 6 at two points. What is the "
                   "y-coordinate of the upper one?",
                   ""},
           Refused{"Tangents from (10, 0) touch the circle with centre (0, 0) and radius 6. What is the y-coordinate of "
                   "the lower one?",
                   ""},
           Refused{"The line y = 4x - 5 meets the circle with centre (0, 0) and radius 3. What is the x-coordinate of "
                   "the right one?",
                   ""},
       })
    expect_refused(c);
}

// A number after the singular "side" is a side's length, never a polygon's count of sides
// (the square's diagonal was shown as the 5 diagonals of a pentagon). Diagonals counted:
// n(n - 3)/2; a regular hexagon of side s has area 3 sqrt(3)/2 s^2 (CPython 3.12, math).
TEST(WrongAnswers, ASideIsNoCountOfSides) {
  for (const Refused& c : {
           Refused{"What is the diagonal of a square of side 5?", ""},
           Refused{"What is the interior angle of a regular polygon with side 5?", "it needs: n"},
       })
    expect_refused(c);
  for (const Answered& c : {
           Answered{"How many diagonals does a polygon with 5 sides have?", "regular_polygon_angles", "diagonals", 5.0},
           Answered{"How many diagonals does a 7-sided polygon have?", "regular_polygon_angles", "diagonals", 14.0},
           Answered{"What is the area of a regular hexagon with side 5?", "regular_polygon_measures", "area",
                    64.9519052838329},
       })
    expect_answered(c);
}

// The output asked is the one shown: the points where two circles meet (from the first one's
// x), not their count; the directed distance from the set the question starts at, not the
// symmetric one; the point nearest, not its place in the list ("which of the points" asks the
// place). An asked output without a finite value is not shown as solved. Values: the circles'
// common chord x = (d^2 + r1^2 - r2^2)/(2d); directed distances by hand, sqrt(5) with CPython
// 3.12's math.sqrt.
TEST(WrongAnswers, TheAskedResultOfTwoOrMany) {
  for (const Refused& c : {
           Refused{"What is the radius of curvature of y = -2x at x = 1?",
                   "no finite value of radius_of_curvature (1 / curvature (none where the curvature is 0))"},
       })
    expect_refused(c);
  for (const Answered& c : {
           Answered{"Circles with centre (0, 0), radius 5 and centre (6, 0), radius 5: where do they meet?",
                    "circle_circle_intersection", "x1", 3.0},
           Answered{"Where do the circle with centre (0, 0) and radius 5 and the circle with centre (6, 0) and radius 5 "
                    "meet?",
                    "circle_circle_intersection", "x1", 3.0},
           Answered{"What is the directed distance from A to B where A = 0 0, 2 0, 5 0 and B = 0 1, 5 1?",
                    "hausdorff_distance", "from_a", 2.23606797749979},
           Answered{"directed distance from B to A where A = 0 0, 2 0, 5 0 and B = 0 1, 5 1", "hausdorff_distance",
                    "from_b", 1.0},
           Answered{"Hausdorff distance between 0 0, 1 0, 2 0 and 0 2, 2 2", "hausdorff_distance", "distance",
                    2.23606797749979},
           Answered{"Which point is nearest to (0, 0): 3 4, -2 1, 5 -5, 1 -3?", "nearest_neighbor", "nx", -2.0},
           Answered{"Which of the points (1,1), (6,2), (4,7) is closest to (5,5)?", "nearest_neighbor", "index", 3.0},
           Answered{"What is the curvature of y = -2x at x = 1?", "curvature_of_graph", "curvature", 0.0},
       })
    expect_answered(c);
}

}  // namespace
}  // namespace ov
