# The built-in records of the conic, curve, surface and transformation capabilities: their
# question-pack procedures and documented forms (assets/question_pack.json) and their
# model-document entries and explanations (assets/model_document.json). Run from the
# repository root:
#   python3 tests/geometry/data/gen_curves_pack_records.py
# It replaces earlier copies of the same keys and leaves every other byte of both files as it is.
#
# Documented questions whose stored inputs did not say what their text says are stored with
# the inputs of their text (the xy-term conics, the ellipse "= 2"), and check variants that no
# longer asked their form's question (an empty parabola interval) ask one that does.
import json, math

from gen_common import first_question_checks, member_span, render_list, splice_members
from pack_records import inp

# ---- formula token trees ----

def g(*xs): return ["g", list(xs)]
def i(t): return ["i", t]
def k(t): return ["k", t]
def n(t): return ["n", t]
def o(t): return ["o", t]
def p(t): return ["p", t]
def r(t): return ["r", t]
def s(x): return ["s", x]
def f(num, den): return ["f", num, den]
def q(body): return ["q", body]
def sub(base, x): return ["_", base, x]
def sup(base, x): return ["^", base, x]
def subsup(base, lo, hi): return ["^_", base, lo, hi]
def big(op, lo, hi): return ["L", op, lo, hi]
MINUS = "\u2212"
PRIME = "\u2032"

# ---- record builders ----

def solved(q_, key, inputs, checks=()):
    checks = checks or first_question_checks(q_)
    return {"checks": [{"inputs": dict(sorted((k_, conv(v)) for k_, v in ci.items())), "q": cq} for cq, ci in checks],
            "inputs": dict(sorted((k_, conv(v)) for k_, v in inputs.items())), "key": key, "outcome": "SOLVED", "q": q_}

def conv(v):
    return [float(x) for x in v] if isinstance(v, list) else float(v)

def other(q_, outcome):
    return {"outcome": outcome, "q": q_}

CAPS = []  # (key, pack procedure, model-document entry, explanation or None, forms)

def capability(key, name, topic, inputs, outputs, primary, method, assumptions, questions, templates,
               structured, purpose, eq, math_, cond_math, example, explain, forms):
    """outputs: (symbol, meaning); example: {symbol: value text}."""
    proc = {"assumptions": assumptions, "conditions": [], "equations": [], "inputs": inputs, "key": key,
            "keywords": [], "method": method, "name": name, "native": True,
            "outputs": [{"expr": None, "kind": "number" if sym != "type" else "text", "meaning": m, "symbol": sym}
                        for sym, m in outputs],
            "primary": primary, "questions": questions, "structured_example": structured,
            "templates": templates, "topic": topic}
    entry = {"name": name, "kind": "procedure", "purpose": purpose, "eq": eq, "conditions": assumptions,
             "outputs": [{"symbol": sym, "meaning": m, "unit": ""} for sym, m in outputs],
             "question": questions[0], "math": math_}
    if cond_math is not None:
        entry["cond_math"] = cond_math
    entry["example"] = {sym: [v, ""] for sym, v in example.items()}
    CAPS.append((key, proc, entry, explain, forms))

def variants(template, base, changes):
    """Check variants: each change is (field values to use in the text, inputs) over the base."""
    out = []
    for text_fields, ins in changes:
        fields = dict(base[0]); fields.update(text_fields)
        vals = dict(base[1]); vals.update(ins)
        out.append((template.format(**fields), vals))
    return out

# =========================================================================================
# Conic sections
# =========================================================================================

CONIC_QS = ["Classify the conic x^2 + 4y^2 - 4 = 0.", "What type of conic is x^2 - y^2 + 2x - 3 = 0?",
            "Identify the conic 2x^2 + 2y^2 - 4x + 8y - 1 = 0.", "Classify the conic x^2 + 2xy + y^2 + x = 0.",
            "What kind of conic is x^2 + y^2 + 1 = 0?"]
def abc(*v): return dict(zip("ABCDEF", v))
capability(
    "conic_classify", "Classify a conic section from its general equation", "conic sections / general second-degree equation",
    [inp("A", "coefficient of x^2"), inp("B", "coefficient of xy"), inp("C", "coefficient of y^2"),
     inp("D", "coefficient of x"), inp("E", "coefficient of y"), inp("F", "constant term")],
    [("type", "circle / ellipse / parabola / hyperbola / degenerate / empty")], "type",
    "discriminant B^2 - 4AC and the 3x3 determinant of the conic's matrix, exact in fractions",
    ["A, B, C not all 0", "exact on the written coefficients",
     "'degenerate' = a point, a pair of lines or a degenerate equation (zero 3x3 determinant); 'empty' = an ellipse with no real points"],
    CONIC_QS, CONIC_QS[:2], "solve('conic_classify', A=1, B=0, C=4, D=0, E=0, F=-4)",
    "Whether A x^2 + B xy + C y^2 + D x + E y + F = 0 is a circle, ellipse, parabola, hyperbola, a degenerate conic or has no real points.",
    [["Δ = det[A, B/2, D/2; B/2, C, E/2; D/2, E/2, F],    B", 0], ["2", 1], [" - 4AC ≶ 0", 0]],
    json.loads('["g",[["r","Δ"],["o","="],["r","det"],["m",[[["g",[["i","A"]]],["g",[["i","B"],["r","/"],["n","2"]]],["g",[["i","D"],["r","/"],["n","2"]]]],[["g",[["i","B"],["r","/"],["n","2"]]],["g",[["i","C"]]],["g",[["i","E"],["r","/"],["n","2"]]]],[["g",[["i","D"],["r","/"],["n","2"]]],["g",[["i","E"],["r","/"],["n","2"]]],["g",[["i","F"]]]]],"(",")","c"],["p",","],["s",1.0],["^",["i","B"],["g",[["n","2"]]]],["o","−"],["n","4"],["i","A"],["i","C"],["o","≶"],["n","0"]]]'),
    None, {"A": "1", "B": "0", "C": "4", "D": "0", "E": "0", "F": "-4"},
    {"short": "The equation with quadratic coefficients {in:A}, {in:B}, and {in:C} represents a {out:type}.",
     "standard": "This calculation determines the geometric nature of the conic section defined by the general quadratic equation. It evaluates the discriminant using the coefficients of the squared terms, specifically {in:A}, {in:B}, and {in:C}, along with the determinant of the associated matrix formed by all six coefficients including the linear terms {in:D} and {in:E} and the constant {in:F}. The resulting classification is {out:type}, which indicates whether the curve is a standard ellipse, parabola, hyperbola, or a degenerate case such as a point or pair of lines."},
    [solved(CONIC_QS[0], "conic_classify", abc(1, 0, 4, 0, 0, -4),
            [("Classify the conic x^2 + 5y^2 - 4 = 0.", abc(1, 0, 5, 0, 0, -4)),
             ("Classify the conic x^2 + 4y^2 - 5 = 0.", abc(1, 0, 4, 0, 0, -5))]),
     solved(CONIC_QS[1], "conic_classify", abc(1, 0, -1, 2, 0, -3),
            [("What type of conic is x^2 - y^2 + 3x - 3 = 0?", abc(1, 0, -1, 3, 0, -3)),
             ("What type of conic is x^2 - y^2 + 2x - 4 = 0?", abc(1, 0, -1, 2, 0, -4)),
             ("What type of conic is x^2 - y^2 + 2x - 3 = 1?", abc(1, 0, -1, 2, 0, -4))]),
     solved(CONIC_QS[2], "conic_classify", abc(2, 0, 2, -4, 8, -1),
            [("Identify the conic 3x^2 + 2y^2 - 4x + 8y - 1 = 0.", abc(3, 0, 2, -4, 8, -1)),
             ("Identify the conic 2x^2 + 3y^2 - 4x + 8y - 1 = 0.", abc(2, 0, 3, -4, 8, -1)),
             ("Identify the conic 2x^2 + 2y^2 - 5x + 8y - 1 = 0.", abc(2, 0, 2, -5, 8, -1)),
             ("Identify the conic 2x^2 + 2y^2 - 4x + 9y - 1 = 0.", abc(2, 0, 2, -4, 9, -1)),
             ("Identify the conic 2x^2 + 2y^2 - 4x + 8y - 2 = 0.", abc(2, 0, 2, -4, 8, -2))]),
     solved(CONIC_QS[3], "conic_classify", abc(1, 2, 1, 1, 0, 0),
            [("Classify the conic x^2 + 3xy + y^2 + x = 0.", abc(1, 3, 1, 1, 0, 0))]),
     solved(CONIC_QS[4], "conic_classify", abc(1, 0, 1, 0, 0, 1),
            [("What kind of conic is x^2 + y^2 + 2 = 0?", abc(1, 0, 1, 0, 0, 2)),
             ("What kind of conic is x^2 + y^2 + 1 = 1?", abc(1, 0, 1, 0, 0, 0))])])

