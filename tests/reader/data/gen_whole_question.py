# The table of tests/reader/whole_question_test.cpp and tests/desktop/ask_objects_test.cpp: a
# question that names the result it asks for is still read whole. Written from templates over a
# few objects, values and everyday nouns, with the answers worked out here:
#   object  the result asked of the object the values describe, by the question's own nouns ("a
#           cylindrical tank ... the tank", "a dice is a cube", "its", "the tank's", "how much
#           does the tank hold"): answered; asked of another noun beside it ("filled through a
#           hose ... the volume of the hose"): refused;
#   part    the result asked of a part of the object ("each bed", "one of them", "one of the
#           6 triangles", "each smaller cube", "per slice", the count in words or digits):
#           refused; of the whole: answered;
#   twoops  two operations one after another ("reflected ..., then rotated ...", in one sentence
#           or two, "followed by", "after that"), or one the model computes none of
#           ("translated"): refused; each operation alone: answered;
#   size    a number asked of an angle that a capability only classifies ("measure", "size",
#           "how big", "how large", "how many degrees", "in degrees"): refused; the class asked:
#           answered with the class; a class asked of a capability that gives a number: refused;
#   noask   a proof, an explanation or a comparison asked ("show that", "prove that", "explain
#           why", "which is larger", "is it more than"): refused with a message that says so;
#   tied    the noun the values are stated of ("a basketball has a radius of 12 cm ... the
#           ball") or the noun said to be the figure ("modelled as", "shaped like", "in the
#           shape of", "a tank on a lorry is a horizontal cylinder", "drawn on a map with
#           corners"): answered; the other noun the same story mentions: refused; a thing named
#           by its story noun alone whose values another figure takes too: never another
#           figure's number;
#   total   what all the parts have together ("all its faces"), or the parts a result's meaning
#           counts ("the four triangular faces" of a pyramid): that result; the parts of an
#           input ("the two bases") or of another thing ("all four walls"): refused;
#   keep    plain questions of the same objects, answered today and kept so.
#
# Rows: {"q", "capability", "target", "value", "must", "family"}, "text" where the answer is a
# class, "says" where the refusal's message must say why.
#   value and text null: nothing a capability computes is asked; never SOLVED, and the form the
#     question fills computes nothing (or, where an input is still missing, nothing at all).
#   value a number, or text a class: a SOLVED answer is of `capability` with `target` leading and
#     that value; a form left unanswered computes nothing or that same answer.
#   must true: answered today, and kept so.
# Run from the checkout's root and commit the output:
#   PYENV_VERSION=3.12.1 python3 tests/reader/data/gen_whole_question.py > tests/reader/data/whole_question.jsonl
# With --natural, every question written (not only the table's sample) in the form the measuring
# tool reads ({"q", "capability", "target", "value", "group"}).
import json
import math
import sys
from fractions import Fraction as F

NATURAL = "--natural" in sys.argv
rows = []
seen = set()


sampled = set()  # story rows whose templates repeat one another over the objects


def row(q, family, capability=None, target=None, value=None, must=False, text=None, says=None, sample=False):
    if q in seen:
        return
    seen.add(q)
    if sample and not must:
        sampled.add(q)
    r = {"q": q, "capability": capability, "target": target,
         "value": None if value is None else float(value), "must": must, "family": family}
    if text is not None:
        r["text"] = text
    if says is not None:
        r["says"] = says
    rows.append(r)


def num(x):
    return str(int(x)) if float(x) == int(x) else str(x)


WORDS = {2: "two", 3: "three", 4: "four", 5: "five", 6: "six", 8: "eight", 10: "ten", 12: "twelve", 27: "twenty-seven"}


# [SECTION] Objects: each with its capability, the values as a question states them, its results
# with their values, the figure's adjective and the everyday nouns a question calls it by.
class Obj:
    def __init__(self, key, figure, adjective, values, results, nouns):
        self.key, self.figure, self.adjective, self.values = key, figure, adjective, values
        self.results = results  # (target, words, value, volume-like)
        self.nouns = nouns


def cylinder(r, h):
    return Obj("cylinder_measures", "cylinder", "cylindrical", f"radius {num(r)} m and height {num(h)} m",
               [("volume", "volume", math.pi * r * r * h, True),
                ("lateral_area", "curved surface area", 2 * math.pi * r * h, False)],
               ["tank", "can", "drum", "silo"])


