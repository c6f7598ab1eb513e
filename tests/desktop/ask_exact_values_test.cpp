// The window's ask action on boundary cases written exactly (the reader's table,
// tests/reader/data/exact_values.jsonl, the decisions worked out on Python's fractions): the
// form the question fills holds each value as written ("-25/6" of the line 3x + 4y = 25/6, the
// radius 5/3 of a circle's equation), and one press of Compute on it gives the row's answer
// or its refusal, as ov-solve does on the row's request.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/decimal.h"
#include "tests/desktop/asked_form.h"
#include "tests/reader/exact_values_table.h"

namespace ov {
namespace {

// The answer the window shows: its outcome, its message and each result as a number where it
// reads as one, else as the name it shows ("parabola").
Answer shown_answer(const ComputeResult& computed) {
  Answer a;
  a.outcome = computed.outcome;
  a.message = computed.message;
  for (const ResultRow& row : computed.rows) {
    const std::optional<double> x = read_decimal_double(row.full_text);
    a.values.push_back({row.name, x ? Json::number(*x) : Json(row.full_text), row.unit});
  }
  return a;
}

// Whether a field's text writes the row's input: that text ("-25/6"), or a number of its value.
bool writes(const std::string& field, const Json& want) {
  if (want.is_string()) return field == want.as_string();
  const std::optional<double> x = read_decimal_double(field);
  return x && *x == want.as_double();
}

TEST(AskExactValues, TheFormHoldsTheValuesWrittenAndComputesTheirAnswer) {
  static const ModelEntry geometry{"geometry", &geometry_model, ""};
  size_t asked = 0;
  for (const test::ExactValuesRow& row :
       test::read_exact_values(std::string(OV_TEST_DATA_DIR) + "/../../reader/data/exact_values.jsonl")) {
    if (!row.question) continue;
    ++asked;
    const std::variant<AskReading, NotRead> result = run_ask(*row.question);
    const AskReading* r = std::get_if<AskReading>(&result);
    ASSERT_NE(r, nullptr) << *row.question;
    ASSERT_EQ(r->capability.key, row.key) << *row.question << "\n" << r->message;
    if (row.read)
      for (const auto& [symbol, want] : row.json.find("inputs")->members()) {
        bool found = false;
        for (const AskReadInput& in : r->inputs) found = found || (in.name == symbol && writes(in.value, want));
        EXPECT_TRUE(found) << *row.question << ": no field " << symbol << " = " << json_write(want);
      }
    const InputForm form = test::filled_form(*r);
    ASSERT_TRUE(empty_required_inputs(form).empty()) << *row.question;
    const ComputeResult computed = run_compute(geometry, form).result;
    if (const std::optional<std::string> f = test::exact_values_fault(row, shown_answer(computed)))
      ADD_FAILURE() << *row.question << ": " << *f;
  }
  EXPECT_GE(asked, 50u);
}

}  // namespace
}  // namespace ov
