// Linear equations written in a question ("y = 2x + 1", "x - y = 0", "x + y + z = 6"): where
// they stand and their coefficients in the form a x + b y + c z + d = 0. Pure functions over
// the tokens of a question.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "reader/internal/words.h"

namespace ov {

struct LinearEquation {
  size_t begin = 0;  // the tokens [begin, end) it spans
  size_t end = 0;
  std::array<double, 4> coefficients{};  // of x, y, z and the constant, right side moved left
  bool has_z = false;
};

// Every linear equation in x, y (and z) of the tokens, in question order. A term with a power
// ("0.5x^2") or any other letter makes no linear equation.
std::vector<LinearEquation> find_linear_equations(const std::vector<Token>& tokens);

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