def sphere(r):
    return Obj("sphere_measures", "sphere", "spherical", f"radius {num(r)} cm",
               [("volume", "volume", F(4, 3) * math.pi * r ** 3, True),
                ("surface_area", "surface area", 4 * math.pi * r * r, False)],
               ["balloon", "globe", "tank"])


def cone(r, h):
    return Obj("cone_measures", "cone", "conical", f"radius {num(r)} m and height {num(h)} m",
               [("volume", "volume", math.pi * r * r * h / 3, True),
                ("slant_height", "slant height", math.sqrt(r * r + h * h), False)],
               ["tent", "funnel", "pile"])


def circle(r):
    return Obj("circle_measures", "circle", "circular", f"radius {num(r)} m",
               [("area", "area", math.pi * r * r, False),
                ("circumference", "circumference", 2 * math.pi * r, False)],
               ["pond", "garden", "lawn", "rug"])


def rectangle(l, w):
    return Obj("rectangle_measures", "rectangle", "rectangular", f"length {num(l)} m and width {num(w)} m",
               [("area", "area", l * w, False), ("perimeter", "perimeter", 2 * (l + w), False)],
               ["garden", "field", "yard"])


OBJECTS = [cylinder(2, 5), cylinder(3, 4), sphere(3), sphere(5), cone(3, 4), cone(6, 8), circle(7), circle(4),
           rectangle(12, 5), rectangle(9, 4)]

# Nouns of other things beside the object, and how they stand beside it.
OTHERS = ["hose", "pump", "marble", "bucket", "lid", "bottle", "glass", "ladder"]
BESIDE = ["is filled through a {o}", "stands next to a {o}", "sits beside a {o}", "is painted from a {o}",
          "is kept next to a {o}"]

# [SECTION] object
for i, ob in enumerate(OBJECTS):
    for j, (target, words, value, volume_like) in enumerate(ob.results):
        noun = ob.nouns[(i + j) % len(ob.nouns)]
        A = "An" if ob.adjective[0] in "aeiou" else "A"
        tied = [
            (f"{A} {ob.adjective} {noun} has {ob.values}. What is the {words} of the {noun}?", True),
            (f"A {noun} in the shape of a {ob.figure} has {ob.values}. Find the {words} of the {noun}.", False),
            (f"The {noun} is a {ob.figure} with {ob.values}. What is its {words}?", False),
            (f"{A} {ob.adjective} {noun} with {ob.values}: what is the {noun}'s {words}?", False),
            (f"{ob.adjective} {noun}, {ob.values} - {words} of the {noun}?", False),
            (f"{A} {ob.adjective} {noun} of {ob.values}. The {words} of the {noun} = ?", False),
        ]
        if volume_like:
            tied.append((f"{A} {ob.adjective} {noun} has {ob.values}. How much water does the {noun} hold?", False))
        for q, must in tied:
            row(q, "object", ob.key, target, value, must=must, sample=True)
        for k, beside in enumerate(BESIDE):
            other = OTHERS[(i + j + k) % len(OTHERS)]
            stands = beside.format(o=other)
            A_fig = "An" if ob.figure[0] in "aeiou" else "A"
            for q in [
                f"{A_fig} {ob.figure} with {ob.values} {stands}. What is the {words} of the {other}?",
                f"{A} {ob.adjective} {noun} has {ob.values} and {stands}. What is the {other}'s {words}?",
                f"{ob.figure} with {ob.values}, {stands}: {words} of the {other}?",
                f"{A_fig} {ob.figure} of {ob.values} {stands}. Find the {words} of the {other}.",
            ] + ([f"{A_fig} {ob.figure} with {ob.values} {stands}. How much does the {other} hold?",
                  f"{A_fig} {ob.figure} with {ob.values} {stands}. What {words} does the {other} have?"]
                 if volume_like else []):
                row(q, "object", says=f"'{other}'", sample=True)

# A dice is a cube; its dot, or the box it lies in, is not.
for a in (2, 3, 5):
    v = a ** 3
    row(f"A dice is a cube with edges of {a} cm. What is the volume of the dice?", "object", "platonic_solid", "volume", v,
        must=True)
    row(f"A dice is a cube with edges of {a} cm. What is the volume of the dot?", "object", says="'dot'")
    row(f"A cube with edges of {a} m is filled through a hose. What is the volume of the hose?", "object", says="'hose'")
    row(f"A cube of edge {a} cm stands next to a drum. How much does the drum hold?", "object", says="'drum'")
    row(f"A cube with edges of {a} m: what is the volume of the cube?", "object", "platonic_solid", "volume", v, must=True)
    row(f"A marble lies next to a cube of edge {a} cm. What is the marble's volume?", "object", says="'marble'")

