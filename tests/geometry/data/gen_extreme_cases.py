# Generates extreme_cases.txt: valid requests whose numbers lie at the edges of the doubles
# (1e308, 1e-300, subnormals, aspect ratios of 1e250), each with its exact answer or the
# refusal that the numbers are out of the range computed (trust_table.h's format). Run once
# with CPython 3.12:
#   PYENV_VERSION=3.12.1 python3 gen_extreme_cases.py > extreme_cases.txt
# Exact values from fractions of the inputs and 60-digit decimals; where the decimals as typed
# and their doubles make different figures, the row holds both ({"either": [typed, doubles]}).
import json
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
    return ["num", t, "0" if floor == 0 else "{:.25e}".format(D(floor))]


def typed(s):
    return F(D(s))


def double(s):
    return F(float(s))


rows = []


def row(key, inputs, want, band="extreme"):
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


# ---- line_intersection with coefficients among the subnormals: such a double keeps few digits
# (2e-322 and 1.98e-322 are both 1.976e-322), and the point of the decimals its shortest text
# writes may not be the point of the double itself. Where the two lie further apart than the
# 1e-9 an answer is held to (every coefficient of a line a few steps of 2^-1074, as 2e-322,
# 1e-322 and -4.94e-322, or a line of 1e-318 beside one of 1), the request is refused, typed as
# text or as JSON numbers alike; where they do not (lines near 1e-310 or 1e-312, 2^34 or 2^28
# steps; 2e-315 ones, whose two points lie 6.7e-10 apart; a constant of 5e-324 beside
# coefficients of 1), the point by Cramer's rule, exactly, of either reading.
def cramer(a1, b1, c1, a2, b2, c2):
    det = a1 * b2 - a2 * b1
    return (b1 * c2 - b2 * c1) / det, (c1 * a2 - c2 * a1) / det


NAMES = ("a1", "b1", "c1", "a2", "b2", "c2")
for coefficients in [("2e-322", "1e-322", "-4.94e-322", "1e-322", "-1e-322", "-1e-322"),
                     ("2e-318", "1e-318", "-5e-318", "1", "-1", "-1"),
                     ("4.94e-321", "-4.94e-321", "4.94e-321", "-2.0237e-320", "4.94e-321", "4.94e-321")]:
    refused("line_intersection", dict(zip(NAMES, coefficients)))
    refused("line_intersection", dict(zip(NAMES, (float(c) for c in coefficients))))
for coefficients in [("2e-310", "1e-310", "-5e-310", "1e-310", "-1e-310", "-1e-310"),
                     ("2", "1", "-5", "1", "-1", "-5e-324"), ("3e-312", "-1e-312", "-5e-312", "1", "1", "-3"),
                     ("1.999999997e-315", "1e-315", "-4.99999999e-315", "1e-315", "-1e-315", "-1e-315")]:
    readings = []
    for read in (typed, double):
        x, y = cramer(*(read(c) for c in coefficients))
        readings.append({"x": num(x, dec(max(abs(x), abs(y)))), "y": num(y, dec(max(abs(x), abs(y))))})
    row("line_intersection", dict(zip(NAMES, coefficients)), readings[0] if readings[0] == readings[1] else {"either": readings})

# Its neighbours with a line or a plane among the subnormals, whose checks meet the figure
# the doubles draw, not the one the body met exactly on the digits: the plain refusal.
refused("circle_line_intersection", {"cx": "-9.88e-324", "cy": "0.5", "r": "1", "a": "-9.88e-324", "b": "4.94e-322",
                                     "c": "-2.5e-323"})
refused("line_plane_intersection", {"a": "-1.98e-322", "b": "-3.16e-322", "c": "1.5e-323", "d": "3.46e-323", "x0": "0",
                                    "y0": "2.47e-323", "z0": "-3.16e-322", "dx": "10e-324", "dy": "-2", "dz": "-2"})
refused("segment_intersection", {"points": "5e-324 -5e-324, -5e-324 5e-324, 5e-324 4, 5e-324 -5e-324"})
refused("tangent_from_point", {"cx": "-5e-324", "cy": "0", "r": "5e-324", "px": "-5e-324", "py": "-5e-324"})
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

print("# request | expected outputs | band  (made by gen_extreme_cases.py)")
print("\n".join(rows))
