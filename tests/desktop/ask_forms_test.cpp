// The ask action on questions a form may be left for (the reader's table, tests/reader/data/
// form_agreement.jsonl, answers worked out in Python): the form the window fills from the
// reading, computed as the window computes it, leads with the question's named result at its
// value, or computes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tests/desktop/asked_form.h"
#include "tests/reader/asked_objects_table.h"

namespace ov {
namespace {

TEST(AskForms, TheFilledFormShowsTheNamedResultOrNothing) {
  static const ModelEntry geometry{"geometry", &geometry_model, ""};
  const std::vector<test::AskedObjectRow> rows =
      test::read_asked_objects(std::string(OV_TEST_DATA_DIR) + "/../../reader/data/form_agreement.jsonl");
  ASSERT_FALSE(rows.empty());
  for (const test::AskedObjectRow& row : rows) {
    ASSERT_TRUE(row.capability && row.target && row.value) << row.question;
    const std::variant<AskReading, NotRead> asked = run_ask(row.question);
    const AskReading* r = std::get_if<AskReading>(&asked);
    if (r == nullptr) continue;
    const InputForm form = test::filled_form(*r);
    if (!empty_required_inputs(form).empty()) {
      EXPECT_FALSE(r->answered) << row.question;
      continue;
    }
    const ComputeResult computed = run_compute(geometry, form).result;
    if (!computed.solved) continue;
    EXPECT_EQ(form.key, *row.capability) << row.question << " computes " << computed.name_line;
    ASSERT_FALSE(computed.rows.empty()) << row.question;
    EXPECT_EQ(computed.rows[0].name, *row.target) << row.question << "\n" << r->message;
    const std::optional<double> v = test::shown_value(computed, *row.target);
    ASSERT_TRUE(v.has_value()) << row.question;
    EXPECT_LE(std::fabs(*v - *row.value), 1e-9 * std::fmax(1.0, std::fabs(*row.value))) << row.question;
  }
}

}  // namespace
}  // namespace ov
