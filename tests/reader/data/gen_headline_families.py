# The table of tests/reader/headline_families_test.cpp and tests/desktop/ask_objects_test.cpp:
# the results of asked_results.jsonl and asked_points.jsonl (their capabilities and values are
# read from gen_asked_results.py and gen_asked_points.py), and every point a capability gives,
# asked again in the ways that once led an answer with another result than the one named:
#   punct        punctuation beside or around the asked words (":", "=", "= ?", "?", "->", "=>",
#                "|", ";", dashes, brackets, quotes), before, between and after the values;
#   headfirst    the result right after the object's name without "of", and before the values
#                with and without "of";
#   point        a point result named by its point's name (centroid, circumcentre, foot, image,
#                intersection points, tangent points, nearest point) and one coordinate of it;
#   item         one item of a list: the angle at one vertex, one intersection point, one weight;
#                the largest angle or a hull's first vertex, which no result gives alone;
#   letter       a side's or a vertex's letter in the asked words ("median to side c",
#                "bisector of angle C", "h_a"), the sides unlabelled in order a, b, c or labelled;
#   equation     an equation first and the result named after it, with or without a comma;
#   count        a count named "number of X", "X count", "count of X", "how many X";
#   compound     a result of several words, with and without its articles ("length of the arc of
#                a sector", "sum of interior angles 9 sided polygon");
#   alternative  "X or Y" where a value should be ("radius for or five"): no value to read;
#   label        the result's name after the object's name and before a mark and the values
#                ("triangle perimeter: (1, 1), ...", "ellipse perimeter = a 9, b 5"); the points
#                asked by their plural ("the intersections"), the one point by "point" or
#                "coordinates"; a point's name that states one point asks for nothing;
#   plain        the plain questions these families vary; those answered today are kept so.
#
# Rows: {"q", "capability", "target", "value", "must", "family"}, and "point" (every coordinate,
# x first) where the question asks for a whole point.
#   value null: no capability gives the named thing as one result, or the question gives no
#     value to compute it from: never SOLVED, and the form it fills computes nothing.
#   value a number: a SOLVED answer is of `capability` with `target` as its headline and this
#     value; a form left unanswered computes nothing or that headline with that value.
#   must true: answered today, and kept so.
# Run from the checkout's root and commit the output:
#   PYENV_VERSION=3.12.1 python3 tests/reader/data/gen_headline_families.py > tests/reader/data/headline_families.jsonl
import json
import math
import os
import sys
from fractions import Fraction as F

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_asked_points as points
import gen_asked_results as results

rows = []
seen = {}


def row(q, capability, target, value, family, must=False, point=None):
    r = {"q": q, "capability": capability, "target": target,
         "value": None if value is None else float(value), "must": must, "family": family}
    if point is not None:
        r["point"] = [float(c) for c in point]
    # A question written by two families must expect the same of the reader both times.
    # (Nothing to show, whichever object it was written of.)
    key = {k: v for k, v in r.items() if k not in ("family", "must")} if value is not None else None
    if q in seen:
        assert seen[q][0] == key, (q, seen[q][0], key)
        seen[q][1]["must"] = seen[q][1]["must"] or must
        return
    seen[q] = (key, r)
    rows.append(r)


def listed(pts, sep=", "):
    return ", ".join(points.pair(p, sep) for p in pts)


# [SECTION] The objects: each one's questions name it tersely ("cylinder radius 3 height 7"),
# in full after "of" ("a cylinder with radius 3 and height 7") and split where a result can be
# named between its values; each result with its value, its names, and its point when it is one.
class Obj:
    def __init__(self, key, obj, values, full, split=None):
        self.key, self.obj, self.values, self.full, self.split = key, obj, values, full, split
        self.terse = f"{obj} {values}"
        self.outputs = []

    def out(self, target, value, names, point=None):
        self.outputs.append((target, value, names, point))
        return self


# Each result named at most this many ways: the old tables hold the rest.
NAMES_EACH = 3
OBJS = []
kept = set()
for c in results.CAPS:
    # "graph of y = x^3 - 2x" holds its equation already: it is not written twice.
    values = c["t2"] if c["t1"] in c["obj"] else f"{c['t1']} {c['t2'] or ''}".strip()
    o = Obj(c["key"], c["obj"], values, f"a {c['obj']} with {c['with']}",
            (f"{c['obj']} {c['t1']}", c["t2"]) if c["t2"] and c["t1"] not in c["obj"] else None)
    for target, value, names in c["outputs"]:
        names = [n for n in names if (c["key"], o.terse, target, n) not in kept][:NAMES_EACH]
        kept.update((c["key"], o.terse, target, n) for n in names)
        if names:
            o.out(target, value, names)
    if o.outputs:
        OBJS.append(o)


def centroid(t):
    return tuple(sum(F(p[k]) for p in t) / 3 for k in range(2))


def circumcentre(t):
    """Equidistant from the three vertices: two linear equations, Cramer's rule."""
    (ax, ay), (bx, by), (cx, cy) = [(F(x), F(y)) for x, y in t]
    a1, b1, c1 = 2 * (bx - ax), 2 * (by - ay), bx * bx + by * by - ax * ax - ay * ay
    a2, b2, c2 = 2 * (cx - ax), 2 * (cy - ay), cx * cx + cy * cy - ax * ax - ay * ay
    d = a1 * b2 - a2 * b1
    return ((c1 * b2 - c2 * b1) / d, (a1 * c2 - a2 * c1) / d)


def orthocentre(t):
    """Where the altitudes from A and from B meet: (P - A).(C - B) = 0 and (P - B).(C - A) = 0."""
    (ax, ay), (bx, by), (cx, cy) = [(F(x), F(y)) for x, y in t]
    a1, b1, c1 = cx - bx, cy - by, ax * (cx - bx) + ay * (cy - by)
    a2, b2, c2 = cx - ax, cy - ay, bx * (cx - ax) + by * (cy - ay)
    d = a1 * b2 - a2 * b1
    return ((c1 * b2 - c2 * b1) / d, (a1 * c2 - a2 * c1) / d)


def incentre(t):
    la, lb, lc = points.dist(t[1], t[2]), points.dist(t[2], t[0]), points.dist(t[0], t[1])
    s = la + lb + lc
    return ((la * t[0][0] + lb * t[1][0] + lc * t[2][0]) / s, (la * t[0][1] + lb * t[1][1] + lc * t[2][1]) / s)


def inradius(t):
    return 2 * float(abs(points.shoelace(t))) / points.perimeter(t)


T0 = ((1, 1), (9, 1), (3, 7))
T1 = ((2, 1), (8, 2), (5, 7))
for t in (T0, T1):
    w = listed(t)
    g, o, h, i = centroid(t), circumcentre(t), orthocentre(t), incentre(t)
    radius = math.sqrt(float((o[0] - t[0][0]) ** 2 + (o[1] - t[0][1]) ** 2))
    OBJS.append(Obj("triangle_coordinates", "triangle", w, f"the triangle with vertices {w}")
                .out("gx", g[0], ["centroid"], g)
                .out("gy", g[1], ["y of the centroid", "centroid y", "the centroid's y", "y-coordinate of the centroid"])
                .out("gx", g[0], ["x of the centroid", "the centroid's x"])
                .out("area", abs(points.shoelace(t)), ["area"])
                .out("perimeter", points.perimeter(t), ["perimeter"]))
    OBJS.append(Obj("triangle_circumcircle", "triangle", w, f"the triangle {w}")
                .out("cx", o[0], ["circumcentre", "circumcenter", "circumcircle centre"], o)
                .out("cy", o[1], ["y of the circumcentre", "circumcentre y"])
                .out("radius", radius, ["circumradius", "circumcircle radius"]))
    OBJS.append(Obj("triangle_incircle", "triangle", w, f"the triangle {w}")
                .out("ix", i[0], ["incentre", "incenter", "incircle centre"], i)
                .out("iy", i[1], ["incentre y", "the incentre's y"])
                .out("radius", inradius(t), ["inradius", "incircle radius"]))
    OBJS.append(Obj("triangle_orthocenter", "triangle", w, f"the triangle {w}")
                .out("hx", h[0], ["orthocentre", "orthocenter"], h)
                .out("hy", h[1], ["orthocentre y", "y of the orthocentre"]))

