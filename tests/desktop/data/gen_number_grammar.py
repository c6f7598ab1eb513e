#!/usr/bin/env python3
"""Prints the rows of the number grammar table in tests/desktop/number_grammar_test.cpp:
each typed text with its reading, computed here on its own terms (regular expressions, float()
and int()), not by the program's reader. Run with CPython 3.12."""
import re
from fractions import Fraction
from math import isqrt

SIGN = "[+\\-\u2212]"
RUN = "[0-9](?:_?[0-9])*"                       # digits, "_" only between two digits
GROUPS = "[1-9][0-9]{0,2}(?:,[0-9]{3})+|[1-9][0-9]{0,2}(?:\\s[0-9]{3})+"  # no thousands start with 0
DECIMAL = f"{SIGN}?(?:(?:{GROUPS}|{RUN})(?:\\.(?:{RUN})?)?|\\.{RUN})(?:[eE]{SIGN}?{RUN})?"
WORD = f"{SIGN}?(?:inf|infinity|nan)"

def clean(t):
    return re.sub("[,_\\s]", "", t).replace("\u2212", "-")

def root(q):
    """The double nearest to the square root of the Fraction q >= 0: the root to 200 bits below
    the point (no irrational root lies within 2^-200 of a rounding boundary), rounded once."""
    s = 200
    return float(Fraction(isqrt(q.numerator * 4**s // q.denominator), 2**s))

def reading(text):
    """(repr of the double or a refusal, whole number or None)"""
    t = text.strip()
    if re.fullmatch(WORD, t, re.IGNORECASE):
        return repr(float(t.replace("\u2212", "-"))), None
    RATIO = f"({DECIMAL})(?:\\s*/\\s*({DECIMAL}))?"
    r = re.fullmatch(f"({SIGN})?(?:\u221a([0-9.][0-9._,eE+\\-\u2212]*)|(?:\u221a|(?i:sqrt)\\s*)\\(\\s*{RATIO}\\s*\\))", t)
    m = re.fullmatch(f"({DECIMAL})\\s*/\\s*({DECIMAL})", t)
    if r:
        # A square root of an unsigned number or fraction, rounded once from its exact value.
        if r.group(2) is not None:
            if not re.fullmatch(DECIMAL, r.group(2)):
                return "refused", None
            q = Fraction(clean(r.group(2)))
        else:
            if not re.match("[0-9.]", r.group(3)):
                return "refused", None
            q = Fraction(clean(r.group(3)))
            if r.group(4) is not None:
                if Fraction(clean(r.group(4))) == 0:
                    return "refused", None
                q /= Fraction(clean(r.group(4)))
        if q < 0:
            return "refused", None
        x = root(q) * (-1 if r.group(1) in ("-", "\u2212") else 1)
    elif m:
        den = Fraction(clean(m.group(2)))
        if den == 0:
            return "refused", None
        x = float(Fraction(clean(m.group(1))) / den)
    elif re.fullmatch(DECIMAL, t):
        x = float(clean(t))
        if not re.search("[.eE]", t):
            n = int(clean(t))
            if -2**63 <= n < 2**63:
                return repr(x), n
    else:
        # A number and then "," and a digit: a decimal comma or a list, refused as such.
        return ("refused: comma" if re.match(f"(?:{DECIMAL}),[0-9]", t) else "refused"), None
    if x == x and abs(x) != float("inf") and x == int(x) and abs(x) <= 2**53:
        return repr(x), int(x)
    return repr(x), None

TEXTS = ["1,000", "12,345.5", "-1,000,000", "1 000", "\u22125", "+4", " 7 ", "-0", "3/2", "6/2",
         "-1/4", "3 / 4", "1,000/8", "1e3", "2.5E+2", "1e\u22123", ".5", "5.", "1_000",
         "9007199254740993", "99999999999999999999", "3.5",
         "1,5", "0,25", "0,500", "1.000,5", "1,0000", "1000,000", "1_000,000",
         "1__0", "1_", "5,,5", "1, 2", "1 2", "12 34", "- 5", "--5", "1/0", "1/-0", "1/2/3", "inf/2",
         "3 m", "0x10", "\u0661", "abc", "", "e5", "1e",
         "inf", "-Infinity", "nan", "1e400", "-1e-400",
         "1/3", "0.1/3", "\u221a18", "-\u221a2", "\u2212\u221a2", "sqrt(18)", "SQRT (2)", "\u221a(1/2)",
         "sqrt( 9/4 )", "\u221a9", "\u221a1e400", "\u221a0", "\u221a2/3", "\u221a-2", "sqrt(-2)", "\u221a(1/-2)",
         "\u221a(1/0)", "sqrt2", "\u221a", "sqrt()", "2\u221a3"]

for text in TEXTS:
    r, n = reading(text)
    c = text.encode("unicode_escape").decode("ascii").replace("\\u", "\\u").replace('"', '\\"')
    whole = "" if n is None else str(n)
    print(f'      {{"{c}", "{r}", "{whole}"}},')
