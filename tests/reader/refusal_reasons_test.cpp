// What a reading that is not solved says, as ov-ask writes it: a value no double computes with is
// named as the input it was stated for, with why, in every phrasing of the question; each reason
// of a refusal is true of the question and of the capability (an input asked for, a name that
// several results share, a question that asks for nothing); stated values left out are listed
// with why, as the question writes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/json.h"
#include "tests/common/run_command.h"

namespace ov {
namespace {

// ov-ask's answers to `questions`, in one run: one JSON object per question (null for a line
// that does not parse).
std::vector<Json> ask_all(const std::vector<std::string>& questions) {
  std::string input;
  for (const std::string& q : questions) input += q + "\n";
  const test::Output r = test::feed(input, test::tool("ov-ask"));
  EXPECT_EQ(r.status, 0);
  std::vector<Json> answers;
  for (const std::string& line : test::lines_of(r.out)) {
    Expected<Json, JsonError> parsed = json_parse(line);
    answers.push_back(parsed ? std::move(*parsed) : Json());
  }
  EXPECT_EQ(answers.size(), questions.size());
  answers.resize(questions.size());
  return answers;
}

std::string member(const Json& answer, std::string_view name) {
  const Json* m = answer.is_object() ? answer.find(name) : nullptr;
  if (m == nullptr) return "<absent>";
  return m->is_string() ? m->as_string() : json_write(*m);
}

std::string fill(std::string text, const std::string& with) { return text.replace(text.find("{}"), 2, with); }

// An object's members as "name=value" texts in name order: the inputs read, in whichever order
// the reading (a documented question's or the reader's own) holds them.
std::vector<std::string> members_of(const Json* object) {
  std::vector<std::string> members;
  if (object == nullptr || !object->is_object()) return members;
  for (const JsonMember& m : object->members()) members.push_back(m.first + "=" + json_write(m.second));
  std::sort(members.begin(), members.end());
  return members;
}

// Terse ("cylinder radius 2 height nan"), in a sentence and labelled: the value is placed where
// the question states it and refused there by name, and the other value stated stays read. The
// terse form was read as asking for 'nan', with every value dropped unsaid; a number written in
// digits was said to be no finite number.
TEST(RefusalReasons, AValueNoDoubleComputesWithIsNamedInEveryPhrasing) {
  struct Phrasing {
    const char* question;  // "{}" stands for the value
    const char* name;      // the capability's name, which the message opens with
    const char* input;     // the input the value is stated for
    const char* inputs;    // the inputs read, as JSON, "{}" standing for the refused value
  };
  const char* cylinder = "Cylinder: volume and surface area";
  const char* cone = "Cone: volume, slant height and surface area";
  const char* sphere = "Sphere: volume and surface area";
  const Phrasing phrasings[] = {
      {"cylinder radius 2 height {}", cylinder, "height", R"({"radius":2.0,"height":{}})"},
      {"cylinder radius {} height 2", cylinder, "radius", R"({"radius":{},"height":2.0})"},
      {"volume of a cylinder with radius 2 and height {}", cylinder, "height", R"({"radius":2.0,"height":{}})"},
      {"cylinder radius = 2, height = {}", cylinder, "height", R"({"radius":2.0,"height":{}})"},
      {"cone radius 3 height {}", cone, "height", R"({"radius":3.0,"height":{}})"},
      {"volume of a cone with radius {} and height 4", cone, "radius", R"({"radius":{},"height":4.0})"},
      {"cone radius = 3, height = {}", cone, "height", R"({"radius":3.0,"height":{}})"},
      {"sphere radius {}", sphere, "radius", R"({"radius":{}})"},
      {"volume of a sphere with radius {}", sphere, "radius", R"({"radius":{}})"},
      {"sphere r = {}", sphere, "radius", R"({"radius":{}})"},
      {"area of a circle with radius {}", "Circle: area, circumference and diameter", "radius", R"({"radius":{}})"},
      {"area of a rectangle with length 3 and width {}", "Rectangle: area, perimeter and diagonal", "width",
       R"({"length":3.0,"width":{}})"},
  };
  struct Written {
    const char* text;
    bool word;  // a word for no finite number, which the engine refuses as such
  };
  const Written values[] = {{"NaN", true},     {"nan", true},     {"inf", true},     {"-inf", true},
                            {"Infinity", true}, {"1e400", false}, {"-1e400", false}, {"1e-400", false}};
  std::vector<std::string> questions;
  for (const Phrasing& p : phrasings)
    for (const Written& v : values) questions.push_back(fill(p.question, v.text));
  const std::vector<Json> answers = ask_all(questions);
  size_t k = 0;
  for (const Phrasing& p : phrasings)
    for (const Written& v : values) {
      const Json& a = answers[k++];
      SCOPED_TRACE(questions[k - 1]);
      const std::string input = p.input;
      const std::string why = v.word                            ? input + " must be a finite number"
                              : std::string(v.text) == "1e-400" ? input + ": 1e-400 is too small to compute with"
                                                                : input + ": " + v.text + " is too large to compute with";
      EXPECT_EQ(member(a, "outcome"), "INVALID_INPUT");
      EXPECT_EQ(member(a, "message"), std::string(p.name) + ": " + why + ".");
      const Expected<Json, JsonError> inputs = json_parse(fill(p.inputs, "null"));
      ASSERT_TRUE(inputs.has_value());
      EXPECT_EQ(members_of(a.is_object() ? a.find("inputs") : nullptr), members_of(&*inputs));
      EXPECT_EQ(member(a, "needs"), "<absent>");
    }
}

std::string fill_all(std::string text, const std::string& with) {
  for (size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at + with.size()))
    text.replace(at, 2, with);
  return text;
}

// Inside a pair, a tuple, a list of points or an equation, a number written beyond the doubles
// is refused as written, as it is alone: named as the input it was placed in, too large or too
// small to compute with. It was said to be no finite number (the engine's words for the
// infinity the doubles hold it as), or, read as 0 in an equation, every value was left out. NaN
// and inf written there are no finite numbers, and the reading says so of them, never that the
// question asks for them; nothing is computed with any of them.
TEST(RefusalReasons, ANumberBeyondTheDoublesInAPairAListOrAnEquationIsNamed) {
  struct Row {
    const char* question;  // "{}" stands for the value
    const char* name;      // the capability's name, which a refusal opens with
    std::vector<std::string> inputs;  // the inputs that stand on the value, in input order
    const char* not_finite;  // what is said of NaN or inf written there, "{}" standing for it
  };
  const char* unread_equation = " that this reader does not work out: an equation is read whole or not at all)";
  const Row rows[] = {
      // Points of a list, a point, a point in space.
      {"convex hull of (0,0), ({}, 0), (0, 1), (1,1)", "Convex hull of points in the plane", {"points"},
       "stated but not read: ({}, 0) ({} is not a finite number)"},
      {"Find the area of the polygon with vertices (0, 0), (4, 0), (4, {}), (0, 3).",
       "Polygon from vertices: area, perimeter, orientation", {"points"},
       "stated but not read: (4, {}) ({} is not a finite number)"},
      {"Find the area of the triangle with vertices (1, 0, 0), (0, {}, 0) and (0, 0, 3).",
       "Triangle in space: area and perimeter from vertices", {"points"},
       "stated but not read: (0, {}, 0) ({} is not a finite number)"},
      {"rotate ({}, 2) by 90 degrees about the origin", "Rotation of a point", {"px"},
       "stated but not read: ({}, 2) ({} is not a finite number)"},
      {"Rotate the point (3, 4) by 90 degrees about ({}, 1).", "Rotation of a point", {"cx"},
       "stated but not read: ({}, 1) ({} is not a finite number)"},
      {"Dilate the point (2, {}) by a scale factor of 3 about the origin.", "Dilation (enlargement) of a point", {"py"},
       "stated but not read: (2, {}) ({} is not a finite number)"},
      {"Rotate the point (1, 0, {}) by 90 degrees about the z-axis.", "Rotation of a point in space about an axis",
       {"point"}, "stated but not read: (1, 0, {}) ({} is not a finite number)"},
      {"Find the distance from the point (1, 2, {}) to the plane 2x - y + 2z = 3.", "Distance from a point to a plane",
       {"pz"}, "stated but not read: (1, 2, {}) ({} is not a finite number)"},
      // A line's, a plane's, a conic's and a graph's coefficients; a circle's equation.
      {"Find the intersection of the lines 2x + y = 5 and x + {} y = 1.", "Intersection of two lines", {"b2"},
       "stated but not read: {} y (a term of the equation 'x + {} y = 1'"},
      // "x - NaN y = 1" was read as the line "y = 1", and its intersection solved.
      {"Find the intersection of the lines 2x + y = 5 and x - {} y = 1.", "Intersection of two lines", {"b2"},
       "stated but not read: {} y (a term of the equation 'x - {} y = 1'"},
      {"Find the intersection of the lines 2x + y = {} and x - y = 1.", "Intersection of two lines", {"c1"},
       "stated but not read: {} (a term of the equation '2x + y = {}'"},
      {"Reflect the point (3, 4) in the line y = {} x + 1.", "Reflection of a point in a line", {"a"},
       "stated but not read: {} x (a term of the equation 'y = {} x + 1'"},
      {"Find the distance from the point (1, 2, 3) to the plane 2x - y + {} z = 3.", "Distance from a point to a plane",
       {"c"}, "stated but not read: {} z (a term of the equation '2x - y + {} z = 3'"},
      {"Find the angle between the planes z = 0 and x + {} z = 2.", "Angle between two planes", {"c2"},
       "stated but not read: {} z (a term of the equation 'x + {} z = 2'"},
      {"What type of conic is x^2 + {} y^2 - 4 = 0?", "Classify a conic section from its general equation", {"C"},
       "stated but not read: {} y^2 (a term of the equation 'x^2 + {} y^2 - 4 = 0'"},
      {"Find the curvature of y = {} x^2 + 1 at x = 0.", "Curvature of a polynomial graph at a point", {"coefficients"},
       "stated but not read: {} x^2 (a term of the equation 'y = {} x^2 + 1'"},
      {"Where does the line y = x + 1 meet the circle x^2 + y^2 = {}?", "Intersection of a line and a circle", {"r"},
       "stated but not read: {} (a term of the equation 'x^2 + y^2 = {}'"},
      {"Where does the line y = x + 1 meet the circle x^2 + y^2 + {} x = 9?", "Intersection of a line and a circle",
       {"cx", "r"}, "stated but not read: {} x (a term of the equation 'x^2 + y^2 + {} x = 9'"},
      {"Where does the line y = x + 1 meet the circle (x - 2)^2 + (y - 3)^2 = {}?", "Intersection of a line and a circle",
       {"r"}, "stated but not read: (x - 2)^2, (y - 3)^2, {} (terms of the equation '(x - 2)^2 + (y - 3)^2 = {}'"},
  };
  const char* values[] = {"1e400", "-1e400", "1e-400", "NaN", "inf"};
  std::vector<std::string> questions;
  for (const Row& row : rows)
    for (const char* v : values) questions.push_back(fill(row.question, v));
  const std::vector<Json> answers = ask_all(questions);
  size_t k = 0;
  for (const Row& row : rows)
    for (const std::string v : values) {
      const Json& a = answers[k++];
      SCOPED_TRACE(questions[k - 1]);
      const std::string message = member(a, "message");
      EXPECT_EQ(a.is_object() ? a.find("answer") : nullptr, nullptr) << "nothing is computed";
      EXPECT_EQ(message.find("asks for"), std::string::npos) << message;
      if (v == "NaN" || v == "inf") {
        EXPECT_EQ(member(a, "outcome"), "NEEDS_INPUT");
        const std::string said = fill_all(row.not_finite, v);
        EXPECT_NE(message.find(said), std::string::npos) << message;
        if (said.find("a term of") != std::string::npos) EXPECT_NE(message.find(unread_equation), std::string::npos);
        continue;
      }
      EXPECT_EQ(message.find("finite number"), std::string::npos) << message;
      const std::string why = v + (v == "1e-400" ? " is too small to compute with" : " is too large to compute with");
      std::string refusals;
      for (const std::string& input : row.inputs) refusals += (refusals.empty() ? "" : "; ") + input + ": " + why;
      EXPECT_EQ(member(a, "outcome"), "INVALID_INPUT");
      EXPECT_EQ(message, std::string(row.name) + ": " + refusals + ".");
      const Json* inputs = a.is_object() ? a.find("inputs") : nullptr;
      ASSERT_NE(inputs, nullptr);
      for (const std::string& input : row.inputs) {
        const Json* value = inputs->find(input);
        EXPECT_TRUE(value != nullptr && value->is_null()) << input << " holds no value";
      }
    }
}

// Each reason a refused reading gives is true of this question and this capability.
TEST(RefusalReasons, EachReasonIsTrueOfTheQuestion) {
  struct Case {
    const char* question;
    const char* capability;
    const char* said;      // a reason the message gives
    const char* not_said;  // a reason it must not give; "" for none
  };
  const Case cases[] = {
      // An input asked for: the capability takes it, and solves for no input from a result.
      {"height of a cylinder with radius 2 and volume 50", "cylinder_measures",
       "the asked 'height' is an input of this capability, which does not solve for an input from a result",
       "is not a word of this capability"},
      {"What is the radius of a sphere with volume 100?", "sphere_measures",
       "the asked 'radius' is an input of this capability, which does not solve for an input from a result", ""},
      {"find the radius of a circle with area 50", "circle_measures",
       "the asked 'radius' is an input of this capability, which does not solve for an input from a result", ""},
      // A word of no input stays no word of the capability.
      {"What is the gradient of a cone with radius 3 and height 4?", "cone_measures",
       "the asked 'gradient' is not a word of this capability", "is an input of this capability"},
      // A name several results share: which ones, and the words that choose one.
      {"surface area of a cylinder with radius 2 and height 5", "cylinder_measures",
       "the question asks for the surface area, which this capability gives as two results: say 'lateral area' or "
       "'total area'",
       "does not name a result"},
      {"What is the area of a cone with radius 3 and height 4?", "cone_measures",
       "the question asks for the area, which this capability gives as two results: say 'lateral area' or 'total "
       "area'",
       "does not name a result"},
      {"lengths of the medians of a triangle with sides 7, 8 and 9", "triangle_cevians",
       "the question asks for the medians, which this capability gives as three results: say 'median from vertex A', "
       "'median from vertex B' or 'median from vertex C'",
       "does not name a result"},
      // A question that names its values and asks for nothing.
      {"triangle sides 6 8 10", "triangle_classify", "the question states the sides and asks for nothing",
       "the question asks for the sides"},
      {"rectangle length 3 width 4", "rectangle_measures", "the question states the length and asks for nothing",
       "the asked quantity is the input"},
      {"rectangle length = 3, width = 4", "rectangle_measures", "the question states the length and asks for nothing",
       "the asked quantity is the input"},
      // Asked for, they are asked for still.
      {"Find the angles of a triangle with sides 4, 5 and 6.", "triangle_classify",
       "the question asks for the angles, not a classification by them", ""},
      {"Scale the point (4, 4) by a factor of 3 from the centre (1, 2). What is x of the centre?", "dilate_point",
       "the asked quantity is the input cx", "asks for nothing"},
      // Values no input took, listed with why, never only counted.
      {"Find the surface area of the sphere with 2 and 3", "sphere_measures",
       "stated but not placed: 2, 3 (the words around them do not tell which input of this capability they are)",
       "stated value(s) could not be placed"},
      {"What is the area of a circle with radius 3 at lat 40?", "circle_measures",
       "stated but not placed: 40 (this capability has no input left for it)", "stated value(s) could not be placed"},
      {"volume of a cylinder with r1 = 5 and height = 3", "cylinder_measures",
       "stated but not placed: r1 = 5 ('r1' names no input of this capability)", "stated value(s) could not be placed"},
      {"area of a triangle with sides 7, 8 and 9", "triangle_area_3d",
       "stated but not placed: 7, 8, 9 (no input of this capability left takes the list)",
       "stated value(s) could not be placed"},
      {"A cylinder has radius 3 cm and height 20 mm. What is its volume?", "cylinder_measures",
       "stated but not placed: 20 mm (a length is read only where every value of the question is written in one unit",
       "stated value(s) could not be placed"},
      // Written as fractions or roots, and worked out from an equation's fractions, they are
      // quoted as written, never as their doubles.
      {"distance from the centre of the circle with centre (0,0) and radius 5/6 to the line 3x + 4y = 25/6",
       "circle_line_intersection", "stated but not placed: 0, 0, 5/6, 3, 4, -25/6 (", "0.8333333333333334"},
      {"What is the perimeter of the circle x^2 + y^2 = 18 and the line y = 6 - x?", "circle_line_intersection",
       "stated but not placed: 0, 0, \u221a18, 1, 1, -6 (", "4.242640687119285"},
      {"area of a triangle with sides 1/6, 1/8 and 5/24", "triangle_area_3d",
       "stated but not placed: 1/6, 1/8, 5/24 (no input of this capability left takes the list)", "0.16666666666666666"},
  };
  std::vector<std::string> questions;
  for (const Case& c : cases) questions.push_back(c.question);
  const std::vector<Json> answers = ask_all(questions);
  for (size_t k = 0; k < questions.size(); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.question);
    const std::string message = member(answers[k], "message");
    EXPECT_EQ(member(answers[k], "capability"), c.capability);
    EXPECT_EQ(member(answers[k], "outcome"), "NEEDS_INPUT");
    EXPECT_NE(message.find(c.said), std::string::npos) << message;
    if (*c.not_said) EXPECT_EQ(message.find(c.not_said), std::string::npos) << message;
  }

