// One-to-one pairing of values and places, accepted only by a margin.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "reader/internal/assignment.h"

namespace ov {
namespace {

// Pairs print as row-column in the order returned, and the three headings print even when empty,
// so one string comparison checks pairs, free rows and free columns, order included.
std::string described(const Assignment& a) {
  std::string out = "pairs";
  for (const auto& [r, c] : a.pairs) out += " " + std::to_string(r) + "-" + std::to_string(c);
  out += "; rows";
  for (size_t r : a.free_rows) out += " " + std::to_string(r);
  out += "; columns";
  for (size_t c : a.free_columns) out += " " + std::to_string(c);
  return out;
}

TEST(AssignUnambiguous, Table) {
  const float nan = std::nanf("");
  struct Case {
    std::vector<std::vector<float>> scores;
    float margin;
    const char* expected;
  };
  // The margin acts as a factor: 2.5 / 2.0 = 1.25 pairs, 2.49 / 2.0 = 1.245 does not. In the third
  // case 3.0 / 2.5 = 1.2 falls short, and row 1 stays free too, since 2.5 beats its 1.0 in column
  // 1. A NaN cell is no candidate, and empty rows still count as free.
  const Case cases[] = {
      {{{2.0f}}, 1.25f, "pairs 0-0; rows; columns"},
      {{{3.0f, 1.0f}, {1.0f, 3.0f}}, 1.25f, "pairs 0-0 1-1; rows; columns"},
      {{{3.0f, 2.5f}, {0.0f, 1.0f}}, 1.25f, "pairs; rows 0 1; columns 0 1"},
      {{{2.0f, 0.0f}, {2.0f, 0.0f}}, 1.25f, "pairs; rows 0 1; columns 0 1"},
      {{{2.5f, 2.0f}}, 1.25f, "pairs 0-0; rows; columns 1"},      // exactly at the margin
      {{{2.49f, 2.0f}}, 1.25f, "pairs; rows 0; columns 0 1"},     // just below it
      {{{0.0f, -1.0f}, {-2.0f, 0.0f}}, 1.5f, "pairs; rows 0 1; columns 0 1"},
      {{{nan, 1.0f}, {nan, nan}}, 1.5f, "pairs 0-1; rows 1; columns 0"},
      {{}, 1.5f, "pairs; rows; columns"},
      {{{}, {}}, 1.5f, "pairs; rows 0 1; columns"},
  };
  for (const Case& c : cases) EXPECT_EQ(described(assign_unambiguous(c.scores, c.margin)), c.expected);
}

}  // namespace
}  // namespace ov
