// Values, errors and the work budget: integer normalisation and the size limit, the
// shared conversions (with the correctly rounded big-int and rational to double paths),
// equality rules the CPython table cannot reach, collection, live iteration, sets, and the
// per-thread budget.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "runtime/py.h"
#include "runtime/pysym.h"

namespace ov {
namespace {

std::string show(const PyResult& r) {
  if (!r) return "error " + r.error().diagnostic();
  return std::string(py_type_name(*r)) + " " + py_repr(*r);
}

mpz_class pow2(unsigned long e) {
  mpz_class r;
  mpz_ui_pow_ui(r.get_mpz_t(), 2, e);
  return r;
}

TEST(PyValue, IntegersAreNormalisedAtTheSigned64BitEdges) {
  EXPECT_EQ(py_int_from_bigint(mpz_class(-pow2(63))).tag(), PyTag::Int);
  EXPECT_EQ(py_int_from_bigint(pow2(63)).tag(), PyTag::BigInt);
  EXPECT_EQ(py_int_from_bigint(mpz_class(pow2(63) - 1)).tag(), PyTag::Int);
  EXPECT_EQ(py_int_from_bigint(mpz_class(-pow2(63) - 1)).tag(), PyTag::BigInt);
  EXPECT_EQ(py_type_name(py_int_from_bigint(pow2(100))), "int");
}

TEST(PyValue, IntegerSizeLimitIsOnTheBitLength) {
  // A result of exactly MAX_INT_BITS bits is accepted, one bit more is refused.
  EXPECT_TRUE(py_int_from_bigint_checked(mpz_class(pow2(MAX_INT_BITS) - 1)).has_value());
  auto r = py_int_from_bigint_checked(pow2(MAX_INT_BITS));
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().diagnostic(), "Unsupported(\"an integer beyond 64 bits\")");
  // Products go through the same check.
  PyValue a = py_int_from_bigint(pow2(2097151));  // 2097152 bits
  EXPECT_TRUE(py_mul(a, a).has_value());           // 4194303 bits
  PyValue b = py_int_from_bigint(pow2(2097152));
  EXPECT_TRUE(py_mul(a, b).has_value());           // 4194304 bits
  EXPECT_EQ(show(py_mul(b, b)), "error Unsupported(\"an integer beyond 64 bits\")");
}

TEST(PyValue, ErrorKindsAndDiagnosticForm) {
  EXPECT_EQ(py_zero_division().diagnostic(), "ZeroDivision");
  EXPECT_EQ(py_overflow().diagnostic(), "Overflow");
  EXPECT_EQ(py_index_error().diagnostic(), "Index");
  EXPECT_EQ(py_key_error("'a\"b'").diagnostic(), "Key(\"'a\\\"b'\")");
  EXPECT_EQ(py_other_error("re.error: bad").diagnostic(), "Other(\"re.error: bad\")");
  // The message as a quoted literal.
  EXPECT_EQ(py_value_error("a \"b\" \\ c'd\n\t\r").diagnostic(), "Value(\"a \\\"b\\\" \\\\ c'd\\n\\t\\r\")");
  EXPECT_EQ(py_value_error(std::string("x\0y", 3)).diagnostic(), "Value(\"x\\0y\")");
  EXPECT_EQ(py_other_error("\x01 \x7f \xc2\xa0 \xc3\xa9 \xe2\x80\x8b").diagnostic(),
            "Other(\"\\u{1} \\u{7f} \\u{a0} \xc3\xa9 \\u{200b}\")");
  EXPECT_EQ(py_type_error("bad \xff byte").diagnostic(), "Type(\"bad \xef\xbf\xbd byte\")");
}

TEST(PyValue, AsI64AndAsF64) {
  EXPECT_EQ(*py_as_i64(py_bool(true)), 1);
  EXPECT_EQ(py_as_i64(py_float(2.0)).error().diagnostic(), "Type(\"an integer is required\")");
  EXPECT_EQ(py_as_i64(py_int_from_bigint(pow2(64))).error().diagnostic(), "Unsupported(\"an integer beyond 64 bits\")");
  EXPECT_EQ(py_as_f64(py_none()).error().diagnostic(), "Type(\"a number is required\")");
  EXPECT_EQ(py_as_f64(py_complex(1, 0)).error().diagnostic(), "Type(\"a number is required\")");
  // Big ints round half to even with the low bits as a sticky bit.
  EXPECT_EQ(py_as_f64(py_int_from_bigint(pow2(1024))).error().kind, PyErrorKind::Overflow);
  EXPECT_EQ(py_as_f64(py_int_from_bigint(mpz_class(pow2(1024) - pow2(970)))).error().kind, PyErrorKind::Overflow);
  EXPECT_EQ(*py_as_f64(py_int_from_bigint(mpz_class(pow2(1024) - pow2(971)))), std::numeric_limits<double>::max());
  // 2^64 + 2^11 is halfway between 2^64 and 2^64 + 2^12: ties to even (down); one more rounds up.
  EXPECT_EQ(*py_as_f64(py_int_from_bigint(mpz_class(pow2(64) + pow2(11)))), std::ldexp(1.0, 64));
  EXPECT_EQ(*py_as_f64(py_int_from_bigint(mpz_class(pow2(64) + pow2(11) + 1))), std::ldexp(1.0, 64) + 4096.0);
  EXPECT_EQ(*py_as_f64(py_int_from_bigint(mpz_class(-pow2(64) - pow2(11) * 3))), -(std::ldexp(1.0, 64) + 8192.0));
}

// The correctly rounded conversions against MPFR (which rounds exactly), over random
// rationals and big ints, including quotients in the subnormal range.
TEST(PyValue, RationalAndBigIntToDoubleRoundCorrectly) {
  std::mt19937_64 rng(12345);
  gmp_randclass gr(gmp_randinit_default);
  gr.seed(7);
  mpfr_t m;
  mpfr_init2(m, 53);
  mpfr_set_emin(-1073);
  mpfr_set_emax(1024);
  for (int i = 0; i < 3000; ++i) {
    unsigned long nb = 1 + rng() % 1200, db = 1 + rng() % 1200;
    mpz_class n = gr.get_z_bits(nb), d = gr.get_z_bits(db);
    if (d == 0) d = 1;
    if (rng() & 1) n = -n;
    Rational q = rational_make(n, d);
    bool ovf = false;
    double got = rational_to_f64(q, &ovf);
    int t = mpfr_set_q(m, q.get_mpq_t(), MPFR_RNDN);
    t = mpfr_subnormalize(m, t, MPFR_RNDN);
    double want = mpfr_get_d(m, MPFR_RNDN);
    ASSERT_EQ(got, want) << q.get_str();
    ASSERT_EQ(ovf, std::isinf(want));
    double gb = bigint_to_f64(n, &ovf);
    mpfr_set_z(m, n.get_mpz_t(), MPFR_RNDN);
    ASSERT_EQ(gb, mpfr_get_d(m, MPFR_RNDN)) << n.get_str();
  }
  mpfr_clear(m);
  mpfr_set_emin(mpfr_get_emin_min());
  mpfr_set_emax(mpfr_get_emax_max());
}

// The square root of an exact value with one rounding: where the root of the nearest double
// rounds twice, and where the value itself lies beyond the doubles. Expected values from
// CPython 3.12 (math.isqrt on the scaled fraction, then one correctly rounded division).
TEST(PyValue, RationalSquareRootRoundsOnce) {
  auto ten_to = [](unsigned long e) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, e);
    return p;
  };
  struct Row {
    Rational q;
    double root;  // inf: beyond the doubles
  };
  const Row rows[] = {
      {Rational(2), 1.4142135623730951},
      {rational_make(25, 4), 2.5},
      {rational_make(1, 3), 0.5773502691896257},
      // The roots of the nearest doubles end in ...308, ...476 and ...129.
      {rational_make(mpz_class("57017582713640265514631"), ten_to(17)), 755.0998789143081},
      {rational_make(mpz_class("186230185841927926706"), ten_to(17)), 43.15439558630475},
      {rational_make(mpz_class("65612626181210982870571"), ten_to(17)), 810.0162108329127},
      {rational_make(1, ten_to(646)), 1e-323},  // a subnormal root of a value far below the doubles
      {Rational(32 * ten_to(615)), 1.7888543819998317e308},
      {Rational(33 * ten_to(615)), INFINITY},
      {Rational(0), 0.0},
  };
  for (const Row& row : rows) {
    bool overflow = false;
    EXPECT_EQ(rational_sqrt_to_f64(row.q, &overflow), row.root) << row.q.get_str();
    EXPECT_EQ(overflow, std::isinf(row.root)) << row.q.get_str();
  }
}

