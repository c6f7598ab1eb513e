# The table of the point-list rows of tests/reader/asked_objects_test.cpp and
# tests/desktop/ask_objects_test.cpp: questions that give a list of points (in brackets, bare
# pairs, labelled A(..)) and name the asked result before, after or around the list, and
# questions that ask for one item of a result (the angle at a labelled vertex, one coordinate
# of a centre, the largest angle), with the answers worked out here and not by this program.
#
# The rows are those of gen_asked_objects.py: {"q", "capability", "target", "value", "must"},
# and "point" where the question asks for a point.
#   value null: no capability gives the asked item by itself (the largest angle, the angle at
#     the fourth vertex): never SOLVED, and the form it fills computes nothing.
#   must true: answered today and kept so.
# Run from the checkout's root and commit the output:
#   PYENV_VERSION=3.12.1 python3 tests/reader/data/gen_asked_points.py > tests/reader/data/asked_points.jsonl
import json
import math
from fractions import Fraction as F

rows = []


def row(q, capability, target, value, must=False, point=None):
    rows.append({"q": q, "capability": capability, "target": target,
                 "value": None if value is None else float(value), "must": must})
    if point is not None:
        rows[-1]["point"] = [float(c) for c in point]


def num(x):
    x = F(x)
    return str(x.numerator) if x.denominator == 1 else str(float(x))


def pair(p, sep=", "):
    return "(" + sep.join(num(c) for c in p) + ")"


def dist(p, q):
    return math.sqrt(sum((F(a) - F(b)) ** 2 for a, b in zip(p, q)))


def shoelace(pts):
    s = F(0)
    for i, p in enumerate(pts):
        q = pts[(i + 1) % len(pts)]
        s += F(p[0]) * F(q[1]) - F(q[0]) * F(p[1])
    return s / 2


def perimeter(pts):
    return sum(dist(p, pts[(i + 1) % len(pts)]) for i, p in enumerate(pts))


def angle_at(pts, i):
    """Interior angle at vertex i of a convex polygon, degrees."""
    p, a, b = pts[i], pts[i - 1], pts[(i + 1) % len(pts)]
    u = (F(a[0]) - F(p[0]), F(a[1]) - F(p[1]))
    v = (F(b[0]) - F(p[0]), F(b[1]) - F(p[1]))
    return math.degrees(math.acos(float(u[0] * v[0] + u[1] * v[1]) / (math.hypot(*u) * math.hypot(*v))))


def hull(pts):
    pts = sorted(set(pts))
    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def cross3(u, v):
    return (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])


def sub(p, q):
    return tuple(F(a) - F(b) for a, b in zip(p, q))


def norm(u):
    return math.sqrt(sum(c * c for c in u))


def solve3(m, r):
    """Cramer's rule over fractions."""
    def det(a):
        return (a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
                + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]))
    d = det(m)
    out = []
    for k in range(3):
        mk = [[r[i] if j == k else m[i][j] for j in range(3)] for i in range(3)]
        out.append(det(mk) / d)
    return out


TRIANGLES = [((0, 0), (8, 0), (2, 5)), ((2, 1), (8, 2), (5, 7)), ((-1, -2), (6, 1), (1, 4))]
POLYGONS = [((1, 1), (4, 2), (6, 6), (2, 5)), ((0, 0), (6, 0), (7, 4), (3, 7), (-1, 4))]
CLOUDS = [((0, 0), (4, 1), (7, 5), (2, 8), (3, 3)), ((0, 0), (5, 0), (6, 4), (2, 6), (1, 3), (3, 2))]
TETRAHEDRA = [((0, 0, 0), (3, 0, 0), (0, 4, 0), (0, 0, 6)), ((1, 0, 0), (0, 2, 0), (0, 0, 3), (0, 0, 0))]
SPACE_TRIANGLES = [((1, 0, 0), (0, 3, 0), (0, 0, 2)), ((2, 1, 0), (0, 4, 1), (1, 1, 5))]


