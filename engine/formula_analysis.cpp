// Formula analyses: a bounded evaluation (value plus a first-order bound on its rounding
// error) and the judgments built on it that the procedure path and the relation solver use
// to decide whether a computed value can be trusted, how large it is when it overflows, and
// which sign it has.
#include <cmath>

#include "base/fp.h"
#include "engine/internal/formula.h"

namespace ov {
namespace {

// Puts a rounding-error bound beside the value of a formula tree and answers questions about
// trust, size and sign from the tree's structure. expr_eval_bounded opens a RangeWatch, walks the
// tree through bounded_node and bounded_call, and turns to expr_eval_wide when a step left the
// normal doubles or the bound became NaN. expr_bound_is_tight and expr_is_stable judge those
// bounds. The magnitude and sign functions use expr_eval instead and take products, powers and
// exponentials apart, so they can still answer where the plain value overflows. Nothing is kept
// between calls, and subtrees are evaluated again as needed.
constexpr double kEps = 0x1p-52;
constexpr double kTwoEps = 0x1p-51;
constexpr double kMinNormal = 0x1p-1022;
constexpr double kLn10 = 2.302585092994046;
constexpr double kTwoE = 5.43656365691809;
constexpr double kInf = INFINITY;

// A zero part leaves the other part's absolute value unchanged, so real values pass through
// without extra rounding.
double modulus(double re, double im) { return hypot(re, im); }

// The smaller of a and b, taking the other when one is NaN.
double min_ignoring_nan(double a, double b) {
  if (std::isnan(a)) return b;
  if (std::isnan(b)) return a;
  return a < b ? a : b;
}

Expected<Bounded, std::string> bounded_node(const Formula& f, const ValueMap& values);

// Gives the call's value with the argument's error carried through the function. The first-order
// rule is err_out = |f'(m)| * err_in, plus 2^-51 of the result's size for the function's own
// rounding.
Expected<Bounded, std::string> bounded_call(const Formula& f, const ValueMap& values) {
  if (f.items.empty()) return unexpected(std::string("a function call needs an argument"));
  auto mb = bounded_node(f.items[0], values);
  if (!mb) return mb;
  // The whole call is evaluated afresh instead of applying the function to m. This keeps shortcuts
  // such as log(B^E) = E*log(B), which stay finite where the argument alone overflows.
  auto vv = expr_eval(f, values);
  if (!vv) return unexpected(std::move(vv).error());
  const Bounded m = *mb;
  const Cx v = *vv;
  const double av = modulus(v.re, v.im);
  const double am = modulus(m.re, m.im);

  // F: the derivative's size at the argument, which scales the argument's error.
  double F = 1.0;
  // Where a denominator can reach zero at a branch point or pole, kMinNormal is its floor. The
  // reciprocal then stays finite, and an argument with zero error gives 0 and not inf * 0 = NaN.
  switch (f.fn) {
    case FormulaFn::Tan: F = av * av + 1; break;
    case FormulaFn::Asin:
    case FormulaFn::Acos: F = 1 / std::fmax(std::sqrt(std::fabs(1 - m.re * m.re)), kMinNormal); break;
    case FormulaFn::Atan: F = 1 / (m.re * m.re + 1); break;
    case FormulaFn::Exp: F = av; break;
    // The derivative of expm1 is e^x, which is also the value plus 1. The larger of the two is
    // used, and the second alone when e is NaN.
    case FormulaFn::Expm1: {
      const double e = fp_exp(m.re);
      const double a = av + 1;
      F = std::isnan(e) ? a : (e > a ? e : a);
      break;
    }
    case FormulaFn::Log: F = 1 / am; break;
    case FormulaFn::Log1p: F = 1 / std::fmax(std::fabs(m.re + 1), kMinNormal); break;
    case FormulaFn::Sinh:
    case FormulaFn::Cosh: F = fp_cosh(m.re); break;
    case FormulaFn::LambertW0:
    case FormulaFn::LambertWm1:
      // W'(x) = 1 / ((w + 1) * e^w), written in terms of the result w. It grows without limit as w
      // nears -1.
      F = 1 / std::fmax(std::fabs((v.re + 1) * fp_exp(v.re)), kMinNormal);
      break;
    case FormulaFn::Sin:
    case FormulaFn::Cos:
    case FormulaFn::Abs:
    // For real arguments none of these slopes exceeds 1 in size, so the argument's error passes
    // through unscaled.
    case FormulaFn::Tanh: F = 1.0; break;
  }
  // This can be NaN although the value is good: for log(10^400) the value is about 921, but the
  // argument and its error are infinite, so F = 1/inf = 0 and 0 * inf is NaN. expr_eval_bounded
  // tests for that.
  double g = F * m.err;
  // Near the branch points the derivative is unbounded but the function is a square root.
  if (f.fn == FormulaFn::Asin || f.fn == FormulaFn::Acos) {
    // asin(1) with an argument error of 2^-52 shows the need: the slope rule gives about 1e292,
    // while sqrt(2 * 2^-52) is about 2.1e-8.
    g = min_ignoring_nan(g, std::sqrt(2 * m.err));
  } else if (f.fn == FormulaFn::LambertW0 || f.fn == FormulaFn::LambertWm1) {
    // Near -1/e, W(x) is about -1 + sqrt(2e * (x + 1/e)), so an argument error d moves the result
    // by at most about sqrt(2e * d).
    g = min_ignoring_nan(g, std::sqrt(kTwoE * m.err));
  }
  return Bounded{v.re, v.im, g + kTwoEps * av};
}

// Recurses together with bounded_call. Steps reported by note_step and note_left_range are what
// the RangeWatch in expr_eval_bounded looks for, so a new kind of node has to report its own steps
// too.
Expected<Bounded, std::string> bounded_node(const Formula& f, const ValueMap& values) {
  switch (f.kind) {
    case Formula::Kind::Num:
      // Literals and symbol values are treated as already rounded, with a relative error of 2^-52.
      // A zero therefore starts with no error at all.
      return Bounded{f.a, 0.0, std::fabs(f.a) * kEps};
    case Formula::Kind::Ratio: {
      const double v = f.a / f.b;
      return Bounded{v, 0.0, std::fabs(v) * kEps};
    }
    case Formula::Kind::Complex:
      return Bounded{f.a, f.b, modulus(f.a, f.b) * kEps};
    case Formula::Kind::Sym: {
      auto it = values.find(f.name);
      if (it == values.end()) return unexpected("no value for " + f.name);
      return Bounded{it->second, 0.0, std::fabs(it->second) * kEps};
    }
    case Formula::Kind::Sum: {
      double re = 0.0, im = 0.0, err_sum = 0.0, abs_sum = 0.0;
      for (const Formula& term : f.items) {
        auto t = bounded_node(term, values);
        if (!t) return t;
        re += t->re;
        im += t->im;
        err_sum += t->err;
        abs_sum += modulus(t->re, t->im);
      }
      if (!std::isfinite(re) || !std::isfinite(im)) note_left_range();
      // The rounding share is scaled by the terms' sizes, not by the result, so cancellation
      // shows. For 1e16 + 1 - 1e16 the computed sum is 0 but the bound is about 8.9.
      return Bounded{re, im, err_sum + kEps * abs_sum};
    }
    case Formula::Kind::Product: {
      // All factors are kept because the error of a zero factor can be sized only once the others
      // are known.
      std::vector<Bounded> factors;
      factors.reserve(f.items.size());
      for (const Formula& factor : f.items) {
        auto b = bounded_node(factor, values);
        if (!b) return b;
        factors.push_back(*b);
      }
      double a = 1.0, b = 0.0;
      for (const Bounded& v : factors) {
        const double x = v.re, y = v.im;
        // Taken before the multiplication: a zero product of two nonzero operands can only be
        // underflow, whereas a zero factor gives a true zero.
        const bool nonzero = (a != 0 || b != 0) && (x != 0 || y != 0);
        // Real factors have their own branch so that an overflowed a is never multiplied by a zero
        // imaginary part, which would make b NaN.
        if (b == 0 && y == 0) {
          a = a * x;
          b = 0.0;
        } else {
          const double na = a * x - b * y;
          b = x * b + a * y;
          a = na;
        }
        note_step(a, b);
        if (nonzero && a == 0 && b == 0) note_left_range();
      }
      // Relative errors add for the nonzero factors; a zero (or NaN) factor contributes its
      // absolute error times the other factors' sizes.
      double r = 0.0, s = 0.0;
      // For (0 with error 1e-16) * 5 the relative error is undefined, so the zero factor adds
      // 1e-16 * 5 = 5e-16 through s, while the r term is multiplied by a result of size 0.
      for (size_t i = 0; i < factors.size(); ++i) {
        const double ai = modulus(factors[i].re, factors[i].im);
        if (ai > 0) {
          r += factors[i].err / ai;
        } else {
          double others = 1.0;
          for (size_t j = 0; j < factors.size(); ++j) {
            if (j != i) others *= modulus(factors[j].re, factors[j].im);
          }
          s += factors[i].err * others;
        }
      }
      return Bounded{a, b, s + (r + kEps) * modulus(a, b)};
    }
    case Formula::Kind::Power: {
      if (f.items.size() != 2) return unexpected(std::string("bad power"));
      auto bb = bounded_node(f.items[0], values);
      if (!bb) return bb;
      auto xb = bounded_node(f.items[1], values);
      if (!xb) return xb;
      // The power is taken from the operands already bounded above, so the value and its error
      // describe the same inputs.
      const Cx v = cx_pow({bb->re, bb->im}, {xb->re, xb->im});
      note_step(v.re, v.im);
      if ((bb->re != 0 || bb->im != 0) && v.re == 0 && v.im == 0) note_left_range();
      const double ab = modulus(bb->re, bb->im);
      const double av = modulus(v.re, v.im);
      // A negative power of a base that may be zero may be anything.
      if (xb->re < 0 && ab <= bb->err) return Bounded{v.re, v.im, kInf};
      double err = av * kEps;
      if (ab > 0) {
        // From d(b^x) = b^x * (ln b * dx + x * db / b). For 10^3 with a base error d this gives 3
        // * d / 10 * 1000 = 300d, matching the slope 3 * 10^2.
        err += (xb->err * std::fabs(fp_log(ab)) + bb->err * modulus(xb->re, xb->im) / ab) * av;
      } else if (bb->err > 0) {
        // The base computed as zero but may be as large as its error, so the power may be as large
        // as that error raised to x. An error of 1e-16 under a square root becomes 1e-8.
        err += fp_pow(bb->err, std::fmax(xb->re, 0.0));
      }
      return Bounded{v.re, v.im, err};
    }
    case Formula::Kind::Call:
      return bounded_call(f, values);
  }
  return unexpected(std::string("unknown expression node"));
}

}  // namespace

Expected<Bounded, std::string> expr_eval_bounded(const Formula& f, const ValueMap& values) {
  const RangeWatch watch;
  auto b = bounded_node(f, values);
  if (!b) return b;
  // A bound that is no number (an overflowed step inside a call that the value itself
  // survived) is a step off the doubles too, and the value is judged as one that is none.
  if (!watch.left_range() && !std::isnan(b->err)) return b;
  // With a NaN bound the value is handed over as NaN, so expr_eval_wide does not take it for a
  // usable plain result. If that gives nothing, the NaN bound is returned and expr_bound_is_tight
  // rejects it.
  const Cx plain = std::isnan(b->err) ? Cx{std::nan(""), 0.0} : Cx{b->re, b->im};
  if (auto wide = expr_eval_wide(f, values, plain)) return *wide;
  return b;
}

// Tight means the error is at most half the value's size. An exact zero passes as 0 <= 0, but 1 +
// (-1) fails, with value 0 and a bound of 2^-50.
bool expr_bound_is_tight(const Formula& f, const ValueMap& values) {
  auto b = expr_eval_bounded(f, values);
  if (!b) return false;
  if (!std::isfinite(b->re) || !std::isfinite(b->im) || !std::isfinite(b->err)) return false;
  return b->err <= modulus(b->re, b->im) / 2;
}

std::optional<double> expr_log10_abs(const Formula& f, const ValueMap& values) {
  auto v = expr_eval(f, values);
  if (!v || !std::isfinite(v->re) || !std::isfinite(v->im)) return std::nullopt;
  const double m = modulus(v->re, v->im);
  if (!(m > 0)) return std::nullopt;
  // Both parts can be finite while their modulus overflows; infinity is then the answer, not none.
  if (std::isinf(m)) return kInf;
  // m = 2^k * y with y in [1, 2) for m >= 1 and in [0.5, 1) below; log10 from the binary
  // exponent (split constant for log10(2)) and fp_log of y, so it is the same on every machine.
  int k = 0;
  double y = std::frexp(m, &k);  // y in [0.5, 1), exact also for subnormals
  // Choosing the range of y by the side of 1 gives both parts of the sum below the same sign, so
  // they never cancel, and makes m = 1 give exactly 0. For m = 1000, k = 9 and y = 1.953125, so
  // 2.70927 + 0.29073 = 3.
  if (m >= 1) {
    y *= 2;
    k -= 1;
  }
  const double kd = static_cast<double>(k);
  return kd * 0.30102999566361177 + (fp_log(y) * 0.4342944819032518 + kd * 3.694239077158931e-13);
}

// Estimates log10 of the absolute value without needing the value itself to fit a double: 10^400
// gives 400 * 1 = 400. A zero has no logarithm, so a zero factor or base makes the result none.
std::optional<double> expr_log10_magnitude(const Formula& f, const ValueMap& values) {
  switch (f.kind) {
    case Formula::Kind::Sum: {
      // The terms are estimated one by one only when the sum's own value fails, is zero or is not
      // finite.
      if (auto whole = expr_log10_abs(f, values)) return whole;
      if (f.items.empty()) return std::nullopt;
      std::vector<double> estimates;
      estimates.reserve(f.items.size());
      for (const Formula& term : f.items) {
        auto e = expr_log10_magnitude(term, values);
        if (!e) return std::nullopt;
        estimates.push_back(*e);
      }
      double M = -kInf;
      bool any = false;
      for (double e : estimates) {
        if (std::isnan(e)) continue;
        if (!any || e > M) M = e;
        any = true;
      }
      if (!any) return std::nullopt;
      // S is the largest estimate strictly below M and count is how many terms share M. With a
      // single usable term S stays -infinity, so the gap test passes.
      double S = -kInf;
      int count = 0;
      for (double e : estimates) {
        if (e == M) {
          ++count;
        } else if (e < M && e > S) {
          S = e;
        }
      }
      // One term dominates by more than double precision can see: the sum is that term.
      if (count == 1 && M - S > 17) return M;
      // Terms of similar size may cancel, so no estimate is given: 400 and 390 are refused, 400
      // and 380 give 400.
      return std::nullopt;
    }
    case Formula::Kind::Product: {
      // Starting from -0.0 leaves the first estimate unchanged, even one that is itself -0.0.
      double sum = -0.0;
      for (const Formula& factor : f.items) {
        auto e = expr_log10_magnitude(factor, values);
        if (!e) return std::nullopt;
        sum += *e;
      }
      return sum;
    }
    case Formula::Kind::Power: {
      if (f.items.size() != 2) return std::nullopt;
      auto x = expr_eval(f.items[1], values);
      if (!x || x->im != 0 || !std::isfinite(x->re)) return std::nullopt;
      auto lb = expr_log10_magnitude(f.items[0], values);
      if (!lb) return std::nullopt;
      return x->re * *lb;
    }
    case Formula::Kind::Call:
      if (f.fn == FormulaFn::Exp) {
        if (f.items.empty()) return std::nullopt;
        auto a = expr_eval(f.items[0], values);
        if (!a || a->im != 0 || !std::isfinite(a->re)) return std::nullopt;
        // log10(e^a) = a / ln 10, so exp(1000) gives about 434.3 although its value overflows.
        return a->re / kLn10;
      }
      return expr_log10_abs(f, values);
    default:
      return expr_log10_abs(f, values);
  }
}

bool expr_is_stable(const Formula& f, const ValueMap& values) {
  switch (f.kind) {
    case Formula::Kind::Sum: {
      if (expr_bound_is_tight(f, values)) return true;
      if (!expr_log10_magnitude(f, values)) return false;
      for (const Formula& term : f.items) {
        if (!expr_is_stable(term, values)) return false;
      }
      return true;
    }
    case Formula::Kind::Product:
      // Relative errors add in a product, so one unreliable factor is enough to spoil it.
      for (const Formula& factor : f.items) {
        if (!expr_is_stable(factor, values)) return false;
      }
      return true;
    case Formula::Kind::Power: {
      if (f.items.size() != 2) return false;
      auto x = expr_eval_bounded(f.items[1], values);
      if (!x || x->im != 0 || !std::isfinite(x->re) || !std::isfinite(x->err)) return false;
      if (!expr_is_stable(f.items[0], values)) return false;
      // A base with no magnitude, such as an exact zero, counts as L = 0, and the test below then
      // passes as 0.5 >= 0.
      const double L = expr_log10_magnitude(f.items[0], values).value_or(0.0);
      // The exponent's error moves the result's decimal magnitude by err_x * |L|.
      return std::fmax(std::fabs(x->re * L) * 1e-9, 0.5) >= x->err * std::fabs(L);
    }
    case Formula::Kind::Call:
      if (f.fn == FormulaFn::Exp) {
        if (f.items.empty()) return false;
        auto a = expr_eval_bounded(f.items[0], values);
        if (!a || a->im != 0 || !std::isfinite(a->re)) return false;
        // The exponent's error may shift the result by half a decimal order, or by a billionth of
        // its magnitude if that is more. For exp(1000) the limit is 0.5, an exponent error of
        // about 1.15.
        return std::fmax(std::fabs(a->re / kLn10) * 1e-9, 0.5) >= a->err / kLn10;
      }
      return expr_bound_is_tight(f, values);
    default:
      return expr_bound_is_tight(f, values);
  }
}

namespace {

// The sign of a real, finite, nonzero value of the node.
std::optional<double> sign_of_value(const Formula& f, const ValueMap& values) {
  auto v = expr_eval(f, values);
  if (!v || v->im != 0 || !std::isfinite(v->re) || v->re == 0) return std::nullopt;
  return v->re > 0 ? 1.0 : -1.0;
}

}  // namespace

// Returns 1.0 or -1.0, or none when the sign cannot be told, which includes a zero. It works on
// computed values and consults no error bound.
std::optional<double> expr_sign(const Formula& f, const ValueMap& values) {
  switch (f.kind) {
    case Formula::Kind::Product: {
      double sign = 1.0;
      for (const Formula& factor : f.items) {
        auto s = expr_sign(factor, values);
        if (!s) return std::nullopt;
        sign *= *s;
      }
      return sign;
    }
    case Formula::Kind::Power: {
      if (f.items.size() != 2) return std::nullopt;
      auto sb = expr_sign(f.items[0], values);
      if (!sb) return std::nullopt;
      // A positive base settles the sign, so the exponent is not evaluated.
      if (*sb > 0) return 1.0;
      auto x = expr_eval(f.items[1], values);
      if (!x || x->im != 0 || x->re != std::floor(x->re)) return std::nullopt;
      // A negative base has a real power only for an integer exponent, and parity decides:
      // (-10)^401 is negative even though its value overflows. For a negative odd exponent fmod
      // gives -1, which is also nonzero.
      return std::fmod(x->re, 2.0) == 0 ? 1.0 : -1.0;
    }
    case Formula::Kind::Call:
      // Decided without evaluating the argument, so results that would overflow or underflow keep
      // their sign.
      if (f.fn == FormulaFn::Exp) return 1.0;
      return sign_of_value(f, values);
    case Formula::Kind::Sum: {
      if (auto s = sign_of_value(f, values)) return s;
      auto M = expr_log10_magnitude(f, values);
      if (!M) return std::nullopt;
      // The dominant term decides; the magnitude exists only when exactly one term has M.
      for (const Formula& term : f.items) {
        // The same term with the same values yields the same double again, so exact equality finds
        // the term that supplied M.
        auto e = expr_log10_magnitude(term, values);
        if (e && *e == *M) return expr_sign(term, values);
      }
      return std::nullopt;
    }
    default:
      return sign_of_value(f, values);
  }
}

// Looks only at the tree's shape, so it needs no values and cannot fail.
bool expr_has_log1p(const Formula& f) {
  if (f.kind == Formula::Kind::Call && f.fn == FormulaFn::Log1p) return true;
  for (const Formula& item : f.items) {
    if (expr_has_log1p(item)) return true;
  }
  return false;
}

bool expr_divides_by_zero(const Formula& f, const ValueMap& values) {
  if (f.kind == Formula::Kind::Ratio) return f.b == 0;
  if (f.kind == Formula::Kind::Power && f.items.size() == 2) {
    auto base = expr_eval(f.items[0], values);
    auto exponent = expr_eval(f.items[1], values);
    // Catches cases like x^-1 at x = 0. If either operand cannot be evaluated this test is
    // skipped, and the search goes on into the operands.
    if (base && exponent && base->re == 0 && base->im == 0 && exponent->re < 0) return true;
  }
  for (const Formula& item : f.items)
    if (expr_divides_by_zero(item, values)) return true;
  return false;
}

// Returns the sum of the terms with symbol set to x, paired with the sum of their error bounds. A
// term that fails, is complex or is not finite gives none; an empty list gives (0, 0).
std::optional<std::pair<double, double>> relation_residual_at(const std::vector<Formula>& terms,
                                                              const ValueMap& values,
                                                              const std::string& symbol, double x) {
  // Works on a copy, so trying many x leaves the caller's values alone; an existing entry for
  // symbol is overridden.
  ValueMap at = values;
  at[symbol] = x;
  double sum = 0.0, err = 0.0;
  for (const Formula& term : terms) {
    auto b = expr_eval_bounded(term, at);
    if (!b || b->im != 0 || !std::isfinite(b->re)) return std::nullopt;
    sum += b->re;
    // Only the value was checked for being finite. The bound can still be infinite, as for a
    // negative power of a base no larger than its own error.
    err += b->err;
  }
  return std::make_pair(sum, err);
}

}  // namespace ov
