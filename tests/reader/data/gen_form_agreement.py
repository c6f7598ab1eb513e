# The table of tests/reader/form_agreement_test.cpp and tests/desktop/ask_forms_test.cpp:
# questions that a form may be left for, written from templates over a few sets of values, with
# the answer worked out here and not by this program. Each question states a value the reader
# may not read or place (a value said again in other words, a list with a stray word after its
# last number, a value given twice, a value changed later in the question) or names its result
# beside marks and in compound words.
#
# Each row: {"q", "capability", "target", "value", "must"}, as tests/reader/asked_objects_table.h
# reads them: a SOLVED answer is of `capability` with `target` shown and equal to `value`; a
# form left without an answer computes nothing, or `capability` with `target` shown first and
# equal to `value`. The value is the question's as meant: the value said last, the list whole,
# the value after its change.
# Run from the checkout's root and commit the output:
#   PYENV_VERSION=3.12.1 python3 tests/reader/data/gen_form_agreement.py > tests/reader/data/form_agreement.jsonl
import json
import math

rows = []


def row(q, capability, target, value):
    rows.append({"q": q, "capability": capability, "target": target, "value": float(value), "must": False})


def num(x):
    """A value as a question writes it: 3, 1.5."""
    return str(int(x)) if float(x).is_integer() else str(x)


