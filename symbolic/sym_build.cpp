// Canonical sums and products: flattening, exact folding of numbers, like terms collected by
// their rational coefficients, equal bases collected by adding exponents (each rebuilt by
// sym_pow), parts ordered by sym_cmp. Each element taken in is one step of the thread's work
// budget, so a caller that loops over the builders (differentiation) is charged for them.
#include <algorithm>
#include <map>

#include "symbolic/internal/sym.h"

namespace ov {

namespace {

// Flattens one level (canonical sums hold no sums, products no products) and charges the
// elements to the work budget; past the limit the budget's flag is set for the caller.
std::vector<Expr> flatten(std::vector<Expr> in, ExprKind kind) {
  std::vector<Expr> out;
  out.reserve(in.size());
  for (Expr& e : in) {
    (void)count_work_step_ok();
    // The children are copied, not moved, because other handles may share the same immutable node.
    if (e.kind() == kind) {
      out.insert(out.end(), e.args().begin(), e.args().end());
    } else {
      out.push_back(std::move(e));
    }
  }
  return out;
}

bool has_kind(const std::vector<Expr>& xs, ExprKind k) {
  return std::any_of(xs.begin(), xs.end(), [k](const Expr& x) { return x.kind() == k; });
}

void sort_parts(std::vector<Expr>& xs) {
  std::stable_sort(xs.begin(), xs.end(), [](const Expr& a, const Expr& b) { return sym_cmp(a, b) < 0; });
}

}  // namespace

std::pair<Rational, Expr> sym_split_coeff(const Expr& term) {
  if (term.kind() == ExprKind::Number) return {term.number_value(), sym_int(1)};
  // Only the first factor is examined, which relies on products keeping their numeric coefficient
  // in front.
  if (term.kind() == ExprKind::Mul && term.args().front().kind() == ExprKind::Number) {
    const auto& f = term.args();
    // With two factors the rest is the bare second one, so 3*x gives x and not a product of a
    // single factor.
    if (f.size() == 2) return {f[0].number_value(), f[1]};
    return {f[0].number_value(), Expr::raw(ExprKind::Mul, std::vector<Expr>(f.begin() + 1, f.end()))};
  }
  return {Rational(1), term};
}

// Reverses sym_split_coeff. The rest must carry no coefficient of its own: a product is only
// prefixed with c, so a number already in it would not be folded.
Expr sym_coeff_term(const Rational& c, const Expr& rest) {
  if (sgn(c) == 0) return sym_int(0);
  if (is_number(rest, 1)) return Expr::number(c);
  if (c == 1) return rest;
  // A number is distributed over a sum: 2 and x + 1 give the terms 2*x and 2.
  if (rest.kind() == ExprKind::Add) return sym_add(sym_scale_terms(c, rest.args()));
  std::vector<Expr> f{Expr::number(c)};
  if (rest.kind() == ExprKind::Mul) {
    f.insert(f.end(), rest.args().begin(), rest.args().end());
  } else {
    f.push_back(rest);
  }
  return Expr::raw(ExprKind::Mul, std::move(f));
}

std::vector<Expr> sym_scale_terms(const Rational& c, const std::vector<Expr>& terms) {
  std::vector<Expr> out;
  out.reserve(terms.size());
  // sym_mul folds the coefficients, so 2 times 3*x becomes 6*x. Like the other inner calls it goes
  // through the hook, so the algebra must be installed or the result is NaN.
  for (const Expr& t : terms) out.push_back(sym_mul({Expr::number(c), t}));
  return out;
}

Expr sym_add_impl(std::vector<Expr> in) {
  std::vector<Expr> xs = flatten(std::move(in), ExprKind::Add);
  if (has_kind(xs, ExprKind::NaN)) return Expr::nan();
  size_t zoos = std::count_if(xs.begin(), xs.end(), [](const Expr& x) { return x.kind() == ExprKind::ComplexInfinity; });
  // Two infinities have no defined sum, while a single one absorbs all the other terms.
  if (zoos >= 2) return Expr::nan();
  if (zoos == 1) return Expr::complex_infinity();

  Rational constant(0);
  std::map<Expr, Rational, ExprLess> rests;
  for (const Expr& x : xs) {
    if (x.kind() == ExprKind::Number) {
      constant += x.number_value();
    } else {
      // Like terms meet under the same rest: 2*x + 3*x adds 2 and 3 under x, and x - x leaves 0,
      // which is dropped below.
      auto [c, rest] = sym_split_coeff(x);
      rests[rest] += c;
    }
  }
  std::vector<Expr> terms;
  if (sgn(constant) != 0) terms.push_back(Expr::number(constant));
  for (const auto& [rest, c] : rests)
    if (sgn(c) != 0) terms.push_back(sym_coeff_term(c, rest));
  if (terms.empty()) return sym_int(0);
  if (terms.size() == 1) return terms[0];
  // The map is ordered by the rests without their coefficients, so the finished terms need sorting
  // again.
  sort_parts(terms);
  return Expr::raw(ExprKind::Add, std::move(terms));
}

Expr sym_mul_impl(std::vector<Expr> in) {
  std::vector<Expr> xs = flatten(std::move(in), ExprKind::Mul);
  if (has_kind(xs, ExprKind::NaN)) return Expr::nan();
  bool zero = std::any_of(xs.begin(), xs.end(), [](const Expr& x) { return is_number(x, 0); });
  // Infinity must be tested before the plain zero, since 0 times ComplexInfinity is NaN and not 0.
  if (has_kind(xs, ExprKind::ComplexInfinity)) return zero ? Expr::nan() : Expr::complex_infinity();
  if (zero) return sym_int(0);

  Rational coeff(1);
  std::map<Expr, std::vector<Expr>, ExprLess> bases;
  for (const Expr& x : xs) {
    if (x.kind() == ExprKind::Number) {
      coeff *= x.number_value();
    } else if (x.kind() == ExprKind::Func && x.func() == FuncKind::Exp) {
      // exp(a) is taken as e to the power a, so it shares its exponents with a bare e: exp(x)*e
      // collects x and 1.
      bases[Expr::e()].push_back(x.func_arg());
    } else if (x.kind() == ExprKind::Pow) {
      bases[x.base()].push_back(x.exponent());
    } else {
      bases[x].push_back(sym_int(1));
    }
  }
  std::vector<Expr> factors;
  for (auto& [base, exps] : bases) {
    // The exponents of one base are added before the power is rebuilt: x * x**2 collects 1 and 2
    // and asks for x to the power 3.
    Expr p = sym_pow(base, sym_add(std::move(exps)));
    switch (p.kind()) {
      case ExprKind::Number: coeff *= p.number_value(); break;
      // A power may come back as a product; splicing in its factors keeps the result flat and its
      // numbers in coeff.
      case ExprKind::Mul:
        for (const Expr& f : p.args()) {
          if (f.kind() == ExprKind::Number) {
            coeff *= f.number_value();
          } else {
            factors.push_back(f);
          }
        }
        break;
      case ExprKind::ComplexInfinity: return p;
      default: factors.push_back(std::move(p));
    }
  }
  // Literal zeros returned earlier, so a zero here can only come from a number that sym_pow
  // produced.
  if (sgn(coeff) == 0) return sym_int(0);
  if (factors.size() > 1) sort_parts(factors);
  if (factors.empty()) return Expr::number(coeff);
  if (factors.size() == 1) {
    if (coeff == 1) return factors[0];
    // Distributes only when the sum is the sole factor: 2*(x + 1) becomes 2 + 2*x, but 2*x*(x + 1)
    // stays a product.
    if (factors[0].kind() == ExprKind::Add) return sym_add(sym_scale_terms(coeff, factors[0].args()));
    return Expr::raw(ExprKind::Mul, {Expr::number(coeff), factors[0]});
  }
  // Placed in front after sorting, where sym_split_coeff looks for it; a coefficient of 1 is left
  // out so that equal products get the same form.
  if (coeff != 1) factors.insert(factors.begin(), Expr::number(coeff));
  return Expr::raw(ExprKind::Mul, std::move(factors));
}

// As a product with -1 this also distributes over a sum, so negating x + 1 gives the terms -x and
// -1.
Expr sym_neg_impl(Expr e) { return sym_mul({sym_int(-1), std::move(e)}); }
Expr sym_add2(Expr a, Expr b) { return sym_add({std::move(a), std::move(b)}); }
Expr sym_sub2(Expr a, Expr b) { return sym_add({std::move(a), sym_neg(std::move(b))}); }
Expr sym_mul2(Expr a, Expr b) { return sym_mul({std::move(a), std::move(b)}); }
// A zero divisor is left to sym_pow; if that yields ComplexInfinity, the product rules above
// decide the result.
Expr sym_div(Expr a, Expr b) { return sym_mul({std::move(a), sym_pow(std::move(b), sym_int(-1))}); }

}  // namespace ov
