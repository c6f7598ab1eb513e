// Every documented question of the built-in pack, as the index links it, against a snapshot
// (tests/reader/data/form_links.txt), so that a change in the pack's questions, checks or
// inputs shows up as a diff of which tokens carry which inputs.
//
// Capabilities that the snapshot does not list yet are left alone; to take in new or changed
// forms on purpose, run the test with OV_UPDATE_SNAPSHOT=1 and review the file's diff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "geometry/geometry_model.h"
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

}  // namespace
}  // namespace ov
