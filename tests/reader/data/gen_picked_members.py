# The table of tests/reader/asked_results_test.cpp (ALetterPickingAMemberLabelsNoValue): a letter that picks which
# member of a family of results is asked, written after each word that introduces it and
# before each mark or word that may follow it, with the values stated before or after it.
#
# Families:
#   cevian   the median, altitude and angle bisector of a triangle given by its sides, picked by
#            the letter of a vertex or a side ("median through C", "altitude to side c",
#            "bisector of angle B", "median C", "h_c"); the sides stated unlabelled are a, b
#            and c in the order written.
#   weight   a barycentric weight picked by its vertex ("the barycentric coordinate for C").
#   angle    a triangle's interior angle picked by its vertex ("angle at B").
#   label    a letter written with its own value ("sides a = 5, b = 6, c = 8", "triangle a 5
#            b 6 c 8", "ellipse a 9 b 5", "at x = 2"), which labels that value.
#
# Rows: {"q", "capability", "target", "value", "must", "family"}, as asked_objects.jsonl:
#   a SOLVED answer is of `capability` with `target` as its headline and this value; a question
#   left unanswered fills a form that computes nothing or that headline with that value.
#   must true: answered, and kept so.
# The answers are worked out here, exactly where they can be (Fraction, Decimal square roots).
# Run from the checkout's root and commit the output:
#   PYENV_VERSION=3.12.1 python3 tests/reader/data/gen_picked_members.py > tests/reader/data/picked_members.jsonl
import json
import math
from decimal import Decimal, getcontext
from fractions import Fraction as F

getcontext().prec = 40
rows = []
seen = set()


def row(q, capability, target, value, family, must=False):
    assert q not in seen, q
    seen.add(q)
    rows.append({"q": q, "capability": capability, "target": target, "value": float(value), "must": must,
                 "family": family})


def sqrt(x):
    x = F(x)
    return (Decimal(x.numerator) / Decimal(x.denominator)).sqrt()


# [SECTION] A triangle's lines, by its sides

def cevians(a, b, c):
    """Every median, altitude and bisector of the triangle with sides a, b, c, by symbol."""
    s = F(a + b + c, 2)
    area = sqrt(s * (s - a) * (s - b) * (s - c))
    out = {}
    for v, (x, y, z) in (("a", (a, b, c)), ("b", (b, c, a)), ("c", (c, a, b))):
        out[f"median_{v}"] = sqrt(F(2 * y * y + 2 * z * z - x * x, 4))
        out[f"altitude_{v}"] = 2 * area / x
        out[f"bisector_{v}"] = sqrt(F(y * z * ((y + z) ** 2 - x * x), (y + z) ** 2))
    return out


# Scalene, so that a side read under another letter changes every line but the one the two
# swapped sides meet symmetrically.
SIDES = [(5, 6, 8), (6, 7, 9), (7, 8, 10), (4, 7, 9)]
for sides in SIDES:
    assert len(set(cevians(*sides).values())) == 9

# The words before the letter; "" writes it right after the line's name ("median C").
BEFORE = ["from", "to", "to side", "through", "for", "of", "of angle", "of side", "at", "opposite", "vertex", "side",
          "angle", "corner", "", "from vertex", "for vertex", "on side", "onto side", "at vertex", "at corner"]
KINDS = [("median", ["median"]), ("altitude", ["altitude"]), ("bisector", ["angle bisector", "bisector"])]
# The letters written for a line and its side's letter: h_a, m_b, t_c.
ABBREVIATIONS = {"median": "m", "altitude": "h", "bisector": "t"}


def stated_sides(k, x, y, z):
    """The sides x, y, z (a, b, c in that order) as a question states them, unlabelled."""
    forms = [f"triangle with sides {x}, {y} and {z}", f"sides {x}, {y}, {z}", f"{x}, {y}, {z}",
             f"a triangle whose sides are {x}, {y} and {z}", f"triangle {x}, {y}, {z}"]
    return forms[k % len(forms)]


# Each mark or word after the letter: the question with the values after the asked words, and
# with them before; of several ways, the k-th is taken.
FORMS = {
    ":": (["{asked}: {values}"], ["{values}, {asked}: what is it?"]),
    "=": (["{asked} = ? {values}", "{asked} = {values}", "{asked} =? ({values})"], ["{values}: {asked} = ?"]),
    ",": (["{asked}, {values}"], ["{values}: {asked}, please"]),
    "-": (["{asked} - {values}"], ["{values} - {asked} - what is it?"]),
    "?": (["{asked}? {values}"], ["{values}, {asked}?"]),
    "none": (["{asked} {values}"], ["{values}: {asked}"]),
    "words": (["{asked} {joined}"], ["{values}: {asked} of this triangle", "{values}: {asked} in it",
                                     "{values}: {asked} please"]),
}


