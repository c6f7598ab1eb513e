# Generates computational_cases.txt: the expected answers of the computational geometry
# procedures, computed by a plain-Python rendering of each procedure and its check (the
# reference), run once with CPython 3.12:
#   PYENV_VERSION=3.12.1 python3 gen_computational_cases.py > computational_cases.txt
#
# One case per line, fields separated by " | " (the layout of coordinate_cases.txt):
#   id | inputs (JSON object) | outcome | payload | residual
# outcome is OUTPUTS (payload: the rounded outputs as a JSON object, residual: repr of the
# check's residual), REFUSED (payload: the refusal text) or FAILED (an internal failure).
#
# Where the plain rendering would show a wrong answer, the reference carries the program's
# own answer instead:
# - squared distances in the checks are taken on coordinates scaled by a power of two when
#   their squares would leave the double range, so huge or tiny point sets are measured right
#   (in the ordinary range the scale is 1 and nothing changes);
# - the point-to-segment projection is taken on differences scaled the same way, so a far
#   point no longer turns the parameter into NaN and the nearer endpoint into the answer;
# - the check of an overlap accepts directions that are parallel in their written decimals
#   when the float determinant lies within its rounding bound;
# - nearest_neighbor and point_segment_distance match reported coordinates with round12.
import itertools, json, math, random, sys
from fractions import Fraction

EPS = sys.float_info.epsilon

# ---- framework helpers ----

from gen_common import (area_of_decimals, exact_point, perimeter_of_decimals, sqrt_nearest, twice_area_exact, Frame, max_rel_err, normal_measure, rel_err, relative_area_signed, unit_scale, cross2, max_rel_diff, past_slack, point_rounding, monotone_hull, on_segment, parse_points, path_length,
                        polygon_area_signed, polygon_is_convex, print_case_table, rel_diff, require_finite,
                        residual_of, round12, run_procedure, segments_intersect, to_fraction, validate_polygon,
                        xcross)

# ---- scaling of squared distances ----

def pow2_scale(m):
    """1.0 while squares of magnitudes up to m stay well inside the double range, else the
    power of two at or below m (m > 0)."""
    if m == 0 or not math.isfinite(m) or (2.0 ** -480 <= m <= 2.0 ** 480):
        return 1.0
    return math.ldexp(1.0, math.frexp(m)[1] - 1)

def extent(pts):
    xs = [p[0] for p in pts]; ys = [p[1] for p in pts]
    return max(max(xs) - min(xs), max(ys) - min(ys))

def sq(p, q, s):
    # Products, not **: a pair far beyond the scale of the one that matters squares to inf
    # instead of failing the whole check.
    dx, dy = (p[0] - q[0]) / s, (p[1] - q[1]) / s
    return dx * dx + dy * dy

# ---- procedures ----

def convex_hull(points):
    pts = parse_points(points, "points", 3, 5000)
    hull = monotone_hull(pts)
    if len(hull) < 3:
        raise ValueError("all points are collinear (or fewer than 3 distinct): the hull has no area")
    return {"hull": [[x, y] for x, y in hull], "n_vertices": len(hull),
            "area": normal_measure(abs(area_of_decimals(hull))), "perimeter": perimeter_of_decimals(hull)}

def check_convex_hull(i, o):
    pts = parse_points(i["points"], "points", 3, 5000)
    H = [tuple(v) for v in o["hull"]]
    S = list(dict.fromkeys(pts))
    if len(H) != o["n_vertices"] or len(H) < 3 or any(v not in S for v in H) or H[0] != min(H):
        return False
    n = len(H)
    if any(xcross(H[k], H[(k + 1) % n], H[(k + 2) % n]) <= 0 for k in range(n)):
        return False
    for q in S:
        if any(xcross(H[k], H[(k + 1) % n], q) < 0 for k in range(n)):
            return False
    T = H[1:] + H[:1]
    return max_rel_err([(o["area"], abs(area_of_decimals(T))), (o["perimeter"], perimeter_of_decimals(T))])

def farthest_pair(points):
    pts = parse_points(points, "points", 2, 5000)
    cand = monotone_hull(pts)
    ds = [math.dist(p, q) for p, q in itertools.combinations(cand, 2)]
    return {"distance": max(ds) if ds else 0.0}

def check_farthest_pair(i, o):
    pts = parse_points(i["points"], "points", 2, 5000)
    s = pow2_scale(extent(pts))
    want = math.sqrt(max(sq(p, q, s) for p, q in itertools.combinations(pts, 2))) * s
    return abs(o["distance"] - want) / max(want, 1e-300)

def closest_pair(points):
    pts = sorted(parse_points(points, "points", 2, 2000))
    best = math.inf
    n = len(pts)
    for a in range(n):
        xi, yi = pts[a]
        for b in range(a + 1, n):
            gap = pts[b][0] - xi
            if best <= gap:
                break
            d = math.hypot(gap, pts[b][1] - yi)
            if d < best:
                best = d
    return {"distance": best}

def check_closest_pair(i, o):
    pts = parse_points(i["points"], "points", 2, 2000)
    pairs = list(itertools.combinations(pts, 2))
    nz = [max(abs(p[0] - q[0]), abs(p[1] - q[1])) for p, q in pairs]
    nz = [v for v in nz if v != 0]
    s = pow2_scale(min(nz)) if nz else 1.0
    m = min(sq(p, q, s) for p, q in pairs)
    if m == 0:
        return 0.0 if o["distance"] == 0 else 1.0
    r = math.sqrt(m) * s
    return abs(o["distance"] - r) / max(r, 1e-300)

def distance_keys(pts, q):
    # Squared distances where all are normal doubles (or 0 for q itself), else hypot of the
    # halved differences; and which of the two.
    keys = []
    for p in pts:
        dx, dy = p[0] - q[0], p[1] - q[1]
        try:
            s = dx ** 2 + dy ** 2
        except OverflowError:
            s = math.inf
        if (dx or dy) and not (sys.float_info.min <= s < math.inf):
            break
        keys.append(s)
    else:
        return keys, True
    return [math.hypot(p[0] / 2 - q[0] / 2, p[1] / 2 - q[1] / 2) for p in pts], False

def nearest(keys, pts, q):
    # the least key; keys within 1e-12 of it decided by the exact squared distances of the
    # written decimals, the first of equals, and the distance then theirs (index, distance or None)
    best = min(range(len(pts)), key=lambda k: (keys[k], k))
    limit = keys[best] * (1 + 1e-12)
    near = [k for k in range(len(pts)) if keys[k] <= limit]
    if len(near) == 1:
        return best, None
    exact = lambda k: (to_fraction(pts[k][0]) - to_fraction(q[0])) ** 2 + (to_fraction(pts[k][1]) - to_fraction(q[1])) ** 2
    best = min(near, key=lambda k: (exact(k), k))
    return best, sqrt_nearest(exact(best))

def nearest_index(keys, pts, q):
    return nearest(keys, pts, q)[0]

def nearest_neighbor(px, py, points):
    px = require_finite(px, "px"); py = require_finite(py, "py")
    q = (px, py)
    pts = parse_points(points, "points", 1, 100000)
    keys, _ = distance_keys(pts, q)
    i, d = nearest(keys, pts, q)
    return {"index": i + 1, "distance": math.dist(q, pts[i]) if d is None else d, "nx": pts[i][0], "ny": pts[i][1]}

def check_nearest_neighbor(i, o):
    q = (i["px"], i["py"])
    pts = parse_points(i["points"], "points", 1, 100000)
    k = o["index"] - 1
    if not (0 <= k and k < len(pts)):
        return 1.0
    if o["nx"] != round12(pts[k][0]) or o["ny"] != round12(pts[k][1]):
        return 1.0
    keys, squares = distance_keys(pts, q)
    first, written = nearest(keys, pts, q)
    if first != k:
        return 1.0
    want = written if written is not None else math.sqrt(keys[k]) if squares else 2 * keys[k]
    if want == 0:
        return 0.0 if o["distance"] == 0 else 1.0
    return abs(o["distance"] - want) / want

