// The inputs of an unanswered question fill the capability's form, and one press of Compute
// solves them: a value whose words the reader doubts, or a reading of another object or result
// than the question's, must leave them out, and the message must say which values it did not
// place and why. Readings whose values are all right keep them.
// Expected values computed once with CPython 3.12 (math): the initial bearing from (40.64,
// -73.78) to (51.47, -0.45) by atan2(sin dl cos f2, cos f1 sin f2 - sin f1 cos f2 cos dl); a
// square pyramid's lateral area 4 * 3 * hypot(1.5, 2) / 2; a cap's base radius sqrt(h (2R -
// h)); 30 pi and 20 pi.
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
                    "stated but not placed: 100 (the words before 100 name the volume, not radius)"},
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
                    "stated but not placed: 7, 4 (the question is about 'rhombus'"},
           // A result the capability does not give.
           Withheld{"What is the sum of the exterior angles of an octagon?", "regular_polygon_angles", "{}",
                    "stated but not placed: 8 (the question asks for the 'exterior' result"},
           Withheld{"What are the angles of a triangle with sides 3, 4 and 5?", "triangle_classify", "{}",
                    "stated but not placed: 3, 4, 5 (the question asks for the angles, not a classification by them)"},
           // Neither this capability's result nor its telling word: the values are its sibling's.
           Withheld{"length of the broken line through A(0, 0), B(3, 4), C(3, 0), D(0, 4)", "segment_intersection", "{}",
                    "(the question does not say 'intersection', which tells this capability from Length of a polyline"},
           Withheld{"Walking once around the triangle (0,0), (6,0), (6,8), how far do you go?", "triangle_orthocenter",
                    "{}", "(the question does not say 'orthocentre'"},
           // Plane points are no latitudes; a path around a closed figure is no open path.
           Withheld{"A ship sails from (1, 1) to (4, 5) on a grid. What is its bearing?", "initial_bearing", "{}",
                    "stated but not placed: 1, 1, 4, 5 (the question does not say that its points are on a sphere"},
           Withheld{"A field has corners (0,0), (30,0), (30,20), (0,20). How long is its fence?", "polyline_length",
                    "{}", "(the question names a closed figure ('corners')"},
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

// Readings whose values are all the question's keep them, although a word left unread keeps
// them from being answered; Compute then gives the question's answer.
TEST(Prefill, RightPrefillsStay) {
  for (const Kept& c : {
           Kept{"What initial heading should a plane take from (40.64, -73.78) to (51.47, -0.45) along a great circle?",
                "initial_bearing", R"({"lat1":40.64,"lon1":-73.78,"lat2":51.47,"lon2":-0.45})", "bearing",
                51.35010632346254},
           // Points stay points whatever figure they make.
           Kept{"Find the oriented bounding rectangle with least area for the triangle (0,0), (6,0), (2,2). How wide "
                "is it?",
                "min_area_rectangle", R"({"points":[0,0,6,0,2,2]})", "width", 2.0},
           Kept{"A tent is a pyramid 3 m long, 3 m wide and 2 m high. How much canvas covers its four sloping sides?",
                "pyramid_measures", R"({"length":3.0,"width":3.0,"height":2.0})", "lateral_area", 15.0},
           Kept{"A sphere of radius 10 is sliced by a plane to leave a cap 4 high. What is the radius of the cap's "
                "base circle?",
                "spherical_cap", R"({"radius":10.0,"height":4.0})", "base_radius", 8.0},
           // The capability's own object named beside another one.
           Kept{"A cylinder has radius 3 and height 10. What is the volume of the cone with the same radius and height?",
                "cone_measures", R"({"radius":3.0,"height":10.0})", "volume", 94.24777960769379},
           // The other result named is one this capability gives.
           Kept{"How long is the shorter side of the smallest bounding box of (0,0), (6,0), (6,2), (0,2), (3,1)?",
                "min_area_rectangle", R"({"points":[0,0,6,0,6,2,0,2,3,1]})", "width", 2.0},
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
