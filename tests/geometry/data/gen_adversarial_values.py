# Prints the exact answers (25 significant digits) that trust_test.cpp's rows of far, huge and
# nearly tied figures expect, for the typed decimals (Fraction of the text). Run once with
# CPython 3.12:
#   PYENV_VERSION=3.12.1 python3 gen_adversarial_values.py
from decimal import Decimal, getcontext
from fractions import Fraction as F

getcontext().prec = 80


def dec(q):
    return Decimal(q.numerator) / Decimal(q.denominator)


def pi():
    # Machin: pi = 16 atan(1/5) - 4 atan(1/239).
    return 16 * atan_series(Decimal(1) / 5) - 4 * atan_series(Decimal(1) / 239)


def atan_series(x):  # |x| <= 0.5
    s, term, n = Decimal(0), x, 1
    while abs(term) > Decimal(10) ** -90:
        s += term / n
        term *= -x * x
        n += 2
    return s


def atan(x):
    # Halve the argument until the series converges fast: atan x = 2 atan(x / (1 + sqrt(1 + x^2))).
    k = 0
    while abs(x) > Decimal("0.1"):
        x = x / (1 + (1 + x * x).sqrt())
        k += 1
    return atan_series(x) * 2**k


def angle_degrees(cross, dot):
    """The angle in [0, 180] degrees whose sine and cosine go as |cross| and dot (fractions)."""
    cross = abs(cross)
    if dot == 0:
        return Decimal(90)
    t = atan(dec(cross / abs(dot)))
    if dot < 0:
        t = pi() - t
    return t * 180 / pi()


def points(text):
    return [tuple(F(v) for v in p.split()) for p in text.split(",")]


def show(label, v):
    print(f"{label}: {Decimal(v):.25g}")


def interior_angles(text):
    P = points(text)
    n = len(P)
    area2 = sum(P[i][0] * P[(i + 1) % n][1] - P[(i + 1) % n][0] * P[i][1] for i in range(n))
    s = 1 if area2 > 0 else -1
    out = []
    for i in range(n):
        a, b, c = P[i - 1], P[i], P[(i + 1) % n]
        px, py, qx, qy = a[0] - b[0], a[1] - b[1], c[0] - b[0], c[1] - b[1]
        cross, dot = px * qy - py * qx, px * qx + py * qy
        phi = angle_degrees(cross, dot)
        out.append(360 - phi if s * cross > 0 else phi)
    return out


# A triangle near 1.2e154 whose edges' dot product overflows the doubles at its first vertex.
for i, a in enumerate(interior_angles("-9.592e+153 9.592224e+153, -1.199e+154 -1.2e+154, -5.995e+153 -8.3932e+153")):
    show(f"triangle at 1e154, angle {i}", a)


def hull(P):
    P = sorted(set(P))

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in P:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(P):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def least_rectangles(text):
    """Each hull edge's rectangle (area, short side, long side), least first."""
    H = hull(points(text))
    n = len(H)
    out = []
    for i in range(n):
        p, q = H[i], H[(i + 1) % n]
        dx, dy = q[0] - p[0], q[1] - p[1]
        dd = dx * dx + dy * dy
        along = [dx * (v[0] - p[0]) + dy * (v[1] - p[1]) for v in H]
        across = [dx * (v[1] - p[1]) - dy * (v[0] - p[0]) for v in H]
        a, b = max(along) - min(along), max(across) - min(across)
        w2, h2 = sorted([a * a / dd, b * b / dd])
        out.append((a * b / dd, dec(w2).sqrt(), dec(h2).sqrt()))
    return sorted(out)


# Two edges' rectangles 3e-18 of their area apart, with sides 1.1e-9 apart: the least one's.
RECT = ("-31.41702203061048 -62.83404406122096, -52.3617033843508 -62.83404406122096, 0 10.4723406769, "
        "52.3617033843508 31.42, -62.834044 -20.9446813537, -52.3617033844 0, 52.3617033843508 -31.41702203, "
        "-31.41702203061048 52.3617033843508, 0 62.8, 10.4723406768702 -10.47234068, 52.3617033843508 0, "
        "31.41702203 20.9446813537403, -62.834 0, 0 0, -52.3617033843508 20.9, 41.8893627075 -62.834044061221, "
        "-41.88936271 41.889363, 20.944681353740318 -41.9, -31.4170220306105 52.3617033843508, "
        "-41.8893627074806 31.417022, 31.41702203061048 62.83404406122096, -62.83404406122096 -62.83404406122096, "
        "10.472340676870159 -41.8894, 62.834044061221 31.41702203061048, 10.47 -20.944681353740318, "
        "-10.47234068 -52.36, 10.472341 62.83404406122096, -10.4723 41.89, 41.889363 -31.41702203061048, "
        "41.889362707480636 31.41702203061048, 62.834 31.4170220306105, 20.944681353740318 10.47234068, "
        "-52.36 -62.834044061221, -62.834044 -52.4, 20.944681 10.472340676870159, 0 10.472341, "
        "-10.4723406768702 -31.41702203061048")
for k, (area, w, l) in enumerate(least_rectangles(RECT)[:2]):
    show(f"nearly tied rectangles, #{k} area", dec(area))
    show(f"nearly tied rectangles, #{k} width", w)
    show(f"nearly tied rectangles, #{k} length", l)


def sin_cos(x):
    """sin x and cos x by their series (x of a few radians at most)."""
    s, c, term, n = Decimal(0), Decimal(0), Decimal(1), 0
    while n < 4 or abs(term) > Decimal(10) ** -95 * (abs(s) + abs(c)):
        if n % 4 == 0:
            c += term
        elif n % 4 == 1:
            s += term
        elif n % 4 == 2:
            c -= term
        else:
            s -= term
        n += 1
        term = term * x / n
    return s, c


def t_minus_sin(t):
    """t - sin t by its series from t^3 / 6 (no cancellation however small t is)."""
    s, term, n = Decimal(0), t**3 / 6, 3
    while abs(term) > Decimal(10) ** -95 * abs(s):
        s += term
        term = -term * t * t / ((n + 1) * (n + 2))
        n += 2
    return s


def circular_segment(radius, angle):
    r, t = dec(F(radius)), dec(F(angle)) * pi() / 180
    sh, ch = sin_cos(t / 2)
    one_minus_cos = 2 * sin_cos(t / 4)[0] ** 2
    return {"area": r * r * t_minus_sin(t) / 2, "chord": 2 * r * sh, "height": r * one_minus_cos, "arc_length": r * t}


# Segments of a huge radius and a tiny angle whose r^2 t^3 overflows the doubles, its area not.
for radius, angle in (("1.1875027675238991e+163", "0.0001"), ("1e232", "1e-50")):
    for name, v in circular_segment(radius, angle).items():
        show(f"segment r={radius} angle={angle}, {name}", v)

# A triangle of side 1.6e154: n s times its apothem overflows, its area of 1.06e308 does not.
n, side = 3, dec(F("1.5652678205415684e+154"))
sn, cs = sin_cos(pi() / n)
show("triangle of side 1.565e154, area", n * side * side * cs / (4 * sn))
show("triangle of side 1.565e154, perimeter", n * side)
show("triangle of side 1.565e154, apothem", side * cs / (2 * sn))
show("triangle of side 1.565e154, circumradius", side / (2 * sn))
