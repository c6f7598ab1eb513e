/*
 * Runs formulas given as JSON text through reading, evaluation and analysis, and compares the
 * results and error texts with known ones. The helpers share one path: parse turns text into a
 * Formula tree, and eval or eval_error passes that tree with a map of symbol values to expr_eval,
 * which yields a complex number or a message. The analysis tests feed the same kind of tree to the
 * routines for error bounds, magnitudes, signs and residuals. The real routines below the formulas
 * (lambert_w, math_log1p, hypot) are called directly, partly against the platform's own functions.
 */
#include "base/fp.h"
#include "engine/internal/formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ov {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// When the tree is refused, the failure is recorded and a default Formula returned, so the calling
// test runs on and may report further mismatches that only follow from this one.
Formula parse(const char* text) {
  auto j = json_parse(text);
  EXPECT_TRUE(j) << text;
  auto f = expr_from_json(*j);
  EXPECT_TRUE(f) << text << ": " << (f ? "" : f.error());
  return f ? *f : Formula{};
}

// An evaluation error gives NaN in both parts. The EXPECT_TRUE has to record the failure itself,
// because near_ulps accepts NaN where NaN is expected and would let such a row pass.
Cx eval(const char* text, const ValueMap& values = {}) {
  auto v = expr_eval(parse(text), values);
  EXPECT_TRUE(v) << text << ": " << (v ? "" : v.error());
  return v ? *v : Cx{std::nan(""), std::nan("")};
}

// The placeholder equals none of the expected messages, so a formula that evaluates when it should
// fail shows up as a plain text mismatch.
std::string eval_error(const char* text, const ValueMap& values = {}) {
  auto v = expr_eval(parse(text), values);
  return v ? std::string("<no error>") : v.error();
}

// Within `ulps` units in the last place of the expected value (exact when 0).
::testing::AssertionResult near_ulps(double got, double want, int ulps) {
  // Equality comes first because the distance below cannot judge infinities: inf - inf is NaN, and
  // comparisons with NaN are false. It also makes -0.0 match 0.0.
  if (got == want || (std::isnan(got) && std::isnan(want))) return ::testing::AssertionSuccess();
  // The unit is the gap from the expected value to the next double towards +infinity. For 1.0 that
  // is 2^-52, twice the gap just below it, so with one ulp allowed the two nearest doubles under
  // 1.0 pass as well.
  double step = std::fabs(std::nextafter(want, kInf) - want);
  if (std::fabs(got - want) <= ulps * step) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got << " is not within " << ulps << " ulp of " << want;
}

TEST(FormulaRead, MalformedNodesGiveTheirMessages) {
  struct Case { const char* json; const char* error; };
  // Each text is valid JSON, so a refusal comes from expr_from_json alone. The messages are
  // matched whole, and the last row shows that a branch is told by its value: -2.0 reads back as
  // -2.
  const Case cases[] = {
      {"5", "an expression node must be an object"},
      {R"({"n":"1"})", "bad number"},
      {R"({"n":null})", "bad number"},
      {R"({"k":"tau"})", "unknown constant tau"},
      {R"({"c":1})", "bad complex"},
      {R"({"s":1})", "bad symbol"},
      {R"({"+":{}})", "bad list"},
      {R"({"*":5})", "bad list"},
      {R"({"+":[{"n":1},{"s":2}]})", "bad symbol"},  // the first error inside is returned
      {R"({})", "unknown expression node"},
      {R"({"f":"sin"})", "unknown expression node"},  // "f" without "a"
      {R"({"^":[{"n":1}]})", "bad power"},
      {R"({"^":[]})", "bad power"},
      // Three or more items have no single reading; refused, not cut to the last two.
      {R"({"^":[{"n":9},{"n":2},{"n":3}]})", "bad power"},
      {R"({"^":{"n":1}})", "bad list"},
      {R"({"f":"Sin","a":[{"n":1}]})", "unsupported function Sin"},
      {R"({"f":5,"a":[{"n":1}]})", "unsupported function "},
      {R"({"f":"sin","a":5})", "bad list"},
      {R"({"f":"LambertW","a":[]})", "bad LambertW arguments"},
      {R"({"f":"LambertW","a":[{"n":1},{"n":0},{"n":0}]})", "bad LambertW arguments"},
      {R"({"f":"LambertW","a":{"n":1}})", "bad LambertW arguments"},
      {R"({"f":"LambertW","a":[{"n":1},0]})", "bad LambertW branch"},
      {R"({"f":"LambertW","a":[{"n":1},{"s":"k"}]})", "bad LambertW branch"},
      {R"({"f":"LambertW","a":[{"n":1},{"n":2}]})", "unsupported LambertW branch 2"},
      {R"({"f":"LambertW","a":[{"n":1},{"n":0.5}]})", "unsupported LambertW branch 0.5"},
      {R"({"f":"LambertW","a":[{"n":1},{"n":-2.0}]})", "unsupported LambertW branch -2"},
  };
  for (const Case& c : cases) {
    auto j = json_parse(c.json);
    ASSERT_TRUE(j) << c.json;
    auto f = expr_from_json(*j);
    // This must stop the test rather than just record a failure, since the next line reads
    // error(), which exists only if the formula was refused.
    ASSERT_FALSE(f) << c.json;
    EXPECT_EQ(f.error(), c.error) << c.json;
  }
  // An "n" whose text is not a finite double (the JSON reader itself refuses 1e999).
  Json node = Json::object();
  node.set("n", Json::number_text("1e999"));
  auto f = expr_from_json(node);
  ASSERT_FALSE(f);
  EXPECT_EQ(f.error(), "bad number");

  // The node is valid by itself, but formula_list wants an array and does not wrap a single node
  // into a list of one.
  auto list = formula_list(*json_parse(R"({"n":1})"));
  ASSERT_FALSE(list);
  EXPECT_EQ(list.error(), "bad list");
}