PG = points.POLYGONS[0]
w = listed(PG)
sa = points.shoelace(PG)
pc = tuple(sum((F(p[k]) + F(q[k])) * (F(p[0]) * F(q[1]) - F(q[0]) * F(p[1])) for p, q in zip(PG, PG[1:] + PG[:1]))
           / (6 * sa) for k in range(2))
OBJS.append(Obj("polygon_centroid", "polygon", w, f"the polygon with vertices {w}")
            .out("cx", pc[0], ["centroid"], pc)
            .out("cy", pc[1], ["centroid y", "y of the centroid"]))

TH = points.TETRAHEDRA[0]
w = listed(TH)
m = [[2 * (F(q[k]) - F(TH[0][k])) for k in range(3)] for q in TH[1:]]
rhs = [sum(F(x) ** 2 for x in q) - sum(F(x) ** 2 for x in TH[0]) for q in TH[1:]]
sc = points.solve3(m, rhs)
OBJS.append(Obj("sphere_four_points", "sphere through", w, f"the sphere through {w}")
            .out("cx", sc[0], ["centre", "center"], sc)
            .out("cz", sc[2], ["z of the centre", "centre z"])
            .out("radius", math.sqrt(float(sum((sc[k] - TH[0][k]) ** 2 for k in range(3)))), ["radius"]))

for cloud in (((0, 0), (6, 0), (1, 2), (3, 5)), points.CLOUDS[0]):
    w = listed(cloud)
    ec, er = points.enclosing_circle(cloud)
    OBJS.append(Obj("min_enclosing_circle", "smallest enclosing circle", w,
                    f"the smallest enclosing circle of the points {w}")
                .out("cx", ec[0], ["centre", "center"], ec)
                .out("cy", ec[1], ["centre y", "y of the centre"])
                .out("radius", er, ["radius"]))

# The foot of the perpendicular from P to a x + b y + c z + d = 0: P - s n / |n|^2.
P3, N3, D3 = (1, 2, 3), (2, -1, 2), -3
s3 = F(sum(p * n for p, n in zip(P3, N3)) + D3)
foot = tuple(P3[k] - s3 * N3[k] / sum(n * n for n in N3) for k in range(3))
OBJS.append(Obj("point_plane_distance", "point", "(1, 2, 3) and plane 2x - y + 2z - 3 = 0",
                "the perpendicular from (1, 2, 3) to the plane 2x - y + 2z - 3 = 0")
            .out("fx", foot[0], ["foot of the perpendicular", "foot"], foot)
            .out("fz", foot[2], ["z of the foot"])
            .out("distance", abs(s3) / math.sqrt(sum(n * n for n in N3)), ["distance"]))


def reflect(p, a, b, c):
    s = F(a * p[0] + b * p[1] + c, a * a + b * b)
    return (p[0] - 2 * s * a, p[1] - 2 * s * b)


img = reflect((3, 4), 2, -1, 1)  # y = 2x + 1
OBJS.append(Obj("reflect_point_line", "reflection of the point", "(3, 4) in the line y = 2x + 1",
                "the reflection of the point (3, 4) in the line y = 2x + 1")
            .out("x", img[0], ["image", "reflected point"], img)
            .out("y", img[1], ["y of the image"]))
th = math.radians(30)
rot = (5 * math.cos(th) - 2 * math.sin(th), 5 * math.sin(th) + 2 * math.cos(th))
OBJS.append(Obj("rotate_point", "rotation of the point", "(5, 2) by 30 degrees",
                "the rotation of the point (5, 2) by 30 degrees")
            .out("x", rot[0], ["image", "rotated point"], rot))
OBJS.append(Obj("dilate_point", "dilation of the point", "(2, 3) by scale factor 3",
                "the dilation of the point (2, 3) by scale factor 3")
            .out("x", 6, ["image", "dilated point"], (6, 9)))
# (1, 2, 3) a quarter turn about (1, 1, 1): its part along the axis stays, the rest turns.
ku = [1 / math.sqrt(3)] * 3
along = sum(k * q for k, q in zip(ku, (1, 2, 3)))
perp = [q - along * k for q, k in zip((1, 2, 3), ku)]
turned = (ku[1] * perp[2] - ku[2] * perp[1], ku[2] * perp[0] - ku[0] * perp[2], ku[0] * perp[1] - ku[1] * perp[0])
rot3 = tuple(along * ku[k] + turned[k] for k in range(3))
OBJS.append(Obj("rotate_point_3d", "rotation of the point", "(1, 2, 3) about the axis (1, 1, 1) by 90 degrees",
                "the rotation of the point (1, 2, 3) about the axis (1, 1, 1) by 90 degrees")
            .out("x", rot3[0], ["image", "rotated point"], rot3))
# 2x + y = 5 and x - y = 1 meet at (2, 1).
OBJS.append(Obj("line_intersection", "lines", "2x + y = 5 and x - y = 3", "the lines 2x + y = 5 and x - y = 3")
            .out("x", F(8, 3), ["intersection point", "point of intersection"], (F(8, 3), F(-1, 3)))
            .out("y", F(-1, 3), ["y of the intersection point"]))
# The line (1, 0, 0) + t (1, 2, 3) meets x + y + z = 7 where 1 + 6t = 7.
OBJS.append(Obj("line_plane_intersection", "line", "through (1, 0, 0) with direction (1, 2, 3) and plane x + y + z = 7",
                "the line through (1, 0, 0) with direction (1, 2, 3) and the plane x + y + z = 7")
            .out("x", 2, ["intersection point", "point of intersection"], (2, 2, 3))
            .out("z", 3, ["z of the intersection point"])
            .out("t", 1, ["line parameter", "parameter t"]))
S1, S2, S3, S4 = (0, 0), (6, 3), (1, 4), (5, 0)
den = (S2[0] - S1[0]) * (S4[1] - S3[1]) - (S2[1] - S1[1]) * (S4[0] - S3[0])
ts = F((S3[0] - S1[0]) * (S4[1] - S3[1]) - (S3[1] - S1[1]) * (S4[0] - S3[0]), den)
cross = (S1[0] + ts * (S2[0] - S1[0]), S1[1] + ts * (S2[1] - S1[1]))
OBJS.append(Obj("segment_intersection", "segments", "(0, 0)-(6, 3) and (1, 4)-(5, 0)",
                "the segments from (0, 0) to (6, 3) and from (1, 4) to (5, 0)")
            .out("x", cross[0], ["intersection point", "crossing point"], cross))
# x^2 + y^2 = 25 and y = x + 1: x^2 + x - 12 = 0, x = -4 or 3.
CL = [(-4, -3), (3, 4)]
assert [tuple(round(c, 12) for c in p) for p in points.circle_line_points(5, 1, -1, 1)] == CL
OBJS.append(Obj("circle_line_intersection", "circle", "centre (0, 0) radius 5 and line y = x + 1",
                "the circle with centre (0, 0) and radius 5 and the line y = x + 1")
            .out("x1", CL[0][0], ["intersection points", "first intersection point"], CL[0])
            .out("x2", CL[1][0], ["second intersection point"], CL[1])
            .out("count", 2, ["number of intersection points"]))
CC = points.circle_circle_points((0, 0), 4, (5, 0), 3)
OBJS.append(Obj("circle_circle_intersection", "circle", "centre (0, 0) radius 4 and circle centre (5, 0) radius 3",
                "the circles with centre (0, 0) and radius 4 and with centre (5, 0) and radius 3")
            .out("x1", CC[0][0], ["intersection points", "first intersection point"], CC[0])
            .out("x2", CC[1][0], ["second intersection point"], CC[1])
            .out("count", 2, ["number of intersection points"]))
