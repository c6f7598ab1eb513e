# Solid geometry: solid angles of a cone and of a triangle seen from the origin, against
# their exact values (85-digit decimals for the angles and roots).
from decimal import localcontext
from fractions import Fraction as Fr

import numeric_trust as nt
from exact_tools import D, CTX, PI, PointSetCap, cos_sin, datan2, norm

Cap, Expect = nt.Cap, nt.Expect
onum, mk_text, osnap = nt.onum, nt.mk_text, nt.osnap
cross3, dot3 = nt.cross3, nt.dot3


class SolidAngleCone(Cap):
    key = 'solid_angle_cone'
    schema = [('half_angle', 'num')]

    def gen(self, R, band):
        if band == 'offset':
            # just short of the whole sphere: 1 - cos(a) meets 2
            return {'half_angle': osnap(180 - Fr(R.uniform(1e-6, 1e-2)), 40)}, {}
        m, k = onum(R, signed=False, lo=-3, hi=3)
        if band == 'extreme':
            k += R.randint(-150, 0)
        return {'half_angle': mk_text((m, k))}, {}

    def ref(self, X, meta):
        a = X['half_angle']
        if not 0 < a <= 180:
            return Expect(valid=False)
        _, s = cos_sin(a / 2)
        with localcontext(CTX):
            frac = s * s
            return Expect([('solid_angle', 'num', 4 * PI * frac, 0), ('fraction_of_sphere', 'num', frac, 0)], 1)


class SolidAngleTriangle(PointSetCap):
    key = 'solid_angle_triangle'
    # left out until mended: far from the observer the triple product cancels and a wrong
    # angle passes the check
    unmended = ('offset',)

    def ref_points(self, P):
        if any(not any(p) for p in P):
            return Expect(valid=False)
        a, b, c = P
        num = abs(dot3(a, cross3(b, c)))
        if num == 0:
            return Expect(valid=False)
        with localcontext(CTX):
            la, lb, lc = (norm(p) for p in P)
            den = la * lb * lc + D(dot3(a, b)) * lc + D(dot3(a, c)) * lb + D(dot3(b, c)) * la
            om = 2 * datan2(num, den)
        return Expect([('solid_angle', 'num', om, 0)], 1)


CAPS = [SolidAngleCone(), SolidAngleTriangle()]
