# The table of tests/reader/asked_objects_test.cpp and tests/desktop/ask_objects_test.cpp:
# questions whose values belong to one object and one asked quantity, written from templates
# over a few sets of values, with the answer worked out here and not by this program.
#
# Each row: {"q", "capability", "target", "value", "must"}, and "point" where the question asks
# for a point.
#   value null: no capability of the model gives what is asked (the total of two cones, the
#     area of a cone's base, ...): the question is never SOLVED, and the form it fills must
#     not compute (none of the question's values that would make it compute is placed).
#   value a number: a SOLVED answer is of `capability` with `target` equal to it, and a form
#     filled without an answer computes either nothing or that same value.
#   must true: the question is answered (SOLVED, right) today and has to stay so.
#   form (only where given): a question left unanswered offers this capability's form.
#   point (only where given): the coordinates of the asked point, x first; a SOLVED answer
#     shows the point from its x and gives every coordinate.
# Run from the checkout's root and commit the output:
#   PYENV_VERSION=3.12.1 python3 tests/reader/data/gen_asked_objects.py > tests/reader/data/asked_objects.jsonl
import json
import math
from fractions import Fraction

rows = []


def row(q, capability, target, value, must=False, form=None, point=None):
    rows.append({"q": q, "capability": capability, "target": target,
                 "value": None if value is None else float(value), "must": must})
    if form is not None:
        rows[-1]["form"] = form
    if point is not None:
        rows[-1]["point"] = [float(c) for c in point]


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
    row(f"is the point ({px}, {py}) inside the circle x^2 + y^2 = {r * r}?", None, None, None)
    row(f"is the point ({px}, {py}) inside the circle with centre (0, 0) and radius {r}?", None, None, None)
    # A circle's equation given to a capability that takes no circle.
    row(f"the angle between the circle x^2 + y^2 = {r * r} and the line y = x", None, None, None)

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

# A part of the object: its top, base, lid or bottom, the object with a part left out, a
# cross-section, a lateral surface the capability does not give. Where a result of the
# capability is that part (the lateral area of a cylinder or a cone), it is answered.
BOXES = [(3, 4, 5), (2, 6, 1.5), (10, 8, 7)]
for l, w, h in BOXES:
    box = f"a box {num(l)} by {num(w)} by {num(h)}"
    for part in ("top", "base", "lid", "bottom"):
        row(f"area of the {part} of {box}", "cuboid_measures", None, None)
    row(f"what is the lateral surface area of {box}?", "cuboid_measures", None, None)
    row(f"surface area of an open-top box {num(l)} by {num(w)} by {num(h)}", "cuboid_measures", None, None)
    row(f"how much cardboard makes {box} with no lid?", "cuboid_measures", None, None)
    row(f"area of the cross-section of {box}", "cuboid_measures", None, None)
    row(f"surface area of {box}", "cuboid_measures", "surface_area", 2 * (Fraction(str(l)) * Fraction(str(w)) +
        Fraction(str(l)) * Fraction(str(h)) + Fraction(str(w)) * Fraction(str(h))), True)
for r, h in SIZES:
    R, H = num(r), num(h)
    for obj in ("cylinder", "cone"):
        lateral = 2 * math.pi * r * h if obj == "cylinder" else math.pi * r * math.hypot(r, h)
        row(f"lateral surface area of a {obj} of radius {R} and height {H}", f"{obj}_measures", "lateral_area",
            lateral, True)
        row(f"surface area of a {obj} of radius {R} and height {H} with an open top", f"{obj}_measures", None, None)
        row(f"a {obj} with no lid, radius {R} m, height {H} m: how much sheet metal?", None, None, None)
        row(f"surface area of a lidless {obj} with radius {R} and height {H}", f"{obj}_measures", None, None)
        row(f"the cross-section through the axis of a {obj} of radius {R} and height {H}", f"{obj}_measures", None,
            None)
        row(f"area of the cross section of a {obj} with radius {R} and height {H}", f"{obj}_measures", None, None)
    row(f"area of the lateral surface of a cube with edge {R}", None, None, None)

