# The table tests/reader/data/exact_values.jsonl: configurations that lie exactly on a boundary
# that a capability decides (a count, a class, a location, a status, convexity, tangency, the
# refusal of a degenerate input), written with fractions that no decimal writes, with square
# roots, and as a circle's equation, each beside the same configuration moved just off the
# boundary (a control, which keeps its answer). Decimals that the doubles hold exactly stand
# beside them, as they always were. The reference decisions are worked out here on Python's
# fractions; a root is kept as its square with its sign, and compared by squaring with the
# signs kept.
#
# A row: "key", "inputs" (each a JSON number or the text written), "output" (the output
# checked), and one expectation: "value" (the output's value: a number to 1e-9, a text or a
# whole number exactly), "solved" (SOLVED, no value checked), "refusal" (INVALID_INPUT, the
# message holding this text) or "root" (INVALID_INPUT naming one of these roots: no exact
# algebra decides the boundary case on them). "q" is a question that asks the same, through
# the ask path; "form" says how the values are written.
# Run from the checkout's root and commit the output:
#   PYENV_VERSION=3.12.1 python3 tests/reader/data/gen_exact_values.py > tests/reader/data/exact_values.jsonl
import json
import math
from decimal import Decimal, getcontext
from fractions import Fraction as F

from equation_text import side


class Root:
    """sgn(square) * sqrt(|square|) for a rational square that is no rational's square."""

    def __init__(self, square):
        self.square = F(square)
        assert not is_rational_square(abs(self.square)), square

    def text(self):
        return ("-" if self.square < 0 else "") + "\u221a" + rational_text(abs(self.square), bracket=True)

    def __float__(self):
        return math.copysign(math.sqrt(abs(self.square)), self.square)


def is_rational_square(q):
    q = F(q)
    return math.isqrt(q.numerator) ** 2 == q.numerator and math.isqrt(q.denominator) ** 2 == q.denominator


def rational_text(q, bracket=False):
    q = F(q)
    if q.denominator == 1:
        return str(q.numerator)
    text = f"{q.numerator}/{q.denominator}"
    return f"({text})" if bracket else text


