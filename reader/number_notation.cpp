// Numbers as written: a notation read whole into its exact value, or the number it writes
// left unplaced with the reason. The tokenizer cuts "√2", "2½", "10³" and "3!" after their
// digits; without this pass the digits alone were placed and answered.
//
// [SECTION] Tokens
// [SECTION] Corrections
// [SECTION] Roots
// [SECTION] Around one number
// [SECTION] Operations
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
#include "reader/internal/values.h"

namespace ov {

namespace {

// [SECTION] Tokens

// A whole number a double holds exactly, and so any power of it up to this bound.
constexpr double EXACT_WHOLE = 9007199254740992.0;  // 2^53

bool is_number(const std::vector<Token>& t, size_t i) { return i < t.size() && t[i].kind == TokenKind::Number; }

bool is_word(const std::vector<Token>& t, size_t i, std::string_view w) {
  return i < t.size() && t[i].kind == TokenKind::Word && t[i].lower == w;
}

bool is_symbol(const std::vector<Token>& t, size_t i, std::string_view s) {
  return i < t.size() && t[i].kind == TokenKind::Symbol && t[i].text == s;
}

bool glued(const std::vector<Token>& t, size_t i) { return i < t.size() && !t[i].after_space; }

bool is_whole(double v) { return std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < EXACT_WHOLE; }

// A number the typed-number reading already refused ("10^2", "1,5"): a Symbol of several
// characters that starts as a number does.
bool is_refused_number(const Token& t) {
  if (t.kind != TokenKind::Symbol || t.text.size() < 2) return false;
  const char c = t.text[0] == '-' || t.text[0] == '+' ? t.text[1] : t.text[0];
  return c >= '0' && c <= '9';
}

// The question's text of tokens `first`..`last`, with the blanks it had between them.
std::string stated_text(const std::vector<Token>& t, size_t first, size_t last) {
  std::string s;
  for (size_t k = first; k <= last && k < t.size(); ++k) {
    if (k > first && t[k].after_space) s += ' ';
    s += t[k].text;
  }
  return s;
}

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

// Glyphs written against a number that say something about it this reader does not work out.
constexpr std::array<std::string_view, 6> GLYPHS_AFTER = {"!", "\u2032", "\u2033", "\u2030", "'", "\""};
// Signs that may stand between two numbers written together: a list, a ratio, a unit.
constexpr std::string_view JOINING_SIGNS = ",;:()[]{}=\u00b0%/";
constexpr std::array<std::string_view, 11> SIGNS_BEFORE = {"~", "\u2248", "\u223c", "\u2243", "\u00b1", "\u2213",
                                                           "$", "\u20ac", "\u00a3", "#", "\u221d"};
// A magnitude written as a suffix ("2k", "5M"), not read: "k" is also a unit's prefix.
constexpr std::array<std::string_view, 9> MAGNITUDE_SUFFIXES = {"k", "bn", "mn", "mil", "thousand", "million",
                                                                "billion", "trillion", "ish"};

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

class NotationReader {
 public:
  explicit NotationReader(std::vector<Token>& tokens) : t_(tokens) {}

  NotationReading take() { return std::move(out_); }

