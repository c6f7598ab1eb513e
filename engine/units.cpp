// Unit texts to SI: a fixed vocabulary, SI prefixes, exact rational exponents and a small
// recursive-descent parser over products, quotients and powers.
#include "engine/units.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <vector>

#include <unicode/uchar.h>

#include "base/fp.h"
#include "base/text.h"

namespace ov {

// ---- Exact exponents --------------------------------------------------------------------

namespace {

// Reduces n/d (d != 0) to lowest terms with a positive denominator; none when either part
// leaves the 64-bit range.
std::optional<Exponent> make_exponent(__int128 n, __int128 d) {
  // exp_add and exp_mul come here with products of positive denominators, but the parts read from
  // a text can still hold a zero, which has no meaning as a fraction.
  if (d == 0) return std::nullopt;
  // The sign moves to the numerator before reducing, so "2/-4" ends as -1/2. Negating in 128 bits
  // is exact even for a numerator of INT64_MIN.
  if (d < 0) {
    n = -n;
    d = -d;
  }
  __int128 a = n < 0 ? -n : n;
  __int128 b = d;
  // Euclid's algorithm leaves the greatest common divisor in a. A zero numerator leaves a = d, so
  // 0/7 reduces to 0/1 and matches a default Exponent.
  while (b != 0) {
    __int128 t = a % b;
    a = b;
    b = t;
  }
  if (a > 1) {
    n /= a;
    d /= a;
  }
  // The range is tested only after reducing, so large intermediate products are accepted when
  // their lowest terms fit in 64 bits.
  if (n > INT64_MAX || n < INT64_MIN || d > INT64_MAX) return std::nullopt;
  return Exponent{static_cast<int64_t>(n), static_cast<int64_t>(d)};
}

// Cross-multiplies: 1/2 and 1/3 with sign 1 give (3 + 2)/6 = 5/6, with sign -1 they give 1/6. Each
// product of two 64-bit parts stays within 2^126 in size, so the sum still fits in 128 bits.
std::optional<Exponent> exp_add(Exponent a, Exponent b, int sign) {
  __int128 n = static_cast<__int128>(a.num) * b.den + sign * static_cast<__int128>(b.num) * a.den;
  __int128 d = static_cast<__int128>(a.den) * b.den;
  return make_exponent(n, d);
}

std::optional<Exponent> exp_mul(Exponent a, Exponent b) {
  return make_exponent(static_cast<__int128>(a.num) * b.num, static_cast<__int128>(a.den) * b.den);
}

// An optional '+' or '-' and one or more ASCII digits, nothing else, within 64 bits.
std::optional<int64_t> read_int64(std::string_view s) {
  if (s.empty()) return std::nullopt;
  size_t i = 0;
  bool neg = false;
  if (s[0] == '+' || s[0] == '-') {
    neg = s[0] == '-';
    i = 1;
  }
  // A sign with no digits after it is no number.
  if (i == s.size()) return std::nullopt;
  unsigned __int128 mag = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    mag = mag * 10 + static_cast<unsigned>(s[i] - '0');
    // Testing after each digit keeps mag small enough that the next multiplication by ten cannot
    // overflow. The bound is 2^63, one more than INT64_MAX, because a negative number may reach
    // that size.
    if (mag > static_cast<unsigned __int128>(INT64_MAX) + 1) return std::nullopt;
  }
  if (!neg && mag > static_cast<unsigned __int128>(INT64_MAX)) return std::nullopt;
  // Negated in 128 bits, since 2^63 has no positive int64_t form while -2^63 is valid.
  __int128 v = neg ? -static_cast<__int128>(mag) : static_cast<__int128>(mag);
  return static_cast<int64_t>(v);
}

}  // namespace