def listings(pts, labelled=True):
    """The ways a question writes a list of points: in brackets, tight, bare pairs, labelled."""
    out = [", ".join(pair(p) for p in pts), ", ".join(pair(p, ",") for p in pts),
           ", ".join(" ".join(num(c) for c in p) for p in pts)]
    if labelled:
        out.append(", ".join(chr(ord("A") + i) + pair(p) for i, p in enumerate(pts)))
    return out


# The asked words after the list, as at the start of the sentence.
for pts in TRIANGLES:
    area = abs(shoelace(pts))
    per = perimeter(pts)
    for listed in listings(pts):
        for word, target, value in (("perimeter", "perimeter", per), ("area", "area", area)):
            row(f"triangle {listed} {word}", "triangle_coordinates", target, value, True)
            row(f"triangle {listed}, {word}?", "triangle_coordinates", target, value)
            row(f"{word} of the triangle {listed}", "triangle_coordinates", target, value, True)
            row(f"triangle with vertices {listed} {word}", "triangle_coordinates", target, value)
    # The asked words between, around and after the list, with the words people put beside them.
    listed = listings(pts)[0]
    for word, target, value in (("perimeter", "perimeter", per), ("area", "area", area)):
        for q in (f"triangle {listed}: {word}", f"triangle {listed} - {word}?", f"triangle {listed} {word} please",
                  f"triangle {listed} its {word}", f"triangle {listed} the {word}", f"triangle {word} {listed}",
                  f"the triangle {listed} has what {word}?", f"triangle {word} with vertices {listed}"):
            row(q, "triangle_coordinates", target, value, True)
        row(f"triangle {listed} {word} exactly", "triangle_coordinates", target, value)
    g = (sum(F(p[0]) for p in pts) / 3, sum(F(p[1]) for p in pts) / 3)
    listed = listings(pts)[0]
    row(f"triangle {listed} centroid", "triangle_coordinates", "gx", g[0], True, point=g)
    row(f"triangle {listed} centroid y", "triangle_coordinates", "gy", g[1], True)
    row(f"the y of the centroid of the triangle {listed}", "triangle_coordinates", "gy", g[1])
    row(f"y-coordinate of the centroid of triangle {listed}", "triangle_coordinates", "gy", g[1], True)
    row(f"the x-coordinate of the centroid of the triangle {listed}", "triangle_coordinates", "gx", g[0], True)

for pts in POLYGONS:
    area = abs(shoelace(pts))
    per = perimeter(pts)
    for listed in listings(pts):
        row(f"polygon {listed} perimeter", "polygon_area", "perimeter", per, True)
        row(f"polygon {listed} area", "polygon_area", "area", area, True)
        row(f"the polygon with vertices {listed}: perimeter?", "polygon_area", "perimeter", per)

for pts in CLOUDS:
    h = hull(pts)
    for listed in listings(pts, labelled=False):
        row(f"points {listed} convex hull perimeter", "convex_hull", "perimeter", perimeter(h), True)
        row(f"points {listed} convex hull area", "convex_hull", "area", abs(shoelace(h)), True)
        row(f"convex hull of {listed} perimeter", "convex_hull", "perimeter", perimeter(h), True)
        row(f"convex hull of {listed}, area", "convex_hull", "area", abs(shoelace(h)))
        # A hull vertex is one item of the hull's list, which no result gives by itself.
        row(f"the first vertex of the convex hull of {listed}", "convex_hull", None, None)

