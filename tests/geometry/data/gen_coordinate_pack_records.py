# The question-pack records (procedures and documented forms) of the coordinate geometry
# capabilities. Run from the repository root:
#   python3 tests/geometry/data/gen_coordinate_pack_records.py
# It reads the shared texts from assets/model_document.json and puts the records into
# assets/question_pack.json, replacing earlier copies of the same keys and leaving every other
# byte of the file as it is.
import json, re, sys
from gen_common import first_question_checks, member_span, render_list
from pack_records import inp, out, proc
from collections import OrderedDict as O

def num(x):
    return float(x)

def solved(q, key, inputs, checks):
    return {"checks": [{"inputs": dict(sorted(ci.items())), "q": cq} for cq, ci in checks],
            "inputs": dict(sorted(inputs.items())), "key": key, "outcome": "SOLVED", "q": q}

def other(q, outcome):
    return {"outcome": outcome, "q": q}

def fmt(v):
    return ("%g" % v) if v != int(v) else str(int(v))

def line_q(template, vals, names):
    return template.format(**{n: fmt(v) for n, v in zip(names, vals)})

def varied(template, base, names, which):
    """One check per listed input: that input raised by one, the text changed to match."""
    checks = []
    for n in which:
        vals = dict(base); vals[n] = base[n] + 1
        checks.append((template.format(**{k: fmt(v) for k, v in vals.items()}),
                       {k: num(v) for k, v in vals.items()}))
    return checks

def pts_text(p):
    return ", ".join("(%s, %s)" % (fmt(p[i]), fmt(p[i + 1])) for i in range(0, len(p), 2))

def collinear3(p):
    (ax, ay, bx, by, cx, cy) = p
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax) == 0

def pts_checks(template, p, extra=None, triangle=True):
    checks = []
    for i in range(len(p)):
        q = list(p); q[i] += 1
        if triangle and collinear3(q):
            continue
        fields = {"pts": pts_text(q)}
        ins = {"points": [num(v) for v in q]}
        if extra:
            fields.update({k: fmt(v) for k, v in extra.items()})
            ins.update({k: num(v) for k, v in extra.items()})
        checks.append((template.format(**fields), ins))
    return checks

def pts_form(template, key, p, extra=None, triangle=True):
    fields = {"pts": pts_text(p)}
    ins = {"points": [num(v) for v in p]}
    if extra:
        fields.update({k: fmt(v) for k, v in extra.items()})
        ins.update({k: num(v) for k, v in extra.items()})
    return template.format(**fields), solved(template.format(**fields), key, ins,
                                             pts_checks(template, p, extra, triangle))

procedures, forms = [], []
TRI3 = "exactly 3 points"

# ---- angle_between_lines
T = "Find the angle between the line a1 = {a1}, b1 = {b1}, c1 = {c1} and the line a2 = {a2}, b2 = {b2}, c2 = {c2} (a x + b y + c = 0)."
names = ["a1", "b1", "c1", "a2", "b2", "c2"]
base = dict(a1=1, b1=-1, c1=1, a2=1, b2=1, c2=-3)
T2 = "What is the angle between the lines with a1 = {a1}, b1 = {b1}, c1 = {c1} and a2 = {a2}, b2 = {b2}, c2 = {c2}?"
base2 = dict(a1=2, b1=-1, c1=1, a2=3, b2=-1, c2=-2)
q1 = T.format(**{k: fmt(v) for k, v in base.items()})
q2 = T2.format(**{k: fmt(v) for k, v in base2.items()})
q3 = "Find the angle between the line a1 = 0, b1 = 0, c1 = 1 and the line a2 = 1, b2 = 1, c2 = -3 (a x + b y + c = 0)."
q4 = "Find the angle between two lines."
procedures.append(proc("angle_between_lines", "Angle between two lines", "coordinate geometry / lines",
    [inp("a1", "coefficient of x in line 1 (a1 x + b1 y + c1 = 0)"), inp("b1", "coefficient of y in line 1"),
     inp("c1", "constant of line 1"), inp("a2", "coefficient of x in line 2 (a2 x + b2 y + c2 = 0)"),
     inp("b2", "coefficient of y in line 2"), inp("c2", "constant of line 2")],
    [out("angle", "angle between the lines in degrees, 0 to 90")], "angle",
    "directions (b, -a); angle = atan2(|cross|, |dot|)",
    ["each line has a or b nonzero", "the acute angle is reported (parallel lines: 0)"],
    [q1, q2, q3, q4], [q1, q2],
    "solve('angle_between_lines', a1=1, b1=-1, c1=1, a2=1, b2=1, c2=-3)"))
