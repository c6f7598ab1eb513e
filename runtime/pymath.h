// The runtime's math module: the one-argument functions by name (math.NAME(x)) with Python's
// domain and overflow errors, and math.gcd, comb, dist, fsum, atan2 and hypot. The
// exponential, logarithm, power and hyperbolic functions are the runtime's own double
// routines (base/fp.h), never the platform's, so every caller gets the same bits.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/py.h"

namespace ov {

// ---- Double-level routines ----------------------------------------------------------------

// The runtime's sum() of floats: Neumaier's compensated sum, within a unit in the last place
// of the exact sum. c collects the low-order parts that each addition to s loses; it is added
// last, and only when it is finite and not zero (an overflowed sum stays the infinity).
struct NeumaierSum {
  double s = 0.0, c = 0.0;

  void add(double x) {
    const double t = s + x;
    c += std::fabs(s) >= std::fabs(x) ? (s - t) + x : (x - t) + s;
    s = t;
  }
  double value() const { return c != 0.0 && std::isfinite(c) ? s + c : s; }
};
// NeumaierSum over xs from 0.0.
double neumaier_sum(std::span<const double> xs);

// Exact sum of doubles (Shewchuk's partials, as Python's msum), rounded once. Infinities and
// NaNs take part in the same additions: an infinity among finite values, or an intermediate
// overflow, gives NaN.
double math_fsum_doubles(std::span<const double> xs);
// math.fsum over doubles with CPython's own failures, for compiled procedures: finite terms
// whose running sum overflows fail with Overflow, inf + -inf with Value "-inf + inf in fsum",
// and an infinity among finite terms is that infinity.
Expected<double, PyError> math_fsum(std::span<const double> xs);
// fdlibm's log10 over fp_log (x > 0 finite; 0 gives -inf, negative NaN, inf/NaN x + x).
double math_log10(double x);
// Python's Lanczos gamma and log-gamma. `status` is 0 for a value, 1 for a domain error and
// 2 for an overflow.
double math_gamma(double x, int* status);
double math_lgamma(double x, int* status);
// sin(pi x) without losing accuracy for large x.
double math_sin_pi(double x);

// An integral double (not NaN or infinite) as an exact int or big int value.
PyValue int_from_whole_f64(double d);

// ---- Value-level operations ---------------------------------------------------------------

// math.NAME(x) for the 32 one-argument functions; an unknown name with a number argument
// fails with Unsupported "math.NAME".
PyResult math_unary(std::string_view name, const PyValue& x);

PyResult math_gcd(const PyValue& a, const PyValue& b);
PyResult math_comb(const PyValue& n, const PyValue& k);
PyResult math_dist(const PyValue& p, const PyValue& q);
PyResult math_fsum(const PyValue& iterable);
PyResult math_atan2(const PyValue& y, const PyValue& x);
PyResult math_hypot(std::span<const PyValue> xs);

}  // namespace ov
