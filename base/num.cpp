// Python's float repr and '%g' over std::to_chars, which gives both the shortest round-trip
// digits and exactly rounded digits of a double.
#include "base/num.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ov {
namespace {

// The decimal digits of a positive finite double (no sign, no point, leading digit nonzero)
// and the decimal exponent of the leading digit.
struct Digits {
  std::string digits;
  int exp = 0;
};

// Splits to_chars' scientific text "d[.ddd]e[+-]XX" into digits and exponent.
Digits split_scientific(std::string_view sci) {
  Digits d;
  size_t epos = sci.find('e');
  for (char c : sci.substr(0, epos)) {
    if (c != '.') d.digits += c;
  }
  std::string_view etext = sci.substr(epos + 1);
  if (!etext.empty() && etext.front() == '+') etext.remove_prefix(1);
  std::from_chars(etext.data(), etext.data() + etext.size(), d.exp);
  return d;
}

Digits shortest_digits(double ax) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific);
  return split_scientific(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

// Exactly p significant digits, rounded from the exact binary value with ties to even.
Digits rounded_digits(double ax, int p) {
  std::vector<char> buf(static_cast<size_t>(p) + 32);
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), ax, std::chars_format::scientific, p - 1);
  return split_scientific(std::string_view(buf.data(), static_cast<size_t>(r.ptr - buf.data())));
}

void append_exponent(std::string& out, int exp) {
  out += 'e';
  out += exp < 0 ? '-' : '+';
  int a = exp < 0 ? -exp : exp;
  if (a < 10) out += '0';
  out += std::to_string(a);
}

void strip_trailing_zeros(std::string& s) {
  while (!s.empty() && s.back() == '0') s.pop_back();
}

// A double's exact decimal expansion never has more than 767 significant digits, so digits
// asked for beyond this are zeros, which '%g' removes anyway: working with at most this many
// keeps a huge precision from costing memory without changing the text.
constexpr int kMaxExactDigits = 800;

}  // namespace

std::string num_repr(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  std::string out = std::signbit(x) ? "-" : "";
  if (x == 0.0) return out + "0.0";

  Digits d = shortest_digits(std::fabs(x));
  const int n = static_cast<int>(d.digits.size());
  const int e = d.exp;
  if (e >= -4 && e <= 15) {
    if (e < 0) {
      out += "0.";
      out.append(static_cast<size_t>(-e - 1), '0');
      out += d.digits;
    } else if (n > e + 1) {
      out.append(d.digits, 0, static_cast<size_t>(e + 1));
      out += '.';
      out.append(d.digits, static_cast<size_t>(e + 1));
    } else {
      out += d.digits;
      out.append(static_cast<size_t>(e + 1 - n), '0');
      out += ".0";
    }
    return out;
  }
  out += d.digits[0];
  if (n > 1) {
    out += '.';
    out.append(d.digits, 1);
  }
  append_exponent(out, e);
  return out;
}

std::string num_format_g(double x, unsigned n) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  std::string out = std::signbit(x) ? "-" : "";
  if (x == 0.0) return out + "0";

  // p decides the layout; only the digits themselves are bounded.
  const long long p = n == 0 ? 1 : static_cast<long long>(n);
  const int work = p > kMaxExactDigits ? kMaxExactDigits : static_cast<int>(p);
  Digits d = rounded_digits(std::fabs(x), work);
  const int e = d.exp;
  if (e < -4 || e >= p) {
    out += d.digits[0];
    std::string rest = d.digits.substr(1);
    strip_trailing_zeros(rest);
    if (!rest.empty()) {
      out += '.';
      out += rest;
    }
    append_exponent(out, e);
    return out;
  }
  if (e < 0) {
    std::string digits = d.digits;
    strip_trailing_zeros(digits);
    out += "0.";
    out.append(static_cast<size_t>(-e - 1), '0');
    out += digits;
    return out;
  }
  // 0 <= e < p: the integer part needs e+1 digits, which work >= e+1 always provides
  // (e <= 308 < kMaxExactDigits).
  out.append(d.digits, 0, static_cast<size_t>(e + 1));
  std::string rest = d.digits.substr(static_cast<size_t>(e + 1));
  strip_trailing_zeros(rest);
  if (!rest.empty()) {
    out += '.';
    out += rest;
  }
  return out;
}

std::string answer_number_text(double v) {
  if (v == 0.0) return std::signbit(v) ? "-0.0" : "0.0";
  if (!std::isfinite(v)) return num_repr(v);
  // A whole number below 2^53 is its own shortest text, positional below 1e16: "12.0".
  if (std::fabs(v) < 0x1p53 && v == std::trunc(v)) {
    char whole[32];
    char* end = std::to_chars(whole, whole + sizeof whole, static_cast<int64_t>(v)).ptr;
    *end++ = '.';
    *end++ = '0';
    return std::string(whole, end);
  }
  // Where the shortest text is positional with a fraction it is already the answer's text
  // (positional from 1e-5 up to 1e16): most coordinates and measures are written in one pass.
  if (std::fabs(v) >= 1e-5 && std::fabs(v) < 1e16) {
    char shortest[64];
    const char* const end = std::to_chars(shortest, shortest + sizeof shortest, v).ptr;
    const std::string_view text(shortest, static_cast<size_t>(end - shortest));
    if (text.find('e') == std::string_view::npos && text.find('.') != std::string_view::npos) return std::string(text);
  }
  // Shortest round-trip digits in scientific form, "[-]d[.ddd]e[+-]XX", laid out in a buffer:
  // every answer number passes here, and the text fits the string's own storage.
  char sci[64];
  const char* const end = std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific).ptr;
  const char* p = sci;
  char out[64];
  size_t k = 0;
  if (*p == '-') out[k++] = *p++;
  char digits[24];
  int n = 0;
  for (; *p != 'e'; p++)
    if (*p != '.') digits[n++] = *p;
  p++;  // past the 'e'
  if (*p == '+') p++;
  int exp = 0;
  std::from_chars(p, end, exp);

  auto put = [&](const char* from, int count) {
    for (int i = 0; i < count; i++) out[k++] = from[i];
  };
  auto put_zeros = [&](int count) {
    for (int i = 0; i < count; i++) out[k++] = '0';
  };
  if (exp >= -5 && exp <= 15) {
    if (exp < 0) {
      put("0.", 2);
      put_zeros(-exp - 1);
      put(digits, n);
    } else if (n > exp + 1) {
      put(digits, exp + 1);
      out[k++] = '.';
      put(digits + exp + 1, n - exp - 1);
    } else {
      put(digits, n);
      put_zeros(exp + 1 - n);
      put(".0", 2);
    }
    return std::string(out, k);
  }
  out[k++] = digits[0];
  if (n > 1) {
    out[k++] = '.';
    put(digits + 1, n - 1);
  }
  out[k++] = 'e';
  out[k++] = exp < 0 ? '-' : '+';
  k = static_cast<size_t>(std::to_chars(out + k, out + sizeof out, exp < 0 ? -exp : exp).ptr - out);
  return std::string(out, k);
}

}  // namespace ov
