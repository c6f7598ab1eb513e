# The table of tests/reader/number_notation_cases.h: questions of a dozen capabilities, each
# with one value written in one of many notations, and the value that notation means worked
# out here with Python's math and fractions (none for a bound, a range or a choice). The
# tests ask each question through the reader and through the window's ask action: an answer
# must be the right one, and a value the reader does not read must stay out of the form.
# Run from the checkout's root and commit the output:
#   PYENV_VERSION=3.12.1 python3 tests/reader/data/gen_number_notation.py > tests/reader/number_notation_cases.h
import math
from fractions import Fraction as F

NONE = None

# (capability, asked output, input written in the notation, question with {n}, value of the
# asked output as a function of that input, the largest input it takes)
TEMPLATES = [
    ("sphere_measures", "volume", "radius", "What is the volume of a sphere of radius {n}?",
     lambda r: 4 / 3 * math.pi * r ** 3, math.inf),
    ("sphere_measures", "surface_area", "radius", "surface area of a sphere with radius {n}",
     lambda r: 4 * math.pi * r ** 2, math.inf),
    ("circle_measures", "area", "radius", "What is the area of a circle with radius {n}?",
     lambda r: math.pi * r ** 2, math.inf),
    ("circle_measures", "circumference", "radius", "circumference of a circle of radius {n}",
     lambda r: 2 * math.pi * r, math.inf),
    ("cylinder_measures", "volume", "height", "volume of a cylinder with radius 2 and height {n}",
     lambda h: math.pi * 4 * h, math.inf),
    ("cylinder_measures", "lateral_area", "radius", "lateral surface area of a cylinder with height 5 and radius {n}",
     lambda r: 2 * math.pi * r * 5, math.inf),
    ("cone_measures", "volume", "radius", "volume of a cone with height 6 and radius {n}",
     lambda r: math.pi * r ** 2 * 6 / 3, math.inf),
    ("rectangle_measures", "area", "length", "area of a rectangle with length {n} and width 3",
     lambda x: 3 * x, math.inf),
    ("annulus_area", "area", "inner", "area of a ring with outer radius 2000 and inner radius {n}",
     lambda r: math.pi * (2000 ** 2 - r ** 2), 2000),
    ("torus_measures", "volume", "minor", "torus with major radius 5000 and minor radius {n}, volume",
     lambda r: 2 * math.pi ** 2 * 5000 * r ** 2, 5000),
    ("triangle_area_base_height", "area", "base", "area of a triangle with base {n} and height 4",
     lambda b: b * 4 / 2, math.inf),
    ("regular_polygon_measures", "perimeter", "side", "perimeter of a square with side {n}",
     lambda s: 4 * s, math.inf),
    ("platonic_solid", "volume", "edge", "volume of a cube with edge {n}",
     lambda a: a ** 3, math.inf),
]

