// The window's ask action on values written with words around them (the reader's table,
// tests/reader/data/around_numbers.jsonl): the form it fills is the one the page shows, and
// one press of Compute on it either answers the question's value or is not sent for an empty
// row. A value the reader does not read is in no field, and the reading asks for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/desktop/asked_form.h"
#include "tests/reader/around_numbers_table.h"

namespace ov {
namespace {

TEST(AskAroundNumbers, TheFormComputesTheQuestionsValueOrWaitsForIt) {
  const std::vector<test::AroundNumberRow> rows =
      test::read_around_numbers(std::string(OV_TEST_DATA_DIR) + "/../../reader/data/around_numbers.jsonl");
  ASSERT_FALSE(rows.empty());
  for (const test::AroundNumberRow& c : rows)
    test::expect_form_answers_or_waits({c.question, c.capability, c.target, c.input, c.value, c.read});
}

}  // namespace
}  // namespace ov
