// The ov-sym command: one request per line, one answer per line, errors with their kind.
#include <gtest/gtest.h>

#include <string>

#include "tests/common/run_command.h"

namespace {

std::string run_ov_sym(const std::string& input) { return ov::test::feed(input, ov::test::tool("ov-sym")).out; }

TEST(OvSym, OneAnswerPerRequest) {
  EXPECT_EQ(run_ov_sym("S\tx**2 + 2*x + 1\n"
                       "expand\t(x + 1)**3\n"
                       "diff\tsin(x)*x\tx\n"
                       "subs\tx + y\tx\t2\n"
                       "evalf\tpi\t5\n"
                       "diff\tx**3\tx\t2\n"
                       "diff\tsin(x)\tx\t1e19\n"
                       "Poly\tx**2 - 1\tx\n"
                       "sign\texp(1000) - exp(999)\n"
                       "S\t1_e5\n"
                       "frobnicate\tx\n"
                       "S\n"),
            "x**2 + 2*x + 1\n"
            "x**3 + 3*x**2 + 3*x + 1\n"
            "x*cos(x) + sin(x)\n"
            "y + 2\n"
            "3.141592653589793\n"
            "6*x\n"
            "sin(x)\n"
            "Poly(x**2 - 1, x, domain='QQ')\n"
            "error: Unsupported: sign\n"
            "error: Value: cannot read the expression '1_e5'\n"
            "error: Unsupported: sympy.frobnicate\n"
            "error: Type: sympy.S() missing an argument\n");
}

// A request is answered as written or refused: square brackets that would index a name, a
// value beyond the doubles (never "inf"), digits that are not a count, and a field more than
// the request reads (never dropped unread). The digits change nothing: values are doubles.
TEST(OvSym, RefusesWhatItWouldOtherwiseAnswerWrongly) {
  const std::pair<const char*, const char*> rows[] = {
      {"S\tx[0]", "error: Value: unsupported syntax in 'x[0]'"},
      {"S\ty[5]", "error: Value: unsupported syntax in 'y[5]'"},
      {"expand\t(x + 1)*y [2]", "error: Value: unsupported syntax in '(x + 1)*y [2]'"},
      {"S\t[x + 1]*2", "2*x + 2"},
      {"evalf\texp(1000)", "error: Overflow: the value lies beyond the range of doubles"},
      {"N\t-exp(1000)", "error: Overflow: the value lies beyond the range of doubles"},
      {"evalf\texp(700)", "1.0142320547350045e+304"},
      {"evalf\tpi\t30", "3.141592653589793"},
      {"N\tpi\t1", "3.141592653589793"},
      {"evalf\tpi\t0", "error: Value: evalf() digits must be a whole number of at least 1"},
      {"evalf\tpi\t2.5", "error: Value: evalf() digits must be a whole number of at least 1"},
      {"N\tpi\tx", "error: Value: N() digits must be a whole number of at least 1"},
      {"evalf\tpi\t30\t1", "error: Type: evalf() takes at most 2 fields, got 3"},
      {"S\tx\ty", "error: Type: S() takes 1 field, got 2"},
      {"expand\tx\ty", "error: Type: expand() takes 1 field, got 2"},
      {"sqrt\tx\ty", "error: Type: sqrt() takes 1 field, got 2"},
      {"subs\tx + y\tx\t2\t3", "error: Type: subs() takes at most 3 fields, got 4"},
      {"Poly\tx**2\tx\ty", "error: Type: Poly() takes at most 2 fields, got 3"},
      {"diff\tx**2*y\tx\t1\ty", "2*x"},
      {"frobnicate\tx\ty", "error: Unsupported: sympy.frobnicate"},
  };
  std::string input, expected;
  for (const auto& [request, answer] : rows) {
    input += std::string(request) + "\n";
    expected += std::string(answer) + "\n";
  }
  EXPECT_EQ(run_ov_sym(input), expected);
}

// A request's bytes that are not UTF-8 come back in an error line as U+FFFD, one per byte
// (a stray continuation byte, a truncated sequence, an overlong form, a surrogate), while
// well-formed text beside them is kept.
TEST(OvSym, ErrorLinesAreUtf8) {
  EXPECT_EQ(run_ov_sym("S\tx\xff+1\n"
                       "S\t\xc3\xa9\x80$\n"
                       "S\t$\xe2\x82\n"
                       "S\t$\xc0\xaf\n"
                       "S\t$\xed\xa0\x80\n"),
            "error: Value: cannot read the expression 'x\xef\xbf\xbd+1'\n"
            "error: Value: cannot read the expression '\xc3\xa9\xef\xbf\xbd$'\n"
            "error: Value: cannot read the expression '$\xef\xbf\xbd\xef\xbf\xbd'\n"
            "error: Value: cannot read the expression '$\xef\xbf\xbd\xef\xbf\xbd'\n"
            "error: Value: cannot read the expression '$\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd'\n");
}

// Requests at the edges of what ov-sym takes: derivative orders that are not counts or are too
// large to count, results that are undefined (never zoo), polynomials whose coefficients are
// not rational or that are no polynomial, plain numbers as receivers of the methods, the
// digits, a value too small for the doubles, and expressions empty or too long.
TEST(OvSym, EdgesOfTheRequests) {
  const std::string too_long(301, 'x');
  // The limits the README states: 300 characters hold 149 parentheses around x, and x + ... + x
  // of 40 terms is within the size limit, of 41 terms past it.
  const std::string deepest = std::string(149, '(') + "x" + std::string(149, ')');
  std::string terms_40 = "x";
  for (int i = 1; i < 40; ++i) terms_40 += "+x";
  const std::pair<std::string, std::string> rows[] = {
      {"diff\tx**3\tx\t-1", "error: Value: diff() order must be a whole number of at least 0, got -1"},
      {"diff\tx**2\tx\t2.5", "error: Value: diff() order must be a whole number of at least 0, got 2.5"},
      {"diff\tx**2\tx\t1e-5", "error: Value: diff() order must be a whole number of at least 0, got 1e-5"},
      {"diff\tx**2*y\tx\t1\ty\t-2", "error: Value: diff() order must be a whole number of at least 0, got -2"},
      {"diff\tx**3\tx\t2.0", "6*x"},
      {"diff\tx**3\tx\t0", "x**3"},
      {"diff\tsin(x)\tx\t1e30", "error: Value: diff() order 1e30 is too large to count"},
      {"diff\tsin(x)\tx\t1e999999", "error: Value: diff() order 1e999999 is too large to count"},
      {"diff\tsin(x)\tx\t10000000000000000001", "error: Value: diff() order 10000000000000000001 is too large to count"},
      {"diff\tsin(x)\tx\t10000000000000000000", "sin(x)"},
      {"diff\tsin(x)\tx\t9223372036854775807", "-cos(x)"},
      {"diff\tx**3\tx\t100000", "0"},
      {"diff\t1/x\tx\t100000", "error: Unsupported: work limit"},
      // A subs that makes a denominator 0 answers as S of the text with the value written in.
      {"subs\t1/x\tx\t0", "error: Value: division by zero in the expression"},
      {"S\tx/0", "error: Value: division by zero in the expression"},
      {"subs\t1/(x - 1)\tx\t1", "error: Value: division by zero in the expression"},
      {"S\t1/(1 - 1)", "error: Value: division by zero in the expression"},
      {"subs\tx/y + 1/x\ty\t0", "error: Value: division by zero in the expression"},
      {"subs\t1/x\ty\t0", "1/x"},
      {"subs\tlog(x)\tx\t0", "error: Value: the expression is undefined"},
      {"subs\ttan(x)\tx\tpi/2", "error: Value: the expression is undefined"},
      {"subs\t0**x\tx\t-1", "error: Value: the expression is undefined"},
      {"subs\ty + sin(1/x)\tx\t0", "error: Value: division by zero in the expression"},
      {"S\tlog(0)", "error: Value: the expression is undefined"},
      {"cot\t0", "error: Value: the expression is undefined"},
      {"log\t0", "error: Value: the expression is undefined"},
      {"subs\t1/x\tx\t2", "1/2"},
      {"Poly\tsqrt(2)*x\tx", "Poly(x*sqrt(2), x, domain='EX')"},
      {"Poly\tsin(y)*x\tx", "Poly(x*sin(y), x, domain='EX')"},
      {"Poly\tx**2\ty", "Poly(x**2, y, domain='EX')"},
      {"Poly\tx**2/2 + 3\tx", "Poly(x**2/2 + 3, x, domain='QQ')"},
      {"Poly\tx**-1\tx", "error: Other: PolynomialError: 1/x is not a polynomial in x: x is in a denominator (1/x)"},
      {"Poly\tx + sqrt(x)\tx", "error: Other: PolynomialError: x + sqrt(x) is not a polynomial in x: x is raised to a power that is not a whole number (sqrt(x))"},
      {"Poly\t2**x\tx", "error: Other: PolynomialError: 2**x is not a polynomial in x: x is in an exponent (2**x)"},
      {"Poly\ty*sin(x)\tx", "error: Other: PolynomialError: y*sin(x) is not a polynomial in x: x is inside a function (sin(x))"},
      {"Poly\tx**y\tx", "error: Other: PolynomialError: x**y is not a polynomial in x: x is raised to a power that is not a whole number (x**y)"},
      {"evalf\t2", "2.0"},
      {"evalf\t2.5", "2.5"},
      {"expand\t2", "2"},
      {"subs\t2\tx\t1", "2"},
      {"N\t2", "2.0"},
      {"evalf\tsqrt(2)\t99999999999999999999999", "error: Value: evalf() digits are too large: at most 9223372036854775807"},
      {"N\tsqrt(2)\t9223372036854775807", "1.4142135623730951"},
      {"evalf\tsqrt(2)\t-99999999999999999999999", "error: Value: evalf() digits must be a whole number of at least 1"},
      {"evalf\texp(-1000)", "0.0"},
      {"S\t", "error: Value: the expression is missing"},
      {"S\t   ", "error: Value: the expression is missing"},
      {"expand\t", "error: Value: the expression is missing"},
      {"S\t" + deepest, "x"},
      {"S\t(" + deepest + ")", "error: Value: the expression is too long: 301 characters, at most 300"},
      {"S\t" + terms_40, "40*x"},
      {"S\t" + terms_40 + "+x", "error: Value: the expression is too complex"},
      {"S\t" + too_long, "error: Value: the expression is too long: 301 characters, at most 300"},
      {"subs\tx\tx\t" + too_long, "error: Value: the expression is too long: 301 characters, at most 300"},
  };
  std::string input, expected;
  for (const auto& [request, answer] : rows) {
    input += request + "\n";
    expected += answer + "\n";
  }
  EXPECT_EQ(run_ov_sym(input), expected);
}

}  // namespace