std::optional<Exponent> parse_rational(std::string_view text) {
  std::string_view t = trim_white_space(text);
  size_t slash = t.find('/');
  // The slash is looked for before the point, and both sides must then be whole numbers, so
  // "1.5/2" gives none.
  if (slash != std::string_view::npos) {
    auto n = read_int64(trim_white_space(t.substr(0, slash)));
    auto d = read_int64(trim_white_space(t.substr(slash + 1)));
    if (!n || !d || *d == 0) return std::nullopt;
    return make_exponent(*n, *d);
  }
  size_t point = t.find('.');
  if (point != std::string_view::npos) {
    bool neg = !t.empty() && t[0] == '-';
    size_t i = 0;
    while (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (point < i) return std::nullopt;
    std::string_view whole = t.substr(i, point - i);
    std::string_view frac = t.substr(point + 1);
    // The point is dropped and the digits are read as one integer over a power of ten: "1.25"
    // becomes 125/100 and then 5/4. Either side of the point may be empty, as in ".5" or "5.", but
    // not both.
    std::string digits;
    digits.append(whole).append(frac);
    if (digits.empty()) return std::nullopt;
    for (char c : digits)
      if (c < '0' || c > '9') return std::nullopt;
    auto n = read_int64(digits);
    if (!n) return std::nullopt;
    int64_t den = 1;
    for (size_t k = 0; k < frac.size(); ++k) {
      // Stops before den overflows, which allows at most 18 digits after the point; trailing zeros
      // count towards that limit.
      if (den > INT64_MAX / 10) return std::nullopt;
      den *= 10;
    }
    return make_exponent(neg ? -static_cast<__int128>(*n) : static_cast<__int128>(*n), den);
  }
  auto n = read_int64(t);
  if (!n) return std::nullopt;
  return Exponent{*n, 1};
}

// ---- Vocabulary -------------------------------------------------------------------------

namespace {

// Exponents in this table are plain integers; UnitParser::from_entry turns them into Exponent
// values over 1 when a word is resolved.
struct VocabRow {
  std::string_view symbol;
  UnitEntry entry;
};

constexpr double kPi = 3.141592653589793;

// Exponents: mass, length, time, current, temperature, amount, luminous intensity, angle.
const VocabRow kVocabulary[] = {
    {"%", {{0, 0, 0, 0, 0, 0, 0, 0}, 0.01, false}},
    {"A", {{0, 0, 0, 1, 0, 0, 0, 0}, 1, true}},
    {"C", {{0, 0, 1, 1, 0, 0, 0, 0}, 1, true}},
    {"F", {{-1, -2, 4, 2, 0, 0, 0, 0}, 1, true}},
    {"H", {{1, 2, -2, -2, 0, 0, 0, 0}, 1, true}},
    {"J", {{1, 2, -2, 0, 0, 0, 0, 0}, 1, true}},
    {"K", {{0, 0, 0, 0, 1, 0, 0, 0}, 1, true}},
    {"L", {{0, 3, 0, 0, 0, 0, 0, 0}, 0.001, true}},
    {"N", {{1, 1, -2, 0, 0, 0, 0, 0}, 1, true}},
    {"S", {{-1, -2, 3, 2, 0, 0, 0, 0}, 1, true}},
    {"T", {{1, 0, -2, -1, 0, 0, 0, 0}, 1, true}},
    {"V", {{1, 2, -3, -1, 0, 0, 0, 0}, 1, true}},
    {"W", {{1, 2, -3, 0, 0, 0, 0, 0}, 1, true}},
    {"g", {{1, 0, 0, 0, 0, 0, 0, 0}, 0.001, true}},
    {"h", {{0, 0, 1, 0, 0, 0, 0, 0}, 3600, false}},
    {"m", {{0, 1, 0, 0, 0, 0, 0, 0}, 1, true}},
    {"s", {{0, 0, 1, 0, 0, 0, 0, 0}, 1, true}},
    {"t", {{1, 0, 0, 0, 0, 0, 0, 0}, 1000, false}},
    {"\u03A9", {{1, 2, -3, -2, 0, 0, 0, 0}, 1, true}},
    {"Hz", {{0, 0, -1, 0, 0, 0, 0, 0}, 1, true}},
    {"Nm", {{1, 2, -2, 0, 0, 0, 0, 0}, 1, false}},
    {"Pa", {{1, -1, -2, 0, 0, 0, 0, 0}, 1, true}},
    {"VA", {{1, 2, -3, 0, 0, 0, 0, 0}, 1, true}},
    {"Wb", {{1, 2, -2, -1, 0, 0, 0, 0}, 1, true}},
    {"Wh", {{1, 2, -2, 0, 0, 0, 0, 0}, 3600, true}},
    {"cd", {{0, 0, 0, 0, 0, 0, 1, 0}, 1, false}},
    {"eV", {{1, 2, -2, 0, 0, 0, 0, 0}, 1.602176634e-19, true}},
    {"ft", {{0, 1, 0, 0, 0, 0, 0, 0}, 0.3048, false}},
    {"hp", {{1, 2, -3, 0, 0, 0, 0, 0}, 745.6998715822702, false}},
    {"hr", {{0, 0, 1, 0, 0, 0, 0, 0}, 3600, false}},
    {"kg", {{1, 0, 0, 0, 0, 0, 0, 0}, 1, false}},
    {"mi", {{0, 1, 0, 0, 0, 0, 0, 0}, 1609.344, false}},
    {"yd", {{0, 1, 0, 0, 0, 0, 0, 0}, 0.9144, false}},
    {"yr", {{0, 0, 1, 0, 0, 0, 0, 0}, 31557600, false}},
    {"Cal", {{1, 2, -2, 0, 0, 0, 0, 0}, 4184, false}},
    {"VAr", {{1, 2, -3, 0, 0, 0, 0, 0}, 1, true}},
    {"atm", {{1, -1, -2, 0, 0, 0, 0, 0}, 101325, false}},
    {"bar", {{1, -1, -2, 0, 0, 0, 0, 0}, 100000, true}},
    {"cal", {{1, 2, -2, 0, 0, 0, 0, 0}, 4.184, true}},
    {"day", {{0, 0, 1, 0, 0, 0, 0, 0}, 86400, false}},
    {"mho", {{-1, -2, 3, 2, 0, 0, 0, 0}, 1, false}},
    {"min", {{0, 0, 1, 0, 0, 0, 0, 0}, 60, false}},
    {"mol", {{0, 0, 0, 0, 0, 1, 0, 0}, 1, true}},
    {"mph", {{0, 1, -1, 0, 0, 0, 0, 0}, 0.44704, false}},
    {"ohm", {{1, 2, -3, -2, 0, 0, 0, 0}, 1, true}},
    {"rad", {{0, 0, 0, 0, 0, 0, 0, 1}, 1, true}},
    {"rpm", {{0, 0, -1, 0, 0, 0, 0, 1}, 0.10471975511965977, false}},
    {"var", {{1, 2, -3, 0, 0, 0, 0, 0}, 1, true}},
    {"mmHg", {{1, -1, -2, 0, 0, 0, 0, 0}, 133.322387415, false}},
};

struct Prefix {
  std::string_view text;
  double factor;
};

// Micro has three spellings here: the letter u, the micro sign and the Greek mu. UnitParser::word
// stops at the first matching prefix, so a new entry must not be the beginning of another one, nor
// begin with one.
const Prefix kPrefixes[] = {
    {"G", 1e9},  {"M", 1e6},          {"k", 1e3},          {"c", 1e-2},  {"m", 1e-3},
    {"u", 1e-6}, {"\u00B5", 1e-6}, {"\u03BC", 1e-6}, {"n", 1e-9}, {"p", 1e-12},
    {"f", 1e-15},
};

}  // namespace

// The comparison is exact and case-sensitive, which matters for pairs such as "cal" (4.184) and
// "Cal" (4184), or "s" for seconds and "S" for siemens.
std::optional<UnitEntry> unit_lookup(std::string_view symbol) {
  for (const VocabRow& row : kVocabulary)
    if (row.symbol == symbol) return row.entry;
  return std::nullopt;
}

// ---- Parsing ----------------------------------------------------------------------------

namespace {

// One stands for the bare 1 that lets a reciprocal be written, as in "1/s". Other numbers occur
// only inside a Caret token, so the parser has no token for a numeric factor.
enum class TokKind { Open, Close, Star, Slash, One, Caret, Word };

struct Token {
  TokKind kind;
  std::string text;  // the caret token's whole text ("^-2", "^( 1/3 )"), or the word
};

// Besides ASCII letters, words may hold the degree sign, the micro sign, capital omega and Greek
// mu. Digits are left out, so "m2" is not read as a word.
bool is_word_char(char32_t c) {
  return (c < 0x80 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) || c == 0xB0 ||
         c == 0xB5 || c == 0x3A9 || c == 0x3BC;
}

bool is_ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }

// Steps 1-2 of the reading: superscripts, product dots and the minus sign; then "**".
std::string normalise(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t pos = 0; pos < text.size();) {
    // The start is kept so that a code point with no replacement is copied with its own bytes.
    size_t start = pos;
    char32_t c = next_code_point(text, pos);
    switch (c) {
      case 0xB2: out += "^2"; break;
      case 0xB3: out += "^3"; break;
      case 0xB7:
      case 0x22C5: out += '*'; break;
      case 0x2212: out += '-'; break;
      default: out.append(text.substr(start, pos - start));
    }
  }
  std::string result;
  result.reserve(out.size());
  // The second pass turns "m**2" into "m^2", so tokenize needs to know a single power sign. The
  // extra step of i consumes the second star.
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '*' && i + 1 < out.size() && out[i + 1] == '*') {
      result += '^';
      ++i;
    } else {
      result += out[i];
    }
  }
  return result;
}

