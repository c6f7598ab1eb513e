// The symbolic algebra: reading and printing 10,000 expression texts of the kind the tests
// table (school notation, powers, functions, fractions), and differentiating and expanding
// the degree-20 product (x + 1)(x + 2)...(x + 20).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "symbolic/install.h"
#include "symbolic/internal/sym.h"
#include "symbolic/internal/symparse.h"

namespace {

// The texts mix several spellings of the same operations, such as ^ and **, implied and written
// products, and a superscript digit, so one pass takes the reader through many of its branches.
const char* const TEXTS[] = {
    "2x^2 + 3x - 1", "sin²(x)", "(x+1)(x-1)", "x(x+1)", "3xy", "e^x", "2π", "[x+1]/{2}",
    "1 - x", "x + 1/x", "2*x - 3*y", "2/3*x**2", "x/(2*y)", "3/(x*y)", "-2*x/3", "3/sqrt(x)",
    "2**(-1/2)", "x*(y + 1)", "x**2*y", "x**(-2/3)", "(x + 1)**(1/2)", "(1/2)**(1/2)", "(x**2)**(1/3)",
    "(-2)**x", "x**sin(x)", "(-8)**(1/3)", "exp(2*x) + log(x + 1)", "8^(2/3) + 12^(1/2)",
    "sqrt(x^2) + sqrt(x^4)", "exp(x)*exp(y)", "sin(pi/6) + cos(pi/3) + tan(pi/4)", "0.1 + 0.2",
    "arcsin(x) + ln(x)", "(x + y)^3 / (x - y)^2", "cos ** 3 (2x)", "2e5x + 2ex",
};

void BM_ReadAndPrint10000(benchmark::State& state) {
  ov::symbolic_install();
  std::vector<std::string> texts;
  // The table's 36 texts repeat in order until there are 10,000: the first 28 occur 278 times, the
  // last 8 occur 277 times.
  for (size_t i = 0; texts.size() < 10000; ++i) texts.emplace_back(TEXTS[i % std::size(TEXTS)]);
  for (auto _ : state) {
    size_t chars = 0;
    for (const std::string& t : texts) {
      auto e = ov::parse_expression(t);
      // A text that does not parse adds no characters but still counts as an item in the rate
      // below.
      if (e) chars += ov::sym_to_string(*e).size();
    }
    benchmark::DoNotOptimize(chars);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_ReadAndPrint10000)->Unit(benchmark::kMillisecond);

// Both callers run symbolic_install() before building this.
ov::Expr degree20_product() {
  std::vector<ov::Expr> factors;
  for (int k = 1; k <= 20; ++k) factors.push_back(ov::sym_add({ov::Expr::symbol("x"), ov::sym_int(k)}));
  return ov::sym_mul(std::move(factors));
}

void BM_DiffDegree20Product(benchmark::State& state) {
  ov::symbolic_install();
  ov::Expr p = degree20_product();
  // The product is built once, outside the loop, so only differentiation is timed.
  for (auto _ : state) benchmark::DoNotOptimize(ov::sym_diff(p, "x"));
}
BENCHMARK(BM_DiffDegree20Product)->Unit(benchmark::kMillisecond);

void BM_ExpandDegree20Product(benchmark::State& state) {
  ov::symbolic_install();
  ov::Expr p = degree20_product();
  // Multiplied out, this has 21 terms. The x^2 coefficient, 13803759753640704000, is already too
  // large for a signed 64-bit integer.
  for (auto _ : state) benchmark::DoNotOptimize(ov::sym_expand(p));
}
BENCHMARK(BM_ExpandDegree20Product)->Unit(benchmark::kMillisecond);

}  // namespace
