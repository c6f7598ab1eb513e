// Wide-range evaluation: the real part of the formula language (numbers, symbols, sums,
// products, powers, Abs, exp, log and log1p) computed on values that carry a binary exponent
// of their own, so that a step beyond the doubles' range (2E/m with E = 1e308 J and
// m = 1e-300 kg) does not turn a representable result into an infinity, a NaN, a zero or a
// number with digits lost below the normal doubles. The plain evaluators fall back on it only
// when a step of their own arithmetic left the normal doubles (RangeWatch).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/fp.h"
#include "engine/internal/formula.h"

namespace ov {
namespace {

constexpr double kEps = 0x1p-52;
constexpr double kLn2 = 0.6931471805599453;
constexpr double kLn2Hi = 0.6931471803691238;   // ln 2 with its low bits cleared: n * kLn2Hi is exact
constexpr double kLn2Lo = 1.9082149292705877e-10;
constexpr double kLog2E = 1.4426950408889634;
// Beyond this binary exponent no formula of a pack has a meaning left to rescue; it also keeps
// exponent arithmetic far from the integer limits.
constexpr int64_t kExponentLimit = int64_t{1} << 40;

// m * 2^e, with m zero or 0.5 <= |m| < 1.
struct Wide {
  double m = 0.0;
  int64_t e = 0;
};

// The exponent saturates at the limit, where the value counts as beyond use: no chain of
// steps, however long, brings its arithmetic near the integer limits.
Wide normalized(double m, int64_t e) {
  if (m == 0) return Wide{};
  int k = 0;
  const double f = std::frexp(m, &k);
  return Wide{f, std::clamp<int64_t>(e + k, -kExponentLimit, kExponentLimit)};
}

Wide wide(double x) { return normalized(x, 0); }

bool usable(const Wide& w) { return std::isfinite(w.m) && w.e < kExponentLimit && w.e > -kExponentLimit; }

Wide wabs(Wide a) { return Wide{std::fabs(a.m), a.e}; }

Wide mul(Wide a, Wide b) {
  if (a.m == 0 || b.m == 0) return Wide{};
  return normalized(a.m * b.m, a.e + b.e);
}

Wide add(Wide a, Wide b) {
  if (a.m == 0) return b;
  if (b.m == 0) return a;
  if (a.e < b.e) std::swap(a, b);
  const int64_t shift = a.e - b.e;
  if (shift > 1100) return a;  // b is below a's last bit
  return normalized(a.m + std::ldexp(b.m, -static_cast<int>(shift)), a.e);
}

Wide scaled(Wide a, double k) { return mul(a, wide(k)); }

double to_double(Wide a) {
  if (a.m == 0) return a.m;
  if (a.e > 2000) return std::copysign(INFINITY, a.m);
  if (a.e < -2000) return std::copysign(0.0, a.m);
  return std::ldexp(a.m, static_cast<int>(a.e));
}

// a / b as a double; both nonzero and usable.
double ratio(Wide a, Wide b) {
  const int64_t e = a.e - b.e;
  if (e > 2000) return std::copysign(INFINITY, a.m * b.m);
  if (e < -2000) return std::copysign(0.0, a.m * b.m);
  return std::ldexp(a.m / b.m, static_cast<int>(e));
}

// Natural log of |a|, a nonzero.
double log_abs(Wide a) { return fp_log(std::fabs(a.m)) + static_cast<double>(a.e) * kLn2; }

// 2^(e c) as a whole power of two and the rest. A ratio exponent n/d (a root) is divided
// exactly, so that a cube root loses nothing to 1/3 rounded; any other is split as e c plus
// its rounding error, both doubles.
struct SplitPower {
  int64_t whole;
  double rest;  // in [0, 1) up to rounding
};

SplitPower split_power(int64_t e, double c, const Formula& exponent) {
  if (exponent.kind == Formula::Kind::Ratio && exponent.a == std::trunc(exponent.a) &&
      exponent.b == std::trunc(exponent.b) && std::fabs(exponent.a) < 0x1p20 && exponent.b > 0 && exponent.b < 0x1p20) {
    const int64_t n = e * static_cast<int64_t>(exponent.a);
    const int64_t d = static_cast<int64_t>(exponent.b);
    int64_t q = n / d, r = n % d;
    if (r < 0) {
      q -= 1;
      r += d;
    }
    return SplitPower{q, static_cast<double>(r) / static_cast<double>(d)};
  }
  const double x = static_cast<double>(e);
  const double ce = c * x;
  const double ce_low = std::fma(c, x, -ce);
  const double whole = std::floor(ce);
  return SplitPower{static_cast<int64_t>(whole), (ce - whole) + ce_low};
}

// |a|^c for a nonzero a: the mantissa's power by squaring for the whole part of c (each step
// renormalised, so no step leaves the range), the rest by fp_pow, and 2^(c e) split.
Expected<Wide, int> power_abs(Wide a, double c, const Formula& exponent) {
  const double whole = std::trunc(c);
  const double part = c - whole;
  if (std::fabs(whole) > 0x1p53 || std::fabs(c * static_cast<double>(a.e)) > 0x1p50) return unexpected(0);
  const double m = std::fabs(a.m);
  Wide r = wide(1.0);
  Wide base = wide(m);
  for (double n = std::fabs(whole); n >= 1; n = std::floor(n / 2)) {
    if (std::fmod(n, 2) == 1) r = mul(r, base);
    base = mul(base, base);
  }
  if (whole < 0) r = normalized(1.0 / r.m, -r.e);
  if (part != 0) r = mul(r, wide(fp_pow(m, part)));
  const SplitPower p = split_power(a.e, c, exponent);
  r = mul(r, wide(fp_pow(2.0, p.rest)));
  return normalized(r.m, r.e + p.whole);
}

// A value and a bound on its absolute error, both wide.
struct WideBounded {
  Wide v;
  Wide err;
};

WideBounded exact_to_rounding(Wide v) { return WideBounded{v, scaled(wabs(v), kEps)}; }

Expected<WideBounded, int> eval(const Formula& f, const ValueMap& values);

Expected<WideBounded, int> eval_power(const Formula& f, const ValueMap& values) {
  if (f.items.size() != 2) return unexpected(0);
  auto b = eval(f.items[0], values);
  if (!b) return b;
  auto x = eval(f.items[1], values);
  if (!x) return x;
  const double c = to_double(x->v);
  if (!std::isfinite(c)) return unexpected(0);
  const double c_err = to_double(x->err);
  if (b->v.m == 0) {
    // 0^c: 0 for c > 0, 1 for c = 0; a negative power of zero is no number.
    if (c < 0) return unexpected(0);
    const Wide v = c == 0 ? wide(1.0) : Wide{};
    const Wide err = b->err.m == 0 ? Wide{} : wide(fp_pow(to_double(b->err), std::fmax(c, 0.0)));
    return WideBounded{v, err};
  }
  // A negative base takes only whole powers here; any other is complex.
  if (b->v.m < 0 && c != std::trunc(c)) return unexpected(0);
  auto p = power_abs(b->v, c, f.items[1]);
  if (!p) return unexpected(0);
  Wide v = *p;
  if (b->v.m < 0 && std::fmod(c, 2) != 0) v.m = -v.m;
  // A negative power of a base that may be zero may be anything.
  if (c < 0 && ratio(b->err, wabs(b->v)) >= 1) return unexpected(0);
  const double relative = 4 * kEps + c_err * std::fabs(log_abs(b->v)) + ratio(b->err, wabs(b->v)) * std::fabs(c);
  if (!std::isfinite(relative)) return unexpected(0);
  return WideBounded{v, scaled(wabs(v), relative)};
}

Expected<WideBounded, int> eval_call(const Formula& f, const ValueMap& values) {
  if (f.items.empty()) return unexpected(0);
  auto a = eval(f.items[0], values);
  if (!a) return a;
  switch (f.fn) {
    case FormulaFn::Abs: return WideBounded{wabs(a->v), a->err};
    case FormulaFn::Exp: {
      const double x = to_double(a->v);
      if (!std::isfinite(x) || std::fabs(x) > 0x1p40) return unexpected(0);
      // e^x = 2^n e^r with r = x - n ln 2 small and exact to the last bits of ln 2.
      const double n = std::round(x * kLog2E);
      const double r = (x - n * kLn2Hi) - n * kLn2Lo;
      const Wide v = normalized(fp_exp(r), static_cast<int64_t>(n));
      return WideBounded{v, scaled(wabs(v), to_double(a->err) + 4 * kEps)};
    }
    case FormulaFn::Log1p: {
      // log(1 + x): of a huge x its log, of a tiny one x itself, else the plain routine.
      const Wide one_plus = add(a->v, wide(1.0));
      if (one_plus.m <= 0) return unexpected(0);
      Wide v;
      if (a->v.e > 60) v = wide(log_abs(a->v));
      else if (a->v.e < -60) v = a->v;
      else v = wide(math_log1p(to_double(a->v)));
      return WideBounded{v, add(wide(ratio(a->err, one_plus)), scaled(wabs(v), 4 * kEps))};
    }
    case FormulaFn::Log: {
      if (a->v.m <= 0) return unexpected(0);
      const double v = log_abs(a->v);
      return WideBounded{wide(v), wide(ratio(a->err, a->v) + 4 * kEps * std::fabs(v))};
    }
    default: return unexpected(0);
  }
}

Expected<WideBounded, int> eval(const Formula& f, const ValueMap& values) {
  switch (f.kind) {
    case Formula::Kind::Num: return exact_to_rounding(wide(f.a));
    case Formula::Kind::Ratio: {
      if (f.b == 0) return unexpected(0);
      const Wide n = wide(f.a), d = wide(f.b);
      return exact_to_rounding(normalized(n.m / d.m, n.e - d.e));
    }
    case Formula::Kind::Complex:
      if (f.b != 0) return unexpected(0);
      return exact_to_rounding(wide(f.a));
    case Formula::Kind::Sym: {
      auto it = values.find(f.name);
      if (it == values.end() || !std::isfinite(it->second)) return unexpected(0);
      return exact_to_rounding(wide(it->second));
    }
    case Formula::Kind::Sum: {
      Wide sum, err, sizes;
      for (const Formula& term : f.items) {
        auto t = eval(term, values);
        if (!t) return t;
        sum = add(sum, t->v);
        err = add(err, t->err);
        sizes = add(sizes, wabs(t->v));
      }
      return WideBounded{sum, add(err, scaled(sizes, kEps))};
    }
    case Formula::Kind::Product: {
      Wide product = wide(1.0);
      double relative = 0.0;
      std::vector<WideBounded> factors;
      factors.reserve(f.items.size());
      for (const Formula& factor : f.items) {
        auto t = eval(factor, values);
        if (!t) return t;
        product = mul(product, t->v);
        factors.push_back(*t);
      }
      // Relative errors add for the nonzero factors; a zero factor brings its absolute error
      // times the other factors' sizes.
      Wide absolute;
      for (size_t i = 0; i < factors.size(); ++i) {
        if (factors[i].v.m != 0) {
          relative += ratio(factors[i].err, wabs(factors[i].v));
          continue;
        }
        Wide others = factors[i].err;
        for (size_t j = 0; j < factors.size(); ++j)
          if (j != i) others = mul(others, wabs(factors[j].v));
        absolute = add(absolute, others);
      }
      relative += kEps * static_cast<double>(factors.size() + 1);
      if (!std::isfinite(relative)) return unexpected(0);
      return WideBounded{product, add(absolute, scaled(wabs(product), relative))};
    }
    case Formula::Kind::Power: return eval_power(f, values);
    case Formula::Kind::Call: return eval_call(f, values);
  }
  return unexpected(0);
}

// Whether a >= b, both non-negative.
bool at_least(Wide a, Wide b) {
  if (b.m == 0) return true;
  if (a.m == 0) return false;
  if (a.e != b.e) return a.e > b.e;
  return a.m >= b.m;
}

Wide larger(Wide a, Wide b) { return at_least(a, b) ? a : b; }

}  // namespace

std::optional<std::pair<double, double>> relative_residual_wide(const std::vector<Formula>& terms,
                                                                const std::vector<Formula>& bounded_terms,
                                                                const ValueMap& values) {
  Wide sum, sizes, bounds, bounded_size;
  for (const Formula& term : terms) {
    auto t = eval(term, values);
    if (!t || !usable(t->v) || !usable(t->err)) return std::nullopt;
    sum = add(sum, t->v);
    sizes = add(sizes, wabs(t->v));
    bounds = add(bounds, t->err);
  }
  for (const Formula& term : bounded_terms) {
    auto t = eval(term, values);
    if (!t || !usable(t->v)) return std::nullopt;
    bounded_size = add(bounded_size, wabs(t->v));
  }
  const Wide scale = larger(sizes, bounded_size);
  if (scale.m == 0) return std::make_pair(0.0, 0.0);
  return std::make_pair(ratio(wabs(sum), scale), ratio(bounds, scale));
}

namespace {
thread_local bool t_left_range = false;
}  // namespace

RangeWatch::RangeWatch() : outer_(t_left_range) { t_left_range = false; }
RangeWatch::~RangeWatch() { t_left_range = outer_ || t_left_range; }
bool RangeWatch::left_range() const { return t_left_range; }

void note_step(double re, double im) {
  auto off = [](double x) { return x != 0 && std::fpclassify(x) != FP_NORMAL; };
  if (off(re) || off(im)) t_left_range = true;
}

void note_left_range() { t_left_range = true; }

std::optional<Bounded> expr_eval_wide(const Formula& f, const ValueMap& values, Cx plain) {
  const bool finite = std::isfinite(plain.re) && std::isfinite(plain.im);
  auto r = eval(f, values);
  if (!r || !usable(r->v) || !usable(r->err)) return std::nullopt;
  const double v = to_double(r->v);
  // A value that its own error bound reaches has no digit left: no rescue.
  if (v != 0 && at_least(r->err, wabs(r->v))) return std::nullopt;
  // An exact zero stands for a plain result that is no number at all (an infinity times
  // zero); a zero with an error (the difference of two values beyond the range, equal to
  // their last bit) is no value. A plain zero or subnormal gives way only to a normal value.
  const bool exact_zero = v == 0 && r->err.m == 0;
  if (!(std::fpclassify(v) == FP_NORMAL || (exact_zero && !finite))) return std::nullopt;
  return Bounded{v, 0.0, to_double(r->err)};
}

std::optional<double> expr_log10_wide(const Formula& f, const ValueMap& values) {
  auto r = eval(f, values);
  if (!r || !usable(r->v) || r->v.m == 0) return std::nullopt;
  return log_abs(r->v) / 2.302585092994046;
}

}  // namespace ov
