// Text of values beyond the CPython table: the 4300-digit limit of big ints and its narrow
// band of bit lengths, patterns, matches with non-ASCII text, functions and mpf.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/py.h"
#include "runtime/internal/pympf.h"

namespace ov {
namespace {

mpz_class pow10(unsigned long e) {
  mpz_class r;
  mpz_ui_pow_ui(r.get_mpz_t(), 10, e);
  return r;
}

TEST(PyText, BigIntDigitLimit) {
  // 10^4300 has 4301 digits and 14285 bits; 10^4300 - 1 has 4300 digits and the same length.
  PyValue over = py_int_from_bigint(pow10(4300));
  EXPECT_EQ(py_repr(over), "<int of 14285 bits>");
  EXPECT_EQ(py_str(py_int_from_bigint(mpz_class(-pow10(4300)))), "<int of 14285 bits>");
  auto nines = bigint_to_decimal(mpz_class(pow10(4300) - 1));
  ASSERT_TRUE(nines);
  EXPECT_EQ(*nines, std::string(4300, '9'));
  EXPECT_EQ(bigint_to_decimal(mpz_class(-(pow10(4300) - 1)))->size(), 4301u);  // the sign is not a digit
  auto refused = bigint_to_decimal(pow10(4300));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().diagnostic(),
            "Value(\"Exceeds the limit (4300 digits) for integer string conversion; use "
            "sys.set_int_max_str_digits() to increase the limit\")");
  mpz_class huge;
  mpz_ui_pow_ui(huge.get_mpz_t(), 2, 1000000);
  EXPECT_EQ(py_repr(py_int_from_bigint(huge)), "<int of 1000001 bits>");
}

TEST(PyText, PatternMatchFunctionAndMpf) {
  auto* p = new PyPatternObj;
  p->pattern = "a'b\\d";
  EXPECT_EQ(py_repr(PyValue::make_obj(PyTag::Pattern, p)), "re.compile(\"a'b\\\\d\")");
  auto* m = new PyMatchObj;
  m->subject = py_str_from("h\xc3\xa9llo w\xc3\xb6rld");
  m->start = 7;  // "w" after two 2-byte letters: code point 6
  m->end = 13;
  EXPECT_EQ(py_repr(PyValue::make_obj(PyTag::Match, m)), "<re.Match object; span=(6, 11), match='w\xc3\xb6rld'>");
  EXPECT_EQ(py_repr(py_function([](std::span<const PyValue>) -> PyResult { return py_none(); })), "<function>");
  BigFloat x(200);
  mpfr_set_ui(x.get(), 1, MPFR_RNDN);
  mpfr_div_ui(x.get(), x.get(), 3, MPFR_RNDN);
  EXPECT_EQ(py_repr(py_mpf_from(x)), "mpf('0.3333333333333333')");
}

TEST(PyText, ComplexPartsAndStrOfFraction) {
  EXPECT_EQ(complex_part_text(1e16), "1e+16");
  EXPECT_EQ(complex_part_text(-0.0), "-0");
  EXPECT_EQ(complex_part_text(-INFINITY), "-inf");
  EXPECT_EQ(py_str(py_fraction_from(rational_make(mpz_class(-6), mpz_class(4)))), "-3/2");
  EXPECT_EQ(py_str(py_str_from("x'y")), "x'y");
}

}  // namespace
}  // namespace ov
