// The symbolic algebra as the value runtime sees it: the expression node `Expr`, the
// polynomial `Poly`, the runtime values that hold them (tags Expr and Poly), and the hooks
// the runtime calls for symbolic operands (`sym_*`, `pysym_*`, `poly_*`, `sympy_call`).
// The runtime itself implements py_to_expr, poly_as_expr and expr_eq (runtime/py_value.cpp).
// The algebra behind the hooks lives in the symbolic layer above the runtime, which installs
// its entry points with pysym_install at start-up (symbolic/install.h); until then the hooks
// give neutral results (runtime/pysym.cpp).
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/py.h"

namespace ov {

// Variant index: also the order of expressions of different kinds.
enum class ExprKind : uint8_t { Number, Pi, E, Symbol, Add, Mul, Pow, Func, ComplexInfinity, NaN };

// Function kinds in their fixed order (circular functions first).
enum class FuncKind : uint8_t {
  Sin, Cos, Tan, Sec, Csc, Cot, Asin, Acos, Atan, Sinh, Cosh, Tanh, Exp, Log, Abs
};

class Expr;

// One immutable expression node. Add/Mul: kids are the terms/factors; Pow: kids = {base,
// exponent}; Func: kids = {argument}.
struct ExprNode {
  uint64_t refs = 1;
  ExprKind kind = ExprKind::Number;
  FuncKind func = FuncKind::Sin;
  Rational num;              // Number
  std::string name;          // Symbol
  std::vector<Expr> kids;    // Add, Mul, Pow, Func
};

// An immutable, shared (non-atomic) symbolic expression.
class Expr {
 public:
  Expr() = default;  // an empty handle; only valid as a placeholder
  explicit Expr(Rc<ExprNode> n) : n_(std::move(n)) {}

  static Expr number(Rational q);
  static Expr pi();
  static Expr e();
  static Expr symbol(std::string name);
  static Expr complex_infinity();
  static Expr nan();
  // A node made directly from parts that are already canonical (for the builders).
  static Expr raw(ExprKind kind, std::vector<Expr> kids, FuncKind func = FuncKind::Sin);

  bool valid() const { return static_cast<bool>(n_); }
  ExprKind kind() const { return n_->kind; }
  const Rational& number_value() const { return n_->num; }
  const std::string& name() const { return n_->name; }
  const std::vector<Expr>& args() const { return n_->kids; }  // Add/Mul terms
  const Expr& base() const { return n_->kids[0]; }
  const Expr& exponent() const { return n_->kids[1]; }
  FuncKind func() const { return n_->func; }
  const Expr& func_arg() const { return n_->kids[0]; }
  const ExprNode* node() const { return n_.get(); }

 private:
  Rc<ExprNode> n_;
};

// A shared list of expression coefficients (compared by identity first).
struct ExprList {
  uint64_t refs = 1;
  std::vector<Expr> items;
};

// An immutable univariate polynomial: rational coefficients by ascending degree (trailing
// zeros trimmed), the generator's name, and, for irrational coefficients, expressions.
struct PolyNode {
  uint64_t refs = 1;
  std::vector<Rational> coeffs;
  std::string gen;
  Rc<ExprList> exprs;  // absent unless made from coefficients that are not all rational
};
using Poly = Rc<PolyNode>;

struct PyExprObj : PyObj {
  Expr e;
  explicit PyExprObj(Expr x) : e(std::move(x)) {}
};
struct PyPolyObj : PyObj {
  Poly p;
  explicit PyPolyObj(Poly x) : p(std::move(x)) {}
};
inline PyExprObj& py_expr_obj(const PyValue& v) { return *static_cast<PyExprObj*>(v.obj()); }
inline PyPolyObj& py_poly_obj(const PyValue& v) { return *static_cast<PyPolyObj*>(v.obj()); }

// ---- Implemented by the runtime (runtime/py_value.cpp) -----------------------------------

// Structural equality.
bool expr_eq(const Expr& a, const Expr& b);
// bool/int/big int/finite float/Fraction as a number node, an Expr as itself, else none.
std::optional<Expr> py_to_expr(const PyValue& v);
// The sum of coefficient * gen**degree.
Expr poly_as_expr(const Poly& p);

// ---- The symbolic algebra's hooks ---------------------------------------------------------

using SymValueFn = std::function<std::optional<double>(std::string_view name)>;
std::optional<double> sym_eval_f64(const Expr& e, const SymValueFn& values);
std::vector<std::string> sym_free_symbols(const Expr& e);
std::string sym_to_string(const Expr& e);
Expr sym_add(std::vector<Expr> terms);
Expr sym_mul(std::vector<Expr> factors);
Expr sym_pow(Expr base, Expr exponent);
Expr sym_neg(Expr e);
Expr sym_subs(const Expr& e, const std::vector<std::pair<std::string, Expr>>& pairs);
Expr sym_expand(const Expr& e);
Poly poly_neg(const Poly& p);
Poly poly_diff(const Poly& p);
Poly poly_monic(const Poly& p);

// Not applicable (none) unless an operand is an Expr or a Poly; op is "+", "-", "*", "/"
// or "**".
std::optional<PyResult> pysym_binop(const PyValue& a, const PyValue& b, std::string_view op);
PyResult sympy_call(std::string_view name, std::span<const PyValue> args);
Expected<std::vector<std::pair<std::string, Expr>>, PyError> subs_pairs_from_args(
    std::span<const std::pair<PyValue, PyValue>> pairs);
Expected<std::string, PyError> pysym_variable_name(const PyValue& v);
Expected<Expr, PyError> pysym_as_expr(const PyValue& v);
PyValue py_expr_from_sym(Expr e);
PyValue py_poly_from_sym(Poly p);

// ---- Installing the algebra -------------------------------------------------------------

// The entry points behind the hooks above, one per hook of the same name.
struct SymHooks {
  std::optional<double> (*eval_f64)(const Expr&, const SymValueFn&);
  std::vector<std::string> (*free_symbols)(const Expr&);
  std::string (*to_string)(const Expr&);
  Expr (*add)(std::vector<Expr>);
  Expr (*mul)(std::vector<Expr>);
  Expr (*pow)(Expr, Expr);
  Expr (*neg)(Expr);
  Expr (*subs)(const Expr&, const std::vector<std::pair<std::string, Expr>>&);
  Expr (*expand)(const Expr&);
  Poly (*poly_neg)(const Poly&);
  Poly (*poly_diff)(const Poly&);
  Poly (*poly_monic)(const Poly&);
  std::optional<PyResult> (*binop)(const PyValue&, const PyValue&, std::string_view);
  PyResult (*call)(std::string_view, std::span<const PyValue>);
  Expected<std::vector<std::pair<std::string, Expr>>, PyError> (*subs_pairs)(
      std::span<const std::pair<PyValue, PyValue>>);
  Expected<std::string, PyError> (*variable_name)(const PyValue&);
  Expected<Expr, PyError> (*as_expr)(const PyValue&);
};

// Routes every hook to `hooks` from now on (for all threads). `hooks` must live until the
// process ends; installing is meant for start-up, before any worker thread runs.
void pysym_install(const SymHooks& hooks);

}  // namespace ov