for pts in TETRAHEDRA:
    a, b, c, d = pts
    volume = abs(sum(x * y for x, y in zip(sub(b, a), cross3(sub(c, a), sub(d, a))))) / 6
    faces = [(a, b, c), (a, b, d), (a, c, d), (b, c, d)]
    surface = sum(norm(cross3(sub(q, p), sub(r, p))) / 2 for p, q, r in faces)
    listed = ", ".join(pair(p) for p in pts)
    row(f"tetrahedron with vertices {listed} surface area", "tetrahedron_measures", "surface_area", surface, True)
    row(f"tetrahedron {listed} surface area", "tetrahedron_measures", "surface_area", surface, True)
    row(f"tetrahedron {listed} volume", "tetrahedron_measures", "volume", volume, True)
    row(f"surface area of the tetrahedron {listed}", "tetrahedron_measures", "surface_area", surface)
    row(f"tetrahedron {listed}, its surface area", "tetrahedron_measures", "surface_area", surface, True)
    row(f"tetrahedron {listed} total surface area", "tetrahedron_measures", "surface_area", surface, True)
    # The sphere through the four vertices: |X|^2 - 2 C.X = |C|^2 - R^2 for each vertex.
    m = [[2 * (F(q[k]) - F(a[k])) for k in range(3)] for q in (b, c, d)]
    r = [sum(F(x) ** 2 for x in q) - sum(F(x) ** 2 for x in a) for q in (b, c, d)]
    centre = solve3(m, r)
    radius = math.sqrt(float(sum((centre[k] - F(a[k])) ** 2 for k in range(3))))
    row(f"sphere through {listed} centre", "sphere_four_points", "cx", centre[0], True, point=centre)
    row(f"sphere through {listed} radius", "sphere_four_points", "radius", radius, True)
    row(f"sphere through {listed}: centre?", "sphere_four_points", "cx", centre[0], True, point=centre)
    row(f"the z coordinate of the centre of the sphere through {listed}", "sphere_four_points", "cz", centre[2])

for pts in SPACE_TRIANGLES:
    a, b, c = pts
    listed = ", ".join(pair(p) for p in pts)
    per = dist(a, b) + dist(b, c) + dist(c, a)
    area = norm(cross3(sub(b, a), sub(c, a))) / 2
    row(f"triangle in space {listed} perimeter", "triangle_area_3d", "perimeter", per, True)
    row(f"triangle in space {listed} area", "triangle_area_3d", "area", area, True)

# One item of a result: the angle at a labelled vertex is the triangle's own result, never the
# list of all its angles; an item no result gives alone is not answered.
for pts in TRIANGLES:
    labelled = ", ".join(chr(ord("A") + i) + pair(p) for i, p in enumerate(pts))
    bare = ", ".join(pair(p) for p in pts)
    angles = [angle_at(list(pts), i) for i in range(3)]
    for i, name in enumerate("ABC"):
        target = f"angle_{name}"
        row(f"the angle at {name} of the triangle with vertices {labelled}", "triangle_coordinates", target, angles[i], True)
        row(f"angle at {name} of triangle {labelled}", "triangle_coordinates", target, angles[i], True)
        row(f"What is the angle at vertex {name} in the triangle {labelled}?", "triangle_coordinates", target,
            angles[i], True)
        row(f"triangle {labelled}: angle at {name}?", "triangle_coordinates", target, angles[i])
        row(f"triangle {labelled} angle {name}", "triangle_coordinates", target, angles[i], True)
        # Another angle at that vertex than the one the triangle gives.
        row(f"the exterior angle at {name} of the triangle {labelled}", "triangle_coordinates", None, None)
    row(f"the largest angle of the triangle with vertices {bare}", "triangle_coordinates", None, None)
    row(f"the smallest angle of the triangle {labelled}", "triangle_coordinates", None, None)
    row(f"triangle {bare}: largest angle?", "triangle_coordinates", None, None)
    row(f"What is the interior angle of the polygon {bare}?", "polygon_interior_angles", None, None)

for pts in POLYGONS:
    labelled = ", ".join(chr(ord("A") + i) + pair(p) for i, p in enumerate(pts))
    bare = ", ".join(pair(p) for p in pts)
    last = chr(ord("A") + len(pts) - 1)
    row(f"the angle at {last} of the polygon {labelled}", "polygon_interior_angles", None, None)
    row(f"the angle at B of the polygon with vertices {labelled}", "polygon_interior_angles", None, None)
    row(f"the angle at the fourth vertex of the polygon {bare}", "polygon_interior_angles", None, None)
    row(f"the largest interior angle of the polygon {bare}", "polygon_interior_angles", None, None)
    row(f"polygon {bare} largest angle", "polygon_interior_angles", None, None)

