// Numbers as written: a notation, a unit or a multiplier read whole into its exact value, or
// the number left unplaced with the reason. The tokenizer cuts "√2", "2½", "10³", "3!", "2K"
// and "1.5rads" after their digits; without this pass the digits alone were placed and
// answered. The last step is the closed world: a number keeps its place only when every word
// against it is one the reader understands.
//
// [SECTION] Tokens
// [SECTION] Corrections
// [SECTION] Roots
// [SECTION] Powers
// [SECTION] Units and multipliers
// [SECTION] Around one number
// [SECTION] Parts of a whole
// [SECTION] Operations
// [SECTION] Relative values
// [SECTION] Words around a number
// [SECTION] Interface
#include "reader/internal/number_notation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "base/decimal.h"
#include "base/num.h"
#include "base/text.h"
#include "base/typed_decimal.h"
#include "base/typed_number.h"
#include "engine/units.h"
#include "reader/internal/values.h"
#include "reader/internal/word_context.h"

namespace ov {

namespace {

// [SECTION] Tokens

// A whole number a double holds exactly, and so any power of it up to this bound.
constexpr double EXACT_WHOLE = 9007199254740992.0;  // 2^53

// An exponent past every double's, written with more digits: a power of ten or of a whole base
// to it is 0 or beyond the doubles, whatever mantissa a question can write before it.
constexpr int MAX_EXPONENT = 100000;

bool is_number(const std::vector<Token>& t, size_t i) { return i < t.size() && t[i].kind == TokenKind::Number; }

bool is_word(const std::vector<Token>& t, size_t i, std::string_view w) {
  return i < t.size() && t[i].kind == TokenKind::Word && t[i].lower == w;
}

bool is_symbol(const std::vector<Token>& t, size_t i, std::string_view s) {
  return i < t.size() && t[i].kind == TokenKind::Symbol && t[i].text == s;
}

bool glued(const std::vector<Token>& t, size_t i) { return i < t.size() && !t[i].after_space; }

// Whether the tokens from `k` on end a value's phrase: the end, or a mark of a sentence or list.
bool phrase_ends(const std::vector<Token>& t, size_t k) {
  return k >= t.size() || (t[k].kind == TokenKind::Symbol && t[k].text.size() == 1 &&
                           std::string_view(".,;:?!)").find(t[k].text[0]) != std::string_view::npos);
}

bool is_whole(double v) { return std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < EXACT_WHOLE; }

enum class After { Nothing, Read, Doubted };

// The "D" of "2D", "3D" at `k`: a kind of figure, whose digit is no value.
bool names_dimensions(const std::vector<Token>& t, size_t k) {
  return t[k].lower == "d" && !t[k].after_space && k > 0 && (t[k - 1].text == "2" || t[k - 1].text == "3");
}

// A number the typed-number reading already refused ("10^2", "1,5"): an unread number of
// several characters.
bool is_refused_number(const Token& t) { return t.text.size() >= 2 && is_unread_number(t); }

struct Fraction {
  std::string_view glyph;
  int num;
  int den;
};
constexpr std::array<Fraction, 18> VULGAR_FRACTIONS = {{
    {"\u00bd", 1, 2}, {"\u00bc", 1, 4}, {"\u00be", 3, 4}, {"\u2153", 1, 3}, {"\u2154", 2, 3}, {"\u2155", 1, 5},
    {"\u2156", 2, 5}, {"\u2157", 3, 5}, {"\u2158", 4, 5}, {"\u2159", 1, 6}, {"\u215a", 5, 6}, {"\u215b", 1, 8},
    {"\u215c", 3, 8}, {"\u215d", 5, 8}, {"\u215e", 7, 8}, {"\u2150", 1, 7}, {"\u2151", 1, 9}, {"\u2152", 1, 10},
}};

const Fraction* vulgar_fraction(const Token& t) {
  if (t.kind != TokenKind::Symbol) return nullptr;
  for (const Fraction& f : VULGAR_FRACTIONS)
    if (t.text == f.glyph) return &f;
  return nullptr;
}

constexpr std::array<std::string_view, 10> SUPERSCRIPT_DIGITS = {
    "\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074", "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};

std::optional<int> superscript_digit(const Token& t) {
  if (t.kind != TokenKind::Symbol) return std::nullopt;
  for (size_t d = 0; d < SUPERSCRIPT_DIGITS.size(); ++d)
    if (t.text == SUPERSCRIPT_DIGITS[d]) return static_cast<int>(d);
  return std::nullopt;
}

bool is_superscript_sign(const Token& t) {
  return t.kind == TokenKind::Symbol && (t.text == "\u207b" || t.text == "\u207a");
}

// A whole base to a small whole power, when the power is a whole number a double holds.
std::optional<double> exact_power(double base, int exponent) {
  if (!is_whole(base) || exponent < 0 || exponent > 64) return std::nullopt;
  double v = 1.0;
  for (int k = 0; k < exponent; ++k) {
    v *= base;
    if (std::fabs(v) > EXACT_WHOLE) return std::nullopt;
  }
  return v;
}

// A whole base to a whole power as exact_power reads it, or the infinity that a power beyond
// the doubles rounds to ("2^2000", "10⁴⁰⁰"): no double holds it, exactly or not, and it is
// refused where it is placed as "1e400" is.
std::optional<double> whole_power(double base, int exponent) {
  if (const std::optional<double> v = exact_power(base, exponent)) return v;
  if (!is_whole(base) || exponent < 0) return std::nullopt;
  const double v = std::pow(base, exponent);
  return std::isinf(v) ? std::optional<double>(v) : std::nullopt;
}

// Glyphs written against a number that say something about it this reader does not work out.
constexpr std::array<std::string_view, 6> GLYPHS_AFTER = {"!", "\u2032", "\u2033", "\u2030", "'", "\""};
// Signs that may stand between two numbers written together: a list, a ratio, a unit.
constexpr std::string_view JOINING_SIGNS = ",;:()[]{}=\u00b0%/";
constexpr std::array<std::string_view, 11> SIGNS_BEFORE = {"~", "\u2248", "\u223c", "\u2243", "\u00b1", "\u2213",
                                                           "$", "\u20ac", "\u00a3", "#", "\u221d"};
// Suffixes written against a number that no magnitude reads ("4ish").
constexpr std::array<std::string_view, 1> MAGNITUDE_SUFFIXES = {"ish"};

struct Scale {
  std::string_view word;
  int exponent;  // of ten
};

// The letters of an ordinal written against its digits ("4th"), and ordinals as words.
constexpr std::array<std::string_view, 4> ORDINAL_SUFFIXES = {"th", "st", "nd", "rd"};
constexpr std::array<std::string_view, 9> ORDINAL_WORDS = {"third",   "fourth", "fifth", "sixth", "seventh",
                                                           "eighth", "ninth",  "tenth", "nth"};
// Parts written as words after digits: "3 thousandths" is 0.003, read as the decimal it is;
// "2 thirds" and the like are not read.
constexpr std::array<Scale, 8> DECIMAL_PARTS = {{{"tenth", -1}, {"tenths", -1}, {"hundredth", -2}, {"hundredths", -2},
                                                  {"thousandth", -3}, {"thousandths", -3}, {"millionth", -6},
                                                  {"millionths", -6}}};
constexpr std::array<std::string_view, 14> OTHER_PARTS = {"half",   "halves", "third",  "thirds", "quarter",
                                                          "quarters", "fourth", "fourths", "fifth", "fifths",
                                                          "sixths", "eighths", "sevenths", "ninths"};
// Words that join two numbers into an operation ("8 divided by 2", "2 plus 3").
constexpr std::array<std::string_view, 6> OPERATION_WORDS = {"plus", "minus", "over", "divided", "multiplied", "times"};

constexpr std::array<Scale, 5> SCALE_WORDS = {
    {{"hundred", 2}, {"thousand", 3}, {"million", 6}, {"billion", 9}, {"trillion", 12}}};

// The stems of verbs and adverbs that change a size, before "by" and a percent: "up by 20%" and
// "shrink by 20%" scale by 1.2 and 0.8, not by the percent itself.
constexpr std::array<std::string_view, 11> CHANGE_STEMS = {"up",    "down",   "increas", "decreas", "reduc", "rais",
                                                            "lower", "grow",   "shr",     "expand",  "enlarg"};

// Words before a number that make it a bound, not a value.
constexpr std::array<std::string_view, 14> COMPARED = {"less",   "more",   "fewer",   "greater", "smaller",
                                                       "larger", "bigger", "shorter", "longer",  "taller",
                                                       "wider",  "higher", "lower",   "narrower"};
constexpr std::array<std::string_view, 12> BOUND_WORDS = {"over",   "under",    "above",   "below",
                                                          "nearly", "almost",   "beyond",  "exceeding",
                                                          "exceeds", "minus",   "plus",    "negative"};

template <size_t N>
bool one_of(const std::array<std::string_view, N>& table, std::string_view s) {
  return std::find(table.begin(), table.end(), s) != table.end();
}

// What the reader understands around a number: the words of the model's capabilities, and
// the kinds of value its inputs take.
struct Knowledge {
  const Pack& pack;
  const AskIndex& index;
};

// Whether a word beside a number is one the reader understands there (the closed world,
// below).
bool understood_word(const Knowledge& known, const Token& t);

struct NotationReading {
  std::vector<std::string> doubts;  // one sentence per number left unread
  bool rewritten = false;           // a number was read into another value, or doubted
};

class NotationReader {
 public:
  NotationReader(std::vector<Token>& tokens, const Knowledge& known) : t_(tokens), known_(known) {}

  NotationReading take() { return std::move(out_); }
  const Knowledge& known() const { return known_; }

  // Tokens `first`..`last` become one Number of value `v`; `nonzero` says that the value
  // written is not 0 (a product of numbers that are not), so that a 0 here is the doubles'
  // rounding. Returns whether they did (a value too small to hold may be left unread).
  // `written` is the value's own text where no decimal writes it (a root): the form keeps it.
  bool read(size_t first, size_t last, double v, bool nonzero = false, std::string written = {}) {
    // A value beyond the doubles or no number at all ("6x10^400", "3^NaN", "NaN thousand") is
    // placed as the number the notation writes, and refused where it is placed, as "1e400" and
    // "NaN" are: left in pieces, its first digits alone would be placed and answered.
    for (size_t k = first; k <= last && std::isfinite(v); ++k)
      if (t_[k].kind == TokenKind::Number && !std::isfinite(t_[k].value)) v = std::nan("");
    if (!std::isfinite(v)) {
      replace(first, last, make_token(stated_text(t_, first, last), TokenKind::Number, t_[first].after_space, v));
      return true;
    }
    // A number too small for the doubles worked into another (a unit, a multiplier), or a
    // notation whose value rounds to 0 ("6x10^-400"), is a 0 that the computation would take:
    // it stays the nonzero number it is written as, which is refused where it is placed.
    if (v == 0.0) {
      std::optional<size_t> small;
      for (size_t k = first; k <= last && !small; ++k)
        if (is_too_small_to_hold(t_[k])) small = k;
      if (small || nonzero) {
        Token held = make_token(stated_text(t_, first, last), TokenKind::Number, t_[first].after_space, v);
        // "twice 1e-400": its words hide the digits that say it is no 0; its number does not.
        if (!is_too_small_to_hold(held) && small)
          held = make_token(t_[*small].text, TokenKind::Number, held.after_space, v);
        if (!is_too_small_to_hold(held)) {
          doubt(first, last, first, last, "too small to compute with");
          return false;
        }
        replace(first, last, std::move(held));
        return true;
      }
    }
    replace(first, last,
            make_token(written.empty() ? num_repr(v) : std::move(written), TokenKind::Number, t_[first].after_space, v));
    return true;
  }

  // Tokens `first`..`last` become the angle `degrees` with its degree sign, the unit every
  // angle input reads.
  bool read_degrees(size_t first, size_t last, double degrees, bool nonzero = false) {
    if (!read(first, last, degrees, nonzero)) return false;
    t_.insert(t_.begin() + static_cast<std::ptrdiff_t>(first) + 1, make_token("\u00b0", TokenKind::Symbol, false));
    return true;
  }

  // A Number of `first`..`last` that is no value the doubles compute with ("1e400", "NaN",
  // "1e-400") makes the notation that works it into another ("NaN thousand", "1e400²", "inf½")
  // no such value either, whatever the notation would make of a number it holds: read so, to
  // be refused where it is placed, an angle when `degrees`. A number too small to hold counts
  // only in a product: in a `sum` ("12° 30′ 1e-400″") it changes nothing. Nothing when there
  // is none.
  After read_beyond(size_t first, size_t last, bool degrees = false, bool sum = false) {
    for (size_t k = first; k <= last && k < t_.size(); ++k) {
      const Token& part = t_[k];
      if (part.kind != TokenKind::Number || (std::isfinite(part.value) && (sum || !is_too_small_to_hold(part))))
        continue;
      const double v = std::isfinite(part.value) ? 0.0 : part.value;
      return (degrees ? read_degrees(first, last, v) : read(first, last, v)) ? After::Read : After::Doubted;
    }
    return After::Nothing;
  }

  // Tokens `first`..`last` become one Symbol that no stage places; the doubt quotes the text
  // from `said_first` to `said_last`, which may hold words left as they stand.
  void doubt(size_t said_first, size_t said_last, size_t first, size_t last, const std::string& why) {
    out_.doubts.push_back("stated but not read: " + stated_text(t_, said_first, said_last) + " (" + why + ")");
    replace(first, last, make_token(stated_text(t_, first, last), TokenKind::Symbol, t_[first].after_space));
  }

  void doubt(size_t first, size_t last, const std::string& why) { doubt(first, last, first, last, why); }

  std::vector<Token>& tokens() { return t_; }
  void note(std::string doubt) { out_.doubts.push_back(std::move(doubt)); }
  void mark_rewritten() { out_.rewritten = true; }

 private:
  void replace(size_t first, size_t last, Token token) {
    t_.erase(t_.begin() + static_cast<std::ptrdiff_t>(first) + 1, t_.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    t_[first] = std::move(token);
    out_.rewritten = true;
  }

  std::vector<Token>& t_;
  const Knowledge& known_;
  NotationReading out_;
};

// [SECTION] Corrections

// The words that take a value back, and how many tokens they span at `k` (0 for none).
size_t correction_at(const std::vector<Token>& t, size_t k) {
  if (t[k].kind != TokenKind::Word) return 0;
  const std::string& w = t[k].lower;
  if (w == "sorry" || w == "oops" || w == "correction" || w == "wait") return 1;
  if ((w == "no" && is_word(t, k + 1, "wait")) || (w == "i" && (is_word(t, k + 1, "mean") || is_word(t, k + 1, "meant"))) ||
      (w == "or" && is_word(t, k + 1, "rather")) || (w == "scratch" && is_word(t, k + 1, "that")))
    return 2;
  // "make that 5", "actually 5", "rather 5", "not 5 but 6", "5, not 6": said of a number.
  if (w == "make" && is_word(t, k + 1, "that") && is_number(t, k + 2)) return 2;
  if ((w == "actually" || w == "rather" || w == "not") && is_number(t, k + 1)) return 1;
  // "3 by 4 (no, 5)"
  if (w == "no" && (is_number(t, k + 1) || (is_symbol(t, k + 1, ",") && is_number(t, k + 2)))) return 1;
  return 0;
}

// A question that takes a value back leaves every value it states unread: which one stands
// is a matter of how the taking back reads, and reading it wrong answers another question.
void doubt_corrected(NotationReader& r) {
  std::vector<Token>& t = r.tokens();
  std::string phrase;
  for (size_t k = 0; k < t.size() && phrase.empty(); ++k)
    if (const size_t span = correction_at(t, k); span > 0)
      phrase = stated_text(t, k, is_number(t, k + span) ? k + span : k + span - 1);  // "not 5", "no wait"
  if (phrase.empty()) return;
  std::string values;
  for (Token& token : t) {
    if (token.kind != TokenKind::Number && token.kind != TokenKind::List) continue;
    if (!values.empty()) values += ", ";
    values += token.text;
    token = make_token(token.text, TokenKind::Symbol, token.after_space);
  }
  if (values.empty()) return;
  r.mark_rewritten();
  r.note("stated but not read: " + values + " (the question takes a value back ('" + lower_case(phrase) +
         "'); write the value meant)");
}

// [SECTION] Roots

// The exact value of a number token's text (a decimal or a fraction), where the doubles hold it.
std::optional<Rational> exact_value(const Token& t) {
  if (!std::isfinite(t.value)) return std::nullopt;
  const Expected<TypedNumber, NumberFault> typed = read_typed_number(t.text);
  if (!typed || !std::isfinite(typed->value)) return std::nullopt;
  if (typed->form == NumberForm::Fraction) return typed->exact;
  if (typed->form != NumberForm::Decimal) return std::nullopt;
  return decimal_text_value(t.text);
}

// The root of the number `under` times the number `factor` (none: 1) written as one root, "√k"
// or "√(p/q)" with the factor's sign ("3√2" is "√18"); none where a number is no decimal or
// fraction the doubles hold, where `under` is not positive, or where the root leaves them.
std::optional<std::string> root_text(const Token* factor, const Token& under) {
  std::optional<Rational> k = exact_value(under);
  if (!k || sgn(*k) <= 0) return std::nullopt;
  bool negative = false;
  if (factor) {
    const std::optional<Rational> f = exact_value(*factor);
    if (!f || sgn(*f) == 0) return std::nullopt;
    negative = sgn(*f) < 0;
    *k *= *f * *f;
  }
  const std::string text = exact_number_text(negative ? Rational(-*k) : *k, true);
  const Expected<TypedNumber, NumberFault> typed = read_typed_number(text);
  if (!typed || !std::isfinite(typed->value) || typed->value == 0.0) return std::nullopt;
  return text;
}

// "√2", "√(8)", "2√3", "3 √2", "sqrt(2)", "sqrt 2", "3 sqrt 2", "the square root of 2" at the
// root sign or word `k`: read as the root's value; a root of a negative number, another root
// ("∛", "cube root") or a root of something else leaves the number unread. Returns the
// position to go on from.
size_t read_root(NotationReader& r, size_t k) {
  std::vector<Token>& t = r.tokens();
  size_t after = 0;    // the first token after the sign or words
  bool square = true;  // a square root, the only one read
  if (t[k].kind == TokenKind::Symbol && (t[k].text == "\u221a" || t[k].text == "\u221b" || t[k].text == "\u221c")) {
    square = t[k].text == "\u221a";
    after = k + 1;
  } else if (is_word(t, k, "sqrt")) {
    after = k + 1;
  } else if ((is_word(t, k, "square") || is_word(t, k, "cube")) && is_word(t, k + 1, "root")) {
    square = t[k].lower == "square";
    after = is_word(t, k + 2, "of") ? k + 3 : k + 2;
  } else if (is_word(t, k, "root") && !(k > 0 && (is_word(t, k - 1, "square") || is_word(t, k - 1, "cube")))) {
    after = is_word(t, k + 1, "of") ? k + 2 : k + 1;
    // "4th root of 16", "the fifth root of 32": another root than the square one.
    if (k >= 2 && t[k - 1].kind == TokenKind::Word && one_of(ORDINAL_SUFFIXES, t[k - 1].lower) && is_number(t, k - 2) &&
        glued(t, k - 1)) {
      const size_t under = is_number(t, after) ? after : after - 1;
      r.doubt(k - 2, under, "a root this reader does not work out");
      return k - 2;
    }
    if (k >= 1 && t[k - 1].kind == TokenKind::Word && one_of(ORDINAL_WORDS, t[k - 1].lower)) {
      const size_t under = is_number(t, after) ? after : after - 1;
      r.doubt(k - 1, under, "a root this reader does not work out");
      return k - 1;
    }
  } else {
    return k;
  }
  // The number under the root, bare or in brackets.
  size_t number = after;
  size_t last = after;
  if (is_symbol(t, after, "(") && is_number(t, after + 1) && is_symbol(t, after + 2, ")")) {
    number = after + 1;
    last = after + 2;
  }
  if (!is_number(t, number)) {
    // "√-4": the sign is cut from its digits after the root sign.
    if (is_symbol(t, after, "-") && glued(t, after + 1) && is_number(t, after + 1)) {
      r.doubt(k, after + 1, "a root of a negative number");
      return k;
    }
    // "√(2+3)": a root of an operation.
    if (is_symbol(t, after, "(")) {
      for (size_t close = after + 1; close < t.size() && close <= after + 16; ++close) {
        if (is_symbol(t, close, "(")) break;
        if (!is_symbol(t, close, ")")) continue;
        r.doubt(k, close, "a root this reader does not work out");
        return k;
      }
    }
    // "√x", "the square root of the area": no number here to leave unread, unless one is
    // written right against the sign ("2√" is a number cut short).
    if (k > 0 && is_number(t, k - 1) && glued(t, k) && t[k].kind == TokenKind::Symbol) {
      r.doubt(k - 1, k, "the root sign after it is not read");
      return k - 1;
    }
    return k;
  }
  // "the square root of 2 times 3" and the like are left to the rules that follow.
  size_t first = k;
  // A factor written right before: "2√3", "3 sqrt 2". "the square root of 2" is the number:
  // its "the" goes with it, or "radius the ..." would read as a radius asked for.
  const bool factor = k > 0 && is_number(t, k - 1);
  if (factor) first = k - 1;
  else if (k > 0 && is_word(t, k - 1, "the") && t[k].kind == TokenKind::Word) first = k - 1;
  const double under = t[number].value;
  // "√2/2" came as the fraction "2/2": the root of what is not read.
  if (number == after && t[number].text.find('/') != std::string::npos) {
    r.doubt(first, last, "a root of a fraction is read only with brackets around it: write its value");
    return first;
  }
  // The root of a number beyond the doubles is one too ("√1e400"), refused where it is placed.
  if (!square || under < 0.0) {
    r.doubt(first, last, square ? "a root of a negative number" : "a root this reader does not work out");
    return first;
  }
  const bool nonzero = under != 0.0 && (!factor || t[k - 1].value != 0.0);
  // The root as the form writes it, "√18" ("3√2" too): its value is then the one the form
  // computes with, which no decimal writes.
  if (std::optional<std::string> written = root_text(factor ? &t[k - 1] : nullptr, t[number])) {
    const double value = read_typed_number(*written)->value;
    r.read(first, last, value, nonzero, std::move(*written));
    return first;
  }
  const double root = std::sqrt(under);
  r.read(first, last, factor ? t[k - 1].value * root : root, nonzero);
  return first;
}

// [SECTION] Powers

// The whole exponent written glued after the "^" at `caret` ("^3", "^-2"): its value and the
// last token it spans; none when no whole exponent stands there, or when something is written
// against its end ("2^3x" is a formula's term).
std::optional<std::pair<int, size_t>> caret_exponent(const std::vector<Token>& t, size_t caret) {
  if (!is_symbol(t, caret, "^") || !glued(t, caret)) return std::nullopt;
  size_t k = caret + 1;
  int sign = 1;
  if ((is_symbol(t, k, "-") || is_symbol(t, k, "+")) && glued(t, k)) {
    sign = t[k].text == "-" ? -1 : 1;
    ++k;
  }
  if (!is_number(t, k) || !glued(t, k) || t[k].text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  if (glued(t, k + 1) && (t[k + 1].kind != TokenKind::Symbol || is_symbol(t, k + 1, "(") || is_symbol(t, k + 1, "^")))
    return std::nullopt;
  return std::make_pair(sign * static_cast<int>(std::min(t[k].value, double(MAX_EXPONENT))), k);
}

// The exponent written glued after the "^" at `caret` that is no number the doubles compute
// with ("^NaN", "^inf", "^-Infinity", "^(nan)"): its value and the last token it spans.
std::optional<std::pair<double, size_t>> caret_beyond(const std::vector<Token>& t, size_t caret) {
  if (!is_symbol(t, caret, "^") || !glued(t, caret)) return std::nullopt;
  size_t k = caret + 1;
  const bool bracket = is_symbol(t, k, "(") && glued(t, k);
  if (bracket) ++k;
  std::string text;
  if ((is_symbol(t, k, "-") || is_symbol(t, k, "+")) && glued(t, k)) text = t[k++].text;
  if (k >= t.size() || t[k].kind != TokenKind::Word || !glued(t, k)) return std::nullopt;
  const std::optional<double> v = read_decimal_double(text + t[k].text);
  if (!v || std::isfinite(*v)) return std::nullopt;
  if (bracket && !(is_symbol(t, k + 1, ")") && glued(t, k + 1))) return std::nullopt;
  return std::make_pair(*v, bracket ? k + 1 : k);
}

// Superscript digits glued at `k` ("²", "⁻³"): the exponent and the last token; none when
// none stand there.
std::optional<std::pair<int, size_t>> superscript_exponent(const std::vector<Token>& t, size_t k) {
  if (!glued(t, k) || k >= t.size()) return std::nullopt;
  int sign = 1;
  size_t last = k;
  if (t[k].kind == TokenKind::Symbol && t[k].text == "\u207b") {
    sign = -1;
    ++last;
  }
  int exponent = 0;
  size_t digits = 0;
  while (glued(t, last) && last < t.size() && superscript_digit(t[last])) {
    exponent = std::min(exponent * 10 + *superscript_digit(t[last]), MAX_EXPONENT);
    ++digits;
    ++last;
  }
  if (digits == 0) return std::nullopt;
  return std::make_pair(sign * exponent, last - 1);
}

// The power of ten written from the Number "10" at `k`: "10^3", "10^-2", "10²".
std::optional<std::pair<int, size_t>> ten_to_the(const std::vector<Token>& t, size_t k) {
  if (!is_number(t, k) || t[k].text != "10") return std::nullopt;
  if (std::optional<std::pair<int, size_t>> e = caret_exponent(t, k + 1)) return e;
  return superscript_exponent(t, k + 1);
}

bool is_times_word(const Token& t) { return t.kind == TokenKind::Word && (t.text == "x" || t.text == "X"); }

// A number written as a decimal, the form a power of ten may follow: "3.2", "-6", not "1e3".
bool is_plain_decimal(const Token& t) {
  return t.kind == TokenKind::Number && t.text.find_first_of("eE/") == std::string::npos;
}

// A power of the number at `i` to a word ("3^pi", "3 ^ NaN", "2^(foo)"), which this reader
// does not work out: its last token; none for any other. Passed over, the "^" and the word
// would leave the base alone to be placed, as though the question gave it.
std::optional<size_t> power_of_word(const std::vector<Token>& t, size_t i) {
  if (!is_symbol(t, i + 1, "^")) return std::nullopt;
  size_t k = i + 2;
  const bool bracket = is_symbol(t, k, "(");
  if (bracket) ++k;
  if (is_symbol(t, k, "-") || is_symbol(t, k, "+")) ++k;
  if (k >= t.size() || t[k].kind != TokenKind::Word || code_point_count(t[k].text) < 2) return std::nullopt;
  return bracket && is_symbol(t, k + 1, ")") ? k + 1 : k;
}

// "3e2x10^2", "2e3k", "1.8e300bn": a number in e-notation with letters written against its
// exponent, which the tokenizer cuts after the mantissa, the exponent left in a word: the last
// token written against the number; none for any other. The mantissa alone is no value.
std::optional<size_t> exponent_in_word(const std::vector<Token>& t, size_t i) {
  if (!glued(t, i + 1) || t[i + 1].kind != TokenKind::Word) return std::nullopt;
  const std::string& w = t[i + 1].text;
  if (w.size() < 2 || (w[0] != 'e' && w[0] != 'E') || w[1] < '0' || w[1] > '9') return std::nullopt;
  size_t last = i + 1;
  while (glued(t, last + 1) && !phrase_ends(t, last + 1)) ++last;
  return last;
}

// The power of ten that the mantissa at `i` is multiplied by: "× 10^n", "x 10²", "x10^n" and
// "x10²" (the tokenizer makes "x10", and "x10" with superscript digits, one word): its exponent
// and last token; none when no such power follows.
std::optional<std::pair<int, size_t>> times_ten_power(const std::vector<Token>& t, size_t i) {
  if (i + 1 >= t.size()) return std::nullopt;
  if ((is_symbol(t, i + 1, "*") || is_times_word(t[i + 1])) && is_number(t, i + 2) && t[i + 2].text == "10")
    return ten_to_the(t, i + 2);
  if (t[i + 1].kind != TokenKind::Word || !(t[i + 1].text.starts_with("x10") || t[i + 1].text.starts_with("X10")))
    return std::nullopt;
  if (t[i + 1].text.size() == 3) {
    if (const std::optional<std::pair<int, size_t>> e = caret_exponent(t, i + 2)) return e;
    return superscript_exponent(t, i + 2);
  }
  // "x10²": the superscript digits after "x10" in the word.
  std::string_view rest = std::string_view(t[i + 1].text).substr(3);
  int exponent = 0;
  while (!rest.empty()) {
    size_t d = 0;
    while (d < SUPERSCRIPT_DIGITS.size() && !rest.starts_with(SUPERSCRIPT_DIGITS[d])) ++d;
    if (d == SUPERSCRIPT_DIGITS.size()) return std::nullopt;
    exponent = std::min(exponent * 10 + static_cast<int>(d), MAX_EXPONENT);
    rest.remove_prefix(SUPERSCRIPT_DIGITS[d].size());
  }
  if (glued(t, i + 2) && !phrase_ends(t, i + 2)) return std::nullopt;
  return std::make_pair(exponent, i + 1);
}

// The power of ten that the mantissa at `i` is multiplied by, to an exponent that is no number
// ("× 10^NaN", "x10^inf"): its value and last token; none for any other.
std::optional<std::pair<double, size_t>> times_ten_beyond(const std::vector<Token>& t, size_t i) {
  if (i + 1 >= t.size()) return std::nullopt;
  if ((is_symbol(t, i + 1, "*") || is_times_word(t[i + 1])) && is_number(t, i + 2) && t[i + 2].text == "10")
    return caret_beyond(t, i + 3);
  if (t[i + 1].kind == TokenKind::Word && (t[i + 1].text == "x10" || t[i + 1].text == "X10"))
    return caret_beyond(t, i + 2);
  return std::nullopt;
}

// "6x10^", "6 × 10^foo": the mantissa at `i` times ten to a power whose exponent is missing or
// no number: the last token written against the "^"; none for any other. The mantissa alone is
// no value.
std::optional<size_t> times_ten_cut(const std::vector<Token>& t, size_t i) {
  size_t caret = 0;
  if ((is_symbol(t, i + 1, "*") || (i + 1 < t.size() && is_times_word(t[i + 1]))) && is_number(t, i + 2) &&
      t[i + 2].text == "10")
    caret = i + 3;
  else if (i + 1 < t.size() && t[i + 1].kind == TokenKind::Word && (t[i + 1].text == "x10" || t[i + 1].text == "X10"))
    caret = i + 2;
  if (caret == 0 || !is_symbol(t, caret, "^") || !glued(t, caret)) return std::nullopt;
  size_t last = caret;
  while (glued(t, last + 1) && !phrase_ends(t, last + 1)) ++last;
  return last;
}

// Scientific notation and whole powers, read exactly before the typed-number grammar sees
// their pieces: "3 × 10^2", "3.2x10^4", "6x10^3", "7·10²", "1 X 10^-3" (the mantissa's decimal
// shifted, never multiplied out), "10^3", "2^4", "10⁶". A power of a whole base that a double
// does not hold exactly, or a negative power of one that is not ten, is left for the grammar
// to refuse. One beyond the doubles, or with an exponent that is no number ("6x10^400",
// "10^-400", "2^2000", "3^NaN"), is read as the value it writes, which is refused where it is
// placed; a power to a word is left unread.
void read_powers(NotationReader& r) {
  std::vector<Token>& t = r.tokens();
  for (size_t i = 0; i < t.size(); ++i) {
    if (i > 0 && is_operator(t[i - 1]) && glued(t, i)) continue;
    // "NaN x 10^3", "inf × 10²": no number, whatever power of ten it is taken to.
    if (t[i].kind == TokenKind::Word && !(i > 0 && is_operator(t[i - 1]))) {
      const std::optional<double> word = read_decimal_double(t[i].text);
      if (!word || std::isfinite(*word)) continue;
      const std::optional<std::pair<int, size_t>> power = times_ten_power(t, i);
      const std::optional<std::pair<double, size_t>> beyond = power ? std::nullopt : times_ten_beyond(t, i);
      if (power || beyond) r.read(i, power ? power->second : beyond->second, std::nan(""));
      continue;
    }
    if (!is_plain_decimal(t[i])) continue;
    if (const std::optional<size_t> last = exponent_in_word(t, i)) {
      r.doubt(i, *last, "the letters written against its exponent are not read");
      continue;
    }
    const bool nonzero = t[i].value != 0.0;
    // A mantissa times ten to a power: "a × 10^n", "a x10^n", "a x10²".
    const std::optional<std::pair<int, size_t>> power = times_ten_power(t, i);
    const std::optional<std::pair<double, size_t>> beyond = power ? std::nullopt : times_ten_beyond(t, i);
    if (!power && !beyond) {
      if (const std::optional<size_t> last = times_ten_cut(t, i)) {
        r.doubt(i, *last, "a power of ten without an exponent this reader reads");
        continue;
      }
    }
    if ((power || beyond) && (i == 0 || !is_operator(t[i - 1]))) {
      if (beyond) {
        r.read(i, beyond->second, std::nan(""));
      } else if (nonzero) {
        const std::optional<double> v = read_decimal_double(t[i].text + "e" + std::to_string(power->first));
        if (v) r.read(i, power->second, *v, true);
      }
      continue;
    }
    // A whole base to a whole power: "10^3", "2^4", "10^-2"; any base to an exponent that is no
    // number ("3^NaN", "2.5^inf").
    if (i > 0 && is_symbol(t, i - 1, "^")) continue;
    if (const std::optional<std::pair<double, size_t>> e = caret_beyond(t, i + 1)) {
      const double v = std::pow(t[i].value, e->first);
      r.read(i, e->second, std::isfinite(v) ? std::nan("") : v);
      continue;
    }
    if (const std::optional<size_t> last = power_of_word(t, i)) {
      r.doubt(i, *last, "a power this reader does not work out");
      continue;
    }
    if (t[i].text.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::optional<std::pair<int, size_t>> e = caret_exponent(t, i + 1);
    if (!e) continue;
    std::optional<double> v;
    if (t[i].text == "10") v = read_decimal_double("1e" + std::to_string(e->first));
    else if (e->first >= 0) v = whole_power(t[i].value, e->first);
    if (v && (*v != 0.0 || nonzero)) r.read(i, e->second, *v, nonzero);
  }
}

// "2x3", "2x3x4": sizes written without blanks, which the tokenizer makes a number and the
// word "x3x4". Split with the blanks of "2 x 3 x 4", they read as that does: sizes in order, or
// a product that no one input takes.
void split_glued_sizes(std::vector<Token>& t) {
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    if (!is_plain_decimal(t[i]) || !glued(t, i + 1) || t[i + 1].kind != TokenKind::Word) continue;
    const std::string& w = t[i + 1].text;
    std::vector<Token> parts;
    size_t p = 0;
    while (p < w.size() && (w[p] == 'x' || w[p] == 'X')) {
      size_t q = p + 1;
      while (q < w.size() && ((w[q] >= '0' && w[q] <= '9') || w[q] == '.')) ++q;
      const std::optional<double> v = read_decimal_double(w.substr(p + 1, q - p - 1));
      if (q == p + 1 || !v) break;
      parts.push_back(make_token(w.substr(p, 1), TokenKind::Word, true));
      parts.push_back(make_token(w.substr(p + 1, q - p - 1), TokenKind::Number, true, *v));
      p = q;
    }
    if (p != w.size() || parts.empty() || (glued(t, i + 2) && t[i + 2].kind == TokenKind::Symbol && t[i + 2].text == "^"))
      continue;
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    t.insert(t.begin() + static_cast<std::ptrdiff_t>(i) + 1, parts.begin(), parts.end());
    i += parts.size();
  }
}

// [SECTION] Units and multipliers

// Angles in the units people write them in, turned into degrees, which every angle input
// takes: the engine's table has no gradian, turn or arcminute, and "rads" is no symbol.
struct AngleUnit {
  std::string_view spelling;
  double degrees;  // per unit: a whole number over `per`, over pi for a radian's kin
  double per;
  bool radians;
};
constexpr std::array<AngleUnit, 33> ANGLE_UNITS = {{
    {"degs", 1, 1, false},         {"rad", 180, 1, true},         {"rads", 180, 1, true},         {"radian", 180, 1, true},
    {"radians", 180, 1, true},     {"mrad", 180, 1000, true},      {"mrads", 180, 1000, true},
    {"milliradian", 180, 1000, true}, {"milliradians", 180, 1000, true}, {"grad", 9, 10, false},
    {"grads", 9, 10, false},       {"gradian", 9, 10, false},      {"gradians", 9, 10, false},
    {"gon", 9, 10, false},         {"gons", 9, 10, false},         {"turn", 360, 1, false},
    {"turns", 360, 1, false},      {"rev", 360, 1, false},         {"revs", 360, 1, false},
    {"revolution", 360, 1, false}, {"revolutions", 360, 1, false}, {"arcmin", 1, 60, false},
    {"arcmins", 1, 60, false},     {"arcminute", 1, 60, false},    {"arcminutes", 1, 60, false},
    {"arc-minute", 1, 60, false},  {"arc-minutes", 1, 60, false},  {"arcsec", 1, 3600, false},
    {"arcsecs", 1, 3600, false},   {"arcsecond", 1, 3600, false},  {"arcseconds", 1, 3600, false},
    {"arc-second", 1, 3600, false}, {"arc-seconds", 1, 3600, false},
}};

const AngleUnit* angle_unit(std::string_view word) {
  for (const AngleUnit& u : ANGLE_UNITS)
    if (u.spelling == word) return &u;
  return nullptr;
}

double in_degrees(double value, const AngleUnit& unit) {
  const double v = value * unit.degrees / unit.per;
  return unit.radians ? v / 3.141592653589793 : v;
}

// An angle's unit written in brackets after its number ("0.6 (radians)", "0.6 (in rad)"): the
// brackets go, so that the unit stands right after the number and is read as it is there.
// Without this the number was read bare, an angle in degrees. (A length's unit in brackets may
// be said of every value before it, "from x = -50 to x = 50 (metres)", and a length is read as
// written anyway.)
void unbracket_units(std::vector<Token>& t) {
  for (size_t i = 0; i + 3 < t.size(); ++i) {
    if (!is_number(t, i) || !is_symbol(t, i + 1, "(")) continue;
    const size_t unit = is_word(t, i + 2, "in") ? i + 3 : i + 2;
    if (unit >= t.size() || t[unit].kind != TokenKind::Word || !angle_unit(t[unit].lower) || !is_symbol(t, unit + 1, ")"))
      continue;
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(unit) + 1);
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(i) + 1, t.begin() + static_cast<std::ptrdiff_t>(unit));
    t[i + 1].after_space = true;
  }
}

// Whether the unit word at `k` ends the unit: "rad/s" and "rev^2" are units of another kind.
bool unit_ends_at(const std::vector<Token>& t, size_t k) {
  return !(glued(t, k + 1) && t[k + 1].kind == TokenKind::Symbol &&
           (t[k + 1].text == "/" || t[k + 1].text == "^" || t[k + 1].text == "*" || t[k + 1].text == "-"));
}

bool is_degree_mark(const std::vector<Token>& t, size_t k) {
  return is_symbol(t, k, "\u00b0") || is_word(t, k, "deg") || is_word(t, k, "degs") || is_word(t, k, "degree") ||
         is_word(t, k, "degrees");
}

// The marks of minutes and seconds of arc after degrees ("12° 30′ 45″", "48° 15' 30\"",
// "12 degrees 30 minutes"): minutes give 1, seconds 2, anything else 0.
int arc_part_mark(const std::vector<Token>& t, size_t k) {
  if (k >= t.size()) return 0;
  const Token& m = t[k];
  if (m.kind == TokenKind::Symbol) {
    if (m.text == "\u2032" || m.text == "'") return 1;
    if (m.text == "\u2033" || m.text == "\"") return 2;
    return 0;
  }
  if (m.kind != TokenKind::Word) return 0;
  for (std::string_view w : {"min", "mins", "minute", "minutes", "arcmin", "arcmins", "arcminute", "arcminutes"})
    if (m.lower == w) return 1;
  for (std::string_view w : {"sec", "secs", "second", "seconds", "arcsec", "arcsecs", "arcsecond", "arcseconds"})
    if (m.lower == w) return 2;
  return 0;
}

// Past an "and" or a comma joining the parts of one measure ("30 degrees and 15 minutes", "5
// ft, 6 in"), to the next part's number at `k`; `k` itself when none joins there.
size_t past_part_joint(const std::vector<Token>& t, size_t k) {
  if ((is_word(t, k, "and") || is_symbol(t, k, ",")) && is_number(t, k + 1)) return k + 1;
  return k;
}

// Degrees with minutes and seconds of arc at the number `i` ("12° 30′ 45″", "30 degrees and 15
// minutes"): read as one angle in degrees when the minutes and seconds are each under 60 and
// only the last part has a fraction. Degrees followed by a bare number ("30° 15.") are doubted:
// the number may be minutes without their mark.
After read_degrees_minutes(NotationReader& r, size_t i) {
  std::vector<Token>& t = r.tokens();
  if (!is_degree_mark(t, i + 1)) return After::Nothing;
  const size_t m = past_part_joint(t, i + 2);
  if (is_number(t, m) && m == i + 2 && arc_part_mark(t, m + 1) == 0 && !value_unit_after(t, m) && phrase_ends(t, m + 1)) {
    r.doubt(i, m, "degrees followed by a number without its mark: write the angle in degrees");
    return After::Doubted;
  }
  if (!is_number(t, m) || arc_part_mark(t, m + 1) != 1) return After::Nothing;
  size_t last = m + 1;
  double seconds = 0.0;
  const size_t s = past_part_joint(t, m + 2);
  const bool with_seconds = is_number(t, s) && arc_part_mark(t, s + 1) == 2;
  if (with_seconds) {
    seconds = t[s].value;
    last = s + 1;
  }
  if (const After beyond = r.read_beyond(i, last, true, true); beyond != After::Nothing) return beyond;
  const double degrees = t[i].value;
  const double minutes = t[m].value;
  const bool parts_fit = is_whole(degrees) && minutes >= 0.0 && minutes < 60.0 && seconds >= 0.0 && seconds < 60.0 &&
                         (!with_seconds || is_whole(minutes)) && t[m].text[0] != '-' &&
                         (!with_seconds || t[s].text[0] != '-');
  if (!parts_fit) {
    r.doubt(i, last, "degrees, minutes and seconds that make no one angle: write the angle in degrees");
    return After::Doubted;
  }
  const double size = std::fabs(degrees) + minutes / 60.0 + seconds / 3600.0;
  r.read_degrees(i, last, t[i].text[0] == '-' ? -size : size);
  return After::Read;
}

// A length in two units written side by side ("5 ft 6 in", "1 m 20 cm", "2 metres 30 centimetres")
// at the number `i`: read whole in the first unit, the second part converted into it. A second
// part without its unit ("5 ft 6") is doubted with the first; parts joined by "and" or a comma
// may be two values of a list, and are left to it. "in" after the second number is the inch.
After read_length_in_parts(NotationReader& r, size_t i) {
  std::vector<Token>& t = r.tokens();
  std::optional<UnitReading> first = read_unit_after(t, t.size(), i);
  if (!first) first = read_unit_word_after(t, i);
  if (!first || !is_length(first->unit)) return After::Nothing;
  const size_t b = i + 1 + first->span;
  if (!is_number(t, b)) return After::Nothing;
  std::optional<UnitReading> second = read_unit_after(t, t.size(), b);
  if (!second) second = read_unit_word_after(t, b);
  if (!second && is_word(t, b + 1, "in")) second = read_unit_word("inch");
  if (!second) {
    if (!phrase_ends(t, b + 1) && !is_word(t, b + 1, "and")) return After::Nothing;
    r.doubt(i, b, "a length in two parts, the second without its unit: write it in one unit");
    return After::Doubted;
  }
  if (!is_length(second->unit) || second->unit.factor >= first->unit.factor) return After::Nothing;
  const double v = t[i].value + t[b].value * second->unit.factor / first->unit.factor;
  std::vector<Token> unit(t.begin() + static_cast<std::ptrdiff_t>(i) + 1, t.begin() + static_cast<std::ptrdiff_t>(b));
  r.read(i, b + second->span, v);
  t.insert(t.begin() + static_cast<std::ptrdiff_t>(i) + 1, unit.begin(), unit.end());
  return After::Read;
}

// The letters of a magnitude written against a number ("2K", "0.3M", "1.8bn", "2 mn") and the
// power of ten they stand for. A single letter stands for one only glued to the digits: "2 k"
// may be a label, "2 K" is kelvin.
struct Magnitude {
  std::string_view letters;
  int exponent;
  bool spaced;  // read also with a blank before it
};
constexpr std::array<Magnitude, 9> MAGNITUDES = {{{"k", 3, false},
                                                 {"K", 3, false},
                                                 {"M", 6, false},
                                                 {"mn", 6, true},
                                                 {"bn", 9, true},
                                                 {"thousand", 3, false},
                                                 {"million", 6, false},
                                                 {"billion", 9, false},
                                                 {"trillion", 12, false}}};

// Whether some kind of the model's inputs has the unit's dimensions.
bool is_taken_unit(const Knowledge& known, const Unit& unit) {
  return std::any_of(known.pack.kinds.begin(), known.pack.kinds.end(),
                     [&](const auto& kind) { return kind.second.dim == unit.dim; });
}

// Whether a glued letter is a unit of a kind the model takes ("300K" where a temperature is
// read): then it stays the unit.
bool is_taken_unit(const Knowledge& known, std::string_view letters) {
  const Expected<Unit, std::string> unit = units_parse(letters);
  return unit && !is_dimensionless(unit->dim) && is_taken_unit(known, *unit);
}

// A length unit raised to a power in words or by a digit at `k` ("square metres", "cubic
// feet", "sq cm", "m2", "cm3"): the unit as one text that reads so ("m^2"); none for any other
// words.
std::optional<std::string> unit_power_at(const std::vector<Token>& t, size_t k) {
  if (k >= t.size() || t[k].kind != TokenKind::Word) return std::nullopt;
  // A unit the engine reads by no symbol (the inch, the decimetre) has no power written so:
  // its squares stay words, which leave the number unread.
  const auto length_symbol = [](const Token& w) -> std::optional<std::string> {
    std::string symbol = w.text;
    if (const std::optional<UnitReading> u = read_unit_word(w.lower)) symbol = u->unit_text;
    else if (is_stopword(w.lower)) return std::nullopt;
    const Expected<Unit, std::string> u = units_parse(symbol);
    return u && is_length(*u) ? std::optional(symbol) : std::nullopt;
  };
  const std::string& w = t[k].lower;
  if ((w == "square" || w == "sq" || w == "cubic") && k + 1 < t.size() && t[k + 1].kind == TokenKind::Word)
    if (const std::optional<std::string> symbol = length_symbol(t[k + 1])) return *symbol + (w == "cubic" ? "^3" : "^2");
  const std::string& text = t[k].text;
  if (text.size() >= 2 && (text.back() == '2' || text.back() == '3')) {
    Token base = t[k];
    base.text = text.substr(0, text.size() - 1);
    base.lower = lower_case(base.text);
    if (const std::optional<std::string> symbol = length_symbol(base)) return *symbol + "^" + text.back();
  }
  return std::nullopt;
}

// A compass point after a number of degrees ("52°31′N", "74° W", "33.9 degrees south"): the
// latitude or longitude it writes, south and west below zero, said in the words the reader
// places it by ("latitude 52.5°"), which only a latitude or longitude takes. After a bare
// number the letters are units (N a newton, W a watt).
// The compass point the word at `k` names: 'n', 's', 'e' or 'w'; 0 for any other token.
char compass_point(const std::vector<Token>& t, size_t k) {
  if (k >= t.size() || t[k].kind != TokenKind::Word) return 0;
  const std::string& w = t[k].lower;
  if (w == "n" || w == "north") return 'n';
  if (w == "s" || w == "south") return 's';
  if (w == "e" || w == "east") return 'e';
  if (w == "w" || w == "west") return 'w';
  return 0;
}

// Whether the bare compass letter after the number at `i` ("48.8566 N, 2.3522 E") belongs to a
// latitude and longitude written as a pair: without a degree mark a letter alone is a unit ("5
// N" is a force), so it reads as a compass point only beside the other half of its pair.
bool in_compass_pair(const std::vector<Token>& t, size_t i) {
  const char c = compass_point(t, i + 1);
  if (c == 'n' || c == 's') {
    const size_t j = is_symbol(t, i + 2, ",") ? i + 3 : i + 2;
    const char other = is_number(t, j) ? compass_point(t, j + 1) : 0;
    return other == 'e' || other == 'w';
  }
  if ((c != 'e' && c != 'w') || i == 0) return false;
  const size_t k = is_symbol(t, i - 1, ",") ? i - 2 : i - 1;  // the latitude's last token
  if (k >= t.size() || k == 0) return false;
  // Its compass letter, or the degree mark it was read into ("latitude 48.8566 °").
  const char other = is_number(t, k - 1) ? compass_point(t, k) : 0;
  return other == 'n' || other == 's' ||
         (is_symbol(t, k, "\u00b0") && k >= 2 && is_number(t, k - 1) && is_word(t, k - 2, "latitude"));
}

After read_compass(NotationReader& r, size_t i) {
  std::vector<Token>& t = r.tokens();
  const bool mark = (is_symbol(t, i + 1, "\u00b0") && glued(t, i + 1)) || (is_degree_mark(t, i + 1) && t[i + 1].kind == TokenKind::Word);
  const size_t at = mark ? i + 2 : i + 1;  // the compass point
  const char c = compass_point(t, at);
  if (c == 0 || (!mark && !in_compass_pair(t, i))) return After::Nothing;
  if (t[i].text[0] == '-' || t[i].text[0] == '+') {
    r.doubt(i, at, "a signed angle with a compass point: write the latitude or longitude once");
    return After::Doubted;
  }
  const double v = c == 's' || c == 'w' ? -t[i].value : t[i].value;
  const bool after_space = t[i].after_space;
  if (mark) t.erase(t.begin() + static_cast<std::ptrdiff_t>(at));
  t[i + 1] = make_token("\u00b0", TokenKind::Symbol, false);
  t[i] = make_token(num_repr(v), TokenKind::Number, true, v);
  t.insert(t.begin() + static_cast<std::ptrdiff_t>(i),
           make_token(c == 'n' || c == 's' ? "latitude" : "longitude", TokenKind::Word, after_space));
  r.mark_rewritten();
  return After::Read;
}

// Reads the angle unit, the degrees with minutes and seconds, or the magnitude written after
// the number at `i`, or doubts the one this reader does not work out ("300 mils").
After read_unit_or_magnitude(NotationReader& r, size_t i) {
  std::vector<Token>& t = r.tokens();
  if (const After dms = read_degrees_minutes(r, i); dms != After::Nothing) return dms;
  if (const After parts = read_length_in_parts(r, i); parts != After::Nothing) return parts;
  if (i + 1 >= t.size() || t[i + 1].kind != TokenKind::Word) return After::Nothing;
  const Token& next = t[i + 1];
  if (const AngleUnit* unit = angle_unit(next.lower); unit && unit_ends_at(t, i + 1)) {
    r.read_degrees(i, i + 1, in_degrees(t[i].value, *unit), t[i].value != 0.0);
    return After::Read;
  }
  // "2 right angles", "3 full turns": whole angles counted.
  if (i + 2 < t.size() && t[i + 2].kind == TokenKind::Word) {
    const std::string& what = t[i + 2].lower;
    const bool angle = what == "angle" || what == "angles";
    const bool turn = angle_unit(what) != nullptr && angle_unit(what)->degrees == 360;
    const double each = next.lower == "right" && angle ? 90.0
                        : next.lower == "straight" && angle ? 180.0
                        : (next.lower == "full" || next.lower == "complete" || next.lower == "whole") && turn ? 360.0
                        : 0.0;
    if (each > 0.0) {
      r.read_degrees(i, i + 2, t[i].value * each, t[i].value != 0.0);
      return After::Read;
    }
  }
  // "20 minutes of arc", "15 seconds of arc".
  if (is_word(t, i + 2, "of") && is_word(t, i + 3, "arc") && arc_part_mark(t, i + 1) != 0) {
    r.read_degrees(i, i + 3, t[i].value / (arc_part_mark(t, i + 1) == 1 ? 60.0 : 3600.0), t[i].value != 0.0);
    return After::Read;
  }
  // "3 square metres", "2 cubic feet", "4 sq cm", "2 m2": an area or a volume, written as the
  // one unit token that reads so ("m^2").
  if (const std::optional<std::string> power = unit_power_at(t, i + 1)) {
    const size_t last = t[i + 1].lower == "square" || t[i + 1].lower == "sq" || t[i + 1].lower == "cubic" ? i + 2 : i + 1;
    const bool after_space = t[i + 1].after_space;
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(i) + 1, t.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    t.insert(t.begin() + static_cast<std::ptrdiff_t>(i) + 1, make_token(*power, TokenKind::Word, after_space));
    r.mark_rewritten();
    return After::Read;
  }
  // "3 square inches", "3 cubic blorps": an area or a volume in a unit the reader has no text for
  // ("a 10 by 10 square base" is the figure).
  if ((next.lower == "square" || next.lower == "sq" || next.lower == "cubic") && i + 2 < t.size() &&
      t[i + 2].kind == TokenKind::Word &&
      (read_unit_word(t[i + 2].lower) || units_parse(t[i + 2].text) || !understood_word(r.known(), t[i + 2]))) {
    r.doubt(i, i + 2, "'" + next.text + " " + t[i + 2].text + "' is no unit this reader reads");
    return After::Doubted;
  }
  if (next.lower == "mil" || next.lower == "mils") {
    r.doubt(i, i + 1, "a mil is an angle of several sizes, or a thousandth of an inch: write the angle in degrees");
    return After::Doubted;
  }
  for (const Magnitude& m : MAGNITUDES) {
    const bool single = m.letters.size() == 1;
    if ((single ? next.text : next.lower) != m.letters || (!glued(t, i + 1) && !m.spaced)) continue;
    if (single && is_taken_unit(r.known(), next.text)) return After::Nothing;
    const bool another = i + 2 < t.size() && t[i + 2].kind == TokenKind::Word &&
                         std::any_of(MAGNITUDES.begin(), MAGNITUDES.end(),
                                     [&](const Magnitude& o) { return t[i + 2].lower == o.letters && o.letters.size() > 1; });
    if (!another)
      if (const After beyond = r.read_beyond(i, i + 1); beyond != After::Nothing) return beyond;
    const std::optional<double> v = read_decimal_double(t[i].text + "e" + std::to_string(m.exponent));
    if (!v || another || t[i].text.find_first_of("eE/") != std::string::npos) {
      r.doubt(i, another ? i + 2 : i + 1, "a number written with two scale words is not read");
      return After::Doubted;
    }
    return r.read(i, i + 1, *v, t[i].value != 0.0) ? After::Read : After::Doubted;
  }
  // "5 per cent", "5 percent": the percent sign in words.
  if (next.lower == "percent" || (next.lower == "per" && is_word(t, i + 2, "cent"))) {
    const size_t last = next.lower == "per" ? i + 2 : i + 1;
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(i) + 1, t.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    t.insert(t.begin() + static_cast<std::ptrdiff_t>(i) + 1, make_token("%", TokenKind::Symbol, false));
    r.mark_rewritten();
    return After::Read;
  }
  return After::Nothing;
}

// [SECTION] Around one number

// Words before the number at `i` that make it a bound: the first of them, or none.
std::optional<size_t> bound_before(const std::vector<Token>& t, size_t i) {
  if (i == 0) return std::nullopt;
  const Token& before = t[i - 1];
  if (before.kind == TokenKind::Word) {
    if (before.lower == "than" && i >= 2 && t[i - 2].kind == TokenKind::Word && one_of(COMPARED, t[i - 2].lower))
      return i - 2;
    if ((before.lower == "least" || before.lower == "most") && i >= 2 && is_word(t, i - 2, "at")) return i - 2;
    if (before.lower == "to" && i >= 2 && is_word(t, i - 2, "up")) return i - 2;
    if (one_of(BOUND_WORDS, before.lower)) return i - 1;
    return std::nullopt;
  }
  if (before.kind != TokenKind::Symbol) return std::nullopt;
  if (before.text == "<" || before.text == ">") return i - 1;
  if (before.text == "=" && i >= 2 && (is_symbol(t, i - 2, "<") || is_symbol(t, i - 2, ">")) && glued(t, i - 1))
    return i - 2;
  if (one_of(SIGNS_BEFORE, before.text)) return i - 1;
  // "+/-2"
  if (before.text == "-" && i >= 3 && is_symbol(t, i - 2, "/") && is_symbol(t, i - 3, "+")) return i - 3;
  return std::nullopt;
}

// How many tokens of a unit follow the number at `i` (0 for none).
size_t unit_span(const std::vector<Token>& t, size_t i) {
  if (const std::optional<UnitReading> u = read_unit_after(t, t.size(), i)) return u->span;
  if (read_unit_word_after(t, i)) return 1;
  return 0;
}

// The number at `i` with a second one joined to it as a range or a choice ("2 to 3", "2 or 3",
// "between 2 and 3"): the position of the second number, or none.
std::optional<size_t> range_end(const std::vector<Token>& t, size_t i) {
  const size_t joint = i + 1 + unit_span(t, i);
  if (!is_number(t, joint + 1)) return std::nullopt;
  // A list of pairs goes on after it ("from 0 0 to 10 10"), or it is one of them.
  const size_t end = joint + 1;
  const bool listed_after = is_number(t, end + 1) || (is_symbol(t, end + 1, ",") && is_number(t, end + 2));
  if (is_word(t, joint, "and")) {
    if (i == 0 || !is_word(t, i - 1, "between") || listed_after) return std::nullopt;
    // "y = x^2 between 0 and 1": the interval of a curve, both ends read.
    const bool after_formula = i >= 2 && (t[i - 2].kind == TokenKind::Number || t[i - 2].kind == TokenKind::Symbol ||
                                          (t[i - 2].kind == TokenKind::Word && code_point_count(t[i - 2].text) == 1));
    return after_formula ? std::nullopt : std::optional(end);
  }
  if (is_word(t, joint, "or")) return listed_after ? std::nullopt : std::optional(end);
  if (!is_word(t, joint, "to")) return std::nullopt;
  // "from 0 to 4" is an interval with both ends read; a pair of coordinates before it is a point.
  if (i > 0 && (is_word(t, i - 1, "from") || is_number(t, i - 1) || is_symbol(t, i - 1, ","))) return std::nullopt;
  if (listed_after) return std::nullopt;
  return end;
}


// Whether the number at `i` is one to three digits and the one after it, past a blank, three
// digits ("1 500", "12 000"): a thousands group parted as print parts it, or two values side by
// side. Numbers that stand side by side elsewhere in the question ("from 0 0 to 100 100") are
// coordinates written without commas, and so are these.
bool thousands_group_after(const std::vector<Token>& t, size_t i) {
  const auto digits = [&](size_t k, size_t lo, size_t hi) {
    return is_number(t, k) && t[k].text.size() >= lo && t[k].text.size() <= hi &&
           t[k].text.find_first_not_of("0123456789") == std::string::npos;
  };
  const bool listed_before = i > 0 && (is_number(t, i - 1) || (is_symbol(t, i - 1, ",") && i > 1 && is_number(t, i - 2)));
  const bool listed_after = is_number(t, i + 2) || (is_symbol(t, i + 2, ",") && is_number(t, i + 3));
  if (!digits(i, 1, 3) || !digits(i + 1, 3, 3) || !t[i + 1].after_space || listed_before || listed_after) return false;
  for (size_t k = 0; k + 1 < t.size(); ++k)
    if (k != i && is_number(t, k) && is_number(t, k + 1)) return false;
  return true;
}

// Tokens `first`..`last` read as `v`, or doubted for `why` when there is no value.
After read_or_doubt(NotationReader& r, size_t first, size_t last, std::optional<double> v, const std::string& why,
                   bool nonzero = false) {
  if (!v) {
    r.doubt(first, last, why);
    return After::Doubted;
  }
  return r.read(first, last, *v, nonzero) ? After::Read : After::Doubted;
}

// Reads or doubts what is written after the number at `i`: a fraction glyph, superscript
// digits, a glyph, a suffix, a power or scale word.
After read_after(NotationReader& r, size_t i) {
  std::vector<Token>& t = r.tokens();
  const std::string digits = t[i].text;
  // A fraction glyph after a whole number, against it or apart ("2½", "4 ⅔"), is a mixed number.
  if (i + 1 < t.size()) {
    if (const Fraction* f = vulgar_fraction(t[i + 1])) {
      if (const After beyond = r.read_beyond(i, i + 1, false, true); beyond != After::Nothing) return beyond;
      if (!is_whole(t[i].value) || t[i].value < 0.0) {
        r.doubt(i, i + 1, "a fraction after a number that is not whole is not read");
        return After::Doubted;
      }
      r.read(i, i + 1, (t[i].value * f->den + f->num) / f->den);
      return After::Read;
    }
  }
  // Written against it, after: superscript digits, a glyph, a suffix.
  if (glued(t, i + 1)) {
    const Token& next = t[i + 1];
    if (superscript_digit(next) || is_superscript_sign(next)) {
      size_t last = i + 1;
      int exponent = 0;
      bool plain = true;
      while (glued(t, last) && (superscript_digit(t[last]) || is_superscript_sign(t[last]))) {
        if (const std::optional<int> d = superscript_digit(t[last]))
          exponent = std::min(exponent * 10 + *d, MAX_EXPONENT);
        else
          plain = false;
        ++last;
      }
      --last;
      if (const After beyond = r.read_beyond(i, last); beyond != After::Nothing) return beyond;
      return read_or_doubt(r, i, last, plain ? whole_power(t[i].value, exponent) : std::nullopt,
                           "a power this reader does not work out", t[i].value != 0.0);
    }
    if (next.kind == TokenKind::Symbol && one_of(GLYPHS_AFTER, next.text)) {
      r.doubt(i, i + 1, "the '" + next.text + "' after " + digits + " is not read");
      return After::Doubted;
    }
    // "30°15′": degrees and minutes.
    if (next.kind == TokenKind::Symbol && next.text == "\u00b0" && is_number(t, i + 2) && glued(t, i + 2)) {
      size_t last = i + 2;
      if (glued(t, last + 1) && t[last + 1].kind == TokenKind::Symbol && one_of(GLYPHS_AFTER, t[last + 1].text)) ++last;
      r.doubt(i, last, "degrees and minutes are not read: write the angle in degrees");
      return After::Doubted;
    }
    // "4-ish"
    if (is_symbol(t, i + 1, "-") && glued(t, i + 2) && is_word(t, i + 2, "ish")) {
      r.doubt(i, i + 2, "the '-ish' after " + digits + " is not read");
      return After::Doubted;
    }
    // "4+", "4-" at the end of a phrase: an operation cut short, or a bound.
    const bool ends = i + 2 >= t.size() || t[i + 2].after_space ||
                      (t[i + 2].kind == TokenKind::Symbol && std::string_view(".,;:?!)").find(t[i + 2].text) != std::string_view::npos);
    if (is_operator(next) && ends) {
      r.doubt(i, i + 1, "the '" + next.text + "' after " + digits + " is not read");
      return After::Doubted;
    }
    // "12:30", "12:30:00", "3:4": a time, an angle in degrees, minutes and seconds, or a ratio,
    // written with colons: no one value, and its first number alone would be the wrong one.
    if (is_symbol(t, i + 1, ":") && glued(t, i + 2) && is_number(t, i + 2)) {
      size_t last = i + 2;
      while (is_symbol(t, last + 1, ":") && glued(t, last + 1) && glued(t, last + 2) && is_number(t, last + 2)) last += 2;
      r.doubt(i, last, "numbers joined by colons, a time, an angle or a ratio: write the one value meant");
      return After::Doubted;
    }
    // "4?5", "2..5": two numbers joined by a sign that joins none.
    if (next.kind == TokenKind::Symbol && !is_operator(next) && next.text.size() == 1 &&
        JOINING_SIGNS.find(next.text) == std::string_view::npos && glued(t, i + 2) &&
        (is_number(t, i + 2) || is_refused_number(t[i + 2]))) {
      r.doubt(i, i + 2, "the '" + next.text + "' between the numbers is not read");
      return After::Doubted;
    }
    if (next.kind == TokenKind::Word && one_of(MAGNITUDE_SUFFIXES, next.lower) && !read_unit_word_after(t, i) &&
        !read_unit_after(t, t.size(), i)) {
      r.doubt(i, i + 1, "the '" + next.text + "' after " + digits + " is not read");
      return After::Doubted;
    }
  }
  // "1 500": digits in groups of three parted by blanks, one number or two.
  if (thousands_group_after(t, i)) {
    r.doubt(i, i + 1, "a number with a blank in it, or two numbers: write it without the blank");
    return After::Doubted;
  }
  // "3 ± 0.1": a value with its tolerance.
  if ((is_symbol(t, i + 1, "\u00b1") || is_symbol(t, i + 1, "\u2213")) && is_number(t, i + 2)) {
    r.doubt(i, i + 2, "a value with a tolerance is not read as one value");
    return After::Doubted;
  }
  // Words after it: "4 squared", "2 cubed", "3 thousand", "1.5 million".
  if (i + 1 < t.size() && t[i + 1].after_space && t[i + 1].kind == TokenKind::Word) {
    const std::string& w = t[i + 1].lower;
    if (w == "squared" || w == "cubed") {
      if (const After beyond = r.read_beyond(i, i + 1); beyond != After::Nothing) return beyond;
      return read_or_doubt(r, i, i + 1, whole_power(t[i].value, w == "squared" ? 2 : 3),
                           "a power this reader does not work out");
    }
    for (const Scale& s : SCALE_WORDS) {
      if (w != s.word) continue;
      // "3 thousand million" and "3 hundred thousand" are left unread.
      const bool another = i + 2 < t.size() && t[i + 2].kind == TokenKind::Word &&
                           std::any_of(SCALE_WORDS.begin(), SCALE_WORDS.end(),
                                       [&](const Scale& o) { return t[i + 2].lower == o.word; });
      // "2 thousand 500": the digits after the scale word are the rest of the number, read whole
      // when the scale is whole and the rest below it; "2 thousand 500 hundred" and "1.5 thousand
      // 200" are no one number.
      const bool rest_after =
          is_number(t, i + 2) && t[i + 2].after_space && !is_number(t, i + 3) && !is_symbol(t, i + 3, ",");
      // A rest too small to hold adds nothing to the sum; a scaled number too small to hold is 0.
      if (!another)
        if (const After beyond = rest_after ? r.read_beyond(i, i + 2, false, true) : r.read_beyond(i, i + 1);
            beyond != After::Nothing)
          return beyond;
      const std::optional<double> v = read_decimal_double(digits + "e" + std::to_string(s.exponent));
      if (!v || another) {
        r.doubt(i, another ? i + 2 : i + 1, "a number written with two scale words is not read");
        return After::Doubted;
      }
      if (rest_after) {
        const double rest = t[i + 2].value;
        const bool scale_after = i + 3 < t.size() && t[i + 3].kind == TokenKind::Word &&
                                 std::any_of(SCALE_WORDS.begin(), SCALE_WORDS.end(),
                                             [&](const Scale& o) { return t[i + 3].lower == o.word; });
        const bool whole = is_whole(t[i].value) && is_whole(rest) && rest >= 0.0 && rest < std::pow(10.0, s.exponent) &&
                           t[i + 2].text[0] != '+' && *v + rest < EXACT_WHOLE;
        if (!whole || scale_after) {
          r.doubt(i, i + 2, "a number written with a scale word and more digits is not read: write its digits");
          return After::Doubted;
        }
        r.read(i, i + 2, std::copysign(std::fabs(*v) + rest, *v));
        return After::Read;
      }
      r.read(i, i + 1, *v);
      return After::Read;
    }
    for (const Scale& s : DECIMAL_PARTS) {
      if (w != s.word) continue;
      if (const After beyond = r.read_beyond(i, i + 1); beyond != After::Nothing) return beyond;
      return read_or_doubt(r, i, i + 1, read_decimal_double(digits + "e" + std::to_string(s.exponent)),
                           "a part written in words after digits is not read", t[i].value != 0.0);
    }
    if (one_of(OTHER_PARTS, w)) {
      r.doubt(i, i + 1, "a part written in words after digits is not read: write its value");
      return After::Doubted;
    }
    if (w == "dozen") {
      if (const After beyond = r.read_beyond(i, i + 1); beyond != After::Nothing) return beyond;
      if (!is_whole(t[i].value) || std::fabs(t[i].value) * 12.0 > EXACT_WHOLE) {
        r.doubt(i, i + 1, "a number of dozens that is not whole is not read");
        return After::Doubted;
      }
      r.read(i, i + 1, t[i].value * 12.0);
      return After::Read;
    }
    // "2 point 5": the decimal it spells.
    if (w == "point" && is_number(t, i + 2) && t[i + 2].after_space) {
      const bool digits_only = digits.find_first_not_of("0123456789") == std::string::npos &&
                               t[i + 2].text.find_first_not_of("0123456789") == std::string::npos;
      return read_or_doubt(r, i, i + 2, digits_only ? read_decimal_double(digits + "." + t[i + 2].text) : std::nullopt,
                           "a decimal written with 'point' is read only from digits");
    }
    // "8 divided by 2", "2 plus 3": an operation in words.
    if (one_of(OPERATION_WORDS, w)) {
      size_t second = i + 2;
      if (is_word(t, second, "by")) ++second;
      if (is_number(t, second) || (second < t.size() && is_refused_number(t[second]))) {
        r.doubt(i, second, "an operation, which this reader does not work out: write its value");
        return After::Doubted;
      }
    }
    if (w == "to" && is_word(t, i + 2, "the") && is_word(t, i + 3, "power")) {
      size_t last = i + 3;
      if (is_word(t, last + 1, "of")) ++last;
      if (is_number(t, last + 1)) ++last;
      r.doubt(i, last, "a power this reader does not work out");
      return After::Doubted;
    }
  }
  return After::Nothing;
}

// Whether the number at `i` is an operand: a glyph after it is then the operation's, which
// is stated whole ("3·10²", "2½+1").
bool is_operand(const std::vector<Token>& t, size_t i) {
  if (i > 0 && is_operator(t[i - 1])) return true;
  size_t after = i + 1;
  while (glued(t, after) && t[after].kind == TokenKind::Symbol && !is_operator(t[after]) &&
         (vulgar_fraction(t[after]) || superscript_digit(t[after]) || is_superscript_sign(t[after])))
    ++after;
  if (after + 1 >= t.size() || !is_operator(t[after])) return false;
  const Token& operand = t[after + 1];
  return operand.kind == TokenKind::Number || is_refused_number(operand) || is_operator(operand) ||
         (operand.kind == TokenKind::Symbol && (operand.text == "(" || operand.text == "\u221a")) ||
         (operand.kind == TokenKind::Word && !operand.after_space && operand.lower != "ish");
}

// [SECTION] Parts of a whole

// The angle a whole names, after "of" at `k - 1`: "a turn", "a full revolution", "the circle",
// "a straight angle", "one right angle". The angle in degrees and the last token; none for
// any other words ("of a circle's area" names no angle).
std::optional<std::pair<double, size_t>> whole_angle_at(const std::vector<Token>& t, size_t k) {
  if (is_word(t, k, "a") || is_word(t, k, "an") || is_word(t, k, "one") || is_word(t, k, "the")) ++k;
  if (is_word(t, k, "full") || is_word(t, k, "complete") || is_word(t, k, "whole")) ++k;
  if (k >= t.size() || t[k].kind != TokenKind::Word) return std::nullopt;
  const std::string& w = t[k].lower;
  if (w == "turn" || w == "revolution" || w == "rotation") return std::make_pair(360.0, k);
  // "40% of a circle of radius 10": the circle stays, for the words after it are its own.
  if (w == "circle") return std::make_pair(360.0, is_word(t, k + 1, "of") || is_word(t, k + 1, "with") ? k - 1 : k);
  if (is_word(t, k + 1, "angle")) {
    if (w == "straight") return std::make_pair(180.0, k + 1);
    if (w == "right") return std::make_pair(90.0, k + 1);
    if (w == "full") return std::make_pair(360.0, k + 1);
  }
  return std::nullopt;
}

// A part of a whole written at the number `i`: a share of a turn or of a straight angle ("0.45
// of a turn", "40% of a circle", "a third of a straight angle" once the words are read) as its
// angle in degrees, a share of a number ("two fifths of 20", "60% of 10") as the product. A
// share of another quantity ("a quarter of its height") is a relative value, read apart.
After read_part_of(NotationReader& r, size_t i) {
  std::vector<Token>& t = r.tokens();
  size_t p = i + 1;
  const bool percent = is_symbol(t, p, "%") && glued(t, p);
  if (percent) ++p;
  if (!is_word(t, p, "of")) return After::Nothing;
  const double part = percent ? t[i].value / 100.0 : t[i].value;
  // The share of a whole angle is an angle, and says so for the words that place it.
  if (const std::optional<std::pair<double, size_t>> whole = whole_angle_at(t, p + 1)) {
    if (!r.read_degrees(i, whole->second, part * whole->first, part != 0.0)) return After::Doubted;
    if (!(i > 0 && t[i - 1].kind == TokenKind::Word && t[i - 1].norm == "angle")) {
      t.insert(t.begin() + static_cast<std::ptrdiff_t>(i), make_token("angle", TokenKind::Word, t[i].after_space));
      t[i + 1].after_space = true;
    }
    return After::Read;
  }
  const size_t of = p + 1;
  if (is_number(t, of) && (percent || (part > 0.0 && part < 1.0)) && !is_operand(t, of)) {
    return r.read(i, of, part * t[of].value, part != 0.0 && t[of].value != 0.0) ? After::Read : After::Doubted;
  }
  return After::Nothing;
}

// The words of the values a result is listed as ("inside / outside / boundary", "acute /
// right / obtuse"): after "or" they offer the question's own choice of results, not another
// value ("inside the circle of radius 5 or outside?").
bool is_listed_value(const Knowledge& known, std::string_view word) {
  for (const Procedure& p : known.pack.procedures)
    for (const OutputSpec& o : p.outputs) {
      if (o.kind != "text" || o.meaning.find(" / ") == std::string::npos) continue;
      const std::string_view listed = std::string_view(o.meaning).substr(0, o.meaning.find(" ("));
      for (size_t from = 0; from <= listed.size();) {
        const size_t cut = std::min(listed.find(" / ", from), listed.size());
        if (listed.substr(from, cut - from) == word) return true;
        from = cut + 3;
      }
    }
  return false;
}

// A number with "or" beside it and no number on the other side: the words it was said with
// and why it is not one value.
struct Alternative {
  size_t first = 0;
  size_t last = 0;
  std::string why;
};

// "radius for or five" (a dictated "four or five"), "five or for", "won or two", "5 or
// more": an "or" offers another value that is not read as a number, so the number is one of
// two and neither is stated. "5 or so" and "5 or thereabouts" give the value roughly, as
// "about 5" does, and "or rather" takes a value back, which is read apart; after the number,
// a value a result is listed as offers the question's choice of results.
std::optional<Alternative> alternative_at(const Knowledge& known, const std::vector<Token>& t, size_t i) {
  const size_t joint = i + 1 + unit_span(t, i);
  if (is_word(t, joint, "or") && !is_number(t, joint + 1)) {
    if (joint + 1 < t.size() && t[joint + 1].kind == TokenKind::List)
      return Alternative{i, joint + 1, "two values, a range or a choice, not one value"};
    if (joint + 1 >= t.size() || t[joint + 1].kind != TokenKind::Word)
      return Alternative{i, joint, "'or' after it offers another value, which the question does not state"};
    const std::string& w = t[joint + 1].lower;
    if (w == "so" || w == "thereabouts" || w == "rather" || is_listed_value(known, w)) return std::nullopt;
    if (one_of(COMPARED, w)) return Alternative{i, joint + 1, "a bound, not one value"};
    return Alternative{i, joint + 1, "a choice of two, and '" + t[joint + 1].text + "' is not read as a number"};
  }
  if (i >= 2 && is_word(t, i - 1, "or") && t[i - 2].kind == TokenKind::Word)
    return Alternative{i - 2, i, "a choice of two, and '" + t[i - 2].text + "' is not read as a number"};
  return std::nullopt;
}

// Reads or doubts what is written around the number at `i`; returns the position to go on from.
size_t read_around(NotationReader& r, size_t i) {
  std::vector<Token>& t = r.tokens();
  if (is_operand(t, i)) return i;
  if (read_unit_or_magnitude(r, i) == After::Doubted) return i;
  if (const After compass = read_compass(r, i); compass != After::Nothing)
    return compass == After::Read ? i + 1 : i;  // the number now stands after its word
  if (read_after(r, i) == After::Doubted) return i;
  if (const After part = read_part_of(r, i); part == After::Doubted) return i;
  else if (part == After::Read && t[i].kind != TokenKind::Number) return i + 1;  // "angle" now stands before it
  // "minus 60 degrees", "negative ninety degrees": a sign in words, where no value stands
  // before it to take it away from ("10 minus 3" is an operation).
  const bool signed_text = t[i].text[0] == '-' || t[i].text[0] == '+';
  if (i > 0 && (is_word(t, i - 1, "minus") || is_word(t, i - 1, "negative")) && !signed_text &&
      !(i >= 2 && (t[i - 2].kind == TokenKind::Number || t[i - 2].kind == TokenKind::List || is_symbol(t, i - 2, ")") ||
                   is_refused_number(t[i - 2])))) {
    r.read(i - 1, i, -t[i].value);
    return i - 1;
  }
  // "twice 45 degrees", "double 4": a multiple of the number itself.
  if (i > 0 && t[i - 1].kind == TokenKind::Word && !(i >= 2 && is_number(t, i - 2))) {
    const std::string& w = t[i - 1].lower;
    const double times = w == "twice" || w == "double" ? 2.0 : w == "thrice" || w == "triple" ? 3.0 : 0.0;
    if (times > 0.0) {
      r.read(i - 1, i, times * t[i].value);
      return i - 1;
    }
  }
  // "up by 20%", "shrink (10, 5) by 20 percent": a change by a share of the size, said anywhere
  // in the clause before "by", not a value.
  if (is_symbol(t, i + 1, "%") && i >= 2 && is_word(t, i - 1, "by")) {
    for (size_t k = i - 1; k-- > 0 && !phrase_ends(t, k);) {
      const bool change = t[k].kind == TokenKind::Word &&
                          std::any_of(CHANGE_STEMS.begin(), CHANGE_STEMS.end(), [&](std::string_view stem) {
                            return t[k].lower.starts_with(stem) && t[k].lower.size() <= stem.size() + 3;
                          });
      if (!change) continue;
      r.doubt(i - 1, i + 1, i, i + 1, "'" + t[k].lower + "' by a percent gives a change, not one value");
      return i;
    }
  }
  // Written against it, before: a sign or a word that makes it a bound.
  if (const std::optional<size_t> first = bound_before(t, i)) {
    const std::string words = stated_text(t, *first, i - 1);
    // "3 over 4": the number before a word that joins two is no value either.
    if (t[*first].lower == "over" && *first > 0 && is_number(t, *first - 1)) {
      r.doubt(*first - 1, i, "'over' between two numbers is not read");
      return *first - 1;
    }
    r.doubt(*first, i, i, i, "'" + words + "' gives a bound or a change, not one value");
    return i;
  }
  // A range or a choice of two.
  if (const std::optional<size_t> end = range_end(t, i)) {
    const bool between = i > 0 && is_word(t, i - 1, "between");
    r.doubt(between ? i - 1 : i, *end, i, *end, "two values, a range or a choice, not one value");
    return i;
  }
  if (const std::optional<Alternative> other = alternative_at(r.known(), t, i)) {
    r.doubt(other->first, other->last, i, i, other->why);
    return i;
  }
  return i;
}

// [SECTION] Operations

std::string_view operation_name(std::string_view op) {
  if (op == "+") return "a sum";
  if (op == "-") return "a difference or a range";
  if (op == "*") return "a product";
  if (op == "/") return "a quotient";
  return "a power";
}

// A variable or function name inside a formula: a single letter, or a word written against
// a number, a bracket or a sign ("2x", "x0", "sin(").
bool is_formula_word(const std::vector<Token>& t, size_t k) {
  if (t[k].kind != TokenKind::Word) return false;
  if (code_point_count(t[k].text) == 1) return true;
  const auto formula_neighbour = [&](size_t n) {
    return n < t.size() && (t[n].kind == TokenKind::Number || is_operator(t[n]) || is_symbol(t, n, "(") || is_symbol(t, n, ")"));
  };
  return (glued(t, k) && k > 0 && formula_neighbour(k - 1)) || (glued(t, k + 1) && formula_neighbour(k + 1));
}

bool in_formula(const std::vector<Token>& t, size_t k) {
  return t[k].kind == TokenKind::Number || is_refused_number(t[k]) || is_operator(t[k]) || is_symbol(t, k, "(") ||
         is_symbol(t, k, ")") || is_formula_word(t, k) || vulgar_fraction(t[k]) || superscript_digit(t[k]) ||
         is_superscript_sign(t[k]) || (t[k].kind == TokenKind::Symbol && t[k].text == "!");
}

// Numbers joined by operators ("3+1", "2 * 3", "3 × 10^2", "10**2", "(3+1)/2") are an
// operation this reader does not work out; with a variable among them they are a formula,
// which the readers of equations and functions read.
// The tokens of the formula the number at `i` stands in: the first and the last.
std::pair<size_t, size_t> formula_span(const std::vector<Token>& t, size_t i) {
  size_t first = i;
  size_t last = i;
  while (first > 0 && in_formula(t, first - 1)) --first;
  while (last + 1 < t.size() && in_formula(t, last + 1)) ++last;
  return {first, last};
}

size_t doubt_operation(NotationReader& r, size_t i) {
  std::vector<Token>& t = r.tokens();
  auto [first, last] = formula_span(t, i);
  bool variable = false;
  std::string op;  // the first operator joining two operands
  for (size_t k = first; k <= last; ++k) {
    if (t[k].kind == TokenKind::Word) {
      // "3 x 10^2": an "x" between a number and a refused one is a times sign.
      const bool times = (t[k].lower == "x") && k > first && k < last &&
                         (is_refused_number(t[k - 1]) || is_refused_number(t[k + 1]));
      if (times) {
        if (op.empty()) op = "*";
        continue;
      }
      variable = true;
    }
    // A binary operator: an operand on each side.
    if (is_operator(t[k]) && op.empty() && k > first && k < last)
      op = t[k].text == "*" && glued(t, k + 1) && is_symbol(t, k + 1, "*") ? "^" : t[k].text;  // "10**2"
  }
  if (variable || op.empty()) return last;
  // Leading signs and brackets that open nothing stay outside the stated operation.
  while (first < i && (is_operator(t[first]) || is_symbol(t, first, ")"))) ++first;
  while (last > i && (is_operator(t[last]) || is_symbol(t, last, "("))) --last;
  r.doubt(first, last, std::string(operation_name(op)) + ", which this reader does not work out: write its value");
  return first;
}

// [SECTION] Relative values

// The multiple a word makes of the quantity after it: "twice the radius", "half the height".
double factor_word(const Token& t) {
  if (t.kind != TokenKind::Word) return 0.0;
  if (t.lower == "twice" || t.lower == "double") return 2.0;
  if (t.lower == "thrice" || t.lower == "triple") return 3.0;
  if (t.lower == "quadruple") return 4.0;
  if (t.lower == "half") return 0.5;
  return 0.0;
}

// A word or sign that states the value after it: "is", "equals", "=", ":".
bool states_value(const std::vector<Token>& t, size_t k) {
  return is_word(t, k, "is") || is_word(t, k, "was") || is_word(t, k, "equals") || is_symbol(t, k, "=") ||
         is_symbol(t, k, ":");
}

// Another quantity named at `k`: an article or "its", possessives ("a sphere's"), then up to
// three words that name it ("height", "tube radius"), normalised. `last` is its last word.
struct Reference {
  std::vector<std::string> words;
  size_t noun = 0;  // its first naming word
  size_t last = 0;
};

std::optional<Reference> reference_at(const std::vector<Token>& t, size_t k) {
  if (is_word(t, k, "its") || is_word(t, k, "the") || is_word(t, k, "a") || is_word(t, k, "an") ||
      is_word(t, k, "their"))
    ++k;
  while (k < t.size() && t[k].kind == TokenKind::Word && t[k].lower.ends_with("'s")) ++k;
  Reference ref;
  ref.noun = k;
  while (k < t.size() && t[k].kind == TokenKind::Word && !is_stopword(t[k].lower) && !t[k].lower.ends_with("'s") &&
         !states_value(t, k) && t[k].lower != "equal" && ref.words.size() < 3) {
    ref.words.emplace_back(measure_noun(t[k].norm));
    ++k;
  }
  if (ref.words.empty()) return std::nullopt;
  ref.last = k - 1;
  return ref;
}

// Past "of a circle", "of the cone's base" after a quantity's name, to the word that states
// its value: the position of that word, or `k` itself when no such phrase stands there.
size_t past_owner(const std::vector<Token>& t, size_t k) {
  if (!is_word(t, k, "of")) return k;
  size_t q = k + 1;
  if (is_word(t, q, "a") || is_word(t, q, "an") || is_word(t, q, "the") || is_word(t, q, "its")) ++q;
  size_t words = 0;
  while (q < t.size() && t[q].kind == TokenKind::Word && !is_stopword(t[q].lower) && words < 3) {
    // "the diameter of a circle whose radius is 10": a clause of the owner's own states its
    // value.
    for (std::string_view opener : {"whose", "which", "that", "with", "where", "if", "when"})
      if (t[q].lower == opener) return k;
    ++q;
    ++words;
  }
  return words > 0 && states_value(t, q) ? q : k;
}

// The tokens of the unit written after the number at `n` ("20 cm", "20 metres"), copied to go
// after the value worked out from it.
std::vector<Token> unit_tokens_after(const std::vector<Token>& t, size_t n) {
  size_t span = 0;
  if (const std::optional<UnitReading> u = read_unit_after(t, t.size(), n)) span = u->span;
  else if (read_unit_word_after(t, n)) span = 1;
  return {t.begin() + static_cast<std::ptrdiff_t>(n) + 1, t.begin() + static_cast<std::ptrdiff_t>(n + 1 + span)};
}

// The comparisons that add to or take from another quantity ("4 more than the width"): +1 or
// -1, 0 for any other word.
int comparison_sign(const Token& t) {
  if (t.kind != TokenKind::Word) return 0;
  for (std::string_view w : {"more", "greater", "longer", "bigger", "larger", "taller", "wider", "higher"})
    if (t.lower == w) return 1;
  for (std::string_view w : {"less", "fewer", "smaller", "shorter", "lower", "narrower"})
    if (t.lower == w) return -1;
  return 0;
}

// The one Number of the question, outside `skip_first`..`skip_last`, that the words `ref`
// name: written right after them, past "is", "of", "=" ("the height is 20", "height 15", "tube
// radius 1.5"), and itself no share of another quantity. None when no number, or more than
// one, is named so.
std::optional<size_t> named_value(const std::vector<Token>& t, const std::vector<std::string>& ref, size_t skip_first,
                                  size_t skip_last) {
  std::optional<size_t> found;
  for (size_t n = 0; n < t.size(); ++n) {
    if (t[n].kind != TokenKind::Number || (n >= skip_first && n <= skip_last)) continue;
    size_t p = n;
    while (p > 0 && (states_value(t, p - 1) || is_word(t, p - 1, "of"))) --p;
    if (p < ref.size()) continue;
    bool named = true;
    for (size_t k = 0; k < ref.size() && named; ++k) {
      const Token& w = t[p - ref.size() + k];
      named = w.kind == TokenKind::Word && measure_noun(w.norm) == ref[k];
    }
    const size_t after = n + 1 + unit_tokens_after(t, n).size();
    const bool relative = is_word(t, after, "of") || is_word(t, after, "times") || is_symbol(t, n + 1, "%") ||
                          (after < t.size() && comparison_sign(t[after]) != 0 && is_word(t, after + 1, "than"));
    if (!named || relative) continue;
    if (found) return std::nullopt;
    found = n;
  }
  return found;
}

// Tokens `first`..`last` become the Number `v` followed by `after`.
void replace_with_value(NotationReader& r, size_t first, size_t last, double v, std::vector<Token> after,
                        bool nonzero = false) {
  std::vector<Token>& t = r.tokens();
  r.read(first, last, v, nonzero);
  if (t[first].kind != TokenKind::Number) return;
  t.insert(t.begin() + static_cast<std::ptrdiff_t>(first) + 1, after.begin(), after.end());
}

std::string words_text(const std::vector<std::string>& words) {
  std::string s;
  for (const std::string& w : words) s += (s.empty() ? "" : " ") + w;
  return s;
}

// A multiple of another quantity at `k`: "twice the radius", "half the height", "3 times its
// side", "a quarter of its height" (the quarter read from words), "75% of its radius". The
// factor and the position of the quantity's reference.
struct Multiple {
  double factor = 0.0;
  size_t reference = 0;
  bool share = false;  // a number's share "of" the quantity: no other rule judges it
};

std::optional<Multiple> multiple_at(const std::vector<Token>& t, size_t k) {
  // A multiplier word takes the quantity after an article or "of": "half angle" is a noun.
  if (const double f = factor_word(k < t.size() ? t[k] : Token{}); f > 0.0) {
    if (is_word(t, k + 1, "of")) return Multiple{f, k + 2};
    if (is_word(t, k + 1, "the") || is_word(t, k + 1, "its") || is_word(t, k + 1, "their") || is_word(t, k + 1, "a") ||
        is_word(t, k + 1, "an"))
      return Multiple{f, k + 1};
    return std::nullopt;
  }
  // "four times the tube radius": a count word left a word, for "three times" alone counts.
  if (k < t.size() && t[k].kind == TokenKind::Word && is_word(t, k + 1, "times"))
    if (const std::optional<int> count = count_word_value(t[k].lower); count && *count > 0)
      return Multiple{static_cast<double>(*count), k + 2};
  if (!is_number(t, k)) return std::nullopt;
  size_t p = k + 1;
  const bool percent = is_symbol(t, p, "%") && glued(t, p);
  if (percent) ++p;
  const double f = percent ? t[k].value / 100.0 : t[k].value;
  if (is_word(t, p, "times") && !percent) return Multiple{f, p + 1};
  if (is_word(t, p, "of") && (percent || (f > 0.0 && f < 1.0))) return Multiple{f, p + 1, !percent};
  return std::nullopt;
}

// The Number that gives the value of the quantity `ref` names: written right after it ("its
// radius of 8"), else the one the question names so elsewhere.
std::optional<size_t> value_of_reference(const std::vector<Token>& t, const Reference& ref, size_t from) {
  if (is_word(t, ref.last + 1, "of") && is_number(t, ref.last + 2)) return ref.last + 2;
  return named_value(t, ref.words, from, ref.last);
}

// Puts `v`, worked out from the value at `n` of the quantity `ref` names, in place of the
// relation from `first` on, with the unit of that value. A value written right after the
// reference ("75% of its radius of 8") stays, as its own quantity's, after a comma.
void replace_relative(NotationReader& r, size_t first, const Reference& ref, size_t n, double v, bool nonzero = false) {
  const std::vector<Token>& t = r.tokens();
  std::vector<Token> after = unit_tokens_after(t, n);
  if (n == ref.last + 2) {
    after.push_back(make_token(",", TokenKind::Symbol, false));
    replace_with_value(r, first, ref.noun - 1, v, std::move(after), nonzero);
  } else {
    replace_with_value(r, first, ref.last, v, std::move(after), nonzero);
  }
}

// The tokens of the unit written after the number at `n`, as one text ("cm", "m/s"); empty for
// none.
std::string unit_text_after(const std::vector<Token>& t, size_t n) {
  std::string text;
  for (const Token& u : unit_tokens_after(t, n)) text += u.text;
  return text;
}

// Reads the value stated relative to another at `k`; returns the position to go on from.
size_t read_relative_at(NotationReader& r, size_t k) {
  std::vector<Token>& t = r.tokens();
  // "a and b are 3 and 4 more than c": a listed number shares its relation with the others.
  if (k >= 2 && is_number(t, k) && (is_word(t, k - 1, "and") || is_symbol(t, k - 1, ",")) && is_number(t, k - 2))
    return k;
  // "twice the radius is 8", "four times a sphere's radius equals 10": the quantity is the
  // stated value over the multiple.
  if (const std::optional<Multiple> m = multiple_at(t, k); m && (k == 0 || !is_number(t, k - 1))) {
    const std::optional<Reference> ref = reference_at(t, m->reference);
    if (!ref) return k;
    const size_t verb = past_owner(t, ref->last + 1);
    if (states_value(t, verb) && is_number(t, verb + 1) && !is_operand(t, verb + 1)) {
      const size_t n = verb + 1;
      r.read(n, n, t[n].value / m->factor, t[n].value != 0.0);
      t.erase(t.begin() + static_cast<std::ptrdiff_t>(k), t.begin() + static_cast<std::ptrdiff_t>(m->reference));
      return k;
    }
    // "radius a quarter of its height", "height 75% of its radius of 8": the multiple of the
    // value the question states for that quantity, there or elsewhere.
    if (const std::optional<size_t> n = value_of_reference(t, *ref, k)) {
      replace_relative(r, k, *ref, *n, m->factor * t[*n].value, m->factor != 0.0 && t[*n].value != 0.0);
      return k;
    }
    // "a quarter of a metre", "three quarters of an inch": a share of a unit is that much of it.
    if (m->share && ref->noun == ref->last && t[ref->last].kind == TokenKind::Word &&
        read_unit_word(t[ref->last].lower)) {
      replace_with_value(r, k, ref->last, m->factor, {t[ref->last]});
      return k;
    }
    if (m->share)
      r.doubt(k, ref->last, k, k,
              "a share of the " + words_text(ref->words) + ", which the question does not state once");
    return k;
  }
  // "4 more than the width", "5 less than twice the radius", "3 cm shorter than its length of
  // 10 cm", "50% longer than the width": the other value with this much more or less, in the
  // same unit.
  if (!is_number(t, k)) return k;
  size_t c = k + 1;
  const bool percent = is_symbol(t, c, "%") && glued(t, c);
  const std::string unit = percent ? std::string() : unit_text_after(t, k);
  c += percent ? 1 : unit_tokens_after(t, k).size();
  if (c >= t.size() || comparison_sign(t[c]) == 0 || !is_word(t, c + 1, "than")) return k;
  const std::optional<Multiple> m = multiple_at(t, c + 2);
  const std::optional<Reference> ref = reference_at(t, m ? m->reference : c + 2);
  if (!ref) return k;
  const std::optional<size_t> n = value_of_reference(t, *ref, k);
  if (!n || (!unit.empty() && unit_text_after(t, *n) != unit)) return k;
  const double other = (m ? m->factor : 1.0) * t[*n].value;
  const double change = percent ? other * t[k].value / 100.0 : t[k].value;
  replace_relative(r, k, *ref, *n, other + comparison_sign(t[c]) * change);
  return k;
}

// "the diameter of a cone's base is 10": the value stated for a diameter named with the thing it
// belongs to, which the words right before the number no longer say. It is no radius: left
// unread. ("a diameter of 10", with the word right before it, is judged where it is placed.)
void doubt_owned_diameters(NotationReader& r) {
  std::vector<Token>& t = r.tokens();
  for (size_t k = 0; k < t.size(); ++k) {
    if (t[k].kind != TokenKind::Word || t[k].norm != "diameter") continue;
    const size_t verb = past_owner(t, k + 1);
    if (verb == k + 1 || !is_number(t, verb + 1)) continue;
    r.doubt(k, verb + 1, verb + 1, verb + 1, "a diameter, not a radius: write the radius, half of it");
  }
}

// Words that combine quantities into the one a value is stated for.
constexpr std::array<std::string_view, 7> COMBINATIONS = {"sum", "difference", "product", "ratio", "total", "average",
                                                         "mean"};

// "the sum of the radius and the height is 10", "the difference between the radii is 2": a
// value stated for two quantities together, which is neither's. Left unread.
void doubt_combined_values(NotationReader& r) {
  std::vector<Token>& t = r.tokens();
  for (size_t k = 0; k + 1 < t.size(); ++k) {
    if (t[k].kind != TokenKind::Word || !one_of(COMBINATIONS, t[k].lower) ||
        !(is_word(t, k + 1, "of") || is_word(t, k + 1, "between")))
      continue;
    bool two = t[k + 1].lower == "between";
    for (size_t q = k + 2; q < t.size() && q <= k + 12; ++q) {
      if (t[q].kind == TokenKind::Symbol && !states_value(t, q)) break;
      two = two || is_word(t, q, "and");
      if (!states_value(t, q) || !is_number(t, q + 1)) continue;
      if (two)
        r.doubt(k, q + 1, q + 1, q + 1,
                "the " + t[k].lower + " of two quantities, which this reader does not work out: write each value");
      break;
    }
  }
}

// Values stated relative to another: read exactly from the value the question states for
// the other quantity, or doubted. Never the bare number of the relation.
NotationReading read_relative_values(std::vector<Token>& tokens, const Knowledge& known) {
  NotationReader r(tokens, known);
  doubt_owned_diameters(r);
  doubt_combined_values(r);
  for (size_t k = 0; k < tokens.size(); ++k) k = read_relative_at(r, k);
  return r.take();
}

// [SECTION] Words around a number

// The connecting words of a sentence that stand beside its values without being the model's
// own words: prepositions, what the values are said to do or be ("the tank holds", "x^2 + y^2
// = 4 describes", "the lines meet"), the things they measure ("a 2 by 3 by 6 block"), and the
// adverbs that leave a value as written ("exactly", "anticlockwise"). The model's words, the
// stopwords, units, number words and measure words ("tall", "wide") are understood besides
// these; any other word beside a number leaves it unread.
constexpr std::string_view SENTENCE_WORDS[] = {
    // Prepositions and conjunctions.
    "across", "against", "ago", "along", "alongside", "although", "among", "amongst", "apart", "around", "away",
    "back", "because", "behind", "beside", "besides", "everywhere", "here", "inside", "later", "like", "near",
    "now", "onto", "outside", "past", "since", "still", "though", "till", "together", "toward", "towards",
    "unless", "unlike", "until", "upon", "versus", "via", "vs", "whereas", "whether", "while", "within", "yet",
    // What values are said to do or be.
    "added", "appear", "appears", "became", "become", "becomes", "begin", "begins", "bend", "bends", "build",
    "built", "call", "called", "centered", "centred", "circumscribed", "close", "closes", "connect", "connected",
    "connects", "contain", "contained", "containing", "contains", "cost", "costs", "cover", "covered", "covers",
    "cross", "crossed", "crosses", "crossing", "cut", "cuts", "define", "defined", "defines", "describe",
    "described", "describes", "dilated", "draw", "drawn", "drew", "drop", "drops", "enclose", "enclosed",
    "encloses", "enclosing", "end", "ended", "ends", "enlarged", "equal", "equaling", "equalling", "equals",
    "extend", "extended", "extends", "face", "faces", "fall", "falls", "fill", "filled", "fills", "fit", "fits", "form",
    "formed", "forming",
    "forms", "found", "gave", "giving", "go", "goes", "going", "got", "having", "held", "hit", "hits", "hold",
    "holding", "holds", "inscribed", "intersect", "intersected", "intersects", "join", "joined", "joins", "known",
    "label", "labeled", "labelled", "land", "lands", "lead", "leads", "leave", "leaves", "leaving", "lie", "lies",
    "link", "links", "listed", "located", "lying", "made", "make", "makes", "making", "mark", "marked",
    "measure", "measured", "measures", "measuring", "meet", "meeting", "meets", "met", "move", "moved", "moves",
    "occupies", "occupy", "sweep", "sweeps", "swept",
    "name", "named", "need", "needed", "needs", "open", "opens", "pass", "passed", "passes", "passing", "placed",
    "positioned", "put", "ran", "reach", "reaches", "reflected", "removed", "represent",
    "represents", "require", "required", "requires", "rest", "rests", "rise", "rises", "rising", "rotated", "run", "running",
    "runs", "scaled", "seen", "separated", "set", "shift", "shifted", "show", "shown", "shows", "sit", "sits",
    "sitting", "slide", "slides", "sliced", "spaced", "span", "spanned", "spanning", "spans", "stand", "standing",
    "stands", "start", "starts", "stated", "stretch", "stretches", "subtend", "subtended", "subtends", "take",
    "taken", "takes", "taking", "took", "touch", "touched", "touches", "touching", "translated", "turned", "used",
    "weigh", "weighs", "went", "written",
    // Things values measure.
    "ball", "balloon", "block", "board", "box", "brick", "can", "carton", "coin", "container", "crate", "disc",
    "disk", "door", "fence", "field", "floor", "garden", "jar", "lap", "lawn", "lid", "park", "path", "pipe",
    "plate", "plot", "pole", "pool", "ring", "road", "rod", "room", "sheet", "table", "tank", "tile", "tin",
    "tire", "tower", "track", "tyre", "wall", "wheel", "window", "wire",
    "antenna", "aquarium", "banner", "bar", "barn", "barrel", "basket", "beam", "bead", "bin", "blade", "blanket",
    "book", "bottle", "bowl", "bracelet", "bridge", "bubble", "bucket", "building", "button", "cabin", "cable",
    "cake", "candle", "card", "carpet", "chain", "chimney", "clock", "cloth", "column", "court", "courtyard", "cup",
    "desk", "dish", "dome", "drum", "egg", "envelope", "fabric", "fan", "farm", "flag", "fountain", "frame",
    "funnel", "gear", "glass", "hat", "hose", "house", "hut", "island", "lake", "lampshade", "lens", "log", "marble",
    "mast", "mat", "medal", "mirror", "moon", "mug", "orange", "page", "painting", "pan", "panel", "paper",
    "photo", "picture", "pie", "pillar", "pizza", "plank", "pond", "post", "poster", "pot", "pulley", "ramp",
    "ribbon", "rink", "rock", "roof", "rope", "rug", "runway", "sail", "sandbox", "screen", "shed", "shelf", "sign",
    "silo", "slab", "stadium", "staircase", "stairs", "stick", "stone", "straw", "string", "tablecloth", "tent",
    "towel", "tray", "tree", "trunk", "tunnel", "umbrella", "vase", "yard",
    // What is done with the things measured.
    "bought", "buy", "carried", "carries", "carry", "climb", "climbed", "climbing", "climbs", "dig", "dug",
    "drive", "driven", "drives", "drove", "fenced", "fencing", "flew", "flies", "flow", "flows", "fly",
    "fold", "folded", "hang", "hanging", "hangs", "hung", "laid", "lay", "lean", "leaning", "leans", "paint",
    "painted", "pile", "piled", "plant", "planted", "pour", "poured", "roll", "rolled", "rolling", "rolls",
    "sailed", "sails", "sell", "sewn", "share", "shared", "shares", "sharing", "ship", "shipped", "sold", "spin",
    "spins", "stack", "stacked", "store", "stored", "stores", "travel", "traveled", "travelled", "travels",
    "walk", "walked", "walks", "wrap", "wrapped", "wraps",
    // What they are made of, and how they look.
    "big", "circular", "concrete", "copper", "flat", "giant", "gold", "hollow", "huge", "iron", "large", "little",
    "metal", "metallic", "old", "plastic", "rectangular", "round", "rubber", "silver", "small", "solid", "steel",
    "tiny", "triangular", "wooden",
    // Which part of a figure a value is of ("a reflex angle of 300", "the major axis is 6").
    "reflex", "major", "minor", "larger", "smaller", "greater", "lesser", "bigger",
    // Adverbs that leave a value as written (and "3 or so", "3 or thereabouts": a value given
    // roughly, as is_approximation_word's are).
    "so", "thereabouts", "altogether", "anti", "anticlockwise", "apiece", "clockwise", "counterclockwise", "directly", "downward",
    "downwards", "each", "east", "exactly", "finally", "first", "horizontally", "inward", "last", "left", "north",
    "outward", "overall", "precisely", "respectively", "right", "south", "straight", "then", "total", "upward",
    "upwards", "vertically", "west", "long", "wide", "both", "units", "unit", "given", "shown"};

bool is_digit_char(char c) { return c >= '0' && c <= '9'; }

// Whether one word (a part of a dashed word) is one the reader understands beside a number.
bool understood_part(const Knowledge& known, std::string_view part, bool sentence_words = true) {
  if (part.empty()) return true;
  const std::string word = without_apostrophes(part);
  const std::string norm = normalize_word(word);
  if (is_stopword(word) || is_stopword(norm) || known.index.word_weights.contains(norm) ||
      known.index.word_weights.contains(word))
    return true;
  // A comparison after a number ("3 less than 10", "4 more than the width") is judged where the
  // value is placed.
  if (measure_noun(norm) != norm || is_count_word(word) || one_of(COMPARED, word) || is_approximation_word(word) ||
      (sentence_words && (std::find(std::begin(SENTENCE_WORDS), std::end(SENTENCE_WORDS), word) != std::end(SENTENCE_WORDS) ||
                          std::find(std::begin(SENTENCE_WORDS), std::end(SENTENCE_WORDS), norm) != std::end(SENTENCE_WORDS))))
    return true;
  // A label with its digits ("x1", "lat2", "d1").
  if (std::any_of(word.begin(), word.end(), is_digit_char)) return true;
  return read_unit_word(word).has_value() || units_parse(word).has_value();
}

bool understood_word(const Knowledge& known, const Token& t) {
  if (t.kind != TokenKind::Word) return true;
  for (std::string_view part : split_at_dashes(t.lower))
    if (!understood_part(known, part)) return false;
  return true;
}

// Whether a word names a quantity the model knows: "the span of a circle is 4" or "a span of 4"
// names its value by a word a sentence may use ("the bridge spans"), but no quantity of the model.
bool names_a_known_quantity(const Knowledge& known, const Token& t) {
  if (t.kind != TokenKind::Word) return true;
  for (std::string_view part : split_at_dashes(t.lower))
    if (!understood_part(known, part, false)) return false;
  return true;
}

// Whether a word names things counted ("points", "circles"): a plural noun, not a word of a
// sentence ("units", "sides" of a count read apart), a measure word or a number word.
bool counts_things(const Token& w) {
  if (w.kind != TokenKind::Word || w.lower.find('-') != std::string::npos) return false;
  const std::string norm = normalize_word(w.lower);
  return norm != w.lower && measure_noun(norm) == norm && !is_count_word(w.lower) &&
         std::find(std::begin(SENTENCE_WORDS), std::end(SENTENCE_WORDS), w.lower) == std::end(SENTENCE_WORDS) &&
         w.lower != "sides" && !read_unit_word(w.lower);
}

// Whether the one-letter word at `k`, right after the number at `k - 1`, is understood: a
// unit ("5 m", "2 g"), the "x" of sizes ("2 x 3"), a label of the value after it ("r 5 h 10",
// "a=3 b=4"), a compass point ("40.7 N"), the "D" of "3D".
// A letter that is none of these ("radius 2 k") leaves the number unread.
bool understood_letter_after(const std::vector<Token>& t, size_t k) {
  const Token& w = t[k];
  if (units_parse(w.text).has_value()) return true;
  if (names_dimensions(t, k)) return true;
  if (k + 1 < t.size() && (t[k + 1].kind == TokenKind::Number || t[k + 1].kind == TokenKind::List ||
                           is_symbol(t, k + 1, "=") || is_symbol(t, k + 1, ":") || is_symbol(t, k + 1, "(")))
    return true;
  return std::string_view("nsewNSEW").find(w.text) != std::string_view::npos;
}

// Whether the words after a number make it a share of another quantity this reader did not
// work out ("0.2 of the height"). A multiple or a difference ("3 times its width", "4 less than
// the length") is judged where the value is placed, and a percent of one ("20% of its height")
// too.
bool share_after(const std::vector<Token>& t, size_t k) { return is_word(t, k, "of"); }

// A one-letter word that is a variable: written against a number, a bracket or an operator,
// or beside an operator that joins it to another operand ("2x", "x^2", "3 + x"); the spaced "x"
// of "2 x 3" joins sizes, and a unit before a dash that opens the next clause ("4 m - area",
// "4 m — area") is no operand.
bool is_variable(const std::vector<Token>& t, size_t k) {
  if (t[k].kind != TokenKind::Word || code_point_count(t[k].text) != 1 || names_dimensions(t, k)) return false;
  // "sides 7, 8 and 9 (a, b and c in that order)": letters listed in an aside opened after a
  // blank name the values before it; they are no operands of a product.
  if (k > 0 && is_symbol(t, k - 1, "(") && t[k - 1].after_space && k + 2 < t.size() &&
      (is_symbol(t, k + 1, ",") || is_word(t, k + 1, "and")) && t[k + 2].kind == TokenKind::Word &&
      code_point_count(t[k + 2].text) == 1)
    return false;
  const auto formula_sign = [&](size_t n) { return n < t.size() && (is_operator(t[n]) || is_symbol(t, n, "(") || is_symbol(t, n, ")")); };
  // "12m x 5m": a unit's letter against its number, with no formula sign after it, is the unit.
  if (glued(t, k) && k > 0 && t[k - 1].kind == TokenKind::Number && !(glued(t, k + 1) && formula_sign(k + 1)) &&
      !(k + 1 < t.size() && is_operator(t[k + 1])) && units_parse(t[k].text).has_value())
    return false;
  if (glued(t, k) && k > 0 && (t[k - 1].kind == TokenKind::Number || formula_sign(k - 1))) return true;
  if (glued(t, k + 1) && (formula_sign(k + 1) || is_number(t, k + 1))) return true;
  const auto operand = [&](size_t n) {
    return n < t.size() && (t[n].kind == TokenKind::Number || is_refused_number(t[n]) || is_symbol(t, n, "(") ||
                            is_symbol(t, n, ")") || (t[n].kind == TokenKind::Word && code_point_count(t[n].text) == 1));
  };
  return (k > 1 && is_operator(t[k - 1]) && operand(k - 2)) || (k + 1 < t.size() && is_operator(t[k + 1]) && operand(k + 2));
}

// The expression with a variable the number at `i` stands in ("3^x", "2x + 1"); none when its
// formula has no variable.
std::optional<std::pair<size_t, size_t>> variable_expression(const std::vector<Token>& t, size_t i) {
  const auto [first, last] = formula_span(t, i);
  for (size_t k = first; k <= last; ++k)
    if (is_variable(t, k)) return std::make_pair(first, last);
  return std::nullopt;
}

// Part words before "of" and a number: "two sevenths of 21", "half of 10".
bool is_part_word(const Token& t) {
  if (t.kind != TokenKind::Word) return false;
  // "half of 10" and "a quarter of 10" are judged where the value is placed.
  if (t.lower == "half" || t.lower == "quarter") return false;
  if (one_of(OTHER_PARTS, t.lower) || t.lower == "part" || t.lower == "fraction") return true;
  return std::any_of(DECIMAL_PARTS.begin(), DECIMAL_PARTS.end(), [&](const Scale& s) { return s.word == t.lower; });
}

// Whether the number at `i` is one of a run of numbers (the coordinates "0 0, 4 0, 4 4"),
// whose words name the run, not each number.
bool in_number_run(const std::vector<Token>& t, size_t i) {
  return is_number(t, i + 1) || (is_symbol(t, i + 1, ",") && is_number(t, i + 2)) || (i > 0 && is_number(t, i - 1)) ||
         (i > 1 && is_symbol(t, i - 1, ",") && is_number(t, i - 2));
}

// Whether the word at `k` is an article or a possessive that opens a noun phrase.
bool is_article(const std::vector<Token>& t, size_t k) {
  return is_word(t, k, "a") || is_word(t, k, "an") || is_word(t, k, "the") || is_word(t, k, "its");
}

// The words that name the value of the number at `i`: the word right before it, also past
// "is", "=" or ":" ("xyz = 5", "the carton is 40"); a quantity's name written "a zib of 4" or
// "the zib of a circle is 4", with the word that qualifies it ("a frobnicated radius of 2").
// The thing a quantity belongs to ("of a circle") and the thing a value is stated of ("a
// shipping carton is 40 cm long") are the sentence's. A label of one or two letters ("x = 4",
// "dz = -1") names its value by itself.
std::vector<size_t> naming_words(const std::vector<Token>& t, size_t i) {
  const auto content = [&](size_t k) { return k < t.size() && t[k].kind == TokenKind::Word && !is_stopword(t[k].lower); };
  const bool stated = i > 0 && (is_word(t, i - 1, "is") || is_word(t, i - 1, "was") || is_word(t, i - 1, "equals") ||
                                is_symbol(t, i - 1, "=") || is_symbol(t, i - 1, ":"));
  const bool of = i > 0 && is_word(t, i - 1, "of");
  const size_t p = stated || of ? i - 1 : i;
  if (p == 0 || !content(p - 1) || code_point_count(t[p - 1].text) <= 2) return {};
  size_t name = p - 1;
  bool quantity = of || is_symbol(t, i - 1, "=");
  // "the zib of a circle is 4": past the owner, to the quantity's name before "of".
  size_t owner = name;
  while (owner > 0 && content(owner - 1) && name - owner < 2) --owner;
  if (owner > 0 && is_article(t, owner - 1)) --owner;
  if (stated && owner >= 2 && is_word(t, owner - 1, "of") && content(owner - 2)) {
    name = owner - 2;
    quantity = true;
  }
  std::vector<size_t> words{name};
  if (quantity && name > 0 && content(name - 1)) words.push_back(name - 1);
  return words;
}

// The numbers left as Numbers by every reading above: each keeps its place only when the
// words right against it are understood: the word after it (a unit read there fills that
// place, and what follows the unit is the sentence's), the word before it, and no share of
// another quantity after it or part of one before it.
// Numbers of a formula are the formula's readers'.
void doubt_unknown_words(NotationReader& r) {
  std::vector<Token>& t = r.tokens();
  const bool equation = std::any_of(t.begin(), t.end(), [](const Token& k) { return k.kind == TokenKind::Symbol && k.text == "="; });
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].kind != TokenKind::Number) continue;
    // The power of a unit written apart from a number ("the area in m^2") is the unit's.
    if (i >= 2 && is_symbol(t, i - 1, "^") && glued(t, i - 1) && glued(t, i) && t[i - 2].kind == TokenKind::Word &&
        units_parse(t[i - 2].text + "^" + t[i].text))
      continue;
    // A number in an expression with a variable ("3^x", "2x + 1") is a formula's, which only an
    // equation states; in a question without one it is no value.
    const std::optional<UnitReading> compound = read_unit_after(t, t.size(), i);  // "3 km/h" is no formula
    if (const std::optional<std::pair<size_t, size_t>> expression = variable_expression(t, i);
        expression && !(compound && expression->second <= i + compound->span)) {
      if (equation) continue;
      r.doubt(expression->first, expression->second, expression->first, expression->second,
              "an expression with a variable, not a value");
      i = expression->first;
      continue;
    }
    // "3-5 m", "3–5 m": a range or a difference of two numbers written against each other.
    if (!equation && is_symbol(t, i + 1, "-") && glued(t, i + 1) && is_number(t, i + 2) && glued(t, i + 2) &&
        !(i > 0 && is_operator(t[i - 1]))) {
      r.doubt(i, i + 2, "a range or a difference of two numbers, not one value");
      i += 2;
      continue;
    }
    if ((i > 0 && is_operator(t[i - 1])) || (i + 1 < t.size() && is_operator(t[i + 1]))) continue;
    // "3 cm^NaN", "2 cm^pi": a power of the unit that no unit reads; the number alone is no value.
    if (const std::optional<UnitReading> u = read_unit_after(t, t.size(), i);
        u && is_symbol(t, i + 1 + u->span, "^") && glued(t, i + 1 + u->span)) {
      size_t last = i + 1 + u->span;
      while (glued(t, last + 1) && !phrase_ends(t, last + 1)) ++last;
      r.doubt(i, last, "a power of its unit this reader does not read");
      continue;
    }
    if (i + 1 < t.size() && glued(t, i + 1) && t[i + 1].kind == TokenKind::Word && code_point_count(t[i + 1].text) == 1 &&
        units_parse(t[i + 1].text).has_value())
      continue;  // "5m"
    size_t after = i + 1;
    bool unit = true;
    const std::optional<UnitReading> written = value_unit_after(t, i);
    if (is_symbol(t, after, "%") && glued(t, after)) ++after;
    else if (written) after += written->span;
    else unit = false;
    // A unit of a kind no input of the model takes ("2 m³", "30 kg", "6 hours") refuses the
    // number, whatever input it would go to. Lengths and angles go where they are taken, and a
    // value given by name ("b = 7 h") is judged by its input, which says so in its own words.
    const bool named = i >= 2 && (is_symbol(t, i - 1, "=") || is_symbol(t, i - 1, ":")) && t[i - 2].kind == TokenKind::Word;
    if (written && !named && !is_dimensionless(written->unit) && !is_length(written->unit) &&
        measured_kind(written->unit) != "angle" && !is_taken_unit(r.known(), written->unit)) {
      r.doubt(i, after - 1, i, i, "a unit of " + measured_kind(written->unit) + ", which no input of this model takes");
      continue;
    }
    if (!is_symbol(t, i + 1, "%") && share_after(t, after)) {
      r.doubt(i, std::min(t.size() - 1, after + 2), i, i,
              "a share of another quantity, which this reader does not work out: write its value");
      continue;
    }
    if (i >= 2 && is_word(t, i - 1, "of") && is_part_word(t[i - 2])) {
      r.doubt(i - 2, i, i, i, "a part of a number in words, which this reader does not work out: write its value");
      continue;
    }
    if (!unit && after < t.size() && t[after].kind == TokenKind::Word && !is_stopword(t[after].lower)) {
      const bool letter = code_point_count(t[after].text) == 1;
      if (letter ? !understood_letter_after(t, after) : !understood_word(r.known(), t[after])) {
        r.doubt(i, after, i, i, "'" + t[after].text + "' is not a word this reader knows");
        continue;
      }
      // "angle 3 points", "radius 2 circles": things counted after a quantity's value, which
      // would be its unit.
      if (!letter && names_a_value_before(t, i) && counts_things(t[after])) {
        r.doubt(i, after, i, i, "'" + t[after].text + "' after the value is no unit this reader reads");
        continue;
      }
    }
    // "a shipping carton is 40 cm long": the word after the value names it.
    // ("25 in long": the inch's "in", which no unit reading takes from a sentence's "in").
    const size_t measured = is_word(t, after, "in") ? after + 1 : after;
    if (in_number_run(t, i) || (measured < t.size() && t[measured].kind == TokenKind::Word &&
                                measure_noun(t[measured].norm) != t[measured].norm))
      continue;
    // "3-5 m", "3–5 m": a range or a difference of two numbers written against each other.
    if (i > 0 && glued(t, i) && (t[i].text[0] == '-' || t[i].text[0] == '+') && t[i - 1].kind == TokenKind::Number) {
      r.doubt(i - 1, i, "a range or a difference of two numbers, not one value");
      continue;
    }
    // "1'250": digits grouped with an apostrophe, or feet and inches; the mark was left unread.
    if (i > 0 && glued(t, i) && t[i - 1].kind == TokenKind::Symbol &&
        (t[i - 1].text.ends_with("'") || t[i - 1].text.ends_with("\u2019"))) {
      r.doubt(i, i, "a number written against an apostrophe");
      continue;
    }
    // "a reflex angle of 110 degrees", "an acute angle of 120°": the sort of angle said and its
    // value disagree, so the question states no one angle.
    {
      size_t a = i;
      if (a > 0 && is_word(t, a - 1, "of")) --a;
      if (a >= 2 && t[a - 1].kind == TokenKind::Word && t[a - 1].norm == "angle" && t[a - 2].kind == TokenKind::Word) {
        const std::string& sort = t[a - 2].lower;
        const double v = t[i].value;
        const bool fits = sort == "acute"    ? v > 0 && v < 90
                          : sort == "right"  ? v == 90
                          : sort == "obtuse" ? v > 90 && v < 180
                          : sort == "straight" ? v == 180
                          : sort == "reflex" ? v > 180 && v < 360
                                             : true;
        if (!fits) {
          r.doubt(a - 2, i, i, i, "an angle called " + sort + " that is not one");
          continue;
        }
      }
    }
    // The diameter's marks ("circle Ø 4", "⌀4") say which length the value is, which this reader
    // does not take from a mark.
    if (i > 0 && (t[i - 1].text == "\u00d8" || t[i - 1].text == "\u00f8" || t[i - 1].text == "\u2300")) {
      r.doubt(i - 1, i, i, i, "'" + t[i - 1].text + "' is not a mark this reader knows");
      continue;
    }
    const std::vector<size_t> naming = naming_words(t, i);
    for (const size_t k : naming) {
      if (t[k].kind != TokenKind::Word || code_point_count(t[k].text) == 1) continue;
      // The quantity's own name before "of", "=" or ":" is a word of the model, not only of a
      // sentence.
      const bool name_of =
          k == naming.front() && (is_word(t, k + 1, "of") || is_symbol(t, k + 1, "=") || is_symbol(t, k + 1, ":"));
      if (name_of ? names_a_known_quantity(r.known(), t[k]) : understood_word(r.known(), t[k])) continue;
      r.doubt(k, i, i, i, "'" + t[k].text + "' is not a word this reader knows");
      break;
    }
  }
}

