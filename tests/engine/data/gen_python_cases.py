# Generates python_cases.txt: what CPython 3.12 answers for float() of texts and for repr()
# of strs, the two Python behaviours the engine's input reader reproduces.
# Run once with:  PYENV_VERSION=3.12.1 python3 gen_python_cases.py > python_cases.txt
# Format, one case per line, fields separated by a tab, texts as JSON strings:
#   float <text> <repr of the float, or "error">
#   repr  <text> <the repr>
import json

FLOAT_TEXTS = [
    "1", "-1", "+1", " 1.5 ", "\t2\n", ".5", "5.", "1e3", "1E-3", "1e+3", "-.5e1",
    "1_000", "1_000.5", "1_0e1_0", "0x10", "1,000", "1 000", "--1.5", "+-1", "-+1",
    "1__000", "_1", "1_", "1_.5", "1._5", "1e_5", "1_e5", ".", "+", "-", "", "   ",
    "e5", "1e", "1e+", "E5", "inf", "-inf", "+INF", "Infinity", "-iNfInItY", "nan",
    "-nan", "NaN", "infinit", "nan1", "1e400", "-1e400", "12e-400", "1e-320",
    "2.4703282292062328e-324", "0.1", "123456789012345678901234567890",
    "1.7976931348623157e308", "1.7976931348623159e308", "00012", "1.2.3", "1e5e5",
    "1+2", "\u00a01.5\u3000", "\u20281", "3.14abc", "0e0", "-0", "-0.0",
]

REPR_TEXTS = [
    "", "a", "it's", "say \"hi\"", "both ' and \"", "tab\there", "line\nbreak", "cr\rx",
    "back\\slash", "\x01", "\x1f", "\x7f", "caf\u00e9", "\u00b2", "\u03a9", "\u4e2d\u6587",
    "'", "\"", "''\"", "A-B 4",
]

def jdump(s):
    return json.dumps(s, ensure_ascii=True)

for t in FLOAT_TEXTS:
    try:
        r = repr(float(t))
    except ValueError:
        r = "error"
    print("float\t" + jdump(t) + "\t" + jdump(r))
for t in REPR_TEXTS:
    print("repr\t" + jdump(t) + "\t" + jdump(repr(t)))