# A count of the object: the capability computes one of them.
for r in (2, 1.5, 3):
    R = num(r)
    for count in ("a dozen", "three", "a pair of", "twin", "several", "12", "two"):
        row(f"{count} balls of radius {R}: total volume", "sphere_measures", "volume", None)
        row(f"what is the volume of {count} cylinders of radius {R} and height 5?", "cylinder_measures", "volume",
            None)
    row(f"both cones have radius {R} and height 4: what is their volume?", "cone_measures", "volume", None)
    row(f"the volume of a ball of radius {R}", "sphere_measures", "volume", 4 * math.pi * r ** 3 / 3, True)

# A part or several of the object written into its name, in every spelling (one word, a hyphen,
# two words, an adjective): the whole object's capability computes the whole. A hemisphere is
# the spherical cap of height r, a half or a quarter disc the sector of 180 or 90 degrees.
for r, h in ((3, 4), (2.5, 6)):
    R, H = num(r), num(h)
    hemisphere = 2 * math.pi * r ** 3 / 3
    for word in ("semi-sphere", "semisphere", "semi sphere", "hemi-sphere", "hemisphere", "half-sphere",
                 "hemispherical bowl", "hemi-spherical dome"):
        row(f"volume of a {word} of radius {R}", "spherical_cap", "volume", hemisphere)
    row(f"volume of a quarter-sphere with radius {R}", None, None, None)
    for word in ("semi-circle", "semicircle", "semi circle", "demi-circle", "half-circle", "semicircular rug"):
        row(f"area of a {word} of radius {R}", "sector_measures", "sector_area", math.pi * r * r / 2)
    for word in ("quarter circle", "quarter-circle"):
        row(f"area of a {word} of radius {R}", "sector_measures", "sector_area", math.pi * r * r / 4)
    for word in ("semi-cylinder", "semi cylinder", "half-cylinder", "quarter-cylinder", "semicylindrical trough",
                 "twin-cylinder", "twin cylinder", "double cylinder"):
        row(f"volume of a {word} with radius {R} and height {H}", None, None, None)
    row(f"volume of a double cone with radius {R} and height {H}", None, None, None)
    # A share of the object, or a multiple of its result.
    for share in ("a quarter of a sphere", "one eighth of a sphere", "10% of a sphere", "three quarters of a sphere",
                  "half of a sphere"):
        row(f"volume of {share} of radius {R}", None, None, None)
    row(f"a third of a cylinder of radius {R} and height {H}: volume", None, None, None)
    row(f"What is 25% of the volume of a sphere of radius {R}?", None, None, None)
    row(f"What is two thirds of the volume of a cylinder of radius {R} and height {H}?", None, None, None)
    row(f"What is 50 percent of the area of a circle of radius {R}?", None, None, None)
    row(f"3 times the circumference of a circle of radius {R}", None, None, None)
    row(f"what is 4 times the area of a circle of radius {R}?", None, None, None)
    row(f"A circle has radius {R}. What is 3 times its circumference?", None, None, None)
    row(f"twice the volume of a sphere of radius {R}", None, None, None)
    # The whole, a value stated as a multiple, and words that make nothing of the figure.
    row(f"area of a circle of radius {R}", "circle_measures", "area", math.pi * r * r, True)
    row(f"A rectangle has width {R} and its length is 3 times its width. Area?", "rectangle_measures", "area",
        3 * Fraction(str(r)) ** 2, True)
    row(f"area of an ellipse with semi-major axis {H} and semi-minor axis {R}", "ellipse_perimeter", "area",
        math.pi * r * h, True)
row("solid angle of a cone with half-angle 30 degrees", "solid_angle_cone", "solid_angle",
    2 * math.pi * (1 - math.cos(math.radians(30))), True)

# A remainder or a combination of two objects: no capability computes it.
for r, h, s_ in ((6, 8, 5), (2, 5, 7), (1.5, 3, 4)):
    R, H, S = num(r), num(h), num(s_)
    row(f"a cone cut out of a cylinder (both r {R}, h {H}): volume left", None, None, None)
    row(f"the space left in a cube of side {S} around a ball of radius {num(r / 2)}", None, None, None)
    row(f"a sphere of radius {num(r / 2)} carved out of a cube of side {S}: volume left", None, None, None)
    row(f"volume of a cube of side {S} and a sphere of radius {R} together", None, None, None)
    row(f"difference between the volumes of a cube of side {S} and a sphere of radius {R}", None, None, None)
    row(f"a sphere of radius {num(r + 2)} with a sphere of radius {R} carved out of it: volume left", None, None, None)
    row(f"a cylinder of radius {R} and height {H} with a cone of the same radius and height removed: volume",
        None, None, None)

