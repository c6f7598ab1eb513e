// The record of the decimals a solve's inputs were typed as. Values as Python's Fraction reads
// the same texts (CPython 3.12).
#include "base/typed_decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace ov {
namespace {

TEST(TypedDecimal, ExactValueOfATypedText) {
  struct Row {
    const char* text;
    const char* value;  // "" when the text is no single decimal
  };
  const Row rows[] = {
      {"67.237884521484375", "2203251/32768"},
      {"-1,000,000,000.2509765625", "-1024000000257/1024"},
      {"1 000.5e-3", "2001/2000"},
      {"\xE2\x88\x92" "2.5E+2", "-250"},
      {"1_000.25", "4001/4"},
      {"0.000", "0"},
      {"3/2", ""},
      {"inf", ""},
      {"", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const std::optional<Rational> v = decimal_text_value(row.text);
    if (*row.value == '\0') {
      EXPECT_FALSE(v.has_value());
      continue;
    }
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, Rational(row.value));
  }
}

TEST(TypedDecimal, OnlyLongTextsThatAreNotTheShortestDecimalAreKept) {
  {
    const TypedDecimalScope scope;
    note_typed_decimal("67.237884521484375", 67.237884521484375);  // shortest text 67.23788452148438
    note_typed_decimal("67.237884521484375", 67.237884521484375);  // typed twice alike: one typing
    note_typed_decimal("0.0002597213274692003", 0.0002597213274692003);  // its shortest text
    note_typed_decimal("0.0002597213274692003", 0.0002597213274692003);
    note_typed_decimal("0.1", 0.1);
    note_typed_decimal("0.10000000000000000", 0.1);  // 16 digits, the shortest decimal's value
    note_typed_decimal("1000000000.2509765625000000001", 1000000000.2509765625);
    EXPECT_TRUE(any_typed_decimal());
    EXPECT_EQ(typed_decimal(67.237884521484375), Rational("2203251/32768"));
    EXPECT_FALSE(typed_decimal(0.1).has_value());
    EXPECT_EQ(typed_decimal(1000000000.2509765625), Rational("10000000002509765625000000001/10000000000000000000"));
    EXPECT_FALSE(typed_decimal(2.0).has_value());
    EXPECT_FALSE(typed_decimal(0.0002597213274692003).has_value());
  }
  // Outside a scope nothing is noted, and the scope's end forgets what was.
  EXPECT_FALSE(typed_decimal(67.237884521484375).has_value());
  note_typed_decimal("67.237884521484375", 67.237884521484375);
  EXPECT_FALSE(any_typed_decimal());
}

TEST(TypedDecimal, TwoTypingsOfOneDoubleReadEveryNumberAsItsDouble) {
  const TypedDecimalScope scope;
  note_typed_decimal("0.50000000000000000001", 0.5);
  EXPECT_EQ(typed_decimal(0.5), Rational("50000000000000000001/100000000000000000000"));
  note_typed_decimal("0.50000000000000000002", 0.5);
  // The doubles' values from then on: 0.1 is 3602879701896397 / 2^55; a whole double below
  // 2^53 is its own shortest decimal's value already, 1e23 is not (Python: Fraction(1e23)).
  EXPECT_EQ(typed_decimal(0.1), Rational("3602879701896397/36028797018963968"));
  EXPECT_FALSE(typed_decimal(3.0).has_value());
  EXPECT_EQ(typed_decimal(1e23), Rational("99999999999999991611392"));
  EXPECT_TRUE(any_typed_decimal());
}

// A double typed once as its own shortest decimal and once otherwise has no one decimal, in
// whichever order the two typings come; a shortest typing beside another double's long one
// stays the double's value. Values as Python's Fraction reads the texts (CPython 3.12).
TEST(TypedDecimal, AShortestTypingDisagreesWithAnotherTypingOfTheSameDouble) {
  struct Row {
    const char* first;
    double first_value;
    const char* second;
    double second_value;
    bool binary;  // every number read as its double from then on
  };
  const Row rows[] = {
      {"67.23788452148438", 67.237884521484375, "67.237884521484375", 67.237884521484375, true},
      {"67.237884521484375", 67.237884521484375, "67.23788452148438", 67.237884521484375, true},
      {"0.0002597213274692003", 0.0002597213274692003, "67.237884521484375", 67.237884521484375, false},
      {"67.237884521484375", 67.237884521484375, "0.0002597213274692003", 0.0002597213274692003, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.first) + " then " + row.second);
    const TypedDecimalScope scope;
    note_typed_decimal(row.first, row.first_value);
    note_typed_decimal(row.second, row.second_value);
    EXPECT_TRUE(any_typed_decimal());
    if (row.binary) {
      EXPECT_EQ(typed_decimal(0.1), Rational("3602879701896397/36028797018963968"));
    } else {
      EXPECT_FALSE(typed_decimal(0.1).has_value());
      EXPECT_FALSE(typed_decimal(0.0002597213274692003).has_value());
      EXPECT_EQ(typed_decimal(67.237884521484375), Rational("2203251/32768"));
    }
  }
  // A fraction is a typing of its value: here the same value as the decimal's.
  {
    const TypedDecimalScope scope;
    note_typed_decimal("0.1000000000000000055511151231257827/1", 0.1);
    note_typed_decimal("0.1000000000000000055511151231257827", 0.1);
    EXPECT_EQ(typed_decimal(0.1), Rational("1000000000000000055511151231257827/10000000000000000000000000000000000"));
  }
  // A typing noted after a value was asked for is still matched against the earlier ones.
  const TypedDecimalScope scope;
  note_typed_decimal("67.237884521484375", 67.237884521484375);
  EXPECT_EQ(typed_decimal(67.237884521484375), Rational("2203251/32768"));
  note_typed_decimal("67.23788452148438", 67.237884521484375);
  EXPECT_EQ(typed_decimal(0.1), Rational("3602879701896397/36028797018963968"));
}

