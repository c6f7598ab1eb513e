# Generates the tables of the procedures in space, computed by a plain-Python rendering of
# each procedure and its check (the reference), run once with CPython 3.12:
#   PYENV_VERSION=3.12.1 python3 gen_space_cases.py solid_coordinate > solid_coordinate_cases.txt
#   PYENV_VERSION=3.12.1 python3 gen_space_cases.py solid_geometry > solid_geometry_cases.txt
# (planes, lines, triangles, tetrahedra and spheres given by coordinates; solid angles).
#
# One case per line, fields separated by " | ":
#   id | inputs (JSON object) | outcome | payload | residual
# outcome is OUTPUTS (payload: the rounded outputs as a JSON object, residual: repr of the
# residual), REFUSED (payload: the refusal text) or FAILED (not computed).
#
# Where the reference differs from a literal reading of the procedures, on purpose:
# - a check whose maximum meets a NaN gives NaN (nanmax), so it can never pass;
# - an output that is not finite fails its check (residual 1.0) before anything is compared;
# - triangle_area_3d clamps a Heron product that rounding made negative to zero, as its check
#   does, instead of failing with "math domain error" on nearly collinear vertices.
import decimal, math, sys
from fractions import Fraction

from gen_common import (Approx, approx_atan2, approx_hypot, approx_radians, approx_sin, approx_sqrt, rounded_once, settles_shown_digits, typed, max_rel_diff, scaled_product, past_slack, rel_err, normal_measure, unit_scale, nanmax, print_case_table, rel_diff, require_finite, residual_of,
                        run_procedure, to_fraction)

PI = 3.141592653589793

def require_plane(a, b, c, d, name):
    a, b, c, d = (require_finite(v, name) for v in (a, b, c, d))
    if a == 0 and b == 0 and c == 0:
        raise ValueError(f"{name}: a, b, c must not all be 0")
    return a, b, c, d

def parse_points3(values, name, n):
    values = [require_finite(float(v), name) for v in values]
    if len(values) != 3 * n:
        raise ValueError(f"{name}: give exactly {n} points of three coordinates")
    return [tuple(values[3 * i:3 * i + 3]) for i in range(n)]

