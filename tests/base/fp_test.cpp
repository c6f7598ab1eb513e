// The double routines: exact results at the edges, and bit-for-bit agreement with this
// machine's C library, which runs the same published algorithms (its FMA build of exp, log,
// log2, pow and fdlibm's expm1; fdlibm's sinh, cosh and tanh over those).
#include "base/fp.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using ov::fp_cosh;
using ov::fp_exp;
using ov::fp_expm1;
using ov::fp_log;
using ov::fp_log2;
using ov::fp_pow;
using ov::fp_sinh;
using ov::fp_tanh;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMinSub = std::numeric_limits<double>::denorm_min();
constexpr double kMinNorm = std::numeric_limits<double>::min();
constexpr double kMax = std::numeric_limits<double>::max();

#if defined(__SANITIZE_ADDRESS__)
constexpr int kRandomPoints = 200'000;  // instrumented builds: a lighter sweep
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kRandomPoints = 200'000;
#else
constexpr int kRandomPoints = 1'000'000;
#endif
#else
constexpr int kRandomPoints = 1'000'000;
#endif

// Same bits, or both NaN (the sign and payload of a NaN are not part of the contract).
bool same(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

std::string show(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g (%a)", v, v);
  return buf;
}

// ---- exact values ---------------------------------------------------------------------------
// Finite non-trivial values agree with CPython 3.12's math module on this machine (e.g.
// math.exp(1), math.log(5e-324), math.sinh(710)); infinities, zeros, NaNs and their signs are
// IEEE's and the routines' own screening rules, where Python would raise instead.

struct Unary {
  const char* name;
  double (*fn)(double);
  double x;
  double want;
};

const Unary kUnaryCases[] = {
    {"exp", fp_exp, 1.0, 2.718281828459045},
    {"exp", fp_exp, 0.0, 1.0},
    {"exp", fp_exp, -0.0, 1.0},
    {"exp", fp_exp, 1e-17, 1.0},
    {"exp", fp_exp, -1e-17, 1.0},
    {"exp", fp_exp, kInf, kInf},
    {"exp", fp_exp, -kInf, 0.0},
    {"exp", fp_exp, kNaN, kNaN},
    {"exp", fp_exp, 709.78, 1.7928227943945155e+308},
    {"exp", fp_exp, 710.0, kInf},
    {"exp", fp_exp, 1e300, kInf},
    {"exp", fp_exp, -708.5, 0x0.e6cf6d08897acp-1022},  // subnormal, rounded once
    {"exp", fp_exp, -745.1, kMinSub},
    {"exp", fp_exp, -746.0, 0.0},
    {"exp", fp_exp, -1000.0, 0.0},
    {"exp", fp_exp, -1e300, 0.0},
    {"log", fp_log, 2.718281828459045, 1.0},
    {"log", fp_log, 1.0, 0.0},
    {"log", fp_log, 1.0000000000000002, 2.2204460492503128e-16},
    {"log", fp_log, 0.0, -kInf},
    {"log", fp_log, -0.0, -kInf},
    {"log", fp_log, -1.0, kNaN},
    {"log", fp_log, -kInf, kNaN},
    {"log", fp_log, kInf, kInf},
    {"log", fp_log, kNaN, kNaN},
    {"log", fp_log, kMinSub, -744.4400719213812},
    {"log2", fp_log2, 8.0, 3.0},
    {"log2", fp_log2, 1.5, 0.5849625007211562},
    {"log2", fp_log2, kMinSub, -1074.0},
    {"log2", fp_log2, kMinNorm, -1022.0},
    {"log2", fp_log2, 0x1p1023, 1023.0},
    {"log2", fp_log2, 1.0, 0.0},
    {"log2", fp_log2, 0.0, -kInf},
    {"log2", fp_log2, -2.0, kNaN},
    {"log2", fp_log2, kInf, kInf},
    {"expm1", fp_expm1, 1.0, 1.718281828459045},
    {"expm1", fp_expm1, 0.0, 0.0},
    {"expm1", fp_expm1, -0.0, -0.0},
    {"expm1", fp_expm1, 1e-300, 1e-300},
    {"expm1", fp_expm1, -40.0, -1.0},
    {"expm1", fp_expm1, -1e300, -1.0},
    {"expm1", fp_expm1, -kInf, -1.0},
    {"expm1", fp_expm1, kInf, kInf},
    {"expm1", fp_expm1, kNaN, kNaN},
    {"expm1", fp_expm1, 709.78, 1.7928227943945155e+308},
    {"expm1", fp_expm1, 709.79, kInf},
    {"sinh", fp_sinh, 0.0, 0.0},
    {"sinh", fp_sinh, -0.0, -0.0},
    {"sinh", fp_sinh, 1e-300, 1e-300},
    {"sinh", fp_sinh, -0.5, -0.5210953054937474},
    {"sinh", fp_sinh, 710.0, 1.1169973830808557e+308},  // past exp's overflow, still finite
    {"sinh", fp_sinh, -710.0, -1.1169973830808557e+308},
    {"sinh", fp_sinh, 711.0, kInf},
    {"sinh", fp_sinh, -711.0, -kInf},
    {"sinh", fp_sinh, kInf, kInf},
    {"sinh", fp_sinh, -kInf, -kInf},
    {"sinh", fp_sinh, kNaN, kNaN},
    {"cosh", fp_cosh, 0.0, 1.0},
    {"cosh", fp_cosh, -0.0, 1.0},
    {"cosh", fp_cosh, 1e-300, 1.0},
    {"cosh", fp_cosh, 0.1, 1.0050041680558035},
    {"cosh", fp_cosh, -710.0, 1.1169973830808557e+308},
    {"cosh", fp_cosh, 711.0, kInf},
    {"cosh", fp_cosh, -kInf, kInf},
    {"cosh", fp_cosh, kNaN, kNaN},
    {"tanh", fp_tanh, 0.5, 0.46211715726000974},
    {"tanh", fp_tanh, 0.0, 0.0},
    {"tanh", fp_tanh, -0.0, -0.0},
    {"tanh", fp_tanh, 1e-300, 1e-300},
    {"tanh", fp_tanh, 1000.0, 1.0},
    {"tanh", fp_tanh, -1000.0, -1.0},
    {"tanh", fp_tanh, 22.0, 1.0},
    {"tanh", fp_tanh, kInf, 1.0},
    {"tanh", fp_tanh, -kInf, -1.0},
    {"tanh", fp_tanh, kNaN, kNaN},
};

TEST(FpExact, UnaryEdges) {
  for (const Unary& c : kUnaryCases) {
    double got = c.fn(c.x);
    EXPECT_TRUE(same(got, c.want)) << c.name << "(" << show(c.x) << ") = " << show(got)
                                   << ", want " << show(c.want);
  }
}

struct Binary {
  double x;
  double y;
  double want;
};

const Binary kPowCases[] = {
    {2.0, 10.0, 1024.0},
    {2.0, 0.5, 1.4142135623730951},
    {-2.0, 3.0, -8.0},
    {-2.0, 2.0, 4.0},
    {-8.0, 1.0 / 3.0, kNaN},  // a negative base needs an integer exponent
    {-1.5, 0.5, kNaN},
    {-kMinSub, 0.5, kNaN},
    {0.0, -1.0, kInf},
    {-0.0, -3.0, -kInf},  // odd exponent keeps the zero's sign
    {-0.0, -2.0, kInf},
    {-0.0, 3.0, -0.0},
    {-0.0, 2.0, 0.0},
    {0.0, 0.5, 0.0},
    {kNaN, 0.0, 1.0},  // x**0 is 1 for every x
    {kNaN, -0.0, 1.0},
    {std::bit_cast<double>(0x7ff0000000000001ull), 0.0, 1.0},  // signaling NaN too
    {1.0, kNaN, 1.0},  // 1**y is 1 for every y
    {1.0, kInf, 1.0},
    {kNaN, 1.0, kNaN},
    {2.0, kNaN, kNaN},
    {-1.0, kInf, 1.0},
    {-1.0, -kInf, 1.0},
    {0.5, kInf, 0.0},
    {0.5, -kInf, kInf},
    {2.0, kInf, kInf},
    {2.0, -kInf, 0.0},
    {-2.0, kInf, kInf},
    {kInf, -1.0, 0.0},
    {kInf, 0.5, kInf},
    {-kInf, 3.0, -kInf},
    {-kInf, -3.0, -0.0},
    {-kInf, 2.0, kInf},
    {2.0, 1024.0, kInf},
    {-2.0, 1025.0, -kInf},
    {2.0, -1074.0, kMinSub},
    {-2.0, -1073.0, -1e-323},
    {2.0, -1075.0, 0.0},
    {-2.0, -1077.0, -0.0},  // underflow keeps the sign of an odd power
    {10.0, -1e-70, 1.0},    // |y| < 2^-65: 1 ± y
    {0.5, 1e-70, 1.0},
    {1.0000000000000002, 0x1p60, 1.5114276650040605e+111},
    {3.0, 0x1p63, kInf},  // |y| >= 2^63 with |x| != 1 saturates
    {0.5, 0x1p63, 0.0},
    {-3.0, 0x1p63, kInf},
    {kMinSub, 0.5, 0x1p-537},
    {kMax, 2.0, kInf},
};

TEST(FpExact, PowEdges) {
  for (const Binary& c : kPowCases) {
    double got = fp_pow(c.x, c.y);
    EXPECT_TRUE(same(got, c.want)) << "pow(" << show(c.x) << ", " << show(c.y) << ") = " << show(got)
                                   << ", want " << show(c.want);
  }
}

TEST(FpExact, SignsOfZerosAndInfinities) {
  // Callers tell -0.0 from 0.0 and -inf from +inf by the sign bit: check it, not just ==.
  EXPECT_TRUE(std::signbit(fp_pow(-0.0, 5.0)));
  EXPECT_FALSE(std::signbit(fp_pow(-0.0, 4.0)));
  EXPECT_TRUE(std::signbit(fp_pow(-kInf, -5.0)));
  EXPECT_FALSE(std::signbit(fp_exp(-kInf)));
  EXPECT_FALSE(std::signbit(fp_log(1.0)));
  EXPECT_FALSE(std::signbit(fp_log2(1.0)));
  EXPECT_TRUE(std::signbit(fp_tanh(-0.0)));
  EXPECT_TRUE(std::signbit(fp_sinh(-0.0)));
  EXPECT_TRUE(std::signbit(fp_expm1(-0.0)));
}

// ---- agreement with the C library -------------------------------------------------------------

// The C library picks its FMA builds of exp, log, log2, pow and expm1 only when the CPU has
// FMA and AVX2; elsewhere it runs differently rounded code and the comparison means nothing.
bool libm_runs_fma_builds() {
#if defined(__x86_64__) && defined(__GLIBC__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("fma") && __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

#define REQUIRE_FMA_LIBM()                                                                 \
  if (!libm_runs_fma_builds())                                                             \
  GTEST_SKIP() << "the C library here does not run its FMA builds (needs x86-64 glibc with " \
                  "FMA and AVX2), so its bits are no reference"

std::vector<double> special_values() {
  std::vector<double> v = {0.0,     kInf,   kNaN,    kMinSub, 2 * kMinSub, 0x0.fffffffffffffp-1022,
                           kMinNorm, kMax,  1.0,     0.5,     2.0,         std::nextafter(1.0, 0.0),
                           std::nextafter(1.0, 2.0), 0x1p-54, 0x1p-55,     0x1p-28,
                           0x1p-65,  0x1p63, 1e-300, 1e300,   22.0,        std::nextafter(22.0, 0.0)};
  size_t n = v.size();
  for (size_t i = 0; i < n; ++i) v.push_back(-v[i]);
  return v;
}

// Every x in `xs` through both implementations; reports the first few differences.
void expect_same_unary(const char* name, double (*ours)(double), double (*ref)(double),
                       const std::vector<double>& xs) {
  int bad = 0;
  for (double x : xs) {
    double a = ours(x), b = ref(x);
    if (!same(a, b) && ++bad <= 5)
      ADD_FAILURE() << name << "(" << show(x) << "): ours " << show(a) << ", libm " << show(b);
  }
  EXPECT_EQ(bad, 0) << name << ": differences in " << xs.size() << " arguments";
}

struct Sampler {
  std::mt19937_64 rng;
  explicit Sampler(uint64_t seed) : rng(seed) {}
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); }
  double any_bits() { return std::bit_cast<double>(rng()); }
  // Spread over every binade from 2^lo to 2^hi, either sign.
  double log_uniform(int lo, int hi) {
    double m = uniform(1.0, 2.0);
    int e = lo + static_cast<int>(rng() % static_cast<uint64_t>(hi - lo + 1));
    return (rng() & 1) ? -std::ldexp(m, e) : std::ldexp(m, e);
  }
  // `n` points in [lo, hi).
  std::vector<double> range(int n, double lo, double hi) {
    std::vector<double> v;
    v.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v.push_back(uniform(lo, hi));
    return v;
  }
};

