// The number type of the exact routes on written values that no fraction holds: an input typed as
// a square root ("√1.0001") is a fraction within 2^-328 of the root (root_near) with that bound,
// every other written value a fraction with the bound 0. The arithmetic is the fractions' on the
// centres and carries the bounds exactly, so a value worked out from decimals and fractions alone
// is the very fraction the exact route gave, and one from roots lies within its bound of the
// value written.
//
// A comparison decides where the bound settles it; any other is a decision that turns on more
// digits of the root than the route holds: it notes the root (root_met), so that `run` refuses
// the answer, and gives an arbitrary answer. An output is taken where its bound lies far below
// the twelve digits shown (settled), so that a root written where a decimal of 17 digits would
// be gives that decimal's answer rather than a refusal.
#pragma once

#ifndef OV_INSIDE_GEOMETRY
#error "geometry/internal/ is the geometry layer's own: include the layer's public headers"
#endif

#include "base/rational.h"

namespace ov {

struct Ball {
  Rational mid;
  Rational rad;  // |value - mid| <= rad; 0 for a value known exactly

  Ball() = default;
  Ball(const Rational& q) : mid(q) {}  // NOLINT: exact values and constants mix with balls
  Ball(long n) : mid(n) {}             // NOLINT
  Ball(int n) : mid(n) {}              // NOLINT
  Ball(Rational m, Rational r) : mid(std::move(m)), rad(std::move(r)) {}
};

Ball operator+(const Ball& x, const Ball& y);
Ball operator-(const Ball& x, const Ball& y);
Ball operator*(const Ball& x, const Ball& y);
// x / y; y must not be an exact 0 (as for fractions). A divisor whose bound holds 0 is
// undecided.
Ball operator/(const Ball& x, const Ball& y);
inline Ball operator-(const Ball& x) { return Ball(-x.mid, x.rad); }
inline Ball& operator+=(Ball& x, const Ball& y) { return x = x + y; }
inline Ball& operator-=(Ball& x, const Ball& y) { return x = x - y; }
inline Ball& operator*=(Ball& x, const Ball& y) { return x = x * y; }
Ball abs(const Ball& x);
// x times 2^e, exactly.
Ball ldexp(const Ball& x, long e);

// The sign where the bound settles it; 0 only for an exact 0.
int sgn(const Ball& x);
inline bool operator==(const Ball& x, const Ball& y) { return sgn(x - y) == 0; }
inline bool operator!=(const Ball& x, const Ball& y) { return sgn(x - y) != 0; }
inline bool operator<(const Ball& x, const Ball& y) { return sgn(y - x) > 0; }
inline bool operator>(const Ball& x, const Ball& y) { return sgn(x - y) > 0; }
inline bool operator<=(const Ball& x, const Ball& y) { return sgn(y - x) >= 0; }
inline bool operator>=(const Ball& x, const Ball& y) { return sgn(x - y) >= 0; }

// The fraction an output is worked from: the value itself where it is exact, else the centre,
// which lies within 2^-80 of the value, relatively (a root's bound leaves 250 bits for what
// the route cancels); an output the bound does not settle so is undecided.
Rational settled(const Ball& x);
// The same for an output worked at the scale 2^e of its figure (a slope beside the steepest
// one, or beside 1): the bound lies within 2^(e - 80), however near 0 the value itself lies.
Rational settled_at(const Ball& x, long e);

// Whether a comparison or an output was left undecided since the last reset. Per thread.
bool& ball_undecided();

}  // namespace ov
