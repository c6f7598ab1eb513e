// The ask action on questions to capabilities that take two values of one kind, and on
// equations followed by a dash (the reader's table, tests/reader/data/value_roles.jsonl,
// answers worked out in Python): a question answered fills a form whose Compute gives the
// answer; one whose values no word tells apart fills none of them in, so Compute waits rather
// than compute them in each other's roles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tests/desktop/asked_form.h"
#include "tests/reader/value_roles_table.h"

namespace ov {
namespace {

using Row = test::ValueRoleRow;

std::vector<Row> read_table() {
  return test::read_value_roles(std::string(OV_TEST_DATA_DIR) + "/../../reader/data/value_roles.jsonl");
}

TEST(AskValueRoles, TheFormHoldsTheValuesInTheirRolesOrNone) {
  const std::vector<Row> rows = read_table();
  ASSERT_FALSE(rows.empty());
  for (const Row& row : rows) {
    const std::variant<AskReading, NotRead> asked = run_ask(row.question);
    const AskReading* r = std::get_if<AskReading>(&asked);
    if (r == nullptr) {
      EXPECT_FALSE(row.must) << row.question;
      continue;
    }
    if (row.must) EXPECT_TRUE(r->answered) << row.question << "\n" << r->message;
    if (!row.roles) EXPECT_FALSE(r->answered) << row.question << "\n" << r->message;
    if (r->capability.key != row.capability) {
      EXPECT_FALSE(r->answered) << row.question;
      continue;
    }
    if (!row.roles) {
      for (const AskReadInput& in : r->inputs)
        EXPECT_TRUE(std::find(row.withheld.begin(), row.withheld.end(), in.name) == row.withheld.end())
            << row.question << ": " << in.name << " = " << in.value;
      continue;
    }
    if (r->answered) test::expect_form_computes(*r, row.question, row.target, row.value, row.text);
  }
}

}  // namespace
}  // namespace ov
