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

Ball ldexp(const Ball& x, long e) {
  Ball out = x;
  for (Rational* q : {&out.mid, &out.rad}) {
    if (e > 0) mpq_mul_2exp(q->get_mpq_t(), q->get_mpq_t(), static_cast<mp_bitcnt_t>(e));
    if (e < 0) mpq_div_2exp(q->get_mpq_t(), q->get_mpq_t(), static_cast<mp_bitcnt_t>(-e));
  }
  return out;
}

int sgn(const Ball& x) {
  if (sgn(x.rad) == 0 || abs(x.mid) > x.rad) return sgn(x.mid);
  undecided();
  return 0;
}

Rational settled(const Ball& x) {
  if (sgn(x.rad) == 0) return x.mid;
  Rational limit = abs(x.mid);
  mpq_div_2exp(limit.get_mpq_t(), limit.get_mpq_t(), 80);
  if (!(x.rad <= limit)) undecided();
  return x.mid;
}

Rational settled_at(const Ball& x, long e) {
  if (sgn(x.rad) == 0) return x.mid;
  Rational limit(1);
  if (e - 80 >= 0) mpq_mul_2exp(limit.get_mpq_t(), limit.get_mpq_t(), static_cast<mp_bitcnt_t>(e - 80));
  else mpq_div_2exp(limit.get_mpq_t(), limit.get_mpq_t(), static_cast<mp_bitcnt_t>(80 - e));
  if (!(x.rad <= limit)) undecided();
  return x.mid;
}

}  // namespace ov