def decimal_text(q):
    """The decimal that writes q, where one does (a denominator of 2s and 5s), else None."""
    d = q.denominator
    twos = fives = 0
    while d % 2 == 0:
        d //= 2
        twos += 1
    while d % 5 == 0:
        d //= 5
        fives += 1
    if d != 1:
        return None
    places = max(twos, fives)
    if places == 0:
        return str(q.numerator)
    digits = str(abs(q.numerator) * 10 ** places // q.denominator).rjust(places + 1, "0")
    return ("-" if q < 0 else "") + digits[:-places] + "." + digits[-places:]


def written(v):
    """A value as the request writes it: a whole number, or a decimal that a JSON number writes
    as it is, as a number; any other decimal, a fraction or a root as its text."""
    if isinstance(v, Root):
        return v.text()
    v = F(v)
    if v.denominator == 1:
        return v.numerator
    text = decimal_text(v)
    if text is None:
        return rational_text(v)
    return float(text) if repr(float(text)) == text else text


def square(v):
    """The signed square of a written value: v^2 with v's sign."""
    if isinstance(v, Root):
        return v.square
    v = F(v)
    return v * abs(v)


def sq(v):
    return abs(square(v))


def sign(x):
    return (x > 0) - (x < 0)


def sqrt_sum_sign(X, Y, Z):
    """The sign of sqrt(X) + sqrt(Y) - sqrt(Z), X, Y, Z >= 0: (sqrt X + sqrt Y)^2 - Z =
    X + Y - Z + 2 sqrt(XY), squared again with the signs kept."""
    T = X + Y - Z
    if T >= 0:
        return 0 if T == 0 and X * Y == 0 else 1
    return sign(4 * X * Y - T * T)


ROWS = []


def row(key, inputs, output, form, q=None, **expect):
    r = {"key": key, "inputs": {k: written(v) for k, v in inputs.items()}, "output": output, "form": form}
    r.update(expect)
    if q is not None:
        r["q"] = q
    ROWS.append(r)


def asked(q):
    """The question that asks what the last row asks."""
    ROWS[-1]["q"] = q


# ---- circle_line_intersection: the count, on r^2 (a^2 + b^2) - (a cx + b cy + c)^2 ------------

def circle_line(cx, cy, r, a, b, c, form, q=None):
    D = sq(r) * (F(a) ** 2 + F(b) ** 2) - (F(a) * F(cx) + F(b) * F(cy) + F(c)) ** 2
    row("circle_line_intersection", {"cx": cx, "cy": cy, "r": r, "a": a, "b": b, "c": c}, "count", form, q,
        value=1 + sign(D))


def circle_line_family(cx, cy, r, a, b, c, form, shift, q=None):
    """The line touching, and moved by +-shift in c; q(c) asks the same in words."""
    for cc in (F(c), F(c) + shift, F(c) - shift):
        circle_line(cx, cy, r, a, b, cc, form, q(cc) if q else None)


# x^2 + y^2 = 18 and x + y = 6 touch at (3, 3), as written in the question: the radius of the
# circle's equation is the root of 18.
circle_line_family(0, 0, Root(18), 1, 1, -6, "root", F(1, 1000),
                   q=lambda c: f"the circle x^2 + y^2 = 18 and the line y = {decimal_text(-c) or -c} - x: "
                               "how many points in common?")
circle_line_family(0, 0, Root(F(1, 2)), 1, 1, -1, "root", F(1, 1000))
# -x + y - c' = 0 is y = x + c'.
circle_line_family(1, 2, Root(8), -1, 1, -5, "root", F(1, 1000),
                   q=lambda c: f"the circle (x - 1)^2 + (y - 2)^2 = 8 and the line y = x + {decimal_text(-c) or -c}: "
                               "how many intersection points?")
# The circle moved: a radius written just off the tangent one.
circle_line(0, 0, Root(F(18001, 1000)), 1, 1, -6, "root")
circle_line(0, 0, Root(F(17999, 1000)), 1, 1, -6, "root")
# x = 3/7 touches the circle about (1/7, 1/6) of radius 2/7.
circle_line_family(F(1, 7), F(1, 6), F(2, 7), 1, 0, F(-3, 7), "fraction", F(1, 7000))
# 3x + 4y + c = 0 at the distance 5/3 from (1/3, 2/3): c = -(3/3 + 8/3) - 5 (5/3) = -12.
circle_line_family(F(1, 3), F(2, 3), F(5, 3), 3, 4, -12, "fraction", F(1, 3000))
# Decimals the doubles hold: 3x + 4y = 25 touches x^2 + y^2 = 25 at (3, 4).
circle_line_family(0, 0, 5, 3, 4, -25, "decimal", F(1, 1000))


# ---- tangent_from_point: on, outside or inside the circle, on |P - C|^2 - r^2 ------------------

def tangent(cx, cy, r, px, py, form, q=None):
    gap = (F(px) - F(cx)) ** 2 + (F(py) - F(cy)) ** 2 - sq(r)
    inputs = {"cx": cx, "cy": cy, "r": r, "px": px, "py": py}
    if gap < 0:
        row("tangent_from_point", inputs, "length", form, q, refusal="the point is inside the circle")
    else:
        row("tangent_from_point", inputs, "length", form, q, value=math.sqrt(gap))


def tangent_family(cx, cy, r, px, py, form, shift, q=None):
    """The point on the circle, and moved by +-shift in y; q(py) asks the same in words."""
    for y in (F(py), F(py) + shift, F(py) - shift):
        tangent(cx, cy, r, px, y, form, q(y) if q else None)


tangent_family(0, 0, Root(18), 3, 3, "root", F(1, 1000),
               q=lambda y: f"tangent length from (3,{decimal_text(y) or y}) to the circle x^2 + y^2 = 18")
tangent_family(1, 1, Root(F(2, 9)), F(4, 3), F(4, 3), "root", F(1, 3000),
               q=lambda y: f"tangent length from (4/3, {rational_text(y)}) to the circle (x-1)^2 + (y-1)^2 = 2/9")
tangent_family(0, 0, F(5, 7), F(3, 7), F(4, 7), "fraction", F(1, 7000))
tangent_family(0, 0, 5, 3, 4, "decimal", F(1, 1000))


# ---- circle_circle_intersection: apart, touching or crossing, on the squares ---------------------

def circles(x1, y1, r1, x2, y2, r2, form, q=None):
    D2 = (F(x2) - F(x1)) ** 2 + (F(y2) - F(y1)) ** 2
    R1, R2 = sq(r1), sq(r2)
    inputs = {"x1": x1, "y1": y1, "r1": r1, "x2": x2, "y2": y2, "r2": r2}
    if D2 == 0:
        if R1 == R2:
            row("circle_circle_intersection", inputs, "count", form, q, refusal="the circles coincide")
        else:
            row("circle_circle_intersection", inputs, "count", form, q, value=0)
        return
    # D2 against (r1 +- r2)^2 = R1 + R2 +- 2 r1 r2: (D2 - R1 - R2)^2 against 4 R1 R2.
    A = D2 - R1 - R2
    touch = A * A == 4 * R1 * R2
    apart = A * A > 4 * R1 * R2
    row("circle_circle_intersection", inputs, "count", form, q, value=1 if touch else 0 if apart else 2)


circles(0, 0, Root(2), 3, 3, Root(8), "root",
        q="two circles centred at (0,0) and (3,3) with radii √2 and √8: how many points in common?")
circles(0, 0, Root(2), F(3001, 1000), 3, Root(8), "root")
circles(0, 0, Root(2), F(2999, 1000), 3, Root(8), "root")
circles(0, 0, Root(8), 1, 1, Root(2), "root")  # inside, touching
circles(0, 0, Root(8), F(1001, 1000), 1, Root(2), "root")
circles(0, 0, Root(8), F(999, 1000), 1, Root(2), "root")
circles(0, 0, Root(2), 3, 0, Root(3), "root")  # r1 r2 = sqrt(6): never touching
circles(0, 0, Root(2), 0, 0, Root(2), "root")
for x in (F(13, 21), F(13, 21) + F(1, 21000), F(13, 21) - F(1, 21000)):
    circles(0, 0, F(1, 3), x, 0, F(2, 7), "fraction")
    asked(f"how many points do the circle centred at (0,0) with radius 1/3 and the circle centred at ({x}, 0) "
          "with radius 2/7 have in common?")
circles(F(1, 7), 0, F(1, 7), F(1, 7), 0, F(1, 7), "fraction")
circles(0, 0, 5, 8, 0, 3, "decimal")


# ---- triangle_classify and triangle_cevians: the sides' squares --------------------------------

INEQUALITY = "the sides violate the triangle inequality"


def classify(a, b, c, output, form, q=None):
    s = sorted([sq(a), sq(b), sq(c)])
    inputs = {"a": a, "b": b, "c": c}
    if sqrt_sum_sign(s[0], s[1], s[2]) <= 0:
        row("triangle_classify", inputs, output, form, q, refusal=INEQUALITY)
        return
    if output == "by_angles":
        d = s[0] + s[1] - s[2]
        row("triangle_classify", inputs, output, form, q, value="right" if d == 0 else "acute" if d > 0 else "obtuse")
    else:
        distinct = len(set(s))
        row("triangle_classify", inputs, output, form, q,
            value={1: "equilateral", 2: "isosceles", 3: "scalene"}[distinct])


classify(F(1, 6), F(1, 8), F(5, 24), "by_angles", "fraction",
         q="is the triangle with sides 1/6, 1/8 and 5/24 acute, right or obtuse?")
classify(F(1, 6), F(1, 8), F(5, 24) + F(1, 2400), "by_angles", "fraction")
classify(F(1, 6), F(1, 8), F(5, 24) - F(1, 2400), "by_angles", "fraction")
classify(Root(2), Root(3), Root(5), "by_angles", "root",
         q="is the triangle with sides √2, √3 and √5 acute, right or obtuse?")
classify(Root(2), Root(3), Root(F(5001, 1000)), "by_angles", "root")
classify(Root(2), Root(3), Root(F(4999, 1000)), "by_angles", "root")
classify(Root(F(1, 3)), Root(F(1, 6)), Root(F(1, 2)), "by_angles", "root")
classify(3, 4, 5, "by_angles", "decimal")
classify(Root(2), Root(2), 1, "by_sides", "root")
asked("classify the triangle with sides √2, √2 and 1 by its sides")
classify(Root(2), Root(F(20001, 10000)), 1, "by_sides", "root")
classify(F(1, 3), F(1, 3), F(1, 3), "by_sides", "fraction")
classify(F(1, 3), F(1, 3) + F(1, 3000), F(1, 3), "by_sides", "fraction")
# Degenerate: the two shorter sides add up to the longest.
classify(F(1, 3), F(1, 6), F(1, 2), "by_angles", "fraction")
asked("is the triangle with sides 1/3, 1/6 and 1/2 acute, right or obtuse?")
classify(F(1, 3), F(1, 6), F(1, 2) - F(1, 6000), "by_angles", "fraction")
classify(Root(2), Root(8), Root(18), "by_angles", "root")
asked("is the triangle with sides √2, √8 and √18 acute, right or obtuse?")
classify(Root(2), Root(8), Root(F(17999, 1000)), "by_angles", "root")
classify(Root(2), Root(8), Root(F(18001, 1000)), "by_angles", "root")


def cevians(a, b, c, form):
    s = sorted([sq(a), sq(b), sq(c)])
    inputs = {"a": a, "b": b, "c": c}
    if sqrt_sum_sign(s[0], s[1], s[2]) <= 0:
        row("triangle_cevians", inputs, "median_a", form, refusal=INEQUALITY)
    else:
        # 4 m_a^2 = 2 b^2 + 2 c^2 - a^2
        row("triangle_cevians", inputs, "median_a", form, value=math.sqrt(2 * sq(b) + 2 * sq(c) - sq(a)) / 2)


cevians(F(1, 2), F(1, 3), F(1, 6), "fraction")
cevians(F(1, 2) - F(1, 6000), F(1, 3), F(1, 6), "fraction")
cevians(Root(18), Root(2), Root(8), "root")
cevians(Root(F(17999, 1000)), Root(2), Root(8), "root")


# ---- point_in_polygon: inside, outside or on an edge ---------------------------------------------

def cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def location(p, poly):
    """On the exact values (fractions only)."""
    n = len(poly)
    for i in range(n):
        a, b = poly[i], poly[(i + 1) % n]
        if cross(a, b, p) == 0 and min(a[0], b[0]) <= p[0] <= max(a[0], b[0]) and min(a[1], b[1]) <= p[1] <= max(a[1], b[1]):
            return "boundary"
    wn = 0
    for i in range(n):
        a, b = poly[i], poly[(i + 1) % n]
        if a[1] <= p[1] < b[1] and cross(a, b, p) > 0:
            wn += 1
        elif b[1] <= p[1] < a[1] and cross(a, b, p) < 0:
            wn -= 1
    return "inside" if wn else "outside"


def points_text(points):
    return ", ".join(f"{written_text(x)} {written_text(y)}" for x, y in points)


def written_text(v):
    w = written(v)
    return w if isinstance(w, str) else repr(w) if isinstance(w, float) else str(w)


def in_polygon(p, poly, form, q=None, root=None):
    inputs = {"px": p[0], "py": p[1]}
    r = {"key": "point_in_polygon", "inputs": {"px": written(p[0]), "py": written(p[1]), "points": points_text(poly)},
         "output": "location", "form": form}
    if root:
        r["root"] = root
    else:
        r["value"] = location([F(c) for c in p], [[F(c) for c in v] for v in poly])
    if q:
        r["q"] = q
    ROWS.append(r)


TRIANGLE = [(0, 0), (2, 0), (0, 1)]
in_polygon((F(2, 3), F(2, 3)), TRIANGLE, "fraction",
           q="point (2/3, 2/3), triangle (0,0), (2,0), (0,1): inside, outside or on the boundary?")
in_polygon((F(2, 3), F(2, 3) + F(1, 3000)), TRIANGLE, "fraction")
in_polygon((F(2, 3), F(2, 3) - F(1, 3000)), TRIANGLE, "fraction")
in_polygon((F(1, 3), F(5, 6)), TRIANGLE, "fraction")
for y in (F(13, 14), F(13, 14) - F(1, 14000)):
    in_polygon((F(1, 7), y), TRIANGLE, "fraction")
    asked(f"is the point (1/7, {y}) inside the triangle (0,0), (2,0), (0,1)?")
in_polygon((1, F(1, 2)), TRIANGLE, "decimal")
# (√2, √2) lies on the edge x + y = √8: no exact algebra of roots decides it; off the boundary
# the bounds of the doubles do.
in_polygon((Root(2), Root(2)), [(0, 0), (Root(8), 0), (0, Root(8))], "root", root=["\u221a2", "\u221a8"])
ROWS.append({"key": "point_in_polygon", "inputs": {"px": "\u221a2", "py": "\u221a2", "points": "0 0, 3 0, 0 3"},
             "output": "location", "form": "root", "value": "inside"})
ROWS.append({"key": "point_in_polygon", "inputs": {"px": "\u221a2", "py": "\u221a2", "points": "0 0, 2 0, 0 2"},
             "output": "location", "form": "root", "value": "outside"})
ROWS.append({"key": "point_in_polygon", "inputs": {"px": 0, "py": "\u221a2", "points": "0 0, 3 0, 3 3, 0 3"},
             "output": "location", "form": "root", "value": "boundary"})


# ---- segment_intersection: a point, an overlap or none -------------------------------------------

def segments(A, B, C, D, form):
    A, B, C, D = ([F(c) for c in p] for p in (A, B, C, D))
    pts = [A, B, C, D]
    d1, d2, d3, d4 = cross(C, D, A), cross(C, D, B), cross(A, B, C), cross(A, B, D)

    def on(p, a, b):
        return min(a[0], b[0]) <= p[0] <= max(a[0], b[0]) and min(a[1], b[1]) <= p[1] <= max(a[1], b[1])
    meet = (d1 * d2 < 0 and d3 * d4 < 0) or (d1 == 0 and on(A, C, D)) or (d2 == 0 and on(B, C, D)) or \
        (d3 == 0 and on(C, A, B)) or (d4 == 0 and on(D, A, B))
    collinear = d1 == 0 and d2 == 0
    status = "none" if not meet else "overlap" if collinear and not (A in (C, D) or B in (C, D)) else "point"
    ROWS.append({"key": "segment_intersection", "inputs": {"points": points_text(pts)}, "output": "status",
                 "form": form, "value": status})


for y in (F(2, 3), F(2, 3) - F(1, 3000), F(2, 3) + F(1, 3000)):
    segments((0, 1), (1, 0), (F(1, 3), y), (0, 0), "fraction")
    asked(f"do the segments from (0,1) to (1,0) and from (1/3, {y}) to (0,0) intersect?")
segments((0, 0), (1, 1), (F(2, 7), F(2, 7)), (F(5, 7), F(5, 7)), "fraction")
segments((0, 0), (1, 1), (F(2, 7), F(2, 7) + F(1, 7000)), (F(5, 7), F(5, 7)), "fraction")
segments((0, 1), (1, 0), (F(1, 2), F(1, 2)), (0, 0), "decimal")


# ---- polygon_is_convex: a vertex on a straight edge ------------------------------------------------

def convex(poly, form, root=None):
    r = {"key": "polygon_is_convex", "inputs": {"points": points_text(poly)}, "output": "convex", "form": form}
    if root:
        r["root"] = root
    else:
        P = [[F(c) for c in v] for v in poly]
        n = len(P)
        turns = [cross(P[i - 1], P[i], P[(i + 1) % n]) for i in range(n)]
        r["value"] = "yes" if all(t >= 0 for t in turns) or all(t <= 0 for t in turns) else "no"
    ROWS.append(r)


for y in (F(2, 3), F(2, 3) - F(1, 3000), F(2, 3) + F(1, 3000)):
    convex([(0, 0), (3, 0), (1, y), (0, 1)], "fraction")
    asked(f"is the polygon (0,0), (3,0), (1, {y}), (0,1) convex?")
convex([(0, 0), (F(1, 7), 0), (F(2, 7), 0), (F(2, 7), F(1, 3)), (0, F(1, 3))], "fraction")
convex([(0, 0), (3, 0), (F(3, 2), F(1, 2)), (0, 1)], "decimal")
convex([(0, 0), (Root(8), 0), (Root(2), Root(2)), (0, Root(8))], "root", root=["\u221a2", "\u221a8"])
ROWS.append({"key": "polygon_is_convex", "inputs": {"points": "0 0, 3 0, \u221a2 \u221a2, 0 3"}, "output": "convex",
             "form": "root", "value": "no"})


# ---- line_intersection and angle_between_lines: parallel and perpendicular lines ---------------

PARALLEL = "the lines are parallel"


def lines(a1, b1, c1, a2, b2, c2, form, root=None):
    inputs = {"a1": a1, "b1": b1, "c1": c1, "a2": a2, "b2": b2, "c2": c2}
    if root:
        row("line_intersection", inputs, "x", form, root=root)
        return
    A1, B1, C1, A2, B2, C2 = map(F, (a1, b1, c1, a2, b2, c2))
    det = A1 * B2 - A2 * B1
    if det == 0:
        row("line_intersection", inputs, "x", form, refusal=PARALLEL)
    else:
        row("line_intersection", inputs, "x", form, value=float((B1 * C2 - B2 * C1) / det))


lines(F(1, 3), F(1, 7), 1, F(2, 3), F(2, 7), -1, "fraction")
lines(F(1, 3), F(1, 7), 1, F(2, 3), F(2, 7) + F(1, 7000), -1, "fraction")
lines(1, 2, 1, 2, 4, -1, "decimal")
lines(Root(2), Root(8), -1, 1, 2, -3, "root", root=["\u221a2", "\u221a8"])
ROWS.append({"key": "line_intersection", "inputs": {"a1": "\u221a2", "b1": "\u221a8", "c1": -1, "a2": 1, "b2": 3, "c2": -3},
             "output": "y", "form": "root",
             "value": (math.sqrt(2) * 3 - 1) / (math.sqrt(2) * 3 - math.sqrt(8))})


def angle(a1, b1, a2, b2, form):
    A1, B1, A2, B2 = map(F, (a1, b1, a2, b2))
    cr, dot = A1 * B2 - A2 * B1, A1 * A2 + B1 * B2
    value = 0.0 if cr == 0 else 90.0 if dot == 0 else math.degrees(math.atan2(abs(float(cr)), abs(float(dot))))
    row("angle_between_lines", {"a1": a1, "b1": b1, "c1": 1, "a2": a2, "b2": b2, "c2": 2}, "angle", form, value=value)


angle(F(1, 3), F(1, 7), F(2, 3), F(2, 7), "fraction")
angle(F(1, 3), F(1, 7), F(3, 7), F(-1, 1), "fraction")
angle(F(1, 3), F(1, 7), F(3, 7), F(-1, 1) + F(1, 1000), "fraction")


# ---- nearest_neighbor: a tie as written goes to the earliest point --------------------------------

def nearest(p, points, form, q=None):
    P = [F(c) for c in p]
    d = [(F(x) - P[0]) ** 2 + (F(y) - P[1]) ** 2 for x, y in points]
    index = d.index(min(d)) + 1
    row_inputs = {"px": written(p[0]), "py": written(p[1]), "points": points_text(points)}
    r = {"key": "nearest_neighbor", "inputs": row_inputs, "output": "index", "form": form, "value": index}
    if q:
        r["q"] = q
    ROWS.append(r)


nearest((F(3, 10), F(2, 10)), [(F(2, 10), F(1, 10)), (F(2, 10), F(3, 10))], "decimal",
        q="which of (0.2, 0.1) and (0.2, 0.3) is nearest to (0.3, 0.2)?")
nearest((F(3, 10), F(2, 10)), [(F(2, 10), F(3, 10)), (F(2, 10), F(1, 10))], "decimal")
nearest((F(3, 10), F(2, 10)), [(F(2, 10), F(1, 10)), (F(2, 10), F(29999, 100000))], "decimal")
nearest((0, 0), [(F(1, 3), 0), (0, F(1, 3))], "fraction")
nearest((0, 0), [(F(1, 3), 0), (0, F(1, 3) - F(1, 3000))], "fraction")
nearest((F(1, 7), F(1, 7)), [(F(1, 7) + F(1, 3), F(1, 7)), (F(1, 7), F(1, 7) - F(1, 3))], "fraction")
# Far from the origin the doubles of points a hundredth apart are visible steps from their
# decimals: the nearest as written, and its distance as written, not the doubles'.
FAR_Q = (F("18499999999.942017"), F("42701668.95336914"))
FAR = [(F("18499999999.917236"), F("42701669.08972168")), (F("18500000000.011597"), F("42701668.955566406")),
       (F("18499999999.937134"), F("42701668.962524414")), (F("18499999999.952026"), F("42701668.946777344")),
       (F("18499999999.95117"), F("42701668.95825195"))]
nearest(FAR_Q, FAR, "decimal")
far_d2 = min((x - FAR_Q[0]) ** 2 + (y - FAR_Q[1]) ** 2 for x, y in FAR)
ROWS.append(dict(ROWS[-1], output="distance", value=math.sqrt(far_d2)))


# ---- conic_classify: the parabola on B^2 = 4AC -------------------------------------------------------

def conic(A, B, C, D, E, Fc, form):
    inputs = {"A": A, "B": B, "C": C, "D": D, "E": E, "F": Fc}
    A, B, C, D, E, Fc = map(F, (A, B, C, D, E, Fc))
    det4 = 4 * A * C * Fc + B * E * D - A * E * E - C * D * D - Fc * B * B  # 4 det of the 3x3 matrix
    d2 = 4 * A * C - B * B
    if det4 == 0:
        t = "degenerate"
    elif d2 > 0:
        t = "empty" if sign(A + C) * sign(det4) > 0 else ("circle" if A == C and B == 0 else "ellipse")
    else:
        t = "parabola" if d2 == 0 else "hyperbola"
    row("conic_classify", inputs, "type", form, value=t)


conic(F(1, 3), F(2, 3), F(1, 3), 1, 0, 0, "fraction")
conic(F(1, 3), F(2, 3), F(1, 3) + F(1, 3000), 1, 0, 0, "fraction")
conic(F(1, 3), F(2, 3), F(1, 3) - F(1, 3000), 1, 0, 0, "fraction")
conic(1, 2, 1, 1, 0, 0, "decimal")


# ---- barycentric_coordinates: a weight that is exactly 0 on an edge -----------------------------

def barycentric(p, tri, form):
    (ax, ay), (bx, by), (cx, cy) = [[F(c) for c in v] for v in tri]
    px, py = F(p[0]), F(p[1])
    area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax)
    l1 = ((bx - px) * (cy - py) - (by - py) * (cx - px)) / area
    ROWS.append({"key": "barycentric_coordinates", "inputs": {"px": written(p[0]), "py": written(p[1]),
                                                               "points": points_text(tri)},
                 "output": "l1", "form": form, "value": float(l1)})


