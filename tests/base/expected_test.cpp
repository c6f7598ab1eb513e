// Expected<T, E> holds exactly one of its two sides and owns it: copies, moves and
// assignments between every pair of sides leave the target holding the source's side and
// payload, and every payload built is destroyed exactly once (a live count, plus long
// heap-held texts the sanitizer build watches).
#include "base/expected.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ov::Expected;
using ov::unexpected;

int g_live = 0;

// A heap-held payload that keeps count of the live instances.
struct Tracked {
  std::string text;
  explicit Tracked(std::string t) : text(std::move(t)) { ++g_live; }
  Tracked(const Tracked& o) : text(o.text) { ++g_live; }
  Tracked(Tracked&& o) noexcept : text(std::move(o.text)) { ++g_live; }
  Tracked& operator=(const Tracked&) = default;
  Tracked& operator=(Tracked&&) noexcept = default;
  ~Tracked() { --g_live; }
};

using R = Expected<Tracked, Tracked>;

// Texts past the small-string buffer, so a payload used after its destruction is a heap fault.
const std::string kValueText(40, 'v');
const std::string kErrorText(40, 'e');

R make(bool ok, const std::string& suffix) {
  if (ok) return Tracked(kValueText + suffix);
  return unexpected(Tracked(kErrorText + suffix));
}

std::string payload(const R& r) { return r ? r->text : r.error().text; }

enum class Assign { Copy, Move };

TEST(Expected, EveryAssignmentBetweenSidesTakesTheSourceSideAndPayload) {
  for (bool from_ok : {true, false}) {
    for (bool to_ok : {true, false}) {
      for (Assign how : {Assign::Copy, Assign::Move}) {
        SCOPED_TRACE(testing::Message() << "source ok " << from_ok << ", target ok " << to_ok
                                        << (how == Assign::Copy ? ", copy" : ", move"));
        {
          R source = make(from_ok, "s");
          R target = make(to_ok, "t");
          if (how == Assign::Copy) {
            target = source;
            EXPECT_EQ(payload(source), payload(target));  // the source stays whole
          } else {
            target = std::move(source);
          }
          EXPECT_EQ(target.has_value(), from_ok);
          EXPECT_EQ(payload(target), (from_ok ? kValueText : kErrorText) + "s");
          // A moved error passes over with its heap box, leaving the source none.
          EXPECT_EQ(g_live, how == Assign::Move && !from_ok ? 1 : 2);
        }
        EXPECT_EQ(g_live, 0);
      }
    }
  }
}

TEST(Expected, CopiesMovesAndSelfAssignmentKeepOnePayloadEach) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "value" : "error");
    {
      R a = make(ok, "a");
      R copy(a);
      R moved(std::move(copy));
      a = a;
      EXPECT_EQ(a.has_value(), ok);
      EXPECT_EQ(payload(a), payload(moved));
    }
    EXPECT_EQ(g_live, 0);
  }
}

Expected<std::unique_ptr<int>, std::string> owned(int x) {
  if (x < 0) return unexpected(std::string("negative"));
  return std::make_unique<int>(x);
}

Expected<int, std::string> doubled(int x) {
  OV_TRY(p, owned(x));
  return *p * 2;
}

TEST(Expected, MoveOnlyPayloadsPassThroughTryAndContainers) {
  static_assert(!std::is_copy_constructible_v<Expected<std::unique_ptr<int>, std::string>>);
  EXPECT_EQ(doubled(21).value(), 42);
  EXPECT_EQ(doubled(-1).error(), "negative");
  std::vector<Expected<std::unique_ptr<int>, std::string>> v;
  for (int x : {1, -1, 2, 3, -5}) v.push_back(owned(x));  // regrowth moves every element
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(**v[3], 3);
  EXPECT_EQ(v[4].error(), "negative");
}

}  // namespace
