// The total order of expressions and the structural queries that walk an expression.
#include <algorithm>

#include "symbolic/internal/sym.h"

namespace ov {

int sym_cmp(const Expr& a0, const Expr& b0) {
  const Expr* a = &a0;
  const Expr* b = &b0;
  // The last child (exponent, function argument) is followed in a loop, so deep towers of
  // powers or nested functions do not grow the stack on that path.
  for (;;) {
    if (a->node() == b->node()) return 0;
    if (a->kind() != b->kind()) return a->kind() < b->kind() ? -1 : 1;
    switch (a->kind()) {
      case ExprKind::Number: return rational_cmp(a->number_value(), b->number_value());
      case ExprKind::Symbol: {
        // char_traits<char> compares bytes as unsigned, so "B" < "a" and "x" < "xy".
        int c = a->name().compare(b->name());
        return (c > 0) - (c < 0);
      }
      case ExprKind::Add:
      case ExprKind::Mul: {
        const auto& x = a->args();
        const auto& y = b->args();
        size_t n = std::min(x.size(), y.size());
        for (size_t i = 0; i < n; ++i)
          if (int c = sym_cmp(x[i], y[i])) return c;
        if (x.size() == y.size()) return 0;
        return x.size() < y.size() ? -1 : 1;
      }
      case ExprKind::Pow:
        if (int c = sym_cmp(a->base(), b->base())) return c;
        a = &a->exponent();
        b = &b->exponent();
        continue;
      case ExprKind::Func:
        if (a->func() != b->func()) return a->func() < b->func() ? -1 : 1;
        a = &a->func_arg();
        b = &b->func_arg();
        continue;
      default: return 0;  // pi, E, zoo, nan
    }
  }
}

bool is_number(const Expr& e, int64_t v) {
  return e.kind() == ExprKind::Number && e.number_value() == rational_from_i64(v);
}

namespace {

// Calls visit on every node, parents before children, terms and factors in order, a base
// before its exponent; stops when visit returns true.
template <class Visit>
bool any_node(const Expr& e, const Visit& visit) {
  if (visit(e)) return true;
  if (e.kind() == ExprKind::Add || e.kind() == ExprKind::Mul || e.kind() == ExprKind::Pow ||
      e.kind() == ExprKind::Func) {
    for (const Expr& k : e.args())
      if (any_node(k, visit)) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> sym_free_symbols_impl(const Expr& e) {
  std::vector<std::string> names;
  any_node(e, [&](const Expr& x) {
    if (x.kind() == ExprKind::Symbol && std::find(names.begin(), names.end(), x.name()) == names.end())
      names.push_back(x.name());
    return false;
  });
  return names;
}

bool sym_has_no_symbols(const Expr& e) {
  return !any_node(e, [](const Expr& x) { return x.kind() == ExprKind::Symbol; });
}

bool sym_contains_undefined(const Expr& e) {
  return any_node(e, [](const Expr& x) {
    return x.kind() == ExprKind::ComplexInfinity || x.kind() == ExprKind::NaN;
  });
}

}  // namespace ov
