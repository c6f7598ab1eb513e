/*
 * Formats runtime numbers as text by Python's format-spec rules, in two layers. The lower layer
 * works on plain C++ numbers: a spec is parsed into fields, integers and floats get their digits
 * by separate routes, and one padding routine joins sign, prefix and digits to the width. The
 * upper layer, py_format, picks the route from a value's tag and turns the lower layer's error
 * strings into Python errors. An integer whose spec is not an integer presentation is formatted
 * again as a double. Nothing here keeps state between calls.
 */
#include "runtime/internal/pyfmt.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <iterator>
#include <vector>

#include "base/num.h"
#include "base/text.h"
#include "runtime/py.h"
#include "runtime/pystr.h"

namespace ov {

// The limit applies to decimal text only: hex, octal and binary digits of a big integer are
// produced at any length.
const char* const kIntFormatDigitsMessage =
    "Exceeds the limit (4300 digits) for integer string conversion; use"
    "                          "
    "sys.set_int_max_str_digits() to increase the limit";

namespace {

bool is_align(char32_t c) { return c == U'<' || c == U'>' || c == U'=' || c == U'^'; }
// ASCII digits only, so another script's digits end a width or precision.
bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Appends a decimal digit to v; false on 64-bit overflow.
bool push_digit(uint64_t& v, unsigned d) {
  // Tests before multiplying, since unsigned overflow would wrap silently. With v =
  // 1844674407370955161, d = 5 still fits and gives UINT64_MAX, while d = 6 is refused.
  if (v > (UINT64_MAX - d) / 10) return false;
  v = v * 10 + d;
  return true;
}

// '.', an optional '+', then only decimal digits (at least one, no 64-bit overflow).
std::optional<uint64_t> dot_precision(std::string_view p) {
  // The size test makes p[1] readable below.
  if (p.size() < 2 || p[0] != '.') return std::nullopt;
  size_t i = 1;
  if (p[i] == '+') ++i;
  if (i == p.size()) return std::nullopt;
  uint64_t v = 0;
  for (; i < p.size(); ++i) {
    if (p[i] < '0' || p[i] > '9') return std::nullopt;
    if (!push_digit(v, static_cast<unsigned>(p[i] - '0'))) return std::nullopt;
  }
  return v;
}

// Separator before every digit that has a positive multiple of `group` digits to its right.
std::string group_digits(std::string_view digits, char sep, size_t group) {
  std::string out;
  out.reserve(digits.size() + digits.size() / group);
  for (size_t i = 0; i < digits.size(); ++i) {
    // Counts this digit and those after it. For 1234567 in threes, right is 6 at '2' and 3 at '5',
    // giving 1,234,567. The i > 0 test keeps 123456 from starting with a separator.
    size_t right = digits.size() - i;
    if (i > 0 && right % group == 0) out.push_back(sep);
    out.push_back(digits[i]);
  }
  return out;
}

// Digits of an unsigned 64-bit magnitude in base 2, 8, 10 or 16.
std::string u64_digits(uint64_t m, unsigned base, bool upper) {
  // The longest result is 64 binary digits, so to_chars cannot run out of room and its error code
  // is not read.
  char buf[72];
  auto r = std::to_chars(buf, buf + sizeof buf, m, static_cast<int>(base));
  std::string s(buf, r.ptr);
  if (upper) std::transform(s.begin(), s.end(), s.begin(), [](char c) { return c >= 'a' && c <= 'f' ? char(c - 32) : c; });
  return s;
}

// Shared integer rules over sign and magnitude; `big` is null when the magnitude fits in `small`.
IntFormat format_int_impl(bool negative, uint64_t small, const mpz_class* big, std::string_view spec_text) {
  IntFormat out;
  auto parsed = parse_format_spec(spec_text);
  // A spec that does not parse is reported like a float type such as 'f': the caller then tries
  // the float rules, which have the last word on it.
  if (!parsed) return {IntFormat::Kind::NotIntPresentation, {}};
  const FormatSpec& spec = *parsed;
  const std::string& t = spec.type;
  char type = t.empty() ? 'd' : t[0];
  // The type is kept as UTF-8, so the size test also turns away a single non-ASCII character.
  if (t.size() > 1 || std::string_view("dnboxXc").find(type) == std::string_view::npos)
    return {IntFormat::Kind::NotIntPresentation, {}};

  if (type == 'c') {
    // A set big means the value is out of range; small is then 0 and must not be read as the code
    // point. Surrogates are refused because UTF-8 cannot encode them.
    bool ok = !negative && (big == nullptr) && small <= 0x10FFFF && !(small >= 0xD800 && small <= 0xDFFF);
    if (!ok) return {IntFormat::Kind::ValueError, "%c arg not in range(0x110000)"};
    std::string body;
    append_utf8(body, static_cast<char32_t>(small));
    return {IntFormat::Kind::Text, pad_to_width(spec, "", "", body, '<')};
  }
  if (spec.precision) return {IntFormat::Kind::ValueError, "Precision not allowed in integer format specifier"};
  bool decimal = type == 'd' || type == 'n';
  if (spec.grouping == ',' && !decimal)
    return {IntFormat::Kind::ValueError, std::string("Cannot specify ',' with '") + type + "'."};

  unsigned base = decimal ? 10 : type == 'b' ? 2 : type == 'o' ? 8 : 16;
  std::string digits;
  if (big == nullptr) {
    digits = u64_digits(small, base, type == 'X');
  } else {
    size_t bits = mpz_sizeinbase(big->get_mpz_t(), 2);
    // Rejects hopeless sizes before the costly conversion. 10^4300 has 14285 bits, so up to 14284
    // bits always fit in 4300 digits and more than 14288 never do. The few sizes between are
    // converted and their digits counted below.
    if (decimal && bits > 14284) {
      if (bits > 14288) return {IntFormat::Kind::ValueError, kIntFormatDigitsMessage};
    }
    digits = big->get_str(static_cast<int>(base));
    if (!digits.empty() && digits[0] == '-') digits.erase(0, 1);
    if (decimal && digits.size() > 4300) return {IntFormat::Kind::ValueError, kIntFormatDigitsMessage};
    if (type == 'X')
      std::transform(digits.begin(), digits.end(), digits.begin(), [](char c) { return c >= 'a' && c <= 'f' ? char(c - 32) : c; });
  }
  // Decimal digits go in threes, the other bases in fours: 65536 under "#_x" becomes 0x1_0000.
  // Grouping comes before the prefix is joined, so the prefix is not counted.
  if (spec.grouping) digits = group_digits(digits, spec.grouping, decimal ? 3 : 4);
  std::string sign = negative ? "-" : spec.sign == '+' ? "+" : spec.sign == ' ' ? " " : "";
  std::string prefix;
  if (spec.alternate && !decimal) prefix = std::string("0") + type;
  return {IntFormat::Kind::Text, pad_to_width(spec, sign, prefix, digits, '>')};
}

// Python's '%.{p}g' (0 counts as 1). For the precisions specs ask for in practice one
// to_chars call into a stack buffer gives it (to_chars' general form is C's '%g': exact,
// ties to even, trailing zeros removed); num_format_g serves the rest and the non-finite
// values (to_chars writes "-nan" for a negative NaN).
std::string general_text(double x, uint64_t p) {
  if (p <= 64 && std::isfinite(x)) {
    // 64 significant digits plus a sign, a point, and either leading zeros (at most "0.000") or an
    // exponent stay well under 128 bytes.
    char buf[128];
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, static_cast<int>(p == 0 ? 1 : p));
    return std::string(buf, r.ptr);
  }
  return num_format_g(x, static_cast<unsigned>(p));
}

// Reads the precision bound for one float rule.
bool precision_ok(uint64_t p, bool general) {
  return p <= (general ? kMaxGeneralPrecision : kMaxFixedPrecision);
}

// Handles the specs that need no padding: an optional '+', an optional ',', a precision and a
// type, in that order. "+,.2f" on 1234.5 splits into p = ".2" and t = "f", and gives +1,234.50.
Expected<std::string, std::string> format_float_direct(double x, std::string_view s) {
  bool plus = false, commas = false;
  if (!s.empty() && s[0] == '+') {
    plus = true;
    s.remove_prefix(1);
    if (!s.empty() && s[0] == ',') {
      commas = true;
      s.remove_prefix(1);
    }
  } else if (!s.empty() && s[0] == ',') {
    commas = true;
    s.remove_prefix(1);
  }
  size_t k = 0;
  // The first letter or '%' starts the type; everything before it is taken as the precision text.
  while (k < s.size()) {
    char c = s[k];
    if (c == '%' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) break;
    ++k;
  }
  std::string_view p = s.substr(0, k), t = s.substr(k);
  std::optional<uint64_t> prec = dot_precision(p);
  std::string text;
  if (t.empty() || (t.size() == 1 && (t[0] == 'g' || t[0] == 'G'))) {
    // prec is empty both when no precision was written and when dot_precision refused it; either
    // way the default is 12 significant digits without a type and 6 with one.
    uint64_t n = prec.value_or(t.empty() ? 12 : 6);
    if (!precision_ok(n, true)) return unexpected(std::string(kPrecisionTooBig));
    text = general_text(x, n);
    if (commas) text = insert_commas(text);
  } else if (t.size() == 1 && (t[0] == 'f' || t[0] == 'F' || t[0] == '%')) {
    uint64_t n = prec.value_or(6);
    if (!precision_ok(n, false)) return unexpected(std::string(kPrecisionTooBig));
    // The value is scaled first and rounded after, so 0.125 under ".1%" gives 12.5%.
    if (t[0] == '%') {
      text = format_fixed(x * 100.0, static_cast<unsigned>(n), commas);
      text.push_back('%');
    } else {
      text = format_fixed(x, static_cast<unsigned>(n), commas);
    }
  } else if (t.size() == 1 && (t[0] == 'e' || t[0] == 'E')) {
    uint64_t n = prec.value_or(6);
    if (!precision_ok(n, false)) return unexpected(std::string(kPrecisionTooBig));
    text = format_exponent(x, static_cast<unsigned>(n));
  } else {
    text = num_repr(x);
  }
  // Looks at the text rather than at x, so a negative zero, printed with its '-', does not get a
  // '+' as well.
  if (plus && (text.empty() || text[0] != '-')) text.insert(text.begin(), '+');
  return text;
}

}  // namespace