EP_QS = ["Find the perimeter of an ellipse with semi-major axis 5 and semi-minor axis 3.",
         "What is the circumference of the ellipse x^2/25 + y^2/9 = 1?"]
capability(
    "ellipse_perimeter", "Perimeter of an ellipse (exact, by the complete elliptic integral)", "conic sections / ellipses",
    [inp("a", "one semi-axis"), inp("b", "the other semi-axis")],
    [("perimeter", "4 a E(e^2), a the larger semi-axis"), ("area", "pi a b")], "perimeter",
    "complete elliptic integral of the second kind by the arithmetic-geometric mean (Gauss), quadratically convergent",
    ["a, b > 0", "axis ratio at least 0.001"], EP_QS, EP_QS, "solve('ellipse_perimeter', a=2, b=2)",
    "The exact perimeter (circumference) and area of an ellipse with semi-axes a and b.",
    [["P = 4a E(e),    E(m) = π/(2 AGM(1,√(1-m)))(1 - ∑", 0], ["n≥0", 2], [" 2", 0], ["n-1", 1], [" c", 0],
     ["n", 2], ["2", 1], [")", 0]],
    g(i("P"), o("="), n("4"), i("a"), s(0.17), i("E"), r("("), i("e"), r(")"), p(","), s(1.0), i("E"), r("("), i("m"),
      r(")"), o("="),
      f(g(i("π")), g(n("2"), s(0.17), r("AGM"), r("("), n("1"), p(","), q(g(n("1"), o(MINUS), i("m"))), r(")"))),
      r("("), n("1"), o(MINUS), big("∑", g(i("n"), o("≥"), n("0")), None), sup(n("2"), g(i("n"), o(MINUS), n("1"))),
      subsup(i("c"), g(i("n")), g(n("2"))), r(")")),
    [g(i("a"), p(","), i("b"), o(">"), n("0")), None], {"a": "2", "b": "2"},
    {"short": "The exact perimeter of the ellipse is {out:perimeter} and its area is {out:area}.",
     "standard": "This calculation determines the precise circumference and enclosed region of an ellipse defined by semi-axes {in:a} and {in:b}. The perimeter is derived using the complete elliptic integral of the second kind, ensuring accuracy beyond simple approximations, while the area follows directly from the product of the axes. The resulting perimeter is {out:perimeter} and the area is {out:area}."},
    [solved(EP_QS[0], "ellipse_perimeter", {"a": 5, "b": 3},
            [("Find the perimeter of an ellipse with semi-major axis 6 and semi-minor axis 3.", {"a": 6, "b": 3})]),
     solved(EP_QS[1], "ellipse_perimeter", {"a": 5, "b": 3},
            [("What is the circumference of the ellipse x^2/36 + y^2/9 = 1?", {"a": 6, "b": 3}),
             ("What is the circumference of the ellipse x^2/25 + y^2/16 = 1?", {"a": 5, "b": 4}),
             ("What is the circumference of the ellipse x^2/25 + y^2/9 = 4?", {"a": 10, "b": 6})])])

# =========================================================================================
# Curves
# =========================================================================================