TEST(FormulaRead, KeysOfTheWrongTypeAreIgnoredWhereAllowed) {
  // "k" and "q" that are not a string / an array are passed over for the next key.
  EXPECT_EQ(parse(R"({"k":1,"n":2})").kind, Formula::Kind::Num);
  EXPECT_EQ(parse(R"({"k":1,"s":"x"})").kind, Formula::Kind::Sym);
  EXPECT_EQ(parse(R"({"q":5,"s":"x"})").kind, Formula::Kind::Sym);
  Formula pi = parse(R"({"k":"pi"})");
  // A named constant becomes an ordinary Num node with its double in a, so later steps see no
  // difference between pi and a written number.
  EXPECT_EQ(pi.kind, Formula::Kind::Num);
  EXPECT_EQ(pi.a, 3.141592653589793);
  EXPECT_EQ(parse(R"({"k":"e"})").a, 2.718281828459045);
  // The lower LambertW branch keeps its branch node as a second argument.
  Formula w = parse(R"({"f":"LambertW","a":[{"s":"x"},{"n":-1}]})");
  // The branch is settled while reading: a second argument of -1 selects LambertWm1 and 0 selects
  // LambertW0, so evaluation goes by fn.
  EXPECT_EQ(w.fn, FormulaFn::LambertWm1);
  EXPECT_EQ(w.items.size(), 2u);
  EXPECT_EQ(parse(R"({"f":"LambertW","a":[{"s":"x"},{"n":0}]})").fn, FormulaFn::LambertW0);
}

