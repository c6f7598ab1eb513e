// The runtime's math module: the one-argument functions by name (math.NAME(x)) with Python's
// domain and overflow errors, and math.gcd, comb, dist, fsum, atan2 and hypot. The
// exponential, logarithm, power and hyperbolic functions are the runtime's own double
// routines (base/fp.h), never the platform's, so every caller gets the same bits.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/py.h"

namespace ov {

// ---- Double-level routines ----------------------------------------------------------------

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
