// Linear equations in a question.
#include "reader/internal/equations.h"

#include <cmath>
#include <optional>

#include "base/text.h"

namespace ov {

namespace {

bool is_symbol(const Token& t, std::string_view text) { return t.kind == TokenKind::Symbol && t.text == text; }

// 0, 1, 2 for the variables x, y, z; none for any other token.
std::optional<size_t> variable(const Token& t) {
  if (t.kind != TokenKind::Word || t.lower.size() != 1) return std::nullopt;
  if (t.lower[0] < 'x' || t.lower[0] > 'z') return std::nullopt;
  return static_cast<size_t>(t.lower[0] - 'x');
}

// One side of an equation from `p`: terms "[+|-] [number] [x|y|z]" added to `sums` times
// `side`. The position after it, or none when it is no linear expression.
std::optional<size_t> read_side(const std::vector<Token>& tokens, size_t p, double side, std::array<double, 4>& sums,
                                bool& has_z, bool& has_variable) {
  const size_t n = tokens.size();
  bool first = true;
  while (p < n) {
    double sign = 1.0;
    if (is_symbol(tokens[p], "+") || is_symbol(tokens[p], "-")) {
      sign = tokens[p].text == "-" ? -1.0 : 1.0;
      ++p;
    } else if (!first) {
      break;
    }
    if (p >= n) return std::nullopt;
    double factor = 1.0;
    bool number = false;
    if (tokens[p].kind == TokenKind::Number) {
      factor = tokens[p].value;
      number = true;
      ++p;
    }
    size_t slot = 3;
    if (p < n) {
      if (const std::optional<size_t> v = variable(tokens[p])) {
        slot = *v;
        has_variable = true;
        has_z = has_z || slot == 2;
        ++p;
      }
    }
    if (slot == 3 && !number) return std::nullopt;
    // A power, a product or another letter right after the term: no linear expression.
    if (p < n && (is_symbol(tokens[p], "^") || is_symbol(tokens[p], "*") || is_symbol(tokens[p], "/") ||
                  (tokens[p].kind == TokenKind::Word && !tokens[p].after_space)))
      return std::nullopt;
    if (!std::isfinite(factor)) return std::nullopt;
    sums[slot] += side * sign * factor;
    first = false;
  }
  return first ? std::nullopt : std::optional<size_t>(p);
}

}  // namespace

std::vector<LinearEquation> find_linear_equations(const std::vector<Token>& tokens) {
  std::vector<LinearEquation> out;
  for (size_t p = 0; p < tokens.size(); ++p) {
    const Token& t = tokens[p];
    const bool opens = variable(t).has_value() || t.kind == TokenKind::Number || is_symbol(t, "-");
    if (!opens || (p > 0 && (tokens[p - 1].kind == TokenKind::Number || is_symbol(tokens[p - 1], "^")))) continue;
    LinearEquation eq;
    bool has_variable = false;
    const std::optional<size_t> left = read_side(tokens, p, 1.0, eq.coefficients, eq.has_z, has_variable);
    if (!left || *left >= tokens.size() || !is_symbol(tokens[*left], "=")) continue;
    const std::optional<size_t> right = read_side(tokens, *left + 1, -1.0, eq.coefficients, eq.has_z, has_variable);
    if (!right || !has_variable) continue;
    if (*right < tokens.size() && (is_symbol(tokens[*right], "=") || is_symbol(tokens[*right], "("))) continue;
    eq.begin = p;
    eq.end = *right;
    out.push_back(eq);
    p = *right - 1;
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

}  // namespace ov