// Reads the fields in a fixed order, each optional, with i only moving forward; nullopt means the
// text is not a spec. "*^+12,.3f" gives fill '*', align '^', sign '+', width 12, grouping ',',
// precision 3 and type "f".
std::optional<FormatSpec> parse_format_spec(std::string_view text) {
  // Specs are short: decode into a stack buffer, and only a long one onto the heap.
  char32_t small[64];
  std::vector<char32_t> large;
  char32_t* cps = small;
  // A text has no more code points than bytes, so sizing by bytes is enough for either buffer.
  if (text.size() > std::size(small)) {
    large.resize(text.size());
    cps = large.data();
  }
  size_t n = 0;
  for (size_t k = 0; k < text.size();) cps[n++] = utf8_next(text, k);
  FormatSpec spec;
  size_t i = 0;
  bool align_written = false;
  // The two-character form is tried first so that an alignment character can itself be the fill:
  // "<<5" fills with '<' and aligns left.
  if (n >= 2 && is_align(cps[1])) {
    spec.fill = cps[0];
    spec.align = static_cast<char>(cps[1]);
    align_written = true;
    i = 2;
  } else if (n >= 1 && is_align(cps[0])) {
    spec.align = static_cast<char>(cps[0]);
    align_written = true;
    i = 1;
  }
  if (i < n && (cps[i] == U'+' || cps[i] == U'-' || cps[i] == U' ')) spec.sign = static_cast<char>(cps[i++]);
  if (i < n && cps[i] == U'z') ++i;
  if (i < n && cps[i] == U'#') spec.alternate = true, ++i;
  if (i < n && cps[i] == U'0') spec.zero = true, ++i;
  uint64_t width = 0;
  while (i < n && is_digit(cps[i])) {
    if (!push_digit(width, static_cast<unsigned>(cps[i] - U'0'))) return std::nullopt;
    ++i;
  }
  // pad_to_width allocates in proportion to the width, so this bound also limits its memory.
  if (width > kMaxFormatWidth) return std::nullopt;
  spec.width = width;
  if (i < n && (cps[i] == U',' || cps[i] == U'_')) spec.grouping = static_cast<char>(cps[i++]);
  if (i < n && cps[i] == U'.') {
    ++i;
    if (i == n || !is_digit(cps[i])) return std::nullopt;
    uint64_t p = 0;
    while (i < n && is_digit(cps[i])) {
      if (!push_digit(p, static_cast<unsigned>(cps[i] - U'0'))) return std::nullopt;
      ++i;
    }
    spec.precision = p;
  }
  // At most one code point may be left, the type. i never passes n, so the subtraction cannot
  // wrap.
  if (n - i > 1) return std::nullopt;
  if (i < n) append_utf8(spec.type, cps[i]);
  // A leading 0 means zeros between sign and digits, unless an alignment was written. -42 under
  // "05d" gives -0042.
  if (spec.zero && !align_written) {
    spec.fill = U'0';
    spec.align = '=';
  }
  return spec;
}