TEST(FormulaEval, NodesAndSymbols) {
  struct Case { const char* json; double re, im; };
  // These rows must match exactly. With x = 3 the sum 3 + 2 + i gives 5 + i. The log row shows
  // that a logarithm of a power is not taken from the overflowed power: 10^400 is beyond a double,
  // yet 400 * ln 10 = 921.034... comes out. At -1/e the two LambertW branches meet, so both give
  // -1.
  const Case cases[] = {
      {R"({"q":[1,3]})", 0.3333333333333333, 0},
      {R"({"q":["a","b"]})", 0, 0},  // unreadable elements: numerator 0, denominator 1
      {R"({"q":[1,0]})", kInf, 0},   // numeric trouble is a value, not an error
      {R"({"q":[7]})", 7, 0},        // a missing denominator reads as 1
      {R"({"c":[1.5,-2]})", 1.5, -2},
      {R"({"+":[]})", 0, 0},
      {R"({"*":[]})", 1, 0},
      {R"({"+":[{"s":"x"},{"n":2},{"c":[0,1]}]})", 5, 1},
      {R"({"*":[{"c":[0,1]},{"c":[0,1]}]})", -1, 0},
      {R"({"*":[{"s":"x"},{"n":-2}]})", -6, 0},
      {R"({"^":[{"n":-2},{"n":2}]})", 4, 0},
      {R"({"^":[{"n":8},{"q":[1,3]}]})", 2, 0},  // cbrt: exact for perfect cubes
      {R"({"^":[{"n":8},{"q":[-1,3]}]})", 0.5, 0},
      {R"({"^":[{"n":0},{"n":-1}]})", kInf, 0},
      {R"({"^":[{"n":0},{"c":[-1,1]}]})", std::nan(""), 0},
      {R"({"^":[{"n":0},{"c":[2,1]}]})", 0, 0},
      {R"({"f":"log","a":[{"^":[{"n":10},{"n":400}]}]})", 921.0340371976183, 0},
      {R"({"f":"sinh","a":[{"c":[0,1]}]})", 0, 0},  // imaginary part not used
      {R"({"f":"Abs","a":[{"c":[3,4]}]})", 5, 0},
      {R"({"f":"log1p","a":[{"n":-2}]})", 0, 3.141592653589793},
      {R"({"f":"atan","a":[{"n":1}]})", 0.7853981633974483, 0},
      {R"({"f":"exp","a":[{"c":[0,1]}]})", 0.5403023058681398, 0.8414709848078965},
      {R"({"f":"LambertW","a":[{"n":0}]})", 0, 0},
      {R"({"f":"LambertW","a":[{"n":-0.36787944117144233}]})", -1, 0},
      {R"({"f":"LambertW","a":[{"n":-0.36787944117144233},{"n":-1}]})", -1, 0},
  };
  const ValueMap values{{"x", 3.0}};
  for (const Case& c : cases) {
    Cx v = eval(c.json, values);
    EXPECT_TRUE(near_ulps(v.re, c.re, 0)) << c.json;
    EXPECT_TRUE(near_ulps(v.im, c.im, 0)) << c.json;
  }
}

TEST(FormulaEval, ComplexResults) {
  // The principal cube root of -8, not -2.
  Cx r = eval(R"({"^":[{"n":-8},{"q":[1,3]}]})");
  // The principal root has a third of the angle pi: 2 * (cos 60°, sin 60°) = (1, 1.732...).
  EXPECT_NEAR(r.re, 1.0, 1e-15);
  EXPECT_NEAR(r.im, 1.7320508075688772, 1e-15);
  Cx s = eval(R"({"^":[{"n":-2},{"n":0.5}]})");
  EXPECT_NEAR(s.re, 0.0, 1e-15);
  EXPECT_NEAR(s.im, 1.4142135623730951, 1e-15);
  // asin / acos outside [-1, 1] take the conjugate branch of cmath's (lower half-plane).
  Cx as = eval(R"({"f":"asin","a":[{"n":2}]})");
  // The signs of the two imaginary parts belong together: asin(2) + acos(2) must be pi/2, so
  // changing the branch of one without the other breaks that identity.
  EXPECT_NEAR(as.re, 1.5707963267948966, 1e-15);
  EXPECT_NEAR(as.im, -1.3169578969248166, 1e-15);
  Cx ac = eval(R"({"f":"acos","a":[{"n":2}]})");
  EXPECT_NEAR(ac.re, 0.0, 1e-15);
  EXPECT_NEAR(ac.im, 1.3169578969248166, 1e-15);
  Cx t = eval(R"({"f":"tan","a":[{"n":0.5}]})");
  EXPECT_TRUE(near_ulps(t.re, std::tan(0.5), 1));
  EXPECT_EQ(t.im, 0);
  Cx e = eval(R"({"f":"expm1","a":[{"n":1e-10}]})");
  // Computing exp(x) - 1 would fail here: doubles near 1 are about 2.2e-16 apart, which leaves
  // only some six digits of 1e-10. The expected value is x + x^2/2.
  EXPECT_TRUE(near_ulps(e.re, 1.00000000005e-10, 1));
}

