# Coordinate geometry: the capabilities of the differential table trust_coordinate_cases.txt
# (see gen_trust_cases.py for the interface and the bands).
import math

import numeric_trust as nt
from drawing import Placement, datan2_deg, exact_points, one_order, points_text, refusal, unit_points
from fractions import Fraction as Fr


class CircleCircle(nt.CircleCircle):
    def gen(self, R, band):
        try:
            return super().gen(R, band)
        except TypeError:   # the checker's offset draw of tangent circles can ask randint for a fraction
            raise nt.Retry('draw')

    def table_outs(self, ex):
        count, pts, size = ex.meta
        return points_outs(pts, size, count)


class Triangle(nt.Cap):
    """A capability of three points (and `query` a point beside them, px and py)."""
    schema = [('points', 'pts2')]
    query = False

    def gen(self, R, band):
        pl = Placement(R, band)
        tri = [pl.point(p) for p in unit_points(R, 3)]
        inp = {'points': points_text(tri)}
        if self.query:
            q = R.choice(tri) if R.random() < 0.1 else pl.point(unit_points(R, 1)[0])
            inp['px'], inp['py'] = q
        return inp, {}

    def ref(self, X, meta):
        P = X['points']
        if len(P) != 3 or nt.cross2(*P) == 0:
            return nt.Expect(valid=False)
        return self.measure(*P, X)


class BarycentricCoordinates(Triangle):
    key = 'barycentric_coordinates'
    schema = [('px', 'num'), ('py', 'num'), ('points', 'pts2')]
    query = True

    def measure(self, A, B, C, X):
        T = (A, B, C)
        P = (X['px'], X['py'])
        k = nt.cross2(A, B, C)
        # Weights are pure numbers summing to 1: judged against 1 where they are small.
        return nt.Expect([('l1', 'num', nt.cross2(P, B, C) / k, 1), ('l2', 'num', nt.cross2(A, P, C) / k, 1),
                          ('l3', 'num', nt.cross2(A, B, P) / k, 1)], nt.extent(T))


class TriangleOrthocenter(Triangle):
    key = 'triangle_orthocenter'

    def measure(self, A, B, C, X):
        T = (A, B, C)
        # H - A is perpendicular to BC and H - B to CA: two linear equations in H.
        a1, b1 = C[0] - B[0], C[1] - B[1]
        a2, b2 = A[0] - C[0], A[1] - C[1]
        c1, c2 = a1 * A[0] + b1 * A[1], a2 * B[0] + b2 * B[1]
        det = a1 * b2 - a2 * b1
        hx, hy = (c1 * b2 - c2 * b1) / det, (a1 * c2 - a2 * c1) / det
        size = nt.extent(T)
        return nt.Expect([('hx', 'num', hx, size), ('hy', 'num', hy, size)], size)


class TriangleCoordinates(Triangle):
    key = 'triangle_coordinates'

    def measure(self, A, B, C, X):
        T = (A, B, C)
        k = abs(nt.cross2(A, B, C))

        def angle(o, p, q):
            return datan2_deg(k, (p[0] - o[0]) * (q[0] - o[0]) + (p[1] - o[1]) * (q[1] - o[1]))
        with nt.localcontext(nt.CTX):
            per = nt.dist(B, C) + nt.dist(A, C) + nt.dist(A, B)
        size = nt.extent(T)
        return nt.Expect([('area', 'num', k / 2, 0), ('perimeter', 'num', per, 0),
                          ('gx', 'num', (A[0] + B[0] + C[0]) / 3, size), ('gy', 'num', (A[1] + B[1] + C[1]) / 3, size),
                          ('angle_A', 'num', angle(A, B, C), 0), ('angle_B', 'num', angle(B, A, C), 0),
                          ('angle_C', 'num', angle(C, A, B), 0)], size)


class PolylineLength(nt.Cap):
    key = 'polyline_length'
    schema = [('points', 'pts2')]

    def gen(self, R, band):
        pl = Placement(R, band)
        pts = [pl.point(p) for p in unit_points(R, R.randint(2, 10))]
        if R.random() < 0.15:
            i = R.randrange(len(pts))
            pts.insert(i, pts[i])
        return {'points': points_text(pts)}, {}

    def ref(self, X, meta):
        P = X['points']
        if len(P) < 2:
            return nt.Expect(valid=False)
        with nt.localcontext(nt.CTX):
            length = sum(nt.dist(P[i], P[i + 1]) for i in range(len(P) - 1))
        return nt.Expect([('length', 'num', length, 0), ('segments', 'int', len(P) - 1, 0)], nt.extent(P))


def points_outs(pts, size, count=None):
    """The outputs of up to two points in the engine's order, or None where it is not decided."""
    order = one_order(pts, size)
    if order is None:
        return None
    outs = [] if count is None else [('count', 'int', count, 0)]
    for i in (0, 1):
        if i < len(order):
            outs += [('x%d' % (i + 1), 'num', order[i][0], size), ('y%d' % (i + 1), 'num', order[i][1], size)]
        else:
            outs += [('x%d' % (i + 1), 'null', None, 0), ('y%d' % (i + 1), 'null', None, 0)]
    return outs


