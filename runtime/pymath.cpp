#include "runtime/pymath.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "base/fp.h"
#include "base/rational.h"

namespace ov {

double neumaier_sum(std::span<const double> xs) {
  NeumaierSum sum;
  for (double x : xs) sum.add(x);
  return sum.value();
}

namespace {

constexpr double PI = 3.141592653589793;
constexpr std::string_view DOMAIN = "math domain error";

PyError domain_error() { return py_value_error(DOMAIN); }

// ---- Lanczos approximation (Python's coefficients for g = 6.024680040776729583740234375) ----

constexpr double LANCZOS_G = 6.024680040776729583740234375;
constexpr double LANCZOS_G_MINUS_HALF = 5.524680040776729583740234375;
constexpr int LANCZOS_N = 13;
constexpr double LANCZOS_NUM[LANCZOS_N] = {
    23531376880.410759688572007674451636754734846804940,
    42919803642.649098768957899047001988850926355848959,
    35711959237.355668049440185451547166705960488635843,
    17921034426.037209699919755754458931112671403265390,
    6039542586.3520280050642916443072979210699388420708,
    1439720407.3117216736632230727949123939715485786772,
    248874557.86205415651146038641322942321632125127801,
    31426415.585400194380614231628318205362874684987640,
    2876370.6289353724412254090516208496135991145378768,
    186056.26539522349504029498971604569928220784236328,
    8071.6720023658162106380029022722506138218516325024,
    210.82427775157934587250973392071336271166969580291,
    2.5066282746310002701649081771338373386264310793408};
// Coefficients of x(x+1)...(x+11), constant term first.
constexpr double LANCZOS_DEN[LANCZOS_N] = {0.0,       39916800.0, 120543840.0, 150917976.0,
                                           105258076.0, 45995730.0, 13339535.0, 2637558.0,
                                           357423.0,  32670.0,    1925.0,      66.0,
                                           1.0};
// 0! .. 22!, each exact as a double.
constexpr double FACTORIALS[23] = {
    1.0, 1.0, 2.0, 6.0, 24.0, 120.0, 720.0, 5040.0, 40320.0, 362880.0, 3628800.0, 39916800.0,
    479001600.0, 6227020800.0, 87178291200.0, 1307674368000.0, 20922789888000.0,
    355687428096000.0, 6402373705728000.0, 121645100408832000.0, 2432902008176640000.0,
    51090942171709440000.0, 1124000727777607680000.0};

double lanczos_sum(double x) {
  double num = 0.0, den = 0.0;
  if (x < 5.0) {
    for (int i = LANCZOS_N - 1; i >= 0; --i) {
      num = num * x + LANCZOS_NUM[i];
      den = den * x + LANCZOS_DEN[i];
    }
  } else {
    // In 1/x from the constant term: both polynomials divided by x^12, so nothing overflows.
    for (int i = 0; i < LANCZOS_N; ++i) {
      num = num / x + LANCZOS_NUM[i];
      den = den / x + LANCZOS_DEN[i];
    }
  }
  return num / den;
}

}  // namespace

double math_sin_pi(double x) {
  double y = std::fmod(std::fabs(x), 2.0);
  int n = static_cast<int>(std::round(2.0 * y));
  double r = 0.0;
  switch (n) {
    case 0: r = std::sin(PI * y); break;
    case 1: r = std::cos(PI * (y - 0.5)); break;
    case 2: r = std::sin(PI * (1.0 - y)); break;
    case 3: r = -std::cos(PI * (y - 1.5)); break;
    case 4: r = std::sin(PI * (y - 2.0)); break;
    default: r = std::numeric_limits<double>::quiet_NaN(); break;  // only for a NaN y
  }
  return std::copysign(1.0, x) * r;
}

double math_gamma(double x, int* status) {
  *status = 0;
  if (std::isnan(x)) return x;
  if (std::isinf(x)) {
    if (x > 0) return x;
    *status = 1;
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (x == 0.0) {
    *status = 1;
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (x == std::floor(x)) {
    if (x < 0.0) {
      *status = 1;
      return std::numeric_limits<double>::quiet_NaN();
    }
    if (x <= 23.0) return FACTORIALS[static_cast<int>(x) - 1];
  }
  const double a = std::fabs(x);
  if (a < 1e-20) {
    double r = 1.0 / x;
    if (std::isinf(r)) *status = 2;
    return r;
  }
  if (a > 200.0) {
    if (x < 0.0) return 0.0 / math_sin_pi(x);
    *status = 2;
    return std::numeric_limits<double>::infinity();
  }
  const double y = a + LANCZOS_G_MINUS_HALF;
  double z;
  if (a > LANCZOS_G_MINUS_HALF) {
    double q = y - a;
    z = q - LANCZOS_G_MINUS_HALF;
  } else {
    double q = y - LANCZOS_G_MINUS_HALF;
    z = q - a;
  }
  z = z * LANCZOS_G / y;  // the rounding error of y, scaled
  double r;
  if (x < 0.0) {
    r = -PI / math_sin_pi(a) / a * fp_exp(y) / lanczos_sum(a);
    r -= z * r;
    if (a < 140.0) {
      r /= fp_pow(y, a - 0.5);
    } else {
      double s = fp_pow(y, a / 2.0 - 0.25);
      r /= s;
      r /= s;
    }
  } else {
    r = lanczos_sum(a) / fp_exp(y);
    r += z * r;
    if (a < 140.0) {
      r *= fp_pow(y, a - 0.5);
    } else {
      double s = fp_pow(y, a / 2.0 - 0.25);
      r *= s;
      r *= s;
    }
  }
  if (std::isinf(r)) *status = 2;
  return r;
}

double math_lgamma(double x, int* status) {
  *status = 0;
  if (std::isnan(x)) return x;
  if (std::isinf(x)) return std::numeric_limits<double>::infinity();
  if (x == std::floor(x) && x <= 2.0) {
    if (x <= 0.0) {
      *status = 1;
      return std::numeric_limits<double>::infinity();
    }
    return 0.0;
  }
  const double a = std::fabs(x);
  if (a < 1e-20) return -fp_log(a);
  double r = fp_log(lanczos_sum(a)) - LANCZOS_G;
  r += (a - 0.5) * (fp_log(a + LANCZOS_G - 0.5) - 1);
  if (x < 0.0) r = 1.1447298858494002 - fp_log(std::fabs(math_sin_pi(a))) - fp_log(a) - r;
  if (std::isinf(r)) *status = 2;
  return r;
}

double math_log10(double x) {
  if (std::isnan(x) || std::isinf(x)) return x + x;
  if (x == 0.0) return -std::numeric_limits<double>::infinity();
  if (x < 0.0) return std::numeric_limits<double>::quiet_NaN();
  int k = 0;
  if (x < 0x1p-1022) {  // subnormal: scale into the normal range first
    x *= 0x1p54;
    k -= 54;
  }
  // x = f * 2^e with f in [0.5, 1); f in [1, 2) is wanted when x >= 1.
  int e = 0;
  double f = std::frexp(x, &e);
  if (x >= 1.0) {
    f *= 2.0;
    e -= 1;
  }
  k += e;
  const double dk = static_cast<double>(k);
  return dk * 0.30102999566361177 + (fp_log(f) * 0.4342944819032518 + dk * 3.694239077158931e-13);
}

namespace {

// The correctly rounded value of non-overlapping partials p[0..n), smallest first.
double sum_of_partials(const double* p, size_t n) {
  if (n == 0) return 0.0;
  double hi = p[--n];
  double lo = 0.0;
  while (n > 0) {
    double x = hi;
    double y = p[--n];
    hi = x + y;
    double yr = hi - x;
    lo = y - yr;
    if (lo != 0.0) break;
  }
  // Round half to even across partials: when the rest below has the sign of lo, the sum
  // is not exactly halfway, and hi moves one step if 2*lo lands exactly on the next double.
  if (n > 0 && ((lo < 0.0 && p[n - 1] < 0.0) || (lo > 0.0 && p[n - 1] > 0.0))) {
    double y = lo * 2.0;
    double x = hi + y;
    double yr = x - hi;
    if (y == yr) hi = x;
  }
  return hi;
}

// Shewchuk's partials: non-overlapping doubles of increasing magnitude whose exact sum is
// the exact sum of everything added so far.
class FsumPartials {
 public:
  // Finite partials never overlap, so there are at most about 40 of them; the buffer only
  // grows in theory.
  FsumPartials() : p_(64) {}

  void add(double x) {
    // Once a partial is NaN (from a NaN, an infinity or an overflow), every later addition
    // carries it to the top and keeps one more NaN partial, so the sum is NaN for good:
    // stop adding instead of letting the list grow by one per item (quadratic time).
    if (nan_) return;
    double* p = p_.data();
    size_t i = 0;
    for (size_t j = 0; j < n_; ++j) {
      double y = p[j];
      if (std::fabs(x) < std::fabs(y)) std::swap(x, y);
      double hi = x + y;
      double lo = y - (hi - x);
      if (lo != 0.0) p[i++] = lo;  // a NaN counts as not zero
      x = hi;
    }
    if (i == p_.size()) p_.resize(2 * i);
    p_[i] = x;
    n_ = i + 1;
    if (std::isnan(x)) nan_ = true;
  }

  double result() const {
    if (nan_) return std::numeric_limits<double>::quiet_NaN();
    return sum_of_partials(p_.data(), n_);
  }

 private:
  std::vector<double> p_;
  size_t n_ = 0;
  bool nan_ = false;
};

}  // namespace

double math_fsum_doubles(std::span<const double> xs) {
  FsumPartials acc;
  for (double x : xs) acc.add(x);
  return acc.result();
}

namespace {

// s + e == a + b exactly (the build keeps these operations apart: no fused multiply-add).
void two_sum(double a, double b, double& s, double& e) {
  s = a + b;
  const double bb = s - a;
  e = (a - (s - bb)) + (b - bb);
}

// The correctly rounded sum when a double-double accumulation already decides it: the
// accumulated (hi, lo) lies within n^2 u^2 sum|x| of the exact sum (at most 3e-22 sum|x| for
// n <= 65536, taken here as 1e-20 sum|x|), so when r = hi + lo rounded sits farther than that
// inside its rounding interval, r is the exact sum rounded. The terms go to sixteen independent
// accumulations, summed as one more at the end (their additions do not wait on each other;
// the bound holds for the whole as for one chain of n + 32 terms). False when that cannot be told
// (a term not finite, a sum near the overflow, a zero sum, too many terms): the exact
// algorithm decides.
OV_VECTOR_CLONES bool fsum_by_double_double(std::span<const double> xs, double& out) {
  const size_t n = xs.size();
  if (n > 65536) return false;
  constexpr size_t LANES = 16;
  double his[LANES] = {}, los[LANES] = {}, abs_sums[LANES] = {};
  auto add = [&](size_t j, double x) {
    double s, e;
    two_sum(his[j], x, s, e);
    his[j] = s;
    los[j] += e;
    abs_sums[j] += std::fabs(x);
  };
  size_t i = 0;
  for (; i + LANES <= n; i += LANES)
    for (size_t j = 0; j < LANES; j++) add(j, xs[i + j]);
  for (size_t j = 0; i < n; i++, j++) add(j, xs[i]);
  double hi = 0.0, lo = 0.0, abs_sum = 0.0;
  for (size_t j = 0; j < LANES; j++) {
    double s, e;
    two_sum(hi, his[j], s, e);
    hi = s;
    lo += e + los[j];
    abs_sum += abs_sums[j];
  }
  double r, e;
  two_sum(hi, lo, r, e);
  // Below 1e307 no partial sum of either algorithm can overflow.
  if (!(abs_sum < 1e307) || !std::isfinite(r) || r == 0.0) return false;
  const double a = std::fabs(r);
  const double half_up = (std::nextafter(a, INFINITY) - a) / 2;
  const double half_down = (a - std::nextafter(a, 0.0)) / 2;
  if (!(std::fabs(e) + 1e-20 * abs_sum < std::fmin(half_up, half_down))) return false;
  out = r;
  return true;
}

}  // namespace

Expected<double, PyError> math_fsum(std::span<const double> xs) {
  if (double quick; fsum_by_double_double(xs, quick)) return quick;
  std::vector<double> p;
  double special_sum = 0.0, inf_sum = 0.0;
  for (double x : xs) {
    double xsave = x;
    size_t i = 0;
    for (size_t j = 0; j < p.size(); j++) {
      double y = p[j];
      if (std::fabs(x) < std::fabs(y)) std::swap(x, y);
      double hi = x + y;
      double lo = y - (hi - x);
      if (lo != 0.0) p[i++] = lo;
      x = hi;
    }
    p.resize(i);
    if (x != 0.0) {
      if (!std::isfinite(x)) {
        // Finite terms whose partial sum overflows: Python's OverflowError.
        if (std::isfinite(xsave)) return unexpected(py_overflow());
        if (std::isinf(xsave)) inf_sum += xsave;
        special_sum += xsave;
        p.clear();
      } else {
        p.push_back(x);
      }
    }
  }
  if (special_sum != 0.0 || std::isnan(special_sum)) {
    if (std::isnan(inf_sum)) return unexpected(py_value_error("-inf + inf in fsum"));
    return special_sum;
  }
  return sum_of_partials(p.data(), p.size());
}

PyValue int_from_whole_f64(double d) {
  if (d > -9.2e18 && d < 9.2e18) return py_int(static_cast<int64_t>(d));
  mpz_class v;
  mpz_set_d(v.get_mpz_t(), d);  // exact for an integral double
  return py_int_from_bigint(std::move(v));
}

// ---- math.NAME(x) -------------------------------------------------------------------------

namespace {

enum class Fn {
  Floor, Ceil, Trunc, Exp, Expm1, Log, Log2, Log10, Log1p, Sqrt, Sin, Cos, Tan, Asin, Acos,
  Atan, Sinh, Cosh, Tanh, Asinh, Acosh, Atanh, Fabs, Erf, Erfc, Gamma, Lgamma, Isnan, Isinf,
  Isfinite, Radians, Degrees, Unknown
};

Fn fn_of(std::string_view n) {
  static constexpr std::pair<std::string_view, Fn> TABLE[] = {
      {"floor", Fn::Floor}, {"ceil", Fn::Ceil},     {"trunc", Fn::Trunc},   {"exp", Fn::Exp},
      {"expm1", Fn::Expm1}, {"log", Fn::Log},       {"log2", Fn::Log2},     {"log10", Fn::Log10},
      {"log1p", Fn::Log1p}, {"sqrt", Fn::Sqrt},     {"sin", Fn::Sin},       {"cos", Fn::Cos},
      {"tan", Fn::Tan},     {"asin", Fn::Asin},     {"acos", Fn::Acos},     {"atan", Fn::Atan},
      {"sinh", Fn::Sinh},   {"cosh", Fn::Cosh},     {"tanh", Fn::Tanh},     {"asinh", Fn::Asinh},
      {"acosh", Fn::Acosh}, {"atanh", Fn::Atanh},   {"fabs", Fn::Fabs},     {"erf", Fn::Erf},
      {"erfc", Fn::Erfc},   {"gamma", Fn::Gamma},   {"lgamma", Fn::Lgamma}, {"isnan", Fn::Isnan},
      {"isinf", Fn::Isinf}, {"isfinite", Fn::Isfinite}, {"radians", Fn::Radians},
      {"degrees", Fn::Degrees}};
  for (const auto& [name, fn] : TABLE)
    if (name == n) return fn;
  return Fn::Unknown;
}

// log, log2 or log10 of a positive big int beyond the double range, without converting the
// whole value: x = u * 2^m with u in [0.5, 1].
double bigint_log(Fn fn, const mpz_class& x) {
  uint64_t m = bigint_bit_length(x);
  mpz_class pow2 = 1;
  pow2 <<= static_cast<mp_bitcnt_t>(m);
  double u = rational_to_f64(rational_make(x, pow2));
  if (u == 1.0) {
    u = 0.5;
    m += 1;
  }
  const double dm = static_cast<double>(m);
  switch (fn) {
    case Fn::Log: return fp_log(u) + dm * fp_log(2.0);
    case Fn::Log2: return fp_log2(u) + dm * 1.0;
    default: return math_log10(u) + dm * 0.3010299956639812;
  }
}

// exp, expm1, sinh and cosh: NaN from a finite argument is a domain error, an infinity an
// overflow.
PyResult checked(double x, double r) {
  if (std::isfinite(x)) {
    if (std::isnan(r)) return unexpected(domain_error());
    if (std::isinf(r)) return unexpected(py_overflow());
  }
  return py_float(r);
}

PyResult whole(Fn fn, const PyValue& x, double d) {
  if (x.is_int()) return x;
  if (std::isnan(d)) return unexpected(py_value_error("cannot convert float NaN to integer"));
  if (std::isinf(d)) return unexpected(py_overflow());
  double r = fn == Fn::Floor ? std::floor(d) : fn == Fn::Ceil ? std::ceil(d) : std::trunc(d);
  return int_from_whole_f64(r);
}

}  // namespace

PyResult math_unary(std::string_view name, const PyValue& x) {
  const Fn fn = fn_of(name);
  if (x.is_bigint()) {
    if (fn == Fn::Floor || fn == Fn::Ceil || fn == Fn::Trunc) return x;
    if (fn == Fn::Log || fn == Fn::Log2 || fn == Fn::Log10) {
      bool overflow = false;
      if (bigint_bit_length(x.bigint()) > 1024) overflow = true;
      else (void)bigint_to_f64(x.bigint(), &overflow);
      if (overflow) {
        if (sgn(x.bigint()) < 0) return unexpected(domain_error());
        return py_float(bigint_log(fn, x.bigint()));
      }
    }
  }
  if (x.is_fraction() && (fn == Fn::Floor || fn == Fn::Ceil || fn == Fn::Trunc)) {
    const Rational& q = x.fraction();
    mpz_class r;
    if (fn == Fn::Floor) r = rational_floor(q);
    else if (fn == Fn::Ceil) r = -rational_floor(-q);
    else r = sgn(q) < 0 ? mpz_class(-rational_floor(-q)) : rational_floor(q);
    return py_int_from_bigint(std::move(r));
  }
  auto xd = py_as_f64(x);
  if (!xd) return unexpected(xd.error());
  const double d = *xd;
  switch (fn) {
    case Fn::Unknown: return unexpected(py_unsupported("math." + std::string(name)));
    case Fn::Floor:
    case Fn::Ceil:
    case Fn::Trunc: return whole(fn, x, d);
    case Fn::Exp: return checked(d, fp_exp(d));
    case Fn::Expm1: return checked(d, fp_expm1(d));
    case Fn::Sinh: return checked(d, fp_sinh(d));
    case Fn::Cosh: return checked(d, fp_cosh(d));
    case Fn::Tanh: return py_float(fp_tanh(d));
    case Fn::Log:
      if (d <= 0.0) return unexpected(domain_error());
      return py_float(fp_log(d));
    case Fn::Log2:
      if (d <= 0.0) return unexpected(domain_error());
      return py_float(fp_log2(d));
    case Fn::Log10:
      if (d <= 0.0) return unexpected(domain_error());
      return py_float(math_log10(d));
    case Fn::Log1p:
      if (d <= -1.0) return unexpected(domain_error());
      return py_float(math_log1p(d));
    case Fn::Sqrt:
      if (d < 0.0) return unexpected(domain_error());
      return py_float(std::sqrt(d));
    case Fn::Sin:
    case Fn::Cos:
    case Fn::Tan:
      if (std::isinf(d)) return unexpected(domain_error());
      return py_float(fn == Fn::Sin ? std::sin(d) : fn == Fn::Cos ? std::cos(d) : std::tan(d));
    case Fn::Asin:
    case Fn::Acos:
      if (!(std::fabs(d) <= 1.0)) return unexpected(domain_error());
      return py_float(fn == Fn::Asin ? std::asin(d) : std::acos(d));
    case Fn::Atan: return py_float(std::atan(d));
    case Fn::Asinh: return py_float(std::asinh(d));
    case Fn::Acosh:
      if (d < 1.0) return unexpected(domain_error());
      return py_float(std::acosh(d));
    case Fn::Atanh:
      if (std::fabs(d) >= 1.0) return unexpected(domain_error());
      return py_float(std::atanh(d));
    case Fn::Fabs: return py_float(std::fabs(d));
    case Fn::Erf: return py_float(std::erf(d));
    case Fn::Erfc: return py_float(std::erfc(d));
    case Fn::Gamma:
    case Fn::Lgamma: {
      int status = 0;
      double r = fn == Fn::Gamma ? math_gamma(d, &status) : math_lgamma(d, &status);
      if (status == 1) return unexpected(domain_error());
      if (status == 2) return unexpected(py_overflow());
      return py_float(r);
    }
    case Fn::Isnan: return py_bool(std::isnan(d));
    case Fn::Isinf: return py_bool(std::isinf(d));
    case Fn::Isfinite: return py_bool(std::isfinite(d));
    case Fn::Radians: return py_float(d * 0.017453292519943295);
    case Fn::Degrees: return py_float(d * 57.29577951308232);
  }
  return unexpected(py_unsupported("math." + std::string(name)));
}

// ---- math.gcd, comb, dist, fsum, atan2, hypot ---------------------------------------------

namespace {

mpz_class as_mpz(const PyValue& v) {
  if (v.is_bigint()) return v.bigint();
  return bigint_from_i64(v.int_value());
}

// The exact product lo * (lo+1) * ... * hi (lo <= hi + 1), split in halves down to runs of
// at most 16 factors so the big multiplications stay balanced.
mpz_class range_product(uint64_t lo, uint64_t hi) {
  if (lo > hi) return 1;
  if (hi - lo < 16) {
    mpz_class r = 1;
    for (uint64_t i = lo; i <= hi; ++i) {
      mpz_class f;
      mpz_import(f.get_mpz_t(), 1, 1, sizeof i, 0, 0, &i);
      r *= f;
    }
    return r;
  }
  uint64_t mid = lo + (hi - lo) / 2;
  return range_product(lo, mid) * range_product(mid + 1, hi);
}

Expected<int64_t, PyError> comb_arg(const PyValue& v, bool is_n) {
  if (v.is_bigint()) return unexpected(py_unsupported(pymsg::INT_BEYOND_64));
  if (!v.is_small_int()) return unexpected(py_type_error(pymsg::INTEGER_REQUIRED));
  int64_t x = v.int_value();
  if (x < 0)
    return unexpected(py_value_error(is_n ? "n must be a non-negative integer"
                                          : "k must be a non-negative integer"));
  return x;
}

}  // namespace

PyResult math_gcd(const PyValue& a, const PyValue& b) {
  if (!a.is_integer() || !b.is_integer()) return unexpected(py_type_error(pymsg::INTEGER_REQUIRED));
  if (a.is_small_int() && b.is_small_int()) {
    auto mag = [](int64_t v) { return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v); };
    uint64_t x = mag(a.int_value()), y = mag(b.int_value());
    while (y != 0) {
      uint64_t t = x % y;
      x = y;
      y = t;
    }
    if (x <= static_cast<uint64_t>(INT64_MAX)) return py_int(static_cast<int64_t>(x));
    mpz_class big;
    mpz_import(big.get_mpz_t(), 1, 1, sizeof x, 0, 0, &x);
    return py_int_from_bigint(std::move(big));
  }
  mpz_class g;
  mpz_class x = as_mpz(a), y = as_mpz(b);
  mpz_gcd(g.get_mpz_t(), x.get_mpz_t(), y.get_mpz_t());
  return py_int_from_bigint(std::move(g));
}

PyResult math_comb(const PyValue& nv, const PyValue& kv) {
  auto n_r = comb_arg(nv, true);
  if (!n_r) return unexpected(n_r.error());
  auto k_r = comb_arg(kv, false);
  if (!k_r) return unexpected(k_r.error());
  const uint64_t n = static_cast<uint64_t>(*n_r), k = static_cast<uint64_t>(*k_r);
  if (n < k) return py_int(0);
  const uint64_t kk = std::min(k, n - k);
  // 64-bit first: C(n, i+1) = C(n, i) * (n - i) / (i + 1) is exact at every step.
  unsigned __int128 r = 1;
  uint64_t i = 0;
  for (; i < kk; ++i) {
    unsigned __int128 next = r * (n - i) / (i + 1);
    if (next > static_cast<unsigned __int128>(INT64_MAX)) break;
    r = next;
  }
  if (i == kk) return py_int(static_cast<int64_t>(r));
  // Too long for 64 bits: estimate the bit length before computing anything. Every factor
  // adds at least one bit, so the estimate passes the limit within MAX_INT_BITS terms and
  // the loop stops there instead of walking a huge k.
  double bits = 0.0;
  for (uint64_t j = 0; j < kk; ++j) {
    bits += fp_log2(static_cast<double>(n - j));
    if (bits > static_cast<double>(MAX_INT_BITS)) return unexpected(py_unsupported(pymsg::INT_BEYOND_64));
  }
  mpz_class num = range_product(n - kk + 1, n);
  mpz_class den = range_product(2, kk);
  mpz_class q;
  mpz_divexact(q.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
  return py_int_from_bigint_checked(std::move(q));
}

PyResult math_dist(const PyValue& p, const PyValue& q) {
  auto ps = py_collect(p);
  if (!ps) return unexpected(ps.error());
  auto qs = py_collect(q);
  if (!qs) return unexpected(qs.error());
  if (ps->size() != qs->size())
    return unexpected(py_value_error("both points must have the same number of dimensions"));
  std::vector<double> diffs(ps->size());
  double max = 0.0;
  bool found_nan = false;
  for (size_t i = 0; i < ps->size(); ++i) {
    auto a = py_as_f64((*ps)[i]);
    if (!a) return unexpected(a.error());
    auto b = py_as_f64((*qs)[i]);
    if (!b) return unexpected(b.error());
    double d = std::fabs(*a - *b);
    diffs[i] = d;
    if (std::isnan(d)) found_nan = true;
    else if (d > max) max = d;
  }
  return py_float(vector_norm(diffs, max, found_nan));
}

PyResult math_hypot(std::span<const PyValue> xs) {
  std::vector<double> mags(xs.size());
  double max = 0.0;
  bool found_nan = false;
  for (size_t i = 0; i < xs.size(); ++i) {
    auto a = py_as_f64(xs[i]);
    if (!a) return unexpected(a.error());
    double d = std::fabs(*a);
    mags[i] = d;
    if (std::isnan(d)) found_nan = true;
    else if (d > max) max = d;
  }
  return py_float(vector_norm(mags, max, found_nan));
}

PyResult math_atan2(const PyValue& y, const PyValue& x) {
  auto yd = py_as_f64(y);
  if (!yd) return unexpected(yd.error());
  auto xd = py_as_f64(x);
  if (!xd) return unexpected(xd.error());
  return py_float(std::atan2(*yd, *xd));
}

PyResult math_fsum(const PyValue& iterable) {
  FsumPartials acc;
  auto add_all = [&](const std::vector<PyValue>& items) -> PyStatus {
    for (const PyValue& v : items) {
      if (v.is_float()) {
        acc.add(v.float_value());
        continue;
      }
      auto d = py_as_f64(v);
      if (!d) return unexpected(d.error());
      acc.add(*d);
    }
    return {};
  };
  PyStatus ok;
  if (iterable.is_list() || iterable.is_tuple()) {
    // Converting an item cannot change the sequence, so it is read in place.
    ok = add_all(iterable.items());
  } else {
    auto items = py_collect(iterable);
    if (!items) return unexpected(items.error());
    ok = add_all(*items);
  }
  if (!ok) return unexpected(ok.error());
  return py_float(acc.result());
}

}  // namespace ov
