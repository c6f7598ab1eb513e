#!/usr/bin/env python3
"""Writes figure_truths.tsv: what the figures of the truthful-figures test must show, computed
here on the mathematics' own terms (exact fractions of the decimal texts the engine reads,
math's functions), not by the program. Run from the repository root with CPython 3.12:
    python3 tests/figures/data/gen_figure_truths.py

Rows, tab-separated, a kind first:
  whole   CAPABILITY OUTPUT            the output counts: it takes whole values only
  turn    CAPABILITY OUTPUT DEGREES    the output is an angle that wraps after a full turn
  ticks   REQUEST TITLE LABEL...       the vertical axis of that figure reads these labels
  sample  REQUEST TITLE X Y [TOL]      the figure's curve shows Y at X (TOL: relative, else 0)
  gap     REQUEST TITLE X              no answer exists at X: no segment of the curve spans it
  line    REQUEST TITLE X              a category holds at X alone: drawn as a line there
  edge    REQUEST TITLE X0 Y0 X1 Y1    the map draws its single-line category along that edge
  caption REQUEST TITLE START WITHIN   the caption starts so and holds that text
A REQUEST is the JSON line the window sends; a TITLE picks the figure of the answer.
"""
import json
import math
import os
from fractions import Fraction as F

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))

# The outputs that count something, read off their meanings by hand.
WHOLE = {
    "circle_circle_intersection": ["count"],
    "circle_line_intersection": ["count"],
    "convex_hull": ["n_vertices"],
    "delaunay_voronoi_counts": ["triangles", "edges", "hull_vertices", "voronoi_vertices", "unbounded_cells"],
    "nearest_neighbor": ["index"],
    "pick_lattice_points": ["boundary_points", "interior_points"],
    "platonic_solid": ["vertices", "edges", "faces", "euler_characteristic"],
    "polygon_interior_angles": ["reflex_vertices"],
    "polyline_length": ["segments"],
    "regular_polygon_angles": ["diagonals"],
}
# The angles read round a circle: a bearing in [0, 360).
TURN = {"initial_bearing": [("bearing", 360)]}


def request(key, **inputs):
    return json.dumps({"key": key, "inputs": inputs, "target": None}, separators=(",", ":"))


def linear_positions(lo, hi, count):
    """A sweep's positions, computed as the figure builder's doubles are."""
    return [lo + i * (hi - lo) / (count - 1) for i in range(count)]


def exact(x):
    """The value the engine reads: the shortest decimal text of the double."""
    return F(repr(x))


def nice_ticks(lo, hi):
    span = hi - lo
    raw = span / 5
    mag = 10.0 ** math.floor(math.log10(raw))
    r = raw / mag
    step = mag if r < 1.5 else mag * 2 if r < 3 else mag * 5 if r < 7 else mag * 10
    eps = step * 1e-9
    out, t = [], math.ceil(lo / step) * step
    while t <= hi + eps and len(out) < 12:
        out.append(0.0 if abs(t) < eps else t)
        t += step
    return out


def distinct_labels(values):
    """Each label with the fewest significant digits, at least 4, that tell it from its
    neighbours."""
    for digits in range(4, 18):
        texts = [format(v, ".%dg" % digits) for v in values]
        if all(a != b for a, b in zip(texts, texts[1:])):
            return texts
    return texts


def value_axis_labels(values):
    lo, hi = min(values), max(values)
    m = hi * 0.06 - lo * 0.06
    return distinct_labels(nice_ticks(lo - m, hi + m))


def tangent_length(px, cx, r):
    return math.sqrt(float((F(px) - F(cx)) ** 2 - F(r) ** 2))


def line_circle_count(cx, cy, r, a, b, c):
    d = r * r * (a * a + b * b) - (a * cx + b * cy + c) ** 2
    return 0 if d < 0 else 1 if d == 0 else 2


def circles_count(x1, y1, r1, x2, y2, r2):
    d2 = (x2 - x1) ** 2 + (y2 - y1) ** 2
    outer, inner = (r1 + r2) ** 2, (r1 - r2) ** 2
    if d2 > outer or d2 < inner:
        return 0
    return 1 if d2 == outer or d2 == inner else 2


def bearing(lat1, lon1, lat2, lon2):
    f1, f2, dl = math.radians(lat1), math.radians(lat2), math.radians(lon2 - lon1)
    theta = math.atan2(math.sin(dl) * math.cos(f2), math.cos(f1) * math.sin(f2) - math.sin(f1) * math.cos(f2) * math.cos(dl))
    return math.degrees(theta) % 360


def circumradius(a, b, c):
    def d2(p, q):
        return (p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2
    twice_area = (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])
    return math.sqrt(float(d2(a, b) * d2(b, c) * d2(c, a) / (twice_area * twice_area))) / 2


