"""Writes fmt_cases.jsonl: format(value, spec) as CPython 3.12 computes it.

Run once with `PYENV_VERSION=3.12.1 python3 gen_fmt.py` from this folder; the test suite only
reads the output. One JSON array per line: [kind, value, spec, expected], where expected is
the text, or ["ValueError"|"OverflowError"|..., message] when CPython raises.
Value encodings: int as decimal text, float as repr text, Fraction as "n/d", complex as
"re,im" (float reprs), bool as "True"/"False", str as the text, None as "".

Cases where the runtime departs from Python on purpose are not here: they are in
fmt_departures.jsonl (written by this script too, from DEPARTURES below), each with the
runtime's text and, for the record, what CPython says.
"""
import json
import math
import sys
from fractions import Fraction

INTS = [0, 1, -1, 5, -5, 42, 65, 255, -255, 1234567, -1234567, 2**63 - 1, -2**63,
        2**64 + 5, -(2**70), 10**30, 0x10FFFF, 0x110000, 0xD7FF, 0xE000, 10**4300 - 1]
INT_SPECS = ['', 'd', 'n', 'b', 'o', 'x', 'X', '#b', '#o', '#x', '#X', '#d', ',', '_', ',d',
             '_d', '_b', '_x', '_o', '_X', '#_x', '+', ' ', '-', '+d', ' d', '-d', '10', '<10',
             '>10', '^10', '^11', '=10', '*^10', 'x<8', '\u00e9>6', '010', '#010x', '+010',
             '08b', '-^9', '+#x', '#10b', ' =8', '12,', '12_x', 'c', '>3c', '3c', '^5c',
             '*<4c', 'e', '.2e', 'E', 'f', '.2f', '.0f', 'F', 'g', '.3g', 'G', '%', '.1%',
             ',.2f', '12,.2f', '.2', '.2d', ',x', ',b', ',o', ',X', '1048576x'[:0] + '20x']
FLOATS = [0.0, -0.0, 1.5, -1.5, 0.1, 0.125, 0.375, 2.5, -2.5, 123.5, 1234.5, -1234.5,
          1e-7, 1.2345e3, 0.0001, 0.00001, 1e15, 1e16, 1e22, 1e100, 1.7976931348623157e308,
          5e-324, 0.1 + 0.2, 1 / 3, 9.9999996, 123456789.0, 0.5, 2.675, 1e-300,
          float('inf'), float('-inf'), float('nan')]
FLOAT_SPECS = ['', 'f', '.0f', '.1f', '.2f', '.10f', '.20f', '.30f', 'e', '.0e', '.3e', '.17e',
               '.25e', 'g', '.0g', '.1g', '.3g', '.12g', '.17g', '.20g', '%', '.1%', '.0%',
               '+.2f', '+e', '+g', '+.3g', ',.2f', ',f', ',.0f', ',e', ',g', '10', '10.2f',
               '<10.2f', '^10.2f', '=10.2f', '>10.2f', '*<7.2f', '08.2f', '010.3e', ' .2f',
               ' e', '+10.3e', '12,.2f', '+,.2f', '+12.4g', '^12g', '012', '=12.1f', '15',
               '<15', '\u00e9^13.2e', ' g', '30.20f']
FRACTIONS = [Fraction(1, 3), Fraction(-1, 1000), Fraction(1, 8), Fraction(3, 8), Fraction(5, 2),
             Fraction(-5, 2), Fraction(22, 7), Fraction(10**20 + 1, 3), Fraction(1, 10**30),
             Fraction(-7, 3), Fraction(0), Fraction(7), Fraction(-1, 3), Fraction(2**80, 3)]
FRACTION_SPECS = ['', '.0f', '.1f', '.2f', '.5f', '.20f', '.35f', '.5g', 'g', '.3e', 'e']
COMPLEXES = [complex(1, 2), complex(1, -2), complex(0, 1), complex(-1.5, 0.25),
             complex(0.1, 1e20)]
