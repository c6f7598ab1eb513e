# What the generators of this folder share: splicing records into a built-in asset without
# touching its other bytes, and printing a table of reference cases.
import json, math

def member_span(text, key):
    """(start, end) of the value of the top-level member `key` of a JSON text, a list or an
    object written as "\\n  \\"key\\": ..."."""
    start = text.index('\n  "%s": ' % key) + len(key) + 7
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
            if depth == 0: return start, j + 1
        j += 1

def render_list(items):
    """A list member as the assets write it: one compact item per line."""
    if not items: return "[]"
    return "[\n" + ",\n".join("    " + json.dumps(x, ensure_ascii=False) for x in items) + "\n  ]"

def jnum(x):
    if x is None: return "null"
    if isinstance(x, bool): return "true" if x else "false"
    if isinstance(x, str): return json.dumps(x)
    if isinstance(x, int): return str(x)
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
