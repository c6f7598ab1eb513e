// The relation solver: scan the target's closed forms, keep the real values that respect the
// target's sign and satisfy the relation, polish each by a few guarded Newton steps on the
// residual, and decide between one value, several, or the evidence of why there is none.
//
// [SECTION] Residuals
// [SECTION] Newton refinement
// [SECTION] The scan of the forms
// [SECTION] Failure sentences
#include "engine/internal/relation_solver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "base/num.h"
#include "engine/engine.h"
#include "runtime/py.h"
#include "runtime/pymath.h"

namespace ov {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMinNormal = 0x1p-1022;

using Failure = RelationFailure;
using FailureKind = RelationFailure::Kind;

bool finite(const Cx& z) { return std::isfinite(z.re) && std::isfinite(z.im); }
double modulus(const Cx& z) { return ov::hypot(z.re, z.im); }

Failure failure(FailureKind kind, const std::string& symbol) {
  Failure f;
  f.kind = kind;
  f.symbol = symbol;
  return f;
}

// The smaller of a and b, taking the other when one is NaN.
double min_ignoring_nan(double a, double b) {
  if (std::isnan(a)) return b;
  if (std::isnan(b)) return a;
  return std::min(a, b);
}

}  // namespace

// ---- [SECTION] Residuals ----------------------------------------------------------------

std::optional<std::pair<double, double>> relation_residual(const Relation& relation, const ValueMap& values) {
  // Terms beyond the doubles' range may still sum to a relation that holds (v0 t and g t^2/2
  // both beyond 1e308 where h is not), and a term that underflowed may be all of the sum: such
  // a residual is computed with an exponent of its own.
  const RangeWatch watch;
  Cx sum;
  double sizes = 0.0, bounds = 0.0;
  bool finite_terms = true;
  for (const Formula& term : relation.residual_terms) {
    auto b = expr_eval_bounded(term, values);
    if (!b) return std::nullopt;
    finite_terms &= std::isfinite(b->re) && std::isfinite(b->im);
    sum.re += b->re;
    sum.im += b->im;
    sizes += ov::hypot(b->re, b->im);
    bounds += b->err;
  }
  double bounded_size = 0.0;
  for (const Formula& term : relation.residual_bounded) {
    auto v = expr_eval(term, values);
    if (!v) return std::nullopt;
    finite_terms &= finite(*v);
    bounded_size += modulus(*v);
  }
  if (watch.left_range() || !finite_terms) {
    if (auto wide = relative_residual_wide(relation.residual_terms, relation.residual_bounded, values)) return wide;
    if (!finite_terms) return std::nullopt;
  }
  double scale = std::isnan(bounded_size) ? sizes : std::max(sizes, bounded_size);
  if (!(scale > 0)) return std::make_pair(0.0, 0.0);
  return std::make_pair(modulus(sum) / scale, bounds / scale);
}

bool residual_holds(const std::pair<double, double>& residual) {
  return residual.first <= 1e-9 || residual.first <= 4 * residual.second;
}

namespace {

// ---- [SECTION] Newton refinement --------------------------------------------------------

struct Refined {
  double x = 0.0;
  double error = kInf;
};

// A few Newton steps on the residual sum, each moving the value by at most 0.1 % and each
// required to shrink the residual; any failed evaluation gives back the unrefined value.
// `out_of_work` is set when the thread's work budget ran out on the way.
Refined refine(const Relation& relation, const ValueMap& values, const std::string& target, double x0,
               bool& out_of_work) {
  auto r = [&](double x) { return relation_residual_at(relation.residual_terms, values, target, x); };
  auto start = r(x0);
  if (!start) return Refined{x0, kInf};
  double x = x0, f = start->first, e = start->second;
  double d = std::nan("");
  for (int step = 0; step < 6; ++step) {
    if (!count_work_step_ok()) {
      out_of_work = true;
      return Refined{x0, kInf};
    }
    double h = 1e-7 * std::max(std::fabs(x), 1e-300);
    auto up = r(x + h);
    auto down = r(x - h);
    if (!up || !down) return Refined{x0, kInf};
    d = (up->first - down->first) / (2 * h);
    if (f == 0 || 2 * e >= std::fabs(f) || d == 0 || !std::isfinite(d)) break;
    double x1 = x - f / d;
    if (!std::isfinite(x1) || std::fabs(x1 - x) > 0.001 * std::max(std::fabs(x), 1e-300)) break;
    auto next = r(x1);
    if (!next) return Refined{x0, kInf};
    if (std::fabs(next->first) >= std::fabs(f)) break;
    x = x1;
    f = next->first;
    e = next->second;
  }
  double error = (std::isfinite(d) && d != 0) ? (std::fabs(f) + e) / std::fabs(d) : kInf;
  return Refined{x, error};
}

// ---- [SECTION] The scan of the forms ----------------------------------------------------

// What the scan has gathered so far.
struct Scan {
  std::vector<double> candidates;
  std::vector<double> errors;
  std::vector<double> rejected;
  std::optional<double> out_of_range;                      // the last magnitude
  std::optional<std::pair<double, double>> impossible;     // the last (sign, magnitude)
  bool unreliable = false;
  // A form whose arithmetic left the doubles' range, not by a division by zero, with no
  // size to name: its value may exist, so it is neither no value nor a second one ruled out.
  bool beyond_range = false;
  bool out_of_work = false;
};

class FormScanner {
 public:
  FormScanner(const Relation& relation, const std::string& target, const ValueMap& values,
              SignRule target_sign)
      : relation_(relation), target_(target), values_(values), sign_(target_sign) {}

