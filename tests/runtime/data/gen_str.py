"""Writes str_cases.jsonl: str methods as CPython 3.12 computes them.

Run once with `PYENV_VERSION=3.12.1 python3 gen_str.py` from this folder; the test suite only
reads the output. One JSON array per line: [receiver, method, args, expected].
Arguments and results are JSON: a string is a str, a number an int, null None, true/false a
bool, an array a list; {"tuple": [...]} a tuple, {"float": "repr"} a float, {"int": "digits"}
an int of any size. An exception is {"error": [type name, message]}; the runtime's messages
are its own, so the suite compares only the kind of those rows (the messages are checked in
the C++ tests).

Cases where the runtime departs from Python on purpose are in str_departures.jsonl (from
DEPARTURES below), each with the runtime's answer, why, and CPython's answer for the record.
"""
import json

ASCII = ['', 'abc', 'Hello World', '  a \t b  ', 'a,b,,c,', 'aaaa', 'ABC1', 'abc123', '123',
         'x', '-42', '+7', 'hello big world', 'two  spaces']
UNI = ['\u00e1bc', 'Stra\u00dfe', '\u039f\u0394\u039f\u03a3', '\u03bf\u03b4\u03bf\u03c2',
       '\u65e5\u672c\u8a9e', 'na\u00efve caf\u00e9', '\U0001F600a\U0001F600',
       '\u0130stanbul', '\u00c9T\u00c9', '\u00a0\u2003x\u3000', 'x\u2028y\u0085z',
       '\u0149', '\ufb01sh', '\u039c\u0391\u03a3 \u039f\u03a3', '\u0399\u0308\u0301', '\u00e9x\u00e9\u03c2']

CALLS = [
    ('find', ['b']), ('find', ['']), ('find', ['c', 1]), ('find', ['a', -1]), ('find', ['', 3]),
    ('find', ['', 99]), ('find', ['x', None]), ('find', ['b', True]), ('find', ['b', -99]),
    ('index', ['b']), ('index', ['']), ('index', ['c', 1]), ('index', ['zz']),
    ('count', ['a']), ('count', ['']), ('count', ['', 2]), ('count', ['aa']), ('count', ['a', -2]),
    ('count', ['', 99]),
    ('upper', []), ('lower', []), ('title', []),
    ('strip', []), ('lstrip', []), ('rstrip', []), ('strip', ['a']), ('strip', ['xa']),
    ('lstrip', ['ab']), ('rstrip', ['c,']),
    ('split', []), ('split', [',']), ('split', ['a']), ('split', ['  ']), ('split', ['b']),
    ('replace', ['a', 'X']), ('replace', ['', '-']), ('replace', ['aa', 'b']), ('replace', ['b', '']),
    ('zfill', [5]), ('zfill', [-3]), ('zfill', [1]), ('zfill', [True]),
    ('ljust', [6]), ('rjust', [6]), ('center', [6]), ('center', [7]), ('center', [6, '*']),
    ('center', [7, '*']), ('ljust', [5, '\u00e9']), ('rjust', [0]), ('center', [-1]),
    ('isdigit', []), ('isascii', []), ('isalpha', []), ('isupper', []), ('islower', []),
    ('isspace', []),
    ('join', [['a', 'b', 'c']]), ('join', ['xyz']), ('join', [[]]), ('join', [{'tuple': ['1', '2']}]),
    # a maxsplit or count of -1 means "all" in Python too
    ('split', [',', -1]), ('replace', ['a', 'X', -1]),
    # non-ASCII arguments
    ('strip', ['\u00e9\u03c2']), ('rstrip', ['\u03c2\u00e9']), ('find', ['\u00e9']),
    ('count', ['\u03bf']), ('split', ['\u03bf']), ('replace', ['\u03bf', '\U0001F600']),
    ('center', [9, '\u00b7']), ('index', ['\u00e9', 2]),
]

EXTRA = [
    # errors (compared by kind)
    ('abc', 'join', [[1, 2]]), ('abc', 'join', [5]), ('abc', 'find', [1]), ('abc', 'find', []),
    ('abc', 'find', ['a', {'float': '1.0'}]), ('abc', 'replace', ['a']), ('abc', 'zfill', ['3']),
    ('abc', 'ljust', [{'float': '5.0'}]), ('abc', 'index', ['x']), ('abc', 'count', []),
    ('abc', 'strip', [1]), ('abc', 'center', [5, 1]),
    # single cases from the edge list
    ('\u00e1bc', 'index', ['c']), ('abc', 'find', ['c', -1]), ('abc', 'find', ['b', -1]),
    ('ab', 'center', [5]), ('\u0663', 'isupper', []), ('1', 'isupper', []), ('', 'isspace', []),
    ('xxaxx', 'strip', ['x']), (',', 'join', ['ab']), ('\u00df', 'upper', []),
    ('A\u03a3', 'lower', []), ('A\u03a3b', 'lower', []), ('\u03a3', 'lower', []),
    ('A\u03a3.', 'lower', []), ('\u2167', 'isupper', []), ('\u2177', 'islower', []),
    ('\u0130', 'lower', []),
]


def enc(v):
    if isinstance(v, bool) or v is None or isinstance(v, str):
        return v
    if isinstance(v, int):
        return v if -2**63 <= v < 2**63 else {'int': str(v)}
    if isinstance(v, float):
        return {'float': repr(v)}
    if isinstance(v, tuple):
        return {'tuple': [enc(x) for x in v]}
    if isinstance(v, list):
        return [enc(x) for x in v]
    raise TypeError(v)