PA_Q1 = "Find the arc length of y = x^2 from x = 0 to x = 1."
PA_Q2 = "Find the arc length of y = x^2 + 3 from x = 2 to x = 2."
capability(
    "parabola_arc_length", "Arc length of a parabola", "curves / arc length",
    [inp("a", "coefficient of x^2"), inp("b", "coefficient of x"), inp("x0", "start x"), inp("x1", "end x"),
     inp("c", "constant (does not affect the length)", required=False)],
    [("length", "arc length")], "length",
    "closed form of the integral of sqrt(1 + u^2), u = 2ax + b: (u sqrt(1+u^2) + asinh u)/2, divided by 2a",
    ["x0 != x1 (either order)"], [PA_Q1, PA_Q2], [PA_Q1], "solve('parabola_arc_length', a=1, b=0, x0=0, x1=1)",
    "The length of the curve y = a x^2 + b x + c between x = x0 and x = x1.",
    [["L = 1/2a[1/2(u√(1+u", 0], ["2", 1], [") + arsinh u)]", 0], ["u0", 2], ["u1", 1], [",    u = 2ax + b", 0]],
    json.loads('["g",[["i","L"],["o","="],["f",["g",[["n","1"]]],["g",[["n","2"],["i","a"]]]],["r","["],["f",["g",[["n","1"]]],["g",[["n","2"]]]],["r","("],["i","u"],["q",["g",[["n","1"],["o","+"],["^",["i","u"],["g",[["n","2"]]]]]]],["o","+"],["r","arsinh"],["i","u"],["r",")"],["^_",["r","]"],["g",[["_",["i","u"],["g",[["n","0"]]]]]],["g",[["_",["i","u"],["g",[["n","1"]]]]]]],["p",","],["s",1.0],["i","u"],["o","="],["n","2"],["i","a"],["i","x"],["o","+"],["i","b"]]]'),
    json.loads('[["g",[["_",["i","x"],["g",[["n","0"]]]],["o","≠"],["_",["i","x"],["g",[["n","1"]]]],["t"," (either order)"]]]]'),
    {"a": "1", "b": "0", "x0": "0", "x1": "1"},
    {"short": "The arc length of the parabola between x equals {in:x0} and x equals {in:x1} is {out:length}.",
     "standard": "This calculation determines the precise distance along the curved path of a quadratic function defined by coefficients {in:a}, {in:b}, and {in:c}. The result, {out:length}, represents the total length of the curve segment starting at horizontal position {in:x0} and ending at horizontal position {in:x1}. Unlike straight-line distance, this measure accounts for the curvature introduced by the squared term, which is essential for applications requiring exact path lengths such as cable routing or optical design."},
    [solved(PA_Q1, "parabola_arc_length", {"a": 1, "b": 0, "c": 0, "x0": 0, "x1": 1},
            [("Find the arc length of y = x^2 from x = 0 to x = 2.", {"a": 1, "b": 0, "c": 0, "x0": 0, "x1": 2})]),
     other(PA_Q2, "INVALID_INPUT")])

CG_QS = ["Find the curvature of y = x^2 at x = 0.", "What is the radius of curvature of y = x^3 - 2x at x = 1?",
         "Find the curvature of y = x^2."]
capability(
    "curvature_of_graph", "Curvature of a polynomial graph at a point", "curves / curvature",
    [inp("coefficients", "coefficients from the highest power down: a_n, ..., a_1, a_0", "vector", min_length=1),
     inp("x0", "the x-coordinate of the point")],
    [("curvature", "|y''| / (1 + y'^2)^(3/2)"), ("radius_of_curvature", "1 / curvature (none where the curvature is 0)"),
     ("slope", "y'(x0)")], "curvature",
    "exact derivatives of the polynomial (Horner), then k = |y''|/(1 + y'^2)^(3/2)",
    ["polynomial of degree at most 10"], CG_QS, CG_QS[:2], "solve('curvature_of_graph', coefficients='1 0 0', x0=0)",
    "The curvature and radius of curvature of y = p(x) at x = x0 for a polynomial p.",
    [["κ = (|y''|)/((1+y'", 0], ["2", 1], [")", 0], ["3/2", 1], ["),    R = 1/κ", 0]],
    json.loads('["g",[["i","κ"],["o","="],["f",["g",[["r","|"],["^",["i","y"],["r","″"]],["r","|"]]],["g",[["r","("],["n","1"],["o","+"],["^",["i","y"],["g",[["r","′"],["g",[["n","2"]]]]]],["^",["r",")"],["g",[["n","3"],["r","/"],["n","2"]]]]]]],["p",","],["s",1.0],["i","R"],["o","="],["f",["g",[["n","1"]]],["g",[["i","κ"]]]]]]'),
    None, {"coefficients": "1 0 0", "x0": "0"},
    {"short": "The curvature at {val:x0} is {out:curvature}, with a slope of {out:slope}.",
     "standard": "This calculation determines the curvature and radius of curvature for the polynomial graph defined by {in:coefficients} at the specific x-coordinate {val:x0}. The result, {out:curvature}, quantifies how sharply the curve bends at that point, while {out:slope} indicates the steepness of the tangent line. These values help engineers and designers understand the geometric behavior of the curve in local regions."},
    [solved(CG_QS[0], "curvature_of_graph", {"coefficients": [1, 0, 0], "x0": 0}),
     solved(CG_QS[1], "curvature_of_graph", {"coefficients": [1, 0, -2, 0], "x0": 1},
            [("What is the radius of curvature of y = x^3 - 3x at x = 1?", {"coefficients": [1, 0, -3, 0], "x0": 1}),
             ("What is the radius of curvature of y = x^3 - 2x at x = 2?", {"coefficients": [1, 0, -2, 0], "x0": 2})]),
     other(CG_QS[2], "NEEDS_INPUT")])

EC_QS = ["Find the curvature of the ellipse with semi-major axis 5 and semi-minor axis 3 at the end of the major axis.",
         "Find the radius of curvature of the ellipse x^2/25 + y^2/9 = 1 at the end of the minor axis."]
