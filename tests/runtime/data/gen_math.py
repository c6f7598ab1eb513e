#!/usr/bin/env python3
"""Writes math_cases.txt: math.NAME(x) and the sequence functions against CPython 3.12.

Run once with `PYENV_VERSION=3.12.1 python3 gen_math.py` in this folder; the suite reads
the committed output and never needs Python.

Each line is tab-separated: the function name, its arguments, then the expected result, every
field a Python repr (float('inf') and float('nan') are written inf and nan). An error is
written !Kind: message (OverflowError carries no message in the runtime and is compared by
kind only).
"""
import math
import sys
from fractions import Fraction

INF = float("inf")
NAN = float("nan")

UNARY = ["floor", "ceil", "trunc", "exp", "expm1", "log", "log2", "log10", "log1p", "sqrt",
         "sin", "cos", "tan", "asin", "acos", "atan", "sinh", "cosh", "tanh", "asinh", "acosh",
         "atanh", "fabs", "erf", "erfc", "gamma", "lgamma", "isnan", "isinf", "isfinite",
         "radians", "degrees"]

VALUES = [0.0, -0.0, 0.5, -0.5, 1.0, -1.0, 2.0, -2.5, 3.7, 10.0, 100.5, -200.5, 709.0, 710.0,
          -1000.0, 1e-300, 5e-324, 1e300, INF, -INF, NAN, 7, -3, 1000, True, 2**70, -(2**70),
          10**400, -(10**400), 2**2000, Fraction(-7, 2), Fraction(7, 2), 0.1, 171.7, 1e-25,
          -1e-25, 150.5, -150.5, 22.5, 1.5]

SEQUENCE = [
    ("fsum", [[0.1] * 10]),
    ("fsum", [[1e100, 1.0, -1e100, 1e-100, 1e50, -1.0, -1e50]]),
    ("fsum", [[]]),
    ("fsum", [[1, 2, 3]]),
    ("fsum", [[1e16, 1.0, 1e-16]]),
    ("fsum", [[1.0, 1e-16, 1e-16]]),
    ("fsum", [[2.0**53, -0.5, -2.0**-54]]),
    ("fsum", [[2.0**53, 1.0, 2.0**-100]]),
    ("fsum", [[Fraction(1, 3), True, 2**60]]),
    ("fsum", [(0.3, 0.6, 0.1)]),
    ("hypot", [3, 4]),
    ("hypot", []),
    ("hypot", [-2]),
    ("hypot", [INF, NAN]),
    ("hypot", [NAN, 1]),
    ("hypot", [1e308, 1e308]),
    ("hypot", [1e-320, 3e-320]),
    ("hypot", [1.5, 2.5, 3.5, 4.5]),
    ("hypot", [0.1, 0.2, 0.3]),
    ("hypot", [1, 1]),
    ("hypot", [2.0**-1070, 2.0**-1072]),
    ("dist", [(0, 0), (3, 4)]),
    ("dist", [(1.5, -2.0, 7.0), (0.25, 3.0, -1.0)]),
    ("dist", [[1, 2], (1, 2)]),
    ("dist", [(0,), (1, 2)]),
    ("dist", [(NAN, 1), (0, 1)]),
    ("atan2", [1, 1]),
    ("atan2", [0.0, -0.0]),
    ("atan2", [-0.0, -1]),
    ("atan2", [INF, INF]),
    ("gcd", [-4, 6]),
    ("gcd", [0, 0]),
    ("gcd", [2**80, 2**70 * 3]),
    ("gcd", [True, 10]),
    ("gcd", [-(2**63), -(2**63)]),
    ("gcd", [-(2**63), 0]),
    ("comb", [0, 2]),
    ("comb", [1, 2]),
    ("comb", [5, 2]),
    ("comb", [2**32, 2]),
    ("comb", [2**33, 2]),
    ("comb", [100, 50]),
    ("comb", [67, 33]),
    ("comb", [10, 0]),
    ("comb", [10, 10]),
    ("comb", [-1, 2]),
    ("comb", [True, True]),
]


def text(v):
    if isinstance(v, float) and not math.isfinite(v):
        return "nan" if math.isnan(v) else ("inf" if v > 0 else "-inf")
    if isinstance(v, (list, tuple)):
        inner = ", ".join(text(x) for x in v)
        if isinstance(v, tuple):
            return "(" + inner + ("," if len(v) == 1 else "") + ")"
        return "[" + inner + "]"
    return repr(v)


def outcome(f, args):
    try:
        return text(f(*args))
    except Exception as e:  # the table records every error by kind and message
        return "!%s: %s" % (type(e).__name__, e)


def main():
    assert sys.version_info[:2] == (3, 12), sys.version
    rows = []
    for name in UNARY:
        for v in VALUES:
            if name in ("asin", "acos") and isinstance(v, float) and math.isnan(v):
                continue  # the runtime refuses a NaN here on purpose (its departures test)
            rows.append([name, text(v), outcome(getattr(math, name), [v])])
    for name, args in SEQUENCE:
        rows.append([name] + [text(a) for a in args] + [outcome(getattr(math, name), args)])
    with open("math_cases.txt", "w", encoding="utf-8") as out:
        for r in rows:
            assert all("\t" not in f for f in r)
            out.write("\t".join(r) + "\n")


if __name__ == "__main__":
    main()
