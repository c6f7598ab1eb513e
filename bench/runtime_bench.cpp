// Cost of the value runtime's core operations, next to CPython doing the same work
// (bench/runtime_bench.py prints CPython's times per iteration for comparison):
// a small-int add loop, float arithmetic, a 10k-digit big-int product, Fraction sums,
// sorting 100k floats and 100k tuples, and a key sort of the tuples. Every operation goes
// through the PyValue operators, as compiled procedures do.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "runtime/py.h"

namespace {

using namespace ov;

PyValue must(PyResult r) {
  if (!r) std::abort();
  return std::move(*r);
}

// acc = 0; for i in range(1000): acc = acc + i
void BM_SmallIntAddLoop(benchmark::State& state) {
  for (auto _ : state) {
    PyValue acc = py_int(0);
    for (int64_t i = 0; i < 1000; ++i) acc = must(py_add(acc, py_int(i)));
    benchmark::DoNotOptimize(acc);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SmallIntAddLoop);

// x = 0.5; for i in range(1000): x = x * 1.0000001 + 0.25 - x / 3.0
void BM_FloatArithmetic(benchmark::State& state) {
  PyValue k1 = py_float(1.0000001), k2 = py_float(0.25), k3 = py_float(3.0);
  for (auto _ : state) {
    PyValue x = py_float(0.5);
    for (int i = 0; i < 1000; ++i)
      x = must(py_sub(must(py_add(must(py_mul(x, k1)), k2)), must(py_truediv(x, k3))));
    benchmark::DoNotOptimize(x);
  }
  state.SetItemsProcessed(state.iterations() * 4000);
}
BENCHMARK(BM_FloatArithmetic);

// a * b with two 10,000-digit integers.
void BM_BigIntMultiply10kDigits(benchmark::State& state) {
  mpz_class a, b;
  mpz_ui_pow_ui(a.get_mpz_t(), 7, 11834);  // 10,001 digits
  mpz_ui_pow_ui(b.get_mpz_t(), 3, 20959);  // 10,000 digits
  PyValue x = py_int_from_bigint(a), y = py_int_from_bigint(b);
  for (auto _ : state) benchmark::DoNotOptimize(must(py_mul(x, y)));
}
BENCHMARK(BM_BigIntMultiply10kDigits);

// s = Fraction(0); for k in range(1, 201): s = s + Fraction(1, k)
void BM_FractionSums(benchmark::State& state) {
  std::vector<PyValue> terms;
  for (long k = 1; k <= 200; ++k) terms.push_back(py_fraction_from(rational_make(mpz_class(1), mpz_class(k))));
  for (auto _ : state) {
    PyValue s = py_fraction_from(Rational(0));
    for (const auto& t : terms) s = must(py_add(s, t));
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_FractionSums);

PyValue random_floats(size_t n) {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> d(-1e6, 1e6);
  std::vector<PyValue> v;
  v.reserve(n);
  for (size_t i = 0; i < n; ++i) v.push_back(py_float(d(rng)));
  return py_list_from_vec(std::move(v));
}

// sorted(xs) of 100k random floats.
void BM_SortFloats100k(benchmark::State& state) {
  PyValue xs = random_floats(100000);
  for (auto _ : state) benchmark::DoNotOptimize(must(py_sorted(xs, false)));
}
BENCHMARK(BM_SortFloats100k)->Unit(benchmark::kMillisecond);

// 100k tuples (int in [0, 1000), float), as sorted() and key sorts meet points.
PyValue random_tuples(size_t n) {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> d(0, 1);
  std::vector<PyValue> v;
  v.reserve(n);
  for (size_t i = 0; i < n; ++i)
    v.push_back(py_tuple_from_vec({py_int(static_cast<int64_t>(rng() % 1000)), py_float(d(rng))}));
  return py_list_from_vec(std::move(v));
}

// sorted(ts) of 100k tuples.
void BM_SortTuples100k(benchmark::State& state) {
  PyValue ts = random_tuples(100000);
  for (auto _ : state) benchmark::DoNotOptimize(must(py_sorted(ts, false)));
}
BENCHMARK(BM_SortTuples100k)->Unit(benchmark::kMillisecond);

// sorted(ts, key=lambda t: t[1]) of the same 100k tuples.
void BM_SortKeyed100k(benchmark::State& state) {
  PyValue ts = random_tuples(100000);
  PyValue second = py_function([](std::span<const PyValue> a) -> PyResult { return a[0].items()[1]; });
  for (auto _ : state) benchmark::DoNotOptimize(must(py_sorted_key(ts, second, false)));
}
BENCHMARK(BM_SortKeyed100k)->Unit(benchmark::kMillisecond);

}  // namespace
