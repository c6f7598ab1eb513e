// The page's form after an ask, as the window fills it (the read values in their rows, every
// other row empty, the asked result leading what Compute shows), and the check of a table row of questions through the window's ask action:
// the form computes the question's value, or waits for an empty row; a value the reader does
// not read is in no field, and the reading asks for it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <variant>

#include "base/decimal.h"
#include "desktop/internal/ask_action.h"
#include "desktop/internal/compute.h"
#include "desktop/internal/data.h"
#include "geometry/geometry_model.h"

namespace ov::test {

inline InputForm filled_form(const AskReading& r) {
  InputForm form = *build_input_form(r.capability.key);
  form.asked = r.asked;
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

inline std::optional<double> shown_value(const ComputeResult& result, const std::string& symbol) {
  for (const ResultRow& row : result.rows)
    if (row.name == symbol) return read_decimal_double(row.full_text);
  return std::nullopt;
}

// The form of an answered reading computes the question's answer: the asked result `target`
// shows `value`, or the name `text` ("hyperbola").
inline void expect_form_computes(const AskReading& r, const std::string& question, const std::string& target,
                                 const std::optional<double>& value, const std::optional<std::string>& text) {
  static const ModelEntry geometry{"geometry", &geometry_model, ""};
  const InputForm form = filled_form(r);
  ASSERT_TRUE(empty_required_inputs(form).empty()) << question;
  const ComputeResult computed = run_compute(geometry, form).result;
  ASSERT_TRUE(computed.solved) << question;
  const auto shown = std::find_if(computed.rows.begin(), computed.rows.end(),
                                  [&](const ResultRow& result) { return result.name == target; });
  ASSERT_NE(shown, computed.rows.end()) << question;
  if (text) {
    EXPECT_EQ(shown->full_text, *text) << question;
    return;
  }
  const std::optional<double> v = shown_value(computed, target);
  ASSERT_TRUE(v.has_value() && value.has_value()) << question;
  EXPECT_NEAR(*v, *value, 1e-9 * std::fmax(1.0, std::fabs(*value))) << question;
}

// One question of a table, asked as the window asks it. `value` is the asked output's value,
// none where the question writes no one value; `read` tells whether the reader reads what is
// written around the value of `input` (then, with a value, it answers at once).
struct AskedRow {
  std::string question;
  std::string capability;
  std::string target;
  std::string input;
  std::optional<double> value;
  bool read = false;
};

inline void expect_form_answers_or_waits(const AskedRow& c) {
  static const ModelEntry geometry{"geometry", &geometry_model, ""};
  const auto result = run_ask(c.question);
  if (!std::holds_alternative<AskReading>(result)) {
    EXPECT_FALSE(c.read && c.value) << "not read: " << c.question;
    return;
  }
  const AskReading& r = std::get<AskReading>(result);
  // A read value out of the capability's range is answered too: Compute shows the refusal.
  if (c.read && c.value) {
    EXPECT_TRUE(r.answered) << c.question << "\n" << r.message;
  }
  if (!c.read) {
    EXPECT_FALSE(r.answered) << c.question << "\n" << r.message;
  }
  if (r.capability.key != c.capability) {
    EXPECT_FALSE(r.answered) << c.question;
    return;
  }
  if (!c.read) {
    for (const AskReadInput& in : r.inputs) EXPECT_NE(in.name, c.input) << c.question << ": " << in.value;
    bool asked = false;
    for (const std::string& need : r.needs) asked = asked || need == c.input;
    EXPECT_TRUE(asked) << "needs no " << c.input << ": " << c.question << "\n" << r.message;
  }
  const InputForm form = filled_form(r);
  if (!empty_required_inputs(form).empty()) return;  // Compute waits for the empty row
  const ComputeResult computed = run_compute(geometry, form).result;
  if (!computed.solved) return;
  ASSERT_TRUE(c.value.has_value()) << "Compute answered a question with no one value: " << c.question;
  const std::optional<double> v = shown_value(computed, c.target);
  ASSERT_TRUE(v.has_value()) << c.question;
  EXPECT_NEAR(*v, *c.value, 1e-9 * std::fmax(1.0, std::fabs(*c.value))) << c.question;
}

}  // namespace ov::test
