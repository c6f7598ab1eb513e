#!/usr/bin/env python3
"""Writes py_ops_cases.jsonl: the value runtime's operators, comparisons, text and rounding
checked against CPython 3.12. Run once with `PYENV_VERSION=3.12.1 python3 gen_py_ops.py`
from this folder; the test suite reads the committed output and never runs Python.

Each line: {"op": name, "args": [operand...], "want": "TYPE REPR" | "error KIND"}.
Operands are JSON: null, true/false, "text" (str), {"i": "digits"}, {"f": float.hex()},
{"c": [re_hex, im_hex]}, {"q": [num, den]}, {"l": [...]}, {"t": [...]}, {"d": [[k, v], ...]},
{"s": [...]} (set members in Python's iteration order).

Cases where the runtime departs from Python on purpose are left out here (see `departs`);
they are checked from the runtime's own rules in py_departures_test.cpp.
"""
import json
import math
from fractions import Fraction as F

OUT = "py_ops_cases.jsonl"


def enc(v):
    if v is None or isinstance(v, bool):
        return v
    if isinstance(v, int):
        return {"i": str(v)}
    if isinstance(v, float):
        return {"f": v.hex()}
    if isinstance(v, complex):
        return {"c": [v.real.hex(), v.imag.hex()]}
    if isinstance(v, F):
        return {"q": [str(v.numerator), str(v.denominator)]}
    if isinstance(v, str):
        return v
    if isinstance(v, list):
        return {"l": [enc(x) for x in v]}
    if isinstance(v, tuple):
        return {"t": [enc(x) for x in v]}
    if isinstance(v, dict):
        return {"d": [[enc(k), enc(x)] for k, x in v.items()]}
    if isinstance(v, set):
        return {"s": [enc(x) for x in v]}
    raise TypeError(v)


ERRORS = {ZeroDivisionError: "ZeroDivision", OverflowError: "Overflow", TypeError: "Type",
          ValueError: "Value", KeyError: "Key", IndexError: "Index"}


def outcome(fn):
    try:
        r = fn()
    except tuple(ERRORS) as e:
        for cls, name in ERRORS.items():
            if isinstance(e, cls):
                return "error " + name
    return type(r).__name__ + " " + repr(r)


cases = []


def add(op, args, fn):
    cases.append({"op": op, "args": [enc(a) for a in args], "want": outcome(fn)})


INTS = [0, 1, -1, 2, 3, 7, -7, 2**62, 2**63 - 1, -2**63, 2**63, -2**63 - 1, 2**64, 10**20, -(10**20)]
BOOLS = [True, False]
FLOATS = [0.0, -0.0, 1.5, -2.5, 3.0, 0.1, 1e308, 5e-324, 2.0**62, math.inf, -math.inf, math.nan]
COMPLEXES = [1j, complex(1, 2), complex(-0.0, 1), 0j, complex(2.5, -1)]
FRACTIONS = [F(1, 2), F(-7, 3), F(0), F(5)]
OTHERS = ["ab", "", [1, 2], [], (1,), (), None]
POOL = INTS + BOOLS + FLOATS + COMPLEXES + FRACTIONS + OTHERS


def is_small_int(v):
    return isinstance(v, int) and -2**63 <= v < 2**63


def is_exact(v):
    return (isinstance(v, int) and not is_small_int(v)) or isinstance(v, F)


def is_nan(v):
    return isinstance(v, float) and math.isnan(v)


def departs(op, a, b):
    """Pairs on which the runtime's rules differ from Python's by design."""
    seq = (str, list, tuple)
    if op == "mul":
        # Repetition takes only an int count (not bool) and never a tuple.
        if isinstance(a, tuple) or isinstance(b, tuple):
            return True
        if (isinstance(a, seq) and isinstance(b, bool)) or (isinstance(b, seq) and isinstance(a, bool)):
            return True
        # ... and a count beyond 64 bits is a Type error, not Python's OverflowError.
        if (isinstance(a, seq) and isinstance(b, int) and not is_small_int(b)) or (
                isinstance(b, seq) and isinstance(a, int) and not is_small_int(a)):
            return True
    if op == "sub" and isinstance(a, (list, set)) and isinstance(b, (list, set)):
        return True  # list/set difference gives a set
    if op == "mod" and isinstance(a, str):
        return True  # no %-formatting in the operator
    if op == "truediv" and is_small_int(a) and is_small_int(b) and (abs(a) > 2**53 or abs(b) > 2**53):
        return True  # int / int rounds each operand to a double first
    if op in ("eq", "lt", "le"):
        big = lambda v: is_small_int(v) and not isinstance(v, bool) and abs(v) > 2**53
        if (big(a) and isinstance(b, float)) or (big(b) and isinstance(a, float)):
            return True  # a 64-bit int against a float is compared as doubles
    if op in ("lt", "le") and ((is_nan(a) and is_exact(b)) or (is_nan(b) and is_exact(a))):
        return True  # NaN against a big int or Fraction fails instead of giving False
    if op == "pow":
        # A Fraction to an integer power beyond 100000 (or beyond 64 bits) is refused or
        # taken as floats, where Python computes 0 ** n and 1 ** n exactly.
        if isinstance(a, F) and isinstance(b, int) and abs(b) > 100000:
            return True
        # CPython's complex power reports libm's EDOM from cos(inf) as ZeroDivisionError,
        # and leaves NaN parts from finite operands unreported: the runtime gives the
        # computed value for infinite operands and Overflow for any non-finite part.
        if isinstance(a, complex) or isinstance(b, complex):
            parts = []
            for v in (a, b):
                if isinstance(v, complex):
                    parts += [v.real, v.imag]
                elif isinstance(v, float):
                    parts.append(v)
            if any(math.isinf(x) for x in parts):
                return True
    return False