def point3(p): return tuple(to_fraction(c) for c in p)
def sub3(u, v): return (u[0] - v[0], u[1] - v[1], u[2] - v[2])
def cross3(u, v): return (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
def dot3(u, v): return (u[0] * v[0] + u[1] * v[1]) + u[2] * v[2]
def norm3(v): return math.sqrt(dot3(v, v))
def is_zero3(v): return all(c == 0 for c in v)




# ---- procedures ----

def plane_through_points(points):
    pts = parse_points3(points, "points", 3)
    A, B, C = [point3(p) for p in pts]
    n = cross3(sub3(B, A), sub3(C, A))
    if is_zero3(n):
        raise ValueError("the three points are collinear: they do not determine a plane")
    lead = next(c for c in n if c != 0)
    if lead < 0:
        n = (-n[0], -n[1], -n[2])
    e = max(c.numerator.bit_length() - c.denominator.bit_length() for c in n if c != 0)
    n = tuple(c / Fraction(2) ** e for c in n)
    L = math.sqrt(float(n[0] ** 2 + n[1] ** 2 + n[2] ** 2))
    d = -(n[0] * A[0] + n[1] * A[1] + n[2] * A[2])
    # d's mantissa over L, its exponent put back (d itself may leave the doubles)
    ed = d.numerator.bit_length() - d.denominator.bit_length() if d != 0 else 0
    dd = math.ldexp(float(d / Fraction(2) ** ed) / L, ed)
    if dd != 0:
        normal_measure(dd)  # an offset among the subnormals keeps few digits
    return {"a": float(n[0]) / L + 0.0, "b": float(n[1]) / L + 0.0, "c": float(n[2]) / L + 0.0,
            "d": dd + 0.0}

def check_plane_through_points(i, o):
    pts = parse_points3(i["points"], "points", 3)
    n = (o["a"], o["b"], o["c"])
    A, B, C = [point3(p) for p in pts]
    N = cross3(sub3(B, A), sub3(C, A))
    if is_zero3(N):
        return 1.0
    lead = 1 if next(c for c in N if c != 0) > 0 else -1
    along = sum(Fraction(a) * b for a, b in zip(n, N))
    oriented = (1 if along > 0 else -1 if along < 0 else 0) == lead
    size = max(abs(c) for p in pts for c in p)
    k = unit_scale(size)
    terms = [abs(norm3(n) - 1)] + [abs(dot3(n, tuple(c * k for c in p)) + o["d"] * k) / (size * k) for p in pts]
    return nanmax(*terms, 0.0 if oriented else 1.0)

def point_plane_distance(px, py, pz, a, b, c, d):
    px, py, pz = require_finite(px, "px"), require_finite(py, "py"), require_finite(pz, "pz")
    a, b, c, d = require_plane(a, b, c, d, "plane")
    P, N = point3((px, py, pz)), point3((a, b, c))
    nn = dot3(N, N)
    s = dot3(N, P) + to_fraction(d)
    t = s / nn
    return {"distance": sqrt_of_exact(s * t), "fx": float(P[0] - t * N[0]) + 0.0,
            "fy": float(P[1] - t * N[1]) + 0.0, "fz": float(P[2] - t * N[2]) + 0.0}

def check_point_plane_distance(i, o):
    p = (i["px"], i["py"], i["pz"])
    P, N = point3(p), point3((i["a"], i["b"], i["c"]))
    f = (o["fx"], o["fy"], o["fz"])
    F = tuple(Fraction(v) for v in f)
    D, D_ = Fraction(o["distance"]), to_fraction(i["d"])
    nn = dot3(N, N)
    size = Fraction(max(abs(v) for v in p + f))
    s = dot3(N, P) + D_
    def root_ratio(num2, den2):
        if num2 == 0:
            return 0.0
        if den2 == 0:
            return 1.0
        return math.sqrt(float(num2 / den2))
    on_plane = dot3(N, F) + D_
    r1 = root_ratio(on_plane * on_plane, nn * size * size)
    step = cross3(sub3(P, F), N)
    r2 = root_ratio(dot3(step, step), nn * size * size)
    if s == 0:
        r3 = 0.0 if D == 0 else 1.0
    else:
        r3 = abs(float((D * D * nn - s * s) / (s * s))) / 2
    return nanmax(r1, r2, r3)

def line_plane_intersection(x0, y0, z0, dx, dy, dz, a, b, c, d):
    for v in (x0, y0, z0): require_finite(v, "point")
    v = tuple(require_finite(x, "direction") for x in (dx, dy, dz))
    a, b, c, d = require_plane(a, b, c, d, "plane")
    if is_zero3(v):
        raise ValueError("the direction vector must not be zero")
    X0, Y0, Z0, DX, DY, DZ, A, B, C, D = (to_fraction(x) for x in (x0, y0, z0, dx, dy, dz, a, b, c, d))
    denom = A * DX + B * DY + C * DZ
    if denom == 0:
        raise ValueError("the line is parallel to the plane (or lies in it): no single intersection point")
    num = A * X0 + B * Y0 + C * Z0 + D
    t = num / (-denom)
    return {"x": float(X0 + t * DX) + 0.0, "y": float(Y0 + t * DY) + 0.0, "z": float(Z0 + t * DZ) + 0.0,
            "t": float(t) + 0.0}

def check_line_plane_intersection(i, o):
    X = (o["x"], o["y"], o["z"])
    scale = max(1.0, max(abs(o["x"]), abs(o["y"]), abs(o["z"])), max(abs(i["x0"]), abs(i["y0"]), abs(i["z0"])))
    n, sn = scaled3((i["a"], i["b"], i["c"]))
    k = unit_scale(scale)
    unit = scale * k
    x = tuple(c * k for c in X)
    r1 = abs(dot3(n, x) + (i["d"] * k) * sn) / (norm3(n) * unit)
    t = o["t"]
    u = tuple(i[c] * k for c in ("dx", "dy", "dz"))
    p = tuple(i[c] * k for c in ("x0", "y0", "z0"))
    y = tuple(p[m] + t * u[m] for m in range(3))
    r2 = norm3(sub3(x, y)) / unit
    return nanmax(r1, r2)

def angle_between_planes(a1, b1, c1, a2, b2, c2):
    n1 = tuple(require_finite(v, "plane 1") for v in (a1, b1, c1))
    n2 = tuple(require_finite(v, "plane 2") for v in (a2, b2, c2))
    if is_zero3(n1) or is_zero3(n2):
        raise ValueError("a plane's normal (a, b, c) must not be zero")
    N1, N2 = point3(n1), point3(n2)
    m, d = cross3(N1, N2), dot3(N1, N2)
    angle = 90.0
    if d != 0:
        try:
            angle = math.degrees(math.atan(sqrt_of_exact(dot3(m, m) / (d * d))))
        except OverflowError:
            pass
    return {"angle": angle}

def check_angle_between_planes(i, o):
    N1, N2 = point3((i["a1"], i["b1"], i["c1"])), point3((i["a2"], i["b2"], i["c2"]))
    m, d = cross3(N1, N2), dot3(N1, N2)
    q = dot3(N1, N1) * dot3(N2, N2)
    sin_want, cos_want = sqrt_of_exact(dot3(m, m) / q), sqrt_of_exact(d * d / q)
    angle = o["angle"]
    if not (0 <= angle <= 90):
        return 1.0
    sin_got = math.sin(math.radians(angle))
    cos_got = approx_sin(approx_radians(Approx(90.0) - Approx(angle, 4 * (angle - math.nextafter(angle, 0.0)))))
    if angle <= 45:
        return nanmax(rel_err(sin_got, sin_want), abs(cos_got.v - cos_want))
    cos_gap = past_slack(abs(cos_got.v - cos_want), cos_got.e)
    return nanmax(abs(sin_got - sin_want), 0.0 if cos_gap == 0 else rel_err(cos_got.v, cos_want))

def scaled3(v):
    s = unit_scale(max(abs(x) for x in v))
    return tuple(x * s for x in v), s

def skew_lines_distance(p1, d1, p2, d2):
    p1, d1, p2, d2 = (tuple(require_finite(float(x), name) for x in v)
                      for v, name in ((p1, "p1"), (d1, "d1"), (p2, "p2"), (d2, "d2")))
    if is_zero3(d1) or is_zero3(d2):
        raise ValueError("a direction vector is zero")
    D1, D2, W = point3(d1), point3(d2), sub3(point3(p2), point3(p1))
    m = cross3(D1, D2)
    parallel = is_zero3(m)
    if parallel:
        c = cross3(W, D1)
        num2, den2 = dot3(c, c), dot3(D1, D1)
    else:
        s = dot3(W, m)
        num2, den2 = s * s, dot3(m, m)
    root = sqrt_of_exact(num2 / den2)
    distance = normal_measure(root) if num2 != 0 else root
    return {"distance": distance, "parallel": "yes" if parallel else "no"}

def check_skew_lines_distance(i, o):
    A, B = point3(tuple(i["d1"])), point3(tuple(i["d2"]))
    W = sub3(point3(tuple(i["p2"])), point3(tuple(i["p1"])))
    ww, wa, wb = dot3(W, W), dot3(W, A), dot3(W, B)
    aa, ab, bb = dot3(A, A), dot3(A, B), dot3(B, B)
    base = aa * bb - ab * ab
    said = o["parallel"] == "yes"
    if said != (base == 0):
        return 1.0
    if said:
        volume, area = ww * aa - wa * wa, aa
    else:
        volume = ww * base - wa * (wa * bb - ab * wb) + wb * (wa * ab - aa * wb)
        area = base
    D = Fraction(o["distance"])
    if volume == 0:
        return 0.0 if o["distance"] == 0 else 1.0
    return abs(float((D * D * area - volume) / volume)) / 2

def triangle_area_3d(points):
    A, B, C = parse_points3(points, "points", 3)
    if is_zero3(cross3(sub3(point3(B), point3(A)), sub3(point3(C), point3(A)))):
        raise ValueError("the three points are collinear")
    a, b, c = written_distance3(B, C), written_distance3(A, C), written_distance3(A, B)
    n = cross3(sub3(point3(B), point3(A)), sub3(point3(C), point3(A)))
    return {"area": normal_measure(sqrt_of_exact(dot3(n, n)) / 2), "perimeter": (a + b) + c}

def written_distance3(p, q):
    d = sub3(point3(q), point3(p))
    return sqrt_of_exact(dot3(d, d))

def sqrt_of_exact(q):
    # The root of q >= 0, q first brought near 1 by an even power of two.
    if q <= 0:
        return 0.0
    e = q.numerator.bit_length() - q.denominator.bit_length()
    half = e // 2
    r = q / Fraction(4) ** half
    root = math.ldexp(math.sqrt(float(r)), half)
    if math.isinf(root):
        raise OverflowError
    return root

def check_triangle_area_3d(i, o):
    P = parse_points3(i["points"], "points", 3)
    A = point3(P[0])
    u, v = sub3(point3(P[1]), A), sub3(point3(P[2]), A)
    want = dot3(u, u) * dot3(v, v) - dot3(u, v) ** 2
    got = Fraction(2 * o["area"]) ** 2
    wantp = (written_distance3(P[0], P[1]) + written_distance3(P[1], P[2])) + written_distance3(P[2], P[0])
    if want <= 0:
        return 1.0
    return nanmax(abs(float((got - want) / want)) / 2, abs(o["perimeter"] - wantp) / wantp)

FACES = ((0, 1, 2), (0, 1, 3), (0, 2, 3), (1, 2, 3))

def tetrahedron_measures(points):
    Q = [point3(p) for p in parse_points3(points, "points", 4)]
    t = dot3(sub3(Q[1], Q[0]), cross3(sub3(Q[2], Q[0]), sub3(Q[3], Q[0])))
    if t == 0:
        raise ValueError("the four points are coplanar: they do not form a tetrahedron")
    areas = []
    for i, j, k in FACES:
        n = cross3(sub3(Q[j], Q[i]), sub3(Q[k], Q[i]))
        areas.append(sqrt_of_exact(dot3(n, n) / 4))
    return {"volume": normal_measure(float(abs(t) / 6)), "surface_area": normal_measure(sum(areas))}

def det_cofactor(M):
    n = len(M)
    if n == 1:
        return M[0][0]
    total = Fraction(0)
    for h in range(n):
        if not M[0][h]:
            continue
        minor = [row[:h] + row[h + 1:] for row in M[1:]]
        total += ((-1) ** h) * M[0][h] * det_cofactor(minor)
    return total

def check_tetrahedron_measures(i, o):
    Q = [point3(p) for p in parse_points3(i["points"], "points", 4)]
    D = [[dot3(sub3(Q[q], Q[r]), sub3(Q[q], Q[r])) for q in range(4)] for r in range(4)]
    CM = [[Fraction(0), Fraction(1), Fraction(1), Fraction(1), Fraction(1)]] + [[Fraction(1)] + D[r] for r in range(4)]
    want_v2 = det_cofactor(CM) / 288
    if want_v2 <= 0:
        return 1.0
    v = Fraction(o["volume"])
    e_vol = abs(float((v * v - want_v2) / want_v2)) / 2
    S = 0.0
    for i_, j_, l_ in reversed(FACES):
        a2, b2, c2 = D[j_][l_], D[i_][l_], D[i_][j_]
        m = a2 + b2 - c2
        S += sqrt_of_exact((4 * a2 * b2 - m * m) / 16)
    return nanmax(e_vol, rel_err(o["surface_area"], S))

def det3(m):
    return (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
            + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]))

