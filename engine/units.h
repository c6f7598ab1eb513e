// Units and quantities: reading unit texts ("km/h", "kg*m/s^2", "m²", "degC") into an SI
// factor, an offset and exact exponents over the eight base dimensions; cutting a supplied
// quantity ("3.5 km") into its number and unit text; exact rational exponents ("1/2").
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/expected.h"
#include "base/typed_number.h"
#include "engine/records.h"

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
// a typed quantity (base/typed_number.h: "3 m", "3m", "1,000 m", "1e3 m"); the fault for a
// JSON value or a text that does not begin with a number.
Expected<std::pair<double, std::string>, NumberFault> split_quantity(const InputValue& value,
                                                                     std::string_view kind_unit);

}  // namespace ov
