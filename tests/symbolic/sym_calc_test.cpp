// Substitution, expansion, differentiation and numeric evaluation, through the runtime's
// Expr methods and the function layer.
#include <cmath>

#include "fixture.h"
#include "symbolic/internal/sym.h"

namespace ov {
namespace {

using symtest::call;
using symtest::E;
using symtest::method;
using symtest::shown;
using symtest::X;


TEST(SymCalc, Substitution) {
  EXPECT_EQ(method(X("x + y"), "subs", {X("x"), py_int(2)}), "y + 2");
  EXPECT_EQ(method(X("sin(x)"), "subs", {X("x"), X("pi")}), "0");
  EXPECT_EQ(method(X("1/x"), "subs", {py_str_from("x"), py_int(0)}), "zoo");
  EXPECT_EQ(method(X("x"), "subs", {py_dict_from_pairs({{X("x"), py_int(2)}})}), "2");
  EXPECT_EQ(method(X("x"), "subs", {py_str_from("x"), X("y")}), "y");
  EXPECT_EQ(method(X("x"), "subs", {py_int(5)}), "Type: subs() arguments");
  // Simultaneous: replacements are never substituted again.
  EXPECT_EQ(sym_to_string(sym_subs(E("x*y"), {{"x", E("y")}, {"y", E("x")}})), "x*y");
  EXPECT_EQ(sym_to_string(sym_subs(E("x"), {{"x", E("1")}, {"x", E("2")}})), "1");
}

TEST(SymCalc, Expansion) {
  const std::pair<const char*, const char*> rows[] = {
      {"(x + 1)^2", "x**2 + 2*x + 1"},
      {"(x + 1)*(x - 1)", "x**2 - 1"},
      {"(x + 1)^(1/2)", "sqrt(x + 1)"},
      {"sin((x + 1)^2)", "sin(x**2 + 2*x + 1)"},
      {"x^(2*(y + 1))", "x**(2*y + 2)"},
      {"(x + y)^3", "3*x*y**2 + 3*y*x**2 + x**3 + y**3"},  // equal degrees: canonical order
  };
  for (const auto& [text, expanded] : rows) EXPECT_EQ(method(X(text), "expand", {}), expanded) << text;
  // 64 is the largest power multiplied out; 65 stays a power.
  Expr big = sym_pow(E("x + 1"), sym_int(65));
  EXPECT_EQ(sym_to_string(sym_expand(big)), "(x + 1)**65");
  Expr expanded64 = sym_expand(sym_pow(E("x + 1"), sym_int(64)));
  ASSERT_EQ(expanded64.kind(), ExprKind::Add);
  EXPECT_EQ(expanded64.args().size(), 65u);
}

TEST(SymCalc, Differentiation) {
  struct Row {
    const char* f;
    const char* d;
  };
  const Row rows[] = {
      {"x^2", "2*x"},
      {"x^x", "(log(x) + 1)*x**x"},  // a sum precedes a power among factors
      {"2^x", "2**x*log(2)"},
      {"x*sin(x)", "x*cos(x) + sin(x)"},
      {"exp(2*x)", "2*exp(2*x)"},
      {"log(x)", "1/x"},
      {"atan(x)", "1/(x**2 + 1)"},
      {"y", "0"},
      {"pi", "0"},
      {"sin(x)*cos(x)", "-sin(x)**2 + cos(x)**2"},
      {"sin(x^2)", "2*x*cos(x**2)"},
      {"tan(x)", "tan(x)**2 + 1"},
      {"asin(x)", "1/sqrt(-x**2 + 1)"},
  };
  for (const Row& r : rows) EXPECT_EQ(call("diff", {X(r.f), X("x")}), r.d) << r.f;
  EXPECT_EQ(call("diff", {X(sym_func(FuncKind::Abs, Expr::symbol("x"))), X("x")}), "x/Abs(x)");
  EXPECT_EQ(call("diff", {X(Expr::complex_infinity()), X("x")}), "nan");
  EXPECT_EQ(call("diff", {X("x^3"), X("x"), py_int(2)}), "6*x");
  EXPECT_EQ(call("diff", {X("x^3"), X("x"), py_int(0)}), "x**3");
  EXPECT_EQ(call("diff", {X("x^3"), X("x"), py_float(2.7)}), "6*x");
  EXPECT_EQ(call("diff", {X("x^3"), X("x"), py_int(-1)}), "x**3");
  EXPECT_EQ(call("diff", {X("x*y"), X("x"), X("y")}), "1");
  EXPECT_EQ(call("diff", {X("x^2")}), "Type: diff() needs a variable");
  EXPECT_EQ(call("diff", {X("x^2"), py_int(2)}), "Type: a variable is expected");
  EXPECT_EQ(call("diff", {X("x^2"), py_str_from("x")}), "2*x");
  EXPECT_EQ(method(X("x^2"), "diff", {X("x")}), "2*x");
}

TEST(SymCalc, RepeatCountsEndAtOnce) {
  // A cycle of derivatives is followed modulo its period; a derivative 0 stays 0.
  EXPECT_EQ(call("diff", {X("sin(x)"), X("x"), py_float(1e19)}), "sin(x)");
  EXPECT_EQ(call("diff", {X("sin(x)"), X("x"), py_float(1e19 + 2048 * 3)}), "sin(x)");
  EXPECT_EQ(call("diff", {X("cos(x)"), X("x"), py_int(4 * 1000000000LL + 1)}), "-sin(x)");
  EXPECT_EQ(call("diff", {X("exp(2*x)"), X("x"), py_int(3)}), "8*exp(2*x)");
  EXPECT_EQ(call("diff", {X("x^5"), X("x"), py_float(1e300)}), "0");
  // Derivatives that keep growing run into the work limit instead of running for ever.
  EXPECT_EQ(call("diff", {X("x*sin(x)"), X("x"), py_float(1e19)}), "Unsupported: work limit");
  EXPECT_EQ(call("diff", {X("x*sin(x)"), X("x"), py_int(6)}), "-x*sin(x) + 6*cos(x)");
}

TEST(SymCalc, NumericEvaluation) {
  EXPECT_EQ(call("N", {py_int(2)}), "2.0");
  EXPECT_EQ(call("N", {py_bool(true)}), "1.0");
  EXPECT_EQ(call("N", {X("pi")}), "3.141592653589793");
  EXPECT_EQ(call("N", {X("x")}), "nan");
  EXPECT_EQ(call("N", {X(Expr::complex_infinity())}), "nan");
  EXPECT_EQ(call("N", {X("(-2)^(1/2)")}), "(nan+nanj)");
  EXPECT_EQ(call("N", {X("log(-1)")}), "(nan+nanj)");
  EXPECT_EQ(call("N", {py_str_from("x")}), "Type: cannot use str as an expression");
  // evalf ignores a digits argument: the value is the double.
  EXPECT_EQ(method(X("pi"), "evalf", {py_int(5)}), "3.141592653589793");
  EXPECT_EQ(method(X("x"), "evalf", {}), "nan");

  auto strict = [](const char* text) { return sym_eval_f64(E(text), no_symbol_values); };
  EXPECT_EQ(strict("2*pi"), 6.283185307179586);
  EXPECT_EQ(strict("sqrt(2)"), 1.4142135623730951);
  EXPECT_FALSE(strict("x + 1"));
  EXPECT_FALSE(strict("exp(60)^20"));  // exp(1200): infinite
  EXPECT_FALSE(strict("(-pi)^(1/3)"));
  EXPECT_EQ(sym_eval_f64(sym_pow(Expr::pi(), sym_int(1000)), no_symbol_values), HUGE_VAL);
  Expr tower = sym_pow(Expr::pi(), Expr::number(Rational(mpz_class(1) << 40)));
  EXPECT_FALSE(sym_eval_f64(tower, no_symbol_values));
  EXPECT_EQ(*pysym_eval_f64(tower, no_symbol_values), HUGE_VAL);
  EXPECT_EQ(pysym_eval_f64(E("asin(2)"), no_symbol_values).error(), EvalFailure::Complex);
  EXPECT_EQ(pysym_eval_f64(E("x"), no_symbol_values).error(), EvalFailure::Undefined);
  EXPECT_EQ(*pysym_eval_f64(sym_func(FuncKind::Exp, sym_int(1000)), no_symbol_values), HUGE_VAL);
}

TEST(SymCalc, FunctionLayer) {
  const std::pair<const char*, const char*> rows[] = {
      {"sqrt", "8"}, {"sin", "0"}, {"log", "1"}, {"Abs", "-3"}, {"exp", "log(x)"}, {"tanh", "-x"},
  };
  const char* want[] = {"2*sqrt(2)", "0", "0", "3", "x", "-tanh(x)"};
  for (size_t i = 0; i < std::size(rows); ++i) EXPECT_EQ(call(rows[i].first, {X(rows[i].second)}), want[i]);
  EXPECT_EQ(call("sqrt", {py_str_from("a")}), "Type: cannot use str as an expression");
  EXPECT_EQ(call("S", {py_str_from("x**2 + 1")}), "x**2 + 1");
  EXPECT_EQ(call("S", {py_int(3)}), "3");
  EXPECT_EQ(call("S", {py_str_from("")}), "Value: the expression is missing or too long");
  EXPECT_EQ(call("sign", {py_int(-3)}), "-1");
  EXPECT_EQ(call("sign", {X("pi - 4")}), "-1");
  EXPECT_EQ(call("sign", {py_float(0.0)}), "0");
  EXPECT_EQ(call("sign", {X("x")}), "Unsupported: sign");
  EXPECT_EQ(call("sign", {py_str_from("a")}), "Type: sign() of this value");
  EXPECT_EQ(call("prod", {py_list_from_vec({})}), "1");
  EXPECT_EQ(call("prod", {py_list_from_vec({py_int(2), py_int(3)})}), "6");
  EXPECT_EQ(call("prod", {py_int(5)}), "Type: object is not iterable");
  EXPECT_EQ(call("prod", {py_list_from_vec({py_str_from("a")})}), "Type: unsupported operand for *");
  EXPECT_EQ(call("LambertW", {py_int(1)}), "Unsupported: sympy.LambertW");
  EXPECT_EQ(call("n", {py_int(1)}), "Unsupported: sympy.n");
  EXPECT_EQ(call("diff", {}), "Type: sympy.diff() missing an argument");
}

TEST(SymCalc, SignOnlyFromFiniteValues) {
  // exp(1000) - exp(999) evaluates to inf - inf = NaN: no sign can be read from that.
  EXPECT_EQ(call("sign", {X("exp(1000) - exp(999)")}), "Unsupported: sign");
  EXPECT_EQ(call("sign", {X(sym_func(FuncKind::Exp, sym_int(1000)))}), "Unsupported: sign");
  EXPECT_EQ(call("sign", {X("exp(10) - exp(9)")}), "1");
}

}  // namespace
}  // namespace ov