IntFormat format_int(int64_t n, std::string_view spec) {
  bool neg = n < 0;
  // Negates in unsigned arithmetic: -n would overflow for INT64_MIN, whose magnitude 2^63 fits in
  // uint64_t.
  uint64_t m = neg ? uint64_t(0) - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  return format_int_impl(neg, m, nullptr, spec);
}

IntFormat format_int(const mpz_class& n, std::string_view spec) {
  // Values in the 64-bit range must take the other overload, since format_int_impl treats a
  // non-null big as too large for a character code.
  if (mpz_fits_slong_p(n.get_mpz_t())) return format_int(static_cast<int64_t>(n.get_si()), spec);
  mpz_class mag = abs(n);
  return format_int_impl(sgn(n) < 0, 0, &mag, spec);
}

// Groups only the run of digits after an optional '-', so decimals and exponents stay as they are:
// -1234567.891 becomes -1,234,567.891, and "inf" is unchanged. A leading '+' would stop the
// grouping, which is why format_float_direct adds it afterwards.
std::string insert_commas(std::string_view s) {
  std::string out;
  size_t i = 0;
  if (!s.empty() && s[0] == '-') {
    out.push_back('-');
    i = 1;
  }
  size_t j = i;
  while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
  out += group_digits(s.substr(i, j - i), ',', 3);
  out += s.substr(j);
  return out;
}

