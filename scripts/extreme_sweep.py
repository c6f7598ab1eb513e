#!/usr/bin/env python3
"""Feeds every capability's worked example (the first form of each procedure in the built-in
pack) to ov-solve with its numbers pushed to the edges of the doubles, and lists the requests
answered INTERNAL_ERROR: a valid value gets its answer or a plain refusal, never a defect.

Each request (sent with its numbers as JSON numbers and again as typed text) changes the example in one way: one number (or one coordinate of a list)
replaced by an extreme value, every number replaced by it (all with one sign, with the
example's signs, or with random ones), or every number scaled by it. Whole-number inputs (counts, n) and texts are
left as they are.

    scripts/extreme_sweep.py [OV_SOLVE] [--all]   (default build/bin/ov-solve; --all also
                                                   prints the requests answered otherwise)
"""
import collections
import json
import math
import pathlib
import random
import subprocess
import sys

root = pathlib.Path(__file__).resolve().parent.parent
EXTREMES = [1e308, -1e308, 1.79e308, -1.79e308, 1e200, -1e200, 1e-200, -1e-200, 1e-300, -1e-300,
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
        for v in variants(inputs, whole):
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