barycentric((F(1, 3), F(2, 3)), [(0, 0), (1, 0), (0, 1)], "fraction")
barycentric((F(1, 3), F(2, 3) - F(1, 3000)), [(0, 0), (1, 0), (0, 1)], "fraction")


# ---- convex_hull: a point on a hull edge is no vertex --------------------------------------------

def hull_count(points):
    P = sorted(set((F(x), F(y)) for x, y in points))

    def chain(pts):
        out = []
        for p in pts:
            while len(out) >= 2 and cross(out[-2], out[-1], p) <= 0:
                out.pop()
            out.append(p)
        return out
    return len(chain(P)[:-1] + chain(P[::-1])[:-1])


def hull(points, form):
    ROWS.append({"key": "convex_hull", "inputs": {"points": points_text(points)}, "output": "n_vertices",
                 "form": form, "value": hull_count(points)})


hull([(0, 0), (3, 0), (0, 1), (1, F(2, 3))], "fraction")
hull([(0, 0), (3, 0), (0, 1), (1, F(2, 3) + F(1, 3000))], "fraction")
hull([(0, 0), (3, 0), (0, 1), (1, F(2, 3) - F(1, 3000))], "fraction")


# ---- delaunay_voronoi_counts: three collinear points are refused -----------------------------------

def delaunay(points, form, collinear):
    r = {"key": "delaunay_voronoi_counts", "inputs": {"points": points_text(points)}, "output": "hull_vertices",
         "form": form}
    if collinear:
        r["refusal"] = "three points are collinear"
    else:
        r["value"] = hull_count(points)
    ROWS.append(r)