// "five point 5", "2 point 25": a whole number, the word "point" and digits are one decimal;
// the digits had been left over and the whole number read alone.
void join_point_decimals(std::vector<Token>& t) {
  const auto digits = [](const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  for (size_t i = 0; i + 2 < t.size(); ++i) {
    if (!is_word(t, i + 1, "point") || t[i + 2].kind != TokenKind::Number || !digits(t[i + 2].text)) continue;
    std::string whole;
    if (t[i].kind == TokenKind::Number) {
      whole = t[i].text;
      if (!digits(whole.substr(whole[0] == '-' ? 1 : 0))) continue;
    } else if (t[i].kind == TokenKind::Word) {
      // "five point 5": the word of a digit, which the words' reading leaves before "point".
      const std::optional<int> d = count_word_value(t[i].lower);
      if (!d || *d < 0 || *d > 9) continue;
      whole = std::to_string(*d);
    } else {
      continue;
    }
    const std::string text = whole + "." + t[i + 2].text;
    const std::optional<double> v = read_decimal_double(text);
    if (!v) continue;
    const bool after_space = t[i].after_space;
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(i) + 1, t.begin() + static_cast<std::ptrdiff_t>(i) + 3);
    t[i] = make_token(text, TokenKind::Number, after_space, *v);
  }
}

