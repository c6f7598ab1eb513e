// Questions whose values belong to one object and one asked quantity (tests/reader/data/
// asked_objects.jsonl, made by gen_asked_objects.py there, the answers worked out in Python):
// several of an object, a part of it, two objects, a composite figure or a remainder, a result
// no capability of the object gives, a result picked from many or its other part, a cone
// written with two radii, circle equations, directed distances, the nearest point and a point
// asked; lists of points and one item of a result (asked_points.jsonl, gen_asked_points.py).
// Each question is answered right, or fills a form that one press of Compute cannot
// turn into another question's answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "tests/reader/asked_objects_table.h"
#include "engine/engine.h"
#include "geometry/geometry_model.h"
#include "reader/ask.h"

namespace ov {
namespace {

using Row = test::AskedObjectRow;

// Each object a message says this capability does not cover ("'cone', which this capability
// does not compute"), as often as the message says it.
std::vector<std::string> uncovered_objects(const std::string& message) {
  static const std::string tail = "', which this capability does not ";
  std::vector<std::string> out;
  for (size_t end = message.find(tail); end != std::string::npos; end = message.find(tail, end + 1)) {
    const size_t begin = message.rfind('\'', end - 1);
    if (begin != std::string::npos) out.push_back(message.substr(begin + 1, end - begin - 1));
  }
  return out;
}

std::vector<Row> read_table(const std::string& name) { return test::read_asked_objects(std::string(OV_TEST_DATA_DIR) + "/" + name); }

std::optional<double> output_value(const Answer& a, const std::string& symbol) {
  for (const OutputValue& v : a.values)
    if (v.symbol == symbol && v.value.is_number()) return v.value.as_double();
  return std::nullopt;
}

bool close(double x, double y) { return x == y || std::fabs(x - y) <= 1e-9 * std::fmax(1.0, std::fabs(y)); }

// The symbol of the point's coordinate on `axis` (0, 1, 2) beside the asked x one: "x" gives
// "y" and "z", "x1" gives "y1".
std::string coordinate_symbol(std::string x_symbol, size_t axis) {
  const size_t at = x_symbol.find('x');
  if (at != std::string::npos) x_symbol[at] = static_cast<char>('x' + axis);
  return x_symbol;
}

// A solved answer of the row's capability whose asked output has the row's value.
bool answers_row(const Row& row, const std::string& key, const Answer& a) {
  if (!row.value || !row.capability || !row.target || key != *row.capability) return false;
  const std::optional<double> v = output_value(a, *row.target);
  return v && close(*v, *row.value);
}

void expect_right_answer_or_a_form_that_computes_no_other(const std::string& table) {
  const std::vector<Row> rows = read_table(table);
  ASSERT_FALSE(rows.empty()) << table;
  for (const Row& row : rows) {
    const AskResult r = ask_question(geometry_model(), row.question);
    if (r.outcome == SOLVED) {
      ASSERT_TRUE(r.capability && r.answer) << row.question;
      EXPECT_TRUE(answers_row(row, *r.capability, *r.answer)) << row.question << "\n" << json_write(ask_result_json(r));
      if (row.target) EXPECT_EQ(r.answer->solved_for.value_or(""), *row.target) << row.question;
      // A point asked is shown from its x, and the answer gives every coordinate of it.
      for (size_t axis = 0; axis < row.point.size(); ++axis) {
        const std::optional<double> v = output_value(*r.answer, coordinate_symbol(*row.target, axis));
        EXPECT_TRUE(v && close(*v, row.point[axis])) << row.question << " axis " << axis;
      }
      continue;
    }
    EXPECT_FALSE(row.must) << row.question << "\n" << json_write(ask_result_json(r));
    EXPECT_TRUE(r.message.ends_with(".")) << row.question;
    // Each reason is said once: no object is named twice as one the capability does not cover.
    std::vector<std::string> objects = uncovered_objects(r.message);
    std::sort(objects.begin(), objects.end());
    EXPECT_TRUE(std::adjacent_find(objects.begin(), objects.end()) == objects.end()) << row.question << "\n" << r.message;
    if (row.form) EXPECT_EQ(r.capability.value_or(""), *row.form) << row.question;
    if (!r.capability) continue;
    // One press of Compute on the form as the question filled it.
    const Answer pressed = solve(geometry_model(), *r.capability, r.inputs, r.request_target);
    if (pressed.outcome == SOLVED)
      EXPECT_TRUE(answers_row(row, *r.capability, pressed)) << row.question << "\n" << json_write(ask_result_json(r));
  }
}

TEST(AskedObjects, RightAnswerOrAFormThatComputesNoOtherAnswer) {
  expect_right_answer_or_a_form_that_computes_no_other("asked_objects.jsonl");
}

// A list of points with the asked words before, after or around it, and one item of a result
// asked (the angle at a labelled vertex, a coordinate of a centre, the largest angle).
TEST(AskedObjects, PointListsAndOneItemOfAResult) {
  expect_right_answer_or_a_form_that_computes_no_other("asked_points.jsonl");
}

}  // namespace
}  // namespace ov