delaunay([(0, 0), (3, 0), (0, 1), (1, F(2, 3)), (2, 3)], "fraction", True)
delaunay([(0, 0), (3, 0), (0, 1), (1, F(2, 3) + F(1, 7000)), (2, 3)], "fraction", False)


# ---- line_plane_intersection: a line parallel to the plane is refused -----------------------------

def line_plane(p0, d, n, dd, form):
    denom = sum(F(a) * F(b) for a, b in zip(n, d))
    inputs = {"x0": p0[0], "y0": p0[1], "z0": p0[2], "dx": d[0], "dy": d[1], "dz": d[2],
              "a": n[0], "b": n[1], "c": n[2], "d": dd}
    if denom == 0:
        row("line_plane_intersection", inputs, "t", form, refusal="the line is parallel to the plane")
    else:
        num = sum(F(a) * F(b) for a, b in zip(n, p0)) + F(dd)
        row("line_plane_intersection", inputs, "t", form, value=float(-num / denom))


line_plane((0, 0, 0), (F(1, 3), F(1, 7), 0), (3, -7, 5), 1, "fraction")
line_plane((0, 0, 0), (F(1, 3), F(1, 7) + F(1, 7000), 0), (3, -7, 5), 1, "fraction")


# ---- sphere_four_points: four coplanar points are refused ----------------------------------------