// A bracketed run of numbers that became numbers only once read ("(two, 5)", "(1/2, 5)",
// "(minus 2, 5)") is a tuple as "(2, 5)" typed in digits is: the text splitter makes tuples of
// digits alone, and the numbers of a pair left loose went to whichever coordinate a nearby
// letter named ("in the x-axis": (5, 2)). One written in digits beyond the doubles ("(two,
// 1e400)") keeps its digits, and is refused for them where the tuple is placed, as in "(2,
// 1e400)". Any other that no double computes with ("(10^400, 0)", "(10^-400, 0)", "(NaN, 2)")
// has no text a list of numbers holds, and written as the 0 or the word it reads as it would
// be another point: the tuple is left unread, with why.
void join_read_tuples(NotationReader& r) {
  std::vector<Token>& t = r.tokens();
  for (size_t open = 0; open < t.size(); ++open) {
    if (!is_symbol(t, open, "(")) continue;
    std::vector<std::string> pieces;
    std::string beyond;  // why a piece is no value of a list
    std::string as_written = "(";  // the pieces as the question writes them
    bool exactly = false;          // a piece is a fraction or a root that no decimal writes
    size_t k = open + 1;
    while (k < t.size() && t[k].kind == TokenKind::Number) {
      const std::optional<double> written = read_decimal_double(t[k].text);
      const std::optional<std::string> why = beyond_doubles_reason(t[k]);
      const bool plain = written && *written == t[k].value && (std::isfinite(t[k].value) || why);
      pieces.push_back(plain ? t[k].text : num_repr(t[k].value));
      as_written += (pieces.size() > 1 ? ", " : "") + t[k].text;
      const Expected<TypedNumber, NumberFault> typed = read_typed_number(t[k].text);
      exactly = exactly || (typed && typed->value == t[k].value && written_beyond_its_double(*typed));
      if (beyond.empty() && !plain)
        beyond = why.value_or(std::isfinite(t[k].value) ? std::string() : t[k].text + " is not a finite number");
      if (!is_symbol(t, k + 1, ",")) break;
      k += 2;
    }
    if (pieces.size() < 2 || !is_symbol(t, k + 1, ")")) continue;
    if (!beyond.empty()) {
      r.doubt(open, k + 1, beyond);
      continue;
    }
    std::string text = "(";
    for (size_t p = 0; p < pieces.size(); ++p) text += (p ? ", " : "") + pieces[p];
    text += ")";
    Token tuple = make_token(text, TokenKind::List, t[open].after_space);
    tuple.lower = text;
    if (exactly) tuple.written = as_written + ")";
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(open) + 1, t.begin() + static_cast<std::ptrdiff_t>(k) + 2);
    t[open] = std::move(tuple);
  }
}

}  // namespace