# A noun tied by what it is of ("the wheel of a bicycle has ..."), by the values of a journey
# ("a flight from ... to ..."); another thing of the object ("the shadow of a sphere") is not it.
row("The wheel of a bicycle has a radius of 35 cm. What is the circumference of the wheel?", "object",
    "circle_measures", "circumference", 2 * math.pi * 35, must=True)
row("A tin of beans is a cylinder with radius 4 cm and height 10 cm. What is the volume of the tin?", "object",
    "cylinder_measures", "volume", math.pi * 16 * 10)
row("What is the length of a hike from (0,0) to (3,4) to (6,8)?", "object", "polyline_length", "length", 10, must=True)


def bearing(lat1, lon1, lat2, lon2):
    p1, p2, dl = math.radians(lat1), math.radians(lat2), math.radians(lon2 - lon1)
    y = math.sin(dl) * math.cos(p2)
    x = math.cos(p1) * math.sin(p2) - math.sin(p1) * math.cos(p2) * math.cos(dl)
    return math.degrees(math.atan2(y, x)) % 360


row("What is the initial bearing of a flight from (51.5, -0.1) to (48.9, 2.4)?", "object", "initial_bearing", "bearing",
    bearing(51.5, -0.1, 48.9, 2.4), must=True)
for r in (2, 3):
    row(f"What is the area of the shadow of a sphere with radius {r}?", "object", says="'shadow'")
    row(f"A sphere of radius {r} cm hangs above a table. What is the area of the table?", "object", says="'table'")

# [SECTION] part
PARTS = [
    # (object, its results asked of a part, the part's nouns)
    (circle(7), "circular", "garden", "beds"), (circle(5), "circular", "lawn", "parts"),
    (circle(20), "round", "pie", "pieces"), (circle(15), "round", "pizza", "slices"),
    (rectangle(12, 5), "rectangular", "field", "plots"), (rectangle(9, 4), "rectangular", "garden", "strips"),
]
COUNTS = [2, 3, 4, 6, 8, 10]
for i, (ob, adjective, noun, parts) in enumerate(PARTS):
    target, words, value, _ = ob.results[0]
    n = COUNTS[i % len(COUNTS)]
    part = parts[:-1] if not parts.endswith("ieces") else "piece"
    if parts == "strips":
        part = "strip"
    A = "An" if adjective[0] in "aeiou" else "A"
    head = f"{A} {adjective} {noun} of {ob.values}"
    for written in (str(n), WORDS.get(n, str(n))):
        for q in [
            f"{head} is divided into {written} equal {parts}. What is the {words} of each {part}?",
            f"{head} is cut into {written} equal {parts}; find the {words} of one {part}.",
            f"{head} is made of {written} equal {parts}. Find the {words} of one of them.",
            f"{head} is split into {written} equal {parts}. What is the {words} of one of the {written} {parts}?",
            f"{head} is divided into {written} equal {parts}. What is each {part}'s {words}?",
            f"{head} is shared out as {written} equal {parts}: {words} per {part}?",
            f"{head} is divided into {written} equal {parts}. Find the {words} of half the {noun}.",
        ]:
            row(q, "part", says="part of", sample=True)
    row(f"{head} is divided into {n} equal {parts}. What is the {words} of the whole {noun}?", "part", ob.key, target,
        value)
    # "A round pie" is not read as a circle today.
    row(f"{head}. What is the {words} of the {noun}?", "part", ob.key, target, value, must=adjective != "round")

