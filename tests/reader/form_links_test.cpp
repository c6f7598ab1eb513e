// Every documented question of the built-in pack, as the index links it, against a snapshot
// (tests/reader/data/form_links.txt), so that a change in the pack's questions, checks or
// inputs shows up as a diff of which tokens carry which inputs.
//
// Capabilities that the snapshot does not list yet are left alone; to take in new or changed
// forms on purpose, run the test with OV_UPDATE_SNAPSHOT=1 and review the file's diff.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "geometry/geometry_model.h"
#include "reader/ask.h"
#include "reader/internal/ask_index.h"
#include "tests/reader/form_summary.h"

namespace ov {
namespace {

const std::string SNAPSHOT = std::string(OV_TEST_DATA_DIR) + "/form_links.txt";

// "key | question | summary" lines, one per documented form that names a capability.
std::vector<std::string> current_lines() {
  force_geometry_model();
  std::vector<std::string> lines;
  for (const Json& form : geometry_model().pack.forms) {
    std::optional<DocumentedForm> f = index_documented_forms(form, geometry_model().pack);
    if (!f || f->key.empty()) continue;
    lines.push_back(f->key + " | " + form.find("q")->as_string() + " | " + test::form_summary(*f));
  }
  return lines;
}

std::string key_of(const std::string& line) { return line.substr(0, line.find(" | ")); }

TEST(FormLinks, MatchTheSnapshot) {
  const std::vector<std::string> lines = current_lines();
  if (const char* update = std::getenv("OV_UPDATE_SNAPSHOT"); update && std::string(update) == "1") {
    std::ofstream out(SNAPSHOT);
    for (const std::string& l : lines) out << l << '\n';
    GTEST_SKIP() << "snapshot rewritten";
  }
  std::ifstream in(SNAPSHOT);
  ASSERT_TRUE(in) << SNAPSHOT;
  std::multiset<std::string> expected;
  std::set<std::string> keys;
  for (std::string l; std::getline(in, l);) {
    expected.insert(l);
    keys.insert(key_of(l));
  }
  std::multiset<std::string> got;
  for (const std::string& l : lines)
    if (keys.count(key_of(l))) got.insert(l);
  for (const std::string& l : got) EXPECT_TRUE(expected.count(l)) << "now:  " << l;
  for (const std::string& l : expected) EXPECT_TRUE(got.count(l)) << "was:  " << l;
}

// A check that changes only a token the index linked is a question the form itself answers:
// asked, it reads as the form's capability with the check's inputs. Over every documented
// question of the built-in pack, so a form whose checks stop confirming its links, or a check
// whose inputs disagree with its wording, shows up here.
TEST(FormLinks, ACheckVaryingALinkedTokenIsAnsweredWithItsInputs) {
  force_geometry_model();
  const Model& model = geometry_model();
  size_t asked = 0;
  for (const Json& form : model.pack.forms) {
    std::optional<DocumentedForm> f = index_documented_forms(form, model.pack);
    const Json* checks = form.find("checks");
    if (!f || f->key.empty() || !checks) continue;
    for (const Json& check : checks->items()) {
      std::vector<Token> tokens = tokenize_question(check.find("q")->as_string());
      const auto [start, end] = trim_question_filler(tokens, tokens.size());
      if (end - start != f->tokens.size()) continue;
      std::optional<size_t> varied;
      bool one = true;
      for (size_t i = 0; i < f->tokens.size(); ++i)
        if (tokens[start + i].text != f->tokens[i].text) {
          one = one && !varied;
          varied = i;
        }
      const bool linked = std::any_of(f->slots.begin(), f->slots.end(),
                                      [&](const FormSlot& s) { return varied && s.position == varied; });
      if (!one || !linked) continue;
      const std::string q = check.find("q")->as_string();
      const Json answer = ask_result_json(ask_question(model, q));
      ++asked;
      EXPECT_EQ(answer.find("outcome")->as_string(), "SOLVED") << q;
      EXPECT_EQ(answer.find("capability")->as_string(), f->key) << q;
      const Json* read = answer.find("inputs");
      ASSERT_TRUE(read && read->is_object()) << q;
      for (const JsonMember& m : check.find("inputs")->members()) {
        const Json* got = read->find(m.first);
        EXPECT_TRUE(got && values_match(*got, m.second, false)) << q << ": " << m.first;
      }
    }
  }
  EXPECT_GT(asked, 0u);
}

// A refusal documented in its own words keeps its outcome when a solved form of the same
// wording reads the changed number through a link ("Find the volume of a sphere with radius
// 0." against "... radius 3." with its radius linked): the documented words win, where both
// used to end in AMBIGUOUS.
TEST(FormLinks, EveryDocumentedRefusalAskedInItsOwnWordsKeepsItsOutcome) {
  force_geometry_model();
  const Model& model = geometry_model();
  for (const Json& form : model.pack.forms) {
    const Json* outcome = form.find("outcome");
    if (form.find("key") || !outcome) continue;
    const std::string q = form.find("q")->as_string();
    EXPECT_EQ(outcome_code(ask_question(model, q).outcome), outcome->as_string()) << q;
  }
}

}  // namespace
}  // namespace ov
