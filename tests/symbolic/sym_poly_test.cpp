// Polynomials and the operators on symbolic operands: which results stay polynomials, the
// coercions and their messages, and the refusals of operands that would give a wrong Poly.
#include <cmath>

#include "fixture.h"
#include "symbolic/internal/sym.h"
#include "symbolic/internal/sympoly.h"

namespace ov {
namespace {

using symtest::call;
using symtest::E;
using symtest::method;
using symtest::shown;
using symtest::X;

// Passes the generator by name as a str. A failed call is recorded as a test failure with the text
// in its message and gives an empty PyValue, so the calling test goes on and later expectations on
// that value may fail as well.
PyValue poly(const char* text, const char* gen = "x") {
  auto p = sympy_call("Poly", std::vector<PyValue>{X(text), py_str_from(gen)});
  EXPECT_TRUE(p.has_value()) << text;
  return p ? *p : PyValue();
}
// Puts the type name before the printed value, so a result with the right text but the wrong type
// still fails: a sum kept as a polynomial gives "Poly Poly(x + 1, ...)", an expression "Expr x +
// 1". An error has no type, so its text starts with the error kind, as in "Type: ...".
std::string op(PyResult (*f)(const PyValue&, const PyValue&), const PyValue& a, const PyValue& b) {
  PyResult r = f(a, b);
  std::string type = r ? std::string(py_type_name(*r)) + " " : "";
  return type + shown(r);
}

TEST(SymPoly, ConstructionAndMethods) {
  EXPECT_EQ(py_repr(poly("x^2 + 2*x + 1")), "Poly(x**2 + 2*x + 1, x, domain='QQ')");
  EXPECT_EQ(py_repr(poly("0")), "Poly(0, x, domain='QQ')");
  EXPECT_EQ(method(poly("x^2 - 1"), "degree"), "2");
  // The zero polynomial has degree -inf, which tells it apart from a nonzero constant such as 5,
  // whose degree is 0.
  EXPECT_EQ(method(poly("0"), "degree"), "-inf");
  EXPECT_EQ(method(poly("5"), "degree"), "0");
  EXPECT_EQ(method(poly("2*x + 4"), "monic"), "Poly(x + 2, x, domain='QQ')");
  EXPECT_EQ(method(poly("x^3"), "diff"), "Poly(3*x**2, x, domain='QQ')");
  EXPECT_EQ(method(poly("7"), "diff"), "Poly(0, x, domain='QQ')");
  // The argument's kind decides the kind of the result: 2 gives the integer 5, 2.0 gives 5.0, and
  // 1/2 gives exactly 1/4 + 1 = 5/4.
  EXPECT_EQ(method(poly("x^2 + 1"), "eval", {py_int(2)}), "5");
  EXPECT_EQ(method(poly("x^2 + 1"), "eval", {py_float(2.0)}), "5.0");
  EXPECT_EQ(method(poly("x^2 + 1"), "eval", {py_fraction_from(rational_make(1, 2))}), "5/4");
  EXPECT_EQ(method(poly("x^2 + 1"), "eval", {X("y")}), "Type: Cannot convert expression to float");
  EXPECT_EQ(call("Poly", {X("x^2 + 1")}), "Unsupported: Poly without a generator");
  EXPECT_EQ(call("Poly", {X("sin(x)"), X("x")}), "Other: PolynomialError");
  EXPECT_EQ(call("Poly", {X("x"), py_int(1)}), "Type: a variable is expected");
  // A Poly given another generator keeps its coefficients and has the generator replaced: x turns
  // into y, and is not taken as a constant in y.
  EXPECT_EQ(call("Poly", {poly("x"), X("y")}), "Poly(y, y, domain='QQ')");
  EXPECT_EQ(call("S", {poly("x + 1")}), "Poly(x + 1, x, domain='QQ')");

  // The coefficient of x is y, which is no rational number. The Poly can still be built, measured
  // and turned back into an expression, but monic is refused.
  PyValue irr = poly("x*y");
  EXPECT_EQ(method(irr, "degree"), "1");
  EXPECT_EQ(method(irr, "as_expr"), "x*y");
  EXPECT_EQ(method(irr, "monic"), "Unsupported: method .monic of a polynomial with irrational coefficients");
}

TEST(SymPoly, CoefficientExpressions) {
  // Joins the coefficients with commas. "none" stands for a missing list, so it cannot be confused
  // with an empty one, which would give the empty text.
  auto list = [](const char* text) {
    auto l = poly_coeff_exprs(E(text), "x");
    if (!l) return std::string("none");
    std::string s;
    for (const Expr& c : *l) s += (s.empty() ? "" : ", ") + sym_to_string(c);
    return s;
  };
  EXPECT_EQ(list("(x + 1)^2"), "1, 2, 1");
  // This row fixes the order, which the symmetric 1, 2, 1 cannot: the constant term 0 comes first,
  // then the coefficient y of x.
  EXPECT_EQ(list("y*x"), "0, y");
  EXPECT_EQ(list("1/x"), "none");
  EXPECT_EQ(list("x^(1/2)"), "none");
  // Built with sym_pow because the reader limits exponents to 64. 513 is one more than the largest
  // polynomial power accepted below.
  EXPECT_EQ(poly_coeff_exprs(sym_pow(Expr::symbol("x"), sym_int(513)), "x"), std::nullopt);
  EXPECT_EQ(expr_to_poly(E("x*y"), "x").error(), PolyFailure::NotRational);
  EXPECT_EQ(expr_to_poly(E("sin(x)"), "x").error(), PolyFailure::NotPolynomial);
}

TEST(SymOps, ExpressionOperands) {
  PyValue x = X("x");
  EXPECT_EQ(op(py_add, x, py_int(1)), "Expr x + 1");
  EXPECT_EQ(op(py_add, py_int(1), x), "Expr x + 1");
  EXPECT_EQ(op(py_add, x, py_bool(true)), "Expr x + 1");
  // The float becomes the exact fraction 1/2, so the product prints as x/2 and not with a decimal.
  EXPECT_EQ(op(py_mul, x, py_float(0.5)), "Expr x/2");
  EXPECT_EQ(op(py_sub, x, x), "Expr 0");
  // With an expression as operand, division by zero is a value, zoo, and not an error. Negative
  // zero and 0/0 give the same.
  EXPECT_EQ(op(py_truediv, x, py_int(0)), "Expr zoo");
  EXPECT_EQ(op(py_truediv, x, py_float(-0.0)), "Expr zoo");
  EXPECT_EQ(op(py_truediv, X("0"), py_int(0)), "Expr zoo");
  EXPECT_EQ(op(py_add, x, py_str_from("a")), "Type: unsupported operand for +");
  EXPECT_EQ(op(py_add, x, py_none()), "Type: unsupported operand for +");
  EXPECT_EQ(op(py_pow, x, py_float(NAN)), "Type: unsupported operand for **");
  EXPECT_EQ(shown(py_neg(X("x - 1"))), "-x + 1");
}

TEST(SymOps, PolynomialOperands) {
  PyValue px = poly("x");
  EXPECT_EQ(op(py_add, px, py_int(1)), "Poly Poly(x + 1, x, domain='QQ')");
  EXPECT_EQ(op(py_add, X("x"), px), "Poly Poly(2*x, x, domain='QQ')");
  // y is not a polynomial in x with rational coefficients, so the sum falls back to an expression
  // instead of failing.
  EXPECT_EQ(op(py_add, px, X("y")), "Expr x + y");
  EXPECT_EQ(op(py_mul, px, poly("x + 1")), "Poly Poly(x**2 + x, x, domain='QQ')");
  EXPECT_EQ(op(py_sub, px, px), "Poly Poly(0, x, domain='QQ')");
  EXPECT_EQ(op(py_mul, px, poly("0")), "Poly Poly(0, x, domain='QQ')");
  EXPECT_EQ(op(py_pow, px, py_int(0)), "Poly Poly(1, x, domain='QQ')");
  // A float with a whole value counts as an integer exponent, so the result is still a Poly.
  EXPECT_EQ(op(py_pow, poly("x + 1"), py_float(2.0)), "Poly Poly(x**2 + 2*x + 1, x, domain='QQ')");
  // Division leaves the polynomial form even when the divisor is a plain number.
  EXPECT_EQ(op(py_truediv, px, py_int(2)), "Expr x/2");
  EXPECT_EQ(op(py_pow, py_int(2), px), "Expr 2**x");
  EXPECT_EQ(op(py_pow, px, py_int(-1)), "Expr 1/x");
  EXPECT_EQ(op(py_add, px, py_str_from("a")), "Type: cannot use str as an expression");
  EXPECT_EQ(shown(py_neg(poly("x - 1"))), "Poly(-x + 1, x, domain='QQ')");
}

TEST(SymOps, PolynomialPowerLimitIs512) {
  PyValue p = poly("x + 1");
  // (x + 1)**512 has degree 512 and no zero coefficients, hence 513 entries with the constant term
  // counted.
  auto r512 = py_pow(p, py_int(512));
  ASSERT_TRUE(r512 && r512->is_poly());
  EXPECT_EQ(py_poly_obj(*r512).p->coeffs.size(), 513u);
  // One past the limit is not an error: the power is kept as an expression, as it is for the
  // exponent 1/2.
  EXPECT_EQ(py_type_name(*py_pow(p, py_int(513))), "Expr");
  EXPECT_EQ(py_type_name(*py_pow(p, py_fraction_from(rational_make(1, 2)))), "Expr");
}

TEST(SymOps, PolynomialsThatWouldComeOutWrongAreRefused) {
  // Poly(x) + Poly(y) once became a polynomial in x; a Poly with expression coefficients
  // counted as the zero polynomial. Both are refused now.
  EXPECT_EQ(op(py_add, poly("x"), poly("y", "y")), "Type: polynomials in different generators");
  EXPECT_EQ(op(py_mul, poly("x"), poly("y", "y")), "Type: polynomials in different generators");
  // One operand with a coefficient such as y is enough for a refusal, on either side of the
  // operator.
  PyValue irr = poly("x*y");
  EXPECT_EQ(op(py_add, irr, py_int(1)), "Type: arithmetic on a polynomial with irrational coefficients");
  EXPECT_EQ(op(py_mul, poly("x"), irr), "Type: arithmetic on a polynomial with irrational coefficients");
  EXPECT_EQ(op(py_pow, irr, py_int(2)), "Type: arithmetic on a polynomial with irrational coefficients");
  // Division and powers by expressions go through the expression form, which keeps them.
  EXPECT_EQ(op(py_truediv, irr, py_int(2)), "Expr x*y/2");
  EXPECT_EQ(op(py_pow, poly("x"), poly("y", "y")), "Expr x**y");
}

}  // namespace
}  // namespace ov
