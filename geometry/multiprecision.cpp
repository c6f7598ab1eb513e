// The real numbers beyond the doubles of geometry/internal/multiprecision.h.
#include "geometry/internal/multiprecision.h"

namespace ov {

namespace {
template <class Op>
Mpf apply(const Mpf& a, const Mpf& b, Op op) {
  Mpf r;
  op(r.get(), a.get(), b.get(), MPFR_RNDN);
  return r;
}
}  // namespace

Mpf operator+(const Mpf& a, const Mpf& b) { return apply(a, b, mpfr_add); }
Mpf operator-(const Mpf& a, const Mpf& b) { return apply(a, b, mpfr_sub); }
Mpf operator*(const Mpf& a, const Mpf& b) { return apply(a, b, mpfr_mul); }
Mpf operator/(const Mpf& a, const Mpf& b) { return apply(a, b, mpfr_div); }
Mpf atan2(const Mpf& y, const Mpf& x) { return apply(y, x, mpfr_atan2); }

Mpf abs(const Mpf& a) {
  Mpf r;
  mpfr_abs(r.get(), a.get(), MPFR_RNDN);
  return r;
}

Mpf cos_degrees(const Mpf& degrees) {
  Mpf r;
  mpfr_cosu(r.get(), degrees.get(), 360, MPFR_RNDN);
  return r;
}

Mpf sin_degrees(const Mpf& degrees) {
  Mpf r;
  mpfr_sinu(r.get(), degrees.get(), 360, MPFR_RNDN);
  return r;
}

Mpf radians_to_degrees(const Mpf& radians) {
  Mpf pi;
  mpfr_const_pi(pi.get(), MPFR_RNDN);
  return radians * Mpf(180.0) / pi;
}

bool within_power_of_two(const Mpf& x, long e) {
  return mpfr_zero_p(x.get()) || mpfr_get_exp(x.get()) <= e;
}

}  // namespace ov
