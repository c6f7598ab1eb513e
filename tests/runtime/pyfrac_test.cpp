// Fraction literals (error texts, the decimal-scale limit) and round() of Fractions and
// floats beyond the CPython table (limits, halfway cases).
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/pyfrac.h"

namespace ov {
namespace {

std::string parsed(std::string_view t) {
  auto q = pyfrac_parse(t);
  if (!q) return "error " + q.error().diagnostic();
  return q->get_str();
}

std::string show(const PyResult& r) {
  if (!r) return "error " + r.error().diagnostic();
  return std::string(py_type_name(*r)) + " " + py_repr(*r);
}

TEST(PyFrac, ParseTextsAndErrors) {
  EXPECT_EQ(parsed("1e100000").size(), 100001u);
  EXPECT_EQ(parsed("1e100001"), "error Unsupported(\"a decimal exponent beyond 100000\")");
  EXPECT_EQ(parsed("0." + std::string(100001, '1')), "error Unsupported(\"a decimal exponent beyond 100000\")");
  EXPECT_EQ(parsed("0." + std::string(100000, '0')), "0");
  EXPECT_EQ(parsed("1e-99999999999999999999"), "error Value(\"Invalid literal for Fraction: '1e-99999999999999999999'\")");
  EXPECT_EQ(parsed(" inf "), "error Value(\"Invalid literal for Fraction: ' inf '\")");
  EXPECT_EQ(parsed("1/0"), "error ZeroDivision");
  EXPECT_EQ(parsed("\xc2\xa0-3/4\xe3\x80\x80"), "-3/4");  // Unicode spaces around the text
  EXPECT_EQ(parsed("-0"), "0");
  EXPECT_EQ(parsed("9223372036854775808e-9223372036854775808"),
            "error Unsupported(\"a decimal exponent beyond 100000\")");
}

TEST(PyFrac, RoundHalfEven) {
  auto r = [](long n, long d) { return rational_round_half_even(rational_make(mpz_class(n), mpz_class(d))).get_str(); };
  EXPECT_EQ(r(5, 2), "2");
  EXPECT_EQ(r(7, 2), "4");
  EXPECT_EQ(r(-5, 2), "-2");
  EXPECT_EQ(r(-7, 2), "-4");
  EXPECT_EQ(r(-1, 3), "0");
  EXPECT_EQ(r(5, 3), "2");
}

TEST(PyFrac, RoundLimitsAndKinds) {
  PyValue third = py_fraction_from(rational_make(1, 3));
  EXPECT_EQ(show(py_round(third, 10001)), "error Unsupported(\"round to beyond 10000 digits\")");
  EXPECT_EQ(show(py_round(third, -10001)), "error Unsupported(\"round to beyond 10000 digits\")");
  EXPECT_EQ(py_round(third, 10000)->fraction().get_den().get_str().size(), 10001u);
  EXPECT_EQ(show(py_round(py_fraction_from(rational_make(4, 2)), 0)), "Fraction Fraction(2, 1)");
  EXPECT_EQ(show(py_round(py_str_from("x"), 2)), "error Type(\"a number is required\")");
  EXPECT_EQ(show(py_round(py_float(1.5), 5000)), "float 1.5");
  EXPECT_EQ(show(py_round(py_float(-1.5), -400)), "float -0.0");
  EXPECT_EQ(show(py_round(py_float(1.7e308), -308)), "error Overflow");
  EXPECT_EQ(show(py_round(py_float(1e-320), 320)), "float 1e-320");
}

}  // namespace
}  // namespace ov