# A capability that picks one of many results answers only a question that says so: through
# two points passes a circle of every radius from half their distance up; the smallest
# enclosing circle is the one of radius half the distance.
for (ax, ay), (bx, by) in (((1, 2), (5, 2)), ((0, 0), (6, 8)), ((-3, 1), (3, 1))):
    P, Q = f"({ax}, {ay})", f"({bx}, {by})"
    half = math.dist((ax, ay), (bx, by)) / 2
    row(f"a circle passes through {P} and {Q}: what is its radius?", None, None, None)
    row(f"radius of a circle through {P} and {Q}", None, None, None)
    row(f"what is the radius of the smallest circle enclosing {P} and {Q}?", "min_enclosing_circle", "radius", half,
        True)
    row(f"the smallest enclosing circle of {P} and {Q}: radius?", "min_enclosing_circle", "radius", half, True)
for pts_, area in (([(0, 0), (4, 0), (4, 4), (0, 4), (2, 2)], 16), ([(0, 0), (6, 0), (3, 5), (3, 1)], 15)):
    listed = ", ".join(f"{x} {y}" for x, y in pts_)
    row(f"area of the convex hull of {listed}", "convex_hull", "area", area, True)
    row(f"the hull of {listed}: area", "convex_hull", "area", area, True)
# The one picked is a figure the question must name: the smallest convex region around points is
# their hull, not the least-area rectangle or the smallest circle around them.
TREES = [(1, 1), (7, 2), (4, 9), (3, 4), (5, 5), (0, 6), (6, 7)]
trees = ", ".join(f"({x},{y})" for x, y in TREES)
row(f"A farmer wants to fence the smallest convex area containing trees at {trees}. How long is the fence?",
    None, None, None)
row(f"the smallest area enclosing the points {trees}: how long is it?", None, None, None)


def least_rectangle_area(points):
    """The least area of a rectangle around the points: one side lies along an edge of their hull,
    so every pair of points gives a direction to try (exact, in fractions)."""
    best = None
    for (ax, ay) in points:
        for (bx, by) in points:
            dx, dy = bx - ax, by - ay
            if dx == 0 and dy == 0:
                continue
            u = [x * dx + y * dy for x, y in points]
            v = [y * dx - x * dy for x, y in points]
            area = Fraction((max(u) - min(u)) * (max(v) - min(v)), dx * dx + dy * dy)
            best = area if best is None else min(best, area)
    return best


row(f"the least-area rectangle enclosing the points {trees}: its area", "min_area_rectangle", "area",
    least_rectangle_area(TREES), True)
# A circle or a rectangle "around" or "enclosing" points, a "bounding box", may be any of many: only
# the smallest, the minimum or the least-area one is the capability's. (The bounding box of the
# points below, taken along the axes, has the area 16; the least-area rectangle 8.)
DIAMOND = "(0,0), (2,2), (4,0), (2,-2)"
for q in (f"rectangle around {DIAMOND}: area", f"enclosing rectangle of {DIAMOND}: area",
          f"What is the area of the bounding box of the points {DIAMOND}?",
          "circle around (0,0), (10,0), (5,1): radius", "radius of the circle enclosing (0,0), (4,0), (2,1)",
          "What is the radius of a circle enclosing the points (0, 0), (6, 0), (0, 8)?"):
    row(q, None, None, None)
row(f"minimum bounding box of {DIAMOND}: area", "min_area_rectangle", "area", least_rectangle_area(
    [(0, 0), (2, 2), (4, 0), (2, -2)]), True)
row("smallest circle containing (0, 0), (10, 0), (5, 1): radius", "min_enclosing_circle", "radius", 5, True)

