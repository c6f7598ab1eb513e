// Univariate polynomials with exact rational coefficients by ascending degree.
#include <algorithm>
#include <optional>
#include <string>

#include "symbolic/internal/sym.h"
#include "symbolic/internal/sympoly.h"

namespace ov {

namespace {

// Polynomials are built as coefficient lists in which index i belongs to the i-th power, with
// trailing zeros cut so that the zero polynomial is an empty list and the last entry is the
// leading coefficient. An expression is first split by poly_coeff_exprs into a list of
// expressions; poly_from_coeff_exprs turns that into rationals, or poly_from_exprs keeps it as it
// is. The arithmetic reads the rational list alone and takes the generator from its first operand,
// so callers must first rule out expression coefficients and differing generators.
Poly make_poly(std::vector<Rational> coeffs, std::string gen) {
  while (!coeffs.empty() && sgn(coeffs.back()) == 0) coeffs.pop_back();
  auto* n = new PolyNode;
  n->coeffs = std::move(coeffs);
  n->gen = std::move(gen);
  return Poly::adopt(n);
}

}  // namespace

Poly poly_from_coeffs(std::vector<Rational> coeffs, std::string gen) { return make_poly(std::move(coeffs), std::move(gen)); }

// The rational list stays empty in such a Poly, so code must look at exprs before it reads coeffs,
// or it would see the zero polynomial. The trim recognises the number 0 alone; a leading
// expression that merely equals zero stays.
Poly poly_from_exprs(std::vector<Expr> coeffs, std::string gen) {
  while (!coeffs.empty() && is_number(coeffs.back(), 0)) coeffs.pop_back();
  auto* list = new ExprList;
  list->items = std::move(coeffs);
  auto* n = new PolyNode;
  n->gen = std::move(gen);
  n->exprs = Rc<ExprList>::adopt(list);
  return Poly::adopt(n);
}

// Leading terms can cancel: {1, 0, 1} plus {0, 0, -1} gives {1, 0, 0}, which make_poly cuts to
// {1}.
Poly poly_add(const Poly& a, const std::vector<Rational>& b) {
  std::vector<Rational> c(std::max(a->coeffs.size(), b.size()));
  for (size_t i = 0; i < c.size(); ++i) {
    if (i < a->coeffs.size()) c[i] += a->coeffs[i];
    if (i < b.size()) c[i] += b[i];
  }
  return make_poly(std::move(c), a->gen);
}

Poly poly_mul(const Poly& a, const std::vector<Rational>& b) {
  const auto& x = a->coeffs;
  // With both lists empty the size below, 0 + 0 - 1, would wrap around to a huge value.
  if (x.empty() || b.empty()) return make_poly({}, a->gen);
  std::vector<Rational> c(x.size() + b.size() - 1);
  for (size_t i = 0; i < x.size(); ++i)
    for (size_t j = 0; j < b.size(); ++j) c[i + j] += x[i] * b[j];
  return make_poly(std::move(c), a->gen);
}

// Multiplies n times starting from 1, so a power of 0 gives 1 even for the zero polynomial. The
// cost grows with n; polynomial_rules caps it at POLY_POWER_LIMIT.
Poly poly_pow(const Poly& p, uint32_t n) {
  Poly r = make_poly({Rational(1)}, p->gen);
  for (uint32_t i = 0; i < n; ++i) r = poly_mul(r, p->coeffs);
  return r;
}

Poly poly_neg_impl(const Poly& p) {
  std::vector<Rational> c = p->coeffs;
  for (Rational& x : c) x = -x;
  return make_poly(std::move(c), p->gen);
}

Poly poly_monic_impl(const Poly& p) {
  // The zero polynomial has no leading coefficient to divide by. In any other list the last entry
  // is nonzero because of the trim, so the reciprocal exists: {4, 2} is scaled by 1/2 to {2, 1}.
  if (p->coeffs.empty()) return p;
  Rational q = 1 / p->coeffs.back();
  std::vector<Rational> c = p->coeffs;
  for (Rational& x : c) x *= q;
  return make_poly(std::move(c), p->gen);
}

// Entry i is multiplied by i and moves down one place: {5, 3, 2} becomes {3, 4}. A constant gives
// the empty list.
Poly poly_diff_impl(const Poly& p) {
  const auto& x = p->coeffs;
  std::vector<Rational> c;
  for (size_t i = 1; i < x.size(); ++i) c.push_back(x[i] * static_cast<long>(i));
  return make_poly(std::move(c), p->gen);
}

bool expr_has_symbol(const Expr& e, std::string_view name) {
  auto names = sym_free_symbols(e);
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The coefficients of the product, or none when building them would pass the work budget
// (its flag is then set): each coefficient of the product holds the parts of all the
// products that add up to it, charged before they are built, as expansion charges them.
std::optional<std::vector<Expr>> coeff_list_mul(const std::vector<Expr>& a, const std::vector<Expr>& b) {
  using Wide = unsigned __int128;
  const uint64_t left = work_left();
  auto total_size = [&](const std::vector<Expr>& xs) {
    Wide n = 0;
    for (const Expr& x : xs) n += sym_size_within(x, left);
    return n;
  };
  // Each entry of a takes part in b.size() products and each entry of b in a.size(). Lists of 2
  // and 4 entries with total sizes 3 and 5 cost 3*4 + 5*2 = 22. The sum is held in 128 bits so
  // that it cannot wrap and slip under the limit.
  const Wide steps = total_size(a) * b.size() + total_size(b) * a.size();
  if (steps > left || !charge_work_ahead(static_cast<uint64_t>(steps))) {
    // The flag tells callers such as call_poly that this none means an exhausted budget and not an
    // expression that is no polynomial.
    WORK_LIMIT_HIT = true;
    return std::nullopt;
  }
  // Both lists must be non-empty for this size; poly_coeff_exprs keeps to that by returning at
  // least one entry whenever it succeeds.
  std::vector<Expr> r(a.size() + b.size() - 1, sym_int(0));
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < b.size(); ++j) r[i + j] = sym_add({r[i + j], sym_mul({a[i], b[j]})});
  return r;
}

// Splits e by powers of gen, working up from the parts. A part without gen is a constant
// coefficient whatever its form, so sin(y)*x in x gives {0, sin(y)}, while sin(x) gives none. The
// list may end in zeros; the functions that build a Poly trim it.
std::optional<std::vector<Expr>> poly_coeff_exprs(const Expr& e, std::string_view gen) {
  if (!expr_has_symbol(e, gen)) return std::vector<Expr>{e};
  switch (e.kind()) {
    case ExprKind::Symbol: return std::vector<Expr>{sym_int(0), sym_int(1)};
    case ExprKind::Add: {
      std::vector<Expr> r{sym_int(0)};
      for (const Expr& t : e.args()) {
        auto ts = poly_coeff_exprs(t, gen);
        if (!ts) return std::nullopt;
        if (ts->size() > r.size()) r.resize(ts->size(), sym_int(0));
        for (size_t i = 0; i < ts->size(); ++i) r[i] = sym_add({r[i], (*ts)[i]});
      }
      return r;
    }
    case ExprKind::Mul: {
      std::vector<Expr> r{sym_int(1)};
      for (const Expr& f : e.args()) {
        auto fs = poly_coeff_exprs(f, gen);
        if (!fs) return std::nullopt;
        auto product = coeff_list_mul(r, *fs);
        if (!product) return std::nullopt;
        r = std::move(*product);
      }
      return r;
    }
    case ExprKind::Pow: {
      const Expr& x = e.exponent();
      // The kind is tested before the number is read, which also turns away x**x. The upper limit
      // bounds the number of multiplications in the loop below.
      if (x.kind() != ExprKind::Number || !rational_is_integer(x.number_value()) || sgn(x.number_value()) < 0 ||
          x.number_value() > POLY_POWER_LIMIT)
        return std::nullopt;
      auto bs = poly_coeff_exprs(e.base(), gen);
      if (!bs) return std::nullopt;
      std::vector<Expr> r{sym_int(1)};
      for (long i = x.number_value().get_num().get_si(); i > 0; --i) {
        auto product = coeff_list_mul(r, *bs);
        if (!product) return std::nullopt;
        r = std::move(*product);
      }
      return r;
    }
    default: return std::nullopt;
  }
}

// NotPolynomial also covers a list abandoned for the work budget; the work limit flag tells the
// two apart.
Expected<Poly, PolyFailure> expr_to_poly(const Expr& e, std::string_view gen) {
  auto list = poly_coeff_exprs(e, gen);
  if (!list) return unexpected(PolyFailure::NotPolynomial);
  return poly_from_coeff_exprs(*list, gen);
}

Expected<Poly, PolyFailure> poly_from_coeff_exprs(const std::vector<Expr>& list, std::string_view gen) {
  std::vector<Rational> c;
  c.reserve(list.size());
  for (const Expr& x : list) {
    // sqrt(2)*x splits well into {0, sqrt(2)} but fails here; call_poly then keeps the same list
    // through poly_from_exprs.
    if (x.kind() != ExprKind::Number) return unexpected(PolyFailure::NotRational);
    c.push_back(x.number_value());
  }
  return make_poly(std::move(c), std::string(gen));
}

// Explains a refusal by poly_coeff_exprs, so its cases must stay in step with the ones there. It
// reports the first obstacle from left to right and quotes the part where it sits. None means no
// structural obstacle; the split can still fail on the work budget.
std::optional<std::string> poly_obstacle(const Expr& e, std::string_view gen) {
  if (!expr_has_symbol(e, gen)) return std::nullopt;
  const std::string g(gen);
  const std::string shown = " (" + sym_to_string_impl(e) + ")";
  switch (e.kind()) {
    case ExprKind::Symbol: return std::nullopt;
    case ExprKind::Add:
    case ExprKind::Mul:
      for (const Expr& t : e.args())
        if (auto why = poly_obstacle(t, gen)) return why;
      return std::nullopt;
    case ExprKind::Pow: {
      const Expr& x = e.exponent();
      // Tested before the whole-number check, which would otherwise claim x**x and give a less
      // exact reason.
      if (expr_has_symbol(x, gen)) return g + " is in an exponent" + shown;
      if (x.kind() != ExprKind::Number || !rational_is_integer(x.number_value()))
        return g + " is raised to a power that is not a whole number" + shown;
      if (sgn(x.number_value()) < 0) return g + " is in a denominator" + shown;
      if (x.number_value() > POLY_POWER_LIMIT)
        return g + " is raised to a power above " + std::to_string(POLY_POWER_LIMIT) + shown;
      return poly_obstacle(e.base(), gen);
    }
    case ExprKind::Func: return g + " is inside a function" + shown;
    default: return g + " is in an undefined part" + shown;
  }
}

}  // namespace ov
