// The validator of formula token trees: the first error met, depth first, with the exact texts
// the self-test and the data tests report.
#include <gtest/gtest.h>

#include "base/json.h"
#include "typeset/math_tree.h"

namespace ov {
namespace {

// EXPECT rather than ASSERT, since ASSERT needs a void function: text that is not JSON fails the
// test, and a default Json is still returned so the caller can go on.
Json parse(std::string_view text) {
  auto j = json_parse(text);
  EXPECT_TRUE(j.has_value()) << text;
  return j.has_value() ? *j : Json();
}

// Folds both outcomes of check_math_node into one string, so a table row can compare either with a
// plain equality.
std::string error_of(std::string_view text) {
  auto r = check_math_node(parse(text));
  return r ? std::string("valid") : r.error();
}

TEST(MathTree, ErrorsAndValidTrees) {
  // `tree` is JSON text and `want` the whole message, matched exactly, or "valid".
  struct Case {
    const char* tree;
    const char* want;
  };
  // The raw strings need the delimiter j because a ")" inside a tree would end a plain R"( )"
  // literal. The number in an "unknown node" message leaves out the kind itself: ["f", ["n", "1"]]
  // has two elements and reports 1 argument. The row with 1e999 also requires the parser to accept
  // that number, as parse fails the test otherwise.
  const Case cases[] = {
      {R"j(["i", "x"])j", "valid"},
      {R"j(["i"])j", "i: text"},
      {R"j(["i", 5])j", "i: text"},
      {R"j(["t", null])j", "t: text"},
      {R"j(["n", "2", 7, []])j", "valid"},  // arguments after the text are ignored
      {R"j(["g"])j", "g: row"},
      {R"j(["g", "x"])j", "g: row"},
      {R"j(["g", []])j", "valid"},
      {R"j(["s", "1"])j", "s: em"},
      {R"j(["s"])j", "s: em"},
      {R"j(["s", 1e999])j", "s: em"},
      {R"j(["s", -0.5])j", "valid"},
      {R"j(["f", ["n", "1"]])j", "unknown node f with 1 arguments"},
      {R"j(["f", ["n", "1"], ["n", "2"], 7])j", "valid"},
      {R"j(["L", "∑", null])j", "unknown node L with 2 arguments"},
      {R"j(["L", 7, null, null])j", "L: text"},
      {R"j(["L", "∑", null, null])j", "valid"},
      {R"j(["L", "∑", ["i"], null])j", "i: text"},
      {R"j(["^_", ["i", "b"], ["n", "1"]])j", "unknown node ^_ with 2 arguments"},
      {R"j(["^_", ["i", "b"], ["n", "1"], ["n", "2"]])j", "valid"},
      {R"j(["^", ["i", "b"]])j", "unknown node ^ with 1 arguments"},
      {R"j(["xy"])j", "unknown node xy with 0 arguments"},
      {R"j(["", 1])j", "unknown node  with 1 arguments"},
      {R"j(["Z", "x"])j", "unknown node Z with 1 arguments"},
      {R"j(["l", "∑", null, null])j", "unknown node l with 3 arguments"},  // kinds are case-sensitive
      {R"j([])j", "not a node: []"},
      {R"j([5,1])j", "not a node: [5,1]"},
      {R"j("x")j", "not a node: \"x\""},
      {R"j({"a": 1.50})j", "not a node: {\"a\":1.50}"},
      {R"j(["q"])j", "unknown node q with 0 arguments"},
      {R"j(["q", ["i", "x"], ["i"]])j", "i: text"},
      {R"j(["q", ["i", "x"], ["n", "3"], "anything"])j", "valid"},
      {R"j(["a", 1, ["i", "x"]])j", "a: text"},
      {R"j(["a", "hat", ["i", "x"]])j", "valid"},
      {R"j(["d", "(", 1, ["i", "x"]])j", "d: text"},
      {R"j(["d", "", "", ["i", "x"]])j", "valid"},
      {R"j(["m", "rows", "(", ")"])j", "m: rows"},
      {R"j(["m", [5], "(", ")"])j", "m: row"},
      {R"j(["m", [[]], "(", 7])j", "m: text"},
      {R"j(["m", [[["i"]]], "(", 7])j", "i: text"},  // cells are checked before the delimiters
      {R"j(["m", [[["i", "a"], ["i", "b"]], [["i", "c"]]], "(", ")", "rl", 9])j", "valid"},
      {R"j(["m", [], "", ""])j", "valid"},
  };
  // The tree is streamed because every row fails at this same line.
  for (const Case& c : cases) EXPECT_EQ(error_of(c.tree), c.want) << c.tree;
}

TEST(MathTree, TheFirstErrorDepthFirstIsReported) {
  // ["s"] alone would give "s: em", but its earlier sibling ["k"] wins.
  EXPECT_EQ(error_of(R"j(["g", [["i", "x"], ["k"], ["s"]]])j"), "k: text");
  // The inner message comes up unchanged, without the kinds of the enclosing nodes.
  EXPECT_EQ(error_of(R"j(["f", ["g", [["i"]]], ["n", "2"]])j"), "i: text");
  // The valid base is passed over, and the second child fails before the unknown kind zz is
  // reached.
  EXPECT_EQ(error_of(R"j(["^_", ["i", "x"], ["s", "no"], ["zz"]])j"), "s: em");
}

}  // namespace
}  // namespace ov
