// The headline check passes only what it can place (tests/reader/data/headline_placing.jsonl,
// made by gen_headline_placing.py there): every result of the capabilities with more than one,
// named before the object, between the object's name and its values and after them, with and
// without a mark beside the name, may lead and no other result may; a name the check cannot
// know lets no result lead; a letter that picks a member names that member, whatever stands
// around it; and values labelled by the names of the capability's inputs stay answered.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "geometry/geometry_model.h"
#include "reader/ask.h"
#include "reader/internal/headline_check.h"
#include "reader/internal/marks.h"
#include "tests/reader/json_lines.h"

namespace ov {
namespace {

std::vector<Json> placing_rows() {
  return test::read_json_lines(std::string(OV_TEST_DATA_DIR) + "/headline_placing.jsonl");
}

std::string text_of(const Json& row, const char* key) {
  const Json* v = row.find(key);
  return v != nullptr && v->is_string() ? v->as_string() : std::string();
}

bool check_passes(const Procedure& p, const std::string& question, const std::string& headline) {
  std::vector<Token> tokens = tokenize_question(question);
  drop_marks(tokens);
  return check_headline(geometry_model().pack, p, tokens, headline).passes;
}

// Each result forced as the headline of each question: only the named one (or another
// coordinate of the same point) passes, and for a name the check cannot know none does.
TEST(HeadlinePlacing, OnlyTheNamedResultMayLeadWhereverTheNameStands) {
  const std::vector<Json> rows = placing_rows();
  ASSERT_FALSE(rows.empty());
  for (const Json& row : rows) {
    if (row.find("named") == nullptr) continue;
    const Procedure* p = geometry_model().pack.find_procedure(text_of(row, "capability"));
    ASSERT_NE(p, nullptr) << text_of(row, "capability");
    const std::string q = text_of(row, "q");
    const std::string named = text_of(row, "named");
    std::vector<std::string> may_lead = {named};
    if (const Json* also = row.find("also"); also != nullptr && also->is_array())
      for (const Json& a : also->items()) may_lead.push_back(a.as_string());
    for (const OutputSpec& o : p->outputs) {
      const bool named_here = std::find(may_lead.begin(), may_lead.end(), o.symbol) != may_lead.end();
      if (named.empty() || !named_here) {
        EXPECT_FALSE(check_passes(*p, q, o.symbol)) << text_of(row, "family") << ": " << q << " -> " << o.symbol;
      } else if (o.symbol == named) {
        EXPECT_TRUE(check_passes(*p, q, o.symbol)) << text_of(row, "family") << ": " << q << " -> " << o.symbol;
      }
    }
  }
}

// A result set aside ("I already know the area"), a count the capability does not give, the
// count where the points are asked, another result where a general word ("the point") or the
// object's own name ("minimum area rectangle, short side") asks one: never the headline.
TEST(HeadlinePlacing, WhatTheQuestionDoesNotAskNeverLeads) {
  for (const Json& row : placing_rows()) {
    const Json* never = row.find("never");
    if (never == nullptr || !never->is_array()) continue;
    const Procedure* p = geometry_model().pack.find_procedure(text_of(row, "capability"));
    ASSERT_NE(p, nullptr) << text_of(row, "capability");
    for (const Json& o : never->items())
      EXPECT_FALSE(check_passes(*p, text_of(row, "q"), o.as_string()))
          << text_of(row, "family") << ": " << text_of(row, "q") << " -> " << o.as_string();
  }
}

std::optional<double> output_value(const Answer& a, const std::string& symbol) {
  for (const OutputValue& v : a.values)
    if (v.symbol == symbol && v.value.is_number()) return v.value.as_double();
  return std::nullopt;
}

// A value labelled by an input's name, with a mark between them ("circle with radius 4: area?",
// "cone r: 3, h: 4 volume"), is that input's: the question is answered with the named result.
TEST(HeadlinePlacing, ValuesLabelledByTheInputsNamesStayAnswered) {
  for (const Json& row : placing_rows()) {
    if (text_of(row, "family") != "labelled") continue;
    const std::string q = text_of(row, "q");
    const AskResult r = ask_question(geometry_model(), q);
    ASSERT_EQ(r.outcome, SOLVED) << q << "\n" << r.message;
    ASSERT_TRUE(r.answer.has_value()) << q;
    EXPECT_EQ(r.capability.value_or(""), text_of(row, "capability")) << q;
    EXPECT_EQ(r.answer->solved_for.value_or(""), text_of(row, "target")) << q;
    const std::optional<double> v = output_value(*r.answer, text_of(row, "target"));
    ASSERT_TRUE(v.has_value()) << q;
    const double want = row.find("value")->as_double();
    EXPECT_NEAR(*v, want, 1e-9 * std::fmax(1.0, std::fabs(want))) << q;
  }
}

}  // namespace
}  // namespace ov
