#!/usr/bin/env python3
"""Writes re_cases.txt: the runtime's re operations checked against CPython 3.12.

Run once with `PYENV_VERSION=3.12.1 python3 gen_re.py` in this folder; the test suite reads
the committed output and never needs Python.

Each line: op, pattern, text, extra argument, expected -- tab-separated, every field a Python
repr. op is search/match/fullmatch (extra = pos; expected = None or
(span, groups, group0)), findall (extra = pos), split (extra = maxsplit) or sub (extra = the
replacement; expected = the new text).

Cases where the runtime departs from Python on purpose (empty matches right after a match,
\\0 in a template, error texts without positions) are not here: they live in the test's
table of intended departures.
"""
import re
import sys

CASES = [
    # search / match / fullmatch with positions
    ("search", "b", "abc", 0),
    ("match", "b", "abc", 0),
    ("match", "b", "abc", 1),
    ("search", "b", "éb", 0),
    ("search", "é(b)", "xéb", 0),
    ("fullmatch", "a+", "aaa", 0),
    ("fullmatch", "a+", "aab", 0),
    ("fullmatch", "b+", "abb", 1),
    ("fullmatch", "a|ab", "ab", 0),
    ("search", "^b", "ab", 1),
    ("match", r"(?<=a)b", "ab", 1),
    ("search", "a", "bbb", 0),
    ("search", "a", "bab", 5),
    ("search", "a", "bab", -3),
    ("search", r"(a)(b)?", "ac", 0),
    ("search", r"(?P<x>\d+)-(?P<y>\d+)", "n 12-34", 0),
    ("search", r"(a)|(b)", "b", 0),
    # anchors: $ without M matches at the end or before a final newline; \Z only at the end
    ("search", r"a$", "a\n", 0),
    ("search", r"a$", "a\nb", 0),
    ("search", r"a\Z", "a\n", 0),
    ("search", r"a\Z", "xa", 0),
    ("search", r"^\w+$", "word", 0),
    ("search", r"(?m)^b$", "a\nb\nc", 0),
    ("search", r"\Aa", "ba", 0),
    # quantifier braces and literal braces
    ("search", r"a{,2}", "aaa", 0),
    ("search", r"a{2}", "aaa", 0),
    ("search", r"a{1,}", "aaa", 0),
    ("search", r"a{", "xa{", 0),
    ("search", r"a{x}", "a{x}", 0),
    ("search", r"}", "a}", 0),
    ("search", r"a{1,2,3}", "a{1,2,3}", 0),
    # classes with literal brackets
    ("search", r"[]a]+", "x]a]", 0),
    ("search", r"[^]]+", "]]ab]", 0),
    ("search", r"[[]", "a[", 0),
    ("search", r"[\]]", "]", 0),
    # Unicode classes
    ("search", r"\d+", "x٣4", 0),
    ("search", r"\w+", "  héllo ", 0),
    ("search", r"\bé", "a é", 0),
    ("search", r"\s+", "a\u00a0\tb", 0),
    ("search", r"(?i)STRASSE", "strasse", 0),
    ("search", r"(?s)a.b", "a\nb", 0),
    ("search", r"a.b", "a\nb", 0),
    ("search", r"(?x) a b  c", "abc", 0),
    # back-references and look-around
    ("search", r"(\w)\1", "abccd", 0),
    ("search", r"(?P<q>['\"]).*?(?P=q)", "say 'hi' now", 0),
    ("search", r"\d+(?=px)", "10em 20px", 0),
    ("search", r"(?<!-)\b\d+", "-5 7", 0),
    # findall
    ("findall", r"a(b)?", "a ab", 0),
    ("findall", r"(a)(b)", "abab", 0),
    ("findall", r"\d+", "a1b22c333", 0),
    ("findall", r"\d+", "a1b22c333", 3),
    ("findall", r"(\d)(x)?", "1x2", 0),
    ("findall", r"[a-z]+", "", 0),
    ("findall", r"é.", "éaébéc", 0),
    ("findall", r"é.", "éaébéc", 2),
    ("findall", r"\w+", "one two  three", 0),
    # split
    ("split", r"[;,]\s*", "1-2; 2-3,3-4", 0),
    ("split", r"(,)", "a,b", 0),
    ("split", r",", "a,b,c", 1),
    ("split", r",", "a,b,c", -1),
    ("split", r",", "abc", 0),
    ("split", r"(a)|(b)", "xaybz", 0),
    ("split", r"\s+", "  lead and trail  ", 0),
    ("split", r",", "", 0),
    ("split", r"é", "aébéc", 0),
    # sub
    ("sub", "(a)", "ab", r"\1\1"),
    ("sub", "(?P<n>a)", "a", r"\g<n>y"),
    ("sub", "(a)", "ab", r"\g<1>-\g<0>"),
    ("sub", "a", "a", r"\-"),
    ("sub", "a", "aXa", r"\n\t\\"),
    ("sub", r"(a)|(b)", "ab", r"[\1\2]"),
    ("sub", r"\d+", "a1b22", "#"),
    ("sub", r"é", "héé", "e"),
    ("sub", r"(x)(y)?", "x", r"<\2>"),
    ("sub", r"(?P<first>\w+) (?P<second>\w+)", "hello world", r"\g<second> \g<first>"),
    ("sub", r"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)", "abcdefghijk", r"\11\10"),
]


def expected(op, pat, text, extra):
    p = re.compile(pat)
    if op in ("search", "match", "fullmatch"):
        m = getattr(p, op)(text, extra)
        return None if m is None else (m.span(), m.groups(), m.group(0))
    if op == "findall":
        return p.findall(text, extra)
    if op == "split":
        return p.split(text, maxsplit=extra) if extra >= 0 else p.split(text)
    if op == "sub":
        return p.sub(extra, text)
    raise ValueError(op)


def main():
    assert sys.version_info[:2] == (3, 12), sys.version
    with open("re_cases.txt", "w", encoding="utf-8") as out:
        for op, pat, text, extra in CASES:
            fields = [repr(op), repr(pat), repr(text), repr(extra), repr(expected(op, pat, text, extra))]
            assert all("\t" not in f and "\n" not in f for f in fields)
            out.write("\t".join(fields) + "\n")


if __name__ == "__main__":
    main()