def point_in_polygon(px, py, points):
    pts = parse_points(points, "points", 3, None)
    validate_polygon(pts, "points")
    P = (require_finite(px, "px"), require_finite(py, "py"))
    n = len(pts)
    for k in range(n):
        if on_segment(P, pts[k], pts[(k + 1) % n]):
            return {"location": "boundary"}
    x, y = to_fraction(P[0]), to_fraction(P[1])
    inside = False
    for k in range(n):
        x1, y1 = map(to_fraction, pts[k]); x2, y2 = map(to_fraction, pts[(k + 1) % n])
        if (y1 > y) != (y2 > y):
            xc = x1 + (y - y1) * (x2 - x1) / (y2 - y1)
            if x < xc:
                inside = not inside
    return {"location": "inside" if inside else "outside"}

def check_point_in_polygon(i, o):
    pts = parse_points(i["points"], "points", 3, None)
    x, y = to_fraction(i["px"]), to_fraction(i["py"])
    n = len(pts)
    if any([on_segment((i["px"], i["py"]), pts[k], pts[(k + 1) % n]) for k in range(n)]):
        return o["location"] == "boundary"
    wn = 0
    for k in range(n):
        ux, uy = to_fraction(pts[k][0]) - x, to_fraction(pts[k][1]) - y
        vx, vy = to_fraction(pts[(k + 1) % n][0]) - x, to_fraction(pts[(k + 1) % n][1]) - y
        c = ux * vy - vx * uy
        if uy <= 0 and vy > 0 and c > 0:
            wn += 1
        elif vy <= 0 and uy > 0 and c < 0:
            wn -= 1
    return o["location"] == ("inside" if wn != 0 else "outside")

def shown_rounding(v):
    a = abs(v)
    if not a > 0 or not math.isfinite(a):
        return 0.0
    return 0.5 * 10.0 ** (math.floor(math.log10(a)) - 11) + a * 2.0 ** -52 + 2.0 ** -1074

def fdiv(a, b):
    """a / b as the doubles divide (a NaN or an infinity where Python's float division raises)."""
    if b != 0:
        return a / b
    return math.nan if a == 0 or math.isnan(a) else math.copysign(math.inf, a) * math.copysign(1.0, b)

def segment_dist2_exact(p, a, b):
    """The squared distance from p to the closed segment ab on the decimals: the least of the
    ends' and, where the foot falls inside, the line's."""
    dx, dy, wx, wy = b[0] - a[0], b[1] - a[1], p[0] - a[0], p[1] - a[1]
    along, dd = wx * dx + wy * dy, dx * dx + dy * dy
    least = min(wx * wx + wy * wy, (p[0] - b[0]) ** 2 + (p[1] - b[1]) ** 2)
    if 0 < along < dd:
        least = min(least, (dx * wy - dy * wx) ** 2 / dd)
    return least

def point_segment_distance(px, py, x1, y1, x2, y2):
    P = (require_finite(px, "px"), require_finite(py, "py"))
    A = (require_finite(x1, "x1"), require_finite(y1, "y1"))
    B = (require_finite(x2, "x2"), require_finite(y2, "y2"))
    if A == B:
        raise ValueError("the segment's endpoints coincide")
    # parameter, foot and distance exactly on the decimals, each rounded once
    p, a, b = exact_point(P), exact_point(A), exact_point(B)
    dx, dy, wx, wy = b[0] - a[0], b[1] - a[1], p[0] - a[0], p[1] - a[1]
    along, dd = wx * dx + wy * dy, dx * dx + dy * dy
    if along <= 0:
        Q, d2 = A, wx * wx + wy * wy
    elif along >= dd:
        Q, d2 = B, (p[0] - b[0]) ** 2 + (p[1] - b[1]) ** 2
    else:
        t = along / dd
        Q, d2 = (float(a[0] + t * dx), float(a[1] + t * dy)), (dx * wy - dy * wx) ** 2 / dd
    d = sqrt_nearest(d2)
    if math.isinf(d):
        raise OverflowError("too large")
    if d2 != 0:
        d = normal_measure(d)
    return {"distance": d, "qx": Q[0] + 0.0, "qy": Q[1] + 0.0}

def check_point_segment_distance(i, o):
    P, A, B = (i["px"], i["py"]), (i["x1"], i["y1"]), (i["x2"], i["y2"])
    Q = (o["qx"], o["qy"])
    p, a, b = exact_point(P), exact_point(A), exact_point(B)
    exact = sqrt_nearest(segment_dist2_exact(p, a, b))
    if math.isinf(exact):
        return 1.0
    r = rel_err(o["distance"], exact)
    # Products of coordinate differences on a power-of-two scale of the data (1 in the
    # ordinary range, where nothing changes); the lengths stay unscaled.
    s = pow2_scale(extent([P, A, B, Q]))
    L = math.dist(A, B)
    scale = max(1.0, L, math.dist(P, A))
    ls = (L / s) * (scale / s)
    # Q's 12 shown digits and the inputs' last place admitted, and no more
    slack = max(shown_rounding(Q[0]), shown_rounding(Q[1])) + max(point_rounding(P), point_rounding(A), point_rounding(B))
    ls_slack = slack / s * (L / s)
    cr = ((B[0] - A[0]) / s) * ((Q[1] - A[1]) / s) - ((B[1] - A[1]) / s) * ((Q[0] - A[0]) / s)
    r = max(r, fdiv(past_slack(abs(cr), ls_slack), ls) + past_slack(math.dist(A, Q) + math.dist(Q, B) - L, 2 * slack) / scale)
    at_a = Q == A or Q == (round12(A[0]), round12(A[1]))
    at_b = Q == B or Q == (round12(B[0]), round12(B[1]))
    if not (at_a or at_b):
        dot = ((P[0] - Q[0]) / s) * ((B[0] - A[0]) / s) + ((P[1] - Q[1]) / s) * ((B[1] - A[1]) / s)
        return max(r, fdiv(past_slack(abs(dot), ls_slack), ls))
    e0, e1 = (a, b) if at_a else (b, a)
    ex, ey = e1[0] - e0[0], e1[1] - e0[1]
    along = (p[0] - e0[0]) * ex + (p[1] - e0[1]) * ey
    room = Fraction(slack)
    if along > 0 and along * along > room * room * (ex * ex + ey * ey):
        return 1.0
    return r

def segment_intersection(points):
    A, B, C, D = parse_points(points, "points", 4, 4)
    if A == B or C == D:
        raise ValueError("a segment has two equal endpoints")
    none = {"status": "none", "x": None, "y": None}
    if not segments_intersect(A, B, C, D):
        return none
    xA, yA, xB, yB, xC, yC, xD, yD = [to_fraction(v) for v in (*A, *B, *C, *D)]
    rx, ry, sx, sy = xB - xA, yB - yA, xD - xC, yD - yC
    den = rx * sy - ry * sx
    if den != 0:
        t = ((xC - xA) * sy - (yC - yA) * sx) / den
        return {"status": "point", "x": float(xA + t * rx) + 0.0, "y": float(yA + t * ry) + 0.0}
    rr = rx * rx + ry * ry
    t0 = ((xC - xA) * rx + (yC - yA) * ry) / rr
    t1 = ((xD - xA) * rx + (yD - yA) * ry) / rr
    lo = max(Fraction(0), min(t0, t1)); hi = min(Fraction(1), max(t0, t1))
    if lo == hi:
        return {"status": "point", "x": float(xA + lo * rx) + 0.0, "y": float(yA + lo * ry) + 0.0}
    return {"status": "overlap", "x": None, "y": None}

