# Conic sections: requests and exact references for the differential table
# (gen_trust_cases.py). The ellipse's perimeter is the checker's own. A conic's type is
# decided in fractions on the written coefficients: every type is drawn on purpose (products
# of two lines, perfect-square quadratic parts, circles, equations without real points), near
# the origin, centred 1e3..1e7 from it (whole coefficients that a double holds exactly), and
# with every coefficient scaled by one power of ten.
from fractions import Fraction as Fr

import numeric_trust as nt

NAMES = ('A', 'B', 'C', 'D', 'E', 'F')


def conic_type(c):
    A, B, C, D_, E, F = c
    if A == 0 and B == 0 and C == 0:
        return None
    det = 4 * A * C * F - A * E * E - B * B * F + B * D_ * E - C * D_ * D_
    d2 = 4 * A * C - B * B
    if det == 0:
        return 'degenerate'
    if d2 > 0:
        if (A + C) * det > 0:
            return 'empty'
        return 'circle' if A == C and B == 0 else 'ellipse'
    return 'parabola' if d2 == 0 else 'hyperbola'


def small(R, lo=1, hi=9):
    return R.choice((-1, 1)) * R.randint(lo, hi)


def shaped(R, kind, h, k):
    """Whole coefficients of a conic of the given kind centred near (h, k)."""
    if kind == 'lines':
        a1, b1, a2, b2 = small(R), small(R), small(R), small(R)
        c1, c2 = -(a1 * h + b1 * k), -(a2 * h + b2 * k + small(R, 0, 5))
        return (a1 * a2, a1 * b2 + a2 * b1, b1 * b2, a1 * c2 + a2 * c1, b1 * c2 + b2 * c1, c1 * c2)
    if kind == 'parabola':
        p, q = small(R), small(R)
        A, B, C = p * p, 2 * p * q, q * q
        D_, E = small(R), small(R)
    elif kind == 'circle':
        A = C = small(R)
        B = 0
        D_, E = 0, 0
    else:
        A, C = small(R), small(R)
        B = small(R, 0, 9)
        D_, E = 0, 0
    # (x - h, y - k) substituted into A x^2 + B xy + C y^2 + D x + E y + F0
    F0 = small(R, 0, 50)
    return (A, B, C, D_ - 2 * A * h - B * k, E - 2 * C * k - B * h,
            A * h * h + B * h * k + C * k * k - D_ * h - E * k + F0)


class ConicClassify(nt.Cap):
    key = 'conic_classify'
    schema = [(n, 'num') for n in NAMES]

    def gen(self, R, band):
        u = R.random()
        kind = 'lines' if u < 0.2 else 'parabola' if u < 0.4 else 'circle' if u < 0.55 else 'general'
        if band == 'offset':
            h, k = (int(t) for t in nt.offset_origin(R, 2))
            if max(abs(h), abs(k)) > 10 ** 7:
                h, k = h // 10 ** 5, k // 10 ** 5
            c = shaped(R, kind, h, k)
            if any(abs(x) >= 2 ** 53 for x in c):
                raise nt.Retry('inexact')
            return {n: str(x) for n, x in zip(NAMES, c)}, {}
        if kind == 'general' and R.random() < 0.5:
            c = [nt.onum(R) for _ in NAMES]
        else:
            c = [(x, -R.randint(0, 2)) for x in shaped(R, kind, small(R, 0, 20), small(R, 0, 20))]
        if band == 'extreme':
            e = R.randint(-300, 300)
            c = [nt.scaled(x, e) for x in c]
        return {n: nt.mk_text(x) for n, x in zip(NAMES, c)}, {}

    def ref(self, X, meta):
        c = [X[n] for n in NAMES]
        t = conic_type(c)
        if t is None:
            return nt.Expect(valid=False)
        return nt.Expect([('type', 'text', t, 0)], max(abs(x) for x in c), nums=[])


CAPS = [ConicClassify(), nt.EllipsePerimeter()]