# From (5, 0) to the circle of radius 3 about the origin: length 4, touching at (9/5, -+12/5).
OBJS.append(Obj("tangent_from_point", "tangents", "from (5, 0) to the circle centre (0, 0) radius 3",
                "the tangents from the point (5, 0) to the circle with centre (0, 0) and radius 3")
            .out("x1", F(9, 5), ["tangent points", "points of tangency", "first tangent point"], (F(9, 5), F(-12, 5)))
            .out("x2", F(9, 5), ["second tangent point"], (F(9, 5), F(12, 5)))
            .out("length", 4, ["tangent length"]))
# The closest point of the segment (0, 0)-(8, 2) to (3, 4): t = 32/68 along it.
OBJS.append(Obj("point_segment_distance", "point", "(3, 4) and segment (0, 0)-(8, 2)",
                "the point (3, 4) and the segment from (0, 0) to (8, 2)")
            .out("qx", F(64, 17), ["closest point", "nearest point"], (F(64, 17), F(16, 17)))
            .out("distance", math.dist((3, 4), (64 / 17, 16 / 17)), ["distance"]))
NQ, NP = (4, 4), ((6, 2), (1, 5), (3, 1))
near = min(NP, key=lambda p: math.dist(p, NQ))
OBJS.append(Obj("nearest_neighbor", "points", f"{listed(NP)} and query point {points.pair(NQ)}",
                f"the points {listed(NP)} to the point {points.pair(NQ)}")
            .out("nx", near[0], ["nearest point"], near)
            .out("distance", math.dist(near, NQ), ["distance to the nearest point"]))
HA, HB = ((0, 0), (1, 0), (2, 1)), ((0, 1), (3, 3))


def directed(A, B):
    return max(min(math.dist(a, b) for b in B) for a in A)


OBJS.append(Obj("hausdorff_distance", "sets", f"{listed(HA)} and {listed(HB)}",
                f"the set {listed(HA)} and the set {listed(HB)}")
            .out("distance", max(directed(HA, HB), directed(HB, HA)), ["Hausdorff distance"]))


def each_name(objs):
    for o in objs:
        for target, value, names, point in o.outputs:
            for k, name in enumerate(names):
                yield o, target, value, name, point, k


# [SECTION] punct: the same words with punctuation beside or around the asked words.
AFTER = [": {A}", " = {A}", ", {A} = ?", " {A} = ?", " {A}?", " -> {A}", " => {A}", " | {A}", "; {A}", " - {A}",
         " — {A}", " [{A}]", " ({A})", ': "{A}"', " '{A}'", " “{A}”", " -> {A}?", ": {A}?", " | {A}?", " => {A} ?"]
BEFORE = ["{A}: ", "{A}? ", "{A} = ", "{A} -> ", "{A} => ", "{A} | ", "{A}; ", "{A} - ", "{A} — ", "[{A}] ", "({A}) ",
          '"{A}" ', "'{A}': "]
FULL = ["{A} of {W}?", "{A} of {W} = ?", '"{A}" of {W}', "[{A}] of {W}", "({A}) of {W}", "{A}: {W}", "{W} -> {A}",
        "{W}: {A}?", "{W} | {A}", "{W}; {A}"]
BETWEEN = ["{O1}; {A}; {O2}", "{O1} | {A} | {O2}", "{O1} ({A}) {O2}", "{O1} — {A} — {O2}", "{O1}: {A}: {O2}"]

# Each result's first name in a twelfth of the forms and its other names in a thirty-sixth,
# the twelfth turning from one result to the next: every form meets most capabilities.
for j, (o, target, value, name, point, k) in enumerate(each_name(OBJS)):
    forms = [("after", f) for f in AFTER] + [("before", f) for f in BEFORE] + [("full", f) for f in FULL]
    if o.split:
        forms += [("between", f) for f in BETWEEN]
    for n, (where, f) in enumerate(forms):
        if n % (36 if k else 12) != j % (36 if k else 12):
            continue
        if where == "after":
            q = o.terse + f.format(A=name)
        elif where == "before":
            q = f.format(A=name) + o.terse
        elif where == "full":
            q = f.format(A=name, W=o.full)
        else:
            q = f.format(A=name, O1=o.split[0], O2=o.split[1])
        row(q, o.key, target, value, "punct", point=point)

# Wordings of the forms above, in turns they do not take here, that a run of every turn found
# read as another result or leaving a form led by another result: kept whatever the turn.
EVERY_TURN = {
    "punct": [" [{A}]", " {A} = ?", " {A}?", "{A} -> ", '"{A}" of {W}', "({A}) of {W}", "[{A}] "],
    "headfirst": ["{A} {O}", "{A} of {O}", "{A} for {O}", "{obj} {A} {values}"],
}
EVERY_TURN_OF = {
    ("triangle_coordinates", "perimeter"), ("triangle_coordinates", "gx"), ("triangle_coordinates", "gy"),
    ("nearest_neighbor", "nx"), ("plane_through_points", "c"), ("reflect_point_line", "y"), ("min_enclosing_circle", "cy"),
    ("sphere_four_points", "cx"), ("regular_polygon_measures", "circumradius"), ("platonic_solid", "circumradius"),
    ("curvature_of_graph", "curvature"), ("segment_intersection", "x"),
}
for o, target, value, name, point, k in each_name(OBJS):
    if k or (o.key, target) not in EVERY_TURN_OF:
        continue
    for family, forms in EVERY_TURN.items():
        for f in forms:
            if "{W}" in f:
                q = f.format(A=name, W=o.full)
            elif "{O}" in f:
                q = f.format(A=name, O=o.terse)
            elif "{obj}" in f:
                if " of " in o.obj or o.obj.endswith("through"):
                    continue
                q = f.format(A=name, obj=o.obj, values=o.values)
            else:
                q = o.terse + f.format(A=name) if f.startswith(" ") else f.format(A=name) + o.terse
            row(q, o.key, target, value, family, point=point)

# [SECTION] headfirst: the result before the values, with and without "of".
HEADFIRST = ["{A} {O}", "{A} of {O}", "{A} of the {O}", "{A} for {O}", "{A}, {O}"]
for j, (o, target, value, name, point, k) in enumerate(each_name(OBJS)):
    for f in HEADFIRST[j % 5:j % 5 + 1]:
        row(f.format(A=name, O=o.terse), o.key, target, value, "headfirst", point=point)
    # The result between the object's name and its values: "cylinder volume radius 3 height 7".
    if not k and not (" of " in o.obj or "=" in o.obj or o.obj.endswith("through") or o.values.startswith(("and ", "from ", "through "))):
        row(f"{o.obj} {name} {o.values}", o.key, target, value, "headfirst", point=point)

# [SECTION] point: a point by its point's names, and one coordinate of it, wherever it stands.
for o in OBJS:
    for target, value, names, point in o.outputs:
        if point is None:
            continue
        axes = "xyz"[:len(point)]
        for name in names:
            forms = (f"{o.terse} {name}", f"{name} of {o.full}", f"the {name} of {o.full}",
                     f"What is the {name} of {o.full}?", f"{name} {o.terse}", f"{o.terse}: the {name}",
                     f"Find the {name} of {o.full}.")
            for q in forms[len(name) % 2::2]:
                row(q, o.key, target, value, "point", point=point)
            for axis, v in zip(axes, point if not name.endswith("points") and not name.startswith("points") else ()):
                symbol = target[:target.index("x")] + axis + target[target.index("x") + 1:]
                forms = (f"{axis} of the {name} of {o.full}", f"the {name}'s {axis} for {o.full}",
                         f"{o.terse} {name} {axis}", f"{o.terse}: {axis}-coordinate of the {name}",
                         f"{axis} coordinate of the {name}: {o.terse}", f"the {axis}-coordinate of the {name} of {o.full}")
                for q in forms[(len(name) + "xyz".index(axis)) % 2::2]:
                    row(q, o.key, symbol, v, "point")