def dec(v):
    if isinstance(v, dict):
        if 'tuple' in v:
            return tuple(dec(x) for x in v['tuple'])
        if 'float' in v:
            return float(v['float'])
        if 'int' in v:
            return int(v['int'])
    if isinstance(v, list):
        return [dec(x) for x in v]
    return v


def run(s, m, args):
    try:
        return enc(getattr(s, m)(*[dec(a) for a in args]))
    except Exception as e:  # noqa: BLE001
        return {'error': [type(e).__name__, str(e)]}


# (receiver, method, args, runtime's answer, why)
DEPARTURES = [
    ('a,b,,c,', 'title', [], 'A,b,,c,', 'only a space (U+0020) starts a word'),
    ('hello big-world', 'title', [], 'Hello Big-world', 'only a space (U+0020) starts a word'),
    ("they're", 'title', [], "They're", 'only a space (U+0020) starts a word'),
    ('\u00a0\u2003x\u3000', 'title', [], '\u00a0\u2003x\u3000', 'only a space (U+0020) starts a word'),
    ('x\u2028y\u0085z', 'title', [], 'X\u2028y\u0085z', 'only a space (U+0020) starts a word'),
    ('\U0001F600a\U0001F600', 'title', [], '\U0001F600a\U0001F600', 'a word starts at its first code point, cased or not'),
    ('\ufb01sh', 'title', [], 'FIsh', 'a word starts with the full uppercase mapping, not the titlecase one'),
    ('\u00df', 'title', [], 'SS', 'a word starts with the full uppercase mapping, not the titlecase one'),
    ('\u01c6a', 'title', [], '\u01c4a', 'a word starts with the full uppercase mapping, not the titlecase one'),
    ('\u65e5\u672c\u8a9e', 'isupper', [], True, 'alphabetic with no lowercase letter'),
    ('\u65e5\u672c\u8a9e', 'islower', [], True, 'alphabetic with no uppercase letter'),
    ('\u01c5', 'isupper', [], True, 'a titlecase letter is neither uppercase nor lowercase'),
    ('\u01c5', 'islower', [], True, 'a titlecase letter is neither uppercase nor lowercase'),
    ('\u0663', 'isdigit', [], False, 'only the ASCII digits are digits'),
    ('\u00b2', 'isdigit', [], False, 'only the ASCII digits are digits'),
    ('\u2167', 'isalpha', [], True, 'alphabetic is the Alphabetic property (a letter-like Roman numeral)'),
    ('\x1c', 'isspace', [], False, 'whitespace is the White_Space property'),
    ('a\x1cb', 'split', [], ['a\x1cb'], 'whitespace is the White_Space property'),
    ('\x1fa ', 'strip', [], '\x1fa', 'whitespace is the White_Space property'),
    ('a,b,c', 'split', [',', 0], ['a', 'b', 'c'], 'maxsplit is ignored'),
    ('a,b,c', 'split', [',', 1], ['a', 'b', 'c'], 'maxsplit is ignored'),
    ('ab', 'split', [''], ['', 'a', 'b', ''], 'an empty separator cuts between every two code points'),
    ('a b', 'split', [None], {'error': ['TypeError', 'a str is required']}, 'the separator must be a str'),
    ('x', 'strip', [None], {'error': ['TypeError', 'a str is required']}, 'the characters must be a str'),
    ('aaa', 'replace', ['a', 'b', 1], 'bbb', 'the count is ignored'),
    ('abcabc', 'find', ['c', 0, 2], 2, 'the end position is ignored'),
    ('abcabc', 'index', ['c', 0, 2], 2, 'the end position is ignored'),
    ('abcabc', 'count', ['c', 0, 2], 2, 'the end position is ignored'),
    ('x', 'ljust', [3, 'ab'], 'xaa', 'the fill is the first code point of the text'),
    ('x', 'center', [4, 'ab'], 'axaa', 'the fill is the first code point of the text'),
    ('x', 'ljust', [3, ''], 'x  ', 'an empty fill is a space'),
    ('abc', 'find', ['b', {'int': str(2**70)}], {'error': ['Unsupported', 'an integer beyond 64 bits']},
     'positions are 64-bit'),
    ('abc', 'zfill', [{'int': str(2**70)}], {'error': ['Unsupported', 'an integer beyond 64 bits']},
     'widths are 64-bit'),
    ('abc', 'capitalize', [], {'error': ['Unsupported', 'str.capitalize']}, 'not among the 22 methods'),
    ('abc', 'startswith', ['a'], {'error': ['Unsupported', 'str.startswith']}, 'not among the 22 methods'),
]


def main():
    skip = {(s, m, json.dumps(a)) for s, m, a, _, _ in DEPARTURES}
    rows = []
    for s in ASCII + UNI:
        for m, a in CALLS:
            if (s, m, json.dumps(a)) not in skip:
                rows.append([s, m, a, run(s, m, a)])
    for s, m, a in EXTRA:
        if (s, m, json.dumps(a)) not in skip:
            rows.append([s, m, a, run(s, m, a)])
    with open('str_cases.jsonl', 'w', encoding='utf-8') as f:
        for r in rows:
            f.write(json.dumps(r, ensure_ascii=False) + '\n')
    with open('str_departures.jsonl', 'w', encoding='utf-8') as f:
        for s, m, a, ours, why in DEPARTURES:
            py = run(s, m, a)
            assert py != ours, (s, m, a, py)
            f.write(json.dumps([s, m, a, ours, why, py], ensure_ascii=False) + '\n')


main()
