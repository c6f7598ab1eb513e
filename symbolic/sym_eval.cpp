// Numeric evaluation of expressions in doubles. sym_eval_f64 gives the finite real value an
// expression stands for, or none; pysym_eval_f64 (behind N() and sign()) lets infinities and
// NaN through and tells an undefined value from a complex one.
#include <climits>
#include <cmath>

#include "base/fp.h"
#include "symbolic/internal/sym.h"

namespace ov {

namespace {

// Two recursive walks turn the leaves of an expression into doubles and combine them bottom up:
// strict serves sym_eval_f64_impl, loose serves pysym_eval_f64. Both take symbol values from the
// caller's callback and stop at the first part, from left to right, that has no value. strict
// folds its failures into none, while loose returns an EvalFailure that keeps the reason. Each
// walk has its own helpers for powers and functions, but loose_func hands the kinds it does not
// treat itself to strict_func, so a change there reaches both walks.
constexpr double PI = 3.141592653589793;
constexpr double E_VALUE = 2.718281828459045;

double number_value(const Expr& e) { return rational_to_f64(e.number_value()); }

// Compared exactly, before any rounding to double, so that a power of 1/2 goes to std::sqrt and
// not to the general power.
bool is_half(const Expr& e) { return e.kind() == ExprKind::Number && e.number_value() == rational_make(1, 2); }

// The integer exponent as a 32-bit value: none when it does not fit.
std::optional<int32_t> int32_exponent(const Rational& q) {
  // Reads the numerator alone, so q must already be known to be whole; both callers test
  // rational_is_integer first. 2147483647 passes, 2147483648 gives none.
  auto n = bigint_to_i64(q.get_num());
  if (!n || *n < INT32_MIN || *n > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(*n);
}

std::optional<double> strict(const Expr& e, const SymValueFn& values);

// The exact form of the exponent picks the path: a whole number, 1/2, or anything else. This
// matters for negative bases: (-2)**3 takes the first path and gives -8, while (-8)**(1/3) takes
// the last one and gives none.
std::optional<double> strict_pow(const Expr& e, const SymValueFn& values) {
  auto v = strict(e.base(), values);
  if (!v) return std::nullopt;
  const Expr& x = e.exponent();
  if (x.kind() == ExprKind::Number && rational_is_integer(x.number_value())) {
    auto n = int32_exponent(x.number_value());
    if (!n || (*v == 0.0 && *n < 0)) return std::nullopt;
    return std::pow(*v, static_cast<double>(*n));  // no finiteness test on this path
  }
  if (is_half(x)) {
    if (*v < 0) return std::nullopt;
    return std::sqrt(*v);
  }
  auto m = strict(x, values);
  if (!m) return std::nullopt;
  // The exponent may be a symbol or a constant, so whether it is whole is known only from its
  // value: over a base of -3, a symbol worth 2.0 is accepted and one worth 0.5 is refused, since
  // that power is not real.
  if (*v < 0 && *m != std::trunc(*m)) return std::nullopt;
  if (*v == 0.0 && *m < 0) return std::nullopt;
  return fp_pow(*v, *m);
}

// The domains of asin, acos and log are tested here, the poles of csc and cot are not: at v = 0
// their division gives an infinity, which strict turns into none afterwards.
std::optional<double> strict_func(FuncKind k, double v) {
  switch (k) {
    case FuncKind::Sin: return std::sin(v);
    case FuncKind::Cos: return std::cos(v);
    case FuncKind::Tan: return std::tan(v);
    case FuncKind::Sec: return 1.0 / std::cos(v);
    case FuncKind::Csc: return 1.0 / std::sin(v);
    case FuncKind::Cot: return std::cos(v) / std::sin(v);
    case FuncKind::Asin:
      if (std::fabs(v) > 1) return std::nullopt;
      return std::asin(v);
    case FuncKind::Acos:
      if (std::fabs(v) > 1) return std::nullopt;
      return std::acos(v);
    case FuncKind::Atan: return std::atan(v);
    case FuncKind::Sinh: return fp_sinh(v);
    case FuncKind::Cosh: return fp_cosh(v);
    case FuncKind::Tanh: return fp_tanh(v);
    case FuncKind::Exp: return fp_exp(v);
    case FuncKind::Log:
      if (v <= 0) return std::nullopt;
      return fp_log(v);
    case FuncKind::Abs: return std::fabs(v);
  }
  return std::nullopt;
}

std::optional<double> strict(const Expr& e, const SymValueFn& values) {
  std::optional<double> r;
  switch (e.kind()) {
    case ExprKind::Number: r = number_value(e); break;
    case ExprKind::Pi: r = PI; break;
    case ExprKind::E: r = E_VALUE; break;
    case ExprKind::Symbol: r = values(e.name()); break;
    case ExprKind::Add:
    case ExprKind::Mul: {
      bool add = e.kind() == ExprKind::Add;
      double acc = add ? 0.0 : 1.0;
      for (const Expr& t : e.args()) {
        auto v = strict(t, values);
        if (!v) return std::nullopt;
        // The running value is tested after the loop, not at each step: 1e200 * 1e200 * 1e-200
        // reaches infinity, stays there and ends as none.
        acc = add ? acc + *v : acc * *v;
      }
      r = acc;
      break;
    }
    case ExprKind::Pow: {
      const Expr& x = e.exponent();
      if ((x.kind() == ExprKind::Number && rational_is_integer(x.number_value())) || is_half(x))
        return strict_pow(e, values);  // the integer and square-root paths return unchecked
      r = strict_pow(e, values);
      break;
    }
    case ExprKind::Func: {
      auto v = strict(e.func_arg(), values);
      if (!v) return std::nullopt;
      r = strict_func(e.func(), *v);
      break;
    }
    default: return std::nullopt;  // zoo, nan
  }
  // Drops overflow and NaN left by the arithmetic, and a non-finite value from the callback. r is
  // empty for a symbol without a value, so it is tested before it is read.
  if (r && !std::isfinite(*r)) return std::nullopt;
  return r;
}

using Loose = Expected<double, EvalFailure>;

Loose loose(const Expr& e, const SymValueFn& values);

// Takes the same three paths as strict_pow but keeps the reason: zero to a negative power is
// Undefined, a negative base under a fractional exponent is Complex.
Loose loose_pow(const Expr& e, const SymValueFn& values) {
  auto v = loose(e.base(), values);
  if (!v) return v;
  const Expr& x = e.exponent();
  if (x.kind() == ExprKind::Number && rational_is_integer(x.number_value())) {
    auto n32 = int32_exponent(x.number_value());
    int32_t n = n32 ? *n32 : (sgn(x.number_value()) < 0 ? INT32_MIN : INT32_MAX);
    if (*v == 0.0 && n < 0) return unexpected(EvalFailure::Undefined);
    return std::pow(*v, static_cast<double>(n));
  }
  if (is_half(x)) {
    if (*v < 0) return unexpected(EvalFailure::Complex);
    return std::sqrt(*v);
  }
  auto m = loose(x, values);
  if (!m) return m;
  if (*v == 0.0 && *m < 0) return unexpected(EvalFailure::Undefined);
  // The finiteness test is there for NaN, which differs from its own truncation: without it a NaN
  // exponent over a negative base would be reported as Complex.
  if (std::isfinite(*m) && *m != std::trunc(*m) && *v < 0) return unexpected(EvalFailure::Complex);
  return fp_pow(*v, *m);
}

Loose loose_func(FuncKind k, double v) {
  switch (k) {
    case FuncKind::Csc:
      if (std::sin(v) == 0.0) return unexpected(EvalFailure::Undefined);
      return 1.0 / std::sin(v);
    case FuncKind::Cot:
      if (std::sin(v) == 0.0) return unexpected(EvalFailure::Undefined);
      return std::cos(v) / std::sin(v);
    case FuncKind::Asin:
    case FuncKind::Acos:
      if (std::fabs(v) > 1) return unexpected(EvalFailure::Complex);
      return k == FuncKind::Asin ? std::asin(v) : std::acos(v);
    case FuncKind::Log:
      if (v < 0) return unexpected(EvalFailure::Complex);
      // The limit at zero counts as a value in this walk, whereas strict_func gives none for the
      // same input.
      if (v == 0.0) return -HUGE_VAL;
      return fp_log(v);
    // The dereference holds because asin, acos and log, the kinds for which strict_func can return
    // none, have cases above. A new kind with a restricted domain needs its own case here.
    default: return *strict_func(k, v);  // every other kind has a value for every double
  }
}

Loose loose(const Expr& e, const SymValueFn& values) {
  switch (e.kind()) {
    case ExprKind::Number: return number_value(e);
    case ExprKind::Pi: return PI;
    case ExprKind::E: return E_VALUE;
    case ExprKind::Symbol: {
      auto v = values(e.name());
      if (!v) return unexpected(EvalFailure::Undefined);
      return *v;
    }
    case ExprKind::Add:
    case ExprKind::Mul: {
      bool add = e.kind() == ExprKind::Add;
      const auto& parts = e.args();
      // The first part seeds the running value, so a sum or product must have at least one
      // argument. Infinity minus infinity becomes NaN and is returned as a value, not as a
      // failure; call_sign tests for finiteness for that reason.
      auto acc = loose(parts[0], values);
      if (!acc) return acc;
      for (size_t i = 1; i < parts.size(); ++i) {
        auto v = loose(parts[i], values);
        if (!v) return v;
        *acc = add ? *acc + *v : *acc * *v;
      }
      return acc;
    }
    case ExprKind::Pow: return loose_pow(e, values);
    case ExprKind::Func: {
      auto v = loose(e.func_arg(), values);
      if (!v) return v;
      return loose_func(e.func(), *v);
    }
    default: return unexpected(EvalFailure::Undefined);
  }
}

}  // namespace

// For expressions expected to hold no symbols: a symbol that is reached ends the evaluation, as
// none in strict and as Undefined in loose.
std::optional<double> no_symbol_values(std::string_view) { return std::nullopt; }

std::optional<double> sym_eval_f64_impl(const Expr& e, const SymValueFn& values) { return strict(e, values); }

Expected<double, EvalFailure> pysym_eval_f64(const Expr& e, const SymValueFn& values) { return loose(e, values); }

}  // namespace ov
