// format(value, spec): Python's format mini-language for the runtime's values,
// with the runtime's own rules where it departs from Python (the float rules accept any text).
// The text-level layer (spec parser, integer/float/fraction formatting) needs no PyValue and
// is usable on its own; py_format binds it to values.
#pragma once

#ifndef OV_INSIDE_RUNTIME
#error "runtime/internal/ is the runtime layer's own: include the layer's public headers"
#endif

#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/expected.h"

namespace ov {

// The parsed format spec; an empty one parses to all defaults.
struct FormatSpec {
  char32_t fill = U' ';
  char align = 0;  // '<', '>', '=', '^', or 0 for none
  char sign = '-';  // '-', '+', ' '
  bool alternate = false;
  bool zero = false;
  uint64_t width = 0;  // code points, at most kMaxFormatWidth
  char grouping = 0;  // ',', '_', or 0
  std::optional<uint64_t> precision;
  std::string type;  // zero or one code point, UTF-8
};

inline constexpr uint64_t kMaxFormatWidth = 1048576;
// Largest precision the fixed, exponent and percent forms accept, and the largest digit count
// of the general form. Above them a float format is refused with Value "precision too big":
// a typed spec must not be able to ask for gigabytes of digits.
inline constexpr uint64_t kMaxFixedPrecision = 65535;
inline constexpr uint64_t kMaxGeneralPrecision = 65536;
inline constexpr const char* kPrecisionTooBig = "precision too big";

std::optional<FormatSpec> parse_format_spec(std::string_view spec);

// Outcome of format_int: the text, a Value error message, or "this type is not an integer
// presentation" (the caller then formats the value as a double).
struct IntFormat {
  enum class Kind { Text, ValueError, NotIntPresentation };
  Kind kind = Kind::Text;
  std::string text;
};

IntFormat format_int(int64_t n, std::string_view spec);
IntFormat format_int(const mpz_class& n, std::string_view spec);

// Text, or a Value error message (only the precision bound).
Expected<std::string, std::string> format_float(double x, std::string_view spec);

// Fixed-point with p digits after the point, exact and half-even from the binary value.
std::string format_fixed(double x, unsigned p, bool commas);
// d.ddde+XX with p digits after the point.
std::string format_exponent(double x, unsigned p);
std::string insert_commas(std::string_view number);
std::string pad_to_width(const FormatSpec& spec, std::string_view sign, std::string_view prefix,
                         std::string_view body, char default_align);

// The exact fixed-point form of a Fraction: N when the whole spec is '.', an optional '+',
// one to sixteen digits and 'f'; nullopt otherwise.
std::optional<uint64_t> fraction_fixed_digits(std::string_view spec);
// q rounded half-even to n digits after the point; Value message past kMaxFixedPrecision.
Expected<std::string, std::string> format_fraction_fixed(const mpq_class& q, uint64_t n);

// The message of a decimal integer conversion past 4300 digits through a format spec.
extern const char* const kIntFormatDigitsMessage;

}  // namespace ov

namespace ov {

class PyValue;
struct PyError;

// format(value, spec): the text, or the value's error (Value for the integer rules and the
// precision bound, Overflow for a big int past the double range on the float rules,
// Unsupported for a non-empty spec on a kind without format rules).
Expected<std::string, PyError> py_format(const PyValue& value, std::string_view spec);

}  // namespace ov