  Scan& scan() { return scan_; }

  // One form ends in a new candidate, a rejected value, evidence, or nothing.
  void read(const RelationForm& form) {
    if (!spend()) return;
    auto first = expr_eval(form.form, values_);
    if (!first) return;
    Cx z = *first;
    const Formula* source = &form.form;
    if (!finite(z)) {
      const Formula* kept = nullptr;
      for (const Formula& w : form.variants) {
        if (!spend()) return;
        auto v = expr_eval(w, values_);
        if (v && finite(*v)) {
          kept = &w;
          z = *v;
          break;
        }
      }
      if (form.alt) {
        auto v = expr_eval(*form.alt, values_);
        if (v && finite(*v)) {
          kept = &*form.alt;
          z = *v;
        }
      }
      if (!kept) return no_finite_value(form);
      source = kept;
    }

    // A variant with a smaller relative error bound replaces the value.
    for (const Formula& w : form.variants) {
      if (!spend()) return;
      auto b = expr_eval_bounded(*source, values_);
      auto a = expr_eval_bounded(w, values_);
      if (!b || !a) continue;
      double size = modulus(z);
      double current = size > 0 ? b->err / size : kInf;
      Cx av{a->re, a->im};
      double a_size = modulus(av);
      if (finite(av) && a_size > 0 && a->err / a_size < current) {
        z = av;
        source = &w;
      }
    }

    // An unstable source gives way to the first stable variant with a finite value.
    if (!expr_is_stable(*source, values_)) {
      for (const Formula& w : form.variants) {
        if (!spend()) return;
        if (!expr_is_stable(w, values_)) continue;
        auto v = expr_eval(w, values_);
        if (v && finite(*v)) {
          z = *v;
          source = &w;
          break;
        }
      }
    }

    if (z.im == 0 && std::isfinite(z.re) && z.re != 0 && std::fabs(z.re) < kMinNormal) {
      scan_.out_of_range = math_log10(std::fabs(z.re));
      return;
    }

    // A zero that an underflow made of a value below the doubles' range is that value's size.
    if (z.re == 0 && z.im == 0) {
      if (auto m = expr_log10_wide(*source, values_); m && *m < -307) {
        scan_.out_of_range = *m;
        return;
      }
    }

    if (z.re == 0 && z.im == 0 && !exact_zero_may_stand(form, *source)) return;

    if (std::fabs(z.im) > 1e-9 * std::max(std::fabs(z.re), 1.0)) return;

    double x = z.re + 0.0;  // no negative zero
    auto bounded = expr_eval_bounded(*source, values_);
    double bound = bounded ? bounded->err : kInf;
    double refined_error = kInf;
    if (bounded && x != 0 && bounded->err >= std::fabs(x)) {
      x = 0.0;
    } else if (x != 0) {
      Refined r = refine(relation_, values_, target_, x, scan_.out_of_work);
      if (scan_.out_of_work) return;
      x = r.x;
      refined_error = r.error;
    }

    if (breaks_sign(sign_, x)) {
      scan_.rejected.push_back(x);
      return;
    }
    ValueMap at = values_;
    at[target_] = x;
    auto residual = relation_residual(relation_, at);
    if (!residual || !residual_holds(*residual)) return;
    for (double c : scan_.candidates)
      if (std::fabs(x - c) <= 1e-6 * std::max(std::fabs(c), 1.0)) return;
    scan_.candidates.push_back(x);
    scan_.errors.push_back(min_ignoring_nan(refined_error, bound));
  }

 private:
  // One step of the thread's work budget; false once it has run out.
  bool spend() {
    if (scan_.out_of_work) return false;
    if (count_work_step_ok()) return true;
    scan_.out_of_work = true;
    return false;
  }

  // F.form when it is stable, else the first stable variant.
  const Formula* stable_form(const RelationForm& form) const {
    if (expr_is_stable(form.form, values_)) return &form.form;
    for (const Formula& w : form.variants)
      if (expr_is_stable(w, values_)) return &w;
    return nullptr;
  }

