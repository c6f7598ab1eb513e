// The inputs of an unanswered question fill the capability's form, and one press of Compute
// solves them: a value whose words the reader doubts, or a reading of another object or result
// than the question's, must leave them out, and the message must say which values it did not
// place and why. Readings whose values are all right keep them.
// Expected values computed once with CPython 3.12 (math): the interior angles of the polygon
// 0 0, 8 0, 8 8, 4 2, 0 8 by atan2 at each vertex; 20 pi.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "base/json.h"
#include "engine/engine.h"
#include "geometry/geometry_model.h"
#include "reader/ask.h"

namespace ov {
namespace {

// What one press of Compute on the prefilled form gives: the request solved as it stands.
Answer compute_prefill(const AskResult& r) { return solve(geometry_model(), *r.capability, r.inputs, std::nullopt); }

std::optional<double> output_value(const Answer& a, const std::string& symbol) {
  for (const OutputValue& v : a.values)
    if (v.symbol == symbol && v.value.is_number()) return v.value.as_double();
  return std::nullopt;
}

struct Withheld {
  const char* question;
  const char* capability;  // the reading that prefills the form
  const char* inputs;      // the request's inputs: what stays of the question's values
  const char* message;     // the part of the message that names what was not placed and why
};

// One row per family of words that make a number another quantity's, or the question another
// capability's: the doubted values stay out of the form, and the form left computes nothing.
TEST(Prefill, DoubtedValuesStayOutOfTheForm) {
  for (const Withheld& c : {
           // Another quantity named: a diameter, a circumference, an area, a volume, a slant height.
           Withheld{"What is the area of a circle with a diameter of 8?", "circle_measures", "{}",
                    "stated but not placed: 8 (the words before 8 name the diameter, not radius)"},
           Withheld{"A circle has a circumference of 31.4. What is its area?", "circle_measures", "{}",
                    "stated but not placed: 31.4 (the words before 31.4 name the circumference, not radius)"},
           Withheld{"The circumference of a circle is 20. Find its radius.", "circle_measures", "{}",
                    "stated but not placed: 20 (the words before 20 name the circumference, not radius)"},
           Withheld{"What is the radius of a sphere of volume 100?", "sphere_measures", "{}",
                    "stated but not placed: 100 (volume is a result of this capability, not one of its inputs)"},
           Withheld{"A cone has radius 4 and slant height 10. What is its volume?", "cone_measures",
                    R"({"radius":4.0})", "stated but not placed: 10 (the words before 10 name the slant height, not height)"},
           // Both numbers of "base diameters 10 and 6", and a washer's two diameters.
           Withheld{"What is the volume of a frustum with base diameters 10 and 6 and height 4?", "frustum_measures",
                    R"({"height":4.0})", "stated but not placed: 6 (the words before 6 name the diameter, not r2)"},
           Withheld{"A washer has an outer diameter of 10 and an inner diameter of 6. What is its area?",
                    "annulus_area", "{}", "stated but not placed: 10 (the words before 10 name the diameter, not outer)"},
           // A number the words modify, and a value changed or a way repeated.
           Withheld{"What is the area of a circle whose radius is 3 less than 10?", "circle_measures", "{}",
                    "stated but not placed: 3 (the question states a value relative to another ('less than')"},
           Withheld{"What is the volume of a sphere whose radius is half of 10?", "sphere_measures", "{}",
                    "stated but not placed: 10 (the question states a value relative to another ('half of')"},
           Withheld{"A rectangle has width 3 and a length 3 times its diagonal. Find its area.", "rectangle_measures",
                    R"({"width":3.0})", "stated but not placed: 3 (the question states a value relative to another"},
           Withheld{"A helix has radius 1 and pitch 2 pi. How long is one turn?", "helix_measures", R"({"radius":1.0})",
                    "'2 pi' is not a number this reader reads"},
           Withheld{"A sphere of radius 3 has its radius doubled. What is its volume?", "sphere_measures", "{}",
                    "stated but not placed: 3 (the question states a value relative to another ('doubled')"},
           // A unit the capability does not give its result in.
           Withheld{"A cylinder has radius 30 cm and height 100 cm. What is its volume in cubic metres?",
                    "cylinder_measures", "{}", "stated but not placed: 30, 100 (the question asks for the result in metres"},
           Withheld{"What is the interior angle of a regular hexagon in radians?", "regular_polygon_angles", "{}",
                    "stated but not placed: 6 (the question asks for the result in radians"},
           // A cone's apex angle is twice its half-angle.
           Withheld{"A flashlight beam is a cone with an apex angle of 20 degrees. How many steradians does it fill?",
                    "solid_angle_cone", "{}", "stated but not placed: 20 degrees (the words before 20 say only part of"},
           // Another object's measures: a parallelogram's or a rhombus's base and height.
           Withheld{"What is the area of a parallelogram with base 6 and height 4?", "triangle_area_base_height", "{}",
                    "stated but not placed: 6, 4 (the question is about 'parallelogram'"},
           Withheld{"A rhombus has base 7 and height 4. What is its area?", "triangle_area_base_height", "{}",
                    "stated but not placed: 7, 4 (the question asks about 'rhombus'"},
           // A result the capability does not give.
           Withheld{"What is the sum of the exterior angles of an octagon?", "regular_polygon_angles", "{}",
                    "stated but not placed: 8 (the question asks for the 'sum of the exterior angles', which this "
                    "capability does not give"},
           Withheld{"What are the angles of a triangle with sides 3, 4 and 5?", "triangle_classify", "{}",
                    "stated but not placed: 3, 4, 5 (the question asks for the angles, not a classification by them)"},
           // Neither this capability's result nor its telling word: the values are its sibling's.
           Withheld{"length of the broken line through A(0, 0), B(3, 4), C(3, 0), D(0, 4)", "segment_intersection", "{}",
                    "the question does not say 'intersection', which tells this capability from Length of a polyline"},
           Withheld{"Walking once around the triangle (0,0), (6,0), (6,8), how far do you go?", "triangle_orthocenter",
                    "{}", "the question does not say 'orthocentre'"},
           // Plane points are no latitudes; a path around a closed figure is no open path.
           Withheld{"A ship sails from (1, 1) to (4, 5) on a grid. What is its bearing?", "initial_bearing", "{}",
                    "stated but not placed: 1, 1, 4, 5 (the question does not say that its points are on a sphere"},
           Withheld{"A field has corners (0,0), (30,0), (30,20), (0,20). How long is its fence?", "polyline_length",
                    "{}", "(the question names a closed figure ('corners')"},
           // A reason that the form is not the question's empties it, also where the values
           // would have computed the asked result: a word the capability does not know (an
           // aeroplane, a slicing plane, the triangle the points make, the other solid whose
           // values are reused), or no result of it named.
           Withheld{"What initial heading should a plane take from (40.64, -73.78) to (51.47, -0.45) along a great "
                    "circle?",
                    "initial_bearing", "{}", "stated but not placed: 40.64, -73.78, 51.47, -0.45 (the question asks about 'plane'"},
           Withheld{"Find the oriented bounding rectangle with least area for the triangle (0,0), (6,0), (2,2). How wide "
                    "is it?",
                    "min_area_rectangle", "{}", "stated but not placed: 0, 0, 6, 0, 2, 2 (the question asks about 'triangle'"},
           Withheld{"A tent is a pyramid 3 m long, 3 m wide and 2 m high. How much canvas covers its four sloping sides?",
                    "pyramid_measures", "{}",
                    "stated but not placed: 3, 3, 2 (the question asks for the area, which this capability gives as "
                    "two results: say 'area of the four triangular faces' or 'total area')"},
           Withheld{"A sphere of radius 10 is sliced by a plane to leave a cap 4 high. What is the radius of the cap's "
                    "base circle?",
                    "spherical_cap", "{}", "stated but not placed: 10, 4 (the question asks about 'plane'"},
           Withheld{"A cylinder has radius 3 and height 10. What is the volume of the cone with the same radius and height?",
                    "cone_measures", "{}", "stated but not placed: 3, 10 (the question asks about 'cylinder'"},
           // Which tangent point lies higher depends on the values; the form would show the first's y.
           Withheld{"Tangents from (10, 0) touch the circle with centre (0, 0) and radius 6 at two points. What is the "
                    "y-coordinate of the upper one?",
                    "tangent_from_point", "{}", "the question picks the 'upper' point"},
       }) {
    const AskResult r = ask_question(geometry_model(), c.question);
    const Json j = ask_result_json(r);
    EXPECT_EQ(j.find("outcome")->as_string(), "NEEDS_INPUT") << c.question << "\n" << json_write(j);
    ASSERT_TRUE(r.capability) << c.question;
    EXPECT_EQ(*r.capability, c.capability) << c.question;
    EXPECT_EQ(json_write(*j.find("request")->find("inputs")), c.inputs) << c.question;
    EXPECT_NE(j.find("message")->as_string().find(c.message), std::string::npos) << c.question << "\n" << json_write(j);
    EXPECT_NE(compute_prefill(r).outcome, SOLVED) << c.question;
  }
}

// A value stated and not read or placed, or an input given two values, takes out of the form
// the values of its kind (an angle's, the input its words name, the list it stands in, every
// input where its words tell none), unless an input of that kind is still empty: the form then
// waits for it. Values of other kinds stay.
TEST(Prefill, AValueNotReadTakesItsKindOut) {
  for (const Withheld& c : {
           Withheld{"rotate the point (3, 4) about the origin by 40\u00b0, then by another 30\u00b0. What is the "
                    "x-coordinate of its image?",
                    "rotate_point", R"({"px":3.0,"py":4.0})",
                    "stated but not placed: 40 (the question also states 30, which is not read and may belong here)"},
           Withheld{"a regular polygon with 7 sides, uh 8 sides: exterior angle?", "regular_polygon_angles", "{}",
                    "stated but not placed: 7 (the question also states 8, which is not read"},
           Withheld{"length of the polyline 1 1, 4 5, 4 9 zorp", "polyline_length", "{}", "stated but not placed: 1, 1, 4, 5"},
           Withheld{"polygon area 0 0, 8 0, zorp 8 3, 4 6, 0 3", "polygon_area", "{}",
                    "(the question also states a value, which is not read and may belong here)"},
           Withheld{"bagel R=6 r=2 volume", "sphere_measures", "{}",
                    "stated but not placed: 2 (the question gives radius more than one value)"},
           Withheld{"cylinder r=2, h=5, actually h=6, volume", "cylinder_measures", R"({"radius":2.0})",
                    "stated but not placed: 6 (the question gives height more than one value)"},
           // The edge may be the side or a lateral edge: the side is still to be given.
           Withheld{"A regular hexagonal prism has edge 5 and height 7. What is its volume?", "regular_prism",
                    R"({"n":6,"height":7.0})", "it needs: side"},
       }) {
    const AskResult r = ask_question(geometry_model(), c.question);
    const Json j = ask_result_json(r);
    EXPECT_EQ(j.find("outcome")->as_string(), "NEEDS_INPUT") << c.question << "\n" << json_write(j);
    ASSERT_TRUE(r.capability) << c.question;
    EXPECT_EQ(*r.capability, c.capability) << c.question;
    EXPECT_EQ(json_write(*j.find("request")->find("inputs")), c.inputs) << c.question;
    EXPECT_NE(j.find("message")->as_string().find(c.message), std::string::npos) << c.question << "\n" << json_write(j);
    EXPECT_NE(compute_prefill(r).outcome, SOLVED) << c.question;
  }
}

struct Kept {
  const char* question;
  const char* capability;
  const char* inputs;
  const char* asked;  // the asked output, which one press of Compute gives
  double value;
};

// Readings whose values are all the question's keep them, although a doubt that does not say
// the form is another question's keeps them from being answered (a bound the reader does not
// read, a value it could not place); Compute then gives the question's answer.
TEST(Prefill, RightPrefillsStay) {
  for (const Kept& c : {
           // The interior angles are 90, 90, 33.69, 292.62 and 33.69 degrees: one above 180.
           Kept{"How many corners of the polygon 0 0, 8 0, 8 8, 4 2, 0 8 have an interior angle bigger than 180\u00b0?",
                "polygon_interior_angles", R"({"points":[0.0,0.0,8.0,0.0,8.0,8.0,4.0,2.0,0.0,8.0]})",
                "reflex_vertices", 1.0},
       }) {
    const AskResult r = ask_question(geometry_model(), c.question);
    const Json j = ask_result_json(r);
    EXPECT_NE(j.find("outcome")->as_string(), "SOLVED") << c.question;
    ASSERT_TRUE(r.capability) << c.question;
    EXPECT_EQ(*r.capability, c.capability) << c.question;
    EXPECT_EQ(json_write(*j.find("request")->find("inputs")), c.inputs) << c.question;
    const Answer a = compute_prefill(r);
    ASSERT_EQ(a.outcome, SOLVED) << c.question << "\n" << a.message;
    const std::optional<double> v = output_value(a, c.asked);
    ASSERT_TRUE(v) << c.question;
    EXPECT_NEAR(*v, c.value, 1e-9 * std::fmax(1.0, std::fabs(c.value))) << c.question;
  }
  // A multiplier of a value not written ("twice its diagonal") leaves the written one, which is
  // what it says: the form still needs the length.
  const Json j = ask_result_json(
      ask_question(geometry_model(), "A rectangle's width is 4 and its length is twice its diagonal. Find its area."));
  EXPECT_EQ(json_write(*j.find("request")->find("inputs")), R"({"width":4.0})");
}

// The point turned about is the centre, written before or after the point turned; "cyl" is a
// cylinder, never a cone.
TEST(Prefill, RolesAndShortNamesReadRight) {
  struct Answered {
    const char* question;
    const char* capability;
    const char* inputs;
    const char* shown;
    double value;
  };
  for (const Answered& c : {
           Answered{"Rotate (5, 2) by 90 degrees about the point (1, 1).", "rotate_point",
                    R"({"px":5.0,"py":2.0,"angle":90.0,"cx":1.0,"cy":1.0})", "x", 0.0},
           Answered{"Turn (5, 2) by 90 degrees around the point (1, 1). Where does it land?", "rotate_point",
                    R"({"px":5.0,"py":2.0,"angle":90.0,"cx":1.0,"cy":1.0})", "x", 0.0},
           Answered{"Find the volume of a cyl with radius 2 and height 5.", "cylinder_measures",
                    R"({"radius":2.0,"height":5.0})", "volume", 62.83185307179586},
       }) {
    const Json j = ask_result_json(ask_question(geometry_model(), c.question));
    ASSERT_EQ(j.find("outcome")->as_string(), "SOLVED") << c.question << "\n" << json_write(j);
    EXPECT_EQ(j.find("capability")->as_string(), c.capability) << c.question;
    EXPECT_EQ(json_write(*j.find("inputs")), c.inputs) << c.question;
    const Json& answer = *j.find("answer");
    EXPECT_EQ(answer.find("solved_for")->as_string(), c.shown) << c.question;
    EXPECT_NEAR(answer.find("value")->as_double(), c.value, 1e-9 * std::fmax(1.0, std::fabs(c.value))) << c.question;
  }
  // Written first, the centre is still the centre: the values are placed, only "rotate"
  // without a result noun keeps the reading from answering.
  const Json j = ask_result_json(ask_question(geometry_model(), "About the point (1, 1), rotate (5, 2) by 90 degrees."));
  EXPECT_EQ(json_write(*j.find("request")->find("inputs")), R"({"px":5.0,"py":2.0,"angle":90.0,"cx":1.0,"cy":1.0})");
}

// Another capability chosen for the question reads it afresh, and keeps out what it doubts in
// the same way.
TEST(Prefill, AnotherReadingKeepsOutWhatItDoubts) {
  struct Case {
    const char* question;
    const char* key;
    const char* inputs;  // symbol=value, in input order
  };
  for (const Case& c : {
           Case{"What is the area of a parallelogram with base 6 and height 4?", "triangle_area_base_height", ""},
           Case{"A cone has base diameter 8 and height 3. Find its volume.", "cone_measures", "height=3.0 "},
           Case{"A cone has radius 3 and height 4. Find its volume.", "cone_measures", "radius=3.0 height=4.0 "},
       }) {
    const std::optional<CapabilityReading> read = read_question_as(geometry_model(), c.question, c.key);
    ASSERT_TRUE(read) << c.question;
    std::string inputs;
    for (const auto& [symbol, value] : read->inputs) inputs += symbol + "=" + json_write(input_value_to_json(value)) + " ";
    EXPECT_EQ(inputs, c.inputs) << c.question;
  }
}

}  // namespace
}  // namespace ov
