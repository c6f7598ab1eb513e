// Questions to the capabilities that take two values of one kind (tests/reader/data/
// value_roles.jsonl, made by gen_value_roles.py there, the answers worked out in Python): a
// point and an axis, a point and a direction, a point and a centre, a start and a destination,
// a point and a segment's ends, in both orders. Where the words before each value give it its
// role, the question is answered with the values in those roles or left with them there;
// where no word tells the values apart, it is never answered and neither value reaches the
// form, also when the question is read as that capability alone. An equation followed by a
// dash and words reads as written before the dash; real minus signs stay minus signs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "engine/engine.h"
#include "geometry/geometry_model.h"
#include "reader/ask.h"
#include "tests/reader/value_roles_table.h"

namespace ov {
namespace {

using Row = test::ValueRoleRow;

std::vector<Row> read_table() { return test::read_value_roles(std::string(OV_TEST_DATA_DIR) + "/value_roles.jsonl"); }

bool close(double x, double y) { return x == y || std::fabs(x - y) <= 1e-9 * std::fmax(1.0, std::fabs(y)); }

// The numbers of a read value: a coordinate's one, a point's or a direction's list.
std::optional<std::vector<double>> numbers_of(const InputValue& v) {
  if (v.is_integer()) return std::vector<double>{static_cast<double>(v.integer)};
  if (v.is_float()) return std::vector<double>{v.number};
  if (!v.is_json() || !v.json.is_array()) return std::nullopt;
  std::vector<double> out;
  for (const Json& x : v.json.items()) {
    if (!x.is_number()) return std::nullopt;
    out.push_back(x.as_double());
  }
  return out;
}

// Every read input of the row's right roles holds the value of that role: no value read in
// another value's role. Returns the first that does not, or an empty text.
std::string misplaced(const Row& row, const InputList& inputs) {
  for (const auto& [symbol, value] : inputs)
    for (const auto& [role, numbers] : row.inputs) {
      if (role != symbol) continue;
      const std::optional<std::vector<double>> read = numbers_of(value);
      if (!read || read->size() != numbers.size() || !std::equal(read->begin(), read->end(), numbers.begin(), close))
        return symbol;
    }
  return {};
}

TEST(ValueRoles, AnsweredInTheirRolesOrRefused) {
  const std::vector<Row> rows = read_table();
  ASSERT_FALSE(rows.empty());
  for (const Row& row : rows) {
    const AskResult r = ask_question(geometry_model(), row.question);
    const std::string shown = json_write(ask_result_json(r));
    const bool solved = r.outcome == SOLVED;
    if (!row.roles) {
      EXPECT_FALSE(solved) << row.question << "\n" << shown;
      if (r.capability != row.capability) continue;
      for (const auto& [symbol, value] : r.inputs)
        EXPECT_TRUE(std::find(row.withheld.begin(), row.withheld.end(), symbol) == row.withheld.end())
            << row.question << ": " << symbol << "\n" << shown;
      continue;
    }
    if (row.must) EXPECT_TRUE(solved) << row.question << "\n" << shown;
    if (solved) {
      EXPECT_EQ(r.capability.value_or(""), row.capability) << row.question;
      ASSERT_TRUE(r.answer.has_value()) << row.question;
      EXPECT_TRUE(test::answers_row(row, *r.answer)) << row.question << "\n" << shown;
    }
    if (r.capability == row.capability) EXPECT_EQ(misplaced(row, r.inputs), "") << row.question << "\n" << shown;
  }
}

// The reading of one capability that the window offers ("Or read as") places the values as
// the whole reading does: in the roles their words give, or not at all.
TEST(ValueRoles, ReadAsTheCapabilityKeepsTheRoles) {
  for (const Row& row : read_table()) {
    const std::optional<CapabilityReading> r = read_question_as(geometry_model(), row.question, row.capability);
    if (!r) continue;
    if (row.roles) {
      EXPECT_EQ(misplaced(row, r->inputs), "") << row.question;
      continue;
    }
    for (const auto& [symbol, value] : r->inputs)
      EXPECT_TRUE(std::find(row.withheld.begin(), row.withheld.end(), symbol) == row.withheld.end())
          << row.question << ": " << symbol;
  }
}

}  // namespace
}  // namespace ov