// p is not checked here; callers must bound it first, because it sets the buffer size and is cast
// to int.
std::string format_fixed(double x, unsigned p, bool commas) {
  if (!std::isfinite(x)) return num_format_g(x, 6);
  // 309 integer digits at most, the point, the sign and p decimals.
  std::string buf(static_cast<size_t>(p) + 320, '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::fixed, static_cast<int>(p));
  buf.resize(static_cast<size_t>(r.ptr - buf.data()));
  return commas ? insert_commas(buf) : buf;
}

std::string format_exponent(double x, unsigned p) {
  if (!std::isfinite(x)) return num_format_g(x, 6);
  // Besides the p decimals there are at most eight characters: sign, first digit, point, 'e',
  // exponent sign and three exponent digits.
  std::string buf(static_cast<size_t>(p) + 16, '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), x, std::chars_format::scientific, static_cast<int>(p));
  buf.resize(static_cast<size_t>(r.ptr - buf.data()));
  return buf;
}

// Width is measured in code points, not bytes, and a sign counts as one. default_align applies
// only when the spec has no alignment; text already wide enough is never cut.
std::string pad_to_width(const FormatSpec& spec, std::string_view sign, std::string_view prefix,
                         std::string_view body, char default_align) {
  uint64_t len = utf8_length(body) + utf8_length(prefix) + (sign.empty() ? 0 : 1);
  std::string out;
  if (len >= spec.width) {
    out.reserve(sign.size() + prefix.size() + body.size());
    out.append(sign).append(prefix).append(body);
    return out;
  }
  uint64_t pad = spec.width - len;
  std::string fill;
  append_utf8(fill, spec.fill);
  auto add_fill = [&](uint64_t count) {
    for (uint64_t k = 0; k < count; ++k) out += fill;
  };
  // The fill may take several bytes in UTF-8, so the padding is multiplied by its encoded size.
  out.reserve(sign.size() + prefix.size() + body.size() + pad * fill.size());
  switch (spec.align ? spec.align : default_align) {
    case '<':
      out.append(sign).append(prefix).append(body);
      add_fill(pad);
      break;
    // Fill goes after the prefix: 255 under "#010x" gives 0x000000ff.
    case '=':
      out.append(sign).append(prefix);
      add_fill(pad);
      out.append(body);
      break;
    case '^':
      // An odd count leaves the extra fill on the right: 3 splits into 1 and 2.
      add_fill(pad / 2);
      out.append(sign).append(prefix).append(body);
      add_fill(pad - pad / 2);
      break;
    default:
      add_fill(pad);
      out.append(sign).append(prefix).append(body);
      break;
  }
  return out;
}

// A spec that begins with '.', '%' or a letter other than 'z', and whose second character is
// not an alignment, has no fill, alignment, sign, width or '#': it always takes the direct
// path, whether it parses or not ('.12g', 'f', '.2%'), so it need not be parsed.
namespace {
// s must not be empty; format_float deals with that case first. The second character matters
// because "e<10" means fill 'e', not type 'e'.
bool direct_only(std::string_view s) {
  char c = s[0];
  bool starts = c == '.' || c == '%' || (c >= 'a' && c < 'z') || (c >= 'A' && c <= 'Z');
  return starts && (s.size() == 1 || !is_align(static_cast<unsigned char>(s[1])));
}
}  // namespace

// Width, alignment and the space sign are unknown to format_float_direct, so a spec with one of
// them is rebuilt without it, formatted, then padded here. "*>+10,.2f" on 1234.5 passes on
// "+,.2f", gets +1,234.50 and pads it to *+1,234.50.
Expected<std::string, std::string> format_float(double x, std::string_view spec_text) {
  if (spec_text.empty()) return num_repr(x);
  if (direct_only(spec_text)) return format_float_direct(x, spec_text);
  auto parsed = parse_format_spec(spec_text);
  if (parsed && (parsed->width != 0 || parsed->align != 0 || parsed->sign == ' ')) {
    const FormatSpec& spec = *parsed;
    std::string inner;
    if (spec.sign == '+') inner.push_back('+');
    if (spec.grouping) inner.push_back(spec.grouping);
    if (spec.precision) {
      inner.push_back('.');
      inner += std::to_string(*spec.precision);
    }
    inner += spec.type;
    std::string text;
    // Without this case a bare width such as "10" would reach the direct path's default and be
    // rounded to 12 significant digits.
    if (inner.empty()) {
      text = num_repr(x);
    } else {
      auto direct = format_float_direct(x, inner);
      if (!direct) return direct;
      text = std::move(*direct);
    }
    // The sign is split off so that '=' can put the fill after it. Both views point into text,
    // which must stay unchanged until the padding is done.
    std::string_view sv(text), sign;
    if (!sv.empty() && (sv[0] == '-' || sv[0] == '+')) {
      sign = sv.substr(0, 1);
      sv.remove_prefix(1);
    } else if (spec.sign == ' ') {
      sign = " ";
    }
    return pad_to_width(spec, sign, "", sv, '>');
  }
  return format_float_direct(x, spec_text);
}

// Recognizes only ".Nf" (or ".+Nf"), the form a Fraction can be given exactly; nullopt sends the
// caller to the double route. Sixteen digits at most keep v from overflowing.
std::optional<uint64_t> fraction_fixed_digits(std::string_view s) {
  if (s.size() < 3 || s[0] != '.' || s.back() != 'f') return std::nullopt;
  std::string_view mid = s.substr(1, s.size() - 2);
  if (!mid.empty() && mid[0] == '+') mid.remove_prefix(1);
  if (mid.empty() || mid.size() > 16) return std::nullopt;
  uint64_t v = 0;
  for (char c : mid) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<unsigned>(c - '0');
  }
  return v;
}

// Works in integers throughout, so no digit passes through a double. For -1/8 with n = 2, -100/8
// floors to -13 with remainder 4; twice that equals 8, a tie, and -13 is odd, so it becomes -12
// and prints as -0.12.
Expected<std::string, std::string> format_fraction_fixed(const mpq_class& q, uint64_t n) {
  if (n > kMaxFixedPrecision) return unexpected(std::string(kPrecisionTooBig));
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(n));
  // Round q * 10^n half to even: floor, then look at twice the remainder against the denominator.
  mpz_class num = q.get_num() * scale;
  const mpz_class& den = q.get_den();
  mpz_class fl, rem;
  mpz_fdiv_qr(fl.get_mpz_t(), rem.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
  int c = cmp(mpz_class(rem * 2), den);
  if (c > 0 || (c == 0 && mpz_odd_p(fl.get_mpz_t()))) fl += 1;
  // A negative value that rounds to zero keeps its sign: -1/1000 with two decimals is -0.00.
  bool negative = sgn(fl) < 0 || (sgn(fl) == 0 && sgn(q) < 0);
  std::string digits = mpz_class(abs(fl)).get_str();
  // Pads to n + 1 digits so that one is always left before the point.
  if (digits.size() < n + 1) digits.insert(0, n + 1 - digits.size(), '0');
  std::string out = negative ? "-" : "";
  out.append(digits, 0, digits.size() - n);
  if (n > 0) {
    out.push_back('.');
    out.append(digits, digits.size() - n, n);
  }
  return out;
}

}  // namespace ov

