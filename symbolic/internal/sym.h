// The symbolic expression layer: the total order of expressions, the canonical builders of
// sums, products, powers and function nodes, printing, numeric evaluation, substitution,
// expansion and differentiation. The builders the runtime also calls (sym_add, sym_mul,
// sym_pow, sym_neg, sym_subs, sym_expand, sym_to_string, sym_eval_f64, sym_free_symbols)
// are declared by runtime/pysym.h; their bodies here carry the suffix _impl and are
// installed behind those hooks (symbolic/install.h).
//
// Every composite node is made by a builder, so every expression is canonical. The builders
// never fail: an undefined result is NaN or ComplexInfinity.
#pragma once

#ifndef OV_INSIDE_SYMBOLIC
#error "symbolic/internal/ is the symbolic layer's own: include the layer's public headers"
#endif

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/expected.h"
#include "runtime/pysym.h"
#include "symbolic/diagnose.h"

namespace ov {

// ---- Order and queries (symbolic/sym_order.cpp) -------------------------------------------

// The total order of expressions: -1, 0 or 1. Equal here means equal for every purpose of
// the layer (like terms, equal bases, the canonical sign).
int sym_cmp(const Expr& a, const Expr& b);
struct ExprLess {
  bool operator()(const Expr& a, const Expr& b) const { return sym_cmp(a, b) < 0; }
};
bool sym_has_no_symbols(const Expr& e);
bool is_number(const Expr& e, int64_t v);
inline Expr sym_int(int64_t v) { return Expr::number(rational_from_i64(v)); }
std::vector<std::string> sym_free_symbols_impl(const Expr& e);

// ---- Sums and products (symbolic/sym_build.cpp) -----------------------------------------

Expr sym_add_impl(std::vector<Expr> terms);
Expr sym_mul_impl(std::vector<Expr> factors);
Expr sym_neg_impl(Expr e);
Expr sym_add2(Expr a, Expr b);
Expr sym_sub2(Expr a, Expr b);
Expr sym_mul2(Expr a, Expr b);
Expr sym_div(Expr a, Expr b);
// (coefficient, rest) of a term: 3*x*y gives (3, x*y), 7 gives (7, 1), x gives (1, x).
std::pair<Rational, Expr> sym_split_coeff(const Expr& term);
Expr sym_coeff_term(const Rational& c, const Expr& rest);
std::vector<Expr> sym_scale_terms(const Rational& c, const std::vector<Expr>& terms);

// ---- Powers (symbolic/sym_pow.cpp) ------------------------------------------------------

Expr sym_pow_impl(Expr base, Expr exponent);
Expr sym_sqrt(Expr x);
std::vector<Expr> sym_pow_each(const std::vector<Expr>& factors, const Expr& e);
// The exact value of b**e when it has one the layer computes (none: the power stays a node).
// An integer power whose digits would pass the runtime's integer size limit has none.
std::optional<Expr> rational_pow(const Rational& b, const Rational& e);
// n = s**q * t, with s as large as the bounded search finds (n > 0).
std::pair<mpz_class, mpz_class> split_perfect_power(const mpz_class& n, uint32_t q);

// ---- Elementary functions (symbolic/sym_func.cpp) ---------------------------------------

Expr sym_func(FuncKind k, Expr a);
std::string_view func_name(FuncKind k);
// The exact sine of k*pi from the five-entry table, or none.
std::optional<Expr> sin_pi_multiple(const Rational& k);
bool sym_has_minus_sign(const Expr& x);
std::optional<Expr> sym_extract_minus(const Expr& x);

// ---- Printing (symbolic/sym_print.cpp) --------------------------------------------------

std::string sym_to_string_impl(const Expr& e);

// ---- Numeric evaluation (symbolic/sym_eval.cpp) -----------------------------------------

std::optional<double> sym_eval_f64_impl(const Expr& e, const SymValueFn& values);
// Undefined: a division by zero, a symbol without a value, zoo or nan; Complex: the value
// exists but is not real.
enum class EvalFailure : uint8_t { Undefined, Complex };
Expected<double, EvalFailure> pysym_eval_f64(const Expr& e, const SymValueFn& values);
// A symbol-value function that knows no symbol.
std::optional<double> no_symbol_values(std::string_view);

// ---- Substitution, expansion, differentiation (symbolic/sym_transform.cpp) --------------

// Work charged before it is done, so that the size of what a request builds is bounded
// before it is built (memory and time alike): charges `steps` to the thread's work budget,
// or, when they do not fit in what is left, charges nothing, sets the budget's flag and
// gives false. The caller then builds nothing more; its caller reads the flag.
bool charge_work_ahead(uint64_t steps);
// The size of `e` as it would be written out: one for each node and each limb of a number,
// a part that occurs twice counted twice. The walk stops past `cap` (the result is then
// cap + 1), so measuring costs no more than the budget it is measured against.
uint64_t sym_size_within(const Expr& e, uint64_t cap);
// What is left of the thread's work budget.
uint64_t work_left();

Expr sym_subs_impl(const Expr& e, const std::vector<std::pair<std::string, Expr>>& pairs);
Expr sym_expand_impl(const Expr& e);
Expr expand_mul2(const Expr& a, const Expr& b);
// The derivative with respect to the symbol `v`. Each node visited is one step of the
// thread's work budget.
Expr sym_diff(const Expr& e, std::string_view v);

}  // namespace ov
