// Per-call cost of the double routines next to the C library's versions of the same
// algorithms. Target: each fp_* within 1.5x of its libm counterpart.
//
// Each benchmark cycles through a fixed table of arguments spread over the routine's usual
// range, so branches and table lookups see varied input; calls are independent, so this
// measures throughput, as a loop over many values would see it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "base/fp.h"

namespace {

constexpr size_t kArgs = 4096;  // a power of two: the index wraps with a mask

std::vector<double> args(double lo, double hi, unsigned seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> d(lo, hi);
  std::vector<double> v(kArgs);
  for (double& x : v) x = d(rng);
  return v;
}

void unary(benchmark::State& state, double (*F)(double), double lo, double hi) {
  std::vector<double> xs = args(lo, hi, 1);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F(xs[i]));
    i = (i + 1) & (kArgs - 1);
  }
}

void binary(benchmark::State& state, double (*F)(double, double), double xlo, double xhi,
            double ylo, double yhi) {
  std::vector<double> xs = args(xlo, xhi, 1), ys = args(ylo, yhi, 2);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F(xs[i], ys[i]));
    i = (i + 1) & (kArgs - 1);
  }
}

double libm_exp(double x) { return std::exp(x); }
double libm_expm1(double x) { return std::expm1(x); }
double libm_log(double x) { return std::log(x); }
double libm_log2(double x) { return std::log2(x); }
double libm_pow(double x, double y) { return std::pow(x, y); }
double libm_sinh(double x) { return std::sinh(x); }
double libm_cosh(double x) { return std::cosh(x); }
double libm_tanh(double x) { return std::tanh(x); }

#define PAIR_UNARY(name, lo, hi)                                                           \
  BENCHMARK_CAPTURE(unary, fp_##name, ov::fp_##name, lo, hi);   \
  BENCHMARK_CAPTURE(unary, libm_##name, libm_##name, lo, hi)

PAIR_UNARY(exp, -700.0, 700.0);
PAIR_UNARY(expm1, -5.0, 5.0);
PAIR_UNARY(log, 1e-3, 1e6);
PAIR_UNARY(log2, 1e-3, 1e6);
PAIR_UNARY(sinh, -20.0, 20.0);
PAIR_UNARY(cosh, -20.0, 20.0);
PAIR_UNARY(tanh, -5.0, 5.0);
BENCHMARK_CAPTURE(binary, fp_pow, ov::fp_pow, 1e-3, 1e3, -20.0, 20.0);
BENCHMARK_CAPTURE(binary, libm_pow, libm_pow, 1e-3, 1e3, -20.0, 20.0);

}  // namespace
