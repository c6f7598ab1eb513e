// Equations written in a question: which token runs are polynomial equations, their terms,
// and which of them are linear.
#include "reader/internal/equations.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace ov {
namespace {

// The terms of left minus right as "c*x^i*y^j*z^k" in order, joined by blanks; "none" when the
// text holds no equation, and "; " between equations.
std::string written(std::string_view text) {
  std::string out;
  for (const PolynomialEquation& eq : find_polynomial_equations(tokenize_question(text))) {
    if (!out.empty()) out += "; ";
    bool first = true;
    for (const PolynomialTerm& t : left_minus_right(eq)) {
      if (!first) out += ' ';
      first = false;
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%g*%d%d%d", t.coefficient, t.powers[0], t.powers[1], t.powers[2]);
      out += buffer;
    }
  }
  return out.empty() ? "none" : out;
}

TEST(Equations, PolynomialTermsOfEachEquation) {
  struct Case {
    const char* text;
    const char* terms;  // coefficient*powers of x, y, z
  };
  const Case cases[] = {
      {"the curve y = 0.5x^2 + x between x = -1 and x = 3", "1*010 -0.5*200 -1*100; 1*100 1*000; 1*100 -3*000"},
      {"z = x^2 + 2y^2", "1*001 -1*200 -2*020"},
      {"z = 3xy - y^2 + 1", "1*001 -3*110 1*020 -1*000"},
      {"z = x*y", "1*001 -1*110"},
      {"z = 2x^2y", "1*001 -2*210"},
      {"x^2 - y^2 + 2x - 3 = 1", "1*200 -1*020 2*100 -4*000"},
      {"y = x + x", "1*010 -2*100"},
      // Not polynomials: another letter, a power of a number, a fraction, a bracket, a
      // power beyond the reader's, a term that is no number and no variable.
      {"y = 2a + 1", "none"},
      {"y = 2^3x", "none"},
      {"y = x/2", "none"},
      {"y = (x + 1)^2", "none"},
      {"y = x^21", "none"},
      {"y = x^-1", "none"},
      {"what is y =", "none"},
      {"a 2 x 3 x 4 box", "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(written(c.text), c.terms) << c.text;
}

TEST(Equations, LinearOnesAmongThem) {
  const std::vector<LinearEquation> found =
      find_linear_equations(tokenize_question("the lines y = 2x + 1, y = x^2 and x - y + 3z = 0"));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].coefficients, (std::array<double, 4>{-2.0, 1.0, 0.0, -1.0}));
  EXPECT_FALSE(found[0].has_z);
  EXPECT_EQ(found[1].coefficients, (std::array<double, 4>{1.0, -1.0, 3.0, 0.0}));
  EXPECT_TRUE(found[1].has_z);
}

TEST(Equations, LinesAndPlanesNamed) {
  struct Case {
    const char* text;
    bool planes;
    const char* found;  // the coefficients of x, y, z and the constant of each, or "none"
  };
  const Case cases[] = {
      {"in the y-axis", false, "1000"},
      {"the x axis and the Y-axis", false, "0100 1000"},
      {"the xy-plane", true, "0010"},
      {"the yz plane, the xz-plane", true, "1000 0100"},
      // An axis of space, a letter twice, no letter, a plane asked for lines.
      {"the z-axis", false, "none"},
      {"the xx-plane", true, "none"},
      {"the axis (0, 0, 1)", false, "none"},
      {"the xy-plane", false, "none"},
  };
  for (const Case& c : cases) {
    std::string found;
    for (const LinearEquation& eq : find_named_flats(tokenize_question(c.text), c.planes)) {
      if (!found.empty()) found += ' ';
      for (double v : eq.coefficients) found += std::to_string(static_cast<int>(v));
    }
    EXPECT_EQ(found.empty() ? "none" : found, c.found) << c.text;
  }
}

TEST(Equations, MonomialOfACoefficientsMeaning) {
  struct Case {
    const char* meaning;
    int degree;  // coefficient_degree
    const char* powers;  // coefficient_monomial, "none" when it names none
  };
  const Case cases[] = {
      {"coefficient of x^2", 2, "200"},
      {"coefficient of xy", 2, "110"},
      {"coefficient of y", 1, "010"},
      {"coefficient of x in line 1 (a1 x + b1 y + c1 = 0)", 1, "100"},
      {"constant term (does not affect curvature)", 0, "000"},
      {"x-coefficient of plane 1", 1, "none"},
      {"coefficients from the highest power down: a_n, ..., a_1, a_0", MAX_POLYNOMIAL_POWER, "none"},
      {"coefficient of t", 1, "none"},
      {"radius of the base", -1, "none"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(coefficient_degree(c.meaning), c.degree) << c.meaning;
    const std::optional<std::array<int, 3>> m = coefficient_monomial(c.meaning);
    const std::string powers = m ? std::to_string((*m)[0]) + std::to_string((*m)[1]) + std::to_string((*m)[2]) : "none";
    EXPECT_EQ(powers, c.powers) << c.meaning;
  }
}

// The equations written with a term no reader reads, as "equation: term, term" joined by "; ";
// "none" when every equation reads whole.
std::string unread(std::string_view text) {
  const std::vector<Token> tokens = tokenize_question(text);
  std::string out;
  for (const UnreadEquation& eq : find_unread_equations(tokens)) {
    if (!out.empty()) out += "; ";
    out += stated_text(tokens, eq.begin, eq.end - 1) + ":";
    for (size_t t = 0; t < eq.terms.size(); ++t) out += (t == 0 ? " " : ", ") + eq.terms[t];
  }
  return out.empty() ? "none" : out;
}

TEST(Equations, TermsNoReaderReads) {
  struct Case {
    const char* text;
    const char* unread;
  };
  const Case cases[] = {
      // A term first, between, last, on the right, with its sign, in brackets, in bars.
      {"What type of conic is cos(y) + x^2 - 2y = 1?", "cos(y) + x^2 - 2y = 1: cos(y)"},
      {"What type of conic is x^0.5 - y^2 + x = 2?", "x^0.5 - y^2 + x = 2: x^0.5"},
      {"the lines y = 2x + sin x + 1 and y = x", "y = 2x + sin x + 1: sin x"},
      {"the circle x^2 + y^2 = 4 - ln(x)", "x^2 + y^2 = 4 - ln(x): ln(x)"},
      {"x^2 + (e^x) = 1 + |y| + 1/x", "x^2 + (e^x) = 1 + |y| + 1/x: (e^x), |y|, 1/x"},
      {"y = 2^x + y^-1", "y = 2^x + y^-1: 2^x, y^-1"},
      {"the plane x + y + 3z = k", "x + y + 3z = k: k"},
      {"the plane x + y = 2k + 1", "x + y = 2k + 1: 2k"},
      {"the line y = 2x + a", "y = 2x + a: a"},
      {"(the plane x + y + z = 1 + tan(z))", "x + y + z = 1 + tan(z): tan(z)"},
      // A bracketed term that reads as no circle.
      {"(x^3) + x^2 - y^2 = 1", "(x^3) + x^2 - y^2 = 1: (x^3)"},
      // Read whole: polynomials, circles, values, lines in parametric form or in letters.
      {"y = 0.5x^2 + x between x = -1 and x = 3", "none"},
      {"x^2 + 4y^2 = 16 and xyz = 1", "none"},
      {"(x - 1)^2 + (y + 2)^2 = 9", "none"},
      {"(x, y, z) = (1, 2, 3) + t(1, 1, 1)", "none"},
      {"ax + by + cz + d = 0", "none"},
      // A curve by its parameter, a product of numbers, a value in degrees: no equation of x, y, z.
      {"Ellipse x = 4 cos t, y = 3 sin t: its curvature", "none"},
      {"3 x 4 = 12", "none"},
      {"the wall at x = 3m", "none"},
      {"the angle A = 30\u00b0", "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(unread(c.text), c.unread) << c.text;
}

}  // namespace
}  // namespace ov
