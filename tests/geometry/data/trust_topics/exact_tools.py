# Exact helpers shared by the topic modules of the differential tables: angles in any
# quadrant, directions on the sphere, Decimal vector algebra, and the Cap pieces that the
# checker's own classes leave out (text inputs, a request's optional inputs).
# Every reference value is a Fraction or a Decimal at the checker's working precision;
# no float ever enters one.
from decimal import Decimal as Dec, localcontext
from fractions import Fraction as Fr

import numeric_trust as nt
D, CTX, PI = nt.D, nt.CTX, nt.PI


def datan2(y, x):
    """atan2 of exact or Decimal y, x (not both 0), in radians, in (-pi, pi]."""
    y, x = D(y), D(x)
    with localcontext(CTX):
        if x == 0:
            return PI / 2 if y > 0 else -PI / 2
        if y == 0:
            return D(0) if x > 0 else PI
        a = nt.datan(abs(y) / abs(x))
        if x < 0:
            a = PI - a
        return a if y > 0 else -a


def degrees(rad):
    with localcontext(CTX):
        return D(rad) * 180 / PI


def cos_sin(deg):
    """(cos, sin) of an exact angle in degrees as Decimals (exact at quarter turns)."""
    c, s = nt.dcos_sin_deg(deg)
    return D(c), D(s)


def unit_latlon(lat, lon):
    """The unit vector of a point at latitude lat, longitude lon (exact degrees)."""
    cf, sf = cos_sin(lat)
    cl, sl = cos_sin(lon)
    with localcontext(CTX):
        return (cf * cl, cf * sl, sf)


def dot(u, v):
    with localcontext(CTX):
        return sum((D(a) * D(b) for a, b in zip(u, v)), D(0))


def cross(u, v):
    with localcontext(CTX):
        u, v = [D(a) for a in u], [D(b) for b in v]
        return (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])


def norm(v):
    with localcontext(CTX):
        return dot(v, v).sqrt()


def vec_text(v):
    return ' '.join(nt.mk_text(c) for c in v)


def maybe(R, p=0.5):
    return R.random() < p


class TextInputs:
    """Mixin for a Cap with text inputs (schema type 'text'): kept as they are, and not
    counted among the numbers that must be normal doubles."""

    def parse(self, inputs, conv):
        X = super().parse(inputs, conv)
        for name, typ in self.schema:
            if typ == 'text' and name in inputs:
                X[name] = inputs[name]
        return X

    def input_numbers(self, X):
        return super().input_numbers({k: v for k, v in X.items() if not isinstance(v, str)})

    def ordinary_ok(self, inputs):
        texts = {name for name, typ in self.schema if typ == 'text'}
        return nt.ordinary_ok({k: v for k, v in inputs.items() if k not in texts})





def ring_torus(out):
    """Drawn radii ordered as a ring torus's (major > minor); an equal pair is drawn again."""
    if Fr(out['minor']) > Fr(out['major']):
        out['major'], out['minor'] = out['minor'], out['major']
    if Fr(out['minor']) == Fr(out['major']):
        raise nt.Retry('ring torus')
    return out


class PointSetCap(nt.Cap):
    """A capability of `count` points in space (input `points`), drawn as numeric_trust draws
    triangles; ref_points(P) gives the Expect of exactly that many points."""
    schema = [('points', 'pts3')]
    count = 3

    def gen(self, R, band):
        return {'points': nt.pts_text(nt.tri_points(R, band, dim=3, n=self.count))}, {}

    def ref(self, X, meta):
        P = X['points']
        if len(P) != self.count:
            return nt.Expect(valid=False)
        return self.ref_points(P)


# ---- sines, cosines and hyperbolic functions by their series ----

def sin_cos_rad(x):
    """(sin x, cos x) of a Decimal/Fraction x in radians, |x| up to a few turns."""
    x = D(x)
    with localcontext(CTX) as c:
        c.prec += 20
        eps = Dec(10) ** (-(c.prec + 2))
        x2 = x * x
        s, term, n = x, x, 1
        while abs(term) > eps * (abs(s) or 1):
            n += 2
            term = -term * x2 / (n * (n - 1))
            s += term
        co, term, n = Dec(1), Dec(1), 0
        while abs(term) > eps:
            n += 2
            term = -term * x2 / (n * (n - 1))
            co += term
        return +s, +co


def x_minus_sin(x):
    """x - sin x for 0 < x <= 2 pi, by its own series (no cancellation for a small x)."""
    x = D(x)
    with localcontext(CTX) as c:
        c.prec += 20
        eps = Dec(10) ** (-(c.prec + 2))
        x2 = x * x
        term = x * x2 / 6
        s, n = term, 3
        while abs(term) > eps * abs(s):
            n += 2
            term = -term * x2 / (n * (n - 1))
            s += term
        return +s


def one_minus_cos(x):
    """1 - cos x = 2 sin^2(x/2), without cancellation for a small x."""
    s, _ = sin_cos_rad(D(x) / 2)
    with localcontext(CTX):
        return 2 * s * s


def radians(deg):
    with localcontext(CTX) as c:
        c.prec += 10
        return D(deg) * PI / 180


def asinh(u):
    """asinh of an exact u: ln(|u| + sqrt(1 + u^2)) with u's sign; its series near 0."""
    u = nt.fr(u)
    if u < 0:
        return -asinh(-u)
    if u == 0:
        return Dec(0)
    with localcontext(CTX) as c:
        c.prec += 30
        d = D(u)
        if u < Fr(1, 10):
            # asinh u = sum (-1)^k (2k)! / (4^k (k!)^2 (2k+1)) u^(2k+1)
            eps = Dec(10) ** (-(c.prec + 2))
            u2 = d * d
            coef, p, s, k = Dec(1), d, d, 0
            while True:
                k += 1
                coef = -coef * (2 * k - 1) / (2 * k)
                p *= u2
                t = coef * p / (2 * k + 1)
                if abs(t) < eps * s:
                    return +s
                s += t
        return +(d + (1 + d * d).sqrt()).ln()


def pow_three_halves(x):
    """x^(3/2) of an exact x >= 0."""
    with localcontext(CTX) as c:
        c.prec += 10
        d = D(x)
        return d * d.sqrt()