forms += [solved(q1, "angle_between_lines", {k: num(v) for k, v in base.items()},
                 varied(T, base, names, ["a2", "c2"])),
          solved(q2, "angle_between_lines", {k: num(v) for k, v in base2.items()},
                 varied(T2, base2, names, ["a1", "c1", "a2", "c2"])),
          other(q3, "INVALID_INPUT"), other(q4, "NEEDS_INPUT")]

# ---- barycentric_coordinates
T = "Find the barycentric coordinates of the point ({px}, {py}) in the triangle with vertices {pts}."
p = [0, 0, 4, 0, 0, 4]
q1, f1 = pts_form(T, "barycentric_coordinates", p, {"px": 1, "py": 1})
T2 = "What are the barycentric coordinates of P = ({px}, {py}) with respect to the triangle {pts}?"
q2, f2 = pts_form(T2, "barycentric_coordinates", [1, 1, 7, 2, 3, 9], {"px": 4, "py": 3})
q3 = "Find the barycentric coordinates of the point (1, 1) in the triangle with vertices (0, 0), (1, 1), (2, 2)."
q4 = "Find the barycentric coordinates of the point (1, 1)."
procedures.append(proc("barycentric_coordinates", "Barycentric coordinates of a point in a triangle",
    "coordinate geometry / triangles",
    [inp("px", "x of the point P"), inp("py", "y of the point P"),
     inp("points", "triangle vertices A, B, C: x1 y1, x2 y2, x3 y3", "vector", 6, 6)],
    [out("l1", "weight of vertex A, [PBC]/[ABC]"), out("l2", "weight of vertex B, [APC]/[ABC]"),
     out("l3", "weight of vertex C, [ABP]/[ABC]")], "l1",
    "ratios of signed areas: l1 = [PBC]/[ABC], l2 = [APC]/[ABC], l3 = [ABP]/[ABC]; P = l1 A + l2 B + l3 C",
    [TRI3, "not collinear", "a point outside the triangle gets a negative weight"],
    [q1, q2, q3, q4], [q1, q2],
    "solve('barycentric_coordinates', px=1, py=1, points='0 0, 4 0, 0 4')"))
forms += [f1, f2, other(q3, "INVALID_INPUT"), other(q4, "NEEDS_INPUT")]

# ---- triangle_circumcircle
T = "Find the circumcircle of the triangle with vertices {pts}."
q1, f1 = pts_form(T, "triangle_circumcircle", [0, 0, 4, 0, 0, 3])
T2 = "What are the centre and radius of the circle through the points {pts}?"
q2, f2 = pts_form(T2, "triangle_circumcircle", [1, 0, 0, 1, -1, 0])
q3 = "Find the circumcircle of the triangle with vertices (0, 0), (1, 1), (2, 2)."
q4 = "Find the circumcircle of a triangle."
procedures.append(proc("triangle_circumcircle", "Circumcircle of a triangle: centre and radius",
    "coordinate geometry / triangles",
    [inp("points", "triangle vertices: x1 y1, x2 y2, x3 y3", "vector", 6, 6)],
    [out("cx", "x of the circumcentre"), out("cy", "y of the circumcentre"), out("radius", "circumradius")],
    "radius",
    "u = B - A, v = C - A, D = 2(ux vy - uy vx); O = A + (vy |u|^2 - uy |v|^2, ux |v|^2 - vx |u|^2)/D; R = |O - A|",
    [TRI3, "not collinear"], [q1, q2, q3, q4], [q1, q2],
    "solve('triangle_circumcircle', points='0 0, 4 0, 0 3')"))
forms += [f1, f2, other(q3, "INVALID_INPUT"), other(q4, "NEEDS_INPUT")]

