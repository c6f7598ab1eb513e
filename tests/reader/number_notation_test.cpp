// Values written in many notations, asked through ask_question against the built-in geometry
// model (the table: tests/reader/number_notation_cases.h). A question is answered right, or
// the value its notation writes stays out of the form: no SOLVED reading with another value,
// and no prefilled form whose one press of Compute answers another value.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "geometry/geometry_model.h"
#include "reader/ask.h"
#include "tests/reader/number_notation_cases.h"

namespace ov {
namespace {

using notation::CASES;
using notation::NotationCase;

std::optional<double> output_value(const Answer& a, const std::string& symbol) {
  for (const OutputValue& v : a.values)
    if (v.symbol == symbol && v.value.is_number()) return v.value.as_double();
  return std::nullopt;
}

// An answer of the row's capability holds the asked output with the row's value.
void expect_right_answer(const NotationCase& c, const Answer& a, const std::string& capability, const char* how) {
  ASSERT_EQ(capability, c.capability) << how << ": " << c.question;
  ASSERT_FALSE(std::isnan(c.value)) << how << " answered a question with no one value: " << c.question;
  const std::optional<double> v = output_value(a, c.target);
  ASSERT_TRUE(v.has_value()) << how << ": " << c.question;
  EXPECT_NEAR(*v, c.value, 1e-9 * std::fmax(1.0, std::fabs(c.value))) << how << ": " << c.question;
}

TEST(NumberNotation, AnsweredRightOrTheValueLeftOut) {
  const Model& model = geometry_model();
  for (const NotationCase& c : CASES) {
    const AskResult r = ask_question(model, c.question);
    if (r.outcome == SOLVED) {
      ASSERT_TRUE(r.answer.has_value()) << c.question;
      expect_right_answer(c, *r.answer, r.capability.value_or(""), "solved");
      continue;
    }
    EXPECT_FALSE(c.read && !std::isnan(c.value)) << "not answered: " << c.question << "\n" << r.message;
    if (!r.capability) continue;
    // The form the reading prefills: one press of Compute.
    if (*r.capability == c.capability && !c.read) {
      for (const auto& [symbol, value] : r.inputs) EXPECT_NE(symbol, c.input) << c.question;
      bool named = false;
      for (const std::string& need : r.needs.value_or(std::vector<std::string>{})) named = named || need == c.input;
      EXPECT_TRUE(named) << "needs no " << c.input << ": " << c.question << "\n" << r.message;
    }
    const Answer prefilled = solve(model, *r.capability, r.inputs, r.request_target);
    if (prefilled.outcome == SOLVED) expect_right_answer(c, prefilled, *r.capability, "prefilled form");
  }
}

// The reasons a number is not read, as the message gives them: the notation as stated, and why.
TEST(NumberNotation, TheMessageNamesWhatWasNotRead) {
  struct Case {
    const char* question;
    const char* message;
  };
  const Model& model = geometry_model();
  for (const Case& c : {
           Case{"area of a circle of radius 3!", "stated but not read: 3! (the '!' after 3 is not read)"},
           Case{"area of a circle of radius 3zq", "stated but not read: 3zq ('zq' is not a word this reader knows)"},
           Case{"area of a circle of radius 3+1", "stated but not read: 3+1 (a sum, which this reader does not work out"},
           Case{"area of a circle of radius 10**2", "stated but not read: 10**2 (a power, which this reader"},
           Case{"area of a circle with radius less than 2",
                "stated but not read: less than 2 ('less than' gives a bound or a change, not one value)"},
           Case{"area of a circle with radius between 2 and 3",
                "stated but not read: between 2 and 3 (two values, a range or a choice, not one value)"},
           Case{"area of a circle with radius not 5 but 6",
                "stated but not read: 5, 6 (the question takes a value back ('not 5'); write the value meant)"},
           Case{"volume of a cylinder with radius 4 \u2014 no wait, 5 and height 2",
                "stated but not read: 4, 5, 2 (the question takes a value back ('no wait')"},
           Case{"area of a circle with radius \u221a-4", "stated but not read: \u221a-4 (a root of a negative number)"},
           Case{"area of a circle with radius 1.5\u00b2", "stated but not read: 1.5\u00b2 (a power this reader does"},
           Case{"area of a circle with radius 30\u00b075\u2032",
                "stated but not read: 30\u00b075\u2032 (degrees, minutes and seconds that make no one angle"},
       }) {
    const AskResult r = ask_question(model, c.question);
    EXPECT_NE(r.outcome, SOLVED) << c.question;
    EXPECT_NE(r.message.find(c.message), std::string::npos) << c.question << "\n" << r.message;
  }
}

// Numbers in a formula, a list or an interval stay the formula's: the rule for numbers leaves
// them as the readers of equations, points and intervals read them.
TEST(NumberNotation, FormulasListsAndIntervalsStayRead) {
  struct Case {
    const char* question;
    const char* capability;
    const char* target;
    double value;
  };
  const Model& model = geometry_model();
  // Values worked out with CPython 3.12 (math): the arc length (2ax sqrt(1 + (2ax)^2) +
  // asinh(2ax)) / 4a from 0 to 4, the distance sqrt(5), the diagonal sqrt(4 + 9 + 36).
  for (const Case& c : {
           Case{"Where do the lines y = 3x - 2 and y = -x + 6 intersect?", "line_intersection", "x", 2.0},
           Case{"What is the slope of the curve y = x^3 - 2x^2 + 1 at x = 3?", "curvature_of_graph", "slope", 15.0},
           Case{"parabola y = 0.25x^2 arc length from 0 to 4", "parabola_arc_length", "length", 5.91577143017839},
           Case{"Hausdorff distance between 0 0, 1 0, 2 0 and 0 2, 2 2", "hausdorff_distance", "distance",
                2.23606797749979},
           Case{"How long is the diagonal running corner to corner through a 2 by 3 by 6 block?", "cuboid_measures",
                "space_diagonal", 7.0},
       }) {
    const AskResult r = ask_question(model, c.question);
    ASSERT_EQ(r.outcome, SOLVED) << c.question << "\n" << r.message;
    ASSERT_TRUE(r.answer.has_value());
    const std::optional<double> v = output_value(*r.answer, c.target);
    ASSERT_TRUE(v.has_value()) << c.question;
    EXPECT_NEAR(*v, c.value, 1e-9 * std::fmax(1.0, std::fabs(c.value))) << c.question;
  }
}

}  // namespace
}  // namespace ov
