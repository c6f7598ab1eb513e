# The table of tests/reader/equation_terms_test.cpp and tests/desktop/ask_equation_terms_test.cpp:
# questions of every capability that reads an equation, with the equation written whole (read
# right, and answered) or with a term the reader does not read in it (never answered), the
# answers worked out here from the coefficients, not by this program's reading of the text.
#
# Each row: {"q", "capability", "target", "value", "must", "coefficients", "term"}.
#   must true: the equation is read whole; the question is answered (SOLVED) with `target`
#     equal to `value` (a number, or the conic's name) and has to stay so.
#   must false: the equation holds a term the reader does not read; the question is never
#     SOLVED, and no input in `coefficients` (the ones the equation would fill) is read.
#   term (only where the reader cannot read it as a polynomial's term): the text the message
#     names as stated but not read.
# Run from the checkout's root and commit the output:
#   PYENV_VERSION=3.12.1 python3 tests/reader/data/gen_equation_terms.py > tests/reader/data/equation_terms.jsonl
import json
import math
from fractions import Fraction as F

from equation_text import side

rows = []


def row(q, capability, target, value, must, coefficients, term=None):
    r = {"q": q, "capability": capability, "target": target,
         "value": value if isinstance(value, str) or value is None else float(value), "must": must,
         "coefficients": coefficients}
    if term is not None:
        r["term"] = term
    rows.append(r)


def num(c):
    return str(int(c)) if F(c).denominator == 1 else str(float(c))


def poly(terms):
    """A side of an equation from (coefficient, monomial) pairs, zeros left out: "x^2 - 2x + 1"."""
    return side(terms, lambda mag, m: (num(mag) if mag != 1 or m == "" else "") + m)


# [SECTION] The answers, from the coefficients


def conic_type(A, B, C, D, E, Fc):
    """The conic A x^2 + B xy + C y^2 + D x + E y + F = 0 (a real, non-degenerate one)."""
    A, B, C, D, E, Fc = map(F, (A, B, C, D, E, Fc))
    det = A * (C * Fc - E * E / 4) - B / 2 * (B / 2 * Fc - E * D / 4) + D / 2 * (B / 2 * E / 2 - C * D / 2)
    assert det != 0
    disc = B * B - 4 * A * C
    if disc < 0:
        assert (A + C) * det < 0  # a real ellipse
        return "circle" if A == C and B == 0 else "ellipse"
    return "parabola" if disc == 0 else "hyperbola"


def line_angle(a1, b1, a2, b2):
    """The angle between two lines of the plane, 0 to 90 degrees, from their normals."""
    cos = abs(a1 * a2 + b1 * b2) / math.sqrt((a1 * a1 + b1 * b1) * (a2 * a2 + b2 * b2))
    return math.degrees(math.acos(min(1.0, cos)))


def plane_angle(n1, n2):
    dot = abs(sum(p * q for p, q in zip(n1, n2)))
    return math.degrees(math.acos(min(1.0, dot / math.sqrt(sum(p * p for p in n1) * sum(q * q for q in n2)))))


def arc_length(a, b, x0, x1):
    """The length of y = a x^2 + b x + c from x0 to x1: u = y' = 2 a x + b, the integral of
    sqrt(1 + u^2) du / (2a) is (u sqrt(1 + u^2) + asinh u) / (4a)."""
    g = lambda u: (u * math.sqrt(1 + u * u) + math.asinh(u)) / (4 * a)
    return g(2 * a * x1 + b) - g(2 * a * x0 + b)


def graph_curvature(coefficients, x):
    """|y''| / (1 + y'^2)^(3/2) of the polynomial, highest power first."""
    n = len(coefficients) - 1
    d1 = sum(F(c) * (n - i) * F(x) ** (n - i - 1) for i, c in enumerate(coefficients) if n - i >= 1)
    d2 = sum(F(c) * (n - i) * (n - i - 1) * F(x) ** (n - i - 2) for i, c in enumerate(coefficients) if n - i >= 2)
    return abs(d2) / (1 + d1 * d1) ** 1.5


def surface_gaussian(A, B, C, D, E, x, y):
    """(f_xx f_yy - f_xy^2) / (1 + f_x^2 + f_y^2)^2 of z = A x^2 + B xy + C y^2 + D x + E y + F."""
    fx, fy = 2 * A * x + B * y + D, B * x + 2 * C * y + E
    return F(4 * A * C - B * B) / F(1 + fx * fx + fy * fy) ** 2


# [SECTION] The equations, each with the question it is written in

# (capability, target, question with {} for the equation, the equation as (left, right) sides
# written several ways, the answer, the coefficient inputs, monomials the capability takes).
LINE_INPUTS = ["a1", "b1", "c1", "a2", "b2", "c2"]
CASES = []


