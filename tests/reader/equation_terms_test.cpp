// Questions of every capability that reads an equation (tests/reader/data/equation_terms.jsonl,
// made by gen_equation_terms.py there, the answers worked out in Python from the coefficients):
// an equation written whole is read right and answered; one with a term the reader does not
// read (a function, a power that is no whole number, a quotient, a product the capability takes
// no coefficient of), first, between or last, on either side, with a sign, a factor or in
// brackets, is never answered, fills none of the equation's inputs, and the message names the
// term.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/json.h"
#include "engine/engine.h"
#include "geometry/geometry_model.h"
#include "reader/ask.h"
#include "tests/reader/equation_terms_table.h"

namespace ov {
namespace {

using Row = test::EquationTermRow;

std::vector<Row> read_table() { return test::read_equation_terms(std::string(OV_TEST_DATA_DIR) + "/equation_terms.jsonl"); }

TEST(EquationTerms, ReadWholeOrNotAnsweredAndNamed) {
  const std::vector<Row> rows = read_table();
  ASSERT_FALSE(rows.empty());
  for (const Row& row : rows) {
    const AskResult r = ask_question(geometry_model(), row.question);
    const std::string shown = json_write(ask_result_json(r));
    if (row.must) {
      ASSERT_EQ(r.outcome, SOLVED) << row.question << "\n" << shown;
      EXPECT_EQ(r.capability.value_or(""), row.capability) << row.question;
      ASSERT_TRUE(r.answer.has_value()) << row.question;
      EXPECT_TRUE(test::answers_row(row, *r.answer)) << row.question << "\n" << shown;
      continue;
    }
    EXPECT_NE(r.outcome, SOLVED) << row.question << "\n" << shown;
    if (r.capability != row.capability) continue;
    // None of the equation's coefficients reaches the form, from the equation or from a part
    // of it read as loose numbers.
    for (const auto& [symbol, value] : r.inputs)
      EXPECT_TRUE(std::find(row.coefficients.begin(), row.coefficients.end(), symbol) == row.coefficients.end())
          << row.question << ": " << symbol << "\n" << shown;
    if (row.term) EXPECT_NE(r.message.find("stated but not read: "), std::string::npos) << row.question << "\n" << r.message;
    if (row.term) EXPECT_NE(r.message.find(*row.term), std::string::npos) << row.question << "\n" << r.message;
  }
}

}  // namespace
}  // namespace ov
