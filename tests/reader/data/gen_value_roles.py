# The table of tests/reader/value_roles_test.cpp and tests/desktop/ask_value_roles_test.cpp:
# questions to the capabilities that take two values of one kind (a point and an axis, a point
# and a direction, a point and a centre, a start and a destination, a point and a segment's
# ends), each pair in both orders, written with the words of each role or with words that give
# none; and equations followed by a dash and words, or written with real minus signs. The
# answers are worked out here from the values in their right roles, not by this program.
#
# Each row: {"q", "capability", "target", "value", "must", "roles", "inputs", "withheld", "group"}.
#   roles true: the words before each value give it its role. The question is SOLVED with
#     `value` (must true: it is, and has to stay so), or not SOLVED with every read input of
#     `inputs` (the values in their right roles) holding its right value: never a value in
#     another value's role.
#   roles false: no word tells the values apart (or a dash between two terms leaves an equation
#     in doubt). Never SOLVED, and none of the inputs in `withheld` is read.
#   group: "roles", "dash" (an equation, a dash, words), "minus" (real minus signs, kept).
#   value: a number, or a name ("hyperbola"); null for a row of roles false.
# Run from the checkout's root and commit the output:
#   PYENV_VERSION=3.12.1 python3 tests/reader/data/gen_value_roles.py > tests/reader/data/value_roles.jsonl
import json
import math
from decimal import Decimal, getcontext
from fractions import Fraction as F

getcontext().prec = 50
rows = []


def num(x):
    x = F(x)
    return str(x.numerator) if x.denominator == 1 else str(float(x))


def tup(p, compact=False):
    return "(" + ("," if compact else ", ").join(num(c) for c in p) + ")"


def row(q, capability, target, value, must, roles, inputs, withheld=(), group="roles"):
    rows.append({"q": q, "capability": capability, "target": target,
                 "value": value if value is None or isinstance(value, str) else float(value), "must": must,
                 "roles": roles,
                 "inputs": {k: ([float(c) for c in v] if isinstance(v, (list, tuple)) else float(v))
                            for k, v in inputs.items()},
                 "withheld": list(withheld), "group": group})


# [SECTION] The answers, from the values in their roles

def cos_sin(degrees):
    """Exact: every angle of the table is a multiple of 90 degrees."""
    quarter = F(degrees, 90)
    assert quarter.denominator == 1
    return [(1, 0), (0, 1), (-1, 0), (0, -1)][quarter.numerator % 4]


def rotate_3d(p, axis, degrees):
    """Rodrigues: v cos t + (k x v) sin t + k (k.v)(1 - cos t), k the unit axis."""
    c, s = cos_sin(degrees)
    c, s = Decimal(c), Decimal(s)
    a = [Decimal(x) for x in axis]
    v = [Decimal(x) for x in p]
    norm = sum(x * x for x in a).sqrt()
    k = [x / norm for x in a]
    cross = [k[1] * v[2] - k[2] * v[1], k[2] * v[0] - k[0] * v[2], k[0] * v[1] - k[1] * v[0]]
    dot = sum(x * y for x, y in zip(k, v))
    return [v[i] * c + cross[i] * s + k[i] * dot * (1 - c) for i in range(3)]


def rotate_2d(p, centre, degrees):
    c, s = cos_sin(degrees)
    dx, dy = F(p[0]) - F(centre[0]), F(p[1]) - F(centre[1])
    return [F(centre[0]) + dx * c - dy * s, F(centre[1]) + dx * s + dy * c]


def dilate(p, centre, k):
    return [F(centre[i]) + F(k) * (F(p[i]) - F(centre[i])) for i in range(2)]


def meet(p, d, plane):
    """Where p + t d meets a x + b y + c z = e."""
    n, e = plane[:3], F(plane[3])
    t = (e - sum(F(a) * F(b) for a, b in zip(n, p))) / sum(F(a) * F(b) for a, b in zip(n, d))
    return [F(p[i]) + t * F(d[i]) for i in range(3)]


