# Solid coordinate geometry: planes, lines and point sets in space, against their exact
# answers (fractions for points and the plane's coefficients, 85-digit decimals for roots
# and angles).
from decimal import localcontext
from fractions import Fraction as Fr

import numeric_trust as nt
from exact_tools import D, CTX, PointSetCap, datan2, degrees

Cap, Expect = nt.Cap, nt.Expect
onum, mk_text, scaled, osnap, ofine = nt.onum, nt.mk_text, nt.scaled, nt.osnap, nt.ofine
sub3, cross3, dot3, dsqrt, absmax = nt.sub3, nt.cross3, nt.dot3, nt.dsqrt, nt.absmax


class AngleBetweenPlanes(Cap):
    key = 'angle_between_planes'
    names = ('a1', 'b1', 'c1', 'a2', 'b2', 'c2')
    schema = [(n, 'num') for n in names]

    def base(self, R):
        v = {n: onum(R) for n in self.names}
        u = R.random()
        if u < 0.2:
            # parallel (u < 0.1) or perpendicular normals, exactly
            km, kk = onum(R, maxd=3, lo=-1, hi=1)
            n1 = [onum(R, maxd=4) for _ in range(3)]
            if u < 0.1:
                n2 = [(m * km, k + kk) for m, k in n1]
            else:
                n2 = [(-n1[1][0] * km, n1[1][1] + kk), (n1[0][0] * km, n1[0][1] + kk), (0, 0)]
            v.update(zip(self.names, n1 + n2))
        return v

    def gen(self, R, band):
        if band == 'offset':
            # normals of about 20 significant bits that nearly agree: a small angle
            n1 = [Fr(ofine(R, -10, 10)) for _ in range(3)]
            n2 = [osnap(c * (1 + Fr(R.uniform(-1e-6, 1e-6)))) for c in n1]
            return dict(zip(self.names, [osnap(c) for c in n1] + n2)), {}
        v = self.base(R)
        if band == 'extreme':
            f1, f2 = R.randint(-300, 300), R.randint(-300, 300)
            v = {k: scaled(x, f1 if k.endswith('1') else f2) for k, x in v.items()}
        return {k: mk_text(x) for k, x in v.items()}, {}

    def ref(self, X, meta):
        n1 = tuple(X[k] for k in self.names[:3])
        n2 = tuple(X[k] for k in self.names[3:])
        if not any(n1) or not any(n2):
            return Expect(valid=False)
        m = cross3(n1, n2)
        ang = degrees(datan2(dsqrt(dot3(m, m)), abs(dot3(n1, n2))))
        return Expect([('angle', 'num', ang, Fr(90))], Fr(90))


class LinePlaneIntersection(Cap):
    key = 'line_plane_intersection'
    names = ('x0', 'y0', 'z0', 'dx', 'dy', 'dz', 'a', 'b', 'c', 'd')
    schema = [(n, 'num') for n in names]

    def gen(self, R, band):
        if band == 'offset':
            T = nt.offset_origin(R, 3)
            P = [osnap(T[i] + Fr(R.uniform(0, 10))) for i in range(3)]
            Q = [T[i] + Fr(R.uniform(0, 10)) for i in range(3)]
            n = [ofine(R, -10, 10) for _ in range(3)]
            v = [ofine(R, -10, 10) for _ in range(3)]
            d = osnap(-sum(Fr(a) * q for a, q in zip(n, Q)))
            return dict(zip(self.names, P + v + n + [d])), {}
        v = {k: onum(R) for k in self.names}
        if band == 'extreme':
            e, f, g = (R.randint(-300, 300) for _ in range(3))
            sc = dict.fromkeys(('x0', 'y0', 'z0'), e)
            sc.update(dict.fromkeys(('dx', 'dy', 'dz'), f))
            sc.update(dict.fromkeys(('a', 'b', 'c'), g))
            sc['d'] = e + g
            v = {k: scaled(x, sc[k]) for k, x in v.items()}
        return {k: mk_text(x) for k, x in v.items()}, {}

    def ref(self, X, meta):
        P = tuple(X[k] for k in ('x0', 'y0', 'z0'))
        v = tuple(X[k] for k in ('dx', 'dy', 'dz'))
        n = tuple(X[k] for k in ('a', 'b', 'c'))
        den = dot3(n, v)
        if not any(v) or not any(n) or den == 0:
            return Expect(valid=False)
        t = -(dot3(n, P) + X['d']) / den
        Y = tuple(p + t * c for p, c in zip(P, v))
        size = max(absmax(*P), absmax(*Y))
        # t carries the point's rounding divided by the direction's length
        return Expect([('x', 'num', Y[0], size), ('y', 'num', Y[1], size), ('z', 'num', Y[2], size),
                       ('t', 'num', t, size / absmax(*v))], size)


class PlaneThroughPoints(PointSetCap):
    key = 'plane_through_points'

    def ref_points(self, P):
        A, B, C = P
        n = cross3(sub3(B, A), sub3(C, A))
        if not any(n):
            return Expect(valid=False)
        if next(c for c in n if c != 0) < 0:
            n = tuple(-c for c in n)
        with localcontext(CTX):
            L = dsqrt(dot3(n, n))
            abc = [D(c) / L for c in n]
            d = -D(dot3(n, A)) / L
        size = absmax(*(c for p in P for c in p))
        return Expect([('a', 'num', abc[0], 1), ('b', 'num', abc[1], 1), ('c', 'num', abc[2], 1),
                       ('d', 'num', d, size)], size)


class SphereFourPoints(PointSetCap):
    key = 'sphere_four_points'
    count = 4

    def ref_points(self, P):
        O = P[0]
        A = [sub3(p, O) for p in P[1:]]
        b = [dot3(a, a) / 2 for a in A]
        det = dot3(A[0], cross3(A[1], A[2]))
        if det == 0:
            return Expect(valid=False)
        # the centre c relative to the first point solves A c = b (Cramer's rule on A's columns)
        cols = list(zip(*A))
        c = []
        for j in range(3):
            M = [list(cols[0]), list(cols[1]), list(cols[2])]
            M[j] = b
            c.append(dot3(M[0], cross3(M[1], M[2])) / det)
        centre = tuple(o + x for o, x in zip(O, c))
        size = nt.extent(P)
        return Expect([('cx', 'num', centre[0], size), ('cy', 'num', centre[1], size),
                       ('cz', 'num', centre[2], size), ('radius', 'num', dsqrt(dot3(c, c)), 0)], size)


class TetrahedronMeasures(PointSetCap):
    key = 'tetrahedron_measures'
    count = 4

    def ref_points(self, P):
        e = [sub3(p, P[0]) for p in P[1:]]
        vol = abs(dot3(e[0], cross3(e[1], e[2]))) / 6
        if vol == 0:
            return Expect(valid=False)
        with localcontext(CTX):
            area = D(0)
            for i, j, k in ((0, 1, 2), (0, 1, 3), (0, 2, 3), (1, 2, 3)):
                m = cross3(sub3(P[j], P[i]), sub3(P[k], P[i]))
                area += dsqrt(dot3(m, m)) / 2
        return Expect([('volume', 'num', vol, 0), ('surface_area', 'num', area, 0)], nt.extent(P))


CAPS = [AngleBetweenPlanes(), LinePlaneIntersection(), PlaneThroughPoints(), nt.PointPlaneDistance(),
        nt.SkewLinesDistance(), SphereFourPoints(), TetrahedronMeasures(), nt.TriangleArea3D()]