  // The words said to choose one of the results do choose it.
  struct Chosen {
    std::string question;
    const char* solved_for;
  };
  const std::string cylinder = " of a cylinder with radius 2 and height 5";
  const std::string triangle = " of a triangle with sides 7, 8 and 9";
  const Chosen chosen[] = {
      {"lateral area" + cylinder, "lateral_area"},      {"total area" + cylinder, "total_area"},
      {"median from vertex A" + triangle, "median_a"}, {"median from vertex B" + triangle, "median_b"},
      {"median from vertex C" + triangle, "median_c"},
  };
  questions.clear();
  for (const Chosen& c : chosen) questions.push_back(c.question);
  const std::vector<Json> solved = ask_all(questions);
  for (size_t k = 0; k < questions.size(); ++k) {
    SCOPED_TRACE(questions[k]);
    EXPECT_EQ(member(solved[k], "outcome"), "SOLVED");
    const Json* answer = solved[k].is_object() ? solved[k].find("answer") : nullptr;
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(member(*answer, "solved_for"), chosen[k].solved_for);
  }
}

// A question that asks for an input from results ("height of a cylinder with radius 2 and volume
// 50"), of every capability that takes the one and gives the other: each value stated is told
// what its own words make it, another input or a result, and one without a word what the
// question asks. The values were said to be ones whose words do not tell which input they are,
// or left out because the question names no result, though it names the volume it states.
TEST(RefusalReasons, AnInputAskedFromResultsTellsEachValueWhatItIs) {
  struct Row {
    const char* question;
    const char* capability;
    std::vector<std::string> said;  // the sentences that quote the values
  };
  const auto result = [](const std::string& value, const std::string& noun) {
    return "stated but not placed: " + value + " (" + noun + " is a result of this capability, not one of its inputs)";
  };
  const auto other_input = [](const std::string& value, const std::string& noun, const std::string& asked) {
    return "stated but not placed: " + value + " (" + noun + " is an input of this capability, but the question asks for the " +
           asked + ", another input, which it does not solve for)";
  };
  const auto asked_input = [](const std::string& value, const std::string& asked) {
    return "stated but not placed: " + value + " (the question asks for the " + asked +
           ", an input of this capability, which it does not solve for)";
  };
  const Row rows[] = {
      {"height of a cylinder with radius 2 and volume 50", "cylinder_measures",
       {other_input("2", "radius", "height"), result("50", "volume")}},
      {"cylinder height given volume 50 radius 2", "cylinder_measures",
       {result("50", "volume"), other_input("2", "radius", "height")}},
      {"What radius does a cylinder of height 5 and volume 100 have?", "cylinder_measures",
       {result("100", "volume"), other_input("5", "height", "radius")}},
      {"What is the height of a cylinder with total area 100 and radius 2?", "cylinder_measures",
       {result("100", "total area"), other_input("2", "radius", "height")}},
      {"height of a cylinder with radius 2 cm and volume 50 cm\u00b3", "cylinder_measures",
       {other_input("2 cm", "radius", "height")}},
      {"height of a cylinder with radius 2 and 50", "cylinder_measures",
       {other_input("2", "radius", "height"), asked_input("50", "height")}},
      {"radius of a cone with height 4 and volume 30", "cone_measures",
       {result("30", "volume"), other_input("4", "height", "radius")}},
      {"radius of a cone with volume 30 and height 4", "cone_measures",
       {result("30", "volume"), other_input("4", "height", "radius")}},
      {"What is the radius of a sphere with volume 100?", "sphere_measures", {result("100", "volume")}},
      {"find the radius of a sphere whose surface area is 100", "sphere_measures", {result("100", "surface area")}},
      {"radius of a circle with circumference 10", "circle_measures", {result("10", "circumference")}},
      {"find the radius of a circle with area 50", "circle_measures", {result("50", "area")}},
      {"radius of a circle with diameter 10", "circle_measures", {result("10", "diameter")}},
      {"width of a rectangle with length 4 and area 20", "rectangle_measures",
       {other_input("4", "length", "width"), result("20", "area")}},
      {"length of a rectangle with perimeter 20 and width 4", "rectangle_measures",
       {result("20", "perimeter"), other_input("4", "width", "length")}},
      {"length of a rectangle with diagonal 5 and width 3", "rectangle_measures",
       {result("5", "diagonal"), other_input("3", "width", "length")}},
      {"height of a box with length 2, width 3 and volume 24", "cuboid_measures",
       {other_input("2", "length", "height"), result("24", "volume"), other_input("3", "width", "height")}},
  };
  std::vector<std::string> questions;
  for (const Row& row : rows) questions.push_back(row.question);
  const std::vector<Json> answers = ask_all(questions);
  for (size_t k = 0; k < questions.size(); ++k) {
    const Row& row = rows[k];
    SCOPED_TRACE(row.question);
    const std::string message = member(answers[k], "message");
    EXPECT_EQ(member(answers[k], "capability"), row.capability);
    EXPECT_EQ(member(answers[k], "outcome"), "NEEDS_INPUT");
    EXPECT_EQ(member(answers[k], "inputs"), "{}") << "no value stated goes into the form";
    for (const std::string& said : row.said) EXPECT_NE(message.find(said + ";"), std::string::npos) << message;
    EXPECT_EQ(message.find("do not tell which input"), std::string::npos) << message;
    EXPECT_EQ(message.find("does not name a result"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace ov
