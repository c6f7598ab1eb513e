// Formula trees: the JSON reader, the evaluator and the numeric routines it rests on.
#include "engine/internal/formula.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/fp.h"
#include "engine/records.h"

namespace ov {
namespace {

constexpr double kE = 2.718281828459045;
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kInf = INFINITY;

// The evaluation errors that say a value is not real: a property of the values, not of the tree.
constexpr std::string_view kComplexAtan = "complex atan";
constexpr std::string_view kLambertComplex = "LambertW of a complex number";
constexpr std::string_view kLambertBelow = "LambertW below -1/e has no real value";
constexpr std::string_view kLambertLowerBranch = "the lower branch of LambertW is real only for -1/e <= x < 0";

struct FnName {
  const char* name;
  FormulaFn fn;
};

// "LambertW" is matched separately: its branch comes from the arguments.
constexpr FnName kFnNames[] = {
    {"sin", FormulaFn::Sin},     {"cos", FormulaFn::Cos},     {"tan", FormulaFn::Tan},
    {"asin", FormulaFn::Asin},   {"acos", FormulaFn::Acos},   {"atan", FormulaFn::Atan},
    {"exp", FormulaFn::Exp},     {"expm1", FormulaFn::Expm1}, {"log", FormulaFn::Log},
    {"log1p", FormulaFn::Log1p}, {"Abs", FormulaFn::Abs},     {"sinh", FormulaFn::Sinh},
    {"cosh", FormulaFn::Cosh},   {"tanh", FormulaFn::Tanh},
};

// A JSON number whose decimal text reads as a finite double.
std::optional<double> read_double(const Json* v) {
  if (v == nullptr || !v->is_number()) return std::nullopt;
  double d = read_number_text(v->number_text());
  if (std::isnan(d)) {
    // read_number_text also gives NaN for texts that do not read; a JSON number never reads
    // as NaN, so NaN here always means "does not read as a finite double".
    return std::nullopt;
  }
  return d;
}

// Element i of an array read as a double, or the fallback when absent or unreadable.
double element_or(const Json& arr, size_t i, double fallback) {
  if (i >= arr.items().size()) return fallback;
  return read_double(&arr.items()[i]).value_or(fallback);
}

// The shortest decimal text without an exponent: 2.0 -> "2", 0.5 -> "0.5".
std::string plain_decimal(double d) {
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

Formula leaf(Formula::Kind kind, double a, double b = 0.0) {
  Formula f;
  f.kind = kind;
  f.a = a;
  f.b = b;
  return f;
}

Expected<Formula, std::string> read_call(const Json& fjson, const Json& args) {
  const std::string name = fjson.is_string() ? fjson.as_string() : std::string();
  Formula f;
  f.kind = Formula::Kind::Call;
  if (name == "LambertW") {
    if (!args.is_array() || args.items().empty() || args.items().size() > 2) {
      return unexpected(std::string("bad LambertW arguments"));
    }
    f.fn = FormulaFn::LambertW0;
    if (args.items().size() == 2) {
      const Json& branch_node = args.items()[1];
      std::optional<double> branch =
          branch_node.is_object() ? read_double(branch_node.find("n")) : std::nullopt;
      if (!branch) return unexpected(std::string("bad LambertW branch"));
      if (*branch == -1.0) {
        f.fn = FormulaFn::LambertWm1;
      } else if (*branch != 0.0) {
        return unexpected("unsupported LambertW branch " + plain_decimal(*branch));
      }
    }
  } else {
    bool found = false;
    for (const FnName& entry : kFnNames) {
      if (name == entry.name) {
        f.fn = entry.fn;
        found = true;
        break;
      }
    }
    if (!found) return unexpected("unsupported function " + name);
  }
  auto list = formula_list(args);
  if (!list) return unexpected(std::move(list).error());
  f.items = std::move(*list);
  return f;
}

}  // namespace

// ---- Reading -----------------------------------------------------------------------------

bool expr_error_is_not_real(std::string_view error) {
  return error == kComplexAtan || error == kLambertComplex || error == kLambertBelow || error == kLambertLowerBranch;
}

Expected<std::vector<Formula>, std::string> formula_list(const Json& v) {
  if (!v.is_array()) return unexpected(std::string("bad list"));
  std::vector<Formula> out;
  out.reserve(v.items().size());
  for (const Json& item : v.items()) {
    auto f = expr_from_json(item);
    if (!f) return unexpected(std::move(f).error());
    out.push_back(std::move(*f));
  }
  return out;
}

Expected<Formula, std::string> expr_from_json(const Json& v) {
  if (!v.is_object()) return unexpected(std::string("an expression node must be an object"));

  if (const Json* n = v.find("n")) {
    auto d = read_double(n);
    if (!d) return unexpected(std::string("bad number"));
    return leaf(Formula::Kind::Num, *d);
  }
  if (const Json* k = v.find("k"); k && k->is_string()) {
    if (k->as_string() == "e") return leaf(Formula::Kind::Num, kE);
    if (k->as_string() == "pi") return leaf(Formula::Kind::Num, kPi);
    return unexpected("unknown constant " + k->as_string());
  }
  if (const Json* q = v.find("q"); q && q->is_array()) {
    return leaf(Formula::Kind::Ratio, element_or(*q, 0, 0.0), element_or(*q, 1, 1.0));
  }
  if (const Json* c = v.find("c")) {
    if (!c->is_array()) return unexpected(std::string("bad complex"));
    return leaf(Formula::Kind::Complex, element_or(*c, 0, 0.0), element_or(*c, 1, 0.0));
  }
  if (const Json* s = v.find("s")) {
    if (!s->is_string()) return unexpected(std::string("bad symbol"));
    Formula f;
    f.kind = Formula::Kind::Sym;
    f.name = s->as_string();
    return f;
  }
  if (const Json* terms = v.find("+")) {
    auto list = formula_list(*terms);
    if (!list) return unexpected(std::move(list).error());
    Formula f;
    f.kind = Formula::Kind::Sum;
    f.items = std::move(*list);
    return f;
  }
  if (const Json* factors = v.find("*")) {
    auto list = formula_list(*factors);
    if (!list) return unexpected(std::move(list).error());
    Formula f;
    f.kind = Formula::Kind::Product;
    f.items = std::move(*list);
    return f;
  }
  if (const Json* parts = v.find("^")) {
    auto list = formula_list(*parts);
    if (!list) return unexpected(std::move(list).error());
    // Exactly base and exponent: a longer list has no single meaning (a^b^c read either way
    // differs), so it is refused rather than silently cut down to its last two items.
    if (list->size() != 2) return unexpected(std::string("bad power"));
    Formula f;
    f.kind = Formula::Kind::Power;
    f.items = std::move(*list);
    return f;
  }
  const Json* fn = v.find("f");
  const Json* args = v.find("a");
  if (fn && args) return read_call(*fn, *args);
  return unexpected(std::string("unknown expression node"));
}

// ---- Real routines -----------------------------------------------------------------------

namespace {

uint64_t bits_of(double x) {
  uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

double from_bits(uint64_t u) {
  double x;
  std::memcpy(&x, &u, sizeof x);
  return x;
}

// x*x as hi + lo exactly, splitting x with Dekker's constant 2^27 + 1.
void exact_square(double x, double& hi, double& lo) {
  const double xc = x * 134217729.0;
  const double xh = (x - xc) + xc;
  const double xl = x - xh;
  hi = x * x;
  lo = ((xh * xh - hi) + 2 * xh * xl) + xl * xl;
}

}  // namespace

double hypot(double x, double y) {
  uint64_t ux = bits_of(x) & (~0ULL >> 1);
  uint64_t uy = bits_of(y) & (~0ULL >> 1);
  if (ux < uy) std::swap(ux, uy);
  const int ex = static_cast<int>(ux >> 52);
  const int ey = static_cast<int>(uy >> 52);
  x = from_bits(ux);
  y = from_bits(uy);
  if (ey == 0x7ff) return y;  // both inf or NaN; an infinity wins: hypot(inf, nan) is inf
  if (ex == 0x7ff || uy == 0) return x;
  if (ex - ey > 64) return x + y;

  // Scale so the squares neither overflow nor lose their low parts to underflow.
  double z = 1.0;
  if (ex > 0x3ff + 510) {
    z = 0x1p700;
    x *= 0x1p-700;
    y *= 0x1p-700;
  } else if (ey < 0x3ff - 450) {
    z = 0x1p-700;
    x *= 0x1p700;
    y *= 0x1p700;
  }
  double hx, lx, hy, ly;
  exact_square(x, hx, lx);
  exact_square(y, hy, ly);
  return z * std::sqrt(((ly + lx) + hy) + hx);
}

Expected<double, std::string> lambert_w(double x, bool lower) {
  if (std::isnan(x)) return unexpected(std::string("LambertW of NaN"));
  // 1 + e*x, with the part of e below double precision added back: the distance to the
  // branch point -1/e, which the series below needs accurately.
  const double t = 1.4456468917292502e-16 * x + (kE * x + 1);
  if (t < 0) {
    if (t >= -1.7763568394002505e-15) return -1.0;
    return unexpected(std::string(kLambertBelow));
  }
  if (lower && x >= 0) {
    return unexpected(std::string(kLambertLowerBranch));
  }
  if (x == 0) return 0.0;
  if (x == kInf) return kInf;

  const double p = std::sqrt(2 * t);
  const double q = lower ? -p : p;
  // Series about the branch point.
  const double series = (((-1 + q) + q * q / -3) + 0.1527777777777778 * q * q * q) +
                        (-0.07962962962962963) * q * q * q * q;
  if (p < 0.001) return series;

  double w;
  if (p < 0.5) {
    w = series;
  } else if (lower) {
    const double L1 = fp_log(-x);
    const double L2 = fp_log(-L1);
    w = L2 / L1 + (L1 - L2);
  } else if (x < 3) {
    w = fp_log(1 + x);
  } else {
    const double L1 = fp_log(x);
    const double L2 = fp_log(L1);
    w = L2 / L1 + (L1 - L2);
  }
  for (int step = 0; step < 64; ++step) {  // Halley's method
    const double ew = fp_exp(w);
    const double f = w * ew - x;
    const double den = ew * (w + 1) - (w + 2) * f / ((w + 1) * 2);
    if (den == 0 || !std::isfinite(den)) break;
    const double dw = f / den;
    w = w - dw;
    if ((std::fabs(w) + 1) * 0x1p-50 >= std::fabs(dw)) return w;
  }
  if (!std::isfinite(w) || std::fabs(fp_exp(w) * w - x) > std::fmax(std::fabs(x), 1e-300) * 1e-13) {
    return unexpected(std::string("LambertW did not converge"));
  }
  return w;
}

// ---- Complex routines --------------------------------------------------------------------
// "== 0" below is exact zero; a NaN part counts as nonzero.

Cx cx_exp(Cx z) {
  const double r = fp_exp(z.re);
  if (z.im == 0) return {r, 0.0};
  return {std::cos(z.im) * r, std::sin(z.im) * r};
}

Cx cx_log(Cx z) {
  if (z.re > 0 && z.im == 0) return {fp_log(z.re), 0.0};
  return {fp_log(hypot(z.re, z.im)), std::atan2(z.im, z.re)};
}

Cx cx_pow(Cx base, Cx exponent) {
  const double a = base.re, b = base.im, c = exponent.re, d = exponent.im;
  if (b == 0 && d == 0) {
    if (a > 0 || c == std::floor(c)) return {fp_pow(a, c), 0.0};
    if (a == 0) return {c > 0 ? 0.0 : kInf, 0.0};
  } else if (b == 0 && a == 0) {  // zero to a complex power
    return {c > 0 ? 0.0 : std::nan(""), 0.0};
  }
  const Cx L = cx_log(base);
  if (d == 0 && L.im == 0) return {fp_exp(c * L.re), 0.0};
  const double f = fp_exp(c * L.re - d * L.im);
  const double theta = L.re * d + c * L.im;
  if (theta == 0) return {f, 0.0};
  return {std::cos(theta) * f, std::sin(theta) * f};
}

Cx cx_sin(Cx z) {
  if (z.im == 0) return {std::sin(z.re), 0.0};
  return {std::sin(z.re) * fp_cosh(z.im), std::cos(z.re) * fp_sinh(z.im)};
}

Cx cx_cos(Cx z) {
  if (z.im == 0) return {std::cos(z.re), 0.0};
  return {std::cos(z.re) * fp_cosh(z.im), -std::sin(z.re) * fp_sinh(z.im)};
}

namespace {

// -i * log(i*z + sqrt(1 - z^2)), shared by asin and acos; returns the log's value l.
Cx asin_log(Cx z) {
  const double x = z.re, y = z.im;
  Cx w;
  if (y != 0) {
    const double p = x * x - y * y;
    const double q = x * y * 2;
    if (q != 0) {
      w = {(-p - q * 0) + 1, p * 0 - q};
    } else {
      w = {(-p) + 1, 0.0};
    }
  } else {
    w = {-(x * x) + 1, 0.0};
  }
  const Cx s = cx_pow(w, {0.5, 0.0});
  return cx_log({s.re - y, s.im + x});
}

}  // namespace

Cx cx_asin(Cx z) {
  if (z.im == 0 && std::fabs(z.re) <= 1) return {std::asin(z.re), 0.0};
  const Cx l = asin_log(z);
  return {l.im, -l.re};
}

Cx cx_acos(Cx z) {
  if (z.im == 0 && std::fabs(z.re) <= 1) return {std::acos(z.re), 0.0};
  const Cx l = asin_log(z);
  return {kHalfPi - l.im, l.re};
}

// ---- Evaluation --------------------------------------------------------------------------

namespace {

Expected<Cx, std::string> eval_node(const Formula& f, const ValueMap& values);

// Underflow shows as a zero from nonzero operands; every other step off the normal doubles as
// its value.
Cx noted(Cx v, bool operands_nonzero) {
  note_step(v.re, v.im);
  if (operands_nonzero && v.re == 0 && v.im == 0) note_left_range();
  return v;
}

Expected<Cx, std::string> eval_call(const Formula& f, const ValueMap& values) {
  if (f.items.empty()) return unexpected(std::string("a function call needs an argument"));
  const Formula& arg = f.items[0];

  // log(B^E) as E*log(B): stays finite where B^E itself overflows (log of 10^400).
  if (f.fn == FormulaFn::Log && arg.kind == Formula::Kind::Power && arg.items.size() == 2) {
    auto B = eval_node(arg.items[0], values);
    if (!B) return B;
    auto E = eval_node(arg.items[1], values);
    if (!E) return E;
    if (B->re > 0 && B->im == 0 && E->im == 0) return Cx{E->re * fp_log(B->re), 0.0};
    return cx_log(cx_pow(*B, *E));
  }

  auto zv = eval_node(arg, values);
  if (!zv) return zv;
  const Cx z = *zv;
  const double x = z.re, y = z.im;
  switch (f.fn) {
    case FormulaFn::Sin: return cx_sin(z);
    case FormulaFn::Cos: return cx_cos(z);
    case FormulaFn::Tan: {
      const Cx s = cx_sin(z);
      const Cx c = cx_cos(z);
      const double d = c.im * c.im + c.re * c.re;
      return Cx{(s.re * c.re + s.im * c.im) / d, (s.im * c.re - s.re * c.im) / d};
    }
    case FormulaFn::Asin: return cx_asin(z);
    case FormulaFn::Acos: return cx_acos(z);
    case FormulaFn::Atan:
      if (y != 0) return unexpected(std::string(kComplexAtan));
      return Cx{std::atan(x), 0.0};
    case FormulaFn::Exp: return noted(cx_exp(z), true);
    case FormulaFn::Expm1:
      if (y != 0) {
        Cx r = cx_exp(z);
        r.re -= 1;
        return r;
      }
      return Cx{fp_expm1(x), 0.0};
    case FormulaFn::Log: return cx_log(z);
    case FormulaFn::Log1p:
      if (x > -1 && y == 0) return Cx{math_log1p(x), 0.0};
      return cx_log({x + 1, y});
    case FormulaFn::Abs: return Cx{hypot(x, y), 0.0};
    // Real-only: the imaginary part of the argument is not used.
    case FormulaFn::Sinh: return Cx{fp_sinh(x), 0.0};
    case FormulaFn::Cosh: return Cx{fp_cosh(x), 0.0};
    case FormulaFn::Tanh: return Cx{fp_tanh(x), 0.0};
    case FormulaFn::LambertW0:
    case FormulaFn::LambertWm1: {
      if (std::fabs(y) > std::fmax(std::fabs(x), 1.0) * 1e-12) {
        return unexpected(std::string(kLambertComplex));
      }
      auto w = lambert_w(x, f.fn == FormulaFn::LambertWm1);
      if (!w) return unexpected(std::move(w).error());
      return Cx{*w, 0.0};
    }
  }
  return unexpected(std::string("unsupported function"));
}

}  // namespace

namespace {

Expected<Cx, std::string> eval_node(const Formula& f, const ValueMap& values) {
  switch (f.kind) {
    case Formula::Kind::Num: return Cx{f.a, 0.0};
    case Formula::Kind::Ratio: return noted(Cx{f.a / f.b, 0.0}, false);
    case Formula::Kind::Complex: return Cx{f.a, f.b};
    case Formula::Kind::Sym: {
      auto it = values.find(f.name);
      if (it == values.end()) return unexpected("no value for " + f.name);
      return Cx{it->second, 0.0};
    }
    case Formula::Kind::Sum: {
      Cx acc;
      for (const Formula& term : f.items) {
        auto v = eval_node(term, values);
        if (!v) return v;
        acc.re += v->re;
        acc.im += v->im;
      }
      // A sum that lands below the normal doubles is exact; one beyond them is not.
      if (!std::isfinite(acc.re) || !std::isfinite(acc.im)) note_left_range();
      return acc;
    }
    case Formula::Kind::Product: {
      Cx acc{1.0, 0.0};
      for (const Formula& factor : f.items) {
        auto v = eval_node(factor, values);
        if (!v) return v;
        const double a = acc.re, b = acc.im, x = v->re, y = v->im;
        const bool nonzero = (a != 0 || b != 0) && (x != 0 || y != 0);
        if (b == 0 && y == 0) {
          acc = noted({a * x, 0.0}, nonzero);
        } else {
          acc = noted({a * x - b * y, x * b + a * y}, nonzero);
        }
      }
      return acc;
    }
    case Formula::Kind::Power: {
      if (f.items.size() != 2) return unexpected(std::string("bad power"));
      const Formula& exponent = f.items[1];
      // x^(1/3) and x^(-1/3) of a non-negative real go through cbrt: exact for perfect cubes,
      // where exp(log(x)/3) would be a bit off.
      if (exponent.kind == Formula::Kind::Ratio && exponent.b == 3 &&
          (exponent.a == 1 || exponent.a == -1)) {
        auto base = eval_node(f.items[0], values);
        if (!base) return base;
        if (base->re >= 0 && base->im == 0) {
          const double r = std::cbrt(base->re);
          return noted(Cx{exponent.a == 1 ? r : 1 / r, 0.0}, false);
        }
        return noted(cx_pow(*base, {exponent.a / 3, 0.0}), false);
      }
      auto base = eval_node(f.items[0], values);
      if (!base) return base;
      auto ex = eval_node(exponent, values);
      if (!ex) return ex;
      return noted(cx_pow(*base, *ex), base->re != 0 || base->im != 0);
    }
    case Formula::Kind::Call: {
      auto v = eval_call(f, values);
      if (v) note_step(v->re, v->im);
      return v;
    }
  }
  return unexpected(std::string("unknown expression node"));
}

}  // namespace

Expected<Cx, std::string> expr_eval(const Formula& f, const ValueMap& values) {
  const RangeWatch watch;
  auto v = eval_node(f, values);
  if (v && watch.left_range())
    if (auto wide = expr_eval_wide(f, values, *v)) return Cx{wide->re, 0.0};
  return v;
}

}  // namespace ov
