// Every result of the capabilities with more than one, named by its plain and its compound
// names before, between and after the values, with marks beside the name (tests/reader/data/
// asked_results.jsonl, made by gen_asked_results.py there, the answers worked out in Python):
// an answer's headline is the result the question names, and a question left unanswered fills
// a form whose Compute shows that result or nothing, never another one.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "engine/engine.h"
#include "geometry/geometry_model.h"
#include "reader/ask.h"
#include "tests/reader/asked_objects_table.h"

namespace ov {
namespace {

using Row = test::AskedObjectRow;

bool close(double x, double y) { return x == y || std::fabs(x - y) <= 1e-9 * std::fmax(1.0, std::fabs(y)); }

// The answer shows the row's result as its headline, with the row's value.
bool shows_row(const Row& row, const std::string& key, const Answer& a) {
  if (!row.value || key != row.capability.value_or("") || a.solved_for.value_or("") != row.target.value_or(""))
    return false;
  for (const OutputValue& v : a.values)
    if (v.symbol == *row.target && v.value.is_number()) return close(v.value.as_double(), *row.value);
  return false;
}

TEST(AskedResults, TheHeadlineIsTheNamedResultOrNothingIsShown) {
  const std::vector<Row> rows = test::read_asked_objects(std::string(OV_TEST_DATA_DIR) + "/asked_results.jsonl");
  ASSERT_FALSE(rows.empty());
  for (const Row& row : rows) {
    const AskResult r = ask_question(geometry_model(), row.question);
    if (r.outcome == SOLVED) {
      ASSERT_TRUE(r.capability && r.answer) << row.question;
      EXPECT_TRUE(shows_row(row, *r.capability, *r.answer)) << row.question << "\n" << json_write(ask_result_json(r));
      continue;
    }
    EXPECT_FALSE(row.must) << row.question << "\n" << r.message;
    if (!r.capability) continue;
    // One press of Compute on the form as the question filled it, its target as the form's.
    const Answer pressed = solve(geometry_model(), *r.capability, r.inputs, r.target);
    if (pressed.outcome == SOLVED)
      EXPECT_TRUE(shows_row(row, *r.capability, pressed)) << row.question << "\n" << json_write(ask_result_json(r));
  }
}

// A result named and not given is not answered, and the message names the words.
TEST(AskedResults, ASumNotGivenIsNamedInTheMessage) {
  struct Case {
    const char* question;
    const char* words;
  };
  for (const Case& c : {Case{"sum of exterior angles of a 9 sided polygon", "'sum of exterior angles'"},
                        Case{"exterior angle sum of a regular polygon with 12 sides", "'exterior angle sum'"},
                        Case{"🙂 the sum of all the exterior angles of a 20-gon pls", "'sum of all the exterior angles'"},
                        // A count of things the capability does not count, or counts two of.
                        Case{"number of vertices of a cylinder with radius 3 and height 7", "'number of vertices'"},
                        Case{"cylinder radius 3 height 7, edges count?", "'edges count'"},
                        Case{"Delaunay triangulation of (0, 0), (5, 0), (6, 4), (1, 5), (2, 2): number of vertices",
                             "'number of vertices'"}}) {
    const AskResult r = ask_question(geometry_model(), c.question);
    EXPECT_NE(r.outcome, SOLVED) << c.question;
    EXPECT_NE(r.message.find(c.words), std::string::npos) << c.question << "\n" << r.message;
  }
}

}  // namespace
}  // namespace ov