// A short typing is a typing too: the double 12 typed "12" in one place and as a longer decimal
// in another stands for two values, in either order of the two.
TEST(TypedDecimal, AShortAndALongTypingOfOneDoubleAreTwoTypings) {
  struct Case {
    const char* first;
    const char* second;
    double value;
  };
  const Case cases[] = {
      {"12", "12.00000000000000000000010", 12.0},
      {"12.00000000000000000000010", "12", 12.0},
      {"0.1", "0.1000000000000000000001", 0.1},
      {"-2.5", "-2.500000000000000000001", -2.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    const TypedDecimalScope scope;
    note_typed_decimal(c.first, c.value);
    note_typed_decimal(c.second, c.value);
    EXPECT_EQ(typed_decimal(0.1), Rational("3602879701896397/36028797018963968"));
  }
  // A long text of the shortest decimal's value is the same typing as the short one.
  const TypedDecimalScope scope;
  note_typed_decimal("12", 12.0);
  note_typed_decimal("12.000000000000000000000", 12.0);
  note_typed_decimal("0.1", 0.1);
  EXPECT_FALSE(typed_decimal(0.1).has_value());
  EXPECT_FALSE(any_typed_decimal());
}

// A subnormal keeps fewer digits the smaller it is: "9.88e-322" and its shortest text "9.9e-322"
// are both 200 steps of 2^-1074 (9.8813e-322). A solve with such an input reads every number as
// its double, whatever the texts: typed as its shortest text or not, and whichever comes first.
// Steps as CPython 3.12 gives them: Fraction(float(text)) / Fraction(1, 2**1074).
TEST(TypedDecimal, ASubnormalInputReadsEveryNumberAsItsDouble) {
  struct Row {
    const char* text;
    int64_t steps;
  };
  const Row rows[] = {
      {"9.88e-322", 200},
      {"9.9e-322", 200},
      {"1.98e-322", 40},
      {"-4.94e-322", -100},
      {"4.9406564584124654e-324", 1},
      {"2.2250738585072009e-308", 4503599627370495},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const double x = std::strtod(row.text, nullptr);
    Rational binary{mpz_class(std::to_string(row.steps))};
    mpq_div_2exp(binary.get_mpq_t(), binary.get_mpq_t(), 1074);
    for (const bool subnormal_first : {true, false}) {
      const TypedDecimalScope scope;
      if (subnormal_first) note_typed_decimal(row.text, x);
      note_typed_decimal("0.1", 0.1);
      note_typed_decimal("1000000000.2509765625000000001", 1000000000.2509765625);
      if (!subnormal_first) {
        EXPECT_FALSE(typed_decimal(0.1).has_value());
        note_typed_decimal(row.text, x);
      }
      EXPECT_TRUE(any_typed_decimal());
      EXPECT_EQ(typed_decimal(x), binary);
      EXPECT_EQ(typed_decimal(0.1), Rational("3602879701896397/36028797018963968"));
      EXPECT_EQ(typed_decimal(1000000000.2509765625), Rational("1024000000257/1024"));
      EXPECT_FALSE(typed_decimal(3.0).has_value());
    }
  }
  // A zero is no subnormal, whatever its text: the decimals stay as typed.
  const TypedDecimalScope scope;
  note_typed_decimal("1e-400", 0.0);
  note_typed_decimal("-0.0", -0.0);
  note_typed_decimal("67.237884521484375", 67.237884521484375);
  EXPECT_FALSE(typed_decimal(0.1).has_value());
  EXPECT_EQ(typed_decimal(67.237884521484375), Rational("2203251/32768"));
}

// A fraction stands for its rational and a root for itself, which no fraction holds: the record
// keeps the root by its square with its sign, and names it. A fraction or a root of the value of
// its double's shortest decimal changes nothing. Values as Python's Fraction gives them.
TEST(TypedDecimal, FractionsAndRootsStandForTheValuesWritten) {
  const TypedDecimalScope scope;
  note_typed_decimal("1/6", 1.0 / 6);
  note_typed_decimal("3 / 2", 1.5);
  note_typed_decimal("\u221a18", std::sqrt(18.0));
  note_typed_decimal("-sqrt(1/3)", -std::sqrt(1.0 / 3));
  note_typed_decimal("\u221a(9/4)", 1.5);
  note_typed_decimal("\u221a4", 2.0);
  EXPECT_TRUE(any_typed_decimal());
  EXPECT_EQ(typed_decimal(1.0 / 6), Rational("1/6"));
  EXPECT_FALSE(typed_decimal(1.5).has_value());
  EXPECT_FALSE(typed_decimal(2.0).has_value());
  EXPECT_FALSE(typed_root(1.5).has_value());
  EXPECT_FALSE(typed_root(2.0).has_value());
  EXPECT_FALSE(typed_root(1.0 / 6).has_value());
  EXPECT_FALSE(typed_decimal(std::sqrt(18.0)).has_value());
  const std::optional<TypedRoot> r18 = typed_root(std::sqrt(18.0));
  ASSERT_TRUE(r18.has_value());
  EXPECT_EQ(r18->square, Rational(18));
  EXPECT_EQ(r18->text, "\u221a18");
  EXPECT_TRUE(r18->readable);
  const std::optional<TypedRoot> third = typed_root(-std::sqrt(1.0 / 3));
  ASSERT_TRUE(third.has_value());
  EXPECT_EQ(third->square, Rational("-1/3"));
  EXPECT_TRUE(typed_otherwise(std::sqrt(18.0)));
  EXPECT_TRUE(typed_otherwise(1.0 / 6));
  EXPECT_FALSE(typed_otherwise(1.5));
}

// One double typed as two values (a fraction and a decimal, a root and a decimal): every number
// is read as its double, and a root is no value an exact route may read (not readable), though
// it is still known as a root, whichever typing comes first.
TEST(TypedDecimal, ARootOrAFractionBesideAnotherTypingOfItsDouble) {
  for (const bool root_first : {true, false}) {
    SCOPED_TRACE(root_first ? "root first" : "decimal first");
    const TypedDecimalScope scope;
    if (root_first) note_typed_decimal("\u221a2", std::sqrt(2.0));
    note_typed_decimal("1.4142135623730951", std::sqrt(2.0));
    if (!root_first) note_typed_decimal("\u221a2", std::sqrt(2.0));
    const std::optional<TypedRoot> root = typed_root(std::sqrt(2.0));
    ASSERT_TRUE(root.has_value());
    EXPECT_FALSE(root->readable);
    EXPECT_EQ(typed_decimal(0.1), Rational("3602879701896397/36028797018963968"));
  }
  const TypedDecimalScope scope;
  note_typed_decimal("1/3", 1.0 / 3);
  EXPECT_EQ(typed_decimal(1.0 / 3), Rational("1/3"));
  note_typed_decimal("0.3333333333333333", 1.0 / 3);
  EXPECT_EQ(typed_decimal(1.0 / 3), Rational("6004799503160661/18014398509481984"));
  // A root typed once the solve reads doubles is a root all the same.
  note_typed_decimal("sqrt(3)", std::sqrt(3.0));
  const std::optional<TypedRoot> root = typed_root(std::sqrt(3.0));
  ASSERT_TRUE(root.has_value());
  EXPECT_FALSE(root->readable);
}

}  // namespace
}  // namespace ov