capability(
    "ellipse_curvature", "Curvature of an ellipse at a point", "curves / curvature",
    [inp("a", "semi-axis along x"), inp("b", "semi-axis along y"), inp("t", "parameter t (eccentric anomaly), degrees")],
    [("curvature", "ab / (a^2 sin^2 t + b^2 cos^2 t)^(3/2)"), ("radius_of_curvature", "1 / curvature"),
     ("x", "x of the point"), ("y", "y of the point")], "curvature",
    "parametric curvature |x'y'' - y'x''| / (x'^2 + y'^2)^(3/2) in closed form",
    ["a, b > 0", "the point is (a cos t, b sin t); 'end of the major/minor axis' means t = 0 / 90 degrees"],
    EC_QS, EC_QS[:1], "solve('ellipse_curvature', a=5, b=3, t=0)",
    "The curvature and radius of curvature of the ellipse (a cos t, b sin t) at parameter t (eccentric anomaly).",
    [["κ(t) = ab/((a", 0], ["2", 1], ["sin", 0], ["2", 1], [" t + b", 0], ["2", 1], ["cos", 0], ["2", 1], [" t)", 0],
     ["3/2", 1], [")", 0]],
    json.loads('["g",[["i","κ"],["r","("],["i","t"],["r",")"],["o","="],["f",["g",[["i","a"],["i","b"]]],["g",[["r","("],["^",["i","a"],["g",[["n","2"]]]],["^",["r","sin"],["g",[["n","2"]]]],["i","t"],["o","+"],["^",["i","b"],["g",[["n","2"]]]],["^",["r","cos"],["g",[["n","2"]]]],["i","t"],["^",["r",")"],["g",[["n","3"],["r","/"],["n","2"]]]]]]]]]'),
    json.loads('[["g",[["i","a"],["p",","],["i","b"],["o",">"],["n","0"]]],["g",[["t","the point is (a cos t, b sin t); \'end of the major/minor axis\' means "],["i","t"],["o","="],["n","0"],["r","/"],["n","90"],["s",0.17],["r","degrees"]]]]'),
    {"a": "5", "b": "3", "t": "0"},
    {"short": "The curvature at the point is {out:curvature} and the radius of curvature is {out:radius_of_curvature}.",
     "standard": "This calculation determines how sharply the ellipse bends at a specific location defined by the eccentric anomaly. Using the semi-axis along x, {in:a}, and the semi-axis along y, {in:b}, evaluated at parameter t, {in:t}, the model computes the curvature as {out:curvature}. The corresponding radius of curvature, which represents the size of the circle that best approximates the curve at that point, is found to be {out:radius_of_curvature}. The coordinates of this point on the ellipse are given as x equal to {out:x} and y equal to {out:y}. These values describe the local geometric behavior of the elliptical path."},
    [solved(EC_QS[0], "ellipse_curvature", {"a": 5, "b": 3, "t": 0},
            [("Find the curvature of the ellipse with semi-major axis 6 and semi-minor axis 3 at the end of the major axis.", {"a": 6, "b": 3, "t": 0}),
             ("Find the curvature of the ellipse with semi-major axis 5 and semi-minor axis 4 at the end of the major axis.", {"a": 5, "b": 4, "t": 0})]),
     solved(EC_QS[1], "ellipse_curvature", {"a": 5, "b": 3, "t": 90},
            [("Find the radius of curvature of the ellipse x^2/26 + y^2/9 = 1 at the end of the minor axis.", {"a": math.sqrt(26), "b": 3, "t": 90}),
             ("Find the radius of curvature of the ellipse x^2/25 + y^2/10 = 1 at the end of the minor axis.", {"a": 5, "b": math.sqrt(10), "t": 90}),
             ("Find the radius of curvature of the ellipse x^2/25 + y^2/9 = 2 at the end of the minor axis.", {"a": math.sqrt(50), "b": math.sqrt(18), "t": 90})])])

HX_QS = ["Find the curvature and torsion of a helix with radius 1 and pitch 6.283185307179586.",
         "A spring is a helix of radius 3 cm and pitch 25.132741228718345 cm. Find its curvature.",
         "Find the curvature of a helix with radius 2."]
HX_T = "Find the curvature and torsion of a helix with radius 2 and pitch 6.283185307179586."
TWO_PI = 6.283185307179586
capability(
    "helix_measures", "Helix: curvature, torsion and length per turn", "curves / space curves",
    [inp("radius", "radius r of the helix"), inp("pitch", "pitch p: rise per full turn (negative: left-handed)")],
    [("curvature", "r / (r^2 + c^2), c = p / (2 pi)"), ("torsion", "c / (r^2 + c^2)"),
     ("length_per_turn", "sqrt((2 pi r)^2 + p^2)")], "curvature",
    "Frenet-Serret closed forms for the circular helix", ["radius > 0", "parametrised (r cos t, r sin t, c t)"],
    HX_QS, [HX_T], "solve('helix_measures', radius=1, pitch=6.28319)",
    "Curvature, torsion and arc length per turn of the circular helix of radius r and pitch p (rise per turn).",
    [["κ = r/(r", 0], ["2", 1], ["+c", 0], ["2", 1], ["),    τ = c/(r", 0], ["2", 1], ["+c", 0], ["2", 1],
     ["),    c = p/2π", 0]],
    json.loads('["g",[["i","κ"],["o","="],["f",["g",[["i","r"]]],["g",[["^",["i","r"],["g",[["n","2"]]]],["o","+"],["^",["i","c"],["g",[["n","2"]]]]]]],["p",","],["s",1.0],["i","τ"],["o","="],["f",["g",[["i","c"]]],["g",[["^",["i","r"],["g",[["n","2"]]]],["o","+"],["^",["i","c"],["g",[["n","2"]]]]]]],["p",","],["s",1.0],["i","c"],["o","="],["f",["g",[["i","p"]]],["g",[["n","2"],["i","π"]]]]]]'),
    [g(i("radius"), o(">"), n("0")), None], {"radius": "1", "pitch": "6.283185307179586"},
    {"short": "The helix has curvature {out:curvature}, torsion {out:torsion}, and length per turn {out:length_per_turn}.",
     "standard": "This calculation determines the geometric properties of a circular helix defined by radius {in:radius} and pitch {in:pitch}. Using the Frenet-Serret formulas, it computes the curvature as {out:curvature}, which measures how sharply the curve bends. The torsion is calculated as {out:torsion}, indicating the rate at which the curve twists out of its osculating plane. Finally, the arc length for one complete revolution is found to be {out:length_per_turn}. These values are essential for understanding the physical shape and mechanical behavior of spiral structures."},
    [solved(HX_T, "helix_measures", {"radius": 2, "pitch": TWO_PI},
            [("Find the curvature and torsion of a helix with radius 3 and pitch 6.283185307179586.", {"radius": 3, "pitch": TWO_PI})]),
     solved(HX_QS[0], "helix_measures", {"radius": 1, "pitch": TWO_PI},
            [("Find the curvature and torsion of a helix with radius 2 and pitch 6.283185307179586.", {"radius": 2, "pitch": TWO_PI})]),
     solved(HX_QS[1], "helix_measures", {"radius": 3, "pitch": 25.132741228718345},
            [("A spring is a helix of radius 4 cm and pitch 25.132741228718345 cm. Find its curvature.", {"radius": 4, "pitch": 25.132741228718345}),
             ("A spring is a helix of radius 3 cm and pitch 34.5318554833441382 cm. Find its curvature.", {"radius": 3, "pitch": 34.53185548334414})]),
     other(HX_QS[2], "NEEDS_INPUT")])

# =========================================================================================
# Surfaces
# =========================================================================================