TEST(PyValue, RationalFromDoubleIsExact) {
  EXPECT_EQ(rational_from_f64(0.1)->get_str(), "3602879701896397/36028797018963968");
  EXPECT_EQ(rational_from_f64(-2.5)->get_str(), "-5/2");
  EXPECT_EQ(rational_from_f64(5e-324)->get_den(), pow2(1074));
  EXPECT_EQ(rational_from_f64(NAN).error().diagnostic(), "Value(\"cannot convert NaN to integer ratio\")");
  EXPECT_EQ(rational_from_f64(-INFINITY).error().kind, PyErrorKind::Overflow);
}

TEST(PyValue, ExactComparison) {
  auto ord = [](const PyValue& a, const PyValue& b) { return py_cmp_exact(a, b); };
  PyValue big = py_int_from_bigint(pow2(70));
  EXPECT_EQ(**ord(big, py_float(INFINITY)), PyOrd::Less);
  EXPECT_EQ(**ord(py_float(-INFINITY), big), PyOrd::Less);
  EXPECT_FALSE(*ord(big, py_float(NAN)));
  EXPECT_EQ(ord(big, py_str_from("x")).error().diagnostic(), "Type(\"unsupported operand for <\")");
}

TEST(PyValue, EqualityOfContainersAndUncomparables) {
  std::vector<std::pair<PyValue, PyValue>> d1, d2;
  d1.emplace_back(py_str_from("a"), py_int(1));
  d2.emplace_back(py_str_from("a"), py_float(1.0));
  EXPECT_TRUE(py_eq(py_dict_from_pairs(std::move(d1)), py_dict_from_pairs(std::move(d2))));
  PyValue f = py_function([](std::span<const PyValue>) -> PyResult { return py_none(); });
  EXPECT_FALSE(py_eq(f, f));  // a function equals nothing, itself included
  EXPECT_FALSE(py_eq(py_none(), py_int(0)));
  // A list that contains itself: the comparison stops instead of recursing without end.
  PyValue a = py_list_from_vec({});
  a.items().push_back(a);
  PyValue b = py_list_from_vec({});
  b.items().push_back(b);
  EXPECT_FALSE(py_eq(a, b));
  EXPECT_FALSE(py_repr(a).empty());
  EXPECT_EQ(py_cmp(a, b).error().diagnostic(), "Unsupported(\"nesting too deep\")");
  a.items().clear();  // break the cycles so the values are freed
  b.items().clear();
}

