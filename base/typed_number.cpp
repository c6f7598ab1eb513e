// The one reading of a typed number (see typed_number.h).
#include "base/typed_number.h"

#include <charconv>
#include <cmath>
#include <string>

#include "base/decimal.h"
#include "base/text.h"
#include "base/typed_decimal.h"

namespace ov {

namespace {

bool digit_at(std::string_view s, size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; }

size_t digits_from(std::string_view s, size_t k) {
  size_t n = 0;
  while (digit_at(s, k + n)) ++n;
  return n;
}

// The byte length of a sign at `k` ("+", "-", U+2212), 0 when there is none.
size_t sign_length(std::string_view s, size_t k, bool& negative) {
  if (k < s.size() && (s[k] == '+' || s[k] == '-')) {
    negative = s[k] == '-';
    return 1;
  }
  if (s.substr(k, 3) == "\u2212") {
    negative = true;
    return 3;
  }
  return 0;
}

// The byte length of the White_Space character at `k`, 0 when there is none.
size_t white_space_length(std::string_view s, size_t k) {
  if (k >= s.size()) return 0;
  size_t next = k;
  return is_white_space(next_code_point(s, next)) ? next - k : 0;
}

size_t skip_white_space(std::string_view s, size_t k) {
  while (size_t n = white_space_length(s, k)) k += n;
  return k;
}

enum class Scan { Found, Absent, Fault };

// One signed decimal, as the ASCII text decimal_to_double reads ("-1000.5e3").
struct Decimal {
  std::string clean;
  bool integral = true;  // digits alone: no point, no exponent
};

// Digits from `k` on, a "_" taken only between two digits; the digits are appended to `clean`.
size_t read_digit_run(std::string_view s, size_t& k, std::string& clean, bool& underscore) {
  size_t n = 0;
  while (k < s.size()) {
    if (digit_at(s, k)) {
      clean += s[k++];
      ++n;
    } else if (s[k] == '_' && n > 0 && digit_at(s, k + 1)) {
      underscore = true;
      ++k;
    } else {
      break;
    }
  }
  return n;
}

// A signed decimal from `k` (sign, digits in groups or with "_", point, exponent); `k` is
// left past it when found.
Scan scan_decimal(std::string_view s, size_t& k, Decimal& d, NumberFault& fault) {
  size_t at = k;
  bool negative = false;
  at += sign_length(s, at, negative);
  if (negative) d.clean += '-';
  bool underscore = false;
  const bool leading_zero = at < s.size() && s[at] == '0';
  const size_t int_digits = read_digit_run(s, at, d.clean, underscore);
  // Thousands groups: after a first group of one to three digits, "," or one White_Space
  // character and exactly three digits, again and again with the same kind of separator.
  // No thousands start with a zero: "0,500" is a decimal comma.
  if (int_digits >= 1 && int_digits <= 3 && !underscore && !leading_zero) {
    char kind = 0;  // ',' or ' ' once the first separator is seen
    while (true) {
      const size_t sep = at < s.size() && s[at] == ',' ? 1 : white_space_length(s, at);
      if (sep == 0) break;
      const char this_kind = s[at] == ',' ? ',' : ' ';
      if (kind != 0 && this_kind != kind) break;
      const size_t group = at + sep;
      if (digits_from(s, group) != 3 || (group + 3 < s.size() && s[group + 3] == '_')) break;
      kind = this_kind;
      d.clean.append(s.substr(group, 3));
      at = group + 3;
    }
  }
  size_t frac_digits = 0;
  if (at < s.size() && s[at] == '.') {
    d.clean += '.';
    d.integral = false;
    ++at;
    frac_digits = read_digit_run(s, at, d.clean, underscore);
  }
  if (int_digits + frac_digits == 0) return Scan::Absent;
  if (at < s.size() && (s[at] == 'e' || s[at] == 'E')) {
    bool exp_negative = false;
    const size_t digits = at + 1 + sign_length(s, at + 1, exp_negative);
    if (digit_at(s, digits)) {
      d.clean += exp_negative ? "e-" : "e";
      d.integral = false;
      at = digits;
      read_digit_run(s, at, d.clean, underscore);
    }
  }
  // Right after a number, a "," and a digit that no group took ("1,5", "1.000,5") may be a
  // decimal comma or a list's: refused as such. ("1, 2" is a plain list, no number.)
  if (at < s.size() && s[at] == ',' && digit_at(s, at + 1)) {
    fault = NumberFault::LooseComma;
    return Scan::Fault;
  }
  k = at;
  return Scan::Found;
}

// One of the words inf, infinity and nan (any letter case, after an optional sign), ending
// the text or followed by White_Space.
Scan scan_word(std::string_view s, size_t& k, TypedNumber& out) {
  bool negative = false;
  const size_t at = k + sign_length(s, k, negative);
  for (std::string_view word : {"infinity", "inf", "nan"}) {
    const size_t end = at + word.size();
    if (end > s.size() || !equals_ascii_lowercase(s.substr(at, word.size()), word)) continue;
    if (end < s.size() && white_space_length(s, end) == 0) continue;
    out.value = word == "nan" ? std::nan("") : (negative ? -HUGE_VAL : HUGE_VAL);  // NaN: positive
    out.whole.reset();
    k = end;
    return Scan::Found;
  }
  return Scan::Absent;
}

// The exact value of a decimal read, unless its exponent lies far beyond the doubles' ("1e99999"
// is a power of ten of 330,000 bits, and its fraction "1e99999/1e99998" no value to work out
// for the 10 it stands for): none then, and the number is worked in doubles.
std::optional<Rational> exact_decimal(const Decimal& d) {
  const size_t e = d.clean.find('e');
  if (e != std::string::npos) {
    size_t first = e + 1 + (d.clean[e + 1] == '-');
    while (first + 1 < d.clean.size() && d.clean[first] == '0') ++first;
    if (d.clean.size() - first > 4) return std::nullopt;
  }
  return decimal_text_value(d.clean);
}

// A decimal, or a fraction of two, from `k` (white space may stand around the "/"): its exact
// value where exact_decimal gives one, and its double (numerator over denominator when there
// is no exact value); `fraction` says which it is. A zero denominator is a fault.
Scan scan_ratio(std::string_view s, size_t& k, Decimal& left, std::optional<Rational>& exact, double& value,
                bool& fraction, NumberFault& fault) {
  size_t at = k;
  if (const Scan r = scan_decimal(s, at, left, fault); r != Scan::Found) return r;
  fraction = false;
  size_t slash = skip_white_space(s, at);
  if (slash < s.size() && s[slash] == '/') {
    Decimal right;
    size_t end = skip_white_space(s, slash + 1);
    const Scan r = scan_decimal(s, end, right, fault);
    if (r == Scan::Fault) return r;
    if (r == Scan::Found) {
      const double denominator = decimal_to_double(right.clean);
      std::optional<Rational> p = exact_decimal(left), q = exact_decimal(right);
      if (denominator == 0.0 || (q && sgn(*q) == 0)) {  // negative zero included
        fault = NumberFault::NotANumber;
        return Scan::Fault;
      }
      fraction = true;
      exact.reset();
      if (p && q) exact = *p / *q;
      // A zero keeps the sign its division gives ("-0/5" is -0.0).
      value = exact && sgn(*exact) != 0 ? rational_to_f64(*exact) : decimal_to_double(left.clean) / denominator;
      k = end;
      return Scan::Found;
    }
  }
  value = decimal_to_double(left.clean);
  k = at;
  return Scan::Found;
}

// The byte length of a root's mark at `k`: "√", or "sqrt" (any letter case) with its "(",
// white space between them allowed; 0 when none stands there. `bracket` says whether the
// mark opened a "(".
size_t root_mark_length(std::string_view s, size_t k, bool& bracket) {
  if (s.substr(k, 3) == "\u221a") {
    bracket = k + 3 < s.size() && s[k + 3] == '(';
    return bracket ? 4 : 3;
  }
  if (k + 4 <= s.size() && equals_ascii_lowercase(s.substr(k, 4), "sqrt")) {
    const size_t open = skip_white_space(s, k + 4);
    bracket = true;
    return open < s.size() && s[open] == '(' ? open + 1 - k : 0;
  }
  return 0;
}

// A square root from `k` (see typed_number.h): the sign, the mark and the unsigned number or
// fraction under it. The value is the root of the exact radicand rounded once.
Scan scan_root(std::string_view s, size_t& k, TypedNumber& out, NumberFault& fault) {
  bool negative = false;
  size_t at = k + sign_length(s, k, negative);
  bool bracket = false;
  const size_t mark = root_mark_length(s, at, bracket);
  if (mark == 0) return Scan::Absent;
  at += mark;
  if (bracket) at = skip_white_space(s, at);
  // Unsigned: the root of a negative number is none, and a sign under the mark says nothing.
  if (!(digit_at(s, at) || (at < s.size() && s[at] == '.'))) return Scan::Absent;
  Decimal left;
  std::optional<Rational> radicand;
  double under = 0.0;
  bool fraction = false;
  if (bracket) {
    if (const Scan r = scan_ratio(s, at, left, radicand, under, fraction, fault); r != Scan::Found) return r;
    if (!fraction) radicand = exact_decimal(left);
    at = skip_white_space(s, at);
    if (at >= s.size() || s[at] != ')') return Scan::Absent;
    ++at;
  } else {
    if (const Scan r = scan_decimal(s, at, left, fault); r != Scan::Found) return r;
    radicand = exact_decimal(left);
    under = decimal_to_double(left.clean);
  }
  if ((radicand && sgn(*radicand) < 0) || under < 0) return Scan::Absent;  // "√(1/-2)"
  if (radicand) {
    out.value = rational_sqrt_to_f64(*radicand);
    out.exact = negative ? Rational(-*radicand) : *radicand;
  } else {
    out.value = std::sqrt(under);
    out.exact.reset();
  }
  if (negative) out.value = -out.value;
  out.form = NumberForm::Root;
  out.whole.reset();
  k = at;
  return Scan::Found;
}

// A typed number from `k`: a word, a root, a fraction or a decimal; `k` is left past it when
// found.
Scan scan_number(std::string_view s, size_t& k, TypedNumber& out, NumberFault& fault) {
  if (scan_word(s, k, out) == Scan::Found) {
    out.form = NumberForm::Word;
    out.exact.reset();
    return Scan::Found;
  }
  if (const Scan r = scan_root(s, k, out, fault); r != Scan::Absent) return r;
  Decimal left;
  size_t at = k;
  bool fraction = false;
  if (const Scan r = scan_ratio(s, at, left, out.exact, out.value, fraction, fault); r != Scan::Found) return r;
  out.whole.reset();
  if (fraction) {
    out.form = NumberForm::Fraction;
    k = at;
    return Scan::Found;
  }
  out.form = NumberForm::Decimal;
  out.exact.reset();
  if (left.integral) {
    int64_t n = 0;
    const char* first = left.clean.data();
    const char* last = first + left.clean.size();
    if (auto [end, ec] = std::from_chars(first, last, n); ec == std::errc() && end == last) out.whole = n;
  }
  k = at;
  return Scan::Found;
}

}  // namespace

Expected<TypedNumber, NumberFault> read_typed_number(std::string_view text) {
  const std::string_view t = trim_white_space(text);
  TypedNumber out;
  NumberFault fault = NumberFault::NotANumber;
  size_t k = 0;
  const Scan r = scan_number(t, k, out, fault);
  if (r == Scan::Fault) return unexpected(fault);
  if (r == Scan::Absent || k != t.size()) return unexpected(NumberFault::NotANumber);
  return out;
}

Expected<TypedQuantity, NumberFault> read_typed_quantity(std::string_view text) {
  const size_t begin = skip_white_space(text, 0);
  TypedQuantity out;
  NumberFault fault = NumberFault::NotANumber;
  size_t k = begin;
  const Scan r = scan_number(text, k, out.number, fault);
  if (r == Scan::Fault) return unexpected(fault);
  if (r == Scan::Absent) return unexpected(NumberFault::NotANumber);
  out.number_text = text.substr(begin, k - begin);
  out.unit = trim_white_space(text.substr(k));
  return out;
}

std::optional<Rational> rational_value(const TypedNumber& number) {
  if (!number.exact) return std::nullopt;
  if (number.form != NumberForm::Root) return number.exact;
  const Rational k = abs(*number.exact);
  if (!mpz_perfect_square_p(k.get_num_mpz_t()) || !mpz_perfect_square_p(k.get_den_mpz_t())) return std::nullopt;
  mpz_class num, den;
  mpz_sqrt(num.get_mpz_t(), k.get_num_mpz_t());
  mpz_sqrt(den.get_mpz_t(), k.get_den_mpz_t());
  return rational_make(sgn(*number.exact) < 0 ? mpz_class(-num) : num, den);
}

bool written_beyond_its_double(const TypedNumber& number) {
  if (!number.exact || !std::isfinite(number.value) || number.value == 0.0) return false;
  const std::optional<Rational> value = rational_value(number);
  if (!value) return true;  // an irrational root
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, number.value, std::chars_format::scientific).ptr;
  return decimal_text_value(std::string_view(buf, static_cast<size_t>(end - buf))) != *value;
}

std::string exact_number_text(const Rational& value, bool root) {
  if (!root) return value.get_str();
  const Rational k = abs(value);
  return (sgn(value) < 0 ? "-\u221a" : "\u221a") + (rational_is_integer(k) ? k.get_str() : "(" + k.get_str() + ")");
}

std::string_view number_fault_hint(NumberFault fault) {
  switch (fault) {
    case NumberFault::NotANumber: return {};
    case NumberFault::LooseComma:
      return "write a decimal point as '.' (1.5), and a ',' only between groups of three digits (1,500)";
  }
  return {};
}

}  // namespace ov