# ---- triangle_incircle
T = "Find the incircle of the triangle with vertices {pts}."
q1, f1 = pts_form(T, "triangle_incircle", [0, 0, 4, 0, 0, 3])
T2 = "What are the incentre and inradius of the triangle {pts}?"
q2, f2 = pts_form(T2, "triangle_incircle", [0, 0, 6, 0, 0, 8])
q3 = "Find the incircle of the triangle with vertices (0, 0), (1, 1), (2, 2)."
q4 = "Find the incircle of a triangle."
procedures.append(proc("triangle_incircle", "Incircle of a triangle: incentre and inradius",
    "coordinate geometry / triangles",
    [inp("points", "triangle vertices: x1 y1, x2 y2, x3 y3", "vector", 6, 6)],
    [out("ix", "x of the incentre"), out("iy", "y of the incentre"), out("radius", "inradius")], "radius",
    "incentre = (a A + b B + c C)/(a + b + c) with a, b, c the opposite side lengths; r = 2K/(a + b + c)",
    [TRI3, "not collinear"], [q1, q2, q3, q4], [q1, q2],
    "solve('triangle_incircle', points='0 0, 4 0, 0 3')"))
forms += [f1, f2, other(q3, "INVALID_INPUT"), other(q4, "NEEDS_INPUT")]

# ---- circle_line_intersection
T = "Where does the line a = {a}, b = {b}, c = {c} (a x + b y + c = 0) meet the circle with centre ({cx}, {cy}) and radius {r}?"
names = ["cx", "cy", "r", "a", "b", "c"]
base = dict(cx=0, cy=0, r=5, a=1, b=-1, c=1)
q1 = T.format(**{k: fmt(v) for k, v in base.items()})
T2 = "Find the intersection of the circle centred at ({cx}, {cy}) with radius {r} and the line with a = {a}, b = {b}, c = {c}."
base2 = dict(cx=1, cy=-1, r=2, a=0, b=1, c=-2)
q2 = T2.format(**{k: fmt(v) for k, v in base2.items()})
q3 = "Where does the line a = 1, b = -1, c = 1 (a x + b y + c = 0) meet the circle with centre (0, 0) and radius -5?"
q4 = "Where does the line a = 1, b = -1, c = 1 meet a circle?"
procedures.append(proc("circle_line_intersection", "Intersection of a circle and a line",
    "coordinate geometry / circles",
    [inp("cx", "x of the centre"), inp("cy", "y of the centre"), inp("r", "radius"),
     inp("a", "coefficient of x of the line a x + b y + c = 0"), inp("b", "coefficient of y of the line"),
     inp("c", "constant of the line")],
    [out("count", "number of intersection points (0, 1 or 2)"), out("x1", "x of the first point"),
     out("y1", "y of the first point"), out("x2", "x of the second point"), out("y2", "y of the second point")],
    "count",
    "exact discriminant D = r^2 (a^2 + b^2) - (a cx + b cy + c)^2 decides 0, 1 or 2 points; foot of the perpendicular from the centre +- the half chord along the line; points ordered by x, then y; absent points are empty",
    ["r > 0", "a and b not both 0", "tangency is decided exactly on the written values",
     "points ordered by x, then y", "absent points are empty"],
    [q1, q2, q3, q4], [q1, q2],
    "solve('circle_line_intersection', cx=0, cy=0, r=5, a=1, b=-1, c=1)"))
forms += [solved(q1, "circle_line_intersection", {k: num(v) for k, v in base.items()},
                 varied(T, base, names, ["r", "c"])),
          solved(q2, "circle_line_intersection", {k: num(v) for k, v in base2.items()},
                 varied(T2, base2, names, ["cx", "r", "b"])),
          other(q3, "INVALID_INPUT"), other(q4, "NEEDS_INPUT")]