def sphere_four_points(points):
    P = [point3(p) for p in parse_points3(points, "points", 4)]
    A = [[2 * (P[i][k] - P[0][k]) for k in range(3)] for i in (1, 2, 3)]
    b = [sum([P[i][k] ** 2 - P[0][k] ** 2 for k in range(3)]) for i in (1, 2, 3)]
    D = det3(A)
    if D == 0:
        raise ValueError("the four points are coplanar: no unique sphere passes through them")
    sol = []
    for j in range(3):
        M = [list(row) for row in A]
        for i in range(3):
            M[i][j] = b[i]
        sol.append(det3(M) / D)
    r2 = sum([(P[0][k] - sol[k]) ** 2 for k in range(3)])
    return {"cx": float(sol[0]) + 0.0, "cy": float(sol[1]) + 0.0, "cz": float(sol[2]) + 0.0,
            "radius": sqrt_of_exact(r2)}

def check_sphere_four_points(i, o):
    pts = parse_points3(i["points"], "points", 4)
    C, r = (o["cx"], o["cy"], o["cz"]), o["radius"]
    o = pts[0]
    local = lambda p, reading: [reading(p[k]) - Approx(o[k]) for k in range(3)]
    c = local(C, rounded_once)
    ds = [approx_hypot(*[c[k] - a[k] for k in range(3)]) for a in (local(p, typed) for p in pts)]
    worst = nanmax(*[past_slack(abs(d.v - r), d.e) / r for d in ds])
    P = [point3(p) for p in pts]
    a = [sub3(p, P[0]) for p in P[1:]]
    m = [cross3(a[1], a[2]), cross3(a[2], a[0]), cross3(a[0], a[1])]
    det = dot3(a[0], m[0])
    if det == 0:
        return 1.0
    v = [sum(dot3(a[j], a[j]) * m[j][k] for j in range(3)) for k in range(3)]
    return nanmax(worst, rel_err(r, sqrt_of_exact(dot3(v, v) / (4 * det * det))))

