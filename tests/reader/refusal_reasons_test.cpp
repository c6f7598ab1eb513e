// What a reading that is not solved says, as ov-ask writes it: a value no double computes with is
// named as the input it was stated for, with why, in every phrasing of the question; each reason
// of a refusal is true of the question and of the capability (an input asked for, a name that
// several results share, a question that asks for nothing); stated values left out are listed
// with why, as the question writes them.
#include <gtest/gtest.h>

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
      EXPECT_EQ(member(a, "inputs"), fill(p.inputs, "null"));
      EXPECT_EQ(member(a, "needs"), "<absent>");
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

}  // namespace
}  // namespace ov