std::vector<double> concat(std::vector<std::vector<double>> parts) {
  std::vector<double> all = special_values();
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

std::vector<double> tiny_to_huge(Sampler& s, int n, int lo, int hi) {
  std::vector<double> v(static_cast<size_t>(n));
  for (double& x : v) x = s.log_uniform(lo, hi);
  return v;
}

std::vector<double> all_bits(Sampler& s, int n) {
  std::vector<double> v(static_cast<size_t>(n));
  for (double& x : v) x = s.any_bits();
  return v;
}

const int kN = kRandomPoints / 4;

TEST(FpLibm, Exp) {
  REQUIRE_FMA_LIBM();
  Sampler s(1);
  expect_same_unary("exp", fp_exp, ::exp,
                    concat({s.range(kN, -2.0, 2.0),
                            s.range(kN, -745.2, -700.0),  // subnormal results, rounded once
                            s.range(kN / 2, 700.0, 709.8), s.range(kN / 2, -760.0, 720.0),
                            tiny_to_huge(s, kN / 2, -60, 12), all_bits(s, kN / 2)}));
}

TEST(FpLibm, Log) {
  REQUIRE_FMA_LIBM();
  Sampler s(2);
  std::vector<double> subnormal(static_cast<size_t>(kN / 4));
  for (double& x : subnormal) x = std::bit_cast<double>(s.rng() & 0x000fffffffffffffull);
  expect_same_unary("log", fp_log, ::log,
                    concat({s.range(kN, 0.9, 1.1),  // the near-1 polynomial and its edges
                            s.range(kN / 2, 0.5, 2.0), tiny_to_huge(s, kN, -1022, 1023), subnormal,
                            all_bits(s, kN / 2)}));
}

TEST(FpLibm, Log2) {
  REQUIRE_FMA_LIBM();
  Sampler s(3);
  std::vector<double> subnormal(static_cast<size_t>(kN / 4));
  for (double& x : subnormal) x = std::bit_cast<double>(s.rng() & 0x000fffffffffffffull);
  expect_same_unary("log2", fp_log2, ::log2,
                    concat({s.range(kN, 0.94, 1.06), s.range(kN / 2, 0.5, 2.0),
                            tiny_to_huge(s, kN, -1022, 1023), subnormal, all_bits(s, kN / 2)}));
}

TEST(FpLibm, Expm1) {
  REQUIRE_FMA_LIBM();
  Sampler s(4);
  expect_same_unary("expm1", fp_expm1, ::expm1,
                    concat({s.range(kN, -1.1, 1.1),  // around ±ln2/2 and ±1.5 ln2 reductions
                            s.range(kN, -40.0, 710.0), tiny_to_huge(s, kN, -60, 10),
                            all_bits(s, kN / 4)}));
}

TEST(FpLibm, Hyperbolic) {
  REQUIRE_FMA_LIBM();
  Sampler s(5);
  std::vector<double> xs = concat({s.range(kN / 2, -3.0, 3.0), s.range(kN / 4, -23.0, 23.0),
                                   s.range(kN / 4, -711.0, 711.0),
                                   s.range(kN / 8, 709.7, 710.5),  // the ½·w·w band
                                   tiny_to_huge(s, kN / 2, -60, 10), all_bits(s, kN / 8)});
  expect_same_unary("sinh", fp_sinh, ::sinh, xs);
  expect_same_unary("cosh", fp_cosh, ::cosh, xs);
  expect_same_unary("tanh", fp_tanh, ::tanh, xs);
}

TEST(FpLibm, Pow) {
  REQUIRE_FMA_LIBM();
  Sampler s(6);
  std::vector<std::pair<double, double>> xy;
  std::vector<double> sp = special_values();
  for (double x : sp)
    for (double y : sp) xy.emplace_back(x, y);
  for (double y : {0.5, -0.5, 1.5, 2.0, 3.0, -1.0, -2.0, -3.0, 1.0 / 3.0, 100.0, -1075.0, 1025.0})
    for (double x : sp) xy.emplace_back(x, y);
  for (int i = 0; i < kN; ++i) xy.emplace_back(s.uniform(0.0, 4.0), s.uniform(-300.0, 300.0));
  for (int i = 0; i < kN / 2; ++i) {
    // Integer and half-integer exponents, negative bases.
    double y = std::round(s.uniform(-2000.0, 2000.0)) / ((i & 1) ? 2.0 : 1.0);
    xy.emplace_back(-s.uniform(0.0, 3.0), y);
    xy.emplace_back(s.uniform(0.0, 3.0), y);
  }
  for (int i = 0; i < kN / 2; ++i) {
    // Results near overflow and through the subnormal range, either sign.
    double x = s.uniform(0.25, 4.0);
    double y = s.uniform(-745.2, 709.8) / std::log(x);
    if (i & 1) {
      x = -x;
      y = std::round(y);
    }
    xy.emplace_back(x, y);
  }
  for (int i = 0; i < kN / 2; ++i) xy.emplace_back(s.uniform(0.999, 1.001), s.log_uniform(-70, 63));
  for (int i = 0; i < kN / 2; ++i) xy.emplace_back(s.any_bits(), s.any_bits());
  for (int i = 0; i < kN / 4; ++i)
    xy.emplace_back(std::bit_cast<double>(s.rng() & 0x800fffffffffffffull), std::round(s.uniform(-3, 3)));

  int bad = 0;
  for (auto [x, y] : xy) {
    double a = fp_pow(x, y);
    // x**0 and 1**y are 1 even for a signaling NaN, where the library returns NaN.
    double b = (y == 0.0 || x == 1.0) ? 1.0 : ::pow(x, y);
    if (!same(a, b) && ++bad <= 5)
      ADD_FAILURE() << "pow(" << show(x) << ", " << show(y) << "): ours " << show(a) << ", libm "
                    << show(b);
  }
  EXPECT_EQ(bad, 0) << "pow: differences in " << xy.size() << " pairs";
}

}  // namespace