def solid_angle_cone(half_angle):
    a = require_finite(half_angle, "half_angle")
    if not (0 < a <= 180):
        raise ValueError("the half-angle must be between 0 and 180 degrees")
    s = math.sin(math.radians(a) / 2)
    om = normal_measure(scaled_product(s, s, 4 * PI))
    return {"solid_angle": om, "fraction_of_sphere": normal_measure(om / (4 * PI))}

def check_solid_angle_cone(i, o):
    s = o["solid_angle"]
    w = (2 * PI) * (1 - math.cos(math.radians(i["half_angle"])))
    g = (o["fraction_of_sphere"] * 4) * PI
    return max_rel_diff(((s, w), (g, s)))

def length3(v):
    u, k = scaled3(v)
    return norm3(u) / k

def directions_unit_sized3(pts):
    """Each vertex times its own power of two (unit_scale)."""
    out = []
    for p in pts:
        k = unit_scale(max(abs(x) for x in p))
        out.append(tuple(x * k for x in p))
    return out

# The higher-precision routes, rendered in decimals of 120 digits (their results are the
# nearest doubles of values right to far more digits than the doubles carry).
def _dec(q): return decimal.Decimal(q.numerator) / decimal.Decimal(q.denominator)

def _pi():
    three = decimal.Decimal(3)
    lasts, t, s, n, na, d, da = 0, three, 3, 1, 0, 0, 24
    while s != lasts:
        lasts = s; n, na = n + na, na + 8; d, da = d + da, da + 32; t = (t * n) / d; s += t
    return s

def _atan(x):  # x >= 0
    k = 0
    while x > decimal.Decimal("0.01"):
        x = x / (1 + (1 + x * x).sqrt()); k += 1
    s, term, n, x2 = decimal.Decimal(0), x, 1, x * x
    while True:
        t = term / n
        if abs(t) < decimal.Decimal(10) ** -130:
            break
        s += t; term = -term * x2; n += 2
    return s * (2 ** k)

def _atan2(y, x):  # y > 0
    if x > 0: return _atan(y / x)
    if x < 0: return _pi() - _atan(y / -x)
    return _pi() / 2

def _in_decimals(f):
    with decimal.localcontext() as ctx:
        ctx.prec = 120
        return f()

def van_oosterom_half_mp(v, triple):
    def f():
        la, lb, lc = (_dec(dot3(p, p)).sqrt() for p in v)
        den = la * lb * lc + _dec(dot3(v[0], v[1])) * lc + _dec(dot3(v[0], v[2])) * lb + _dec(dot3(v[1], v[2])) * la
        return float(_atan2(abs(_dec(triple)), den))
    return _in_decimals(f)

def solid_angle_triangle(points):
    written = parse_points3(points, "points", 3)
    if any(is_zero3(p) for p in written):
        raise ValueError("a vertex is at the origin (the observer)")
    exact = [point3(p) for p in written]
    triple = dot3(exact[0], cross3(exact[1], exact[2]))
    if triple == 0:
        raise ValueError("the triangle's plane passes through the origin: it subtends no solid angle")
    v, e = [], 0
    for p in written:
        k = Approx(unit_scale(max(abs(x) for x in p)))
        v.append(tuple(typed(x) * k for x in p))
        e += math.frexp(k.v)[1] - 1
    la, lb, lc = (approx_sqrt(dot3(p, p)) for p in v)
    num = typed(float(abs(triple) * Fraction(2) ** e))
    den = (la * lb) * lc + dot3(v[0], v[1]) * lc + dot3(v[0], v[2]) * lb + dot3(v[1], v[2]) * la
    half = approx_atan2(num, den)
    if settles_shown_digits(half):
        return {"solid_angle": 2 * half.v}
    return {"solid_angle": 2 * van_oosterom_half_mp(exact, triple)}

def vector_angle_near(u, v):
    return math.atan2(length3(cross3(u, sub3(v, u))), dot3(u, v))

def vertex_angle(a, b, c, triple):
    return math.atan2(length3(a) * abs(triple), dot3(a, a) * dot3(b, c) - dot3(a, b) * dot3(a, c))