// Splits the normalised text into tokens; false when a character fits no token rule.
bool tokenize(std::string_view s, std::vector<Token>& tokens) {
  // Decoding first lets the scanner look ahead by whole characters; text_of encodes a range back
  // to UTF-8 for the token.
  std::vector<char32_t> cs;
  for (size_t pos = 0; pos < s.size();) cs.push_back(next_code_point(s, pos));
  size_t n = cs.size();
  auto skip_ws = [&](size_t& i) {
    while (i < n && is_white_space(cs[i])) ++i;
  };
  // Moves i past a run of digits and reports whether there was at least one, so callers can demand
  // a digit.
  auto digits = [&](size_t& i) {
    size_t start = i;
    while (i < n && is_ascii_digit(cs[i])) ++i;
    return i > start;
  };
  auto text_of = [&](size_t from, size_t to) {
    std::string t;
    for (size_t k = from; k < to; ++k) append_utf8(t, cs[k]);
    return t;
  };
  size_t i = 0;
  // Each branch that continues has moved i forward, so the loop ends either at the end of the text
  // or at a character that fits no rule.
  while (true) {
    skip_ws(i);
    if (i >= n) return true;
    char32_t c = cs[i];
    size_t start = i;
    if (c == '(') { tokens.push_back({TokKind::Open, "("}); ++i; continue; }
    if (c == ')') { tokens.push_back({TokKind::Close, ")"}); ++i; continue; }
    if (c == '*') { tokens.push_back({TokKind::Star, "*"}); ++i; continue; }
    if (c == '/') { tokens.push_back({TokKind::Slash, "/"}); ++i; continue; }
    if (c == '%') { tokens.push_back({TokKind::Word, "%"}); ++i; continue; }
    // The 1 must stand by itself: "1/s" passes, while "12", "1.5" and "1m" make the whole text
    // fail.
    if (c == '1') {
      if (i + 1 < n) {
        char32_t d = cs[i + 1];
        if (is_alphabetic(d) || is_numeric(d) || d == '.' || d == '_') return false;
      }
      tokens.push_back({TokKind::One, "1"});
      ++i;
      continue;
    }
    // The whole exponent goes into one token, so its minus sign and slash are not mistaken for
    // operators. In "m^(1/2)" the slash belongs to the exponent; in "m^1/s" the exponent ends at 1
    // and the slash divides.
    if (c == '^') {
      ++i;
      if (i < n && cs[i] == '(') {
        ++i;
        skip_ws(i);
        // The minus must touch its digits, and only the numerator may carry one. A decimal point
        // is not accepted within the parentheses.
        if (i < n && cs[i] == '-') ++i;
        if (!digits(i)) return false;
        size_t save = i;
        skip_ws(i);
        if (i < n && cs[i] == '/') {
          ++i;
          skip_ws(i);
          if (!digits(i)) return false;
        } else {
          i = save;
        }
        skip_ws(i);
        if (i >= n || cs[i] != ')') return false;
        ++i;
      } else {
        if (i < n && cs[i] == '-') ++i;
        if (!digits(i)) return false;
        // The point is taken only when a digit follows. In "m^2." it stays behind, and the next
        // turn of the loop rejects it.
        if (i + 1 < n && cs[i] == '.' && is_ascii_digit(cs[i + 1])) {
          ++i;
          digits(i);
        }
      }
      tokens.push_back({TokKind::Caret, text_of(start, i)});
      continue;
    }
    // A word runs as far as it can, so "Nm" is one word with its own vocabulary row, while "N*m"
    // is two words and an operator.
    if (is_word_char(c)) {
      while (i < n && is_word_char(cs[i])) ++i;
      tokens.push_back({TokKind::Word, text_of(start, i)});
      continue;
    }
    return false;
  }
}

