// Decimal texts read as doubles: the exact decimal-to-double conversion and the whole-text
// grammars built on it.
#pragma once

#include <optional>
#include <string_view>

namespace ov {

// The nearest double to a decimal text already known to be digits with at most one '.',
// at least one digit and an optional exponent (an optional sign in front). Overflow gives
// an infinity and underflow a zero, both signed.
double decimal_to_double(std::string_view text);

// A whole text as a decimal double: an optional '+' or '-', then digits with at most one '.'
// and at least one digit, optionally 'e' or 'E', an optional sign and at least one digit; or
// one of the words inf, infinity and nan in any letter case ("-nan" is a positive NaN, so
// every reader answers alike). Nothing before or after.
std::optional<double> read_decimal_double(std::string_view text);

// A number text as a double, the one reading of every number text the program carries (JSON
// numbers, the answers' and the figures' texts): what std::from_chars reads, a leading '+'
// allowed, the whole text or NaN. Out of the doubles' range it reads as strtod and float()
// do: the signed infinity it overflows to, or the zero or subnormal it underflows to. A
// caller for whom an infinity is no number says so itself.
double number_text_to_double(std::string_view text);

// Python's float() of a text: trimmed of White_Space, then read_decimal_double's grammar with
// '_' allowed only between two digits; correctly rounded.
std::optional<double> parse_float_text(std::string_view text);

}  // namespace ov
