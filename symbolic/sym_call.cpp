// The function layer: a function name and positional runtime values give a runtime value or
// an error (N, S, the elementary functions and sqrt, diff, Poly, sign, prod).
#include <cmath>
#include <deque>
#include <limits>

#include "symbolic/internal/sym.h"
#include "symbolic/internal/symcall.h"
#include "symbolic/internal/symparse.h"
#include "symbolic/internal/sympoly.h"

namespace ov {

namespace {

using Args = std::span<const PyValue>;

// One diff() call may charge at most this many steps to the work budget (a few tenths of a
// second), whatever the thread's own limit: a repeat count such as 1e19 must end.
constexpr uint64_t DIFF_WORK_LIMIT = 1'000'000;
// Derivatives kept to recognise a cycle (sin has period 4).
constexpr size_t DIFF_CYCLE_WINDOW = 8;

constexpr std::pair<std::string_view, FuncKind> FUNCTION_NAMES[] = {
    {"Abs", FuncKind::Abs},   {"sin", FuncKind::Sin},   {"cos", FuncKind::Cos},   {"tan", FuncKind::Tan},
    {"sec", FuncKind::Sec},   {"csc", FuncKind::Csc},   {"cot", FuncKind::Cot},   {"exp", FuncKind::Exp},
    {"log", FuncKind::Log},   {"asin", FuncKind::Asin}, {"acos", FuncKind::Acos}, {"atan", FuncKind::Atan},
    {"sinh", FuncKind::Sinh}, {"cosh", FuncKind::Cosh}, {"tanh", FuncKind::Tanh}};

PyValue expr_value(Expr e) { return py_expr_from_sym(std::move(e)); }

PyResult call_n(const PyValue& x) {
  if (x.is_int() || x.is_float()) {
    auto d = py_as_f64(x);
    if (!d) return unexpected(d.error());
    return py_float(*d);
  }
  auto e = pysym_as_expr_impl(x);
  if (!e) return unexpected(e.error());
  auto r = pysym_eval_f64(*e, no_symbol_values);
  constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  if (r) return py_float(*r);
  if (r.error() == EvalFailure::Complex) return py_complex(NaN, NaN);
  return py_float(NaN);
}

PyResult call_s(const PyValue& x) {
  if (x.is_str()) {
    auto e = parse_expression(x.str());
    if (!e) return unexpected(py_value_error(e.error()));
    return expr_value(std::move(*e));
  }
  if (x.is_poly()) return x;
  auto e = pysym_as_expr_impl(x);
  if (!e) return unexpected(e.error());
  return expr_value(std::move(*e));
}

// A repeat count truncated toward zero; negatives and NaN give 0, 2**64 and more the most.
uint64_t repeat_count(const PyValue& v) {
  if (v.is_int()) return v.int_value() < 0 ? 0 : static_cast<uint64_t>(v.int_value());
  double d = v.float_value();
  if (!(d > 0)) return 0;
  if (d >= 18446744073709551616.0) return std::numeric_limits<uint64_t>::max();
  return static_cast<uint64_t>(d);
}

// The n-th derivative. It stops early once the derivative is 0, and when a derivative
// repeats an earlier one (sin, exp, ...) the rest of the count is taken modulo the cycle.
Expected<Expr, PyError> diff_n(Expr e, const std::string& v, uint64_t n, uint64_t start_steps) {
  std::deque<std::pair<uint64_t, Expr>> recent{{0, e}};  // (order of the derivative, derivative)
  for (uint64_t i = 1; i <= n; ++i) {
    if (is_number(e, 0)) break;
    // Each derivative is charged its operand's size, the limbs of its numbers included, before
    // it is built: a count such as 100000 on 1/x, whose coefficients grow to n! and whose
    // every step is cheap in nodes, is refused within the call's budget rather than after
    // seconds of ever larger numbers.
    const uint64_t spent = work_steps() - start_steps;
    const uint64_t left = spent >= DIFF_WORK_LIMIT ? 0 : DIFF_WORK_LIMIT - spent;
    const uint64_t size = sym_size_within(e, left);
    if (size > left || !charge_work_ahead(size)) return unexpected(work_limit_error());
    e = sym_diff(e, v);
    if (work_limit_hit() || work_steps() - start_steps > DIFF_WORK_LIMIT) return unexpected(work_limit_error());
    for (const auto& [j, earlier] : recent) {
      if (sym_cmp(earlier, e) != 0) continue;
      uint64_t period = i - j;
      uint64_t k = j + (n - i) % period;
      for (const auto& [m, d] : recent)
        if (m == k) return d;
      break;  // k lies between j and i, all of which are in the window
    }
    recent.emplace_back(i, e);
    if (recent.size() > DIFF_CYCLE_WINDOW) recent.pop_front();
  }
  return e;
}

PyResult call_diff(Args args) {
  auto e = pysym_as_expr_impl(args[0]);
  if (!e) return unexpected(e.error());
  if (args.size() < 2) return unexpected(py_type_error("diff() needs a variable"));
  Expr r = std::move(*e);
  const uint64_t start = work_steps();
  for (size_t i = 1; i < args.size(); ++i) {
    auto name = pysym_variable_name_impl(args[i]);
    if (!name) return unexpected(name.error());
    uint64_t n = 1;
    if (i + 1 < args.size() && (args[i + 1].is_int() || args[i + 1].is_float())) n = repeat_count(args[++i]);
    auto d = diff_n(std::move(r), *name, n, start);
    if (!d) return unexpected(d.error());
    r = std::move(*d);
  }
  return expr_value(std::move(r));
}

PyResult call_poly(Args args) {
  if (args.size() < 2) return unexpected(py_unsupported("Poly without a generator"));
  auto name = pysym_variable_name_impl(args[1]);
  if (!name) return unexpected(name.error());
  const PyValue& f = args[0];
  // A Poly with expression coefficients has no rational list to carry over: it is read
  // again from its expression form below.
  if (f.is_poly() && !py_poly_obj(f).p->exprs) return py_poly_from_sym(poly_from_coeffs(py_poly_obj(f).p->coeffs, *name));
  auto e = pysym_as_expr_impl(f);
  if (!e) return unexpected(e.error());
  auto list = poly_coeff_exprs(*e, *name);
  // Coefficients that would pass the work budget are not built: the budget's error, not a
  // polynomial error.
  if (work_limit_hit()) return unexpected(work_limit_error());
  if (!list) return unexpected(py_other_error("PolynomialError"));
  if (auto p = poly_from_coeff_exprs(*list, *name)) return py_poly_from_sym(std::move(*p));
  return py_poly_from_sym(poly_from_exprs(std::move(*list), *name));
}

PyResult call_sign(const PyValue& x) {
  auto d = py_to_expr(x);
  if (!d) return unexpected(py_type_error("sign() of this value"));
  int s;
  if (d->kind() == ExprKind::Number) {
    s = sgn(d->number_value());
  } else {
    // Only a finite value has a trustworthy sign: exp(1000) - exp(999) evaluates to
    // inf - inf = NaN, and its sign is not 0.
    auto r = pysym_eval_f64(*d, no_symbol_values);
    if (!r || !std::isfinite(*r)) return unexpected(py_unsupported("sign"));
    s = (*r > 0) - (*r < 0);
  }
  return expr_value(sym_int(s));
}

PyResult call_prod(const PyValue& xs) {
  auto items = py_collect(xs);
  if (!items) return unexpected(items.error());
  PyValue acc = expr_value(sym_int(1));
  for (const PyValue& item : *items) {
    auto r = py_mul(acc, item);
    if (!r) return r;
    acc = std::move(*r);
  }
  return acc;
}

}  // namespace

PyResult sympy_call_impl(std::string_view name, std::span<const PyValue> args) {
  bool known = name == "N" || name == "S" || name == "sqrt" || name == "diff" || name == "Poly" || name == "sign" ||
               name == "prod";
  for (const auto& [n, k] : FUNCTION_NAMES) known = known || n == name;
  if (!known) return unexpected(py_unsupported("sympy." + std::string(name)));
  if (args.empty()) return unexpected(py_type_error("sympy." + std::string(name) + "() missing an argument"));
  const PyValue& x = args[0];
  if (name == "N") return call_n(x);
  if (name == "S") return call_s(x);
  if (name == "diff") return call_diff(args);
  if (name == "Poly") return call_poly(args);
  if (name == "sign") return call_sign(x);
  if (name == "prod") return call_prod(x);
  auto e = pysym_as_expr_impl(x);
  if (!e) return unexpected(e.error());
  if (name == "sqrt") return expr_value(sym_sqrt(std::move(*e)));
  for (const auto& [n, k] : FUNCTION_NAMES)
    if (n == name) return expr_value(sym_func(k, std::move(*e)));
  return unexpected(py_unsupported("sympy." + std::string(name)));
}

}  // namespace ov