def check_segment_intersection(i, o):
    A, B, C, D = parse_points(i["points"], "points", 4, 4)
    if o["status"] == "point":
        # The point's distance from each segment exactly on the decimals, relative to the longer
        # segment, less the point's own rounding.
        a, b, c, d = [exact_point(q) for q in (A, B, C, D)]
        # a point among the subnormals has no rounding admitted: the digits shown must be right
        extent = max(abs(o["x"]), abs(o["y"]))
        few_bits = extent != 0 and extent < sys.float_info.min
        q = (to_fraction(o["x"]), to_fraction(o["y"]))
        length2 = lambda u, v: (v[0] - u[0]) ** 2 + (v[1] - u[1]) ** 2
        m2 = max(length2(a, b), length2(c, d))
        slack = Fraction(0.0 if few_bits else point_rounding((o["x"], o["y"])))
        gap2 = max(segment_dist2_exact(q, a, b), segment_dist2_exact(q, c, d))
        off_segments = 0.0 if gap2 <= slack * slack else sqrt_nearest(gap2 / m2) - sqrt_nearest(slack * slack / m2)
        # the point is also the crossing, by the parameter along CD, within its rounding and
        # 1e-9 of its own size
        rx, ry, sx, sy = b[0] - a[0], b[1] - a[1], d[0] - c[0], d[1] - c[1]
        den = rx * sy - ry * sx
        if den != 0:
            u = ((c[0] - a[0]) * ry - (c[1] - a[1]) * rx) / den
            X = (c[0] + u * sx, c[1] + u * sy)
        else:
            X = (a if segment_dist2_exact(a, c, d) == 0 else b if segment_dist2_exact(b, c, d) == 0
                 else c if segment_dist2_exact(c, a, b) == 0 else d)
        off, size = max(abs(q[0] - X[0]), abs(q[1] - X[1])), max(abs(X[0]), abs(X[1]))
        off_crossing = 0.0
        if off > slack:
            off_crossing = 1.0 if size == 0 else float((off - slack) / size)
        return max(off_segments, off_crossing)
    # "overlap" and "none" exactly on the decimals, by the crossing's parameters
    a, b, c, d = [exact_point(q) for q in (A, B, C, D)]
    rx, ry, sx, sy = b[0] - a[0], b[1] - a[1], d[0] - c[0], d[1] - c[1]
    cx, cy = c[0] - a[0], c[1] - a[1]
    den = rx * sy - ry * sx
    collinear = den == 0 and cx * ry - cy * rx == 0
    rr, t0, t1 = rx * rx + ry * ry, cx * rx + cy * ry, (d[0] - a[0]) * rx + (d[1] - a[1]) * ry
    lo, hi = max(Fraction(0), min(t0, t1)), min(rr, max(t0, t1))
    if o["status"] == "overlap":
        return collinear and lo < hi
    if den == 0:
        return not collinear or hi < lo
    t, u = cx * sy - cy * sx, cx * ry - cy * rx
    within = lambda n: (0 <= n <= den) if den > 0 else (den <= n <= 0)
    return not (within(t) and within(u))

def require_convex(pts, name):
    validate_polygon(pts, name)
    flat = [c for p in pts for c in p]
    if polygon_is_convex(flat)["convex"] != "yes":
        raise ValueError(f"{name}: the polygon is not convex")
    fr = Frame(pts, pts[0])
    area = polygon_area_signed([fr.local(p) for p in pts])
    # vertices hundreds of decades apart lose the sign about a far first vertex: exactly there
    ccw = 0 < area if abs(area) >= 2.0 ** -900 else twice_area_exact(pts) > 0
    return pts if ccw else pts[::-1]

def clip_edge_point(s, e, a, b):
    d1, d2 = cross2(a, b, s), cross2(a, b, e)
    t = d1 / (d1 - d2)
    return (s[0] + t * (e[0] - s[0]), s[1] + t * (e[1] - s[1]))

def clip_convex(subject, clip):
    out = subject
    n = len(clip)
    for k in range(n):
        a, b = clip[k], clip[(k + 1) % n]
        inp, out = out, []
        if not inp:
            break
        for j in range(len(inp)):
            s, e = inp[j - 1], inp[j]
            s_in, e_in = 0 <= cross2(a, b, s), 0 <= cross2(a, b, e)
            if e_in:
                if not s_in:
                    out.append(clip_edge_point(s, e, a, b))
                out.append(e)
            elif s_in:
                out.append(clip_edge_point(s, e, a, b))
    return out

def in_one_frame(P, Q):
    fr = Frame(P + Q, P[0])
    return fr, [fr.local(p) for p in P], [fr.local(q) for q in Q]

def chains_of(ccw):
    n = len(ccw)
    L = min(range(n), key=lambda i: (ccw[i][0], ccw[i][1]))
    R = max(range(n), key=lambda i: (ccw[i][0], ccw[i][1]))
    lower, upper, i = [], [], L
    while True:
        lower.append(ccw[i])
        if i == R:
            break
        i = (i + 1) % n
    i = L
    while True:
        upper.append(ccw[i])
        if i == R:
            break
        i = (i - 1) % n
    mono = lambda c: all(c[k][0] >= c[k - 1][0] for k in range(1, len(c)))
    return (lower, upper) if mono(lower) and mono(upper) else None

def chain_at(chain, k, x):
    p, q = chain[k], chain[k + 1]
    if x == p[0]:
        return p[1]
    if x == q[0]:
        return q[1]
    return p[1] + (x - p[0]) / (q[0] - p[0]) * (q[1] - p[1])

def slab_overlap(u1, u2, l1, l2):
    taus = [0.0]
    for a, b in ((u1, u2), (l1, l2)):
        h0, h1 = a[0] - b[0], a[1] - b[1]
        if (h0 > 0 and h1 < 0) or (h0 < 0 and h1 > 0):
            taus.append(h0 / (h0 - h1))
    taus = [0.0] + sorted(taus[1:]) + [1.0]
    at = lambda f, t: f[0] + t * (f[1] - f[0])
    g = lambda t: min(at(u1, t), at(u2, t)) - max(at(l1, t), at(l2, t))
    total, g0 = 0.0, g(0.0)
    for k in range(len(taus) - 1):
        g1, width = g(taus[k + 1]), taus[k + 1] - taus[k]
        if g0 >= 0 and g1 >= 0:
            total += (g0 + g1) / 2 * width
        elif g0 > 0 or g1 > 0:
            pos, neg = max(g0, g1), min(g0, g1)
            total += pos * (pos / (pos - neg)) / 2 * width
        g0 = g1
    return total

def slab_overlap_area(fr, LP, LQ, P, Q, across):
    """The overlap by vertical slabs (horizontal with across), where its bound proves it right
    to 1e-11 of itself for the decimals; else None."""
    turned = (lambda L: [(y, x) for x, y in reversed(L)]) if across else (lambda L: L)
    cp, cq = chains_of(turned(LP)), chains_of(turned(LQ))
    if cp is None or cq is None:
        return None
    Y = max(max(abs(x), abs(y)) for x, y in LP + LQ)
    d = max(max(fr.reading(w[0], l[0]), fr.reading(w[1], l[1])) for w, l in zip(P + Q, LP + LQ))
    chains = [cp[0], cp[1], cq[0], cq[1]]
    ks = [0, 0, 0, 0]
    start, end = max(cp[0][0][0], cq[0][0][0]), min(cp[0][-1][0], cq[0][-1][0])
    terms, a = [], start
    while a < end:
        ok = True
        for c in range(4):
            while ks[c] + 1 < len(chains[c]) and chains[c][ks[c] + 1][0] <= a:
                ks[c] += 1
            ok = ok and ks[c] + 1 < len(chains[c])
        if not ok:
            break
        b = min(chains[c][ks[c] + 1][0] for c in range(4))
        v = [(chain_at(chains[c], ks[c], a), chain_at(chains[c], ks[c], b)) for c in range(4)]
        terms.append(slab_overlap(v[1], v[3], v[0], v[2]) * (b - a))
        a = b
    A = math.fsum(terms)
    u = 2.0 ** -53
    bound = ((256 * u * Y * max(end - start, 0.0) + 48 * d * Y + 9 * d * d * (len(P) + len(Q)) + 2 * u * A) * (1 + 2.0 ** -40)
             + 64 * sys.float_info.min * (len(terms) + 1))
    if not (math.isfinite(A) and A > 0 and bound <= 1e-11 * A):
        return None
    return A

def overlap_of(P, Q):
    """(inner, apart): the polygon inside or on the other, or None; and whether an edge's line
    has the whole other polygon on or beyond it (exact orientation of the written values)."""
    def sides(edges, of):
        n = len(edges)
        signs = [[(xcross(edges[i], edges[(i + 1) % n], v) > 0) - (xcross(edges[i], edges[(i + 1) % n], v) < 0)
                  for v in of] for i in range(n)]
        return all(min(s) >= 0 for s in signs), any(max(s) <= 0 for s in signs)
    q_inside, apart_p = sides(P, Q)
    p_inside, apart_q = sides(Q, P)
    return (Q if q_inside else P if p_inside else None), (apart_p or apart_q)

