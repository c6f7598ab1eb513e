// re.split over 1 MB of text, sorted() with a key over 100,000 points, and math.fsum over
// 1,000,000 floats: the runtime's costs for the counterparts timed by bench/re_math_bench.py
// under CPython 3.12.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "runtime/py.h"
#include "runtime/pybuiltin.h"
#include "runtime/pymath.h"
#include "runtime/pyre.h"

namespace {

using namespace ov;

// About 1 MB of edge-list text: "n12-n345; n7-n8,n9-n10; ..." with mixed separators.
std::string edge_text() {
  std::mt19937_64 rng(7);
  std::string text;
  while (text.size() < (1u << 20)) {
    text += "n" + std::to_string(rng() % 1000) + "-n" + std::to_string(rng() % 1000);
    text += (rng() % 2) ? "; " : ",";
  }
  return text;
}

void BM_re_split_1MB(benchmark::State& state) {
  PyValue text = py_str_from(edge_text());
  auto pattern = pyre_compile("[;,]\\s*", 0);
  if (!pattern) state.SkipWithError("compile failed");
  size_t pieces = 0;
  for (auto _ : state) {
    auto r = pyre_split(*pattern, text, 0);
    if (!r) state.SkipWithError("split failed");
    pieces = r->items().size();
    benchmark::DoNotOptimize(pieces);
  }
  state.counters["pieces"] = static_cast<double>(pieces);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.str().size()));
}
BENCHMARK(BM_re_split_1MB)->Unit(benchmark::kMillisecond);

// sorted(points, key=lambda p: p[0]*p[0] + p[1]*p[1]) as compiled code runs it: the key
// function is called once per item and the (key, position, item) triples are sorted.
void BM_sorted_with_key_100k(benchmark::State& state) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(-1000.0, 1000.0);
  std::vector<PyValue> points;
  for (int i = 0; i < 100000; ++i) points.push_back(py_tuple_from_vec({py_float(u(rng)), py_float(u(rng))}));
  PyValue list = py_list_from_vec(points);
  PyValue key = py_function([](std::span<const PyValue> a) -> PyResult {
    const PyValue& p = a[0];
    auto x = py_getitem(p, py_int(0));
    if (!x) return x;
    auto y = py_getitem(p, py_int(1));
    if (!y) return y;
    auto xx = py_mul(*x, *x);
    if (!xx) return xx;
    auto yy = py_mul(*y, *y);
    if (!yy) return yy;
    return py_add(*xx, *yy);
  });
  for (auto _ : state) {
    std::vector<PyValue> decorated;
    const auto& items = list.items();
    decorated.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      auto k = py_call(key, std::span<const PyValue>(&items[i], 1));
      if (!k) state.SkipWithError("key failed");
      decorated.push_back(py_tuple_from_vec({std::move(*k), py_int(static_cast<int64_t>(i)), items[i]}));
    }
    auto sorted = py_sorted(py_list_from_vec(std::move(decorated)), false);
    if (!sorted) state.SkipWithError("sort failed");
    std::vector<PyValue> out;
    out.reserve(items.size());
    for (const PyValue& t : sorted->items()) out.push_back(t.items()[2]);
    PyValue result = py_list_from_vec(std::move(out));
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_sorted_with_key_100k)->Unit(benchmark::kMillisecond);

// sorted() of the 100,000 float keys alone: the sort itself without tuple comparisons.
void BM_sorted_floats_100k(benchmark::State& state) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(-1e6, 1e6);
  std::vector<double> xs(100000);
  for (double& x : xs) x = u(rng);
  PyValue list = py_list_from_floats(xs);
  for (auto _ : state) {
    auto sorted = py_sorted(list, false);
    if (!sorted) state.SkipWithError("sort failed");
    benchmark::DoNotOptimize(sorted->items().size());
  }
}
BENCHMARK(BM_sorted_floats_100k)->Unit(benchmark::kMillisecond);

void BM_math_fsum_1M(benchmark::State& state) {
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> u(-1e6, 1e6);
  std::vector<double> xs(1000000);
  for (double& x : xs) x = u(rng);
  PyValue list = py_list_from_floats(xs);
  for (auto _ : state) {
    auto r = math_fsum(list);
    if (!r) state.SkipWithError("fsum failed");
    benchmark::DoNotOptimize(r->float_value());
  }
}
BENCHMARK(BM_math_fsum_1M)->Unit(benchmark::kMillisecond);

}  // namespace