def excess_gap(u, omega):
    u0, u1, u2 = u
    a, b, c = vector_angle_near(u1, u2), vector_angle_near(u0, u2), vector_angle_near(u0, u1)
    s = ((a + b) + c) / 2
    if s > 2.5:
        triple = dot3(u0, cross3(u1, u2))
        girard = vertex_angle(u0, u1, u2, triple) + vertex_angle(u1, u2, u0, triple) + vertex_angle(u2, u0, u1, triple) - PI
        if girard > 1e-3:
            return rel_err(omega, girard)
    t = ((math.tan(s / 2) * math.tan((s - a) / 2)) * math.tan((s - b) / 2)) * math.tan((s - c) / 2)
    E = 4 * math.atan(math.sqrt(max(0.0, t)))
    m = max(abs(omega), E)
    if m == 0:
        return 0.0
    slack = 16 * sys.float_info.epsilon * ((s * s) * (s * s)) / m
    gap = abs(omega - E)
    return (0.0 if gap <= slack else gap - slack) / m

def near_one_great_circle(u):
    d1, d2, d12 = sub3(u[1], u[0]), sub3(u[2], u[0]), sub3(u[2], u[1])
    l0, l1, l2 = length3(u[0]), length3(u[1]), length3(u[2])
    triple = dot3(u[0], cross3(d1, d2))
    s = sorted([length3(cross3(u[0], d1)) / (l0 * l1), length3(cross3(u[0], d2)) / (l0 * l2),
                length3(cross3(u[1], d12)) / (l1 * l2)])
    noise = 64 * sys.float_info.epsilon * l0 * (length3(d1) * length3(d2))
    return not (abs(triple) / ((l0 * l1) * l2) > 2.0 ** -16 * (s[1] * s[2]) + noise)

def girard_excess_mp(v):
    triple = dot3(v[0], cross3(v[1], v[2]))
    if triple == 0:
        return None
    def f():
        t, total = abs(_dec(triple)), decimal.Decimal(0)
        for i in range(3):
            a, b, c = v[i], v[(i + 1) % 3], v[(i + 2) % 3]
            total += _atan2(_dec(dot3(a, a)).sqrt() * t, _dec(dot3(a, a) * dot3(b, c) - dot3(a, b) * dot3(a, c)))
        return float(total - _pi())
    return _in_decimals(f)

def check_solid_angle_triangle(i, o):
    written = parse_points3(i["points"], "points", 3)
    u = directions_unit_sized3(written)
    omega = o["solid_angle"]
    gap = excess_gap(u, omega)
    if gap <= 2.0 ** -33 and not near_one_great_circle(u):
        return gap
    excess = girard_excess_mp([point3(p) for p in written])
    return 1.0 if excess is None else rel_err(omega, excess)

PARAMS = {
    "plane_through_points": ["points"],
    "point_plane_distance": ["px", "py", "pz", "a", "b", "c", "d"],
    "line_plane_intersection": ["x0", "y0", "z0", "dx", "dy", "dz", "a", "b", "c", "d"],
    "angle_between_planes": ["a1", "b1", "c1", "a2", "b2", "c2"],
    "skew_lines_distance": ["p1", "d1", "p2", "d2"],
    "triangle_area_3d": ["points"], "tetrahedron_measures": ["points"], "sphere_four_points": ["points"],
    "solid_angle_cone": ["half_angle"], "solid_angle_triangle": ["points"],
}

def residual(check, inputs, outputs):
    """The finisher's residual, after the rule that an output that is not finite fails."""
    if any(isinstance(v, float) and not math.isfinite(v) for v in outputs.values()):
        return 1.0
    return residual_of(check, inputs, outputs)

def run(pid, inputs):
    return run_procedure(globals()[pid], globals()["check_" + pid], [inputs[p] for p in PARAMS[pid]], inputs,
                         residual)

P = lambda *v: list(v)
nan, inf = math.nan, math.inf

def ppd(px, py, pz, a, b, c, d): return dict(px=px, py=py, pz=pz, a=a, b=b, c=c, d=d)
def lpi(x0, y0, z0, dx, dy, dz, a, b, c, d): return dict(x0=x0, y0=y0, z0=z0, dx=dx, dy=dy, dz=dz, a=a, b=b, c=c, d=d)
def abp(a1, b1, c1, a2, b2, c2): return dict(a1=a1, b1=b1, c1=c1, a2=a2, b2=b2, c2=c2)
def skew(p1, d1, p2, d2): return dict(p1=list(p1), d1=list(d1), p2=list(p2), d2=list(d2))