TEST(FormulaEval, Errors) {
  struct Case { const char* json; const char* error; };
  // These trees pass the reader and fail only on evaluation, even the call of sin with an empty
  // argument list. The second row checks that an error deep inside a sum comes out unchanged.
  const Case cases[] = {
      {R"({"s":"y"})", "no value for y"},
      {R"({"+":[{"n":1},{"*":[{"s":"y"}]}]})", "no value for y"},
      {R"({"f":"atan","a":[{"c":[1,1]}]})", "complex atan"},
      {R"({"f":"LambertW","a":[{"c":[1,1]}]})", "LambertW of a complex number"},
      {R"({"f":"LambertW","a":[{"n":-0.5}]})", "LambertW below -1/e has no real value"},
      {R"({"f":"LambertW","a":[{"n":0.1},{"n":-1}]})",
       "the lower branch of LambertW is real only for -1/e <= x < 0"},
      {R"({"f":"sin","a":[]})", "a function call needs an argument"},
  };
  // x has a value, so the messages about y come from the missing name and not from an empty map.
  const ValueMap values{{"x", 1.0}};
  for (const Case& c : cases) EXPECT_EQ(eval_error(c.json, values), c.error) << c.json;
  // Every symbol is missing from an empty map.
  EXPECT_EQ(eval_error(R"({"s":"x"})"), "no value for x");
}

TEST(LambertW, BranchesAndLimits) {
  auto w1 = lambert_w(1.0, false);
  ASSERT_TRUE(w1);
  EXPECT_NEAR(*w1, 0.567143290409784, 1e-15);
  auto wl = lambert_w(-0.2, true);
  ASSERT_TRUE(wl);
  // The result is put back into the defining equation w * e^w = x. That alone does not identify
  // the branch, as the upper one solves it too, near -0.26; the check for w < -1 does.
  EXPECT_NEAR(*wl * std::exp(*wl), -0.2, 1e-15);
  EXPECT_LT(*wl, -1.0);
  auto big = lambert_w(1e300, false);
  ASSERT_TRUE(big);
  // For large x, w = ln x - ln w: 690.8 - 6.5 is about 684.2. Forming e^w directly is no problem
  // here, but the wide tolerance checks only the size.
  EXPECT_NEAR(*big, 684.0, 1.0);
  EXPECT_EQ(*lambert_w(kInf, false), kInf);
  auto nan = lambert_w(std::nan(""), false);
  ASSERT_FALSE(nan);
  EXPECT_EQ(nan.error(), "LambertW of NaN");
  EXPECT_FALSE(lambert_w(-kInf, false));
  // Just beyond -1/e within the tolerance of the branch point: -1 on both branches.
  EXPECT_EQ(*lambert_w(-0.36787944117144233, true), -1.0);
}

TEST(RealRoutines, Log1p) {
  EXPECT_EQ(math_log1p(-1.0), -kInf);
  // The real routine has no complex result to give, so it returns NaN where the log1p formula node
  // gives pi * i for the same -2.
  EXPECT_TRUE(std::isnan(math_log1p(-2.0)));
  EXPECT_EQ(math_log1p(1e-300), 1e-300);
  EXPECT_EQ(math_log1p(-0.0), 0.0);
  // The comparison above cannot tell -0.0 from 0.0, so the kept sign needs its own check.
  EXPECT_TRUE(std::signbit(math_log1p(-0.0)));
  EXPECT_EQ(math_log1p(kInf), kInf);
  EXPECT_TRUE(std::isnan(math_log1p(std::nan(""))));
  // Every reduction path (|x| < 2^-29, the k = 0 band, |f| < 2^-20, large x) stays within
  // one ulp of the platform's log1p.
  const double xs[] = {1e-10, -1e-10, 3e-9, 0.1, 0.4, -0.25, -0.29, 0.5, 1.0, 1.5, 2.0,
                       1e-6 + 1, 10.0, 123.456, 1e10, 1e20, 1e300, -0.9, -0.999999, 0x1p-21,
                       1.0000001, 0x1.6a09ep+0};
  for (double x : xs) EXPECT_TRUE(near_ulps(math_log1p(x), std::log1p(x), 1)) << x;
}

