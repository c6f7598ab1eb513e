// Function nodes of the fifteen kinds, with the simplifications made at construction: exact
// circular values at rational multiples of pi, special points of the inverse and hyperbolic
// functions, odd and even symmetry, exp and log as inverses, and the rules of Abs.
#include "symbolic/internal/sym.h"

namespace ov {

namespace {

// sym_func looks for an exact or simpler form of a function at its argument and builds a plain
// Func node when no rule fits. Angles are read as k*pi and looked up through sin_pi_multiple, from
// which the other circular functions are derived. For odd and even functions sym_extract_minus
// chooses between x and -x, so that f(x) and f(-x) are built on the same argument. The symmetry
// rules then call sym_func again with the chosen argument, and the steadiness of that choice is
// what ends the recursion.
constexpr std::string_view FUNC_NAMES[] = {"sin",  "cos",  "tan",  "sec",  "csc", "cot", "asin", "acos",
                                           "atan", "sinh", "cosh", "tanh", "exp", "log", "Abs"};

// Applies no rule, so sym_func calls it last, after the simplifications for the kind have been
// tried.
Expr node(FuncKind k, Expr a) { return Expr::raw(ExprKind::Func, {std::move(a)}, k); }
Expr half_pi(int sign) { return sym_mul({sym_int(sign), Expr::number(rational_make(1, 2)), Expr::pi()}); }

// The k of a = k*pi: pi itself, a Mul [c, pi], or the number 0.
std::optional<Rational> pi_multiple(const Expr& a) {
  if (a.kind() == ExprKind::Pi) return Rational(1);
  if (is_number(a, 0)) return Rational(0);
  // Matches exactly two factors with the number first: pi/6 gives 1/6, while x*pi gives none.
  if (a.kind() == ExprKind::Mul && a.args().size() == 2 && a.args()[0].kind() == ExprKind::Number &&
      a.args()[1].kind() == ExprKind::Pi)
    return a.args()[0].number_value();
  return std::nullopt;
}

// Half of sqrt(n): sin(pi/4) and sin(pi/3).
Expr half_sqrt(int64_t n) { return sym_mul({sym_pow(sym_int(n), Expr::number(rational_make(1, 2))), sym_pow(sym_int(2), sym_int(-1))}); }

// Cosine comes from the sine table through cos(k*pi) = sin((k + 1/2)*pi). For k = 1/3 the sine is
// sqrt(3)/2, the shifted multiple 5/6 gives a cosine of 1/2, and tan is their quotient. The zero
// tests come before the divisions, so a pole such as tan(pi/2) becomes complex infinity.
std::optional<Expr> circular(FuncKind k, const Expr& a) {
  auto m = pi_multiple(a);
  if (!m) return std::nullopt;
  auto s = sin_pi_multiple(*m);
  auto c = sin_pi_multiple(*m + rational_make(1, 2));
  if (!s || !c) return std::nullopt;
  bool s0 = is_number(*s, 0), c0 = is_number(*c, 0);
  switch (k) {
    case FuncKind::Sin: return *s;
    case FuncKind::Cos: return *c;
    case FuncKind::Tan: return c0 ? Expr::complex_infinity() : sym_div(*s, *c);
    case FuncKind::Sec: return c0 ? Expr::complex_infinity() : sym_div(sym_int(1), *c);
    case FuncKind::Csc: return s0 ? Expr::complex_infinity() : sym_div(sym_int(1), *s);
    default: return s0 ? Expr::complex_infinity() : sym_div(*c, *s);  // cot
  }
}

// -f(n) for the odd kinds, f(n) for the even ones (cos, sec, cosh), when a = -n.
std::optional<Expr> by_symmetry(FuncKind k, const Expr& a, bool even) {
  auto n = sym_extract_minus(a);
  if (!n) return std::nullopt;
  // Goes back through sym_func, not node, so that the rules for the positive argument apply as
  // well.
  Expr f = sym_func(k, std::move(*n));
  return even ? f : sym_neg(std::move(f));
}

}  // namespace

// The kind's numeric value is the index, so FUNC_NAMES must list the names in the order of the
// FuncKind enumerators.
std::string_view func_name(FuncKind k) { return FUNC_NAMES[static_cast<size_t>(k)]; }

// Gives the exact sine of k*pi, or none when the folded angle is not 0, 1/6, 1/4, 1/3 or 1/2. For
// k = -1/4, adding 2 gives 7/4; taking off 1 flips the sign and leaves 3/4, which mirrors to 1/4,
// so the result is -sqrt(2)/2.
std::optional<Expr> sin_pi_multiple(const Rational& k) {
  // m = k mod 2 in [0, 2), folded into [0, 1/2] with the sign of the sine.
  Rational m = k - Rational(2 * rational_floor(k / 2));
  int sign = 1;
  if (m >= 1) {
    m -= 1;
    sign = -1;
  }
  if (m > rational_make(1, 2)) m = 1 - m;
  Expr v;
  if (sgn(m) == 0) {
    v = sym_int(0);
  } else if (m == rational_make(1, 6)) {
    v = Expr::number(rational_make(1, 2));
  } else if (m == rational_make(1, 4)) {
    v = half_sqrt(2);
  } else if (m == rational_make(1, 3)) {
    v = half_sqrt(3);
  } else if (m == rational_make(1, 2)) {
    v = sym_int(1);
  } else {
    return std::nullopt;
  }
  return sym_mul({sym_int(sign), std::move(v)});
}

// In a sum whose own coefficient is not negative, plain numbers are passed over and the first
// other term decides.
bool sym_has_minus_sign(const Expr& x) {
  if (sgn(sym_split_coeff(x).first) < 0) return true;
  if (x.kind() == ExprKind::Add) {
    for (const Expr& t : x.args())
      if (t.kind() != ExprKind::Number) return sgn(sym_split_coeff(t).first) < 0;
  }
  return false;
}

std::optional<Expr> sym_extract_minus(const Expr& x) {
  if (!sym_has_minus_sign(x)) return std::nullopt;
  Expr n = sym_neg(x);
  // x and -x may both count as having a minus sign. The smaller in sym_cmp order is then kept as
  // it is and the larger is negated; without this tie-break the symmetry rules could swap the two
  // forms endlessly.
  if (sym_has_minus_sign(n) && sym_cmp(n, x) > 0) return std::nullopt;
  return n;
}

Expr sym_func(FuncKind k, Expr a) {
  if (a.kind() == ExprKind::ComplexInfinity)
    return (k == FuncKind::Log || k == FuncKind::Abs) ? Expr::complex_infinity() : Expr::nan();
  if (a.kind() == ExprKind::NaN) return Expr::nan();
  const bool zero = is_number(a, 0), one = is_number(a, 1), minus_one = is_number(a, -1);
  switch (k) {
    case FuncKind::Sin:
    case FuncKind::Cos:
    case FuncKind::Tan:
    case FuncKind::Sec:
    case FuncKind::Csc:
    case FuncKind::Cot:
      // Exact values are tried first; an angle outside the table, such as -pi/5, then falls
      // through to symmetry and gives -sin(pi/5) for the sine.
      if (auto v = circular(k, a)) return *v;
      if (auto v = by_symmetry(k, a, k == FuncKind::Cos || k == FuncKind::Sec)) return *v;
      break;
    case FuncKind::Asin:
    case FuncKind::Atan: {
      if (zero) return sym_int(0);
      Rational part = k == FuncKind::Asin ? rational_make(1, 2) : rational_make(1, 4);
      if (one || minus_one) return sym_mul({sym_int(one ? 1 : -1), Expr::number(part), Expr::pi()});
      if (auto v = by_symmetry(k, a, false)) return *v;
      break;
    }
    case FuncKind::Sinh:
    case FuncKind::Tanh:
      if (zero) return sym_int(0);
      if (auto v = by_symmetry(k, a, false)) return *v;
      break;
    // No symmetry rule here: acos(-x) is pi - acos(x), so the function is neither odd nor even.
    case FuncKind::Acos:
      if (zero) return half_pi(1);
      if (one) return sym_int(0);
      if (minus_one) return Expr::pi();
      break;
    case FuncKind::Cosh:
      if (zero) return sym_int(1);
      if (auto v = by_symmetry(k, a, true)) return *v;
      break;
    case FuncKind::Exp:
      if (zero) return sym_int(1);
      if (one) return Expr::e();
      if (a.kind() == ExprKind::Func && a.func() == FuncKind::Log) return a.func_arg();
      break;
    case FuncKind::Log:
      if (one) return sym_int(0);
      if (zero) return Expr::complex_infinity();
      if (a.kind() == ExprKind::E) return sym_int(1);
      // This inverse holds for real arguments; a complex one could differ by a multiple of 2*pi*i.
      if (a.kind() == ExprKind::Func && a.func() == FuncKind::Exp) return a.func_arg();
      break;
    case FuncKind::Abs:
      if (a.kind() == ExprKind::Number) return Expr::number(abs(a.number_value()));
      if (auto n = sym_extract_minus(a)) return sym_func(FuncKind::Abs, std::move(*n));
      if (a.kind() == ExprKind::Func && a.func() == FuncKind::Abs) return a;
      // An even whole power of a real base is not negative, so Abs adds nothing. The whole-number
      // test must accompany the parity test, which reads the numerator alone: 2/3 has an even
      // numerator too.
      if (a.kind() == ExprKind::Pow && a.exponent().kind() == ExprKind::Number &&
          rational_is_integer(a.exponent().number_value()) &&
          mpz_even_p(a.exponent().number_value().get_num_mpz_t()))
        return a;
      break;
  }
  return node(k, std::move(a));
}

}  // namespace ov
