# Polygons: requests and exact references for the differential table (gen_trust_cases.py).
# Area and centroid are the checker's own; the others are drawn from the same polygons (or
# lattice polygons, or side counts) and judged exactly: angles from atan2 in 85-digit decimals,
# convexity and lattice counts in integers, regular polygons by decimal sine and cosine.
from decimal import Decimal
from fractions import Fraction as Fr
from math import gcd

import numeric_trust as nt
from exact_tools import cos_sin, datan2, degrees

ANGLE_FLOOR = Fr(180)   # an angle is judged on the scale of a straight angle


def interior_angles(P):
    """Exact interior angles in degrees (orientation-corrected), in the vertices' order."""
    n = len(P)
    s = 1 if nt.shoelace2(P) > 0 else -1
    out = []
    for i in range(n):
        a, b, c = P[i - 1], P[i], P[(i + 1) % n]
        ux, uy, vx, vy = b[0] - a[0], b[1] - a[1], c[0] - b[0], c[1] - b[1]
        turn = degrees(datan2(s * (ux * vy - uy * vx), ux * vx + uy * vy))
        out.append(180 - turn)
    return out


class PolygonInteriorAngles(nt.Cap):
    key = 'polygon_interior_angles'
    schema = [('points', 'pts2')]

    def gen(self, R, band):
        pts = nt.polygon_points(R, band)
        return {'points': nt.pts_text(pts)}, {}

    def ref(self, X, meta):
        P = X['points']
        if not nt.polygon_valid(P):
            return nt.Expect(valid=False)
        angles = interior_angles(P)
        # A vertex within 1e-6 degrees of straight would make the reflex count hang on the
        # shown rounding: such draws are left out (exactly straight stays in).
        if any(a != 180 and abs(nt.fr(a) - 180) < Fr(1, 10 ** 6) for a in angles):
            return nt.Expect(valid=False)
        n = len(P)
        reflex = sum(1 for a in angles if nt.fr(a) > 180)
        return nt.Expect([('angles', 'nums', angles, ANGLE_FLOOR),
                          ('angle_sum', 'num', Fr((n - 2) * 180), 0),
                          ('reflex_vertices', 'int', reflex, 0)], ANGLE_FLOOR, nums=[])


class PolygonIsConvex(nt.Cap):
    key = 'polygon_is_convex'
    schema = [('points', 'pts2')]

    def gen(self, R, band):
        if R.random() < 0.4:
            # a convex polygon: its own hull, sometimes with a point on an edge
            for _ in range(50):
                pts = nt.polygon_points(R, band)
                P = [(Fr(nt.mk_text(x)), Fr(nt.mk_text(y))) for x, y in pts]
                hull = [pts[i] for i in hull_indices(P)]
                if len(hull) >= 3:
                    return {'points': nt.pts_text(hull)}, {}
            raise nt.Retry('hull')
        return {'points': nt.pts_text(nt.polygon_points(R, band))}, {}

    def ref(self, X, meta):
        P = X['points']
        if not nt.polygon_valid(P):
            return nt.Expect(valid=False)
        n = len(P)
        turns = {(nt.cross2(P[i - 1], P[i], P[(i + 1) % n]) > 0) - (nt.cross2(P[i - 1], P[i], P[(i + 1) % n]) < 0)
                 for i in range(n)}
        convex = not (1 in turns and -1 in turns)
        return nt.Expect([('convex', 'text', 'yes' if convex else 'no', 0)], nt.extent(P), nums=[])


def hull_indices(P):
    """Indices of the strict convex hull (monotone chain), counter-clockwise."""
    idx = sorted(range(len(P)), key=lambda i: P[i])
    if len(idx) < 3:
        return idx

    def half(seq):
        h = []
        for i in seq:
            while len(h) >= 2 and nt.cross2(P[h[-2]], P[h[-1]], P[i]) <= 0:
                h.pop()
            h.append(i)
        return h
    lower, upper = half(idx), half(idx[::-1])
    return lower[:-1] + upper[:-1]