def exact_overlap_area(subject, clip):
    """Sutherland-Hodgman with exact sides on the decimals; each made vertex the meeting point of
    two edges' lines through written vertices. The area rounded once."""
    X = lambda p: (to_fraction(p[0]), to_fraction(p[1]))
    ns, nc = len(subject), len(clip)
    lines = [(X(subject[i]), X(subject[(i + 1) % ns])) for i in range(ns)]
    lines += [(X(clip[i]), X(clip[(i + 1) % nc])) for i in range(nc)]

    def meet(k, l):
        (a, b), (c, d) = lines[k], lines[l]
        rx, ry, sx, sy = b[0] - a[0], b[1] - a[1], d[0] - c[0], d[1] - c[1]
        t = ((c[0] - a[0]) * sy - (c[1] - a[1]) * sx) / (rx * sy - ry * sx)
        return (a[0] + t * rx, a[1] + t * ry)
    out = [(lines[i][0], (i + ns - 1) % ns) for i in range(ns)]
    for i in range(nc):
        if not out:
            break
        L = ns + i
        a, b = lines[L]
        inside = lambda v: (b[0] - a[0]) * (v[1] - a[1]) - (b[1] - a[1]) * (v[0] - a[0]) >= 0
        inp, out = out, []
        for j in range(len(inp)):
            s, e = inp[j - 1], inp[j]
            s_in, e_in = inside(s[0]), inside(e[0])
            if e_in:
                if not s_in:
                    out.append((meet(e[1], L), L))
                out.append(e)
            elif s_in:
                out.append((meet(e[1], L), e[1]))
    if len(out) < 3:
        return Fraction(0)
    twice = sum(out[k][0][0] * out[(k + 1) % len(out)][0][1] - out[(k + 1) % len(out)][0][0] * out[k][0][1]
                for k in range(len(out)))
    return abs(twice) / 2

def clip_keeps_digits(local_area, vertices, reading):
    return (64 * 2.0 ** -53 + 8 * reading) * vertices <= 1e-11 * local_area

def frame_reading(fr, P, Q):
    m = max(max(max(abs(x), abs(y)) for x, y in P), max(max(abs(x), abs(y)) for x, y in Q))
    return 2.0 ** -53 * m * fr.k0 * fr.k1

def convex_polygon_intersection(p, q):
    P = require_convex(parse_points(p, "p", 3, None), "p")
    Q = require_convex(parse_points(q, "q", 3, None), "q")
    fr, LP, LQ = in_one_frame(P, Q)
    slabs = slab_overlap_area(fr, LP, LQ, P, Q, False)
    if slabs is not None:
        return {"area": normal_measure(fr.length(fr.length(slabs)))}
    inner, apart = overlap_of(P, Q)
    if apart:
        return {"area": 0.0}
    if inner is not None:
        return {"area": normal_measure(abs(area_of_decimals(inner)))}
    C = clip_convex(LQ, LP)
    a = abs(polygon_area_signed(C)) if 3 <= len(C) else 0.0
    if not clip_keeps_digits(a, len(P) + len(Q) + len(C), frame_reading(fr, P, Q)):
        exact = exact_overlap_area(Q, P)
        return {"area": normal_measure(float(exact)) if exact else 0.0}
    return {"area": normal_measure(fr.length(fr.length(a)))}

def check_convex_polygon_intersection(i, o):
    P = require_convex(parse_points(i["p"], "p", 3, None), "p")
    Q = require_convex(parse_points(i["q"], "q", 3, None), "q")
    fr, LP, LQ = in_one_frame(P, Q)
    slabs = slab_overlap_area(fr, LP, LQ, P, Q, True)
    if slabs is not None:
        return rel_err(fr.local_length(fr.local_length(o["area"])), slabs)
    inner, apart = overlap_of(P, Q)
    if apart:
        return 0.0 if o["area"] == 0 else 1.0
    if inner is not None:
        return rel_err(o["area"], abs(area_of_decimals(inner[-1:] + inner[:-1])))
    C = clip_convex(LP, LQ)
    a = abs(polygon_area_signed(C)) if 3 <= len(C) else 0.0
    if not clip_keeps_digits(a, len(P) + len(Q) + len(C), frame_reading(fr, P, Q)):
        return rel_err(o["area"], float(exact_overlap_area(P, Q)))
    return rel_err(fr.local_length(fr.local_length(o["area"])), a)

def directed_distance(P, Q):
    return max(min(math.dist(p, q) for q in Q) for p in P)

def hausdorff_distance(a, b):
    A = parse_points(a, "a", 1, 1000); B = parse_points(b, "b", 1, 1000)
    return {"distance": max(directed_distance(A, B), directed_distance(B, A)),
            "from_a": directed_distance(A, B), "from_b": directed_distance(B, A)}

def check_hausdorff_distance(i, o):
    A = parse_points(i["a"], "a", 1, 1000); B = parse_points(i["b"], "b", 1, 1000)
    s = pow2_scale(extent(A + B))
    def directed(P, Q):
        # squares on scale s where a point's least is a normal double, else measured directly
        out = []
        for p in P:
            least = min(sq(p, q, s) for q in Q)
            out.append(math.sqrt(least) * s if least >= 2.0 ** -900 else min(math.dist(p, q) for q in Q))
        return max(out)
    fa, fb = directed(A, B), directed(B, A)
    return max_rel_err([(o["from_a"], fa), (o["from_b"], fb), (o["distance"], max(fa, fb))])

# Where the doubles' rectangles do not settle the least one to 1e-11 (a flat hull, or a small one
# far from the origin), the program takes the least rectangle of the decimals instead; every
# hull of these tables is settled by the doubles, so the plain rendering stands for both.
def min_area_rectangle(points):
    pts = parse_points(points, "points", 3, 5000)
    hull = monotone_hull(pts)
    if len(hull) < 3:
        raise ValueError("the points are collinear: the enclosing rectangle has no area")
    best = None
    n = len(hull)
    for k in range(n):
        P, Q = hull[k], hull[(k + 1) % n]
        dx, dy = Q[0] - P[0], Q[1] - P[1]
        L = math.hypot(dx, dy)
        ux, uy = dx / L, dy / L
        if max(max(abs(x), abs(y)) for x, y in hull) <= 2.0 ** 500:
            # relative to the first vertex (the calipers' range)
            rel = [(x - hull[0][0], y - hull[0][1]) for x, y in hull]
        else:
            rel = hull
        us = [x * ux + y * uy for x, y in rel]
        vs = [(-x) * uy + y * ux for x, y in rel]
        w, h = max(us) - min(us), max(vs) - min(vs)
        if best is None or w * h < best[0]:
            best = (w * h, min(w, h), max(w, h))
    return {"area": normal_measure(best[0]), "width": best[1], "length": best[2]}

def check_min_area_rectangle(i, o):
    pts = parse_points(i["points"], "points", 3, 5000)
    hull = monotone_hull(pts)
    best = None
    for k in range(len(hull)):
        P, R = hull[k], hull[k - 1]
        ex, ey = R[0] - P[0], R[1] - P[1]
        L = math.hypot(ex, ey)
        a = [((x - P[0]) * ex + (y - P[1]) * ey) / L for x, y in hull]
        b = [((y - P[1]) * ex - (x - P[0]) * ey) / L for x, y in hull]
        w, h = max(a) - min(a), max(b) - min(b)
        if best is None or w * h < best[0]:
            best = (w * h, min(w, h), max(w, h))
    # the sides too, those of the edge bearing the least rectangle
    return max_rel_err([(o["area"], best[0]), (o["area"], o["width"] * o["length"]),
                        (o["width"], best[1]), (o["length"], best[2])])

def in_circle(c, p):
    return math.hypot(p[0] - c[0], p[1] - c[1]) <= c[2] * (1 + 1e-12) + 1e-12

