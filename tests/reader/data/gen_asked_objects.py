# The table of tests/reader/asked_objects_test.cpp and tests/desktop/ask_objects_test.cpp:
# questions whose values belong to one object and one asked quantity, written from templates
# over a few sets of values, with the answer worked out here and not by this program.
#
# Each row: {"q", "capability", "target", "value", "must"}.
#   value null: no capability of the model gives what is asked (the total of two cones, the
#     area of a cone's base, ...): the question is never SOLVED, and the form it fills must
#     not compute (none of the question's values that would make it compute is placed).
#   value a number: a SOLVED answer is of `capability` with `target` equal to it, and a form
#     filled without an answer computes either nothing or that same value.
#   must true: the question is answered (SOLVED, right) today and has to stay so.
#   form (only where given): a question left unanswered offers this capability's form.
# Run from the checkout's root and commit the output:
#   PYENV_VERSION=3.12.1 python3 tests/reader/data/gen_asked_objects.py > tests/reader/data/asked_objects.jsonl
import json
import math
from fractions import Fraction

rows = []


def row(q, capability, target, value, must=False, form=None):
    rows.append({"q": q, "capability": capability, "target": target,
                 "value": None if value is None else float(value), "must": must})
    if form is not None:
        rows[-1]["form"] = form


def num(x):
    """A value as a question writes it: 3, 1.5."""
    return str(int(x)) if float(x).is_integer() else str(x)


def cone_volume(r, h):
    return math.pi * r * r * h / 3


def cylinder_volume(r, h):
    return math.pi * r * r * h


SIZES = [(3, 4), (2, 5), (1.5, 7), (6, 8)]

# A target word after its number, and other terse word orders: answered.
for r, h in SIZES:
    R, H = num(r), num(h)
    for obj, volume in (("cone", cone_volume), ("cylinder", cylinder_volume)):
        v = volume(r, h)
        row(f"{obj} radius {R} height {H} volume", f"{obj}_measures", "volume", v, True)
        row(f"{obj} height {H} radius {R} volume", f"{obj}_measures", "volume", v, True)
        row(f"radius {R} height {H} {obj} volume", f"{obj}_measures", "volume", v, True)
        row(f"volume of a {obj} with radius {R} and height {H}", f"{obj}_measures", "volume", v, True)
    # Several of one object: no capability gives the total.
    row(f"total volume of two identical cones with radius {R} and height {H}", "cone_measures", "volume", None)
    row(f"what is the combined volume of 3 cylinders of radius {R} and height {H}?", "cylinder_measures",
        "volume", None)
    # A part of the object.
    row(f"area of the base of a cone with radius {R} and height {H}", "cone_measures", None, None)
    row(f"the area of the top of a cylinder with radius {R} and height {H}", "cylinder_measures", None, None)
    row(f"the area of the bottom of a cylinder of radius {R} and height {H}", "cylinder_measures", None, None)
    row(f"a cylinder of radius {R} and height {H} is cut in half lengthwise: what is the volume of one half?",
        "cylinder_measures", "volume", None)
    # Two objects: the values of the one asked about, or none.
    # With the values in a parenthesis after each name, the form offered is the asked object's.
    R2, H2 = num(r + 1), num(h + 2)
    row(f"a cylinder (r={R}, h={H}) and a cone (r={R2}, h={H2}): volume of the cone",
        "cone_measures", "volume", cone_volume(r + 1, h + 2), form="cone_measures")
    row(f"a cone (r={R}, h={H}) and a cylinder (r={R2}, h={H2}): volume of the cylinder",
        "cylinder_measures", "volume", cylinder_volume(r + 1, h + 2), form="cylinder_measures")
    row(f"a cylinder (r={R}, h={H}) and a cone (r={R2}, h={H2}): volume of the cylinder",
        "cylinder_measures", "volume", cylinder_volume(r, h), form="cylinder_measures")
    row(f"a cone (r={R}, h={H}) and a cylinder (r={R2}, h={H2}): what is the volume of the cone?",
        "cone_measures", "volume", cone_volume(r, h), form="cone_measures")
    row(f"a cone (r = {R}, h = {H}) and a cylinder (r = {R2}, h = {H2}). Find the cylinder's volume.",
        "cylinder_measures", "volume", cylinder_volume(r + 1, h + 2))
    row(f"a cylinder with radius {R} and height {H} and a cone with radius {R2} and height {H2}: volume of the cone",
        "cone_measures", "volume", cone_volume(r + 1, h + 2))
    row(f"a cylinder with radius {R} and height {H} and a cone with radius {R2} and height {H2}: "
        "volume of the cylinder", "cylinder_measures", "volume", cylinder_volume(r, h))
    row(f"a cone of radius {R} and height {H}, and a cylinder of radius {R2} and height {H2}: "
        "what is the volume of the cone?", "cone_measures", "volume", cone_volume(r, h))
    # A cone has one radius: two of them make no frustum of it.
    a, b = r, r + 2
    row(f"volume of a cone with radius {num(a)}, {num(b)} and height {H}", "cone_measures", "volume", None)
    row(f"volume of a cone with radius {num(a)} or {num(b)} and height {H}", "cone_measures", "volume", None)
    frustum = math.pi * h * (a * a + a * b + b * b) / 3
    row(f"volume of a truncated cone with radii {num(a)} and {num(b)} and height {H}", "frustum_measures",
        "volume", frustum, True)
    row(f"volume of a frustum with radii {num(a)} and {num(b)} and height {H}", "frustum_measures", "volume",
        frustum, True)