TC_QS = ["Find the Gaussian curvature of a torus with major radius 3 and minor radius 1 at tube angle 0 degrees.",
         "Find the mean curvature of a torus with major radius 3 and minor radius 1 at tube angle 180 degrees."]
TC_T = "Find the {which} curvature of a torus with major radius {major} and minor radius {minor} at tube angle {v} degrees."
def torus_form(which, v):
    base = ({"which": which, "major": "3", "minor": "1", "v": str(v)}, {"major": 3, "minor": 1, "v": v})
    return solved(TC_T.format(**base[0]), "torus_curvature", base[1],
                  variants(TC_T, base, [({"major": "4"}, {"major": 4}), ({"minor": "2"}, {"minor": 2}),
                                        ({"v": str(v + 1)}, {"v": v + 1})]))
capability(
    "torus_curvature", "Curvature of a torus at a point", "surfaces / curvature",
    [inp("major", "major radius R"), inp("minor", "tube radius r"), inp("v", "tube angle v, degrees (0 = outer equator)")],
    [("gaussian", "K = cos v / (r (R + r cos v))"), ("mean", "H = (R + 2 r cos v) / (2 r (R + r cos v))"),
     ("k1", "principal curvature around the tube, 1/r"), ("k2", "principal curvature along the ring, cos v / (R + r cos v)")],
    "gaussian", "principal curvatures of the surface of revolution: 1/r around the tube and cos v/(R + r cos v) along the ring",
    ["0 < r < R", "signs: curvatures positive where the surface bends away from the outward normal (a sphere is positive)"],
    TC_QS, TC_QS[:1], "solve('torus_curvature', major=3, minor=1, v=0)",
    "Gaussian, mean and principal curvatures of a ring torus at tube angle v (v = 0 on the outer equator, 180 on the inner).",
    [["K = (cos v)/(r(R + rcos v)),    H = (R + 2rcos v)/(2r(R + rcos v))", 0]],
    json.loads('["g",[["i","K"],["o","="],["f",["g",[["r","cos"],["i","v"]]],["g",[["i","r"],["r","("],["i","R"],["o","+"],["i","r"],["r","cos"],["i","v"],["r",")"]]]],["p",","],["s",1.0],["i","H"],["o","="],["f",["g",[["i","R"],["o","+"],["n","2"],["i","r"],["r","cos"],["i","v"]]],["g",[["n","2"],["i","r"],["r","("],["i","R"],["o","+"],["i","r"],["r","cos"],["i","v"],["r",")"]]]]]]'),
    [g(n("0"), o("<"), i("r"), o("<"), i("R")), None], {"major": "3", "minor": "1", "v": "0"},
    {"short": "The Gaussian curvature is {out:gaussian}, the mean curvature is {out:mean}, and the principal curvatures are {out:k1} and {out:k2}.",
     "standard": "This calculation determines the curvature properties of a ring torus at a specific tube angle. Given a major radius of {in:major} and a minor radius of {in:minor}, the surface bends with a principal curvature around the tube of {out:k1} and along the ring of {out:k2}. These combine to yield a Gaussian curvature of {out:gaussian} and a mean curvature of {out:mean}. Positive values indicate bending away from the outward normal, consistent with standard sphere conventions."},
    [torus_form("Gaussian", 0), torus_form("mean", 180)])

SC_QS = ["Find the Gaussian and mean curvature of z = x^2 + y^2 at (0, 0).",
         "Find the Gaussian curvature of z = x^2 - y^2 + 2x at (1, 1).", "Find the Gaussian curvature of z = x^2 + y^2."]
def patch(A, B, C, D, E, x0, y0):
    return {"A": A, "B": B, "C": C, "D": D, "E": E, "F": 0, "x0": x0, "y0": y0}
FX, FY = sub(i("f"), g(i("x"))), sub(i("f"), g(i("y")))
FXX, FYY, FXY = sub(i("f"), g(i("x"), i("x"))), sub(i("f"), g(i("y"), i("y"))), sub(i("f"), g(i("x"), i("y")))
FX2, FY2 = subsup(i("f"), g(i("x")), g(n("2"))), subsup(i("f"), g(i("y")), g(n("2")))
FXY2 = subsup(i("f"), g(i("x"), i("y")), g(n("2")))
SUB, SUP = 2, 1
SC_EQ = [["K = (f", 0], ["xx", SUB], ["f", 0], ["yy", SUB], ["-f", 0], ["xy", SUB], ["2", SUP], [")/((1+f", 0],
         ["x", SUB], ["2", SUP], ["+f", 0], ["y", SUB], ["2", SUP], [")", 0], ["2", SUP],
         ["),    H = ((1+f", 0], ["y", SUB], ["2", SUP], [")f", 0], ["xx", SUB], [" - 2f", 0], ["x", SUB], ["f", 0],
         ["y", SUB], ["f", 0], ["xy", SUB], [" + (1+f", 0], ["x", SUB], ["2", SUP], [")f", 0], ["yy", SUB],
         [")/(2(1+f", 0], ["x", SUB], ["2", SUP], ["+f", 0], ["y", SUB], ["2", SUP], [")", 0], ["3/2", SUP], [")", 0]]