def sphere(points, form):
    P = [[F(c) for c in p] for p in points]
    A = [[2 * (P[i][k] - P[0][k]) for k in range(3)] for i in (1, 2, 3)]
    b = [sum(P[i][k] ** 2 - P[0][k] ** 2 for k in range(3)) for i in (1, 2, 3)]

    def det(m):
        return (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]))
    D = det(A)
    text = ", ".join(" ".join(written_text(c) for c in p) for p in points)
    r = {"key": "sphere_four_points", "inputs": {"points": text}, "output": "radius", "form": form}
    if D == 0:
        r["refusal"] = "the four points are coplanar"
    else:
        c = []
        for j in range(3):
            M = [row_[:] for row_ in A]
            for i in range(3):
                M[i][j] = b[i]
            c.append(det(M) / D)
        r["value"] = math.sqrt(sum((c[k] - P[0][k]) ** 2 for k in range(3)))
    ROWS.append(r)


sphere([(F(1, 3), F(1, 3), F(1, 3)), (1, 0, 0), (0, 1, 0), (0, 0, 1)], "fraction")
sphere([(F(1, 3), F(1, 3), F(1, 3) + F(1, 3000)), (1, 0, 0), (0, 1, 0), (0, 0, 1)], "fraction")


# ---- triangle_circumcircle: three collinear points are refused -----------------------------------

def circumcircle(tri, form):
    (ax, ay), (bx, by), (cx, cy) = [[F(c) for c in v] for v in tri]
    r = {"key": "triangle_circumcircle", "inputs": {"points": points_text(tri)}, "output": "radius", "form": form}
    d = 2 * ((bx - ax) * (cy - ay) - (by - ay) * (cx - ax))
    if d == 0:
        r["refusal"] = "the three points are collinear"
    else:
        a2, c2 = (bx - ax) ** 2 + (by - ay) ** 2, (cx - ax) ** 2 + (cy - ay) ** 2
        ux = ((cy - ay) * a2 - (by - ay) * c2) / d
        uy = ((bx - ax) * c2 - (cx - ax) * a2) / d
        r["value"] = math.sqrt(ux * ux + uy * uy)
    ROWS.append(r)


circumcircle([(0, 0), (F(1, 3), F(1, 7)), (F(2, 3), F(2, 7))], "fraction")
circumcircle([(0, 0), (F(1, 3), F(1, 7)), (F(2, 3), F(2, 7) + F(1, 7000))], "fraction")
ROWS.append({"key": "triangle_circumcircle", "inputs": {"points": "0 0, 2 0, 1 \u221a3"}, "output": "radius",
             "form": "root", "value": 2 / math.sqrt(3)})