for r in (1, 2, 2.5, 7):
    R = num(r)
    row(f"volume of 3 spheres of radius {R}", "sphere_measures", "volume", None)
    row(f"volume of two spheres of radius {R}", "sphere_measures", "volume", None)
    row(f"a sphere (r={R}) and a cube (s={num(2 * r)}): volume of the sphere", "sphere_measures", "volume",
        4 * math.pi * r ** 3 / 3, form="sphere_measures")
    row(f"a sphere (r={R}) and a cube (s={num(2 * r)}): volume of the cube", "cuboid_measures", "volume",
        (2 * r) ** 3)
    row(f"what is the volume of a sphere of radius {R}?", "sphere_measures", "volume", 4 * math.pi * r ** 3 / 3, True)
    row(f"a sphere of radius {R} sits inside a cube of side {num(2 * r)}: what is the cube's surface area?",
        "cuboid_measures", "surface_area", 6 * (2 * r) ** 2)

# A composite figure, and a result no capability of the object gives.
for w, l, r in ((4, 6, 1), (10, 8, 2), (5, 5, 1.5)):
    row(f"area of a {w} by {l} rectangle with a circle of radius {num(r)} cut out", "rectangle_measures",
        "area", None)
    row(f"area of a rectangle with length {w} and width {l}", "rectangle_measures", "area", w * l, True)
for a, b, h in ((4, 8, 3), (6, 10, 4), (5, 9, 2.5)):
    row(f"perimeter of a trapezoid with parallel sides {a} and {b} and height {num(h)}", "trapezoid_measures",
        "perimeter", None)
    row(f"area of a trapezoid with parallel sides {a} and {b} and height {num(h)}", "trapezoid_measures", "area",
        (a + b) * h / 2, True)

# A regular tetrahedron's circumradius is edge * sqrt(6) / 4; four vertices give no radius of
# the tetrahedron's own capability.
for e in (2, 3, 10):
    row(f"circumradius of a regular tetrahedron with edge {e}", "platonic_solid", "circumradius",
        e * math.sqrt(6) / 4, True)
row("circumradius of a tetrahedron with vertices (0,0,0), (2,0,0), (0,2,0), (0,0,2)", "sphere_four_points",
    "radius", math.sqrt(3))

# Whether a point lies on a circle: no capability says so.
for (px, py), r in (((4, 6), 5), ((3, 4), 5), ((1, 1), 2)):
    row(f"does ({px}, {py}) lie on the circle with centre (0, 0) and radius {r}?", None, None, None)
    row(f"does ({px}, {py}) lie on the circle x^2 + y^2 = {r * r}?", None, None, None)

# Circle equations, read whole: centre (a, b), radius sqrt(R).
CIRCLES = [(1, -2, 16), (0, 0, 49), (-3, 4, 25), (2.5, 0, 2.25), (0, -1, 9)]


def standard(a, b, rr, inner=" ", outer=" "):
    """(x - a)^2 + (y - b)^2 = R, with the spaces inside the brackets and between the terms."""
    x = "x^2" if a == 0 else f"(x{inner}{'-' if a > 0 else '+'}{inner}{num(abs(a))})^2"
    y = "y^2" if b == 0 else f"(y{inner}{'-' if b > 0 else '+'}{inner}{num(abs(b))})^2"
    return f"{x}{outer}+{outer}{y}{outer}={outer}{num(rr)}"


