// mpf values on MPFR: conversion of runtime values to big floats, their order, the binary
// operators with an mpf operand and the result rule (a float while MPF_PREC <= 53).
// MPFR keeps its own per-thread cache of the constants its exp/log need.
#include "runtime/internal/pympf.h"

#include <algorithm>
#include <cmath>

namespace ov {

namespace {
// Precision in bits for mpf arithmetic, held separately by each thread. At the default of 53
// mpf_result returns plain floats; mpf objects come out of it only above 53.
thread_local uint64_t MPF_PREC = 53;

constexpr std::string_view MPC_POWER = "a complex power (mpc) of a negative mpf";
constexpr std::string_view UNSUPPORTED_TYPES = "unsupported operand type(s) for ";

// At least 64 bits even when MPF_PREC is lower, so that a 64-bit integer converts without
// rounding.
mpfr_prec_t conv_prec() { return static_cast<mpfr_prec_t>(std::max<uint64_t>(MPF_PREC, 64)); }
mpfr_prec_t work_prec() {
  // Adds 64 guard bits to the target precision, 53 + 64 = 117, to absorb the rounding of
  // intermediate steps before mpf_result rounds to the final width.
  return static_cast<mpfr_prec_t>(MPF_PREC <= 53 ? 117 : MPF_PREC + 64);
}
}  // namespace

uint64_t mpf_prec() { return MPF_PREC; }
// Raises 0 and 1 to 2 and sets no upper bound; other threads keep their own value.
void set_mpf_prec(uint64_t bits) { MPF_PREC = bits < 2 ? 2 : bits; }

PyValue py_mpf_from(BigFloat x) { return PyValue::make_obj(PyTag::Mpf, new PyMpfObj(std::move(x))); }

std::optional<BigFloat> py_to_mpf(const PyValue& v) {
  mpfr_prec_t p = conv_prec();
  switch (v.tag()) {
    case PyTag::Bool:
    case PyTag::Int: {
      BigFloat r(p);
      mpfr_set_si(r.get(), v.int_value(), MPFR_RNDN);  // exact: p >= 64
      return r;
    }
    case PyTag::BigInt: {
      // Rounded once from the exact integer: the same value as reading its decimal text,
      // without the text's 4300-digit limit.
      BigFloat r(p);
      mpfr_set_z(r.get(), v.bigint().get_mpz_t(), MPFR_RNDN);
      return r;
    }
    case PyTag::Float: {
      BigFloat r(p);
      mpfr_set_d(r.get(), v.float_value(), MPFR_RNDN);
      return r;
    }
    case PyTag::Fraction: {
      // Numerator and denominator each rounded to p bits, then divided at p bits.
      BigFloat n(p), d(p), r(p);
      mpfr_set_z(n.get(), v.fraction().get_num_mpz_t(), MPFR_RNDN);
      mpfr_set_z(d.get(), v.fraction().get_den_mpz_t(), MPFR_RNDN);
      mpfr_div(r.get(), n.get(), d.get(), MPFR_RNDN);
      return r;
    }
    // Taken as it is: p is not applied to a value that is already an mpf.
    case PyTag::Mpf: return py_mpf_obj(v).v;
    default: return std::nullopt;
  }
}

// Empty when either side has no mpf conversion or is NaN, so callers must treat it as unordered,
// not as equal. Operands are compared after conversion: at 64 bits the integer 2**64 + 1 rounds to
// 2**64 and compares equal to it.
std::optional<PyOrd> mpf_cmp(const PyValue& a, const PyValue& b) {
  auto x = py_to_mpf(a);
  if (!x) return std::nullopt;
  auto y = py_to_mpf(b);
  if (!y) return std::nullopt;
  if (mpfr_nan_p(x->get()) || mpfr_nan_p(y->get())) return std::nullopt;
  int c = mpfr_cmp(x->get(), y->get());
  return c < 0 ? PyOrd::Less : (c > 0 ? PyOrd::Greater : PyOrd::Equal);
}

double mpf_to_f64(const BigFloat& m) {
  // A zero of either sign becomes +0.0, where mpfr_get_d would keep the minus sign.
  if (mpfr_zero_p(m.get())) return 0.0;
  return mpfr_get_d(m.get(), MPFR_RNDN);
}
double mpf_to_f64(const PyMpfObj& m) { return mpf_to_f64(m.v); }

PyValue mpf_result(const BigFloat& r) {
  if (MPF_PREC <= 53) return py_float(mpf_to_f64(r));
  BigFloat out(static_cast<mpfr_prec_t>(MPF_PREC));
  mpfr_set(out.get(), r.get(), MPFR_RNDN);
  return py_mpf_from(std::move(out));
}

namespace {

// a ** n by square-and-multiply at w bits (n >= 0).
BigFloat int_power(const BigFloat& a, uint64_t n, mpfr_prec_t w) {
  BigFloat result(w), base(w);
  mpfr_set_ui(result.get(), 1, MPFR_RNDN);
  mpfr_set(base.get(), a.get(), MPFR_RNDN);
  // For n = 5 (binary 101) the result takes a, the base becomes a**2 and then a**4, and the result
  // becomes a**5. The test before squaring skips a last square that nothing would use.
  while (n) {
    if (n & 1) mpfr_mul(result.get(), result.get(), base.get(), MPFR_RNDN);
    n >>= 1;
    if (n) mpfr_sqr(base.get(), base.get(), MPFR_RNDN);
  }
  return result;
}

PyResult mpf_power(const BigFloat& a, const BigFloat& b, mpfr_prec_t w) {
  // The bound of 1e9 makes the exponent fit a long on every platform and keeps -n from
  // overflowing. NaN and infinite exponents fail mpfr_number_p and go on to the cases below.
  if (mpfr_number_p(b.get()) && mpfr_integer_p(b.get()) && std::fabs(mpfr_get_d(b.get(), MPFR_RNDN)) < 1e9) {
    int64_t n = mpfr_get_si(b.get(), MPFR_RNDN);
    if (mpfr_zero_p(a.get()) && n < 0) return unexpected(py_zero_division());
    if (n == 0) {
      BigFloat one(w);
      mpfr_set_ui(one.get(), 1, MPFR_RNDN);
      return mpf_result(one);
    }
    BigFloat p = int_power(a, static_cast<uint64_t>(n < 0 ? -n : n), w);
    if (n < 0) {
      BigFloat r(w);
      // A negative power is the reciprocal of the positive one: 2 ** -3 computes 8, then 1/8 =
      // 0.125. The zero base was already rejected above.
      mpfr_ui_div(r.get(), 1, p.get(), MPFR_RNDN);
      return mpf_result(r);
    }
    return mpf_result(p);
  }
  bool a_nan = mpfr_nan_p(a.get());
  if (a_nan || (mpfr_inf_p(a.get()) && mpfr_sgn(a.get()) > 0) ||
      (mpfr_regular_p(a.get()) && !mpfr_signbit(a.get()))) {
    BigFloat r(w);
    mpfr_pow(r.get(), a.get(), b.get(), MPFR_RNDN);
    return mpf_result(r);
  }
  if (mpfr_zero_p(a.get()) && !mpfr_signbit(a.get())) {
    bool neg_inf = mpfr_inf_p(b.get()) && mpfr_sgn(b.get()) < 0;
    bool neg_finite = mpfr_number_p(b.get()) && mpfr_sgn(b.get()) < 0;
    if (neg_inf || neg_finite) return unexpected(py_zero_division());
    BigFloat zero(w);
    mpfr_set_zero(zero.get(), 1);
    return mpf_result(zero);
  }
  // What reaches this point has its sign bit set (a negative number, -inf or -0) and an exponent
  // that the integer path did not take.
  return unexpected(py_unsupported(MPC_POWER));
}

}  // namespace

std::optional<PyResult> mpf_binop(const PyValue& a, const PyValue& b, std::string_view op) {
  // An empty optional means the operation does not belong here and the caller may try other rules;
  // an error inside the PyResult is final.
  if (!a.is_mpf() && !b.is_mpf()) return std::nullopt;
  if (a.is_complex() || b.is_complex()) return std::nullopt;
  auto x = py_to_mpf(a);
  auto y = py_to_mpf(b);
  if (!x || !y) {
    std::string m(UNSUPPORTED_TYPES);
    m += op;
    return PyResult(unexpected(py_type_error(m)));
  }
  mpfr_prec_t w = work_prec();
  BigFloat r(w);
  if (op == "+") {
    mpfr_add(r.get(), x->get(), y->get(), MPFR_RNDN);
  } else if (op == "-") {
    mpfr_sub(r.get(), x->get(), y->get(), MPFR_RNDN);
  } else if (op == "*") {
    mpfr_mul(r.get(), x->get(), y->get(), MPFR_RNDN);
  } else if (op == "/") {
    if (mpfr_zero_p(y->get())) return PyResult(unexpected(py_zero_division()));
    mpfr_div(r.get(), x->get(), y->get(), MPFR_RNDN);
  } else {
    // Any operator other than the four above is treated as a power, so callers must filter op
    // beforehand.
    return mpf_power(*x, *y, w);
  }
  return PyResult(mpf_result(r));
}

}  // namespace ov
