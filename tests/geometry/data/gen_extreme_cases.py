# Generates extreme_cases.txt: valid requests whose numbers lie at the edges of the doubles
# (1e308, 1e-300, subnormals, aspect ratios of 1e250), each with its exact answer or the
# refusal that the numbers are out of the range computed (trust_table.h's format). Run once
# with CPython 3.12:
#   PYENV_VERSION=3.12.1 python3 gen_extreme_cases.py > extreme_cases.txt
# Exact values from fractions of the inputs and 60-digit decimals; where the decimals as typed
# and their doubles make different figures, the row holds both ({"either": [typed, doubles]}).
import json
import math
from decimal import Decimal as D, getcontext
from fractions import Fraction as F

getcontext().prec = 60
PI = D("3.14159265358979323846264338327950288419716939937510582097494")
OUT_OF_RANGE = ["text", "the numbers are too large or too small to compute with"]


def dec(q):
    return D(q.numerator) / D(q.denominator)


def num(v, floor=0):
    v = dec(v) if isinstance(v, F) else D(v)
    t = "0" if v == 0 else "{:.25e}".format(v)
    return ["num", t, "0" if floor == 0 else "{:.25e}".format(dec(floor) if isinstance(floor, F) else D(floor))]


def typed(s):
    return F(D(s))


def double(s):
    return F(float(s))


rows = []


def row(key, inputs, want, band="extreme", literal=False):
    """literal: the inputs are texts to write as JSON numbers, digit for digit (json.dumps writes
    a float as its shortest text: 9.88e-322 as 9.9e-322)."""
    if literal:
        request = '{"key":%s,"inputs":{%s}}' % (json.dumps(key), ",".join(f"{json.dumps(k)}:{v}" for k, v in inputs.items()))
    else:
        request = json.dumps({"key": key, "inputs": inputs}, separators=(",", ":"))
    rows.append(f"{request} | {json.dumps(want, separators=(',', ':'))} | {band}")


def refused(key, inputs):
    row(key, inputs, {"refused": OUT_OF_RANGE})


# ---- initial_bearing: points less than 1e-100 degrees apart head along their step in the
# tangent plane, cos(lat1) dlon east and dlat north; the sphere bends it by less than 1e-100,
# so these bearings are exactly the quarter and eighth turns.
for lat1, lon1, lat2, lon2, bearing in [
    ("0", "0", "0", "1e-300", 90), ("0", "0", "0", "-5e-324", 270), ("0", "0", "1e-320", "0", 0),
    ("0", "0", "-1e-320", "0", 180), ("1e-300", "0", "0", "1e-300", 135), ("60", "0", "60", "1e-200", 90),
    ("-30", "0", "-30", "-1e-310", 270), ("0", "0", "0", "1e-200", 90),
]:
    row("initial_bearing", {"lat1": lat1, "lon1": lon1, "lat2": lat2, "lon2": lon2}, {"bearing": num(bearing)})


# ---- reflect_point_line: P - 2 (a px + b py + c) / (a^2 + b^2) (a, b), exactly.
def reflect(px, py, a, b, c):
    t = (a * px + b * py + c) / (a * a + b * b)
    return px - 2 * a * t, py - 2 * b * t


for px, py, a, b, c in [
    ("1e308", "1e308", "1e308", "1e308", "1e308"), ("1e308", "-1e308", "-1e308", "1e308", "-1e308"),
    ("-1e308", "-1e308", "1e308", "1e308", "1e308"), ("1.5e-323", "2e-323", "-5e-324", "5e-324", "0"),
    ("3e-320", "4e-320", "-1e-320", "1e-320", "0"), ("1.79e308", "0", "1", "0", "-1e308"),
]:
    inputs = {"px": px, "py": py, "a": a, "b": b, "c": c}
    readings = []
    for read in (typed, double):
        x, y = reflect(*(read(s) for s in (px, py, a, b, c)))
        size = max(abs(x), abs(y), abs(read(px)), abs(read(py)))
        readings.append({"x": num(x, dec(size)), "y": num(y, dec(size))})
    row("reflect_point_line", inputs, readings[0] if readings[0] == readings[1] else {"either": readings})
# The image of (1e308, 0) in x = -1e308 lies at -3e308, beyond the doubles.
refused("reflect_point_line", {"px": "1e308", "py": "0", "a": "1", "b": "0", "c": "1e308"})

# ---- spheroid_measures, c / a >= 1e200: S = 2 pi a^2 + 2 pi a c asin(e) / e with
# e = sqrt(1 - (a/c)^2), which is pi^2 a c within (a/c)^2; V = 4/3 pi a^2 c.
for a, c in [("1", "1e200"), ("6378", "1e200"), ("1e-300", "1e300"), ("1e-200", "1e200")]:
    A, C = D(a), D(c)
    row("spheroid_measures", {"a": a, "c": c},
        {"surface_area": num(PI * PI * A * C), "volume": num(4 * PI * A * A * C / 3), "shape": ["text", "prolate"]})
