// The last stage of the expression reader: the syntax tree to a canonical expression, and the
// place where the reader decides what the symbolic layer accepts (x, y, z, t, e, pi, exact
// numbers, + - * /, bounded powers, unary signs, the one-argument functions of the reader).
#include <cmath>

#include "base/num.h"
#include "runtime/pyfrac.h"
#include "symbolic/internal/sym.h"
#include "symbolic/internal/symparse.h"

namespace ov {

namespace {

// Exponent magnitudes above this are refused, so no short text can ask for a huge power.
constexpr double EXPONENT_LIMIT = 64.0;

using Result = Expected<Expr, std::string>;

struct FunctionWord {
  std::string_view word;
  FuncKind kind;
};
constexpr FunctionWord FUNCTION_WORDS[] = {
    {"sin", FuncKind::Sin},     {"cos", FuncKind::Cos},      {"tan", FuncKind::Tan},     {"sec", FuncKind::Sec},
    {"csc", FuncKind::Csc},     {"cot", FuncKind::Cot},      {"exp", FuncKind::Exp},     {"log", FuncKind::Log},
    {"ln", FuncKind::Log},      {"asin", FuncKind::Asin},    {"arcsin", FuncKind::Asin}, {"acos", FuncKind::Acos},
    {"arccos", FuncKind::Acos}, {"atan", FuncKind::Atan},    {"arctan", FuncKind::Atan}, {"sinh", FuncKind::Sinh},
    {"cosh", FuncKind::Cosh},   {"tanh", FuncKind::Tanh}};

std::optional<double> exponent_magnitude(const Expr& b) {
  if (!sym_free_symbols(b).empty()) return std::nullopt;
  auto v = sym_eval_f64(b, no_symbol_values);
  if (!v) return std::nullopt;
  return std::fabs(*v);
}

Result name_expr(const std::string& name) {
  if (name == "x" || name == "y" || name == "z" || name == "t") return Expr::symbol(name);
  if (name == "e") return Expr::e();
  if (name == "pi") return Expr::pi();
  return unexpected("unknown name " + py_str_repr(name) + " (this capability uses x, y, z, t)");
}

}  // namespace

std::string unsupported_syntax(std::string_view raw) { return "unsupported syntax in " + py_str_repr(raw); }

Result syntax_to_expr(const SyntaxNode& node, std::string_view raw) {
  switch (node.kind) {
    case SyntaxKind::Int: return Expr::number(Rational(node.integer));
    case SyntaxKind::Float: {
      if (!std::isfinite(node.real)) return unexpected(unsupported_syntax(raw));
      // The shortest text of the double read exactly: "0.1" is 1/10, not the binary value.
      auto q = pyfrac_parse(num_repr(node.real));
      if (!q) return unexpected(unsupported_syntax(raw));
      return Expr::number(std::move(*q));
    }
    case SyntaxKind::Constant:
    case SyntaxKind::Unsupported: return unexpected(unsupported_syntax(raw));
    case SyntaxKind::Name: return name_expr(node.name);
    case SyntaxKind::UnaryOp: {
      auto a = syntax_to_expr(node.kids[0], raw);
      if (!a || node.op == '+') return a;
      return sym_neg(std::move(*a));
    }
    case SyntaxKind::BinOp: {
      auto a = syntax_to_expr(node.kids[0], raw);
      if (!a) return a;
      auto b = syntax_to_expr(node.kids[1], raw);
      if (!b) return b;
      switch (node.op) {
        case '+': return sym_add2(std::move(*a), std::move(*b));
        case '-': return sym_sub2(std::move(*a), std::move(*b));
        case '*': return sym_mul2(std::move(*a), std::move(*b));
        case '/':
          if (is_number(*b, 0)) return unexpected(std::string("division by zero in the expression"));
          return sym_div(std::move(*a), std::move(*b));
        default: {
          auto m = exponent_magnitude(*b);
          if (m && *m > EXPONENT_LIMIT) return unexpected(std::string("exponents are limited to 64 in size"));
          return sym_pow(std::move(*a), std::move(*b));
        }
      }
    }
    case SyntaxKind::Call: {
      const FunctionWord* f = nullptr;
      for (const auto& w : FUNCTION_WORDS)
        if (w.word == node.name) f = &w;
      bool is_sqrt = node.name == "sqrt";
      if ((!f && !is_sqrt) || node.kids.size() != 1 || node.weight != 0) return unexpected(unsupported_syntax(raw));
      auto a = syntax_to_expr(node.kids[0], raw);
      if (!a) return a;
      return is_sqrt ? sym_sqrt(std::move(*a)) : sym_func(f->kind, std::move(*a));
    }
  }
  return unexpected(unsupported_syntax(raw));
}

}  // namespace ov
