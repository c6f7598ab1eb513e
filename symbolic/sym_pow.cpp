// Canonical powers: exact powers of rationals (with the perfect-power part of a root split
// off), powers of powers and of products with integer exponents, E**x as exp(x), and the
// special bases 1, zero and ComplexInfinity.
//
// Work bounds: an exact integer power is computed only while its digits stay within the
// runtime's integer size limit (past it the power stays a node), and the perfect-power
// search stops as soon as d**q passes what is left and after a fixed amount of trial
// division, so no short text can ask for gigabytes or hours. Every result computed is exact.
#include <cmath>

#include "symbolic/internal/sym.h"

namespace ov {

namespace {

// Trial division by d costs about one pass over the limbs of what is left; the search gives
// up on further divisors past this many limb operations (a few milliseconds).
constexpr uint64_t PERFECT_POWER_LIMB_BUDGET = uint64_t{1} << 22;
constexpr uint64_t PERFECT_POWER_MAX_DIVISOR = 99999;

bool is_integer_number(const Expr& e) {
  return e.kind() == ExprKind::Number && rational_is_integer(e.number_value());
}
bool is_even_integer(const Expr& e) {
  return is_integer_number(e) && mpz_even_p(e.number_value().get_num_mpz_t());
}

// b**n exactly, or none when its digits would pass MAX_INT_BITS (b not zero, or n > 0).
std::optional<Rational> exact_power(const Rational& b, int64_t n) {
  if (sgn(b) == 0) return Rational(0);
  const mpz_class& num = b.get_num();
  const mpz_class& den = b.get_den();
  if (abs(num) == 1 && den == 1) return Rational((num < 0 && (n & 1)) ? -1 : 1);
  // |b| is not 1, so each factor of b adds at least one bit to the numerator or the
  // denominator: n times the larger bit length less one is a lower bound on the result.
  uint64_t bits = std::max(bigint_bit_length(num), bigint_bit_length(den));
  unsigned __int128 mag = n < 0 ? static_cast<unsigned __int128>(-(n + 1)) + 1 : static_cast<unsigned __int128>(n);
  if (mag * (bits - 1) > MAX_INT_BITS) return std::nullopt;
  auto m = static_cast<unsigned long>(mag);
  mpz_class pn, pd;
  mpz_pow_ui(pn.get_mpz_t(), num.get_mpz_t(), m);
  mpz_pow_ui(pd.get_mpz_t(), den.get_mpz_t(), m);
  return n < 0 ? rational_make(pd, pn) : rational_make(pn, pd);
}

mpz_class int_pow(const mpz_class& b, unsigned long n) {
  mpz_class r;
  mpz_pow_ui(r.get_mpz_t(), b.get_mpz_t(), n);
  return r;
}

}  // namespace

std::pair<mpz_class, mpz_class> split_perfect_power(const mpz_class& n, uint32_t q) {
  mpz_class s = 1, t = n;
  uint64_t budget = PERFECT_POWER_LIMB_BUDGET;
  for (unsigned long d = 2; d <= PERFECT_POWER_MAX_DIVISOR && mpz_class(d) * d <= t; ++d) {
    // d**q >= 2**(q * (bitlen(d) - 1)): once that passes t no larger d can divide it either.
    uint64_t low_bits = static_cast<uint64_t>(q) * (bigint_bit_length(mpz_class(d)) - 1);
    if (low_bits >= bigint_bit_length(t)) break;
    uint64_t limbs = mpz_size(t.get_mpz_t()) + 1;
    if (limbs > budget) break;
    budget -= limbs;
    if (mpz_divisible_ui_p(t.get_mpz_t(), d) == 0) continue;
    // The whole multiplicity of d at once; only whole q-th powers move into s.
    mpz_class rest;
    unsigned long m = mpz_remove(rest.get_mpz_t(), t.get_mpz_t(), mpz_class(d).get_mpz_t());
    s *= int_pow(mpz_class(d), m / q);
    t = rest * int_pow(mpz_class(d), m % q);
  }
  if (t > 1 && q < bigint_bit_length(t)) {  // else the q-th root of t is 1
    mpz_class r;
    if (mpz_root(r.get_mpz_t(), t.get_mpz_t(), q) != 0) {
      s *= r;
      t = 1;
    }
  }
  return {s, t};
}

std::optional<Expr> rational_pow(const Rational& b, const Rational& e) {
  if (rational_is_integer(e)) {
    auto n = bigint_to_i64(e.get_num());
    if (!n) return std::nullopt;
    if (sgn(b) == 0) return *n > 0 ? sym_int(0) : Expr::complex_infinity();
    auto r = exact_power(b, *n);
    if (!r) return std::nullopt;
    return Expr::number(std::move(*r));
  }
  if (sgn(b) == 0) return sgn(e) > 0 ? sym_int(0) : Expr::complex_infinity();
  if (sgn(b) < 0) return std::nullopt;
  const mpz_class& p = e.get_num();
  const mpz_class& qz = e.get_den();
  if (qz >= (mpz_class(1) << 32)) return std::nullopt;
  auto q = static_cast<uint32_t>(qz.get_ui());
  mpz_class k;
  mpz_fdiv_q(k.get_mpz_t(), p.get_mpz_t(), qz.get_mpz_t());
  auto k64 = bigint_to_i64(k);
  if (!k64) return std::nullopt;
  auto r = static_cast<unsigned long>(mpz_class(p - k * qz).get_ui());
  auto coeff = exact_power(b, *k64);
  if (!coeff) return std::nullopt;
  auto [sn, tn] = split_perfect_power(b.get_num(), q);
  auto [sd, td] = split_perfect_power(b.get_den(), q);
  Rational c = *coeff * rational_make(int_pow(sn, r), int_pow(sd, r));
  if (tn == 1 && td == 1) return Expr::number(c);
  Rational f = rational_make(mpz_class(r), qz);
  std::vector<Expr> rest;
  if (tn != 1) rest.push_back(Expr::raw(ExprKind::Pow, {Expr::number(Rational(tn)), Expr::number(f)}));
  if (td != 1) rest.push_back(Expr::raw(ExprKind::Pow, {Expr::number(Rational(td)), Expr::number(-f)}));
  Expr r_expr = rest.size() == 1 ? rest[0] : Expr::raw(ExprKind::Mul, std::move(rest));
  return sym_coeff_term(c, r_expr);
}

Expr sym_pow_impl(Expr b, Expr e) {
  if (b.kind() == ExprKind::NaN || e.kind() == ExprKind::NaN) return Expr::nan();
  if (is_number(e, 0)) return sym_int(1);
  if (is_number(e, 1)) return b;
  if (b.kind() == ExprKind::E) return sym_func(FuncKind::Exp, std::move(e));
  if (b.kind() == ExprKind::ComplexInfinity) {
    if (e.kind() != ExprKind::Number) return Expr::nan();
    return sgn(e.number_value()) > 0 ? Expr::complex_infinity() : sym_int(0);
  }
  if (is_number(b, 1)) return sym_int(1);
  if (e.kind() != ExprKind::Number) return Expr::raw(ExprKind::Pow, {std::move(b), std::move(e)});
  if (b.kind() == ExprKind::Func && b.func() == FuncKind::Abs && is_even_integer(e))
    return sym_pow(b.func_arg(), std::move(e));
  if (b.kind() == ExprKind::Pow) {
    const Expr& e0 = b.exponent();
    if (e.number_value() == rational_make(1, 2) && is_even_integer(e0) && sgn(e0.number_value()) > 0 &&
        !sym_has_no_symbols(b.base()))
      return sym_pow(sym_func(FuncKind::Abs, b.base()), Expr::number(e0.number_value() / 2));
  } else if (b.kind() == ExprKind::Number) {
    if (auto r = rational_pow(b.number_value(), e.number_value())) return *r;
    if (sgn(b.number_value()) == 0) return sgn(e.number_value()) < 0 ? Expr::complex_infinity() : sym_int(0);
  }
  if (is_integer_number(e)) {
    if (b.kind() == ExprKind::Pow) return sym_pow(b.base(), sym_mul2(b.exponent(), std::move(e)));
    if (b.kind() == ExprKind::Mul) return sym_mul(sym_pow_each(b.args(), e));
    if (b.kind() == ExprKind::Func && b.func() == FuncKind::Exp)
      return sym_func(FuncKind::Exp, sym_mul2(b.func_arg(), std::move(e)));
  }
  return Expr::raw(ExprKind::Pow, {std::move(b), std::move(e)});
}

std::vector<Expr> sym_pow_each(const std::vector<Expr>& factors, const Expr& e) {
  std::vector<Expr> out;
  out.reserve(factors.size());
  for (const Expr& f : factors) out.push_back(sym_pow(f, e));
  return out;
}

Expr sym_sqrt(Expr x) { return sym_pow(std::move(x), Expr::number(rational_make(1, 2))); }

}  // namespace ov
