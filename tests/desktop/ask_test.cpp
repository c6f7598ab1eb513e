// The ask action's side of a question: the reader's result turned into a reading of one
// capability with its inputs as form texts, or the closest capabilities.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace ov
