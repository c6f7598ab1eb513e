// mpf values: conversion, order, the operators' hand-off and results (a float at the
// fixed 53-bit working precision), and the exact conversion of big ints.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/internal/pympf.h"

namespace ov {
namespace {

PyValue mpf(double d) {
  BigFloat x(53);
  mpfr_set_d(x.get(), d, MPFR_RNDN);
  return py_mpf_from(x);
}

std::string show(const PyResult& r) {
  if (!r) return "error " + r.error().diagnostic();
  return std::string(py_type_name(*r)) + " " + py_repr(*r);
}

TEST(PyMpf, OperatorsGiveFloatsAtTheWorkingPrecision) {
  EXPECT_EQ(mpf_prec(), 53u);
  EXPECT_EQ(show(py_add(mpf(2.5), py_int(1))), "float 3.5");
  EXPECT_EQ(show(py_mul(py_fraction_from(rational_make(1, 3)), mpf(3.0))), "float 1.0");
  EXPECT_EQ(show(py_mul(mpf(1.0), py_str_from("a"))), "error Type(\"unsupported operand type(s) for *\")");
  EXPECT_EQ(show(py_truediv(mpf(1.0), py_int(0))), "error ZeroDivision");
  EXPECT_EQ(show(py_truediv(mpf(1.0), mpf(INFINITY))), "float 0.0");
  EXPECT_EQ(show(py_pow(mpf(-2.0), py_int(3))), "float -8.0");
  EXPECT_EQ(show(py_pow(mpf(-2.0), py_float(0.5))), "error Unsupported(\"a complex power (mpc) of a negative mpf\")");
  EXPECT_EQ(show(py_pow(mpf(0.0), py_int(-1))), "error ZeroDivision");
  EXPECT_EQ(show(py_pow(mpf(0.0), py_float(-INFINITY))), "error ZeroDivision");
  EXPECT_EQ(show(py_pow(mpf(0.0), py_float(INFINITY))), "float 0.0");
  EXPECT_EQ(show(py_pow(mpf(0.0), py_int(0))), "float 1.0");
  EXPECT_EQ(show(py_pow(mpf(2.0), py_float(0.5))), "float 1.4142135623730951");
  EXPECT_EQ(show(py_pow(py_int(2), mpf(-2.0))), "float 0.25");
  // An mpf with a complex is not an mpf operation: the complex rules take the mpf as a double.
  EXPECT_EQ(show(py_add(mpf(1.0), py_complex(0, 1))), "complex (1+1j)");
  EXPECT_EQ(show(py_neg(mpf(2.0))), "float -2.0");
  EXPECT_EQ(show(py_abs(mpf(-2.0))), "float 2.0");
  // // and % take an mpf as a double.
  EXPECT_EQ(show(py_floordiv(mpf(7.0), py_int(2))), "float 3.0");
}

TEST(PyMpf, OrderAndEquality) {
  EXPECT_TRUE(py_eq(mpf(1.0), py_int(1)));
  EXPECT_TRUE(py_eq(py_fraction_from(rational_make(1, 2)), mpf(0.5)));
  EXPECT_FALSE(py_eq(mpf(NAN), mpf(NAN)));
  EXPECT_FALSE(py_eq(mpf(1.0), py_str_from("1")));
  EXPECT_FALSE(*py_lt(mpf(1.0), py_float(NAN)));
  EXPECT_EQ(py_cmp(mpf(1.0), py_float(NAN)).error().diagnostic(), "Unsupported(\"nan or not a number\")");
  EXPECT_TRUE(*py_lt(mpf(-0.0), py_int(1)));
  EXPECT_EQ(*mpf_cmp(mpf(-0.0), py_float(0.0)), PyOrd::Equal);
  EXPECT_TRUE(*py_le(mpf(2.0), py_float(2.0)));
  EXPECT_FALSE(py_truthy(mpf(0.0)));
  EXPECT_TRUE(py_truthy(mpf(NAN)));
}

TEST(PyMpf, BigIntsConvertExactlyPastTheDigitLimit) {
  // 10^5000 has more than 4300 digits; its conversion must not go through decimal text.
  mpz_class big;
  mpz_ui_pow_ui(big.get_mpz_t(), 10, 5000);
  auto m = py_to_mpf(py_int_from_bigint(big));
  ASSERT_TRUE(m);
  BigFloat want(64);
  mpfr_set_z(want.get(), big.get_mpz_t(), MPFR_RNDN);
  EXPECT_EQ(mpfr_cmp(m->get(), want.get()), 0);
  EXPECT_EQ(*mpf_cmp(py_int_from_bigint(big), mpf(INFINITY)), PyOrd::Less);
  EXPECT_TRUE(py_eq(mpf(1e300), py_int_from_bigint(mpz_class(mpz_class(1e300)))));
}

TEST(PyMpf, ResultRuleAboveDoublePrecision) {
  set_mpf_prec(100);
  auto r = py_add(mpf(1.0), py_fraction_from(rational_make(1, 3)));
  set_mpf_prec(53);
  ASSERT_TRUE(r);
  EXPECT_EQ(py_type_name(*r), "mpf");
  EXPECT_EQ(mpfr_get_prec(py_mpf_obj(*r).v.get()), 100);
  EXPECT_EQ(py_repr(*r), "mpf('1.3333333333333333')");
}

}  // namespace
}  // namespace ov
