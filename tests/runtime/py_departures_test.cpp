// Where the runtime departs from CPython on purpose. Each case states the runtime's own
// rule; CPython gives something else for every one of them (noted per case), which is why
// they are kept out of the generated table (data/gen_py_ops.py, `departs`).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "runtime/py.h"
#include "runtime/pyfrac.h"

namespace ov {
namespace {

std::string show(const PyResult& r) {
  if (!r) return "error " + r.error().diagnostic();
  return std::string(py_type_name(*r)) + " " + py_repr(*r);
}
std::string show(const Expected<bool, PyError>& r) {
  if (!r) return "error " + r.error().diagnostic();
  return *r ? "True" : "False";
}

PyValue I(int64_t v) { return py_int(v); }
PyValue B(const char* digits) { return py_int_from_bigint(mpz_class(digits)); }
PyValue D(double v) { return py_float(v); }
PyValue S(const char* s) { return py_str_from(s); }
PyValue L(std::vector<PyValue> v) { return py_list_from_vec(std::move(v)); }
PyValue T(std::vector<PyValue> v) { return py_tuple_from_vec(std::move(v)); }
PyValue Q(long n, long d) { return py_fraction_from(rational_make(mpz_class(n), mpz_class(d))); }
PyValue Set(std::vector<PyValue> v) { return py_set_from_vec(std::move(v)); }

TEST(PyDepartures, IntAgainstFloatComparesAsDoubles) {
  // CPython compares int and float exactly.
  PyValue big = I((int64_t{1} << 53) + 1);
  EXPECT_TRUE(py_eq(big, D(9007199254740992.0)));
  EXPECT_EQ(show(py_lt(D(9007199254740992.0), big)), "False");
  EXPECT_EQ(show(py_le(big, D(9007199254740992.0))), "True");
  // A big int against a float stays exact, as in CPython.
  EXPECT_FALSE(py_eq(B("1180591620717411303425"), D(std::ldexp(1.0, 70))));
}

TEST(PyDepartures, SmallIntTrueDivisionRoundsOperandsFirst) {
  // CPython divides the exact integers: (2^63 - 1) / 3 == 3074457345618258602.3 -> 3.0744573456182584e+18.
  EXPECT_EQ(show(py_truediv(I(INT64_MAX), I(3))), "float " + py_repr(D(9223372036854775807.0 / 3.0)));
  EXPECT_EQ(show(py_truediv(I(INT64_MAX - 1), I(INT64_MAX))), "float 1.0");
}

TEST(PyDepartures, SetDifferenceOfLists) {
  // CPython: unsupported operand type(s) for -: 'list' and 'list'.
  EXPECT_EQ(show(py_sub(L({I(1), I(2), I(2), I(3)}), L({I(2)}))), "set {1, 3}");
  EXPECT_EQ(show(py_sub(L({I(3), I(1), I(3)}), L({}))), "set {3, 1}");
  EXPECT_EQ(show(py_sub(Set({I(1), I(2)}), Set({D(1.0)}))), "set {2}");
  EXPECT_EQ(show(py_sub(L({I(1), D(1.0), I(2)}), Set({}))), "set {1, 2}");
}

TEST(PyDepartures, RepetitionTakesOnlyAnIntCount) {
  // CPython repeats tuples and accepts bool counts; a huge count is its OverflowError.
  EXPECT_EQ(show(py_mul(L({I(1)}), py_bool(true))), "error Type(\"unsupported operand for *\")");
  EXPECT_EQ(show(py_mul(T({I(1)}), I(2))), "error Type(\"unsupported operand for *\")");
  EXPECT_EQ(show(py_mul(S("ab"), B("-100000000000000000000"))), "error Type(\"unsupported operand for *\")");
}

TEST(PyDepartures, ReverseSortReversesTies) {
  // CPython keeps equal items in their given order under reverse=True.
  EXPECT_EQ(show(py_sorted(L({I(1), D(1.0), py_bool(true)}), true)), "list [True, 1.0, 1]");
}

TEST(PyDepartures, NanInExactOrSortedComparisonsFails) {
  // CPython answers False, and sorts NaNs without complaint.
  EXPECT_EQ(show(py_lt(Q(1, 2), D(NAN))), "error Unsupported(\"nan\")");
  EXPECT_EQ(show(py_le(B("18446744073709551616"), D(NAN))), "error Unsupported(\"nan\")");
  EXPECT_EQ(show(py_sorted(L({D(1.0), D(NAN)}), false)), "error Unsupported(\"nan\")");
  PyValue nan_key = py_function([](std::span<const PyValue>) -> PyResult { return D(NAN); });
  EXPECT_EQ(show(py_sorted_key(L({I(2), I(1)}), nan_key, false)), "error Unsupported(\"nan\")");
  PyValue xs = L({D(2.0), D(NAN), D(1.0)});
  EXPECT_EQ(show(py_list_sort(xs)), "error Unsupported(\"nan\")");
  EXPECT_EQ(py_repr(xs), "[2.0, nan, 1.0]");
}

TEST(PyDepartures, RoundKeepsIntsAndTakesBoolsAsFloats) {
  // CPython: round(1234, -2) == 1200 and round(True, 2) == 1 (an int).
  EXPECT_EQ(show(py_round(I(1234), -2)), "int 1234");
  EXPECT_EQ(show(py_round(py_bool(true), 2)), "float 1.0");
  // Negative ndigits work in double arithmetic: x / 10^300 rounded, times 10^300.
  EXPECT_EQ(show(py_round(D(1.7e308), -300)), "float " + py_repr(D(std::nearbyint(1.7e308 / 1e300) * 1e300)));
}

TEST(PyDepartures, StrReprLeavesNonAsciiUnescaped) {
  // CPython escapes non-printable characters such as U+200B as \u200b.
  EXPECT_EQ(py_str_repr("\xe2\x80\x8b"), "'\xe2\x80\x8b'");
}

TEST(PyDepartures, FractionLiteralsAndExactPowerLimits) {
  // CPython 3.12 accepts spaces around '/' and underscores between digits.
  EXPECT_EQ(pyfrac_parse("3 / 4").error().diagnostic(), "Value(\"Invalid literal for Fraction: '3 / 4'\")");
  EXPECT_EQ(pyfrac_parse("1_000").error().diagnostic(), "Value(\"Invalid literal for Fraction: '1_000'\")");
  // CPython computes Fraction(0) ** (2**62) at once.
  EXPECT_EQ(show(py_pow(Q(0, 1), I(int64_t{1} << 62))), "error Unsupported(\"an exact power beyond 100000\")");
  EXPECT_EQ(show(py_pow(Q(2, 1), I(100001))), "error Unsupported(\"an exact power beyond 100000\")");
  EXPECT_EQ(show(py_pow(Q(0, 1), B("18446744073709551616"))), "float 0.0");
}

TEST(PyDepartures, ComplexPowerReportsNonFiniteParts) {
  // CPython gives (nan+nanj) here, and ZeroDivisionError for an infinite operand.
  EXPECT_EQ(show(py_pow(py_complex(1e200, 1e200), I(2))), "error Overflow");
  EXPECT_EQ(show(py_pow(D(INFINITY), py_complex(0.0, 1.0))), "complex (nan+nanj)");
}

}  // namespace
}  // namespace ov