// Recursive descent in three levels: product joins powers with * and /, power applies an optional
// exponent to an atom, and atom is 1, a word or a product in parentheses. Each level advances the
// shared pos past the tokens it used. The parser keeps a reference to the tokens and a view of the
// original text, so both must outlive it.
class UnitParser {
 public:
  UnitParser(const std::vector<Token>& tokens, std::string_view original)
      : tokens_(tokens), original_(original) {}

  // Operators have equal rank and group from the left: "J/kg*K" means (J/kg)*K, and a divisor of
  // several units needs parentheses. It stops at the first token that is not an operator and
  // leaves the caller to judge that token.
  Expected<Unit, std::string> product(size_t& pos) {
    auto left = power(pos);
    if (!left) return left;
    Unit acc = *left;
    while (pos < tokens_.size() &&
           (tokens_[pos].kind == TokKind::Star || tokens_[pos].kind == TokKind::Slash)) {
      bool divide = tokens_[pos].kind == TokKind::Slash;
      ++pos;
      auto right = power(pos);
      if (!right) return right;
      // A Celsius reading is shifted as well as scaled, so it has no meaning as a factor. The test
      // runs for any operator, which refuses even "degC/1"; a lone "(degC)" passes because no
      // operator follows.
      if (acc.offset != 0.0 || right->offset != 0.0)
        return unexpected(std::string("an offset unit cannot be combined with another unit"));
      for (size_t k = 0; k < kDimensionCount; ++k) {
        // Multiplying units adds their exponents and dividing subtracts them. For "km/h" this
        // gives length 1 and time -1, and the factor below becomes 1000/3600.
        auto e = exp_add(acc.dim[k], right->dim[k], divide ? -1 : 1);
        if (!e) return not_a_unit();
        acc.dim[k] = *e;
      }
      acc.factor = divide ? acc.factor / right->factor : acc.factor * right->factor;
      acc.offset = 0.0;
    }
    return acc;
  }