# ---- ellipse_perimeter: an axis ratio of exactly 0.001 is taken -------------------------------------

row("ellipse_perimeter", {"a": F(1000, 3), "b": F(1, 3)}, "perimeter", "fraction", solved=True)
row("ellipse_perimeter", {"a": F(1000, 3), "b": F(1, 3) - F(1, 3000000)}, "perimeter", "fraction",
    refusal="the axis ratio must be at least 0.001")


# ---- Equations written with fractions: every value worked out from them is the value written ---------
#
# A line's, a plane's, a conic's or a surface's coefficients, the terms moved across "=", and
# a circle's centre and radius from its equation are worked out on the fractions written, and
# the request carries them as written ("read": the reader's request holds exactly the row's
# inputs): a line touching a circle, a point on a line or a plane, a line in a plane, beside the
# same figure moved just off the boundary.

def equation_side(terms):
    """A side of an equation written with fractions: "3x + 4y", "x - 1/3 y + 2/3 z", "25/6"."""
    return side(terms, lambda mag, m: (rational_text(mag) if m == "" else m if mag == 1 else
                                       f"{mag.numerator}{m}" if mag.denominator == 1 else f"{rational_text(mag)} {m}"))


def read(q):
    """The question that asks what the last row asks, read into exactly the row's inputs."""
    ROWS[-1]["q"] = q
    ROWS[-1]["read"] = True


def near(k, step):
    """k and k moved by +-step."""
    return (F(k), F(k) + step, F(k) - step)


# The line 3x + 4y = 25/6 lies 5/6 from the origin: it touches the circle of radius 5/6.
for k in near(F(25, 6), F(1, 600)):
    circle_line(0, 0, F(5, 6), 3, 4, -k, "equation")
    read(f"How many points does the line 3x + 4y = {rational_text(k)} share with the circle with centre (0, 0) "
         "and radius 5/6?")
for k in near(F(4, 3), F(1, 3000)):
    circle_line(2, F(-1, 3), F(5, 3), 0, 1, -k, "equation")
    read(f"Does the line y = {rational_text(k)} cut, touch or miss the circle with centre (2, -1/3) and radius 5/3? "
         "Give the number of common points.")
# The circle of centre (1/3, -2/3) and radius 5/3 by its equation, in both forms; 4x + 3y = 23/3
# touches it.
CIRCLE_EQUATIONS = ("(x - 1/3)^2 + (y + 2/3)^2 = 25/9", "x^2 + y^2 - 2/3 x + 4/3 y = 20/9")
for equation in CIRCLE_EQUATIONS:
    for k in near(F(23, 3), F(1, 3000)):
        circle_line(F(1, 3), F(-2, 3), F(5, 3), 4, 3, -k, "equation")
        read(f"How many points do the circle {equation} and the line 4x + 3y = {rational_text(k)} have in common?")
# y = 3/4 x + 25/12 lies 5/3 from the origin.
for k in near(F(25, 12), F(1, 12000)):
    circle_line(0, 0, F(5, 3), F(-3, 4), 1, -k, "equation")
    read(f"How many points does the line y = 3/4 x + {rational_text(k)} share with the circle with centre (0, 0) "
         "and radius 5/3?")
for k in near(25, F(1, 1000)):
    circle_line(0, 0, 5, 3, 4, -k, "decimal")
    read(f"How many points does the line 3x + 4y = {decimal_text(k)} share with the circle with centre (0, 0) "
         "and radius 5?")

# The point (4/3, 2/3) lies on that circle: its tangent has length 0.
for equation in CIRCLE_EQUATIONS:
    for y in near(F(2, 3), F(1, 3000)):
        tangent(F(1, 3), F(-2, 3), F(5, 3), F(4, 3), y, "equation")
        read(f"length of the tangent from the point (4/3, {rational_text(y)}) to the circle {equation}")

# y = 2/3 x + 1 and 2x - 3y = 1 are parallel.
for m in (F(2, 3), F(2, 3) + F(1, 3000)):
    lines(-m, 1, -1, 2, -3, -1, "equation")
    read(f"Where do the lines y = {equation_side([(m, 'x'), (1, '')])} and 2x - 3y = 1 intersect?")


def line_angle_row(a1, b1, c1, a2, b2, c2, q):
    A1, B1, A2, B2 = map(F, (a1, b1, a2, b2))
    cr, dot = A1 * B2 - A2 * B1, A1 * A2 + B1 * B2
    value = 0.0 if cr == 0 else 90.0 if dot == 0 else math.degrees(math.atan2(abs(float(cr)), abs(float(dot))))
    row("angle_between_lines", {"a1": a1, "b1": b1, "c1": c1, "a2": a2, "b2": b2, "c2": c2}, "angle", "equation",
        value=value)
    read(q)


# y = 2/3 x + 1 is perpendicular to y = -3/2 x + 2 and parallel to 2x - 3y = 5.
for m in (F(-3, 2), F(-3, 2) + F(1, 2000)):
    line_angle_row(F(-2, 3), 1, -1, -m, 1, -2,
                   f"What is the angle between the lines y = 2/3 x + 1 and y = {equation_side([(m, 'x'), (2, '')])}?")
line_angle_row(F(-2, 3), 1, -1, 2, -3, -5, "What is the angle between the lines y = 2/3 x + 1 and 2x - 3y = 5?")

# The line (1, 0, 0) + t(1, 2, 3) lies in the plane x + 1/3 y - 5/9 z = 1, and is parallel to it
# moved to x + 1/3 y - 5/9 z = 2.
for k in (F(5, 9), F(5, 9) + F(1, 9000)):
    for d in (1, 2):
        line_plane((1, 0, 0), (1, 2, 3), (1, F(1, 3), -k), -d, "equation")
        read(f"Where does the line (1, 0, 0) + t(1, 2, 3) meet the plane {equation_side([(1, 'x'), (F(1, 3), 'y'), (-k, 'z')])}"
             f" = {d}?")

# The point (1, 2, 3) lies on the plane 2/3 x - 1/6 y + 1/7 z = 16/21.
for k in near(F(16, 21), F(1, 21000)):
    n, p = (F(2, 3), F(-1, 6), F(1, 7)), (1, 2, 3)
    gap = sum(a * b for a, b in zip(n, p)) - k
    row("point_plane_distance", {"px": 1, "py": 2, "pz": 3, "a": n[0], "b": n[1], "c": n[2], "d": -k}, "distance",
        "equation", value=0.0 if gap == 0 else math.sqrt(gap * gap / sum(a * a for a in n)))
    read(f"Distance from the point (1, 2, 3) to the plane 2/3 x - 1/6 y + 1/7 z = {rational_text(k)}")