COMPLEX_SPECS = ['', '.1f', '+.1f', '.3e', 'e', 'g', '.0f']
BOOLS = [True, False]
BOOL_SPECS = ['', 'd', '>3', 'x', '+', '.2f', 'e']
OTHER = [('str', 'abc', ''), ('str', '\u00e9t\u00e9', ''), ('None', None, '')]


def enc(kind, v):
    if kind == 'float':
        return repr(v)
    if kind == 'Fraction':
        return f'{v.numerator}/{v.denominator}'
    if kind == 'complex':
        return f'{v.real!r},{v.imag!r}'
    if kind == 'None':
        return ''
    if kind == 'int':
        sys.set_int_max_str_digits(0)  # the encoding is not under test; format() is
        try:
            return str(v)
        finally:
            sys.set_int_max_str_digits(4300)
    return str(v)


def run(v, spec):
    try:
        return format(v, spec)
    except Exception as e:  # noqa: BLE001
        return [type(e).__name__, str(e)]


# (kind, value, spec, runtime's text or [error kind, message], why)
DEPARTURES = [
    # integers
    ('int', 65, '3c', 'A  ', "'c' is left-aligned by default"),
    ('int', -1, 'c', ['ValueError', '%c arg not in range(0x110000)'], 'a Value error, not OverflowError'),
    ('int', 1234567, 'c', ['ValueError', '%c arg not in range(0x110000)'], 'a Value error, not OverflowError'),
    ('int', 0xD800, 'c', ['ValueError', '%c arg not in range(0x110000)'], 'a surrogate is refused'),
    ('int', 65, '+c', 'A', "sign ignored with 'c'"),
    ('int', 65, '.2c', 'A', "precision ignored with 'c'"),
    ('int', 65, '#c', 'A', "'#' ignored with 'c'"),
    ('int', 1234567, 'E', '1.234567e+06', 'upper-case float types keep a lower-case exponent'),
    ('int', 1234567, 'G', '1.23457e+06', 'upper-case float types keep a lower-case exponent'),
    ('int', 5, 's', '5.0', 'an unknown type falls through to the float rules: the repr'),
    ('int', 5, 'abc', '5.0', 'an unparsable spec falls through to the float rules: the repr'),
    ('int', 5, 'z', '5', "'z' is skipped for integers"),
    ('int', 5, '1048577', '5', 'a width past 1048576 is unparsable: no type gives 12 significant digits'),
    ('int', 1234, '08,', '0001,234', 'no separators inside zero padding'),
    ('int', -1234, '09_', '-0001_234', 'no separators inside zero padding'),
    ('int', 1234567, ',n', '1,234,567', "grouping is allowed with 'n'"),
    ('int', 1234567, '_n', '1_234_567', "grouping is allowed with 'n'"),
    ('int', 10**4300, '_', ['ValueError', 'Exceeds the limit (4300 digits) for integer string conversion; use'
                                          + ' ' * 26 + 'sys.set_int_max_str_digits() to increase the limit'],
     "the format path's own 142-character message"),
    ('int', -(10**4300), '+', ['ValueError', 'Exceeds the limit (4300 digits) for integer string conversion; use'
                                             + ' ' * 26 + 'sys.set_int_max_str_digits() to increase the limit'],
     "the format path's own 142-character message"),
    # floats
    ('float', 0.1 + 0.2, '+', '+0.3', 'no type with a sign: 12 significant digits'),
    ('float', 0.1 + 0.2, ',', '0.3', 'no type with grouping: 12 significant digits'),
    ('float', 2.0, '.2', '2', "no type with a precision is '%g'"),
    ('float', 1.0, '.3', '1', "no type with a precision is '%g'"),
    ('float', 1234.5, '_', '1234.5', "'_' is not a grouping on the float rules"),
    ('float', 1.5, '#.3f', '1.500000', "'#' hides the precision"),
    ('float', 1.5, '#g', '1.5', "'#' hides the precision and keeps no zeros"),
    ('float', 1.5, '-.2f', '1.500000', "'-' hides the precision"),
    ('float', 123.5, '_.2f', '123.500000', "'_' hides the precision"),
    ('float', -0.001, 'z.2f', '-0.001', "'z' starts the type: two letters give the repr"),
    ('float', 1234567.0, 'n', '1234567.0', "'n' gives the repr"),
    ('float', 1.5, 's', '1.5', 'an unknown type gives the repr'),
    ('float', 1.5, 'abc', '1.5', 'an unparsable spec gives the repr'),
    ('float', 0.5, '{', '0.5', 'a spec with no type letter: 12 significant digits'),
    ('float', 1.2345e3, 'E', '1.234500e+03', "upper-case 'E' keeps a lower-case exponent"),
    ('float', 1e20, 'G', '1e+20', "upper-case 'G' keeps a lower-case exponent"),
    ('float', float('inf'), 'F', 'inf', "upper-case 'F' keeps lower-case inf"),
    ('float', float('nan'), 'E', 'nan', "upper-case 'E' keeps lower-case nan"),
    ('float', 1234.5, '011,.2f', '0001,234.50', 'no separators inside zero padding'),
    # Fractions
    ('Fraction', Fraction(1, 3), '.+2f', '0.33', "a '+' before the digits is accepted"),
    ('Fraction', Fraction(1, 3), '.00f', '0', 'leading zeros in the digits are accepted'),
    ('Fraction', Fraction(1, 3), '.20e', '3.33333333333333314830e-01', "specs other than '.Nf' use the nearest double"),
    ('Fraction', Fraction(1, 3), '.20F', '0.33333333333333331483', "'F' uses the nearest double"),
    ('Fraction', Fraction(1, 3), '+.20f', '+0.33333333333333331483', 'a sign makes it use the nearest double'),
    ('Fraction', Fraction(10**20 + 1, 3), '10.2f', '33333333333333331968.00', 'a width makes it use the nearest double'),
    # complex
    ('complex', complex(1, 2), '.2%', '100.00%+200.00%j', "'%' applies to each part"),
    ('complex', complex(1, 2), '>6.1f', '   1.0+   2.0j', 'each part is padded on its own'),
    # kinds without format rules
    ('str', 'abc', '>5', ['Unsupported', 'format spec >5 for this value'], 'no format rules for a str'),
    ('None', None, 's', ['Unsupported', 'format spec s for this value'], 'no format rules for None'),
]


