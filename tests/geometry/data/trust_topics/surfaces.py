# Surfaces: curvatures of a ring torus and of the quadric graph z = A x^2 + B x y + C y^2 +
# D x + E y + F, against their exact values (fractions; cosines and roots as 85-digit decimals).
from decimal import localcontext
from fractions import Fraction as Fr

import numeric_trust as nt
from exact_tools import D, CTX, cos_sin, ring_torus

Cap, Expect = nt.Cap, nt.Expect
onum, mk_text, scaled, osnap = nt.onum, nt.mk_text, nt.scaled, nt.osnap


class TorusCurvature(Cap):
    key = 'torus_curvature'
    schema = [('major', 'num'), ('minor', 'num'), ('v', 'num')]

    def gen(self, R, band):
        if band == 'offset':
            # the tube nearly as wide as the ring: R - r of 1..10 against 1e3..1e12
            out = nt.measure_inputs(R, band, ('major', 'minor'), near_equal=True)
            out['v'] = osnap(180 + Fr(R.uniform(-1, 1)), 30)
        else:
            out = nt.measure_inputs(R, band, ('major', 'minor'), common_only=True)
            u = R.random()
            out['v'] = mk_text((90 * R.randint(-4, 4), 0) if u < 0.15 else onum(R))
        return ring_torus(out), {}

    def ref(self, X, meta):
        a, b = X['major'], X['minor']
        if min(a, b) <= 0 or b >= a:
            return Expect(valid=False)
        c, _ = cos_sin(X['v'])
        with localcontext(CTX):
            k1 = 1 / D(b)
            k2 = c / (D(a) + D(b) * c)
            # k2 vanishes at v = 90; its scale there is 1 / major
            return Expect([('gaussian', 'num', k1 * k2, 1 / (a * b)), ('mean', 'num', (k1 + k2) / 2, 1 / b),
                           ('k1', 'num', k1, 0), ('k2', 'num', k2, 1 / a)], a)


class SurfaceCurvature(Cap):
    key = 'surface_curvature'
    names = ('A', 'B', 'C', 'D', 'E', 'x0', 'y0')
    schema = [(n, 'num') for n in names] + [('F', 'num')]

    def gen(self, R, band):
        v = {n: onum(R) for n in self.names}
        if R.random() < 0.3:
            v['F'] = onum(R)
        if R.random() < 0.1:
            v['B'] = (0, 0)  # an umbilic or a saddle on the axes
        if band == 'offset':
            # the point far out on a gentle slope: p and q nearly cancel to 1..10
            out = {n: mk_text(x) for n, x in v.items()}
            T = nt.offset_origin(R, 2)
            out['x0'], out['y0'] = str(T[0]), str(T[1])
            A, B, C = Fr(out['A']), Fr(out['B']), Fr(out['C'])
            out['D'] = osnap(-(2 * A * T[0] + B * T[1]) + Fr(R.uniform(-10, 10)))
            out['E'] = osnap(-(B * T[0] + 2 * C * T[1]) + Fr(R.uniform(-10, 10)))
            return out, {}
        if band == 'extreme':
            # z = f(x, y) seen at the scale 10^e: A, B, C by 10^-e, x0, y0, F by 10^e
            e = R.randint(-300, 300)
            sc = {'A': -e, 'B': -e, 'C': -e, 'D': 0, 'E': 0, 'x0': e, 'y0': e, 'F': e}
            v = {n: scaled(x, sc[n]) for n, x in v.items()}
        return {n: mk_text(x) for n, x in v.items()}, {}

    def ref(self, X, meta):
        A, B, C, Dc, E, x0, y0 = (X[n] for n in self.names)
        p = 2 * A * x0 + B * y0 + Dc
        q = B * x0 + 2 * C * y0 + E
        r, s, t = 2 * A, B, 2 * C
        W = 1 + p * p + q * q
        K = (r * t - s * s) / (W * W)
        with localcontext(CTX):
            w32 = D(W) * D(W).sqrt()
            H = D((1 + q * q) * r - 2 * p * q * s + (1 + p * p) * t) / (2 * w32)
            # the floors: the size of the terms that cancel in each numerator
            fK = max(abs(r * t), s * s) / (W * W)
            fH = D(max(abs((1 + q * q) * r), abs(2 * p * q * s), abs((1 + p * p) * t))) / (2 * w32)
        return Expect([('gaussian', 'num', K, fK), ('mean', 'num', H, fH)], 1, nums=[K, H])


CAPS = [TorusCurvature(), SurfaceCurvature()]
