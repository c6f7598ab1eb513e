# Computational geometry: the capabilities of the differential table trust_computational_cases.txt
# (see gen_trust_cases.py for the interface and the bands). References are exact: fractions on
# the typed decimals, square roots at the checker's decimal precision.
import itertools
import os
import sys

import numeric_trust as nt
from drawing import (Placement, d2, exact_points, exact_text, hull, points_text, refusal, shoelace,
                     unit_points)
from fractions import Fraction as Fr

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from gen_computational_cases import clip_convex  # noqa: E402


class NearestNeighbor(nt.NearestNeighbor):
    def table_outs(self, ex):
        """The one right index (first of equal points), or None where distances tie."""
        P, q, size = ex.meta
        right = [k for k in range(len(P))
                 if nt.nearest_compare({'index': k + 1, 'distance': nt.dist(P[k], q),
                                        'nx': P[k][0], 'ny': P[k][1]}, ex)[0]]
        if len(right) != 1:
            return None
        k = right[0]
        return [('index', 'int', k + 1, 0), ('distance', 'num', nt.dist(P[k], q), 0),
                ('nx', 'num', P[k][0], size), ('ny', 'num', P[k][1], size)]


class PointSet(nt.Cap):
    """A capability of one point list: `lo`..`hi` points drawn in one placement, a point
    repeated with probability `repeat`."""
    schema = [('points', 'pts2')]
    lo, hi, repeat = 2, 12, 0.0

    def draw(self, R, band):
        pl = Placement(R, band)
        pts = [pl.point(p) for p in unit_points(R, R.randint(self.lo, self.hi))]
        if R.random() < self.repeat:
            pts.insert(R.randrange(len(pts) + 1), R.choice(pts))
        return pl, pts

    def gen(self, R, band):
        return {'points': points_text(self.draw(R, band)[1])}, {}


class PairDistance(PointSet):
    """The least (closest_pair) or greatest (farthest_pair) distance of two listed points."""
    repeat = 0.15

    def __init__(self, key, pick, most):
        self.key, self.pick, self.most = key, pick, most

    def ref(self, X, meta):
        P = X['points']
        if not 2 <= len(P) <= self.most:
            return nt.Expect(valid=False)
        m = self.pick(d2(p, q) for p, q in itertools.combinations(P, 2))
        return nt.Expect([('distance', 'num', nt.dsqrt(m), 0)], nt.extent(P))


class ConvexHull(PointSet):
    key = 'convex_hull'
    refuses_beyond = True
    lo, repeat = 3, 0.15

    def ref(self, X, meta):
        P = X['points']
        if not 3 <= len(P) <= 5000:
            return nt.Expect(valid=False)
        H = hull(P)
        if len(H) < 3:
            return refusal('collinear')
        n = len(H)
        with nt.localcontext(nt.CTX):
            per = sum(nt.dist(H[i], H[(i + 1) % n]) for i in range(n))
        size = nt.extent(P)
        return nt.Expect([('hull', 'pts', H, size), ('n_vertices', 'int', n, 0),
                          ('area', 'num', shoelace(H), 0), ('perimeter', 'num', per, 0)], size)


class MinAreaRectangle(PointSet):
    key = 'min_area_rectangle'
    refuses_beyond = True
    lo = 3

    def ref(self, X, meta):
        P = X['points']
        H = hull(P)
        if len(H) < 3:
            return nt.Expect(valid=False)
        n = len(H)
        found = []   # (area, width^2, length^2) of the rectangle on each hull edge
        for i in range(n):
            o, b = H[i], H[(i + 1) % n]
            e = (b[0] - o[0], b[1] - o[1])
            L2 = e[0] ** 2 + e[1] ** 2
            us = [(p[0] - o[0]) * e[0] + (p[1] - o[1]) * e[1] for p in H]
            vs = [(p[1] - o[1]) * e[0] - (p[0] - o[0]) * e[1] for p in H]
            a2, b2 = (max(us) - min(us)) ** 2 / L2, (max(vs) - min(vs)) ** 2 / L2
            found.append(((max(us) - min(us)) * (max(vs) - min(vs)) / L2, min(a2, b2), max(a2, b2)))
        best = min(found)
        # Sides of another orientation whose area ties within the tolerance could be shown.
        tie = Fr(1, 10 ** 7)
        if any(f[0] <= best[0] * (1 + tie) and abs(f[1] - best[1]) > tie * best[2] for f in found):
            return nt.Expect(valid=False)
        return nt.Expect([('area', 'num', best[0], 0), ('width', 'num', nt.dsqrt(best[1]), 0),
                          ('length', 'num', nt.dsqrt(best[2]), 0)], nt.extent(P))


