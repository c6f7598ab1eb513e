# A plain-Python rendering of the plane figure and polygon procedures and their checks, the
# reference that gen_plane_polygon_cases.py runs once with CPython 3.12 to make the expected
# answers of the C++ procedures, and that gen_plane_polygon_records.py asks whether a
# documented form's variant answers. Every arithmetic step is written in the order the C++
# procedure takes it (floats are IEEE doubles in both), so outputs and residuals agree to the
# bit; `run` follows the protocol of gen_common.run_procedure.
import math, sys

from gen_common import (OUT_OF_RANGE, area_of_decimals, perimeter_of_decimals, shoelace_area_bounded, twice_area_exact, Frame, cross2, max_rel_diff, max_rel_err, normal_measure, scaled_squares, monotone_hull, nanmax, parse_points, path_length,
                        polygon_is_convex, rel_diff, require_finite, require_positive,
                        past_slack, point_rounding, rel_err, round12, run_bound, scaled_product, to_fraction, unit_scale, validate_polygon, xcross)
from fractions import Fraction

PI = 3.141592653589793

# ---- plane figures ----------------------------------------------------------------------

def triangle_sides(a, b, c):
    a = require_positive(a, "a"); b = require_positive(b, "b"); c = require_positive(c, "c")
    x, y, z = sorted((to_fraction(a), to_fraction(b), to_fraction(c)))
    if x + y <= z:
        raise ValueError("the sides violate the triangle inequality (each side must be shorter than the sum of the other two)")
    return a, b, c

def triangle_classify(a, b, c):
    a, b, c = triangle_sides(a, b, c)
    x, y, z = sorted((to_fraction(a), to_fraction(b), to_fraction(c)))
    if x == z: by_sides = "equilateral"
    elif x == y or y == z: by_sides = "isosceles"
    else: by_sides = "scalene"
    d = ((x * x) + (y * y)) - (z * z)
    by_angles = "right" if d == 0 else ("acute" if 0 < d else "obtuse")
    return {"by_sides": by_sides, "by_angles": by_angles}

def check_triangle_classify(i, o):
    x, y, z = sorted((to_fraction(i["a"]), to_fraction(i["b"]), to_fraction(i["c"])))
    k = (((x * x) + (y * y)) - (z * z)) / ((2 * x) * y)
    ang = "right" if k == 0 else ("obtuse" if k < 0 else "acute")
    sides = {1: "equilateral", 2: "isosceles", 3: "scalene"}[len(set([x, y, z]))]
    return o["by_angles"] == ang and o["by_sides"] == sides

def out_of_range(*xs):
    # A quantity whose exact value is positive that came out infinite, or below the smallest
    # normal double (digits lost to underflow), or zero.
    return any(not (x >= 2.2250738585072014e-308) or math.isinf(x) for x in xs)

def triangle_cevians(a0, b0, c0):
    a0, b0, c0 = triangle_sides(a0, b0, c0)
    # worked on the sides scaled near 1 by one power of two; each cevian divided back
    m = unit_scale(max(a0, b0, c0))
    a, b, c = a0 * m, b0 * m, c0 * m
    x, y, z = sorted((a, b, c), reverse=True)
    p = (x + (y + z)) * (z - (x - y))
    p = p * (z + (x - y))
    p = p * (x + (y - z))
    K = 0.25 * math.sqrt(p)

    def exact_sum_of_products(*terms):
        parts = []
        for k, x, y in terms:
            p = x * y
            parts += [k * p, k * float(Fraction(x) * Fraction(y) - Fraction(p))]
        return math.fsum(parts)

    def median_sq(x, y, z):
        return exact_sum_of_products((2, y, y), (2, z, z), (-1, x, x))

    def median_length(x, y, z):
        return 0.5 * math.sqrt(median_sq(x, y, z))

    def bisector_sq(x, y, z):
        q = y * z
        q = q * ((y + z) + x)
        return q * math.fsum([y, z, -x])

    def bisector_length(x, y, z):
        return math.sqrt(bisector_sq(x, y, z)) / (y + z)

    # The lengths are products of up to four sides: when such a product leaves the normal range
    # of doubles the digits are gone, and the answer is refused rather than shown.
    orders = ((a, b, c), (b, a, c), (c, a, b))
    if out_of_range(p, *[median_sq(*t) for t in orders], *[bisector_sq(*t) for t in orders]):
        raise ValueError(OUT_OF_RANGE)
    out = {"median_a": median_length(a, b, c), "median_b": median_length(b, a, c), "median_c": median_length(c, a, b),
           "altitude_a": (2 * K) / a, "altitude_b": (2 * K) / b, "altitude_c": (2 * K) / c,
           "bisector_a": bisector_length(a, b, c), "bisector_b": bisector_length(b, a, c),
           "bisector_c": bisector_length(c, a, b)}
    return {k: normal_measure(v / m) for k, v in out.items()}