class CircleLineIntersection(nt.Cap):
    key = 'circle_line_intersection'
    names = ('cx', 'cy', 'r', 'a', 'b', 'c')
    schema = [(n, 'num') for n in names]

    def gen(self, R, band):
        pl = Placement(R, band)
        ru = R.uniform(0.2, 1)
        (u, v), = unit_points(R, 1)
        centre, r = pl.point((u, v)), pl.length(ru)
        # a line through a point at up to 1.5 radii from the centre, across the direction t
        t = R.uniform(0, 2 * math.pi)
        s = R.uniform(-1.5, 1.5) * ru
        q = exact_points([pl.point((u + s * math.cos(t), v + s * math.sin(t)))])[0]
        if band == 'offset':
            a, b = nt.ofine(R, -10, 10), nt.ofine(R, -10, 10)
            c = nt.osnap(-(Fr(a) * q[0] + Fr(b) * q[1]))
        else:
            f = R.randint(-300, 300) if band == 'extreme' else 0
            cs = [nt.sig_grid(w * 10 ** R.uniform(-2, 2), R.randint(1, 6))
                  for w in (math.cos(t), math.sin(t))]
            if any(m == 0 for m, _ in cs):
                raise nt.Retry('axis')
            cm = nt.sig_grid(-(Fr(nt.mk_text(cs[0])) * q[0] + Fr(nt.mk_text(cs[1])) * q[1]), R.randint(4, 8))
            a, b, c = (nt.mk_text(nt.scaled(w, f)) for w in (cs[0], cs[1], cm))
        return dict(zip(self.names, centre + (r, a, b, c))), {}

    def ref(self, X, meta):
        cx, cy, r, a, b, c = (X[n] for n in self.names)
        if r <= 0 or (a == 0 and b == 0):
            return nt.Expect(valid=False)
        n2 = a * a + b * b
        s = a * cx + b * cy + c
        disc = r * r * n2 - s * s
        foot = (cx - a * s / n2, cy - b * s / n2)
        if disc < 0:
            pts = []
        elif disc == 0:
            pts = [foot]
        else:
            with nt.localcontext(nt.CTX):
                h = nt.dsqrt(disc) / nt.D(n2)
                pts = [(nt.D(foot[0]) - h * nt.D(b), nt.D(foot[1]) + h * nt.D(a)),
                       (nt.D(foot[0]) + h * nt.D(b), nt.D(foot[1]) - h * nt.D(a))]
        size = max(r, nt.extent([(cx, cy), foot]))
        ex = nt.Expect([], size, compare=lambda shown, e: (False, ''), nums=[v for p in pts for v in p])
        ex.meta = (len(pts), pts, size)
        return ex

    def table_outs(self, ex):
        count, pts, size = ex.meta
        return points_outs(pts, size, count)


class TangentFromPoint(nt.Cap):
    key = 'tangent_from_point'
    names = ('cx', 'cy', 'r', 'px', 'py')
    schema = [(n, 'num') for n in names]

    def gen(self, R, band):
        pl = Placement(R, band)
        ru = R.uniform(0.2, 1)
        (u, v), = unit_points(R, 1)
        t = R.uniform(0, 2 * math.pi)
        s = ru * (R.uniform(0.5, 0.95) if R.random() < 0.05 else R.uniform(1.05, 3))
        p = pl.point((u + s * math.cos(t), v + s * math.sin(t)))
        return dict(zip(self.names, pl.point((u, v)) + (pl.length(ru),) + p)), {}

    def ref(self, X, meta):
        cx, cy, r, px, py = (X[n] for n in self.names)
        if r <= 0:
            return nt.Expect(valid=False)
        ux, uy = px - cx, py - cy
        dd = ux * ux + uy * uy
        gap = dd - r * r
        if gap < 0:
            return refusal('inside the circle')
        size = max(r, nt.extent([(cx, cy), (px, py)]))
        if gap == 0:
            pts, length = [(px, py), (px, py)], Fr(0)
        else:
            with nt.localcontext(nt.CTX):
                length = nt.dsqrt(gap)
                k, h = nt.D(r * r / dd), nt.D(r) * length / nt.D(dd)
                pts = [(nt.D(cx) + k * nt.D(ux) - h * nt.D(uy), nt.D(cy) + k * nt.D(uy) + h * nt.D(ux)),
                       (nt.D(cx) + k * nt.D(ux) + h * nt.D(uy), nt.D(cy) + k * nt.D(uy) - h * nt.D(ux))]
        ex = nt.Expect([], size, compare=lambda shown, e: (False, ''), nums=[length] + [v for p in pts for v in p])
        ex.meta = (length, pts, size)
        return ex

    def table_outs(self, ex):
        length, pts, size = ex.meta
        outs = points_outs(pts, size)
        return outs and [('length', 'num', length, 0)] + outs


CAPS = [nt.LineIntersection(), nt.AngleBetweenLines(), nt.TriangleCircumcircle(), nt.TriangleIncircle(),
        CircleCircle(), BarycentricCoordinates(), CircleLineIntersection(), PolylineLength(), TriangleOrthocenter(),
        TangentFromPoint(), TriangleCoordinates()]