// Sorting lists of tuples longer than an insertion run: float-led triples in the key-sort form
// (key, position, item) with tied keys and -0.0 beside 0.0, int leads interrupted by a float
// lead (the general path, after part of the list was read), bools mixed with ints, and a str
// lead. Orders from CPython 3.12 (tests/runtime/data/gen_sort_tuples.py).
TEST(PyValue, SortingTuplesLedByNumbers) {
  auto positions = [](const PyResult& r, size_t at) {
    std::vector<int64_t> out;
    if (r)
      for (const PyValue& t : r->items()) out.push_back(t.items()[at].int_value());
    return out;
  };
  std::vector<PyValue> a, b, c;
  for (int64_t i = 0; i < 30; ++i) {
    double k = i % 6 == 0 ? -0.0 : static_cast<double>((i * 7) % 5) - 2.0;
    a.push_back(py_tuple_from_vec({py_float(k), py_int(i), py_str_from("p" + std::to_string(i))}));
  }
  for (int64_t i = 0; i < 24; ++i) b.push_back(py_tuple_from_vec({py_int(i % 4), py_int(i)}));
  b.push_back(py_tuple_from_vec({py_float(1.5), py_int(99)}));
  for (int64_t i = 0; i < 5; ++i) b.push_back(py_tuple_from_vec({py_int(i % 4), py_int(100 + i)}));
  for (int64_t i = 0; i < 26; ++i) {
    PyValue lead = i % 3 ? py_bool(i % 2 == 0) : py_int((i / 3) % 2);
    c.push_back(py_tuple_from_vec({lead, py_int(i)}));
  }
  const std::vector<int64_t> want_a = {5,  10, 15, 20, 25, 3,  8,  13, 23, 28, 0,  1,  6,  11, 12,
                                       16, 18, 21, 24, 26, 4,  9,  14, 19, 29, 2,  7,  17, 22, 27};
  const std::vector<int64_t> want_b = {0, 4, 8,  12, 16, 20, 100, 104, 1,  5,  9,  13, 17, 21, 101,
                                       99, 2, 6, 10, 14, 18, 22, 102, 3, 7, 11, 15, 19, 23, 103};
  const std::vector<int64_t> want_c = {0, 1, 5, 6, 7,  11, 12, 13, 17, 18, 19, 23, 24,
                                       25, 2, 3, 4, 8, 9, 10, 14, 15, 16, 20, 21, 22};
  PyValue la = py_list_from_vec(a);
  EXPECT_EQ(positions(py_sorted(la, false), 1), want_a);
  EXPECT_EQ(positions(py_sorted(py_list_from_vec(b), false), 1), want_b);
  EXPECT_EQ(positions(py_sorted(py_list_from_vec(c), false), 1), want_c);
  // list.sort in place gives the same order and keeps the items themselves.
  PyValue copy = py_list_from_vec(a);
  ASSERT_TRUE(py_list_sort(copy));
  EXPECT_EQ(positions(copy, 1), want_a);
  EXPECT_TRUE(copy.items()[0].same_object(a[5]));
  // Python: TypeError '<' not supported between instances of 'str' and 'float'.
  a.push_back(py_tuple_from_vec({py_str_from("x"), py_int(0), py_str_from("")}));
  EXPECT_EQ(show(py_sorted(py_list_from_vec(a), false)), "error Type(\"'<' not supported\")");
}