def segment_distance(p, a, b):
    ab = [F(b[i]) - F(a[i]) for i in range(2)]
    ap = [F(p[i]) - F(a[i]) for i in range(2)]
    t = min(F(1), max(F(0), (ab[0] * ap[0] + ab[1] * ap[1]) / (ab[0] ** 2 + ab[1] ** 2)))
    square = sum((F(a[i]) + t * ab[i] - F(p[i])) ** 2 for i in range(2))
    return (Decimal(square.numerator) / Decimal(square.denominator)).sqrt()


def bearing(a, b):
    p1, l1, p2, l2 = (math.radians(x) for x in (a[0], a[1], b[0], b[1]))
    y = math.sin(l2 - l1) * math.cos(p2)
    x = math.cos(p1) * math.sin(p2) - math.sin(p1) * math.cos(p2) * math.cos(l2 - l1)
    return math.degrees(math.atan2(y, x)) % 360.0


def plane_text(plane):
    out = ""
    for c, v in zip(plane[:3], "xyz"):
        c = F(c)
        if c == 0:
            continue
        mag = abs(c)
        text = ("" if mag == 1 else num(mag)) + v
        out += ("-" if c < 0 else "") + text if not out else (" - " if c < 0 else " + ") + text
    return out + " = " + num(plane[3])


AXES = "xyz"

# [SECTION] Rotation in space: a point and an axis

# (point, axis, angle): the swapped pair reads another answer.
ROTATIONS_3D = [((2, 0, 5), (0, 1, 0), 90), ((1, 0, 2), (0, 0, 1), 90), ((3, 1, 0), (0, 1, 0), 180),
                ((2, 2, 1), (1, 0, 0), 90), ((0, 1, 0), (2, 0, 5), 90), ((1, 2, 3), (0, 0, 1), 270)]
# Templates: {P} the point, {A} the axis, {t} the angle, {c} the coordinate asked; must.
POINT_FIRST_3D = [
    ("rotation of {P} through {t} degrees about {A}: {c}", True),
    ("rotate {P} {t} degrees about {A}: {c}-coordinate", True),
    ("{P} rotated through {t}° about {A}: {c}?", True),
    ("rotate the point {P} by {t} degrees about the axis {A}. What is the {c}-coordinate of the image?", True),
    ("rotate {P} by {t} degrees around the direction {A}: {c}", True),
    ("rotation of {P} by {t}° with axis {A}: {c}", True),
    ("what is {c} after rotating {P} by {t} degrees around {A}?", True),
    ("the point {P} is rotated {t} degrees about an axis along {A}: {c}", True),
]
AXIS_FIRST_3D = [
    ("about the axis {A}, rotate {P} through {t} degrees: {c}", True),
    ("the rotation about {A} of {P} by {t} degrees: {c}", True),
    ("rotation in space by {t} degrees: axis {A}, point {P}; {c}", True),
    ("around the axis {A}, the point {P} is turned {t} degrees; its {c}-coordinate", False),
]
NO_ROLE_3D = [
    "rotate {P} {t} degrees, {A}: {c}",
    "rotate by {t} degrees: {P} {A}: {c}",
    "rotate {P} and {A} by {t} degrees in space: {c}",
    "{P} {A} {t} degrees rotation: {c}",
    "rotation of {P} and {A} by {t} degrees: {c}",
]
for k, (p, a, t) in enumerate(ROTATIONS_3D):
    image = rotate_3d(p, a, t)
    c = AXES[k % 3]
    value = image[AXES.index(c)]
    inputs = {"point": p, "axis": a}
    for template, must in POINT_FIRST_3D + AXIS_FIRST_3D:
        q = template.format(P=tup(p, k % 2 == 0), A=tup(a, k % 2 == 0), t=t, c=c)
        row(q, "rotate_point_3d", c, value, must, True, inputs)
    for template in NO_ROLE_3D:
        q = template.format(P=tup(p), A=tup(a), t=t, c=c)
        row(q, "rotate_point_3d", c, None, False, False, {}, ["point", "axis"])