assert len(SC_EQ) == 40
capability(
    "surface_curvature", "Gaussian and mean curvature of a quadratic surface z = f(x, y)", "surfaces / curvature",
    [inp("A", "coefficient of x^2"), inp("B", "coefficient of xy"), inp("C", "coefficient of y^2"),
     inp("D", "coefficient of x"), inp("E", "coefficient of y"), inp("x0", "x of the point"), inp("y0", "y of the point"),
     inp("F", "constant term (does not affect curvature)", required=False)],
    [("gaussian", "Gaussian curvature K"), ("mean", "mean curvature H (upward normal: positive where the surface opens upward)")],
    "gaussian",
    "Monge patch: K = (f_xx f_yy - f_xy^2)/(1 + f_x^2 + f_y^2)^2, H = ((1 + f_y^2) f_xx - 2 f_x f_y f_xy + (1 + f_x^2) f_yy) / (2 (1 + f_x^2 + f_y^2)^(3/2))",
    ["the unit normal points upward, (-f_x, -f_y, 1)/|...|"], SC_QS, SC_QS[:2],
    "solve('surface_curvature', A=1, B=0, C=1, D=0, E=0, x0=0, y0=0)",
    "Gaussian curvature K and mean curvature H of z = A x^2 + B xy + C y^2 + D x + E y + F at the point above (x0, y0).",
    SC_EQ,
    g(i("K"), o("="), f(g(FXX, FYY, o(MINUS), FXY2), g(r("("), n("1"), o("+"), FX2, o("+"), FY2, sup(r(")"), g(n("2"))))),
      p(","), s(1.0), i("H"), o("="),
      f(g(r("("), n("1"), o("+"), FY2, r(")"), FXX, o(MINUS), n("2"), FX, FY, FXY, o("+"), r("("), n("1"), o("+"), FX2,
          r(")"), FYY),
        g(n("2"), r("("), n("1"), o("+"), FX2, o("+"), FY2, sup(r(")"), g(n("3"), r("/"), n("2")))))),
    None, {"A": "1", "B": "0", "C": "1", "D": "0", "E": "0", "x0": "0", "y0": "0"},
    {"short": "The Gaussian curvature is {out:gaussian} and the mean curvature is {out:mean}.",
     "standard": "This calculation determines the Gaussian and mean curvatures for a quadratic surface defined by coefficients A, B, C, D, E, and F at the specific point x0, y0. The Gaussian curvature, reported as {out:gaussian}, measures the intrinsic bending of the surface, indicating whether the local shape is elliptic or hyperbolic. The mean curvature, given as {out:mean}, represents the average bending relative to the upward-pointing normal vector, where positive values indicate the surface opens upward."},
    [solved(SC_QS[0], "surface_curvature", patch(1, 0, 1, 0, 0, 0, 0),
            [("Find the Gaussian and mean curvature of z = x^2 + y^2 at (1, 0).", patch(1, 0, 1, 0, 0, 1, 0)),
             ("Find the Gaussian and mean curvature of z = x^2 + y^2 at (0, 1).", patch(1, 0, 1, 0, 0, 0, 1))]),
     solved(SC_QS[1], "surface_curvature", patch(1, 0, -1, 2, 0, 1, 1),
            [("Find the Gaussian curvature of z = x^2 - y^2 + 3x at (1, 1).", patch(1, 0, -1, 3, 0, 1, 1)),
             ("Find the Gaussian curvature of z = x^2 - y^2 + 2x at (2, 1).", patch(1, 0, -1, 2, 0, 2, 1)),
             ("Find the Gaussian curvature of z = x^2 - y^2 + 2x at (1, 2).", patch(1, 0, -1, 2, 0, 1, 2))]),
     other(SC_QS[2], "NEEDS_INPUT")])

# =========================================================================================
# Transformations
# =========================================================================================

DL_QS = ["Dilate the point (2, 3) by a scale factor of 3 about the origin.",
         "Find the image of (6, 4) under an enlargement with scale factor 1/2 and centre (2, 2).",
         "Dilate the point (2, 3) by a scale factor of 0."]
DL_T1 = "Dilate the point ({px}, {py}) by a scale factor of {k} about the origin."
DL_T2 = "Find the image of ({px}, {py}) under an enlargement with scale factor {k} and centre ({cx}, {cy})."
DL_B1 = ({"px": "2", "py": "3", "k": "3"}, {"px": 2, "py": 3, "k": 3})
DL_B2 = ({"px": "6", "py": "4", "k": "1/2", "cx": "2", "cy": "2"}, {"px": 6, "py": 4, "k": 0.5, "cx": 2, "cy": 2})
capability(
    "dilate_point", "Dilation (enlargement) of a point", "transformations / dilations",
    [inp("px", "x of the point"), inp("py", "y of the point"), inp("k", "scale factor (negative: through the centre)"),
     inp("cx", "x of the centre (default 0)", required=False), inp("cy", "y of the centre (default 0)", required=False)],
    [("x", "x of the image"), ("y", "y of the image")], "x", "P' = C + k (P - C)",
    ["k != 0", "centre defaults to the origin"], DL_QS, DL_QS[:2], "solve('dilate_point', px=2, py=3, k=3)",
    "The image of a point under a dilation with scale factor k about a centre (the origin unless given).",
    [["P' = C + k (P - C)", 0]],
    json.loads('["g",[["^",["i","P"],["r","′"]],["o","="],["i","C"],["o","+"],["i","k"],["s",0.17],["r","("],["i","P"],["o","−"],["i","C"],["r",")"]]]'),
    [g(i("k"), o("≠"), n("0")), None], {"px": "2", "py": "3", "k": "3"},
    {"short": "The image point is calculated using the center {val:cx} and {val:cy}, resulting in coordinates {out:x} and {out:y}.",
     "standard": "This calculation determines the new position of a point after applying a dilation with scale factor {val:k} relative to a specified center. By taking the original point's coordinates, subtracting the center's coordinates to find the vector from the center, multiplying that vector by the scale factor, and adding the center back, we obtain the image point. The resulting x-coordinate is {out:x} and the y-coordinate is {out:y}. This process ensures the distance from the center scales uniformly according to the factor provided."},
    [solved(DL_QS[0], "dilate_point", DL_B1[1],
            variants(DL_T1, DL_B1, [({"px": "3"}, {"px": 3}), ({"py": "4"}, {"py": 4}), ({"k": "4"}, {"k": 4})])),
     solved(DL_QS[1], "dilate_point", DL_B2[1],
            variants(DL_T2, DL_B2, [({"px": "7"}, {"px": 7}), ({"py": "5"}, {"py": 5}),
                                    ({"k": "1/4"}, {"k": 0.25}), ({"k": "3/2"}, {"k": 1.5}),
                                    ({"cx": "3"}, {"cx": 3}), ({"cy": "3"}, {"cy": 3})])),
     other(DL_QS[2], "INVALID_INPUT")])

RF_QS = ["Reflect the point (3, 4) in the line y = x.", "Find the reflection of (1, 2) across the line x + y - 5 = 0.",
         "Find the mirror image of (2, -3) in the x-axis.", "Reflect the point (3, 4) in the line."]
