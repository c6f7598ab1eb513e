// Equations written in a question: polynomial ones in x, y and z ("y = 0.5x^2 + x", "z = x^2 +
// 2y^2"), the linear ones among them ("y = 2x + 1", "x - y = 0", "x + y + z = 6") with their
// coefficients in the form a x + b y + c z + d = 0, and lines in parametric form. Pure
// functions over the tokens of a question.
#pragma once

#ifndef OV_INSIDE_READER
#error "reader/internal/ is the reader layer's own: include the layer's public headers"
#endif

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/rational.h"
#include "reader/internal/words.h"

namespace ov {

// Whether the "-" at `p` parts an equation from the words after it rather than subtracting:
// an em dash always does ("x + y = 2 — y coordinate"); any "-" does before a letter that the
// word after it names ("- z coordinate", "- y of"), and an en dash or a "-" with blanks on both
// sides before a word that is no variable ("– how far", "- x-value"). "y = 6 - x" keeps its
// minus.
bool dash_ends_equation(const std::vector<Token>& tokens, size_t p);

struct LinearEquation {
  size_t begin = 0;  // the tokens [begin, end) it spans
  size_t end = 0;
  std::array<double, 4> coefficients{};  // of x, y, z and the constant, right side moved left
  bool has_z = false;
  // The text of each coefficient that a fraction or a root went into ("-25/6" of "3x + 4y =
  // 25/6"), whose double the coefficient is (see written_text); empty for the others.
  std::array<std::string, 4> written{};
  // The token of a number beyond the doubles ("1e400", "1e-400") that a coefficient was
  // worked out from: that coefficient is not the number written.
  std::array<std::optional<size_t>, 4> beyond{};
};

// Every linear equation in x, y (and z) of the tokens, in question order: the polynomial
// equations without a term of degree 2 or more ("y = 0.5x^2 + x" is none).
std::vector<LinearEquation> find_linear_equations(const std::vector<Token>& tokens);

// Linear equations written in letters, forms that name coefficients rather than state them:
// "ax + by + cz + d = 0", "a x + b y + c = 0". Three terms at least, two of them a letter
// before x, y or z, and "= 0" after them; the tokens [begin, end) of each, in order.
std::vector<std::pair<size_t, size_t>> find_letter_forms(const std::vector<Token>& tokens);

// Lines and planes named instead of written, as linear equations in question order: in the
// plane "the x-axis" (y = 0) and "the y-axis" (x = 0); in space "the xy-plane" (z = 0), "the
// xz-plane" (y = 0) and "the yz-plane" (x = 0). Written joined or apart ("the y axis").
std::vector<LinearEquation> find_named_flats(const std::vector<Token>& tokens, bool planes);

// A value an equation works out from its numbers as they are written (a coefficient, terms
// moved across "=" and added), for the equations that hold a fraction or a root ("25/6",
// "√2"): where no decimal writes it, its double would decide on another value than the one
// written, and a message quotes it as written.
struct WrittenValue {
  Rational value;         // the rational; with `root`, the root's square with its sign (-√2: -2)
  bool root = false;
  bool known = true;      // false for a sum that no one number writes (√2 + 1)
  bool fraction = false;  // a number written as a fraction or a root went into it
};

// A term of a polynomial in x, y and z: its coefficient and the power of each variable.
struct PolynomialTerm {
  std::array<int, 3> powers{};
  double coefficient = 0.0;
  // Only in an equation that holds a fraction or a root, for every term: the coefficient as
  // written. Where such a number went into it, `coefficient` is the double its text reads as,
  // rounded once from the value written rather than worked out in doubles.
  std::optional<WrittenValue> written;
  // The token of a number written in it that the doubles hold only as an infinity or as 0
  // ("1e400 y", "1e-400 x"): the term is read, and its coefficient is not the number written.
  std::optional<size_t> beyond;
};

// The text of the coefficient as written where a fraction or a root went into it ("-25/6",
// "-√2", as a field reads it: its double is the coefficient); empty where none did, or where
// no one number writes it.
std::string written_text(const PolynomialTerm& term);

// A polynomial equation in x, y and z ("y = 0.5x^2 + x", "z = x^2 + 2y^2", "x^2 + 4y^2 = 16"):
// the terms of each side, like terms added together, in the order first written.
struct PolynomialEquation {
  size_t begin = 0;  // the tokens [begin, end) it spans
  size_t end = 0;
  std::vector<PolynomialTerm> left;
  std::vector<PolynomialTerm> right;
};

// Every polynomial equation in x, y and z of the tokens, in question order: integer powers up
// to MAX_POLYNOMIAL_POWER, products written side by side ("3xy", "2x^2y") or with "*". A
// linear equation is one too; any other letter, a fraction or a bracket makes none, and so
// does a word for a number no double computes with ("x - NaN y = 1" is no "y = 1").
inline constexpr int MAX_POLYNOMIAL_POWER = 20;
std::vector<PolynomialEquation> find_polynomial_equations(const std::vector<Token>& tokens);

// An equation written with a term that no reader of equations reads: a function ("cos(y)",
// "ln x", "√x", "e^x"), a power that is not a whole number ("x^0.5", "y^-1", "2^x"), a quotient
// ("1/x"), an absolute value, a letter that is no variable. Each such term, wherever it stands
// (on either side, first, between or last, in brackets), leaves the whole equation unread:
// read without it, the rest is another equation, and a term read past it may lose its sign.
// `begin` and `end` span the equation as written, `terms` the text of each term not read.
// An equation that the readers take whole (a polynomial, a circle, a line in parametric form
// or in letters) is none.
struct UnreadEquation {
  size_t begin = 0;
  size_t end = 0;
  std::vector<std::string> terms;
};
std::vector<UnreadEquation> find_unread_equations(const std::vector<Token>& tokens);

// Whether the equation is a parabola's, y = a x^2 + b x + c with a not 0.
bool is_parabola(const PolynomialEquation& eq);

// Whether the equation is of the second degree in x and y alone (a conic's: "x^2 + y^2 = 4",
// "xy = 1", "y = x^2").
bool is_conic(const PolynomialEquation& eq);

// The terms of the equation with the right side moved left (like terms added).
std::vector<PolynomialTerm> left_minus_right(const PolynomialEquation& eq);

// The monomial a coefficient's meaning names: "coefficient of x^2" is x^2 (powers 2, 0, 0),
// "coefficient of xy" is xy, "constant term" the constant; none for any other meaning.
std::optional<std::array<int, 3>> coefficient_monomial(std::string_view meaning);

// The highest degree of a term whose coefficient an input of that meaning takes: that of its
// monomial; any for "coefficients from the highest power down"; 1 for a line's or a plane's
// "x-coefficient"; -1 for a meaning that names no coefficient.
int coefficient_degree(std::string_view meaning);

// A circle written by its equation: "(x - a)^2 + (y - b)^2 = R" (a square of x or y alone for
// a centre on an axis; R or "r^2" on the right) or "x^2 + y^2 + D x + E y + F = 0" with its
// terms on either side. `circle` holds the centre and radius (cx, cy, r) when the equation is
// read whole and exactly: R positive, the expanded form's coefficients whole numbers of one
// leading coefficient, or any as written where the equation holds a fraction. An equation with a bracketed x or y that reads as no circle ("(2x - 1)^2
// + ...") is one too, without a circle, so that its numbers are read as no other values.
struct CircleEquation {
  size_t begin = 0;  // the tokens [begin, end) it spans
  size_t end = 0;
  std::optional<std::array<double, 3>> circle;
  // With a circle, its radius as a field writes it: the root of the square written ("√18" for
  // x^2 + y^2 = 18), whose double only rounds it; a number's own text for "= 4^2".
  std::string radius_text;
  // With a circle, the coordinates of its centre as written where a fraction or a root went
  // into them ("-2/3" of "(y + 2/3)^2"); empty for the others.
  std::array<std::string, 2> centre_text{};
  // The token of a number beyond the doubles that the centre's x, its y or the radius was
  // worked out from ("(x - 1e400)^2", "= 1e-400"): that value is none the question gives.
  std::array<std::optional<size_t>, 3> beyond{};
};
std::vector<CircleEquation> find_circle_equations(const std::vector<Token>& tokens);

// A line in parametric form, "(0, 0, 0) + t(1, 1, 1)" (after "(x, y, z) =" or not): the
// positions of its point's and its direction's tuples, and the tokens [begin, end) it spans.
struct ParametricLine {
  size_t begin = 0;
  size_t end = 0;
  size_t point = 0;
  size_t direction = 0;
};

// Every line written as a point plus a one-letter parameter times a direction, in order.
std::vector<ParametricLine> find_parametric_lines(const std::vector<Token>& tokens);

}  // namespace ov
