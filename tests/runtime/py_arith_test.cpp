// Operators beyond the CPython table: the exact error texts, the integer size limit on
// powers and products (refusing every result past MAX_INT_BITS), +=, the list/str size
// guard, vector_norm and rational_horner.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/py.h"

namespace ov {
namespace {

std::string show(const PyResult& r) {
  if (!r) return "error " + r.error().diagnostic();
  return std::string(py_type_name(*r)) + " " + py_repr(*r);
}

PyValue I(int64_t v) { return py_int(v); }

TEST(PyArith, ErrorTexts) {
  struct Case {
    PyResult got;
    const char* want;
  } cases[] = {
      {py_add(py_str_from("a"), I(1)), "error Type(\"unsupported operand for +\")"},
      {py_sub(py_dict_from_pairs({}), py_dict_from_pairs({})), "error Type(\"unsupported operand for -\")"},
      {py_truediv(py_none(), I(1)), "error Type(\"unsupported operand for /\")"},
      {py_floordiv(py_complex(1, 0), I(1)), "error Type(\"unsupported operand for //\")"},
      {py_mod(py_str_from("a"), I(1)), "error Type(\"unsupported operand for %\")"},
      {py_pow(py_str_from("a"), I(1)), "error Type(\"unsupported operand for **\")"},
      {py_neg(py_none()), "error Type(\"unsupported operand for unary -\")"},
      {py_abs(py_str_from("a")), "error Type(\"unsupported operand for abs\")"},
      {py_mul(py_str_from("a"), py_float(2.0)), "error Type(\"unsupported operand for *\")"},
      {py_pow(I(2), I(int64_t{1} << 32)), "error Unsupported(\"an integer beyond 64 bits\")"},
      {py_pow(py_int_from_bigint(mpz_class("100000000000000000000")), py_int_from_bigint(mpz_class("100000000000000000000"))),
       "error Unsupported(\"an integer beyond 64 bits\")"},
      {py_truediv(py_int_from_bigint(mpz_class(mpz_class(1) << 2000)), I(1)), "error Overflow"},
      {py_abs(py_complex(1.5e308, 1.5e308)), "error Overflow"},
  };
  for (const auto& c : cases) EXPECT_EQ(show(c.got), c.want);
}

TEST(PyArith, PowersPastTheIntegerLimitAreRefused) {
  // 2 ** 4194303 has exactly MAX_INT_BITS bits; 2 ** 4194304 has one more and is refused
  // although the length estimate (bits - 1) * n lets it through, and so is 3 ** 4194304.
  auto ok = py_pow(I(2), I(4194303));
  ASSERT_TRUE(ok);
  // A power 2 ** n has n + 1 bits, so this is the largest power of two allowed.
  EXPECT_EQ(bigint_bit_length(ok->bigint()), MAX_INT_BITS);
  EXPECT_EQ(show(py_pow(I(2), I(4194304))), "error Unsupported(\"an integer beyond 64 bits\")");
  EXPECT_EQ(show(py_pow(I(3), I(4194304))), "error Unsupported(\"an integer beyond 64 bits\")");
  // The estimate alone refuses this one: (2 - 1) * 4194305 is already past 4194304.
  EXPECT_EQ(show(py_pow(I(2), I(4194305))), "error Unsupported(\"an integer beyond 64 bits\")");
  // Bases -1 and 0 never grow, so the size of the exponent must not cause a refusal; 2^40 is even,
  // hence 1.
  EXPECT_EQ(show(py_pow(I(-1), I(int64_t{1} << 40))), "int 1");
  EXPECT_EQ(show(py_pow(I(0), py_int_from_bigint(mpz_class("100000000000000000000")))), "int 0");
  // Fraction powers are held to the same limit on numerator and denominator.
  PyValue third = py_fraction_from(rational_make(mpz_class(1), mpz_class(1) << 100));
  // The denominator would be 2^(100 * 100000), over ten million bits, although the exponent itself
  // is small enough for an exact power.
  EXPECT_EQ(show(py_pow(third, I(100000))), "error Unsupported(\"an integer beyond 64 bits\")");
  EXPECT_EQ(show(py_pow(py_fraction_from(rational_make(2, 3)), I(-2))), "Fraction Fraction(9, 4)");
  // The negative exponent swaps the two parts, and the sign has to move to the numerator:
  // (-2/3)^-3 is -27/8.
  EXPECT_EQ(show(py_pow(py_fraction_from(rational_make(-2, 3)), I(-3))), "Fraction Fraction(-27, 8)");
}

TEST(PyArith, InPlaceAddExtendsTheSameList) {
  PyValue x = py_list_from_vec({I(1)});
  // The right operand is the list being extended, so only the items it had at the start may be
  // added: [1] becomes [1, 1].
  auto r = py_iadd(x, x);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->same_object(x));
  EXPECT_EQ(py_repr(x), "[1, 1]");
  r = py_iadd(x, py_tuple_from_vec({I(2)}));
  EXPECT_EQ(py_repr(x), "[1, 1, 2]");
  PyValue t = py_tuple_from_vec({I(1)});
  // Tuples are immutable, so += gives a new object and t keeps its single item.
  auto t2 = py_iadd(t, py_tuple_from_vec({I(2)}));
  EXPECT_FALSE(t2->same_object(t));
  EXPECT_EQ(py_repr(*t2), "(1, 2)");
  EXPECT_EQ(py_repr(t), "(1,)");
}

TEST(PyArith, HugeRepetitionFailsInsteadOfExhaustingMemory) {
  EXPECT_EQ(show(py_mul(py_str_from("ab"), I(int64_t{1} << 40))), "error Overflow");
  EXPECT_EQ(show(py_mul(I(int64_t{1} << 40), py_list_from_vec({I(1)}))), "error Overflow");
  // The guard has to weigh the length of the result, not the count alone: 2^62 copies of nothing
  // are still nothing.
  EXPECT_EQ(show(py_mul(py_str_from(""), I(int64_t{1} << 62))), "str ''");
  EXPECT_EQ(show(py_mul(py_str_from("ab"), I(-3))), "str ''");
}

TEST(PyArith, VectorNorm) {
  double v1[] = {3, 4};
  EXPECT_EQ(vector_norm(v1, 4, false), 5.0);
  double v2[] = {7.5};
  EXPECT_EQ(vector_norm(v2, 7.5, false), 7.5);
  EXPECT_EQ(vector_norm({}, 0.0, false), 0.0);
  // Squares of numbers near 2^-1060 underflow to zero, so a plain sum of squares would give 0. The
  // exact answer, 5 * 2^-1060, is still representable as a subnormal.
  double tiny = std::ldexp(1.0, -1060);
  double v3[] = {3 * tiny, 4 * tiny};
  EXPECT_EQ(vector_norm(v3, 4 * tiny, false), 5 * tiny);
  // With the NaN flag set, an infinite maximum still wins; in the next case the maximum is finite
  // and the flag makes the result NaN.
  double v4[] = {1, INFINITY};
  EXPECT_EQ(vector_norm(v4, INFINITY, true), INFINITY);
  double v5[] = {1, NAN};
  EXPECT_TRUE(std::isnan(vector_norm(v5, 1, true)));
  // The squares overflow, yet the magnitude is below the largest double, so no Overflow is due
  // here, unlike for 1.5e308 in both parts.
  EXPECT_EQ(*py_as_f64(*py_abs(py_complex(1e308, 1e308))), 1.4142135623730952e308);
}

// The two-magnitude form gives vector_norm's bits for every pair: the edges of the range
// (zero, subnormal, near the top, infinite, NaN) with each other in either order, and
// magnitudes spread over every exponent.
TEST(PyArith, VectorNorm2IsVectorNormBitForBit) {
  // NaNs map to one value so that their payloads don't matter; for numbers the bit pattern also
  // tells 0.0 from -0.0, which == would not.
  auto bits = [](double x) { return std::isnan(x) ? uint64_t{1} : std::bit_cast<uint64_t>(x); };
  auto check = [&](double a, double b) {
    double v[] = {a, b};
    // A NaN fails the > 0 test and counts as 0.0, so the maximum stays a number whichever side the
    // NaN is on: (NaN, 3) gives 3 with the flag set.
    const double max = std::max({0.0, a > 0 ? a : 0.0, b > 0 ? b : 0.0});
    ASSERT_EQ(bits(vector_norm2(a, b)), bits(vector_norm(v, max, std::isnan(a) || std::isnan(b)))) << a << " " << b;
  };
  const double edge[] = {0.0,    std::ldexp(1.0, -1074), 3 * std::ldexp(1.0, -1040), std::ldexp(1.0, -1022),
                         0.1,    1.0,                    1234.5678,                  std::ldexp(1.0, 1021),
                         1e308,  std::nextafter(INFINITY, 0.0), INFINITY,             NAN};
  for (double a : edge)
    for (double b : edge) check(a, b);
  // A fixed seed repeats the same pairs on each run. It must not be zero, because xorshift maps
  // zero to itself.
  uint64_t state = 88172645463325252ull;  // xorshift
  auto next = [&] {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    // The mask clears the sign bit and the lowest exponent bit, so the exponent field can't be all
    // ones, the pattern of infinity and NaN.
    return std::bit_cast<double>(state & 0x7FEFFFFFFFFFFFFFull);  // finite, not negative
  };
  for (int i = 0; i < 5000; ++i) {
    const double a = next();
    check(a, next());
    check(a, std::ldexp(a, -30));  // near each other in size
  }
}

TEST(PyArith, RationalHorner) {
  Rational c[] = {Rational(1), Rational(-2), rational_make(1, 2)};  // 1 - 2x + x^2/2
  // Coefficients run from the constant term up: (1/2 * 2/3 - 2) * 2/3 + 1 = -10/9 + 1 = -1/9.
  EXPECT_EQ(rational_horner(c, rational_make(2, 3)).get_str(), "-1/9");
  EXPECT_EQ(rational_horner({}, Rational(5)).get_str(), "0");
}

TEST(PyArith, SmallIntEdges) {
  // INT64_MIN / -1 is 2^63, one more than int64_t holds, and both / and % on that pair are
  // undefined in C++, so the operators need another path for it.
  PyValue min = I(INT64_MIN);
  EXPECT_EQ(show(py_floordiv(min, I(-1))), "int 9223372036854775808");
  EXPECT_EQ(show(py_mod(min, I(-1))), "int 0");
  EXPECT_EQ(show(py_neg(min)), "int 9223372036854775808");
  EXPECT_EQ(py_neg(min)->tag(), PyTag::BigInt);
  // A result that fits again returns to the small form: 2^63 - 1 is INT64_MAX.
  EXPECT_EQ(py_sub(py_int_from_bigint(mpz_class(1) << 63), I(1))->tag(), PyTag::Int);
  EXPECT_EQ(show(py_mul(I(int64_t{1} << 32), I(int64_t{1} << 31))), "int 9223372036854775808");
}

}  // namespace
}  // namespace ov