# [SECTION] item: one item of a list, by its vertex's letter or its place.
for t in (T0, T1, points.TRIANGLES[2]):
    bare, tight = listed(t), listed(t, ",")
    labelled = ", ".join(chr(ord("A") + i) + points.pair(p) for i, p in enumerate(t))
    for i, V in enumerate("ABC"):
        a = points.angle_at(list(t), i)
        for q in (f"triangle with vertices {tight}: angle {V}", f"triangle {bare} angle {V}",
                  f"angle {V} of the triangle {bare}", f"angle {V} triangle {bare}", f"triangle {labelled} -> angle {V}",
                  f"the angle at {V} of the triangle {labelled}", f"triangle {labelled}; angle at vertex {V}?",
                  f"interior angle at {V}, triangle {labelled}", f"[angle {V}] triangle {bare}"):
            row(q, "triangle_coordinates", f"angle_{V}", a, "item")
        row(f"the exterior angle at {V} of the triangle {labelled}", "triangle_coordinates", None, None, "item")
    for q in (f"the largest angle of the triangle {bare}", f"triangle {tight}: smallest angle", f"triangle {bare} largest angle",
              f"largest angle triangle {bare}", f"the obtuse angle of the triangle {labelled}", f"triangle {labelled}: angle D",
              f"the angles of the triangle {bare}: the largest?", f"triangle {bare} -> biggest angle"):
        row(q, None, None, None, "item")
for pg in points.POLYGONS:
    bare = listed(pg)
    labelled = ", ".join(chr(ord("A") + i) + points.pair(p) for i, p in enumerate(pg))
    for q in (f"polygon {labelled}: angle B", f"angle C of the polygon {labelled}", f"polygon {bare} largest angle",
              f"the smallest interior angle of the polygon {bare}", f"polygon {bare}, angle at the third vertex",
              f"the first vertex of the convex hull of {bare}", f"convex hull {bare}: last vertex"):
        row(q, None, None, None, "item")
for p, tri in (((2, 1), ((0, 0), (6, 0), (0, 4))), ((1, 2), ((0, 0), (5, 0), (1, 6)))):
    (ax, ay), (bx, by), (cx, cy) = tri
    wts = points.solve3([[F(ax), F(bx), F(cx)], [F(ay), F(by), F(cy)], [F(1)] * 3], [F(p[0]), F(p[1]), F(1)])
    w = listed(tri)
    for k, (word, V) in enumerate(zip(("first", "second", "third"), "ABC")):
        for q in (f"the {word} barycentric coordinate of {points.pair(p)} in the triangle {w}",
                  f"point {points.pair(p)}, triangle {w}: {word} barycentric coordinate",
                  f"barycentric weight of {V}, point {points.pair(p)} in triangle {w}"):
            row(q, "barycentric_coordinates", f"l{k + 1}", wts[k], "item")
    row(f"point {points.pair(p)}, triangle {w}: fourth barycentric coordinate", None, None, None, "item")
for big, small, v in ((6, 2, 45), (5, 1, 60)):
    c = math.cos(math.radians(v))
    story = f"torus with major radius {big} and minor radius {small} at tube angle {v} degrees"
    for word, target, value in (("first", "k1", F(1, small)), ("second", "k2", c / (big + small * c))):
        row(f"{story}: {word} principal curvature", "torus_curvature", target, value, "item")
        row(f"{word} principal curvature -> {story}", "torus_curvature", target, value, "item")
for o in OBJS:
    if o.key in ("circle_circle_intersection", "circle_line_intersection", "tangent_from_point"):
        pts = [pt for tg, _, _, pt in o.outputs if tg in ("x1", "x2") and pt is not None]
        if not pts:
            continue
        word = "tangent point" if o.key == "tangent_from_point" else "intersection point"
        for n, (ordinal, pt) in enumerate(zip(("first", "second"), (pts[0], pts[-1]))):
            for axis, v in zip("xy", pt):
                for q in (f"{o.terse}: {axis} of the {ordinal} {word}", f"the {ordinal} {word}'s {axis}, {o.terse}",
                          f"{o.terse} -> {ordinal} {word} {axis}"):
                    row(q, o.key, f"{axis}{n + 1}", v, "item")
        row(f"{o.terse}: the third {word}", None, None, None, "item")

# [SECTION] letter: the letters of the asked words name the result; sides unlabelled are a, b, c.
def cevians(a, b, c):
    s = F(a + b + c, 2)
    area = math.sqrt(s * (s - a) * (s - b) * (s - c))
    out = {}
    for v, (x, y, z) in (("a", (a, b, c)), ("b", (b, c, a)), ("c", (c, a, b))):
        out[f"median_{v}"] = math.sqrt(2 * y * y + 2 * z * z - x * x) / 2
        out[f"altitude_{v}"] = 2 * area / x
        # The bisector from the vertex opposite x, between the sides y and z.
        out[f"bisector_{v}"] = math.sqrt(y * z * ((y + z) ** 2 - x * x)) / (y + z)
    return out


def cevian_names(v):
    V = v.upper()
    return [(f"median_{v}", f"median to side {v}"), (f"median_{v}", f"median to {v}"), (f"median_{v}", f"m_{v}"),
            (f"median_{v}", f"median from vertex {V}"), (f"altitude_{v}", f"altitude to side {v}"),
            (f"altitude_{v}", f"altitude on side {v}"), (f"altitude_{v}", f"h_{v}"), (f"altitude_{v}", f"altitude h_{v}"),
            (f"altitude_{v}", f"height to side {v}"), (f"bisector_{v}", f"bisector of angle {V}"),
            (f"bisector_{v}", f"angle bisector of angle {V}"), (f"bisector_{v}", f"angle bisector from {V}"),
            (f"bisector_{v}", f"bisector to side {v}")]


for a, b, c in ((5, 6, 7), (7, 8, 9), (4, 6, 9)):
    vals = cevians(a, b, c)
    for v in "abc":
        for j, (target, name) in enumerate(cevian_names(v)):
            forms = (f"{name} of a triangle with sides {a}, {b} and {c}", f"triangle with sides {a}, {b} and {c}: {name}",
                     f"triangle with sides {a}, {b}, {c} {name}", f"What is the {name} of the triangle whose sides are {a}, {b} and {c}?",
                     f"sides {a}, {b}, {c}; {name}", f"{name}, triangle {a} {b} {c}")
            for q in forms[j % 4::4]:
                row(q, "triangle_cevians", target, vals[target], "letter")
        # A letter names no result of the sides alone: the angle at C is no capability's result.
        row(f"angle {v.upper()} of a triangle with sides {a}, {b} and {c}", None, None, None, "letter")
        row(f"triangle with sides {a}, {b} and {c}: side {v}", None, None, None, "letter")
# Labelled sides, in order and out of it: each value is its label's.
for labels, (a, b, c) in ((("a", "b", "c"), (5, 5, 6)), (("c", "a", "b"), (6, 8, 9)), (("b", "c", "a"), (7, 5, 8))):
    vals = cevians(a, b, c)
    by = {"a": a, "b": b, "c": c}
    stated = ", ".join(f"{lb} = {by[lb]}" for lb in labels)
    for v in "abc":
        for target, name in cevian_names(v)[::2]:
            for q in (f"{stated}; {name}", f"triangle {stated}: {name}", f"{name} of the triangle with {stated}",
                      f"{name}? triangle with sides {stated}"):
                row(q, "triangle_cevians", target, vals[target], "letter")

# [SECTION] equation: the equation first, the result named after it.
plain_later = []  # the plain wordings of the equations, written with the other plain rows
GRAPHS = [("y = x^3 + x", lambda x: (3 * x * x + 1, 6 * x), 1), ("y = x^2 - 3x", lambda x: (2 * x - 3, 2), 2),
          ("y = 2x^3 - x^2", lambda x: (6 * x * x - 2 * x, 12 * x - 2), -1)]