def case(capability, target, question, forms, value, inputs, takes):
    CASES.append((capability, target, question, forms, value, inputs, takes))


# 3x^2 + ... conics: an ellipse, a hyperbola, a parabola and a circle.
for (A, B, C, D, E, Fc) in ((1, 0, 4, -2, 0, -16), (1, 0, -1, 0, 0, -1), (2, 0, 0, 3, -1, 0), (1, 0, 1, 0, -2, -8)):
    terms = [(A, "x^2"), (B, "xy"), (C, "y^2"), (D, "x"), (E, "y")]
    forms = [(poly(terms), num(-Fc)), (poly(terms + [(Fc, "")]), "0"),
             (poly([(A, "x^2"), (C, "y^2")]), poly([(-D, "x"), (-E, "y"), (-Fc, "")]))]
    if C == 0:  # the parabola as the graph it is: y = 2x^2 + 3x
        forms.append(("y", poly([(F(A, -E), "x^2"), (F(D, -E), "x")])))
    case("conic_classify", "type", "What type of conic is {}?", forms, conic_type(A, B, C, D, E, Fc),
         ["A", "B", "C", "D", "E", "F"], {"xy", "y^2"})
# Two lines y = m x + c given by their slopes and intercepts; the first one carries the term.
for (m1, c1), (m2, c2) in (((2, 1), (-1, 4)), ((F(1, 2), -3), (3, 2))):
    other = "y = " + poly([(m2, "x"), (c2, "")])
    forms = [("y", poly([(m1, "x"), (c1, "")])), (poly([(-m1, "x"), (1, "y")]), num(c1)),
             (poly([(m1, "x"), (-1, "y"), (c1, "")]), "0")]
    case("angle_between_lines", "angle", "What is the angle between the lines {} and " + other + "?", forms,
         line_angle(-m1, 1, -m2, 1), LINE_INPUTS, set())
    x = F(c2 - c1) / F(m1 - m2)
    case("line_intersection", "x", "Where do the lines {} and " + other + " intersect?", forms, x, LINE_INPUTS, set())
# Planes a x + b y + c z = d; the first carries the term.
for n1, d1, n2, d2 in (((1, 2, -1), 3, (2, -1, 1), 1), ((3, 0, 4), 5, (1, 1, 1), 2)):
    terms = [(n1[0], "x"), (n1[1], "y"), (n1[2], "z")]
    forms = [(poly(terms), num(d1)), (poly(terms + [(-d1, "")]), "0")]
    other = poly([(n2[0], "x"), (n2[1], "y"), (n2[2], "z")]) + f" = {d2}"
    case("angle_between_planes", "angle", "Find the angle between the planes {} and " + other, forms,
         plane_angle(n1, n2), ["a1", "b1", "c1", "a2", "b2", "c2"], {"z"})
    p = (1, 2, 3)
    dist = abs(sum(a * b for a, b in zip(n1, p)) - d1) / math.sqrt(sum(a * a for a in n1))
    case("point_plane_distance", "distance", "Distance from the point (1, 2, 3) to the plane {}", forms, dist,
         ["a", "b", "c", "d"], {"z"})
    # The line (1, 0, 0) + t (1, 2, 3) meets a x + b y + c z = d where t = (d - n.p0) / n.dir.
    t = F(d1 - n1[0], n1[0] + 2 * n1[1] + 3 * n1[2])
    case("line_plane_intersection", "x", "Where does the line (1, 0, 0) + t(1, 2, 3) meet the plane {}?", forms, 1 + t,
         ["a", "b", "c", "d"], {"z"})
# A point reflected in a line y = m x + c: a x + b y + k = 0 with a = m, b = -1, k = c.
for m, c in ((2, 1), (-1, 3)):
    a, b, k = F(m), F(-1), F(c)
    px, py = 3, 4
    s = (a * px + b * py + k) / (a * a + b * b)
    forms = [("y", poly([(m, "x"), (c, "")])), (poly([(m, "x"), (-1, "y"), (c, "")]), "0")]
    case("reflect_point_line", "x", "Reflect the point (3, 4) in the line {}", forms, px - 2 * a * s, ["a", "b", "c"],
         set())
# A line a x + b y = k against the circle of radius 3 about the origin: points in common.
for (a, b, k) in ((1, 1, 2), (1, -1, 5)):
    forms = [(poly([(a, "x"), (b, "y")]), num(k)), ("y", poly([(F(-a, b), "x"), (F(k, b), "")]))]
    count = 2 if F(k * k, a * a + b * b) < 9 else (1 if F(k * k, a * a + b * b) == 9 else 0)
    case("circle_line_intersection", "count",
         "How many points do the line {} and the circle with centre (0, 0) and radius 3 share?", forms, count,
         ["a", "b", "c"], set())