// --- Bound to values -------------------------------------------------------------------------


namespace ov {

namespace {

Expected<std::string, PyError> float_text(double x, std::string_view spec) {
  auto r = format_float(x, spec);
  if (!r) return unexpected(py_value_error(r.error()));
  return std::move(*r);
}

// Finishes an integer's formatting. as_double is called only when the float rules are needed,
// because converting a big integer can fail and must not spoil a spec such as "x".
Expected<std::string, PyError> int_text(IntFormat r, const std::function<Expected<double, PyError>()>& as_double,
                                        std::string_view spec) {
  switch (r.kind) {
    case IntFormat::Kind::Text:
      return std::move(r.text);
    case IntFormat::Kind::ValueError:
      return unexpected(py_value_error(r.text));
    case IntFormat::Kind::NotIntPresentation:
      break;
  }
  auto d = as_double();
  if (!d) return unexpected(d.error());
  return float_text(*d, spec);
}

PyError no_format_rules(std::string_view spec) {
  return py_unsupported("format spec " + std::string(spec) + " for this value");
}

}  // namespace

Expected<std::string, PyError> py_format(const PyValue& v, std::string_view spec) {
  switch (v.tag()) {
    case PyTag::Bool:
      // Only an empty spec gives the words; with any other the bool goes on as an integer, so True
      // under "d" is 1.
      if (spec.empty()) return std::string(v.bool_value() ? "True" : "False");
      [[fallthrough]];
    case PyTag::Int: {
      int64_t n = v.int_value();
      return int_text(format_int(n, spec), [n]() -> Expected<double, PyError> { return static_cast<double>(n); }, spec);
    }
    case PyTag::BigInt: {
      const mpz_class& n = v.bigint();
      // Plain decimal forms skip the spec parser, and an error from bigint_to_decimal is returned
      // as it stands.
      if (spec.empty() || spec == "d") return bigint_to_decimal(n);
      if (spec == "," || spec == ",d") {
        auto dec = bigint_to_decimal(n);
        if (!dec) return dec;
        return insert_commas(*dec);
      }
      return int_text(format_int(n, spec), [&v]() { return py_as_f64(v); }, spec);
    }
    case PyTag::Float:
      return float_text(v.float_value(), spec);
    case PyTag::Complex: {
      if (spec.empty()) return py_str(v);
      PyComplex c = v.complex_value();
      auto re = float_text(c.re, spec);
      if (!re) return re;
      auto im = float_text(c.im, spec);
      if (!im) return im;
      std::string out = std::move(*re);
      // The imaginary text brings its own '-' when negative, so '+' is added only where no sign
      // leads: 1+2j under ".1f" is 1.0+2.0j.
      if (im->empty() || ((*im)[0] != '-' && (*im)[0] != '+')) out.push_back('+');
      out += *im;
      out.push_back('j');
      return out;
    }
    case PyTag::Fraction: {
      if (spec.empty()) return py_str(v);
      if (auto n = fraction_fixed_digits(spec)) {
        auto r = format_fraction_fixed(v.fraction(), *n);
        if (!r) return unexpected(py_value_error(r.error()));
        return std::move(*r);
      }
      // Other specs go through a double, so their digits are those of the nearest representable
      // value, not of the exact fraction.
      auto d = py_as_f64(v);
      if (!d) return unexpected(d.error());
      return float_text(*d, spec);
    }
    case PyTag::Str:
      if (spec.empty()) return v.str();
      // Strings accept only the empty spec; even a plain width is reported as unsupported.
      return unexpected(no_format_rules(spec));
    default:
      if (spec.empty()) return py_str(v);
      return unexpected(no_format_rules(spec));
  }
}

}  // namespace ov
