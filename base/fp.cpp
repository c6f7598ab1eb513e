// The runtime's own double routines (see base/fp.h).
//
// Bit-exactness is the whole point of this file. The build turns off contraction, so every
// multiply-add that the algorithms want fused is written as an explicit fma, and every
// product that must be rounded on its own stays a plain product. Reordering an expression,
// "simplifying" an fma away or letting the compiler contract changes results in the last bit.
#include "base/fp.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

// std::fma is exact on every machine, but without the instruction set enabled it is a libm
// call per multiply-add. Where the compiler can, each routine is built twice, with and without
// the FMA instructions, and the loader picks the one the CPU runs; both give the same bits.
#if OV_HAS_TARGET_CLONES
#define OV_FP_ENTRY __attribute__((target_clones("fma", "default")))
#define OV_FP_INLINE [[gnu::always_inline]] inline
#else
#define OV_FP_ENTRY
#define OV_FP_INLINE inline
#endif

namespace ov {

namespace {

using namespace fp_tables;

inline uint64_t bits_of(double x) { return std::bit_cast<uint64_t>(x); }
inline double from_bits(uint64_t i) { return std::bit_cast<double>(i); }

// a*b + c with a single rounding.
OV_FP_INLINE double fma_(double a, double b, double c) { return std::fma(a, b, c); }

// Sign and biased exponent: the top 12 bits.
inline uint32_t top12(double x) { return static_cast<uint32_t>(bits_of(x) >> 52); }
inline uint32_t top16(double x) { return static_cast<uint32_t>(bits_of(x) >> 48); }

constexpr double kInf = std::numeric_limits<double>::infinity();

// ---- exp ----------------------------------------------------------------------------------

// exp(x) = 2^(k/128) * exp(r) with x = k*ln2/128 + r, |r| <= ln2/256.
constexpr int kExpBits = 7;
constexpr int kExpN = 1 << kExpBits;
constexpr double kInvLn2N = 0x1.71547652b82fep0 * kExpN;
constexpr double kNegLn2hiN = -0x1.62e42fefa0000p-8;  // trailing zeros: k*hi is exact
constexpr double kNegLn2loN = -0x1.cf79abc9e3b3ap-47;
// Adding 1.5*2^52 rounds to an integer and leaves it in the low mantissa bits.
constexpr double kShift = 0x1.8p52;

// Handles results that may overflow or underflow when forming scale*(1 + tmp): SBITS holds
// the bit pattern of scale, whose computed exponent may have run past the field, and the
// low 32 bits of KI are the signed k of the reduction (positive: overflow risk; negative:
// underflow risk). The result is rounded once, also in the subnormal range.
double exp_scale_special(double tmp, uint64_t sbits, uint64_t ki) {
  if ((ki & 0x80000000) == 0) {
    // k > 0: the exponent of scale is at most 460 too large; scale down by 2^1009 first.
    sbits -= 1009ull << 52;
    double scale = from_bits(sbits);
    return 0x1p1009 * fma_(scale, tmp, scale);
  }
  // k < 0: scale up by 2^1022, round to the final precision there, then scale down. For pow
  // the sign bit of sbits is the sign of the result, so scale, y and `one` may be negative.
  sbits += 1022ull << 52;
  double scale = from_bits(sbits);
  // The product is rounded once and shared, unfused: lo below is then exactly the rounding
  // error of y = scale + st.
  double st = scale * tmp;
  double y = scale + st;
  if (std::fabs(y) < 1.0) {
    // Rounding y to a multiple of 2^-52 near ±1 before the final scaling avoids a double
    // rounding in the subnormal range.
    double one = y < 0.0 ? -1.0 : 1.0;
    double lo = scale - y + st;
    double hi = one + y;
    lo = one - hi + y + lo;
    y = (hi + lo) - one;
    if (y == 0.0) y = from_bits(sbits & 0x8000000000000000ull);
  }
  return 0x1p-1022 * y;
}

// 2^(k/128) * (1 + tmp) from the table entry of k and the polynomial of r (plus an optional
// tail of r). SIGN_BIAS sets the sign bit of the result. Shared by fp_exp and fp_pow.
constexpr uint64_t kSignBias = 0x800ull << kExpBits;

OV_FP_INLINE double exp_core(double x, double xtail, uint64_t sign_bias, bool special) {
  double kd = fma_(kInvLn2N, x, kShift);
  uint64_t ki = bits_of(kd);
  kd -= kShift;
  double r = fma_(kd, kNegLn2loN, fma_(kd, kNegLn2hiN, x));
  r += xtail;
  uint64_t idx = 2 * (ki % kExpN);
  uint64_t top = (ki + sign_bias) << (52 - kExpBits);
  double tail = from_bits(EXP_TAB[idx]);
  // Only a valid scale when -1023*128 < k < 1024*128; otherwise exp_scale_special.
  uint64_t sbits = EXP_TAB[idx + 1] + top;
  double r2 = r * r;
  // exp(r) - 1 + tail, evaluated in two independent halves.
  double tmp = fma_(r2 * r2, fma_(r, EXP_POLY[3], EXP_POLY[2]),
                    fma_(r2, fma_(r, EXP_POLY[1], EXP_POLY[0]), tail + r));
  if (special) return exp_scale_special(tmp, sbits, ki);
  double scale = from_bits(sbits);
  return fma_(scale, tmp, scale);
}

// ---- log ----------------------------------------------------------------------------------

constexpr int kLogBits = 7;
constexpr int kLogN = 1 << kLogBits;
constexpr double kLn2hi = 0x1.62e42fefa3800p-1;  // k*Ln2hi + logc is exact for the table
constexpr double kLn2lo = 0x1.ef35793c76730p-45;
// x = 2^k * z with z in [0x1.6p-1, 0x1.6p0): the offset of 0x1.6p-1.
constexpr uint64_t kLogOff = 0x3fe6000000000000ull;

// ---- log2 ---------------------------------------------------------------------------------

constexpr int kLog2Bits = 6;
constexpr int kLog2N = 1 << kLog2Bits;
constexpr double kInvLn2hi = 0x1.7154765200000p+0;
constexpr double kInvLn2lo = 0x1.705fc2eefa200p-33;

// ---- pow ----------------------------------------------------------------------------------

constexpr int kPowLogBits = 7;
constexpr int kPowLogN = 1 << kPowLogBits;
// z in [0x1.69555p-1, 0x1.69555p0): centred on 1 so that log(z) near x = 1 is not a
// difference of nearly equal table terms.
constexpr uint64_t kPowLogOff = 0x3fe6955500000000ull;

// log(x) as hi + *tail with about 15 bits beyond double precision. IX is the bit pattern of a
// positive x, with subnormals already normalized (the exponent then goes negative through
// the sign bit).
OV_FP_INLINE double pow_log(uint64_t ix, double* tail) {
  const double* A = POW_LOG_POLY;
  uint64_t tmp = ix - kPowLogOff;
  int i = static_cast<int>((tmp >> (52 - kPowLogBits)) % kPowLogN);
  int k = static_cast<int>(static_cast<int64_t>(tmp) >> 52);
  uint64_t iz = ix - (tmp & 0xfffull << 52);
  double z = from_bits(iz);
  double kd = k;
  double invc = POW_LOG_TAB[i].invc;
  double logc = POW_LOG_TAB[i].logc;
  double logctail = POW_LOG_TAB[i].logctail;
  // 1/c has few bits, so r = z/c - 1 is exact here.
  double r = fma_(z, invc, -1.0);
  // k*ln2 + log(c) + r as t2 + lo1 + lo2.
  double t1 = fma_(kd, kLn2hi, logc);
  double t2 = t1 + r;
  double lo1 = fma_(kd, kLn2lo, logctail);
  double lo2 = t1 - t2 + r;
  // A[0] = -1/2: ar2 = -r^2/2 with its rounding error recovered in lo3.
  double ar = A[0] * r;
  double ar2 = r * ar;
  double ar3 = r * ar2;
  double hi = t2 + ar2;
  double lo3 = fma_(ar, r, -ar2);
  double lo4 = t2 - hi + ar2;
  double q = fma_(ar2, fma_(ar2, fma_(r, A[6], A[5]), fma_(r, A[4], A[3])), fma_(r, A[2], A[1]));
  double lo = fma_(ar3, q, lo1 + lo2 + lo3 + lo4);
  double y = hi + lo;
  *tail = hi - y + lo;
  return y;
}

// 0 when the finite non-zero double with bit pattern IY is not an integer, 1 when it is
// odd, 2 when it is even.
inline int int_kind(uint64_t iy) {
  int e = static_cast<int>(iy >> 52 & 0x7ff);
  if (e < 0x3ff) return 0;
  if (e > 0x3ff + 52) return 2;
  if (iy & ((1ull << (0x3ff + 52 - e)) - 1)) return 0;
  if (iy & (1ull << (0x3ff + 52 - e))) return 1;
  return 2;
}

// True for the bit patterns of ±0, ±inf and NaN.
inline bool zero_inf_nan(uint64_t i) { return 2 * i - 1 >= 2 * bits_of(kInf) - 1; }

// ---- expm1 (fdlibm) -----------------------------------------------------------------------
// fdlibm's algorithm, with the multiply-adds that a contracting FMA build of it fuses done as
// fma (the argument reduction's k, the rational approximation, the reconstruction), and the
// products whose value is reused (hxs, h2, h4, lo, e) rounded on their own.

constexpr double kO_threshold = 7.09782712893383973096e+02;  // 0x40862E42 FEFA39EF
constexpr double kLn2_hi = 6.93147180369123816490e-01;       // 0x3fe62e42 fee00000
constexpr double kLn2_lo = 1.90821492927058770002e-10;       // 0x3dea39ef 35793c76
constexpr double kInvLn2 = 1.44269504088896338700e+00;       // 0x3ff71547 652b82fe
// Scaled coefficients of the rational approximation of expm1 on [-ln2/2, ln2/2].
constexpr double kQ1 = -3.33333333333331316428e-02;  // BFA11111 111110F4
constexpr double kQ2 = 1.58730158725481460165e-03;   // 3F5A01A0 19FE5585
constexpr double kQ3 = -7.93650757867487942473e-05;  // BF14CE19 9EAADBB7
constexpr double kQ4 = 4.00821782732936239552e-06;   // 3ED0CFCA 86E65239
constexpr double kQ5 = -2.01099218183624371326e-07;  // BE8AFDB7 6E09C32D

inline uint32_t high_word(double x) { return static_cast<uint32_t>(bits_of(x) >> 32); }
inline double with_high_word(double x, uint32_t hi) {
  return from_bits((bits_of(x) & 0xffffffffull) | (static_cast<uint64_t>(hi) << 32));
}
// x * 2^k by adding k to the exponent field (the caller knows the result stays normal).
inline double add_exponent(double x, int32_t k) {
  return with_high_word(x, high_word(x) + (static_cast<uint32_t>(k) << 20));
}

}  // namespace

// ---- the routines -------------------------------------------------------------------------

OV_FP_ENTRY double fp_exp(double x) {
  uint32_t abstop = top12(x) & 0x7ff;
  bool special = false;
  // Unsigned wrap: one compare screens |x| < 2^-54 together with |x| >= 512 (and inf, NaN).
  if (abstop - top12(0x1p-54) >= top12(512.0) - top12(0x1p-54)) {
    if (abstop - top12(0x1p-54) >= 0x80000000) return 1.0 + x;  // tiny: 1 + x rounds right
    if (abstop >= top12(1024.0)) {
      if (bits_of(x) == bits_of(-kInf)) return 0.0;
      if (abstop >= top12(kInf)) return 1.0 + x;  // +inf or NaN
      return (bits_of(x) >> 63) ? 0.0 : kInf;
    }
    special = true;  // 512 <= |x| < 1024: the scale may leave the normal range
  }
  return exp_core(x, 0.0, 0, special);
}

OV_FP_ENTRY double fp_log(double x) {
  uint64_t ix = bits_of(x);
  uint32_t top = top16(x);
  constexpr uint64_t kLo = std::bit_cast<uint64_t>(1.0 - 0x1p-4);
  constexpr uint64_t kHi = std::bit_cast<uint64_t>(1.0 + 0x1.09p-4);
  if (ix - kLo < kHi - kLo) {
    // Near 1 the table's log(c) would cancel: a longer polynomial in r = x - 1 instead, with
    // the leading -r^2/2 term split so that it is added exactly.
    if (ix == bits_of(1.0)) return 0.0;
    const double* B = LOG_POLY1;
    double r = x - 1.0;
    double r2 = r * r;
    double r3 = r * r2;
    double p3 = fma_(r3, B[10], fma_(r2, B[9], fma_(r, B[8], B[7])));
    double p2 = fma_(r3, p3, fma_(r2, B[6], fma_(r, B[5], B[4])));
    double p1 = fma_(r3, p2, fma_(r2, B[3], fma_(r, B[2], B[1])));
    // rhi: r rounded to about 26 bits, so rhi*rhi*(-1/2) is exact.
    double w = r * 0x1p27;
    double rhi = r + w - w;
    double rlo = r - rhi;
    w = rhi * rhi * B[0];  // B[0] == -0.5
    double hi = r + w;
    double lo = r - hi + w;
    lo = fma_(B[0] * rlo, rhi + r, lo);
    double y = fma_(r3, p1, lo);
    return y + hi;
  }
  if (top - 0x0010 >= 0x7ff0 - 0x0010) {
    // x < 2^-1022, or inf, or NaN.
    if (ix * 2 == 0) return -kInf;
    if (ix == bits_of(kInf)) return x;
    if ((top & 0x8000) || (top & 0x7ff0) == 0x7ff0) return std::numeric_limits<double>::quiet_NaN();
    // Subnormal: normalize, keeping the true exponent in k.
    ix = bits_of(x * 0x1p52);
    ix -= 52ull << 52;
  }
  // x = 2^k * z, z in [0x1.6p-1, 0x1.6p0) split into 128 subintervals; c near the centre.
  uint64_t tmp = ix - kLogOff;
  int i = static_cast<int>((tmp >> (52 - kLogBits)) % kLogN);
  int k = static_cast<int>(static_cast<int64_t>(tmp) >> 52);
  uint64_t iz = ix - (tmp & 0xfffull << 52);
  double invc = LOG_TAB[i].invc;
  double logc = LOG_TAB[i].logc;
  double z = from_bits(iz);
  double r = fma_(z, invc, -1.0);  // z/c - 1, one rounding
  double kd = k;
  // hi + lo = k*ln2 + log(c) + r.
  double w = fma_(kd, kLn2hi, logc);
  double hi = w + r;
  double lo = fma_(kd, kLn2lo, w - hi + r);
  // log(x) = lo + (log1p(r) - r) + hi.
  const double* A = LOG_POLY;
  double r2 = r * r;
  double q = fma_(r2, fma_(r, A[4], A[3]), fma_(r, A[2], A[1]));
  return fma_(r * r2, q, fma_(r2, A[0], lo)) + hi;
}

OV_FP_ENTRY double fp_log2(double x) {
  uint64_t ix = bits_of(x);
  uint32_t top = top16(x);
  constexpr uint64_t kLo = std::bit_cast<uint64_t>(1.0 - 0x1.5b51p-5);
  constexpr uint64_t kHi = std::bit_cast<uint64_t>(1.0 + 0x1.6ab2p-5);
  if (ix - kLo < kHi - kLo) {
    if (ix == bits_of(1.0)) return 0.0;
    const double* B = LOG2_POLY1;
    double r = x - 1.0;
    // r/ln2 as hi + lo.
    double hi = r * kInvLn2hi;
    double lo = fma_(r, kInvLn2lo, fma_(r, kInvLn2hi, -hi));
    double r2 = r * r;
    double r4 = r2 * r2;
    double p = fma_(r, B[1], B[0]);
    double y = fma_(r2, p, hi);
    lo += fma_(r2, p, hi - y);
    double inner = fma_(r2, fma_(r, B[9], B[8]), fma_(r, B[7], B[6]));
    double outer = fma_(r4, inner, fma_(r2, fma_(r, B[5], B[4]), fma_(r, B[3], B[2])));
    lo = fma_(r4, outer, lo);
    return y + lo;
  }
  if (top - 0x0010 >= 0x7ff0 - 0x0010) {
    if (ix * 2 == 0) return -kInf;
    if (ix == bits_of(kInf)) return x;
    if ((top & 0x8000) || (top & 0x7ff0) == 0x7ff0) return std::numeric_limits<double>::quiet_NaN();
    ix = bits_of(x * 0x1p52);
    ix -= 52ull << 52;
  }
  uint64_t tmp = ix - kLogOff;
  int i = static_cast<int>((tmp >> (52 - kLog2Bits)) % kLog2N);
  int k = static_cast<int>(static_cast<int64_t>(tmp) >> 52);
  uint64_t iz = ix - (tmp & 0xfffull << 52);
  double invc = LOG2_TAB[i].invc;
  double logc = LOG2_TAB[i].logc;
  double z = from_bits(iz);
  double kd = k;
  double r = fma_(z, invc, -1.0);
  // r/ln2 as t1 + t2.
  double t1 = r * kInvLn2hi;
  double t2 = fma_(r, kInvLn2lo, fma_(r, kInvLn2hi, -t1));
  // hi + lo = r/ln2 + log2(c) + k.
  double t3 = kd + logc;
  double hi = t3 + t1;
  double lo = t3 - hi + t1 + t2;
  const double* A = LOG2_POLY;
  double r2 = r * r;
  double r4 = r2 * r2;
  double p = fma_(r4, fma_(r, A[5], A[4]), fma_(r2, fma_(r, A[3], A[2]), fma_(r, A[1], A[0])));
  return fma_(r2, p, lo) + hi;
}

// The body of fp_pow, inlined into each entry built from it.
OV_FP_INLINE double pow_body(double x, double y) {
  uint64_t sign_bias = 0;
  uint64_t ix = bits_of(x);
  uint64_t iy = bits_of(y);
  uint32_t topx = top12(x);
  uint32_t topy = top12(y);
  // One test for all unusual operands: x subnormal, zero, negative, inf or NaN, or |y| below
  // 2^-65, at least 2^63, inf or NaN.
  if (topx - 0x001 >= 0x7ff - 0x001 || (topy & 0x7ff) - 0x3be >= 0x43e - 0x3be) {
    if (zero_inf_nan(iy)) {
      if (2 * iy == 0) return 1.0;    // x**0 is 1, even for NaN
      if (ix == bits_of(1.0)) return 1.0;  // 1**y is 1, even for NaN
      if (2 * ix > 2 * bits_of(kInf) || 2 * iy > 2 * bits_of(kInf)) return x + y;
      if (2 * ix == 2 * bits_of(1.0)) return 1.0;  // (-1)**±inf
      if ((2 * ix < 2 * bits_of(1.0)) == !(iy >> 63)) return 0.0;  // |x|<1, +inf or |x|>1, -inf
      return y * y;  // +inf
    }
    if (zero_inf_nan(ix)) {
      double x2 = x * x;
      if ((ix >> 63) && int_kind(iy) == 1) x2 = -x2;  // odd y keeps the sign of x
      return (iy >> 63) ? 1 / x2 : x2;
    }
    // x and y are finite and non-zero here.
    if (ix >> 63) {
      int yint = int_kind(iy);
      if (yint == 0) return std::numeric_limits<double>::quiet_NaN();  // negative ** non-integer
      if (yint == 1) sign_bias = kSignBias;
      ix &= 0x7fffffffffffffffull;
      topx &= 0x7ff;
    }
    if ((topy & 0x7ff) - 0x3be >= 0x43e - 0x3be) {
      // y is even here when |y| >= 2^63, so the sign is settled.
      if (ix == bits_of(1.0)) return 1.0;
      if ((topy & 0x7ff) < 0x3be) {
        // |y| < 2^-65: x**y ~= 1 + y*log(x), which rounds to 1 ± y at most.
        return ix > bits_of(1.0) ? 1.0 + y : 1.0 - y;
      }
      return (ix > bits_of(1.0)) == (topy < 0x800) ? kInf : 0.0;
    }
    if (topx == 0) {
      // Subnormal x: normalize so that the exponent goes negative.
      ix = bits_of(x * 0x1p52);
      ix &= 0x7fffffffffffffffull;
      ix -= 52ull << 52;
    }
  }
  double lo;
  double hi = pow_log(ix, &lo);
  // y*log(x) as ehi + elo.
  double ehi = y * hi;
  double elo = fma_(y, lo, fma_(y, hi, -ehi));

  // exp(ehi + elo) with the sign of sign_bias.
  uint32_t abstop = top12(ehi) & 0x7ff;
  bool special = false;
  if (abstop - top12(0x1p-54) >= top12(512.0) - top12(0x1p-54)) {
    if (abstop - top12(0x1p-54) >= 0x80000000) {
      double one = 1.0 + ehi;
      return sign_bias ? -one : one;
    }
    if (abstop >= top12(1024.0)) {
      bool neg = sign_bias != 0;
      if (bits_of(ehi) >> 63) return neg ? -0.0 : 0.0;
      return neg ? -kInf : kInf;
    }
    special = true;
  }
  return exp_core(ehi, elo, sign_bias, special);
}

OV_FP_ENTRY double fp_pow(double x, double y) { return pow_body(x, y); }

// One call for many squares: the powers do not wait on each other, and the loop overlaps them.
OV_FP_ENTRY void fp_square_each(const double* xs, double* out, size_t n) {
  for (size_t i = 0; i < n; i++) out[i] = pow_body(xs[i], 2.0);
}

OV_FP_ENTRY double fp_expm1(double x) {
  uint32_t hx = high_word(x);
  bool neg = (hx & 0x80000000) != 0;
  hx &= 0x7fffffff;

  // Huge and non-finite arguments.
  if (hx >= 0x4043687A) {  // |x| >= 56*ln2
    if (hx >= 0x40862E42) {  // |x| >= 709.78...
      if (hx >= 0x7ff00000) {
        if (((hx & 0xfffff) | static_cast<uint32_t>(bits_of(x))) != 0) return x + x;  // NaN
        return neg ? -1.0 : x;  // expm1(±inf) = inf, -1
      }
      if (x > kO_threshold) return kInf;
    }
    if (neg) return -1.0;  // exp(x) is below half an ulp of 1
  }

  // Argument reduction: x = k*ln2 + (hi - lo), with c the rounding error of hi - lo.
  double hi, lo, c = 0.0;
  int32_t k;
  if (hx > 0x3fd62e42) {  // |x| > ln2/2
    if (hx < 0x3FF0A2B2) {  // and |x| < 1.5*ln2
      if (!neg) {
        hi = x - kLn2_hi;
        lo = kLn2_lo;
        k = 1;
      } else {
        hi = x + kLn2_hi;
        lo = -kLn2_lo;
        k = -1;
      }
    } else {
      k = static_cast<int32_t>(fma_(kInvLn2, x, neg ? -0.5 : 0.5));
      double t = k;
      hi = fma_(-t, kLn2_hi, x);  // t*ln2_hi is exact here
      lo = t * kLn2_lo;  // rounded once: both x and c below subtract this same value
    }
    x = hi - lo;
    c = (hi - x) - lo;
  } else if (hx < 0x3c900000) {  // |x| < 2^-54: expm1(x) rounds to x
    return x;
  } else {
    k = 0;
  }

  // x is now in [-ln2/2, ln2/2].
  double hfx = 0.5 * x;
  double hxs = x * hfx;
  double R1 = fma_(hxs, kQ1, 1.0);
  double h2 = hxs * hxs;
  double R2 = fma_(hxs, kQ3, kQ2);
  double h4 = h2 * h2;
  double R3 = fma_(hxs, kQ5, kQ4);
  double r1 = fma_(h4, R3, fma_(h2, R2, R1));
  double t = fma_(-r1, hfx, 3.0);
  double e = hxs * ((r1 - t) / fma_(-x, t, 6.0));
  if (k == 0) return x - fma_(x, e, -hxs);  // c is 0

  e = fma_(x, e - c, -c);
  e -= hxs;
  if (k == -1) return 0.5 * (x - e) - 0.5;
  if (k == 1) {
    if (x < -0.25) return -2.0 * (e - (x + 0.5));
    return 1.0 + 2.0 * (x - e);
  }
  if (k <= -2 || k > 56) {  // exp(x) - 1 is exp(x) to within rounding
    double y = 1.0 - (e - x);
    return add_exponent(y, k) - 1.0;
  }
  if (k < 20) {
    double t1 = from_bits(static_cast<uint64_t>(0x3ff00000u - (0x200000u >> k)) << 32);  // 1 - 2^-k
    double y = t1 - (e - x);
    return add_exponent(y, k);
  }
  double t2 = from_bits(static_cast<uint64_t>((0x3ff - k) << 20) << 32);  // 2^-k
  double y = x - (e + t2);
  y += 1.0;
  return add_exponent(y, k);
}

OV_FP_ENTRY double fp_sinh(double x) {
  uint64_t bits = bits_of(x);
  int32_t jx = static_cast<int32_t>(bits >> 32);
  int32_t ix = jx & 0x7fffffff;
  if (ix >= 0x7ff00000) return x + x;  // inf or NaN
  double h = jx < 0 ? -0.5 : 0.5;
  if (ix < 0x40360000) {                 // |x| < 22
    if (ix < 0x3e300000) return x;       // |x| < 2^-28: sinh(x) rounds to x
    double t = fp_expm1(std::fabs(x));
    if (ix < 0x3ff00000) return h * (2.0 * t - t * t / (t + 1.0));
    return h * (t + t / (t + 1.0));
  }
  if (ix < 0x40862e42) return h * fp_exp(std::fabs(x));  // |x| < log(DBL_MAX)
  // Up to the overflow threshold: exp(|x|/2)^2/2 keeps the intermediate finite.
  uint32_t lx = static_cast<uint32_t>(bits);
  if (ix < 0x408633ce || (ix == 0x408633ce && lx <= 0x8fb9f87du)) {
    double w = fp_exp(0.5 * std::fabs(x));
    double t = h * w;
    return t * w;
  }
  return x * 1.0e307;  // overflows to ±inf
}

OV_FP_ENTRY double fp_cosh(double x) {
  int32_t ix = static_cast<int32_t>(bits_of(x) >> 32) & 0x7fffffff;
  if (ix < 0x40360000) {  // |x| < 22
    if (ix < 0x3fd62e43) {  // |x| < ln2/2: 1 + expm1(|x|)^2/(2*exp(|x|))
      if (ix < 0x3c800000) return 1.0;  // |x| < 2^-55
      double t = fp_expm1(std::fabs(x));
      double w = 1.0 + t;
      return 1.0 + (t * t) / (w + w);
    }
    double t = fp_exp(std::fabs(x));
    return 0.5 * t + 0.5 / t;
  }
  if (ix < 0x40862e42) return 0.5 * fp_exp(std::fabs(x));  // |x| < log(DBL_MAX)
  uint64_t fix = bits_of(x) & 0x7fffffffffffffffull;
  if (fix <= 0x408633ce8fb9f87dull) {  // up to the overflow threshold
    double w = fp_exp(0.5 * std::fabs(x));
    double t = 0.5 * w;
    return t * w;
  }
  if (ix >= 0x7ff00000) return x * x;  // inf or NaN
  return kInf;
}

OV_FP_ENTRY double fp_tanh(double x) {
  uint64_t bits = bits_of(x);
  int32_t jx = static_cast<int32_t>(bits >> 32);
  int32_t ix = jx & 0x7fffffff;
  if (ix >= 0x7ff00000) {
    if (jx >= 0) return 1.0 / x + 1.0;  // +1, or NaN
    return 1.0 / x - 1.0;               // -1, or NaN
  }
  double z;
  if (ix < 0x40360000) {  // |x| < 22
    if ((bits & 0x7fffffffffffffffull) == 0) return x;  // ±0
    if (ix < 0x3c800000) return x * (1.0 + x);        // |x| < 2^-55
    if (ix >= 0x3ff00000) {                            // |x| >= 1
      double t = fp_expm1(2.0 * std::fabs(x));
      z = 1.0 - 2.0 / (t + 2.0);
    } else {
      double t = fp_expm1(-2.0 * std::fabs(x));
      z = -t / (t + 2.0);
    }
  } else {
    z = 1.0;  // |x| >= 22: tanh(x) rounds to ±1
  }
  return jx >= 0 ? z : -z;
}

// fdlibm's log1p.
double math_log1p(double x) {
  constexpr double ln2_hi = 6.93147180369123816490e-01;
  constexpr double ln2_lo = 1.90821492927058770002e-10;
  constexpr double two54 = 1.80143985094819840000e+16;
  constexpr double Lp1 = 6.666666666666735130e-01;
  constexpr double Lp2 = 3.999999999940941908e-01;
  constexpr double Lp3 = 2.857142874366239149e-01;
  constexpr double Lp4 = 2.222219843214978396e-01;
  constexpr double Lp5 = 1.818357216161805012e-01;
  constexpr double Lp6 = 1.531383769920937332e-01;
  constexpr double Lp7 = 1.479819860511658591e-01;

  const int32_t hx = static_cast<int32_t>(high_word(x));
  const int32_t ax = hx & 0x7fffffff;
  double f = 0.0, c = 0.0;
  int32_t k = 1;
  int32_t hu = 0;
  if (hx < 0x3FDA827A) {  // x < 0.41422
    if (ax >= 0x3ff00000) {  // x <= -1.0
      if (x == -1.0) return -HUGE_VAL;
      return std::nan("");
    }
    if (ax < 0x3e200000) {  // |x| < 2^-29
      if (two54 + x > 0.0 && ax < 0x3c900000) return x;  // |x| < 2^-54
      return x * x * -0.5 + x;
    }
    if (hx > 0 || hx <= static_cast<int32_t>(0xbfd2bec3)) {  // -0.2929 < x < 0.41422
      k = 0;
      f = x;
      hu = 1;
    }
  }
  if (hx >= 0x7ff00000) return x + x;
  if (k != 0) {
    double u;
    if (hx < 0x43400000) {
      u = 1.0 + x;
      hu = static_cast<int32_t>(high_word(u));
      k = (hu >> 20) - 1023;
      c = (k > 0) ? 1.0 - (u - x) : x - (u - 1.0);  // correction for the rounding of 1 + x
      c /= u;
    } else {
      u = x;
      hu = static_cast<int32_t>(high_word(u));
      k = (hu >> 20) - 1023;
      c = 0;
    }
    hu &= 0x000fffff;
    if (hu < 0x6a09e) {
      u = with_high_word(u, static_cast<uint32_t>(hu | 0x3ff00000));  // u in [1, sqrt 2)
    } else {
      k += 1;
      u = with_high_word(u, static_cast<uint32_t>(hu | 0x3fe00000));  // u/2 in [sqrt 2 / 2, 1)
      hu = (0x00100000 - hu) >> 2;
    }
    f = u - 1.0;
  }
  const double hfsq = 0.5 * f * f;
  if (hu == 0) {  // |f| < 2^-20
    if (f == 0.0) {
      if (k == 0) return 0.0;
      c += k * ln2_lo;
      return k * ln2_hi + c;
    }
    const double R = hfsq * (1.0 - 0.66666666666666666 * f);
    if (k == 0) return f - R;
    return k * ln2_hi - ((R - (k * ln2_lo + c)) - f);
  }
  const double s = f / (2.0 + f);
  const double z = s * s;
  // Split by even powers (fewer dependent steps than the nested form; the results are fixed
  // by this order, so it must not be rearranged).
  const double z2 = z * z;
  const double z4 = z2 * z2;
  const double z6 = z2 * z4;
  const double R = ((Lp1 * z + z2 * (Lp2 + Lp3 * z)) + z4 * (Lp4 + Lp5 * z)) + z6 * (Lp6 + Lp7 * z);
  if (k == 0) return f - (hfsq - s * (hfsq + R));
  return k * ln2_hi - ((hfsq - (s * (hfsq + R) + (k * ln2_lo + c))) - f);
}

}  // namespace ov