def circumcentre(a, b, c):
    """Centre of the circle through three exact points, or None when they are collinear."""
    d = 2 * nt.cross2(a, b, c)
    if d == 0:
        return None
    ax, ay = b[0] - a[0], b[1] - a[1]
    bx, by = c[0] - a[0], c[1] - a[1]
    s, t = ax * ax + ay * ay, bx * bx + by * by
    return (a[0] + (by * s - ay * t) / d, a[1] + (ax * t - bx * s) / d)


class MinEnclosingCircle(PointSet):
    key = 'min_enclosing_circle'
    lo, hi, repeat = 1, 10, 0.1
    bands = ('ordinary', 'offset', 'extreme')

    def ref(self, X, meta):
        P = X['points']
        if not 1 <= len(P) <= 2000:
            return nt.Expect(valid=False)
        S = sorted(set(P))
        cands = [(p, Fr(0)) for p in S[:1]] if len(S) == 1 else []
        for p, q in itertools.combinations(S, 2):
            cands.append((((p[0] + q[0]) / 2, (p[1] + q[1]) / 2), d2(p, q) / 4))
        for a, b, c in itertools.combinations(S, 3):
            o = circumcentre(a, b, c)
            if o is not None:
                cands.append((o, d2(o, a)))
        # The smallest circle of pairs and triples that holds every point is the enclosing one.
        o, r2 = min((c for c in cands if all(d2(c[0], p) <= c[1] for p in S)), key=lambda c: c[1])
        size = nt.extent(P)
        return nt.Expect([('cx', 'num', o[0], size), ('cy', 'num', o[1], size),
                          ('radius', 'num', nt.dsqrt(r2), 0)], size)


class HausdorffDistance(nt.Cap):
    key = 'hausdorff_distance'
    schema = [('a', 'pts2'), ('b', 'pts2')]

    def gen(self, R, band):
        pl = Placement(R, band)
        a = [pl.point(p) for p in unit_points(R, R.randint(1, 8))]
        b = [pl.point(p) for p in unit_points(R, R.randint(1, 8))]
        return {'a': points_text(a), 'b': points_text(b)}, {}

    def ref(self, X, meta):
        A, B = X['a'], X['b']
        if not (1 <= len(A) <= 1000 and 1 <= len(B) <= 1000):
            return nt.Expect(valid=False)
        fa = max(min(d2(p, q) for q in B) for p in A)
        fb = max(min(d2(p, q) for q in A) for p in B)
        with nt.localcontext(nt.CTX):
            da, db = nt.dsqrt(fa), nt.dsqrt(fb)
        return nt.Expect([('distance', 'num', max(da, db), 0), ('from_a', 'num', da, 0),
                          ('from_b', 'num', db, 0)], nt.extent(A + B))


class PointSegmentDistance(nt.Cap):
    key = 'point_segment_distance'
    names = ('px', 'py', 'x1', 'y1', 'x2', 'y2')
    schema = [(n, 'num') for n in names]

    def gen(self, R, band):
        pl = Placement(R, band)
        P, A, B = (pl.point(p) for p in unit_points(R, 3))
        return dict(zip(self.names, P + A + B)), {}

    def ref(self, X, meta):
        P, A, B = ((X[x], X[y]) for x, y in (('px', 'py'), ('x1', 'y1'), ('x2', 'y2')))
        if A == B:
            return nt.Expect(valid=False)
        dx, dy = B[0] - A[0], B[1] - A[1]
        t = min(Fr(1), max(Fr(0), ((P[0] - A[0]) * dx + (P[1] - A[1]) * dy) / (dx * dx + dy * dy)))
        Q = (A[0] + t * dx, A[1] + t * dy)
        size = nt.extent([P, A, B])
        return nt.Expect([('distance', 'num', nt.dsqrt(d2(P, Q)), 0), ('qx', 'num', Q[0], size),
                          ('qy', 'num', Q[1], size)], size)


