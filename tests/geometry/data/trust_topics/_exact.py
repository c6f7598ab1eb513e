# Exact helpers shared by the topic modules of the differential tables (gen_trust_cases.py):
# decimal sine, cosine, arc tangent and area hyperbolic sine at the checker's working
# precision, written out from their series (no floats in a reference).
from decimal import Decimal as Dec, localcontext
from fractions import Fraction as Fr

import numeric_trust as nt


def sin_cos_rad(x):
    """(sin x, cos x) of a Decimal/Fraction x in radians, |x| up to a few turns."""
    x = nt.D(x)
    with localcontext(nt.CTX) as c:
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
    x = nt.D(x)
    with localcontext(nt.CTX) as c:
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
    s, _ = sin_cos_rad(nt.D(x) / 2)
    with localcontext(nt.CTX):
        return 2 * s * s


def radians(deg):
    with localcontext(nt.CTX) as c:
        c.prec += 10
        return nt.D(deg) * nt.PI / 180


def sin_cos_deg(deg):
    """(sin, cos) of an exact angle in degrees (exact at quarter turns), as Decimals or ints."""
    co, si = nt.dcos_sin_deg(deg)
    return si, co


def atan2_deg(y, x):
    """atan2(y, x) in degrees, (-180, 180], of exact y, x not both 0."""
    y, x = nt.fr(y), nt.fr(x)
    if x == 0:
        return Fr(90) if y > 0 else Fr(-90)
    if y == 0:
        return Fr(0) if x > 0 else Fr(180)
    with localcontext(nt.CTX) as c:
        c.prec += 10
        a = nt.datan(y / x) * 180 / nt.PI
        if x < 0:
            a = a + 180 if y > 0 else a - 180
        return +a


def asinh(u):
    """asinh of an exact u: ln(|u| + sqrt(1 + u^2)) with u's sign; its series near 0."""
    u = nt.fr(u)
    if u < 0:
        return -asinh(-u)
    if u == 0:
        return Dec(0)
    with localcontext(nt.CTX) as c:
        c.prec += 30
        d = nt.D(u)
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


def sqrt(x):
    with localcontext(nt.CTX) as c:
        c.prec += 10
        return nt.D(x).sqrt()


def pow15(x):
    """x^(3/2) of an exact x >= 0."""
    with localcontext(nt.CTX) as c:
        c.prec += 10
        d = nt.D(x)
        return d * d.sqrt()
