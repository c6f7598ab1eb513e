# Drawing of plane figures for the topic modules: a figure is drawn in a unit frame (floats,
# |x| up to about 2) and placed in one of the three bands as exact decimal texts, so that every
# input of a request is a text whose exact value the references use.
import math

import numeric_trust as nt
from fractions import Fraction as Fr


class Placement:
    """Where a band puts a unit figure: ordinary (size 10^-1.5..10^2.5 near the origin, on a
    decimal grid of 3..7 digits of the size), offset (size 1..5 at 1e3..1e12 from the origin,
    exact doubles), extreme (the ordinary placement scaled by 10^e, e in -300..300)."""

    def __init__(self, R, band):
        self.band = band
        if band == 'offset':
            self.T = nt.offset_origin(R, 2)
            self.rho = R.uniform(1, 5)
        else:
            self.rho = 10 ** R.uniform(-1.5, 2.5)
            self.centre = (self.rho * R.uniform(-2, 2), self.rho * R.uniform(-2, 2))
            self.k = math.floor(math.log10(self.rho)) - R.randint(3, 7) + 1
            self.e = R.randint(-300, 300) if band == 'extreme' else 0

    def coord(self, u, axis):
        """Text of the unit-frame coordinate u on axis 0 (x) or 1 (y)."""
        if self.band == 'offset':
            return nt.osnap(self.T[axis] + Fr(self.rho * u))
        return nt.mk_text(nt.scaled(nt.ongrid(self.centre[axis] + self.rho * u, self.k), self.e))

    def point(self, p):
        return (self.coord(p[0], 0), self.coord(p[1], 1))

    def length(self, u):
        """Text of a positive length u of the unit frame (never 0)."""
        if self.band == 'offset':
            t = nt.osnap(Fr(self.rho * u))
            if Fr(t) == 0:
                raise nt.Retry('length')
            return t
        m, k = nt.ongrid(self.rho * u, self.k)
        if m == 0:
            raise nt.Retry('length')
        return nt.mk_text(nt.scaled((m, k), self.e))


def unit_points(R, n, spread=1.0):
    return [(R.uniform(-spread, spread), R.uniform(-spread, spread)) for _ in range(n)]


def exact_points(texts):
    return [(Fr(x), Fr(y)) for x, y in texts]


def hull(P):
    """Strictly convex hull, counter-clockwise from the least point (x, then y); exact."""
    S = sorted(set(P))
    if len(S) < 3:
        return S

    def half(pts):
        h = []
        for p in pts:
            while len(h) >= 2 and nt.cross2(h[-2], h[-1], p) <= 0:
                h.pop()
            h.append(p)
        return h
    lower, upper = half(S), half(S[::-1])
    return lower[:-1] + upper[:-1]


def shoelace(P):
    return nt.shoelace2(P) / 2


def d2(p, q):
    return (p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2


def one_order(pts, size):
    """The order of two points that the engine's sort key (round(x, 9), round(y, 9)) gives
    for every shown value within the tolerance, or None where the rounding could decide
    either way. One point, or none, has its one order."""
    if len(pts) < 2 or nt.fr(pts[0][0]) == nt.fr(pts[1][0]) and nt.fr(pts[0][1]) == nt.fr(pts[1][1]):
        return list(pts)
    ex = nt.Expect([], size)
    ex.meta = (2, pts, size)
    right = []
    for order in (list(pts), list(pts[::-1])):
        shown = {'count': 2, 'x1': order[0][0], 'y1': order[0][1], 'x2': order[1][0], 'y2': order[1][1]}
        if nt.cc_compare(shown, ex)[0]:
            right.append(order)
    return right[0] if len(right) == 1 else None


def refusal(text):
    """The Expect of a request that must be refused with a message containing text."""
    ex = nt.Expect(valid=False)
    ex.refused = text
    return ex


def exact_text(v):
    """The exact decimal text of a Fraction whose denominator divides a power of ten."""
    v = Fr(v)
    k = 0
    while v.denominator != 1:
        v *= 10
        k -= 1
        if k < -400:
            raise nt.Retry('not a decimal')
    return nt.dtext(v.numerator, k)


def points_text(texts):
    return ', '.join('%s %s' % p for p in texts)


def datan2_deg(y, x):
    """atan2(y, x) in degrees for exact y >= 0 and any exact x (not both 0)."""
    y, x = Fr(y), Fr(x)
    if x >= 0:
        r = nt.datan2_pos(y, x)
    else:
        r = nt.PI - nt.datan2_pos(y, -x)
    return r * 180 / nt.PI
