# Solids: measures of the round and flat solids, each against its closed form worked
# exactly (fractions; pi, roots and tangents as 85-digit decimals).
from decimal import localcontext
from fractions import Fraction as Fr

import numeric_trust as nt
from exact_tools import D, CTX, PI, cos_sin, ring_torus

Cap, Expect, Retry = nt.Cap, nt.Expect, nt.Retry
measure_inputs, osnap, ofine, dsqrt = nt.measure_inputs, nt.osnap, nt.ofine, nt.dsqrt


def measures(pairs, size):
    """Expect of measures: every output judged relative to its own size."""
    return Expect([(name, 'num', v, 0) for name, v in pairs], size)


class SphereMeasures(Cap):
    key = 'sphere_measures'
    schema = [('radius', 'num')]

    def gen(self, R, band):
        return measure_inputs(R, band, ('radius',)), {}

    def ref(self, X, meta):
        r = X['radius']
        if r <= 0:
            return Expect(valid=False)
        with localcontext(CTX):
            return measures([('volume', 4 * PI * D(r ** 3) / 3), ('surface_area', 4 * PI * D(r * r))], r)


class CylinderMeasures(Cap):
    key = 'cylinder_measures'
    schema = [('radius', 'num'), ('height', 'num')]

    def gen(self, R, band):
        return measure_inputs(R, band, ('radius', 'height')), {}

    def ref(self, X, meta):
        r, h = X['radius'], X['height']
        if min(r, h) <= 0:
            return Expect(valid=False)
        with localcontext(CTX):
            return measures([('volume', PI * D(r * r * h)), ('lateral_area', 2 * PI * D(r * h)),
                             ('total_area', 2 * PI * D(r * (r + h)))], max(r, h))


class FrustumMeasures(Cap):
    key = 'frustum_measures'
    schema = [('r1', 'num'), ('r2', 'num'), ('height', 'num')]

    def gen(self, R, band):
        if band == 'offset' and R.random() < 0.5:
            # radii that nearly cancel in the slant
            out = measure_inputs(R, band, ('r1', 'r2'), near_equal=True)
            out['height'] = ofine(R, 1, 10)
            return out, {}
        return measure_inputs(R, band, ('r1', 'r2', 'height')), {}

    def ref(self, X, meta):
        a, b, h = X['r1'], X['r2'], X['height']
        if min(a, b, h) <= 0:
            return Expect(valid=False)
        with localcontext(CTX):
            s = dsqrt(h * h + (a - b) ** 2)
            return measures([('volume', PI * D(h * (a * a + a * b + b * b)) / 3), ('slant_height', s),
                             ('lateral_area', PI * D(a + b) * s),
                             ('total_area', PI * (D(a + b) * s + D(a * a + b * b)))], max(a, b, h))


class RegularPrism(Cap):
    key = 'regular_prism'
    schema = [('n', 'num'), ('side', 'num'), ('height', 'num')]

    def gen(self, R, band):
        out = measure_inputs(R, band, ('side', 'height'))
        out['n'] = str(R.choice((3, 4, 5, 6, 8, 12, R.randint(3, 200))))
        return out, {}

    def ref(self, X, meta):
        n, s, h = X['n'], X['side'], X['height']
        if min(s, h) <= 0 or n.denominator != 1 or not 3 <= n <= 200:
            return Expect(valid=False)
        c, si = cos_sin(Fr(180) / n)
        with localcontext(CTX):
            base = D(n * s * s) * c / (4 * si)
            lat = D(n * s * h)
            return measures([('volume', base * D(h)), ('lateral_area', lat), ('total_area', lat + 2 * base),
                             ('base_area', base)], max(s, h))

    def input_numbers(self, X):
        return [X['side'], X['height']]


class PyramidMeasures(Cap):
    key = 'pyramid_measures'
    schema = [('length', 'num'), ('width', 'num'), ('height', 'num')]

    def gen(self, R, band):
        return measure_inputs(R, band, ('length', 'width', 'height')), {}

    def ref(self, X, meta):
        l, w, h = X['length'], X['width'], X['height']
        if min(l, w, h) <= 0:
            return Expect(valid=False)
        with localcontext(CTX):
            lat = D(l) * dsqrt(h * h + w * w / 4) + D(w) * dsqrt(h * h + l * l / 4)
            return measures([('volume', l * w * h / 3), ('lateral_area', lat), ('total_area', lat + D(l * w))],
                            max(l, w, h))


class SphericalCap(Cap):
    key = 'spherical_cap'
    schema = [('radius', 'num'), ('height', 'num')]

    def gen(self, R, band):
        if band == 'offset' and R.random() < 0.5:
            # a cap of nearly the whole sphere: its base circle from 2R - h of size 1..10
            r = Fr(round(10 ** R.uniform(3, 12))) + Fr(R.uniform(1, 10))
            rt = osnap(r)
            return {'radius': rt, 'height': osnap(2 * Fr(rt) - Fr(ofine(R, 1, 10)))}, {}
        out = measure_inputs(R, band, ('radius', 'height'))
        if Fr(out['height']) > 2 * Fr(out['radius']):
            raise Retry('cap height')
        return out, {}

    def ref(self, X, meta):
        r, h = X['radius'], X['height']
        if min(r, h) <= 0 or h > 2 * r:
            return Expect(valid=False)
        with localcontext(CTX):
            return measures([('volume', PI * D(h * h * (3 * r - h)) / 3), ('cap_area', 2 * PI * D(r * h)),
                             ('base_radius', dsqrt(h * (2 * r - h)))], max(r, h))


class TorusMeasures(Cap):
    key = 'torus_measures'
    schema = [('major', 'num'), ('minor', 'num')]

    def gen(self, R, band):
        if band == 'offset' and R.random() < 0.5:
            out = measure_inputs(R, band, ('major', 'minor'), near_equal=True)
        else:
            out = measure_inputs(R, band, ('major', 'minor'), common_only=(band == 'extreme'))
        return ring_torus(out), {}

    def ref(self, X, meta):
        a, b = X['major'], X['minor']
        if min(a, b) <= 0 or b >= a:
            return Expect(valid=False)
        with localcontext(CTX):
            return measures([('volume', 2 * PI * PI * D(a * b * b)), ('surface_area', 4 * PI * PI * D(a * b))], a)


CAPS = [nt.CuboidMeasures(), nt.ConeMeasures(), CylinderMeasures(), FrustumMeasures(), RegularPrism(),
        PyramidMeasures(), SphereMeasures(), SphericalCap(), nt.SpheroidMeasures(), TorusMeasures()]
