// Equations in a question: polynomial, linear and parametric.
#include "reader/internal/equations.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/decimal.h"
#include "base/text.h"
#include "base/typed_decimal.h"
#include "base/typed_number.h"
#include "engine/units.h"
#include "reader/internal/number_notation.h"

namespace ov {

namespace {

bool is_symbol(const Token& t, std::string_view text) { return t.kind == TokenKind::Symbol && t.text == text; }

// The powers a word of the letters x, y and z multiplies in ("x", "xy", "yx"); none for any
// other word.
std::optional<std::array<int, 3>> variable_word(const Token& t) {
  if (t.kind != TokenKind::Word || t.lower.empty() || t.lower.size() > 3) return std::nullopt;
  std::array<int, 3> powers{};
  for (char c : t.lower) {
    if (c < 'x' || c > 'z') return std::nullopt;
    ++powers[static_cast<size_t>(c - 'x')];
  }
  return powers;
}

// A word for a number no double computes with ("NaN", "inf", "Infinity"): the coefficient of
// the term it stands in, which no reader of equations works out.
bool number_word(const Token& t) { return t.kind == TokenKind::Word && read_decimal_double(t.text).has_value(); }

bool formula_token(const Token& t);  // below, with the terms no reader works out

// Words that make the letter before them a word of the sentence, not a term: "y coordinate",
// "z value", "x component", "y of the intersection".
constexpr std::array<std::string_view, 4> LETTER_NOUNS = {"coordinate", "value", "component", "of"};

// Whether the word at `p` is a variable's letter that the word after it names ("y coordinate"):
// a letter of a word is never a term.
bool letter_of_word(const std::vector<Token>& tokens, size_t p) {
  if (p + 1 >= tokens.size() || !variable_word(tokens[p]) || tokens[p].lower.size() != 1) return false;
  const Token& next = tokens[p + 1];
  return next.kind == TokenKind::Word && next.after_space &&
         std::find(LETTER_NOUNS.begin(), LETTER_NOUNS.end(), next.norm) != LETTER_NOUNS.end();
}

}  // namespace

bool dash_ends_equation(const std::vector<Token>& tokens, size_t p) {
  if (p >= tokens.size() || !is_symbol(tokens[p], "-")) return false;
  if (tokens[p].dash == DashMark::Em) return true;
  if (p + 1 >= tokens.size() || tokens[p + 1].kind != TokenKind::Word) return false;
  if (letter_of_word(tokens, p + 1)) return true;
  // An en dash or a "-" with blanks on both sides before a word that no equation writes as a
  // term ("– how far", "- x-value"); a function ("- exp(x)"), a lone letter ("- a") or a "-"
  // against the word ("-distance") stays in the equation, which then reads as none.
  const Token& word = tokens[p + 1];
  const bool apart = tokens[p].dash == DashMark::En || (tokens[p].after_space && word.after_space);
  return apart && !formula_token(word) && code_point_count(word.text) > 1;
}

// [SECTION] Values as written

namespace {

// A number token's value as written: its rational (a decimal's every digit, a fraction), or a
// root of one; none for a number beyond the doubles, whose double is no value at all.
std::optional<WrittenValue> written_value(const Token& t) {
  const Expected<TypedNumber, NumberFault> typed = read_typed_number(t.text);
  if (!typed || !std::isfinite(typed->value) || !std::isfinite(t.value)) return std::nullopt;
  WrittenValue v;
  v.fraction = typed->form == NumberForm::Fraction || typed->form == NumberForm::Root;
  if (typed->form == NumberForm::Decimal) {
    std::optional<Rational> q = decimal_text_value(t.text);
    if (!q) return std::nullopt;
    v.value = std::move(*q);
  } else if (std::optional<Rational> q = rational_value(*typed)) {
    v.value = std::move(*q);
  } else if (typed->form == NumberForm::Root && typed->exact) {
    v.value = *typed->exact;
    v.root = true;
  } else {
    return std::nullopt;
  }
  return v;
}

bool is_zero(const WrittenValue& v) { return v.known && !v.root && sgn(v.value) == 0; }

WrittenValue negated(WrittenValue v) {
  v.value = -v.value;
  return v;
}

// q times a root of s is the root of q |q| s: the square keeps the product's sign.
WrittenValue product(const WrittenValue& a, const WrittenValue& b) {
  WrittenValue v;
  v.fraction = a.fraction || b.fraction;
  v.known = a.known && b.known && !(a.root && b.root);
  if (!v.known) return v;
  if (is_zero(a) || is_zero(b)) return v;
  v.root = a.root || b.root;
  if (!v.root) v.value = a.value * b.value;
  else v.value = a.root ? Rational(b.value * abs(b.value) * a.value) : Rational(a.value * abs(a.value) * b.value);
  return v;
}

// A sum of rationals, or of a root and 0; roots of one square add (√2 + √2 is √8, √2 - √2 is 0).
WrittenValue sum(const WrittenValue& a, const WrittenValue& b) {
  if (is_zero(b)) return WrittenValue{a.value, a.root, a.known, a.fraction || b.fraction};
  if (is_zero(a)) return WrittenValue{b.value, b.root, b.known, a.fraction || b.fraction};
  WrittenValue v;
  v.fraction = a.fraction || b.fraction;
  v.known = a.known && b.known && a.root == b.root && (!a.root || abs(a.value) == abs(b.value));
  if (!v.known) return v;
  v.root = a.root && sgn(a.value) == sgn(b.value);
  v.value = !a.root ? Rational(a.value + b.value) : v.root ? Rational(4 * a.value) : Rational(0);
  return v;
}

// The double a term's coefficient is: the value written, rounded once, where a fraction or a
// root went into it (in doubles 1/3 + 2/3 is 1 only by luck); else the doubles' sum of the
// decimals, as it always was.
void settle(PolynomialTerm& term) {
  const std::string text = written_text(term);
  if (text.empty()) return;
  term.coefficient = read_typed_number(text)->value;
}

void add_term(std::vector<PolynomialTerm>& terms, const PolynomialTerm& term) {
  for (PolynomialTerm& t : terms)
    if (t.powers == term.powers) {
      t.coefficient += term.coefficient;
      if (t.written && term.written) {
        t.written = sum(*t.written, *term.written);
        settle(t);
      }
      if (!t.beyond) t.beyond = term.beyond;
      return;
    }
  terms.push_back(term);
}

// Whether a number of the tokens [begin, end) is written as a fraction or a root.
bool holds_written_number(const std::vector<Token>& tokens, size_t begin, size_t end) {
  for (size_t p = begin; p < end && p < tokens.size(); ++p) {
    if (tokens[p].kind != TokenKind::Number) continue;
    const std::optional<WrittenValue> v = written_value(tokens[p]);
    if (v && v->fraction) return true;
  }
  return false;
}

}  // namespace

std::string written_text(const PolynomialTerm& term) {
  if (!term.written || !term.written->known || !term.written->fraction) return {};
  std::string text = exact_number_text(term.written->value, term.written->root);
  const Expected<TypedNumber, NumberFault> typed = read_typed_number(text);
  if (!typed || !std::isfinite(typed->value)) return {};
  return text;
}

// [SECTION] Polynomial equations

namespace {

// One side of a polynomial equation from `p`: terms "[+|-] [number] [factors]", a factor a
// word of x, y, z with an optional "^n" on its last letter. The position after it, or none
// when it is no polynomial.
// With `exactly`, each term's coefficient is also worked out as written (PolynomialTerm::written).
std::optional<size_t> read_polynomial_side(const std::vector<Token>& tokens, size_t p, std::vector<PolynomialTerm>& terms,
                                           bool& has_variable, bool exactly = false) {
  const size_t n = tokens.size();
  bool first = true;
  while (p < n) {
    PolynomialTerm term;
    term.coefficient = 1.0;
    if (exactly) term.written = WrittenValue{Rational(1)};
    if (dash_ends_equation(tokens, p)) {
      if (first) return std::nullopt;
      break;
    }
    if (is_symbol(tokens[p], "+") || is_symbol(tokens[p], "-")) {
      if (tokens[p].text == "-") {
        term.coefficient = -1.0;
        if (exactly) term.written->value = -1;
      }
      ++p;
    } else if (!first) {
      break;
    }
    if (p >= n) return std::nullopt;
    bool number = false;
    if (tokens[p].kind == TokenKind::Number) {
      term.coefficient *= tokens[p].value;
      if (exactly) {
        const std::optional<WrittenValue> v = written_value(tokens[p]);
        term.written = v ? product(*term.written, *v) : WrittenValue{Rational(0), false, false, true};
      }
      if (beyond_doubles_reason(tokens[p])) term.beyond = p;
      number = true;
      ++p;
      if (p + 1 < n && is_symbol(tokens[p], "*") && variable_word(tokens[p + 1])) ++p;
    }
    bool factor = false;
    while (p < n) {
      // A factor after the first stands right against it or after "*": "x y" is two words.
      const bool joined = !factor || !tokens[p].after_space || (p > 0 && is_symbol(tokens[p - 1], "*"));
      const std::optional<std::array<int, 3>> powers = joined ? variable_word(tokens[p]) : std::nullopt;
      if (!powers) break;
      const char last = tokens[p].lower.back();
      ++p;
      int power = 1;
      if (p + 1 < n && is_symbol(tokens[p], "^")) {
        const Token& e = tokens[p + 1];
        if (e.kind != TokenKind::Number || e.value != std::floor(e.value) || e.value < 0 || e.value > MAX_POLYNOMIAL_POWER)
          return std::nullopt;
        power = static_cast<int>(e.value);
        p += 2;
      }
      for (size_t v = 0; v < 3; ++v) term.powers[v] += (*powers)[v];
      term.powers[static_cast<size_t>(last - 'x')] += power - 1;
      for (int k : term.powers)
        if (k > MAX_POLYNOMIAL_POWER) return std::nullopt;
      factor = true;
      if (p + 1 < n && is_symbol(tokens[p], "*") && variable_word(tokens[p + 1])) ++p;
    }
    if (!factor && !number) return std::nullopt;
    has_variable = has_variable || factor;
    // A power of a number, a product or quotient left over, or another letter against the
    // term: no polynomial.
    if (p < n && (is_symbol(tokens[p], "^") || is_symbol(tokens[p], "*") || is_symbol(tokens[p], "/") ||
                  is_symbol(tokens[p], "(") || (tokens[p].kind == TokenKind::Word && !tokens[p].after_space)))
      return std::nullopt;
    // A number beyond the doubles is read as written, to be refused where it is placed; any
    // other that is not finite ("inf" of "h = inf") makes no polynomial.
    if (!std::isfinite(term.coefficient) && !term.beyond) return std::nullopt;
    settle(term);
    add_term(terms, term);
    first = false;
  }
  return first ? std::nullopt : std::optional<size_t>(p);
}

}  // namespace

std::vector<PolynomialEquation> find_polynomial_equations(const std::vector<Token>& tokens) {
  std::vector<PolynomialEquation> out;
  for (size_t p = 0; p < tokens.size(); ++p) {
    const Token& t = tokens[p];
    const bool opens = variable_word(t).has_value() || t.kind == TokenKind::Number ||
                       (is_symbol(t, "-") && t.dash != DashMark::Em);
    if (!opens || (p > 0 && (tokens[p - 1].kind == TokenKind::Number || is_symbol(tokens[p - 1], "^") ||
                             is_symbol(tokens[p - 1], "*") || number_word(tokens[p - 1]))))
      continue;
    PolynomialEquation eq;
    bool has_variable = false;
    const std::optional<size_t> left = read_polynomial_side(tokens, p, eq.left, has_variable);
    if (!left || *left >= tokens.size() || !is_symbol(tokens[*left], "=")) continue;
    const std::optional<size_t> right = read_polynomial_side(tokens, *left + 1, eq.right, has_variable);
    if (!right || !has_variable) continue;
    if (*right < tokens.size() && (is_symbol(tokens[*right], "=") || is_symbol(tokens[*right], "("))) continue;
    // Read again as written: the same terms, each with its coefficient's written value.
    if (holds_written_number(tokens, p, *right)) {
      eq.left.clear();
      eq.right.clear();
      read_polynomial_side(tokens, p, eq.left, has_variable, true);
      read_polynomial_side(tokens, *left + 1, eq.right, has_variable, true);
    }
    eq.begin = p;
    eq.end = *right;
    out.push_back(std::move(eq));
    p = *right - 1;
  }
  return out;
}

namespace {

// The square of x or y shifted from `p`: "x^2" (shift 0), "(x - 1)^2" (shift 1), "(y + 2)^2"
// (shift -2), "(x -1)^2" with a signed number. The variable (0 for x, 1 for y), the shift and
// the position after it.
struct ShiftedSquare {
  size_t variable = 0;
  double shift = 0.0;
  size_t next = 0;
  std::string written;            // the shift's text where a fraction or a root gives it ("-2/3")
  std::optional<size_t> beyond;  // the shift's token, when the doubles do not hold it
};

// The text of the number token's value as written, negated or not, where it is a fraction or a
// root.
std::string signed_written_text(const Token& number, bool negative) {
  PolynomialTerm term;
  term.written = written_value(number);
  if (term.written && negative) term.written = negated(*term.written);
  return written_text(term);
}

std::optional<size_t> plane_variable(const Token& t) {
  if (t.kind != TokenKind::Word || (t.lower != "x" && t.lower != "y")) return std::nullopt;
  return t.lower == "x" ? 0 : 1;
}

bool squared_at(const std::vector<Token>& tokens, size_t p) {
  return p + 1 < tokens.size() && is_symbol(tokens[p], "^") && tokens[p + 1].kind == TokenKind::Number &&
         tokens[p + 1].text == "2";
}

std::optional<ShiftedSquare> read_shifted_square(const std::vector<Token>& tokens, size_t p) {
  const size_t n = tokens.size();
  if (p >= n) return std::nullopt;
  ShiftedSquare sq;
  if (const std::optional<size_t> v = plane_variable(tokens[p])) {
    if (!squared_at(tokens, p + 1)) return std::nullopt;
    sq.variable = *v;
    sq.next = p + 3;
    return sq;
  }
  if (!is_symbol(tokens[p], "(") || p + 1 >= n) return std::nullopt;
  const std::optional<size_t> v = plane_variable(tokens[p + 1]);
  if (!v) return std::nullopt;
  sq.variable = *v;
  size_t q = p + 2;
  if (q + 1 < n && (is_symbol(tokens[q], "+") || is_symbol(tokens[q], "-")) && tokens[q + 1].kind == TokenKind::Number &&
      tokens[q + 1].text[0] != '-' && tokens[q + 1].text[0] != '+') {
    sq.shift = tokens[q].text == "-" ? tokens[q + 1].value : -tokens[q + 1].value;
    sq.written = signed_written_text(tokens[q + 1], tokens[q].text != "-");
    if (beyond_doubles_reason(tokens[q + 1])) sq.beyond = q + 1;
    q += 2;
  } else if (q < n && tokens[q].kind == TokenKind::Number && (tokens[q].text[0] == '-' || tokens[q].text[0] == '+')) {
    sq.shift = -tokens[q].value;
    sq.written = signed_written_text(tokens[q], true);
    if (beyond_doubles_reason(tokens[q])) sq.beyond = q;
    ++q;
  } else {
    return std::nullopt;
  }
  if (q >= n || !is_symbol(tokens[q], ")") || !squared_at(tokens, q + 1)) return std::nullopt;
  sq.next = q + 3;
  return sq;
}

// The root of the square written on the right of a circle's equation, as a field writes it.
std::string root_of_text(std::string_view square) {
  return square.find('/') == std::string_view::npos ? "\u221a" + std::string(square) : "\u221a(" + std::string(square) + ")";
}

// The radius of a circle whose square is written: 5/3 for 25/9, \u221a(5/9) for 5/9.
std::string radius_of_square(const Rational& square) {
  TypedNumber root;
  root.form = NumberForm::Root;
  root.exact = square;
  const std::optional<Rational> r = rational_value(root);
  return r ? exact_number_text(*r, false) : exact_number_text(square, true);
}

// "(x - a)^2 + (y - b)^2 = R" over exactly the tokens [begin, end), into eq. A number beyond
// the doubles is read as written, and eq.beyond gets its token for the value it gives.
void read_standard_circle(const std::vector<Token>& tokens, CircleEquation& eq) {
  const size_t begin = eq.begin, end = eq.end;
  const std::optional<ShiftedSquare> first = read_shifted_square(tokens, begin);
  if (!first || first->next >= end || !is_symbol(tokens[first->next], "+")) return;
  const std::optional<ShiftedSquare> second = read_shifted_square(tokens, first->next + 1);
  if (!second || second->variable == first->variable) return;
  size_t p = second->next;
  if (p + 1 >= end || !is_symbol(tokens[p], "=") || tokens[p + 1].kind != TokenKind::Number) return;
  const size_t right_at = p + 1;
  const Token& right = tokens[right_at];
  const bool right_beyond = beyond_doubles_reason(right).has_value();
  double square = right.value;
  std::string radius_text = root_of_text(right.text);
  p += 2;
  if (squared_at(tokens, p)) {  // "= 4^2"
    square = right.value * right.value;
    radius_text = right.text;
    p += 2;
  }
  if (p != end || (!right_beyond && (!(square > 0.0) || !std::isfinite(square)))) return;
  if (const auto typed = read_typed_number(radius_text); typed && typed->form == NumberForm::Root && typed->exact)
    radius_text = radius_of_square(*typed->exact);
  std::array<double, 3> circle{};
  circle[first->variable] = first->shift + 0.0;
  circle[second->variable] = second->shift + 0.0;
  circle[2] = std::sqrt(square);
  // The radius the form computes with: the root of the square written, rounded once.
  if (const auto typed = read_typed_number(radius_text); !right_beyond && typed && std::isfinite(typed->value))
    circle[2] = typed->value;
  eq.circle = circle;
  if (!right_beyond) eq.radius_text = std::move(radius_text);
  eq.centre_text[first->variable] = first->written;
  eq.centre_text[second->variable] = second->written;
  eq.beyond[first->variable] = first->beyond;
  eq.beyond[second->variable] = second->beyond;
  if (right_beyond) eq.beyond[2] = right_at;
}

// Whether the polynomial is x^2 and y^2 with one coefficient, and x, y and a constant at most.
bool circle_terms(const std::vector<PolynomialTerm>& terms) {
  double xx = 0.0, yy = 0.0;
  for (const PolynomialTerm& t : terms) {
    const int degree = t.powers[0] + t.powers[1] + t.powers[2];
    if (t.coefficient == 0.0) continue;
    if (t.powers[2] != 0 || degree > 2) return false;
    if (t.powers == std::array<int, 3>{2, 0, 0}) xx = t.coefficient;
    else if (t.powers == std::array<int, 3>{0, 2, 0}) yy = t.coefficient;
    else if (degree == 2) return false;
  }
  return xx != 0.0 && xx == yy;
}

// The centre and radius of A x^2 + A y^2 + D x + E y + F = 0 from its coefficients as written
// (an equation that holds a fraction: see PolynomialTerm::written), into eq: the centre
// (-D / 2A, -E / 2A) and the root of r^2 = (D^2 + E^2) / 4A^2 - F / A, each as its text, where
// r^2 is positive and no coefficient is a root.
void read_written_circle(const std::vector<PolynomialTerm>& terms, CircleEquation& eq) {
  Rational a, d, e, f;
  for (const PolynomialTerm& t : terms) {
    if (!t.written || !t.written->known || t.written->root) return;
    const Rational& c = t.written->value;
    if (t.powers == std::array<int, 3>{2, 0, 0}) a = c;
    else if (t.powers == std::array<int, 3>{1, 0, 0}) d = c;
    else if (t.powers == std::array<int, 3>{0, 1, 0}) e = c;
    else if (t.powers == std::array<int, 3>{0, 0, 0}) f = c;
  }
  if (sgn(a) == 0) return;
  const Rational cx = -d / (2 * a), cy = -e / (2 * a), square = cx * cx + cy * cy - f / a;
  if (sgn(square) <= 0) return;
  const std::array<std::string, 3> texts = {exact_number_text(cx, false), exact_number_text(cy, false),
                                            radius_of_square(square)};
  std::array<double, 3> circle{};
  for (size_t k = 0; k < 3; ++k) {
    const Expected<TypedNumber, NumberFault> typed = read_typed_number(texts[k]);
    if (!typed || !std::isfinite(typed->value)) return;
    circle[k] = typed->value + 0.0;
  }
  eq.circle = circle;
  eq.centre_text = {texts[0], texts[1]};
  eq.radius_text = texts[2];
}

// The centre and radius of A x^2 + A y^2 + D x + E y + F = 0, worked out exactly: whole
// coefficients that A divides, and a positive square of the radius; into eq. Coefficients
// as written (a fraction among them) need not be whole. A coefficient beyond the doubles gives
// eq.beyond its token for each value worked out from it (D the centre's x and the radius, E its
// y and the radius, F the radius, A all three), which are none the question gives.
void read_expanded_circle(const std::vector<PolynomialTerm>& terms, CircleEquation& eq) {
  std::array<std::optional<size_t>, 3>& beyond = eq.beyond;
  const bool any_beyond = std::any_of(terms.begin(), terms.end(), [](const PolynomialTerm& t) { return t.beyond.has_value(); });
  if (!any_beyond && !terms.empty() && terms[0].written) return read_written_circle(terms, eq);
  constexpr double LIMIT = 1 << 26;
  constexpr std::array<int, 3> X{1, 0, 0}, Y{0, 1, 0};
  long long a = 0, d = 0, e = 0, f = 0;
  for (const PolynomialTerm& t : terms) {
    if (t.beyond) {
      const bool square = t.powers[0] + t.powers[1] == 2;
      for (size_t v = 0; v < 3; ++v)
        if (!beyond[v] && (square || v == 2 || t.powers == (v == 0 ? X : Y))) beyond[v] = t.beyond;
      continue;
    }
    if (t.coefficient != std::floor(t.coefficient) || std::fabs(t.coefficient) > LIMIT) return;
    const long long c = static_cast<long long>(t.coefficient);
    if (t.powers == std::array<int, 3>{2, 0, 0}) a = c;
    else if (t.powers == std::array<int, 3>{1, 0, 0}) d = c;
    else if (t.powers == std::array<int, 3>{0, 1, 0}) e = c;
    else if (t.powers == std::array<int, 3>{0, 0, 0}) f = c;
  }
  const double none = std::nan("");
  if (beyond[0] && beyond[1]) {
    eq.circle = std::array<double, 3>{none, none, none};
    return;
  }
  if (a == 0 || d % a != 0 || e % a != 0 || f % a != 0) return;
  d /= a, e /= a, f /= a;
  const long long square4 = d * d + e * e - 4 * f;  // (2r)^2
  if (!beyond[2] && square4 <= 0) return;
  eq.circle = std::array<double, 3>{beyond[0] ? none : static_cast<double>(-d) / 2.0 + 0.0,
                                    beyond[1] ? none : static_cast<double>(-e) / 2.0 + 0.0,
                                    beyond[2] ? none : std::sqrt(static_cast<double>(square4)) / 2.0};
  // r^2 = square4 / 4, in lowest terms.
  if (!beyond[2])
    eq.radius_text = root_of_text(square4 % 4 == 0 ? std::to_string(square4 / 4)
                                  : square4 % 2 == 0 ? std::to_string(square4 / 2) + "/2"
                                                     : std::to_string(square4) + "/4");
}

// A token that an equation in x and y may hold.
bool equation_token(const Token& t) {
  if (t.kind == TokenKind::Number) return true;
  if (t.kind == TokenKind::Word) return variable_word(t).has_value();
  if (t.kind != TokenKind::Symbol) return false;
  return t.text == "(" || t.text == ")" || t.text == "^" || t.text == "+" || t.text == "-" || t.text == "*" ||
         t.text == "/";
}

}  // namespace

std::vector<CircleEquation> find_circle_equations(const std::vector<Token>& tokens) {
  std::vector<CircleEquation> out;
  for (const PolynomialEquation& eq : find_polynomial_equations(tokens)) {
    const std::vector<PolynomialTerm> terms = left_minus_right(eq);
    if (!circle_terms(terms)) continue;
    CircleEquation circle;
    circle.begin = eq.begin, circle.end = eq.end;
    read_expanded_circle(terms, circle);
    out.push_back(std::move(circle));
  }
  // The bracketed forms, which no polynomial reads.
  for (size_t p = 0; p < tokens.size(); ++p) {
    if (!is_symbol(tokens[p], "=")) continue;
    size_t begin = p, end = p + 1;
    while (begin > 0 && equation_token(tokens[begin - 1]) && !dash_ends_equation(tokens, begin - 1)) --begin;
    while (end < tokens.size() && equation_token(tokens[end]) && !dash_ends_equation(tokens, end)) ++end;
    bool bracketed = false;
    for (size_t q = begin; q + 1 < p; ++q) bracketed = bracketed || (is_symbol(tokens[q], "(") && plane_variable(tokens[q + 1]));
    if (!bracketed) continue;
    const bool overlaps = std::any_of(out.begin(), out.end(), [&](const CircleEquation& c) { return c.begin < end && begin < c.end; });
    if (overlaps) continue;
    CircleEquation circle;
    circle.begin = begin, circle.end = end;
    read_standard_circle(tokens, circle);
    out.push_back(std::move(circle));
  }
  std::sort(out.begin(), out.end(), [](const CircleEquation& a, const CircleEquation& b) { return a.begin < b.begin; });
  return out;
}

std::vector<PolynomialTerm> left_minus_right(const PolynomialEquation& eq) {
  std::vector<PolynomialTerm> terms = eq.left;
  for (PolynomialTerm t : eq.right) {
    t.coefficient = -t.coefficient;
    if (t.written) t.written = negated(*t.written);
    add_term(terms, t);
  }
  return terms;
}

bool is_parabola(const PolynomialEquation& eq) {
  // "y = 0.25x^2", "y = x^2 - 2x + 1": y alone on one side, x up to the square on the other.
  const auto lone_y = [](const std::vector<PolynomialTerm>& side) {
    return side.size() == 1 && side[0].powers == std::array<int, 3>{0, 1, 0} && side[0].coefficient != 0.0;
  };
  const auto square_in_x = [](const std::vector<PolynomialTerm>& side) {
    bool square = false;
    for (const PolynomialTerm& t : side) {
      if (t.powers[1] != 0 || t.powers[2] != 0 || t.powers[0] > 2) return false;
      square = square || (t.powers[0] == 2 && t.coefficient != 0.0);
    }
    return square;
  };
  return (lone_y(eq.left) && square_in_x(eq.right)) || (lone_y(eq.right) && square_in_x(eq.left));
}

bool is_conic(const PolynomialEquation& eq) {
  bool square = false;
  for (const PolynomialTerm& t : left_minus_right(eq)) {
    const int degree = t.powers[0] + t.powers[1];
    if (t.powers[2] != 0 || degree > 2) return false;
    square = square || (degree == 2 && t.coefficient != 0.0);
  }
  return square;
}

std::vector<LinearEquation> find_linear_equations(const std::vector<Token>& tokens) {
  std::vector<LinearEquation> out;
  for (const PolynomialEquation& poly : find_polynomial_equations(tokens)) {
    LinearEquation eq{poly.begin, poly.end, {}, false, {}};
    bool linear = true;
    for (const PolynomialTerm& t : left_minus_right(poly)) {
      const int degree = t.powers[0] + t.powers[1] + t.powers[2];
      if (degree > 1) {
        linear = false;
        break;
      }
      const size_t slot = degree == 0 ? 3 : static_cast<size_t>(std::find(t.powers.begin(), t.powers.end(), 1) - t.powers.begin());
      eq.coefficients[slot] += t.coefficient;
      eq.written[slot] = written_text(t);
      if (!eq.beyond[slot]) eq.beyond[slot] = t.beyond;
      eq.has_z = eq.has_z || slot == 2;
    }
    if (linear) out.push_back(eq);
  }
  return out;
}

namespace {

bool is_ascii_letter(char c) { return c >= 'a' && c <= 'z'; }

// One term of a form written in letters from `p`: a coefficient letter before x, y or z
// ("ax", "b y"), or a letter alone (the constant "d"). The position after it and whether it
// holds a variable; none when no such term stands there.
std::optional<size_t> read_letter_term(const std::vector<Token>& tokens, size_t p, bool& variable) {
  if (p >= tokens.size() || tokens[p].kind != TokenKind::Word) return std::nullopt;
  const std::string& w = tokens[p].lower;
  if (w.size() == 2 && is_ascii_letter(w[0]) && w[0] < 'x' && w[1] >= 'x' && w[1] <= 'z') {
    variable = true;
    return p + 1;
  }
  if (w.size() != 1 || !is_ascii_letter(w[0]) || w[0] >= 'x') return std::nullopt;
  if (p + 1 < tokens.size() && tokens[p + 1].kind == TokenKind::Word && tokens[p + 1].lower.size() == 1 &&
      tokens[p + 1].lower[0] >= 'x' && tokens[p + 1].lower[0] <= 'z') {
    variable = true;
    return p + 2;
  }
  variable = false;
  return p + 1;
}

}  // namespace

std::vector<std::pair<size_t, size_t>> find_letter_forms(const std::vector<Token>& tokens) {
  std::vector<std::pair<size_t, size_t>> out;
  for (size_t p = 0; p < tokens.size(); ++p) {
    size_t q = p, terms = 0, variables = 0;
    while (true) {
      bool variable = false;
      const std::optional<size_t> next = read_letter_term(tokens, q, variable);
      if (!next) break;
      ++terms;
      variables += variable ? 1 : 0;
      q = *next;
      if (q + 1 >= tokens.size() || !(is_symbol(tokens[q], "+") || is_symbol(tokens[q], "-"))) break;
      ++q;
    }
    // "= 0" closes it: "a + b = 5" is a sum of values, never a form.
    if (terms < 3 || variables < 2 || q + 1 >= tokens.size() || !is_symbol(tokens[q], "=") ||
        tokens[q + 1].kind != TokenKind::Number || tokens[q + 1].value != 0.0)
      continue;
    out.emplace_back(p, q + 2);
    p = q + 1;
  }
  return out;
}

std::vector<LinearEquation> find_named_flats(const std::vector<Token>& tokens, bool planes) {
  std::vector<LinearEquation> out;
  const std::string_view noun = planes ? "plane" : "axis";
  for (size_t p = 0; p < tokens.size(); ++p) {
    if (tokens[p].kind != TokenKind::Word) continue;
    // "y-axis", or "y" and "axis" apart ("the y axis").
    std::string_view letters = tokens[p].lower;
    size_t end = p + 1;
    if (letters.ends_with(noun) && letters.size() > noun.size() + 1 && letters[letters.size() - noun.size() - 1] == '-') {
      letters.remove_suffix(noun.size() + 1);
    } else if (p + 1 < tokens.size() && tokens[p + 1].kind == TokenKind::Word && tokens[p + 1].lower == noun) {
      end = p + 2;
    } else {
      continue;
    }
    std::array<int, 3> named{};
    for (char c : letters) {
      if (c < 'x' || c > 'z') break;
      ++named[static_cast<size_t>(c - 'x')];
    }
    const int count = named[0] + named[1] + named[2];
    if (count != static_cast<int>(letters.size()) || count != (planes ? 2 : 1) || named[0] > 1 || named[1] > 1 ||
        named[2] > 1 || (!planes && named[2] != 0))
      continue;
    // The axis of the plane is where the other coordinate is 0; a plane is where the one
    // coordinate it leaves out is 0.
    LinearEquation eq{p, end, {}, planes, {}};
    if (planes) {
      for (size_t v = 0; v < 3; ++v)
        if (named[v] == 0) eq.coefficients[v] = 1.0;
    } else {
      eq.coefficients[named[0] == 1 ? 1 : 0] = 1.0;
    }
    out.push_back(eq);
    p = end - 1;
  }
  return out;
}

std::vector<ParametricLine> find_parametric_lines(const std::vector<Token>& tokens) {
  std::vector<ParametricLine> lines;
  const auto is_tuple = [](const Token& t) { return t.kind == TokenKind::List && t.text.starts_with("("); };
  for (size_t p = 0; p + 3 < tokens.size(); ++p) {
    if (!is_tuple(tokens[p]) || !is_symbol(tokens[p + 1], "+")) continue;
    const Token& param = tokens[p + 2];
    if (param.kind != TokenKind::Word || code_point_count(param.text) != 1 || !is_tuple(tokens[p + 3])) continue;
    ParametricLine line{p, p + 4, p, p + 3};
    // "(x, y, z) = " before the point: the coordinates it names, part of the form.
    if (p >= 2 && is_symbol(tokens[p - 1], "=") && is_symbol(tokens[p - 2], ")")) {
      size_t q = p - 2;
      while (q > 0 && !is_symbol(tokens[q], "(") && p - q < 8) --q;
      if (is_symbol(tokens[q], "(")) line.begin = q;
    }
    lines.push_back(line);
    p += 3;
  }
  return lines;
}

namespace {

// Words that write a function of a variable, none of which an equation's reader works out.
constexpr std::array<std::string_view, 33> FUNCTION_WORDS = {
    "sin",    "cos",    "tan",    "sec",    "csc",    "cosec",  "cot",   "sinh",  "cosh",  "tanh",  "asin",
    "acos",   "atan",   "arcsin", "arccos", "arctan", "arcsec", "arccot", "asinh", "acosh", "atanh", "arsinh",
    "arcosh", "artanh", "log",    "ln",     "lg",     "exp",    "sqrt",  "cbrt",  "abs",   "e",     "pi"};

// Signs an expression is written with.
constexpr std::array<std::string_view, 13> EXPRESSION_SIGNS = {"(", ")", "^",      "+",      "-",      "*",     "/",
                                                               "|", "\u221a", "\u221b", "\u221c", "\u00d7", "\u00b7"};

// Powers written raised: "x²", "x⁻¹".
constexpr std::array<std::string_view, 12> SUPERSCRIPTS = {"\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074", "\u2075",
                                                           "\u2076", "\u2077", "\u2078", "\u2079", "\u207b", "\u207a"};

template <size_t N>
bool listed(const std::array<std::string_view, N>& table, std::string_view s) {
  return std::find(table.begin(), table.end(), s) != table.end();
}

// A word of the variables x, y and z with what is written against them ("x²", "xy³"): the
// variables' own letters first, then no other ASCII letter.
bool written_variable(const Token& t) {
  if (t.kind != TokenKind::Word || t.lower.empty() || t.lower[0] < 'x' || t.lower[0] > 'z') return false;
  return std::all_of(t.lower.begin(), t.lower.end(), [](char c) {
    return (c >= 'x' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
  });
}

// A token an equation may be written with, read or not: a number, a variable, a function's
// word, a sign of an expression, or what the reading of numbers left unread ("sqrt(x)",
// "10^2", "x²" apart).
bool formula_token(const Token& t) {
  switch (t.kind) {
    case TokenKind::Number:
      return true;
    case TokenKind::Word:
      return written_variable(t) || listed(FUNCTION_WORDS, t.lower) || number_word(t);
    case TokenKind::Symbol:
      if (listed(EXPRESSION_SIGNS, t.text) || listed(SUPERSCRIPTS, t.text)) return true;
      return t.text.size() > 1 && std::any_of(t.text.begin(), t.text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
             });
    case TokenKind::List:
      return false;
  }
  return false;
}

bool operator_token(const Token& t) {
  return t.kind == TokenKind::Symbol && (t.text == "+" || t.text == "-" || t.text == "*" || t.text == "/" || t.text == "^");
}

// Brackets and bars at the ends of [begin, end) that close or open nothing inside it: "(the
// plane x + y = 1)" writes its equation inside the question's own brackets.
void trim_unmatched(const std::vector<Token>& tokens, size_t& begin, size_t& end) {
  bool trimmed = true;
  while (trimmed && begin < end) {
    trimmed = false;
    int opens = 0, closes = 0, bars = 0;
    for (size_t p = begin; p < end; ++p) {
      opens += is_symbol(tokens[p], "(") ? 1 : 0;
      closes += is_symbol(tokens[p], ")") ? 1 : 0;
      bars += is_symbol(tokens[p], "|") ? 1 : 0;
    }
    if ((is_symbol(tokens[begin], "(") && opens > closes) || (is_symbol(tokens[begin], "|") && bars % 2 == 1)) {
      ++begin;
      trimmed = true;
    } else if ((is_symbol(tokens[end - 1], ")") && closes > opens) || (is_symbol(tokens[end - 1], "|") && bars % 2 == 1)) {
      --end;
      trimmed = true;
    }
  }
}

// Whether the "-" at `p` ends the equation it stands in. An em dash between two terms ("x^2 —
// y^2 = 1", "x + y = 2 — 3x") is no minus sign and parts nothing that is sure: it stays inside
// the equation, which it leaves unread.
bool parts_equation(const std::vector<Token>& tokens, size_t p) {
  if (!dash_ends_equation(tokens, p)) return false;
  if (tokens[p].dash != DashMark::Em || p == 0 || p + 1 >= tokens.size()) return true;
  const Token& before = tokens[p - 1];
  const Token& after = tokens[p + 1];
  const bool term_before = before.kind == TokenKind::Number || written_variable(before) || is_symbol(before, ")") ||
                           listed(SUPERSCRIPTS, before.text);
  const bool term_after = (after.kind == TokenKind::Number || formula_token(after)) && !operator_token(after) &&
                          !letter_of_word(tokens, p + 1);
  return !(term_before && term_after);
}

// The terms of one side [begin, end), split at each sign outside brackets and bars that
// follows a term; each term is read as a polynomial's, whole, or named.
void unread_terms_of_side(const std::vector<Token>& tokens, size_t begin, size_t end, std::vector<std::string>& named) {
  size_t term = begin;
  int depth = 0;
  bool in_bars = false;
  const auto close_term = [&](size_t stop) {
    if (term >= stop) return;
    const std::vector<Token> written(tokens.begin() + static_cast<std::ptrdiff_t>(term),
                                     tokens.begin() + static_cast<std::ptrdiff_t>(stop));
    std::vector<PolynomialTerm> terms;
    bool has_variable = false;
    const std::optional<size_t> read = read_polynomial_side(written, 0, terms, has_variable);
    if (read && *read == written.size()) return;
    // The term as written, without the sign that joins it to the others; a dash that is no
    // sign is named with it ("— 2x").
    const bool sign = operator_token(tokens[term]) && tokens[term].dash != DashMark::Em;
    const size_t first = sign && term + 1 < stop ? term + 1 : term;
    named.push_back(stated_text(tokens, first, stop - 1));
  };
  for (size_t p = begin; p < end; ++p) {
    const Token& t = tokens[p];
    if (is_symbol(t, "(")) ++depth;
    if (is_symbol(t, ")")) --depth;
    if (is_symbol(t, "|")) in_bars = !in_bars;
    const bool sign = is_symbol(t, "+") || is_symbol(t, "-");
    if (sign && p > term && depth == 0 && !in_bars && !operator_token(tokens[p - 1])) {
      close_term(p);
      term = p;
    }
  }
  close_term(end);
}

}  // namespace

std::vector<UnreadEquation> find_unread_equations(const std::vector<Token>& tokens) {
  // The spans the readers take whole.
  std::vector<std::pair<size_t, size_t>> read;
  for (const PolynomialEquation& eq : find_polynomial_equations(tokens)) read.emplace_back(eq.begin, eq.end);
  // A bracketed equation that reads as no circle is read by none ("(x^3) + x^2 - y^2 = 1").
  for (const CircleEquation& eq : find_circle_equations(tokens))
    if (eq.circle) read.emplace_back(eq.begin, eq.end);
  for (const ParametricLine& line : find_parametric_lines(tokens)) read.emplace_back(line.begin, line.end);
  for (const auto& form : find_letter_forms(tokens)) read.push_back(form);
  const size_t n = tokens.size();
  std::vector<UnreadEquation> out;
  for (size_t at = 0; at < n; ++at) {
    if (!is_symbol(tokens[at], "=")) continue;
    size_t begin = at, end = at + 1;
    while (begin > 0 && formula_token(tokens[begin - 1]) && !parts_equation(tokens, begin - 1)) --begin;
    // A word after a sign, or a letter written against the last number or alone after "=", is
    // one of its terms ("y = 2x + a", "x + y = 2k + 1", "x + y + z = d"); a unit is the value's
    // ("x = 3m").
    const auto term_word = [&](size_t p) {
      if (p >= n || tokens[p].kind != TokenKind::Word) return false;
      if (p > at + 1 && operator_token(tokens[p - 1])) return true;
      const bool letter = tokens[p].lower.size() == 1 && !units_parse(tokens[p].lower);
      return letter && (p == at + 1 || !tokens[p].after_space);
    };
    while (end < n && !parts_equation(tokens, end) && (formula_token(tokens[end]) || term_word(end))) ++end;
    // The sign "-" may be the first term's own ("the line -x + y = 1"); no other is.
    if (begin < at && begin > 0 && operator_token(tokens[begin]) && !is_symbol(tokens[begin], "-") &&
        tokens[begin - 1].kind == TokenKind::Word) {
      --begin;
      while (begin > 0 && formula_token(tokens[begin - 1])) --begin;
    }
    size_t left_end = at, right_begin = at + 1;
    trim_unmatched(tokens, begin, left_end);
    trim_unmatched(tokens, right_begin, end);
    if (begin >= left_end || right_begin >= end) continue;
    // A function of what is no variable of the equation ("x = 4 cos t"): a curve written by
    // its parameter, which the readers of parameters take.
    const auto of_parameter = [&](size_t last) {
      return tokens[last].kind == TokenKind::Word && listed(FUNCTION_WORDS, tokens[last].lower) &&
             tokens[last].lower != "e" && tokens[last].lower != "pi";
    };
    if (of_parameter(left_end - 1) || of_parameter(end - 1)) continue;
    // An equation of the variables: one of x, y, z written as a variable, not as the "x" of
    // "3 x 4".
    bool variable = false;
    for (size_t p = begin; p < end && !variable; ++p)
      variable = written_variable(tokens[p]) &&
                 !(p > 0 && p + 1 < n && tokens[p - 1].kind == TokenKind::Number && tokens[p + 1].kind == TokenKind::Number);
    if (!variable) continue;
    if (std::any_of(read.begin(), read.end(), [&](const auto& span) { return span.first == begin && span.second == end; }))
      continue;
    UnreadEquation eq{begin, end, {}};
    unread_terms_of_side(tokens, begin, left_end, eq.terms);
    unread_terms_of_side(tokens, right_begin, end, eq.terms);
    if (eq.terms.empty()) continue;
    out.push_back(std::move(eq));
    at = end - 1;
  }
  return out;
}

std::optional<std::array<int, 3>> coefficient_monomial(std::string_view meaning) {
  const std::string m = lower_case(meaning);
  if (m.starts_with("constant")) return std::array<int, 3>{};
  constexpr std::string_view of = "coefficient of ";
  if (!m.starts_with(of)) return std::nullopt;
  const size_t end = m.find_first_of(" ,", of.size());
  const std::vector<Token> tokens =
      model_text_tokens(std::string_view(m).substr(of.size(), end == std::string::npos ? std::string::npos : end - of.size()));
  std::array<int, 3> powers{};
  size_t p = 0;
  while (p < tokens.size()) {
    const std::optional<std::array<int, 3>> factor = variable_word(tokens[p]);
    if (!factor) return std::nullopt;
    const char last = tokens[p].lower.back();
    for (size_t v = 0; v < 3; ++v) powers[v] += (*factor)[v];
    ++p;
    if (p + 1 < tokens.size() && is_symbol(tokens[p], "^") && tokens[p + 1].kind == TokenKind::Number) {
      const double e = tokens[p + 1].value;
      if (e != std::floor(e) || e < 1 || e > MAX_POLYNOMIAL_POWER) return std::nullopt;
      powers[static_cast<size_t>(last - 'x')] += static_cast<int>(e) - 1;
      p += 2;
    }
  }
  return powers;
}

int coefficient_degree(std::string_view meaning) {
  if (const std::optional<std::array<int, 3>> powers = coefficient_monomial(meaning))
    return (*powers)[0] + (*powers)[1] + (*powers)[2];
  const std::string m = lower_case(meaning);
  if (m.starts_with("coefficients") && m.find("highest power") != std::string::npos) return MAX_POLYNOMIAL_POWER;
  return m.find("coefficient") != std::string::npos ? 1 : -1;
}

}  // namespace ov
