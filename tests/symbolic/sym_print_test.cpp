// Printing: the order of terms and factors, signs, rational coefficients, denominators,
// powers with negative and fractional exponents, and function nodes.
#include "fixture.h"
#include "symbolic/internal/sym.h"

namespace ov {
namespace {

using symtest::read;

// Each text goes through the reader and then the printer, so a row can fail because of either.
// Sums come out by falling degree whatever order they were typed in: "1 + x + x**2" prints as
// "x**2 + x + 1".
TEST(SymPrint, TextsOfReadExpressions) {
  struct Row {
    const char* text;
    const char* printed;
  };
  // Equal values may print differently when their trees differ: 2**(-1/2) gives sqrt(2)/2, while
  // (1/2)**(1/2) gives 1/sqrt(2). A lone x**-2 prints as x**(-2), but with a coefficient the power
  // moves under the bar, as in 3/x**2.
  const Row rows[] = {
      {"5", "5"},
      {"-7", "-7"},
      {"0", "0"},
      {"3/4", "3/4"},
      {"-1/2", "-1/2"},
      {"x + 1", "x + 1"},
      {"x - 1", "x - 1"},
      {"1 - x", "-x + 1"},
      {"-x - 1", "-x - 1"},
      {"1 + x + x**2", "x**2 + x + 1"},
      {"x**2 + 1 + x", "x**2 + x + 1"},
      {"x + 1/x", "x + 1/x"},
      {"sqrt(x) + 1", "sqrt(x) + 1"},
      {"sin(x) + 1", "sin(x) + 1"},
      {"x + sin(x)", "x + sin(x)"},
      {"2*x - 3*y", "-3*y + 2*x"},  // equal degrees keep the canonical order
      {"x - y", "x - y"},
      {"-x", "-x"},
      {"2*x", "2*x"},
      {"x/y", "x/y"},
      {"2/3*x**2", "2*x**2/3"},
      {"x/(2*y)", "x/(2*y)"},
      {"-1/x", "-1/x"},
      {"3/(x*y)", "3/(x*y)"},
      {"1/(x*y)", "1/(x*y)"},
      {"-2*x/3", "-2*x/3"},
      {"3/x**2", "3/x**2"},
      {"3/sqrt(x)", "3/sqrt(x)"},
      {"-pi/2", "-pi/2"},
      {"2**(-1/2)", "sqrt(2)/2"},
      {"2*sqrt(2)", "2*sqrt(2)"},
      {"x*(y + 1)", "x*(y + 1)"},
      {"-x*(y + 1)", "-x*(y + 1)"},
      {"x**2*y", "y*x**2"},  // a Symbol precedes a Pow
      {"x*y**2", "x*y**2"},
      {"2*pi", "2*pi"},
      {"pi*x", "pi*x"},
      {"x**-1", "1/x"},
      {"x**-2", "x**(-2)"},
      {"x**(-2/3)", "x**(-2/3)"},
      {"x**(1/3)", "x**(1/3)"},
      {"x**(-1/2)", "1/sqrt(x)"},
      {"(x + 1)**(1/2)", "sqrt(x + 1)"},
      {"2**(1/2)", "sqrt(2)"},
      {"(1/2)**(1/2)", "1/sqrt(2)"},
      {"sin(x)**2", "sin(x)**2"},
      {"pi**2", "pi**2"},
      {"(x + 1)**2", "(x + 1)**2"},
      {"(x + 1)**-1", "1/(x + 1)"},
      {"(x**2)**(1/3)", "(x**2)**(1/3)"},
      {"2**x", "2**x"},
      {"(-2)**x", "(-2)**x"},
      {"(1/2)**x", "(1/2)**x"},
      {"x**y", "x**y"},
      {"x**pi", "x**pi"},
      {"x**(y + 1)", "x**(y + 1)"},
      {"x**sin(x)", "x**(sin(x))"},
      {"(-8)**(1/3)", "(-8)**(1/3)"},
      {"(-1)**(1/2)", "sqrt(-1)"},
      {"exp(2*x)", "exp(2*x)"},
      {"log(x + 1)", "log(x + 1)"},
      {"e", "E"},
      {"pi", "pi"},
      {"x*y*z*t", "t*x*y*z"},
      {"(x + 1)*(x - 1)", "(x - 1)*(x + 1)"},
  };
  // The typed text is added to the message because the printed form alone does not tell which row
  // failed.
  for (const Row& r : rows) EXPECT_EQ(read(r.text), r.printed) << r.text;
}

TEST(SymPrint, AtomsTheReaderRefuses) {
  // These trees are built directly, since the reader answers 1/0, 0^-1 and abs(x) with a refusal
  // and so could not supply them.
  EXPECT_EQ(sym_to_string(Expr::complex_infinity()), "zoo");
  EXPECT_EQ(sym_to_string(Expr::nan()), "nan");
  EXPECT_EQ(sym_to_string(sym_func(FuncKind::Abs, Expr::symbol("x"))), "Abs(x)");
  // Symbols of equal degree are sorted by character code, which puts the capital B before a and w.
  EXPECT_EQ(sym_to_string(sym_add({Expr::symbol("w"), Expr::symbol("B"), Expr::symbol("a")})), "B + a + w");
}

}  // namespace
}  // namespace ov
