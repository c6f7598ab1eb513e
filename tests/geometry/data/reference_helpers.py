# The helpers that the plain-Python reference renderings of the geometry procedures share
# (gen_*_cases.py): input validation, output rounding and the check comparisons, written as
# the procedures' own helpers behave.
import math

def require_finite(v, name):
    if isinstance(v, bool) or not isinstance(v, (int, float)) or not math.isfinite(v):
        raise ValueError(f"{name} must be a finite number")
    return float(v)

def require_positive(v, name):
    v = require_finite(v, name)
    if v <= 0:
        raise ValueError(f"{name} must be positive")
    return v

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

def round12(x):
    if isinstance(x, float) and math.isfinite(x):
        return float(format(x, ".12g")) + 0.0
    return x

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
    try:
        r = check(inputs, outputs)
    except Exception:
        return 1.0
    if r is True: return 0.0
    if r is False or r is None: return 1.0
    x = float(r)
    return 1.0 if x != x else x