# [SECTION] Rotation and dilation in the plane: a point and a centre

ROTATIONS_2D = [((5, 2), (1, 1), 90), ((1, 1), (5, 2), 90), ((3, -1), (2, 2), 180), ((0, 4), (-1, 1), 270)]
POINT_FIRST_2D = [
    ("rotate {P} by {t}° about {C}: {c}", True),
    ("rotate the point {P} by {t} degrees about the point {C}: {c}", True),
    ("{P} is rotated about {C} through {t}°. {c}?", True),
    ("rotate {P} {t} degrees anticlockwise around {C}: {c}", True),
    ("rotate {P} by {t} degrees, centre {C}: {c}", True),
]
CENTRE_FIRST_2D = [
    ("about {C}, rotate {P} by {t}°: {c}", True),
    ("about {C}, the point {P} is rotated {t}°. {c}?", True),
    ("rotation by {t}° with centre {C} of the point {P}: {c}", True),
    ("rotate about the point {C} the point {P} by {t} degrees: {c}", True),
]
NO_ROLE_2D = ["rotate {P} and {C} by {t}°: {c}", "rotate by {t}°: {P}, {C}: {c}", "{P}, {C}, rotate {t}°: {c}"]
for k, (p, centre, t) in enumerate(ROTATIONS_2D):
    image = rotate_2d(p, centre, t)
    c = "xy"[k % 2]
    inputs = {"px": p[0], "py": p[1], "cx": centre[0], "cy": centre[1]}
    for template, must in POINT_FIRST_2D + CENTRE_FIRST_2D:
        row(template.format(P=tup(p), C=tup(centre), t=t, c=c), "rotate_point", c, image["xy".index(c)], must, True,
            inputs)
    for template in NO_ROLE_2D:
        row(template.format(P=tup(p), C=tup(centre), t=t, c=c), "rotate_point", c, None, False, False, {},
            ["px", "py", "cx", "cy"])

DILATIONS = [((4, 3), (1, 1), 2), ((1, 1), (4, 3), 2), ((6, 4), (2, 2), 3)]
POINT_FIRST_DILATION = [
    ("dilate {P} by factor {k} about {C}: {c}", True),
    ("enlarge {P} with scale factor {k} and centre {C}: {c}", True),
    ("the image of {P} under an enlargement with scale factor {k} and centre {C}: {c}", True),
    ("dilate the point {P} by a scale factor of {k} about the point {C}: {c}", True),
]
CENTRE_FIRST_DILATION = [
    ("centre {C}, scale factor {k}, point {P}: image {c}", True),
    ("with centre {C} and scale factor {k}, enlarge the point {P}: {c}", False),
]
NO_ROLE_DILATION = ["dilate {P} and {C} by factor {k}: {c}", "dilate by factor {k}: {P}, {C}: {c}"]
for k, (p, centre, factor) in enumerate(DILATIONS):
    image = dilate(p, centre, factor)
    c = "xy"[k % 2]
    inputs = {"px": p[0], "py": p[1], "cx": centre[0], "cy": centre[1]}
    for template, must in POINT_FIRST_DILATION + CENTRE_FIRST_DILATION:
        row(template.format(P=tup(p), C=tup(centre), k=factor, c=c), "dilate_point", c, image["xy".index(c)], must,
            True, inputs)
    for template in NO_ROLE_DILATION:
        row(template.format(P=tup(p), C=tup(centre), k=factor, c=c), "dilate_point", c, None, False, False, {},
            ["px", "py", "cx", "cy"])

# [SECTION] A line and a plane: a point and a direction

LINES = [((1, 0, 0), (1, 2, 3), (1, 1, 1, 7)), ((1, 2, 3), (1, 0, 0), (1, 1, 1, 7)),
         ((0, 0, 0), (1, 2, 2), (1, 1, 1, 10)), ((1, 1, 0), (0, 1, 1), (0, 1, 1, 9))]
