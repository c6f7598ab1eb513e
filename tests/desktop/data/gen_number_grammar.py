#!/usr/bin/env python3
"""Prints the rows of the number grammar table in tests/desktop/number_grammar_test.cpp:
each typed text with its reading, computed here on its own terms (regular expressions, float()
and int()), not by the program's reader. Run with CPython 3.12."""
import re

SIGN = "[+\\-\u2212]"
RUN = "[0-9](?:_?[0-9])*"                       # digits, "_" only between two digits
GROUPS = "[1-9][0-9]{0,2}(?:,[0-9]{3})+|[1-9][0-9]{0,2}(?:\\s[0-9]{3})+"  # no thousands start with 0
DECIMAL = f"{SIGN}?(?:(?:{GROUPS}|{RUN})(?:\\.(?:{RUN})?)?|\\.{RUN})(?:[eE]{SIGN}?{RUN})?"
WORD = f"{SIGN}?(?:inf|infinity|nan)"

def clean(t):
    return re.sub("[,_\\s]", "", t).replace("\u2212", "-")

def reading(text):
    """(repr of the double or a refusal, whole number or None)"""
    t = text.strip()
    if re.fullmatch(WORD, t, re.IGNORECASE):
        return repr(float(t.replace("\u2212", "-"))), None
    m = re.fullmatch(f"({DECIMAL})\\s*/\\s*({DECIMAL})", t)
    if m:
        den = float(clean(m.group(2)))
        if den == 0:
            return "refused", None
        x = float(clean(m.group(1))) / den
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
         "inf", "-Infinity", "nan", "1e400", "-1e-400"]

for text in TEXTS:
    r, n = reading(text)
    c = text.encode("unicode_escape").decode("ascii").replace("\\u", "\\u").replace('"', '\\"')
    whole = "" if n is None else str(n)
    print(f'      {{"{c}", "{r}", "{whole}"}},')
