// The decimals a request typed, in full, for the solve in progress on this thread.
//
// A number is typed as a decimal and computed with as its nearest double. Where the decimal
// has 16 or more significant digits, the double's shortest text (what a Fraction of its repr
// reads) may be another value than the one typed: "67.237884521484375" is itself a double
// whose shortest text is "67.23788452148438", and "1000000000.2509765625" is one that a
// 17-digit text cannot hold. The exact routes of the solve then read each input double as the
// decimal it was typed as, every digit, so an exact degeneracy typed with many digits stays one.
// Doubles of 15 digits or fewer need no record: their shortest text is the typed value. Not so
// among the subnormals, which keep fewer digits the smaller they are ("9.88e-322" is a double
// whose shortest text is "9.9e-322"): a solve with such an input reads its numbers as their
// doubles, the values its arithmetic and its check compute with.
#pragma once

#include <optional>
#include <string_view>

#include "base/rational.h"

namespace ov {

// Opens the record of the thread's typed decimals for one solve and closes it (both empty it).
// Scopes do not nest: an inner one would drop the outer solve's record.
class TypedDecimalScope {
 public:
  TypedDecimalScope();
  ~TypedDecimalScope();
  TypedDecimalScope(const TypedDecimalScope&) = delete;
  TypedDecimalScope& operator=(const TypedDecimalScope&) = delete;
};

// Notes that the finite double `value` was read from the number text `text` (a decimal as any
// of the request's readers take it: signs, '_', ',' or White_Space between digit groups, an
// exponent). Nothing is noted outside a scope, for a zero, for a fraction ("3/2") or a word. A
// text of 15 significant digits or fewer is its normal double's shortest decimal and changes
// no value read. A double typed as two different decimals ("0.10000000000000000001" and
// "0.10000000000000000002", or "12" and "12.00000000000000000001") stands for no one decimal,
// nor does a subnormal double, whatever its text ("9.88e-322" and "9.9e-322" are one double,
// 9.8813e-322): from then on the solve reads every number as its double's exact value (the
// answer of the doubles; a decimal answer no longer exists on them).
void note_typed_decimal(std::string_view text, double value);

// The exact value the double x stands for where that is not its shortest decimal's: the
// decimal it was typed as, or its binary value once the solve reads numbers so; nullopt
// otherwise (then the shortest decimal is the value, or x is no input).
std::optional<Rational> typed_decimal(double x);

// Whether typed_decimal may give a value for any double (a fast test before the lookup).
bool any_typed_decimal();

// The exact value of a decimal text (the grammar of note_typed_decimal, sign from the text);
// nullopt for a fraction, a word or a text with no digit.
std::optional<Rational> decimal_text_value(std::string_view text);

}  // namespace ov