def rows():
    pack = json.load(open(os.path.join(ROOT, "assets", "question_pack.json")))
    procedures = pack["procedures"]
    outputs = {p["key"]: {o["symbol"] for o in p["outputs"]} for p in (procedures.values() if isinstance(procedures, dict) else procedures)}
    out = []
    for key, symbols in WHOLE.items():
        for s in symbols:
            assert s in outputs[key], (key, s)
            out.append(["whole", key, s])
    for key, pairs in TURN.items():
        for s, degrees in pairs:
            assert s in outputs[key], (key, s)
            out.append(["turn", key, s, str(degrees)])

    # The far tangent: the length as the centre moves over -1 .. 1.
    for px in ("1000", "10000"):
        req = request("tangent_from_point", cx="0", cy="0", r="3", px=px, py="0")
        ends = [tangent_length(px, cx, 3) for cx in (-1, 1)]
        out.append(["ticks", req, "Length of each tangent segment as x of the centre varies"] + value_axis_labels(ends))

    # The tangent line: the count as the centre moves past tangency (at 0), 41 positions.
    req = request("circle_line_intersection", cx="0", cy="0", r="5", a="1", b="0", c="-5")
    for x in linear_positions(-1.0, 1.0, 41):
        n = line_circle_count(exact(x), F(0), F(5), F(1), F(0), F(-5))
        out.append(["sample", req, "Number of intersection points as x of the centre varies", repr(x), str(n)])

    # Touching circles: one point at x1 = 0 only.
    req = request("circle_circle_intersection", x1="0", y1="0", r1="5", x2="8", y2="0", r2="3")
    for x in linear_positions(-1.0, 1.0, 41):
        n = circles_count(exact(x), F(0), F(5), F(8), F(0), F(3))
        out.append(["sample", req, "Number of intersection points as x of the first centre varies", repr(x), str(n)])

    # The bearing due north as the start's longitude moves: 0 at 0, just under 360 east of it.
    req = request("initial_bearing", lat1="0", lon1="0", lat2="10", lon2="0")
    for x in linear_positions(-1.0, 1.0, 41):
        out.append(["sample", req, "as longitude of the start varies", repr(x), repr(bearing(0, x, 10, 0))])

    # A thin triangle: A = (0, y) crosses the line through B and C at y = 1/15.
    req = request("triangle_circumcircle", points="0 0, 4 1, 1 0.3")
    title = "Circumradius as triangle vertices: x1 y1, x2 y2, x3 y3, entry 2 varies"
    B, C = (F(4), F(1)), (F(1), F("0.3"))
    crossing = C[1] - C[0] * (B[1] - C[1]) / (B[0] - C[0])
    assert crossing == F(1, 15)
    out.append(["gap", req, title, repr(float(crossing))])
    for x in linear_positions(-1.0, 1.0, 41):
        out.append(["sample", req, title, repr(x), repr(circumradius((F(0), exact(x)), B, C)), "0.01"])

    # A point on an edge of a square, and the worked example inside it: "boundary" is drawn
    # along every edge of the square that the map spans, and at the edges the sweep meets.
    square = [(0, 0), (5, 0), (5, 5), (0, 5)]
    for px, py in (("2", "3"), ("5", "2")):
        req = request("point_in_polygon", px=px, py=py, points="0 0, 5 0, 5 5, 0 5")
        for (x0, y0), (x1, y1) in zip(square, square[1:] + square[:1]):
            out.append(["edge", req, "location over px and py", str(x0), str(y0), str(x1), str(y1)])
    out.append(["line", request("point_in_polygon", px="5", py="2", points="0 0, 5 0, 5 5, 0 5"),
                "location as x of the point varies", "5"])
    for x in ("0", "5"):
        out.append(["line", request("point_in_polygon", px="2", py="3", points="0 0, 5 0, 5 5, 0 5"),
                    "location as x of the point varies", x])

    # The conic map as A moves: a circle only where A = C = 4, two lines (degenerate) only at
    # A = 0, between hyperbolas and ellipses.
    for x in ("0", "4"):
        out.append(["line", request("conic_classify", A="1", B="0", C="4", D="0", E="0", F="-4"),
                    "type as coefficient of x^2 varies", x])

    # The annulus: the caption names the area, whose value is pi (R^2 - r^2).
    area = math.pi * (5 ** 2 - 3 ** 2)
    out.append(["caption", request("annulus_area", outer="5", inner="3"), "area as outer radius varies",
                "Area as outer runs from", "gives area = " + format(area, ".4g") + "."])
    return out


def main():
    with open(os.path.join(HERE, "figure_truths.tsv"), "w", encoding="utf-8") as f:
        for row in rows():
            f.write("\t".join(row) + "\n")


if __name__ == "__main__":
    main()
