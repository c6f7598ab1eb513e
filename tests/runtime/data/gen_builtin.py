#!/usr/bin/env python3
"""Writes builtin_cases.txt: the runtime's builtins against CPython 3.12.

Run once with `PYENV_VERSION=3.12.1 python3 gen_builtin.py` in this folder; the suite reads
the committed output and never needs Python.

Each line is tab-separated: the operation, its arguments, then the expected result, every field
a Python repr (inf and nan for the non-finite floats; for getslice an absent bound is None).
An error is written !Kind: message. The runtime words most of its Type, Index and Overflow
errors itself, so the test compares those by kind; Value and Key errors by their text too.
"""
import itertools
import math
import sys
from fractions import Fraction

INF = float("inf")
NAN = float("nan")


def getitem(c, k):
    return c[k]


def getslice(v, a, b, c):
    r = v[a:b:c] if not isinstance(v, (dict, set)) else list(v)[a:b:c]
    return r


def contains(c, x):
    return x in c


def combinations(it, r):
    return list(itertools.combinations(it, r))


def zip_(*its):
    return list(zip(*its))


def reversed_(it):
    return list(reversed(list(it) if isinstance(it, (dict, set)) else it))


def enumerate_(it):
    return list(enumerate(it))


OPS = {
    "getitem": getitem, "getslice": getslice, "len": len, "int": int, "float": float,
    "complex": complex, "fraction": Fraction, "sum": sum, "zip": zip_, "reversed": reversed_,
    "enumerate": enumerate_, "contains": contains, "combinations": combinations,
}

