// The symbolic layer as the runtime's values meet it: operators on Expr and Poly operands,
// the conversions of runtime values into expressions and variable names, and the function
// layer sympy_call (N, S, Abs, sin ... tanh, sqrt, diff, Poly, sign, prod). These are the
// bodies of the runtime's hooks of the same names without _impl (runtime/pysym.h).
#pragma once

#ifndef OV_INSIDE_SYMBOLIC
#error "symbolic/internal/ is the symbolic layer's own: include the layer's public headers"
#endif

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/pysym.h"

namespace ov {

std::optional<PyResult> pysym_binop_impl(const PyValue& a, const PyValue& b, std::string_view op);
Expected<Expr, PyError> pysym_as_expr_impl(const PyValue& v);
Expected<std::string, PyError> pysym_variable_name_impl(const PyValue& v);
Expected<std::vector<std::pair<std::string, Expr>>, PyError> subs_pairs_from_args_impl(
    std::span<const std::pair<PyValue, PyValue>> pairs);
// A Poly unchanged, anything with an expression form as a polynomial in gen, else none.
std::optional<Poly> py_to_poly(const PyValue& v, std::string_view gen);

PyResult sympy_call_impl(std::string_view name, std::span<const PyValue> args);

}  // namespace ov
