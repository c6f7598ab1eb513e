// The one reading of a number a person types into a field (a number, a whole number, a
// quantity before its unit, one entry of a list), so that every field reads a text alike.
//
// A typed number, after trimming White_Space at both ends:
//   - a sign: "+", "-" or the minus sign U+2212 (nothing between it and the digits);
//   - digits, "_" allowed between two digits; or digits in groups of three after a first
//     group of one to three that does not begin with 0, the groups separated by "," or by
//     one White_Space character ("1,000", "12,345.5", "1 000 000");
//   - an optional "." and digits (at least one digit in all), an optional exponent "e" or
//     "E" with an optional sign and digits;
//   - or, in place of the number, a fraction of two such numbers "3/2" (white space may stand
//     around the "/"; the right side is not zero), or one of the words inf, infinity and nan
//     in any letter case;
//   - or, after the sign, the square root of an unsigned number or fraction: "√" and the
//     number ("√18"), or "√" or "sqrt" (any letter case) and the number or fraction in
//     parentheses ("√(1/2)", "sqrt(18)"; white space may stand inside them). "√2/3" is no
//     number: whether the root is of the fraction or of its numerator, the text does not say.
// A "," before a digit that is not between groups of three ("1,5", "0,25", "0,500",
// "1.000,5", "1,0000") could be a decimal comma or a list: it is refused as such (NumberFault::LooseComma),
// never read as either. Lists split their entries first, so inside a typed list a "," always separates.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/expected.h"
#include "base/rational.h"

namespace ov {

enum class NumberFault {
  NotANumber,  // the text is no number
  LooseComma,  // a "," that does not separate groups of three digits
};

// How a number is written: a fraction's or a root's value is one that no decimal writes.
enum class NumberForm { Decimal, Fraction, Root, Word };

struct TypedNumber {
  // The value correctly rounded (a fraction or a root rounded once from its exact value);
  // overflow gives a signed infinity.
  double value = 0.0;
  // Digits alone (no point, exponent, fraction or word) within 64 bits: that integer exactly,
  // which a double could not hold beyond 2^53.
  std::optional<int64_t> whole;
  NumberForm form = NumberForm::Decimal;
  // A fraction's exact value; a root's radicand with the root's sign ("-√2": -2). None for a
  // decimal or a word, and for a fraction or a root whose parts are written with exponents
  // far beyond the doubles', whose value is then worked in doubles (and is no finite double).
  std::optional<Rational> exact;
};

// The whole text as one typed number.
Expected<TypedNumber, NumberFault> read_typed_number(std::string_view text);

// A quantity typed as a number and a unit ("3.5 km", "1,000 m", "3/2 h"): the number at the
// start (leading White_Space skipped), the number's text as typed and the rest, trimmed, as
// the unit text (empty when there is none). An exponent is taken only with its digits, so
// "1e m" is 1 with the unit "e m". NotANumber when the text does not begin with a number.
struct TypedQuantity {
  TypedNumber number;
  std::string_view number_text;
  std::string_view unit;
};
Expected<TypedQuantity, NumberFault> read_typed_quantity(std::string_view text);

// The rational value of a fraction, or of a root of a rational's square ("√(9/4)": 3/2); none
// for a root of any other rational, a decimal or a word.
std::optional<Rational> rational_value(const TypedNumber& number);

// Whether the number's value is not its double's shortest decimal's: a fraction or a root that
// no decimal of that double writes ("1/6", "√18"; not "1/2" or "√4", whose doubles are exact).
bool written_beyond_its_double(const TypedNumber& number);

// The text that reads back as `value` exactly: a rational as its integer or "p/q"; with `root`,
// the root of |value| with value's sign, "√k" or "√(p/q)" ("-√2" for -2).
std::string exact_number_text(const Rational& value, bool root);

// What a refusal adds after "is not a number" to say why: empty for NotANumber.
std::string_view number_fault_hint(NumberFault fault);

}  // namespace ov