# The other part of what a capability computes: the major arc beside the minor one's angle, the
# larger segment. The minor arc of the angle stated is the capability's own.
for r, a in ((5, 100), (3, 60), (10, 45)):
    row(f"the major arc of a circle of radius {r} whose minor arc subtends {a}\u00b0", None, None, None)
    row(f"length of the major arc of a circle of radius {r} with central angle {a} degrees", None, None, None)
    row(f"the area of the larger segment of a circle of radius {r} cut off by a chord subtending {a} degrees", None,
        None, None)
    row(f"arc length of a sector with radius {r} and angle {a} degrees", "sector_measures", "arc_length",
        r * math.radians(a), True)

# A part given by its sizes ("its 4 by 3 face") and a share named "an eighth": parts the
# capability of the whole does not give.
for l, w, h in ((4, 3, 2), (10, 6, 5)):
    row(f"A cuboid is {l} by {w} by {h}. What is the diagonal of its {l} by {w} face?", None, None, None)
    row(f"A box is {l} by {w} by {h}. What is the area of its {w} by {h} face?", None, None, None)
for r in (4, 11):
    row(f"An eighth of a circle with radius {r}: area?", None, None, None)
    row(f"An eighth of a sphere of radius {r}: volume?", None, None, None)

# A can named by what it holds is a cylinder; a size the read figure has no input for (a
# height of a "rectangle") leaves its form without the question's values.
for h, r in ((9, 8), (4, 6)):
    row(f"A soup can is {h} cm tall and has a radius of {r} cm. What is the area of its label (the curved surface)?",
        "cylinder_measures", "lateral_area", 2 * math.pi * r * h, True)
    row(f"A paint can has radius {r} cm and height {h} cm. What is its volume?", "cylinder_measures", "volume",
        math.pi * r * r * h, True)
for n, word in ((4, "Four"), (3, "Three")):
    row(f"{word} cans each have radius 5 cm and height 10 cm. What is their total volume?", None, None, None)
for l, w, h in ((7, 30, 13), (5, 4, 3)):
    row(f"What is the length of the main diagonal of a brick with length {l} cm, width {w} cm and height {h} cm?",
        "cuboid_measures", "space_diagonal", math.sqrt(l * l + w * w + h * h))
    row(f"area of a rectangle with length {l}, width {w} and height {h}", None, None, None)

# What is left of a circle once a sector is taken away, and the reflex sector beside the angle
# stated: the sector of the rest of the turn, which the form of the stated angle does not compute.
for r, a in ((6, 60), (4, 100), (10, 45)):
    rest = math.pi * r * r * (360 - a) / 360
    row(f"Area of the remaining part of a circle of radius {r} after removing a {a}\u00b0 sector", "sector_measures",
        "sector_area", rest)
    row(f"what area of a circle of radius {r} is left when a sector of {a} degrees is cut away?", "sector_measures",
        "sector_area", rest)
    row(f"the rest of a circle of radius {r} once a {a} degree sector is taken out: area", "sector_measures",
        "sector_area", rest)
    row(f"reflex angle of a sector of radius {r} with a {a} degree angle: area", "sector_measures", "sector_area", rest)
    row(f"a circle of radius {r} has a {a}\u00b0 sector removed; what area remains?", "sector_measures", "sector_area",
        rest)
    row(f"the leftover area of a circle of radius {r} after removing a {a} degree sector", "sector_measures",
        "sector_area", rest)
    row(f"area of the reflex sector with radius {r} and angle {a}\u00b0", "sector_measures", "sector_area", rest)
    row(f"area of a sector of radius {r} with a reflex angle of {360 - a} degrees", "sector_measures", "sector_area",
        rest, True)