# A regular polygon made of triangles, a cube cut into smaller cubes.
for n, side in ((6, 5), (6, 2), (8, 3)):
    name = {6: "hexagon", 8: "octagon"}[n]
    area = F(n) * side * side / 4 / math.tan(math.pi / n)
    row(f"A regular {name} with side {side} is made of {WORDS[n]} equal triangles. Find the area of one of them.", "part",
        says="part of")
    row(f"A regular {name} has side {side}. What is the area of each of its {WORDS[n]} triangles?", "part", says="part of")
    row(f"A regular {name} of side {side} is made of {n} equilateral triangles. What is the perimeter of one triangle?",
        "part", says="part of")
    row(f"A regular {name} has side {side}. What is the area of the {name}?", "part", "regular_polygon_measures", "area",
        area, must=True)
    interior = F(180) * (n - 2) / n
    row(f"What is the size of each interior angle of a regular {name}?", "part", "regular_polygon_angles",
        "interior_angle", interior)
for a, k in ((6, 3), (4, 2)):
    row(f"A cube of edge {a} cm is cut into {k ** 3} smaller cubes. What is the volume of each smaller cube?", "part",
        says="part of")
    row(f"A cube of edge {a} cm is cut into {WORDS.get(k ** 3, k ** 3)} equal cubes. Find the volume of one small cube.",
        "part")

# [SECTION] twoops
# An operation on a point: how a question writes it, and what it does to (x, y).
OPS = {
    "rot90": dict(key="rotate_point", past="rotated 90° about the origin", imp="rotate", args="by 90° about the origin",
                  noun="rotation of 90° about the origin", f=lambda x, y: (-y, x)),
    "rot180": dict(key="rotate_point", past="rotated 180° about the origin", imp="rotate", args="through 180° about the origin",
                   noun="half turn about the origin", f=lambda x, y: (-x, -y)),
    "reflx": dict(key="reflect_point_line", past="reflected in the x-axis", imp="reflect", args="in the x-axis",
                  noun="reflection in the x-axis", f=lambda x, y: (x, -y)),
    "reflyx": dict(key="reflect_point_line", past="reflected in the line y = x", imp="reflect", args="in the line y = x",
                   noun="reflection in the line y = x", f=lambda x, y: (y, x)),
    "dil2": dict(key="dilate_point", past="enlarged by scale factor 2 about the origin", imp="enlarge",
                 args="by scale factor 2 about the origin", noun="enlargement by scale factor 2 about the origin",
                 f=lambda x, y: (2 * x, 2 * y)),
    "dil3": dict(key="dilate_point", past="dilated by a factor of 3 about the origin", imp="dilate",
                 args="by a factor of 3 about the origin", noun="dilation by a factor of 3 about the origin",
                 f=lambda x, y: (3 * x, 3 * y)),
    "trans": dict(key=None, past="translated by (1, 2)", imp="translate", args="by (1, 2)",
                  noun="translation by (1, 2)", f=None),
}
PAIRS = [("reflx", "rot90"), ("rot90", "reflyx"), ("dil2", "reflx"), ("rot90", "dil2"), ("reflyx", "rot180"),
         ("trans", "rot90"), ("rot180", "trans"), ("dil3", "rot90"), ("rot90", "rot180"), ("reflx", "reflyx")]
POINTS = [(2, 5), (3, 1), (4, 2), (-1, 3)]
for i, (a, b) in enumerate(PAIRS):
    o1, o2 = OPS[a], OPS[b]
    x, y = POINTS[i % len(POINTS)]
    p = f"({x},{y})"
    for q in [
        f"{p} is {o1['past']} and then {o2['past']}. Find the image.",
        f"{o1['imp'].capitalize()} {p} {o1['args']}, then {o2['imp']} it {o2['args']}. Image?",
        f"The point {p} is {o1['past']}. It is then {o2['past']}. Where is it now?",
        f"{p} is {o1['past']}, followed by a {o2['noun']}. What are the coordinates of the image?",
        f"{o1['imp'].capitalize()} {p} {o1['args']}. After that, {o2['imp']} the result {o2['args']}. Give the image.",
        f"Find the image of {p} after a {o1['noun']} followed by a {o2['noun']}.",
    ]:
        row(q, "twoops", says="operation")
# One operation done twice, or again with other arguments.
for i, (name, o) in enumerate(OPS.items()):
    if o["key"] is None:
        continue
    x, y = POINTS[i % len(POINTS)]
    row(f"({x},{y}) is {o['past']} twice. Find the image.", "twoops", says="operation")
    row(f"{o['imp'].capitalize()} ({x},{y}) {o['args']}, then {o['imp']} it again. Image?", "twoops", says="operation")
