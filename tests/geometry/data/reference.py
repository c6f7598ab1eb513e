# The plain-Python rendering of what every geometry procedure shares, for the generators of the
# reference case tables beside it (gen_*_cases.py): validation, rounding, the check comparisons,
# running a case as `run` does, and writing its line of the table.
#
# One case per line, fields separated by " | ":
#   id | inputs (JSON object) | outcome | payload | residual
# outcome is OUTPUTS (payload: the rounded outputs as a JSON object, residual: repr of the
# check's residual), REFUSED (payload: the refusal text) or FAILED (an internal failure).
# Where the reference meets a NaN among a check's terms, the residual is NaN (never passes).
import math
from fractions import Fraction

def to_fraction(x):
    return Fraction(repr(x)) if isinstance(x, float) else Fraction(x)

def require_finite(v, name):
    if isinstance(v, bool) or not isinstance(v, (int, float)) or not math.isfinite(v):
        raise ValueError(f"{name} must be a finite number")
    return float(v)

def require_positive(v, name):
    v = require_finite(v, name)
    if v <= 0:
        raise ValueError(f"{name} must be positive")
    return v

def require_line(a, b, c, name):
    a = require_finite(a, f"{name} a"); b = require_finite(b, f"{name} b"); c = require_finite(c, f"{name} c")
    if a == 0 and b == 0:
        raise ValueError(f"{name}: a and b must not both be 0 (a*x + b*y + c = 0 is not a line)")
    return a, b, c

def snap_zero(v, scale):
    return 0.0 if abs(v) <= 1e-13 * max(1.0, scale) else v + 0.0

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

REQUIRED = object()

def run(procedures, params, pid, inputs):
    """One case as `run` does it: the body `pid` and the check `check_<pid>` from the namespace
    `procedures`; params[pid] lists the parameters, a name alone or (name, default)."""
    args = []
    for p in params[pid]:
        name, default = p if isinstance(p, tuple) else (p, REQUIRED)
        if name in inputs: args.append(inputs[name])
        elif default is REQUIRED: return ("FAILED", "", None)
        else: args.append(default)
    try:
        res = procedures[pid](*args)
    except ValueError as e:
        return ("REFUSED", str(e), None)
    except Exception:
        return ("FAILED", "", None)
    out = {k: round12(v) for k, v in res.items()}
    return ("OUTPUTS", out, residual_of(procedures["check_" + pid], inputs, out))

def fl(d):
    return {k: ([float(x) for x in v] if isinstance(v, list) else float(v)) for k, v in d.items()}

def jnum(x):
    if x is None: return "null"
    if isinstance(x, bool): return "true" if x else "false"
    if isinstance(x, int): return str(x)
    if isinstance(x, str): return '"%s"' % x
    if math.isnan(x) or math.isinf(x): return "null"
    return repr(x)

def case_lines(procedures, params, cases, generator):
    """The table: a header naming the generator, then one line per (id, inputs) case."""
    # NaN and infinities have no JSON form: they are written as strings and read back as doubles.
    def enc(v):
        if isinstance(v, float) and not math.isfinite(v): return '"%s"' % repr(v)
        return jnum(v)
    lines = ["# id | inputs | outcome | payload | residual  (made by %s)" % generator]
    for pid, ins in cases:
        ins = fl(ins)
        text = "{" + ",".join('"%s":%s' % (k, "[" + ",".join(enc(x) for x in v) + "]" if isinstance(v, list) else enc(v))
                              for k, v in ins.items()) + "}"
        outcome, payload, residual = run(procedures, params, pid, ins)
        if outcome == "OUTPUTS":
            ptxt = "{" + ",".join('"%s":%s' % (k, jnum(v)) for k, v in payload.items()) + "}"
            lines.append(f"{pid} | {text} | OUTPUTS | {ptxt} | {residual!r}")
        else:
            lines.append(f"{pid} | {text} | {outcome} | {payload} | -")
    return lines