for eq, derivatives, x0 in GRAPHS:
    d1, d2 = derivatives(x0)
    kappa = abs(d2) / (1 + d1 * d1) ** 1.5
    for target, value, name in (("curvature", kappa, "curvature"), ("radius_of_curvature", 1 / kappa, "radius of curvature"),
                                ("slope", d1, "slope")):
        for q in (f"{eq} {name} at x = {x0}", f"{eq}, {name} at x = {x0}", f"{eq}: {name} at x = {x0}",
                  f"{eq}; {name} at x = {x0}", f"{eq} at x = {x0} {name}", f"{eq} at x = {x0}, {name}?",
                  f"{eq} -> {name} at x = {x0}", f"at x = {x0}, {eq}: {name}"):
            row(q, "curvature_of_graph", target, value, "equation")
        plain_later.append((f"{name} of {eq} at x = {x0}", "curvature_of_graph", target, value))
# z = x^2 + 3y^2 at (1, 2): K = (fxx fyy - fxy^2) / W^2, W = 1 + fx^2 + fy^2.
fx, fy, fxx, fyy, Wz = 2, 12, 2, 6, 1 + 4 + 144
for target, value, name in (("gaussian", F(fxx * fyy, Wz * Wz), "Gaussian curvature"),
                            ("mean", ((1 + fy * fy) * fxx + (1 + fx * fx) * fyy) / (2 * Wz ** 1.5), "mean curvature")):
    for q in (f"z = x^2 + 3y^2 {name} at (1, 2)", f"z = x^2 + 3y^2, {name} at (1, 2)", f"z = x^2 + 3y^2: {name} at (1, 2)",
              f"z = x^2 + 3y^2 at (1, 2) {name}"):
        row(q, "surface_curvature", target, value, "equation")
for o in OBJS:
    if o.key == "line_intersection":
        for target, value, names, point in o.outputs:
            for name in names:
                for q in (f"2x + y = 5 and x - y = 3 {name}", f"2x + y = 5, x - y = 3: {name}", f"2x + y = 5; x - y = 3; {name}?"):
                    row(q, o.key, target, value, "equation", point=point)
for q, target, value, point in (("x^2 + y^2 = 25 and y = x + 1 intersection points", "x1", -4, (-4, -3)),
                                ("x^2 + y^2 = 25, y = x + 1: number of intersection points", "count", 2, None),
                                ("x^2 + y^2 = 25, y = x + 1 second intersection point", "x2", 3, (3, 4)),
                                ("x^2 + y^2 = 25 and y = x + 1, how many intersection points?", "count", 2, None)):
    row(q, "circle_line_intersection", target, value, "equation", point=point)
for q, target, value, point in (("x + y + z = 7 and the line through (1, 0, 0) with direction (1, 2, 3): intersection point", "x", 2, (2, 2, 3)),
                                ("plane x + y + z = 7, line through (1, 0, 0) direction (1, 2, 3) -> point of intersection", "x", 2, (2, 2, 3)),
                                ("x + y + z = 7, line through (1, 0, 0) with direction (1, 2, 3), parameter t", "t", 1, None)):
    row(q, "line_plane_intersection", target, value, "equation", point=point)

# [SECTION] count: "number of X", "X count", "count of X", "how many X", singular or plural.
def count_forms(things):
    out = []
    for one, many in things:
        out += [f"number of {many}", f"{one} count", f"{many} count", f"count of {many}", f"how many {many}"]
    return out


def general_position(ps):
    """No three on a line and no four on a circle: each Delaunay triangle its own Voronoi vertex."""
    from itertools import combinations
    for p, q, r in combinations(ps, 3):
        if (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]) == 0:
            return False
    for quad in combinations(ps, 4):
        m4 = [[x - quad[3][0], y - quad[3][1], (x - quad[3][0]) ** 2 + (y - quad[3][1]) ** 2] for x, y in quad[:3]]
        if (m4[0][0] * (m4[1][1] * m4[2][2] - m4[1][2] * m4[2][1]) - m4[0][1] * (m4[1][0] * m4[2][2] - m4[1][2] * m4[2][0])
                + m4[0][2] * (m4[1][0] * m4[2][1] - m4[1][1] * m4[2][0])) == 0:
            return False
    return True


DG = ((0, 0), (7, 1), (9, 6), (3, 8), (2, 3), (5, 4))
assert general_position(DG)
hn, dn = len(points.hull(DG)), len(DG)
w = listed(DG)
for target, value, things in (("voronoi_vertices", 2 * dn - 2 - hn, [("Voronoi vertex", "Voronoi vertices")]),
                              ("unbounded_cells", hn, [("unbounded Voronoi cell", "unbounded Voronoi cells")]),
                              ("triangles", 2 * dn - 2 - hn, [("Delaunay triangle", "Delaunay triangles")]),
                              ("edges", 3 * dn - 3 - hn, [("Delaunay edge", "Delaunay edges")]),
                              # Neither triangulation gives these counts.
                              (None, None, [("Delaunay vertex", "Delaunay vertices"), ("Voronoi cell", "Voronoi cells")])):
    for j, name in enumerate(count_forms(things)):
        forms = (f"{name} of points {w}", f"points {w} {name}", f"{name}: {w}", f"{name} {w}", f"{w} -> {name}?")
        for q in forms[j % 2::2]:
            row(q, "delaunay_voronoi_counts" if value is not None else None, target, value, "count")
    if value is not None:
        row(f"the {things[0][1]} of the points {w}: how many?", "delaunay_voronoi_counts", target, value, "count")
COUNTED = [
    ("platonic_solid", "a cube with edge 3", [("vertices", 8, [("vertex", "vertices"), ("corner", "corners")]),
                                            ("edges", 12, [("edge", "edges")]), ("faces", 6, [("face", "faces")])]),
    ("platonic_solid", "an icosahedron with edge 2", [("vertices", 12, [("vertex", "vertices")]), ("edges", 30, [("edge", "edges")]),
                                                   ("faces", 20, [("face", "faces")])]),
    ("regular_polygon_angles", "a regular polygon with 11 sides", [("diagonals", 44, [("diagonal", "diagonals")])]),
    ("polyline_length", "the polyline through (0, 0), (3, 4), (3, 10), (8, 10)", [("segments", 3, [("segment", "segments")])]),
    ("pick_lattice_points", "the polygon with vertices (0, 0), (6, 0), (6, 3), (0, 3)",
     [("boundary_points", 18, [("boundary lattice point", "boundary lattice points")]),
      ("interior_points", 10, [("interior lattice point", "interior lattice points")])]),
    ("polygon_interior_angles", "the polygon with vertices (0, 0), (4, 0), (4, 4), (2, 1), (0, 4)",
     [("reflex_vertices", 1, [("reflex vertex", "reflex vertices")])]),
    ("convex_hull", f"the convex hull of {listed(points.CLOUDS[0])}",
     # (Not "hull vertices": the Delaunay counts give that count too.)
     [("n_vertices", len(points.hull(points.CLOUDS[0])), [("vertex", "vertices")])]),
    ("circle_circle_intersection", "the circles with centre (0, 0) and radius 4 and centre (5, 0) and radius 3",
     [("count", 2, [("intersection point", "intersection points")])]),
    ("circle_line_intersection", "the circle with centre (0, 0) and radius 5 and the line y = x + 1",
     [("count", 2, [("intersection point", "intersection points")])]),
    # Counts a capability does not give.
    (None, "a cylinder with radius 3 and height 7", [(None, None, [("vertex", "vertices"), ("edge", "edges")])]),
    (None, "a sphere with radius 6", [(None, None, [("face", "faces")])]),
]
PK = [(0, 0), (6, 0), (6, 3), (0, 3)]
PB = sum(math.gcd(abs(q[0] - p[0]), abs(q[1] - p[1])) for p, q in zip(PK, PK[1:] + PK[:1]))
assert PB == 18 and abs(points.shoelace(PK)) - F(PB, 2) + 1 == 10  # Pick: I = A - B/2 + 1
assert results.reflex_count([(0, 0), (4, 0), (4, 4), (2, 1), (0, 4)]) == 1
for key, obj, counts in COUNTED:
    for target, value, things in counts:
        for j, name in enumerate(count_forms(things)):
            forms = (f"{name} of {obj}", f"{obj}: {name}", f"{obj} {name}", f"{name} {obj}", f"{obj} -> {name}?")
            for q in forms[j % 2::2]:
                row(q, key, target, value, "count")