TEST(PyValue, ExpressionValuesCompareStructurallyAndByValue) {
  PyValue half = py_expr_from_sym(Expr::number(rational_make(1, 2)));
  EXPECT_TRUE(py_eq(half, py_float(0.5)));
  EXPECT_TRUE(py_eq(py_fraction_from(rational_make(1, 2)), half));
  EXPECT_FALSE(py_eq(half, py_str_from("1/2")));
  EXPECT_TRUE(py_truthy(half));
  EXPECT_FALSE(py_truthy(py_expr_from_sym(Expr::number(Rational(0)))));
  EXPECT_TRUE(expr_eq(Expr::raw(ExprKind::Pow, {Expr::symbol("x"), Expr::number(Rational(2))}),
                      Expr::raw(ExprKind::Pow, {Expr::symbol("x"), Expr::number(Rational(2))})));
  EXPECT_FALSE(expr_eq(Expr::symbol("x"), Expr::symbol("y")));
  EXPECT_FALSE(expr_eq(Expr::pi(), Expr::e()));
  EXPECT_EQ(*py_as_f64(half), 0.5);
  EXPECT_EQ(py_type_name(half), "Expr");
}

TEST(PyValue, CollectByCodePointAndTypeError) {
  auto c = py_collect(py_str_from("h\xc3\xa9llo"));
  ASSERT_TRUE(c);
  ASSERT_EQ(c->size(), 5u);
  EXPECT_EQ((*c)[1].str(), "\xc3\xa9");
  std::vector<std::pair<PyValue, PyValue>> none;
  EXPECT_TRUE(py_collect(py_dict_from_pairs(std::move(none)))->empty());
  EXPECT_EQ(py_collect(py_int(5)).error().diagnostic(), "Type(\"object is not iterable\")");
}

