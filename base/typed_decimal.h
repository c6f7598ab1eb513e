// The decimals a request typed, in full, for the solve in progress on this thread, and the
// numbers it typed that no decimal writes: fractions ("1/6") and square roots ("√18").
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
//
// A fraction is its rational, and the double is that rational rounded once (typed_number.h):
// "1/6" stands for 1/6, not for 0.16666666666666666. A square root of a rational that is no
// rational's square ("√18", "sqrt(1/3)") stands for a value no fraction holds: the record keeps
// it as its square with the root's sign, for the exact routes that take it squared (a radius
// beside a distance), and names it for those that cannot take it at all.
#pragma once

#include <optional>
#include <string>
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

// Notes that the finite double `value` was read from the number text `text` (a number as any
// of the request's readers take it, typed_number.h: a decimal with signs, '_', ',' or
// White_Space between digit groups and an exponent, a fraction or a square root). Nothing is
// noted outside a scope, for a zero or a word. A decimal of 15 significant digits or fewer is
// its normal double's shortest decimal and changes no value read, and so does a fraction or
// a root of that value ("3/2", "√4"). A double typed as two different values
// ("0.10000000000000000001" and "0.10000000000000000002", "12" and "12.00000000000000000001",
// "1/3" and "0.3333333333333333") stands for no one value, nor does a subnormal double,
// whatever its text ("9.88e-322" and "9.9e-322" are one double, 9.8813e-322): from then on the
// solve reads every number as its double's exact value (the answer of the doubles; an answer
// on the values as typed no longer exists on them), but for the roots (typed_root).
void note_typed_decimal(std::string_view text, double value);

// The exact value the double x stands for where that is not its shortest decimal's: the
// decimal or the fraction it was typed as, or its binary value once the solve reads numbers
// so; nullopt otherwise (then the shortest decimal is the value, or x is no input, or x was
// typed as a root: see typed_root).
std::optional<Rational> typed_decimal(double x);

// A double typed as the square root of a rational that is no rational's square.
struct TypedRoot {
  Rational square;   // the rational under the root with the root's sign: -√2 is -2
  std::string text;  // the number as typed, trimmed, to name it
  // Whether the square is the value of every place the double stands in: false once the solve
  // reads numbers as their doubles, or when the root's parts lie beyond what is worked out
  // exactly. No exact value of the root exists then, and no exact route may take one.
  bool readable = true;
};

// The root x was typed as, in this solve or in none; nullopt when x was typed otherwise.
std::optional<TypedRoot> typed_root(double x);

// Whether typed_decimal or typed_root may give a value for any double (a fast test before the
// lookup).
bool any_typed_decimal();

// Whether x stands for another value than its shortest decimal's: typed_decimal or typed_root
// gives one.
bool typed_otherwise(double x);

// The exact value of a decimal text (the decimals of note_typed_decimal, sign from the text);
// nullopt for a fraction, a root, a word or a text with no digit.
std::optional<Rational> decimal_text_value(std::string_view text);

}  // namespace ov
