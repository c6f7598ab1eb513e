# Plane figures: requests and exact references for the differential table (gen_trust_cases.py).
# Lengths as numeric_trust draws them (ordinary; offset: lengths 1e3..1e12 with a small part
# that meet lengths 1..10, or that nearly cancel; extreme: scaled by powers of ten); angles of
# sectors and segments across their whole range, tiny ones in the extreme band. References in
# fractions, or 85-digit decimals for pi, roots, sines and cosines.
from fractions import Fraction as Fr

import numeric_trust as nt
from exact_tools import one_minus_cos, radians, sin_cos_rad, x_minus_sin

D, PI = nt.D, nt.PI


def lengths(R, band, names, near_equal=False):
    return nt.measure_inputs(R, band, names, near_equal=near_equal)


class TriangleAreaBaseHeight(nt.Cap):
    key = 'triangle_area_base_height'
    schema = [('base', 'num'), ('height', 'num')]

    def gen(self, R, band):
        return lengths(R, band, ('base', 'height')), {}

    def ref(self, X, meta):
        b, h = X['base'], X['height']
        if min(b, h) <= 0:
            return nt.Expect(valid=False)
        return nt.Expect([('area', 'num', b * h / 2, 0)], max(b, h))


class AnnulusArea(nt.Cap):
    key = 'annulus_area'
    schema = [('outer', 'num'), ('inner', 'num')]

    def gen(self, R, band):
        v = lengths(R, band, ('outer', 'inner'), near_equal=True)
        if Fr(v['outer']) == Fr(v['inner']):
            raise nt.Retry('equal radii')
        if Fr(v['outer']) < Fr(v['inner']):
            v = {'outer': v['inner'], 'inner': v['outer']}
        return v, {}

    def ref(self, X, meta):
        o, i = X['outer'], X['inner']
        if i <= 0 or o <= i:
            return nt.Expect(valid=False)
        with nt.localcontext(nt.CTX):
            area = PI * D(o * o - i * i)
        return nt.Expect([('area', 'num', area, 0)], o)


class CircleMeasures(nt.Cap):
    key = 'circle_measures'
    schema = [('radius', 'num')]

    def gen(self, R, band):
        return lengths(R, band, ('radius',)), {}

    def ref(self, X, meta):
        r = X['radius']
        if r <= 0:
            return nt.Expect(valid=False)
        with nt.localcontext(nt.CTX):
            return nt.Expect([('area', 'num', PI * D(r * r), 0), ('circumference', 'num', 2 * PI * D(r), 0),
                              ('diameter', 'num', 2 * r, 0)], r)


def central_angle(R, band, top):
    """Degrees in (0, top]: ordinary; near the ends of the range (offset); 10^-e (extreme)."""
    if band == 'offset':
        small = nt.ofine(R, 0.001, 1)
        return small if R.random() < 0.5 else nt.osnap(top - Fr(small))
    if band == 'extreme' and R.random() < 0.5:
        return nt.mk_text(nt.scaled(nt.onum(R, signed=False, lo=-3, hi=2), -R.randint(0, 290)))
    for _ in range(100):
        a = nt.onum(R, signed=False, lo=-3, hi=3)
        if 0 < Fr(nt.mk_text(a)) <= top:
            return nt.mk_text(a)
    raise nt.Retry('angle')


class SectorMeasures(nt.Cap):
    key = 'sector_measures'
    schema = [('radius', 'num'), ('angle', 'num')]

    def gen(self, R, band):
        v = lengths(R, band, ('radius',))
        v['angle'] = central_angle(R, band, 360)
        return v, {}

    def ref(self, X, meta):
        r, a = X['radius'], X['angle']
        if r <= 0 or not 0 < a <= 360:
            return nt.Expect(valid=False)
        t = radians(a)
        half, _ = sin_cos_rad(radians(a / 2)) if a <= 180 else sin_cos_rad(radians((360 - a) / 2))
        with nt.localcontext(nt.CTX):
            rd = D(r)
            return nt.Expect([('arc_length', 'num', rd * t, 0), ('sector_area', 'num', rd * rd * t / 2, 0),
                              ('chord', 'num', 2 * rd * half, 0)], r)


class CircularSegment(nt.Cap):
    key = 'circular_segment'
    schema = [('radius', 'num'), ('angle', 'num')]

    def gen(self, R, band):
        v = lengths(R, band, ('radius',))
        v['angle'] = central_angle(R, band, 360)
        return v, {}

    def ref(self, X, meta):
        r, a = X['radius'], X['angle']
        if r <= 0 or not 0 < a < 360:
            return nt.Expect(valid=False)
        t = radians(a)
        half, _ = sin_cos_rad(radians(a / 2)) if a <= 180 else sin_cos_rad(radians((360 - a) / 2))
        with nt.localcontext(nt.CTX):
            rd = D(r)
            area = rd * rd * x_minus_sin(t) / 2
            height = rd * one_minus_cos(t / 2)
            return nt.Expect([('area', 'num', area, 0), ('chord', 'num', 2 * rd * half, 0),
                              ('height', 'num', height, 0), ('arc_length', 'num', rd * t, 0)], r)


TRIPLES = [(3, 4, 5), (5, 12, 13), (8, 15, 17), (7, 24, 25), (20, 21, 29)]


