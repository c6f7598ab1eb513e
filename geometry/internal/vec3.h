// Vectors in space beyond the double ones of helpers.h: exact vectors of the coordinates'
// written values (to decide coplanar, collinear and parallel with no tolerance), the
// zero-vector test by value, and the conversions the procedures in space share.
#pragma once

#ifndef OV_INSIDE_GEOMETRY
#error "geometry/internal/ is the geometry layer's own: include the layer's public headers"
#endif

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "base/rational.h"
#include "geometry/internal/helpers.h"

namespace ov {

// A vector of exact values: the written decimals of a point's coordinates (point3) or what
// exact arithmetic made of them.
using Vec3Q = std::array<Rational, 3>;
// The same where a coordinate may be written as a root (ball_point3): within its bound.
using Vec3B = std::array<Ball, 3>;

// Vectors over any number type but the double (exact values, bounded doubles), in the order of
// the double versions of helpers.h, so that a bounded double's value agrees with them bit for
// bit. The dot product is (u0 v0 + u1 v1) + u2 v2.
template <class N>
std::array<N, 3> sub3(const std::array<N, 3>& u, const std::array<N, 3>& v) {
  return {u[0] - v[0], u[1] - v[1], u[2] - v[2]};
}
template <class N>
std::array<N, 3> cross3(const std::array<N, 3>& u, const std::array<N, 3>& v) {
  return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}
template <class N>
N dot3(const std::array<N, 3>& u, const std::array<N, 3>& v) {
  return (u[0] * v[0] + u[1] * v[1]) + u[2] * v[2];
}

// Whether every component equals zero by value: -0.0 counts as zero, NaN does not.
bool is_zero3(Pt3 v);
bool is_zero3(const Vec3Q& v);
bool is_zero3(const Vec3B& v);

// float() of an exact value: the nearest double, or the Overflow error Python raises when
// that is beyond the double range.
PyExpected<double> float_of_exact(const Rational& q);
// The square root of an exact value q >= 0 as a double, within an ulp: q is brought near 1 by
// an even power of two before its one rounding, so no magnitude of q over- or underflows on
// the way (a root beyond the doubles is the Overflow error, as float_of_exact).
PyExpected<double> sqrt_of_exact(const Rational& q);
// Both for a value within its bound, settled first (ball.h).
PyExpected<double> float_of_exact(const Ball& q);
PyExpected<double> sqrt_of_exact(const Ball& q);

// One vector of three numbers: each item through float() and require_finite(name), in order;
// a sequence of any other length fails as indexing past its end would (Index error).
PyExpected<Pt3> parse_vec3(const PyValue& values, std::string_view name);


}  // namespace ov
