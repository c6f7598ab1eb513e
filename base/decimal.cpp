// Decimal texts read as doubles (see decimal.h).
#include "base/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/text.h"

namespace ov {

double decimal_to_double(std::string_view text) {
  std::string_view t = text;
  bool negative = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    negative = t[0] == '-';
    t.remove_prefix(1);
  }
  double v = 0.0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Out of range means the nearest double is zero or an infinity; which one follows from
    // the decimal exponent of the leading nonzero digit.
    long exp10 = 0;
    size_t e = t.find_first_of("eE");
    std::string_view mant = t.substr(0, e);
    if (e != std::string_view::npos) {
      std::string_view ex = t.substr(e + 1);
      bool eneg = !ex.empty() && ex[0] == '-';
      if (!ex.empty() && (ex[0] == '+' || ex[0] == '-')) ex.remove_prefix(1);
      for (char c : ex) {
        exp10 = exp10 * 10 + (c - '0');
        if (exp10 > 100000000) break;  // far beyond either end of the double range
      }
      if (eneg) exp10 = -exp10;
    }
    size_t point = mant.find('.');
    std::string_view int_part = mant.substr(0, point);
    size_t first = mant.find_first_of("123456789");
    long lead;
    if (first == std::string_view::npos) {
      lead = -1000000000;  // all zeros: cannot overflow
    } else if (point == std::string_view::npos || first < point) {
      lead = static_cast<long>(int_part.size() - first) - 1;
    } else {
      lead = -static_cast<long>(first - point);
    }
    v = (lead + exp10 > 0) ? HUGE_VAL : 0.0;
  }
  return negative ? -v : v;
}

std::optional<double> read_decimal_double(std::string_view text) {
  std::string_view t = text;
  bool negative = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    negative = t[0] == '-';
    t.remove_prefix(1);
  }
  auto equals_word = [&](std::string_view word) { return equals_ascii_lowercase(t, word); };
  if (equals_word("inf") || equals_word("infinity")) return negative ? -HUGE_VAL : HUGE_VAL;
  if (equals_word("nan")) return std::nan("");  // positive, whatever the sign
  size_t i = 0;
  size_t mantissa_digits = 0;
  auto digit = [&](size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
  while (digit(i)) ++i, ++mantissa_digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (digit(i)) ++i, ++mantissa_digits;
  }
  if (mantissa_digits == 0) return std::nullopt;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (!digit(i)) return std::nullopt;
    while (digit(i)) ++i;
  }
  if (i != t.size()) return std::nullopt;
  double v = decimal_to_double(t);
  return negative ? -v : v;
}

double number_text_to_double(std::string_view text) {
  const char* b = text.data();
  const char* e = b + text.size();
  if (b != e && *b == '+') {
    ++b;
    if (b != e && (*b == '-' || *b == '+')) return std::nan("");  // from_chars would take "+-1"
  }
  double v = 0.0;
  const auto r = std::from_chars(b, e, v);
  if (b == e || r.ptr != e) return std::nan("");
  // from_chars leaves v untouched on range errors; strtod gives the signed infinity or the
  // underflowed value.
  if (r.ec == std::errc::result_out_of_range) return std::strtod(std::string(text).c_str(), nullptr);
  if (r.ec != std::errc()) return std::nan("");
  return v;
}

std::optional<double> parse_float_text(std::string_view text) {
  std::string_view t = trim_white_space(text);
  auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  std::string plain;
  plain.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '_') {
      plain += t[i];
    } else if (i == 0 || i + 1 == t.size() || !is_digit(t[i - 1]) || !is_digit(t[i + 1])) {
      return std::nullopt;
    }
  }
  // What is left must be the one decimal grammar, sign and words included.
  return read_decimal_double(plain);
}

}  // namespace ov
