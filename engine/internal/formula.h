// Formula trees: the engine's numeric expressions (the pack's output closed forms, condition
// differences, check equations and relations), read from JSON and evaluated over a map of
// symbol values in complex double arithmetic; the complex and real routines the evaluation
// needs; and the analyses that judge a computed value (error bound, stability, magnitude,
// sign). Unrelated to the runtime's symbolic Expr: no simplification, printing or calculus.
//
// Numeric trouble (division by zero, overflow) is not an error here: it gives infinities and
// NaNs for the callers to judge. Errors are texts, for malformed trees and missing symbols.
#pragma once

#ifndef OV_INSIDE_ENGINE
#error "engine/internal/ is the engine layer's own: include the layer's public headers"
#endif

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/expected.h"
#include "base/json.h"
#include "engine/formula_tree.h"

namespace ov {

// Symbol name (exact text) -> value, usually the request's inputs in SI.
using ValueMap = std::unordered_map<std::string, double>;

struct Cx {
  double re = 0.0;
  double im = 0.0;
};

// A value with a bound on the absolute rounding error of (re, im).
struct Bounded {
  double re = 0.0;
  double im = 0.0;
  double err = 0.0;
};

// ---- Reading -----------------------------------------------------------------------------

Expected<Formula, std::string> expr_from_json(const Json& v);
// A JSON array of formulas ("bad list" otherwise); the first element's error is returned.
Expected<std::vector<Formula>, std::string> formula_list(const Json& v);

// ---- Evaluation --------------------------------------------------------------------------

Expected<Cx, std::string> expr_eval(const Formula& f, const ValueMap& values);
// Whether an error of expr_eval says that the value is not real (an atan of a complex value,
// a LambertW off its real domain): a property of the values, where every other error is one
// of the tree.
bool expr_error_is_not_real(std::string_view error);
Expected<double, std::string> lambert_w(double x, bool lower);

// The engine's own real routine (math_log1p lives with the other double routines).
double hypot(double x, double y);  // musl's algorithm: exact squares, one rounding in the sum

Cx cx_exp(Cx z);
Cx cx_log(Cx z);
Cx cx_pow(Cx base, Cx exponent);
Cx cx_sin(Cx z);
Cx cx_cos(Cx z);
Cx cx_asin(Cx z);
Cx cx_acos(Cx z);

// ---- Analyses ----------------------------------------------------------------------------

// The value of expr_eval with a first-order bound on its rounding error.
Expected<Bounded, std::string> expr_eval_bounded(const Formula& f, const ValueMap& values);
// Finite value and bound, and the bound at most half the value's modulus.
bool expr_bound_is_tight(const Formula& f, const ValueMap& values);
bool expr_is_stable(const Formula& f, const ValueMap& values);
// log10 of the value's modulus; none when it does not evaluate, is not finite or is zero.
std::optional<double> expr_log10_abs(const Formula& f, const ValueMap& values);
// A decimal logarithm of |value| that still works where the value itself overflows.
std::optional<double> expr_log10_magnitude(const Formula& f, const ValueMap& values);
// +1.0 or -1.0 when the sign can be trusted.
std::optional<double> expr_sign(const Formula& f, const ValueMap& values);
bool expr_has_log1p(const Formula& f);
// Whether the formula divides by zero at these values: a ratio over zero, or a negative power
// of a base that is exactly zero.
bool expr_divides_by_zero(const Formula& f, const ValueMap& values);

// ---- Wide range --------------------------------------------------------------------------
// expr_eval and expr_eval_bounded give way to these when a step of their own arithmetic left
// the normal doubles (an overflow, an underflow to zero, a subnormal value), so that a step
// beyond the doubles' range does not spoil a result within it.

// Watches one plain evaluation for such a step; nested watches each see their own, and an
// outer one sees the inner ones' too.
class RangeWatch {
 public:
  RangeWatch();
  ~RangeWatch();
  RangeWatch(const RangeWatch&) = delete;
  RangeWatch& operator=(const RangeWatch&) = delete;
  bool left_range() const;

 private:
  bool outer_;
};
// Notes a step whose value has a part that is not finite, or is subnormal.
void note_step(double re, double im);
// Notes a step off the normal doubles that its value may not show (a zero made of nonzero
// operands, an overflowing sum).
void note_left_range();

// The value and error bound of a real formula whose plain evaluation gave `plain` after a
// step that left the normal doubles, evaluated with an exponent of its own; none when the
// formula has a complex or unsupported step, or its value is not a normal double that keeps
// some digit within its error bound (an exact zero only in place of a plain value that is not
// finite).
std::optional<Bounded> expr_eval_wide(const Formula& f, const ValueMap& values, Cx plain);
// The relative residual of a relation (|sum of terms| and the sum of their bounds, each over
// the larger of the terms' sizes and the bounded terms' sizes) computed with an exponent of
// its own, for terms that overflow while their sum is in range; none for a complex or
// unsupported term.
std::optional<std::pair<double, double>> relative_residual_wide(const std::vector<Formula>& terms,
                                                                const std::vector<Formula>& bounded_terms,
                                                                const ValueMap& values);
// log10 of the formula's real value computed with an exponent of its own: defined where the
// value itself lies beyond the doubles' range.
std::optional<double> expr_log10_wide(const Formula& f, const ValueMap& values);
// The sum of the terms' values and of their error bounds with `symbol` set to x; none when a
// term is not a bounded, real, finite value.
std::optional<std::pair<double, double>> relation_residual_at(const std::vector<Formula>& terms,
                                                              const ValueMap& values,
                                                              const std::string& symbol, double x);

}  // namespace ov
