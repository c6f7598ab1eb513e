// Rational: the exact rational number shared by the runtime's Fraction values and the
// symbolic algebra (numerator and denominator arbitrary-precision, lowest terms, positive
// denominator), with the few conversions both sides need. Big-integer to double conversions
// live here too because GMP's own ones truncate, while every caller needs round-half-even.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <optional>

namespace ov {

// mpq_class arithmetic keeps results canonical; only construction from a raw pair needs
// rational_make (which canonicalises).
using Rational = mpq_class;

// num/den in lowest terms; den must not be zero (callers check first).
Rational rational_make(const mpz_class& num, const mpz_class& den);
inline Rational rational_from_i64(int64_t v) { return Rational(mpz_class(static_cast<long>(v))); }

// -1, 0 or 1.
inline int rational_cmp(const Rational& a, const Rational& b) {
  int c = cmp(a, b);
  return (c > 0) - (c < 0);
}
inline bool rational_is_integer(const Rational& q) { return q.get_den() == 1; }

// floor(q) as an integer.
mpz_class rational_floor(const Rational& q);

// The double nearest to q (ties to even); overflow is set when that is infinite (the
// result then is the infinity of q's sign).
double rational_to_f64(const Rational& q, bool* overflow = nullptr);

// The double nearest to the square root of q (ties to even), 0 for q <= 0; overflow is set
// when that is infinite. One rounding of the exact root, where a root of the nearest double
// to q rounds twice (and q itself may lie beyond the doubles while its root does not).
double rational_sqrt_to_f64(const Rational& q, bool* overflow = nullptr);

// The double nearest to v (ties to even); overflow is set when it rounds to infinity.
double bigint_to_f64(const mpz_class& v, bool* overflow = nullptr);

// The bit length of |v| (0 for zero).
inline uint64_t bigint_bit_length(const mpz_class& v) {
  return sgn(v) == 0 ? 0 : static_cast<uint64_t>(mpz_sizeinbase(v.get_mpz_t(), 2));
}

// The binary exponent of a nonzero q: bit length of its numerator less that of its
// denominator, e with 2^(e-1) < |q| < 2^(e+1): the power of two that brings q near 1.
inline long rational_exponent(const Rational& q) {
  return static_cast<long>(bigint_bit_length(q.get_num())) - static_cast<long>(bigint_bit_length(q.get_den()));
}

// q times 2^e, exactly.
inline Rational rational_ldexp(Rational q, long e) {
  if (e > 0) mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(e));
  if (e < 0) mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(-e));
  return q;
}

// v as a signed 64-bit integer when it fits.
std::optional<int64_t> bigint_to_i64(const mpz_class& v);
mpz_class bigint_from_i64(int64_t v);

}  // namespace ov