def lattice_polygon(R, band):
    """A simple polygon with whole coordinates: near the origin, 1e3..1e12 from it, or scaled
    by 10^e where every coordinate stays a whole number that a double holds exactly."""
    n = R.randint(3, 9)
    if band == 'offset':
        T = nt.offset_origin(R, 2)
        rho = R.uniform(3, 10)
    else:
        rho = 10 ** R.uniform(0.5, 3)
        T = [Fr(round(rho * R.uniform(-2, 2))), Fr(round(rho * R.uniform(-2, 2)))]
    fl = nt.star_floats(R, (0.0, 0.0), rho, n)
    pts = [(T[0] + round(x), T[1] + round(y)) for x, y in fl]
    if band == 'extreme':
        e = R.randint(0, 22)
        pts = [(x * 10 ** e, y * 10 ** e) for x, y in pts]
        if any(Fr(float(c)) != c for p in pts for c in p):
            raise nt.Retry('inexact')
    P = [(Fr(x), Fr(y)) for x, y in pts]
    if not nt.polygon_valid(P):
        raise nt.Retry('polygon')
    return [(nt.dtext(int(x), 0), nt.dtext(int(y), 0)) for x, y in pts]


class PickLatticePoints(nt.Cap):
    key = 'pick_lattice_points'
    schema = [('points', 'pts2')]

    def gen(self, R, band):
        return {'points': nt.pts_text(lattice_polygon(R, band))}, {}

    def ref(self, X, meta):
        P = X['points']
        if not nt.polygon_valid(P) or any(c.denominator != 1 for p in P for c in p):
            return nt.Expect(valid=False)
        n = len(P)
        twice = abs(nt.shoelace2(P))
        boundary = sum(gcd(int(abs(P[(i + 1) % n][0] - P[i][0])), int(abs(P[(i + 1) % n][1] - P[i][1])))
                       for i in range(n))
        interior = (twice - boundary + 2) / 2
        return nt.Expect([('area', 'num', twice / 2, 0), ('boundary_points', 'int', boundary, 0),
                          ('interior_points', 'int', int(interior), 0)], nt.extent(P))


def count_text(R, band, lo, hi):
    """A side count: ordinary as written; offset near the top of its range; extreme written
    with a power of ten (7000e-3, 0.07e2)."""
    n = R.randint(hi - 25, hi) if band == 'offset' else R.randint(lo, hi)
    if band != 'extreme':
        return str(n)
    s = R.choice((-3, -2, -1, 1, 2, 3))
    if s > 0:
        return '%de-%d' % (n * 10 ** s, s)
    return '%se%d' % (format(Decimal(n).scaleb(s), 'f'), -s)


class RegularPolygonAngles(nt.Cap):
    key = 'regular_polygon_angles'
    schema = [('n', 'num')]

    def gen(self, R, band):
        return {'n': count_text(R, band, 3, 1000)}, {}

    def ref(self, X, meta):
        n = X['n']
        if n.denominator != 1 or not 3 <= n <= 1000:
            return nt.Expect(valid=False)
        return nt.Expect([('interior_angle', 'num', (n - 2) * 180 / n, 0), ('exterior_angle', 'num', 360 / n, 0),
                          ('interior_sum', 'num', (n - 2) * 180, 0), ('diagonals', 'int', int(n * (n - 3) / 2), 0)],
                         Fr(360))


class RegularPolygonMeasures(nt.Cap):
    key = 'regular_polygon_measures'
    schema = [('n', 'num'), ('side', 'num')]

    def gen(self, R, band):
        n = count_text(R, band, 3, 200)
        side = nt.measure_inputs(R, band, ('side',))['side']
        return {'n': n, 'side': side}, {}

    def ref(self, X, meta):
        n, s = X['n'], X['side']
        if n.denominator != 1 or not 3 <= n <= 200 or s <= 0:
            return nt.Expect(valid=False)
        co, si = cos_sin(Fr(180) / n)
        with nt.localcontext(nt.CTX):
            sd = nt.D(s)
            apothem = sd * co / (2 * si)
            circumradius = sd / (2 * si)
            area = nt.D(n) * sd * apothem / 2
        return nt.Expect([('area', 'num', area, 0), ('perimeter', 'num', n * s, 0), ('apothem', 'num', apothem, 0),
                          ('circumradius', 'num', circumradius, 0)], s)


CAPS = [nt.PolygonCentroid(), PolygonInteriorAngles(), PolygonIsConvex(), PickLatticePoints(),
        RegularPolygonAngles(), nt.PolygonArea(), RegularPolygonMeasures()]
