// Operators + - * / ** with an Expr or Poly operand, and the conversions of runtime values
// into expressions. A Poly meeting + - * (or a small whole power) stays a Poly when the other
// operand is a polynomial in the same generator; everything else is combined as expressions.
#include "symbolic/internal/sym.h"
#include "symbolic/internal/symcall.h"
#include "symbolic/internal/sympoly.h"

namespace ov {

namespace {

constexpr std::string_view OTHER_GENERATOR = "polynomials in different generators";
constexpr std::string_view IRRATIONAL_OPERAND = "arithmetic on a polynomial with irrational coefficients";

PyResult expression_table(Expr a, Expr b, std::string_view op) {
  if (op == "+") return py_expr_from_sym(sym_add2(std::move(a), std::move(b)));
  if (op == "-") return py_expr_from_sym(sym_sub2(std::move(a), std::move(b)));
  if (op == "*") return py_expr_from_sym(sym_mul2(std::move(a), std::move(b)));
  if (op == "/") {
    // Decided here: an exact zero divisor is zoo whatever the dividend (0/0 too).
    if (is_number(b, 0)) return py_expr_from_sym(Expr::complex_infinity());
    return py_expr_from_sym(sym_div(std::move(a), std::move(b)));
  }
  return py_expr_from_sym(sym_pow(std::move(a), std::move(b)));
}

// The polynomial rules, or none to fall back to expressions. The arithmetic works on the
// rational coefficient lists, so a Poly with expression coefficients, or a Poly in another
// generator, would silently give a wrong polynomial: both are refused instead.
std::optional<PyResult> polynomial_rules(const PyValue& a, const PyValue& b, std::string_view op) {
  const Poly& p = py_poly_obj(a.is_poly() ? a : b).p;
  bool arith = op == "+" || op == "-" || op == "*";
  bool power = op == "**" && a.is_poly();
  if (!arith && !power) return std::nullopt;
  for (const PyValue* v : {&a, &b}) {
    if (!v->is_poly()) continue;
    if (py_poly_obj(*v).p->exprs) return PyResult(unexpected(py_type_error(IRRATIONAL_OPERAND)));
    if (arith && py_poly_obj(*v).p->gen != p->gen) return PyResult(unexpected(py_type_error(OTHER_GENERATOR)));
  }
  if (power) {
    auto n = py_to_expr(b);
    if (!n || n->kind() != ExprKind::Number || !rational_is_integer(n->number_value()) ||
        sgn(n->number_value()) < 0 || n->number_value() > POLY_POWER_LIMIT)
      return std::nullopt;
    return PyResult(py_poly_from_sym(poly_pow(p, static_cast<uint32_t>(n->number_value().get_num().get_ui()))));
  }
  auto x = py_to_poly(a, p->gen);
  auto y = py_to_poly(b, p->gen);
  if (!x || !y) return std::nullopt;
  if (op == "+") return PyResult(py_poly_from_sym(poly_add(*x, (*y)->coeffs)));
  if (op == "-") return PyResult(py_poly_from_sym(poly_add(*x, poly_neg(*y)->coeffs)));
  return PyResult(py_poly_from_sym(poly_mul(*x, (*y)->coeffs)));
}

}  // namespace

std::optional<Poly> py_to_poly(const PyValue& v, std::string_view gen) {
  if (v.is_poly()) return py_poly_obj(v).p;
  auto e = py_to_expr(v);
  if (!e) return std::nullopt;
  auto p = expr_to_poly(*e, gen);
  if (!p) return std::nullopt;
  return *p;
}

std::optional<PyResult> pysym_binop_impl(const PyValue& a, const PyValue& b, std::string_view op) {
  if (!a.is_poly() && !b.is_poly() && !a.is_expr() && !b.is_expr()) return std::nullopt;
  if (a.is_poly() || b.is_poly()) {
    if (auto r = polynomial_rules(a, b, op)) return r;
    auto x = pysym_as_expr_impl(a);
    if (!x) return PyResult(unexpected(x.error()));
    auto y = pysym_as_expr_impl(b);
    if (!y) return PyResult(unexpected(y.error()));
    return expression_table(std::move(*x), std::move(*y), op);
  }
  auto x = py_to_expr(a);
  auto y = py_to_expr(b);
  if (!x || !y) return PyResult(unexpected(py_unsupported_operand(op)));
  return expression_table(std::move(*x), std::move(*y), op);
}

Expected<Expr, PyError> pysym_as_expr_impl(const PyValue& v) {
  if (v.is_poly()) return poly_as_expr(py_poly_obj(v).p);
  if (auto e = py_to_expr(v)) return *e;
  return unexpected(py_type_error("cannot use " + std::string(py_type_name(v)) + " as an expression"));
}

Expected<std::string, PyError> pysym_variable_name_impl(const PyValue& v) {
  if (v.is_str()) return v.str();
  if (v.is_expr() && py_expr_obj(v).e.kind() == ExprKind::Symbol) return py_expr_obj(v).e.name();
  return unexpected(py_type_error("a variable is expected"));
}

Expected<std::vector<std::pair<std::string, Expr>>, PyError> subs_pairs_from_args_impl(
    std::span<const std::pair<PyValue, PyValue>> pairs) {
  std::vector<std::pair<std::string, Expr>> out;
  for (const auto& [k, v] : pairs) {
    auto name = pysym_variable_name_impl(k);
    if (!name) return unexpected(name.error());
    auto e = pysym_as_expr_impl(v);
    if (!e) return unexpected(e.error());
    out.emplace_back(std::move(*name), std::move(*e));
  }
  return out;
}

}  // namespace ov
