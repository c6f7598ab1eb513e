# The plain-Python renderings that the reference generators of the geometry procedures share:
# reading inputs (require_finite, parse_points), exact orientation (to_fraction, xcross), the
# polygon measures, the check comparisons and the residual of a check's value. Python's own semantics are the contract.
import math
from fractions import Fraction

def to_fraction(x):
    return Fraction(repr(x)) if isinstance(x, float) else Fraction(x)

def require_finite(v, name):
    if isinstance(v, bool) or not isinstance(v, (int, float)) or not math.isfinite(v):
        raise ValueError(f"{name} must be a finite number")
    return float(v)

def parse_points(values, name, lo, hi):
    values = [require_finite(float(v), name) for v in values]
    if len(values) % 2:
        raise ValueError(f"{name}: give an x and a y for every point (an even count of numbers)")
    pts = [(values[i], values[i + 1]) for i in range(0, len(values), 2)]
    if len(pts) < lo:
        raise ValueError(f"{name}: needs at least {lo} points")
    if hi is not None and len(pts) > hi:
        raise ValueError(f"{name}: allows at most {hi} points")
    return pts

def xcross(o, a, b):
    o, a, b = [(to_fraction(p[0]), to_fraction(p[1])) for p in (o, a, b)]
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

def cross2(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

def polygon_area_signed(points):
    n = len(points)
    return math.fsum(points[i][0] * points[(i + 1) % n][1] - points[(i + 1) % n][0] * points[i][1] for i in range(n)) / 2

def path_length(points, closed):
    n = len(points)
    m = n if closed else n - 1
    return math.fsum(math.dist(points[i], points[(i + 1) % n]) for i in range(max(m, 0)))

def nanmax(*xs):
    # max() of the checks, except that a NaN anywhere gives NaN
    if any(isinstance(x, float) and math.isnan(x) for x in xs):
        return math.nan
    return max(xs)

def rel_diff(a, b):
    if a is None or b is None:
        return 0.0 if a is None and b is None else 1.0
    return abs(a - b) / max(1.0, abs(a), abs(b))

def max_rel_diff(pairs):
    ds = [rel_diff(a, b) for a, b in pairs]
    return nanmax(*ds) if ds else 0.0

def residual_of(check, inputs, outputs):
    """The framework's residual of a check's value: an error 1.0, True 0.0, False or None 1.0,
    NaN 1.0, else the float."""
    try:
        r = check(inputs, outputs)
    except Exception:
        return 1.0
    if r is True: return 0.0
    if r is False or r is None: return 1.0
    x = float(r)
    return 1.0 if x != x else x