# The centres of a triangle, asked after the list or by one coordinate.
for pts in TRIANGLES:
    (ax, ay), (bx, by), (cx, cy) = [(F(x), F(y)) for x, y in pts]
    d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by))
    ox = ((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) + (cx * cx + cy * cy) * (ay - by)) / d
    oy = ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) + (cx * cx + cy * cy) * (bx - ax)) / d
    hx, hy = ax + bx + cx - 2 * ox, ay + by + cy - 2 * oy
    la, lb, lc = dist(pts[1], pts[2]), dist(pts[2], pts[0]), dist(pts[0], pts[1])
    ix = (la * float(ax) + lb * float(bx) + lc * float(cx)) / (la + lb + lc)
    iy = (la * float(ay) + lb * float(by) + lc * float(cy)) / (la + lb + lc)
    inradius = 2 * float(abs(shoelace(pts))) / (la + lb + lc)
    listed = ", ".join(pair(p) for p in pts)
    row(f"triangle {listed} circumcentre", "triangle_circumcircle", "cx", ox, True, point=(ox, oy))
    row(f"triangle {listed} circumcentre y", "triangle_circumcircle", "cy", oy, True)
    row(f"triangle {listed} circumradius", "triangle_circumcircle", "radius",
        math.sqrt(float((ox - ax) ** 2 + (oy - ay) ** 2)), True)
    row(f"the y coordinate of the circumcentre of the triangle {listed}", "triangle_circumcircle", "cy", oy, True)
    row(f"triangle {listed} incentre x", "triangle_incircle", "ix", ix, True)
    row(f"triangle {listed} inradius", "triangle_incircle", "radius", inradius, True)
    row(f"triangle {listed} orthocentre y", "triangle_orthocenter", "hy", hy, True)
    row(f"the x-coordinate of the orthocentre of the triangle {listed}", "triangle_orthocenter", "hx", hx)


def enclosing_circle(pts):
    """The smallest circle through two or three of the points that holds them all."""
    best = None
    cands = []
    for i in range(len(pts)):
        for j in range(i + 1, len(pts)):
            p, q = pts[i], pts[j]
            cands.append(((F(p[0]) + F(q[0])) / 2, (F(p[1]) + F(q[1])) / 2))
            for k in range(j + 1, len(pts)):
                (ax, ay), (bx, by), (cx, cy) = [(F(x), F(y)) for x, y in (p, q, pts[k])]
                d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by))
                if d == 0:
                    continue
                cands.append((((ax * ax + ay * ay) * (by - cy) + (bx * bx + by * by) * (cy - ay) + (cx * cx + cy * cy) * (ay - by)) / d,
                              ((ax * ax + ay * ay) * (cx - bx) + (bx * bx + by * by) * (ax - cx) + (cx * cx + cy * cy) * (bx - ax)) / d))
    for c in cands:
        r2 = max((F(x) - c[0]) ** 2 + (F(y) - c[1]) ** 2 for x, y in pts)
        if best is None or r2 < best[1]:
            best = (c, r2)
    return best[0], math.sqrt(float(best[1]))


for pts in CLOUDS:
    listed = ", ".join(pair(p) for p in pts)
    centre, radius = enclosing_circle(pts)
    row(f"points {listed} smallest enclosing circle radius", "min_enclosing_circle", "radius", radius, True)
    row(f"points {listed} smallest enclosing circle centre", "min_enclosing_circle", "cx", centre[0], True, point=centre)

# Points in general position (no three on a line), which the Delaunay counts need.
for pts in (CLOUDS[0], ((0, 0), (5, 0), (6, 4), (1, 5), (2, 2))):
    listed = ", ".join(pair(p) for p in pts)
    h, n = hull(pts), len(pts)
    row(f"points {listed} Delaunay edges", "delaunay_voronoi_counts", "edges", 3 * n - 3 - len(h), True)
    row(f"points {listed} number of Delaunay triangles", "delaunay_voronoi_counts", "triangles", 2 * n - 2 - len(h), True)

