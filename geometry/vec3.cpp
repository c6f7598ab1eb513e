// Vectors in space (see vec3.h).
#include "geometry/internal/vec3.h"

#include <cmath>

namespace ov {

// Exact comparison with no tolerance: 1e-300 is not zero, -0.0 is, and a NaN component makes the
// result false.
bool is_zero3(Pt3 v) { return v.x == 0.0 && v.y == 0.0 && v.z == 0.0; }
bool is_zero3(const Vec3Q& v) { return sgn(v[0]) == 0 && sgn(v[1]) == 0 && sgn(v[2]) == 0; }
bool is_zero3(const Vec3B& v) { return sgn(v[0]) == 0 && sgn(v[1]) == 0 && sgn(v[2]) == 0; }

PyExpected<double> float_of_exact(const Rational& q) {
  bool overflow = false;
  double d = rational_to_f64(q, &overflow);
  if (overflow) return unexpected(py_overflow());
  return d;
}

// Takes out an even power of two before the root and puts half of it back after, so a q beyond the
// doubles can still have a finite root. With e = 2000, half is 1000: q / 2^2000 is rooted, then
// scaled by 2^1000.
PyExpected<double> sqrt_of_exact(const Rational& q) {
  if (sgn(q) <= 0) return 0.0;
  const long e = rational_exponent(q);
  const long half = e >= 0 ? e / 2 : -((1 - e) / 2);  // floor(e / 2)
  Rational r = q;
  if (half > 0) r /= Rational(mpz_class(1) << static_cast<mp_bitcnt_t>(2 * half));
  if (half < 0) r *= Rational(mpz_class(1) << static_cast<mp_bitcnt_t>(-2 * half));
  // The clamp keeps the cast to int in range.
  const double root = std::ldexp(std::sqrt(rational_to_f64(r)), static_cast<int>(std::clamp(half, -4000L, 4000L)));
  if (std::isinf(root)) return unexpected(py_overflow());
  return root;
}

PyExpected<double> float_of_exact(const Ball& q) { return float_of_exact(settled(q)); }
PyExpected<double> sqrt_of_exact(const Ball& q) { return sqrt_of_exact(settled(q)); }

// Entries after the third are ignored.
PyExpected<Pt3> parse_vec3(const PyValue& values, std::string_view name) {
  OV_TRY(v, finite_numbers(values, name));
  if (v.size() < 3) return unexpected(py_index_error());
  return Pt3{v[0], v[1], v[2]};
}

}  // namespace ov