def known_departure(kind, v, s):
    """Whole classes of rows that DEPARTURES stands for with a few examples."""
    if s in ('E', 'G') or (kind == 'int' and s == '3c'):
        return True
    if kind == 'float' and s == 'F' and not math.isfinite(v):
        return True
    r = run(v, s)
    return kind == 'int' and s.endswith('c') and isinstance(r, list) and r[0] == 'OverflowError'


def main():
    depart_keys = {(k, enc(k, v), s) for k, v, s, _, _ in DEPARTURES}
    rows = []
    groups = [('int', INTS, INT_SPECS), ('float', FLOATS, FLOAT_SPECS),
              ('Fraction', FRACTIONS, FRACTION_SPECS), ('complex', COMPLEXES, COMPLEX_SPECS),
              ('bool', BOOLS, BOOL_SPECS)]
    for kind, values, specs in groups:
        for v in values:
            for s in specs:
                key = (kind, enc(kind, v), s)
                if key in depart_keys or known_departure(kind, v, s):
                    continue
                rows.append([kind, enc(kind, v), s, run(v, s)])
    for kind, v, s in OTHER:
        rows.append([kind, enc(kind, v), s, run(v, s)])
    with open('fmt_cases.jsonl', 'w', encoding='utf-8') as f:
        for r in rows:
            f.write(json.dumps(r, ensure_ascii=False) + '\n')
    with open('fmt_departures.jsonl', 'w', encoding='utf-8') as f:
        for kind, v, s, ours, why in DEPARTURES:
            py = run(v, s)
            assert py != ours, (kind, v, s, py)
            # CPython's answer as its ascii() text: it may hold a lone surrogate.
            f.write(json.dumps([kind, enc(kind, v), s, ours, why, ascii(py)], ensure_ascii=False) + '\n')


main()
