# The table of tests/reader/letter_rows_test.cpp and tests/desktop/ask_objects_test.cpp: the
# letters that name which result is asked, and the alternatives that state no value, the
# answers worked out here and not by this program.
#
# Letters: every median, altitude and angle bisector of a triangle given by its sides, every
# angle of a triangle given by its corners and every barycentric weight, named by the letter of
# its vertex or side in each way people write it ("side c", "to side C", "from vertex A", "on
# side b", "the median c", "bisector of angle B", "h_a", "m_B", "t_c", "l_a", "w_b", "angle at
# C", "∠C"), before and after the values, which are stated unlabelled (a, b and c in the order
# written), labelled in any order, or listed with their letters.
# Alternatives: a value with "or" beside it and a word on its other side that is not read as a
# number ("radius for or five", a dictated "four or five"), in either order, in digits and in
# words, and two values: never answered, and the message says which words were not read.
#
# Rows are those of asked_objects.jsonl ({"q", "capability", "target", "value", "must"}), and
# "says", a text the message of a question left unanswered must hold:
#   value null: no value is stated; never SOLVED, and the form computes nothing.
#   value a number: a SOLVED answer is of `capability` with `target` as its headline and this
#     value, and a form left unanswered computes nothing or that headline with that value.
#   must true: answered today, and kept so.
# Run from the checkout's root and commit the output:
#   PYENV_VERSION=3.12.1 python3 tests/reader/data/gen_letter_rows.py > tests/reader/data/letter_rows.jsonl
import json
import math
from fractions import Fraction

rows = []


def row(q, capability, target, value, must=False, says=None):
    r = {"q": q, "capability": capability, "target": target, "value": None if value is None else float(value),
         "must": must}
    if says is not None:
        r["says"] = says
    rows.append(r)


def num(x):
    return str(int(x)) if float(x).is_integer() else str(x)


# [SECTION] A triangle's lines

def cevians(a, b, c):
    """Every median, altitude and bisector of the triangle with sides a, b, c, by symbol."""
    s = Fraction(a + b + c, 2)
    area = math.sqrt(s * (s - a) * (s - b) * (s - c))
    out = {}
    for v, (x, y, z) in (("a", (a, b, c)), ("b", (b, c, a)), ("c", (c, a, b))):
        out[f"median_{v}"] = math.sqrt(Fraction(2 * y * y + 2 * z * z - x * x, 4))
        out[f"altitude_{v}"] = 2 * area / x
        out[f"bisector_{v}"] = math.sqrt(Fraction(y * z * ((y + z) ** 2 - x * x), (y + z) ** 2))
    return out


# The sides as a question states them: (words, a, b, c) for sides written x, y, z.
def statements(x, y, z):
    return [
        (f"sides {x}, {y} and {z}", x, y, z),
        (f"sides {x}, {y}, {z}", x, y, z),
        (f"sides a = {x}, b = {y}, c = {z}", x, y, z),
        (f"sides c = {z}, a = {x}, b = {y}", x, y, z),
        (f"sides b = {y}, c = {z} and a = {x}", x, y, z),
        (f"sides {x}, {y} and {z} (a, b and c in that order)", x, y, z),
        (f"sides {x}, {y} and {z} (c, a and b in that order)", y, z, x),
        (f"sides {x}, {y}, {z} (b, c, a)", z, x, y),
        (f"side a = {x}, side b = {y} and side c = {z}", x, y, z),
    ]


# Where the name stands: before the values, after them, with marks beside it.
TEMPLATES = [
    "{name} of a triangle with {values}",
    "What is the {name} of the triangle with {values}?",
    "Find the {name} in a triangle with {values}.",
    "the {name} of the triangle with {values}",
    "triangle with {values}: {name}",
    "A triangle has {values}. Find the {name}.",
    "triangle with {values}, {name}?",
    "In a triangle with {values}, how long is the {name}?",
    "For the triangle with {values}, give the {name}!",
    "triangle with {values} - what is its {name}?",
]

NOUNS = {"median": ["median"], "altitude": ["altitude", "height"], "bisector": ["bisector", "angle bisector"]}
ABBREVIATIONS = {"median": ["m"], "altitude": ["h"], "bisector": ["t", "l", "w"]}


