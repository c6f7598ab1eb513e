// The comparisons and quotients of BoundedDouble values (see bounded.h).
#include "geometry/internal/bounded.h"

#include "geometry/internal/helpers.h"

#include <cmath>

namespace ov {

bool& bounded_undecided() {
  thread_local bool undecided = false;
  return undecided;
}

BoundedDouble operator+(const BoundedDouble& x, const BoundedDouble& y) {
  if (x.a.e == 0 && y.a.e == 0) {
    // TwoSum: the sum's rounding error, exactly.
    const double z = x.a.v + y.a.v, yv = z - x.a.v;
    if (std::isfinite(z) && (x.a.v - (z - yv)) + (y.a.v - yv) == 0) return BoundedDouble(z);
  }
  return BoundedDouble(x.a + y.a);
}

BoundedDouble operator*(const BoundedDouble& x, const BoundedDouble& y) {
  if ((x.a.v == 0 && x.a.e == 0) || (y.a.v == 0 && y.a.e == 0)) return BoundedDouble(0.0);
  if (x.a.e == 0 && y.a.e == 0) {
    const double z = x.a.v * y.a.v;
    if (std::isnormal(z) && std::fma(x.a.v, y.a.v, -z) == 0) return BoundedDouble(z);
  }
  return BoundedDouble(x.a * y.a);
}

int sgn(const BoundedDouble& x) {
  if (std::fabs(x.a.v) > x.a.e) return x.a.v > 0 ? 1 : -1;
  if (x.a.v == 0 && x.a.e == 0) return 0;
  bounded_undecided() = true;
  return 0;
}

namespace {

// The quotient where its bound lies within 2^-40 of it and it is a normal double.
bool settled_quotient(const BoundedDouble& n, const BoundedDouble& d, double& out) {
  if (sgn(d) == 0) return false;
  // Exact operands: their quotient rounded once, 0 for an exact 0.
  if (n.a.v == 0 && n.a.e == 0) {
    out = 0.0;
    return true;
  }
  if (n.a.e == 0 && d.a.e == 0) {
    out = n.a.v / d.a.v;
    return out == 0 || std::isnormal(out);
  }
  const Approx q = n.a / d.a;
  if (!std::isnormal(q.v) || !(q.e <= 0x1p-40 * std::fabs(q.v))) return false;
  out = q.v;
  return true;
}

}  // namespace

bool nearest_quotient(const BoundedDouble& n, const BoundedDouble& d, double& out, bool* too_large) {
  if (too_large) *too_large = false;
  return settled_quotient(n, d, out);
}

bool nearest_scaled_quotient(const BoundedDouble& n, const BoundedDouble& d, int e, double& out) {
  if (!settled_quotient(n, d, out)) return false;
  out = std::ldexp(out, e);
  return out == 0 || std::isnormal(out);
}

bool root_of_quotient(const BoundedDouble& n, const BoundedDouble& d, double& out, bool* too_large) {
  *too_large = false;
  if (n.a.v == 0 && n.a.e == 0 && sgn(d) != 0) {
    out = 0.0;
    return true;
  }
  const Approx r = sqrt(n.a / d.a);
  if (!std::isnormal(r.v) || !(r.e <= 0x1p-40 * r.v)) return false;
  out = r.v;
  return true;
}

}  // namespace ov
