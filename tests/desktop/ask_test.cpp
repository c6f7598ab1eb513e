// The ask action's side of a question: the reader's result turned into a reading of one
// capability with its inputs as form texts, or the closest capabilities.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "desktop/internal/ask_action.h"

namespace ov {
namespace {

TEST(AskAction, NumberAndUnitSplit) {
  struct Case {
    const char* text;
    const char* value;
    const char* unit;
  };
  const Case cases[] = {
      {"12.5 cm", "12.5", "cm"},     {"-3e2 m", "-3e2", "m"},     {"  +4 m/s  ", "+4", "m/s"},
      {"12.5cm", "12.5cm", ""},      {"1e m", "1e m", ""},        {"abc", "abc", ""},
      {"- 5 m", "- 5 m", ""},        {"12.5", "12.5", ""},        {". m", ". m", ""},
      {"3 ", "3", ""},               {"2E-3 kg m", "2E-3", "kg m"},  {"1,000 m", "1,000", "m"},
      {"\u22123 m", "\u22123", "m"},  {"1,5 m", "1,5 m", ""},       {"3/4 h", "3/4", "h"},
  };
  for (const Case& c : cases) {
    const AskReadInput in = split_number_and_unit("x", c.text);
    EXPECT_EQ(in.value, c.value) << c.text;
    EXPECT_EQ(in.unit, c.unit) << c.text;
  }
}

TEST(AskAction, ABlankQuestionIsNotRead) {
  const auto result = run_ask(" \t ");
  ASSERT_TRUE(std::holds_alternative<NotRead>(result));
  EXPECT_EQ(std::get<NotRead>(result).message, "Type a question, e.g. one of the worked examples.");
  EXPECT_TRUE(std::get<NotRead>(result).closest.empty());
}

TEST(AskAction, AnAnsweredQuestionGivesItsReading) {
  const auto result = run_ask("  Find the volume of a cone with radius 7 and height 4.  ");
  ASSERT_TRUE(std::holds_alternative<AskReading>(result));
  const AskReading& r = std::get<AskReading>(result);
  EXPECT_EQ(r.capability.key, "cone_measures");
  EXPECT_GT(r.capability.score, 0.0f);
  EXPECT_EQ(r.outcome, SOLVED);
  EXPECT_TRUE(r.answered);
  EXPECT_TRUE(r.needs.empty());
  EXPECT_FALSE(r.target.has_value());  // a procedure's request names no target
  ASSERT_EQ(r.inputs.size(), 2u);
  EXPECT_EQ(r.inputs[0].name, "height");
  EXPECT_EQ(r.inputs[0].value, "4.0");
  EXPECT_EQ(r.inputs[1].name, "radius");
  EXPECT_EQ(r.inputs[1].value, "7.0");
}

TEST(AskAction, AnIncompleteReadingNamesWhatItNeeds) {
  const auto result = run_ask("Find the surface area of the sphere with 2 and 3");
  ASSERT_TRUE(std::holds_alternative<AskReading>(result));
  const AskReading& r = std::get<AskReading>(result);
  EXPECT_EQ(r.capability.key, "sphere_measures");
  EXPECT_EQ(r.outcome, NEEDS_INPUT);
  EXPECT_FALSE(r.answered);
  EXPECT_EQ(r.needs, std::vector<std::string>{"radius"});
  EXPECT_LE(r.alternatives.size(), 6u);
  for (const SearchItem& alt : r.alternatives) EXPECT_NE(alt.key, "sphere_measures");
}

TEST(AskAction, AQuestionNoCapabilityReadsListsTheClosest) {
  const auto result = run_ask("what is the");
  ASSERT_TRUE(std::holds_alternative<NotRead>(result));
  EXPECT_EQ(std::get<NotRead>(result).message,
            "No model reads this question. Try other words, use a worked example's wording, or search on the left.");
}

// A number the fields would refuse fills no field from a question: "radius 1,5" was the
// frustum's r1 1 and r2 5, and Compute showed their volume. The reading says why instead.
TEST(AskAction, ANumberAFieldRefusesFillsNoField) {
  const auto result = run_ask("Find the volume of a cone with radius 1,5 and height 4.");
  ASSERT_TRUE(std::holds_alternative<AskReading>(result));
  const AskReading& r = std::get<AskReading>(result);
  EXPECT_EQ(r.capability.key, "cone_measures");
  EXPECT_EQ(r.outcome, NEEDS_INPUT);
  EXPECT_FALSE(r.answered);
  for (const AskReadInput& in : r.inputs) EXPECT_EQ(in.name, "height") << in.value;
  EXPECT_NE(r.message.find("'1,5' is not a number: write a decimal point as '.'"), std::string::npos) << r.message;
  const std::optional<AskReadAs> as_circle = read_inputs_as("What is the area of a circle with radius 1,5?", "circle_measures");
  ASSERT_TRUE(as_circle.has_value());
  EXPECT_TRUE(as_circle->inputs.empty());
}

// An asked result without a finite value is not answered: the form holds the values read,
// and the message says why.
TEST(AskAction, AResultWithoutAValueIsNotShownAsAnswered) {
  const auto result = run_ask("What is the radius of curvature of y = -2x at x = 1?");
  ASSERT_TRUE(std::holds_alternative<AskReading>(result));
  const AskReading& r = std::get<AskReading>(result);
  EXPECT_EQ(r.capability.key, "curvature_of_graph");
  EXPECT_NE(r.outcome, SOLVED);
  EXPECT_FALSE(r.answered);
  EXPECT_EQ(r.inputs.size(), 2u);
  EXPECT_NE(r.message.find("no finite value of radius_of_curvature"), std::string::npos) << r.message;
}

// A value written so that no double computes with it fills no field: the reading names it with
// why it was not read, in the engine's words for NaN and inf, in the reader's for a number
// written in digits that the doubles hold only as an infinity or as 0, and nothing was computed
// for it.
TEST(AskAction, AValueNoDoubleComputesWithIsNamedNotRead) {
  struct Case {
    const char* question;
    const char* input;
    const char* refused;
  };
  const char* finite = "radius must be a finite number";
  const Case cases[] = {
      {"area of a circle radius 1e400", "radius", "1e400 is too large to compute with"},
      {"area of a circle radius NaN", "radius", finite},
      {"area of a circle radius nan", "radius", finite},
      {"area of a circle radius inf", "radius", finite},
      {"area of a circle radius -inf", "radius", finite},
      {"area of a circle radius Infinity", "radius", finite},
      {"volume of a cylinder with radius 2 and height nan", "height", "height must be a finite number"},
      {"area of a circle radius 1e-400", "radius", "1e-400 is too small to compute with"},
      {"area of a circle radius -1e-400", "radius", "-1e-400 is too small to compute with"},
      {"circle radius 6x10^400: area", "radius", "6x10^400 is too large to compute with"},
      {"area of a circle radius 3^NaN", "radius", finite},
      {"area of a circle radius 2^2000", "radius", "2^2000 is too large to compute with"},
      {"area of a circle radius NaN thousand", "radius", finite},
      {"volume of a cylinder with radius 2 and height 3 \u00d7 10^400", "height", "3 * 10^400 is too large to compute with"},
      {"area of a circle radius 6x10^-400", "radius", "6x10^-400 is too small to compute with"},
      // A coordinate of a pair, as the number written alone.
      {"rotate (1, 2) by 90 degrees around (1e400, 0)", "cx", "1e400 is too large to compute with"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    const auto result = run_ask(c.question);
    ASSERT_TRUE(std::holds_alternative<AskReading>(result));
    const AskReading& r = std::get<AskReading>(result);
    EXPECT_NE(r.outcome, SOLVED);
    EXPECT_TRUE(r.needs.empty()) << "the question gives the value: it is not asked for again";
    std::vector<std::string> refused;
    for (const AskReadInput& in : r.inputs) {
      if (in.refused.empty()) continue;
      refused.push_back(in.name + ": " + in.refused);
      EXPECT_EQ(in.value, "") << "no field holds it";
    }
    EXPECT_EQ(refused, std::vector<std::string>{std::string(c.input) + ": " + c.refused});
  }
}

// Every phrasing of a question (terse, a sentence, labelled) names a value no double computes
// with as the input it was stated for, with why, and keeps the other value it states: the terse
// "cylinder radius 2 height nan" was read as asking for 'nan', and dropped the radius unsaid.
TEST(AskAction, AValueNoDoubleComputesWithIsNamedInEveryPhrasing) {
  struct Phrasing {
    const char* question;  // "{}" stands for the value
    const char* key;
    const char* input;   // the input the value is stated for
    const char* other;   // the other input stated, "" for none
    const char* other_value;
  };
  const Phrasing phrasings[] = {
      {"cylinder radius 2 height {}", "cylinder_measures", "height", "radius", "2.0"},
      {"cylinder radius {} height 2", "cylinder_measures", "radius", "height", "2.0"},
      {"volume of a cylinder with radius 2 and height {}", "cylinder_measures", "height", "radius", "2.0"},
      {"cylinder radius = 2, height = {}", "cylinder_measures", "height", "radius", "2.0"},
      {"cone radius 3 height {}", "cone_measures", "height", "radius", "3.0"},
      {"volume of a cone with radius {} and height 4", "cone_measures", "radius", "height", "4.0"},
      {"cone radius = 3, height = {}", "cone_measures", "height", "radius", "3.0"},
      {"sphere radius {}", "sphere_measures", "radius", "", ""},
      {"volume of a sphere with radius {}", "sphere_measures", "radius", "", ""},
      {"sphere r = {}", "sphere_measures", "radius", "", ""},
      {"area of a circle with radius {}", "circle_measures", "radius", "", ""},
      {"area of a rectangle with length 3 and width {}", "rectangle_measures", "width", "length", "3.0"},
  };
  struct Written {
    const char* text;
    const char* why;  // "{}" stands for the input
  };
  const Written values[] = {
      {"NaN", "{} must be a finite number"},
      {"nan", "{} must be a finite number"},
      {"inf", "{} must be a finite number"},
      {"-inf", "{} must be a finite number"},
      {"Infinity", "{} must be a finite number"},
      {"1e400", "1e400 is too large to compute with"},
      {"-1e400", "-1e400 is too large to compute with"},
      {"1e-400", "1e-400 is too small to compute with"},
  };
  const auto fill = [](std::string text, const std::string& with) {
    return text.replace(text.find("{}"), 2, with);
  };
  for (const Phrasing& p : phrasings)
    for (const Written& v : values) {
      const std::string question = fill(p.question, v.text);
      SCOPED_TRACE(question);
      const auto result = run_ask(question);
      ASSERT_TRUE(std::holds_alternative<AskReading>(result));
      const AskReading& r = std::get<AskReading>(result);
      EXPECT_EQ(r.capability.key, p.key);
      EXPECT_EQ(r.outcome, INVALID_INPUT) << r.message;
      EXPECT_TRUE(r.needs.empty()) << r.message;
      std::vector<std::string> inputs;
      for (const AskReadInput& in : r.inputs)
        inputs.push_back(in.refused.empty() ? in.name + "=" + in.value : in.name + ": " + in.refused);
      std::vector<std::string> want;
      if (*p.other) want.push_back(std::string(p.other) + "=" + p.other_value);
      want.push_back(std::string(p.input) + ": " + (std::string(v.why).find("{}") == std::string::npos
                                                        ? std::string(v.why)
                                                        : fill(v.why, p.input)));
      std::sort(inputs.begin(), inputs.end());
      std::sort(want.begin(), want.end());
      EXPECT_EQ(inputs, want);
    }
}

// Inside a pair, a tuple, a list of points or an equation, a number written beyond the doubles
// fills no field: the reading names the input it was placed in, with why in the words the
// number written alone gets, in the reader's own reading and in a capability picked after "Or
// read as". They were the engine's words for the infinity the doubles hold it as ("px must be a
// finite number"). NaN and inf written there are said to be no finite number, and no field
// holds them.
TEST(AskAction, ANumberBeyondTheDoublesInAPairAListOrAnEquationIsNamed) {
  struct Row {
    const char* question;  // "{}" stands for the value
    const char* key;
    std::vector<std::string> refused;  // the inputs that stand on the value
    const char* picked;                // a capability read after "Or read as"; nullptr for none
    std::vector<std::string> picked_refused;
    const char* not_finite;  // what is said of NaN or inf written there, "{}" standing for it
  };
  const char* in_pair = "({} is not a finite number)";
  const char* in_equation = "that this reader does not work out: an equation is read whole or not at all";
  const Row rows[] = {
      {"convex hull of (0,0), ({}, 0), (0, 1), (1,1)", "convex_hull", {"points"}, nullptr, {}, in_pair},
      {"Find the area of the triangle with vertices (0, 0), (4, 0) and (0, {}).", "triangle_coordinates", {"points"},
       "polygon_area", {"points"}, in_pair},
      {"rotate ({}, 2) by 90 degrees about the origin", "rotate_point", {"px"}, nullptr, {}, in_pair},
      {"Dilate the point (2, {}) by a scale factor of 3 about the origin.", "dilate_point", {"py"}, nullptr, {}, in_pair},
      {"Rotate the point (1, 0, {}) by 90 degrees about the z-axis.", "rotate_point_3d", {"point"}, nullptr, {}, in_pair},
      {"Find the distance from the point (1, 2, {}) to the plane 2x - y + 2z = 3.", "point_plane_distance", {"pz"},
       nullptr, {}, in_pair},
      {"Find the intersection of the lines 2x + y = 5 and x + {} y = 1.", "line_intersection", {"b2"}, nullptr, {},
       in_equation},
      {"Find the distance from the point (1, 2, 3) to the plane 2x - y + {} z = 3.", "point_plane_distance", {"c"},
       nullptr, {}, in_equation},
      {"Find the area of the circle x^2 + y^2 = {}.", "circle_measures", {"radius"}, "sector_measures", {"radius"},
       in_equation},
      {"Where does the line y = x + 1 meet the circle x^2 + y^2 + {} x = 9?", "circle_line_intersection",
       {"cx", "r"}, nullptr, {}, in_equation},
  };
  const auto refusals = [](const std::vector<AskReadInput>& inputs) {
    std::vector<std::string> refused;
    for (const AskReadInput& in : inputs) {
      if (in.refused.empty()) continue;
      refused.push_back(in.name + ": " + in.refused);
      EXPECT_EQ(in.value, "") << "no field holds it";
    }
    return refused;
  };
  const auto fill = [](std::string text, const std::string& with) { return text.replace(text.find("{}"), 2, with); };
  for (const Row& row : rows)
    for (const std::string v : {"1e400", "-1e400", "1e-400", "NaN", "inf"}) {
      const std::string question = fill(row.question, v);
      SCOPED_TRACE(question);
      const auto result = run_ask(question);
      ASSERT_TRUE(std::holds_alternative<AskReading>(result));
      const AskReading& r = std::get<AskReading>(result);
      const std::optional<AskReadAs> picked = row.picked ? read_inputs_as(question, row.picked) : std::nullopt;
      ASSERT_EQ(picked.has_value(), row.picked != nullptr);
      EXPECT_NE(r.outcome, SOLVED);
      EXPECT_FALSE(r.answered);
      EXPECT_EQ(r.message.find("asks for"), std::string::npos) << r.message;
      if (v == "NaN" || v == "inf") {
        std::string said = row.not_finite;
        if (const size_t at = said.find("{}"); at != std::string::npos) said.replace(at, 2, v);
        EXPECT_NE(r.message.find(said), std::string::npos) << r.message;
        EXPECT_TRUE(refusals(r.inputs).empty());
        if (picked) EXPECT_TRUE(refusals(picked->inputs).empty());
        continue;
      }
      EXPECT_EQ(r.message.find("finite number"), std::string::npos) << r.message;
      const std::string why = v + (v == "1e-400" ? " is too small to compute with" : " is too large to compute with");
      std::vector<std::string> want, picked_want;
      for (const std::string& input : row.refused) want.push_back(input + ": " + why);
      for (const std::string& input : row.picked_refused) picked_want.push_back(input + ": " + why);
      EXPECT_EQ(r.capability.key, row.key);
      EXPECT_EQ(r.outcome, INVALID_INPUT) << r.message;
      EXPECT_EQ(refusals(r.inputs), want);
      if (picked) EXPECT_EQ(refusals(picked->inputs), picked_want);
    }
}

// A reading picked over the reader's own reads the question's values into that capability: the
// sector takes the chord question's radius and angle and leads with the chord, which the reader
// left to the user between the segment and the sector. Where the picked capability cannot place
// a stated value, it says which and why; a value no double holds is refused as in a reading of
// the reader's own.
TEST(AskAction, AReadingPickedTakesTheQuestionsValues) {
  struct Case {
    const char* question;
    const char* key;
    std::vector<std::string> inputs;  // name=value, or name: the refusal
    const char* asked;                // nullptr: none
    const char* left_out;             // the sentences joined by "; "
  };
  const Case cases[] = {
      {"chord of a circle with radius 10 and central angle 120 degrees", "sector_measures",
       {"radius=10.0", "angle=120.0"}, "chord", ""},
      {"A cone has base diameter 8 and height 3. Find its volume.", "cylinder_measures", {}, "volume",
       "stated but not placed: 8 (the words before 8 name the diameter, not radius); stated but not placed: 3 (the "
       "question asks about 'cone', which this capability does not mention)"},
      {"area of a circle radius 1e-400", "sector_measures", {"radius: 1e-400 is too small to compute with"},
       "sector_area", ""},
      {"area of a circle radius NaN", "sector_measures", {"radius: radius must be a finite number"}, "sector_area",
       ""},
      {"area of a circle radius 1e400", "sector_measures", {"radius: 1e400 is too large to compute with"},
       "sector_area", ""},
      // Three sides read as a base and a height: which values were left out, and why.
      {"area of a triangle with sides 7, 8 and 9", "triangle_area_base_height", {}, "area",
       "stated but not placed: 7, 8, 9 (the words around them do not tell which input of this capability they are)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.question) + " as " + c.key);
    const std::optional<AskReadAs> read = read_inputs_as(c.question, c.key);
    ASSERT_TRUE(read.has_value());
    std::vector<std::string> inputs;
    for (const AskReadInput& in : read->inputs)
      inputs.push_back(in.refused.empty() ? in.name + "=" + in.value : in.name + ": " + in.refused);
    EXPECT_EQ(inputs, c.inputs);
    EXPECT_EQ(read->asked.value_or("(none)"), c.asked ? c.asked : "(none)");
    std::string left_out;
    for (const std::string& s : read->left_out) left_out += (left_out.empty() ? "" : "; ") + s;
    EXPECT_EQ(left_out, c.left_out);
  }
}

// A question refused before it is read is told why, as ov-ask tells it: no rewording of its
// words would make it read.
TEST(AskAction, AQuestionTooLongToReadIsToldSo) {
  struct Case {
    std::string question;
    const char* message;
  };
  std::string words;
  for (int i = 0; i < 400; ++i) words += "x ";
  const Case cases[] = {
      {std::string(2847, 'a'), "The question is longer than 2000 characters."},
      {"area of a circle with radius 2 " + std::string(1990, 'x'), "The question is longer than 2000 characters."},
      {words, "The question is too long to read."},
  };
  for (const Case& c : cases) {
    const auto result = run_ask(c.question);
    ASSERT_TRUE(std::holds_alternative<NotRead>(result)) << c.question.size();
    EXPECT_EQ(std::get<NotRead>(result).message, c.message) << c.question.size();
  }
}

}  // namespace
}  // namespace ov
