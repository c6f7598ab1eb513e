# Generates the expected answers of the conic, curve, surface and transformation procedures,
# computed by a plain-Python rendering of each procedure and its check (the reference), run
# once with CPython 3.12, from the repository root:
#   PYENV_VERSION=3.12.1 python3 tests/geometry/data/gen_curves_cases.py
# It writes one table per topic beside itself: conics_cases.txt, curves_cases.txt,
# surfaces_cases.txt and transformations_cases.txt. The tables' format and the shared pieces
# of the rendering: gen_common.py.
#
# Where the rendering differs from a literal reading of the procedures' description, it is the
# program's behaviour that is rendered: a NaN among the terms of a check's maximum makes the
# check fail, and the rotation in space measures its axis and point lengths with math.hypot,
# so that neither a huge nor a tiny axis is mistaken for a zero or a vanishing one.
import contextlib, io, math, os, sys
from gen_common import *

# ---- vectors in space and quarter turns ----

def dot3(a, b):
    return (a[0] * b[0] + a[1] * b[1]) + a[2] * b[2]

def cross3(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])

def sub3(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


# ---- Conic sections ----

def conic_classify(A, B, C, D, E, F):
    for name, v in zip("ABCDEF", (A, B, C, D, E, F)):
        require_finite(v, name)
    return {"type": classify_conic(A, B, C, D, E, F)}

def classify_conic(A, B, C, D, E, F):
    A, B, C, D, E, F = [to_fraction(v) for v in (A, B, C, D, E, F)]
    if A == 0 and B == 0 and C == 0:
        raise ValueError("A, B and C are all 0: the equation is not quadratic")
    d2 = A * C - B * B / 4
    det = A * (C * F - E * E / 4) - (B / 2) * ((B / 2) * F - E * D / 4) + (D / 2) * ((B / 2) * E / 2 - C * D / 2)
    if det == 0:
        return "degenerate"
    if 0 < d2:
        if 0 < (A + C) * det:
            return "empty"
        return "circle" if A == C and B == 0 else "ellipse"
    return "parabola" if d2 == 0 else "hyperbola"

def check_conic_classify(i, o):
    A, B, C, D, E, F = [to_fraction(i[k]) for k in "ABCDEF"]
    q = 4 * A * C - B * B
    if q != 0:
        x0 = (B * E - 2 * C * D) / q
        y0 = (B * D - 2 * A * E) / q
        Fc = A * x0 * x0 + B * x0 * y0 + C * y0 * y0 + D * x0 + E * y0 + F
        if Fc == 0:
            t = "degenerate"
        elif 0 < q:
            if (0 < Fc) == (0 < A):
                t = "empty"
            else:
                t = "circle" if A == C and B == 0 else "ellipse"
        else:
            t = "hyperbola"
    else:
        h, g, f = B / 2, D / 2, E / 2
        det = A * (C * F - f * f) - h * (h * F - f * g) + g * (h * f - C * g)
        t = "degenerate" if det == 0 else "parabola"
    return o["type"] == t

def ellipse_perimeter(a, b):
    a = require_positive(a, "a")
    b = require_positive(b, "b")
    A, B = max(a, b), min(a, b)
    if 1000 * to_fraction(B) < to_fraction(A):
        raise ValueError("the axis ratio must be at least 0.001")
    m = 1 - (B / A) ** 2
    x, y, s, p = 1.0, math.sqrt(1 - m), m / 2, 0.5
    for _ in range(40):
        c = (x - y) / 2
        x, y = (x + y) / 2, math.sqrt(x * y)
        p = p * 2
        s = s + (p * c) * c
        if c < 1e-17:
            break
    E = (math.pi / (2 * x)) * (1 - s)
    return {"perimeter": (4 * A) * E, "area": normal_measure((math.pi * a) * b)}

def check_ellipse_perimeter(i, o):
    a, b = i["a"], i["b"]
    A, B = (b, a) if b > a else (a, b)
    r = B / A
    r2 = r * r
    def speed(t):
        s, c = math.sin(t), math.cos(t)
        return math.sqrt(s * s + r2 * (c * c))
    quarter = graded_gauss(speed, 0.0, math.pi / 2, 0.0, r)
    return max_rel_err(((o["perimeter"], scaled_product(4.0, A, quarter)), (o["area"], scaled_product(math.pi, a, b))))

# ---- Curves ----

def arc_slopes(a, b, x0, x1):
    """(s, t0, t1): the exact slopes 2 a x + b at the ends times 2**-s, s >= 0 bringing both within 1."""
    A, B = to_fraction(a), to_fraction(b)
    us = [2 * A * to_fraction(x) + B for x in (x0, x1)]
    e = max([0] + [u.numerator.bit_length() - u.denominator.bit_length() + 1 for u in us if u != 0])
    return (e,) + tuple(float(u / Fraction(2) ** e) for u in us)

def scaled_rise(a, w, s):
    """2 a w * 2**-s with the exponents kept apart."""
    fa, ea = math.frexp(a)
    fw, ew = math.frexp(w)
    return math.ldexp(2 * fa * fw, ea + ew - s)

def parabola_arc_length(a, b, x0, x1, c=0.0):
    a, b, x0, x1, c = (require_finite(v, n) for v, n in ((a, "a"), (b, "b"), (x0, "x0"), (x1, "x1"), (c, "c")))
    if x0 == x1:
        raise ValueError("the interval is empty (x0 = x1)")
    w = abs(float(to_fraction(x1) - to_fraction(x0)))
    if a == 0:
        return {"length": normal_measure(math.hypot(1.0, b) * w)}
    s, t0, t1 = arc_slopes(a, b, x0, x1)
    if max(abs(t0), abs(t1)) <= 2.0 ** -30:
        return {"length": normal_measure(w * (1 + ((t0 * t0 + t0 * t1) + t1 * t1) / 6))}
    c2 = math.ldexp(1.0, -2 * s)
    s0, s1 = math.sqrt(c2 + t0 * t0), math.sqrt(c2 + t1 * t1)
    if (t0 > 0 and t1 > 0) or (t0 < 0 and t1 < 0):
        r = (t0 + t1) * ((c2 + t0 * t0) + t1 * t1) / (t1 * s1 + t0 * s0)
        q = (t0 + t1) / (t1 * s0 + t0 * s1)
        z = scaled_rise(a, w, s) * q
        ratio = 1.0 if z == 0 else math.asinh(z) / z
        length = math.ldexp(w * r, s - 1) + math.ldexp(w * q, -s - 1) * ratio
    else:
        def G(t, ts):
            return t * ts + (0.0 if c2 == 0 else c2 * math.asinh(math.ldexp(t, s)))
        g = G(t1, s1) - G(t0, s0)
        fa, ea = math.frexp(a)
        length = math.ldexp(abs(g / (4 * fa)), 2 * s - ea)
    return {"length": normal_measure(length)}

def check_parabola_arc_length(i, o):
    a, b, x0, x1 = i["a"], i["b"], i["x0"], i["x1"]
    lo, hi = min(x0, x1), max(x0, x1)
    A = to_fraction(a)
    u_lo = 2 * A * to_fraction(lo) + to_fraction(b)
    w = float(to_fraction(hi) - to_fraction(lo))
    s, t_lo, _ = arc_slopes(a, b, lo, hi)
    kink, width = 0.0, w
    if a != 0:
        vertex, bend = float(-u_lo / (2 * A)), 1 / (2 * abs(a))
        kink = min(max(vertex, 0.0), w)
        width = math.hypot(vertex - kink, bend)
    c2 = math.ldexp(1.0, -2 * s)
    def speed(y):
        t = t_lo + scaled_rise(a, y, s)
        return math.sqrt(c2 + t * t)
    return rel_err(o["length"], math.ldexp(graded_gauss(speed, 0.0, w, kink, width), s))

def poly_derivative(c):
    n = len(c) - 1
    r = [a * (n - i) for i, a in enumerate(c[:-1])]
    return r if r else [0.0]

def horner(c, x):
    acc = 0.0
    for a in c:
        acc = acc * x + a
    return acc

def slope_power(yp):
    """(1 + yp^2)^(3/2) as (p, e) with the power p * 2^(3e); yp near 1 first when steep."""
    if not math.isfinite(yp):
        raise OverflowError("slope")
    if abs(yp) <= 2.0 ** 27:
        return (1 + yp * yp) ** 1.5, 0
    e = math.frexp(yp)[1]
    v = math.ldexp(yp, -e)
    return (math.ldexp(1.0, -2 * e) + v * v) ** 1.5, e

def scaled_curvature(ypp, w):
    fy, ey = math.frexp(abs(ypp))
    return math.ldexp(fy / w[0], ey - 3 * w[1])

def value_of_decimals(c, x, exact):
    """Horner's rule on the typed coefficients (Approx) where its bound settles the digits shown,
    else exactly on the decimals."""
    X, acc = typed(x), Approx(0.0)
    for a in c:
        acc = acc * X + Approx.of(a)
    if settles_shown_digits(acc):
        return acc.v
    X, v = to_fraction(x), Fraction(0)
    for a in exact():
        v = v * X + a
    return float(v) + 0.0

def exact_derivative(c, k):
    d = [to_fraction(a) for a in c]
    for _ in range(k):
        n = len(d) - 1
        d = [d[i] * (n - i) for i in range(n)] or [Fraction(0)]
    return d

def curvature_of_graph(coefficients, x0):
    c = [require_finite(float(v), "coefficients") for v in coefficients]
    x0 = require_finite(x0, "x0")
    if 11 < len(c):
        raise ValueError("polynomials up to degree 10")
    d1 = poly_derivative([typed(a) for a in c])
    d2 = poly_derivative(d1)
    yp = value_of_decimals(d1, x0, lambda: exact_derivative(c, 1))
    ypp = value_of_decimals(d2, x0, lambda: exact_derivative(c, 2))
    w = slope_power(yp)
    if not math.isfinite(ypp):
        raise OverflowError("y''")
    k = normal_measure(scaled_curvature(ypp, w)) if ypp else 0.0
    return {"curvature": k, "radius_of_curvature": normal_measure(1 / k) if k else None, "slope": yp}

def second_derivative_by_shift(c, x0):
    """p''(x0) from the Taylor coefficients at x0, by repeated synthetic division."""
    if len(c) < 3:
        return 0.0
    c, n = list(c), len(c) - 1
    for k in range(3):
        for i in range(1, n - k + 1):
            c[i] += c[i - 1] * x0
    return 2 * c[n - 2]

def check_curvature_of_graph(i, o):
    c = [float(v) for v in i["coefficients"]]
    x0 = i["x0"]
    typed_c = [typed(a) for a in c]
    yp = value_of_decimals(poly_derivative(typed_c), x0, lambda: exact_derivative(c, 1))
    ypp = Approx.of(second_derivative_by_shift(typed_c, typed(x0)))
    ypp_num = ypp.v
    if not settles_shown_digits(ypp):
        ypp_num = float(second_derivative_by_shift([to_fraction(a) for a in c], to_fraction(x0)))
    w = slope_power(yp)
    k_num = scaled_curvature(ypp_num, w)
    r = nanmax(rel_err(o["curvature"], k_num), rel_err(o["slope"], yp))
    if o["curvature"]:
        r = nanmax(r, rel_diff(o["radius_of_curvature"] * o["curvature"], 1.0))
    return r

def ellipse_curvature(a, b, t):
    a, b, t = require_positive(a, "a"), require_positive(b, "b"), require_finite(t, "t")
    c, sn = cos_sin_degrees(t)
    m = unit_scale(max(a, b))
    s = (a * m * sn) ** 2 + (b * m * c) ** 2
    k = normal_measure(((a * m) * (b * m)) / s ** 1.5 * m)
    return {"curvature": k, "radius_of_curvature": normal_measure(1 / k), "x": a * c + 0.0, "y": b * sn + 0.0}

def check_ellipse_curvature(i, o):
    a, b = i["a"], i["b"]
    c, sn = cos_sin_degrees(i["t"])
    m = unit_scale(max(abs(a), abs(b)))
    k = o["curvature"]
    D = (a * m * sn) ** 2 + (b * m * c) ** 2
    return max_rel_err((((k / m) * D ** 1.5, (a * m) * (b * m)), (o["radius_of_curvature"] * o["curvature"], 1.0),
                         ((o["x"] / a) ** 2 + (o["y"] / b) ** 2, 1.0)))

def helix_measures(radius, pitch):
    r = require_positive(radius, "radius")
    p = require_finite(pitch, "pitch")
    k = unit_scale(max(r, abs(p)))
    rk, ck = r * k, (p * k) / (2 * math.pi)
    d = rk * rk + ck * ck
    curvature = normal_measure((rk / d) * k)
    torsion = (ck / d) * k
    if p != 0 and not abs(torsion) >= sys.float_info.min:
        raise OverflowError("measure out of range")
    return {"curvature": curvature, "torsion": torsion, "length_per_turn": math.hypot((2 * math.pi) * r, p)}

def check_helix_measures(i, o):
    r, p = i["radius"], i["pitch"]
    k = unit_scale(max(abs(r), abs(p)))
    rk, ck = r * k, (p * k) / (2 * math.pi)
    S = rk * rk + ck * ck
    # each relation relative to itself
    return nanmax(rel_err(o["curvature"] / k * S, rk), rel_err(o["torsion"] / k * S, ck),
                  rel_err((o["length_per_turn"] * k) ** 2, (4 * math.pi ** 2) * S))

# ---- Surfaces ----

def axis_distance(R, r, v, c):
    if c >= 0:
        return R + r * c
    s = math.sin(math.radians((180 - abs(math.fmod(v, 360.0))) / 2))
    return (R - r) + r * (2 * (s * s))

def torus_curvature(major, minor, v):
    R = require_positive(major, "major radius")
    r = require_positive(minor, "minor radius")
    v = require_finite(v, "v")
    if R <= r:
        raise ValueError("the tube radius must be smaller than the major radius (a ring torus)")
    c = cos_sin_degrees(v)[0]
    k1 = normal_measure(1 / r)
    k2 = K = 0.0
    if c != 0:
        k2 = normal_measure(c / axis_distance(R, r, v, c))
        K = normal_measure(k1 * k2)
    return {"gaussian": K + 0.0, "mean": (k1 + k2) / 2, "k1": k1, "k2": k2 + 0.0}

def check_torus_curvature(i, o):
    R, r, c = i["major"], i["minor"], cos_sin_degrees(i["v"])[0]
    h = math.cos(math.radians(math.fmod(i["v"], 360.0) / 2))
    d = (R - r) + r * (2 * (h * h))
    return nanmax(max_rel_diff((((o["gaussian"] * r) * d, c), (o["k1"] * r, 1.0), (o["k2"] * d, c))),
                  max_rel_err(((2 * o["mean"], o["k1"] + o["k2"]), (o["gaussian"], o["k1"] * o["k2"]))))

def exact_slopes(A, B, C, D, E, x0, y0):
    a, b, c, X, Y = (to_fraction(v) for v in (A, B, C, x0, y0))
    return float(2 * a * X + b * Y + to_fraction(D)), float(b * X + 2 * c * Y + to_fraction(E))

def ilogb(x):
    return math.frexp(x)[1] - 1

def surface_units(A, B, C, p, q):
    # The coefficients and the slopes (with 1) each brought near 1 by a power of two.
    m = unit_scale(max(abs(A), abs(B), abs(C)))
    k = unit_scale(max(1.0, abs(p), abs(q)))
    return m, k, ilogb(m), ilogb(k)

def scaled_back(x, e):
    return 0.0 if x == 0 else normal_measure(math.ldexp(x, e))

def surface_curvature(A, B, C, D, E, x0, y0, F=0.0):
    for name, v in (("A", A), ("B", B), ("C", C), ("D", D), ("E", E), ("x0", x0), ("y0", y0), ("F", F)):
        require_finite(v, name)
    p, q = exact_slopes(A, B, C, D, E, x0, y0)
    m, k, e_m, e_k = surface_units(A, B, C, p, q)
    p, q, k2 = p * k, q * k, k * k
    r, s, t = 2 * (A * m), B * m, 2 * (C * m)
    W = (k2 + p * p) + q * q
    w32 = W ** 1.5
    det = 4 * to_fraction(A) * to_fraction(C) - to_fraction(B) ** 2
    gaussian = 0.0
    if det != 0:
        gaussian = normal_measure(float(det / (Fraction(W) * Fraction(W)) * Fraction(2) ** (4 * e_k)))
    mean = scaled_back((((k2 + q * q) * r - ((2 * p) * q) * s) + (k2 + p * p) * t) / (2 * w32), e_k - e_m)
    return {"gaussian": gaussian, "mean": mean}

def curvature_error(got, want, floor):
    den = max(abs(want), floor)
    if den == 0:
        return 0.0 if got == 0 else 1.0
    return abs(got - want) / den

def check_surface_curvature(i, o):
    A, B, C, D, E, x0, y0 = (i[k] for k in ("A", "B", "C", "D", "E", "x0", "y0"))
    p, q = exact_slopes(A, B, C, D, E, x0, y0)
    m, k, e_m, e_k = surface_units(A, B, C, p, q)
    p, q, k2 = p * k, q * k, k * k
    g11, g12, g22 = k2 + p * p, p * q, k2 + q * q
    g = (k2 + p * p) + q * q
    w = math.sqrt(g)
    h11, h12, h22 = (2 * (A * m)) / w, (B * m) / w, (2 * (C * m)) / w
    H = ((g11 * h22 - (2 * g12) * h12) + g22 * h11) / (2 * g)
    fH = max(abs(g11 * h22), abs((2 * g12) * h12), abs(g22 * h11)) / (2 * g)
    hess = (2 * to_fraction(A)) * (2 * to_fraction(C)) - to_fraction(B) * to_fraction(B)
    if hess == 0:
        K_error = 0.0 if o["gaussian"] == 0 else 1.0
    else:
        want = hess * Fraction(2) ** (4 * e_k)
        K_error = abs(float((Fraction(o["gaussian"]) * Fraction(g) * Fraction(g) - want) / want))
    return nanmax(K_error, curvature_error(math.ldexp(o["mean"], e_m - e_k), H, fH))

# ---- Transformations ----

def dilate_point(px, py, k, cx=0.0, cy=0.0):
    px, py, k = require_finite(px, "px"), require_finite(py, "py"), require_finite(k, "k")
    cx, cy = require_finite(cx, "cx"), require_finite(cy, "cy")
    if k == 0:
        raise ValueError("the scale factor must not be 0")
    return {"x": dilated(px, cx, k), "y": dilated(py, cy, k)}

def dilated(p, c, k):
    v = (c + k * (p - c)) + 0.0
    if math.isfinite(v):
        return v
    return 2.0 * (c * 0.5 + k * (p * 0.5 - c * 0.5)) + 0.0

def check_dilate_point(i, o):
    def relative_error(s):
        cx, cy = i.get("cx", 0.0) * s, i.get("cy", 0.0) * s
        px, py, x, y, k = i["px"] * s, i["py"] * s, o["x"] * s, o["y"] * s, i["k"]
        scale = max(1.0, abs(px - cx), abs(py - cy)) * max(1.0, abs(k)) + abs(cx) + abs(cy)
        return nanmax(abs((x - cx) - k * (px - cx)), abs((y - cy) - k * (py - cy))) / scale
    e = relative_error(1.0)
    if math.isfinite(e) or not math.isfinite(o["x"]) or not math.isfinite(o["y"]):
        return e
    return relative_error(0.5)

def unit_line(a, b, c):
    k = unit_scale(max(abs(a), abs(b)))
    return a * k, b * k, c * k

def reflect_point_line(px, py, a, b, c):
    px, py = require_finite(px, "px"), require_finite(py, "py")
    a, b, c = unit_line(*require_line(a, b, c, "line"))
    t = (a * px + b * py + c) / (a * a + b * b)
    rx, ry = px - 2 * a * t, py - 2 * b * t
    scale = max(abs(px), abs(py), abs(rx), abs(ry))
    return {"x": snap_zero(rx, scale), "y": snap_zero(ry, scale)}

def check_reflect_point_line(i, o):
    px, py = i["px"], i["py"]
    a, b, c = unit_line(i["a"], i["b"], i["c"])
    x, y = o["x"], o["y"]
    mx, my = px / 2 + x / 2, py / 2 + y / 2
    dx, dy = x - px, y - py
    n = math.hypot(a, b)
    s = max(abs(px), abs(py), abs(x), abs(y)) or 1.0
    e1 = abs(a * mx + b * my + c) / (n * s)
    e2 = abs(dx * b - dy * a) / (n * s)
    return nanmax(e1, e2)

def rotate_point(px, py, angle, cx=0.0, cy=0.0):
    px, py, angle = require_finite(px, "px"), require_finite(py, "py"), require_finite(angle, "angle")
    cx, cy = require_finite(cx, "cx"), require_finite(cy, "cy")
    c, s = cos_sin_degrees(angle)
    scale = max(abs(px), abs(py), abs(cx), abs(cy))
    k = unit_scale(scale)
    kcx, kcy = cx * k, cy * k
    dx, dy = px * k - kcx, py * k - kcy
    x = snap_zero((kcx + dx * c) - dy * s, scale * k)
    y = snap_zero((kcy + dx * s) + dy * c, scale * k)
    return {"x": x / k, "y": y / k}

def check_rotate_point(i, o):
    cx, cy = i.get("cx", 0.0), i.get("cy", 0.0)
    k = unit_scale(max(abs(i["px"]), abs(i["py"]), abs(cx), abs(cy), abs(o["x"]), abs(o["y"])))
    z0 = complex(i["px"] * k - cx * k, i["py"] * k - cy * k)
    z1 = complex(o["x"] * k - cx * k, o["y"] * k - cy * k)
    t = math.radians(math.fmod(i["angle"], 360.0))
    w = complex(math.cos(t), math.sin(t))
    size = max(abs(z0), abs(cx) * k, abs(cy) * k)
    return abs(z1 - z0 * w) / size if size else abs(z1 - z0 * w)

def rotate_point_3d(point, axis, angle):
    P = tuple(require_finite(float(v), "point") for v in point)
    A = tuple(require_finite(float(v), "axis") for v in axis)
    t = require_finite(angle, "angle")
    n = math.hypot(*A)
    if n == 0:
        raise ValueError("the axis must not be the zero vector")
    k = tuple(a / n for a in A)
    c, s = cos_sin_degrees(t)
    K, d = cross3(k, P), dot3(k, P)
    r = tuple(P[j] * c + K[j] * s + k[j] * d * (1 - c) for j in range(3))
    scale = max(abs(P[0]), abs(P[1]), abs(P[2]))
    return {"x": snap_zero(r[0], scale), "y": snap_zero(r[1], scale), "z": snap_zero(r[2], scale)}

def check_rotate_point_3d(i, o):
    P0 = tuple(float(v) for v in i["point"])
    A = tuple(float(v) for v in i["axis"])
    # the point and its image in units of their size (a power of two): near the largest double
    # the turned vector's sums overflow though the image is exact
    unit = unit_scale(max(abs(v) for v in P0 + (o["x"], o["y"], o["z"])))
    P = tuple(v * unit for v in P0)
    Q = (o["x"] * unit, o["y"] * unit, o["z"] * unit)
    n = math.hypot(*A)
    k = tuple(a / n for a in A)
    S = max(unit, math.hypot(*P))
    U = tuple(P[j] - k[j] * dot3(k, P) for j in range(3))
    W = tuple(Q[j] - k[j] * dot3(k, Q) for j in range(3))
    th = math.radians(math.fmod(i["angle"], 360.0))
    kU = cross3(k, U)
    E = tuple(U[j] * math.cos(th) + kU[j] * math.sin(th) for j in range(3))
    e1 = abs(dot3(k, Q) - dot3(k, P)) / S
    e2 = math.hypot(*sub3(W, E)) / S
    return nanmax(e1, e2)

# ---- parameters as `run` binds them ----

PARAMS = {
    "conic_classify": ["A", "B", "C", "D", "E", "F"],
    "ellipse_perimeter": ["a", "b"],
    "parabola_arc_length": ["a", "b", "x0", "x1", ("c", 0.0)],
    "curvature_of_graph": ["coefficients", "x0"],
    "ellipse_curvature": ["a", "b", "t"],
    "helix_measures": ["radius", "pitch"],
    "torus_curvature": ["major", "minor", "v"],
    "surface_curvature": ["A", "B", "C", "D", "E", "x0", "y0", ("F", 0.0)],
    "dilate_point": ["px", "py", "k", ("cx", 0.0), ("cy", 0.0)],
    "reflect_point_line": ["px", "py", "a", "b", "c"],
    "rotate_point": ["px", "py", "angle", ("cx", 0.0), ("cy", 0.0)],
    "rotate_point_3d": ["point", "axis", "angle"],
}

nan, inf = math.nan, math.inf
P = lambda *v: list(v)

TOPICS = {
    "conics": [
        # the worked example and the documented forms, with the mended coefficients of the
        # xy-term questions
        ("conic_classify", dict(A=1, B=0, C=4, D=0, E=0, F=-4)),
        ("conic_classify", dict(A=1, B=0, C=-1, D=2, E=0, F=-3)),
        ("conic_classify", dict(A=2, B=0, C=2, D=-4, E=8, F=-1)),
        ("conic_classify", dict(A=0, B=0, C=1, D=1, E=0, F=0)),
        ("conic_classify", dict(A=1, B=2, C=1, D=1, E=0, F=0)),
        ("conic_classify", dict(A=1, B=3, C=1, D=1, E=0, F=0)),
        ("conic_classify", dict(A=1, B=0, C=1, D=0, E=0, F=1)),
        ("conic_classify", dict(A=1, B=0, C=1, D=0, E=0, F=2)),
        ("conic_classify", dict(A=1, B=0, C=1, D=0, E=0, F=0)),
        # degenerate conics: crossing lines, parallel lines, no real points with det 0
        ("conic_classify", dict(A=0, B=1, C=0, D=0, E=0, F=0)),
        ("conic_classify", dict(A=1, B=0, C=0, D=0, E=0, F=-1)),
        ("conic_classify", dict(A=1, B=0, C=0, D=0, E=0, F=1)),
        ("conic_classify", dict(A=1, B=0, C=-1, D=0, E=0, F=0)),
        # exact fractions: 0.1 is one tenth, so this is a circle; a rotated ellipse and an
        # ellipse with no real points, a negative-leading circle
        ("conic_classify", dict(A=0.1, B=0, C=0.1, D=0, E=0, F=-0.1)),
        ("conic_classify", dict(A=0.1, B=0.2, C=0.3, D=0, E=0, F=-0.7)),
        ("conic_classify", dict(A=0.1, B=0.2, C=0.3, D=0, E=0, F=0.7)),
        ("conic_classify", dict(A=-2, B=0, C=-2, D=0, E=0, F=8)),
        ("conic_classify", dict(A=3, B=1, C=2, D=-1, E=4, F=-2)),
        # the discriminant exactly zero only in fractions
        ("conic_classify", dict(A=0.1, B=0.2, C=0.1, D=1, E=0, F=0)),
        ("conic_classify", dict(A=1e-300, B=2e-300, C=1e-300, D=1, E=0, F=0)),
        ("conic_classify", dict(A=1e300, B=0, C=1e300, D=0, E=0, F=-1e300)),
        # refusals
        ("conic_classify", dict(A=0, B=0, C=0, D=1, E=2, F=3)),
        ("conic_classify", dict(A=0, B=0, C=0, D=inf, E=0, F=0)),
        ("conic_classify", dict(A=nan, B=0, C=1, D=0, E=0, F=0)),
        ("conic_classify", dict(A=1, B=0, C=1, D=0, E=0, F=-inf)),
        ("ellipse_perimeter", dict(a=2, b=2)),
        ("ellipse_perimeter", dict(a=5, b=3)),
        ("ellipse_perimeter", dict(a=3, b=5)),
        ("ellipse_perimeter", dict(a=6, b=3)),
        ("ellipse_perimeter", dict(a=5, b=4)),
        ("ellipse_perimeter", dict(a=10, b=6)),
        # near-circles: the AGM against the series, and a ratio where the means settle one
        # unit apart and the loop runs all its rounds
        ("ellipse_perimeter", dict(a=1, b=0.999999)),
        ("ellipse_perimeter", dict(a=1, b=1 - 1e-12)),
        ("ellipse_perimeter", dict(a=1, b=0.0011)),
        # the ratio limit: 0.001 accepted (the check withholds it), 0.0015 shown, below refused
        ("ellipse_perimeter", dict(a=1000, b=1)),
        ("ellipse_perimeter", dict(a=1, b=0.001)),
        ("ellipse_perimeter", dict(a=1, b=0.0015)),
        ("ellipse_perimeter", dict(a=0.001, b=0.000001)),
        ("ellipse_perimeter", dict(a=1, b=0.0009999)),
        # a hair below 0.001 as written, though B / A in doubles rounds to 0.001 itself
        ("ellipse_perimeter", dict(a=22.612677082436008, b=0.022612677082436007)),
        ("ellipse_perimeter", dict(a=2.7131445292013075e+43, b=2.713144529201307e+40)),
        ("ellipse_perimeter", dict(a=0.022612677082436007, b=22.612677082436008)),
        ("ellipse_perimeter", dict(a=1e-300, b=2e-300)),
        ("ellipse_perimeter", dict(a=1e300, b=2e300)),
        ("ellipse_perimeter", dict(a=-5, b=0)),
        ("ellipse_perimeter", dict(a=5, b=0)),
        ("ellipse_perimeter", dict(a=nan, b=1)),
        ("ellipse_perimeter", dict(a=1, b=inf)),
        ("ellipse_perimeter", dict(a=2e-240, b=2e-240)),
    ],
    "curves": [
        ("parabola_arc_length", dict(a=1, b=0, x0=0, x1=1)),
        ("parabola_arc_length", dict(a=1, b=0, c=0, x0=0, x1=2)),
        ("parabola_arc_length", dict(a=1, b=0, x0=1, x1=0)),
        ("parabola_arc_length", dict(a=1, b=0, x0=0, x1=1, c=7)),
        ("parabola_arc_length", dict(a=0, b=2, x0=0, x1=3)),
        ("parabola_arc_length", dict(a=0, b=0, x0=5, x1=2)),
        ("parabola_arc_length", dict(a=-0.0, b=1, x0=0, x1=1)),
        ("parabola_arc_length", dict(a=-2, b=3, x0=-1, x1=4)),
        ("parabola_arc_length", dict(a=0.25, b=-1.5, x0=-3.5, x1=7.25, c=1)),
        # a tiny a: the closed form loses its digits and the check withholds the answer
        ("parabola_arc_length", dict(a=1e-12, b=1, x0=0, x1=1)),
        ("parabola_arc_length", dict(a=1e-6, b=1, x0=0, x1=1)),
        ("parabola_arc_length", dict(a=1, b=0, x0=2, x1=2)),
        ("parabola_arc_length", dict(a=1, b=0, x0=0.0, x1=-0.0)),
        ("parabola_arc_length", dict(a=1, b=0, x0=2, x1=2, c=inf)),
        ("parabola_arc_length", dict(a=1, b=nan, x0=0, x1=1)),
        ("parabola_arc_length", dict(a=1e200, b=0, x0=0, x1=1)),
        ("parabola_arc_length", dict(a=1e200, b=3, x0=1, x1=1.0000001)),
        ("parabola_arc_length", dict(a=1e308, b=-1e308, x0=0.5, x1=1)),
        ("parabola_arc_length", dict(a=0, b=1e200, x0=0, x1=1)),
        ("parabola_arc_length", dict(a=1e300, b=0, x0=-1e5, x1=1e4)),
        ("parabola_arc_length", dict(a=1, b=0, x0=6500000000, x1=6500000001)),
        ("parabola_arc_length", dict(a=-0.5, b=3, x0=-7e9, x1=-7000000000.25)),
        ("parabola_arc_length", dict(a=1e-300, b=0, x0=0, x1=1e-300)),
        ("parabola_arc_length", dict(a=1e300, b=0, x0=0, x1=1e-300)),
        ("parabola_arc_length", dict(a=3, b=1e-10, x0=1e-11, x1=2e-11)),
        # the slope cancels near a vertex far from the origin; a steep slope over a width of
        # 1e-300; a gentle one over 1e-200
        ("parabola_arc_length", dict(a=0.3, b=-6000000000.1, x0=1e10, x1=10000000001)),
        ("parabola_arc_length", dict(a=5, b=1e10, x0=-1000000000, x1=-999999999.9999)),
        ("parabola_arc_length", dict(a=0.5, b=-10000000000, x0=10000000000, x1=10000000000.5)),
        ("parabola_arc_length", dict(a=1, b=1e300, x0=0, x1=1e-300)),
        ("parabola_arc_length", dict(a=1e-200, b=1e-5, x0=0, x1=1e-200)),
        ("parabola_arc_length", dict(a=1e308, b=0, x0=10, x1=10.000001)),
        ("curvature_of_graph", dict(coefficients=P(1, 0, 0), x0=0)),
        ("curvature_of_graph", dict(coefficients=P(1, 0, -2, 0), x0=1)),
        ("curvature_of_graph", dict(coefficients=P(1, 0, -3, 0), x0=1)),
        ("curvature_of_graph", dict(coefficients=P(1, 0, -2, 0), x0=2)),
        ("curvature_of_graph", dict(coefficients=P(-1, 0, 0), x0=0)),
        ("curvature_of_graph", dict(coefficients=P(0, 1, 0, 0), x0=0)),
        ("curvature_of_graph", dict(coefficients=P(5), x0=3)),
        ("curvature_of_graph", dict(coefficients=P(2, 1), x0=4)),
        # inflection points: y'' = 0, so the curvature is 0 and there is no radius
        ("curvature_of_graph", dict(coefficients=P(1, 0, 0, 0), x0=0)),
        ("curvature_of_graph", dict(coefficients=P(1, -3, 0, 1), x0=1)),
        ("curvature_of_graph", dict(coefficients=P(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), x0=10)),
        ("curvature_of_graph", dict(coefficients=P(0.5, -1.25, 3, 0.75, -2), x0=-1.5)),
        # the finite-difference estimate fails on a large constant term: withheld
        ("curvature_of_graph", dict(coefficients=P(1, 0, 100000000), x0=0)),
        ("curvature_of_graph", dict(coefficients=P(1, 0, 100000), x0=0)),
        ("curvature_of_graph", dict(coefficients=P(1e30, 0, 0), x0=5e79)),
        ("curvature_of_graph", dict(coefficients=P(1e200, 0, 0), x0=-1e-90)),
        ("curvature_of_graph", dict(coefficients=P(1e30, 0, 0), x0=5e120)),
        ("curvature_of_graph", dict(coefficients=P(1e300, 0, 0), x0=1e10)),
        ("curvature_of_graph", dict(coefficients=P(1e-310, 0, 0), x0=0)),
        ("curvature_of_graph", dict(coefficients=P(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), x0=0)),
        ("curvature_of_graph", dict(coefficients=P(1, nan, 0), x0=0)),
        ("curvature_of_graph", dict(coefficients=P(1, 0, 0), x0=inf)),
        ("curvature_of_graph", dict(coefficients=P(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, inf), x0=0)),
        ("ellipse_curvature", dict(a=5, b=3, t=0)),
        ("ellipse_curvature", dict(a=5, b=3, t=90)),
        ("ellipse_curvature", dict(a=6, b=3, t=0)),
        ("ellipse_curvature", dict(a=5, b=4, t=0)),
        ("ellipse_curvature", dict(a=5.0990195135927845, b=3, t=90)),
        ("ellipse_curvature", dict(a=5, b=3.1622776601683795, t=90)),
        ("ellipse_curvature", dict(a=7.0710678118654755, b=4.242640687119285, t=90)),
        ("ellipse_curvature", dict(a=5, b=3, t=45)),
        ("ellipse_curvature", dict(a=2, b=2, t=123)),
        ("ellipse_curvature", dict(a=5, b=3, t=-90)),
        ("ellipse_curvature", dict(a=5, b=3, t=725)),
        ("ellipse_curvature", dict(a=1000, b=0.001, t=0)),
        ("ellipse_curvature", dict(a=1e10, b=1e-10, t=90)),
        ("ellipse_curvature", dict(a=5, b=0, t=0)),
        ("ellipse_curvature", dict(a=0, b=0, t=0)),
        ("ellipse_curvature", dict(a=5, b=3, t=inf)),
        ("helix_measures", dict(radius=1, pitch=6.283185307179586)),
        # A subnormal pitch keeps its digits; a torsion below the doubles is refused.
        ("helix_measures", dict(radius=9.11520477e-303, pitch=1.55853562e-315)),
        ("helix_measures", dict(radius=1e300, pitch=-0.458922659666257)),
        ("helix_measures", dict(radius=1, pitch=6.28319)),
        ("helix_measures", dict(radius=2, pitch=6.283185307179586)),
        ("helix_measures", dict(radius=3, pitch=6.283185307179586)),
        ("helix_measures", dict(radius=3, pitch=25.132741228718345)),
        ("helix_measures", dict(radius=4, pitch=25.132741228718345)),
        ("helix_measures", dict(radius=3, pitch=34.53185548334414)),
        # the pitch at zero is the circle; -0.0 gives a torsion of 0.0
        ("helix_measures", dict(radius=2, pitch=0)),
        ("helix_measures", dict(radius=1, pitch=-0.0)),
        ("helix_measures", dict(radius=1, pitch=-6.283185307179586)),
        ("helix_measures", dict(radius=2, pitch=-3)),
        ("helix_measures", dict(radius=1e-6, pitch=1e6)),
        ("helix_measures", dict(radius=1e200, pitch=1)),
        ("helix_measures", dict(radius=0, pitch=1)),
        ("helix_measures", dict(radius=-1, pitch=nan)),
        ("helix_measures", dict(radius=1, pitch=inf)),
    ],
    "surfaces": [
        ("torus_curvature", dict(major=3, minor=1, v=0)),
        ("torus_curvature", dict(major=3, minor=1, v=180)),
        ("torus_curvature", dict(major=4, minor=1, v=0)),
        ("torus_curvature", dict(major=3, minor=2, v=0)),
        ("torus_curvature", dict(major=3, minor=1, v=1)),
        ("torus_curvature", dict(major=4, minor=1, v=180)),
        ("torus_curvature", dict(major=3, minor=2, v=180)),
        ("torus_curvature", dict(major=3, minor=1, v=181)),
        ("torus_curvature", dict(major=3, minor=1, v=90)),
        ("torus_curvature", dict(major=4.2e-252, minor=1.8e-255, v=-270)),
        ("torus_curvature", dict(major=35622640.845703125, minor=35622638.896484375, v=180.01751708984375)),
        ("torus_curvature", dict(major=6e190, minor=5.344347e186, v=90)),
        ("torus_curvature", dict(major=6e190, minor=5.344347e186, v=90.5)),
        ("torus_curvature", dict(major=3, minor=1, v=-90)),
        ("torus_curvature", dict(major=3, minor=1, v=270)),
        ("torus_curvature", dict(major=3, minor=1, v=360)),
        ("torus_curvature", dict(major=3, minor=2.999999, v=180)),
        ("torus_curvature", dict(major=3, minor=2.999, v=180)),
        ("torus_curvature", dict(major=3, minor=1e-320, v=0)),
        ("torus_curvature", dict(major=3, minor=3, v=0)),
        ("torus_curvature", dict(major=-1, minor=5, v=0)),
        ("torus_curvature", dict(major=3, minor=0, v=0)),
        ("torus_curvature", dict(major=3, minor=1, v=nan)),
        ("torus_curvature", dict(major=3e165, minor=1e165, v=0)),
        ("torus_curvature", dict(major=3e-165, minor=1e-165, v=0)),
        ("torus_curvature", dict(major=3e150, minor=1e150, v=60)),
        ("surface_curvature", dict(A=1, B=0, C=1, D=0, E=0, x0=0, y0=0)),
        ("surface_curvature", dict(A=1, B=0, C=1, D=0, E=0, F=0, x0=1, y0=0)),
        ("surface_curvature", dict(A=1, B=0, C=1, D=0, E=0, F=0, x0=0, y0=1)),
        ("surface_curvature", dict(A=1, B=0, C=-1, D=2, E=0, F=0, x0=1, y0=1)),
        ("surface_curvature", dict(A=1, B=0, C=-1, D=3, E=0, F=0, x0=1, y0=1)),
        ("surface_curvature", dict(A=1, B=0, C=-1, D=2, E=0, F=0, x0=2, y0=1)),
        ("surface_curvature", dict(A=1, B=0, C=-1, D=2, E=0, F=0, x0=1, y0=2)),
        ("surface_curvature", dict(A=0, B=1, C=0, D=0, E=0, x0=0, y0=0)),
        ("surface_curvature", dict(A=0, B=0, C=0, D=2, E=-3, x0=5, y0=7)),
        ("surface_curvature", dict(A=1, B=0, C=1, D=0, E=0, F=7, x0=0, y0=0)),
        ("surface_curvature", dict(A=1, B=0, C=1, D=0, E=0, x0=1000, y0=1000)),
        ("surface_curvature", dict(A=1, B=0, C=1, D=0, E=0, x0=10000, y0=10000)),
        ("surface_curvature", dict(A=0, B=0, C=0, D=1e8, E=1e8, x0=0, y0=0)),
        # a slope whose square overflows: the mean is not a number, and the answer fails
        ("surface_curvature", dict(A=0, B=0, C=0, D=1e200, E=0, x0=0, y0=0)),
        ("surface_curvature", dict(A=-9.3e156, B=9.61e157, C=2e155, D=0.00539, E=443.854, x0=9.544393e-160,
                                   y0=5.639214e-156, F=3.4303e-158)),
        ("surface_curvature", dict(A=1e-160, B=0, C=3e-160, D=0, E=0, x0=0, y0=0)),
        ("surface_curvature", dict(A=1e-200, B=0, C=1, D=0, E=0, x0=0, y0=0)),
        ("surface_curvature", dict(A=1e300, B=0, C=1e300, D=0, E=0, x0=1e-300, y0=-2e-300)),
        ("surface_curvature", dict(A=nan, B=0, C=1, D=0, E=0, x0=0, y0=nan)),
        ("surface_curvature", dict(A=1, B=0, C=1, D=0, E=0, F=nan, x0=0, y0=0)),
    ],
    "transformations": [
        ("dilate_point", dict(px=2, py=3, k=3)),
        ("dilate_point", dict(px=6, py=4, k=0.5, cx=2, cy=2)),
        ("dilate_point", dict(px=2, py=3, k=-1)),
        ("dilate_point", dict(px=0.1, py=0, k=1, cx=0.7, cy=0)),
        ("dilate_point", dict(px=2, py=3, k=3, cx=0, cy=0)),
        ("dilate_point", dict(px=-0.0, py=1, k=-1, cx=-0.0, cy=0)),
        ("dilate_point", dict(px=1.5, py=-2.25, k=0.3333333333333333, cx=-4, cy=0.125)),
        # an image beyond the doubles' range is never shown
        ("dilate_point", dict(px=1e308, py=0, k=2, cx=-1e308, cy=0)),
        ("dilate_point", dict(px=1, py=1e308, k=2, cx=0, cy=-1e308)),
        ("dilate_point", dict(px=2, py=3, k=0)),
        ("dilate_point", dict(px=2, py=3, k=-0.0)),
        ("dilate_point", dict(px=nan, py=3, k=inf)),
        ("dilate_point", dict(px=2, py=3, k=2, cx=inf)),
        ("reflect_point_line", dict(px=3, py=4, a=1, b=-1, c=0)),
        ("reflect_point_line", dict(px=3, py=4, a=-1, b=1, c=0)),
        ("reflect_point_line", dict(px=1, py=2, a=1, b=1, c=-5)),
        ("reflect_point_line", dict(px=2, py=-3, a=0, b=1, c=0)),
        ("reflect_point_line", dict(px=5, py=5, a=-1, b=1, c=0)),
        ("reflect_point_line", dict(px=0, py=0, a=3, b=4, c=-5)),
        ("reflect_point_line", dict(px=1.2, py=1.6, a=3, b=4, c=-5)),
        ("reflect_point_line", dict(px=1e-14, py=0, a=0, b=1, c=0)),
        ("reflect_point_line", dict(px=-2.5, py=7.75, a=0.3, b=-1.7, c=2.2)),
        ("reflect_point_line", dict(px=1, py=1, a=1e-170, b=0, c=0)),
        ("reflect_point_line", dict(px=1, py=1, a=1e200, b=0, c=-1e200)),
        ("reflect_point_line", dict(px=1, py=1, a=0, b=0, c=3)),
        ("reflect_point_line", dict(px=nan, py=1, a=0, b=0, c=3)),
        ("reflect_point_line", dict(px=1, py=1, a=1, b=inf, c=3)),
        # quarter turns are exact and never give a negative zero
        ("rotate_point", dict(px=3, py=4, angle=90)),
        ("rotate_point", dict(px=3, py=4, angle=450)),
        ("rotate_point", dict(px=3, py=4, angle=-90)),
        ("rotate_point", dict(px=3, py=4, angle=360)),
        ("rotate_point", dict(px=2, py=0, angle=180)),
        ("rotate_point", dict(px=5, py=1, angle=-30, cx=1, cy=1)),
        ("rotate_point", dict(px=2, py=0, angle=30)),
        ("rotate_point", dict(px=1, py=1, angle=45)),
        ("rotate_point", dict(px=1e20, py=0, angle=90)),
        ("rotate_point", dict(px=3, py=4, angle=-1e-20)),
        ("rotate_point", dict(px=3, py=4, angle=-0.0)),
        ("rotate_point", dict(px=-7.5, py=2.25, angle=271, cx=-1, cy=3.5)),
        ("rotate_point", dict(px=3, py=nan, angle=inf)),
        ("rotate_point", dict(px=3, py=4, angle=90, cy=-inf)),
        ("rotate_point_3d", dict(point=P(1, 0, 0), axis=P(0, 0, 1), angle=90)),
        ("rotate_point_3d", dict(point=P(1, 2, 3), axis=P(1, 1, 1), angle=120)),
        ("rotate_point_3d", dict(point=P(1, 2, 3), axis=P(2, 1, 1), angle=120)),
        ("rotate_point_3d", dict(point=P(1000000, 1, 0), axis=P(0, 0, 1), angle=90)),
        ("rotate_point_3d", dict(point=P(1000000, 1, 0), axis=P(0, 0, 1), angle=-270)),
        ("rotate_point_3d", dict(point=P(1000000, 1, 0), axis=P(0, 0, 1), angle=90.0000000000001)),
        ("rotate_point_3d", dict(point=P(1, 0, 0), axis=P(0, 0, 1), angle=-90)),
        ("rotate_point_3d", dict(point=P(1, 0, 0), axis=P(0, 0, 1), angle=180)),
        ("rotate_point_3d", dict(point=P(1, 0, 0), axis=P(0, 0, 1), angle=-0.0)),
        ("rotate_point_3d", dict(point=P(1, 0, 0), axis=P(0, 0, 1), angle=-1e-20)),
        # Rodrigues about each axis
        ("rotate_point_3d", dict(point=P(1, 2, 3), axis=P(1, 0, 0), angle=90)),
        ("rotate_point_3d", dict(point=P(1, 2, 3), axis=P(0, 1, 0), angle=90)),
        ("rotate_point_3d", dict(point=P(1, 2, 3), axis=P(0, 0, 1), angle=90)),
        ("rotate_point_3d", dict(point=P(1, 2, 3), axis=P(0, 0, -1), angle=90)),
        ("rotate_point_3d", dict(point=P(1, 2, 3), axis=P(0, 0, 5), angle=37)),
        ("rotate_point_3d", dict(point=P(0, 0, 7), axis=P(0, 0, 1), angle=33)),
        ("rotate_point_3d", dict(point=P(1, 2, 3), axis=P(3, 0, 4), angle=180)),
        ("rotate_point_3d", dict(point=P(1e-14, 0, 0), axis=P(0, 0, 1), angle=30)),
        # axes of extreme length are measured without overflow or underflow
        ("rotate_point_3d", dict(point=P(1, 2, 3), axis=P(0, 0, 1e200), angle=90)),
        ("rotate_point_3d", dict(point=P(1, 2, 3), axis=P(1e-170, 1e-170, 0), angle=60)),
        ("rotate_point_3d", dict(point=P(1e200, 0, 0), axis=P(1, 1, 1), angle=120)),
        ("rotate_point_3d", dict(point=P(1, 2, 3), axis=P(0, 0, 0), angle=90)),
        ("rotate_point_3d", dict(point=P(1, 2, 3), axis=P(0, 0, 0), angle=nan)),
        ("rotate_point_3d", dict(point=P(1, inf, 3), axis=P(0, 0, 0), angle=nan)),
        # the largest double turned a quarter: the image (-M, M, M) is exact
        ("rotate_point_3d", dict(point=P(1.7976931348623157e308, 1.7976931348623157e308, 1.7976931348623157e308),
                                 axis=P(0, 0, 1), angle=90.0)),
    ],
}

# A required input missing from the call: the binder's TypeError, an internal failure.
for topic, cases in TOPICS.items():
    for pid in dict.fromkeys(pid for pid, _ in cases):
        first = next(ins for p, ins in cases if p == pid)
        cases.append((pid, {k: v for k, v in first.items() if k != PARAMS[pid][1 if pid == "rotate_point_3d" else 0]}))

here = os.path.dirname(os.path.abspath(__file__))
for topic, cases in TOPICS.items():
    table = io.StringIO()
    with contextlib.redirect_stdout(table):
        print_case_table("gen_curves_cases.py", cases, lambda pid, ins: run_bound(globals(), PARAMS, pid, ins))
    with open(os.path.join(here, topic + "_cases.txt"), "w") as f:
        f.write(table.getvalue())