TEST(RealRoutines, Hypot) {
  EXPECT_EQ(hypot(3, 4), 5);
  EXPECT_EQ(hypot(-3, 4), 5);
  // An infinite side decides the length whatever the other is, so infinity wins over NaN in either
  // position; NaN comes out only beside a finite side.
  EXPECT_EQ(hypot(kInf, std::nan("")), kInf);
  EXPECT_EQ(hypot(std::nan(""), -kInf), kInf);
  EXPECT_TRUE(std::isnan(hypot(std::nan(""), 1)));
  EXPECT_EQ(hypot(0, -2.5), 2.5);
  EXPECT_EQ(hypot(1e300, 1e300), 1.4142135623730952e+300);  // no overflow inside
  EXPECT_EQ(hypot(1e-300, 3e-300), 3.16227766016838e-300);  // no underflow inside
  EXPECT_EQ(hypot(1e200, 1), 1e200);                        // exponents far apart
  const double pairs[][2] = {{1, 1}, {0.1, 0.2}, {1e-310, 2e-310}, {123.456, 0.001}, {5e15, 7}};
  // The pairs include subnormal inputs (1e-310), where precision is already reduced, and sides of
  // very different size.
  for (auto& p : pairs) EXPECT_TRUE(near_ulps(hypot(p[0], p[1]), std::hypot(p[0], p[1]), 1));
}

TEST(FormulaAnalysis, BoundsAndTightness) {
  const ValueMap none;
  EXPECT_TRUE(expr_bound_is_tight(parse(R"({"n":0})"), none));  // known exactly: err 0
  Formula cancel = parse(R"({"+":[{"n":0.1},{"n":-0.1}]})");
  auto b = expr_eval_bounded(cancel, none);
  ASSERT_TRUE(b);
  // The terms cancel to exactly 0 while their rounding errors remain, so the value looks exact but
  // its bound is above 0. Such a result is neither tight nor stable, unlike the literal 0 above.
  EXPECT_EQ(b->re, 0);
  EXPECT_GT(b->err, 0);
  EXPECT_FALSE(expr_bound_is_tight(cancel, none));
  EXPECT_FALSE(expr_is_stable(cancel, none));
  // A negative power of a base that may be zero has no bound.
  auto inv = expr_eval_bounded(parse(R"({"^":[{"+":[{"n":0.1},{"n":-0.1}]},{"n":-1}]})"), none);
  ASSERT_TRUE(inv);
  EXPECT_EQ(inv->err, kInf);
  // A product's relative errors add: 2 factors of 3 (err 3 eps each) give 9 * 3 eps.
  auto prod = expr_eval_bounded(parse(R"({"*":[{"n":3},{"n":3}]})"), none);
  ASSERT_TRUE(prod);
  EXPECT_EQ(prod->re, 9);
  // An error of 3 eps on a factor of 3 is 1 eps relative. The expected bound is 3 eps relative on
  // 9, one more than the two factors bring, or 27 * 2^-52, about 6.0e-15. The tolerance of 1e-30
  // leaves room for just one unit in the last place.
  EXPECT_NEAR(prod->err, 9 * 3 * 0x1p-52, 1e-30);
  // Losing the small term entirely changes the sum by far less than its rounding, so this counts
  // as stable, in contrast to the cancelling sum.
  EXPECT_TRUE(expr_is_stable(parse(R"({"+":[{"n":1},{"n":1e-20}]})"), none));
  EXPECT_FALSE(expr_eval_bounded(parse(R"({"s":"q"})"), none));
}