# Parabolas y = a x^2 + b x + c over [0, 2].
for a, b, c in ((1, 2, 1), (F(1, 2), -1, 3)):
    forms = [("y", poly([(a, "x^2"), (b, "x"), (c, "")])), ("y", poly([(c, ""), (b, "x"), (a, "x^2")]))]
    case("parabola_arc_length", "length", "Arc length of the parabola {} from x = 0 to x = 2", forms,
         arc_length(float(a), float(b), 0, 2), ["a", "b", "c"], set())
# Polynomial graphs at x = 1.
for coefficients in ((1, -2, 0, 1), (2, 3, 0)):
    n = len(coefficients) - 1
    right = poly([(k, "x^" + str(n - i) if n - i > 1 else ("x" if n - i == 1 else "")) for i, k in enumerate(coefficients)])
    case("curvature_of_graph", "curvature", "Curvature of {} at x = 1", [("y", right)], graph_curvature(coefficients, 1),
         ["coefficients"], {"x^3"})
# Quadratic surfaces z = f(x, y) at (1, 1).
for (A, B, C, D, E) in ((1, 0, 2, 0, 0), (1, 1, 3, 1, 0)):
    right = poly([(A, "x^2"), (B, "xy"), (C, "y^2"), (D, "x"), (E, "y")])
    case("surface_curvature", "gaussian", "Gaussian curvature of the surface {} at (1, 1)", [("z", right)],
         surface_gaussian(A, B, C, D, E, 1, 1), ["A", "B", "C", "D", "E"], {"xy", "y^2"})
# Circles x^2 + y^2 + D x + E y + F = 0 of centre (-D/2, -E/2).
for D, E, Fc in ((0, 0, -16), (-2, 4, -4)):
    r2 = F(D * D + E * E, 4) - Fc
    forms = [(poly([(1, "x^2"), (1, "y^2"), (D, "x"), (E, "y")]), num(-Fc))]
    case("circle_measures", "area", "area of the circle {}", forms, math.pi * r2, ["radius"], {"y^2"})
    case("tangent_from_point", "length", "length of the tangent from the point (9, 0) to the circle {}", forms,
         math.sqrt((9 + F(D, 2)) ** 2 + F(E, 2) ** 2 - r2), ["cx", "cy", "r"], {"y^2"})

# [SECTION] Terms the reader does not read

# (term, the name the message gives it: a product or power of the variables, a polynomial's
# term that the capability takes no coefficient of, is named as the monomial it is, unless it
# stands in brackets, where it is named as written).
TERMS = [(t, t) for t in ("cos(y)", "sin x", "ln x", "log(x)", "exp(x)", "sqrt(x)", "\u221ax", "asin(x)", "arctan(y)",
                          "tan^-1(x)", "sinh(x)", "abs(x)", "|x|", "e^x", "2^x", "x^0.5", "x^(1/2)", "y^-1", "x^(-2)",
                          "x^1.5", "1/x", "3/y")]
TERMS += [("xyz", "xyz"), ("x*y*z", "xyz"), ("xy", "xy"), ("x^3", "x^3")]


def places(left, right, t):
    """The equation with the term written first, between, last, on either side, with a sign,
    a factor or in brackets."""
    def join(a, sign, b):
        return f"{a} {sign} {b[1:]}" if b.startswith("-") and sign == "+" else f"{a} {sign} {b}"
    out = [f"{t} + {left} = {right}", join(left, "+", t) + f" = {right}", f"{left} - {t} = {right}",
           f"{left} = " + join(right, "+", t), f"{left} = " + join(t, "+", right), f"{left} = {right} - {t}",
           f"-{t} + {left} = {right}", f"({t}) + {left} = {right}"]
    for side, other, on_left in ((left, right, True), (right, left, False)):
        parts = side.split(" ")
        if len(parts) >= 3:  # between the first term and the rest
            inner = " ".join(parts[:1] + ["+", t] + parts[1:])
            out.append(f"{inner} = {other}" if on_left else f"{other} = {inner}")
            break
    if not t[0].isdigit():
        out.append(f"{left} + 2{t} = {right}")
    return out


for ci, (capability, target, question, forms, value, inputs, takes) in enumerate(CASES):
    for left, right in forms:
        row(question.format(f"{left} = {right}"), capability, target, value, True, inputs)
    left, right = forms[0]
    for ti, (t, named) in enumerate(TERMS):
        if t in takes:
            continue
        written = places(left, right, t)
        # One place a term, in turn, so that each capability meets every place with several terms.
        q = written[(ti + ci) % len(written)]
        row(question.format(q), capability, target, None, False, inputs, t if f"({t})" in q else named)

for r in rows:
    print(json.dumps(r, ensure_ascii=False))
