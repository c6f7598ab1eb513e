// Rational and big-integer helpers: canonical construction, floor, and the correctly
// rounded (half-even) conversions to double that GMP's truncating mpz_get_d/mpq_get_d lack.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/rational.h"

namespace ov {

Rational rational_make(const mpz_class& num, const mpz_class& den) {
  Rational q(num, den);
  q.canonicalize();
  return q;
}

mpz_class rational_floor(const Rational& q) {
  mpz_class f;
  mpz_fdiv_q(f.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t());
  return f;
}

std::optional<int64_t> bigint_to_i64(const mpz_class& v) {
  if (!mpz_fits_slong_p(v.get_mpz_t())) return std::nullopt;
  return static_cast<int64_t>(mpz_get_si(v.get_mpz_t()));
}

mpz_class bigint_from_i64(int64_t v) { return mpz_class(static_cast<long>(v)); }

namespace {

// q holds the magnitude's leading bits times 2^k, with everything below its bit 0 folded
// into bit 0 (sticky), and at least two bits below the final rounding position. Rounds to
// the double's precision (53 bits, or fewer in the subnormal range) with ties to even.
double round_scaled(uint64_t q, int64_t k, bool negative, bool* overflow) {
  int top = 63 - __builtin_clzll(q);
  int64_t lsb_exp = std::max<int64_t>(top + k - 52, -1074);
  int64_t shift = lsb_exp - k;
  uint64_t m;
  if (shift >= 64) {
    m = 0;
    // Everything is below half of the smallest subnormal unless the top bit is the half.
    if (shift == 64 && q > (uint64_t{1} << 63)) m = 1;
  } else if (shift <= 0) {
    m = q << (-shift);
  } else {
    m = q >> shift;
    uint64_t rem = q & ((uint64_t{1} << shift) - 1);
    uint64_t half = uint64_t{1} << (shift - 1);
    if (rem > half || (rem == half && (m & 1))) ++m;
  }
  double r = std::ldexp(static_cast<double>(m), static_cast<int>(std::clamp<int64_t>(lsb_exp, -2000, 2000)));
  if (overflow) *overflow = std::isinf(r);
  return negative ? -r : r;
}

}  // namespace

double bigint_to_f64(const mpz_class& v, bool* overflow) {
  if (overflow) *overflow = false;
  if (mpz_fits_slong_p(v.get_mpz_t())) return static_cast<double>(mpz_get_si(v.get_mpz_t()));
  bool neg = sgn(v) < 0;
  uint64_t bits = mpz_sizeinbase(v.get_mpz_t(), 2);
  if (bits > 1100) {
    if (overflow) *overflow = true;
    return neg ? -HUGE_VAL : HUGE_VAL;
  }
  mpz_class mag = abs(v);
  int64_t k = static_cast<int64_t>(bits) - 64;
  mpz_class top;
  mpz_tdiv_q_2exp(top.get_mpz_t(), mag.get_mpz_t(), static_cast<mp_bitcnt_t>(k));
  uint64_t q = mpz_get_ui(top.get_mpz_t());
  if (mpz_scan1(mag.get_mpz_t(), 0) < static_cast<mp_bitcnt_t>(k)) q |= 1;
  return round_scaled(q, k, neg, overflow);
}

double rational_to_f64(const Rational& x, bool* overflow) {
  if (overflow) *overflow = false;
  const mpz_class& n0 = x.get_num();
  const mpz_class& d = x.get_den();
  if (sgn(n0) == 0) return 0.0;
  if (d == 1) return bigint_to_f64(n0, overflow);
  bool neg = sgn(n0) < 0;
  mpz_class n = abs(n0);
  int64_t a = static_cast<int64_t>(mpz_sizeinbase(n.get_mpz_t(), 2));
  int64_t b = static_cast<int64_t>(mpz_sizeinbase(d.get_mpz_t(), 2));
  int64_t e = a - b;  // 2^(e-1) <= n/d < 2^(e+1)
  if (e > 1100) {
    if (overflow) *overflow = true;
    return neg ? -HUGE_VAL : HUGE_VAL;
  }
  if (e < -1200) return neg ? -0.0 : 0.0;
  // Quotient scaled so it has 55..57 bits (two guard bits below any rounding position).
  int64_t k = std::max<int64_t>(e - 56, -1076);
  mpz_class num = n, den = d;
  if (k < 0)
    num <<= static_cast<mp_bitcnt_t>(-k);
  else
    den <<= static_cast<mp_bitcnt_t>(k);
  mpz_class q, r;
  mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
  uint64_t qq = mpz_get_ui(q.get_mpz_t());
  if (sgn(r) != 0) qq |= 1;
  if (qq == 0) return neg ? -0.0 : 0.0;
  return round_scaled(qq, k, neg, overflow);
}

double rational_sqrt_to_f64(const Rational& q, bool* overflow) {
  if (overflow) *overflow = false;
  if (sgn(q) <= 0) return 0.0;
  const mpz_class& n = q.get_num();
  const mpz_class& d = q.get_den();
  const int64_t e = static_cast<int64_t>(bigint_bit_length(n)) - static_cast<int64_t>(bigint_bit_length(d));
  if (e > 2200) {  // 2^(e-1) < q: the root is beyond 2^1099
    if (overflow) *overflow = true;
    return HUGE_VAL;
  }
  // 2^(e-1) < q < 2^(e+1), so with k = floor((e - 1) / 2) - 55 the root times 2^-k lies in
  // [2^55, 2^57): its floor m carries two bits below any rounding position, and the root's
  // inexactness folds into bit 0. In the subnormal range k stops at -1076 and m is shorter,
  // its rounding position higher by as much.
  const int64_t half = (e - 1 >= 0 ? (e - 1) / 2 : -((-(e - 1) + 1) / 2));  // floor((e - 1) / 2)
  const int64_t k = std::max<int64_t>(half - 55, -1076);
  mpz_class num = n, den = d;
  if (k < 0)
    num <<= static_cast<mp_bitcnt_t>(-2 * k);
  else
    den <<= static_cast<mp_bitcnt_t>(2 * k);
  mpz_class whole, m;
  mpz_fdiv_q(whole.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
  mpz_sqrt(m.get_mpz_t(), whole.get_mpz_t());
  uint64_t qq = mpz_get_ui(m.get_mpz_t());
  if (m * m * den != num) qq |= 1;
  if (qq == 0) return 0.0;
  return round_scaled(qq, k, false, overflow);
}

}  // namespace ov