  // Quotes the text as the caller gave it, not the normalised form that was parsed.
  Expected<Unit, std::string> not_a_unit() const {
    return unexpected("not a unit: " + std::string(original_));
  }

 private:
  Expected<Unit, std::string> power(size_t& pos) {
    auto base = atom(pos);
    if (!base) return base;
    // Only one exponent is taken per atom. In "m^2^3" the second caret is left over, and
    // units_parse then refuses the text.
    if (pos < tokens_.size() && tokens_[pos].kind == TokKind::Caret) {
      std::string_view t = tokens_[pos].text;
      ++pos;
      t.remove_prefix(1);  // the caret
      // Removes what tokenize let through around the number, so that "^( 1/3 )" leaves "1/3" for
      // parse_rational.
      auto strip = [](char c) { return c == ' ' || c == '(' || c == ')'; };
      while (!t.empty() && strip(t.front())) t.remove_prefix(1);
      while (!t.empty() && strip(t.back())) t.remove_suffix(1);
      std::string inner;
      for (char c : t)
        if (c != ' ') inner += c;
      auto p = parse_rational(inner);
      if (!p) return not_a_unit();
      // Refused whatever the exponent is, even 1.
      if (base->offset != 0.0)
        return unexpected(std::string("an offset unit cannot be raised to a power"));
      Unit u = *base;
      // The factor is raised with a floating-point exponent while the dimensions stay exact
      // rationals. For "km^2" the factor is 1000 squared, 1e6, and the length exponent is 1 times
      // 2.
      u.factor = fp_pow(u.factor, static_cast<double>(p->num) / static_cast<double>(p->den));
      for (size_t k = 0; k < kDimensionCount; ++k) {
        auto e = exp_mul(u.dim[k], *p);
        if (!e) return not_a_unit();
        u.dim[k] = *e;
      }
      return u;
    }
    return base;
  }

  Expected<Unit, std::string> atom(size_t& pos) {
    // Reached when an operator ends the text, as in "kg*".
    if (pos >= tokens_.size()) return not_a_unit();
    const Token& tok = tokens_[pos];
    switch (tok.kind) {
      case TokKind::One:
        // A default Unit has no dimensions and a factor of 1, so it leaves the other operand's
        // factor and exponents alone in a product.
        ++pos;
        return Unit{};
      case TokKind::Open: {
        ++pos;
        auto inner = product(pos);
        if (!inner) return inner;
        // The inner product stops at the first token it cannot use, so this message also covers
        // "(m s)", where a word stands in place of the closing parenthesis.
        if (pos >= tokens_.size() || tokens_[pos].kind != TokKind::Close)
          return unexpected(std::string("unbalanced parenthesis"));
        ++pos;
        return inner;
      }
      case TokKind::Word:
        ++pos;
        return word(tok.text);
      // A closing parenthesis, an operator or a caret cannot begin an operand, so "*m" and "()"
      // end here.
      default:
        return not_a_unit();
    }
  }

