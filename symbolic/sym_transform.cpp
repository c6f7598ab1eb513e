// Structural transformations that rebuild an expression through the canonical builders:
// simultaneous substitution of symbols, expansion of products and small integer powers of
// sums, and differentiation with respect to a symbol.
//
// Expansion charges each product to the work budget before it builds it: the products' sizes
// times the cost of sorting them into one sum. A product of sums past what is left of the
// budget is not multiplied out at all (the budget's flag tells the caller), so a short text
// such as (x+y+z+t+1)**64 cannot ask for gigabytes or minutes.
#include <bit>
#include <algorithm>

#include "symbolic/internal/sym.h"

namespace ov {

namespace {

// Exponents of a sum that expand multiplies out (64 allowed, 65 not).
constexpr int64_t EXPAND_POWER_LIMIT = 64;

const std::vector<Expr>& terms_of(const Expr& e, std::vector<Expr>& one) {
  if (e.kind() == ExprKind::Add) return e.args();
  one = {e};
  return one;
}

Expr rebuild(const Expr& e, const std::vector<Expr>& kids) {
  switch (e.kind()) {
    case ExprKind::Add: return sym_add(kids);
    case ExprKind::Mul: return sym_mul(kids);
    case ExprKind::Pow: return sym_pow(kids[0], kids[1]);
    default: return sym_func(e.func(), kids[0]);
  }
}

bool is_composite(const Expr& e) {
  return e.kind() == ExprKind::Add || e.kind() == ExprKind::Mul || e.kind() == ExprKind::Pow ||
         e.kind() == ExprKind::Func;
}

// f'(a) of the table of derivatives.
Expr outer_derivative(FuncKind k, const Expr& a) {
  auto f = [&](FuncKind g) { return sym_func(g, a); };
  auto half = [] { return Expr::number(rational_make(-1, 2)); };
  switch (k) {
    case FuncKind::Sin: return f(FuncKind::Cos);
    case FuncKind::Cos: return sym_neg(f(FuncKind::Sin));
    case FuncKind::Tan: return sym_add2(sym_int(1), sym_pow(f(FuncKind::Tan), sym_int(2)));
    case FuncKind::Sec: return sym_mul2(f(FuncKind::Sec), f(FuncKind::Tan));
    case FuncKind::Csc: return sym_neg(sym_mul2(f(FuncKind::Cot), f(FuncKind::Csc)));
    case FuncKind::Cot: return sym_neg(sym_add2(sym_int(1), sym_pow(f(FuncKind::Cot), sym_int(2))));
    case FuncKind::Asin: return sym_pow(sym_sub2(sym_int(1), sym_pow(a, sym_int(2))), half());
    case FuncKind::Acos: return sym_neg(sym_pow(sym_sub2(sym_int(1), sym_pow(a, sym_int(2))), half()));
    case FuncKind::Atan: return sym_pow(sym_add2(sym_int(1), sym_pow(a, sym_int(2))), sym_int(-1));
    case FuncKind::Sinh: return f(FuncKind::Cosh);
    case FuncKind::Cosh: return f(FuncKind::Sinh);
    case FuncKind::Tanh: return sym_sub2(sym_int(1), sym_pow(f(FuncKind::Tanh), sym_int(2)));
    case FuncKind::Exp: return f(FuncKind::Exp);
    case FuncKind::Log: return sym_pow(a, sym_int(-1));
    case FuncKind::Abs: return sym_mul2(a, sym_pow(f(FuncKind::Abs), sym_int(-1)));
  }
  return sym_int(0);
}

}  // namespace

uint64_t work_left() { return WORK_STEPS >= WORK_LIMIT ? 0 : WORK_LIMIT - WORK_STEPS; }

bool charge_work_ahead(uint64_t steps) {
  if (steps > work_left()) {
    WORK_LIMIT_HIT = true;
    return false;
  }
  WORK_STEPS += steps;
  return true;
}

uint64_t sym_size_within(const Expr& e, uint64_t cap) {
  uint64_t size = 0;
  std::vector<const Expr*> pending{&e};
  while (!pending.empty() && size <= cap) {
    const Expr* x = pending.back();
    pending.pop_back();
    ++size;
    if (x->kind() == ExprKind::Number) {
      size += mpz_size(x->number_value().get_num_mpz_t()) + mpz_size(x->number_value().get_den_mpz_t());
    } else if (x->kind() == ExprKind::Add || x->kind() == ExprKind::Mul || x->kind() == ExprKind::Pow ||
               x->kind() == ExprKind::Func) {
      for (const Expr& k : x->args()) pending.push_back(&k);
    }
  }
  return std::min(size, cap + 1);
}

Expr sym_subs_impl(const Expr& e, const std::vector<std::pair<std::string, Expr>>& pairs) {
  if (e.kind() == ExprKind::Symbol) {
    for (const auto& [name, repl] : pairs)
      if (name == e.name()) return repl;
    return e;
  }
  if (!is_composite(e)) return e;
  std::vector<Expr> kids;
  kids.reserve(e.args().size());
  for (const Expr& k : e.args()) kids.push_back(sym_subs_impl(k, pairs));
  return rebuild(e, kids);
}

Expr expand_mul2(const Expr& a, const Expr& b) {
  std::vector<Expr> one_a, one_b;
  const auto& xs = terms_of(a, one_a);
  const auto& ys = terms_of(b, one_b);
  // Each product holds the parts of both of its terms, and is compared some log2(count)
  // times as the sum sorts them: that many steps, charged first.
  const uint64_t left = work_left();
  using Wide = unsigned __int128;
  const Wide count = Wide{xs.size()} * ys.size();
  const Wide size = Wide{sym_size_within(a, left)} * ys.size() + Wide{sym_size_within(b, left)} * xs.size() + count;
  const Wide steps = size * (std::bit_width(static_cast<uint64_t>(count)) + 1);
  if (steps > left || !charge_work_ahead(static_cast<uint64_t>(steps))) {
    WORK_LIMIT_HIT = true;
    return sym_mul({a, b});
  }
  std::vector<Expr> products;
  products.reserve(xs.size() * ys.size());
  for (const Expr& s : xs)
    for (const Expr& t : ys) products.push_back(sym_mul({s, t}));
  return sym_add(std::move(products));
}

Expr sym_expand_impl(const Expr& e) {
  switch (e.kind()) {
    case ExprKind::Add: {
      std::vector<Expr> terms;
      for (const Expr& t : e.args()) terms.push_back(sym_expand_impl(t));
      return sym_add(std::move(terms));
    }
    case ExprKind::Mul: {
      Expr acc = sym_int(1);
      for (const Expr& f : e.args()) {
        if (work_limit_hit()) return e;
        acc = expand_mul2(acc, sym_expand_impl(f));
      }
      return acc;
    }
    case ExprKind::Pow: {
      Expr b = sym_expand_impl(e.base());
      const Expr& x = e.exponent();
      if (b.kind() == ExprKind::Add && x.kind() == ExprKind::Number && rational_is_integer(x.number_value()) &&
          x.number_value() >= 1 && x.number_value() <= EXPAND_POWER_LIMIT) {
        Expr acc = sym_int(1);
        for (long i = x.number_value().get_num().get_si(); i > 0 && !work_limit_hit(); --i) acc = expand_mul2(acc, b);
        return acc;
      }
      return sym_pow(std::move(b), x);
    }
    case ExprKind::Func: return sym_func(e.func(), sym_expand_impl(e.func_arg()));
    default: return e;
  }
}

Expr sym_diff(const Expr& e, std::string_view v) {
  (void)count_work_step_ok();
  switch (e.kind()) {
    case ExprKind::Symbol: return sym_int(e.name() == v ? 1 : 0);
    case ExprKind::ComplexInfinity:
    case ExprKind::NaN: return Expr::nan();
    case ExprKind::Add: {
      std::vector<Expr> terms;
      for (const Expr& t : e.args()) terms.push_back(sym_diff(t, v));
      return sym_add(std::move(terms));
    }
    case ExprKind::Mul: {
      const auto& f = e.args();
      std::vector<Expr> terms;
      for (size_t j = 0; j < f.size(); ++j) {
        Expr d = sym_diff(f[j], v);
        if (is_number(d, 0)) continue;
        std::vector<Expr> others;
        for (size_t i = 0; i < f.size(); ++i)
          if (i != j) others.push_back(f[i]);
        others.push_back(std::move(d));
        terms.push_back(sym_mul(std::move(others)));
      }
      return sym_add(std::move(terms));
    }
    case ExprKind::Pow: {
      const Expr& b = e.base();
      const Expr& x = e.exponent();
      Expr db = sym_diff(b, v);
      Expr dx = sym_diff(x, v);
      if (!is_number(dx, 0)) {
        Expr inner = sym_add2(sym_mul2(dx, sym_func(FuncKind::Log, b)), sym_div(sym_mul2(x, db), b));
        return sym_mul({e, std::move(inner)});
      }
      return sym_mul({x, sym_pow(b, sym_add2(x, sym_int(-1))), std::move(db)});
    }
    case ExprKind::Func: {
      Expr da = sym_diff(e.func_arg(), v);
      if (is_number(da, 0)) return da;
      return sym_mul({outer_derivative(e.func(), e.func_arg()), std::move(da)});
    }
    default: return sym_int(0);  // numbers, pi, E
  }
}

}  // namespace ov
