#!/usr/bin/env python3
"""Feeds every capability's worked example (the first form of each procedure in the built-in
pack) to ov-solve with its numbers pushed to the edges of the doubles, and lists the requests
answered INTERNAL_ERROR: a valid value gets its answer or a plain refusal, never a defect.

Each request (sent with its numbers as JSON numbers and again as typed text) changes the example in one way: one number (or one coordinate of a list)
replaced by an extreme value, every number replaced by it (all with one sign, with the
example's signs, or with random ones), or every number scaled by it. Two bands change the
figure's shape: one point of a list (or one coordinate input) moved far from the others, at
distances from 1e3 to 1e300 (a thin triangle with one vertex 1e10 away); and mixed scales, each
number multiplied by its own power of ten between 1e-300 and 1e300 (a torus of radii 1e257 and
1e-173). Whole-number inputs (counts, n) and texts are left as they are.

    scripts/extreme_sweep.py [OV_SOLVE] [--all]   (default build/bin/ov-solve; --all also
                                                   prints the requests answered otherwise)
"""
import collections
import itertools
import json
import math
import pathlib
import random
import subprocess
import sys

root = pathlib.Path(__file__).resolve().parent.parent
EXTREMES = [1e308, -1e308, 1.7976931348623157e308, -1.7976931348623157e308, 1.79e308, -1.79e308, 1e200, -1e200, 1e-200, -1e-200, 1e-300, -1e-300,
            2.2250738585072014e-308, 1e-310, -1e-310, 5e-324, -5e-324, 0.0]
SCALES = [1e308, 1e200, 1e100, 1e-100, 1e-200, 1e-300, 1e-305, 1e-310, 1e-315, 1e-320, 5e-324]


def examples():
    pack = json.loads((root / "assets/question_pack.json").read_text())
    whole = {(p["key"], i["symbol"]) for p in pack["procedures"] for i in p["inputs"]
             if i.get("type") in ("integer",)}
    seen = set()
    for form in pack["forms"]:
        key = form.get("key")
        if key and key not in seen:
            seen.add(key)
            yield key, form["inputs"], {s for (k, s) in whole if k == key}


def point_dims(key):
    """Coordinates per point of the key's list inputs: 3 for points in space, else 2."""
    pack = json.loads((root / "assets/question_pack.json").read_text())
    for p in pack["procedures"]:
        if p["key"] == key:
            return 3 if any("z" in i["meaning"].split() or "x y z" in i["meaning"] for i in p["inputs"]) else 2
    return 2


def numeric(v):
    return isinstance(v, float) or (isinstance(v, int) and not isinstance(v, bool))


def variants(inputs, whole):
    names = [n for n, v in inputs.items() if n not in whole and (numeric(v) or isinstance(v, list))]

    def with_all(f):
        out = {}
        for n, v in inputs.items():
            if n not in names:
                out[n] = v
            elif isinstance(v, list):
                out[n] = [f(x) for x in v]
            else:
                out[n] = f(v)
        return out

    for x in EXTREMES:
        for n in names:
            v = inputs[n]
            if isinstance(v, list):
                for i in range(len(v)):
                    yield {**inputs, n: v[:i] + [x] + v[i + 1:]}
            else:
                yield {**inputs, n: x}
        yield with_all(lambda _: x)
        yield with_all(lambda v: -x if v < 0 else x)
        for _ in range(4):
            yield with_all(lambda _: random.choice((x, -x)))
        # Magnitudes far apart: each number extreme or left as in the example, at random.
        for _ in range(4):
            yield with_all(lambda v: random.choice((v, x, -x)))
    for _ in range(8):
        yield with_all(lambda v: random.choice(EXTREMES))
    for s in SCALES:
        yield with_all(lambda v: v * s)
        yield with_all(lambda v: v * -s)


FAR = [1e3, 1e6, 1e10, 1e15, 1e20, 1e50, 1e100, 1e150, 1e200, 1e250, 1e300]


def far_point(inputs, whole, dims):
    """One point of a list, or one scalar input, moved a distance D away from the others."""
    def away(d):
        # Whole numbers up to 2^53 as a user types them; beyond, any double of that size.
        x = random.uniform(-d, d)
        return float(round(x)) if d <= 1e15 else x
    for n, v in inputs.items():
        if n in whole:
            continue
        for d in FAR:
            if isinstance(v, list) and len(v) >= dims:
                for i in range(0, len(v) - dims + 1, dims):
                    for _ in range(6):
                        yield {**inputs, n: v[:i] + [away(d) for _ in range(dims)] + v[i + dims:]}
            elif numeric(v):
                for _ in range(2):
                    yield {**inputs, n: away(d)}


def mixed_scales(inputs, whole):
    """Each number times its own power of ten: magnitudes hundreds of decades apart."""
    def one(v):
        return float(v) * 10.0 ** random.randint(-300, 300) if numeric(v) else v
    for _ in range(60):
        out = {}
        for n, v in inputs.items():
            out[n] = v if n in whole else ([one(x) for x in v] if isinstance(v, list) else one(v))
        yield out


def typed(v):
    if isinstance(v, list):
        return ", ".join(repr(x) for x in v)
    return repr(v) if isinstance(v, float) else v


def main():
    args = [a for a in sys.argv[1:] if a != "--all"]
    solve = args[0] if args else str(root / "build/bin/ov-solve")
    random.seed(57)
    lines = []
    for key, inputs, whole in examples():
        dims = point_dims(key)
        for v in itertools.chain(variants(inputs, whole), far_point(inputs, whole, dims),
                                 mixed_scales(inputs, whole)):
            flat = [x for x in v.values() for x in (x if isinstance(x, list) else [x])]
            if all(not isinstance(x, float) or math.isfinite(x) for x in flat):
                lines.append(json.dumps({"key": key, "inputs": v}))
                # The same numbers typed as text: the readers keep a typed decimal's digits.
                lines.append(json.dumps({"key": key, "inputs": {n: typed(x) for n, x in v.items()}}))
    lines = list(dict.fromkeys(lines))
    run = subprocess.run([solve], input="\n".join(lines) + "\n", capture_output=True, text=True)
    answers = run.stdout.splitlines()
    if len(answers) != len(lines):
        sys.exit(f"extreme_sweep: {len(lines)} requests, {len(answers)} answers")
    tally = collections.Counter()
    for req, ans in zip(lines, answers):
        a = json.loads(ans)
        outcome = a.get("outcome")
        tally[outcome] += 1
        if outcome == "INTERNAL_ERROR" or "--all" in sys.argv:
            print(outcome, req, a.get("message", ""))
    print(f"extreme_sweep: {len(lines)} requests:",
          ", ".join(f"{k} {v}" for k, v in sorted(tally.items(), key=lambda kv: str(kv[0]))), file=sys.stderr)
    sys.exit(1 if tally["INTERNAL_ERROR"] else 0)


if __name__ == "__main__":
    main()
