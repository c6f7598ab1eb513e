// The arithmetic and comparisons of Ball values (see ball.h).
#include "geometry/internal/ball.h"

#include "geometry/internal/helpers.h"

namespace ov {

bool& ball_undecided() {
  thread_local bool undecided = false;
  return undecided;
}

namespace {

// A decision or an output the bound leaves open: the answer may not rest on it.
void undecided() {
  ball_undecided() = true;
  note_root_undecided();
}

}  // namespace

Ball operator+(const Ball& x, const Ball& y) {
  if (sgn(x.rad) == 0 && sgn(y.rad) == 0) return Ball(x.mid + y.mid);
  return Ball(x.mid + y.mid, x.rad + y.rad);
}

Ball operator-(const Ball& x, const Ball& y) {
  if (sgn(x.rad) == 0 && sgn(y.rad) == 0) return Ball(x.mid - y.mid);
  return Ball(x.mid - y.mid, x.rad + y.rad);
}

// xy - ab = a (y - b) + b (x - a) + (x - a)(y - b).
Ball operator*(const Ball& x, const Ball& y) {
  if (sgn(x.rad) == 0 && sgn(y.rad) == 0) return Ball(x.mid * y.mid);
  return Ball(x.mid * y.mid, abs(x.mid) * y.rad + abs(y.mid) * x.rad + x.rad * y.rad);
}

// |x / y - a / b| <= (|x - a| + |a / b| |y - b|) / |y|, and |y| >= |b| - rad.
Ball operator/(const Ball& x, const Ball& y) {
  if (sgn(y.rad) == 0) {
    const Rational q = x.mid / y.mid;
    return sgn(x.rad) == 0 ? Ball(q) : Ball(q, x.rad / abs(y.mid));
  }
  const Rational low = abs(y.mid) - y.rad;
  if (sgn(low) <= 0) {
    undecided();
    return sgn(y.mid) == 0 ? Ball(0) : Ball(x.mid / y.mid);
  }
  const Rational q = x.mid / y.mid;
  return Ball(q, (x.rad + abs(q) * y.rad) / low);
}

// Within rad of |mid| whatever the sign: no decision.
Ball abs(const Ball& x) { return Ball(abs(x.mid), x.rad); }

Ball ldexp(const Ball& x, long e) { return Ball(rational_ldexp(x.mid, e), rational_ldexp(x.rad, e)); }

int sgn(const Ball& x) {
  if (sgn(x.rad) == 0 || abs(x.mid) > x.rad) return sgn(x.mid);
  undecided();
  return 0;
}

Rational settled(const Ball& x) {
  if (sgn(x.rad) == 0) return x.mid;
  if (!(x.rad <= rational_ldexp(abs(x.mid), -80))) undecided();
  return x.mid;
}

Rational settled_at(const Ball& x, long e) {
  if (sgn(x.rad) == 0) return x.mid;
  if (!(x.rad <= rational_ldexp(Rational(1), e - 80))) undecided();
  return x.mid;
}

}  // namespace ov
