// The symbolic algebra's hooks as the runtime calls them. No symbolic value can be created
// yet (the algebra itself is still to come), so every hook below except the "not
// applicable" answer of pysym_binop and the value wrappers is unreachable: each gives a
// neutral result or an Unsupported error rather than guessing at algebra.
#include "runtime/pysym.h"

namespace ov {

namespace {
constexpr std::string_view NO_ALGEBRA = "symbolic algebra";
}

std::optional<double> sym_eval_f64(const Expr& e, const SymValueFn&) {
  if (e.kind() == ExprKind::Number) return rational_to_f64(e.number_value());
  return std::nullopt;
}
std::vector<std::string> sym_free_symbols(const Expr&) { return {}; }
std::string sym_to_string(const Expr&) { return std::string(NO_ALGEBRA); }
Expr sym_add(std::vector<Expr>) { return Expr::nan(); }
Expr sym_mul(std::vector<Expr>) { return Expr::nan(); }
Expr sym_pow(Expr, Expr) { return Expr::nan(); }
Expr sym_neg(Expr) { return Expr::nan(); }
Expr sym_subs(const Expr& e, const std::vector<std::pair<std::string, Expr>>&) { return e; }
Expr sym_expand(const Expr& e) { return e; }
Poly poly_neg(const Poly& p) { return p; }
Poly poly_diff(const Poly& p) { return p; }
Poly poly_monic(const Poly& p) { return p; }

std::optional<PyResult> pysym_binop(const PyValue& a, const PyValue& b, std::string_view) {
  if (!a.is_expr() && !a.is_poly() && !b.is_expr() && !b.is_poly()) return std::nullopt;
  return PyResult(unexpected(py_unsupported(NO_ALGEBRA)));
}
PyResult sympy_call(std::string_view, std::span<const PyValue>) {
  return unexpected(py_unsupported(NO_ALGEBRA));
}
Expected<std::vector<std::pair<std::string, Expr>>, PyError> subs_pairs_from_args(
    std::span<const std::pair<PyValue, PyValue>>) {
  return unexpected(py_unsupported(NO_ALGEBRA));
}
Expected<std::string, PyError> pysym_variable_name(const PyValue&) {
  return unexpected(py_unsupported(NO_ALGEBRA));
}
Expected<Expr, PyError> pysym_as_expr(const PyValue&) { return unexpected(py_unsupported(NO_ALGEBRA)); }

PyValue py_expr_from_sym(Expr e) { return PyValue::make_obj(PyTag::Expr, new PyExprObj(std::move(e))); }
PyValue py_poly_from_sym(Poly p) { return PyValue::make_obj(PyTag::Poly, new PyPolyObj(std::move(p))); }

}  // namespace ov
