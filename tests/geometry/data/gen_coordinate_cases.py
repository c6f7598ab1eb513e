# Generates coordinate_cases.txt: the expected answers of the coordinate geometry procedures,
# computed by a plain-Python rendering of each procedure and its check (the reference), run
# once with CPython 3.12:  PYENV_VERSION=3.12.1 python3 gen_coordinate_cases.py > coordinate_cases.txt
#
# One case per line, fields separated by " | ":
#   id | inputs (JSON object) | outcome | payload | residual
# outcome is OUTPUTS (payload: the rounded outputs as a JSON object, residual: repr of the
# check's residual), REFUSED (payload: the refusal text) or FAILED (an internal failure).
# Where the reference meets a NaN among a check's terms, the residual is NaN (never passes).
import json, math, sys

from gen_common import *

def parse_triangle(points):
    pts = parse_points(points, "points", 3, 3)
    if xcross(*pts) == 0:
        raise ValueError("the three points are collinear: they do not form a triangle")
    return pts

def max_abs_coord(points):
    return max(max(abs(c) for c in p) for p in points)

def sort_points(pts):
    return sorted(pts, key=lambda p: (round(p[0], 9), round(p[1], 9)))

def intersection_points(pts):
    pts = sort_points(pts)
    r = {"count": len(pts)}
    for i in (1, 2):
        x, y = pts[i - 1] if i <= len(pts) else (None, None)
        r["x" + str(i)] = x
        r["y" + str(i)] = y
    return r

# ---- procedures ----

def line_circle_units(a, b, c, cx, cy, r, more=()):
    l = unit_scale(max(abs(a), abs(b)))
    k = unit_scale(max([abs(cx), abs(cy), r] + [max(abs(x), abs(y)) for x, y in more]))
    return k, a * l, b * l, (c * l) * k, cx * k, cy * k, r * k

def circle_line_intersection(cx, cy, r, a, b, c):
    cx, cy, r = require_finite(cx, "cx"), require_finite(cy, "cy"), require_positive(r, "r")
    a, b, c = require_line(a, b, c, "line")
    A, B, C, X, Y, R = (to_fraction(v) for v in (a, b, c, cx, cy, r))
    N2 = A * A + B * B
    S = A * X + B * Y + C
    D = (R * R) * N2 - S ** 2
    if D < 0:
        return intersection_points([])
    k, ua, ub, uc, ucx, ucy, ur = line_circle_units(a, b, c, cx, cy, r)
    K = Fraction(k)
    fx = ucx - float(A * S / N2 * K)
    fy = ucy - float(B * S / N2 * K)
    if D == 0:
        return intersection_points([(fx / k, fy / k)])
    n2 = ua * ua + ub * ub
    h = math.sqrt(float(D / N2 * K * K))
    t = h / math.sqrt(n2)
    return intersection_points([((fx - ub * t) / k, (fy + ua * t) / k), ((fx + ub * t) / k, (fy - ua * t) / k)])

def check_circle_line_intersection(i, o):
    pts = [(o["x" + str(k)], o["y" + str(k)]) for k in (1, 2) if o["x" + str(k)] is not None]
    k, a, b, c, cx, cy, r = line_circle_units(i["a"], i["b"], i["c"], i["cx"], i["cy"], i["r"], pts)
    norm = math.hypot(a, b)
    if len(pts) != o["count"] or any(o["x" + str(j)] is None for j in range(1, o["count"] + 1)):
        return 1.0
    E = to_fraction
    S = E(i["a"]) * E(i["cx"]) + E(i["b"]) * E(i["cy"]) + E(i["c"])
    D = E(i["r"]) ** 2 * (E(i["a"]) ** 2 + E(i["b"]) ** 2) - S * S
    if o["count"] != (0 if D < 0 else 1 if D == 0 else 2):
        return 1.0
    if o["count"] == 0:
        return 0.0
    es = []
    for p0 in pts:
        px, py = p0[0] * k, p0[1] * k
        slack = point_rounding((px, py))
        on_circle = past_slack(abs(math.dist((px, py), (cx, cy)) - r), slack) / r
        terms = (abs(a * px) + abs(b * py)) + abs(c)
        on_line = past_slack(abs(a * px + b * py + c) / norm, 2 * slack + 2.0 ** -50 * terms / norm) / r
        es.append(nanmax(on_circle, on_line))
    worst = nanmax(*es)
    if o["count"] == 1:
        return worst
    if math.dist(pts[0], pts[1]) == 0:
        chord = 2 * sqrt_nearest(D / (E(i["a"]) ** 2 + E(i["b"]) ** 2))
        if not chord <= max(1e-9 * i["r"], 4 * point_rounding(pts[0])):
            return 1.0
    return worst

def circle_circle_intersection(x1, y1, r1, x2, y2, r2):
    x1, y1, r1 = require_finite(x1, "x1"), require_finite(y1, "y1"), require_positive(r1, "r1")
    x2, y2, r2 = require_finite(x2, "x2"), require_finite(y2, "y2"), require_positive(r2, "r2")
    X1, Y1, R1, X2, Y2, R2 = (to_fraction(v) for v in (x1, y1, r1, x2, y2, r2))
    X1f, Y1f, X2f, Y2f = X1, Y1, X2, Y2
    D2 = (X2 - X1) ** 2 + (Y2 - Y1) ** 2
    if D2 == 0:
        if R1 == R2:
            raise ValueError("the circles coincide: they share infinitely many points")
        return intersection_points([])
    if D2 > (R1 + R2) ** 2 or D2 < (R1 - R2) ** 2:
        return intersection_points([])
    K = (D2 + R1 * R1 - R2 * R2) / 2
    H2 = R1 * R1 - K * K / D2
    k = unit_scale(max(abs(x1), abs(y1), r1, abs(x2), abs(y2), r2))
    # a circle over 1e150 times smaller than the figure has its chord's square among the
    # subnormals in units of k^2 (unless it is too small to show beside its own centre)
    rs, cs = (r1, max(abs(x1), abs(y1))) if r1 <= r2 else (r2, max(abs(x2), abs(y2)))
    if not (rs * k >= 2.0 ** -500) and rs >= 1e-13 * cs:
        raise OverflowError
    kk = Fraction(k) ** 2
    d = math.sqrt(float(D2 * kk))
    X1, Y1 = x1 * k, y1 * k
    ux, uy = float((X2f - X1f) * Fraction(k)) / d, float((Y2f - Y1f) * Fraction(k)) / d
    a = float(K * kk) / d
    mx, my = X1 + a * ux, Y1 + a * uy
    if H2 == 0:
        return intersection_points([(mx / k, my / k)])
    h = math.sqrt(float(H2 * kk))
    return intersection_points([((mx - h * uy) / k, (my + h * ux) / k), ((mx + h * uy) / k, (my - h * ux) / k)])