def circle_through(a, b, c):
    dx1, dy1, dx2, dy2 = b[0] - a[0], b[1] - a[1], c[0] - a[0], c[1] - a[1]
    d = 2 * (dx1 * dy2 - dy1 * dx2)
    if d == 0:
        return None
    ox = (dy2 * (dx1 * dx1 + dy1 * dy1) - dy1 * (dx2 * dx2 + dy2 * dy2)) / d
    oy = (dx1 * (dx2 * dx2 + dy2 * dy2) - dx2 * (dx1 * dx1 + dy1 * dy1)) / d
    return (a[0] + ox, a[1] + oy, math.hypot(ox, oy))

def diameter_circle(p, q):
    return ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2, math.dist(p, q) / 2)

def dist2(p, q):
    return (p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2

def circle_on(S):
    """The exact circle (centre, squared radius) on one point, two as a diameter or through
    three; None for three collinear points."""
    if len(S) == 1:
        return (S[0], Fraction(0))
    if len(S) == 2:
        return (((S[0][0] + S[1][0]) / 2, (S[0][1] + S[1][1]) / 2), dist2(S[0], S[1]) / 4)
    a, b, c = S
    ux, uy, vx, vy = b[0] - a[0], b[1] - a[1], c[0] - a[0], c[1] - a[1]
    d = 2 * (ux * vy - uy * vx)
    if d == 0:
        return None
    uu, vv = ux * ux + uy * uy, vx * vx + vy * vy
    o = (a[0] + (vy * uu - uy * vv) / d, a[1] + (ux * vv - vx * uu) / d)
    return (o, dist2(o, a))

def smallest_circle_of_few(points):
    """The exact smallest enclosing circle of at most four distinct points and its support
    points: the least circle on one (for one point), two or three of them that holds them all,
    the first on the fewest points among equals."""
    ex = [exact_point(p) for p in points]
    best = None
    for size in range(1 if len(points) == 1 else 2, min(len(points), 3) + 1):
        for mask in range(1, 1 << len(points)):
            if bin(mask).count("1") != size:
                continue
            idx = [k for k in range(len(points)) if mask >> k & 1]
            c = circle_on([ex[k] for k in idx])
            if c is None or (best is not None and not c[1] < best[0][1]):
                continue
            if all(dist2(q, c[0]) <= c[1] for q in ex):
                best = (c, [points[k] for k in idx])
    return best

def in_exact_circle(circle, p):
    # The program decides most points on doubles with a bound on their error; the answer is
    # the exact one either way.
    return dist2(exact_point(p), circle[0]) <= circle[1]

def min_enclosing_circle(points):
    pts = list(dict.fromkeys(parse_points(points, "points", 1, 2000)))
    random.Random(20261022).shuffle(pts)
    # a set within 1 of the origin in units of its own size (a power of two)
    reach = max(max(abs(x), abs(y)) for x, y in pts)
    unit = unit_scale(reach) if reach < 1 or reach > 2.0 ** 300 else 1.0
    work = [(x * unit, y * unit) for x, y in pts]
    c, on = None, []
    for i, p in enumerate(work):
        if c is not None and in_circle(c, p):
            continue
        c, on = (p[0], p[1], 0.0), [i]
        for j in range(i):
            q = work[j]
            if in_circle(c, q):
                continue
            c, on = diameter_circle(p, q), [i, j]
            for k in range(j):
                s = work[k]
                if in_circle(c, s):
                    continue
                n, on = circle_through(p, q, s), [i, j, k]
                if n is None:
                    pair = max([(i, j), (i, k), (j, k)], key=lambda pr: math.dist(work[pr[0]], work[pr[1]]))
                    n, on = diameter_circle(work[pair[0]], work[pair[1]]), list(pair)
                c = n
    # the circle on the support, exactly; grown while a point lies outside it
    support = [pts[k] for k in on]
    while True:
        circle, support = smallest_circle_of_few(support)
        out = next((p for p in pts if not in_exact_circle(circle, p)), None)
        if out is None:
            break
        support = support + [out]
    return {"cx": float(circle[0][0]) + 0.0, "cy": float(circle[0][1]) + 0.0, "radius": sqrt_nearest(circle[1]),
            "_support": [[x, y] for x, y in support]}

def check_min_enclosing_circle(i, o):
    pts = parse_points(i["points"], "points", 1, 2000)
    cx, cy, r = o["cx"], o["cy"], o["radius"]
    support = [tuple(p) for p in o["_support"]]
    if not 1 <= len(support) <= 3 or any(s not in pts for s in support) or len(set(support)) < len(support):
        return False
    on = [exact_point(s) for s in support]
    circle = circle_on(on)
    if circle is None:
        return False
    c, r2 = circle
    if any(dist2(q, c) != r2 for q in on):
        return False
    if len(on) >= 2:
        sides = [xcross(on[k], on[(k + 1) % len(on)], c) for k in range(len(on))]
        left, right = any(x > 0 for x in sides), any(x < 0 for x in sides)
        if (left or right) if len(on) == 2 else (left and right):
            return False
    size = sqrt_nearest(r2)
    if math.isinf(size):
        return False
    tol = 1e-9 * size
    if (abs(to_fraction(cx) - c[0]) > Fraction(tol + shown_rounding(cx))
            or abs(to_fraction(cy) - c[1]) > Fraction(tol + shown_rounding(cy))):
        return False
    t, shown = Fraction(tol + shown_rounding(r)), to_fraction(r)
    if r < 0 or r2 > (shown + t) ** 2 or (shown > t and (shown - t) ** 2 > r2):
        return False
    return all(in_exact_circle(circle, p) for p in pts)

def delaunay_voronoi_counts(points):
    pts = parse_points(points, "points", 3, 25)
    if len(set(pts)) < len(pts):
        raise ValueError("a point is repeated")
    ex = [(to_fraction(x), to_fraction(y)) for x, y in pts]
    for a, b, c in itertools.combinations(ex, 3):
        if (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]) == 0:
            raise ValueError("three points are collinear: not in general position")
    for a, b, c, d in itertools.combinations(ex, 4):
        m = [(p[0] - d[0], p[1] - d[1], (p[0] - d[0]) ** 2 + (p[1] - d[1]) ** 2) for p in (a, b, c)]
        det = (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
               + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]))
        if det == 0:
            raise ValueError("four points are concyclic: the Delaunay triangulation is not unique")
    n, h = len(pts), len(monotone_hull(pts))
    return {"triangles": 2 * n - 2 - h, "edges": 3 * n - 3 - h, "hull_vertices": h,
            "voronoi_vertices": 2 * n - 2 - h, "unbounded_cells": h}

def check_delaunay_voronoi_counts(i, o):
    n = len(i["points"]) // 2
    T, E, H, V, C = (o[k] for k in ("triangles", "edges", "hull_vertices", "voronoi_vertices", "unbounded_cells"))
    return (n - E + (T + 1) == 2 and 3 * T + H == 2 * E and V == T and C == H
            and H == len(monotone_hull(parse_points(i["points"], "points", 3, 25))))

PARAMS = {
    "convex_hull": ["points"], "farthest_pair": ["points"], "closest_pair": ["points"],
    "nearest_neighbor": ["px", "py", "points"], "point_in_polygon": ["px", "py", "points"],
    "point_segment_distance": ["px", "py", "x1", "y1", "x2", "y2"], "segment_intersection": ["points"],
    "convex_polygon_intersection": ["p", "q"], "hausdorff_distance": ["a", "b"],
    "min_area_rectangle": ["points"], "min_enclosing_circle": ["points"], "delaunay_voronoi_counts": ["points"],
}

def run(pid, inputs):
    return run_procedure(globals()[pid], globals()["check_" + pid], [inputs[p] for p in PARAMS[pid]], inputs, residual_of)

P = lambda *v: list(v)

def circle_pts(n, r=1.0):
    out = []
    for k in range(n):
        a = 2 * math.pi * k / n
        out += [r * math.cos(a), r * math.sin(a)]
    return out

def rand_pts(n, seed, lo=-100.0, hi=100.0, digits=None):
    rng = random.Random(seed)
    out = []
    for _ in range(2 * n):
        v = rng.uniform(lo, hi)
        out.append(round(v, digits) if digits is not None else v)
    return out

