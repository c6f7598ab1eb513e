// Univariate polynomials over the rationals: arithmetic, the conversion of an expression into
// a polynomial in a named generator, and the coefficient expressions of Poly() when the
// coefficients are not all rational.
#pragma once

#ifndef OV_INSIDE_SYMBOLIC
#error "symbolic/internal/ is the symbolic layer's own: include the layer's public headers"
#endif

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/expected.h"
#include "runtime/pysym.h"

namespace ov {

// The largest power of a polynomial (or of a sum inside one) that is multiplied out.
inline constexpr uint32_t POLY_POWER_LIMIT = 512;

// Trailing zeros trimmed.
Poly poly_from_coeffs(std::vector<Rational> coeffs, std::string gen);
Poly poly_add(const Poly& a, const std::vector<Rational>& b);
Poly poly_mul(const Poly& a, const std::vector<Rational>& b);
Poly poly_pow(const Poly& p, uint32_t n);
Poly poly_neg_impl(const Poly& p);
Poly poly_diff_impl(const Poly& p);
Poly poly_monic_impl(const Poly& p);

enum class PolyFailure : uint8_t { NotPolynomial, NotRational };
Expected<Poly, PolyFailure> expr_to_poly(const Expr& e, std::string_view gen);
// The coefficient expressions of e in gen by degree, or none when e is not a polynomial in it
// or when building them would pass the work budget (whose flag then tells which).
std::optional<std::vector<Expr>> poly_coeff_exprs(const Expr& e, std::string_view gen);
// The polynomial of coefficient expressions all numbers, else NotRational.
Expected<Poly, PolyFailure> poly_from_coeff_exprs(const std::vector<Expr>& list, std::string_view gen);
std::optional<std::vector<Expr>> coeff_list_mul(const std::vector<Expr>& a, const std::vector<Expr>& b);
bool expr_has_symbol(const Expr& e, std::string_view name);
// A polynomial with no rational coefficients and these expression coefficients (Poly()).
Poly poly_from_exprs(std::vector<Expr> coeffs, std::string gen);

}  // namespace ov
