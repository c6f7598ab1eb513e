// The comparisons and quotients of Bounded values (see bounded.h).
#include "geometry/internal/bounded.h"

#include <cmath>

namespace ov {

bool& bounded_undecided() {
  thread_local bool undecided = false;
  return undecided;
}

int sgn(const Bounded& x) {
  if (std::fabs(x.a.v) > x.a.e) return x.a.v > 0 ? 1 : -1;
  if (x.a.v == 0 && x.a.e == 0) return 0;
  bounded_undecided() = true;
  return 0;
}

namespace {

// The quotient where its bound lies within 2^-40 of it and it is a normal double.
bool settled_quotient(const Bounded& n, const Bounded& d, double& out) {
  const Approx q = n.a / d.a;
  if (q.v == 0 && q.e == 0) {
    out = 0.0;
    return true;
  }
  if (!std::isnormal(q.v) || !(q.e <= 0x1p-40 * std::fabs(q.v))) return false;
  out = q.v;
  return true;
}

}  // namespace

bool nearest_quotient(const Bounded& n, const Bounded& d, double& out, bool* too_large) {
  if (too_large) *too_large = false;
  return settled_quotient(n, d, out);
}

bool nearest_scaled_quotient(const Bounded& n, const Bounded& d, int e, double& out) {
  if (!settled_quotient(n, d, out)) return false;
  out = std::ldexp(out, e);
  return out == 0 || std::isnormal(out);
}

}  // namespace ov
