// Units and quantities: reading unit texts ("km/h", "kg*m/s^2", "m²", "degC") into an SI
// factor, an offset and exact exponents over the eight base dimensions; cutting a supplied
// quantity ("3.5 km") into its number and unit text; exact rational exponents ("1/2").
//
// Also home to the few Unicode text helpers that the engine's readers share (white space,
// UTF-8 walking, decimal reading), so that every reader trims and splits alike.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/expected.h"
#include "engine/lib.h"

namespace ov {

// An exact rational exponent, always in lowest terms with a positive denominator, so two
// exponents are equal exactly when both fields are equal.
struct Exponent {
  int64_t num = 0;
  int64_t den = 1;

  friend bool operator==(const Exponent&, const Exponent&) = default;
};

// Exponents of mass, length, time, current, temperature, amount of substance, luminous
// intensity and angle, in that order everywhere.
inline constexpr size_t kDimensionCount = 8;
using Dimensions = std::array<Exponent, kDimensionCount>;

struct Unit {
  Dimensions dim{};
  double factor = 1.0;  // the value in SI units of one of this unit
  double offset = 0.0;  // added after scaling (273.15 for Celsius), else 0
};

// One row of the built-in vocabulary.
struct UnitEntry {
  std::array<int, kDimensionCount> dim{};
  double factor = 1.0;
  bool prefixable = false;
};

// The unit text as a Unit, or one of the messages "empty or oversized unit", "not a unit: "
// + the text as given, "unknown unit: " + word, "an offset unit cannot be combined with
// another unit", "an offset unit cannot be raised to a power", "unbalanced parenthesis".
Expected<Unit, std::string> units_parse(std::string_view text);

// The vocabulary row of an exact symbol ("m", "kg", "Pa"); prefixes are not tried here.
std::optional<UnitEntry> unit_lookup(std::string_view symbol);

// "0", " 1 / 2 ", "2/-4", "1.25", "-0.5" as exact rationals; none on anything else or on
// 64-bit overflow.
std::optional<Exponent> parse_rational(std::string_view text);

// A supplied quantity as (number, unit text). A number alone takes `kind_unit`; a text is
// a leading decimal number and the rest, trimmed, as the unit text ("3 m", "3m", "1e3 m");
// none for a JSON value or a text that does not begin with a number.
std::optional<std::pair<double, std::string>> split_quantity(const InputValue& value,
                                                              std::string_view kind_unit);

// ---- Text helpers shared by the engine's readers ---------------------------------------

// Unicode White_Space.
bool is_white_space(char32_t c);
// Unicode Alphabetic.
bool is_alphabetic(char32_t c);
// Unicode numeric (general categories Nd, Nl, No).
bool is_numeric(char32_t c);

// Decodes the code point at `pos` and advances `pos` past it. A malformed byte decodes as
// U+FFFD and advances by one byte, so every text can be walked.
char32_t next_code_point(std::string_view s, size_t& pos);
void append_utf8(std::string& out, char32_t c);
// The number of code points.
size_t code_point_count(std::string_view s);

// The text without White_Space at either end.
std::string_view trim_white_space(std::string_view s);

// The nearest double to a decimal text already known to be digits with at most one '.',
// at least one digit and an optional exponent (an optional sign in front). Overflow gives
// an infinity and underflow a zero, both signed.
double decimal_to_double(std::string_view text);

// Whether `text` equals `lower` (ASCII lower case) with ASCII letters compared case-blind.
bool equals_ascii_lowercase(std::string_view text, std::string_view lower);

// A whole text as a decimal double: an optional '+' or '-', then digits with at most one '.'
// and at least one digit, optionally 'e' or 'E', an optional sign and at least one digit; or
// one of the words inf, infinity and nan in any letter case. Nothing before or after.
std::optional<double> read_decimal_double(std::string_view text);

}  // namespace ov