RF_T1 = "Reflect the point ({px}, {py}) in the line y = x."
RF_T2 = "Find the reflection of ({px}, {py}) across the line x + y - {c} = 0."
RF_T3 = "Find the mirror image of ({px}, {py}) in the x-axis."
RF_B1 = ({"px": "3", "py": "4"}, {"a": -1, "b": 1, "c": 0, "px": 3, "py": 4})
RF_B2 = ({"px": "1", "py": "2", "c": "5"}, {"a": 1, "b": 1, "c": -5, "px": 1, "py": 2})
RF_B3 = ({"px": "2", "py": "-3"}, {"a": 0, "b": 1, "c": 0, "px": 2, "py": -3})
capability(
    "reflect_point_line", "Reflection of a point in a line", "transformations / reflections",
    [inp("px", "x of the point"), inp("py", "y of the point"), inp("a", "coefficient of x of the line"),
     inp("b", "coefficient of y of the line"), inp("c", "constant of the line")],
    [("x", "x of the image"), ("y", "y of the image")], "x", "P' = P - 2 (a px + b py + c)/(a^2 + b^2) (a, b)",
    ["a and b not both 0"], RF_QS, RF_QS[:3], "solve('reflect_point_line', px=3, py=4, a=1, b=-1, c=0)",
    "The mirror image of a point in the line a x + b y + c = 0 (including the axes and y = x).",
    [["P' = P - 2 (a p", 0], ["x", 2], [" + b p", 0], ["y", 2], [" + c)/(a", 0], ["2", 1], ["+b", 0], ["2", 1],
     [") (a, b)", 0]],
    g(sup(i("P"), r(PRIME)), o("="), i("P"), o(MINUS), n("2"), s(0.17),
      f(g(i("a"), sub(i("p"), g(i("x"))), o("+"), i("b"), sub(i("p"), g(i("y"))), o("+"), i("c")),
        g(sup(i("a"), g(n("2"))), o("+"), sup(i("b"), g(n("2"))))),
      s(0.17), r("("), i("a"), p(","), i("b"), r(")")),
    None, {"px": "3", "py": "4", "a": "1", "b": "-1", "c": "0"},
    {"short": "The reflection of the point at {in:px} and {in:py} across the line defined by coefficients {in:a}, {in:b}, and {in:c} is located at {out:x} and {out:y}.",
     "standard": "This calculation determines the mirror image of a specific point across a given straight line in the Cartesian plane. Using the coordinates of the original point, provided as {in:px} for the horizontal position and {in:py} for the vertical position, along with the line parameters {in:a}, {in:b}, and {in:c}, the algorithm computes the new location. The resulting reflected point has an x-coordinate of {out:x} and a y-coordinate of {out:y}. This transformation preserves distance from the mirror line but reverses the direction perpendicular to it, effectively creating a symmetric counterpart."},
    [solved(RF_QS[0], "reflect_point_line", RF_B1[1],
            variants(RF_T1, RF_B1, [({"px": "4"}, {"px": 4}), ({"py": "5"}, {"py": 5})])),
     solved(RF_QS[1], "reflect_point_line", RF_B2[1],
            variants(RF_T2, RF_B2, [({"px": "2"}, {"px": 2}), ({"py": "3"}, {"py": 3}), ({"c": "6"}, {"c": -6})])),
     solved(RF_QS[2], "reflect_point_line", RF_B3[1],
            variants(RF_T3, RF_B3, [({"px": "3"}, {"px": 3}), ({"py": "-2"}, {"py": -2})])),
     other(RF_QS[3], "NEEDS_INPUT")])

RT_QS = ["Rotate the point (3, 4) by 90 degrees about the origin.", "Rotate (5, 1) by 30 degrees clockwise about (1, 1).",
         "Rotate the point (2, 0) by 180 degrees.", "Rotate the point (2, 0) about the origin."]
RT_T1 = "Rotate the point ({px}, {py}) by {angle} degrees about the origin."
RT_T2 = "Rotate ({px}, {py}) by {angle} degrees clockwise about ({cx}, {cy})."
RT_T3 = "Rotate the point ({px}, {py}) by {angle} degrees."
RT_B1 = ({"px": "3", "py": "4", "angle": "90"}, {"angle": 90, "px": 3, "py": 4})
RT_B2 = ({"px": "5", "py": "1", "angle": "30", "cx": "1", "cy": "1"}, {"angle": -30, "cx": 1, "cy": 1, "px": 5, "py": 1})
RT_B3 = ({"px": "2", "py": "0", "angle": "180"}, {"angle": 180, "px": 2, "py": 0})
capability(
    "rotate_point", "Rotation of a point", "transformations / rotations",
    [inp("px", "x of the point"), inp("py", "y of the point"), inp("angle", "rotation angle in degrees, counterclockwise positive"),
     inp("cx", "x of the centre (default 0)", required=False), inp("cy", "y of the centre (default 0)", required=False)],
    [("x", "x of the image"), ("y", "y of the image")], "x",
    "x' = cx + (x - cx) cos t - (y - cy) sin t, y' = cy + (x - cx) sin t + (y - cy) cos t (exact for multiples of 90 degrees)",
    ["angle in degrees, counterclockwise positive ('clockwise' in a question makes it negative)", "centre defaults to the origin"],
    RT_QS, RT_QS[:2], "solve('rotate_point', px=3, py=4, angle=90)",
    "The image of a point rotated by an angle about a centre (the origin unless given); counterclockwise is positive.",
    [["[x'; y'] = [cosθ, -sinθ; sinθ, cosθ][x-c", 0], ["x", 2], ["; y-c", 0], ["y", 2], ["] + [c", 0], ["x", 2],
     ["; c", 0], ["y", 2], ["]", 0]],
    json.loads('["g",[["m",[[["g",[["^",["i","x"],["r","′"]]]]],[["g",[["^",["i","y"],["r","′"]]]]]],"(",")","c"],["o","="],["m",[[["g",[["r","cos"],["i","θ"]]],["g",[["o","−"],["r","sin"],["i","θ"]]]],[["g",[["r","sin"],["i","θ"]]],["g",[["r","cos"],["i","θ"]]]]],"(",")","c"],["m",[[["g",[["i","x"],["o","−"],["_",["i","c"],["g",[["i","x"]]]]]]],[["g",[["i","y"],["o","−"],["_",["i","c"],["g",[["i","y"]]]]]]]],"(",")","c"],["o","+"],["m",[[["g",[["_",["i","c"],["g",[["i","x"]]]]]]],[["g",[["_",["i","c"],["g",[["i","y"]]]]]]]],"(",")","c"]]]'),
    None, {"px": "3", "py": "4", "angle": "90"},
    {"short": "The point at {in:px} and {in:py} rotates by {in:angle} degrees around the centre ({in:cx}, {in:cy}) to land at {out:x} and {out:y}.",
     "standard": "This calculation finds the new position of a point after rotating it around a specific centre. The original coordinates are {in:px} and {in:py}, while the rotation angle is {in:angle} degrees, with positive values indicating a counterclockwise turn. If no centre is given, it defaults to the origin, but here we use ({in:cx}, {in:cy}). By applying the rotation formula, which adjusts the distance from the centre based on the sine and cosine of the angle, we determine that the image point lies at {out:x} and {out:y}. This result represents the exact location in the two-dimensional plane after the transformation."},
    [solved(RT_QS[0], "rotate_point", RT_B1[1],
            variants(RT_T1, RT_B1, [({"px": "4"}, {"px": 4}), ({"py": "5"}, {"py": 5}), ({"angle": "91"}, {"angle": 91})])),
     solved(RT_QS[1], "rotate_point", RT_B2[1],
            variants(RT_T2, RT_B2, [({"px": "6"}, {"px": 6}), ({"py": "2"}, {"py": 2}), ({"angle": "31"}, {"angle": -31}),
                                    ({"cx": "2"}, {"cx": 2}), ({"cy": "2"}, {"cy": 2})])),
     solved(RT_QS[2], "rotate_point", RT_B3[1],
            variants(RT_T3, RT_B3, [({"px": "3"}, {"px": 3}), ({"py": "1"}, {"py": 1}), ({"angle": "181"}, {"angle": 181})])),
     other(RT_QS[3], "NEEDS_INPUT")])