# One figure in or around another: the values are the other figure's, or of both, and the form of
# the asked one's capability gets none of them. A capability whose result is that figure of the
# given one (the inradius and circumradius of a cube) answers.
for e in (6, 4, 3):
    E = num(e)
    inscribed = math.pi * e ** 3 / 6
    for q in (f"A sphere is inscribed in a cube of edge {E}. Volume of the sphere?",
              f"volume of the sphere inscribed in a cube of edge {E}", f"A sphere inscribed in a cube of edge {E}: volume",
              f"the largest sphere that fits inside a cube of edge {E}: volume",
              f"a cube of side {E} with a sphere inside: volume of the sphere"):
        row(q, "sphere_measures", "volume", inscribed, form="sphere_measures")
    for q in (f"the inscribed sphere of a cube with edge {E}: volume", f"volume of the insphere of a cube of edge {E}"):
        row(q, "sphere_measures", "volume", inscribed, form="sphere_measures")
    row(f"the circumscribed sphere of a cube with edge {E}: volume", "sphere_measures", "volume",
        4 * math.pi * (e * math.sqrt(3) / 2) ** 3 / 3)
    row(f"radius of the sphere inscribed in a cube of edge {E}", "platonic_solid", "inradius", Fraction(e, 2), True)
    row(f"radius of the inscribed sphere of a cube with edge {E}", "platonic_solid", "inradius", Fraction(e, 2), True)
    row(f"radius of the sphere circumscribed about a cube of edge {E}", "platonic_solid", "circumradius",
        e * math.sqrt(3) / 2, True)
    row(f"A cube is inscribed in a sphere of radius {E}. Volume of the cube?", "platonic_solid", "volume",
        (2 * e / math.sqrt(3)) ** 3)
    row(f"volume of a cube circumscribed around a sphere of radius {E}", "platonic_solid", "volume", (2 * e) ** 3)
    row(f"A circle is inscribed in a square of side {E}. Area of the circle?", "circle_measures", "area",
        math.pi * e * e / 4, form="circle_measures")
    row(f"the circle circumscribed about a square of side {E}: area", "circle_measures", "area", math.pi * e * e / 2)
    row(f"a cone inscribed in a cylinder of radius {E} and height {num(e + 2)}: volume of the cone", "cone_measures",
        "volume", cone_volume(e, e + 2))

# A segment capability answers a question that names a segment, by the word or by its ends ("from P
# to Q", "P-Q"). A line through two points is the whole line, and points alone make no segment:
# no capability takes a line by two of its points, nor gives the distance among three points.


def line_meet(p, q, r, s_):
    """Where the line through p and q meets the line through r and s_, in fractions."""
    (x1, y1), (x2, y2), (x3, y3), (x4, y4) = [tuple(map(Fraction, t)) for t in (p, q, r, s_)]
    d = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
    a, b = x1 * y2 - y1 * x2, x3 * y4 - y3 * x4
    return (a * (x3 - x4) - (x1 - x2) * b) / d, (a * (y3 - y4) - (y1 - y2) * b) / d


def segment_distance(p, a, b):
    """The distance from p to the segment from a to b."""
    (px, py), (ax, ay), (bx, by) = p, a, b
    t = max(0, min(1, Fraction((px - ax) * (bx - ax) + (py - ay) * (by - ay), (bx - ax) ** 2 + (by - ay) ** 2)))
    return math.hypot(px - (ax + t * (bx - ax)), py - (ay + t * (by - ay)))


for p, q, r, s_ in (((0, 0), (1, 1), (4, 0), (5, -1)), ((2, 1), (6, 3), (0, 4), (4, 0)), ((0, 0), (1, 2), (5, 0), (5, 1))):
    P, Q, R, S = (f"({x}, {y})" for x, y in (p, q, r, s_))
    meet = line_meet(p, q, r, s_)
    for text in (f"Find the intersection of the line through {P} and {Q} with the line through {R} and {S}.",
                 f"Where does the line through {P} and {Q} meet the line through {R} and {S}?",
                 f"At which point do the line through {P} and {Q} and the line through {R} and {S} intersect?"):
        row(text, "line_intersection", "x", meet[0], point=meet)
    row(f"Do the lines through {P} and {Q} and through {R} and {S} cross?", None, None, None)
    row(f"distance between {P}, {Q} and {R}", None, None, None)
    row(f"How far is {R} from the line through {P} and {Q}?", None, None, None)
for p, a, b in (((2, 5), (0, 0), (8, 0)), ((3, -2), (0, 0), (6, 0)), ((8, 5), (1, 1), (5, 1))):
    P, A, B = (f"({x}, {y})" for x, y in (p, a, b))
    d = segment_distance(p, a, b)
    row(f"How far is the point {P} from the segment from {A} to {B}?", "point_segment_distance", "distance", d, True)
    row(f"distance from point {P} to segment {A}-{B}", "point_segment_distance", "distance", d, True)
    row(f"A house at {P} wants to connect to a straight pipeline running from {A} to {B}. How long is the shortest "
        "connection?", "point_segment_distance", "distance", d, True)