def check_triangle_cevians(i, o):
    top = max(abs(i["a"]), abs(i["b"]), abs(i["c"]))
    s = 1.0 if 1e-90 < top < 1e90 else unit_scale(top)
    a, b, c = i["a"] * s, i["b"] * s, i["c"] * s
    pairs = []
    bisectors = []
    for x, y, z, n in ((a, b, c, "a"), (b, a, c, "b"), (c, a, b, "c")):
        m = o["median_" + n] * s
        pairs.append(((y * y) * x / 2 + (z * z) * x / 2, x * (m * m + (x * x) / 4)))
        p, q = (x * z) / (y + z), (x * y) / (y + z)
        t = o["bisector_" + n] * s
        pairs.append(((y * y) * p + (z * z) * q, x * (t * t + p * q)))
        bisectors.append(t)
    def split(x, y):
        hi = x * y
        return hi, float(Fraction(x) * Fraction(y) - Fraction(hi))
    (h0, l0), (h1, l1), (h2, l2), (h3, l3) = split(a, b), split(a, a), split(b, b), split(c, c)
    S = math.fsum([2 * h0, 2 * l0, -h1, -l1, -h2, -l2, h3, l3])
    T = math.fsum([2 * h0, 2 * l0, h1, l1, h2, l2, -h3, -l3])
    K = (math.sqrt(max(S, 0.0)) * math.sqrt(max(T, 0.0))) / 4
    for (x, y, z), t in zip(((a, b, c), (b, a, c), (c, a, b)), bisectors):
        half_sine2 = (math.fsum([x, -y, z]) * math.fsum([x, y, -z])) / ((4 * y) * z)
        pairs.append(((t * (y + z)) * math.sqrt(max(half_sine2, 0.0)), 2 * K))
    pairs += [(a * (o["altitude_a"] * s), 2 * K), (b * (o["altitude_b"] * s), 2 * K), (c * (o["altitude_c"] * s), 2 * K)]
    if not all(math.isfinite(g) for g, _ in pairs):
        return 1.0
    return nanmax(*[rel_diff(g, w) for g, w in pairs])

def circle_measures(radius):
    r = require_positive(radius, "radius")
    return {"area": normal_measure((PI * r) * r), "circumference": (2 * PI) * r, "diameter": 2 * r}

def check_circle_measures(i, o):
    r = i["radius"]
    return max_rel_err(((o["area"], scaled_product(PI, r, r)), (o["circumference"], (2 * PI) * r),
                        (o["diameter"], 2 * r)))

def annulus_area(outer, inner):
    outer, inner = require_positive(outer, "outer radius"), require_positive(inner, "inner radius")
    if outer <= inner:
        raise ValueError("the inner radius must be smaller than the outer radius")
    return {"area": normal_measure((PI * (outer - inner)) * (outer + inner))}

def two_product_error(x):
    """fma(x, x, -x*x): the rounding error of the square, exactly."""
    return float(Fraction(x) * Fraction(x) - Fraction(x * x))

def check_annulus_area(i, o):
    m = unit_scale(max(abs(i["outer"]), abs(i["inner"])))
    R, r = i["outer"] * m, i["inner"] * m
    difference = (R * R - r * r) + (two_product_error(R) - two_product_error(r))
    return rel_err((o["area"] * m) * m, PI * difference)