  // The factor is passed separately because a prefixed word scales the row's own factor. The
  // offset stays at its default of 0.
  static Unit from_entry(const UnitEntry& e, double factor) {
    Unit u;
    for (size_t k = 0; k < kDimensionCount; ++k) u.dim[k] = Exponent{e.dim[k], 1};
    u.factor = factor;
    return u;
  }

  // The order decides ambiguous words: a full vocabulary match comes before any prefix, so "min"
  // is a minute and "ft" a foot. The angle and Celsius words follow, and a prefix is tried last.
  static Expected<Unit, std::string> word(const std::string& w) {
    if (auto e = unit_lookup(w)) return from_entry(*e, e->factor);
    // These indexes follow the order of Dimensions and must change with it.
    constexpr size_t kAngle = 7;
    constexpr size_t kTemperature = 4;
    // The degree, the revolution and Celsius are handled here rather than in the table, so
    // unit_lookup does not find them and no prefix applies to them. The factor is pi/180.
    if (w == "\u00B0" || w == "deg") {
      Unit u;
      u.dim[kAngle] = Exponent{1, 1};
      u.factor = 0.017453292519943295;
      return u;
    }
    if (w == "rev") {
      Unit u;
      u.dim[kAngle] = Exponent{1, 1};
      u.factor = 2 * kPi;
      return u;
    }
    if (w == "\u00B0C" || w == "degC") {
      Unit u;
      u.dim[kTemperature] = Exponent{1, 1};
      // The factor stays 1 and the offset is added after scaling, so 20 degC is 20 * 1 + 273.15 =
      // 293.15 K. No other word sets an offset.
      u.offset = 273.15;
      return u;
    }
    // Counts code points rather than bytes, because a micro sign alone already takes two bytes and
    // leaves no symbol behind it.
    if (code_point_count(w) >= 2) {
      for (const Prefix& p : kPrefixes) {
        if (w.starts_with(p.text)) {
          auto e = unit_lookup(std::string_view(w).substr(p.text.size()));
          // For "kWh" the row "Wh" has factor 3600, so the result is 1e3 * 3600 = 3.6e6. Rows
          // marked as not prefixable are refused here, which keeps "kkg" and "kmin" unknown.
          if (e && e->prefixable) return from_entry(*e, p.factor * e->factor);
          break;  // prefixes are one character and distinct: no other can match
        }
      }
    }
    return unexpected("unknown unit: " + w);
  }

  const std::vector<Token>& tokens_;
  std::string_view original_;
};

}  // namespace

Expected<Unit, std::string> units_parse(std::string_view text) {
  // The trimmed view and the length test below work on this string, so it has to stay alive until
  // tokenize has run.
  std::string normal = normalise(text);
  std::string_view t = trim_white_space(normal);
  // The limit of 60 applies after normalisation, where "m²" counts as three characters. It also
  // bounds how deep nested parentheses can make the parser recurse.
  if (t.empty() || code_point_count(t) > 60)
    return unexpected(std::string("empty or oversized unit"));
  std::vector<Token> tokens;
  if (!tokenize(t, tokens)) return unexpected("not a unit: " + std::string(text));
  UnitParser parser(tokens, text);
  size_t pos = 0;
  auto u = parser.product(pos);
  if (!u) return u;
  // A complete parse must use up the tokens. "N m" stops after N because a space is no operator,
  // and "m)" stops at the stray parenthesis; both are refused.
  if (pos != tokens.size()) return parser.not_a_unit();
  return u;
}

// ---- Quantities -------------------------------------------------------------------------

Expected<std::pair<double, std::string>, NumberFault> split_quantity(const InputValue& value,
                                                                     std::string_view kind_unit) {
  // The unit text is passed on without being parsed, so a caller that needs an SI value still has
  // to give it to units_parse.
  switch (value.kind) {
    case InputValue::Kind::Integer:
      // The conversion to double is exact up to 2^53 in size; larger integers may be rounded.
      return std::make_pair(static_cast<double>(value.integer), std::string(kind_unit));
    case InputValue::Kind::Float:
      return std::make_pair(value.number, std::string(kind_unit));
    case InputValue::Kind::Json:
      return unexpected(NumberFault::NotANumber);
    case InputValue::Kind::Text:
      break;
  }
  auto q = read_typed_quantity(value.text);
  if (!q) return unexpected(q.error());
  // A text with only a number takes kind_unit, just as the numeric kinds do; a unit written in the
  // text takes precedence.
  return std::make_pair(q->number.value, std::string(q->unit.empty() ? kind_unit : q->unit));
}

}  // namespace ov