# Each way of naming the line `kind` of side `v`.
def names(kind, v):
    V = v.upper()
    out = []
    for noun in NOUNS[kind]:
        # "height to side c" is an altitude in plain words; "height" alone is also the
        # triangle's height over its base, so only the forms with the side or vertex are kept.
        out += [f"{noun} to side {v}", f"{noun} to side {V}", f"{noun} from {V}", f"{noun} from vertex {V}",
                f"{noun} on side {v}"]
        if v != "a":  # "to a", "median a" read as the article
            out += [f"{noun} to {v}", f"{noun} {v}"]
        out.append(f"{noun} {V}")
    if kind == "bisector":
        out += [f"bisector of angle {V}", f"angle bisector at {V}"]
    for letter in ABBREVIATIONS[kind]:
        out += [f"{letter}_{v}", f"{letter}_{V}"]
    return out


SIDES = [(5, 6, 7), (13, 14, 15), (9, 10, 11), (7, 8, 9)]

count = 0
for k, kind in enumerate(("median", "altitude", "bisector")):
    for v in "abc":
        for n, name in enumerate(names(kind, v)):
            for j in range(3):
                count += 1
                x, y, z = SIDES[(n + j + k) % len(SIDES)]
                order = [(x, y, z), (z, x, y), (y, z, x)][(n + 2 * j) % 3]
                sts = statements(*order)
                words, a, b, c = sts[(n * 3 + j + k) % len(sts)]
                template = TEMPLATES[(n + 4 * j + 3 * k + "abc".index(v)) % len(TEMPLATES)]
                target = f"{kind}_{v}"
                q = template.format(name=name, values=words)
                row(q, "triangle_cevians", target, cevians(a, b, c)[target], True)

# The letters that label values still label them, and a value in a statement is no asked
# side: "side c = 7" states c.
for (x, y, z) in SIDES[:2]:
    vals = cevians(x, y, z)
    row(f"triangle with side c = {z}, side a = {x} and side b = {y}: median to side c", "triangle_cevians", "median_c",
        vals["median_c"], True)
    row(f"sides a, b and c are {x}, {y} and {z}: altitude to side b", "triangle_cevians", "altitude_b",
        vals["altitude_b"], True)
    row(f"triangle with a side c of {z}, a = {x}, b = {y}: h_c", "triangle_cevians", "altitude_c", vals["altitude_c"])
    # Letters in brackets that do not name every value leave the values unread.
    row(f"A triangle has sides {x}, {y} and {z} (b, a). Find the altitude h_c.", "triangle_cevians", "altitude_c",
        None, False, "the letters in brackets name 2 of the 3 values before them")
    # A letter that states a value is its label, not the asked result.
    row(f"triangle with h_a = {x}: median to side b", "triangle_cevians", "median_b", None)

# Marks between the values and the asked words that this reader does not read yet, and "the
# bisector of the angle at A", which the last check before an answer does not take for a name
# of the bisector: answered right or not at all.
for (x, y, z) in SIDES[:2]:
    vals = cevians(x, y, z)
    for v in "abc":
        row(f"the bisector of the angle at {v.upper()} of a triangle with sides {x}, {y} and {z}", "triangle_cevians",
            f"bisector_{v}", vals[f"bisector_{v}"])
        row(f"triangle with sides a = {x}, b = {y}, c = {z}; altitude to side {v}", "triangle_cevians", f"altitude_{v}",
            vals[f"altitude_{v}"])
        row(f"triangle with sides {x}, {y} and {z} -- median to side {v}", "triangle_cevians", f"median_{v}",
            vals[f"median_{v}"])


# [SECTION] A triangle's angles and a point's weights

def angles(points):
    """The interior angle at each corner, in degrees, by symbol."""
    out = {}
    for i, label in enumerate("ABC"):
        p = points[i]
        q, r = points[(i + 1) % 3], points[(i + 2) % 3]
        u = (q[0] - p[0], q[1] - p[1])
        w = (r[0] - p[0], r[1] - p[1])
        cos = Fraction(u[0] * w[0] + u[1] * w[1]) / math.sqrt((u[0] ** 2 + u[1] ** 2) * (w[0] ** 2 + w[1] ** 2))
        out[f"angle_{label}"] = math.degrees(math.acos(cos))
    return out


def pt(p):
    return f"({num(p[0])}, {num(p[1])})"


TRIANGLES = [((0, 0), (6, 0), (2, 4)), ((1, 1), (9, 2), (3, 7)), ((-1, 0), (3, 0), (0, 4))]
ANGLE_NAMES = ["angle {V}", "the angle at {V}", "the angle at vertex {V}", "\u2220{V}", "the interior angle at {V}",
               "angle at corner {V}"]
