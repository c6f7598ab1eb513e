// Every result of the capabilities with more than one, named by its plain and its compound
// names before, between and after the values, with marks beside the name (tests/reader/data/
// asked_results.jsonl, made by gen_asked_results.py there, the answers worked out in Python),
// and the results named by a letter of the figure (letter_rows.jsonl): an answer's headline is
// the result the question names, and a question left unanswered fills a form whose Compute
// shows that result or nothing, never another one.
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

// Each row of the table is answered with its result and value, or left unanswered with a form
// whose Compute shows that result or nothing; a row that says why it is left unanswered asks
// for the values (NEEDS_INPUT) with those words in the message.
void expect_named_result_or_nothing(const std::string& table) {
  const std::vector<Row> rows = test::read_asked_objects(std::string(OV_TEST_DATA_DIR) + "/" + table);
  ASSERT_FALSE(rows.empty());
  for (const Row& row : rows) {
    const AskResult r = ask_question(geometry_model(), row.question);
    if (r.outcome == SOLVED) {
      ASSERT_TRUE(r.capability && r.answer) << row.question;
      EXPECT_TRUE(shows_row(row, *r.capability, *r.answer)) << row.question << "\n" << json_write(ask_result_json(r));
      continue;
    }
    EXPECT_FALSE(row.must) << row.question << "\n" << r.message;
    if (row.says) {
      EXPECT_EQ(r.outcome, NEEDS_INPUT) << row.question << "\n" << r.message;
      EXPECT_NE(r.message.find(*row.says), std::string::npos) << row.question << "\n" << r.message;
    }
    if (!r.capability) continue;
    // One press of Compute on the form as the question filled it, its target as the form's.
    const Answer pressed = solve(geometry_model(), *r.capability, r.inputs, r.target);
    if (pressed.outcome == SOLVED)
      EXPECT_TRUE(shows_row(row, *r.capability, pressed)) << row.question << "\n" << json_write(ask_result_json(r));
  }
}

TEST(AskedResults, TheHeadlineIsTheNamedResultOrNothingIsShown) { expect_named_result_or_nothing("asked_results.jsonl"); }

// The letter of a vertex or a side names the result asked and labels no value: every median,
// altitude, bisector, angle and barycentric weight by each way of writing its letter, before
// and after the values in any order (letter_rows.jsonl, made by gen_letter_rows.py). A value
// with "or" and a word that is no number beside it ("radius for or five") is not one value:
// never answered, and the message names the words; "5 or so" is read as written.
TEST(AskedResults, ALetterNamesTheResultAndAnAlternativeStatesNoValue) {
  expect_named_result_or_nothing("letter_rows.jsonl");
}

// A letter that picks the asked member (the median through C, the altitude to side c, the weight
// for B, the angle at A) labels no value, whatever word stands before it and whatever mark or
// word after it, with the values stated before or after it (picked_members.jsonl, made by
// gen_picked_members.py): the member it picks with its value, or nothing. A letter written with
// its own value ("c = 8", "a 9 b 5", "x = 2") still labels it.
TEST(AskedResults, ALetterPickingAMemberLabelsNoValue) { expect_named_result_or_nothing("picked_members.jsonl"); }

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
