// Assignment lists and logic formulas in text inputs: what each reader accepts, where it finds
// the names and values, and the texts of other rows written back in the user's own forms.
#include <gtest/gtest.h>

#include "figures/internal/families.h"
#include "figures/internal/logic_text.h"

namespace ov::figures {
namespace {

using Bits = std::vector<uint8_t>;
using Names = std::vector<std::string>;

// The names and value tokens of a list, for comparing with a table row.
std::pair<Names, Names> list_parts(std::string_view text, const std::vector<AssignmentEntry>& entries) {
  Names names, tokens;
  for (const AssignmentEntry& e : entries) {
    names.push_back(e.name);
    // The entry stores byte offsets, not the token itself, so the text passed here must be the one
    // the entries were read from. The span is half open: in "a=1,b=0" the second value lies at 6
    // to 7, which cuts out "0".
    tokens.emplace_back(text.substr(e.value_start, e.value_end - e.value_start));
  }
  return {names, tokens};
}

// Fills up with trailing spaces to an exact byte length, for the cases on either side of the
// length limit: 400 bytes are still read, 401 are refused. A text already longer than that would
// be cut, because resize also shrinks.
std::string padded_to(std::string text, size_t bytes) {
  text.resize(bytes, ' ');
  return text;
}

// Each accepted list is checked from three sides: its parts, the combined test is_logic_text, and
// the formula reader, which must turn it down. The longest list here has six assignments, the most
// that is accepted.
TEST(AssignmentList, AcceptedListsGiveNamesAndValueTokens) {
  struct Case {
    std::string text;
    Names names, tokens;
  } cases[] = {
      {"a=1,b=0", {"a", "b"}, {"1", "0"}},
      {"a = true; b: F", {"a", "b"}, {"true", "F"}},
      {"a = 1 b = 0", {"a", "b"}, {"1", "0"}},  // a space separates
      {"a = 1 ,", {"a"}, {"1"}},                // trailing separators are skipped
      {"\t_x1 :\r\nFALSE;;", {"_x1"}, {"FALSE"}},
      {"A=1, a=0", {"A", "a"}, {"1", "0"}},  // names differ by case
      {"a=1 b=0 c=t d=f e=true f=false", {"a", "b", "c", "d", "e", "f"}, {"1", "0", "t", "f", "true", "false"}},
      {padded_to("p = 1", 400), {"p"}, {"1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto entries = read_assignment_list(c.text);
    ASSERT_TRUE(entries);
    // Names and tokens are compared in the order of the text and with their case kept, so "A=1,
    // a=0" must give A before a, and "FALSE" must not come back as "false".
    EXPECT_EQ(list_parts(c.text, *entries), std::make_pair(c.names, c.tokens));
    EXPECT_TRUE(is_logic_text(c.text));
    EXPECT_FALSE(scan_logic_formula(c.text)) << "no text is both a list and a formula";
  }
}

TEST(AssignmentList, RefusedTexts) {
  // The entries are spelled as std::string so that the braced list has a single element type. A
  // bare literal next to the result of padded_to would leave the loop's list without a deducible
  // type.
  for (const std::string& text : {
           std::string("a = yes"), std::string("a = 10"), std::string("a = 1, a = 0"),
           std::string("a=1 b=0 c=1 d=0 e=1 f=0 g=1"),  // seven assignments
           std::string(""), std::string(" ,; \n"), std::string("a = 1\vb = 0"),  // vertical tab separates nothing
           std::string("1a = 1"), std::string("a 1"), std::string("a ="), std::string("a=1b=0"),
           std::string("a = 1 & b = 0"), std::string("a = 1."), std::string("é = 1"),
           padded_to("p = 1", 401)}) {
    EXPECT_FALSE(read_assignment_list(text)) << text;
  }
}

TEST(AssignmentList, TruthOfValueTokens) {
  const std::string text = "a=TRUE b=t c=1 d=False e=F f=0";
  auto entries = read_assignment_list(text);
  ASSERT_TRUE(entries);
  Bits truth;
  // The truth is read through the entry's span in the text, so the text goes along with the entry.
  // The six tokens cover the word, letter and digit forms in mixed case, and the order of the bits
  // is that of the assignments.
  for (const AssignmentEntry& e : *entries) truth.push_back(assignment_value(text, e));
  EXPECT_EQ(truth, (Bits{1, 1, 1, 0, 0, 0}));
}

// The variables come back sorted by byte and without repeats, whatever order the formula uses: "q
// <=> p" gives p, q. The limit of six counts distinct names, which is why seven occurrences of a
// single a pass while seven different letters are refused in the next test.
TEST(LogicFormula, AcceptedFormulasGiveSortedDistinctVariables) {
  struct Case {
    std::string text;
    Names variables;
  } cases[] = {
      {"a and b", {"a", "b"}},
      {"p -> q", {"p", "q"}},
      {"(x ∧ y) ⊕ z", {"x", "y", "z"}},
      {"A | a", {"A", "a"}},
      {"A and a", {"A", "a"}},  // byte order puts capitals first
      {"not p", {"p"}},
      {"¬p", {"p"}},
      {"p <-> q", {"p", "q"}},
      {"q <=> p", {"p", "q"}},
      {"p => q", {"p", "q"}},
      {"p ⇔ (q ↔ r) ⇒ s → t", {"p", "q", "r", "s", "t"}},
      {"x1 AND x_2 Implies NOT x1", {"x1", "x_2"}},
      {"((p or 1)", {"p"}},  // parentheses need not balance; 1 is a constant
      {"true XOR p & 0", {"p"}},
      {"a & a & a & a & a & a & a", {"a"}},  // seven occurrences of one variable
      {"p\u00A0\u2227\u3000q\u2028", {"p", "q"}},
      {"a ^ b ^ c ^ d ^ e ^ f", {"a", "b", "c", "d", "e", "f"}},
      {"~p nand q nor r xnor s iff t", {"p", "q", "r", "s", "t"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto scan = scan_logic_formula(c.text);
    ASSERT_TRUE(scan);
    EXPECT_EQ(scan->variables, c.variables);
    EXPECT_TRUE(is_logic_text(c.text));
    // The other half of the exclusion checked for lists: a text read as a formula must not be
    // readable as a list, so a caller may try the two readers in either order.
    EXPECT_FALSE(read_assignment_list(c.text));
  }
}

TEST(LogicFormula, RefusedTexts) {
  for (const std::string& text : {
           std::string("a b"),  // no operator
           std::string("x + y"), std::string("a = b"), std::string("a != b"), std::string("2 and x"),
           std::string("1.5 or p"), std::string("true or false"),  // no variable
           std::string("a & b & c & d & e & f & g"),              // seven variables
           std::string("p - q"), std::string("p < q"), std::string("p <- q"), std::string("p -"),
           std::string("10 and p"), std::string("1p and q"), std::string("p: q"), std::string("é and p"),
           std::string("p \xff and q"),  // not UTF-8
           std::string(""), std::string("pack 12 boxes of 3"), padded_to("p and q", 401)}) {
    EXPECT_FALSE(scan_logic_formula(text)) << text;
    // This is stronger than the refusal above it: none of these texts may pass as an assignment
    // list either, so "a = b" and "p: q" fall through both readers.
    EXPECT_FALSE(is_logic_text(text)) << text;
  }
}

// Unlike the variables, the occurrences keep repeats, since each place has to be replaced when
// constants are written in. Offsets count bytes: the signs ∧ and → take three bytes each in UTF-8,
// which puts p at 6 and the second Q at 12.
TEST(LogicFormula, OccurrencesKeepTextOrderAndByteSpans) {
  const std::string text = "Q ∧ p → Q";
  auto scan = scan_logic_formula(text);
  ASSERT_TRUE(scan);
  ASSERT_EQ(scan->occurrences.size(), 3u);
  std::vector<std::tuple<uint64_t, uint64_t, std::string>> spans;
  for (const VariableOccurrence& o : scan->occurrences) spans.emplace_back(o.start, o.end, o.name);
  EXPECT_EQ(spans, (std::vector<std::tuple<uint64_t, uint64_t, std::string>>{{0, 1, "Q"}, {6, 7, "p"}, {12, 13, "Q"}}));
}

TEST(Rewriting, AssignmentsKeepEachTokensFormAndCase) {
  struct Case {
    std::string text;
    // One bit per assignment, in the order of the text.
    Bits bits;
    std::string expected;
  } cases[] = {
      {"P=True, q=f", {0, 1}, "P=False, q=t"},
      {"X = TRUE", {0}, "X = FALSE"},
      {"z = 1", {0}, "z = 0"},
      {"A=TRUE; B=False", {0, 1}, "A=FALSE; B=True"},
      {"A=TRUE; B=False", {0, 0}, "A=FALSE; B=False"},
      {"a: T,\tb: f ;", {0, 1}, "a: F,\tb: t ;"},
      {"a=tRUE", {0}, "a=false"},  // a lower-case first letter: all lower case
      {"a=FaLSE", {1}, "a=True"},
      {"a=1;b=0", {1, 1}, "a=1;b=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto entries = read_assignment_list(c.text);
    ASSERT_TRUE(entries);
    // The spans refer to the original text, while a new token may differ in length: "True" to
    // "False" in the first case moves all that follows by one byte. Separators, tabs and trailing
    // marks must survive unchanged.
    EXPECT_EQ(rewrite_assignments(c.text, *entries, c.bits), c.expected);
  }
}

TEST(Rewriting, FormulaVariablesBecomeConstants) {
  struct Case {
    std::string text;
    Bits bits;  // one per sorted variable
    std::string one, zero, expected;
  } cases[] = {
      {"a and not b", {1, 0}, "1", "0", "1 and not 0"},
      {"(B ∧ a) → B", {1, 0}, "true", "false", "(true ∧ false) → true"},
      {"p->p|q", {0, 1}, "1", "0", "0->0|1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto scan = scan_logic_formula(c.text);
    ASSERT_TRUE(scan);
    // The bits follow the sorted variables, not the order of occurrence. In "p->p|q" with bits 0,
    // 1 both p's become 0 and q becomes 1. Operators and parentheses stay as typed, and the caller
    // chooses how the constants are spelled.
    EXPECT_EQ(substitute_variables(c.text, scan->occurrences, scan->variables, c.bits, c.one, c.zero), c.expected);
  }
  // Both bits are 1 here, so the 0 can only come from the failed lookup and not from a
  // neighbouring variable.
  EXPECT_EQ(variable_bit("r", {"p", "q"}, {1, 1}), 0) << "a name outside the variables";
}

TEST(Rows, BitsGrayLabelsAndRingPairs) {
  // The first argument is the number of bits and the second the row number, written with the
  // highest bit first: 6 is 110.
  EXPECT_EQ(row_bits(3, 6), (Bits{1, 1, 0}));
  EXPECT_EQ(row_bits(2, 1), (Bits{0, 1}));
  EXPECT_EQ(row_bits(1, 0), (Bits{0}));
  Names gray3, gray2;
  // j ^ (j >> 1) is the Gray code of j, in which neighbours differ in one bit: 3 gives 010 and 4
  // gives 4 ^ 2 = 6, or 110. gray_label only writes the code out in binary, so the caller has to
  // convert first.
  for (uint64_t j = 0; j < 8; ++j) gray3.push_back(gray_label(j ^ (j >> 1), 3));
  for (uint64_t i = 0; i < 4; ++i) gray2.push_back(gray_label(i ^ (i >> 1), 2));
  EXPECT_EQ(gray3, (Names{"000", "001", "011", "010", "110", "111", "101", "100"}));
  EXPECT_EQ(gray2, (Names{"00", "01", "11", "10"}));
  EXPECT_EQ(gray_label(5, 2), "01") << "only the w low bits";
  // Three names meet two bits: the pairs end with the shorter list, and r gets none.
  EXPECT_EQ(ring_pairs({"p", "q", "r"}, {1, 0}), (Names{"p = 1", "q = 0"}));
}

}  // namespace
}  // namespace ov::figures