POINT_FIRST_LINE = [
    ("the line through {P} with direction {D} meets the plane {E}: {c}", True),
    ("line through {P} direction {D}, plane {E}: {c}", True),
    ("the line from {P} along {D} meets the plane {E}: {c}", True),
    ("Where does the line through the point {P} with direction {D} meet the plane {E}? {c}", True),
]
DIRECTION_FIRST_LINE = [
    ("the line with direction {D} through {P} meets the plane {E}: {c}", True),
    ("line along {D} passing through {P} meets the plane {E}; {c} coordinate", True),
    ("a line in the direction {D} through the point {P}; plane {E}: {c}", True),
]
NO_ROLE_LINE = [
    "line {P}, {D} and the plane {E}: {c}",
    "the line through {P} and {D} meets the plane {E}: {c}",
    "the line {P} {D} meets the plane {E}: {c}",
]
for k, (p, d, plane) in enumerate(LINES):
    point = meet(p, d, plane)
    c = AXES[k % 3]
    inputs = {"x0": p[0], "y0": p[1], "z0": p[2], "dx": d[0], "dy": d[1], "dz": d[2]}
    for template, must in POINT_FIRST_LINE + DIRECTION_FIRST_LINE:
        row(template.format(P=tup(p), D=tup(d), E=plane_text(plane), c=c), "line_plane_intersection", c,
            point[AXES.index(c)], must, True, inputs)
    for template in NO_ROLE_LINE:
        row(template.format(P=tup(p), D=tup(d), E=plane_text(plane), c=c), "line_plane_intersection", c, None, False,
            False, {}, ["x0", "y0", "z0", "dx", "dy", "dz"])

# [SECTION] Tangents from a point: a centre and a point

TANGENTS = [((2, 1), 3, (9, 0)), ((9, 0), 3, (2, 1)), ((0, 0), 5, (13, 0))]
POINT_FIRST_TANGENT = [
    ("tangents from {P} to the circle centred at {C} with radius {r}: length", True),
    ("from the point {P} draw tangents to the circle centre {C} radius {r}: length", True),
    ("the tangent from {P} to the circle with centre {C} and radius {r}: length", True),
]
CENTRE_FIRST_TANGENT = [
    ("circle with centre {C} and radius {r}, tangent from {P}: length", True),
    ("the circle {C} radius {r} and the point {P}: tangent length", True),
    ("the tangent to the circle with centre {C} and radius {r} from the point {P}: length", True),
]
NO_ROLE_TANGENT = ["tangent length: {C}, {P}, radius {r}", "tangent length from {C} and {P}, radius {r}"]
for centre, r, p in TANGENTS:
    length = (Decimal((p[0] - centre[0]) ** 2 + (p[1] - centre[1]) ** 2 - r * r)).sqrt()
    inputs = {"px": p[0], "py": p[1], "cx": centre[0], "cy": centre[1]}
    for template, must in POINT_FIRST_TANGENT + CENTRE_FIRST_TANGENT:
        row(template.format(P=tup(p), C=tup(centre), r=r), "tangent_from_point", "length", length, must, True, inputs)
    for template in NO_ROLE_TANGENT:
        row(template.format(P=tup(p), C=tup(centre), r=r), "tangent_from_point", "length", None, False, False, {},
            ["px", "py", "cx", "cy"])

# [SECTION] A point and a segment: the point and the segment's ends

SEGMENTS = [((3, 4), (0, 0), (10, 0)), ((0, 0), (3, 4), (10, 0)), ((8, 3), (0, 0), (4, 0))]
SEGMENT_ROLES = [
    ("distance from {P} to the segment from {A} to {B}", True),
    ("distance from the point {P} to the segment joining {A} and {B}", True),
    ("the segment from {A} to {B} and the point {P}: distance", True),
    ("segment {A}-{B}, point {P}: distance", True),
    ("distance from the segment from {A} to {B} to the point {P}", True),
]
NO_ROLE_SEGMENT = ["distance between {P}, {A} and {B} segment"]
for p, a, b in SEGMENTS:
    inputs = {"px": p[0], "py": p[1], "x1": a[0], "y1": a[1], "x2": b[0], "y2": b[1]}
    for template, must in SEGMENT_ROLES:
        row(template.format(P=tup(p), A=tup(a), B=tup(b)), "point_segment_distance", "distance",
            segment_distance(p, a, b), must, True, inputs)
    for template in NO_ROLE_SEGMENT:
        row(template.format(P=tup(p), A=tup(a), B=tup(b)), "point_segment_distance", "distance", None, False, False,
            {}, ["px", "py", "x1", "y1", "x2", "y2"])