// [SECTION] Interface

bool is_unread_number(const Token& t) {
  const size_t first = t.text.starts_with('-') || t.text.starts_with('+') ? 1 : 0;
  return t.kind == TokenKind::Symbol && t.text.size() > first && t.text[first] >= '0' && t.text[first] <= '9';
}

namespace {

// Whether a number's text writes a value other than 0: the digits before an exponent or a
// fraction's bar say so.
bool written_nonzero(std::string_view text) {
  return text.substr(0, text.find_first_of("eE/")).find_first_of("123456789") != std::string_view::npos;
}

// Whether a list's text writes a number that the doubles hold only as 0 ("(1e-400, 4)",
// "[[0, -1e-999]]").
bool holds_too_small(std::string_view text) {
  constexpr std::string_view NUMBER_CHARS = "0123456789+-.eE";
  for (size_t at = text.find_first_of(NUMBER_CHARS); at != std::string_view::npos;) {
    const size_t end = std::min(text.find_first_not_of(NUMBER_CHARS, at), text.size());
    const std::string_view number = text.substr(at, end - at);
    if (const std::optional<double> v = read_decimal_double(number); v && *v == 0.0 && written_nonzero(number))
      return true;
    at = text.find_first_of(NUMBER_CHARS, end);
  }
  return false;
}

}  // namespace