TEST(FormulaAnalysis, MagnitudeBeyondOverflow) {
  const ValueMap none;
  const char* exp1000 = R"({"f":"exp","a":[{"n":1000}]})";
  auto m = expr_log10_magnitude(parse(exp1000), none);
  ASSERT_TRUE(m);
  // e^1000 overflows a double, so the magnitude must come from the exponent: 1000 / ln 10 =
  // 434.294...
  EXPECT_EQ(*m, 434.2944819032518);
  // A sum dominated by more than 17 decades has the dominant term's magnitude ...
  auto s = expr_log10_magnitude(parse(R"({"+":[{"f":"exp","a":[{"n":1000}]},{"n":1}]})"), none);
  ASSERT_TRUE(s);
  // The added 1 lies 434 decades below e^1000 and cannot alter the result. In the refused sum that
  // follows, e^999 is only 0.43 decades below, so neither term may be dropped.
  EXPECT_EQ(*s, 434.2944819032518);
  // ... two comparable overflowing terms have none.
  EXPECT_FALSE(expr_log10_magnitude(
      parse(R"({"+":[{"f":"exp","a":[{"n":1000}]},{"f":"exp","a":[{"n":999}]}]})"), none));
  auto p = expr_log10_magnitude(parse(R"({"^":[{"n":10},{"n":400}]})"), none);
  ASSERT_TRUE(p);
  EXPECT_NEAR(*p, 400.0, 1e-12);
  auto l = expr_log10_abs(parse(R"({"n":1000})"), none);
  ASSERT_TRUE(l);
  EXPECT_NEAR(*l, 3.0, 1e-15);
  // The smallest positive double is 2^-1074, and -1074 * log10(2) = -323.306..., so subnormal
  // values need a correct logarithm too.
  EXPECT_NEAR(*expr_log10_abs(parse(R"({"n":5e-324})"), none), -323.3062153431158, 1e-12);
  EXPECT_FALSE(expr_log10_abs(parse(R"({"n":0})"), none));
  // An empty product is 1, whose logarithm is 0; this differs from the value 0 above, which has no
  // logarithm at all.
  EXPECT_EQ(*expr_log10_magnitude(parse(R"({"*":[]})"), none), 0.0);
}

TEST(FormulaAnalysis, Signs) {
  const ValueMap values{{"x", -2.0}};
  struct Case { const char* json; std::optional<double> sign; };
  // An empty optional means that no sign can be given: for zero, for a complex value, and for
  // (-2)^0.5, which is not real. With x = -2 the cube is -8, the square 4 and the triple product
  // -4.
  const Case cases[] = {
      {R"({"s":"x"})", -1.0},
      {R"({"n":0})", std::nullopt},
      {R"({"c":[1,1]})", std::nullopt},
      {R"({"^":[{"s":"x"},{"n":3}]})", -1.0},
      {R"({"^":[{"s":"x"},{"n":2}]})", 1.0},
      {R"({"^":[{"s":"x"},{"n":0.5}]})", std::nullopt},
      {R"({"*":[{"s":"x"},{"s":"x"},{"n":-1}]})", -1.0},
      {R"({"f":"exp","a":[{"n":1000}]})", 1.0},
      // Overflowing sums take the dominant term's sign.
      {R"({"+":[{"*":[{"n":-1},{"f":"exp","a":[{"n":1000}]}]},{"n":1}]})", -1.0},
      {R"({"+":[{"f":"exp","a":[{"n":1000}]},{"n":-1}]})", 1.0},
  };
  for (const Case& c : cases) EXPECT_EQ(expr_sign(parse(c.json), values), c.sign) << c.json;
}

TEST(FormulaAnalysis, Log1pSearchAndResidual) {
  // The call sits inside a sum in an exponent, so the search has to descend through powers and
  // sums; a plain log does not count.
  EXPECT_TRUE(expr_has_log1p(parse(R"({"^":[{"n":2},{"+":[{"f":"log1p","a":[{"s":"x"}]}]}]})")));
  EXPECT_FALSE(expr_has_log1p(parse(R"({"f":"log","a":[{"s":"x"}]})")));

  std::vector<Formula> terms{parse(R"({"s":"x"})"), parse(R"({"n":-2})")};
  ValueMap values{{"x", 7.0}};
  // The passed 2.0 takes the place of the map's 7 for x, so the terms are 2 and -2.
  auto r = relation_residual_at(terms, values, "x", 2.0);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->first, 0.0);
  // The second number does not cancel with the sum: it matches (|2| + |-2|) * 2^-52, the scale
  // against which a residual of 0 can be judged.
  EXPECT_EQ(r->second, 4 * 0x1p-52);
  EXPECT_EQ(values.at("x"), 7.0);  // the caller's map is not changed
  EXPECT_EQ(relation_residual_at({}, values, "x", 1.0), std::make_pair(0.0, 0.0));
  // A term that is not real, or one with a symbol lacking a value, gives no residual at all rather
  // than a partial sum.
  EXPECT_FALSE(relation_residual_at({parse(R"({"c":[0,1]})")}, values, "x", 1.0));
  EXPECT_FALSE(relation_residual_at({parse(R"({"s":"y"})")}, values, "x", 1.0));
}

}  // namespace
}  // namespace ov