NAN, INF = math.nan, math.inf
SQ5 = P(0, 0, 5, 0, 5, 5, 0, 5)
CASES = [
    # convex_hull
    ("convex_hull", dict(points=P(0, 0, 2, 1, 4, 0, 3, 3, 1, 2, 2, 4))),
    ("convex_hull", dict(points=P(0, 0, 1, 1, 2, 0, 2, 2, 0, 2))),
    ("convex_hull", dict(points=P(0, 0, 1, 1, 2, 2))),
    ("convex_hull", dict(points=P(0, 0, 0, 0, 1, 0))),
    ("convex_hull", dict(points=P(0, 0, 0.1, 0.3, 0.3, 0.9, 0, 1))),
    ("convex_hull", dict(points=P(0, 5, 0, 1, 0, 3, 2, 2, 1, -1))),
    ("convex_hull", dict(points=P(0, 0, -0.0, 0, 1, 0, 0, 1, 0.0, -0.0))),
    ("convex_hull", dict(points=P(0.1, 1e-15, 1, 0, 0, 1))),
    ("convex_hull", dict(points=P(0, 0, 4, 0, 4, 4, 0, 4, 2, 0, 4, 2, 2, 4, 0, 2, 2, 2))),
    ("convex_hull", dict(points=P(0, 0, 1, 0, 0, 1, 5))),
    ("convex_hull", dict(points=P(0, 0, NAN, 0, 1, 1))),
    ("convex_hull", dict(points=P(0, 0, 1, 0))),
    ("convex_hull", dict(points=circle_pts(12, 3.5))),
    ("convex_hull", dict(points=rand_pts(40, 1))),
    ("convex_hull", dict(points=rand_pts(30, 2, digits=1))),
    ("convex_hull", dict(points=P(1e300, 1e300, -1e300, 1e300, 0, -1e300))),
    ("convex_hull", dict(points=P(0.1, 0.2, 0.30000000000000004, 0.6000000000000001, 0.2, 0.4, 1, 0))),
    # farthest_pair
    ("farthest_pair", dict(points=P(0, 0, 3, 4, 1, 1, 2, 2))),
    ("farthest_pair", dict(points=P(0, 0, 6, 8, 3, 3))),
    ("farthest_pair", dict(points=P(1, 1, 1, 1))),
    ("farthest_pair", dict(points=P(0, 0, 1, 1, 2, 2, 5, 5))),
    ("farthest_pair", dict(points=P(0, 0, 3, 4, 3, 4, 0, 0))),
    ("farthest_pair", dict(points=P(2.5, -1, 7, 3.25))),
    ("farthest_pair", dict(points=P(1))),
    ("farthest_pair", dict(points=P(0, 0, 1, INF))),
    ("farthest_pair", dict(points=rand_pts(60, 3))),
    ("farthest_pair", dict(points=P(1e200, 0, -1e200, 0, 0, 5e199))),
    ("farthest_pair", dict(points=P(1e-200, 0, 0, 0, 0, 3e-200))),
    ("farthest_pair", dict(points=P(0, 0, 1e154, 2e154, 3, 4))),
    # closest_pair
    ("closest_pair", dict(points=P(0, 0, 5, 5, 1, 1, 9, 2, 6, 6.5))),
    ("closest_pair", dict(points=P(0, 0, 3, 4, 10, 0))),
    ("closest_pair", dict(points=P(2, 2, -1, 5))),
    ("closest_pair", dict(points=P(0, 0, 3, 3, 7, 1, 3, 3))),
    ("closest_pair", dict(points=P(0, 0, 0, 5, 0, 2, 0, 9))),
    ("closest_pair", dict(points=P(0, 0, 4, 0, 9, 0, 11, 0, 20, 0))),
    ("closest_pair", dict(points=P(1, 2, 3))),
    ("closest_pair", dict(points=P(1, 2))),
    ("closest_pair", dict(points=rand_pts(80, 4))),
    ("closest_pair", dict(points=P(0, 0, 2e154, 0))),
    ("closest_pair", dict(points=P(0, 0, 1e-200, 0, 5, 5))),
    ("closest_pair", dict(points=P(1, 1, 1 + 2.0 ** -52, 1, 3, 3))),
    # nearest_neighbor
    ("nearest_neighbor", dict(px=3, py=3, points=P(0, 0, 5, 5, 2, 3))),
    ("nearest_neighbor", dict(px=-7, py=2, points=P(9, 9))),
    # Seen from 1e20 the squares of the near points share one double: decided exactly.
    ("nearest_neighbor", dict(px=1e20, py=-3.7983099, points=P(-4.465723087, -1.985, 2.1427237, -3.63333907361))),
    ("nearest_neighbor", dict(px=0.5917, py=-1e300, points=P(-4.465723087, -1.985, 2.1427237, -3.63333907361))),
    ("nearest_neighbor", dict(px=3, py=3, points=P(0, 0, 5, 5, 3, 3))),
    ("nearest_neighbor", dict(px=0, py=0, points=P(1, 0, 0, 1, -1, 0))),
    ("nearest_neighbor", dict(px=1, py=1, points=P(5, 5, 2, 2, 2, 2))),
    # A tie as written (0.2 either way), which the doubles break: the earliest point.
    ("nearest_neighbor", dict(px=0.3, py=0, points=P(0.5, 0, 0.1, 0))),
    ("nearest_neighbor", dict(px=0, py=0, points=P(1, 2, 3))),
    ("nearest_neighbor", dict(px=0, py=0, points=P())),
    ("nearest_neighbor", dict(px=NAN, py=0, points=P(1, 2, 3))),
    ("nearest_neighbor", dict(px=0, py=INF, points=P(1, 2))),
    ("nearest_neighbor", dict(px=0, py=0, points=P(1, 1, 1e200, 0))),
    ("nearest_neighbor", dict(px=1.23456789012345, py=0, points=P(0.123456789012345678, 9.87654321098765, 1, 1))),
    ("nearest_neighbor", dict(px=10, py=-4, points=rand_pts(50, 5))),
    # point_in_polygon
    ("point_in_polygon", dict(px=2, py=3, points=SQ5)),
    ("point_in_polygon", dict(px=3, py=3, points=P(0, 0, 4, 0, 0, 4))),
    ("point_in_polygon", dict(px=2, py=2, points=P(0, 0, 4, 0, 4, 4, 2, 1.5, 0, 4))),
    ("point_in_polygon", dict(px=3, py=2, points=P(0, 0, 4, 0, 4, 4, 2, 1.5, 0, 4))),
    ("point_in_polygon", dict(px=2, py=2, points=P(0, 0, 4, 0, 4, 4, 2, 2.16, 0, 4))),
    ("point_in_polygon", dict(px=5, py=5, points=SQ5)),
    ("point_in_polygon", dict(px=5, py=2.5, points=SQ5)),
    ("point_in_polygon", dict(px=2.5, py=0, points=SQ5)),
    ("point_in_polygon", dict(px=0.7, py=0.3, points=P(0, 0, 1, 0, 0, 1))),
    ("point_in_polygon", dict(px=-1, py=0, points=SQ5)),
    ("point_in_polygon", dict(px=6, py=0, points=SQ5)),
    ("point_in_polygon", dict(px=2, py=5, points=P(0, 0, 4, 0, 4, 5, 2, 3, 0, 5))),
    ("point_in_polygon", dict(px=2, py=2, points=P(0, 0, 4, 4, 4, 0, 0, 4))),
    ("point_in_polygon", dict(px=1, py=1, points=P(0, 0, 1, 1, 2, 2))),
    ("point_in_polygon", dict(px=1, py=1, points=P(0, 0, 1, 0, 0, 0))),
    ("point_in_polygon", dict(px=1, py=1, points=P(0, 0, 1, 0, 2, 0))),
    ("point_in_polygon", dict(px=NAN, py=1, points=P(0, 0, 4, 4, 4, 0, 0, 4))),
    ("point_in_polygon", dict(px=NAN, py=1, points=SQ5)),
    ("point_in_polygon", dict(px=1, py=1, points=P(0, 0, 1, 0, 1))),
    ("point_in_polygon", dict(px=0.5, py=0.5, points=P(0, 0, 1, 0, 2, 0, 2, 2, 0, 2))),
    ("point_in_polygon", dict(px=1, py=1, points=circle_pts(401, 10))),
    ("point_in_polygon", dict(px=1, py=1, points=circle_pts(400, 10))),
    # point_segment_distance
    ("point_segment_distance", dict(px=2317.657470703125, py=1879.7958984375, x1=2321.1986083984375, y1=1878.3580322265625, x2=2322.5106201171875, y2=1874.8477783203125)),
    ("point_segment_distance", dict(px=3, py=4, x1=0, y1=0, x2=6, y2=0)),
    ("point_segment_distance", dict(px=8, py=2, x1=0, y1=0, x2=4, y2=0)),
    ("point_segment_distance", dict(px=8, py=3, x1=0, y1=0, x2=4, y2=0)),
    ("point_segment_distance", dict(px=-3, py=4, x1=0, y1=0, x2=4, y2=0)),
    ("point_segment_distance", dict(px=3, py=0, x1=0, y1=0, x2=6, y2=0)),
    ("point_segment_distance", dict(px=-3, py=2, x1=-1, y1=-0.0, x2=4, y2=0)),
    ("point_segment_distance", dict(px=3, py=4, x1=0, y1=1, x2=6, y2=0)),
    ("point_segment_distance", dict(px=1, py=1, x1=2, y1=2, x2=2, y2=2)),
    ("point_segment_distance", dict(px=1, py=1, x1=NAN, y1=2, x2=2, y2=2)),
    ("point_segment_distance", dict(px=5e199, py=1, x1=0, y1=0, x2=1e200, y2=0)),
    ("point_segment_distance", dict(px=3e-170, py=1e-170, x1=0, y1=0, x2=1e-170, y2=1e-170)),
    ("point_segment_distance", dict(px=1.23456789012345678, py=5, x1=1.23456789012345678, y1=0.1, x2=7, y2=-3)),
    ("point_segment_distance", dict(px=0.1, py=0.7, x1=-2.25, y1=0.3, x2=3.5, y2=1.1)),
    ("point_segment_distance", dict(px=1e170, py=3, x1=0, y1=0, x2=1e-170, y2=0)),
    ("point_segment_distance", dict(px=-1e300, py=1e300, x1=1, y1=1, x2=2, y2=2)),
    ("point_segment_distance", dict(px=1e-300, py=2e-300, x1=0, y1=0, x2=4e-300, y2=0)),
    # segment_intersection
    ("segment_intersection", dict(points=P(0, 0, 4, 4, 0, 4, 4, 0))),
    ("segment_intersection", dict(points=P(0, 0, 1, 1, 2, 0, 3, -1))),
    ("segment_intersection", dict(points=P(0, 0, 0, 0, 2, 0, 3, -1))),
    ("segment_intersection", dict(points=P(0, 0, 1, 0, 2, 2, 2, 2))),
    ("segment_intersection", dict(points=P(0.0, 0.0, -0.0, 0.0, 2, 2, 3, 3))),
    ("segment_intersection", dict(points=P(0, 0, 1, 0, 1, 0, 2, 5))),
    ("segment_intersection", dict(points=P(0, 0, 4, 0, 2, 0, 2, 3))),
    ("segment_intersection", dict(points=P(0, 0, 4, 0, 2, 0, 6, 0))),
    ("segment_intersection", dict(points=P(0, 0, 4, 0, 4, 0, 0, 0))),
    ("segment_intersection", dict(points=P(0, 0, 4, 0, 1, 0, 3, 0))),
    ("segment_intersection", dict(points=P(0, 0, 2, 0, 2, 0, 5, 0))),
    ("segment_intersection", dict(points=P(0, 0, 2, 0, 3, 0, 5, 0))),
    ("segment_intersection", dict(points=P(0, 0, 2, 0, 0, 1, 2, 1))),
    ("segment_intersection", dict(points=P(0, 0, 0.3, 0.9, 0.1, 0.3, 0.1, -1))),
    ("segment_intersection", dict(points=P(0, 0, 1, 2, 0, 1, 1, 0))),
    ("segment_intersection", dict(points=P(0, 0, 0.2, 0.6, 0.1, 0.3, 0.3, 0.9))),
    ("segment_intersection", dict(points=P(0, 0, 1, 1, 0, 1, 1, 0, 5))),
    ("segment_intersection", dict(points=P(0, 0, 1, 1, 0, 1))),
    ("segment_intersection", dict(points=P(0, 0, 1, 1, 0, 1, 1, 0, 5, 5))),
    ("segment_intersection", dict(points=P(3.67111e161, -8.74091e161, 4.93291e161, -5.0672e161, 5.40111e161, -5.09429e161, 8.4231e161, -7.59398e161))),
    ("segment_intersection", dict(points=P(0, 0, 4e-300, 0, 0, 1e-300, 4e-300, 1e-300))),
    ("segment_intersection", dict(points=P(0, 0, 4e200, 0, 2e200, 0, 6e200, 0))),
    # segments hundreds of decades apart in length: no one unit in doubles holds both
    ("segment_intersection", dict(points=P(0, 0, 4e-62, 4e-132, 0, 4e-260, 4e299, 0))),
    ("segment_intersection", dict(points=P(0, 0, 4e-133, 4e-220, 0, 4e-285, 4e256, 0))),
    # convex_polygon_intersection
    ("convex_polygon_intersection", dict(p=P(0, 0, 2, 0, 2, 2, 0, 2), q=P(1, 1, 3, 1, 3, 3, 1, 3))),
    ("convex_polygon_intersection", dict(p=P(0, 2, 2, 2, 2, 0, 0, 0), q=P(1, 1, 3, 1, 3, 3, 1, 3))),
    ("convex_polygon_intersection", dict(p=P(0, 0, 4, 0, 4, 4, 0, 4), q=P(1, 1, 2, 1, 2, 2, 1, 2))),
    ("convex_polygon_intersection", dict(p=P(0, 0, 2, 0, 2, 2, 0, 2), q=P(0, 0, 2, 0, 2, 2, 0, 2))),
    ("convex_polygon_intersection", dict(p=P(0, 0, 4, 0, 0, 4), q=P(0, 0, 4, 4, 0, 4))),
    ("convex_polygon_intersection", dict(p=P(0, 0, 1, 0, 1, 1, 0, 1), q=P(5, 5, 6, 5, 6, 6, 5, 6))),
    ("convex_polygon_intersection", dict(p=P(0, 0, 1, 0, 1, 1, 0, 1), q=P(1, 0, 2, 0, 2, 1, 1, 1))),
    ("convex_polygon_intersection", dict(p=P(0, 0, 1, 0, 1, 1, 0, 1), q=P(1, 1, 2, 1, 2, 2, 1, 2))),
    ("convex_polygon_intersection", dict(p=P(0, 0, 4, 0, 4, 4, 2, 1, 0, 4), q=P(1, 1, 3, 1, 3, 3))),
    ("convex_polygon_intersection", dict(p=P(0, 0, 1, 0, 2, 0, 2, 2, 0, 2), q=P(1, 1, 3, 1, 3, 3))),
    ("convex_polygon_intersection", dict(p=P(0, 0, 2, 0, 2, 2, 0, 2), q=P(0, 0, 4, 4, 4, 0, 0, 4))),
    ("convex_polygon_intersection", dict(p=P(0, 0, 2, 0, 2, 2, 0, 2, 1), q=P(0, 0, 4, 4, 4, 0))),
    ("convex_polygon_intersection", dict(p=P(0, 0, 2, 0, 0, 0), q=P(0, 0, 4, 4, 4, 0))),
    ("convex_polygon_intersection", dict(p=P(0, 0, 2, 0, 2, 2), q=P(0, 0, 1, 1, 2, 2))),
    ("convex_polygon_intersection", dict(p=P(0, 0, 2, 0, 2, 2), q=P(0, NAN, 1, 1, 2, 2))),
    ("convex_polygon_intersection", dict(p=circle_pts(401, 10), q=P(0, 0, 1, 0, 1, 1))),
    ("convex_polygon_intersection", dict(p=circle_pts(40, 10), q=circle_pts(33, 9.5))),
    ("convex_polygon_intersection", dict(p=P(0.1, 0.1, 0.7, 0.2, 0.4, 0.9), q=P(0.3, -0.2, 1.1, 0.5, 0.2, 0.6))),
    ("convex_polygon_intersection", dict(p=P(-1e10, -1e10, 1e10, -1e10, 1e10, 1e10, -1e10, 1e10), q=P(0, 0, 1e-3, 0, 0, 1e-3))),
    ("convex_polygon_intersection", dict(p=P(-23.83, -9.04, -11.57, -10.7, 12.35, 17.37, -6.86, 24.68, -25.75, 19.39), q=P(-8.67e-150, 3.493e-149, 8.5e-150, 9.18e-150, 3.21e-150, 3.667e-149))),
    ("convex_polygon_intersection", dict(p=P(-8.67, 34.93, 8.5, 9.18, 3.21, 36.67), q=P(-2.383e101, -9.04e100, -1.157e101, -1.07e101, 1.235e101, 1.737e101, -6.86e100, 2.468e101, -2.575e101, 1.939e101))),
    ("convex_polygon_intersection", dict(p=P(0, 0, 1e10, 0, 1e10, 1e10, 0, 1e10), q=P(1e10, 5e9, 1.000000001e10, 5e9, 1e10, 5.000000001e9))),
    # hausdorff_distance
    ("hausdorff_distance", dict(a=P(0, 0, 1, 0), b=P(0, 0, 3, 4))),
    ("hausdorff_distance", dict(a=P(1, 2), b=P(4, 6))),
    ("hausdorff_distance", dict(a=P(0, 0), b=P(0, 0, 3, 4))),
    ("hausdorff_distance", dict(a=P(0, 0, 1, 1), b=P(1, 1, 0, 0, 1, 1))),
    ("hausdorff_distance", dict(a=P(0, 0, 10, 0), b=P(5, 0))),
    ("hausdorff_distance", dict(a=P(0, 0, 1), b=P(5, 0))),
    ("hausdorff_distance", dict(a=P(0, 0, 1), b=P(5))),
    ("hausdorff_distance", dict(a=P(), b=P(5, 0))),
    ("hausdorff_distance", dict(a=P(0, 0), b=P(5, NAN))),
    ("hausdorff_distance", dict(a=rand_pts(30, 6), b=rand_pts(25, 7))),
    ("hausdorff_distance", dict(a=P(1e200, 0, -1e200, 0), b=P(0, 1e200))),
    ("hausdorff_distance", dict(a=P(0, 0, 1e-200, 0), b=P(0, 3e-200, 2e-200, 1e-200))),
    ("hausdorff_distance", dict(a=P(0, 0, 1e160, 0), b=P(1e-170, 0, 1e160, 1e150))),
    # min_area_rectangle
    ("min_area_rectangle", dict(points=P(0, 0, 2, 2, 4, 0, 2, -2))),
    ("min_area_rectangle", dict(points=P(0, 0, 4, 0, 4, 3, 0, 3, 2, 1))),
    ("min_area_rectangle", dict(points=P(0, 0, 4, 0, 0, 3))),
    ("min_area_rectangle", dict(points=P(0, 0, 1, 1, 2, 2))),
    ("min_area_rectangle", dict(points=P(1, 1, 1, 1, 1, 1))),
    ("min_area_rectangle", dict(points=P(0, 0, 1, 1, 0, 0, 1, 1))),
    ("min_area_rectangle", dict(points=P(0, 0, 1, 1))),
    ("min_area_rectangle", dict(points=P(0, 0, 1, 1, 2))),
    ("min_area_rectangle", dict(points=P(0, 0, 2, 0, 2, 2, 0, 2))),
    ("min_area_rectangle", dict(points=rand_pts(50, 8))),
    ("min_area_rectangle", dict(points=circle_pts(25, 2))),
    ("min_area_rectangle", dict(points=P(0, 0, 10, 0.001, 20, 0))),
    # min_enclosing_circle
    ("min_enclosing_circle", dict(points=P(-1.466e136, 3.512e136, -2.506e136, 1.67e136, -9.43e135, 1.065e136, -3.229e136, 1.472e136))),
    ("min_enclosing_circle", dict(points=P(1.92e234, -2.72e235, 4.616e235, -3.706e235, 2.137e235, -3e232, 4.222e235, 2.45e234))),
    ("min_enclosing_circle", dict(points=P(0, 0, 4, 0, 2, 1, 1, 3))),
    ("min_enclosing_circle", dict(points=P(0, 0, 4, 0, 2, 1))),
    ("min_enclosing_circle", dict(points=P(0, 0, 2, 0, 1, 2))),
    ("min_enclosing_circle", dict(points=P(5, 5))),
    ("min_enclosing_circle", dict(points=P(5, 5, 5, 5, 5, 5))),
    ("min_enclosing_circle", dict(points=P(0, 0, -0.0, 0, 1, 1))),
    ("min_enclosing_circle", dict(points=P(0, 0, 1, 0, 2, 0, 3, 0, 4, 0))),
    ("min_enclosing_circle", dict(points=P(0, 0, 3, 0, 0, 4))),
    ("min_enclosing_circle", dict(points=P(0, 0, 2, 0, 0, 2, 2, 2))),
    ("min_enclosing_circle", dict(points=P(0, 0, 1e-13, 0))),
    ("min_enclosing_circle", dict(points=P(1e6, 1e6, 1e6 + 0.001, 1e6))),
    ("min_enclosing_circle", dict(points=P(1, 2, 3))),
    ("min_enclosing_circle", dict(points=P())),
    ("min_enclosing_circle", dict(points=rand_pts(6, 9))),
    ("min_enclosing_circle", dict(points=rand_pts(7, 10))),
    ("min_enclosing_circle", dict(points=rand_pts(23, 11))),
    ("min_enclosing_circle", dict(points=rand_pts(100, 12))),
    ("min_enclosing_circle", dict(points=rand_pts(317, 13))),
    ("min_enclosing_circle", dict(points=circle_pts(9, 4))),
    ("min_enclosing_circle", dict(points=P(0, 0, 1, 0, 2, 0, 0.5, 0, 1.5, 0, 2, 0))),
    ("min_enclosing_circle", dict(points=P(1e-320, 2e-320, 3e-320, -1e-320))),
    ("min_enclosing_circle", dict(points=P(1e300, 1e-300, 1e300, -1e-300))),
    ("min_enclosing_circle", dict(points=P(123456789.125, 987654321.5, 123456793.25, 987654322.75, 123456790.5, 987654325.125,
                                           123456790.0, 987654323.0))),
    # delaunay_voronoi_counts
    ("delaunay_voronoi_counts", dict(points=P(0, 0, 4, 0, 0, 3, 5, 4, 2, 1))),
    ("delaunay_voronoi_counts", dict(points=P(0, 0, 1, 0, 1, 1, 0, 1))),
    ("delaunay_voronoi_counts", dict(points=P(0, 0, 4, 0, 1, 3))),
    ("delaunay_voronoi_counts", dict(points=P(0, 0.1, 1, 0.2, 2, 0.3))),
    ("delaunay_voronoi_counts", dict(points=P(0, 0, 1, 1, 0, -0.0))),
    ("delaunay_voronoi_counts", dict(points=P(0, 0, 2, 0, 0, 2, 2, 2, 1, 1.5))),
    ("delaunay_voronoi_counts", dict(points=P(0, 0, 1, 1, 2, 2, 0, 1, 1, 0, -1, 0))),
    ("delaunay_voronoi_counts", dict(points=P(0, 0, 10, 1, 21, 3, 30, 7, 38, 13, 44, 21))),
    ("delaunay_voronoi_counts", dict(points=P(0, 0, 1, 0))),
    ("delaunay_voronoi_counts", dict(points=rand_pts(26, 14))),
    ("delaunay_voronoi_counts", dict(points=rand_pts(25, 15))),
    ("delaunay_voronoi_counts", dict(points=P(0, 0, 1, 0, 2))),
]

if __name__ == "__main__":
    print_case_table("gen_computational_cases.py", CASES, run)