bool is_too_small_to_hold(const Token& t) {
  return t.kind == TokenKind::Number && t.value == 0.0 && written_nonzero(t.text);
}

std::string too_small_reason(const Token& t) { return t.text + " is too small to compute with"; }

bool is_too_large_to_hold(const Token& t) {
  return t.kind == TokenKind::Number && std::isinf(t.value) && t.text.find_first_of("0123456789") != std::string::npos;
}

std::string too_large_reason(const Token& t) { return t.text + " is too large to compute with"; }

std::optional<std::string> beyond_doubles_reason(const Token& t) {
  if (is_too_small_to_hold(t)) return too_small_reason(t);
  if (is_too_large_to_hold(t)) return too_large_reason(t);
  return std::nullopt;
}

namespace {

// The notations of the numbers the question writes in digits, or in words once those are read.
NotationReading read_number_notation(std::vector<Token>& tokens, const Knowledge& known) {
  unbracket_units(tokens);
  NotationReader r(tokens, known);
  doubt_corrected(r);
  for (size_t k = 0; k < tokens.size(); ++k) k = read_root(r, k);
  for (size_t i = 0; i < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Number) i = read_around(r, i);
  // A fraction glyph alone: "⅔".
  for (size_t i = 0; i < tokens.size(); ++i)
    if (const Fraction* f = vulgar_fraction(tokens[i]); f && !(i > 0 && is_operator(tokens[i - 1])) &&
                                                          !(i + 1 < tokens.size() && is_operator(tokens[i + 1])))
      r.read(i, i, static_cast<double>(f->num) / f->den);
  for (size_t i = 0; i < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Number) i = doubt_operation(r, i);
  return r.take();
}

}  // namespace

