// The window's ask action on values written in many notations (the reader's table,
// tests/reader/number_notation_cases.h): the form it fills is the one the page shows, and one
// press of Compute on it either answers the question's value or is not sent for an empty row.
// A value the reader does not read is in no field, and the reading asks for it.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/decimal.h"
#include "desktop/internal/ask_action.h"
#include "desktop/internal/compute.h"
#include "desktop/internal/data.h"
#include "geometry/geometry_model.h"
#include "tests/reader/number_notation_cases.h"

namespace ov {
namespace {

using notation::CASES;
using notation::NotationCase;

const ModelEntry kGeometry{"geometry", &geometry_model, ""};

// The capability's form holding what the reading read and nothing else, as the page fills it.
InputForm filled_form(const AskReading& r) {
  InputForm form = *build_input_form(r.capability.key);
  for (InputRow& row : form.rows) {
    row.value.clear();
    for (const AskReadInput& in : r.inputs) {
      if (in.name != row.symbol) continue;
      row.value = in.value;
      if (row.has_unit_box()) row.unit = in.unit;
    }
  }
  return form;
}

std::optional<double> shown_value(const ComputeResult& result, const std::string& symbol) {
  for (const ResultRow& row : result.rows)
    if (row.name == symbol) return read_decimal_double(row.full_text);
  return std::nullopt;
}

TEST(AskNotation, TheFormComputesTheQuestionsValueOrWaitsForIt) {
  for (const NotationCase& c : CASES) {
    const auto result = run_ask(c.question);
    if (!std::holds_alternative<AskReading>(result)) {
      EXPECT_FALSE(c.read && !std::isnan(c.value)) << "not read: " << c.question;
      continue;
    }
    const AskReading& r = std::get<AskReading>(result);
    // A read value out of the capability's range is answered too: Compute shows the refusal.
    if (c.read && !std::isnan(c.value)) EXPECT_TRUE(r.answered) << c.question << "\n" << r.message;
    if (!c.read) EXPECT_FALSE(r.answered) << c.question << "\n" << r.message;
    if (r.capability.key != c.capability) {
      EXPECT_FALSE(r.answered) << c.question;
      continue;
    }
    if (!c.read) {
      for (const AskReadInput& in : r.inputs) EXPECT_NE(in.name, c.input) << c.question << ": " << in.value;
      bool asked = false;
      for (const std::string& need : r.needs) asked = asked || need == c.input;
      EXPECT_TRUE(asked) << "needs no " << c.input << ": " << c.question << "\n" << r.message;
    }
    const InputForm form = filled_form(r);
    if (!empty_required_inputs(form).empty()) continue;  // Compute waits for the empty row
    const ComputeResult computed = run_compute(kGeometry, form).result;
    if (!computed.solved) continue;
    ASSERT_FALSE(std::isnan(c.value)) << "Compute answered a question with no one value: " << c.question;
    const std::optional<double> v = shown_value(computed, c.target);
    ASSERT_TRUE(v.has_value()) << c.question;
    EXPECT_NEAR(*v, c.value, 1e-9 * std::fmax(1.0, std::fabs(c.value))) << c.question;
  }
}

}  // namespace
}  // namespace ov