# ---- circle_circle_intersection
T = "Where do the circles with centre ({x1}, {y1}), radius {r1} and centre ({x2}, {y2}), radius {r2} intersect?"
names = ["x1", "y1", "r1", "x2", "y2", "r2"]
base = dict(x1=0, y1=0, r1=5, x2=6, y2=0, r2=5)
q1 = T.format(**{k: fmt(v) for k, v in base.items()})
T2 = "Find the intersection points of a circle of radius {r1} centred at ({x1}, {y1}) and a circle of radius {r2} centred at ({x2}, {y2})."
base2 = dict(x1=0, y1=0, r1=5, x2=8, y2=1, r2=3)
q2 = T2.format(**{k: fmt(v) for k, v in base2.items()})
q3 = "Where do the circles with centre (0, 0), radius 2 and centre (0, 0), radius 2 intersect?"
q4 = "Where do the circles with centre (0, 0), radius 5 and centre (6, 0) intersect?"
procedures.append(proc("circle_circle_intersection", "Intersection of two circles",
    "coordinate geometry / circles",
    [inp("x1", "x of the first centre"), inp("y1", "y of the first centre"), inp("r1", "first radius"),
     inp("x2", "x of the second centre"), inp("y2", "y of the second centre"), inp("r2", "second radius")],
    [out("count", "number of intersection points (0, 1 or 2)"), out("x1", "x of the first point"),
     out("y1", "y of the first point"), out("x2", "x of the second point"), out("y2", "y of the second point")],
    "count",
    "radical line: a = (d^2 + r1^2 - r2^2)/(2d) along the centre line, h = sqrt(r1^2 - a^2); apart, inside, touching and coincident are decided exactly; points ordered by x, then y",
    ["r1 > 0 and r2 > 0", "the circles do not coincide", "touching is decided exactly on the written values",
     "points ordered by x, then y", "absent points are empty"],
    [q1, q2, q3, q4], [q1, q2],
    "solve('circle_circle_intersection', x1=0, y1=0, r1=5, x2=6, y2=0, r2=5)"))
forms += [solved(q1, "circle_circle_intersection", {k: num(v) for k, v in base.items()},
                 varied(T, base, names, ["x2"])),
          solved(q2, "circle_circle_intersection", {k: num(v) for k, v in base2.items()},
                 varied(T2, base2, names, ["r1", "y2", "r2"])),
          other(q3, "INVALID_INPUT"), other(q4, "NEEDS_INPUT")]

# ---- line_intersection
T = "Where do the line a1 = {a1}, b1 = {b1}, c1 = {c1} and the line a2 = {a2}, b2 = {b2}, c2 = {c2} (a x + b y + c = 0) intersect?"
names = ["a1", "b1", "c1", "a2", "b2", "c2"]
base = dict(a1=2, b1=1, c1=-5, a2=1, b2=-1, c2=-1)
q1 = T.format(**{k: fmt(v) for k, v in base.items()})
T2 = "Find the intersection point of the lines with a1 = {a1}, b1 = {b1}, c1 = {c1} and a2 = {a2}, b2 = {b2}, c2 = {c2}."
base2 = dict(a1=-2, b1=1, c1=-1, a2=1, b2=3, c2=-7)
q2 = T2.format(**{k: fmt(v) for k, v in base2.items()})
q3 = "Where do the line a1 = -2, b1 = 1, c1 = -1 and the line a2 = -2, b2 = 1, c2 = -3 (a x + b y + c = 0) intersect?"
q4 = "Where does the line a1 = 2, b1 = 1, c1 = -5 meet a second line?"
procedures.append(proc("line_intersection", "Intersection of two lines", "coordinate geometry / lines",
    [inp("a1", "coefficient of x in line 1 (a1 x + b1 y + c1 = 0)"), inp("b1", "coefficient of y in line 1"),
     inp("c1", "constant of line 1"), inp("a2", "coefficient of x in line 2 (a2 x + b2 y + c2 = 0)"),
     inp("b2", "coefficient of y in line 2"), inp("c2", "constant of line 2")],
    [out("x", "x of the intersection"), out("y", "y of the intersection")], "x",
    "Cramer's rule: x = (b1 c2 - b2 c1)/D, y = (c1 a2 - c2 a1)/D, D = a1 b2 - a2 b1",
    ["each line has a or b nonzero", "the lines are not parallel (exact test on the written coefficients)"],
    [q1, q2, q3, q4], [q1, q2],
    "solve('line_intersection', a1=2, b1=1, c1=-5, a2=1, b2=-1, c2=-1)"))
forms += [solved(q1, "line_intersection", {k: num(v) for k, v in base.items()},
                 varied(T, base, names, ["a1", "c1", "c2"])),
          solved(q2, "line_intersection", {k: num(v) for k, v in base2.items()},
                 varied(T2, base2, names, ["a1", "c1", "b2", "c2"])),
          other(q3, "INVALID_INPUT"), other(q4, "NEEDS_INPUT")]