# [SECTION] compound: a result of several words, with and without its articles.
n = 9
for q, target, value in ((f"sum of interior angles {n} sided polygon", "interior_sum", (n - 2) * 180),
                         (f"sum of interior angles {n}-gon", "interior_sum", (n - 2) * 180),
                         (f"sum of the interior angles of a {n}-gon", "interior_sum", (n - 2) * 180),
                         (f"interior angles sum {n} sided polygon", "interior_sum", (n - 2) * 180),
                         (f"sum interior angles {n} sided polygon", "interior_sum", (n - 2) * 180),
                         (f"{n} sided polygon sum of interior angles", "interior_sum", (n - 2) * 180),
                         (f"each interior angle {n} sided polygon", "interior_angle", F((n - 2) * 180, n)),
                         (f"measure of each interior angle {n}-gon", "interior_angle", F((n - 2) * 180, n)),
                         (f"each exterior angle {n} sided polygon", "exterior_angle", F(360, n)),
                         (f"number of diagonals {n} sided polygon", "diagonals", n * (n - 3) // 2),
                         (f"sum of exterior angles {n} sided polygon", "exterior_angle", None),
                         (f"sum of the exterior angles of a {n}-gon", "exterior_angle", None)):
    row(q, "regular_polygon_angles", target, value, "compound")
th = math.radians(36)
for what in ("a sector with radius 10 and angle 36 degrees", "sector radius 10 angle 36 degrees"):
    for q, target, value in ((f"length of the arc of {what}", "arc_length", 10 * th), (f"length of arc of {what}", "arc_length", 10 * th),
                             (f"length of the chord of {what}", "chord", 20 * math.sin(th / 2)),
                             (f"{what}: length of the arc", "arc_length", 10 * th), (f"arc length of {what}", "arc_length", 10 * th)):
        row(q, "sector_measures", target, value, "compound")
row("area of the sector with radius 10 and angle 36 degrees", "sector_measures", "sector_area", 50 * th, "compound")
th = math.radians(100)
for q, target, value in (("length of the arc of a circular segment with radius 6 and central angle 100 degrees", "arc_length", 6 * th),
                         ("length of the chord of the circular segment with radius 6 and central angle 100 degrees", "chord",
                          12 * math.sin(th / 2)),
                         ("height of circular segment radius 6 central angle 100 degrees", "height", 6 * (1 - math.cos(th / 2)))):
    row(q, "circular_segment", target, value, "compound")
COMPOUND = [
    ("cylinder_measures", ["a cylinder with radius 3 and height 7", "cylinder radius 3 height 7"],
     [("area of the lateral surface", "lateral_area", 2 * math.pi * 21), ("area of the curved surface", "lateral_area", 2 * math.pi * 21),
      ("area of the whole surface", "total_area", 2 * math.pi * 3 * 10)]),
    ("cone_measures", ["a cone with radius 4 and height 9", "cone radius 4 height 9"],
     [("area of the curved surface", "lateral_area", math.pi * 4 * math.hypot(4, 9)),
      ("length of the slant height", "slant_height", math.hypot(4, 9))]),
    ("regular_prism", ["a regular hexagonal prism with side 3 and height 10", "regular hexagonal prism side 3 height 10"],
     [("area of the base", "base_area", 6 * 9 / (4 * math.tan(math.pi / 6))), ("area of base", "base_area", 6 * 9 / (4 * math.tan(math.pi / 6)))]),
    ("spherical_cap", ["a spherical cap with sphere radius 10 and cap height 3", "spherical cap sphere radius 10 cap height 3"],
     [("radius of the base", "base_radius", math.sqrt(3 * 17)), ("radius of base", "base_radius", math.sqrt(3 * 17))]),
    ("cuboid_measures", ["a cuboid with length 5, width 6 and height 9", "cuboid length 5 width 6 height 9"],
     [("length of the space diagonal", "space_diagonal", math.sqrt(25 + 36 + 81))]),
    ("rectangle_measures", ["a rectangle with length 12 and width 5", "rectangle length 12 width 5"],
     [("length of the diagonal", "diagonal", 13), ("length of diagonal", "diagonal", 13)]),
    ("rhombus_measures", ["a rhombus with diagonals 10 and 24", "rhombus diagonals 10 and 24"],
     [("length of the side", "side", 13), ("length of a side", "side", 13), ("length of side", "side", 13)]),
    ("regular_polygon_measures", ["a regular polygon with 8 sides of length 3", "regular polygon 8 sides side length 3"],
     [("length of the apothem", "apothem", 3 / (2 * math.tan(math.pi / 8))),
      ("radius of the circumscribed circle", "circumradius", 3 / (2 * math.sin(math.pi / 8)))]),
    ("trapezoid_measures", ["a trapezoid with parallel sides 7 and 13 and height 5", "trapezoid parallel sides 7 and 13 height 5"],
     [("length of the midsegment", "midsegment", 10)]),
    ("sphere_measures", ["a sphere with radius 6", "sphere radius 6"], [("area of the surface", "surface_area", 4 * math.pi * 36)]),
    ("helix_measures", ["a helix with radius 2 and pitch 5", "helix radius 2 pitch 5"],
     [("length of one turn", "length_per_turn", math.hypot(4 * math.pi, 5))]),
    ("platonic_solid", ["a cube with edge 3", "cube edge 3"],
     [("radius of the circumscribed sphere", "circumradius", 3 * math.sqrt(3) / 2),
      ("radius of the inscribed sphere", "inradius", 1.5)]),
    ("triangle_circumcircle", [f"the triangle {listed(T1)}", f"triangle {listed(T1)}"],
     [("radius of the circumcircle", "radius", math.sqrt(float(sum((circumcentre(T1)[k] - T1[0][k]) ** 2 for k in range(2)))))]),
    ("triangle_incircle", [f"the triangle {listed(T1)}", f"triangle {listed(T1)}"],
     [("radius of the incircle", "radius", inradius(T1)), ("radius of the inscribed circle", "radius", inradius(T1))]),
    ("curvature_of_graph", ["y = x^3 - 2x at x = 1"], [("radius of curvature", "radius_of_curvature", 2 ** 1.5 / 6)]),
]
for key, whats, asked in COMPOUND:
    for what in whats:
        for name, target, value in asked:
            for q in (f"{name} of {what}", f"{what}: {name}", f"{name} {what}"):
                row(q, key, target, value, "compound")
for key, what, name, target, point in (("triangle_circumcircle", f"triangle {listed(T1)}", "centre of the circumcircle", "cx", circumcentre(T1)),
                                       ("triangle_incircle", f"triangle {listed(T1)}", "centre of the incircle", "ix", incentre(T1)),
                                       ("triangle_circumcircle", f"triangle {listed(T1)}", "centre of the circumscribed circle", "cx",
                                        circumcentre(T1))):
    for q in (f"{name} of the {what}", f"{name} of {what}", f"{what}: {name}"):
        row(q, key, target, point[0], "compound", point=point)

# [SECTION] alternative: "X or Y" where one value should be is no value.
ALTERNATIVES = [
    ("circle_measures", [("area", "area of a circle with radius {v}"), ("area", "circle radius {v} area"),
                         ("circumference", "circumference of a circle of radius {v}")]),
    ("sphere_measures", [("volume", "volume of a sphere with radius {v}"), ("surface_area", "sphere radius {v}: surface area")]),
    ("cylinder_measures", [("volume", "volume of a cylinder with radius 3 and height {v}"),
                           ("volume", "cylinder radius {v} height 7 volume")]),
    ("cone_measures", [("slant_height", "slant height of a cone with radius {v} and height 9")]),
    ("rectangle_measures", [("area", "area of a rectangle with length 12 and width {v}")]),
    ("cuboid_measures", [("volume", "volume of a cuboid with length 5, width {v} and height 9")]),
    ("regular_polygon_angles", [("interior_angle", "each interior angle of a regular polygon with {v} sides")]),
    ("sector_measures", [("arc_length", "arc length of a sector with radius {v} and angle 40 degrees")]),
    ("torus_measures", [("volume", "volume of a torus with major radius 6 and minor radius {v}")]),
    ("triangle_cevians", [("median_c", "median to side c of a triangle with sides 5, 6 and {v}")]),
]
for key, forms in ALTERNATIVES:
    for v in ("for or five", "four or five", "two or three", "4 or 5", "four or 5", "4 or five", "ate or nine", "six or seven",
              "five or for"):
        for target, f in forms:
            row(f.format(v=v), key, target, None, "alternative")

# [SECTION] label: a result's name after the object's name and before a mark and the values,
# where it reads like the label of those values; the plural of the points a count counts; a
# general word for the one point a capability gives. A result the capability only gives is
# asked there whatever follows it: points are no value of a perimeter, and "a 9, b 5" labels
# values of its own.
HULL = points.CLOUDS[1]
hull_pts = points.hull(HULL)
ENC = ((0, 0), (6, 0), (3, 1), (2, 4))
enc_centre, enc_radius = points.enclosing_circle(ENC)
PLANE = "(1, 2, 3), plane 2x - y + 2z - 3 = 0"
labelled = []  # (the words before the mark, the values after it, capability, target, value, point)
for t in (T0, T1):
    w = listed(t)
    g, o, h, i = centroid(t), circumcentre(t), orthocentre(t), incentre(t)
    labelled += [("triangle perimeter", w, "triangle_coordinates", "perimeter", points.perimeter(t), None),
                 ("triangle centroid", w, "triangle_coordinates", "gx", g[0], g),
                 ("circumcentre", w, "triangle_circumcircle", "cx", o[0], o),
                 ("circumradius", w, "triangle_circumcircle", "radius",
                  math.sqrt(float((o[0] - t[0][0]) ** 2 + (o[1] - t[0][1]) ** 2)), None),
                 ("triangle incentre", w, "triangle_incircle", "ix", i[0], i),
                 ("orthocentre", w, "triangle_orthocenter", "hx", h[0], h)]
labelled += [("polygon perimeter", listed(PG), "polygon_area", "perimeter", points.perimeter(PG), None),
             ("polygon centroid", listed(PG), "polygon_centroid", "cx", pc[0], pc),
             ("convex hull perimeter", listed(HULL), "convex_hull", "perimeter", points.perimeter(hull_pts), None),
             ("convex hull area", listed(HULL), "convex_hull", "area", abs(points.shoelace(hull_pts)), None),
             ("smallest enclosing circle centre", listed(ENC), "min_enclosing_circle", "cx", enc_centre[0], enc_centre),
             ("minimum enclosing circle radius", listed(ENC), "min_enclosing_circle", "radius", enc_radius, None),
             ("spherical triangle area", ", ".join(f"({x}, {y})" for x, y in results.ST) + f", radius {results.Rs}",
              "spherical_triangle_area", "area", results.excess * results.Rs ** 2, None),
             ("ellipse perimeter", "a 9, b 5", "ellipse_perimeter", "perimeter", results.ellipse_perimeter(9, 5), None),
             ("point to plane distance", PLANE, "point_plane_distance", "distance",
              abs(s3) / math.sqrt(sum(n * n for n in N3)), None),
             ("foot of the perpendicular", PLANE, "point_plane_distance", "fx", foot[0], foot),
             ("foot", PLANE, "point_plane_distance", "fx", foot[0], foot),
             # The nearest point, named first, is asked beside the distance: no answer is sure.
             ("nearest point distance", f"{points.pair(NQ)} among {listed(NP)}", "nearest_neighbor", "distance",
              math.dist(near, NQ), None)]
for words, values, key, target, value, point in labelled:
    for mark in (": ", " = ", " - "):
        # "foot = (1, 2, 3), plane ...": one point equated with a point's name may be that very
        # point, stated.
        stated = mark == " = " and point is not None and values == PLANE
        row(f"{words}{mark}{values}", key, target, value, "label", not stated and key != "nearest_neighbor", point)

# x^2 + y^2 = 25 and y = x + 1 meet at CL; the circles about (0, 0) and (5, 0) at CC.
for q, key, target, value, must, point in (
        ("the intersections of the circle with centre (0, 0) and radius 5 and the line y = x + 1", "circle_line_intersection",
         "x1", CL[0][0], True, CL[0]),
        ("find the intersections of the circle x^2 + y^2 = 25 and the line y = x + 1", "circle_line_intersection", "x1",
         CL[0][0], True, CL[0]),
        ("circle x^2 + y^2 = 25, line y = x + 1: the intersections", "circle_line_intersection", "x1", CL[0][0], True, CL[0]),
        ("intersections of the circles with centre (0, 0) and radius 4 and with centre (5, 0) and radius 3",
         "circle_circle_intersection", "x1", CC[0][0], True, CC[0]),
        ("circles centre (0, 0) radius 4 and centre (5, 0) radius 3: the intersections", "circle_circle_intersection", "x1",
         CC[0][0], True, CC[0]),
        ("What are the intersections of the circles with centre (0, 0) and radius 4 and with centre (5, 0) and radius 3?",
         "circle_circle_intersection", "x1", CC[0][0], True, CC[0]),
        ("how many intersections do the circle x^2 + y^2 = 25 and the line y = x + 1 have?", "circle_line_intersection",
         "count", 2, True, None),
        ("number of intersections of the circle x^2 + y^2 = 25 and the line y = x + 1", "circle_line_intersection", "count",
         2, True, None),
        ("the number of intersections of the circles with centre (0, 0) and radius 4 and with centre (5, 0) and radius 3",
         "circle_circle_intersection", "count", 2, True, None),
        ("the intersections of the circle x^2 + y^2 = 25 and the line y = x + 1: how many?", "circle_line_intersection",
         "count", 2, False, None)):
    row(q, key, target, value, "label", must, point)

# The point at t on the ellipse with semi-axes a and b: (a cos t, b sin t).
ta = math.radians(60)
on_ellipse = (8 * math.cos(ta), 3 * math.sin(ta))
curvature_at = 8 * 3 / ((8 * math.sin(ta)) ** 2 + (3 * math.cos(ta)) ** 2) ** 1.5
for q, target, value, must, point in (
        ("ellipse point: a 8 b 3 at t = 60 degrees", "x", on_ellipse[0], True, on_ellipse),
        ("ellipse a 8, b 3, point at t = 60 degrees", "x", on_ellipse[0], True, on_ellipse),
        ("ellipse a 8 b 3 at t = 60 degrees: point", "x", on_ellipse[0], True, on_ellipse),
        ("ellipse a 8 b 3 at t = 60 degrees: y coordinate", "y", on_ellipse[1], True, None),
        ("What are the coordinates of the point at t = 60 degrees on the ellipse a 8 b 3?", "x", on_ellipse[0], True,
         on_ellipse),
        ("ellipse a 8 b 3 at t = 60 degrees - coordinates", "x", on_ellipse[0], False, on_ellipse),
        # The point the curvature is taken at asks for none of its coordinates.
        ("curvature of the ellipse a 8 b 3 at the point t = 60 degrees", "curvature", curvature_at, False, None),
        ("ellipse a = 8, b = 3, point t = 60 degrees: curvature?", "curvature", curvature_at, False, None)):
    row(q, "ellipse_curvature", target, value, "label", must, point)
row("line y = 2x + 1: image of (3, 4)", "reflect_point_line", "x", img[0], "label", True, img)
# A point's name before one point states that point: a centroid given asks for no centroid.
for q in ("triangle with vertices (1, 1), (9, 1) and centroid (4, 3): find the third vertex",
          "triangle (1, 1), (9, 1), (3, 7) and centroid (4, 3)"):
    row(q, "triangle_coordinates", None, None, "label")

# [SECTION] plain: the same results asked plainly, which the program answers today.
# Plain questions the program leaves unanswered today (the old tables' wordings, some of them
# awkward): answering them is welcome, and they are not kept.
NOT_ANSWERED_TODAY = {
    'slope of y = x^3 + x at x = 1',
    'slope of y = x^2 - 3x at x = 2',
    'slope of y = 2x^3 - x^2 at x = -1',
    'What is the slant height of a cone with radius 4 and height 9?',
    'slant height of a cone with radius 4 and height 9',
    'trapezoid parallel sides 7 and 13 height 5 area',
    'rectangular pyramid base 8 by 6 height 5 volume',
    'rectangular pyramid base 8 by 6 height 5 lateral area',
    'rectangular pyramid base 8 by 6 height 5 total area',
    'sector radius 9 angle 40 degrees arc length',
    'sector radius 9 angle 40 degrees area',
    'sector radius 9 angle 40 degrees chord',
    'circular segment radius 6 central angle 100 degrees area',
    'circular segment radius 6 central angle 100 degrees chord',
    'circular segment radius 6 central angle 100 degrees height',
    'circular segment radius 6 central angle 100 degrees arc length',
    'frustum radii 5 and 2 height 4 volume',
    'What is the slant height of a frustum with radii 5 and 2 and height 4?',
    'slant height of a frustum with radii 5 and 2 and height 4',
    'frustum radii 5 and 2 height 4 slant height',
    'frustum radii 5 and 2 height 4 lateral area',
    'frustum radii 5 and 2 height 4 total area',
    'helix radius 2 pitch 5 length per turn',
    'rotation of the point (5, 2) by 30 degrees x coordinate',
    'rotation of the point (5, 2) by 30 degrees y coordinate',
    'What is the inradius of a cube with edge 3?',
    'inradius of a cube with edge 3',
    'cube edge 3 inradius',
    'dilation of the point (2, 3) by scale factor 3 x coordinate',
    'dilation of the point (2, 3) by scale factor 3 y coordinate',
    'ellipse semi-axes 5 and 3 perimeter',
    'ellipse semi-axes 5 and 3 area',
    'cone half-angle 60 degrees solid angle',
    'cone half-angle 60 degrees fraction of the sphere',
    'ellipse semi-axes 5 and 3 at t = 30 degrees x coordinate of the point',
    'ellipse semi-axes 5 and 3 at t = 30 degrees y coordinate of the point',
    'point (1, 2, 3) and the plane 2x - y + 2z - 3 = 0 x coordinate of the foot',
    'point (1, 2, 3) and the plane 2x - y + 2z - 3 = 0 y coordinate of the foot',
    'point (1, 2, 3) and the plane 2x - y + 2z - 3 = 0 z coordinate of the foot',
    'circles centre (0, 0) radius 5 centre (8, 0) radius 5 x coordinate of the first intersection point',
    'What is the x coordinate of the second intersection point of a circles with centre (0, 0) radius 5 and centre (8, 0) radius 5?',
    'x coordinate of the second intersection point of a circles with centre (0, 0) radius 5 and centre (8, 0) radius 5',
    'circles centre (0, 0) radius 5 centre (8, 0) radius 5 x coordinate of the second intersection point',
    'circles centre (0, 0) radius 5 centre (8, 0) radius 5 y coordinate of the first intersection point',
    'What is the y coordinate of the second intersection point of a circles with centre (0, 0) radius 5 and centre (8, 0) radius 5?',
    'y coordinate of the second intersection point of a circles with centre (0, 0) radius 5 and centre (8, 0) radius 5',
    'circles centre (0, 0) radius 5 centre (8, 0) radius 5 y coordinate of the second intersection point',
    'graph of y = x^3 - 2x at x = 1 slope',
    'What is the number of reflex vertices of a polygon with vertices (0, 0), (4, 0), (4, 4), (2, 1), (0, 4)?',
    'number of reflex vertices of a polygon with vertices (0, 0), (4, 0), (4, 4), (2, 1), (0, 4)',
    'polygon vertices (0, 0), (4, 0), (4, 4), (2, 1), (0, 4) number of reflex vertices',
    'What is the number of vertices of a octahedron with edge 2?',
    'number of vertices of a octahedron with edge 2',
    'octahedron edge 2 number of vertices',
    'triangle (1, 1), (9, 1), (3, 7) y of the circumcentre',
    'triangle (2, 1), (8, 2), (5, 7) y of the circumcentre',
    'point (1, 2, 3) and plane 2x - y + 2z - 3 = 0 z of the foot',
    'lines 2x + y = 5 and x - y = 3 y of the intersection point',
    'line through (1, 0, 0) with direction (1, 2, 3) and plane x + y + z = 7 z of the intersection point',
    'point (1, 2, 3) and plane 2x - y + 2z - 3 = 0 foot of the perpendicular',
    'rotation of the point (5, 2) by 30 degrees image',
    'circle centre (0, 0) radius 5 and line y = x + 1 second intersection point',
    'second intersection point of the circle with centre (0, 0) and radius 5 and the line y = x + 1',
    'What is the second intersection point of the circle with centre (0, 0) and radius 5 and the line y = x + 1?',
    'circle centre (0, 0) radius 4 and circle centre (5, 0) radius 3 second intersection point',
    'second intersection point of the circles with centre (0, 0) and radius 4 and with centre (5, 0) and radius 3',
    'What is the second intersection point of the circles with centre (0, 0) and radius 4 and with centre (5, 0) and radius 3?',
    'tangents from (5, 0) to the circle centre (0, 0) radius 3 second tangent point',
    'second tangent point of the tangents from the point (5, 0) to the circle with centre (0, 0) and radius 3',
    'What is the second tangent point of the tangents from the point (5, 0) to the circle with centre (0, 0) and radius 3?',
}
# Plain questions answered today with another result: faults to mend, never kept as they are.
ANSWERED_OTHER_TODAY = {
    'triangle (1, 1), (9, 1), (3, 7) y of the centroid',
    'triangle (1, 1), (9, 1), (3, 7) x of the centroid',
    'triangle (2, 1), (8, 2), (5, 7) y of the centroid',
    'triangle (2, 1), (8, 2), (5, 7) x of the centroid',
    'sphere through (0, 0, 0), (3, 0, 0), (0, 4, 0), (0, 0, 6) z of the centre',
    'reflection of the point (3, 4) in the line y = 2x + 1 y of the image',
}


def plain(q, capability, target, value, point=None):
    row(q, capability, target, value, "plain", q not in NOT_ANSWERED_TODAY | ANSWERED_OTHER_TODAY, point)


# The old tables ask the results of their own objects in these words already: one of them each.
for j, (o, target, value, name, point, k) in enumerate(each_name(OBJS)):
    if k or value is None:
        continue
    forms = (f"What is the {name} of {o.full}?", f"{name} of {o.full}", f"{o.terse} {name}")
    for q in forms if o.full[:2] not in ("a ", "an") else forms[j % 3:j % 3 + 1]:
        plain(q, o.key, target, value, point)
for a, b, c in ((5, 6, 7), (7, 8, 9)):
    vals = cevians(a, b, c)
    for v in "abc":
        for name, target in ((f"median from {v.upper()}", f"median_{v}"), (f"altitude from {v.upper()}", f"altitude_{v}")):
            plain(f"triangle with sides {a}, {b} and {c} {name}", "triangle_cevians", target, vals[target])
plain(f"number of Voronoi vertices of the points {listed(DG)}", "delaunay_voronoi_counts", "voronoi_vertices", 2 * dn - 2 - hn)
plain("sum of the interior angles of a 9-gon", "regular_polygon_angles", "interior_sum", 7 * 180)
for args in plain_later:
    plain(*args)

if __name__ == "__main__":
    for r in rows:
        print(json.dumps(r, ensure_ascii=False))
