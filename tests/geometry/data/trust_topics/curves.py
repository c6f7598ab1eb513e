# Curves: requests and exact references for the differential table (gen_trust_cases.py).
# Parabola arcs by the closed form at 85+ digits (area hyperbolic sine from its logarithm or
# series), curvatures of polynomial graphs in fractions (a root and a 3/2 power in decimals),
# ellipse curvature and helix by decimal sine, cosine and pi.
from fractions import Fraction as Fr

import numeric_trust as nt
from exact_tools import asinh, cos_sin, pow_three_halves

D, PI = nt.D, nt.PI


def arc_primitive(u):
    """(u nt.dsqrt(1 + u^2) + asinh u) / 2 of an exact u."""
    with nt.localcontext(nt.CTX) as c:
        c.prec += 30
        return (D(u) * nt.dsqrt(1 + u * u) + asinh(u)) / 2


class ParabolaArcLength(nt.Cap):
    key = 'parabola_arc_length'
    schema = [('a', 'num'), ('b', 'num'), ('x0', 'num'), ('x1', 'num')]

    def gen(self, R, band):
        if band == 'offset':
            # an arc of width 1..10 that begins 1e3..1e6 from the origin, on a gentle parabola
            T = Fr(round(10 ** R.uniform(3, 6))) * R.choice((-1, 1))
            x0, x1 = T + Fr(R.uniform(0, 5)), T + Fr(R.uniform(5, 10))
            v = {'a': nt.mk_text(nt.onum(R, lo=-3, hi=0)), 'b': nt.mk_text(nt.onum(R)),
                 'x0': nt.osnap(x0), 'x1': nt.osnap(x1)}
            return v, {}
        v = {'a': nt.onum(R), 'b': nt.onum(R), 'x0': nt.onum(R), 'x1': nt.onum(R)}
        if R.random() < 0.1:
            v['a'] = (0, 0)
        if band == 'extreme':
            # y = a x^2 + b x scaled by s in both axes: a / s, b, x * s
            e = R.randint(-300, 300)
            v = {'a': nt.scaled(v['a'], -e), 'b': v['b'], 'x0': nt.scaled(v['x0'], e), 'x1': nt.scaled(v['x1'], e)}
        return {k: nt.mk_text(x) for k, x in v.items()}, {}

    def ref(self, X, meta):
        a, b, x0, x1 = X['a'], X['b'], X['x0'], X['x1']
        if x0 == x1:
            return nt.Expect(valid=False)
        if a == 0:
            length = nt.dsqrt(1 + b * b) * D(abs(x1 - x0))
        else:
            with nt.localcontext(nt.CTX) as c:
                c.prec += 30
                length = abs(arc_primitive(2 * a * x1 + b) - arc_primitive(2 * a * x0 + b)) / abs(D(2 * a))
        return nt.Expect([('length', 'num', length, 0)], abs(x1 - x0))


def poly_value(c, x):
    acc = Fr(0)
    for a in c:
        acc = acc * x + a
    return acc


def derivative(c):
    n = len(c) - 1
    return [a * (n - i) for i, a in enumerate(c[:-1])] or [Fr(0)]


