// A question that names the result it asks for is still read whole (tests/reader/data/
// whole_question.jsonl, made by gen_whole_question.py there, the answers worked out in Python):
// the result asked of the object the values describe, by the question's own nouns, is answered;
// asked of another noun beside it or of a part of it, after two operations, as a number of what
// a capability only classifies (or as a class of what it measures), or a proof, an explanation
// or a comparison asked, it is not, and the message says why. Neither the form the question
// fills nor the reading the user picks ("Or read as") computes another answer.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "engine/engine.h"
#include "geometry/geometry_model.h"
#include "reader/ask.h"
#include "reader/internal/headline_check.h"
#include "reader/internal/marks.h"
#include "tests/reader/json_lines.h"

namespace ov {
namespace {

struct Row {
  std::string q;
  std::string family;
  std::optional<std::string> capability;
  std::optional<std::string> target;
  std::optional<double> value;
  std::optional<std::string> text;  // a class answered
  bool must = false;
  std::optional<std::string> says;  // what a refusal's message holds
  bool asks() const { return value || text; }
};

std::vector<Row> read_rows() {
  std::vector<Row> out;
  for (const Json& j : test::read_json_lines(std::string(OV_TEST_DATA_DIR) + "/whole_question.jsonl")) {
    Row r;
    r.q = j.find("q")->as_string();
    r.family = j.find("family")->as_string();
    if (const Json* c = j.find("capability"); c && c->is_string()) r.capability = c->as_string();
    if (const Json* t = j.find("target"); t && t->is_string()) r.target = t->as_string();
    if (const Json* v = j.find("value"); v && v->is_number()) r.value = v->as_double();
    if (const Json* t = j.find("text"); t && t->is_string()) r.text = t->as_string();
    if (const Json* s = j.find("says"); s && s->is_string()) r.says = s->as_string();
    r.must = j.find("must")->as_bool();
    out.push_back(std::move(r));
  }
  return out;
}

// Each row with its ask result, asked once for both tests.
struct Asked {
  Row row;
  AskResult result;
};
const std::vector<Asked>& asked_rows() {
  static const std::vector<Asked> asked = [] {
    std::vector<Asked> out;
    for (Row& row : read_rows()) {
      AskResult r = ask_question(geometry_model(), row.q);
      out.push_back({std::move(row), std::move(r)});
    }
    return out;
  }();
  return asked;
}

// The answer is the row's: its capability, led by its result, with its value or class.
bool shows_row(const Row& row, const std::string& key, const Answer& a) {
  if (!row.asks() || key != row.capability.value_or("") || a.solved_for.value_or("") != row.target.value_or(""))
    return false;
  for (const OutputValue& v : a.values) {
    if (v.symbol != *row.target) continue;
    if (row.text) return v.value.is_string() && v.value.as_string() == *row.text;
    if (!v.value.is_number()) return false;
    const double got = v.value.as_double();
    return std::fabs(got - *row.value) <= 1e-9 * std::fmax(1.0, std::fabs(*row.value));
  }
  return false;
}

// One press of Compute on a form: nothing, or the row's answer.
void expect_computes_row_or_nothing(const Row& row, const std::string& key, const InputList& inputs,
                                    const std::optional<std::string>& target, std::string_view path) {
  const Answer pressed = solve(geometry_model(), key, inputs, target);
  if (pressed.outcome == SOLVED)
    EXPECT_TRUE(shows_row(row, key, pressed)) << row.family << ": " << row.q << " (" << path << " of " << key
                                              << ") computes " << pressed.solved_for.value_or("");
}

TEST(WholeQuestion, TheResultOfTheObjectTheValuesDescribeOrNothing) {
  ASSERT_FALSE(asked_rows().empty());
  for (const auto& [row, r] : asked_rows()) {
    if (r.outcome == SOLVED) {
      ASSERT_TRUE(r.capability && r.answer) << row.q;
      EXPECT_TRUE(shows_row(row, *r.capability, *r.answer)) << row.family << ": " << row.q << "\n"
                                                            << json_write(ask_result_json(r));
      continue;
    }
    EXPECT_FALSE(row.must) << row.family << ": " << row.q << "\n" << r.message;
    // A proof, an explanation or a comparison is refused as one, whatever else the reading lacks.
    if (row.family == "noask") EXPECT_NE(r.message.find(*row.says), std::string::npos) << row.q << "\n" << r.message;
    if (!r.capability) continue;
    expect_computes_row_or_nothing(row, *r.capability, r.inputs, r.target, "the form");
    // The same capability picked over the reader's own reading.
    if (const std::optional<CapabilityReading> picked = read_question_as(geometry_model(), row.q, *r.capability))
      expect_computes_row_or_nothing(row, *r.capability, picked->inputs, picked->target, "the picked reading");
  }
}

// What the question asks besides the result's name refuses every result of the capability that
// reads it: the check alone, whatever result a reading would lead with.
TEST(WholeQuestion, TheCheckRefusesEveryResultWhereTheQuestionAsksNone) {
  for (const auto& [row, r] : asked_rows()) {
    if (row.asks() || !row.says) continue;
    if (!r.capability) continue;
    const Procedure* p = geometry_model().pack.find_procedure(*r.capability);
    ASSERT_NE(p, nullptr) << row.q;
    std::vector<Token> tokens = tokenize_question(row.q);
    drop_marks(tokens);
    for (const OutputSpec& o : p->outputs) {
      const HeadlineCheck check = check_headline(geometry_model().pack, *p, tokens, o.symbol);
      EXPECT_FALSE(check.passes) << row.family << ": " << row.q << " -> " << o.symbol;
      EXPECT_NE(check.misread.find(*row.says), std::string::npos)
          << row.family << ": " << row.q << " -> " << o.symbol << "\n"
          << check.misread;
    }
  }
}

}  // namespace
}  // namespace ov