class SegmentIntersection(nt.Cap):
    key = 'segment_intersection'
    schema = [('points', 'pts2')]

    def gen(self, R, band):
        pl = Placement(R, band)
        A, B, C, D = (pl.point(p) for p in unit_points(R, 4))
        u = R.random()
        if u < 0.1:
            C = A     # the segments touch at an endpoint
        elif u < 0.2:
            # collinear: C = A and D = 2B - A overlap along AB (offset: D the nearest double)
            (ax, ay), (bx, by) = exact_points([A, B])
            C = A
            to_text = nt.osnap if band == 'offset' else exact_text
            D = (to_text(2 * bx - ax), to_text(2 * by - ay))
        return {'points': points_text([A, B, C, D])}, {}

    def ref(self, X, meta):
        P = X['points']
        if len(P) != 4 or P[0] == P[1] or P[2] == P[3]:
            return nt.Expect(valid=False)
        A, B, C, D = P
        size = nt.extent(P)
        if not nt.seg_intersect(A, B, C, D):
            return nt.Expect([('status', 'text', 'none', 0), ('x', 'null', None, 0), ('y', 'null', None, 0)], size)
        rx, ry, sx, sy = B[0] - A[0], B[1] - A[1], D[0] - C[0], D[1] - C[1]
        den = rx * sy - ry * sx
        if den != 0:
            t = ((C[0] - A[0]) * sy - (C[1] - A[1]) * sx) / den
        else:
            rr = rx * rx + ry * ry
            t0 = ((C[0] - A[0]) * rx + (C[1] - A[1]) * ry) / rr
            t1 = ((D[0] - A[0]) * rx + (D[1] - A[1]) * ry) / rr
            lo, hi = max(Fr(0), min(t0, t1)), min(Fr(1), max(t0, t1))
            if lo != hi:
                return nt.Expect([('status', 'text', 'overlap', 0), ('x', 'null', None, 0),
                                  ('y', 'null', None, 0)], size)
            t = lo
        return nt.Expect([('status', 'text', 'point', 0), ('x', 'num', A[0] + t * rx, size),
                          ('y', 'num', A[1] + t * ry, size)], size)


class ConvexPolygonIntersection(nt.Cap):
    key = 'convex_polygon_intersection'
    refuses_beyond = True
    schema = [('p', 'pts2'), ('q', 'pts2')]

    def polygon(self, R, pl, centre):
        texts = [pl.point((centre[0] + x, centre[1] + y)) for x, y in unit_points(R, R.randint(3, 8))]
        of = dict(zip(exact_points(texts), texts))
        H = hull(list(of))
        if len(H) < 3:
            raise nt.Retry('flat')
        k = R.randrange(len(H))
        H = H[k:] + H[:k]
        if R.random() < 0.5:
            H.reverse()
        return points_text([of[v] for v in H])

    def gen(self, R, band):
        pl = Placement(R, band)
        return {'p': self.polygon(R, pl, (0, 0)),
                'q': self.polygon(R, pl, (R.uniform(-1.5, 1.5), R.uniform(-1.5, 1.5)))}, {}

    def ref(self, X, meta):
        P, Q = X['p'], X['q']
        for V in (P, Q):
            if len(V) < 3 or sorted(hull(V)) != sorted(V) or len(set(V)) != len(V):
                return nt.Expect(valid=False)
        P, Q = (V if nt.shoelace2(V) > 0 else V[::-1] for V in (P, Q))
        C = clip_convex(Q, P)   # the reference rendering's clipping, here on exact fractions
        area = abs(shoelace(C)) if len(C) >= 3 else Fr(0)
        return nt.Expect([('area', 'num', area, 0)], nt.extent(P + Q) ** 2)