def polygon_angles(n):
    return {"interior_angle": 180 * (n - 2) / n, "exterior_angle": 360 / n, "interior_sum": 180 * (n - 2),
            "diagonals": n * (n - 3) // 2}


def shoelace(pts):
    s = 0
    for (x1, y1), (x2, y2) in zip(pts, pts[1:] + pts[:1]):
        s += x1 * y2 - x2 * y1
    return abs(s) / 2


def path_length(pts):
    return sum(math.hypot(x2 - x1, y2 - y1) for (x1, y1), (x2, y2) in zip(pts, pts[1:]))


def closed_length(pts):
    return path_length(pts + pts[:1])


def written(pts):
    return ", ".join(f"{num(x)} {num(y)}" for x, y in pts)


# A value said again in other words: the one said last is meant, and the form may keep neither.
FILLERS = ["uh", "er", "sorry", "I mean", "um"]
ANGLE_NAMES = [("exterior angle", "exterior_angle"), ("interior angle", "interior_angle"),
               ("sum of interior angles", "interior_sum"), ("number of diagonals", "diagonals")]
for (first, last), filler in zip([(7, 8), (5, 6), (9, 10), (11, 12), (6, 9)], FILLERS):
    for name, target in ANGLE_NAMES:
        v = polygon_angles(last)[target]
        row(f"a regular polygon with {first} sides, {filler} {last} sides: {name}?", "regular_polygon_angles", target, v)
        row(f"{name} of a regular polygon with {first} sides, {filler} {last} sides", "regular_polygon_angles", target, v)
for (first, last), filler in zip([(4, 5), (2, 3), (6, 7)], FILLERS):
    row(f"circle radius {first}, {filler} {last}: area", "circle_measures", "area", math.pi * last * last)
    row(f"sphere of radius {first}, {filler} radius {last}, volume", "sphere_measures", "volume",
        4 / 3 * math.pi * last ** 3)
    row(f"cylinder radius 2 height {first}, {filler} height {last}: volume", "cylinder_measures", "volume",
        math.pi * 4 * last)

# A list with a stray word after its last number: the list is the whole run, or none of it.
MARKS = ["thx", "ty", "pls", "lol", "asap"]
PATHS = [[(1, 1), (4, 5), (4, 9)], [(0, 0), (3, 4), (6, 0), (6, 5)], [(2, 2), (5, 6), (5, 10)]]
for pts, mark in zip(PATHS, MARKS):
    row(f"length of the polyline {written(pts)} {mark}", "polyline_length", "length", path_length(pts))
    row(f"how long is the path {written(pts)} {mark}", "polyline_length", "length", path_length(pts))
POLYGONS = [[(0, 0), (4, 0), (4, 3), (0, 3)], [(0, 0), (6, 0), (6, 2), (3, 5), (0, 2)], [(1, 1), (7, 1), (4, 9)]]
for pts, mark in zip(POLYGONS, MARKS[1:] + MARKS[:1]):
    row(f"area of the polygon {written(pts)} {mark}", "polygon_area", "area", shoelace(pts))
    row(f"perimeter of the polygon {written(pts)} {mark}", "polygon_area", "perimeter", closed_length(pts))

# A value given twice: a bagel or a doughnut is a torus, whatever one radius of it would give.
TORI = [(6, 2), (5, 1), (8, 3)]
for (big, small), obj in zip(TORI, ["bagel", "donut", "doughnut"]):
    row(f"{obj} R={big} r={small} volume", "torus_measures", "volume", 2 * math.pi ** 2 * big * small ** 2)
    row(f"{obj} R={big} r={small} surface area", "torus_measures", "surface_area", 4 * math.pi ** 2 * big * small)

# A value changed later in the question: the value after the change is meant.
for r, share, word in [(6, 0.5, "50%"), (6, 1 / 3, "a third"), (8, 0.25, "a quarter"), (10, 0.1, "10%")]:
    grown = r * (1 + share)
    row(f"a circle of radius {r} grows by {word}. what is its area?", "circle_measures", "area", math.pi * grown ** 2)
    row(f"the radius {r} of a sphere increases by {word}: volume", "sphere_measures", "volume",
        4 / 3 * math.pi * grown ** 3)
for side, word, share in [(6, "a quarter", 0.25), (4, "50%", 0.5)]:
    row(f"a square of side {side} grows by {word}. what is its area?", "regular_polygon_measures", "area",
        (side * (1 + share)) ** 2)
for (px, py), first, more in [((3, 4), 40, 30), ((1, 2), 90, 45), ((5, 0), 20, 70)]:
    t = math.radians(first + more)
    x, y = px * math.cos(t) - py * math.sin(t), px * math.sin(t) + py * math.cos(t)
    row(f"rotate the point ({px}, {py}) about the origin by {first}\u00b0, then by another {more}\u00b0. "
        f"What is the x-coordinate of its image?", "rotate_point", "x", x)
    row(f"({px}, {py}) is turned by {first} degrees about the origin, and then by another {more} degrees: y?",
        "rotate_point", "y", y)

# The named result beside marks, in compound words, and one of two points by its place.
BEFORE = ["\U0001F3AF", "#homework", "(urgent)", "\u2b50", "\u2192"]
AFTER = ["pls", ":)", "??", "thx", "\U0001F64F"]
for k, ((before, after), (a, b, c)) in enumerate(zip(zip(BEFORE, AFTER), [((0, 0), (8, 1), (3, 7)),
                                                                          ((0, 0), (6, 0), (0, 9)),
                                                                          ((1, 2), (7, 2), (4, 8)),
                                                                          ((-3, 0), (3, 0), (0, 6)),
                                                                          ((2, 1), (5, 7), (8, 1))])):
    tri = f"({a[0]},{a[1]}), ({b[0]},{b[1]}), ({c[0]},{c[1]})"
    gx, gy = (a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3
    row(f"{before} y-coordinate of the centroid of triangle {tri} {after}", "triangle_coordinates", "gy", gy)
    row(f"{before} x-coordinate of the centroid of triangle {tri} {after}", "triangle_coordinates", "gx", gx)
    r, deg = [(12, 75), (5, 60), (10, 120), (8, 45), (3, 150)][k]
    theta = math.radians(deg)
    row(f"{before} area of a sector with radius {r} and central angle {deg} degrees {after}", "sector_measures",
        "sector_area", r * r * theta / 2)
    row(f"{before} chord of a sector with radius {r} and central angle {deg} degrees {after}", "sector_measures",
        "chord", 2 * r * math.sin(theta / 2))
    row(f"{before} arc length of a sector with radius {r} and central angle {deg} degrees {after}",
        "sector_measures", "arc_length", r * theta)
for n in [13, 19, 9, 25]:
    row(f"number of diagonals of a regular polygon with {n} sides", "regular_polygon_angles", "diagonals",
        n * (n - 3) // 2)
    row(f"how many diagonals does a regular polygon with {n} sides have?", "regular_polygon_angles", "diagonals",
        n * (n - 3) // 2)
# The tangency points from (d, 0) to the circle of radius r about the origin are (r^2/d, +-r
# sqrt(d^2 - r^2)/d), the lower one first.
for d, r in [(10, 6), (13, 5), (5, 3)]:
    h = r * math.sqrt(d * d - r * r) / d
    q = f"Tangents from ({d}, 0) touch the circle with centre (0, 0) and radius {r} at two points."
    row(f"{q} What is the y-coordinate of the upper one?", "tangent_from_point", "y2", h)
    row(f"{q} What is the y-coordinate of the lower one?", "tangent_from_point", "y1", -h)

# A result named beside marks where the reading finds no target: the form shows the first
# result, so it keeps no values unless the question names none.
for k, (before, after) in enumerate(zip(BEFORE, AFTER)):
    a, b, c = [(7, 8, 9), (8, 6, 7), (5, 6, 7), (9, 10, 11), (4, 5, 6)][k]
    row(f"{before} triangle with sides a = {a}, b = {b}, c = {c} median from B", "triangle_cevians", "median_b",
        0.5 * math.sqrt(2 * a * a + 2 * c * c - b * b))
    row(f"{before} the angle bisector from A in the triangle with sides a = {a}, b = {b}, c = {c} {after}",
        "triangle_cevians", "bisector_a", math.sqrt(b * c * ((b + c) ** 2 - a * a)) / (b + c))
    r, pitch = [(3, 4), (2, 5), (1, 1), (4, 2), (5, 3)][k]
    cc = pitch / (2 * math.pi)
    row(f"{before} length per turn of a helix with radius {r} and pitch {pitch}", "helix_measures", "length_per_turn",
        math.hypot(2 * math.pi * r, pitch))
    row(f"torsion of a helix with radius {r} and pitch {pitch} {after}", "helix_measures", "torsion",
        cc / (r * r + cc * cc))
    pts = [[(1, 1), (9, 1), (9, 4), (5, 7), (1, 4)], [(0, 0), (6, 0), (6, 4), (0, 4)], [(0, 0), (8, 0), (4, 6)],
           [(0, 0), (9, 3), (3, 9)], [(2, 2), (12, 2), (12, 6), (2, 6)]][k]
    boundary = sum(math.gcd(abs(x2 - x1), abs(y2 - y1)) for (x1, y1), (x2, y2) in zip(pts, pts[1:] + pts[:1]))
    vertices = ", ".join(f"({x},{y})" for x, y in pts)
    row(f"{before} Count the integer points on the edges of the polygon with vertices {vertices}.",
        "pick_lattice_points", "boundary_points", boundary)
    (ax, ay), (bx, by), (cx, cy) = [[(0, 0), (5, 0), (1, 6)], [(0, 0), (6, 0), (0, 6)], [(1, 1), (7, 1), (4, 7)],
                                    [(0, 0), (4, 0), (0, 8)], [(-2, 0), (4, 0), (1, 6)]][k]
    px, py = [(1, 2), (2, 2), (4, 3), (1, 1), (1, 2)][k]
    det = (by - cy) * (ax - cx) + (cx - bx) * (ay - cy)
    l1 = ((by - cy) * (px - cx) + (cx - bx) * (py - cy)) / det
    l2 = ((cy - ay) * (px - cx) + (ax - cx) * (py - cy)) / det
    row(f"{before} the third barycentric coordinate of the point ({px}, {py}) with respect to the triangle "
        f"({ax}, {ay}), ({bx}, {by}), ({cx}, {cy})", "barycentric_coordinates", "l3", 1 - l1 - l2)



def hull_area(pts):
    """The hull by its definition: a point is a corner when some line through it and another
    point has every point on one side; the corners, ordered by angle about their mean, give the
    area by the shoelace."""
    def side(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    corners = set()
    for p in pts:
        for q in pts:
            if p == q:
                continue
            signs = [side(p, q, r) for r in pts if r not in (p, q)]
            if all(v >= 0 for v in signs) or all(v <= 0 for v in signs):
                corners.update([p, q])
    mx = sum(x for x, _ in corners) / len(corners)
    my = sum(y for _, y in corners) / len(corners)
    return shoelace(sorted(corners, key=lambda c: math.atan2(c[1] - my, c[0] - mx)))


def closest(pts):
    return min(math.dist(p, q) for i, p in enumerate(pts) for q in pts[i + 1:])


# A mark inside a list or inside the asked words: the list is read whole or not at all, and the
# form shows the result the words name or nothing.
for k, mark in enumerate(["lol", "pls", "thx", "🙂", "★"]):
    pts = [[(0, 0), (8, 0), (8, 3), (4, 6), (0, 3)], [(1, 1), (7, 1), (4, 6), (4, 2), (3, 3)],
           [(2, 3), (12, 30), (40, 50), (5, 1), (12, 10), (3, 5)], [(0, 0), (5, 0), (5, 5), (0, 5)],
           [(1, 2), (9, 2), (9, 7), (5, 10), (1, 7)]][k]
    head, tail = written(pts[:2]), written(pts[2:])
    row(f"polygon area {head}, {mark} {tail}", "polygon_area", "area", shoelace(pts))
    row(f"area of the convex hull of {head}, {mark} {tail}", "convex_hull", "area", hull_area(pts))
    row(f"closest pair {head}, {mark} {tail}", "closest_pair", "distance", closest(pts))
    n, side, height = [(5, 6, 12), (6, 4, 10), (8, 2, 30), (3, 5, 9), (7, 3, 4)][k]
    row(f"Find the {mark} base area of a regular prism with {n} sides of length {side} and height {height}.",
        "regular_prism", "base_area", n * side * side / (4 * math.tan(math.pi / n)))

for r in rows:
    print(json.dumps(r, ensure_ascii=False))