def rectangle_measures(length, width):
    length, width = require_positive(length, "length"), require_positive(width, "width")
    return {"area": normal_measure(length * width), "perimeter": 2 * (length + width),
            "diagonal": math.hypot(length, width)}

def check_rectangle_measures(i, o):
    l2, w2, d2 = scaled_squares(i["length"], i["width"], o["diagonal"])
    return max_rel_err(((o["area"], i["width"] * i["length"]), (o["perimeter"], 2 * (i["length"] + i["width"])),
                        (d2, l2 + w2)))

def rhombus_measures(d1, d2):
    d1, d2 = require_positive(d1, "d1"), require_positive(d2, "d2")
    side = math.hypot(d1, d2) / 2
    return {"area": normal_measure(scaled_product(d1, d2, 0.5)), "side": side, "perimeter": 4 * side}

def check_rhombus_measures(i, o):
    d1s, d2s, twice2 = scaled_squares(i["d1"], i["d2"], 2 * o["side"])
    return max_rel_err(((o["area"], scaled_product(i["d1"], i["d2"], 0.5)), (twice2, d1s + d2s), (o["perimeter"], 4 * o["side"])))

def triangle_area_base_height(base, height):
    base, height = require_positive(base, "base"), require_positive(height, "height")
    return {"area": normal_measure(scaled_product(base, height, 0.5))}

def check_triangle_area_base_height(i, o):
    return rel_err(o["area"], scaled_product(i["base"], i["height"], 0.5))

def half_sum(a, b):
    return (a + b) / 2 if math.isfinite(a + b) else a / 2 + b / 2

def trapezoid_measures(a, b, height):
    a = require_positive(a, "a"); b = require_positive(b, "b"); height = require_positive(height, "height")
    mid = half_sum(a, b)
    return {"area": normal_measure(scaled_product(mid, height)), "midsegment": mid}

def check_trapezoid_measures(i, o):
    mid = half_sum(i["a"], i["b"])
    return max_rel_err(((o["area"], scaled_product(mid, i["height"])), (o["midsegment"], mid)))

def chord_residual(chord, r, angle):
    # The chord of the angle is the chord of the turn's rest: the smaller of the two.
    t = math.radians(360 - angle if angle > 180 else angle)
    q = chord / r
    if t < 0.01:
        return rel_err(q, t * (1 - (t * t) / 24 + ((t * t) * (t * t)) / 1920))
    return rel_err(q * q, 2 * (1 - math.cos(t)))

def half_angle_sine(angle, t):
    # Past a half turn from the half angle's supplement, exact in doubles there.
    return math.sin(t / 2) if angle <= 180 else math.sin(math.radians(180 - angle / 2))

def half_product(r, x):
    plain = ((r * r) * x) / 2
    if plain != 0 and math.isfinite(plain) and abs(plain) >= sys.float_info.min:
        return plain
    return scaled_product(r, r, x, 0.5)

def sector_measures(radius, angle):
    radius = require_positive(radius, "radius")
    angle = require_finite(angle, "angle")
    if not (0 < angle and angle <= 360):
        raise ValueError("the central angle must be between 0 and 360 degrees")
    t = math.radians(angle)
    return {"arc_length": radius * t, "sector_area": normal_measure(half_product(radius, t)),
            "chord": (2 * radius) * half_angle_sine(angle, t)}

def check_sector_measures(i, o):
    tc = math.radians(i["angle"])
    ar = o["arc_length"] * i["radius"]
    half = o["arc_length"] * (i["radius"] / 2) if math.isinf(ar) else ar / 2
    return nanmax(max_rel_diff(((o["arc_length"], i["radius"] * tc), (o["sector_area"], half))),
                  chord_residual(o["chord"], i["radius"], i["angle"]))

def isnormal(v):
    return v != 0 and math.isfinite(v) and abs(v) >= sys.float_info.min