class DelaunayVoronoiCounts(PointSet):
    key = 'delaunay_voronoi_counts'
    lo, hi = 3, 12

    def gen(self, R, band):
        pl, pts = self.draw(R, band)
        u = R.random()
        if u < 0.1 and band != 'offset':
            # a point on the line of two others, beyond the second
            (ax, ay), (bx, by) = exact_points(pts[:2])
            pts.insert(R.randrange(len(pts) + 1), (exact_text(2 * bx - ax), exact_text(2 * by - ay)))
        elif u < 0.2:
            # the corners of an axis-parallel rectangle lie on one circle
            (x1, y1), (x2, y2) = pts[:2]
            pts[2:2] = [(x1, y2), (x2, y1)]
        elif u < 0.25:
            pts.insert(R.randrange(len(pts) + 1), R.choice(pts))
        return {'points': points_text(pts)}, {}

    def ref(self, X, meta):
        P = X['points']
        if not 3 <= len(P) <= 25:
            return nt.Expect(valid=False)
        if len(set(P)) != len(P):
            return refusal('a point is repeated')
        if any(nt.cross2(a, b, c) == 0 for a, b, c in itertools.combinations(P, 3)):
            return refusal('three points are collinear')
        for a, b, c, d in itertools.combinations(P, 4):
            m = [(p[0] - d[0], p[1] - d[1], d2(p, d)) for p in (a, b, c)]
            det = (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1])
                   - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
                   + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]))
            if det == 0:
                return refusal('four points are concyclic')
        n, h = len(P), len(hull(P))
        return nt.Expect([('triangles', 'int', 2 * n - 2 - h, 0), ('edges', 'int', 3 * n - 3 - h, 0),
                          ('hull_vertices', 'int', h, 0), ('voronoi_vertices', 'int', 2 * n - 2 - h, 0),
                          ('unbounded_cells', 'int', h, 0)], nt.extent(P))


class PointInPolygon(nt.Cap):
    key = 'point_in_polygon'
    schema = [('px', 'num'), ('py', 'num'), ('points', 'pts2')]

    def gen(self, R, band):
        pl = Placement(R, band)
        poly = [pl.point(p) for p in nt.star_floats(R, (0.0, 0.0), 1.0, R.randint(3, 12))]
        if not nt.polygon_valid(exact_points(poly)):
            raise nt.Retry('polygon')
        q = R.choice(poly) if R.random() < 0.15 else pl.point((R.uniform(-0.9, 0.9), R.uniform(-0.9, 0.9)))
        return {'px': q[0], 'py': q[1], 'points': points_text(poly)}, {}

    def ref(self, X, meta):
        P, q = X['points'], (X['px'], X['py'])
        if not nt.polygon_valid(P):
            return nt.Expect(valid=False)
        n = len(P)
        where = None
        wn = 0
        for k in range(n):
            a, b = P[k], P[(k + 1) % n]
            if (nt.cross2(a, b, q) == 0 and min(a[0], b[0]) <= q[0] <= max(a[0], b[0])
                    and min(a[1], b[1]) <= q[1] <= max(a[1], b[1])):
                where = 'boundary'
            c = nt.cross2(a, b, q)
            if a[1] <= q[1] < b[1] and c > 0:
                wn += 1
            elif b[1] <= q[1] < a[1] and c < 0:
                wn -= 1
        where = where or ('inside' if wn else 'outside')
        return nt.Expect([('location', 'text', where, 0)], nt.extent(P))


CAPS = [ConvexPolygonIntersection(), PairDistance('closest_pair', min, 2000), ConvexHull(), DelaunayVoronoiCounts(),
        PointSegmentDistance(), PairDistance('farthest_pair', max, 5000), HausdorffDistance(), SegmentIntersection(),
        MinAreaRectangle(), NearestNeighbor(), PointInPolygon(), MinEnclosingCircle()]