def plane_angle_row(n1, n2, q):
    N1, N2 = [F(c) for c in n1], [F(c) for c in n2]
    dot = sum(a * b for a, b in zip(N1, N2))
    cr = (N1[1] * N2[2] - N1[2] * N2[1], N1[2] * N2[0] - N1[0] * N2[2], N1[0] * N2[1] - N1[1] * N2[0])
    cross2 = sum(c * c for c in cr)
    value = 0.0 if cross2 == 0 else 90.0 if dot == 0 else math.degrees(math.atan2(math.sqrt(cross2), abs(dot)))
    row("angle_between_planes", {"a1": n1[0], "b1": n1[1], "c1": n1[2], "a2": n2[0], "b2": n2[1], "c2": n2[2]}, "angle",
        "equation", value=value)
    read(q)


# x - 1/3 y + 2/3 z = 0 is perpendicular to 1/3 x + 3y + z = 2 and parallel to -3x + y - 2z = 5.
N1 = (1, F(-1, 3), F(2, 3))
for a in (F(1, 3), F(1, 3) + F(1, 3000)):
    plane_angle_row(N1, (a, 3, 1), "Find the angle between the planes x - 1/3 y + 2/3 z = 0 and "
                                   f"{equation_side([(a, 'x'), (3, 'y'), (1, 'z')])} = 2")
plane_angle_row(N1, (-3, 1, -2), "Find the angle between the planes x - 1/3 y + 2/3 z = 0 and -3x + y - 2z = 5")

# x^2 - 2/3 xy + 1/9 y^2 + x = 0 is a parabola (B^2 = 4AC), and z = x^2 - 2/3 xy + 1/9 y^2 is
# parabolic everywhere (its Gaussian curvature is 0).
for c in near(F(1, 9), F(1, 9000)):
    conic(1, F(-2, 3), c, 1, 0, 0, "equation")
    read(f"What type of conic is x^2 - 2/3 xy + {rational_text(c)} y^2 + x = 0?")
    A, B, C = F(1), F(-2, 3), c
    fx, fy = 2 * A + B, B + 2 * C
    K = (4 * A * C - B * B) / (1 + fx * fx + fy * fy) ** 2
    row("surface_curvature", {"A": 1, "B": B, "C": C, "D": 0, "E": 0, "x0": 1, "y0": 1}, "gaussian", "equation",
        value=float(K))
    read(f"Gaussian curvature of the surface z = x^2 - 2/3 xy + {rational_text(c)} y^2 at (1, 1)")

# The point (3, 4) lies on y = 1/3 x + 3: it is its own reflection.
for k in (F(3), F(3) + F(1, 3000)):
    a, b, c = F(-1, 3), F(1), -k
    s_ = (a * 3 + b * 4 + c) / (a * a + b * b)
    row("reflect_point_line", {"px": 3, "py": 4, "a": a, "b": b, "c": c}, "x", "equation", value=float(3 - 2 * a * s_))
    read(f"Reflect the point (3, 4) in the line y = 1/3 x + {rational_text(k)}")

# ---- Roots where only an output needs their digits ------------------------------------------------
#
# A value of a capability's worked example written as the root "√k", k its square plus 0.0001
# (no rational's square): where no decision turns on the root, the answer is the one its
# 50 digits give, to the twelve digits shown ("shown": the output equals the value rounded to
# 12 significant digits), never a refusal. Worked on Python's decimal at 60 digits.

getcontext().prec = 60
PI = Decimal("3.14159265358979323846264338327950288419716939937510582097494")


def atan(x):
    """arctan of a Decimal: halved twice by atan x = 2 atan(x / (1 + sqrt(1 + x^2))), then its
    series, whose terms fall by x^2 < 1/16 each."""
    if x < 0:
        return -atan(-x)
    if x > 1:
        return PI / 2 - atan(1 / x)
    for _ in range(2):
        x = x / (1 + (1 + x * x).sqrt())
    total, term, k = Decimal(0), x, 1
    while abs(term) > Decimal(10) ** -70:
        total += term / k
        term *= -x * x
        k += 2
    return 4 * total


def atan2(y, x):
    if x > 0:
        return atan(y / x)
    if x == 0:
        return PI / 2 if y > 0 else -PI / 2
    return atan(y / x) + (PI if y >= 0 else -PI)


def degrees(r):
    return r * 180 / PI


def asinh(u):
    return (u + (1 + u * u).sqrt()).ln()


def cross_d(u, v):
    return [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]


def dot_d(u, v):
    return sum(a * b for a, b in zip(u, v))


def sub_d(u, v):
    return [a - b for a, b in zip(u, v)]


def norm_d(u):
    return dot_d(u, u).sqrt()


def probe_root(v):
    """The probe's root of a positive value: its text and its value."""
    k = Decimal(repr(float(v))) ** 2 + Decimal("0.0001")
    return f"\u221a{k}", k.sqrt()


def shown(key, inputs, output, value):
    ROWS.append({"key": key, "inputs": inputs, "output": output, "form": "root", "shown": True,
                 "value": float(format(value, ".12g"))})


def each_root(inputs, compute, key, output):
    """One row for each positive number among the inputs (each entry of a list too) written as
    its root; compute(values) gives the output on the values, the root among them."""
    for name, v in inputs.items():
        places = [(name, None)] if not isinstance(v, list) else [(name, i) for i in range(len(v))]
        for n, i in places:
            x = v if i is None else v[i]
            if not x > 0:
                continue
            text, root = probe_root(x)
            written = json.loads(json.dumps(inputs))
            values = {m: ([Decimal(repr(float(e))) for e in w] if isinstance(w, list) else Decimal(repr(float(w))))
                      for m, w in inputs.items()}
            if i is None:
                written[n], values[n] = text, root
            else:
                written[n][i], values[n][i] = text, root
            shown(key, written, output, compute(values))


def lines_angle(v):
    cr, dot = v["a1"] * v["b2"] - v["a2"] * v["b1"], v["a1"] * v["a2"] + v["b1"] * v["b2"]
    return degrees(atan2(abs(cr), abs(dot)))


each_root({"a1": 1, "b1": -1, "c1": 1, "a2": 1, "b2": 1, "c2": -3}, lines_angle, "angle_between_lines", "angle")


def arc_length_d(v):
    def G(u):
        return u * (1 + u * u).sqrt() + asinh(u)
    a, b = v["a"], v["b"]
    return (G(2 * a * v["x1"] + b) - G(2 * a * v["x0"] + b)) / (4 * a)


each_root({"a": 1, "b": 0, "x0": 0, "x1": 1}, arc_length_d, "parabola_arc_length", "length")


