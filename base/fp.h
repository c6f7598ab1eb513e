// The runtime's own double routines: exp, expm1, log, log2, pow, sinh, cosh, tanh and log1p.
// Every caller (math module, power operators, unit reader, formula evaluation, symbolic
// numerics) goes through these instead of the platform's libm, so one argument gives the
// same bits everywhere and on every machine. exp, log, log2 and pow are the table-driven
// algorithms of the optimized-routines family with each multiply-add fused (one rounding);
// expm1, sinh, cosh, tanh and log1p are fdlibm's. None of them fails: overflow gives ±inf,
// underflow ±0, and domain errors NaN; callers decide what is an error.
#pragma once

#include <cstddef>
#include <cstdint>

// A function built twice, for x86-64-v3 (AVX2 and FMA) and for any x86-64 CPU, the loader
// picking the one the CPU runs: its loops get wider vectors, and std::fma one instruction.
// Every operation gives the same bits in either (contraction stays off).
// OV_HAS_TARGET_CLONES tells where the compiler can build such clones at all.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__ELF__)
#define OV_HAS_TARGET_CLONES 1
#define OV_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define OV_HAS_TARGET_CLONES 0
#define OV_VECTOR_CLONES
#endif

namespace ov {

double fp_exp(double x);
double fp_expm1(double x);
double fp_log(double x);
double fp_log2(double x);
double fp_pow(double x, double y);
// out[i] = fp_pow(xs[i], 2) for i < n, the same bits, faster than n calls.
void fp_square_each(const double* xs, double* out, size_t n);
double fp_sinh(double x);
double fp_cosh(double x);
double fp_tanh(double x);
// log(1 + x), accurate for x near 0 (fdlibm's; the math module's log1p and formula evaluation).
double math_log1p(double x);

// The routines' read-only tables (defined in fp_data.cpp). Internal to the routines.
namespace fp_tables {

struct LogEntry {
  double invc;  // 1/c for the subinterval's centre c
  double logc;  // log(c) (base e or base 2), rounded
};

struct PowLogEntry {
  double invc;      // 1/c, with few significant bits so that z/c - 1 is exact
  double logc;      // log(c) rounded to a multiple of 2^-43
  double logctail;  // log(c) - logc
};

// 2^(i/128) ~= asdouble(EXP_TAB[2i+1] + (i << 52)/128) * (1 + asdouble(EXP_TAB[2i])).
extern const uint64_t EXP_TAB[256];
extern const double EXP_POLY[4];        // coefficients of r^2..r^5
extern const double LOG_POLY[5];        // log1p(r) - r, r^2..r^6, table path
extern const double LOG_POLY1[11];      // log(1+r) near 1, r^2..r^12
extern const LogEntry LOG_TAB[128];
extern const double LOG2_POLY[6];       // log2(1+r) - r/ln2, r^2..r^7, table path
extern const double LOG2_POLY1[10];     // log2(1+r) near 1, r^2..r^11
extern const LogEntry LOG2_TAB[64];
extern const double POW_LOG_POLY[7];    // scaled: A[0] = -1/2, then as the evaluation expects
extern const PowLogEntry POW_LOG_TAB[128];

}  // namespace fp_tables

}  // namespace ov