def twelfth_of_r2t3(r, t):
    """r^2 t^3 / 12, the twelfth taken inside the product where r^2 t^3 alone overflows (the
    program's inf; here ldexp's OverflowError)."""
    try:
        return scaled_product(r, r, t, t, t) / 12
    except OverflowError:
        return scaled_product(r, r, t, t, t, 1.0 / 12)

def circular_segment(radius, angle):
    r = require_positive(radius, "radius")
    angle = require_finite(angle, "angle")
    if not (0 < angle and angle < 360):
        raise ValueError("the central angle must be between 0 and 360 degrees (exclusive)")
    t = math.radians(angle)
    if t < 0.1:
        x = t ** 3 / 6 - t ** 5 / 120 + t ** 7 / 5040 - t ** 9 / 362880 + t ** 11 / 39916800
    else:
        x = t - math.sin(t)
    s2 = math.sin(t / 4) ** 2
    area = normal_measure(half_product(r, x) if isnormal(x) or t >= 1e-50 else twelfth_of_r2t3(r, t))
    sq = math.sin(t / 4)
    height = (2 * r) * s2 if isnormal(s2) else scaled_product(2 * r, sq, sq)
    return {"area": area, "chord": (2 * r) * half_angle_sine(angle, t), "height": height, "arc_length": r * t}

def check_circular_segment(i, o):
    r, t = i["radius"], math.radians(i["angle"])
    m = unit_scale(abs(r))
    rm, t2 = r * m, t * t
    if t >= 0.1:
        area_residual = rel_diff((o["area"] * m) * m + ((rm * rm) * math.sin(t)) / 2, ((rm * rm) * t) / 2)
    else:
        series = 1 - t2 / 20 + (t2 * t2) / 840 - ((t2 * t2) * t2) / 60480
        area_residual = rel_err(o["area"], twelfth_of_r2t3(r, t) * series)
    h = o["height"] / r
    if t >= 0.01:
        height_residual = rel_err(h, 1 - math.cos(t / 2))
    elif h != 0 and abs(h) >= sys.float_info.min:
        height_residual = rel_err(h, (t2 / 8) * (1 - t2 / 48))
    else:
        height_residual = rel_err(o["height"], (scaled_product(r, t, t) / 8) * (1 - t2 / 48))
    return nanmax(area_residual, chord_residual(o["chord"], r, i["angle"]), height_residual, rel_diff(o["arc_length"], r * t))

# ---- polygons ---------------------------------------------------------------------------

def polygon_area(points):
    pts = parse_points(points, "points", 3, None)
    validate_polygon(pts, "points")
    s = area_of_decimals(pts)
    return {"area": normal_measure(abs(s)), "perimeter": perimeter_of_decimals(pts),
            "orientation": "counterclockwise" if 0 < s else "clockwise"}

def check_polygon_area(i, o):
    pts0 = parse_points(i["points"], "points", 3, None)
    n = len(pts0)
    fr = Frame(pts0, pts0[0])
    u = 2.0 ** -53
    tiny = math.ldexp(1.0, -1075)
    reading = lambda v, local: (u * abs(v) * fr.k0 + tiny * fr.k0) * fr.k1 + u * abs(local)
    traps, bound = [], 0.0
    for k in range(n):
        P, Q = pts0[k], pts0[(k + 1) % n]
        p, q = fr.local(P), fr.local(Q)
        dx, sy = q[0] - p[0], p[1] + q[1]
        traps.append(dx * sy)
        edx = reading(P[0], p[0]) + reading(Q[0], q[0]) + u * abs(dx)
        esy = reading(P[1], p[1]) + reading(Q[1], q[1]) + u * abs(sy)
        bound += abs(dx) * esy + abs(sy) * edx + edx * esy + u * abs(traps[-1]) + math.ldexp(1.0, -1070)
    tsum = math.fsum(traps)
    A = -tsum / 2
    ccw = 0 < A
    if bound * (1 + 2.0 ** -40) + u * abs(tsum) <= 1e-11 * abs(tsum):
        r_area = abs(fr.local_length(fr.local_length(o["area"])) - abs(A)) / abs(A)
    else:
        # In fractions: a polygon thin against its reach has an area below the frame's doubles.
        exact = twice_area_exact(pts0) / 2
        ccw = exact > 0
        r_area = float(abs(to_fraction(abs(o["area"])) - abs(exact)) / abs(exact))
    r_per = rel_err(o["perimeter"], perimeter_of_decimals(pts0[1:] + pts0[:1]))
    r_or = 0.0 if o["orientation"] == ("counterclockwise" if ccw else "clockwise") else 1.0
    return nanmax(r_area, r_per, r_or)