  // An exact zero from `source`: whether it may stand as the value (else evidence is noted).
  // A zero from an unstable formula with log1p in it may be a tiny value lost to rounding.
  bool exact_zero_may_stand(const RelationForm& form, const Formula& source) {
    if (!expr_is_stable(source, values_) && expr_has_log1p(source)) {
      const Formula* stable = stable_form(form);
      if (!stable) {
        scan_.unreliable = true;
        return false;
      }
      if (sign_ == SignRule::Positive) {
        auto m = expr_log10_magnitude(*stable, values_);
        if (m && *m < -307)
          scan_.out_of_range = *m;
        else
          scan_.unreliable = true;
        return false;
      }
    }
    auto m = expr_log10_magnitude(source, values_);
    if (sign_ == SignRule::Positive && m && *m < -307) {
      scan_.out_of_range = *m;
      return false;
    }
    return true;
  }

  // No formula of the form gives a finite value: an estimate of its magnitude may still say
  // that the value lies beyond the doubles' range.
  void no_finite_value(const RelationForm& form) {
    const bool beyond = !expr_divides_by_zero(form.form, values_);
    const Formula* stable = stable_form(form);
    if (!stable) {
      if (expr_has_log1p(form.form)) scan_.unreliable = true;
      else scan_.beyond_range |= beyond;
      return;
    }
    auto m = expr_log10_magnitude(*stable, values_);
    if (!m || !(*m > 307)) {
      scan_.beyond_range |= beyond;
      return;
    }
    auto s = expr_sign(*stable, values_);
    if (!s)
      scan_.unreliable = true;
    else if (breaks_sign(sign_, *s))
      scan_.impossible = std::make_pair(*s, *m);
    else
      scan_.out_of_range = *m;
  }

  const Relation& relation_;
  const std::string& target_;
  const ValueMap& values_;
  SignRule sign_;
  Scan scan_;
};

}  // namespace

Expected<RelationSolution, RelationFailure> solve_relation(const Relation& relation,
                                                           const std::string& target,
                                                           const ValueMap& values) {
  SignRule target_sign = SignRule::Any;
  for (const RelationSymbol& s : relation.symbols) {
    auto it = values.find(s.name);
    if (it != values.end() && breaks_sign(s.sign, it->second)) {  // a NaN passes
      Failure f = failure(FailureKind::SignViolated, s.name);
      f.value = it->second;
      return unexpected(std::move(f));
    }
  }
  for (const RelationSymbol& s : relation.symbols) {
    if (s.name == target) {
      target_sign = s.sign;
      break;
    }
  }

  auto forms = relation.forms.find(target);
  if (forms == relation.forms.end() || forms->second.empty())
    return unexpected(failure(FailureKind::NoRealValue, target));

  FormScanner scanner(relation, target, values, target_sign);
  for (const RelationForm& form : forms->second) {
    scanner.read(form);
    if (scanner.scan().out_of_work) break;
  }
  Scan& scan = scanner.scan();
  // A partial scan may have missed a second value: no answer is better than a wrong one.
  if (scan.out_of_work) return unexpected(failure(FailureKind::Unreliable, target));

  // One value found while another form could not be computed: that form may hold a second.
  if (scan.candidates.size() == 1 && scan.beyond_range) return unexpected(failure(FailureKind::BeyondRange, target));
  if (scan.candidates.size() == 1) {
    double x = scan.candidates[0], e = scan.errors[0];
    if (std::isfinite(e) && e >= std::fabs(x)) {
      if (target_sign == SignRule::Positive) {
        Failure f = failure(FailureKind::Inadmissible, target);
        f.values = {0.0};
        return unexpected(std::move(f));
      }
      return RelationSolution{0.0, e};
    }
    return RelationSolution{x, e};
  }
  if (scan.candidates.size() > 1) {
    Failure f = failure(FailureKind::Several, target);
    f.values = scan.candidates;
    return unexpected(std::move(f));
  }
  if (scan.out_of_range) {
    Failure f = failure(FailureKind::OutOfRange, target);
    f.magnitude = *scan.out_of_range;
    return unexpected(std::move(f));
  }
  if (scan.impossible) {
    Failure f = failure(FailureKind::ImpossibleMagnitude, target);
    f.sign = scan.impossible->first;
    f.magnitude = scan.impossible->second;
    return unexpected(std::move(f));
  }
  if (scan.unreliable) return unexpected(failure(FailureKind::Unreliable, target));
  if (scan.beyond_range) return unexpected(failure(FailureKind::BeyondRange, target));
  if (!scan.rejected.empty()) {
    Failure f = failure(FailureKind::Inadmissible, target);
    f.values = scan.rejected;
    return unexpected(std::move(f));
  }
  return unexpected(failure(FailureKind::NoRealValue, target));
}