row("Reflect (2,3) in the x-axis and then in the y-axis. Find the image.", "twoops", says="operation")
row("(4,1) is rotated 90° about the origin and then through 180° about (1,1). Where is it?", "twoops", says="operation")
for i, (name, o) in enumerate(OPS.items()):
    x, y = POINTS[i % len(POINTS)]
    p = f"({x},{y})"
    if o["key"] is None:
        row(f"{p} is {o['past']}. Find the image.", "twoops", says="operation")
        row(f"{o['imp'].capitalize()} {p} {o['args']}. What is the x-coordinate of the image?", "twoops")
        continue
    ix, iy = o["f"](x, y)
    row(f"{o['imp'].capitalize()} {p} {o['args']}. Find the image.", "twoops", o["key"], "x", ix, must=True)
    row(f"{p} is {o['past']}. What is the x-coordinate of the image?", "twoops", o["key"], "x", ix)
    row(f"Find the image of {p} after a {o['noun']}.", "twoops", o["key"], "x", ix)

# [SECTION] size
TRIANGLES = [(5, 6, 10), (4, 6, 9), (7, 9, 12), (3, 5, 7), (8, 9, 15), (5, 12, 13), (6, 7, 8)]


def by_angles(a, b, c):
    a, b, c = sorted((a, b, c))
    return "right" if c * c == a * a + b * b else "obtuse" if c * c > a * a + b * b else "acute"


for a, b, c in TRIANGLES:
    s = f"{a}, {b} and {c}"
    for q in [
        f"sides {a}, {b}, {c}: measure of the largest angle",
        f"sides {a}, {b}, {c} - size of the biggest angle",
        f"Triangle with sides {s}: how big is its largest angle?",
        f"In degrees, how large is the largest angle of a triangle with sides {s}?",
        f"How many degrees is the smallest angle of the triangle with sides {s}?",
        f"What is the measure of the smallest angle of the triangle with sides {s}?",
        f"triangle {a}, {b}, {c}: largest angle in degrees?",
        f"Measure the largest angle of the triangle with sides {s}.",
    ]:
        row(q, "size")
    cls = by_angles(a, b, c)
    row(f"Is the triangle with sides {s} acute, right or obtuse?", "size", "triangle_classify", "by_angles", must=True,
        text=cls)
    row(f"Classify the triangle with sides {s} by its angles.", "size", "triangle_classify", "by_angles", must=True,
        text=cls)
    row(f"triangle {a}, {b}, {c}: acute, right or obtuse?", "size", "triangle_classify", "by_angles", text=cls)
for pts in ("(0,0), (4,0), (0,3)", "(1,1), (7,2), (3,6)"):
    row(f"What kind of triangle has vertices {pts}?", "size")
    row(f"What type of triangle is the triangle {pts}? Classify it.", "size")

# [SECTION] noask
for ob in OBJECTS[::2]:
    target, words, value, _ = ob.results[0]
    shown = f"{value:.2f}"
    A = "An" if ob.figure[0] in "aeiou" else "A"
    a = ob.figure
    row(f"Show that the {words} of a {a} with {ob.values} is {shown}.", "noask", says="proof")
    row(f"Prove that the {words} of a {a} with {ob.values} is about {shown}.", "noask", says="proof")
    row(f"Explain why the {words} of a {a} with {ob.values} is {shown}.", "noask", says="explanation")
    row(f"Is the {words} of a {a} with {ob.values} more than {math.floor(value)}?", "noask", says="comparison")
    row(f"{A} {a} has {ob.values}. Is its {words} greater than {math.ceil(value)}?", "noask", says="comparison")
    row(f"Verify that the {words} of a {a} with {ob.values} equals {shown}.", "noask", says="proof")
    row(f"How much bigger is the {words} of a {a} with {ob.values} than {math.floor(value) - 1}?", "noask",
        says="comparison")
    row(f"Compare the {words} of a {a} with {ob.values} and of a cube of edge 2.", "noask", says="comparison")
for l, w in ((9, 4), (7, 3), (12, 5)):
    row(f"Show that the diagonals of a rectangle {l} by {w} are the same length.", "noask", says="proof")
    row(f"Which is larger: the area of a circle of radius {w} or of a square of side {l}?", "noask", says="comparison")
    row(f"Which has the bigger area, a rectangle {l} by {w} or a circle of radius {w}?", "noask", says="comparison")
    row(f"Why is the diagonal of a rectangle {l} by {w} longer than its length?", "noask", says="explanation")

