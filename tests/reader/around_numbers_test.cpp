// Values written with words around them, asked through ask_question (the table:
// tests/reader/data/around_numbers.jsonl, made by gen_around_numbers.py there, the answers
// worked out in Python): units of every kind and spelling, multipliers glued and spaced, words
// no one taught the reader (made up, and real units it does not know), numbers in words, and
// values stated relative to others. A question is answered right, or the value its words write
// stays out of the form, the message names what was not read, and one press of Compute on the
// form answers nothing else.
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
#include "tests/reader/around_numbers_table.h"

namespace ov {
namespace {

using Row = test::AroundNumberRow;

std::vector<Row> read_table() { return test::read_around_numbers(std::string(OV_TEST_DATA_DIR) + "/around_numbers.jsonl"); }

std::optional<double> output_value(const Answer& a, const std::string& symbol) {
  for (const OutputValue& v : a.values)
    if (v.symbol == symbol && v.value.is_number()) return v.value.as_double();
  return std::nullopt;
}

// An answer of the row's capability whose asked output has the row's value.
void expect_right_answer(const Row& row, const std::string& capability, const Answer& a, const char* how) {
  EXPECT_EQ(capability, row.capability) << how << ": " << row.question;
  ASSERT_TRUE(row.value.has_value()) << how << " answered a question with no one value: " << row.question;
  const std::optional<double> v = output_value(a, row.target);
  ASSERT_TRUE(v.has_value()) << how << ": " << row.question;
  EXPECT_NEAR(*v, *row.value, 1e-9 * std::fmax(1.0, std::fabs(*row.value))) << how << ": " << row.question;
}

TEST(AroundNumbers, AnsweredRightOrTheValueLeftOut) {
  const std::vector<Row> rows = read_table();
  ASSERT_FALSE(rows.empty());
  for (const Row& row : rows) {
    const AskResult r = ask_question(geometry_model(), row.question);
    if (r.outcome == SOLVED) {
      ASSERT_TRUE(r.answer.has_value()) << row.question;
      expect_right_answer(row, r.capability.value_or(""), *r.answer, "solved");
      continue;
    }
    EXPECT_FALSE(row.read && row.value) << "not answered: " << row.question << "\n" << r.message;
    if (row.said) {
      EXPECT_NE(r.message.find(*row.said), std::string::npos) << row.question << "\n" << r.message;
    }
    if (!r.capability) continue;
    if (*r.capability == row.capability && !row.read) {
      for (const auto& [symbol, value] : r.inputs) EXPECT_NE(symbol, row.input) << row.question;
      const std::vector<std::string> needs = r.needs.value_or(std::vector<std::string>{});
      EXPECT_NE(std::find(needs.begin(), needs.end(), row.input), needs.end())
          << "needs no " << row.input << ": " << row.question << "\n" << r.message;
    }
    // The form the reading prefills: one press of Compute.
    const Answer prefilled = solve(geometry_model(), *r.capability, r.inputs, r.request_target);
    if (prefilled.outcome == SOLVED) {
      expect_right_answer(row, *r.capability, prefilled, "prefilled form");
    }
  }
}

// The reading as one capability (a reading the user picks over the reader's own) reads the
// numbers as the whole reading does: a value left unread there is left out here too, and the
// values it reads compute the question's answer.
TEST(AroundNumbers, AReadingAsOneCapabilityReadsTheSameNumbers) {
  for (const Row& row : read_table()) {
    const std::optional<CapabilityReading> read = read_question_as(geometry_model(), row.question, row.capability);
    ASSERT_TRUE(read.has_value()) << row.question;
    if (!row.read)
      for (const auto& [symbol, value] : read->inputs) EXPECT_NE(symbol, row.input) << row.question;
    const Answer computed = solve(geometry_model(), row.capability, read->inputs, std::nullopt);
    if (computed.outcome == SOLVED) {
      expect_right_answer(row, row.capability, computed, "read as its capability");
    }
  }
}

// The same value written every way the reader reads it reaches the form as one value: a
// latitude and longitude with their compass points, degrees with minutes and seconds, a turn's
// share, a multiplier, a relation to another value.
TEST(AroundNumbers, ReadValuesReachTheFormAsTheyAre) {
  struct Case {
    const char* question;
    const char* inputs;  // the request's inputs, as compact JSON
  };
  for (const Case& c : {
           Case{"initial bearing from 51\u00b0 30' N, 0\u00b0 6' W to 40\u00b0 15' S, 3\u00b0 45' E",
                R"({"lat1":51.5,"lon1":-0.1,"lat2":-40.25,"lon2":3.75})"},
           Case{"Rotate (3, 4) by 12\u00b0 30\u2032 about the origin. What is the new x?",
                R"({"px":3.0,"py":4.0,"angle":12.5})"},
           Case{"Rotate (3, 4) by a quarter of a turn about the origin. What is the new x?",
                R"({"px":3.0,"py":4.0,"angle":90.0})"},
           Case{"What is the area of a circle of radius 2.5K?", R"({"radius":2500.0})"},
           Case{"A cylinder's radius is a quarter of its height, and the height is 20: volume?",
                R"({"radius":5.0,"height":20.0})"},
       }) {
    const AskResult r = ask_question(geometry_model(), c.question);
    EXPECT_EQ(r.outcome, SOLVED) << c.question << "\n" << r.message;
    const Json j = ask_result_json(r);
    ASSERT_TRUE(j.find("request") != nullptr) << c.question;
    EXPECT_EQ(json_write(*j.find("request")->find("inputs")), c.inputs) << c.question;
  }
}

}  // namespace
}  // namespace ov