def check_polygon_is_convex(i, o):
    pts = parse_points(i["points"], "points", 3, None)

    def twice_area(poly):
        return abs(sum(to_fraction(poly[k][0]) * to_fraction(poly[(k + 1) % len(poly)][1])
                       - to_fraction(poly[(k + 1) % len(poly)][0]) * to_fraction(poly[k][1]) for k in range(len(poly))))

    want = "yes" if twice_area(pts) == twice_area(monotone_hull(pts)) else "no"
    return o["convex"] == want

def pick_lattice_points(points):
    pts = parse_points(points, "points", 3, None)
    if any([c != int(c) for p in pts for c in p]):
        raise ValueError("Pick's theorem needs integer (lattice) coordinates")
    lat = [(int(x), int(y)) for x, y in pts]
    validate_polygon(lat, "points")
    n = len(lat)
    A2 = abs(sum(lat[i][0] * lat[(i + 1) % n][1] - lat[(i + 1) % n][0] * lat[i][1] for i in range(n)))
    B = sum(math.gcd(abs(lat[(i + 1) % n][0] - lat[i][0]), abs(lat[(i + 1) % n][1] - lat[i][1])) for i in range(n))
    try:
        area = A2 / 2
    except OverflowError:
        raise ValueError(OUT_OF_RANGE)
    return {"area": area, "boundary_points": B, "interior_points": (A2 - B + 2) // 2}

def check_pick_lattice_points(i, o):
    pts = parse_points(i["points"], "points", 3, None)
    lat = [(int(x), int(y)) for x, y in pts]
    n = len(lat)
    twice_c = abs(sum((lat[(k + 1) % n][0] - lat[k][0]) * (lat[k][1] + lat[(k + 1) % n][1]) for k in range(n)))
    area_c = twice_c / 2
    # The lattice points of each half-open edge, the t in [0, g) with t*dx and t*dy both
    # multiples of g: there are exactly gcd(|dx|, |dy|) of them, counted without the loop.
    B_c = 0
    for k in range(n):
        dx, dy = lat[(k + 1) % n][0] - lat[k][0], lat[(k + 1) % n][1] - lat[k][1]
        B_c += math.gcd(abs(dx), abs(dy))
    # exactly: a far vertex's area and half its boundary cancel to a few points in doubles
    interior_c = float(Fraction(twice_c - B_c + 2, 2))
    return max_rel_diff(((o["area"], area_c), (o["boundary_points"], B_c), (o["interior_points"], interior_c)))

def edge_products(a, b, c):
    """(a - b) x (c - b) and (a - b) . (c - b) in doubles, the bounds on their distances from
    the same products of the decimals, and whether the doubles carry them."""
    u, least = 2.0 ** -53, 2.0 ** -1074
    px, py, qx, qy = a[0] - b[0], a[1] - b[1], c[0] - b[0], c[1] - b[1]
    t1, t2, d1, d2 = px * qy, py * qx, px * qx, py * qy
    cross, dot = t1 - t2, d1 + d2
    reach = lambda v, w, diff: u * (abs(v) + abs(w) + abs(diff)) + least
    epx, epy = reach(a[0], b[0], px), reach(a[1], b[1], py)
    eqx, eqy = reach(c[0], b[0], qx), reach(c[1], b[1], qy)
    product = lambda x, ex, y, ey: ex * abs(y) + abs(x) * ey + ex * ey
    T, S = abs(t1) + abs(t2), abs(d1) + abs(d2)
    cross_error = (product(px, epx, qy, eqy) + product(py, epy, qx, eqx) + u * (T + abs(cross))) * (1 + 2.0 ** -40) + 2.0 ** -1068
    dot_error = (product(px, epx, qx, eqx) + product(py, epy, qy, eqy) + u * (S + abs(dot))) * (1 + 2.0 ** -40) + 2.0 ** -1068
    usable = 2.0 ** -900 < T + S < 2.0 ** 1000 and math.isfinite(cross_error + dot_error)
    return cross, dot, cross_error, dot_error, usable

def exact_edge_products(a, b, c):
    A, B, C = [(to_fraction(p[0]), to_fraction(p[1])) for p in (a, b, c)]
    px, py, qx, qy = A[0] - B[0], A[1] - B[1], C[0] - B[0], C[1] - B[1]
    return px * qy - py * qx, px * qx + py * qy

def vertex_angle(a, b, c, turn):
    """The angle at b between the edges to a and c (degrees, 0 to 180) and the side of
    (a - b) x (c - b), of the decimals: in doubles where their bound proves the side and the
    angle shown to 1e-11, else exactly."""
    cr, dt, ec, ed, usable = edge_products(a, b, c)
    cross = abs(cr)
    size = cross + abs(dt)
    if usable and ec < cross:
        r = 1.4142135623730951 * (ec + ed) / size * (1 + 2.0 ** -40)
        deg = math.degrees(math.atan2(cross, dt))
        side = 1 if cr > 0 else -1
        shown = 360 - deg if turn * side > 0 else deg
        if r < 2.0 ** -20 and math.degrees(r * (1 + r)) + 2.0 ** -49 * (deg + shown) <= 1e-11 * shown:
            return deg, side
    C, D = exact_edge_products(a, b, c)
    if C == 0:
        return (180.0 if D < 0 else 0.0), 0
    side = 1 if C > 0 else -1
    if abs(C) <= abs(D):
        t = math.atan2(float(abs(C) / abs(D)), 1.0 if D > 0 else -1.0)
    else:
        t = math.atan2(1.0, float(D / abs(C)))
    return math.degrees(t), side

def polygon_interior_angles(points):
    pts = parse_points(points, "points", 3, None)
    validate_polygon(pts, "points")
    n = len(pts)
    area, rel = shoelace_area_bounded(pts)
    if rel < 0.5:
        s = -1 if math.copysign(1.0, area) < 0 else 1
    else:
        s = 1 if twice_area_exact(pts) > 0 else -1
    angles, reflex = [], 0
    for i in range(n):
        deg, side = vertex_angle(pts[i - 1], pts[i], pts[(i + 1) % n], s)
        is_reflex = s * side > 0
        angles.append(round12(normal_measure(360 - deg if is_reflex else deg)))
        reflex += 1 if is_reflex else 0
    return {"angles": angles, "angle_sum": float((n - 2) * 180), "reflex_vertices": reflex}

def vertex_angle_residual(phi, shown, a, b, c):
    if shown == 0:
        return 1.0
    t = math.radians(phi)
    cs, sn = math.cos(t), math.sin(t)
    unit = math.radians(shown)
    cr, dt, ec, ed, usable = edge_products(a, b, c)
    if usable:
        C, D = abs(cr), dt
        size = C + abs(D)
        slack = 2.0 ** -40 * size
        reach = ec * abs(cs) + ed * abs(sn)
        moved = (ec + ed) / size
        B = (reach / (size * unit) + moved) * (1 + 2.0 ** -40)
        along = C * sn + D * cs
        if B <= 1e-11 and along > slack + ec * abs(sn) + ed * abs(cs):
            return past_slack(abs(C * cs - D * sn), slack) / (size * unit)
    E = Fraction
    cross, D = exact_edge_products(a, b, c)
    C = abs(cross)
    if not (C * E(sn) + D * E(cs) > 0):
        return 1.0
    if C == 0:
        return 0.0 if phi == 0 or phi == 180 else 1.0
    return float(abs(C * E(cs) - D * E(sn)) / ((C + abs(D)) * E(unit)))

def check_polygon_interior_angles(i, o):
    pts = parse_points(i["points"], "points", 3, None)
    n = len(pts)
    if len(o["angles"]) != n:
        return 1.0
    residual = rel_diff(sum(o["angles"]), (n - 2) * 180.0) + rel_diff(o["angle_sum"], (n - 2) * 180.0)
    least = min(range(n), key=lambda k: pts[k])
    turn = lambda o_, a_, b_: (lambda v: (v > 0) - (v < 0))(xcross(o_, a_, b_))
    s = turn(pts[least - 1], pts[least], pts[(least + 1) % n])
    if s == 0:
        return 1.0
    reflex = 0
    for k in range(n):
        a, b, c = pts[k - 1], pts[k], pts[(k + 1) % n]
        is_reflex = s * turn(b, a, c) > 0
        reflex += 1 if is_reflex else 0
        phi = 360 - o["angles"][k] if is_reflex else o["angles"][k]
        if not (0 <= phi <= 180):
            return 1.0
        residual = nanmax(residual, vertex_angle_residual(phi, o["angles"][k], a, b, c))
    if o["reflex_vertices"] != reflex:
        return 1.0
    return residual

def exact_moments(pts):
    P = [(to_fraction(x), to_fraction(y)) for x, y in pts]
    n = len(P)
    m = [Fraction(0)] * 3
    for k in range(n):
        p, q = P[k], P[(k + 1) % n]
        c = p[0] * q[1] - q[0] * p[1]
        m[0] += c; m[1] += (p[0] + q[0]) * c; m[2] += (p[1] + q[1]) * c
    return m

def moments_keep_digits(pts):
    return shoelace_area_bounded(pts)[1] <= 1e-11

def polygon_centroid(points):
    pts = parse_points(points, "points", 3, None)
    validate_polygon(pts, "points")
    if not moments_keep_digits(pts):
        m = exact_moments(pts)
        return {"cx": float(m[1] / (3 * m[0])) + 0.0, "cy": float(m[2] / (3 * m[0])) + 0.0}
    n = len(pts)
    A = Sx = Sy = 0.0
    fr = Frame(pts, pts[0])
    t = [fr.local(p) for p in pts]
    for i in range(n):
        (x1, y1), (x2, y2) = t[i], t[(i + 1) % n]
        c = x1 * y2 - x2 * y1
        A += c; Sx += (x1 + x2) * c; Sy += (y1 + y2) * c
    cx, cy = fr.glob((Sx / (3 * A), Sy / (3 * A)))
    return {"cx": cx, "cy": cy}

def check_polygon_centroid(i, o):
    pts = parse_points(i["points"], "points", 3, None)
    G = (o["cx"], o["cy"])
    n = len(pts)
    fr = Frame(pts, G)
    t = [fr.local(p) for p in pts]
    R = max(max(abs(x), abs(y)) for x, y in t)
    exact, arithmetic = not moments_keep_digits(pts), 0.0
    if not exact:
        # With the rounding error bounds of the sums (a few ulps of each term's magnitude).
        a = mx = my = abs_a = abs_mx = abs_my = 0.0
        for k in range(n):
            (x1, y1), (x2, y2) = t[k], t[(k + 1) % n]
            c = (x1 * y2 - x2 * y1) / 2
            ac = (abs(x1 * y2) + abs(x2 * y1)) / 2
            a += c; mx += c * (x1 + x2) / 3; my += c * (y1 + y2) / 3
            abs_a += ac; abs_mx += ac * (abs(x1) + abs(x2)) / 3; abs_my += ac * (abs(y1) + abs(y2)) / 3
        gamma = (n + 8) * 2.0 ** -52
        err_a, err_m = gamma * abs_a, gamma * max(abs_mx, abs_my)
        exact = not (abs(a) > 1e-12 * (R * R)) or not (abs(a) > 2 * err_a)
        if not exact:
            shift = nanmax(abs(mx), abs(my)) / abs(a)
            arithmetic = (err_m + shift * err_a) / (abs(a) - err_a)
            exact = not (arithmetic <= 1e-12 * R)
    if exact:
        m = exact_moments(pts)
        dx = float(m[1] / (3 * m[0]) - to_fraction(G[0]))
        dy = float(m[2] / (3 * m[0]) - to_fraction(G[1]))
        shift = fr.local_length(max(abs(dx), abs(dy)))
        arithmetic = 0.0
    return past_slack(shift, fr.local_length(point_rounding(G)) + arithmetic) / R

def whole_n(n):
    if type(n) is float:
        m = int(n)
        if not n == m:
            raise ValueError("n must be a whole number")
        n = m
    return n

def regular_polygon_measures(n, side):
    n = whole_n(n)
    if n < 3 or 200 < n:
        raise ValueError("a regular polygon has between 3 and 200 sides here")
    s = require_positive(side, "side")
    a, R = s / (2 * math.tan(PI / n)), s / (2 * math.sin(PI / n))
    twice = (n * s) * a  # the half inside the product where n s a alone overflows
    return {"area": normal_measure(scaled_product(n, s, a, 0.5) if math.isinf(twice) else twice / 2),
            "perimeter": n * s, "apothem": a, "circumradius": R}

def check_regular_polygon_measures(i, o):
    n, side = i["n"], i["side"]
    m = unit_scale(max(abs(side), abs(o["circumradius"])))
    am, hm, rm = o["apothem"] * m, (side / 2) * m, o["circumradius"] * m
    return max_rel_err(((am * am + hm * hm, rm * rm),
                        ((o["area"] * m) * m, ((o["perimeter"] * m) * am) / 2),
                        (o["perimeter"], n * side),
                        ((o["circumradius"] * math.sin(PI / n)) * 2, side)))

def regular_polygon_angles(n):
    n = whole_n(n)
    if n < 3 or 1000 < n:
        raise ValueError("a polygon has between 3 and 1000 sides here")
    return {"interior_angle": ((n - 2) * 180) / n, "exterior_angle": 360 / n,
            "interior_sum": float((n - 2) * 180), "diagonals": (n * (n - 3)) // 2}

def check_regular_polygon_angles(i, o):
    m = int(i["n"])
    return max_rel_diff(((o["interior_angle"] + o["exterior_angle"], 180.0), (o["exterior_angle"] * i["n"], 360.0),
                         (o["interior_sum"], o["interior_angle"] * i["n"]), (o["diagonals"], math.comb(m, 2) - m)))

# ---- the protocol -----------------------------------------------------------------------

PLANE_FIGURES = ["triangle_area_base_height", "annulus_area", "circle_measures", "sector_measures",
                 "circular_segment", "triangle_classify", "triangle_cevians", "rectangle_measures",
                 "rhombus_measures", "trapezoid_measures"]
POLYGONS = ["polygon_centroid", "polygon_interior_angles", "polygon_is_convex", "pick_lattice_points",
            "regular_polygon_angles", "polygon_area", "regular_polygon_measures"]

PARAMS = {
    "triangle_area_base_height": ["base", "height"], "annulus_area": ["outer", "inner"],
    "circle_measures": ["radius"], "sector_measures": ["radius", "angle"],
    "circular_segment": ["radius", "angle"], "triangle_classify": ["a", "b", "c"],
    "triangle_cevians": ["a", "b", "c"], "rectangle_measures": ["length", "width"],
    "rhombus_measures": ["d1", "d2"], "trapezoid_measures": ["a", "b", "height"],
    "polygon_centroid": ["points"], "polygon_interior_angles": ["points"], "polygon_is_convex": ["points"],
    "pick_lattice_points": ["points"], "regular_polygon_angles": ["n"], "polygon_area": ["points"],
    "regular_polygon_measures": ["n", "side"],
}

def run(pid, inputs):
    """(outcome, payload, residual) of the procedure on the inputs, as `run` binds it."""
    return run_bound(globals(), PARAMS, pid, inputs)
