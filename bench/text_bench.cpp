// format(x, '.12g') and repr(x) over one million doubles, through the runtime's value layer
// (py_format and py_repr on float values). bench/text_bench.py times CPython 3.12 on the same
// doubles (same splitmix64 stream) for comparison; the target is to be faster than it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/py.h"
#include "runtime/internal/pyfmt.h"

namespace {

// Doubles over a wide range of magnitudes: 53 random bits scaled by 10^k, k in [-20, 20],
// with a random sign. splitmix64, so the Python script draws the very same values.
const std::vector<double>& sample() {
  static const std::vector<double> xs = [] {
    std::vector<double> out;
    out.reserve(1000000);
    uint64_t state = 0x5eed;
    auto next = [&state] {
      uint64_t z = (state += 0x9E3779B97F4A7C15ull);
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      return z ^ (z >> 31);
    };
    for (int i = 0; i < 1000000; ++i) {
      uint64_t u = next();
      double m = static_cast<double>(u >> 11) * 0x1p-53;
      int k = static_cast<int>(u % 41) - 20;
      double x = m * std::pow(10.0, k);
      out.push_back((u & 1024) ? -x : x);
    }
    return out;
  }();
  return xs;
}

void BM_FormatG12(benchmark::State& state) {
  const auto& xs = sample();
  for (auto _ : state) {
    size_t total = 0;
    for (double x : xs) total += ov::py_format(ov::py_float(x), ".12g")->size();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(xs.size()));
}
BENCHMARK(BM_FormatG12)->Unit(benchmark::kMillisecond);

void BM_Repr(benchmark::State& state) {
  const auto& xs = sample();
  for (auto _ : state) {
    size_t total = 0;
    for (double x : xs) total += ov::py_repr(ov::py_float(x)).size();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(xs.size()));
}
BENCHMARK(BM_Repr)->Unit(benchmark::kMillisecond);

}  // namespace