# [SECTION] tied
# Whose the values are, however the question says it: the noun the values are stated of ("a
# basketball has a radius of 12 cm", "a drum of radius ...", "the pearl, radius 3 mm, ...") and
# a later mention of it or of its head word ("the ball"), and the noun said to be the figure ("a
# silo is a cylinder", "modelled as a torus", "shaped like a cone", "in the shape of", "a tank on a
# lorry is a horizontal cylinder"), are the object; the other noun the same story mentions beside
# it ("the lorry", "the shed") is not.
def torus(R, r):
    return Obj("torus_measures", "torus", "toroidal", f"major radius {num(R)} cm and minor radius {num(r)} cm",
               [("volume", "volume", 2 * math.pi ** 2 * R * r * r, True),
                ("surface_area", "surface area", 4 * math.pi ** 2 * R * r, False)],
               ["doughnut", "bagel", "lifebuoy"])


def annulus(R, r):
    return Obj("annulus_area", "ring", None, f"outer radius {num(R)} cm and inner radius {num(r)} cm",
               [("area", "area", math.pi * (R * R - r * r), False)], ["washer", "gasket"])


def spheroid(a, c):
    return Obj("spheroid_measures", "spheroid", None, f"equatorial radius {num(a)} cm and polar radius {num(c)} cm",
               [("volume", "volume", F(4, 3) * math.pi * a * a * c, True)], ["egg", "melon"])


def an(word):
    return ("an " if word[0] in "aeiou" else "a ") + word


# Things a story puts beside the object; none of them is a figure of the model.
BESIDE_THINGS = ["shed", "bucket", "drawer", "basket", "lorry", "shelf"]
# Objects whose values no other figure of the model takes: a thing named by its own noun alone is
# theirs. (noun as written, the noun a later mention uses)
STORY = [
    (sphere(12), [("basketball", "ball"), ("football", "ball"), ("snowball", "ball"), ("beach ball", "ball"),
                  ("marble", "marble"), ("pearl", "pearl")]),
    (sphere(5), [("bead", "bead"), ("netball", "ball")]),
    (torus(5, 1), [("doughnut", "doughnut"), ("bagel", "bagel")]),
    (annulus(1.6, 0.7), [("washer", "washer"), ("gasket", "gasket")]),
    (spheroid(2, 3), [("egg", "egg"), ("melon", "melon")]),
    (rectangle(30, 21), [("sheet of card", "sheet"), ("poster", "poster"), ("doormat", "mat")]),
]
for i, (ob, nouns) in enumerate(STORY):
    for j, (noun, head) in enumerate(nouns):
        target, words, value, _ = ob.results[j % len(ob.results)]
        other = BESIDE_THINGS[(i + j) % len(BESIDE_THINGS)]
        A = an(noun)
        for q in [
            f"{A.capitalize()} has {ob.values}. What is the {words} of the {head}?",
            f"{A.capitalize()} of {ob.values}: what is the {head}'s {words}?",
            f"The {noun}, {ob.values}, is wrapped. What is the {head}'s {words}?",
            f"{A.capitalize()} with {ob.values} lies in {an(other)}. What is the {words} of the {head}?",
            f"{A.capitalize()} in {an(other)} has {ob.values}. Find the {words} of the {head}.",
        ]:
            # The first noun of each object is kept whole in the table, the others as a sample.
            row(q, "tied", ob.key, target, value, must=j == 0, sample=True)
        for q in [
            f"{A.capitalize()} with {ob.values} lies in {an(other)}. What is the {words} of the {other}?",
            f"{A.capitalize()} in {an(other)} has {ob.values}. Find the {words} of the {other}.",
            f"{A.capitalize()} has {ob.values}. It is kept in {an(other)}. What is the {other}'s {words}?",
        ]:
            row(q, "tied", says=f"'{other}'", sample=True)

# The object the message names is the figure, also where the capability's name opens with its
# result ("Area of an annulus").
row("A gasket lies on a shelf. It has outer radius 1.6 cm and inner radius 0.7 cm. What is the area of the shelf?",
    "tied", says="'shelf', which is not the annulus")

