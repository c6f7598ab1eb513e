// Boundary cases written exactly (the table: tests/reader/data/exact_values.jsonl, made by
// gen_exact_values.py there, the decisions worked out on Python's fractions): a tangent line
// of a circle whose radius is a root, a right triangle with fractional sides, a point on an
// edge at a fractional coordinate, a tie as written, beside the same figures moved just off
// the boundary. Each request is solved as ov-solve solves it, and each question asked as the
// ask box asks it: the answer is the one the values written give, or, where no exact algebra
// decides on a root, a refusal that names it; and the form the question prefills computes the
// same answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "engine/engine.h"
#include "geometry/geometry_model.h"
#include "reader/ask.h"
#include "tests/reader/exact_values_table.h"

namespace ov {
namespace {

using Row = test::ExactValuesRow;

std::vector<Row> read_table() { return test::read_exact_values(std::string(OV_TEST_DATA_DIR) + "/exact_values.jsonl"); }

std::optional<std::string> fault(const Row& row, const Answer& a) { return test::exact_values_fault(row, a); }

// Where the reader's request differs from the row's inputs: a number where the row has one, a
// text ("-25/6") where the row writes one.
std::optional<std::string> read_differently(const Row& row, const Json& inputs) {
  for (const auto& [symbol, want] : row.json.find("inputs")->members()) {
    const Json* got = inputs.find(symbol);
    const bool same = got != nullptr && (want.is_string() ? got->is_string() && got->as_string() == want.as_string()
                                                          : got->is_number() && got->as_double() == want.as_double());
    if (!same) return symbol + " is read as " + (got ? json_write(*got) : "nothing") + ", not " + json_write(want);
  }
  return std::nullopt;
}

TEST(ExactValues, RequestsAreDecidedOnTheValuesWritten) {
  const std::vector<Row> rows = read_table();
  ASSERT_GE(rows.size(), 100u);
  for (const Row& row : rows) {
    const Expected<Json, JsonError> answer = json_parse(solve_request(geometry_model(), row.request));
    ASSERT_TRUE(answer.has_value()) << row.request;
    Answer a;
    a.outcome = outcome_of_code(answer->find("outcome")->as_string()).value_or(INTERNAL_ERROR);
    a.message = answer->find("message")->as_string();
    if (const Json* values = answer->find("values"))
      for (const Json& v : values->items()) a.values.push_back({v.items()[0].as_string(), v.items()[1], ""});
    if (const std::optional<std::string> f = fault(row, a)) ADD_FAILURE() << row.request << " (" << row.form << "): " << *f;
  }
}

// The question asks what its row requests: the reader reads the values as written (a fraction,
// a root, the radius of a circle's equation), the answer is the row's, and the form it fills
// computes it again.
TEST(ExactValues, QuestionsAreDecidedOnTheValuesWritten) {
  size_t asked = 0;
  for (const Row& row : read_table()) {
    if (!row.question) continue;
    ++asked;
    const AskResult r = ask_question(geometry_model(), *row.question);
    ASSERT_EQ(r.capability.value_or(""), row.key) << *row.question << "\n" << r.message;
    if (row.read) {
      const Json j = ask_result_json(r);
      ASSERT_TRUE(j.find("request") != nullptr) << *row.question << "\n" << r.message;
      if (const std::optional<std::string> f = read_differently(row, *j.find("request")->find("inputs")))
        ADD_FAILURE() << *row.question << ": " << *f;
    }
    const Answer answer = r.answer ? *r.answer : error_answer(r.outcome, r.message);
    if (const std::optional<std::string> f = fault(row, answer)) ADD_FAILURE() << *row.question << ": " << *f;
    const Answer prefilled = solve(geometry_model(), row.key, r.inputs, r.request_target);
    if (const std::optional<std::string> f = fault(row, prefilled))
      ADD_FAILURE() << *row.question << ", computed from the form: " << *f;
  }
  EXPECT_GE(asked, 20u);
}

// The form and the request keep a value as the question writes it where no decimal writes it,
// and a decimal as the number it is.
TEST(ExactValues, TheRequestKeepsTheValuesWritten) {
  struct Case {
    const char* question;
    const char* inputs;  // the request's inputs, as compact JSON
  };
  for (const Case& c : {
           Case{"the circle x^2 + y^2 = 18 and the line y = 6 - x: how many points in common?",
                R"({"cx":0.0,"cy":0.0,"r":"√18","a":1.0,"b":1.0,"c":-6.0})"},
           Case{"the circle x^2 + y^2 = 16 and the line y = 6 - x: how many points in common?",
                R"({"cx":0.0,"cy":0.0,"r":4.0,"a":1.0,"b":1.0,"c":-6.0})"},
           Case{"is the triangle with sides 1/6, 1/8 and 5/24 acute, right or obtuse?",
                R"({"a":"1/6","b":0.125,"c":"5/24"})"},
           Case{"point (2/3, 2/3), triangle (0,0), (2,0), (0,1): inside, outside or on the boundary?",
                R"({"px":"2/3","py":"2/3","points":[0,0,2,0,0,1]})"},
           // A comma against a fraction in a bracket parts the pair, blanks or none.
           Case{"point (2/3,2/3), triangle (0,0), (2,0), (0,1): inside, outside or on the boundary?",
                R"({"px":"2/3","py":"2/3","points":[0,0,2,0,0,1]})"},
           Case{"point (1,1/3), triangle (0,0), (2,0), (0,1): inside, outside or on the boundary?",
                R"({"px":1.0,"py":"1/3","points":[0,0,2,0,0,1]})"},
           Case{"point (-1/3,5/2), triangle (0,0), (2,0), (0,1): inside, outside or on the boundary?",
                R"({"px":"-1/3","py":2.5,"points":[0,0,2,0,0,1]})"},
           Case{"What is the volume of a sphere with radius 4√2?", R"({"radius":"√32"})"},
           Case{"What is the volume of a sphere with radius the square root of 7?", R"({"radius":"√7"})"},
           Case{"What is the volume of a sphere with radius √(1/2)?", R"x({"radius":"√(1/2)"})x"},
           Case{"What is the volume of a sphere with radius √(9/4)?", R"({"radius":1.5})"},
           Case{"tangent length from (4/3, 4/3) to the circle (x-1)^2 + (y-1)^2 = 2/9",
                R"x({"cx":1.0,"cy":1.0,"r":"√(2/9)","px":"4/3","py":"4/3"})x"},
           Case{"the circle x^2 + y^2 - 2x - 4y = 3 and the line y = x + 5: how many points in common?",
                R"({"cx":1.0,"cy":2.0,"r":"√8","a":-1.0,"b":1.0,"c":-5.0})"},
       }) {
    const AskResult r = ask_question(geometry_model(), c.question);
    const Json j = ask_result_json(r);
    ASSERT_TRUE(j.find("request") != nullptr) << c.question;
    EXPECT_EQ(json_write(*j.find("request")->find("inputs")), c.inputs) << c.question;
  }
}

}  // namespace
}  // namespace ov