refused("spheroid_measures", {"a": "1", "c": "1e308"})  # pi^2 1e308 is beyond the doubles

# ---- ellipse_curvature: ab / ((a sin t)^2 + (b cos t)^2)^(3/2), the point (a cos t, b sin t).
SIN_COS = {"0": (D(0), D(1)), "270": (D(-1), D(0)), "30": (D(1) / 2, D(3).sqrt() / 2), "90": (D(1), D(0))}
for a, b, t in [("9.15e108", "62.29253868", "0"), ("127", "1.697e252", "270"), ("1e-100", "1e100", "30"),
                ("1e100", "1e-100", "90"), ("5", "3", "0")]:
    A, B = D(a), D(b)
    s, c = SIN_COS[t]
    speed2 = (A * s) ** 2 + (B * c) ** 2
    k = A * B / (speed2 * speed2.sqrt())
    size = max(A, B)
    row("ellipse_curvature", {"a": a, "b": b, "t": t},
        {"curvature": num(k), "radius_of_curvature": num(1 / k), "x": num(A * c, size), "y": num(B * s, size)})
refused("ellipse_curvature", {"a": "1e-200", "b": "1e200", "t": "0"})  # a / b^2 = 1e-600


# ---- triangle_incircle: the thin triangle whose doubles turn counterclockwise while its
# decimals turn clockwise (the vertices' doubles are the figure: r = 2K / perimeter and the
# weighted mean of the vertices, on the exact binary values).
def incircle(pts):
    (ax, ay), (bx, by), (cx, cy) = pts

    def dist(p, q):
        return dec((p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2).sqrt()

    la, lb, lc = dist(pts[1], pts[2]), dist(pts[2], pts[0]), dist(pts[0], pts[1])
    p = la + lb + lc
    twice = abs((bx - ax) * (cy - ay) - (by - ay) * (cx - ax))
    return ((la * dec(ax) + lb * dec(bx) + lc * dec(cx)) / p, (la * dec(ay) + lb * dec(by) + lc * dec(cy)) / p,
            dec(twice) / p)


thin = [("-0.3", "-0.0014527257385297103"), ("-60.3784464892", "4.19444"), ("59.7784464892", "-4.1973454514770594")]
ix, iy, r = incircle([(double(x), double(y)) for x, y in thin])
row("triangle_incircle", {"points": ", ".join(f"{x} {y}" for x, y in thin)},
    {"ix": num(ix, "60.3784464892"), "iy": num(iy, "60.3784464892"), "radius": num(r)})
refused("triangle_incircle", {"points": "-5e-324 5e-324, 5e-324 -5e-324, 5e-324 5e-324"})

# ---- Measures among the subnormals keep a few bits: refused, unless they are 0.
refused("polyline_length", {"points": "-5e-324 5e-324, -5e-324 5e-324, 5e-324 -5e-324"})
refused("polyline_length", {"points": "1e-320 0, 0 0"})
row("polyline_length", {"points": "1e-320 1e-320, 1e-320 1e-320"}, {"length": num(0), "segments": ["int", 1]})
row("polyline_length", {"points": "1e-300 0, 0 0, 0 1e-300"}, {"length": num(D("2e-300")), "segments": ["int", 2]})
refused("nearest_neighbor", {"points": "0 0, 2.5e-323 2.5e-323, 1e-323 1.5e-323", "px": "1.5e-323", "py": "1.5e-323"})
row("nearest_neighbor", {"points": "0 0, 3e-300 4e-300", "px": "3e-300", "py": "4e-300"},
    {"index": ["int", 2], "distance": num(0), "nx": num(D("3e-300")), "ny": num(D("4e-300"))})
refused("plane_through_points", {"points": "1e-315 0 0, 0 1e-315 0, 0 0 1e-315"})
third = D(1) / D(3).sqrt()
row("plane_through_points", {"points": "1e-300 0 0, 0 1e-300 0, 0 0 1e-300"},
    {"a": num(third), "b": num(third), "c": num(third), "d": num(-D("1e-300") * third)})

# ---- Intersections and feet among the subnormals: their coordinates keep a few bits, and a
# distance below the doubles is not 0.
refused("line_intersection", {"a1": "2", "b1": "1", "c1": "-5e-324", "a2": "-5e-324", "b2": "-1", "c2": "-5e-324"})


# ---- Figures with numbers among the subnormals. Such a double keeps few digits (2e-322 and
# 1.98e-322 are both 40 steps of 2^-1074, 1.976e-322), so the figure typed and the figure of
# the doubles can differ by more than the 1e-9 an answer is held to: the lines typed 2e-322,
# 1e-322, -4.94e-322 and 1e-322, -1e-322, -1e-322 meet at (1.98, 0.98), their doubles (40, 20,
# -100 and 20, -20, -20 steps) at (2, 1). A request with such a number is solved on the doubles,
# every number read as its double's exact value, typed as text or as JSON numbers alike: a
# row expects the answer of either reading, and the doubles' is the one given.
def cramer(a1, b1, c1, a2, b2, c2):
    det = a1 * b2 - a2 * b1
    return (b1 * c2 - b2 * c1) / det, (c1 * a2 - c2 * a1) / det


def either(key, inputs, outputs, literal=False):
    """The row of `inputs` (texts) whose expected outputs are outputs(read) for each reading."""
    readings = [outputs(lambda name: read(inputs[name])) for read in (typed, double)]
    row(key, inputs, readings[0] if readings[0] == readings[1] else {"either": readings}, literal=literal)


def line_point(read):
    x, y = cramer(*(read(name) for name in NAMES))
    size = dec(max(abs(x), abs(y)))
    return {"x": num(x, size), "y": num(y, size)}


NAMES = ("a1", "b1", "c1", "a2", "b2", "c2")
# Lines a few steps of 2^-1074 apiece, and one of about 1e-318 beside one of 1 (its
# doubles' point 1.6e-6 from the typed one), as texts and as JSON numbers.
for coefficients in [("2e-322", "1e-322", "-4.94e-322", "1e-322", "-1e-322", "-1e-322"),
                     ("2e-318", "1e-318", "-5e-318", "1", "-1", "-1"),
                     ("4.94e-321", "-4.94e-321", "4.94e-321", "-2.0237e-320", "4.94e-321", "4.94e-321")]:
    either("line_intersection", dict(zip(NAMES, coefficients)), line_point)
    numbers = dict(zip(NAMES, (float(c) for c in coefficients)))
    readings = [line_point(lambda name: read(repr(numbers[name]))) for read in (typed, double)]
    row("line_intersection", numbers, {"either": readings})
# Lines near 1e-310 or 1e-312 (2^34 or 2^28 steps, where the readings agree), 2e-315 ones whose
# two points lie 6.7e-10 apart, and a constant of 5e-324 beside coefficients of 1.
for coefficients in [("2e-310", "1e-310", "-5e-310", "1e-310", "-1e-310", "-1e-310"),
                     ("2", "1", "-5", "1", "-1", "-5e-324"), ("3e-312", "-1e-312", "-5e-312", "1", "1", "-3"),
                     ("1.999999997e-315", "1e-315", "-4.99999999e-315", "1e-315", "-1e-315", "-1e-315")]:
    either("line_intersection", dict(zip(NAMES, coefficients)), line_point)


# circle_line_intersection: the points F +- sqrt(D) / n2 (-b, a), F the foot of the centre on
# the line, D = r^2 n2 - s^2, s = a cx + b cy + c, n2 = a^2 + b^2; in order of x.
def circle_line_points(read):
    cx, cy, r, a, b, c = (read(name) for name in ("cx", "cy", "r", "a", "b", "c"))
    s, n2 = a * cx + b * cy + c, a * a + b * b
    d = r * r * n2 - s * s
    assert d > 0
    fx, fy, root = dec(cx - s * a / n2), dec(cy - s * b / n2), dec(d).sqrt() / dec(n2)
    points = sorted([(fx - root * dec(b), fy + root * dec(a)), (fx + root * dec(b), fy - root * dec(a))])
    size = dec(max(abs(cx), abs(cy), r))
    return {"count": ["int", 2], "x1": num(points[0][0], size), "y1": num(points[0][1], size),
            "x2": num(points[1][0], size), "y2": num(points[1][1], size)}


# The line typed crosses x = 0 at y = 0.0506, its doubles' (-2, 100, -5 steps) at 0.05.
either("circle_line_intersection",
       {"cx": "-9.88e-324", "cy": "0.5", "r": "1", "a": "-9.88e-324", "b": "4.94e-322", "c": "-2.5e-323"},
       circle_line_points)
# The point of a line among the subnormals and a plane: its x lies below the normal doubles.
refused("line_plane_intersection", {"a": "-1.98e-322", "b": "-3.16e-322", "c": "1.5e-323", "d": "3.46e-323", "x0": "0",
                                    "y0": "2.47e-323", "z0": "-3.16e-322", "dx": "10e-324", "dy": "-2", "dz": "-2"})
# Segments that touch at an end typed among the subnormals: the touching end itself, which the
# doubles hold as typed.
row("segment_intersection", {"points": "5e-324 -5e-324, -5e-324 5e-324, 5e-324 4, 5e-324 -5e-324"},
    {"status": ["text", "point"], "x": num(typed("5e-324")), "y": num(typed("-5e-324"))})


# tangent_from_point with the point on the circle as typed and as doubles (|P - C| = r, one
# step of 2^-1074): the point itself, at length 0.
def tangent_at_point(read):
    cx, cy, r, px, py = (read(name) for name in ("cx", "cy", "r", "px", "py"))
    assert (px - cx) ** 2 + (py - cy) ** 2 == r * r
    size = dec(max(abs(cx), abs(cy), r, abs(px), abs(py)))
    return {"length": num(0), "x1": num(px, size), "y1": num(py, size), "x2": num(px, size), "y2": num(py, size)}


either("tangent_from_point", {"cx": "-5e-324", "cy": "0", "r": "5e-324", "px": "-5e-324", "py": "-5e-324"},
       tangent_at_point)


# ---- Other procedures on figures among the subnormals (found by a sweep of such inputs): each
# answer the exact one of the doubles or of the decimals typed. The exact routes had read
# such a double as its shortest text, neither of the two ("9.88e-322" is 9.8813e-322, whose
# shortest text is "9.9e-322"), and a thin figure's answer moved far from both.
def atan(x):
    """arctan of a Decimal: the argument halved (atan x = 2 atan(x / (1 + sqrt(1 + x^2))))
    below 0.1, then the series to 60 digits."""
    halvings = 0
    while abs(x) > D("0.1"):
        x, halvings = x / (1 + (1 + x * x).sqrt()), halvings + 1
    total, term, k = x, x, 1
    while True:
        term, k = -term * x * x, k + 2
        if abs(term / k) <= abs(total) * D("1e-62"):
            return total * 2 ** halvings
        total += term / k


def degrees_atan2(y, x):
    """atan2(y, x) in degrees for exact y and x (Fractions), not both 0."""
    if x == 0:
        return D(90) if y > 0 else D(-90)
    r = atan(dec(F(abs(y)) / F(abs(x)))) if y else D(0)
    r = PI - r if x < 0 else r
    return (r if y >= 0 else -r) * 180 / PI


def sqrt_dec(q):
    return dec(F(q)).sqrt()


# A subnormal shown holds no more than its double's bits: rows with such outputs admit two
# steps of 2^-1074 (1e-9 of this floor).
TWO_STEPS = 2 * D(2) ** -1074 / D("1e-9")


def lines_angle(read):
    a1, b1, a2, b2 = (read(name) for name in ("a1", "b1", "a2", "b2"))
    return {"angle": num(degrees_atan2(abs(a1 * b2 - a2 * b1), abs(a1 * a2 + b1 * b2)))}


lines = {"a1": "9.88e-322", "b1": "1e-321", "c1": "0", "a2": "1", "b2": "0", "c2": "0"}  # 200 and 202 steps
either("angle_between_lines", lines, lines_angle)
either("angle_between_lines", lines, lines_angle, literal=True)
either("angle_between_lines", {"a1": "-5.25e-321", "b1": "-9.525257316e-321", "c1": "2.49400e-322", "a2": "9.525e-321",
                               "b2": "-5.3e-321", "c2": "1.00e-320"}, lines_angle)


def planes_angle(floor=0):
    def outputs(read):
        n1, n2 = [read(k) for k in ("a1", "b1", "c1")], [read(k) for k in ("a2", "b2", "c2")]
        m = (n1[1] * n2[2] - n1[2] * n2[1], n1[2] * n2[0] - n1[0] * n2[2], n1[0] * n2[1] - n1[1] * n2[0])
        dot = sum(u * v for u, v in zip(n1, n2))
        cross = sqrt_dec(sum(c * c for c in m))
        return {"angle": num(degrees_atan2(F(cross), abs(dot)) if dot else D(90), floor)}
    return outputs


either("angle_between_planes", {"a1": "3.12e-321", "b1": "-2.08e-322", "c1": "-3.12e-321", "a2": "6.24e-321",
                                "b2": "-2.08e-322", "c2": "-5.824e-321"}, planes_angle())
# An angle of 1.6374e-319 degrees: its tangent, 578 steps of 2^-1074, rounded before its
# degrees, had put it 24 steps off (1.6362e-319).
either("angle_between_planes", {"a1": "1e-323", "b1": "-1e-323", "c1": "0.019427558886542177",
                                "a2": "9.5107636824439960e-321", "b2": "-8.2706589113824671e-321",
                                "c2": "-5.890147555365863"}, planes_angle(TWO_STEPS))
# 5e-324 beside 1e300: an angle of 2.8e-622 degrees, shown as 0.
refused("angle_between_planes", {"a1": "1", "b1": "0", "c1": "0", "a2": "1e300", "b2": "5e-324", "c2": "0"})


def cross3(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def points_of(read, text, dim=2):
    values = [read(t) for t in text.replace(",", " ").split()]
    return [tuple(values[k:k + dim]) for k in range(0, len(values), dim)]


def barycentric(read):
    A, B, C = points_of(read, bary["points"])
    P = (read(bary["px"]), read(bary["py"]))
    S = cross3(A, B, C)
    return {"l1": num(cross3(P, B, C) / S, 1), "l2": num(cross3(A, P, C) / S, 1), "l3": num(cross3(A, B, P) / S, 1)}


bary = {"px": "2.86e-322", "py": "-2.86e-321", "points": "4.29e-321 -3.718e-321, -3.432e-321 -4.29e-321, -2.288e-321 -1.001e-321"}
readings = [barycentric(read) for read in (typed, double)]
row("barycentric_coordinates", bary, {"either": readings})


def foot_on_plane(read):
    P, n = [read(k) for k in ("px", "py", "pz")], [read(k) for k in ("a", "b", "c")]
    s, nn = sum(u * v for u, v in zip(n, P)) + read("d"), sum(u * u for u in n)
    foot = [p - s * u / nn for p, u in zip(P, n)]
    size = max(max(abs(dec(p)) for p in P), abs(dec(read("d"))) / sqrt_dec(nn))
    return {"distance": num(abs(dec(s)) / sqrt_dec(nn)), "fx": num(foot[0], size), "fy": num(foot[1], size),
            "fz": num(foot[2], size)}


either("point_plane_distance", {"px": "-8.38e-320", "py": "1.00e-319", "pz": "-5.91e-320", "a": "-1.32e-321",
                                "b": "-5.934e-322", "c": "-2.35493e-322", "d": "-4.634e-320"}, foot_on_plane)


def interior_angles(read):
    P = points_of(read, corners)
    n, o = len(P), 1 if sum(cross3((F(0), F(0)), P[k], P[(k + 1) % len(P)]) for k in range(len(P))) > 0 else -1
    angles, reflex = [], 0
    for k in range(n):
        a, c, e = P[k - 1], P[k], P[(k + 1) % n]
        turn = (c[0] - a[0]) * (e[1] - c[1]) - (c[1] - a[1]) * (e[0] - c[0])
        along = (c[0] - a[0]) * (e[0] - c[0]) + (c[1] - a[1]) * (e[1] - c[1])
        angles.append(180 - degrees_atan2(turn * o, along))
        reflex += turn * o < 0
    return {"angles": ["nums", ["{:.25e}".format(x) for x in angles], "0"], "angle_sum": num((n - 2) * 180),
            "reflex_vertices": ["int", reflex]}


corners = "-1.428e-321 1.68e-321, -1.008e-321 -2.352e-321, 2.52e-321 -1.932e-321"
readings = [interior_angles(read) for read in (typed, double)]
row("polygon_interior_angles", {"points": corners}, {"either": readings})


def classified(read):
    a, b, c = sorted(read(k) for k in ("a", "b", "c"))
    sides = "equilateral" if a == c else "isosceles" if a == b or b == c else "scalene"
    t = a * a + b * b - c * c
    return {"by_sides": ["text", sides], "by_angles": ["text", "acute" if t > 0 else "right" if t == 0 else "obtuse"]}


# Nearly right at 9.1e-313: acute both as typed and as doubles; it was called obtuse.
either("triangle_classify", {"a": "3.6761487964972427e-312", "b": "9.2997811816209303e-312",
                             "c": "9.9999999999994754e-312"}, classified)


def orthocentre(read):
    A, B, C = points_of(read, thin)
    ux, uy, vx, vy = B[0] - A[0], B[1] - A[1], C[0] - A[0], C[1] - A[1]
    d = 2 * (ux * vy - uy * vx)
    u2, v2 = ux * ux + uy * uy, vx * vx + vy * vy
    O = (A[0] + (vy * u2 - uy * v2) / d, A[1] + (ux * v2 - vx * u2) / d)
    size = max(abs(dec(c)) for p in (A, B, C) for c in p)
    return {"hx": num(A[0] + B[0] + C[0] - 2 * O[0], size), "hy": num(A[1] + B[1] + C[1] - 2 * O[1], size)}


# A thin triangle whose x are among the subnormals beside ys of 1e-3.
thin = "5.359e-319 5e-319, -7.445883255e-319 -0.0016282913482664751, 4.022958902e-320 1e-318"
readings = [orthocentre(read) for read in (typed, double)]
row("triangle_orthocenter", {"points": thin}, readings[0] if readings[0] == readings[1] else {"either": readings})


def skew_distance(read):
    p1, d1, p2, d2 = (points_of(read, skew[k], 3)[0] for k in ("p1", "d1", "p2", "d2"))
    w = [b - a for a, b in zip(p1, p2)]
    n = (d1[1] * d2[2] - d1[2] * d2[1], d1[2] * d2[0] - d1[0] * d2[2], d1[0] * d2[1] - d1[1] * d2[0])
    t = sum(u * v for u, v in zip(w, n))
    return {"distance": num(sqrt_dec(t * t / sum(c * c for c in n))), "parallel": ["text", "no"]}


skew = {"p1": "-6.882e-314 1.93452 -1.2685876082955979e-314", "d1": "0.856551 0.5980867313759834 0.521481",
        "p2": "3.6013201223826913136e-314 -0.5660699994859746 1.522550243920335",
        "d2": "4.4277201892138505e-314 3.0916558112606745e-314 2.693e-314"}
readings = [skew_distance(read) for read in (typed, double)]
row("skew_lines_distance", skew, readings[0] if readings[0] == readings[1] else {"either": readings})

# Angles beyond the doubles between figures that are not degenerate, once shown as 0: two
# places 1e-322 degrees apart (the same place is 0), a triangle whose plane misses the observer
# by 1e-320 at 600, and one of 1e-200 seen from 1 (5e-401 steradians).
refused("great_circle_distance", {"lat1": "2e-322", "lon1": "3e-322", "lat2": "2e-322", "lon2": "2e-322"})
row("great_circle_distance", {"lat1": "-1e-320", "lon1": "5e-324", "lat2": "-1e-320", "lon2": "5e-324"},
    {"central_angle": num(0), "distance": num(0)})
refused("solid_angle_triangle", {"points": "1.000e-320 -8e-321 7.6419941005361930e-321, 4.195e-321 "
                                           "-6.9565841602856479893e-322 675.8103952230476, -3.008e-321 3.29e-321 576.24259"})
refused("solid_angle_triangle", {"points": "1 0 0, 1 1e-200 0, 1 0 1e-200"})

refused("line_plane_intersection", {"a": "-5e-324", "b": "-5e-324", "c": "5e-324", "d": "-5e-324", "x0": "-5e-324",
                                    "y0": "0", "z0": "5e-324", "dx": "5e-324", "dy": "-5e-324", "dz": "3"})
refused("ellipse_curvature", {"a": "2.2250738585072014e-308", "b": "5e-324", "t": "-1e200"})
# The point lies 5e-401 off the plane (n . p + d = -1e-400 exactly).
refused("point_plane_distance", {"a": "1e-200", "b": "1e-200", "c": "2", "d": "1e-200", "px": "1", "py": "-1e-200",
                                 "pz": "-1e-200"})


# ---- Sets and polygons spanning -1e308 to 1e308: differences beyond the doubles on the way.
def hausdorff(A, B):
    def directed(P, Q):
        return max(min(dec((p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2).sqrt() for q in Q) for p in P)
    return directed(A, B), directed(B, A)


A = [(F(0), F(0)), (F(1), typed("1e308"))]
B = [(typed("-1e308"), typed("-1e308")), (typed("-1e308"), F(4))]
from_a, from_b = hausdorff(A, B)
row("hausdorff_distance", {"a": "0 0, 1 1e308", "b": "-1e308 -1e308, -1e308 4"},
    {"distance": num(max(from_a, from_b)), "from_a": num(from_a), "from_b": num(from_b)})


def centroid(P):
    a = sx = sy = F(0)
    for (x1, y1), (x2, y2) in zip(P, P[1:] + P[:1]):
        c = x1 * y2 - x2 * y1
        a, sx, sy = a + c, sx + (x1 + x2) * c, sy + (y1 + y2) * c
    return sx / (3 * a), sy / (3 * a)


readings = []
for read in (typed, double):
    cx, cy = centroid([(F(0), F(0)), (read("-1.79e308"), read("-1.79e308")), (F(4), F(2)), (F(0), F(2))])
    readings.append({"cx": num(cx, "1.79e308"), "cy": num(cy, "1.79e308")})
row("polygon_centroid", {"points": "0 0, -1.79e308 -1.79e308, 4 2, 0 2"},
    readings[0] if readings[0] == readings[1] else {"either": readings})


# ---- min_area_rectangle: three vertices within 1e-310 of the origin beside (4, 0) and
# (-1e-310, -2). The rectangle on each hull edge, exactly: max - min of d.(V - P) and of
# d x (V - P), over |d|. Edges of different sides tie exactly at the least area; the row
# expects either tied rectangle (both readings of the decimals give the same figures).
def rectangles(hull):
    out = []
    for P, Q in zip(hull, hull[1:] + hull[:1]):
        dx, dy = Q[0] - P[0], Q[1] - P[1]
        along = [dx * (x - P[0]) + dy * (y - P[1]) for x, y in hull]
        across = [dx * (y - P[1]) - dy * (x - P[0]) for x, y in hull]
        dd = dx * dx + dy * dy
        w2, h2 = (max(along) - min(along)) ** 2 / dd, (max(across) - min(across)) ** 2 / dd
        out.append(((max(along) - min(along)) * (max(across) - min(across)) / dd, min(w2, h2), max(w2, h2)))
    return out


tied_points = "1e-310 1e-310, -1e-310 1e-310, 4 0, -1e-310 -2"
readings = []
for read in (typed, double):
    t = read("1e-310")
    rects = rectangles([(-t, F(-2)), (F(4), F(0)), (t, t), (-t, t)])  # counterclockwise
    least = min(r[0] for r in rects)
    ties = []
    for area, w2, l2 in rects:
        tie = {"area": num(least), "width": num(dec(w2).sqrt()), "length": num(dec(l2).sqrt())}
        if area == least and tie not in ties:
            ties.append(tie)
    readings.append(ties)
assert readings[0] == readings[1] and len(readings[0]) == 2
row("min_area_rectangle", {"points": tied_points}, {"either": readings[0]})

# Coordinates of 1e-300 beside 1.79e308 (the hull, counterclockwise): the least rectangle
# is 1e-300 by 1.79e308, of area 1.79e8.
far_points = "1e-300 0, 0 -1.79e308, -5e-324 -1e200, -5e-324 -1e-310"
readings = []
for read in (typed, double):
    hull = [(read("0"), read("-1.79e308")), (read("1e-300"), read("0")), (read("-5e-324"), read("-1e-310")),
            (read("-5e-324"), read("-1e200"))]
    area, w2, l2 = min(rectangles(hull))
    readings.append({"area": num(area), "width": num(dec(w2).sqrt()), "length": num(dec(l2).sqrt())})
row("min_area_rectangle", {"points": far_points}, readings[0] if readings[0] == readings[1] else {"either": readings})



# ---- One vertex far from the others, and magnitudes hundreds of decades apart: right answers
# whose checks had cancelled or underflowed in doubles.
def pts(text, read=typed):
    v = [read(t) for t in text.replace(",", " ").split()]
    return list(zip(v[0::2], v[1::2]))


def centroid(P):
    n, a, mx, my = len(P), F(0), F(0), F(0)
    for k in range(n):
        (x1, y1), (x2, y2) = P[k], P[(k + 1) % n]
        c = x1 * y2 - x2 * y1
        a, mx, my = a + c, mx + (x1 + x2) * c, my + (y1 + y2) * c
    return mx / (3 * a), my / (3 * a)


def twice_area(P):
    return sum(P[k][0] * P[(k + 1) % len(P)][1] - P[(k + 1) % len(P)][0] * P[k][1] for k in range(len(P)))


for text in ["-2 6, -7 5, -9137104737 6735516183", "0 0, 9922849978 -2287687506, 4 2, 0 2",
             "0 0, 4 0, -7962899821 -5577282386, 0 2"]:
    cx, cy = centroid(pts(text))
    size = max(abs(c) for p in pts(text) for c in p)
    row("polygon_centroid", {"points": text}, {"cx": num(cx, size), "cy": num(cy, size)}, band="far-vertex")

for text in ["0 0, 4e-216 0, 4e240 3e134, 0 3e-214", "0 0, 4e284 0, 4e-22 3e-74, 0 3e-280",
             "0 0, 0 3e-280, 4e-22 3e-74, 4e284 0"]:
    P = pts(text)
    perimeter = sum((dec(P[(k + 1) % len(P)][0] - P[k][0]) ** 2 + dec(P[(k + 1) % len(P)][1] - P[k][1]) ** 2).sqrt()
                    for k in range(len(P)))
    a2 = twice_area(P)
    row("polygon_area", {"points": text}, {"area": num(abs(a2) / 2), "perimeter": num(perimeter),
                                           "orientation": ["text", "counterclockwise" if a2 > 0 else "clockwise"]},
        band="mixed-scales")

# The largest double turned a quarter about z: (M, M, M) goes to (-M, M, M) exactly.
M = "1.7976931348623157e308"
row("rotate_point_3d", {"point": f"{M} {M} {M}", "axis": "0 0 1", "angle": "90"},
    {"x": num(-typed(M)), "y": num(typed(M)), "z": num(typed(M))}, band="mixed-scales")
row("rotate_point_3d", {"point": f"{M} -{M} 1e-300", "axis": "0 0 1", "angle": "-90"},
    {"x": num(-typed(M)), "y": num(-typed(M)), "z": num(typed("1e-300"), typed(M))}, band="mixed-scales")

# A torus of radii 1e257 and 1e-173: 2 pi^2 R r^2 is about 2e-88, 4 pi^2 R r about 4e85.
for R, r in [("1e257", "1e-173"), ("5e287", "2e-236"), ("5e262", "2e-189")]:
    row("torus_measures", {"major": R, "minor": r},
        {"volume": num(2 * PI * PI * D(R) * D(r) * D(r)), "surface_area": num(4 * PI * PI * D(R) * D(r))},
        band="mixed-scales")


def crossing(text):
    (ax, ay), (bx, by), (cx, cy), (dx, dy) = pts(text)
    rx, ry, sx, sy = bx - ax, by - ay, dx - cx, dy - cy
    t = ((cx - ax) * sy - (cy - ay) * sx) / (rx * sy - ry * sx)
    return ax + t * rx, ay + t * ry


for text in ["0 0, 4e-62 4e-132, 0 4e-260, 4e299 0", "0 0, 4e-133 4e-220, 0 4e-285, 4e256 0"]:
    x, y = crossing(text)
    row("segment_intersection", {"points": text}, {"status": ["text", "point"], "x": num(x), "y": num(y)},
        band="mixed-scales")

# Legs of 4e-198 and 3e117: the radius a b / (a + b + c) (twice the area over the perimeter)
# is 2e-198; the centre (2e-198, 2e-198) lies within 1e-13 of the triangle's size from the
# origin and is shown there.
P = pts("0 0, 4e-198 0, 0 3e117")
a, b = P[1][0], P[2][1]
radius = dec(a * b) / (dec(a) + dec(b) + (dec(a) ** 2 + dec(b) ** 2).sqrt())
row("triangle_incircle", {"points": "0 0, 4e-198 0, 0 3e117"},
    {"ix": num(0, typed("3e117")), "iy": num(0, typed("3e117")), "radius": num(radius)}, band="mixed-scales")

# A lattice vertex at -1.79e308 beside three near the origin: the area and half the boundary
# are each about 8.95e307 and the three points inside their small difference. Lattice
# coordinates are read as the integers their doubles hold.
P = [(int(x), int(y)) for x, y in pts("0 0, -1.79e308 -1.79e308, 4 3, 0 3", double)]
twice = abs(twice_area(P))
boundary = sum(math.gcd(abs(P[(k + 1) % 4][0] - P[k][0]), abs(P[(k + 1) % 4][1] - P[k][1])) for k in range(4))
row("pick_lattice_points", {"points": "0 0, -1.79e308 -1.79e308, 4 3, 0 3"},
    {"area": num(F(twice, 2)), "interior_points": ["int", (twice - boundary + 2) // 2]}, band="far-vertex")

# A circle of radius 5 beside one of the largest radius: the points (25 / 2M, +-5) exist, but
# the small circle lies below the digits of a computation in the figure's units.
refused("circle_circle_intersection", {"x1": "0", "y1": "0", "r1": "5", "x2": M, "y2": "0", "r2": M})
refused("circle_circle_intersection", {"x1": "0", "y1": "0", "r1": "5", "x2": "8", "y2": "-1e200", "r2": "1e200"})

# Two convex quadrilaterals with vertices from 1e-242 to 2e290: about the far first vertex of
# the second, its three others fell onto one point and its turn was lost. The overlap, clipped
# exactly, is about 6e78.
def clip_convex_exact(S, C):
    def ccw(P):
        return P if twice_area(P) > 0 else P[::-1]
    S, C = ccw(S), ccw(C)
    for i in range(len(C)):
        A, B = C[i], C[(i + 1) % len(C)]
        side = lambda p: (B[0] - A[0]) * (p[1] - A[1]) - (B[1] - A[1]) * (p[0] - A[0])
        out = []
        for j in range(len(S)):
            cur, nxt = S[j], S[(j + 1) % len(S)]
            if side(cur) >= 0:
                out.append(cur)
            if (side(cur) >= 0) != (side(nxt) >= 0):
                t = side(cur) / (side(cur) - side(nxt))
                out.append((cur[0] + t * (nxt[0] - cur[0]), cur[1] + t * (nxt[1] - cur[1])))
        S = out
        if not S:
            return F(0)
    return abs(twice_area(S)) / 2


p_text, q_text = "0 0, 2e49 0, 2e290 2e-195, 0 2e115", "1e42 1e227, 3e-171 1e-242, 3e-37 3e-48, 1e-30 3e145"
row("convex_polygon_intersection", {"p": p_text, "q": q_text}, {"area": num(clip_convex_exact(pts(p_text), pts(q_text)))},
    band="mixed-scales")

# A needle of a spheroid, a = 6.378e-159 and c = 6.357e126: V = 4/3 pi a^2 c, and the area
# 2 pi a^2 (1 + c asin(e) / (a e)) with e = sqrt(1 - a^2 / c^2), for which a / c of 1e-285 leaves
# pi^2 a c (1 + 2 a / (pi c)) to far below 1e-25.
a, c = D("6.378e-159"), D("6.357e126")
row("spheroid_measures", {"a": "6.378e-159", "c": "6.357e126"},
    {"volume": num(4 * PI * a * a * c / 3), "surface_area": num(PI * PI * a * c + 2 * PI * a * a)}, band="mixed-scales")

print("# request | expected outputs | band  (made by gen_extreme_cases.py)")
print("\n".join(rows))