def written(mark, place, k, **parts):
    forms = FORMS[mark][0 if place == "after" else 1]
    return forms[k % len(forms)].format(**parts)


MARKS = list(FORMS)
# Answered with the values after the asked words, before a colon, words or none, and kept so.
KEPT = ["from", "through", "to side", "of angle", "from vertex", "at vertex", "of side", "for"]

k = 0
for before in BEFORE + ["abbreviation"]:
    for mark in MARKS:
        for place in ("after", "before"):
            k += 1
            kind, nouns = KINDS[k % 3]
            v = "abc"[(k // 3) % 3]
            letter = v.upper() if (k // 2) % 2 == 0 else v
            if before == "abbreviation":
                asked = f"{ABBREVIATIONS[kind]}_{letter}"
            else:
                asked = " ".join(w for w in (nouns[k % len(nouns)], before, letter) if w)
            if k % 4 == 0:
                asked = "the " + asked
            x, y, z = SIDES[k % len(SIDES)]
            values = stated_sides(k // 7, x, y, z)
            joined = [f"of the triangle with sides {x}, {y} and {z}", f"for a triangle with sides {x}, {y}, {z}",
                      f"in the triangle {x}, {y}, {z}"][k % 3]
            target = f"{kind}_{v}"
            # "from a sides 4, 7, 9": a lower-case "a" right after "from" may be the article.
            article = letter == "a" and " " not in before
            kept = before in KEPT and mark in (":", "words", "none") and place == "after" and not article
            row(written(mark, place, k, asked=asked, values=values, joined=joined), "triangle_cevians", target,
                cevians(x, y, z)[target], "cevian", kept)

# [SECTION] A point's weights and a triangle's angles, by its corners


def barycentric(p, points):
    """Each vertex's weight: the signed area of the triangle P makes with the other two
    vertices, over the whole triangle's."""
    def area(u, v, w):
        return F((v[0] - u[0]) * (w[1] - u[1]) - (w[0] - u[0]) * (v[1] - u[1]), 2)
    a, b, c = points
    whole = area(a, b, c)
    return {"l1": area(p, b, c) / whole, "l2": area(a, p, c) / whole, "l3": area(a, b, p) / whole}


def angles(points):
    """The interior angle at each corner in degrees, by symbol: atan2 of the exact cross and
    dot products of the two edges leaving it."""
    out = {}
    for i, label in enumerate("ABC"):
        p, q, r = points[i], points[(i + 1) % 3], points[(i + 2) % 3]
        u = (q[0] - p[0], q[1] - p[1])
        w = (r[0] - p[0], r[1] - p[1])
        out[f"angle_{label}"] = math.degrees(math.atan2(abs(u[0] * w[1] - u[1] * w[0]), u[0] * w[0] + u[1] * w[1]))
    return out


def pt(p):
    return f"({p[0]}, {p[1]})" if p[0] >= 0 else f"({p[0]},{p[1]})"


def corners(k, points, labelled):
    if labelled:
        return " ".join(f"{label}{pt(p)}" for label, p in zip("ABC", points)) if k % 2 else \
            ", ".join(f"{label} = {pt(p)}" for label, p in zip("ABC", points))
    return ", ".join(pt(p) for p in points)


WEIGHTS = [(((1, 2), ((0, 0), (6, 0), (0, 6)))), (((2, 1), ((0, 0), (5, 0), (1, 4))))]
WEIGHT_BEFORE = ["for", "of", "for vertex", "of vertex", "at", "at corner", "", "to"]
WEIGHT_NAMES = ["barycentric coordinate", "weight", "barycentric weight"]
k = 0
for before in WEIGHT_BEFORE:
    for mark in MARKS:
        k += 1
        p, points = WEIGHTS[k % 2]
        symbol, V = (("l1", "A"), ("l2", "B"), ("l3", "C"))[(k // 3) % 3]
        asked = " ".join(w for w in (WEIGHT_NAMES[k % 3], before, V) if w)
        point = f"P{pt(p)}" if k % 2 else f"the point {pt(p)}"
        values = f"{point} in triangle {corners(k // 2, points, k % 4 != 1)}"
        joined = f"{['for', 'of'][k % 2]} {values}"
        place = "after" if k % 2 else "before"
        row(written(mark, place, k, asked=asked, values=values, joined=joined), "barycentric_coordinates", symbol,
            barycentric(p, points)[symbol], "weight")

ANGLE_POINTS = [((2, 1), (10, 3), (4, 8)), ((0, 0), (7, 1), (3, 6)), ((-2, 0), (5, 0), (1, 5))]
ANGLE_BEFORE = ["at", "of", "at vertex", "at corner", "", "for", "of vertex", "through"]
k = 0
for before in ANGLE_BEFORE:
    for mark in MARKS:
        k += 1
        points = ANGLE_POINTS[k % 3]
        V = "ABC"[k % 3]
        asked = " ".join(w for w in (["angle", "interior angle"][k % 2 if before else 0], before, V) if w)
        values = f"triangle {corners(k // 2, points, k % 3 == 0)}"
        joined = f"{['of the', 'in the'][k % 2]} {values}"
        place = "after" if k % 2 else "before"
        row(written(mark, place, k, asked=asked, values=values, joined=joined), "triangle_coordinates", f"angle_{V}",
            angles(points)[f"angle_{V}"], "angle")

# [SECTION] Letters with their own values

# Each way of labelling the sides, with a letter picking the line asked beside it: the labels
# are read, the picking letter is not.
LABELLED = ["sides a = {a}, b = {b}, c = {c}", "a={a}, b={b}, c={c}", "c = {c}, a = {a}, b = {b}",
            "triangle a {a} b {b} c {c}", "a: {a}, b: {b}, c: {c}", "side a = {a}, side b = {b} and side c = {c}",
            "triangle with a {a}, b {b}, c {c}", "sides a, b and c are {a}, {b} and {c}"]
PICKED = [("median from C", "median_c"), ("altitude to side b", "altitude_b"), ("bisector through A", "bisector_a"),
          ("median at vertex B", "median_b"), ("altitude C", "altitude_c"), ("h_a", "altitude_a"),
          ("the angle bisector of angle C", "bisector_c"), ("median to side a", "median_a")]
for k, (labels, (asked, target)) in enumerate(zip(LABELLED, PICKED)):
    x, y, z = SIDES[k % len(SIDES)]
    stated = labels.format(a=x, b=y, c=z)
    for q in (f"{stated}: {asked}", f"{asked}, {stated}"):
        row(q, "triangle_cevians", target, cevians(x, y, z)[target], "label", True)

# Letters of other capabilities' inputs, an axis letter and a parameter.
row("a = 7 b = 4 ellipse area", "ellipse_perimeter", "area", 28 * math.pi, "label", True)
row("ellipse a 9 b 5 area", "ellipse_perimeter", "area", 45 * math.pi, "label", True)
row("What is the slope of the graph of y = x^3 - 2x at x = 2?", "curvature_of_graph", "slope", 3 * 2 ** 2 - 2, "label",
    True)


def arc(u):
    """An antiderivative of sqrt(1 + u^2)."""
    return (u * math.sqrt(1 + u * u) + math.asinh(u)) / 2


# y = 2x^2 - x + 3 from 0 to 2: the integral of sqrt(1 + u^2) du / 4 for u = 4x - 1 from -1 to 7.
row("length of the curve y = 2x^2 - x + 3 from x = 0 to x = 2", "parabola_arc_length", "length", (arc(7) - arc(-1)) / 4,
    "label", True)
# a = 4, b = 2 at t = 30 degrees: ab / (a^2 sin^2 t + b^2 cos^2 t)^(3/2) = 8 / 7^(3/2).
row("What is the curvature of the ellipse with a = 4 and b = 2 at t = 30 degrees?", "ellipse_curvature", "curvature",
    8 / sqrt(7) ** 3, "label", True)
# Points named by their letters, each weight picked by the point's letter.
for symbol, V in (("l1", "A"), ("l2", "B"), ("l3", "C")):
    row(f"weight of {V} for P = (3, 2) with respect to A = (1, 1), B = (5, 1), C = (3, 5)", "barycentric_coordinates",
        symbol, barycentric((3, 2), ((1, 1), (5, 1), (3, 5)))[symbol], "label", True)

for r_ in rows:
    print(json.dumps(r_, ensure_ascii=False))