// ---- [SECTION] Failure sentences --------------------------------------------------------

std::string symbol_phrase(const RelationSymbol& symbol) {
  return symbol.desc.empty() ? underscores_to_spaces(symbol.kind) : symbol.desc;
}

std::string quantity_text(double v, std::string_view unit) {
  std::string out = num_format_g(v, 4);
  if (!unit.empty()) {
    out += ' ';
    out += unit;
  }
  return out;
}

namespace {

// floor(m) as a whole number, from the double itself: a magnitude may lie beyond any
// integer type.
std::string whole_decade(double m) {
  double f = std::floor(m);
  if (!std::isfinite(f)) return num_repr(f);
  char buf[400];
  auto written = std::to_chars(buf, buf + sizeof buf, f + 0.0, std::chars_format::fixed, 0);
  return std::string(buf, written.ptr);
}

std::string sign_words(SignRule sign) {
  switch (sign) {
    case SignRule::Nonnegative: return "zero or more";
    case SignRule::Positive: return "greater than zero";
    case SignRule::Any: break;
  }
  return "valid";
}

}  // namespace

std::string out_of_range_sentence(std::string_view named, double magnitude, std::string_view unit_suffix) {
  std::string out = "with these inputs, " + std::string(named) + " comes out at about 1e" + whole_decade(magnitude) +
                    std::string(unit_suffix);
  if (magnitude < 0)
    return out + ", smaller than the smallest number this program can represent (about 1e-308): it is effectively zero";
  return out + ", larger than the largest number this program can represent (about 1e308)";
}

namespace {

constexpr std::string_view kCannotAllHold = "These inputs cannot all hold at once: check each value and its unit.";

}  // namespace

std::string relation_failure_message(const std::vector<RelationSymbol>& symbols, const Pack& pack,
                                     const RelationFailure& failure, const ShownTexts& shown) {
  const RelationSymbol* symbol = nullptr;
  for (const RelationSymbol& s : symbols)
    if (s.name == failure.symbol) symbol = &s;
  if (!symbol) return std::string();

  std::string phrase = symbol_phrase(*symbol);
  std::string unit;
  if (const Kind* kind = pack.find_kind(symbol->kind); kind && !is_no_unit(kind->unit)) unit = kind->unit;
  std::string unit_suffix = unit.empty() ? std::string() : " " + unit;
  std::string named = phrase + " (" + symbol->name + ")";
  std::string words = sign_words(symbol->sign);

  switch (failure.kind) {
    case FailureKind::SignViolated: {
      auto it = shown.find(symbol->name);
      std::string given = it != shown.end() ? it->second : quantity_text(failure.value, unit);
      return named + " must be " + words + ", but it was given as " + given + ". Check this input.";
    }
    case FailureKind::Inadmissible:
      if (failure.values.empty()) return std::string();
      return "with these inputs, " + named + " would come out as " + quantity_text(failure.values.front(), unit) +
             ", which is impossible: it must be " + words + ". " + std::string(kCannotAllHold);
    case FailureKind::NoRealValue:
      return "with these inputs, no real value of " + named +
             " satisfies the formula (it would need, for example, the square root or logarithm of a "
             "negative number, or a division by zero). " +
             std::string(kCannotAllHold);
    case FailureKind::Several: {
      std::string list;
      for (size_t i = 0; i < failure.values.size(); ++i) {
        if (i) list += ", ";
        list += quantity_text(failure.values[i], unit);
      }
      return "these inputs allow " + std::to_string(failure.values.size()) + " values of " + named + ": " + list +
             ". The formula alone cannot choose between them; use a capability or a condition that tells "
             "them apart.";
    }
    case FailureKind::OutOfRange:
      return out_of_range_sentence(named, failure.magnitude, unit_suffix) + ".";
    case FailureKind::BeyondRange:
      return "with these inputs, " + named + " cannot be computed: a step of its formula lies beyond the largest " +
             "number this program can represent (about 1e308). Check each value and its unit.";
    case FailureKind::Unreliable:
      return "with these inputs " + named +
             " cannot be computed reliably: nearly equal quantities cancel in the formula and no digit of the "
             "result survives in double precision. Check each value and its unit.";
    case FailureKind::ImpossibleMagnitude:
      return "with these inputs, " + named + " would come out at about " + (failure.sign < 0 ? "-" : "") + "1e" +
             whole_decade(failure.magnitude) + unit_suffix + ", which is impossible: it must be " + words + ". " +
             std::string(kCannotAllHold);
  }
  return std::string();
}

}  // namespace ov