  // Tokens `first`..`last` become one Number of value `v`.
  void read(size_t first, size_t last, double v) {
    if (!std::isfinite(v)) return doubt(first, last, first, last, "its value is not finite");
    const std::string text = num_repr(v);
    replace(first, last, make_token(text, TokenKind::Number, t_[first].after_space, v));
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
  if (t[number].text.find('/') != std::string::npos) {
    r.doubt(first, last, "a root of a fraction is read only with brackets around it: write its value");
    return first;
  }
  if (!square || under < 0.0 || !std::isfinite(under)) {
    r.doubt(first, last, square ? "a root of a negative number" : "a root this reader does not work out");
    return first;
  }
  const double root = std::sqrt(under);
  r.read(first, last, factor ? t[k - 1].value * root : root);
  return first;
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

bool is_operator(const Token& t) {
  return t.kind == TokenKind::Symbol && (t.text == "+" || t.text == "-" || t.text == "*" || t.text == "/" || t.text == "^");
}

enum class After { Nothing, Read, Doubted };

// Tokens `first`..`last` read as `v`, or doubted for `why` when there is no value.
After read_or_doubt(NotationReader& r, size_t first, size_t last, std::optional<double> v, const std::string& why) {
  if (!v) {
    r.doubt(first, last, why);
    return After::Doubted;
  }
  r.read(first, last, *v);
  return After::Read;
}

// Reads or doubts what is written after the number at `i`: a fraction glyph, superscript
// digits, a glyph, a suffix, a power or scale word.
After read_after(NotationReader& r, size_t i) {
  std::vector<Token>& t = r.tokens();
  const std::string digits = t[i].text;
  // Written against it, after: a fraction glyph, superscript digits, a glyph, a suffix.
  if (glued(t, i + 1)) {
    const Token& next = t[i + 1];
    if (const Fraction* f = vulgar_fraction(next)) {
      if (!is_whole(t[i].value) || t[i].value < 0.0) {
        r.doubt(i, i + 1, "a fraction after a number that is not whole is not read");
        return After::Doubted;
      }
      r.read(i, i + 1, (t[i].value * f->den + f->num) / f->den);
      return After::Read;
    }
    if (superscript_digit(next) || is_superscript_sign(next)) {
      size_t last = i + 1;
      int exponent = 0;
      bool plain = true;
      while (glued(t, last) && (superscript_digit(t[last]) || is_superscript_sign(t[last]))) {
        if (const std::optional<int> d = superscript_digit(t[last]))
          exponent = std::min(exponent * 10 + *d, 1000);
        else
          plain = false;
        ++last;
      }
      --last;
      return read_or_doubt(r, i, last, plain ? exact_power(t[i].value, exponent) : std::nullopt,
                           "a power this reader does not work out");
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
  // "3 ± 0.1": a value with its tolerance.
  if ((is_symbol(t, i + 1, "\u00b1") || is_symbol(t, i + 1, "\u2213")) && is_number(t, i + 2)) {
    r.doubt(i, i + 2, "a value with a tolerance is not read as one value");
    return After::Doubted;
  }
  // Words after it: "4 squared", "2 cubed", "3 thousand", "1.5 million".
  if (i + 1 < t.size() && t[i + 1].after_space && t[i + 1].kind == TokenKind::Word) {
    const std::string& w = t[i + 1].lower;
    if (w == "squared" || w == "cubed")
      return read_or_doubt(r, i, i + 1, exact_power(t[i].value, w == "squared" ? 2 : 3),
                           "a power this reader does not work out");
    for (const Scale& s : SCALE_WORDS) {
      if (w != s.word) continue;
      // "3 thousand million" and "3 hundred thousand" are left unread.
      const bool another = i + 2 < t.size() && t[i + 2].kind == TokenKind::Word &&
                           std::any_of(SCALE_WORDS.begin(), SCALE_WORDS.end(),
                                       [&](const Scale& o) { return t[i + 2].lower == o.word; });
      const std::optional<double> v = read_decimal_double(digits + "e" + std::to_string(s.exponent));
      if (!v || another) {
        r.doubt(i, another ? i + 2 : i + 1, "a number written with two scale words is not read");
        return After::Doubted;
      }
      r.read(i, i + 1, *v);
      return After::Read;
    }
    for (const Scale& s : DECIMAL_PARTS)
      if (w == s.word)
        return read_or_doubt(r, i, i + 1, read_decimal_double(digits + "e" + std::to_string(s.exponent)),
                             "a part written in words after digits is not read");
    if (one_of(OTHER_PARTS, w)) {
      r.doubt(i, i + 1, "a part written in words after digits is not read: write its value");
      return After::Doubted;
    }
    if (w == "dozen") {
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

// Reads or doubts what is written around the number at `i`; returns the position to go on from.
size_t read_around(NotationReader& r, size_t i) {
  std::vector<Token>& t = r.tokens();
  if (is_operand(t, i)) return i;
  if (read_after(r, i) == After::Doubted) return i;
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
size_t doubt_operation(NotationReader& r, size_t i) {
  std::vector<Token>& t = r.tokens();
  size_t first = i;
  size_t last = i;
  while (first > 0 && in_formula(t, first - 1)) --first;
  while (last + 1 < t.size() && in_formula(t, last + 1)) ++last;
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

}  // namespace

// [SECTION] Interface

NotationReading read_number_notation(std::vector<Token>& tokens) {
  NotationReader r(tokens);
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

}  // namespace ov