def check_circle_circle_intersection(i, o):
    c1, c2 = (i["x1"], i["y1"]), (i["x2"], i["y2"])
    pts = [(o["x" + str(k)], o["y" + str(k)]) for k in (1, 2) if o["x" + str(k)] is not None]
    if len(pts) != o["count"]:
        return 1.0
    E = to_fraction
    D2 = (E(i["x2"]) - E(i["x1"])) ** 2 + (E(i["y2"]) - E(i["y1"])) ** 2
    sum2, diff2 = (E(i["r1"]) + E(i["r2"])) ** 2, (E(i["r1"]) - E(i["r2"])) ** 2
    apart = D2 > sum2 or D2 < diff2 or D2 == 0
    if o["count"] == 0:
        return 0.0 if apart else 1.0
    if apart or o["count"] != (1 if D2 == sum2 or D2 == diff2 else 2):
        return 1.0
    es = [nanmax(past_slack(abs(math.dist(p, c1) - i["r1"]), point_rounding(p) + point_rounding(c1)) / i["r1"],
                 past_slack(abs(math.dist(p, c2) - i["r2"]), point_rounding(p) + point_rounding(c2)) / i["r2"]) for p in pts]
    worst = nanmax(*es)
    if o["count"] == 2 and math.dist(pts[0], pts[1]) == 0:
        R1, R2 = E(i["r1"]), E(i["r2"])
        lens = D2 + R1 * R1 - R2 * R2
        chord = sqrt_nearest((4 * D2 * R1 * R1 - lens * lens) / D2)
        if not chord <= max(1e-9 * max(i["r1"], i["r2"]), 4 * point_rounding(pts[0])):
            return 1.0
    return worst

def barycentric_coordinates(px, py, points):
    A, B, C = parse_triangle(points)
    px, py = require_finite(px, "px"), require_finite(py, "py")
    ax, ay = to_fraction(A[0]), to_fraction(A[1])
    bx, by = to_fraction(B[0]) - ax, to_fraction(B[1]) - ay
    cx, cy = to_fraction(C[0]) - ax, to_fraction(C[1]) - ay
    qx, qy = to_fraction(px) - ax, to_fraction(py) - ay
    area = bx * cy - by * cx
    w2, w3 = (qx * cy - qy * cx) / area, (bx * qy - by * qx) / area
    return {"l1": float(1 - w2 - w3) + 0.0, "l2": float(w2) + 0.0, "l3": float(w3) + 0.0}

def check_barycentric_coordinates(i, o):
    A, B, C = parse_points(i["points"], "points", 3, 3)
    P = (i["px"], i["py"])
    whole = xcross(A, B, C)
    if whole == 0:
        return 1.0
    l1, l2, l3 = o["l1"], o["l2"], o["l3"]
    e = abs(l1 + l2 + l3 - 1) / max(1.0, abs(l1) + abs(l2) + abs(l3))
    for shown, part in ((l1, xcross(P, B, C)), (l2, xcross(A, P, C)), (l3, xcross(A, B, P))):
        want = float(part / whole)
        e = nanmax(e, abs(shown - want) / max(1.0, abs(want)))
    return e

def bisectors_meet(tri):
    # The circumcentre exactly: the perpendicular bisectors of AB and AC by Cramer's rule.
    (ax, ay), (bx, by), (cx, cy) = [(to_fraction(p[0]), to_fraction(p[1])) for p in tri]
    a1, b1 = bx - ax, by - ay
    c1 = (a1 * (ax + bx) + b1 * (ay + by)) / 2
    a2, b2 = cx - ax, cy - ay
    c2 = (a2 * (ax + cx) + b2 * (ay + cy)) / 2
    det = a1 * b2 - a2 * b1
    return (c1 * b2 - c2 * b1) / det, (a1 * c2 - a2 * c1) / det