R3_QS = ["Rotate the point (1, 0, 0) by 90 degrees about the z-axis.", "Rotate (1, 2, 3) by 120 degrees about the axis (1, 1, 1)."]
def r3_variants(template, point, axis, angle, axis_named):
    out = []
    def text(pt, ax, an):
        return template.format(p=", ".join(str(v) for v in pt), a=", ".join(str(v) for v in ax), angle=an)
    for j in range(3):
        pt = list(point); pt[j] += 1
        out.append((text(pt, axis, angle), {"point": pt, "axis": axis, "angle": angle}))
    if axis_named:
        for j in range(3):
            ax = list(axis); ax[j] += 1
            out.append((text(point, ax, angle), {"point": point, "axis": ax, "angle": angle}))
    out.append((text(point, axis, angle + 1), {"point": point, "axis": axis, "angle": angle + 1}))
    return out
capability(
    "rotate_point_3d", "Rotation of a point in space about an axis", "transformations / rotations in space",
    [inp("point", "the point x y z", "vector", min_length=3, max_length=3),
     inp("axis", "axis direction (through the origin)", "vector", min_length=3, max_length=3),
     inp("angle", "angle in degrees (right-hand rule)")],
    [("x", "x of the image"), ("y", "y of the image"), ("z", "z of the image")], "x",
    "Rodrigues' formula v' = v cos t + (k x v) sin t + k (k.v)(1 - cos t), exact for multiples of 90 degrees",
    ["axis not zero; it passes through the origin", "positive angle: counterclockwise looking from the axis tip toward the origin"],
    R3_QS, R3_QS, "solve('rotate_point_3d', point='1 0 0', axis='0 0 1', angle=90)",
    "The image of a point rotated by an angle about an axis through the origin (right-hand rule).",
    [["v' = vcosθ + (k×v)sinθ + k(k·v)(1-cosθ)", 0]],
    g(sup(k("v"), r(PRIME)), o("="), k("v"), r("cos"), i("θ"), o("+"), r("("), k("k"), o("×"), k("v"), r(")"), r("sin"),
      i("θ"), o("+"), k("k"), r("("), k("k"), o("·"), k("v"), r(")"), r("("), n("1"), o(MINUS), r("cos"), i("θ"), r(")")),
    None, {"point": "1 0 0", "axis": "0 0 1", "angle": "90"}, None,
    [solved(R3_QS[0], "rotate_point_3d", {"point": [1, 0, 0], "axis": [0, 0, 1], "angle": 90},
            r3_variants("Rotate the point ({p}) by {angle} degrees about the z-axis.", [1, 0, 0], [0, 0, 1], 90, False)),
     solved(R3_QS[1], "rotate_point_3d", {"point": [1, 2, 3], "axis": [1, 1, 1], "angle": 120},
            r3_variants("Rotate ({p}) by {angle} degrees about the axis ({a}).", [1, 2, 3], [1, 1, 1], 120, True))])

# =========================================================================================
# Writing the assets
# =========================================================================================

def render_cap(key, entry):
    fields = ",\n".join('      %s: %s' % (json.dumps(k_), json.dumps(v, ensure_ascii=False)) for k_, v in entry.items())
    return '%s: {\n%s\n    }' % (json.dumps(key), fields)

def dumps(x):
    return json.dumps(x, ensure_ascii=False)

def write_pack(path="assets/question_pack.json"):
    """The procedures in key order; the forms where the first of their earlier copies stood
    (at the end the first time), so that a re-run moves nothing."""
    text = open(path, encoding="utf-8").read()
    mine = {key for key, *_ in CAPS}
    my_forms = [fm for *_, forms in CAPS for fm in forms]
    my_qs = {fm["q"] for fm in my_forms}
    s, e = member_span(text, "procedures")
    procs = [x for x in json.loads(text[s:e]) if x.get("key") not in mine] + [proc for _, proc, *_ in CAPS]
    text = text[:s] + render_list(sorted(procs, key=lambda x: x["key"])) + text[e:]
    s, e = member_span(text, "forms")
    forms, placed = [], False
    for fm in json.loads(text[s:e]):
        if fm.get("key") in mine or fm.get("q") in my_qs:
            if not placed: forms += my_forms
            placed = True
        else:
            forms.append(fm)
    if not placed: forms += my_forms
    open(path, "w", encoding="utf-8").write(text[:s] + render_list(forms) + text[e:])

def write_document(path="assets/model_document.json"):
    text = open(path, encoding="utf-8").read()
    text = splice_members(text, "caps", {key: "    " + render_cap(key, entry) for key, _, entry, _, _ in CAPS})
    text = splice_members(text, "explain", {key: "    %s: %s" % (json.dumps(key), dumps(ex))
                                            for key, _, _, ex, _ in CAPS if ex})
    open(path, "w", encoding="utf-8").write(text)

write_pack()
write_document()
d, p_ = json.load(open("assets/model_document.json")), json.load(open("assets/question_pack.json"))
print(len(d["caps"]), "caps,", len(d["explain"]), "explanations;", len(p_["procedures"]), "procedures,",
      len(p_["forms"]), "forms")