for pts in POLYGONS:
    listed = ", ".join(pair(p) for p in pts)
    a = shoelace(pts)
    gx = sum((F(p[0]) + F(q[0])) * (F(p[0]) * F(q[1]) - F(q[0]) * F(p[1]))
             for p, q in zip(pts, pts[1:] + pts[:1])) / (6 * a)
    gy = sum((F(p[1]) + F(q[1])) * (F(p[0]) * F(q[1]) - F(q[0]) * F(p[1]))
             for p, q in zip(pts, pts[1:] + pts[:1])) / (6 * a)
    row(f"polygon {listed} centroid", "polygon_centroid", "cx", gx, True, point=(gx, gy))
    row(f"polygon {listed} centroid y", "polygon_centroid", "cy", gy, True)
    boundary = sum(math.gcd(int(q[0] - p[0]), int(q[1] - p[1])) for p, q in zip(pts, pts[1:] + pts[:1]))
    interior = abs(a) - F(boundary, 2) + 1
    row(f"lattice polygon {listed} interior lattice points", "pick_lattice_points", "interior_points", interior, True)
    row(f"lattice polygon {listed} boundary points", "pick_lattice_points", "boundary_points", boundary, True)
    row(f"polyline {listed} length", "polyline_length", "length", perimeter(pts) - dist(pts[-1], pts[0]), True)
    row(f"polyline {listed} number of segments", "polyline_length", "segments", len(pts) - 1, True)

# One of two points a capability gives as its first and second, picked by where it lies: the
# tangent points from (0, d) to the circle of radius r about the origin are (-+r L / d, r^2 / d),
# L the tangent's length, ordered by x; the side names one of them, up or down names neither.
for d, r in ((10, 6), (13, 5)):
    x = F(r) * F(int(math.isqrt(d * d - r * r))) / d
    story = f"From the point (0, {d}), tangents are drawn to the circle with centre (0, 0) and radius {r}."
    row(f"{story} At what x does the left tangent touch the circle?", "tangent_from_point", "x1", -x, True)
    row(f"{story} What is the y-coordinate of the upper one?", "tangent_from_point", None, None)
    row(f"Tangents from ({d}, 0) touch the circle with centre (0, 0) and radius {r} at two points. "
        f"What is the y-coordinate of the lower one?", "tangent_from_point", None, None)
    row(f"Tangents from ({d}, 0) to the circle with centre (0, 0) and radius {r}: the y of the upper tangent point?",
        "tangent_from_point", None, None)
    row(f"The line y = 1 meets the circle with centre (0, 0) and radius {r}. What is the y-coordinate of the top one?",
        "circle_line_intersection", None, None)

# The first and second of two points a capability gives, by x and then y: a circle about the
# origin and the line a x + b y + c = 0, two circles, the tangent points from a point.
def circle_line_points(r, a, b, c):
    t = F(c) / (a * a + b * b)
    fx, fy = -a * t, -b * t
    k = math.sqrt(float(F(r * r) - (fx * fx + fy * fy))) / math.sqrt(a * a + b * b)
    return sorted([(float(fx) - b * k, float(fy) + a * k), (float(fx) + b * k, float(fy) - a * k)])


def circle_circle_points(c1, r1, c2, r2):
    d2 = F(c2[0] - c1[0]) ** 2 + F(c2[1] - c1[1]) ** 2
    k = (d2 + F(r1) ** 2 - F(r2) ** 2) / 2
    h = math.sqrt(float(F(r1) ** 2 - k * k / d2))
    d = math.sqrt(float(d2))
    ux, uy = (c2[0] - c1[0]) / d, (c2[1] - c1[1]) / d
    mx, my = c1[0] + float(k) / d * ux, c1[1] + float(k) / d * uy
    return sorted([(mx - h * uy, my + h * ux), (mx + h * uy, my - h * ux)])


for r, (a, b, c) in ((4, (1, 2, -3)), (5, (1, -1, 1))):
    pts = circle_line_points(r, a, b, c)
    line = {(1, 2, -3): "x + 2y - 3 = 0", (1, -1, 1): "x - y + 1 = 0"}[(a, b, c)]
    head = f"circle with centre (0, 0) and radius {r}, line {line}"
    row(f"{head}: the x coordinate of the first intersection point", "circle_line_intersection", "x1", pts[0][0], True)
    row(f"{head}: the y coordinate of the first intersection point", "circle_line_intersection", "y1", pts[0][1], True)
    row(f"{head}: the x coordinate of the second intersection point", "circle_line_intersection", "x2", pts[1][0], True)

