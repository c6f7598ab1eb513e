// The relation solver: one quantity of a formula model's relation computed from the others.
// It does not rearrange equations: every relation carries closed forms for each quantity, and
// the solver evaluates them in complex double arithmetic, chooses among the real values,
// polishes the choice against the relation's residual and judges whether it can be trusted.
// When no single trustworthy real value exists it says why, as a `RelationFailure` that the
// formula-model path turns into an outcome and a sentence naming the quantity in words.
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
#include "engine/internal/formula.h"
#include "engine/pack.h"

namespace ov {

struct RelationSolution {
  double value = 0.0;  // the computed quantity, in SI
  double error = 0.0;  // an estimate of the absolute error of value; may be +inf
};

// Why no solution is given. `symbol` is the quantity it is about: the supplied one for
// SignViolated, the target otherwise.
struct RelationFailure {
  enum class Kind {
    SignViolated,         // value: the supplied or defaulted value that breaks its sign
    Inadmissible,         // values: every real value found breaks the target's sign
    NoRealValue,          // no form gives a real value
    Several,              // values: more than one different admissible value
    OutOfRange,           // magnitude: log10 of the size, beyond the doubles' range
    Unreliable,           // no digit of the value can be trusted (or the work ran out)
    ImpossibleMagnitude,  // sign, magnitude: beyond the range, with a forbidden sign
    BeyondRange,          // a form's arithmetic left the doubles' range with no size to name
  };

  Kind kind = Kind::NoRealValue;
  std::string symbol;
  double value = 0.0;
  std::vector<double> values;
  double magnitude = 0.0;
  double sign = 1.0;
};

// Symbol name -> how the user sees its value ("3 m", "default: sea level").
using ShownTexts = std::unordered_map<std::string, std::string>;

// `target` of `relation` from the SI values of every supplied or defaulted quantity.
// Each formula evaluation counts one step of the thread's work budget; when the budget runs
// out the scan stops with Unreliable rather than answer from a partial scan.
Expected<RelationSolution, RelationFailure> solve_relation(const Relation& relation,
                                                           const std::string& target,
                                                           const ValueMap& values);

// The relation's relative residual at `values` and the relative size of its rounding error;
// none when a term does not evaluate to a finite value. The relation holds when
// r <= 1e-9 or r <= 4 s.
std::optional<std::pair<double, double>> relation_residual(const Relation& relation, const ValueMap& values);
bool residual_holds(const std::pair<double, double>& residual);

// The sentence explaining a failure (no relation name, ends with a full stop); empty when the
// failure's symbol is not among `symbols`.
std::string relation_failure_message(const std::vector<RelationSymbol>& symbols, const Pack& pack,
                                     const RelationFailure& failure, const ShownTexts& shown);

// A quantity in words: its description, else its kind with blanks for "_".
std::string symbol_phrase(const RelationSymbol& symbol);

// v with 4 significant digits, then a space and the unit when there is one.
std::string quantity_text(double v, std::string_view unit);

// "with these inputs, {named} comes out at about 1e{m}{unit suffix}, " and why that is beyond
// the doubles' range, above it (m >= 0) or below it; without a closing full stop.
std::string out_of_range_sentence(std::string_view named, double magnitude, std::string_view unit_suffix);

}  // namespace ov