X = [0, 1, 2, 3, 4]
CASES = [
    ("getitem", [[10, 20, 30], -1]),
    ("getitem", [[10], 1]),
    ("getitem", [[10], -2]),
    ("getitem", [[10], True]),
    ("getitem", [[10], 2.0]),
    ("getitem", ["héllo", 1]),
    ("getitem", ["héllo", -1]),
    ("getitem", ["", 0]),
    ("getitem", [(1, 2), 1]),
    ("getitem", [{"a": 1}, "b"]),
    ("getitem", [{"a": 1, 1: "x"}, 1.0]),
    ("getitem", [{(1, 2): "t"}, (1, 2)]),
    ("getitem", [5, 0]),
    ("getslice", [X, None, None, -1]),
    ("getslice", [X, 3, 0, -1]),
    ("getslice", [X, -10, None, -1]),
    ("getslice", [X, 10, None, -1]),
    ("getslice", [X, -100, 100, None]),
    ("getslice", [X, 3, 1, None]),
    ("getslice", [X, None, None, 2]),
    ("getslice", [X, None, None, 0]),
    ("getslice", [X, 1, -1, 3]),
    ("getslice", [X, -2, None, None]),
    ("getslice", [X, None, -2, -2]),
    ("getslice", [X, None, None, -(2**63)]),
    ("getslice", [X, 4, None, -(2**63)]),
    ("getslice", [X, None, None, 2**63 - 1]),
    ("getslice", [X, -(2**63), 2**63 - 1, None]),
    ("getslice", ["abcdef", 1, 4, None]),
    ("getslice", ["héllo", None, None, -1]),
    ("getslice", ["héllo", 1, 3, None]),
    ("getslice", ["héllo", 10, None, None]),
    ("getslice", ["héllo", -2, None, None]),
    ("getslice", ["h€llo", None, None, 2]),
    ("getslice", ["", None, None, -1]),
    ("getslice", [{1, 2, 3}, 1, None, None]),
    ("getslice", [(1, 2, 3), 1, None, None]),
    ("getslice", [{"a": 1, "b": 2}, None, None, -1]),
    ("len", ["héllo"]),
    ("len", [[1, 2]]),
    ("len", [(1,)]),
    ("len", [{"a": 1}]),
    ("len", [{1, 2, 3}]),
    ("len", [""]),
    ("len", [5]),
    ("int", [" -1_000 "]),
    ("int", ["1__0"]),
    ("int", ["_1"]),
    ("int", ["1_"]),
    ("int", ["+"]),
    ("int", [""]),
    ("int", ["0x10"]),
    ("int", ["007"]),
    ("int", ["+12"]),
    ("int", ["\u2003-5\n"]),
    ("int", ["1.5"]),
    ("int", ["9" * 30]),
    ("int", ["1" * 4300]),
    ("int", ["1" * 4301]),
    ("int", [-2.7]),
    ("int", [2.7]),
    ("int", [1e20]),
    ("int", [-9.3e18]),
    ("int", [INF]),
    ("int", [NAN]),
    ("int", [Fraction(-7, 2)]),
    ("int", [True]),
    ("int", [2**80]),
    ("int", [None]),
    ("float", [" 1.5 "]),
    ("float", ["abc"]),
    ("float", ["-inf"]),
    ("float", ["1e400"]),
    ("float", ["1_000.5"]),
    ("float", [2**1100]),
    ("float", [Fraction(1, 3)]),
    ("float", [True]),
    ("float", [7]),
    ("float", [None]),
    ("complex", [1, 2]),
    ("complex", [1j, 1j]),
    ("complex", [1.5, -0.0]),
    ("complex", [-0.0, 0]),
    ("complex", [Fraction(1, 2), True]),
    ("fraction", [0.1]),
    ("fraction", ["1/3"]),
    ("fraction", [" -0.5 "]),
    ("fraction", [7]),
    ("fraction", [Fraction(2, 4)]),
    ("fraction", [NAN]),
    ("fraction", [INF]),
    ("fraction", [None]),
    ("sum", [[]]),
    ("sum", [[1, 2, 3]]),
    ("sum", [[0.1] * 10]),
    ("sum", [[1, 2.5]]),
    ("sum", [[1e100, 1.0, -1e100]]),
    ("sum", [[[1], [2]], []]),
    ("sum", [[1, "a"]]),
    ("sum", [[2**63 - 1, 1, True]]),
    ("sum", [[2**64, -(2**64), 0.5]]),
    ("sum", [[1.5, Fraction(1, 2)]]),
    ("sum", [[Fraction(1, 2), Fraction(1, 3)]]),
    ("sum", [[0.1, 0.2, 0.3], 1]),
    ("sum", [[INF, 1.0]]),
    ("sum", [[INF, -INF]]),
    ("sum", [[1e308, 1e308]]),
    ("sum", [(1, 2), 10]),
    ("sum", [{1: "a", 2: "b"}]),
    ("sum", [[(1,), (2,)], ()]),
    ("sum", [5]),
    ("zip", [[1, 2, 3], "ab"]),
    ("zip", []),
    ("zip", [[1, 2]]),
    ("zip", [{"k": 1}, (5, 6), [7, 8, 9]]),
    ("zip", [[1], 5]),
    ("reversed", [[1, 2, 3]]),
    ("reversed", ["abc"]),
    ("reversed", [(1, 2)]),
    ("enumerate", ["ab"]),
    ("enumerate", [[]]),
    ("enumerate", [{"x": 1, "y": 2}]),
    ("contains", ["abc", ""]),
    ("contains", ["abc", "bc"]),
    ("contains", ["abc", "ac"]),
    ("contains", ["abc", 1]),
    ("contains", [[1, 2], 1.0]),
    ("contains", [{"k": 0}, "k"]),
    ("contains", [{"k": 0}, 0]),
    ("contains", [5, 1]),
    ("contains", [(1, (2, 3)), (2, 3)]),
    ("contains", [{1, 2}, True]),
    ("combinations", [[1, 2, 3], 2]),
    ("combinations", [[1, 2], 3]),
    ("combinations", [[1, 2], 0]),
    ("combinations", ["abcd", 3]),
    ("combinations", [[1, 2, 3], True]),
    ("combinations", [[1, 2, 3], -1]),
    ("combinations", [[1, 2, 3], 1.0]),
    ("combinations", [5, 2]),
]


def text(v):
    if isinstance(v, float) and not math.isfinite(v):
        return "nan" if math.isnan(v) else ("inf" if v > 0 else "-inf")
    if isinstance(v, list):
        return "[" + ", ".join(text(x) for x in v) + "]"
    if isinstance(v, tuple):
        return "(" + ", ".join(text(x) for x in v) + ("," if len(v) == 1 else "") + ")"
    return repr(v)


def main():
    assert sys.version_info[:2] == (3, 12), sys.version
    with open("builtin_cases.txt", "w", encoding="utf-8") as out:
        for op, args in CASES:
            try:
                res = text(OPS[op](*args))
            except Exception as e:  # every error is recorded by kind and message
                res = "!%s: %s" % (type(e).__name__, e)
            fields = [op] + [text(a) for a in args] + [res]
            assert all("\t" not in f and "\n" not in f for f in fields), fields
            out.write("\t".join(fields) + "\n")


if __name__ == "__main__":
    main()