# (notation, the value it writes or None, whether the reader reads it)
READ = [
    ("\u221a2", math.sqrt(2)), ("sqrt(5)", math.sqrt(5)), ("\u221a(8)", math.sqrt(8)),
    ("2\u221a3", 2 * math.sqrt(3)), ("the square root of 7", math.sqrt(7)), ("3 sqrt 2", 3 * math.sqrt(2)),
    ("the square root of two", math.sqrt(2)), ("\u221a 6", math.sqrt(6)),
    ("2\u00bd", float(F(5, 2))), ("1\u00be", float(F(7, 4))), ("\u2154", float(F(2, 3))), ("3\u215b", float(F(25, 8))),
    ("10\u00b3", 10.0 ** 3), ("2\u00b2", 2.0 ** 2), ("12\u00b2", 12.0 ** 2), ("2 cubed", 8.0), ("4 squared", 16.0),
    ("four squared", 16.0), ("3 thousand", 3000.0), ("1.5 million", 1.5e6), ("2 hundred", 200.0),
    ("7/4", float(F(7, 4))), ("2.5e0", 2.5), ("6", 6.0),
    ("root 2", math.sqrt(2)), ("square root 3", math.sqrt(3)), ("\u00bd", 0.5), ("3 tenths", 0.3),
    ("3 thousandths", 0.003), ("2 point 5", 2.5), ("3 dozen", 36.0),
    ("2k", 2000.0), ("3 \u00d7 10^2", 300.0), ("3\u00b710\u00b2", 300.0), ("3^2", 9.0),
    # Read whole, and so refused where placed: values beyond the doubles or no number, and
    # nonzero values the doubles round to 0. None is ever its first digits.
    ("6x10^400", float("6e400")), ("3 \u00d7 10^400", float("3e400")), ("3\u00b710\u2074\u2070\u2070", float("3e400")),
    ("10^400", float("1e400")), ("10\u2074\u2070\u2070", float("1e400")), ("2^2000", math.inf),
    ("3x10^4000", math.inf), ("3^NaN", math.nan), ("10^inf", math.inf), ("3x10^NaN", math.nan),
    ("\u221a1e400", math.inf), ("NaN thousand", math.nan), ("inf bn", math.inf), ("1e400 squared", math.inf),
    ("6x10^-400", float("6e-400")), ("10^-400", float("1e-400")), ("1e-400 thousand", float("1e-397")),
    ("3x10\u00b2", 300.0), ("2.5X10\u00b3", 2500.0), ("6x10\u2074\u2070\u2070", float("6e400")), ("NaN x 10^3", math.nan),
]
DOUBTED = [
    ("3!", float(math.factorial(3))), ("10**2", 100.0), ("3+1", 4.0), ("2*3", 6.0), ("8 - 2", 6.0), ("(3+1)/2", 2.0), ("2\u00bd+1", 3.5),
    ("2\u03c0", 2 * math.pi), ("2 pi", 2 * math.pi), ("\u221b8", 2.0), ("cube root of 27", 3.0),
    ("1.5\u00b2", 2.25), ("2\u207b\u00b9", 0.5), ("2 to the power of 3", 8.0), ("1 1/2", 1.5),
    ("5 thousand million", 5e9), ("3 over 4", 0.75),
    ("less than 2", NONE), ("at least 2", NONE), ("up to 5", NONE), ("over 7", NONE), ("more than 3", NONE),
    ("under 4", NONE), ("no more than 9", NONE), ("< 3", NONE), (">= 3", NONE), ("~3", NONE), ("\u00b12", NONE),
    ("\u22483", NONE), ("nearly 5", NONE),
    ("between 2 and 3", NONE), ("2 to 3", NONE), ("2-3", NONE), ("2 or 3", NONE), ("five or six", NONE),
    ("2 cm to 3 cm", NONE),
    ("not 5 but 6", 6.0), ("4 \u2014 no wait, 5", 5.0), ("4, I mean 5", 5.0), ("10 (sorry, 11)", 11.0),
    ("3 (or rather 4)", 4.0), ("5, actually 6", 6.0), ("4 (no, 5)", 5.0),
    ("\u221a2/2", math.sqrt(2) / 2), ("1/\u221a2", 1 / math.sqrt(2)), ("\u221a2 + 1", math.sqrt(2) + 1),
    ("4th root of 16", 2.0), ("8 divided by 2", 4.0), ("2 plus 3", 5.0), ("5 minus 1", 4.0),
    ("3 \u00b1 0.1", NONE), ("3 +/- 0.1", NONE), ("4+", NONE), ("4?5", NONE), ("2..5", NONE), ("5'", NONE),
    ("2'6\"", NONE), ("4-ish", NONE), ("4ish", NONE), ("2 thirds", float(F(2, 3))), ("1 and 3/4", 1.75),
    ("2 hundred thousand", 2e5), ("3 and a half", 3.5),
    ("3^pi", 3 ** math.pi), ("3 ^ NaN", NONE), ("3 cm^NaN", NONE), ("3e2x10^2", 3e4), ("1.8e300bn", math.inf),
    ("inf/2", math.inf), ("3**NaN", NONE), ("6x10^", NONE),
]


def c_string(s):
    out = []
    for ch in s:
        if ch in '"\\':
            out.append("\\" + ch)
        elif ord(ch) < 0x80:
            out.append(ch)
        else:
            out.append("\\u%04x" % ord(ch))  # exactly four digits: never runs on
    return '"' + "".join(out) + '"'


def number(v):
    return "NO_VALUE" if v is None or not math.isfinite(v) else repr(float(v))


def main():
    print("// Generated by tests/reader/data/gen_number_notation.py (CPython 3.12, math and fractions):")
    print("// a dozen capabilities' questions, each with one value in one notation, and the value")
    print("// of the asked output that notation means; NO_VALUE where it writes no one value.")
    print("#pragma once")
    print()
    print("#include <limits>")
    print()
    print("namespace ov::notation {")
    print()
    print("inline constexpr double NO_VALUE = std::numeric_limits<double>::quiet_NaN();")
    print()
    print("struct NotationCase {")
    print("  const char* question;")
    print("  const char* capability;")
    print("  const char* target;  // the asked output")
    print("  const char* input;   // the input the notation writes")
    print("  double value;        // the asked output's right value, or NO_VALUE")
    print("  bool read;           // a notation the reader reads: answered when it has a value")
    print("};")
    print()
    print("inline const NotationCase CASES[] = {")
    for cap, target, inp, text, f, top in TEMPLATES:
        for notation, v, read in [(n, v, True) for n, v in READ] + [(n, v, False) for n, v in DOUBTED]:
            q = text.replace("{n}", notation)
            value = None if v is None or v <= 0 or v >= top else f(v)
            print("    {%s, %s, %s, %s, %s, %s}," % (c_string(q), c_string(cap), c_string(target), c_string(inp),
                                                      number(value), "true" if read else "false"))
    print("};")
    print()
    print("}  // namespace ov::notation")


main()
