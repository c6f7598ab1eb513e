// The text of an expression: "**" for powers, "*" between factors, "/" for denominators,
// "sqrt" for square roots, " + " and " - " between terms. Sums print in their own order
// (higher degree in the symbols first, numbers last among equals); products split into a
// numerator and a denominator. The expression itself is never changed.
#include <algorithm>

#include "base/text.h"
#include "symbolic/internal/sym.h"

namespace ov {

namespace {

// Declared ahead because sums, products and powers recurse through text_of back into print for
// their parts.
void print(const Expr& e, std::string& out);

std::string text_of(const Expr& e) {
  std::string s;
  print(e, s);
  return s;
}

std::string decimal(const mpz_class& v) { return v.get_str(10); }

std::string parenthesised(const std::string& text) {
  std::string s;
  s.reserve(text.size() + 2);
  s.append("(").append(text).append(")");
  return s;
}

// Degrees add up over a product, so 2*x**2*y counts 0 + 2 + 1 = 3. Only a symbol with a numeric
// exponent contributes: (x+1)**3 and x**y both count 0, while 1/x counts -1.
Rational print_degree(const Expr& t) {
  switch (t.kind()) {
    case ExprKind::Symbol: return Rational(1);
    case ExprKind::Pow:
      if (t.base().kind() == ExprKind::Symbol && t.exponent().kind() == ExprKind::Number)
        return t.exponent().number_value();
      return Rational(0);
    case ExprKind::Mul: {
      Rational d(0);
      for (const Expr& f : t.args()) d += print_degree(f);
      return d;
    }
    default: return Rational(0);
  }
}

void print_add(const Expr& e, std::string& out) {
  struct Term {
    // Points into the argument list of the sum being printed, which outlives the sort, so no
    // expression is copied.
    const Expr* e;
    Rational degree;
  };
  std::vector<Term> terms;
  for (const Expr& t : e.args()) terms.push_back({&t, print_degree(t)});
  // Stability matters: terms of equal degree keep the order the sum stores them in. A number has
  // degree 0, so it still precedes terms of negative degree, as in 1 + 1/x.
  std::stable_sort(terms.begin(), terms.end(), [](const Term& a, const Term& b) {
    int c = cmp(a.degree, b.degree);
    if (c != 0) return c > 0;
    return a.e->kind() != ExprKind::Number && b.e->kind() == ExprKind::Number;
  });
  for (size_t i = 0; i < terms.size(); ++i) {
    std::string t = text_of(*terms[i].e);
    if (i == 0) {
      out += t;
    } else if (!t.empty() && t[0] == '-') {
      // The sign is read from the finished text, and append(t, 1) copies from index 1 on, so x and
      // -2*y join as "x - 2*y" rather than "x + -2*y".
      out.append(" - ").append(t, 1);
    } else {
      out.append(" + ").append(t);
    }
  }
}

void print_factors(const std::vector<Expr>& factors, std::vector<std::string>& texts) {
  for (const Expr& f : factors) texts.push_back(f.kind() == ExprKind::Add ? parenthesised(text_of(f)) : text_of(f));
}

void print_mul(const Expr& e, std::string& out) {
  auto [c, rest] = sym_split_coeff(e);
  std::vector<Expr> factors = rest.kind() == ExprKind::Mul ? rest.args() : std::vector<Expr>{rest};
  std::vector<Expr> num, den;
  for (const Expr& f : factors) {
    if (f.kind() == ExprKind::Pow && f.exponent().kind() == ExprKind::Number && sgn(f.exponent().number_value()) < 0) {
      // Negating the exponent through sym_pow lets an exponent of 1 collapse to the bare base:
      // x**(-1) goes below the bar as x, and x**(-1/2) as sqrt(x).
      den.push_back(sym_pow(f.base(), Expr::number(-f.exponent().number_value())));
    } else {
      num.push_back(f);
    }
  }
  std::vector<std::string> num_texts, den_texts;
  mpz_class cn = abs(c.get_num());
  // A coefficient of 1 is dropped only when another numerator factor exists; -1/x needs the 1 to
  // have something before the slash.
  if (!(cn == 1 && !num.empty())) num_texts.push_back(decimal(cn));
  print_factors(num, num_texts);
  if (c.get_den() != 1) den_texts.push_back(decimal(c.get_den()));
  print_factors(den, den_texts);
  if (sgn(c) < 0) out += '-';
  out += join(num_texts, "*");
  // Several denominator factors need parentheses, since x/2*y would read as (x/2)*y. With
  // coefficient 1/2 and factors x and y**(-1), the result is x/(2*y).
  if (den_texts.size() == 1) {
    out.append("/").append(den_texts[0]);
  } else if (den_texts.size() > 1) {
    out.append("/(").append(join(den_texts, "*")).append(")");
  }
}

void print_pow(const Expr& e, std::string& out) {
  const Expr& b = e.base();
  const Expr& x = e.exponent();
  std::string base = text_of(b);
  // A power as base is wrapped because ** groups to the right: (x**y)**z differs from x**y**z.
  // Negative and fractional numbers are wrapped so the exponent covers the sign or the whole
  // fraction.
  bool wrap = b.kind() == ExprKind::Add || b.kind() == ExprKind::Mul || b.kind() == ExprKind::Pow ||
              (b.kind() == ExprKind::Number && (sgn(b.number_value()) < 0 || !rational_is_integer(b.number_value())));
  std::string base_text = wrap ? parenthesised(base) : base;
  if (x.kind() != ExprKind::Number) {
    bool wrap_x = x.kind() == ExprKind::Add || x.kind() == ExprKind::Mul || x.kind() == ExprKind::Pow ||
                  x.kind() == ExprKind::Func || x.kind() == ExprKind::ComplexInfinity || x.kind() == ExprKind::NaN;
    out.append(base_text).append("**");
    out.append(wrap_x ? parenthesised(text_of(x)) : text_of(x));
    return;
  }
  const Rational& q = x.number_value();
  if (q == rational_make(1, 2)) {
    // Uses the unwrapped base, because the call's own parentheses already enclose it.
    out.append("sqrt(").append(base).append(")");
  } else if (q == -1) {
    out.append("1/").append(base_text);
  } else if (q == rational_make(-1, 2)) {
    out.append("1/sqrt(").append(base).append(")");
  } else if (rational_is_integer(q) && sgn(q) >= 0) {
    out.append(base_text).append("**").append(decimal(q.get_num()));
  } else {
    // Left here are negative integers other than -1 and the remaining fractions, giving x**(-2) or
    // x**(2/3); unwrapped, x**2/3 would mean (x**2)/3.
    out.append(base_text).append("**(").append(text_of(x)).append(")");
  }
}

void print(const Expr& e, std::string& out) {
  switch (e.kind()) {
    case ExprKind::Number: {
      const Rational& q = e.number_value();
      out += decimal(q.get_num());
      if (q.get_den() != 1) out.append("/").append(decimal(q.get_den()));
      return;
    }
    case ExprKind::Pi: out += "pi"; return;
    case ExprKind::E: out += "E"; return;
    case ExprKind::ComplexInfinity: out += "zoo"; return;
    case ExprKind::NaN: out += "nan"; return;
    case ExprKind::Symbol: out += e.name(); return;
    case ExprKind::Func: out.append(func_name(e.func())).append("(").append(text_of(e.func_arg())).append(")"); return;
    case ExprKind::Add: print_add(e, out); return;
    case ExprKind::Mul: print_mul(e, out); return;
    case ExprKind::Pow: print_pow(e, out); return;
  }
}

}  // namespace

std::string sym_to_string_impl(const Expr& e) { return text_of(e); }

}  // namespace ov