ANGLE_TEMPLATES = [
    "{name} of the triangle with vertices {p}",
    "triangle with vertices {p}: {name}",
    "In the triangle {p}, find {name}.",
    "What is {name} in the triangle {p}?",
    "triangle {p} - {name}?",
]

for t, points in enumerate(TRIANGLES):
    vals = angles(points)
    plain = ", ".join(pt(p) for p in points)
    labelled = ", ".join(f"{label}{pt(p)}" for label, p in zip("ABC", points))
    for n, name in enumerate(ANGLE_NAMES):
        for V in "ABC":
            for j, written in enumerate((plain, labelled)):
                template = ANGLE_TEMPLATES[(n + t + j + "ABC".index(V)) % len(ANGLE_TEMPLATES)]
                row(template.format(name=name.format(V=V), p=written), "triangle_coordinates", f"angle_{V}",
                    vals[f"angle_{V}"], True)


def barycentric(p, points):
    (x1, y1), (x2, y2), (x3, y3) = points
    d = Fraction((y2 - y3) * (x1 - x3) + (x3 - x2) * (y1 - y3))
    l1 = ((y2 - y3) * (p[0] - x3) + (x3 - x2) * (p[1] - y3)) / d
    l2 = ((y3 - y1) * (p[0] - x3) + (x1 - x3) * (p[1] - y3)) / d
    return {"l1": l1, "l2": l2, "l3": 1 - l1 - l2}


for p, points in (((1, 1), ((0, 0), (4, 0), (0, 4))), ((2, 1), ((0, 0), (6, 0), (0, 6)))):
    vals = barycentric(p, points)
    plain = ", ".join(pt(q) for q in points)
    labelled = ", ".join(f"{label}{pt(q)}" for label, q in zip("ABC", points))
    for symbol, V in (("l1", "A"), ("l2", "B"), ("l3", "C")):
        row(f"barycentric weight of vertex {V} for the point {pt(p)} in the triangle {plain}", "barycentric_coordinates",
            symbol, vals[symbol], True)
        row(f"the barycentric coordinate of the point {pt(p)} for vertex {V} in the triangle {plain}",
            "barycentric_coordinates", symbol, vals[symbol], True)
        row(f"For P = {pt(p)} and the triangle {labelled}, give the barycentric coordinate of P for vertex {V}.",
            "barycentric_coordinates", symbol, vals[symbol], True)


# [SECTION] Alternatives

NUMBER_WORDS = ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve"]
# Words heard for a number, and words of no number at all.
MISHEARD = ["for", "fore", "to", "too", "won", "ate", "tree", "free", "sex", "tin", "nein", "then", "maybe", "something"]

# Each capability with one value to state: the question with "{v}" for it, the value's name and
# the result with its formula.
ONE_VALUE = [
    ("area of a circle with radius {v}", "circle_measures", "area", lambda r: math.pi * r * r),
    ("What is the volume of a sphere with radius {v}?", "sphere_measures", "volume", lambda r: 4 * math.pi * r ** 3 / 3),
    ("volume of a cube with edge {v}", "platonic_solid", "volume", lambda s: s ** 3),
    ("volume of a cylinder with radius {v} and height 7", "cylinder_measures", "volume",
     lambda r: math.pi * r * r * 7),
]

for c, (template, key, target, value) in enumerate(ONE_VALUE):
    for k, word in enumerate(MISHEARD):
        n = (k + c) % len(NUMBER_WORDS) + 1
        for said, shown in ((NUMBER_WORDS[n - 1], str(n)), (str(n), str(n))):
            row(template.format(v=f"{word} or {said}"), key, target, None, False,
                f"stated but not read: {word} or {shown}")
            row(template.format(v=f"{said} or {word}"), key, target, None, False,
                f"stated but not read: {shown} or {word}")
    # Two values, a bound and an "or" with nothing after it.
    row(template.format(v="two or three"), key, target, None, False, "stated but not read: 2 or 3")
    row(template.format(v="4 or 5"), key, target, None, False, "stated but not read: 4 or 5")
    row(template.format(v="five or more"), key, target, None, False, "stated but not read: 5 or more")
    row(template.format(v="6 or less"), key, target, None, False, "stated but not read: 6 or less")
    # "or so" and "or thereabouts" give the value roughly, as "about" does: read as written.
    for n, said in ((3, "three"), (5, "5")):
        row(template.format(v=f"{said} or so"), key, target, value(n), True)
        row(template.format(v=f"{said} or thereabouts"), key, target, value(n), True)
        row(template.format(v=said), key, target, value(n), True)

for r_ in rows:
    print(json.dumps(r_, ensure_ascii=False))