def triangle_sides(R, band):
    """Three sides as (m, k) or texts: scalene, isosceles, equilateral or right ones; in the
    offset band lengths 1e3..1e12 with small parts, or two that nearly reach the third."""
    u = R.random()
    if band == 'offset':
        T = Fr(round(10 ** R.uniform(3, 12)))
        if u < 0.5:
            a, b = T + Fr(R.uniform(1, 10)), T + Fr(R.uniform(1, 10))
            c = T + Fr(R.uniform(1, 10)) if R.random() < 0.7 else a
        else:  # a + b barely above c
            a = T + Fr(R.uniform(1, 10))
            b = Fr(nt.ofine(R, 1, 10))
            c = a + b - Fr(nt.ofine(R, 0.001, 1))
        s = [nt.osnap(x) for x in (a, b, c)]
        R.shuffle(s)
        return s
    if u < 0.2:
        p, q, h = R.choice(TRIPLES)
        m, k = nt.onum(R, signed=False, maxd=3, lo=-2, hi=1)
        s = [(p * m, k), (q * m, k), (h * m, k)]
    elif u < 0.3:
        s = [nt.onum(R, signed=False)] * 3
    elif u < 0.5:
        x, y = nt.onum(R, signed=False), nt.onum(R, signed=False)
        s = [x, x, y]
    else:
        s = [nt.onum(R, signed=False) for _ in range(3)]
    R.shuffle(s)
    if band == 'extreme':
        e = R.randint(-300, 300)
        s = [nt.scaled(x, e) for x in s]
    return [nt.mk_text(x) for x in s]


def valid_triangle(a, b, c):
    x = sorted((a, b, c))
    return x[0] > 0 and x[0] + x[1] > x[2]


class TriangleClassify(nt.Cap):
    key = 'triangle_classify'
    schema = [('a', 'num'), ('b', 'num'), ('c', 'num')]

    def gen(self, R, band):
        return dict(zip(('a', 'b', 'c'), triangle_sides(R, band))), {}

    def ref(self, X, meta):
        a, b, c = X['a'], X['b'], X['c']
        if not valid_triangle(a, b, c):
            return nt.Expect(valid=False)
        x = sorted((a, b, c))
        sides = 'equilateral' if x[0] == x[2] else ('isosceles' if x[0] == x[1] or x[1] == x[2] else 'scalene')
        d = x[0] ** 2 + x[1] ** 2 - x[2] ** 2
        angles = 'right' if d == 0 else ('acute' if d > 0 else 'obtuse')
        return nt.Expect([('by_sides', 'text', sides, 0), ('by_angles', 'text', angles, 0)], x[2])


class TriangleCevians(nt.Cap):
    key = 'triangle_cevians'
    schema = [('a', 'num'), ('b', 'num'), ('c', 'num')]

    def gen(self, R, band):
        return dict(zip(('a', 'b', 'c'), triangle_sides(R, band))), {}

    def ref(self, X, meta):
        a, b, c = X['a'], X['b'], X['c']
        if not valid_triangle(a, b, c):
            return nt.Expect(valid=False)
        # 16 K^2 exactly (Heron), each factor positive
        k16 = (a + b + c) * (-a + b + c) * (a - b + c) * (a + b - c)
        twoK = nt.dsqrt(k16) / 2
        outs = []
        for name, x, y, z in (('a', a, b, c), ('b', b, a, c), ('c', c, a, b)):
            outs.append(('median_' + name, 'num', nt.dsqrt(2 * y * y + 2 * z * z - x * x) / 2, 0))
        for name, x in (('a', a), ('b', b), ('c', c)):
            outs.append(('altitude_' + name, 'num', twoK / D(x), 0))
        for name, x, y, z in (('a', a, b, c), ('b', b, a, c), ('c', c, a, b)):
            outs.append(('bisector_' + name, 'num', nt.dsqrt(y * z * ((y + z) ** 2 - x * x)) / D(y + z), 0))
        return nt.Expect(outs, max(a, b, c))


class RhombusMeasures(nt.Cap):
    key = 'rhombus_measures'
    schema = [('d1', 'num'), ('d2', 'num')]

    def gen(self, R, band):
        return lengths(R, band, ('d1', 'd2')), {}

    def ref(self, X, meta):
        p, q = X['d1'], X['d2']
        if min(p, q) <= 0:
            return nt.Expect(valid=False)
        side = nt.dsqrt(p * p + q * q) / 2
        return nt.Expect([('area', 'num', p * q / 2, 0), ('side', 'num', side, 0), ('perimeter', 'num', 4 * side, 0)],
                         max(p, q))


class TrapezoidMeasures(nt.Cap):
    key = 'trapezoid_measures'
    schema = [('a', 'num'), ('b', 'num'), ('height', 'num')]

    def gen(self, R, band):
        return lengths(R, band, ('a', 'b', 'height')), {}

    def ref(self, X, meta):
        a, b, h = X['a'], X['b'], X['height']
        if min(a, b, h) <= 0:
            return nt.Expect(valid=False)
        return nt.Expect([('area', 'num', (a + b) * h / 2, 0), ('midsegment', 'num', (a + b) / 2, 0)], max(a, b, h))


CAPS = [TriangleAreaBaseHeight(), AnnulusArea(), CircleMeasures(), SectorMeasures(), CircularSegment(),
        TriangleClassify(), TriangleCevians(), nt.RectangleMeasures(), RhombusMeasures(), TrapezoidMeasures()]
