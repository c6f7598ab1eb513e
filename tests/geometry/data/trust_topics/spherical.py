# Spherical geometry: arcs, bearings and triangles on a sphere, against their exact values
# (unit vectors from 85-digit sines and cosines of the typed degrees; angles by atan2).
from decimal import localcontext
from fractions import Fraction as Fr

import numeric_trust as nt
from exact_tools import D, CTX, PI, cos_sin, cross, datan2, degrees, dot, norm, unit_latlon

Cap, Expect = nt.Cap, nt.Expect
onum, mk_text, osnap = nt.onum, nt.mk_text, nt.osnap

LIMITS = {'lat': 90, 'lon': 360}


def coordinate(R, band, kind):
    """A latitude or longitude in degrees (m, k) within its range."""
    while True:
        m, k = onum(R, lo=-3, hi=3 if kind == 'lon' else 2)
        if band == 'extreme' and R.random() < 0.5:
            k += R.randint(-300, 0)
        if abs(Fr(mk_text((m, k)))) <= LIMITS[kind]:
            return (m, k)


def near(R, v, lo, hi, kind):
    """A coordinate of about 20 significant bits 10^lo..10^hi degrees from v, in range."""
    while True:
        w = osnap(Fr(v) + Fr(R.choice((-1, 1)) * 10 ** R.uniform(lo, hi)), 40)
        if abs(Fr(w)) <= LIMITS[kind]:
            return w


def radius(R, band):
    m, k = onum(R, signed=False)
    if band == 'extreme':
        k += R.randint(-300, 300)
    elif band == 'offset':
        k += R.randint(3, 9)
    return mk_text((m, k))


def central_angle(u, v):
    """The angle between unit vectors u and v, in radians."""
    return datan2(norm(cross(u, v)), dot(u, v))


class GreatCircleDistance(Cap):
    key = 'great_circle_distance'
    schema = [(n, 'num') for n in ('lat1', 'lon1', 'lat2', 'lon2', 'radius')]

    def gen(self, R, band):
        if band == 'offset':
            # two points 1e-6..1e-2 degrees apart (or that far from antipodal) on a large sphere
            lat1, lon1 = (osnap(Fr(R.uniform(-89, 89)), 30), osnap(Fr(R.uniform(-180, 180)), 30))
            out = {'lat1': lat1, 'lon1': lon1, 'lat2': near(R, lat1, -6, -2, 'lat'),
                   'lon2': near(R, lon1, -6, -2, 'lon')}
            if R.random() < 0.3:
                out['lat2'] = mk_text(nt.sig_grid(-Fr(out['lat2']), 12))
                out['lon2'] = osnap(Fr(out['lon2']) + (180 if Fr(out['lon2']) < 0 else -180), 30)
        else:
            out = {n: mk_text(coordinate(R, band, n[:3])) for n in ('lat1', 'lon1', 'lat2', 'lon2')}
        if band != 'ordinary' or R.random() < 0.7:
            out['radius'] = radius(R, band)
        return out, {}

    def ref(self, X, meta):
        if any(abs(X[n]) > LIMITS[n[:3]] for n in ('lat1', 'lon1', 'lat2', 'lon2')):
            return Expect(valid=False)
        r = X.get('radius', Fr(6371))
        if r <= 0:
            return Expect(valid=False)
        th = central_angle(unit_latlon(X['lat1'], X['lon1']), unit_latlon(X['lat2'], X['lon2']))
        with localcontext(CTX):
            return Expect([('central_angle', 'num', degrees(th), 0), ('distance', 'num', th * D(r), 0)], 180)


class InitialBearing(Cap):
    key = 'initial_bearing'
    schema = [(n, 'num') for n in ('lat1', 'lon1', 'lat2', 'lon2')]

    def gen(self, R, band):
        if band == 'offset':
            lat1, lon1 = (osnap(Fr(R.uniform(-89, 89)), 30), osnap(Fr(R.uniform(-180, 180)), 30))
            return {'lat1': lat1, 'lon1': lon1, 'lat2': near(R, lat1, -6, -2, 'lat'),
                    'lon2': near(R, lon1, -6, -2, 'lon')}, {}
        return {n: mk_text(coordinate(R, band, n[:3])) for n in ('lat1', 'lon1', 'lat2', 'lon2')}, {}

    def ref(self, X, meta):
        f1, l1, f2, l2 = (X[n] for n in ('lat1', 'lon1', 'lat2', 'lon2'))
        if abs(f1) >= 90 or abs(f2) > 90 or abs(l1) > 360 or abs(l2) > 360:
            return Expect(valid=False)
        u, v = unit_latlon(f1, l1), unit_latlon(f2, l2)
        th = central_angle(u, v)
        # the procedure refuses points that (nearly) coincide or are antipodal
        if th < D('1e-9') or th > PI - D('1e-6'):
            return Expect(valid=False)
        c1, s1 = cos_sin(f1)
        c2, s2 = cos_sin(f2)
        cd, sd = cos_sin(l2 - l1)
        with localcontext(CTX):
            b = degrees(datan2(sd * c2, c1 * s2 - s1 * c2 * cd)) % 360
        if b < D('1e-6') or b > 360 - D('1e-6'):
            return Expect(valid=False)  # north: 0 and 360 are the same direction
        return Expect([('bearing', 'num', b, 360)], 360)


class SphericalTriangleArea(Cap):
    key = 'spherical_triangle_area'
    schema = [('points', 'pts2'), ('radius', 'num')]

    def gen(self, R, band):
        if band == 'offset':
            # a small triangle, sides 1e-4..1e-1 degrees
            lat, lon = osnap(Fr(R.uniform(-80, 80)), 30), osnap(Fr(R.uniform(-180, 180)), 30)
            pts = [(lat, lon)] + [(near(R, lat, -4, -1, 'lat'), near(R, lon, -4, -1, 'lon')) for _ in range(2)]
        else:
            pts = [(coordinate(R, band, 'lat'), coordinate(R, band, 'lon')) for _ in range(3)]
        out = {'points': nt.pts_text(pts)}
        if band != 'ordinary' or R.random() < 0.7:
            out['radius'] = radius(R, band)
        return out, {}

    def ref(self, X, meta):
        P = X['points']
        if len(P) != 3 or any(abs(f) > 90 or abs(l) > 360 for f, l in P):
            return Expect(valid=False)
        r = X.get('radius', Fr(1))
        if r <= 0:
            return Expect(valid=False)
        A, B, C = (unit_latlon(f, l) for f, l in P)
        with localcontext(CTX):
            num = abs(dot(A, cross(B, C)))
            # the procedure refuses vertices (nearly) on one great circle
            if num < D('1e-9'):
                return Expect(valid=False)
            E = 2 * datan2(num, 1 + dot(A, B) + dot(B, C) + dot(A, C))
            return Expect([('excess', 'num', degrees(E), 0), ('area', 'num', E * D(r) * D(r), 0)], 180)


CAPS = [GreatCircleDistance(), InitialBearing(), SphericalTriangleArea()]
