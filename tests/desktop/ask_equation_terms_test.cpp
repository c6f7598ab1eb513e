// The ask action on questions with an equation written whole or with a term the reader does not
// read (the reader's table, tests/reader/data/equation_terms.jsonl, answers worked out in
// Python): a whole equation is answered and its form computes the answer; the form of an
// equation with such a term holds none of the equation's coefficients, so Compute waits for
// them rather than answer another equation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tests/desktop/asked_form.h"
#include "tests/reader/equation_terms_table.h"

namespace ov {
namespace {

using Row = test::EquationTermRow;

std::vector<Row> read_table() {
  return test::read_equation_terms(std::string(OV_TEST_DATA_DIR) + "/../../reader/data/equation_terms.jsonl");
}

TEST(AskEquationTerms, TheFormHoldsOnlyAnEquationReadWhole) {
  const std::vector<Row> rows = read_table();
  ASSERT_FALSE(rows.empty());
  for (const Row& row : rows) {
    const std::variant<AskReading, NotRead> asked = run_ask(row.question);
    const AskReading* r = std::get_if<AskReading>(&asked);
    if (r == nullptr) {
      EXPECT_FALSE(row.must) << row.question;
      continue;
    }
    EXPECT_EQ(r->answered, row.must) << row.question << "\n" << r->message;
    if (r->capability.key != row.capability) {
      EXPECT_FALSE(row.must) << row.question;
      continue;
    }
    if (!row.must) {
      for (const AskReadInput& in : r->inputs)
        EXPECT_TRUE(std::find(row.coefficients.begin(), row.coefficients.end(), in.name) == row.coefficients.end())
            << row.question << ": " << in.name << " = " << in.value;
      continue;
    }
    test::expect_form_computes(*r, row.question, row.target, row.value, row.text);
  }
}

}  // namespace
}  // namespace ov