# ---- polyline_length
T = "Find the length of the path through the points {pts}."
q1, f1 = pts_form(T, "polyline_length", [0, 0, 3, 4, 3, 10], triangle=False)
T2 = "How long is the polyline {pts}?"
q2, f2 = pts_form(T2, "polyline_length", [1, 1, 4, 5, 10, 13], triangle=False)
q3 = "Find the length of the path through the point (2, 3)."
q4 = "Find the length of a polyline."
procedures.append(proc("polyline_length", "Length of a polyline (path through points)",
    "coordinate geometry / paths",
    [inp("points", "the points in order: x1 y1, x2 y2, ...", "vector", 4)],
    [out("length", "total length of the path"), out("segments", "number of segments")], "length",
    "sum of the distances between consecutive points",
    ["at least 2 points", "the path is open (not closed back to the start)"],
    [q1, q2, q3, q4], [q1, q2],
    "solve('polyline_length', points='0 0, 3 4, 3 10')"))
forms += [f1, f2, other(q3, "INVALID_INPUT"), other(q4, "NEEDS_INPUT")]

# ---- triangle_orthocenter
T = "Find the orthocentre of the triangle with vertices {pts}."
q1, f1 = pts_form(T, "triangle_orthocenter", [0, 0, 4, 0, 1, 3])
T2 = "Where do the altitudes of the triangle {pts} meet?"
q2, f2 = pts_form(T2, "triangle_orthocenter", [1, 1, 5, 1, 3, 4])
q3 = "Find the orthocentre of the triangle with vertices (0, 0), (1, 1), (2, 2)."
q4 = "Find the orthocentre of a triangle."
procedures.append(proc("triangle_orthocenter", "Orthocentre of a triangle", "coordinate geometry / triangles",
    [inp("points", "triangle vertices: x1 y1, x2 y2, x3 y3", "vector", 6, 6)],
    [out("hx", "x of the orthocentre"), out("hy", "y of the orthocentre")], "hx",
    "solve (H - A).(C - B) = 0 and (H - B).(C - A) = 0 (two altitudes) by Cramer's rule",
    [TRI3, "not collinear"], [q1, q2, q3, q4], [q1, q2],
    "solve('triangle_orthocenter', points='0 0, 4 0, 1 3')"))
forms += [f1, f2, other(q3, "INVALID_INPUT"), other(q4, "NEEDS_INPUT")]

# ---- tangent_from_point
T = "Find the tangents from the point ({px}, {py}) to the circle with centre ({cx}, {cy}) and radius {r}."
names = ["cx", "cy", "r", "px", "py"]
base = dict(cx=0, cy=0, r=3, px=5, py=0)
q1 = T.format(**{k: fmt(v) for k, v in base.items()})
T2 = "How long is the tangent from ({px}, {py}) to a circle of radius {r} centred at ({cx}, {cy})?"
base2 = dict(cx=1, cy=2, r=1, px=4, py=6)
q2 = T2.format(**{k: fmt(v) for k, v in base2.items()})
q3 = "Find the tangents from the point (1, 0) to the circle with centre (0, 0) and radius 3."
q4 = "Find the tangents from the point (5, 0) to a circle with centre (0, 0)."
procedures.append(proc("tangent_from_point", "Tangents from a point to a circle", "coordinate geometry / circles",
    [inp("cx", "x of the centre"), inp("cy", "y of the centre"), inp("r", "radius"),
     inp("px", "x of the external point"), inp("py", "y of the external point")],
    [out("length", "length of each tangent segment"), out("x1", "x of the first tangency point"),
     out("y1", "y of the first tangency point"), out("x2", "x of the second tangency point"),
     out("y2", "y of the second tangency point")], "length",
    "L = sqrt(d^2 - r^2); T = C + (r^2/d^2)(P - C) +- (r L/d^2) perp(P - C)",
    ["r > 0", "the point is not inside the circle (on the circle: length 0, both points at the point)",
     "tangency points ordered by x, then y"],
    [q1, q2, q3, q4], [q1, q2],
    "solve('tangent_from_point', cx=0, cy=0, r=3, px=5, py=0)"))
forms += [solved(q1, "tangent_from_point", {k: num(v) for k, v in base.items()},
                 varied(T, base, names, ["r", "px"])),
          solved(q2, "tangent_from_point", {k: num(v) for k, v in base2.items()},
                 varied(T2, base2, names, ["cx", "cy", "px", "py"])),
          other(q3, "INVALID_INPUT"), other(q4, "NEEDS_INPUT")]