def fraction_sqrt(q):
    """The float nearest to the square root of a Fraction q >= 0 (one rounding)."""
    if q <= 0:
        return 0.0
    k = max(0, 120 - (q.numerator.bit_length() - q.denominator.bit_length()) // 2)
    n = q.numerator * 4 ** k // q.denominator
    r = math.isqrt(n)
    if r * r * q.denominator != q.numerator * 4 ** k:
        return float(Fraction(2 * r + 1, 2 ** (k + 1)))
    return float(Fraction(r, 2 ** k))

def triangle_circumcircle(points):
    tri = parse_triangle(points)
    ox, oy = bisectors_meet(tri)
    dx, dy = ox - to_fraction(tri[0][0]), oy - to_fraction(tri[0][1])
    fx, fy, radius = float(ox), float(oy), fraction_sqrt(dx * dx + dy * dy)
    s = max_abs_coord(tri)
    return {"cx": snap_zero(fx, s), "cy": snap_zero(fy, s), "radius": normal_measure(radius)}

def deviation_from_exact(got, ex, ey, scale):
    # The reported point against the exact answer for the written inputs: a Cramer's-rule
    # answer over a determinant lost to rounding lies on its lines, at the wrong place.
    fx, fy = float(ex), float(ey)
    size = max(scale, abs(fx), abs(fy))
    if size == 0:
        return 0.0 if got[0] == 0 and got[1] == 0 else 1.0
    return nanmax(abs(got[0] - fx) / size, abs(got[1] - fy) / size)

def check_triangle_circumcircle(i, o):
    pts = parse_points(i["points"], "points", 3, 3)
    slack = point_rounding((o["cx"], o["cy"]))
    worst = nanmax(*[past_slack(abs(math.dist((o["cx"], o["cy"]), p) - o["radius"]), slack) / o["radius"] for p in pts])
    (xa, ya), (xb, yb), (xc, yc) = [(to_fraction(p[0]), to_fraction(p[1])) for p in pts]
    ux, uy, vx, vy = xb - xa, yb - ya, xc - xa, yc - ya
    d = 2 * (ux * vy - uy * vx)
    if d == 0:
        return worst
    uu, vv = ux * ux + uy * uy, vx * vx + vy * vy
    ex, ey = xa + (vy * uu - uy * vv) / d, ya + (ux * vv - vx * uu) / d
    return nanmax(worst, deviation_from_exact((o["cx"], o["cy"]), ex, ey, max_abs_coord(pts)))

def polyline_length(points):
    pts = parse_points(points, "points", 2, None)
    return {"length": path_length(pts, False), "segments": len(pts) - 1}

def check_polyline_length(i, o):
    pts = parse_points(i["points"], "points", 2, None)
    # differences scaled by one power of two near 1/longest, compared relative to the length
    k = unit_scale(max([0.0] + [max(abs(q[0] - p[0]), abs(q[1] - p[1])) for p, q in zip(pts, pts[1:])]))
    total = sum([math.sqrt(((q[0] - p[0]) * k) ** 2 + ((q[1] - p[1]) * k) ** 2) for p, q in zip(pts, pts[1:])])
    return nanmax(rel_err(o["length"] * k, total), 0.0 if o["segments"] == len(pts) - 1 else 1.0)

def binary_point(p):
    # The point's doubles as exact values.
    return (Fraction(p[0]), Fraction(p[1]))

def exact_cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

def in_area_units(fr, v):
    e = (math.frexp(fr.k0)[1] - 1) + (math.frexp(fr.k1)[1] - 1)
    return float(v * Fraction(2) ** (2 * e))

def twice_area_in(fr, twice_exact):
    return in_area_units(fr, abs(twice_exact))

def side_in(fr, p, q):
    # the difference of the ends rounded once, then the frame's scale
    return math.hypot(q[0] * fr.k0 - p[0] * fr.k0, q[1] * fr.k0 - p[1] * fr.k0) * fr.k1

def dot_at(o, a, b):
    O, A, B = binary_point(o), binary_point(a), binary_point(b)
    return (A[0] - O[0]) * (B[0] - O[0]) + (A[1] - O[1]) * (B[1] - O[1])

def trapezoid_sum_exact(tri):
    s = Fraction(0)
    for n in range(3):
        p, q = binary_point(tri[n]), binary_point(tri[(n + 1) % 3])
        s += (q[0] - p[0]) * (p[1] + q[1])
    return s

def root_near(q):
    """The square root of a Fraction q > 0 rounded once, at a power of four that brings q near 1."""
    x = q.numerator.bit_length() - q.denominator.bit_length()
    e = x // 2 if x >= 0 else -((-x) // 2)
    return Fraction(sqrt_nearest(q / Fraction(4) ** e)) * Fraction(2) ** e

def side_lengths_exact(tri):
    """Each side's length from its exact square on the doubles, rounded once."""
    out = []
    for n in range(3):
        P, Q = binary_point(tri[n]), binary_point(tri[(n + 1) % 3])
        out.append(root_near((Q[0] - P[0]) ** 2 + (Q[1] - P[1]) ** 2))
    return out

def direction(p, q):
    k = unit_scale(max(abs(p[0]), abs(p[1]), abs(q[0]), abs(q[1])))
    d = (q[0] * k - p[0] * k, q[1] * k - p[1] * k)
    m = unit_scale(max(abs(d[0]), abs(d[1])))
    d = (d[0] * m, d[1] * m)
    l = math.hypot(*d)
    return (d[0] / l, d[1] / l)

def incircle_of_mixed_scales(tri, v, twice_signed, s):
    """Sides or area far below the triangle's size: the radius in fractions, the centre in the
    vertices' units."""
    r = float(abs(twice_signed) / sum(side_lengths_exact(tri)))
    V = tri[v]
    u, w = direction(V, tri[(v + 1) % 3]), direction(V, tri[(v + 2) % 3])
    d = (u[0] - w[0], u[1] - w[1])
    n2 = d[0] * d[0] + d[1] * d[1]
    side = 2.0 if twice_signed > 0 else -2.0
    ix, iy = V[0] + (r * (-d[1] / n2)) * side, V[1] + (r * (d[0] / n2)) * side
    if not (math.isfinite(ix) and math.isfinite(iy)):
        raise OverflowError
    return {"ix": snap_zero(ix, s), "iy": snap_zero(iy, s), "radius": normal_measure(r)}

def triangle_incircle(points):
    tri = parse_triangle(points)
    # About the vertex of the largest angle: the centre is that vertex plus r / sin(V/2) along
    # the bisector, perpendicular to the difference of the unit vectors along its sides.
    f0 = Frame(tri, tri[0])
    L = [(0.0, 0.0), f0.local(tri[1]), f0.local(tri[2])]
    v, longest = 0, -1.0
    for i in range(3):
        opposite = math.dist(L[(i + 1) % 3], L[(i + 2) % 3])
        if opposite > longest:
            longest, v = opposite, i
    fr = Frame(tri, tri[v])
    U, W = fr.local(tri[(v + 1) % 3]), fr.local(tri[(v + 2) % 3])
    lu, lw = math.hypot(*U), math.hypot(*W)
    p = (math.dist(U, W) + lu) + lw
    twice_signed = exact_cross(*[binary_point(q) for q in tri])
    K = twice_area_in(fr, twice_signed) / 2
    s = max_abs_coord(tri)
    if not (K >= 2.0 ** -1000 and lu >= 2.0 ** -1000 and lw >= 2.0 ** -1000):
        return incircle_of_mixed_scales(tri, v, twice_signed, s)
    r = (2 * K) / p
    d = (U[0] / lu - W[0] / lw, U[1] / lu - W[1] / lw)
    side = 2 * r if xcross(*tri) > 0 else -2 * r
    n2 = d[0] * d[0] + d[1] * d[1]
    ix, iy = fr.glob((side * -d[1] / n2, side * d[0] / n2))
    return {"ix": snap_zero(ix, s), "iy": snap_zero(iy, s), "radius": fr.length(r)}

def check_triangle_incircle(i, o):
    tri = parse_points(i["points"], "points", 3, 3)
    s = 1 if 0 < xcross(*tri) else -1
    snapped = 1e-13 * max_abs_coord(tri) if (o["ix"] == 0 or o["iy"] == 0) else 0.0
    # in fractions, each side's length rounded once: sides and radius may lie hundreds of
    # decades apart; the centre's distance to a side from the exact cross product of the doubles
    r, slack = Fraction(o["radius"]), Fraction(point_rounding((o["ix"], o["iy"])) + snapped)
    I = binary_point((o["ix"], o["iy"]))
    lengths = side_lengths_exact(tri)
    cross = [exact_cross(binary_point(tri[n]), binary_point(tri[(n + 1) % 3]), I) for n in range(3)]
    twice_area, rp = abs(trapezoid_sum_exact(tri)), r * sum(lengths)
    worst = float(abs(rp - twice_area) / max(rp, twice_area))
    for n in range(3):
        gap = abs(s * cross[n] - r * lengths[n]) - slack * lengths[n]
        worst = nanmax(worst, 0.0 if gap <= 0 else float(gap / (r * lengths[n])))
    return worst

def line_intersection(a1, b1, c1, a2, b2, c2):
    a1, b1, c1 = require_line(a1, b1, c1, "line 1")
    a2, b2, c2 = require_line(a2, b2, c2, "line 2")
    if to_fraction(a1) * to_fraction(b2) - to_fraction(a2) * to_fraction(b1) == 0:
        raise ValueError("the lines are parallel (or the same line): there is no single intersection point")
    A1, B1, C1, A2, B2, C2 = map(to_fraction, (a1, b1, c1, a2, b2, c2))
    det = A1 * B2 - A2 * B1
    x, y = float((B1 * C2 - B2 * C1) / det), float((C1 * A2 - C2 * A1) / det)
    size = max(abs(x), abs(y))
    return {"x": snap_zero(x, size), "y": snap_zero(y, size)}

def line_residual(a, b, c, x, y):
    l, k = unit_scale(max(abs(a), abs(b), abs(c))), unit_scale(max(abs(x), abs(y)))
    a, b, c, x, y = a * l, b * l, c * l * k, x * k, y * k
    snap = 1e-13 * max(abs(x), abs(y))
    snapped = ((abs(a) if x == 0 else 0.0) + (abs(b) if y == 0 else 0.0)) * snap
    return past_slack(abs(((a * x) + (b * y)) + c), snapped) / max(((abs(a * x) + abs(b * y)) + abs(c)) + (abs(a) + abs(b)) * snap, 1e-300)

def check_line_intersection(i, o):
    on_lines = nanmax(line_residual(i["a1"], i["b1"], i["c1"], o["x"], o["y"]),
                      line_residual(i["a2"], i["b2"], i["c2"], o["x"], o["y"]))
    A1, B1, C1, A2, B2, C2 = [to_fraction(i[k]) for k in ("a1", "b1", "c1", "a2", "b2", "c2")]
    det = A1 * B2 - A2 * B1
    if det == 0:
        return on_lines
    ex, ey = (B1 * C2 - B2 * C1) / det, (C1 * A2 - C2 * A1) / det
    return nanmax(on_lines, deviation_from_exact((o["x"], o["y"]), ex, ey, 0.0))

def angle_between_lines(a1, b1, c1, a2, b2, c2):
    a1, b1, c1 = require_line(a1, b1, c1, "line 1")
    a2, b2, c2 = require_line(a2, b2, c2, "line 2")
    A1, B1, A2, B2 = map(to_fraction, (a1, b1, a2, b2))
    cross, dot = abs(A1 * B2 - A2 * B1), abs(A1 * A2 + B1 * B2)
    if cross == 0:
        return {"angle": 0.0}
    if dot == 0:
        return {"angle": 90.0}
    t = math.atan2(1.0, float(dot / cross)) if cross > dot else math.atan2(float(cross / dot), 1.0)
    return {"angle": normal_measure(math.degrees(t))}

def check_angle_between_lines(i, o):
    angle = o["angle"]
    if not (0 <= angle <= 90):
        return 1.0
    A1, B1, A2, B2 = [to_fraction(i[k]) for k in ("a1", "b1", "a2", "b2")]
    C, D = abs(A1 * B2 - A2 * B1), abs(A1 * A2 + B1 * B2)
    if C == 0:
        return 0.0 if angle == 0 else 1.0
    if D == 0:
        return 0.0 if angle == 90 else 1.0
    t = math.radians(angle)
    if not t > 0:
        return 1.0
    gap = C * Fraction(math.cos(t)) - D * Fraction(math.sin(t))
    return float(abs(gap) / ((C + D) * Fraction(t)))

def half_scale(d2):
    # s with 4**s * d2 near 1 (small wholes take s = 0 in the procedure: the same doubles,
    # as scaling by a power of two is exact there)
    e = d2.numerator.bit_length() - d2.denominator.bit_length()
    return -(e // 2)

def scaled_float(q, e):
    return float(q * Fraction(2) ** e)

def tangent_from_point(cx, cy, r, px, py):
    cx, cy, r = require_finite(cx, "cx"), require_finite(cy, "cy"), require_positive(r, "r")
    px, py = require_finite(px, "px"), require_finite(py, "py")
    E = to_fraction
    dx, dy = E(px) - E(cx), E(py) - E(cy)
    d2 = dx ** 2 + dy ** 2
    gap = d2 - E(r) ** 2
    if gap < 0:
        raise ValueError("the point is inside the circle: no tangent passes through it")
    if gap == 0:
        return {"length": 0.0, "x1": px, "y1": py, "x2": px, "y2": py}
    s = half_scale(d2)
    ux, uy, d2s, gaps = scaled_float(dx, s), scaled_float(dy, s), scaled_float(d2, 2 * s), scaled_float(gap, 2 * s)
    d, length_s = math.sqrt(d2s), math.sqrt(gaps)
    rd, ld, ex, ey = math.ldexp(r, s) / d, length_s / d, ux / d, uy / d
    length = normal_measure(math.ldexp(length_s, -s))
    along_x, along_y, across_x, across_y = r * (rd * ex), r * (rd * ey), r * (ld * ex), r * (ld * ey)
    t1 = ((cx + along_x) - across_y, (cy + along_y) + across_x)
    t2 = ((cx + along_x) + across_y, (cy + along_y) - across_x)
    pts = sort_points([t1, t2])
    return {"length": length, "x1": pts[0][0], "y1": pts[0][1], "x2": pts[1][0], "y2": pts[1][1]}

def check_tangent_from_point(i, o):
    if any(isinstance(v, float) and not math.isfinite(v) for v in o.values()):
        return 1.0
    C, P, r, length = (i["cx"], i["cy"]), (i["px"], i["py"]), i["r"], o["length"]
    E = to_fraction
    d2 = (E(i["px"]) - E(i["cx"])) ** 2 + (E(i["py"]) - E(i["cy"])) ** 2
    s = half_scale(d2)
    dcp2 = scaled_float(d2, 2 * s)
    length_s, r_s = math.ldexp(length, s), math.ldexp(r, s)
    worst = abs(((length_s * length_s) + (r_s * r_s)) - dcp2) / dcp2
    scale = max(length, r)
    for n in (1, 2):
        T = (o["x" + str(n)], o["y" + str(n)])
        at_c, at_p = 2 * (point_rounding(T) + point_rounding(C)), 2 * (point_rounding(T) + point_rounding(P))
        tc = ((T[0] - C[0]) / r, (T[1] - C[1]) / r)
        tp = ((T[0] - P[0]) / scale, (T[1] - P[1]) / scale)
        dot = (tc[0] * tp[0]) + (tc[1] * tp[1])
        dot_slack = (at_c / r) * (length / scale) + (at_p / scale) * (r / scale)
        e1 = past_slack(abs(math.dist(T, C) - r), at_c) / r
        e2 = past_slack(abs(dot), dot_slack)
        e3 = past_slack(abs(math.dist(T, P) - length), at_p) / scale
        worst = nanmax(worst, e1, e2, e3)
    return worst

def triangle_coordinates(points):
    A, B, C = parse_triangle(points)
    fr = Frame([A, B, C], A)
    a, b, c = side_in(fr, B, C), side_in(fr, A, C), side_in(fr, A, B)
    twice = exact_cross(binary_point(A), binary_point(B), binary_point(C))
    t = twice_area_in(fr, twice)
    def angle_at(o, p, q):
        # atan2(4K, b^2 + c^2 - a^2) halved: both exact on the doubles, rounded once
        return normal_measure(math.degrees(math.atan2(t, in_area_units(fr, dot_at(o, p, q)))))
    angles = angle_at(A, B, C), angle_at(B, A, C), angle_at(C, A, B)
    return {"area": normal_measure(float(abs(twice) / 2)), "perimeter": fr.length((a + b) + c),
            "gx": ((A[0] + B[0]) + C[0]) / 3, "gy": ((A[1] + B[1]) + C[1]) / 3,
            "angle_A": angles[0], "angle_B": angles[1], "angle_C": angles[2]}

def check_triangle_coordinates(i, o):
    tri = parse_points(i["points"], "points", 3, 3)
    fr = Frame(tri, tri[0])
    A, B, C = tri
    a, b, c = side_in(fr, B, C), side_in(fr, A, C), side_in(fr, A, B)
    area, perimeter = fr.local_length(fr.local_length(o["area"])), fr.local_length(o["perimeter"])
    eps = 2.0 ** -52
    twice = twice_area_in(fr, trapezoid_sum_exact(tri))
    worst = nanmax(abs(((o["angle_A"] + o["angle_B"]) + o["angle_C"]) - 180.0) / 180.0, rel_err(2 * area, twice),
                   abs(perimeter - ((a + b) + c)) / ((a + b) + c))
    # the law of cosines' b^2 + c^2 - a^2 as twice the exact dot product at the vertex
    for angle, law, s1, s2 in ((o["angle_A"], 2 * in_area_units(fr, dot_at(A, B, C)), b, c),
                               (o["angle_B"], 2 * in_area_units(fr, dot_at(B, A, C)), a, c),
                               (o["angle_C"], 2 * in_area_units(fr, dot_at(C, A, B)), a, b)):
        t, bc = math.radians(angle), s1 * s2
        law_slack = 32 * eps * bc
        per = twice if angle <= 90 else bc
        worst = nanmax(worst, past_slack(abs(twice - bc * math.sin(t)), 16 * eps * per) / per,
                       past_slack(abs(2 * bc * math.cos(t) - law), law_slack) / (2 * bc))
    sx = abs(tri[0][0]) + abs(tri[1][0]) + abs(tri[2][0])
    sy = abs(tri[0][1]) + abs(tri[1][1]) + abs(tri[2][1])
    size = max(sx, sy)
    return nanmax(worst, abs(3 * o["gx"] - ((tri[0][0] + tri[1][0]) + tri[2][0])) / size,
                  abs(3 * o["gy"] - ((tri[0][1] + tri[1][1]) + tri[2][1])) / size)

def triangle_orthocenter(points):
    tri = parse_triangle(points)
    ox, oy = bisectors_meet(tri)
    ex = to_fraction(tri[0][0]) + to_fraction(tri[1][0]) + to_fraction(tri[2][0]) - 2 * ox
    ey = to_fraction(tri[0][1]) + to_fraction(tri[1][1]) + to_fraction(tri[2][1]) - 2 * oy
    hx, hy = float(ex), float(ey)
    s = max_abs_coord(tri)
    return {"hx": snap_zero(hx, s), "hy": snap_zero(hy, s)}

def check_triangle_orthocenter(i, o):
    tri = parse_points(i["points"], "points", 3, 3)
    H0 = (o["hx"], o["hy"])
    fr = Frame(tri + [H0], tri[0])
    A, B, C = [fr.local(p) for p in tri]
    H = fr.local(H0)
    slack = fr.local_length(point_rounding(H0))
    vertex_slack = fr.local_length(max(point_rounding(p) for p in tri))
    L = max(math.dist(A, B), math.dist(B, C), math.dist(A, C))
    worst = 0.0
    for P, Q, R in ((A, B, C), (B, C, A), (C, A, B)):
        dot = ((H[0] - P[0]) * (R[0] - Q[0])) + ((H[1] - P[1]) * (R[1] - Q[1]))
        hp, rq = math.dist(H, P), math.dist(R, Q)
        admitted = (slack + 3 * vertex_slack) * rq + 2 * vertex_slack * hp
        worst = nanmax(worst, past_slack(abs(dot), admitted) / (L * max(L, hp)))
    xa, ya = to_fraction(tri[0][0]), to_fraction(tri[0][1])
    bx, by = to_fraction(tri[1][0]) - xa, to_fraction(tri[1][1]) - ya
    qx, qy = to_fraction(tri[2][0]) - xa, to_fraction(tri[2][1]) - ya
    a1, b1, c2 = qx - bx, qy - by, bx * qx + by * qy
    det = a1 * qy - b1 * qx
    if det == 0:
        return worst
    ex, ey = xa - b1 * c2 / det, ya + a1 * c2 / det
    s = max_abs_coord(tri)
    fx, fy = float(ex), float(ey)
    size = max(fr.length(L), float(abs(ex - xa)), float(abs(ey - ya)))
    own = point_rounding((fx, fy)) + point_rounding(H0)
    off_x = past_slack(abs(H0[0] - fx), own + (1e-13 * s if H0[0] == 0 else 0.0))
    off_y = past_slack(abs(H0[1] - fy), own + (1e-13 * s if H0[1] == 0 else 0.0))
    return nanmax(worst, off_x / size, off_y / size)

PARAMS = {
    "circle_line_intersection": ["cx", "cy", "r", "a", "b", "c"],
    "circle_circle_intersection": ["x1", "y1", "r1", "x2", "y2", "r2"],
    "barycentric_coordinates": ["px", "py", "points"],
    "triangle_circumcircle": ["points"], "polyline_length": ["points"], "triangle_incircle": ["points"],
    "line_intersection": ["a1", "b1", "c1", "a2", "b2", "c2"],
    "angle_between_lines": ["a1", "b1", "c1", "a2", "b2", "c2"],
    "tangent_from_point": ["cx", "cy", "r", "px", "py"],
    "triangle_coordinates": ["points"], "triangle_orthocenter": ["points"],
}

def run(pid, inputs):
    return run_bound(globals(), PARAMS, pid, inputs)

P = lambda *v: list(v)
CASES = [
    # circle_line_intersection
    ("circle_line_intersection", dict(cx=0, cy=0, r=5, a=1, b=-1, c=1)),
    ("circle_line_intersection", dict(cx=0, cy=0, r=5, a=3, b=4, c=-25)),
    ("circle_line_intersection", dict(cx=1, cy=-1, r=2, a=0, b=1, c=-2)),
    ("circle_line_intersection", dict(cx=0.1, cy=0, r=0.2, a=1, b=0, c=-0.3)),
    ("circle_line_intersection", dict(cx=0, cy=0, r=1, a=1, b=0, c=0)),
    ("circle_line_intersection", dict(cx=0, cy=0, r=1, a=1, b=0, c=-1.0000000000001)),
    ("circle_line_intersection", dict(cx=0, cy=0, r=1, a=1, b=0, c=-0.9999999999999999)),
    ("circle_line_intersection", dict(cx=1e12, cy=0, r=1, a=0, b=1, c=-0.9999999999)),
    ("circle_line_intersection", dict(cx=0, cy=0, r=0, a=1, b=0, c=0)),
    ("circle_line_intersection", dict(cx=0, cy=0, r=-1, a=1, b=0, c=0)),
    ("circle_line_intersection", dict(cx=0, cy=0, r=1, a=0, b=0, c=5)),
    ("circle_line_intersection", dict(cx=math.nan, cy=0, r=-1, a=0, b=0, c=5)),
    ("circle_line_intersection", dict(cx=0, cy=0, r=1, a=1e-200, b=0, c=0)),
    ("circle_line_intersection", dict(cx=0, cy=0, r=1, a=1, b=math.inf, c=0)),
    ("circle_line_intersection", dict(cx=0, cy=math.nan, r=1, a=1, b=1, c=0)),
    ("circle_line_intersection", dict(cx=2.5, cy=-1.25, r=3.75, a=0.3, b=-0.7, c=0.11)),
    # Far from the origin, a line missing a small circle by a hair.
    ("circle_line_intersection", dict(cx=-333000000007.0805, cy=-320000000021.1069, r=73.8415652364, a=-0.0201741, b=0.00765670418, c=-4267829963.974603)),
    # circle_circle_intersection
    # Nearly tangent, with integer data, and a small pair far from the origin.
    ("circle_circle_intersection", dict(x1=49.0, y1=44.0, r1=35.0, x2=67.07692307692308, y2=87.38461538461539, r2=12.0)),
    ("circle_circle_intersection", dict(x1=-50.0, y1=-8.0, r1=50.0, x2=-18.799999999999997, y2=33.6, r2=2.0)),
    ("circle_circle_intersection", dict(x1=3430000035.27, y1=4799999995.754289, r1=0.860670386488, x2=3430000035.2824, y2=4799999995.783799, r2=0.829328873289543)),
    ("circle_circle_intersection", dict(x1=0, y1=0, r1=5, x2=6, y2=0, r2=5)),
    ("circle_circle_intersection", dict(x1=0, y1=0, r1=5, x2=8, y2=0, r2=3)),
    ("circle_circle_intersection", dict(x1=0, y1=0, r1=5, x2=2, y2=0, r2=3)),
    ("circle_circle_intersection", dict(x1=0, y1=0, r1=0.1, x2=0.3, y2=0, r2=0.2)),
    ("circle_circle_intersection", dict(x1=0, y1=0, r1=5, x2=9, y2=0, r2=3)),
    ("circle_circle_intersection", dict(x1=0, y1=0, r1=5, x2=1, y2=0, r2=1)),
    ("circle_circle_intersection", dict(x1=0, y1=0, r1=2, x2=0, y2=0, r2=3)),
    ("circle_circle_intersection", dict(x1=0, y1=0, r1=2, x2=0, y2=0, r2=2)),
    ("circle_circle_intersection", dict(x1=0, y1=0, r1=1, x2=1, y2=1, r2=1)),
    ("circle_circle_intersection", dict(x1=0, y1=0, r1=1, x2=2, y2=0, r2=1.0000000000001)),
    ("circle_circle_intersection", dict(x1=1e12, y1=1e12, r1=1, x2=1e12 + 2, y2=1e12, r2=1.0000000000000002)),
    ("circle_circle_intersection", dict(x1=0, y1=0, r1=0.1, x2=0.30000000000000004, y2=0, r2=0.2)),
    ("circle_circle_intersection", dict(x1=0, y1=0, r1=0, x2=1, y2=0, r2=1)),
    ("circle_circle_intersection", dict(x1=0, y1=math.nan, r1=1, x2=1, y2=0, r2=1)),
    ("circle_circle_intersection", dict(x1=0, y1=0, r1=5, x2=8, y2=1, r2=3)),
    ("circle_circle_intersection", dict(x1=0, y1=0, r1=5, x2=8, y2=0, r2=5)),
    ("circle_circle_intersection", dict(x1=0, y1=0, r1=5, x2=8, y2=0, r2=-5)),
    ("circle_circle_intersection", dict(x1=0, y1=0, r1=1, x2=5e-324, y2=0, r2=1)),
    ("circle_circle_intersection", dict(x1=1.5e+229, y1=7e+228, r1=4.2e+229, x2=2.8076923076923076e+229, y2=3.8384615384615385e+229, r2=8e+228)),
    # barycentric_coordinates
    ("barycentric_coordinates", dict(px=1, py=1, points=P(0, 0, 4, 0, 0, 4))),
    ("barycentric_coordinates", dict(px=2, py=1, points=P(0, 0, 4, 0, 0, 4))),
    ("barycentric_coordinates", dict(px=0, py=0, points=P(0, 0, 4, 0, 0, 4))),
    ("barycentric_coordinates", dict(px=3, py=1, points=P(0, 0, 4, 0, 0, 4))),
    ("barycentric_coordinates", dict(px=4, py=4, points=P(0, 0, 4, 0, 0, 4))),
    ("barycentric_coordinates", dict(px=-1, py=-1, points=P(0, 0, 4, 0, 0, 4))),
    ("barycentric_coordinates", dict(px=1, py=1, points=P(0, 0, 0, 4, 4, 0))),
    ("barycentric_coordinates", dict(px=1 / 3, py=1 / 3, points=P(0, 0, 1, 0, 0, 1))),
    ("barycentric_coordinates", dict(px=math.inf, py=1, points=P(0, 0, 1, 1, 2, 2))),
    ("barycentric_coordinates", dict(px=1, py=1, points=P(0, 0, 0.1, 0.3, 0.3, 0.9))),
    ("barycentric_coordinates", dict(px=0, py=0, points=P(0, 0, 1e-200, 0, 0, 1e-200))),
    ("barycentric_coordinates", dict(px=math.nan, py=0, points=P(0, 0, 1, 0, 0, 1))),
    ("barycentric_coordinates", dict(px=0, py=0, points=P(0, 0, 1, 0, 0))),
    ("barycentric_coordinates", dict(px=-8, py=-1.2, points=P(-2.6e-100, 1.82e-99, 1.17e-99, 1.58e-99, 2.03e-99, 3.62e-99))),
    ("barycentric_coordinates", dict(px=7.421351, py=-2.312302, points=P(7.421351e-150, -2.312302e-150, 1.0194923e-149, -9.557329e-150, 7.726057e-150, -2.910648e-150))),
    ("barycentric_coordinates", dict(px=1e300, py=1e300, points=P(0, 0, 1e-300, 0, 0, 1e-300))),
    # triangle_circumcircle
    # Nearly collinear: the centre is far but finite, exact on the written vertices.
    ("triangle_circumcircle", dict(points=P(-18.5598186831, 17.8299952345, -18.5213, 17.82999523456229, -18.540560412167075, 17.829995234552356))),
    ("triangle_circumcircle", dict(points=P(1009999979.29, -2259999998.539913, 1010000044.7189963, -2260000045.306965, 1009999996.03672, -2260000006.4527526))),
    ("triangle_circumcircle", dict(points=P(0, 0, 4, 0, 0, 3))),
    ("triangle_circumcircle", dict(points=P(1, 0, 0, 1, -1, 0))),
    ("triangle_circumcircle", dict(points=P(0, 0, 1, 1, 2, 2))),
    ("triangle_circumcircle", dict(points=P(0.1, 0.3, 0.3, 0.1, -0.1, -0.3))),
    ("triangle_circumcircle", dict(points=P(0, 0, 1, 0, 0.5, 1e-9))),
    ("triangle_circumcircle", dict(points=P(1e6, 1e6, 1e6 + 1, 1e6, 1e6, 1e6 + 1))),
    ("triangle_circumcircle", dict(points=P(0, 0, 0.3, 0.3, 0.9, 0.9000000000000001))),
    # Nearly collinear as written: the determinant in doubles has lost every digit, the centre
    # computed from it even has the wrong sign, and only the comparison with the exact centre
    # keeps it from being shown.
    ("triangle_circumcircle", dict(points=P(-0.928, -6.754841876288296, -8.625, 0.1, -16.322, 6.954841876288295))),
    ("triangle_circumcircle", dict(points=P(0, 0, 1, 1, 2, 2.000000001))),
    ("triangle_circumcircle", dict(points=P(0, 0, 4, 0, 0, 3, 1, 1))),
    ("triangle_circumcircle", dict(points=P(0, 0, 4, 0, 0))),
    # polyline_length
    ("polyline_length", dict(points=P(0, 0, 3, 4, 3, 10))),
    ("polyline_length", dict(points=P(1, 1, 4, 5, 10, 13))),
    ("polyline_length", dict(points=P(0, 0, 1, 0, 1, 1, 0, 1))),
    ("polyline_length", dict(points=P(2, 2, 2, 2))),
    ("polyline_length", dict(points=P(0, 0, 0, 0, 3, 4))),
    ("polyline_length", dict(points=P(0, 0, 1, 1))),
    ("polyline_length", dict(points=P(1e15, 0, 1e15 + 1, 0, 1e15 + 2, 0.5))),
    ("polyline_length", dict(points=P(2, 3))),
    ("polyline_length", dict(points=P(1, 2, 3))),
    ("polyline_length", dict(points=P(0, 0, 1e200, 0))),
    # triangle_incircle
    # Nearly collinear, near the origin and far from it, and one extreme side.
    ("triangle_incircle", dict(points=P(0, 0, 4, 0, 0, 1e-20))),
    ("triangle_incircle", dict(points=P(-42.70916358, 9.866253181076033, -42.6282228, 9.906723570842894, -42.649267401469224, 9.896201269510547))),
    ("triangle_incircle", dict(points=P(-0.077962, -0.017161840211503354, 319.67573, 159.859684878475, 236.53977, 118.29170474060876))),
    # Nearly collinear, at ordinary size and at both ends of the doubles: the centre lies within
    # the radius of the obtuse vertex.
    ("triangle_incircle", dict(points=P(-83.5647762, -46.88403016194986, 17.6003, 3.6985, -8.702635924972569, -9.452960023458061))),
    ("triangle_incircle", dict(points=P(-1.8782952104531483e-165, -5.5939191184924e-166, 2.3441730492670798e-166, 4.969643458406883e-166, -3.148879491e-166, 2.2231171884195768e-166))),
    ("triangle_incircle", dict(points=P(-3.3038036192283316e+231, -2.4349446e+231, 3.12706624353204e+231, 7.80490322289e+230, 1.45504007921e+231, -5.552249680339758e+229))),
    ("triangle_incircle", dict(points=P(0, 0, 4, 0, 0, 3))),
    ("triangle_incircle", dict(points=P(0, 0, 6, 0, 0, 8))),
    ("triangle_incircle", dict(points=P(0, 0, 0, 3, 4, 0))),
    ("triangle_incircle", dict(points=P(1, 1, 5, 1, 3, 4))),
    ("triangle_incircle", dict(points=P(0, 0, 4, 0, 0, -3))),
    ("triangle_incircle", dict(points=P(0, 0, 10, 0, 1, 0.5))),
    ("triangle_incircle", dict(points=P(0, 0, 1, 0, 2, 1e-9))),
    ("triangle_incircle", dict(points=P(1e6, 0, 1e6 + 1, 0, 1e6, 1))),
    ("triangle_incircle", dict(points=P(100, 0, 101, 0, 100, 1))),
    ("triangle_incircle", dict(points=P(0, 0, 1, 1, 2, 2))),
    ("triangle_incircle", dict(points=P(0, 0, 1, 0, 0, 1, 1, 1))),
    ("triangle_incircle", dict(points=P(0, 0, 1, 0))),
    # a leg of 4e-198 beside one of 3e117: in the triangle's units the radius is subnormal
    ("triangle_incircle", dict(points=P(0, 0, 4e-198, 0, 0, 3e117))),
    ("triangle_coordinates", dict(points=P(0, 0, 1, 0, math.nan, 1))),
    ("triangle_coordinates", dict(points=P(0, 0, 4e-300, 0, 0, 3e-300))),
    ("triangle_coordinates", dict(points=P(0, 0, 4e-160, 0, 0, 3e-160))),
    # line_intersection
    ("line_intersection", dict(a1=2, b1=1, c1=-5, a2=1, b2=-1, c2=-1)),
    ("line_intersection", dict(a1=-2, b1=1, c1=-1, a2=1, b2=1, c2=-7)),
    ("line_intersection", dict(a1=2, b1=-1, c1=1, a2=-1, b2=-1, c2=7)),
    ("line_intersection", dict(a1=-2, b1=1, c1=-1, a2=-2, b2=1, c2=-3)),
    ("line_intersection", dict(a1=1, b1=1, c1=-2, a2=2, b2=2, c2=-4)),
    ("line_intersection", dict(a1=0.1, b1=0.7, c1=1, a2=0.3, b2=2.1, c2=1)),
    ("line_intersection", dict(a1=0.1, b1=1, c1=0, a2=0.3, b2=3, c2=1)),
    ("line_intersection", dict(a1=0, b1=0, c1=1, a2=1, b2=1, c2=1)),
    ("line_intersection", dict(a1=1, b1=0, c1=-1e-14, a2=0, b2=1, c2=0)),
    ("line_intersection", dict(a1=1, b1=0, c1=-1e-12, a2=0, b2=1, c2=0)),
    ("line_intersection", dict(a1=1, b1=0, c1=-1e-12, a2=0, b2=1, c2=-2)),
    ("line_intersection", dict(a1=3, b1=0.30000000000000004, c1=0, a2=1, b2=0.1, c2=1)),
    ("line_intersection", dict(a1=1, b1=1, c1=math.inf, a2=1, b2=-1, c2=0)),
    ("line_intersection", dict(a1=1, b1=1, c1=0, a2=0, b2=0, c2=0)),
    # Nearly parallel: Cramer's determinant in doubles is 2.2e-16 where the written one is
    # 2e-16, so the point lies on both lines 10% away from the intersection.
    ("line_intersection", dict(a1=1, b1=1, c1=-1, a2=1, b2=1.0000000000000002, c2=-1.1)),
    ("line_intersection", dict(a1=1, b1=1, c1=-1, a2=1, b2=1.0001, c2=-1.1)),
    ("line_intersection", dict(a1=9.1251e-2, b1=-3.28e-2, c1=2.409e-1, a2=3e-3, b2=9e148, c2=-1.7245668e-3)),
    ("line_intersection", dict(a1=9.1251e98, b1=-3.28e-2, c1=2.409e-1, a2=3e-3, b2=9e-2, c2=-1.7245668e-3)),
    ("line_intersection", dict(a1=900.27648, b1=-4, c1=0.07614527, a2=4.5e202, b2=63.8953, c2=-545.3645)),
    # The line x = -1e-20: its point is shown as x = 0, snapped against y = 5.
    ("line_intersection", dict(a1=2, b1=1, c1=-5, a2=1, b2=0, c2=1e-20)),
    # angle_between_lines
    # Exactly parallel on the written decimals (not in doubles), and nearly parallel.
    ("angle_between_lines", dict(a1=0.007040352596, b1=-0.02105, c1=-0.00637, a2=0.021121057788, b2=-0.06315, c2=-0.01274)),
    ("angle_between_lines", dict(a1=1.036389998, b1=-1.844, c1=-0.008989441317183763, a2=1.0363899980001035, b2=-1.844, c2=0.9910105586828163)),
    ("angle_between_lines", dict(a1=-322.33143071555077, b1=-583.418308086, c1=-5.853, a2=-966.9942921466522, b2=-1750.254924258, c2=-11.706)),
    ("angle_between_lines", dict(a1=3, b1=4, c1=0, a2=-8, b2=6, c2=1)),
    ("angle_between_lines", dict(a1=1, b1=-1, c1=1, a2=1, b2=1, c2=-3)),
    ("angle_between_lines", dict(a1=-1, b1=1, c1=-1, a2=1, b2=1, c2=-3)),
    ("angle_between_lines", dict(a1=-2, b1=1, c1=-1, a2=-3, b2=1, c2=2)),
    ("angle_between_lines", dict(a1=2, b1=-1, c1=1, a2=3, b2=-1, c2=-2)),
    ("angle_between_lines", dict(a1=1, b1=0, c1=0, a2=0, b2=1, c2=0)),
    ("angle_between_lines", dict(a1=1, b1=1, c1=0, a2=2, b2=2, c2=5)),
    ("angle_between_lines", dict(a1=1, b1=1, c1=0, a2=-1, b2=-1, c2=3)),
    ("angle_between_lines", dict(a1=1, b1=0, c1=0, a2=1, b2=1, c2=0)),
    ("angle_between_lines", dict(a1=1, b1=0, c1=0, a2=-1, b2=1, c2=0)),
    ("angle_between_lines", dict(a1=1e-200, b1=1e-200, c1=0, a2=1, b2=-1, c2=0)),
    ("angle_between_lines", dict(a1=0, b1=0, c1=0, a2=1, b2=1, c2=0)),
    ("angle_between_lines", dict(a1=1, b1=1, c1=0, a2=0, b2=0, c2=2)),
    ("angle_between_lines", dict(a1=1, b1=math.nan, c1=0, a2=0, b2=0, c2=2)),
    # tangent_from_point
    ("tangent_from_point", dict(cx=0, cy=0, r=3, px=5, py=0)),
    ("tangent_from_point", dict(cx=0, cy=0, r=6, px=0, py=10)),
    ("tangent_from_point", dict(cx=1, cy=2, r=1, px=4, py=6)),
    ("tangent_from_point", dict(cx=0, cy=0, r=3, px=1, py=0)),
    ("tangent_from_point", dict(cx=0, cy=0, r=3, px=3, py=0)),
    ("tangent_from_point", dict(cx=0.1, cy=0, r=0.2, px=0.3, py=0)),
    ("tangent_from_point", dict(cx=0, cy=0, r=1, px=1, py=1e-9)),
    ("tangent_from_point", dict(cx=0, cy=0, r=0, px=5, py=0)),
    # a small circle far from the origin: right to 12 digits, though its rounded outputs fail
    # the check's tight scale; and circles whose squares leave the doubles
    ("tangent_from_point", dict(cx=0, cy=500, r=0.1, px=0.5, py=500)),
    ("tangent_from_point", dict(cx=0, cy=0, r=1e200, px=3e200, py=0)),
    ("tangent_from_point", dict(cx=0, cy=0, r=1.2e154, px=1.5e154, py=0)),
    ("tangent_from_point", dict(cx=-1e308, cy=1e308, r=3e307, px=-5e307, py=1e308)),
    ("tangent_from_point", dict(cx=1e-300, cy=2e-300, r=3e-300, px=6e-300, py=2e-300)),
    # a circle of radius 3 or 0.5 at 6e7: the inputs' and the points' own rounding admitted
    ("tangent_from_point", dict(cx=6e7, cy=6e7, r=3, px=60000005, py=6e7)),
    ("tangent_from_point", dict(cx=6e7, cy=6e7, r=3, px=60000005.1, py=60000000.3)),
    ("tangent_from_point", dict(cx=6e7, cy=0, r=0.5, px=60000000.6, py=0)),
    # a tiny radius seen from far off, a small circle far from the origin, and a length beyond
    # the doubles or below their normal range
    ("tangent_from_point", dict(cx=0, cy=0, r=1e-300, px=1e300, py=0)),
    ("tangent_from_point", dict(cx=0, cy=0, r=1e-300, px=1e300, py=1e300)),
    ("tangent_from_point", dict(cx=1e300, cy=0, r=1, px=1e300, py=2)),
    ("tangent_from_point", dict(cx=-1e308, cy=0, r=1, px=1e308, py=0)),
    ("tangent_from_point", dict(cx=0, cy=0, r=1e-310, px=1e-309, py=0)),
    ("tangent_from_point", dict(cx=0, cy=math.inf, r=0, px=5, py=0)),
    ("tangent_from_point", dict(cx=0, cy=0, r=1, px=-math.inf, py=0)),
    ("tangent_from_point", dict(cx=0, cy=0, r=1, px=5, py=math.nan)),
    # triangle_coordinates
    # Nearly degenerate: the area is a residue of the vertices' products.
    ("triangle_coordinates", dict(points=P(21.370188953253994, 0.8683725972, 21.64640400409911, 1.0064801226110485, 21.5745880908794, 0.970572166001261))),
    ("triangle_coordinates", dict(points=P(0.9528481, 1.2838887749277004, 107.71187, 54.66340023778767, 79.9545250653603, 40.7847283093))),
    ("triangle_coordinates", dict(points=P(-190999999999.8339, 302999999999.3559, -190999999999.348, 303000000000.6691, -190999999999.87366, 303000000000.4646))),
    # One vertex at 1e300 beside two near 1: the law of cosines cancels in doubles (90 was shown
    # for 139.154 degrees), and the near vertices' difference is lost about the far one.
    ("triangle_coordinates", dict(points=P(1e300, -1.0, 1.004056141600926, 1.0399353567343, -2.382069084, -1.8876368))),
    ("triangle_coordinates", dict(points=P(0.39, -0.703, 0.3802965721277276, 0.30316629166433073, -0.77488, -1e300))),
    # An angle below the normal doubles is refused.
    ("triangle_coordinates", dict(points=P(0, 0, 1e300, 0, 0, 1e-300))),
    ("triangle_coordinates", dict(points=P(0, 0, 4, 0, 0, 3))),
    ("triangle_coordinates", dict(points=P(1, 1, 5, 1, 3, 4))),
    ("triangle_coordinates", dict(points=P(0, 0, 4, 0, 0, -3))),
    ("triangle_coordinates", dict(points=P(0, 0, 10, 0, 1, 0.5))),
    ("triangle_coordinates", dict(points=P(0, 0, 1, 1, 2, 2))),
    ("triangle_coordinates", dict(points=P(0, 0, 0, 0, 2, 2))),
    ("triangle_coordinates", dict(points=P(0, 0, 1000000, 0, 2000000, 0.001))),
    # triangle_orthocenter
    # Far from the origin, and nearly collinear (the altitudes meet far away).
    ("triangle_orthocenter", dict(points=P(1009999979.29, -2259999998.539913, 1010000044.7189963, -2260000045.306965, 1009999996.03672, -2260000006.4527526))),
    ("triangle_orthocenter", dict(points=P(-18.5598186831, 17.8299952345, -18.5213, 17.82999523456229, -18.540560412167075, 17.829995234552356))),
    ("triangle_orthocenter", dict(points=P(0, 0, 4, 0, 1, 3))),
    ("triangle_orthocenter", dict(points=P(0, 0, 4, 0, 0, 3))),
    ("triangle_orthocenter", dict(points=P(1, 1, 5, 1, 3, 4))),
    ("triangle_orthocenter", dict(points=P(0, 0, 10, 0, 1, 0.5))),
    ("triangle_orthocenter", dict(points=P(-5.06, -2.933, -2.0, -37.932579052970624, 1.0599999999999996, -72.93215810594126))),
    ("triangle_orthocenter", dict(points=P(-47.92273591235041, 61.34635998654764, -85.48648559517991, 49.11896511122035, -123.05023527800941, 36.891570235893056))),
    ("triangle_orthocenter", dict(points=P(0.3, 0.1, 0, 0, -0.1, 0.3))),
    ("triangle_orthocenter", dict(points=P(0, 0, 1, 0, 2, 1e-9))),
    ("triangle_orthocenter", dict(points=P(1, 3, 0, 0, 4, 0))),
    ("triangle_orthocenter", dict(points=P(0, 0, 1, 1, 2, 2))),
    ("triangle_orthocenter", dict(points=P(0, 0, 1, 0, 0))),
]

print_case_table("gen_coordinate_cases.py", CASES, run)
