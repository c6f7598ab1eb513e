# Exact helpers shared by the topic modules of the differential tables: angles in any
# quadrant, directions on the sphere, Decimal vector algebra, and the Cap pieces that the
# checker's own classes leave out (text inputs, a request's optional inputs).
# Every reference value is a Fraction or a Decimal at the checker's working precision;
# no float ever enters one.
from decimal import localcontext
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