# ---- triangle_coordinates
T = "Find the area, perimeter, centroid and angles of the triangle with vertices {pts}."
q1, f1 = pts_form(T, "triangle_coordinates", [0, 0, 4, 0, 0, 3])
T2 = "What is the area of the triangle with corners at {pts}?"
q2, f2 = pts_form(T2, "triangle_coordinates", [1, 1, 5, 1, 3, 4])
q3 = "Find the area of the triangle with corners at (0, 0), (1, 1), (2, 2)."
q4 = "Find the area, perimeter, centroid and angles of a triangle."
procedures.append(proc("triangle_coordinates", "Triangle from vertex coordinates: area, perimeter, centroid, angles",
    "coordinate geometry / triangles",
    [inp("points", "triangle vertices A, B, C: x1 y1, x2 y2, x3 y3", "vector", 6, 6)],
    [out("area", "area (shoelace formula)"), out("perimeter", "perimeter a + b + c"),
     out("gx", "x of the centroid"), out("gy", "y of the centroid"),
     out("angle_A", "interior angle at A in degrees"), out("angle_B", "interior angle at B in degrees"),
     out("angle_C", "interior angle at C in degrees")], "area",
    "shoelace area; centroid = mean of the vertices; angles by the law of cosines as atan2(4K, b^2 + c^2 - a^2)",
    ["exactly 3 vertices", "not collinear"], [q1, q2, q3, q4], [q1, q2],
    "solve('triangle_coordinates', points='0 0, 4 0, 0 3')"))
forms += [f1, f2, other(q3, "INVALID_INPUT"), other(q4, "NEEDS_INPUT")]

# The model document's capability entries hold the shared texts: the title, the conditions
# (the pack's assumptions), the outputs' meanings, the first question and the worked example.
doc = json.load(open("assets/model_document.json"))["caps"]
by_key = {}
for pr in procedures:
    c = doc[pr["key"]]
    pr["name"] = c["name"]
    pr["assumptions"] = list(c["conditions"])
    meanings = {o["symbol"]: o["meaning"] for o in c["outputs"]}
    for o in pr["outputs"]:
        o["meaning"] = meanings[o["symbol"]]
    first = c["question"]
    ex = {}
    for sym, (val, unit) in c["example"].items():
        if any(ch in val for ch in ", "):
            ex[sym] = [float(t) for t in val.replace(",", " ").split()]
        else:
            ex[sym] = float(val)
    pr["questions"] = [first] + [q for q in pr["questions"] if q != first]
    pr["templates"] = [first] + [q for q in pr["templates"] if q != first][:1]
    args = ", ".join("%s=%s" % (k, ("'" + v[0] + "'") if ("," in v[0] or " " in v[0]) else v[0]) for k, v in c["example"].items())
    pr["structured_example"] = "solve('%s', %s)" % (pr["key"], args)
    by_key[pr["key"]] = (first, ex)

out_forms = []
done = set()
for fm in forms:
    key = fm.get("key")
    if key and key not in done:
        first, ex = by_key[key]
        # the worked example's own question first, with the variants authored for it
        checks = [{"inputs": dict(sorted(ci.items())), "q": cq} for cq, ci in first_question_checks(first)]
        out_forms.append({"checks": checks, "inputs": dict(sorted(ex.items())), "key": key, "outcome": "SOLVED", "q": first})
        done.add(key)
    if key and fm["q"] == by_key[key][0]:
        continue
    out_forms.append(fm)
recs = {"procedures": procedures, "forms": out_forms}
pack_path = "assets/question_pack.json"
text = open(pack_path).read()
mine = {p["key"] for p in recs["procedures"]}

for name in ("procedures", "forms"):
    s, e = member_span(text, name)
    current = json.loads(text[s:e])
    if name == "procedures":
        kept = [p for p in current if p.get("key") not in mine]
        items = sorted(kept + recs["procedures"], key=lambda p: p["key"])
    else:
        kept = [f for f in current if f.get("key") not in mine and f.get("q") not in {g["q"] for g in recs["forms"]}]
        items = kept + recs["forms"]
    text = text[:s] + render_list(items) + text[e:]
open(pack_path, "w").write(text)
d = json.loads(text)
print(len(d["procedures"]), len(d["forms"]), len(text))

