// The symbolic algebra's hooks as the runtime calls them: each forwards to the entry points
// that the symbolic layer installed (pysym_install). Before that no symbolic value can be
// created, so the neutral table below gives a neutral result or an Unsupported error rather
// than guessing at algebra.
#include "runtime/pysym.h"

#include <atomic>

namespace ov {

namespace {
// Every hook call here goes through one atomic pointer to a table of function pointers. The
// pointer starts at NO_HOOKS, whose none_ functions need no algebra, and pysym_install swings it
// to another table. The public functions load the pointer anew on each call, so they follow the
// swap without keeping any state themselves.
constexpr std::string_view NO_ALGEBRA = "symbolic algebra";

// A Number node already holds its value, so it evaluates even without the algebra; any other kind,
// Pi and E included, has no value here.
std::optional<double> none_eval_f64(const Expr& e, const SymValueFn&) {
  if (e.kind() == ExprKind::Number) return rational_to_f64(e.number_value());
  return std::nullopt;
}
std::vector<std::string> none_free_symbols(const Expr&) { return {}; }
std::string none_to_string(const Expr&) { return std::string(NO_ALGEBRA); }
Expr none_terms(std::vector<Expr>) { return Expr::nan(); }
Expr none_pow(Expr, Expr) { return Expr::nan(); }
Expr none_neg(Expr) { return Expr::nan(); }
Expr none_subs(const Expr& e, const std::vector<std::pair<std::string, Expr>>&) { return e; }
Expr none_expand(const Expr& e) { return e; }
Poly none_poly(const Poly& p) { return p; }
// An empty optional means "not a symbolic operation", which differs from a filled one holding an
// error. Only a pair with at least one Expr or Poly gets the error, so two plain numbers are still
// reported as not applicable.
std::optional<PyResult> none_binop(const PyValue& a, const PyValue& b, std::string_view) {
  if (!a.is_expr() && !a.is_poly() && !b.is_expr() && !b.is_poly()) return std::nullopt;
  return PyResult(unexpected(py_unsupported(NO_ALGEBRA)));
}
PyResult none_call(std::string_view, std::span<const PyValue>) { return unexpected(py_unsupported(NO_ALGEBRA)); }
Expected<std::vector<std::pair<std::string, Expr>>, PyError> none_subs_pairs(
    std::span<const std::pair<PyValue, PyValue>>) {
  return unexpected(py_unsupported(NO_ALGEBRA));
}
Expected<std::string, PyError> none_variable_name(const PyValue&) { return unexpected(py_unsupported(NO_ALGEBRA)); }
Expected<Expr, PyError> none_as_expr(const PyValue&) { return unexpected(py_unsupported(NO_ALGEBRA)); }

// Filled by position, so the order must follow the fields of SymHooks. none_terms serves both add
// and mul, and none_poly serves poly_neg, poly_diff and poly_monic; swapping entries of equal type
// would still compile.
constexpr SymHooks NO_HOOKS{none_eval_f64, none_free_symbols, none_to_string, none_terms, none_terms,
                            none_pow,      none_neg,          none_subs,      none_expand, none_poly,
                            none_poly,     none_poly,         none_binop,     none_call,   none_subs_pairs,
                            none_variable_name, none_as_expr};

// Written once at start-up; every later read sees a table that never changes.
constinit std::atomic<const SymHooks*> HOOKS{&NO_HOOKS};

// The acquire load pairs with the release store in pysym_install: a thread that sees the new
// pointer also sees the finished table behind it.
const SymHooks& hooks() { return *HOOKS.load(std::memory_order_acquire); }
}  // namespace

// Only the address is kept, not a copy, so a temporary table would leave hooks() reading a dead
// object.
void pysym_install(const SymHooks& h) { HOOKS.store(&h, std::memory_order_release); }

std::optional<double> sym_eval_f64(const Expr& e, const SymValueFn& values) { return hooks().eval_f64(e, values); }
std::vector<std::string> sym_free_symbols(const Expr& e) { return hooks().free_symbols(e); }
std::string sym_to_string(const Expr& e) { return hooks().to_string(e); }
Expr sym_add(std::vector<Expr> terms) { return hooks().add(std::move(terms)); }
Expr sym_mul(std::vector<Expr> factors) { return hooks().mul(std::move(factors)); }
Expr sym_pow(Expr base, Expr exponent) { return hooks().pow(std::move(base), std::move(exponent)); }
Expr sym_neg(Expr e) { return hooks().neg(std::move(e)); }
Expr sym_subs(const Expr& e, const std::vector<std::pair<std::string, Expr>>& pairs) { return hooks().subs(e, pairs); }
Expr sym_expand(const Expr& e) { return hooks().expand(e); }
Poly poly_neg(const Poly& p) { return hooks().poly_neg(p); }
Poly poly_diff(const Poly& p) { return hooks().poly_diff(p); }
Poly poly_monic(const Poly& p) { return hooks().poly_monic(p); }

std::optional<PyResult> pysym_binop(const PyValue& a, const PyValue& b, std::string_view op) {
  return hooks().binop(a, b, op);
}
PyResult sympy_call(std::string_view name, std::span<const PyValue> args) { return hooks().call(name, args); }
Expected<std::vector<std::pair<std::string, Expr>>, PyError> subs_pairs_from_args(
    std::span<const std::pair<PyValue, PyValue>> pairs) {
  return hooks().subs_pairs(pairs);
}
Expected<std::string, PyError> pysym_variable_name(const PyValue& v) { return hooks().variable_name(v); }
Expected<Expr, PyError> pysym_as_expr(const PyValue& v) { return hooks().as_expr(v); }

// The tag must match the object type, because py_expr_obj casts by static_cast without checking
// it.
PyValue py_expr_from_sym(Expr e) { return PyValue::make_obj(PyTag::Expr, new PyExprObj(std::move(e))); }
PyValue py_poly_from_sym(Poly p) { return PyValue::make_obj(PyTag::Poly, new PyPolyObj(std::move(p))); }

}  // namespace ov