std::optional<double> angle_unit_degrees(std::string_view word) {
  if (word == "deg" || word == "degs" || word == "degree" || word == "degrees" || word == "\u00b0") return 1.0;
  const AngleUnit* unit = angle_unit(word);
  if (unit == nullptr) return std::nullopt;
  return in_degrees(1.0, *unit);
}

std::optional<std::string> angle_unit_apart(const std::vector<Token>& tokens) {
  for (const Token& t : tokens) {
    if (t.kind != TokenKind::Word) continue;
    // A turn or a revolution is also a word of a sentence ("turn the point", "a revolution").
    const AngleUnit* unit = angle_unit(t.lower);
    if (unit != nullptr && unit->degrees != 360) return t.text;
  }
  return std::nullopt;
}

QuestionNumbers read_question_numbers(const Pack& pack, const AskIndex& index, std::vector<Token>& tokens) {
  const Knowledge known{pack, index};
  QuestionNumbers out;
  const auto add = [&](std::vector<std::string> doubts) {
    for (std::string& d : doubts) out.doubts.push_back(std::move(d));
  };
  bool rewritten = false;
  {
    NotationReader powers(tokens, known);
    read_powers(powers);
    NotationReading read = powers.take();
    rewritten = read.rewritten;
    add(std::move(read.doubts));
  }
  split_glued_sizes(tokens);
  add(read_typed_numbers(tokens));
  NotationReading digits = read_number_notation(tokens, known);
  rewritten = rewritten || digits.rewritten;
  add(std::move(digits.doubts));
  // Numbers written as words ("radius three", "nought point six") and angles in pi, then the
  // notations and units of the numbers they became.
  add(read_number_words(tokens));
  add(read_pi_angles(tokens));
  NotationReading worded = read_number_notation(tokens, known);
  add(std::move(worded.doubts));
  NotationReading relative = read_relative_values(tokens, known);
  add(std::move(relative.doubts));
  NotationReader closed(tokens, known);
  doubt_unknown_words(closed);
  add(closed.take().doubts);
  join_point_decimals(tokens);
  NotationReader tuples(tokens, known);
  join_read_tuples(tuples);
  add(tuples.take().doubts);
  // A number word alone ("radius three") still matches a documented question as written. One
  // too small for the doubles, alone or in a list, would match as the 0 it reads as, and be
  // answered as that.
  out.as_written = !rewritten && !worded.rewritten && !relative.rewritten && out.doubts.empty() &&
                   std::none_of(tokens.begin(), tokens.end(), [](const Token& t) {
                     return is_too_small_to_hold(t) || (t.kind == TokenKind::List && holds_too_small(t.text));
                   });
  return out;
}

}  // namespace ov