for c1, r1, c2, r2 in (((0, 0), 5, (4, 2), 3), ((2, 0), 3, (-1, 3), 2.5)):
    pts = circle_circle_points(c1, r1, c2, r2)
    head = f"circles centre {pair(c1)} radius {num(r1)} and centre {pair(c2)} radius {num(r2)}"
    row(f"{head}: the y coordinate of the first intersection point", "circle_circle_intersection", "y1", pts[0][1], True)
    row(f"{head}: the x coordinate of the second intersection point", "circle_circle_intersection", "x2", pts[1][0])

# A numbered result named by its ordinal: the barycentric weights of P in the triangle ABC
# solve P = l1 A + l2 B + l3 C with l1 + l2 + l3 = 1 (Cramer's rule over fractions).
for p, tri in (((2, 1), ((0, 0), (6, 0), (0, 4))), ((1, 2), ((0, 0), (5, 0), (1, 6)))):
    (ax, ay), (bx, by), (cx, cy) = tri
    weights = solve3([[F(ax), F(bx), F(cx)], [F(ay), F(by), F(cy)], [F(1), F(1), F(1)]], [F(p[0]), F(p[1]), F(1)])
    listed = ", ".join(pair(q) for q in tri)
    for k, word in enumerate(("first", "second", "third")):
        row(f"the {word} barycentric coordinate of the point {pair(p)} in the triangle {listed}",
            "barycentric_coordinates", f"l{k + 1}", weights[k], True)
    row(f"the fourth barycentric coordinate of the point {pair(p)} in the triangle {listed}",
        "barycentric_coordinates", None, None)

# The closest point of a segment to P: A + t (B - A), t = (P - A).(B - A) / |B - A|^2 in [0, 1].
for p, a, b in (((3, 4), (0, 0), (8, 2)), ((1, 5), (-2, 0), (6, 4))):
    d = (F(b[0] - a[0]), F(b[1] - a[1]))
    t = min(max(((p[0] - a[0]) * d[0] + (p[1] - a[1]) * d[1]) / (d[0] ** 2 + d[1] ** 2), F(0)), F(1))
    q = (a[0] + t * d[0], a[1] + t * d[1])
    row(f"the x coordinate of the closest point to {pair(p)} on the segment from {pair(a)} to {pair(b)}",
        "point_segment_distance", "qx", q[0], True)
    row(f"the y coordinate of the closest point on the segment from {pair(a)} to {pair(b)} to the point {pair(p)}",
        "point_segment_distance", "qy", q[1], True)

# The principal curvatures of a torus (R, r) at tube angle v: 1 / r around the tube, and
# cos v / (R + r cos v) along the ring.
for big, small, v in ((6, 2, 45), (5, 1, 60)):
    c = math.cos(math.radians(v))
    story = f"a torus with major radius {big} and minor radius {small} at tube angle {v} degrees"
    row(f"the first principal curvature of {story}", "torus_curvature", "k1", F(1, small), True)
    row(f"the second principal curvature of {story}", "torus_curvature", "k2", c / (big + small * c))

# One coordinate of the point a capability picks from a list: the nearest to a query point.
for query, pts in (((4, 4), ((6, 2), (1, 5), (3, 1))), ((0, 0), ((3, 4), (-2, 1), (5, -5)))):
    nearest = min(pts, key=lambda p: (p[0] - query[0]) ** 2 + (p[1] - query[1]) ** 2)
    listed = ", ".join(pair(p) for p in pts)
    row(f"the y coordinate of the nearest of the points {listed} to the point {pair(query)}", "nearest_neighbor", "ny",
        nearest[1], True)
    row(f"the x coordinate of the nearest of the points {listed} to the point {pair(query)}", "nearest_neighbor", "nx",
        nearest[0], True)

# Imported (gen_headline_families.py reads the capabilities and helpers), it prints nothing.
if __name__ == "__main__":
    for r in rows:
        print(json.dumps(r, ensure_ascii=False))