def surface_mean(v):
    """The mean curvature of z = A x^2 + B xy + C y^2 + D x + E y at (x0, y0)."""
    p = 2 * v["A"] * v["x0"] + v["B"] * v["y0"] + v["D"]
    q = v["B"] * v["x0"] + 2 * v["C"] * v["y0"] + v["E"]
    W = 1 + p * p + q * q
    return ((1 + q * q) * 2 * v["A"] - 2 * p * q * v["B"] + (1 + p * p) * 2 * v["C"]) / (2 * W * W.sqrt())


each_root({"A": 1, "B": 0, "C": 1, "D": 0, "E": 0, "x0": 0, "y0": 0}, surface_mean, "surface_curvature", "mean")


def planes_angle(v):
    n1, n2 = [v["a1"], v["b1"], v["c1"]], [v["a2"], v["b2"], v["c2"]]
    return degrees(atan2(norm_d(cross_d(n1, n2)), abs(dot_d(n1, n2))))


each_root({"a1": 0, "b1": 0, "c1": 1, "a2": 1, "b2": 0, "c2": 1}, planes_angle, "angle_between_planes", "angle")


# On the equator the central angle is the difference of longitude, and the way is due east.
def equator_angle(v):
    return abs(v["lon2"] - v["lon1"])


each_root({"lat1": 0, "lon1": 0, "lat2": 0, "lon2": 90}, equator_angle, "great_circle_distance", "central_angle")
each_root({"lat1": 0, "lon1": 0, "lat2": 0, "lon2": 90}, lambda v: Decimal(90), "initial_bearing", "bearing")


def plane_offset(v):
    P = v["points"]
    A, B, C = P[0:3], P[3:6], P[6:9]
    n = cross_d(sub_d(B, A), sub_d(C, A))
    lead = next(c for c in n if c != 0)
    return -dot_d(n, A) / norm_d(n) * (1 if lead > 0 else -1)


each_root({"points": [1, 0, 0, 0, 1, 0, 0, 0, 1]}, plane_offset, "plane_through_points", "d")


def skew_distance(v):
    m = cross_d(v["d1"], v["d2"])
    return abs(dot_d(sub_d(v["p2"], v["p1"]), m)) / norm_d(m)


each_root({"p1": [0, 0, 0], "d1": [1, 0, 0], "p2": [0, 1, 1], "d2": [0, 1, 0]}, skew_distance, "skew_lines_distance",
          "distance")


def triangle_area_d(v):
    P = v["points"]
    return norm_d(cross_d(sub_d(P[3:6], P[0:3]), sub_d(P[6:9], P[0:3]))) / 2


each_root({"points": [1, 0, 0, 0, 2, 0, 0, 0, 3]}, triangle_area_d, "triangle_area_3d", "area")


def tetrahedron_volume(v):
    P = v["points"]
    O = P[0:3]
    return abs(dot_d(sub_d(P[3:6], O), cross_d(sub_d(P[6:9], O), sub_d(P[9:12], O)))) / 6


each_root({"points": [0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1]}, tetrahedron_volume, "tetrahedron_measures", "volume")


def solid_angle_d(v):
    P = v["points"]
    a, b, c = P[0:3], P[3:6], P[6:9]
    la, lb, lc = norm_d(a), norm_d(b), norm_d(c)
    den = la * lb * lc + dot_d(a, b) * lc + dot_d(a, c) * lb + dot_d(b, c) * la
    return 2 * atan2(abs(dot_d(a, cross_d(b, c))), den)


each_root({"points": [1, 0, 0, 0, 1, 0, 0, 0, 1]}, solid_angle_d, "solid_angle_triangle", "solid_angle")


def graph_curvature_d(v):
    c, x = v["coefficients"], v["x0"]
    n = len(c) - 1
    def power(k):  # decimal's 0 ** 0 is no number
        return Decimal(1) if k == 0 else x ** k
    d1 = sum(c[i] * (n - i) * power(n - i - 1) for i in range(n))
    d2 = sum(c[i] * (n - i) * (n - i - 1) * power(n - i - 2) for i in range(n - 1))
    return abs(d2) / (1 + d1 * d1) ** Decimal("1.5")


each_root({"coefficients": [1, 0, 0], "x0": 0}, graph_curvature_d, "curvature_of_graph", "curvature")


# Roots written where a textbook puts them: a line of direction (1, √2) against the x-axis, and a
# latitude of √2 degrees. Where a decision turns on the root itself (lines whose directions
# (1, √2) and (√2, -1) are perpendicular exactly: √2 - √2 = 0), no bound settles it, and the
# refusal names the root.

def sin_d(x):
    """sin of a Decimal in radians, |x| below 4: its series, whose terms fall fast."""
    total, term, k = Decimal(0), x, 1
    while abs(term) > Decimal(10) ** -70:
        total += term
        term *= -x * x / ((k + 1) * (k + 2))
        k += 2
    return total


def cos_d(x):
    return sin_d(PI / 2 - x)


def central_angle_d(lat1, lon1, lat2, lon2):
    f1, f2, dl = (v * PI / 180 for v in (lat1, lat2, lon2 - lon1))
    y = ((cos_d(f2) * sin_d(dl)) ** 2 + (cos_d(f1) * sin_d(f2) - sin_d(f1) * cos_d(f2) * cos_d(dl)) ** 2).sqrt()
    return degrees(atan2(y, sin_d(f1) * sin_d(f2) + cos_d(f1) * cos_d(f2) * cos_d(dl)))


ROOT2 = Decimal(2).sqrt()
shown("angle_between_lines", {"a1": "\u221a2", "b1": -1, "c1": 0, "a2": 0, "b2": 1, "c2": -3}, "angle",
      lines_angle({"a1": ROOT2, "b1": Decimal(-1), "a2": Decimal(0), "b2": Decimal(1)}))
row("angle_between_lines", {"a1": Root(2), "b1": -1, "c1": 0, "a2": 1, "b2": Root(2), "c2": -3}, "angle", "root",
    root=["\u221a2"])
shown("great_circle_distance", {"lat1": "\u221a2", "lon1": 10, "lat2": -40, "lon2": 100}, "central_angle",
      central_angle_d(ROOT2, Decimal(10), Decimal(-40), Decimal(100)))
shown("great_circle_distance", {"lat1": "\u221a2", "lon1": 10, "lat2": -40, "lon2": "\u221a8"}, "central_angle",
      central_angle_d(ROOT2, Decimal(10), Decimal(-40), 2 * ROOT2))

for r in ROWS:
    print(json.dumps(r, ensure_ascii=False))
