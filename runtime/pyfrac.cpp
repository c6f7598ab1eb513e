// Fraction literals read from text (Fraction(str) and the expression reader's numbers),
// round(x, ndigits) for numbers, and round-half-even of a rational to an integer.
#include "runtime/pyfrac.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "base/decimal.h"
#include "base/text.h"
#include "runtime/pystr.h"

namespace ov {

namespace {

constexpr int64_t MAX_DECIMAL_SCALE = 100000;
constexpr int64_t MAX_ROUND_DIGITS = 10000;
constexpr std::string_view DECIMAL_EXPONENT_LIMIT = "a decimal exponent beyond 100000";
constexpr std::string_view ROUND_DIGITS_LIMIT = "round to beyond 10000 digits";
constexpr std::string_view INVALID_FRACTION = "Invalid literal for Fraction: ";

// The white space around a Fraction's text is Python's: str.isspace(), which is the Unicode
// White_Space set and also U+001C to U+001F (the information separators, white space by their
// bidirectional class), not the runtime's strip() set.
bool is_unicode_space(char32_t c) { return is_white_space(c) || (c >= 0x1C && c <= 0x1F); }

// The text without Python white space at either end. Walks forward only: the end is found as
// the end of the last character that is not white space.
std::string_view strip_unicode_space(std::string_view s) {
  size_t begin = 0;
  while (begin < s.size()) {
    size_t next = begin;
    if (!is_unicode_space(utf8_next(s, next))) break;
    begin = next;
  }
  size_t end = begin;
  for (size_t pos = begin; pos < s.size();)
    if (!is_unicode_space(utf8_next(s, pos))) end = pos;
  return s.substr(begin, end - begin);
}

bool all_digits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

mpz_class digits_value(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == '0') ++i;
  if (i == s.size()) return 0;
  return mpz_class(std::string(s.substr(i)), 10);
}

mpz_class pow10(uint64_t k) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, k);
  return p;
}

}  // namespace

Expected<Rational, PyError> pyfrac_parse(std::string_view text) {
  auto invalid = [&] { return unexpected(py_value_error(std::string(INVALID_FRACTION) + py_str_repr(text))); };
  std::string_view t = strip_unicode_space(text);
  bool negative = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    negative = t[0] == '-';
    t.remove_prefix(1);
  }
  Rational result;
  if (size_t slash = t.find('/'); slash != std::string_view::npos) {
    std::string_view n = t.substr(0, slash), d = t.substr(slash + 1);
    if (n.empty() || d.empty() || !all_digits(n) || !all_digits(d)) return invalid();
    mpz_class den = digits_value(d);
    if (sgn(den) == 0) return unexpected(py_zero_division());
    result = rational_make(digits_value(n), den);
  } else {
    size_t epos = t.find_first_of("eE");
    std::string_view mant = t.substr(0, epos);
    int64_t exponent = 0;
    if (epos != std::string_view::npos) {
      std::string_view e = t.substr(epos + 1);
      bool eneg = false;
      if (!e.empty() && (e[0] == '+' || e[0] == '-')) {
        eneg = e[0] == '-';
        e.remove_prefix(1);
      }
      if (e.empty() || !all_digits(e)) return invalid();
      // Read as a signed 64-bit number; overflow is a bad literal.
      unsigned __int128 acc = 0;
      for (char c : e) {
        acc = acc * 10 + static_cast<unsigned>(c - '0');
        if (acc > static_cast<unsigned __int128>(INT64_MAX) + 1) return invalid();
      }
      if (!eneg && acc > static_cast<unsigned __int128>(INT64_MAX)) return invalid();
      exponent = eneg ? static_cast<int64_t>(-static_cast<__int128>(acc)) : static_cast<int64_t>(acc);
    }
    size_t dot = mant.find('.');
    std::string_view ipart = mant.substr(0, dot);
    std::string_view fpart = dot == std::string_view::npos ? std::string_view() : mant.substr(dot + 1);
    if (ipart.empty() && fpart.empty()) return invalid();
    if (!all_digits(ipart) || !all_digits(fpart)) return invalid();
    __int128 scale = static_cast<__int128>(exponent) - static_cast<__int128>(fpart.size());
    if (scale > MAX_DECIMAL_SCALE || scale < -MAX_DECIMAL_SCALE)
      return unexpected(py_unsupported(DECIMAL_EXPONENT_LIMIT));
    mpz_class d = digits_value(std::string(ipart) + std::string(fpart));
    if (scale >= 0)
      result = Rational(mpz_class(d * pow10(static_cast<uint64_t>(scale))));
    else
      result = rational_make(d, pow10(static_cast<uint64_t>(-scale)));
  }
  if (negative) result = -result;
  return result;
}

mpz_class rational_round_half_even(const Rational& x) {
  mpz_class f = rational_floor(x);
  Rational r = x - Rational(f);
  // Compare r with 1/2 exactly: 2 * num(r) against den(r).
  int c = cmp(mpz_class(r.get_num() * 2), r.get_den());
  if (c > 0 || (c == 0 && mpz_odd_p(f.get_mpz_t()))) f += 1;
  return f;
}

PyResult py_round(const PyValue& v, int64_t ndigits) {
  if (v.is_int() || v.is_bigint()) return v;
  if (v.is_fraction()) {
    if (ndigits > MAX_ROUND_DIGITS || ndigits < -MAX_ROUND_DIGITS)
      return unexpected(py_unsupported(ROUND_DIGITS_LIMIT));
    mpz_class p = pow10(static_cast<uint64_t>(ndigits < 0 ? -ndigits : ndigits));
    const Rational& x = v.fraction();
    if (ndigits >= 0) return py_fraction_from(rational_make(rational_round_half_even(x * Rational(p)), p));
    return py_fraction_from(Rational(mpz_class(rational_round_half_even(x / Rational(p)) * p)));
  }
  auto d = py_as_f64(v);
  if (!d) return unexpected(std::move(d).error());
  double x = *d;
  if (!std::isfinite(x)) return py_float(x);
  if (ndigits >= 0) {
    // Every double's decimal expansion ends within 1074 fractional digits.
    if (ndigits > 1100) return py_float(x);
    int n = static_cast<int>(ndigits);
    int len = std::snprintf(nullptr, 0, "%.*f", n, x);
    std::string buf(static_cast<size_t>(len) + 1, '\0');
    std::snprintf(buf.data(), buf.size(), "%.*f", n, x);
    return py_float(number_text_to_double(buf.c_str()));
  }
  // Past 10^308 the power is not a finite double: everything rounds to a signed zero.
  if (ndigits < -308) return py_float(std::copysign(0.0, x));
  double p = std::pow(10.0, static_cast<double>(-ndigits));
  double z = std::nearbyint(x / p) * p;
  if (std::isinf(z)) return unexpected(py_overflow());
  return py_float(z);
}

}  // namespace ov