CASES = [
    # plane_through_points: the sign rule, order independence, exact collinearity
    ("plane_through_points", dict(points=P(1, 0, 0, 0, 1, 0, 0, 0, 1))),
    ("plane_through_points", dict(points=P(2, 0, 0, 0, 1, 0, 0, 0, 1))),
    ("plane_through_points", dict(points=P(0, 0, 2, 1, 0, 2, 0, 1, 2))),
    ("plane_through_points", dict(points=P(0, 0, 0, 0, 1, 0, 1, 0, 0))),
    ("plane_through_points", dict(points=P(0, 0, 1, 1, 0, 0, 0, 1, 0))),
    ("plane_through_points", dict(points=P(0, 1, 0, 0, 0, 1, 1, 0, 0))),
    ("plane_through_points", dict(points=P(3.5, -1.25, 2, -0.5, 4, 1.75, 2.2, 0.3, -6))),
    ("plane_through_points", dict(points=P(0, 0, 0, 1, 1, 1, 2, 2, 2))),
    ("plane_through_points", dict(points=P(1, 0, 2, 1, 0, 2, 0, 1, 2))),
    ("plane_through_points", dict(points=P(0.1, 0.2, 0.3, 0.2, 0.4, 0.6, 0.3, 0.6, 0.9))),
    ("plane_through_points", dict(points=P(0, 0, 0, 0, 0, 1, 1, 1e-13, 0))),
    ("plane_through_points", dict(points=P(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0))),
    ("plane_through_points", dict(points=P(0, 0, 0, 1, 0, 0, 0, 1, 0, 0))),
    ("plane_through_points", dict(points=P(0, 0, nan, 1, 0, 0, 0, 1))),
    ("plane_through_points", dict(points=P(0, 0, 0, 1e-170, 0, 0, 0, 1e-170, 0))),
    ("plane_through_points", dict(points=P(1e300, 0, 0, 0, 1e300, 0, 0, 0, 1e300))),
    ("plane_through_points", dict(points=P(-1e308, 0, 0, 1e308, 1e308, 0, 0, -1e308, 1e308))),
    # d against the scaled normal leaves the doubles while the plane's offset does not; a
    # first component of 2e-16 decides the sign; a figure at 1e-300 and one of 5e-324
    ("plane_through_points", dict(points=P(1.7e308, 0, 0, 0, 1.7e308, 0, 0, 0, 1.7e308))),
    ("plane_through_points", dict(points=P(1.7e308, 1.7e308, 1.7e308, 1.7e308, -1.7e308, 1.7e308, -1.7e308, 1.7e308, 1.7e308))),
    ("plane_through_points", dict(points=P(0, 0, 1, 1, 0, 1, 0, 1, 1.0000000000000002))),
    ("plane_through_points", dict(points=P(1e-300, 0, 0, 0, 1e-300, 0, 0, 0, 1e-300))),
    ("plane_through_points", dict(points=P(5e-324, 0, 0, 0, 5e-324, 0, 0, 0, 5e-324))),
    # point_plane_distance
    ("point_plane_distance", ppd(1, 2, 3, 2, -1, 2, -3)),
    ("point_plane_distance", ppd(0, 0, 5, 0, 0, 1, -1)),
    ("point_plane_distance", ppd(1, 1, 1, 0, 0, 1, -1)),
    ("point_plane_distance", ppd(0, 0, -2, 0, 0, 1, 0)),
    ("point_plane_distance", ppd(-0.0, 0, 5, 0, 0, 1, -1)),
    ("point_plane_distance", ppd(3, 4, 5, 0, 0, 2, 0)),
    ("point_plane_distance", ppd(3, 4, 5, 0, 0, -2, 0)),
    ("point_plane_distance", ppd(0.1, -2.5, 7, 0.3, 0.4, -1.2, 0.05)),
    ("point_plane_distance", ppd(1, 2, 3, 0, 0, 0, 5)),
    ("point_plane_distance", ppd(1, 2, 3, -0.0, 0, 0, 5)),
    ("point_plane_distance", ppd(nan, 2, 3, 0, 0, 0, 5)),
    ("point_plane_distance", ppd(1, inf, 3, 1, 0, 0, 5)),
    ("point_plane_distance", ppd(1, 2, 3, 1, 0, 0, inf)),
    ("point_plane_distance", ppd(1, 2, 3, nan, 0, 0, 0)),
    ("point_plane_distance", ppd(1, 2, 3, 1e-200, 0, 0, 0)),
    ("point_plane_distance", ppd(1e308, 1e308, 1e308, 1e308, 1e308, 1e308, 0)),
    ("point_plane_distance", ppd(1e300, 0, 0, 1, 0, 0, 0)),
    # line_plane_intersection
    ("line_plane_intersection", lpi(1, 0, 0, 1, 2, 3, 1, 1, 1, -7)),
    ("line_plane_intersection", lpi(1, 0, 0, 2, 4, 6, 1, 1, 1, -7)),
    ("line_plane_intersection", lpi(0, 0, 0, 1, 0, 0, 3, 0, 0, -1)),
    ("line_plane_intersection", lpi(0, 0, 0, 1, -1, 0, 1, 1, 1, -7)),
    ("line_plane_intersection", lpi(7, 0, 0, 1, -1, 0, 1, 1, 1, -7)),
    ("line_plane_intersection", lpi(0, 0, 0, 1, 1, 1, 0.1, 0.2, -0.3, 5)),
    ("line_plane_intersection", lpi(0, 0, 0, 0, 0, 0, 1, 1, 1, -7)),
    ("line_plane_intersection", lpi(0, 0, 0, -0.0, 0, 0, 1, 1, 1, -7)),
    ("line_plane_intersection", lpi(0, 0, 0, 0, 0, 0, 0, 0, 0, -7)),
    ("line_plane_intersection", lpi(nan, 0, 0, inf, 0, 0, 0, 0, 0, -7)),
    ("line_plane_intersection", lpi(0, 0, 0, 1, nan, 0, 1, 1, 1, -7)),
    ("line_plane_intersection", lpi(0, 0, 0, 1, 0, 0, 1, 1, 1, -inf)),
    ("line_plane_intersection", lpi(0.5, -1.5, 2.25, 0.1, 0.7, -0.2, 2, -1, 0.5, 3)),
    ("line_plane_intersection", lpi(0, 0, 0, 1, 0, 0, 1e-300, 1, 0, -1e300)),
    ("line_plane_intersection", lpi(1e308, 0, 0, 1, 0, 0, 1, 0, 0, 1e308)),
    ("line_plane_intersection", lpi(1e210, 0, 0, 1e210, 2e210, 3e210, 1e210, 1e210, 1e210, -7e210)),
    ("line_plane_intersection", lpi(1e210, 0, 0, 1, 2, 3, 1, 1, 1, -7e210)),
    ("line_plane_intersection", lpi(2.5e-300, 0, 1e-300, 1e-300, 2e-300, 3e-300, 1e-300, 1e-300, 1e-300, -7e-300)),
    # angle_between_planes
    ("angle_between_planes", abp(0, 0, 1, 1, 0, 1)),
    ("angle_between_planes", abp(1, 1, 1, 1, -1, 0)),
    ("angle_between_planes", abp(1, 0, 0, -2, 0, 0)),
    ("angle_between_planes", abp(1, 0, 0, -1, 1, 0)),
    ("angle_between_planes", abp(1, 2, 3, 3, -2, 1.5)),
    ("angle_between_planes", abp(0, 0, 0, 1, 0, 0)),
    ("angle_between_planes", abp(1, 0, 0, 0, -0.0, 0)),
    ("angle_between_planes", abp(0, 0, 0, 1, 0, nan)),
    ("angle_between_planes", abp(inf, 0, 0, 1, 0, nan)),
    ("angle_between_planes", abp(1e-200, 0, 0, 0, 1e-200, 0)),
    ("angle_between_planes", abp(1e300, 0, 0, 0, 1e300, 0)),
    ("angle_between_planes", abp(0, 0, 1e-300, 1e-300, 0, 1e-300)),
    ("angle_between_planes", abp(3e-300, -2e-301, 5e-300, 1e300, 2e300, -1.5e300)),
    # skew_lines_distance
    ("skew_lines_distance", skew((0, 0, 0), (1, 0, 0), (0, 1, 1), (0, 1, 0))),
    ("skew_lines_distance", skew((0, 0, 0), (1, 0, 0), (0, 3, 4), (2, 0, 0))),
    ("skew_lines_distance", skew((0, 0, 0), (1, 2, 3), (1, 1, 1), (-1, -2, -3))),
    ("skew_lines_distance", skew((0, 0, 0), (1, 0, 0), (0, 1, 0), (0, 1, 0))),
    ("skew_lines_distance", skew((1, 2, 3), (1, 1, 0), (1, 2, 3), (1, 1, 0))),
    ("skew_lines_distance", skew((0, 0, 0), (0, 0, 0), (0, 1, 1), (0, 1, 0))),
    ("skew_lines_distance", skew((0, 0, 0), (-0.0, 0, 0), (0, 1, 1), (0, 1, 0))),
    ("skew_lines_distance", skew((0, 0, 0), (1, 0, 0), (0, 1, 1), (0, 0, -0.0))),
    ("skew_lines_distance", skew((0, 0, 0), (0.1, 0.2, 0.3), (1, 0, 0), (0.3, 0.6, 0.9))),
    ("skew_lines_distance", skew((0, 0, 0), (1, 0, 0), (0, 1, 1), (1, 1e-9, 0))),
    ("skew_lines_distance", skew((0, 0, 0), (1e-200, 0, 0), (0, 1, 1), (1, 0, 0))),
    ("skew_lines_distance", skew((0, 0, 0), (1, 0, 0), (0, nan, 1), (0, 1, 0))),
    ("skew_lines_distance", skew((0, 0, 0), (1, 0, 0), (0, 1, 1), (0, inf, 0))),
    ("skew_lines_distance", skew((2.5, -1, 0.5), (0.3, 0.4, -1.1), (-3, 2, 7), (1.5, -0.2, 0.8))),
    ("skew_lines_distance", skew((1e300, 0, 0), (1, 0, 0), (0, 1e300, 1e300), (0, 1, 0))),
    ("skew_lines_distance", skew((4e8, 4e8, 4e8), (1, 0, 0), (4e8, 400000001, 400000001), (1, 1e-9, 0))),
    ("skew_lines_distance", skew((400000000.1, 0, 0), (1, 2, 3), (400000001, 1.3, 0), (1, 2, 3.000001))),
    ("skew_lines_distance", skew((0, 0, 0), (1, 0, 0), (0, 1, 1), (1, 1e-9, 0))),
    # triangle_area_3d
    ("triangle_area_3d", dict(points=P(1, 0, 0, 0, 2, 0, 0, 0, 3))),
    ("triangle_area_3d", dict(points=P(1e-300, 0, 0, 0, 2e-300, 0, 0, 0, 3e-300))),
    ("triangle_area_3d", dict(points=P(1e-160, 0, 0, 0, 2e-160, 0, 0, 0, 3e-160))),
    ("triangle_area_3d", dict(points=P(0, 0, 0, 3, 0, 0, 0, 4, 0))),
    ("triangle_area_3d", dict(points=P(0, 0, 0, 1, 1, 1, 2, 2, 2))),
    ("triangle_area_3d", dict(points=P(1, 2, 3, 1, 2, 3, 4, 5, 7))),
    ("triangle_area_3d", dict(points=P(0, 0, 0, 0.1, 0.2, 0.3, 0.3, 0.6, 0.9))),
    ("triangle_area_3d", dict(points=P(0, 0, 0, 7.4, 6.7, 3.1, 14.06, 12.73, 5.890000000000001))),
    ("triangle_area_3d", dict(points=P(0, 0, 0, 1, 0, 0, 2, 1e-9, 0))),
    ("triangle_area_3d", dict(points=P(-1.5, 2, 0.25, 3, -4.5, 1, 0.5, 0.5, -2))),
    ("triangle_area_3d", dict(points=P(0, 0, 0, 1, 0, 0, 0, 1))),
    ("triangle_area_3d", dict(points=P(0, 0, 0, 1, 0, 0, 0, 1, inf))),
    ("triangle_area_3d", dict(points=P(0, 0, 0, 1e308, 0, 0, 0, 1e308, 0))),
    # tetrahedron_measures
    ("tetrahedron_measures", dict(points=P(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1))),
    ("tetrahedron_measures", dict(points=P(0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4))),
    ("tetrahedron_measures", dict(points=P(0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1))),
    ("tetrahedron_measures", dict(points=P(0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0))),
    ("tetrahedron_measures", dict(points=P(1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1))),
    ("tetrahedron_measures", dict(points=P(0, 0, 0, 1, 0, 0, 0, 1, 0, 0.3, 0.3, 1e-9))),
    ("tetrahedron_measures", dict(points=P(1.5, -2, 0.5, 3, 1, -1, -0.5, 2.5, 2, 0.25, 0.75, -3))),
    ("tetrahedron_measures", dict(points=P(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0))),
    ("tetrahedron_measures", dict(points=P(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0))),
    ("tetrahedron_measures", dict(points=P(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, nan, 1))),
    ("tetrahedron_measures", dict(points=P(0, 0, 0, 1e200, 0, 0, 0, 1e200, 0, 0, 0, 1e200))),
    # sphere_four_points
    ("sphere_four_points", dict(points=P(1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0))),
    ("sphere_four_points", dict(points=P(2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0))),
    ("sphere_four_points", dict(points=P(0.1, 0, 0, 0, 0.2, 0, 0, 0, 0.3, 0.1, 0.2, 0.3))),
    ("sphere_four_points", dict(points=P(0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0))),
    ("sphere_four_points", dict(points=P(0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1, 0, 0))),
    ("sphere_four_points", dict(points=P(1, 1, 1, 1, 1, 1, 0, 1, 0, 0, 0, 1))),
    ("sphere_four_points", dict(points=P(-3, 2, 1.5, 4, -1, 0.5, 0, 0, -2, 1, 3, 3))),
    ("sphere_four_points", dict(points=P(1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0))),
    ("sphere_four_points", dict(points=P(1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0))),
    ("sphere_four_points", dict(points=P(1, 0, 0, 0, -inf, 0, 0, 0, 1, 0, 0, 0))),
    ("sphere_four_points", dict(points=P(1e-170, 0, 0, 0, 1e-170, 0, 0, 0, 1e-170, 0, 0, 0))),
    ("sphere_four_points", dict(points=P(1e300, 0, 0, 0, 1e300, 0, 0, 0, 1e300, 0, 0, 0))),
    # solid_angle_cone
    ("solid_angle_cone", dict(half_angle=60)),
    ("solid_angle_cone", dict(half_angle=90)),
    ("solid_angle_cone", dict(half_angle=120)),
    ("solid_angle_cone", dict(half_angle=180)),
    ("solid_angle_cone", dict(half_angle=0.5)),
    ("solid_angle_cone", dict(half_angle=1e-6)),
    ("solid_angle_cone", dict(half_angle=5e-324)),
    ("solid_angle_cone", dict(half_angle=1e-160)),
    ("solid_angle_cone", dict(half_angle=4e-152)),
    ("solid_angle_cone", dict(half_angle=0)),
    ("solid_angle_cone", dict(half_angle=-0.0)),
    ("solid_angle_cone", dict(half_angle=-30)),
    ("solid_angle_cone", dict(half_angle=180.0000001)),
    ("solid_angle_cone", dict(half_angle=200)),
    ("solid_angle_cone", dict(half_angle=inf)),
    ("solid_angle_cone", dict(half_angle=nan)),
    # solid_angle_triangle
    ("solid_angle_triangle", dict(points=P(1, 0, 0, 0, 1, 0, 0, 0, 1))),
    ("solid_angle_triangle", dict(points=P(2, 0, 0, 0, 1, 0, 0, 0, 1))),
    ("solid_angle_triangle", dict(points=P(1, 0, 0, 0, 0, 1, 0, 1, 0))),
    ("solid_angle_triangle", dict(points=P(4, 0, -1, -2, 4, -1, -2, -4, -1))),
    ("solid_angle_triangle", dict(points=P(1, 0, 0, 0, 1, 0, 1, 1, 0))),
    ("solid_angle_triangle", dict(points=P(0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9))),
    ("solid_angle_triangle", dict(points=P(2.1, 0.9, -2.6, -0.3, -1.5, 2.2, 2.8, 3.4, -6.3999999999999995))),
    ("solid_angle_triangle", dict(points=P(0, 0, 0, 0, 1, 0, 0, 0, 1))),
    ("solid_angle_triangle", dict(points=P(1e-170, 0, 0, 0, 1, 0, 0, 0, 1))),
    ("solid_angle_triangle", dict(points=P(1, 0, 0, 0, 1, 0, 0, 0))),
    ("solid_angle_triangle", dict(points=P(1, 0, 0, 0, 1, 0, 0, 0, 1, 0))),
    ("solid_angle_triangle", dict(points=P(1, 0, 0, nan, 1, 0, 0, 0))),
    ("solid_angle_triangle", dict(points=P(10, 0.5, 0.5, 10, -0.5, 0.5, 10, 0, -0.5))),
    ("solid_angle_triangle", dict(points=P(1e300, 0, 0, 0, 1e300, 0, 0, 0, 1e300))),
    ("solid_angle_triangle", dict(points=P(1e-150, 0, 0, 0, 1e-150, 0, 0, 0, 1e-150))),
    ("solid_angle_triangle", dict(points=P(1e-170, 0, 0, 0, 2e-170, 0, 0, 0, 3e-170))),
]

TOPICS = {"solid_coordinate": set(PARAMS) - {"solid_angle_cone", "solid_angle_triangle"},
          "solid_geometry": {"solid_angle_cone", "solid_angle_triangle"}}

if __name__ == "__main__":
    topic = sys.argv[1]
    print_case_table("gen_space_cases.py " + topic, [c for c in CASES if c[0] in TOPICS[topic]], run)