def expanded(a, b, rr):
    # x^2 + y^2 + D x + E y + F = 0 with D = -2a, E = -2b, F = a^2 + b^2 - R, when integers.
    d, e = Fraction(-2) * Fraction(a), Fraction(-2) * Fraction(b)
    f = Fraction(a) ** 2 + Fraction(b) ** 2 - Fraction(rr)
    if any(c.denominator != 1 for c in (d, e, f)):
        return None
    text = "x^2 + y^2"
    for c, var in ((d, "x"), (e, "y"), (f, "")):
        if c != 0:
            text += f" {'-' if c < 0 else '+'} {abs(int(c))}{var}"
    return text + " = 0"


for a, b, rr in CIRCLES:
    r = math.sqrt(rr)
    for eq in (standard(a, b, rr), standard(a, b, rr, "", ""), standard(a, b, rr, ""), expanded(a, b, rr)):
        if eq is None:
            continue
        row(f"circumference of the circle {eq}", "circle_measures", "circumference", 2 * math.pi * r, True)
        row(f"area of the circle {eq}", "circle_measures", "area", math.pi * rr, True)
        row(f"what is the diameter of the circle {eq}?", "circle_measures", "diameter", 2 * r, True)
# An equation the reader cannot read whole leaves its numbers out.
for eq in ("(2x - 1)^2 + (y + 2)^2 = 16", "(x - 1)^2 + 4(y + 2)^2 = 16", "(x - 1)^3 + (y + 2)^2 = 16",
           "(x - 1)^2 + (y + 2)^2 = -4"):
    row(f"circumference of the circle {eq}", "circle_measures", "circumference", None)

# Directed and symmetric distances between sets; the point nearest to a query point.
A, B = [(0, 0), (1, 0)], [(0, 1), (5, 5)]


def directed(p, q):
    return max(min(math.dist(s, t) for t in q) for s in p)


def pts(s):
    return "{" + ", ".join(f"({x},{y})" for x, y in s) + "}"


row(f"the directed distance from A = {pts(A)} to B = {pts(B)}", "hausdorff_distance", "from_a", directed(A, B), True)
row(f"the directed distance from B = {pts(B)} to A = {pts(A)}", "hausdorff_distance", "from_b", directed(B, A), True)
row(f"the directed distance from A to B, A = {pts(A)}, B = {pts(B)}", "hausdorff_distance", "from_a",
    directed(A, B), True)
row("directed Hausdorff distance from P to Q, P = 0 0, 1 0 and Q = 0 1, 5 5", "hausdorff_distance", "from_a", None)
row("Hausdorff distance between 0 0, 1 0, 2 0 and 0 2, 2 2", "hausdorff_distance", "distance", math.sqrt(5), True)
for q, cands in (((0, 0), [(1, 2), (3, 4), (-1, 1)]), ((5, 5), [(1, 1), (6, 2), (4, 7)])):
    best = min(range(len(cands)), key=lambda i: math.dist(q, cands[i]))
    listed = ", ".join(f"({x},{y})" for x, y in cands)
    Q = f"({q[0]}, {q[1]})"
    row(f"which point is nearest to {Q}? {listed}", "nearest_neighbor", "nx", cands[best][0], True)
    row(f"find the point nearest to {Q} among {listed}", "nearest_neighbor", "nx", cands[best][0], True)
    row(f"nearest point to {Q} among {listed}", "nearest_neighbor", "nx", cands[best][0], True)
    row(f"Which of the points {listed} is closest to {Q}?", "nearest_neighbor", "index", best + 1, True)

# A product or dimensions written into an input that takes one number: neither number alone is
# the value ("radius 2 x 3" is not a radius of 2). Dimensions that fill two inputs still answer.
for a, b in ((2, 3), (1.5, 4)):
    for link in ("x", "×", "by", "*"):
        row(f"area of a circle of radius {num(a)} {link} {num(b)}", "circle_measures", "area", None)
        row(f"volume of a cylinder with radius {num(a)} {link} {num(b)} and height 5", "cylinder_measures",
            "volume", None)
    row(f"area of a {num(a)} x {num(b)} rectangle", "rectangle_measures", "area", Fraction(str(a)) * b)
    row(f"area of a rectangle {num(a)} x {num(b)}", "rectangle_measures", "area", Fraction(str(a)) * b, True)
    row(f"area of a rectangle {num(a)} by {num(b)}", "rectangle_measures", "area", Fraction(str(a)) * b, True)

for r in rows:
    print(json.dumps(r, ensure_ascii=False))
