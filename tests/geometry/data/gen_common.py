# What the generators of this folder share: splicing records into a built-in asset without
# touching its other bytes, and printing a table of reference cases.
import json, math, re

def value_end(text, start):
    """Index just past the JSON list or object that opens at text[start]."""
    depth, j, instr, esc = 0, start, False, False
    while True:
        c = text[j]
        if instr:
            if esc: esc = False
            elif c == "\\": esc = True
            elif c == '"': instr = False
        elif c == '"': instr = True
        elif c in "[{": depth += 1
        elif c in "]}":
            depth -= 1
            if depth == 0: return j + 1
        j += 1

def member_span(text, key):
    """(start, end) of the value of the top-level member `key` of a JSON text, a list or an
    object written as "\\n  \\"key\\": ..."."""
    start = text.index('\n  "%s": ' % key) + len(key) + 7
    return start, value_end(text, start)

def splice_members(text, key, entries):
    """Puts the members `entries` (name -> rendered text of the whole member, indented by four)
    into the top-level object member `key`: each in the place of its earlier copy, the new
    ones at the end, leaving the text of every other member as it is."""
    s, e = member_span(text, key)
    body, members, j = text[s + 1:e - 1], [], 0
    member = re.compile(r'\n    ("(?:[^"\\]|\\.)*"): ')
    while True:
        m = member.search(body, j)
        if not m: break
        j = value_end(body, m.end()) if body[m.end()] in "[{" else body.index("\n", m.end())
        members.append((json.loads(m.group(1)), body[m.start() + 1:j].rstrip(",")))
    names = {name for name, _ in members}
    out = [entries.get(name, t) for name, t in members] + [t for name, t in entries.items() if name not in names]
    return text[:s] + "{\n" + ",\n".join(out) + "\n  }" + text[e:]

def render_list(items):
    """A list member as the assets write it: one compact item per line."""
    if not items: return "[]"
    return "[\n" + ",\n".join("    " + json.dumps(x, ensure_ascii=False) for x in items) + "\n  ]"

def jnum(x):
    if x is None: return "null"
    if isinstance(x, bool): return "true" if x else "false"
    if isinstance(x, str): return json.dumps(x)
    if isinstance(x, int): return str(x)
    if isinstance(x, list): return "[" + ",".join(jnum(v) for v in x) + "]"
    if math.isnan(x) or math.isinf(x): return "null"
    return repr(x)

def print_case_table(generator, cases, run):
    """One line per case: id | inputs | outcome | payload | residual, where run(id, inputs)
    gives ("OUTPUTS", outputs dict, residual), ("REFUSED", message, None) or ("FAILED", "", None)."""
    print("# id | inputs | outcome | payload | residual  (made by %s)" % generator)
    for pid, ins in cases:
        ins = {k: ([float(x) for x in v] if isinstance(v, list) else float(v)) for k, v in ins.items()}
        # NaN and infinities have no JSON form: they are written as strings and read back as doubles.
        def enc(v):
            if isinstance(v, float) and not math.isfinite(v): return '"%s"' % repr(v)
            return jnum(v)
        text = "{" + ",".join('"%s":%s' % (k, "[" + ",".join(enc(x) for x in v) + "]" if isinstance(v, list) else enc(v))
                              for k, v in ins.items()) + "}"
        outcome, payload, residual = run(pid, ins)
        if outcome == "OUTPUTS":
            ptxt = "{" + ",".join('"%s":%s' % (k, jnum(v)) for k, v in payload.items()) + "}"
            print(f"{pid} | {text} | OUTPUTS | {ptxt} | {residual!r}")
        else:
            print(f"{pid} | {text} | {outcome} | {payload} | -")

def round12(x):
    """A finite float to 12 significant digits, never -0.0; anything else as it is."""
    if isinstance(x, float) and math.isfinite(x):
        return float(format(x, ".12g")) + 0.0
    return x

def run_procedure(body, check, args, inputs, residual_of):
    """A procedure's outcome as print_case_table wants it: a Value error is a refusal, any
    other error a failure, else the rounded outputs with residual_of(check, inputs, outputs)."""
    try:
        res = body(*args)
    except ValueError as e:
        return ("REFUSED", str(e), None)
    except Exception:
        return ("FAILED", "", None)
    out = {k: round12(v) for k, v in res.items()}
    return ("OUTPUTS", out, residual_of(check, inputs, out))

# ---- The procedures' own helpers, as the reference renderings use them ----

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
    """max() of the checks, except that a NaN anywhere gives NaN."""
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
    """The finisher's residual of a check: an error 1.0, True 0.0, False or None 1.0, NaN 1.0."""
    try:
        r = check(inputs, outputs)
    except Exception:
        return 1.0
    if r is True: return 0.0
    if r is False or r is None: return 1.0
    x = float(r)
    return 1.0 if x != x else x

def run_bound(procedures, params, pid, inputs):
    """One case as `run` binds it: params[pid] lists the parameters, a name alone (required:
    missing, the binder's TypeError, an internal failure) or (name, default); the body `pid`
    and the check `check_<pid>` come from the namespace `procedures`."""
    args = []
    for p in params[pid]:
        name, default = p if isinstance(p, tuple) else (p, None)
        if name in inputs: args.append(inputs[name])
        elif isinstance(p, tuple): args.append(default)
        else: return ("FAILED", "", None)
    return run_procedure(procedures[pid], procedures["check_" + pid], args, inputs, residual_of)