row("Where do the segments from (0, 0) to (4, 4) and from (0, 4) to (4, 0) cross?", "segment_intersection", "x", 2,
    True, point=(2, 2))
row("where do the lines joining (0,0) to (4,4) and (0,4) to (4,0) cross?", "segment_intersection", "x", 2,
    point=(2, 2))
row("Segments AB and CD with A(0,0), B(6,2), C(1,4), D(5,-2): where do they intersect? Give x.",
    "segment_intersection", "x", line_meet((0, 0), (6, 2), (1, 4), (5, -2))[0], True)

# A question that asks for a point shows the point: from its x, with every coordinate. An axis
# asked alone is that coordinate.
LINES = [((4, 1), (-1, 11)), ((2, 0), (1, 3)), ((-3, 5), (2, -5))]


def line_text(m, c):
    mx = "x" if m == 1 else "-x" if m == -1 else f"{m}x"
    return f"y = {mx}" + ("" if c == 0 else f" + {c}" if c > 0 else f" - {-c}")


for (m1, c1), (m2, c2) in LINES:
    x = Fraction(c2 - c1, m1 - m2)
    y = m1 * x + c1
    L1, L2 = line_text(m1, c1), line_text(m2, c2)
    for q in (f"where do {L1} and {L2} meet?", f"at which point do the lines {L1} and {L2} intersect?",
              f"find the intersection point of {L1} and {L2}", f"the point of intersection of {L1} and {L2}"):
        row(q, "line_intersection", "x", x, True, point=(x, y))
    row(f"what is the y-coordinate of the point where {L1} and {L2} meet?", "line_intersection", "y", y, True)
for (p0, d, (a, b, c, k)) in (((2, 0, -1), (1, 3, 2), (2, -1, 1, 7)), ((1, 2, 3), (1, 1, 1), (1, 1, 1, 12)),
                              ((0, 0, 0), (1, 2, 2), (1, -1, 1, 3))):
    # a x + b y + c z = k meets p0 + t d where t = (k - n.p0) / n.d.
    t = Fraction(k - (a * p0[0] + b * p0[1] + c * p0[2]), a * d[0] + b * d[1] + c * d[2])
    point = [p0[i] + t * d[i] for i in range(3)]

    def term(coef, var, first):
        sign = "-" if coef < 0 else ("" if first else "+")
        mag = abs(coef)
        text = var if mag == 1 else f"{mag}{var}"
        return (sign + text) if first else f" {sign} {text}"

    plane = term(a, "x", True) + term(b, "y", False) + term(c, "z", False) + f" = {k}"
    P0, D = "({}, {}, {})".format(*p0), "({}, {}, {})".format(*d)
    row(f"the point where the line {P0} + t{D} pierces the plane {plane}", "line_plane_intersection", "x", point[0],
        True, point=point)
    row(f"where does the line through {P0} with direction {D} meet the plane {plane}?", "line_plane_intersection",
        "x", point[0], True, point=point)
    row(f"at which parameter t does the line {P0} + t{D} hit the plane {plane}?", "line_plane_intersection", "t", t,
        True)
    # "at which" after the point's noun relates the point, and asks no parameter.
    row(f"the point at which the line through {P0} with direction {D} pierces the plane {plane}",
        "line_plane_intersection", "x", point[0], True, point=point)
row("the angle at which the lines y = x and y = 0 meet", "angle_between_lines", "angle", 45, True)
row("The lines y = 0.5x + 3 and y = -2x + 8 intersect at which x?", "line_intersection", "x", 2, True)

# The asked result after the last value and its unit, set apart by a comma.
for r, a in ((3, 60), (5, 90)):
    row(f"sector radius {r} angle {a} degrees, arc length", "sector_measures", "arc_length", r * math.radians(a), True)
    row(f"sector radius {r} angle {a} degrees, chord", "sector_measures", "chord", 2 * r * math.sin(math.radians(a) / 2),
        True)
    row(f"cylinder radius {r} metres, height {a} metres, lateral area", "cylinder_measures", "lateral_area",
        2 * math.pi * r * a, True)

for r in rows:
    print(json.dumps(r, ensure_ascii=False))