# [SECTION] A start and a destination

BEARINGS = [((51.5, 0), (48.9, 2.3)), ((48.9, 2.3), (51.5, 0)), ((0, 0), (10, 20))]
BEARING_ROLES = [
    ("initial bearing from {A} to {B}", True),
    ("initial bearing to {B} from {A}", True),
    ("the initial bearing of the great circle from the point {A} to the point {B}", True),
]
NO_ROLE_BEARING = ["initial bearing between {A} and {B}", "initial bearing of {A} and {B}"]
for a, b in BEARINGS:
    inputs = {"lat1": a[0], "lon1": a[1], "lat2": b[0], "lon2": b[1]}
    for template, must in BEARING_ROLES:
        row(template.format(A=tup(a), B=tup(b)), "initial_bearing", "bearing", bearing(a, b), must, True, inputs)
    for template in NO_ROLE_BEARING:
        row(template.format(A=tup(a), B=tup(b)), "initial_bearing", "bearing", None, False, False, {},
            ["lat1", "lon1", "lat2", "lon2"])

# Written by their latitudes and longitudes: the words "from" and "to" give the roles.
for a, b in BEARINGS:
    inputs = {"lat1": a[0], "lon1": a[1], "lat2": b[0], "lon2": b[1]}
    start = f"latitude {num(a[0])} longitude {num(a[1])}"
    end = f"latitude {num(b[0])} longitude {num(b[1])}"
    row(f"initial bearing from {start} to {end}", "initial_bearing", "bearing", bearing(a, b), True, True, inputs)
    row(f"initial bearing to {end} from {start}", "initial_bearing", "bearing", bearing(a, b), False, True, inputs)

# [SECTION] The start and the end of an arc: x = ... from and to


def arc_length(a, b, x0, x1):
    """The length of y = a x^2 + b x + c from x0 to x1: u = y' = 2 a x + b, the integral of
    sqrt(1 + u^2) du / (2a) is (u sqrt(1 + u^2) + asinh u) / (4a)."""
    g = lambda u: (u * math.sqrt(1 + u * u) + math.asinh(u)) / (4 * a)
    return g(2 * a * x1 + b) - g(2 * a * x0 + b)


for (a, b, c), (x0, x1) in (((1, 2, 1), (0, 2)), ((1, 0, 0), (-1, 3)), ((2, -1, 0), (1, 4))):
    curve = "y = " + " + ".join(t for t in (f"{a}x^2" if a != 1 else "x^2", {0: "", 1: "x", -1: "-x"}.get(b, f"{b}x"), f"{c}" if c else "")
                                if t).replace("+ -", "- ")
    inputs = {"x0": x0, "x1": x1}
    length = arc_length(a, b, x0, x1)
    row(f"arc length of the parabola {curve} from x = {x0} to x = {x1}", "parabola_arc_length", "length", length, True,
        True, inputs)
    row(f"arc length of the parabola {curve} to x = {x1} from x = {x0}", "parabola_arc_length", "length", length, True,
        True, inputs)
    row(f"arc length of the parabola {curve} from x = {x0} from x = {x1}", "parabola_arc_length", "length", None, False,
        False, {}, ["x0", "x1"])

# [SECTION] An equation, a dash, and words

DASHES = [" \u2014 ", " \u2013 ", " - ", "\u2014", "\u2013"]
DASH_PLANES = [((0, 0, 0), (1, 1, 1), (1, -1, 1, 2)), ((0, 0, 0), (1, 2, 2), (1, 1, 1, 10)),
               ((1, 1, 0), (0, 1, 1), (0, 1, 1, 9)), ((1, 0, 0), (1, 2, 3), (2, -1, 1, 4))]