TEST(PyValue, ListIterationIsLiveOtherIterationIsASnapshot) {
  PyValue xs = py_list_from_vec({py_int(1), py_int(2)});
  auto it = py_iter(xs);
  ASSERT_TRUE(it);
  std::vector<int64_t> seen;
  while (auto v = py_iter_next(*it)) {
    seen.push_back(v->int_value());
    if (v->int_value() == 1) xs.items().push_back(py_int(3));  // appended items are visited
  }
  EXPECT_EQ(seen, (std::vector<int64_t>{1, 2, 3}));
  // Shortening the list during a loop ends it early.
  auto it2 = py_iter(xs);
  py_iter_next(*it2);
  xs.items().resize(1);
  EXPECT_FALSE(py_iter_next(*it2));
  // A tuple is walked as a snapshot.
  PyValue t = py_tuple_from_vec({py_int(1)});
  auto it3 = py_iter(t);
  t.items().push_back(py_int(2));  // (only possible from C++; nothing in the runtime does it)
  EXPECT_EQ(py_iter_next(*it3)->int_value(), 1);
  EXPECT_FALSE(py_iter_next(*it3));
  EXPECT_FALSE(py_iter(py_none()));
}

TEST(PyValue, SetKeepsTheFirstOfEqualMembers) {
  auto s = py_set(py_list_from_vec({py_int(1), py_float(1.0), py_bool(true), py_int(2)}));
  ASSERT_TRUE(s);
  EXPECT_EQ(py_repr(*s), "{1, 2}");
  EXPECT_EQ(py_set(py_int(3)).error().diagnostic(), "Type(\"object is not iterable\")");
}

TEST(PyValue, SharingAndReferenceCounts) {
  PyValue a = py_list_from_vec({py_int(1)});
  PyValue b = a;
  b.items().push_back(py_int(2));  // seen through both references
  EXPECT_EQ(py_repr(a), "[1, 2]");
  EXPECT_EQ(a.obj()->refs, 2u);
  { PyValue c = std::move(b); EXPECT_TRUE(b.is_none()); }
  EXPECT_EQ(a.obj()->refs, 1u);
  a = a;  // self-assignment keeps the object
  EXPECT_EQ(py_repr(a), "[1, 2]");
}

TEST(PyValue, WorkBudgetCountsAndStopsPastTheLimit) {
  std::thread([] {
    EXPECT_EQ(work_steps(), 0u);  // per thread, starting at zero
    set_work_limit(work_steps() + 2);
    EXPECT_TRUE(py_add(py_int(1), py_int(1)));
    EXPECT_TRUE(py_lt(py_int(1), py_int(2)));
    auto third = py_mul(py_int(2), py_int(3));
    ASSERT_FALSE(third);
    EXPECT_EQ(third.error().diagnostic(), "Unsupported(\"work limit\")");
    EXPECT_TRUE(work_limit_hit());
    EXPECT_FALSE(py_truediv(py_int(1), py_int(2)));  // every further counted step fails
    // Uncounted operations still work.
    EXPECT_TRUE(py_floordiv(py_int(7), py_int(2)));
    EXPECT_TRUE(py_pow(py_int(2), py_int(3)));
    EXPECT_EQ(work_steps(), 4u);
    EXPECT_TRUE(take_work_limit_hit());
    EXPECT_FALSE(work_limit_hit());
    set_work_limit(std::numeric_limits<uint64_t>::max());
    EXPECT_TRUE(py_add(py_int(1), py_int(1)));
  }).join();
}

TEST(PyValue, FractionWithFloatCountsASecondStep) {
  std::thread([] {
    set_work_limit(1);
    auto r = py_mul(py_fraction_from(rational_make(1, 2)), py_float(0.5));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().diagnostic(), "Unsupported(\"work limit\")");
    EXPECT_EQ(work_steps(), 2u);
  }).join();
}

}  // namespace
}  // namespace ov