def too_big(op, a, b):
    """Pairs whose Python result would be huge or slow (the limits are tested by hand)."""
    if op == "pow":
        if isinstance(a, (int, F)) and isinstance(b, (int, F)) and not isinstance(b, bool):
            e = abs(b)
            if e > 200 and abs(a) not in (0, 1):
                return True
    if op == "mul":
        for s, n in ((a, b), (b, a)):
            if isinstance(s, (str, list)) and isinstance(n, int) and n > 50:
                return True
    return False


BIN = {
    "add": lambda a, b: a + b,
    "sub": lambda a, b: a - b,
    "mul": lambda a, b: a * b,
    "truediv": lambda a, b: a / b,
    "floordiv": lambda a, b: a // b,
    "mod": lambda a, b: a % b,
    "pow": lambda a, b: a ** b,
    "eq": lambda a, b: a == b,
    "lt": lambda a, b: a < b,
    "le": lambda a, b: a <= b,
}

for op, fn in BIN.items():
    for a in POOL:
        for b in POOL:
            if departs(op, a, b) or too_big(op, a, b):
                continue
            # Set differences produce sets whose order is Python's hash order: left out.
            add(op, [a, b], lambda a=a, b=b, fn=fn: fn(a, b))

# Floor division and modulo with signed zeros and mixed signs.
for a in [7, -7, 7.5, -7.5, 0.0, -0.0, 5.0, -5.0, 1e-300, F(7, 2), F(-7, 2)]:
    for b in [2, -2, 3.0, -3.0, 0.5, -0.5, F(1, 3), math.inf, -math.inf]:
        add("floordiv", [a, b], lambda a=a, b=b: a // b)
        add("mod", [a, b], lambda a=a, b=b: a % b)

# Powers' special cases.
POW = [(2, 10), (2, -1), (0, 0), (0, -1), (-1, 2**40), (-2, 63), (2, 63), (3, 40), (-3, 41), (7, 22),
       (2, F(3)), (2, F(-1)), (F(2, 3), 2), (F(4), 0.5), (F(-8), F(1, 3)), (F(0), -1), (F(3, 2), -3),
       (-8.0, 1 / 3), (-8.0, 2.0), (math.nan, 0), (1.0, math.nan), (0.0, -1.0), (0.0, -math.inf),
       (10.0, 400), (-10.0, 401), (2.0, -1075), (-math.inf, 0.5), (-math.inf, 3.0), (math.inf, -2.0),
       (1j, 2), (complex(1, 1), 0.5), (0j, -1), (0j, 1j), (0j, 0), (complex(1, 1), -3), (2, 0.5j),
       (-1.5, 1e300), (1.0000001, 1e10), (10**20, -2), (-(10**20), 3),
       (True, 5), (2, True), (F(1, 2), True), (1.5, F(2)), (complex(0, 2), F(3))]
for a, b in POW:
    add("pow", [a, b], lambda a=a, b=b: a ** b)

# Unary operators and truthiness.
for v in POOL + [-2**63, complex(math.inf, math.nan), complex(1.5e308, 1.5e308), complex(1e308, 1e308),
                 complex(3, 4), complex(math.nan, 1.0), {1: 2}, {}, {1, 2}]:
    add("neg", [v], lambda v=v: -v)
    add("abs", [v], lambda v=v: abs(v))
    add("truthy", [v], lambda v=v: bool(v))

# repr() and str() of every kind.
TEXTS = [None, True, False, 0, -5, 2**63, -2**100, 10**4299, 0.1, -0.0, 1e16, 1e-5, 1e22, 123456789.125,
         math.inf, -math.inf, math.nan, 5e-324, 1j, complex(-0.0, 1.0), complex(1.0, -0.0),
         complex(0.0, math.nan), complex(math.nan, 1.0), complex(1.5, 1e16), complex(0, -2.5),
         complex(-1, -0.0), F(6, 4), F(4, 2), F(1, 3), F(-3, 4), "a", "", "it's", 'say "hi"',
         "both ' and \"", "tab\there", "nl\ncr\r", "back\\slash", "\x01\x7f", "é", [1, "a"], [],
         (1,), (), (1, 2), {}, {"a": 1, 2: [3]}, set(), {1, 2, 3}, [[1, (2,)], {"k": None}],
         ("x", 1.5, F(1, 2), complex(1, 2))]
for v in TEXTS:
    add("repr", [v], lambda v=v: repr(v))
    add("str", [v], lambda v=v: str(v))

# Equality across kinds beyond the pool.
EQ = [([1, 2], (1, 2)), ({1, 2}, {2, 1}), ({"a": 1}, {"a": 1.0}), ({"a": 1, "b": 2}, {"b": 2, "a": 1}),
      (None, 0), (complex(1, 0), 1), (complex(math.nan, 0), complex(math.nan, 0)), (F(1, 2), 0.5),
      (2**70 + 1, 2.0**70), (2**70, 2.0**70), ([1, [2, 3]], [1, [2, 3.0]]), ((), []), ("a", "a"),
      ({1: "a"}, {1: "b"}), ({1, 2}, {1, 2, 3}), (True, 1), (False, 0.0), (F(3), 3)]
for a, b in EQ:
    add("eq", [a, b], lambda a=a, b=b: a == b)

# Ordering beyond the pool.
ORD = [(1, 2.5), (True, 2), (2**70, 2.0**71), (math.nan, 1.0), (1.0, math.nan), ("a", "b"), ("ab", "abc"),
       ("b", "abc"), ("é", "z"), ([1, 2], [1, 3]), ([1, 2], [1, 2, 0]), ((1, "a"), (1, 2)), ({1}, {1, 2}),
       ({1, 2}, {1, 2}), ({1}, [1]), (None, None), (1j, 2j), ([1], (1,)), ("a", 1), (F(1, 3), 0.3),
       (F(1, 2), F(2, 3)), (2**64, 2**63), (-(2**64), 1.5)]
for a, b in ORD:
    add("lt", [a, b], lambda a=a, b=b: a < b)
    add("le", [a, b], lambda a=a, b=b: a <= b)

# Sorting (reverse only where no two items compare equal: ties reverse differently here).
SORTS = [[3, 1, 2], [1, 1.0, True], [2.5, -1, F(1, 3), 10**20, True], ["b", "a", "ab", ""],
         [(1, "b"), (1, "a"), (0, "z")], [[2], [1, 5], []], [1, "a"], [None, None], [1j, 2j],
         list(range(30, 0, -1)), [x * 0.37 % 1 for x in range(50)], [(i % 3, -i) for i in range(25)],
         [F(i, 7) for i in range(40, 0, -3)]]
for v in SORTS:
    add("sorted", [v], lambda v=v: sorted(v))
    try:
        distinct = len(set(map(repr, v))) == len(v) and all(
            (x == y) == (i == j) for i, x in enumerate(v) for j, y in enumerate(v))
    except TypeError:
        distinct = True
    if distinct:
        add("sorted_rev", [v], lambda v=v: sorted(v, reverse=True))
    add("min", [v], lambda v=v: min(v))
    add("max", [v], lambda v=v: max(v))
add("min", [[]], lambda: min([]))
add("max", [[3, 1.0, 3.0]], lambda: max([3, 1.0, 3.0]))
add("min", [[1, 1.0]], lambda: min([1, 1.0]))

# round(x, n): ints only with n >= 0 (the runtime keeps an int unchanged), no bools.
ROUNDS = [(2.675, 2), (0.5, 0), (1.5, 0), (2.5, 0), (-2.5, 0), (123.4567, 2), (123.4567, -2), (1e300, -299),
          (math.nan, 2), (math.inf, 3), (-0.0, 2), (0.125, 2), (0.375, 2), (5e-324, 400), 
          (7, 2), (10**20, 5), (F(5, 2), 0), (F(7, 2), 0), (F(-5, 2), 0), (F(1, 3), 2), (F(1250), -2),
          (F(-1, 6), 1), ("x", 2), (None, 0), (1j, 1), (12345.6789, -1), (0.285, 2), (1.0000000005, 9),
          (-123.456e-7, 9), (2**63 * 1.0, 9)]
for v, n in ROUNDS:
    add("round", [v, n], lambda v=v, n=n: round(v, n))

# Fraction literals (no underscores and no spaces around '/': the runtime's reader takes plain
# digits only).
FRAC = ["3/4", " 3/4 ", "+3/4", "6/8", "-3/4", "3/-4", "3/4.0", "1/0", "0.5", ".5", "5.", "-.5",
        "1e3", "1E3", "1.5e-3", "-0", ".", "", "+", "1e", "1e+", "1.2.3", "inf", "nan", "1e100", "\t-12.5e+2\n",
        "0/5", "00012/0004", "1e-5", "2.5E-1", "e5", "1.e2", "--1", "+-1", " ", "1 2", "10/3", "3/", "-0.000"]
for t in FRAC:
    add("frac_parse", [t], lambda t=t: F(t))

with open(OUT, "w") as f:
    for c in cases:
        f.write(json.dumps(c, ensure_ascii=False) + "\n")
print(len(cases), "cases")
