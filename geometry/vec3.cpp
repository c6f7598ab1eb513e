// Vectors in space (see vec3.h).
#include "geometry/vec3.h"

#include <cmath>

namespace ov {

Vec3Q sub3(const Vec3Q& u, const Vec3Q& v) { return {u[0] - v[0], u[1] - v[1], u[2] - v[2]}; }

Vec3Q cross3(const Vec3Q& u, const Vec3Q& v) {
  return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

Rational dot3(const Vec3Q& u, const Vec3Q& v) {
  Rational s = u[0] * v[0] + u[1] * v[1];
  return s + u[2] * v[2];
}

bool is_zero3(Pt3 v) { return v.x == 0.0 && v.y == 0.0 && v.z == 0.0; }
bool is_zero3(const Vec3Q& v) { return sgn(v[0]) == 0 && sgn(v[1]) == 0 && sgn(v[2]) == 0; }

ScaledIntegers scale_to_integers(std::span<const double> values) {
  ScaledIntegers out{{}, 1};
  out.ints.reserve(values.size());
  std::vector<mpz_class> dens(values.size(), 1);
  for (size_t i = 0; i < values.size(); i++) {
    const double v = values[i];
    // Whole numbers (the common case) need no fraction at all.
    if (std::fabs(v) < 9007199254740992.0 && v == std::trunc(v)) {
      out.ints.emplace_back(static_cast<long>(v));
      continue;
    }
    const Rational q = to_fraction(v);
    out.ints.push_back(q.get_num());
    dens[i] = q.get_den();
    mpz_lcm(out.den.get_mpz_t(), out.den.get_mpz_t(), dens[i].get_mpz_t());
  }
  if (out.den != 1)
    for (size_t i = 0; i < values.size(); i++) out.ints[i] *= out.den / dens[i];
  return out;
}

PyExpected<double> float_of_exact(const Rational& q) {
  bool overflow = false;
  double d = rational_to_f64(q, &overflow);
  if (overflow) return unexpected(py_overflow());
  return d;
}

PyExpected<double> sqrt_of_exact(const Rational& q) {
  if (sgn(q) <= 0) return 0.0;
  const long e = static_cast<long>(bigint_bit_length(q.get_num())) - static_cast<long>(bigint_bit_length(q.get_den()));
  const long half = e >= 0 ? e / 2 : -((1 - e) / 2);  // floor(e / 2)
  Rational r = q;
  if (half > 0) r /= Rational(mpz_class(1) << static_cast<mp_bitcnt_t>(2 * half));
  if (half < 0) r *= Rational(mpz_class(1) << static_cast<mp_bitcnt_t>(-2 * half));
  const double root = std::ldexp(std::sqrt(rational_to_f64(r)), static_cast<int>(std::clamp(half, -4000L, 4000L)));
  if (std::isinf(root)) return unexpected(py_overflow());
  return root;
}

PyExpected<Pt3> parse_vec3(const PyValue& values, std::string_view name) {
  OV_TRY(v, finite_numbers(values, name));
  if (v.size() < 3) return unexpected(py_index_error());
  return Pt3{v[0], v[1], v[2]};
}

}  // namespace ov