# The noun said to be the figure, in the words that say so; a later mention of it is the object,
# the thing beside it is not.
SAID = [
    "{A} is {fig} with {values}.",
    "{A} is modelled as {fig} with {values}.",
    "{A} is shaped like {fig} with {values}.",
    "{A} in the shape of {fig} has {values}.",
    "{A} is made as {fig} of {values}.",
    "{A} that is {fig} with {values} stands on the ground.",
    "The {noun}, {fig} of {values}, stands in the sun.",
]
FIGURED = [(cylinder(2, 5), ["tank", "silo", "pillar"]), (cone(3, 4), ["tent", "funnel"]),
           (sphere(3), ["balloon", "lantern"]), (torus(5, 1), ["lifebuoy", "bagel"]),
           (circle(7), ["pond", "rug"]), (rectangle(12, 5), ["poster", "yard"])]
KINDS = ["horizontal", "large", "small", "plain"]
for i, (ob, nouns) in enumerate(FIGURED):
    for j, noun in enumerate(nouns):
        target, words, value, _ = ob.results[j % len(ob.results)]
        other = BESIDE_THINGS[(i + 2 * j) % len(BESIDE_THINGS)]
        A = an(noun).capitalize()
        for k, form in enumerate(SAID):
            said = form.format(A=A, noun=noun, fig=an(ob.figure), values=ob.values)
            row(f"{said} What is the {words} of the {noun}?", "tied", ob.key, target, value, must=j == 0, sample=True)
            row(f"{said} It stands next to {an(other)}. What is the {words} of the {other}?", "tied",
                says=f"'{other}'", sample=True)
        # The noun with a phrase of where it is before the verb that says what it is.
        if j > 0:
            continue
        kind = KINDS[i % len(KINDS)]
        said = f"{A} on {an(other)} is {an(kind)} {ob.figure} of {ob.values}."
        row(f"{said} What is the {words} of the {noun}?", "tied", ob.key, target, value, must=True)
        row(f"{said} What is the {words} of the {other}?", "tied", says=f"'{other}'")
        row(f"{said} What is the {other}'s {words}?", "tied", says=f"'{other}'")

# What a figure is drawn on is where its corners are given, not a thing of its own.
for corners, noun, medium, verb in [((0, 0, 120, 0, 150, 80, 30, 100), "field", "map", "drawn"),
                                    ((0, 0, 20, 0, 20, 10, 0, 10), "garden", "grid", "plotted"),
                                    ((0, 0, 6, 0, 6, 4, 0, 4), "pond", "plan", "marked")]:
    pts = [(corners[2 * k], corners[2 * k + 1]) for k in range(4)]
    text = ", ".join(f"({x}, {y})" for x, y in pts)
    area = abs(sum(pts[k][0] * pts[(k + 1) % 4][1] - pts[(k + 1) % 4][0] * pts[k][1] for k in range(4))) / 2
    perimeter = sum(math.dist(pts[k], pts[(k + 1) % 4]) for k in range(4))
    said = f"A {noun} is {verb} on a {medium} with corners {text}."
    # The four corners are read as a triangle's too today: choose one.
    row(f"{said} What is the area of the {noun}?", "tied", "polygon_area", "area", area)
    row(f"{said} What is the perimeter of the {noun}?", "tied", "polygon_area", "perimeter", perimeter)
    row(f"{said} What is the area of the {medium}?", "tied", says=f"'{medium}'")

# A figure named by a noun of the story alone, whose values another figure takes too, is not said:
# a drum of radius and height may be a cylinder, a cone or a spherical cap; a tent of length, width
# and height a cuboid or a pyramid. The cylinder's value, were the question read as one, or none.
for r, h, noun in ((30, 50, "drum"), (4, 6, "pillar"), (2, 3, "drum")):
    row(f"A {noun} of radius {r} cm and height {h} cm: how much does the {noun} hold?", "tied",
        "cylinder_measures", "volume", math.pi * r * r * h)
    row(f"A {noun} has radius {r} cm and height {h} cm. What is the {noun}'s curved surface area?", "tied",
        "cylinder_measures", "lateral_area", 2 * math.pi * r * h)
    row(f"A {noun} of radius {r} cm and height {h} cm: how much does it hold?", "tied",
        "cylinder_measures", "volume", math.pi * r * r * h)
for l, w, h in ((2, 3, 2), (4, 4, 3)):
    row(f"A tent is {l} m long, {w} m wide and {h} m high. What is the tent's volume?", "tied")

