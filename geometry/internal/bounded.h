// The number type of an exact route (see filtered_exact) run on values that no fraction holds:
// an input typed as a square root ("√18") lies within half an ulp of its double, as a decimal
// does, so the route evaluates its expressions in doubles with their running bounds (Approx).
// A comparison decides only where the bound settles it; any other is noted as undecided and
// gives an arbitrary answer, so that filtered_exact drops the route's facts and leaves them to
// the exact route, which names the root it cannot read (to_fraction). The quotients a route
// makes for its outputs come within a few units in the last place, or not at all.
#pragma once

#ifndef OV_INSIDE_GEOMETRY
#error "geometry/internal/ is the geometry layer's own: include the layer's public headers"
#endif

#include "geometry/internal/approx.h"

namespace ov {

struct BoundedDouble {
  Approx a;

  BoundedDouble() = default;
  BoundedDouble(double x) : a(x) {}  // NOLINT: exact constants of the route's expressions
  explicit BoundedDouble(const Approx& x) : a(x) {}
};

// Whether a comparison of BoundedDouble values was left undecided since the last reset. Per thread.
bool& bounded_undecided();

// The operations keep a result exact where it is (exact operands whose sum or product the
// double holds, a product with an exact 0): an exact 0 is a fact the route may decide on (a
// centre on an axis), which a bound, however small, would leave undecided.
BoundedDouble operator+(const BoundedDouble& x, const BoundedDouble& y);
BoundedDouble operator*(const BoundedDouble& x, const BoundedDouble& y);
inline BoundedDouble operator-(const BoundedDouble& x) { return BoundedDouble(-x.a); }
inline BoundedDouble operator-(const BoundedDouble& x, const BoundedDouble& y) { return x + -y; }
inline BoundedDouble& operator+=(BoundedDouble& x, const BoundedDouble& y) { return x = x + y; }

// The sign where the bound settles it (0 only for an exact 0).
int sgn(const BoundedDouble& x);
inline bool operator==(const BoundedDouble& x, const BoundedDouble& y) { return sgn(x - y) == 0; }
inline bool operator<(const BoundedDouble& x, const BoundedDouble& y) { return sgn(y - x) > 0; }
inline bool operator>(const BoundedDouble& x, const BoundedDouble& y) { return sgn(x - y) > 0; }
inline bool operator<=(const BoundedDouble& x, const BoundedDouble& y) { return sgn(y - x) >= 0; }
inline bool operator>=(const BoundedDouble& x, const BoundedDouble& y) { return sgn(x - y) >= 0; }

// n / d (times 2^e) within 2^-40 of itself, relatively; false when the bounds do not give that.
bool nearest_quotient(const BoundedDouble& n, const BoundedDouble& d, double& out, bool* too_large = nullptr);
bool nearest_scaled_quotient(const BoundedDouble& n, const BoundedDouble& d, int e, double& out);

}  // namespace ov