DASH_WORDS = [("{c} coordinate of the intersection", True), ("{c} coordinate", True), ("{c}-value", True),
              ("{c} of the intersection", False), ("{c} coordinate where they meet", False)]
for k, (p, d, plane) in enumerate(DASH_PLANES):
    point = meet(p, d, plane)
    inputs = {"x0": p[0], "y0": p[1], "z0": p[2], "dx": d[0], "dy": d[1], "dz": d[2]}
    for j, dash in enumerate(DASHES):
        for words, must in DASH_WORDS:
            c = AXES[(k + j) % 3]
            q = f"line through {tup(p, True)} direction {tup(d, True)}, plane {plane_text(plane)}{dash}" + words.format(c=c)
            # A dash written against the letter ("2–y") is a dash all the same.
            row(q, "line_plane_intersection", c, point[AXES.index(c)], must and dash.startswith(" "), True, inputs,
                group="dash")
# The distance from a point to a plane after a dash.
for plane, p in (((1, 2, 2, 9), (0, 0, 0)), ((2, 1, -2, 6), (1, 1, 1)), ((0, 3, 4, 10), (1, 2, 3))):
    n = plane[:3]
    dist = Decimal(abs(sum(a * b for a, b in zip(n, p)) - plane[3])) / Decimal(sum(a * a for a in n)).sqrt()
    inputs = {"px": p[0], "py": p[1], "pz": p[2]}
    for dash in DASHES[:3]:
        where = "the origin" if p == (0, 0, 0) else tup(p)
        row(f"plane {plane_text(plane)}{dash}how far from {where}", "point_plane_distance", "distance", dist,
            p == (0, 0, 0), True, inputs, group="dash")
        row(f"plane {plane_text(plane)}{dash}distance from the point {tup(p)}", "point_plane_distance", "distance",
            dist, False, True, inputs, group="dash")
# An em dash between two terms is no minus sign, and no sure end either.
for q, capability, withheld in (
        ("What type of conic is x^2 \u2014 y^2 = 1?", "conic_classify", ["A", "B", "C", "D", "E", "F"]),
        ("What type of conic is x^2 - y^2 = 1 \u2014 2x?", "conic_classify", ["A", "B", "C", "D", "E", "F"]),
        ("line through (0,0,0) direction (1,1,1), plane x + y \u2014 z = 2: y", "line_plane_intersection",
         ["a", "b", "c", "d"]),
        ("line through (0,0,0) direction (1,1,1), plane x - y + z = 2 \u2014 3y: y", "line_plane_intersection",
         ["a", "b", "c", "d"])):
    row(q, capability, "type" if capability == "conic_classify" else "y", None, False, False, {}, withheld, group="dash")

# [SECTION] Real minus signs, kept

row("the lines y = 6 - x and y = x: x of the intersection", "line_intersection", "x", 3, True, True, {}, group="minus")
row("Where do the lines y = 6 - x and y = 2x intersect?", "line_intersection", "x", 2, True, True, {}, group="minus")
for k, (p, d, plane) in enumerate(DASH_PLANES):
    point = meet(p, d, plane)
    c = AXES[k % 3]
    row(f"line through {tup(p)} direction {tup(d)}, plane {plane_text(plane)}: {c}", "line_plane_intersection", c,
        point[AXES.index(c)], True, True, {"x0": p[0], "y0": p[1], "z0": p[2], "dx": d[0], "dy": d[1], "dz": d[2]},
        group="minus")
point = meet((0, 0, 0), (1, 0, 1), (1, 0, 1, 2))
row("the line through (0, 0, 0) with direction (1, 0, 1) meets the plane z = 2 - x: z", "line_plane_intersection", "z",
    point[2], True, True, {}, group="minus")
row("What type of conic is x^2 - y^2 = 1?", "conic_classify", "type", "hyperbola", True, True, {}, group="minus")

for r in rows:
    print(json.dumps(r, ensure_ascii=False))
