# Prints the exact answers (25 significant digits) that trust_test.cpp's tables of nearly
# degenerate plane figures expect, for the inputs as the engine reads them: the typed decimals
# (Fraction of the text), or the doubles' exact values where an answer describes the figure its
# doubles give (Fraction of the float). Run once with CPython 3.12:
#   PYENV_VERSION=3.12.1 python3 gen_near_degenerate_values.py
from decimal import Decimal, getcontext
from fractions import Fraction as F

getcontext().prec = 60
PI = Decimal("3.14159265358979323846264338327950288419716939937510582097494459")


def dec(q):
    return Decimal(q.numerator) / Decimal(q.denominator)


def atan(x):  # |x| small
    x = Decimal(x)
    s, term, n = Decimal(0), x, 1
    while abs(term) > Decimal(10) ** -70:
        s += term / n
        term *= -x * x
        n += 2
    return s


def sin(x):
    x = Decimal(x)
    s, term, n = Decimal(0), x, 1
    while abs(term) > Decimal(10) ** -70 * max(1, abs(s)):
        s += term
        term *= -x * x / ((n + 1) * (n + 2))
        n += 2
    return s


def show(label, v):
    print(f"{label}: {Decimal(v):.25g}")


def angle_lines(a1, b1, a2, b2):
    a1, b1, a2, b2 = map(F, (a1, b1, a2, b2))
    cross, dot = abs(a1 * b2 - a2 * b1), abs(a1 * a2 + b1 * b2)
    return atan(dec(cross / dot)) * 180 / PI


show("angle 1.036389998 ...", angle_lines("1.036389998", "-1.844", "1.0363899980001035", "-1.844"))
print("angle parallel on decimals: cross =", F("0.007040352596") * F("-0.06315") - F("0.021121057788") * F("-0.02105"))


def binary_area2(pts):
    (ax, ay), (bx, by), (cx, cy) = [(F(x), F(y)) for x, y in pts]
    return abs((bx - ax) * (cy - ay) - (by - ay) * (cx - ax))


tri = [(21.370188953253994, 0.8683725972), (21.64640400409911, 1.0064801226110485), (21.5745880908794, 0.970572166001261)]
show("triangle area (doubles)", dec(binary_area2(tri) / 2))


def dist(p, q):
    return (dec((F(p[0]) - F(q[0])) ** 2 + (F(p[1]) - F(q[1])) ** 2)).sqrt()


for pts in ([(-42.70916358, 9.866253181076033), (-42.6282228, 9.906723570842894), (-42.649267401469224, 9.896201269510547)],
            [(0.0, 0.0), (4.0, 0.0), (0.0, 1e-20)]):
    p = dist(pts[0], pts[1]) + dist(pts[1], pts[2]) + dist(pts[2], pts[0])
    show(f"incircle radius (doubles) {pts[0]}", dec(binary_area2(pts)) / p)


def chord(r, angle):  # the doubles of the angle: 360 - angle is exact
    rest = F(360) - F(angle)
    return 2 * dec(F(r)) * sin(dec(rest) * PI / 360)


show("segment chord r=30.463957796452 a=359.999999", chord("30.463957796452", 359.999999))
show("sector chord r=2.033479872 a=359.9999999", chord("2.033479872", 359.9999999))
t = Decimal("72.2") * PI / 180
show("segment area r=3.076e154 a=72.2", Decimal("3.076e154") ** 2 * (t - sin(t)) / 2)


def circumcentre(pts):
    (ax, ay), (bx, by), (cx, cy) = [(F(x), F(y)) for x, y in pts]
    ux, uy, vx, vy = bx - ax, by - ay, cx - ax, cy - ay
    d = 2 * (ux * vy - uy * vx)
    uu, vv = ux * ux + uy * uy, vx * vx + vy * vy
    ox, oy = ax + (vy * uu - uy * vv) / d, ay + (ux * vv - vx * uu) / d
    return ox, oy, dec((ox - ax) ** 2 + (oy - ay) ** 2).sqrt(), ax + bx + cx - 2 * ox, ay + by + cy - 2 * oy


ox, oy, R, _, _ = circumcentre([("-18.5598186831", "17.8299952345"), ("-18.5213", "17.82999523456229"),
                                 ("-18.540560412167075", "17.829995234552356")])
show("circumcentre x", dec(ox)); show("circumcentre y", dec(oy)); show("circumradius", R)
_, _, _, hx, hy = circumcentre([("1009999979.29", "-2259999998.539913"), ("1010000044.7189963", "-2260000045.306965"),
                                ("1009999996.03672", "-2260000006.4527526")])
show("orthocentre x", dec(hx)); show("orthocentre y", dec(hy))


def circle_pair(x1, y1, r1, x2, y2, r2):
    x1, y1, r1, x2, y2, r2 = map(F, (x1, y1, r1, x2, y2, r2))
    d2 = (x2 - x1) ** 2 + (y2 - y1) ** 2
    k = (d2 + r1 * r1 - r2 * r2) / 2
    h2 = r1 * r1 - k * k / d2
    d = dec(d2).sqrt()
    ux, uy = dec(x2 - x1) / d, dec(y2 - y1) / d
    a, h = dec(k) / d, dec(h2).sqrt()
    mx, my = dec(x1) + a * ux, dec(y1) + a * uy
    return sorted([(mx - h * uy, my + h * ux), (mx + h * uy, my - h * ux)])


for n, (x, y) in enumerate(circle_pair("3430000035.27", "4799999995.754289", "0.860670386488", "3430000035.2824",
                                       "4799999995.783799", "0.829328873289543")):
    show(f"circle pair far away: x{n + 1}", x); show(f"circle pair far away: y{n + 1}", y)


def spike_degrees(a, b, c):  # on the doubles; the angle small
    (ax, ay), (bx, by), (cx, cy) = [(F(x), F(y)) for x, y in (a, b, c)]
    C = (ax - bx) * (cy - by) - (ay - by) * (cx - bx)
    D = (ax - bx) * (cx - bx) + (ay - by) * (cy - by)
    return atan(dec(abs(C) / D)) * 180 / PI


show("polygon spike at the third vertex", spike_degrees((0.02886617825, -0.0288661782474), (0.07697647532632479, -0.08659853474),
                                                       (0.0288661782473718, -0.0288661782474)))
(ax, ay), (bx, by), (cx, cy) = [(F(x), F(y)) for x, y in ((0.0386277662513073, 0.00644), (0.038627766251307274, 0.025751844),
                                                           (0.038627766251307274, 0.0386))]
print("second vertex of the hexagon, (b - a) x (c - b):", (bx - ax) * (cy - by) - (by - ay) * (cx - bx))
