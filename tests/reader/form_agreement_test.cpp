// Questions a form may be left for (tests/reader/data/form_agreement.jsonl, made by
// gen_form_agreement.py there, the answers worked out in Python): a value said again in other
// words, a list with a stray word after it, a value given twice, a value changed later in the
// question, a result named beside marks or in compound words, one of two points by its place.
// Each is answered with the named result, or leaves a form whose one press of Compute shows
// that result right, or computes nothing: never another result, never the value before its
// change.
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

std::optional<double> output_value(const Answer& a, const std::string& symbol) {
  for (const OutputValue& v : a.values)
    if (v.symbol == symbol && v.value.is_number()) return v.value.as_double();
  return std::nullopt;
}

// The answer is of the row's capability, shows `shown` and that is the row's result and value.
void expect_named_result(const Row& row, const std::string& key, const Answer& a, const std::string& shown,
                         const std::string& context) {
  EXPECT_EQ(key, *row.capability) << context;
  EXPECT_EQ(shown, *row.target) << context;
  const std::optional<double> v = output_value(a, *row.target);
  ASSERT_TRUE(v.has_value()) << context;
  EXPECT_LE(std::fabs(*v - *row.value), 1e-9 * std::fmax(1.0, std::fabs(*row.value))) << context;
}

TEST(FormAgreement, NamedResultOrAFormThatShowsItOrNothing) {
  const std::vector<Row> rows = test::read_asked_objects(std::string(OV_TEST_DATA_DIR) + "/form_agreement.jsonl");
  ASSERT_FALSE(rows.empty());
  for (const Row& row : rows) {
    ASSERT_TRUE(row.capability && row.target && row.value) << row.question;
    const AskResult r = ask_question(geometry_model(), row.question);
    const std::string context = row.question + "\n" + json_write(ask_result_json(r));
    if (r.outcome == SOLVED) {
      ASSERT_TRUE(r.capability && r.answer) << context;
      expect_named_result(row, *r.capability, *r.answer, r.answer->solved_for.value_or(""), context);
      continue;
    }
    if (!r.capability) continue;
    // One press of Compute on the form as the question filled it: the window shows the read
    // target first, else the capability's first result.
    const Answer pressed = solve(geometry_model(), *r.capability, r.inputs, r.request_target);
    if (pressed.outcome != SOLVED) continue;
    expect_named_result(row, *r.capability, pressed, r.target.value_or(pressed.solved_for.value_or("")), context);
  }
}

}  // namespace
}  // namespace ov