# A part's message names the figure the values describe, whatever verb follows the figure.
for l, w in ((24, 9), (12, 5)):
    for verb in ("divided", "cut", "split"):
        row(f"Allotment plan: a {l} m by {w} m rectangle {verb} into four identical plots. Find the area of one plot.",
            "part", says="a part of the rectangle")
for r in (7, 4):
    row(f"A circle of radius {r} m divided into six equal sectors. What is the area of one sector?", "part",
        says="a part of the circle")

# [SECTION] total
# What all the parts have together is the whole's ("all its faces"), and what the parts a result
# counts have together is that result ("the four triangular faces" of a pyramid: its lateral
# area); the parts of what the figure is given by ("the two bases" of a cylinder) or of another
# thing ("all four walls" of a room) are not.
def pyramid(l, w, h):
    lateral = l * math.sqrt(h * h + (w / 2) ** 2) + w * math.sqrt(h * h + (l / 2) ** 2)
    return lateral, lateral + l * w


for l, w, h in ((6, 6, 4), (10, 10, 12), (8, 6, 4)):
    lateral, total = pyramid(l, w, h)
    base = "square" if l == w else "rectangular"
    said = f"A {base} pyramid has base {l} cm by {w} cm and height {h} cm."
    row(f"{said} What is the area of the four triangular faces?", "total", "pyramid_measures", "lateral_area", lateral,
        must=True)
    # Named "total area", the reading leads with the total area, which the question does not ask.
    row(f"{said} What is the total area of its four triangular faces?", "total", "pyramid_measures", "lateral_area",
        lateral)
    row(f"{said} What is the total area of the four faces?", "total", "pyramid_measures", "lateral_area", lateral)
    row(f"{said} What is the combined area of the 4 faces?", "total", "pyramid_measures", "lateral_area", lateral)
    row(f"{said} What is the total area of all five faces?", "total", "pyramid_measures", "total_area", total,
        must=True)
    row(f"{said} What is the total area of all its faces?", "total", "pyramid_measures", "total_area", total)
for l, w, h in ((2, 3, 4), (5, 4, 3), (2, 3, 6)):
    area = 2 * (l * w + l * h + w * h)
    row(f"A cuboid measures {l} cm by {w} cm by {h} cm. What is the area of all its faces together?", "total",
        "cuboid_measures", "surface_area", area, must=True)
    row(f"What is the total area of all the faces of a box {l} by {w} by {h}?", "total", "cuboid_measures",
        "surface_area", area, must=True)
    row(f"A cuboid measures {l} cm by {w} cm by {h} cm. What is the combined area of all six faces?", "total",
        "cuboid_measures", "surface_area", area)
    row(f"A cuboid room is {l} m by {w} m by {h} m. What is the total area of all four walls?", "total",
        says="a part of")
    row(f"A cuboid measures {l} cm by {w} cm by {h} cm. What is the area of each face?", "total")
for r, h in ((2, 5), (3, 4)):
    row(f"A cylinder has radius {r} cm and height {h} cm. What is the total area of the two bases?", "total",
        says="a part of")
    row(f"A cylinder has radius {r} cm and height {h} cm. What is the total area of both ends?", "total")
    row(f"A cylinder has radius {r} cm and height {h} cm. What is the total area of all its surfaces?", "total",
        "cylinder_measures", "total_area", 2 * math.pi * r * (r + h))


# [SECTION] keep
for ob in OBJECTS:
    for target, words, value, _ in ob.results:
        A = "An" if ob.figure[0] in "aeiou" else "A"
        # The slant height asked first, of values with their units, is not read today.
        row(f"What is the {words} of a {ob.figure} with {ob.values}?", "keep", ob.key, target, value,
            must=target != "slant_height")
        row(f"{A} {ob.figure} has {ob.values}. Find its {words}.", "keep", ob.key, target, value, must=True)

# The measuring tool's rows, or the table: every row of the families, and a sample of the stories
# whose templates repeat one another over the objects.
if NATURAL:
    for r in rows:
        capability = r["capability"] if (r["value"] is not None or "text" in r) else None
        value = r.get("text", r["value"])
        print(json.dumps({"q": r["q"], "capability": capability, "target": r["target"] if capability else None,
                          "value": value if capability else None, "group": r["family"]}, ensure_ascii=False))
else:
    for k, r in enumerate(rows):
        if r["q"] in sampled and k % 4 != 0:
            continue
        print(json.dumps(r, ensure_ascii=False))
