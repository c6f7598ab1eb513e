// The order of expressions and the canonical builders: sums, products, powers (exact powers
// of numbers, perfect powers, roots of negative numbers) and the special values of the
// elementary functions.
#include "fixture.h"
#include "symbolic/internal/sym.h"

namespace ov {
namespace {

using symtest::E;
using symtest::read;

Expr sym(const char* n) { return Expr::symbol(n); }
Expr zoo() { return Expr::complex_infinity(); }

TEST(SymOrder, AscendingChains) {
  // Each row: a < b.
  const std::pair<Expr, Expr> rows[] = {
      {E("5"), E("pi")},           {E("pi"), E("e")},           {E("e"), E("x")},
      {E("x"), E("x + 1")},        {E("x + 1"), E("2*x")},      {E("2*x"), E("x**2")},
      {E("x**2"), E("sin(x)")},    {E("sin(x)"), zoo()},        {zoo(), Expr::nan()},
      {E("-1/2"), E("1/3")},       {sym("x"), sym("xy")},       {sym("xy"), sym("y")},
      {sym("B"), sym("a")},        {E("2*x"), E("3*x")},        {E("2*x"), E("2*x*y")},
      {E("sin(x)"), E("cos(x)")},  {E("sin(x)"), E("sin(y)")},  {E("x**2"), E("x**3")},
      {E("x**3"), E("y**2")},
  };
  for (const auto& [a, b] : rows) {
    EXPECT_EQ(sym_cmp(a, b), -1) << sym_to_string(a) << " < " << sym_to_string(b);
    EXPECT_EQ(sym_cmp(b, a), 1) << sym_to_string(b) << " > " << sym_to_string(a);
  }
  EXPECT_EQ(sym_cmp(E("2/4"), E("1/2")), 0);
  EXPECT_EQ(sym_cmp(zoo(), zoo()), 0);
  EXPECT_EQ(sym_cmp(Expr::nan(), Expr::nan()), 0);
  EXPECT_EQ(sym_cmp(Expr::pi(), Expr::pi()), 0);
}

TEST(SymBuild, SumsAndProducts) {
  const std::pair<const char*, const char*> rows[] = {
      {"x + x", "2*x"},           {"x - x", "0"},
      {"1/2 + 1/3", "5/6"},       {"x + 1 + x + 2", "2*x + 3"},
      {"y + x", "x + y"},         {"2*x + 3*x", "5*x"},
      {"x*y + 2*y*x", "3*x*y"},   {"x*x", "x**2"},
      {"x*(1/x)", "1"},           {"2*(1/2)", "1"},
      {"0*x", "0"},               {"2*(x + y)", "2*x + 2*y"},
      {"-(x + 1)", "-x - 1"},     {"(x + y)/2", "x/2 + y/2"},
      {"2*x*(x + y)", "2*x*(x + y)"},
      {"x*(x + y)", "x*(x + y)"}, {"exp(x)*exp(y)", "exp(x + y)"},
      {"e*e", "exp(2)"},          {"exp(x)*exp(-x)", "1"},
      {"e*exp(-1)", "1"},         {"sqrt(2)*sqrt(2)", "2"},
      {"sqrt(2)*sqrt(3)", "sqrt(2)*sqrt(3)"},
      {"x**2*x**3", "x**5"},      {"x**y*x**z", "x**(y + z)"},
      {"x/x", "1"},
  };
  for (const auto& [text, printed] : rows) EXPECT_EQ(read(text), printed) << text;
}

TEST(SymBuild, UndefinedValuesAbsorb) {
  Expr x = sym("x");
  EXPECT_EQ(sym_to_string(sym_add({x, zoo()})), "zoo");
  EXPECT_EQ(sym_to_string(sym_add({zoo(), zoo()})), "nan");
  EXPECT_EQ(sym_to_string(sym_add({Expr::nan(), x})), "nan");
  EXPECT_EQ(sym_to_string(sym_add({Expr::nan(), zoo(), zoo()})), "nan");
  EXPECT_EQ(sym_to_string(sym_mul({sym_int(0), zoo()})), "nan");
  EXPECT_EQ(sym_to_string(sym_mul({sym_int(3), zoo()})), "zoo");
  EXPECT_EQ(sym_to_string(sym_mul({Expr::nan(), sym_int(0)})), "nan");
  EXPECT_EQ(sym_to_string(sym_add({})), "0");
  EXPECT_EQ(sym_to_string(sym_mul({})), "1");
  EXPECT_EQ(sym_to_string(sym_div(sym_int(1), sym_int(0))), "zoo");
  EXPECT_EQ(sym_to_string(sym_neg(sym_neg(x))), "x");
  auto [c, rest] = sym_split_coeff(E("3*x*y"));
  EXPECT_EQ(c, 3);
  EXPECT_EQ(sym_to_string(rest), "x*y");
}

TEST(SymBuild, Powers) {
  const std::pair<const char*, const char*> rows[] = {
      {"0^0", "1"},           {"x^1", "x"},
      {"1^x", "1"},           {"0^(1/2)", "0"},
      {"0^3", "0"},           {"e^x", "exp(x)"},
      {"e^2", "exp(2)"},      {"e^0", "1"},
      {"e^1", "E"},           {"2^10", "1024"},
      {"(2/3)^-2", "9/4"},    {"(-2)^3", "-8"},
      {"4^(1/2)", "2"},       {"8^(1/2)", "2*sqrt(2)"},
      {"8^(2/3)", "4"},       {"2^(3/2)", "2*sqrt(2)"},
      {"(1/4)^(1/2)", "1/2"}, {"12^(1/2)", "2*sqrt(3)"},
      {"(-8)^(1/3)", "(-8)**(1/3)"},
      {"(-1)^(1/2)", "sqrt(-1)"},
      {"sqrt(x^2)", "Abs(x)"}, {"sqrt(x^4)", "x**2"},
      {"(x^(1/2))^2", "x"},   {"(x*y)^2", "x**2*y**2"},
      {"(2*x)^(1/2)", "sqrt(2*x)"},
      {"exp(x)^3", "exp(3*x)"},
      {"sqrt(pi^2)", "sqrt(pi**2)"},
      {"(72/50)^(1/2)", "6/5"},
      {"(2^64*3)^(1/64)", "2*3**(1/64)"},
      {"2^64", "18446744073709551616"},
  };
  for (const auto& [text, printed] : rows) EXPECT_EQ(read(text), printed) << text;
  Expr x = sym("x");
  EXPECT_EQ(sym_to_string(sym_pow(sym_int(0), sym_int(-1))), "zoo");
  EXPECT_EQ(sym_to_string(sym_pow(sym_int(0), E("-1/2"))), "zoo");
  EXPECT_EQ(sym_to_string(sym_pow(zoo(), sym_int(0))), "1");
  EXPECT_EQ(sym_to_string(sym_pow(Expr::nan(), sym_int(0))), "nan");
  EXPECT_EQ(sym_to_string(sym_pow(zoo(), sym_int(2))), "zoo");
  EXPECT_EQ(sym_to_string(sym_pow(zoo(), sym_int(-1))), "0");
  EXPECT_EQ(sym_to_string(sym_pow(zoo(), x)), "nan");
  Expr abs_x = sym_func(FuncKind::Abs, x);
  EXPECT_EQ(sym_to_string(sym_pow(abs_x, sym_int(2))), "x**2");
  EXPECT_EQ(sym_to_string(sym_pow(abs_x, sym_int(3))), "Abs(x)**3");
}

TEST(SymBuild, PerfectPowerSplit) {
  const struct {
    int64_t n;
    uint32_t q;
    int64_t s, t;
  } rows[] = {{72, 2, 6, 2}, {1, 3, 1, 1}, {1024, 5, 4, 1}, {2 * 2 * 2 * 7, 3, 2, 7}, {999983L * 999983L, 2, 999983, 1}};
  for (const auto& r : rows) {
    auto [s, t] = split_perfect_power(mpz_class(static_cast<long>(r.n)), r.q);
    EXPECT_EQ(s, r.s) << r.n;
    EXPECT_EQ(t, r.t) << r.n;
  }
}

TEST(SymFunc, SpecialValuesAndNodes) {
  struct Row {
    FuncKind k;
    const char* arg;
    const char* value;
  };
  const Row rows[] = {
      {FuncKind::Sin, "0", "0"},           {FuncKind::Cos, "0", "1"},
      {FuncKind::Tan, "0", "0"},           {FuncKind::Sec, "0", "1"},
      {FuncKind::Csc, "0", "zoo"},         {FuncKind::Cot, "0", "zoo"},
      {FuncKind::Sin, "pi", "0"},          {FuncKind::Cos, "pi", "-1"},
      {FuncKind::Sin, "pi/2", "1"},        {FuncKind::Cos, "pi/2", "0"},
      {FuncKind::Tan, "pi/2", "zoo"},      {FuncKind::Sin, "pi/6", "1/2"},
      {FuncKind::Cos, "pi/3", "1/2"},      {FuncKind::Sin, "pi/4", "sqrt(2)/2"},
      {FuncKind::Cos, "pi/4", "sqrt(2)/2"}, {FuncKind::Tan, "pi/3", "sqrt(3)"},
      {FuncKind::Tan, "pi/4", "1"},        {FuncKind::Sin, "7*pi/6", "-1/2"},
      {FuncKind::Sin, "-pi/6", "-1/2"},    {FuncKind::Sin, "5*pi/2", "1"},
      {FuncKind::Sin, "pi/5", "sin(pi/5)"}, {FuncKind::Sin, "-pi/5", "-sin(pi/5)"},
      {FuncKind::Sin, "-x", "-sin(x)"},    {FuncKind::Cos, "-x", "cos(x)"},
      {FuncKind::Tan, "-2", "-tan(2)"},    {FuncKind::Cosh, "-x", "cosh(x)"},
      {FuncKind::Sinh, "-x", "-sinh(x)"},  {FuncKind::Abs, "-x", "Abs(x)"},
      {FuncKind::Abs, "-3/2", "3/2"},      {FuncKind::Sin, "1 - x", "-sin(x - 1)"},
      {FuncKind::Sin, "x - y", "sin(x - y)"},
      {FuncKind::Asin, "1", "pi/2"},       {FuncKind::Asin, "-1", "-pi/2"},
      {FuncKind::Atan, "1", "pi/4"},       {FuncKind::Acos, "0", "pi/2"},
      {FuncKind::Acos, "-1", "pi"},        {FuncKind::Acos, "1/2", "acos(1/2)"},
      {FuncKind::Acos, "-x", "acos(-x)"},  {FuncKind::Exp, "0", "1"},
      {FuncKind::Exp, "1", "E"},           {FuncKind::Exp, "log(x)", "x"},
      {FuncKind::Log, "1", "0"},           {FuncKind::Log, "0", "zoo"},
      {FuncKind::Log, "e", "1"},           {FuncKind::Log, "exp(x)", "x"},
      {FuncKind::Log, "-1", "log(-1)"},    {FuncKind::Abs, "x^2", "x**2"},
      {FuncKind::Abs, "pi", "Abs(pi)"},    {FuncKind::Asin, "2", "asin(2)"},
  };
  for (const Row& r : rows)
    EXPECT_EQ(sym_to_string(sym_func(r.k, symtest::E(r.arg))), r.value) << func_name(r.k) << "(" << r.arg << ")";
  for (int k = 0; k <= static_cast<int>(FuncKind::Abs); ++k) {
    auto kind = static_cast<FuncKind>(k);
    EXPECT_EQ(sym_to_string(sym_func(kind, Expr::nan())), "nan");
    bool infinite = kind == FuncKind::Log || kind == FuncKind::Abs;
    EXPECT_EQ(sym_to_string(sym_func(kind, zoo())), infinite ? "zoo" : "nan");
  }
  Expr abs_x = sym_func(FuncKind::Abs, sym("x"));
  EXPECT_EQ(sym_to_string(sym_func(FuncKind::Abs, abs_x)), "Abs(x)");
}

}  // namespace
}  // namespace ov