class CurvatureOfGraph(nt.Cap):
    key = 'curvature_of_graph'
    schema = [('coefficients', 'vec'), ('x0', 'num')]

    def parse(self, inputs, conv):
        return {'coefficients': [conv(t) for t in inputs['coefficients'].replace(',', ' ').split()],
                'x0': conv(inputs['x0'])}

    def gen(self, R, band):
        deg = R.randint(0, 6)
        c = [nt.onum(R) for _ in range(deg + 1)]
        if band == 'offset':
            x0 = nt.osnap(Fr(round(10 ** R.uniform(3, 6))) * R.choice((-1, 1)) + Fr(R.uniform(0, 10)))
            c = [nt.onum(R, lo=-3, hi=0) for _ in range(R.randint(0, 3) + 1)]
            return {'coefficients': ' '.join(nt.mk_text(x) for x in c), 'x0': x0}, {}
        x0 = nt.onum(R)
        if band == 'extreme':
            # the graph scaled by s = 10^e in both axes: the coefficient of x^k by s^(1-k)
            e = R.randint(-300, 300) // max(1, deg)
            c = [nt.scaled(x, e * (1 - (deg - i))) for i, x in enumerate(c)]
            x0 = nt.scaled(x0, e)
        return {'coefficients': ' '.join(nt.mk_text(x) for x in c), 'x0': nt.mk_text(x0)}, {}

    def ref(self, X, meta):
        c, x = X['coefficients'], X['x0']
        if not 1 <= len(c) <= 11:
            return nt.Expect(valid=False)
        d1 = poly_value(derivative(c), x)
        d2 = poly_value(derivative(derivative(c)), x)
        with nt.localcontext(nt.CTX):
            k = D(abs(d2)) / pow_three_halves(1 + d1 * d1)
            outs = [('curvature', 'num', k, 0), ('slope', 'num', d1, 0)]
            outs.append(('radius_of_curvature', 'num', 1 / k, 0) if k != 0 else ('radius_of_curvature', 'null', None, 0))
        return nt.Expect(outs, Fr(1))

    def input_numbers(self, X):
        return list(X['coefficients']) + [X['x0']]


class EllipseCurvature(nt.Cap):
    key = 'ellipse_curvature'
    schema = [('a', 'num'), ('b', 'num'), ('t', 'num')]

    def gen(self, R, band):
        v = nt.measure_inputs(R, 'extreme' if band == 'extreme' else 'ordinary', ('a', 'b'), common_only=True)
        if band == 'offset':
            # a parameter angle of many turns: 1e3..1e12 degrees
            v['t'] = nt.osnap(Fr(round(10 ** R.uniform(3, 12))) * R.choice((-1, 1)) + Fr(R.uniform(0, 360)))
        elif R.random() < 0.2:
            v['t'] = str(90 * R.randint(-8, 8))
        else:
            v['t'] = nt.mk_text(nt.onum(R))
        return v, {}

    def ref(self, X, meta):
        a, b, t = X['a'], X['b'], X['t']
        if min(a, b) <= 0:
            return nt.Expect(valid=False)
        co, si = cos_sin(t)
        with nt.localcontext(nt.CTX):
            ad, bd = D(a), D(b)
            s2 = (ad * D(si)) ** 2 + (bd * D(co)) ** 2
            k = ad * bd / pow_three_halves(s2)
            x, y = ad * D(co), bd * D(si)
        size = max(a, b)
        return nt.Expect([('curvature', 'num', k, 0), ('radius_of_curvature', 'num', 1 / k, 0),
                          ('x', 'num', x, size), ('y', 'num', y, size)], size)


class HelixMeasures(nt.Cap):
    key = 'helix_measures'
    schema = [('radius', 'num'), ('pitch', 'num')]

    def gen(self, R, band):
        v = nt.measure_inputs(R, band, ('radius', 'pitch'))
        u = R.random()
        if u < 0.1:
            v['pitch'] = '0'
        elif u < 0.5:
            v['pitch'] = '-' + v['pitch']
        return v, {}

    def ref(self, X, meta):
        r, p = X['radius'], X['pitch']
        if r <= 0:
            return nt.Expect(valid=False)
        with nt.localcontext(nt.CTX):
            c = D(p) / (2 * PI)
            s = D(r) ** 2 + c * c
            curv, tors = D(r) / s, c / s
            length = ((2 * PI * D(r)) ** 2 + D(p) ** 2).sqrt()
        # a zero torsion (pitch 0) is judged on the scale of the curvature
        return nt.Expect([('curvature', 'num', curv, 0), ('torsion', 'num', tors, 0 if p else curv),
                          ('length_per_turn', 'num', length, 0)], r)


CAPS = [ParabolaArcLength(), CurvatureOfGraph(), EllipseCurvature(), HelixMeasures()]
