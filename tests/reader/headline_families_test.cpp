// The results of the asked-results and asked-points tables and every point a capability gives,
// asked in the ways that once led an answer with another result (tests/reader/data/
// headline_families.jsonl, made by gen_headline_families.py there, the answers worked out in
// Python): punctuation beside the asked words, the result before the values, a point by its
// point's name, one item of a list, a side's letter, an equation first, a count, a compound
// name, an alternative where a value should be, the result's name before a mark and the values,
// and the plain questions answered today.
// Whatever the wording, an answer leads with the result the question names, with its value,
// or no answer is given and one press of Compute on the form shows that result or nothing.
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

std::optional<double> output_value(const Answer& a, const std::string& symbol) {
  for (const OutputValue& v : a.values)
    if (v.symbol == symbol && v.value.is_number()) return v.value.as_double();
  return std::nullopt;
}

// The answer leads with the row's result and has its value; a point asked has every coordinate
// of it, each in the output named as the x one is with its axis ("gx", "gy"; "x1", "y1").
bool shows_row(const Row& row, const std::string& key, const Answer& a) {
  if (!row.value || !row.target || key != row.capability.value_or("") || a.solved_for.value_or("") != *row.target)
    return false;
  const std::optional<double> v = output_value(a, *row.target);
  if (!v || !close(*v, *row.value)) return false;
  for (size_t axis = 0; axis < row.point.size(); ++axis) {
    std::string symbol = *row.target;
    const size_t x = symbol.find('x');
    if (x == std::string::npos) return false;
    symbol[x] = static_cast<char>('x' + axis);
    const std::optional<double> c = output_value(a, symbol);
    if (!c || !close(*c, row.point[axis])) return false;
  }
  return true;
}

TEST(HeadlineFamilies, TheNamedResultOrNothingWhateverTheWording) {
  const std::vector<Row> rows =
      test::read_asked_objects(std::string(OV_TEST_DATA_DIR) + "/headline_families.jsonl");
  ASSERT_FALSE(rows.empty());
  for (const Row& row : rows) {
    const AskResult r = ask_question(geometry_model(), row.question);
    if (r.outcome == SOLVED) {
      ASSERT_TRUE(r.capability && r.answer) << row.question;
      EXPECT_TRUE(shows_row(row, *r.capability, *r.answer))
          << row.family << ": " << row.question << "\n" << json_write(ask_result_json(r));
      continue;
    }
    EXPECT_FALSE(row.must) << row.family << ": " << row.question << "\n" << r.message;
    if (!r.capability) continue;
    // One press of Compute on the form as the question filled it, led by the form's target.
    const Answer pressed = solve(geometry_model(), *r.capability, r.inputs, r.target);
    if (pressed.outcome == SOLVED)
      EXPECT_TRUE(shows_row(row, *r.capability, pressed))
          << row.family << ": " << row.question << " (the form)\n" << json_write(ask_result_json(r));
  }
}

}  // namespace
}  // namespace ov
