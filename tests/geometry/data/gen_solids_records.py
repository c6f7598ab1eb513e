# The built-in records of the solids, spherical geometry and polyhedra capabilities: their
# question-pack procedures and documented forms (assets/question_pack.json) and their model
# document entries and explanation templates (assets/model_document.json). Run from the
# repository root:
#   python3 tests/geometry/data/gen_solids_records.py
# It replaces earlier copies of its own keys and leaves every other byte of both files as it
# is, so after a merge conflict in either asset take the other side's file and run it again.
#
# A check variant repeats its documented question with one number raised by one and the
# inputs changed to match ("diameter 11 cm" is a radius of 5.5).
import json

from gen_common import first_question_checks, member_span, render_list, splice_members
from pack_records import inp, out, proc

def dumps(x):
    return json.dumps(x, ensure_ascii=False)

# ---- question pack records ----------------------------------------------------------------

def solved(q, key, inputs, checks=()):
    checks = checks or first_question_checks(q)
    return {"checks": [{"inputs": dict(sorted(ci.items())), "q": cq} for cq, ci in checks],
            "inputs": dict(sorted(inputs.items())), "key": key, "outcome": "SOLVED", "q": q}

def other(q, outcome):
    return {"outcome": outcome, "q": q}

# ---- model document entries ---------------------------------------------------------------

def g(*nodes): return ["g", list(nodes)]
def i(t): return ["i", t]
def n(t): return ["n", t]
def o(t): return ["o", t]
def r(t): return ["r", t]
def p(t): return ["p", t]
def s(x): return ["s", x]
def sup(base, e): return ["^", base, g(n(e)) if isinstance(e, str) else e]
def sub(base, e): return ["_", base, g(n(e)) if isinstance(e, str) else e]
def frac(a, b): return ["f", a, b]
def sqrt(body): return ["q", body]
def paren(body): return ["d", "(", ")", body]

# Every capability: (pack record, documented forms, model document entry, explanation).
CAPS = []

def cap(key, name, topic, inputs, outputs, primary, method, assumptions, questions, templates, example_call,
        forms, purpose, eq, conditions, question, math, cond_math, example, short, standard):
    pack = proc(key, name, topic, inputs, outputs, primary, method, assumptions, questions, templates, example_call)
    doc = {"name": name, "kind": "procedure", "purpose": purpose, "eq": eq, "conditions": conditions,
           "outputs": [{"symbol": x["symbol"], "meaning": x["meaning"], "unit": ""} for x in outputs],
           "question": question, "math": math}
    if cond_math is not None:
        doc["cond_math"] = cond_math
    doc["example"] = {k: [v, ""] for k, v in example}
    CAPS.append((key, pack, forms, doc, {"short": short, "standard": standard}))

N = lambda x: float(x)
Q2 = g(n("2"))

# ---- Solids -----------------------------------------------------------------------------

T = "Find the volume of a cone with radius {} and height {}."
T2 = "What is the slant height of a cone with base radius {} cm and height {} cm?"
T3 = "Find the total surface area of a cone with radius {} and height {}."
cap("cone_measures", "Cone: volume, slant height and surface area", "solids / cones",
    [inp("radius", "radius of the base"), inp("height", "perpendicular height")],
    [out("volume", "pi r^2 h / 3"), out("slant_height", "sqrt(r^2 + h^2)"), out("lateral_area", "pi r l"),
     out("total_area", "pi r (r + l)")], "volume",
    "V = pi r^2 h/3; l = sqrt(r^2 + h^2); lateral = pi r l", ["radius, height > 0"],
    [T.format(3, 4), T2.format(5, 12), T3.format(3, 4), "Find the volume of a cone with height 4."],
    [T.format(3, 4), T2.format(5, 12)], "solve('cone_measures', radius=3, height=4)",
    [solved(T.format(3, 4), "cone_measures", {"radius": 3.0, "height": 4.0},
            [(T.format(4, 4), {"radius": 4.0, "height": 4.0})]),
     solved(T2.format(5, 12), "cone_measures", {"radius": 5.0, "height": 12.0},
            [(T2.format(6, 12), {"radius": 6.0, "height": 12.0}), (T2.format(5, 13), {"radius": 5.0, "height": 13.0})]),
     solved(T3.format(3, 4), "cone_measures", {"radius": 3.0, "height": 4.0},
            [(T3.format(4, 4), {"radius": 4.0, "height": 4.0})]),
     other("Find the volume of a cone with height 4.", "NEEDS_INPUT")],
    "Volume, slant height, lateral area and total surface area of a right circular cone.",
    [["V = 1/3 π r", 0], ["2", 1], [" h,    l = √(r", 0], ["2", 1], ["+h", 0], ["2", 1], ["),    A", 0], ["L", 2],
     [" = π r l", 0]],
    ["radius, height > 0"], T.format(3, 4),
    json.loads('["g",[["i","V"],["o","="],["f",["g",[["n","1"]]],["g",[["n","3"]]]],["i","π"],["^",["i","r"],["g",[["n","2"]]]],["i","h"],["p",","],["s",1.0],["i","l"],["o","="],["q",["g",[["^",["i","r"],["g",[["n","2"]]]],["o","+"],["^",["i","h"],["g",[["n","2"]]]]]]],["p",","],["s",1.0],["_",["i","A"],["g",[["i","L"]]]],["o","="],["i","π"],["i","r"],["i","l"]]]'),
    json.loads('[["g",[["i","radius"],["p",","],["i","height"],["o",">"],["n","0"]]]]'),
    [("radius", "3"), ("height", "4")],
    "The cone has a volume of {out:volume}, a slant height of {out:slant_height}, and a total surface area of {out:total_area}.",
    "This calculation determines the geometric properties of a right circular cone based on its base radius of {in:radius} and perpendicular height of {in:height}. The volume is found to be {out:volume}, representing the space enclosed by the shape. The slant height, which is the distance from the apex to the edge of the base, is calculated as {out:slant_height}. Using these values, the lateral surface area is {out:lateral_area}, and the total surface area including the base is {out:total_area}. These metrics are essential for understanding the physical dimensions and material requirements of conical objects.")

T = "Find the volume and surface area of a box {} by {} by {}."
T2 = "A rectangular prism has length {}, width {} and height {}. Find its volume."
T3 = "What is the space diagonal of a box {} by {} by {}?"
LWH = lambda l, w, h: {"length": N(l), "width": N(w), "height": N(h)}
cap("cuboid_measures", "Cuboid (rectangular box): volume, surface area, space diagonal", "solids / prisms",
    [inp("length", "length"), inp("width", "width"), inp("height", "height")],
    [out("volume", "l w h"), out("surface_area", "2(lw + lh + wh)"), out("space_diagonal", "sqrt(l^2 + w^2 + h^2)")],
    "volume", "V = l w h; S = 2(lw + lh + wh); d = sqrt(l^2 + w^2 + h^2)", ["length, width, height > 0"],
    [T.format(3, 4, 12), "Find the surface area of a cube with edge 5.", T2.format(6, 4, 3), T3.format(3, 4, 12),
     "A rectangular prism has length 6 and width 4. Find its volume."],
    [T.format(3, 4, 12), "Find the surface area of a cube with edge 5.", T2.format(6, 4, 3)],
    "solve('cuboid_measures', length=3, width=4, height=12)",
    [solved(T.format(3, 4, 12), "cuboid_measures", LWH(3, 4, 12),
            [(T.format(4, 4, 12), LWH(4, 4, 12)), (T.format(3, 5, 12), LWH(3, 5, 12))]),
     solved("Find the surface area of a cube with edge 5.", "cuboid_measures", LWH(5, 5, 5)),
     solved(T2.format(6, 4, 3), "cuboid_measures", LWH(6, 4, 3),
            [(T2.format(7, 4, 3), LWH(7, 4, 3)), (T2.format(6, 5, 3), LWH(6, 5, 3))]),
     solved(T3.format(3, 4, 12), "cuboid_measures", LWH(3, 4, 12),
            [(T3.format(4, 4, 12), LWH(4, 4, 12)), (T3.format(3, 5, 12), LWH(3, 5, 12)),
             (T3.format(3, 4, 13), LWH(3, 4, 13))]),
     other("A rectangular prism has length 6 and width 4. Find its volume.", "NEEDS_INPUT")],
    "Volume, total surface area and space diagonal of a rectangular box (a cube when all edges are equal).",
    [["V = lwh,    S = 2(lw+lh+wh),    d = √(l", 0], ["2", 1], ["+w", 0], ["2", 1], ["+h", 0], ["2", 1], [")", 0]],
    ["length, width, height > 0"], T.format(3, 4, 12),
    json.loads('["g",[["i","V"],["o","="],["i","l"],["i","w"],["i","h"],["p",","],["s",1.0],["i","S"],["o","="],["n","2"],["r","("],["i","l"],["i","w"],["o","+"],["i","l"],["i","h"],["o","+"],["i","w"],["i","h"],["r",")"],["p",","],["s",1.0],["i","d"],["o","="],["q",["g",[["^",["i","l"],["g",[["n","2"]]]],["o","+"],["^",["i","w"],["g",[["n","2"]]]],["o","+"],["^",["i","h"],["g",[["n","2"]]]]]]]]]'),
    json.loads('[["g",[["i","length"],["p",","],["i","width"],["p",","],["i","height"],["o",">"],["n","0"]]]]'),
    [("length", "3"), ("width", "4"), ("height", "12")],
    "The volume is {out:volume}, the surface area is {out:surface_area}, and the space diagonal is {out:space_diagonal}.",
    "This calculation determines the volume, total surface area, and space diagonal of a rectangular box using the given length, width, and height. The volume represents the amount of three-dimensional space inside the box, while the surface area indicates the total area of all six faces required to cover it. The space diagonal measures the straight-line distance between two opposite corners passing through the interior. With a calculated volume of {out:volume} and surface area of {out:surface_area}, these values help quantify the physical properties of the object based on its dimensions.")

T = "Find the volume of a cylinder with radius {} and height {}."
T2 = "What is the total surface area of a cylinder with diameter {} cm and height {} cm?"
cap("cylinder_measures", "Cylinder: volume and surface area", "solids / cylinders",
    [inp("radius", "radius of the base"), inp("height", "height")],
    [out("volume", "pi r^2 h"), out("lateral_area", "2 pi r h"), out("total_area", "2 pi r (r + h)")], "volume",
    "V = pi r^2 h; lateral = 2 pi r h; total = lateral + 2 pi r^2", ["radius, height > 0"],
    [T.format(3, 5), T2.format(10, 20), "Find the volume of a cylinder with radius 3 cm and height 2 m.",
     "Find the volume of a cylinder with radius 3."],
    [T.format(3, 5), T2.format(10, 20)], "solve('cylinder_measures', radius=3, height=5)",
    [solved(T.format(3, 5), "cylinder_measures", {"radius": 3.0, "height": 5.0},
            [(T.format(4, 5), {"radius": 4.0, "height": 5.0})]),
     solved(T2.format(10, 20), "cylinder_measures", {"radius": 5.0, "height": 20.0},
            [(T2.format(11, 20), {"radius": 5.5, "height": 20.0}), (T2.format(10, 21), {"radius": 5.0, "height": 21.0})]),
     other("Find the volume of a cylinder with radius 3 cm and height 2 m.", "OUT_OF_SCOPE"),
     other("Find the volume of a cylinder with radius 3.", "NEEDS_INPUT")],
    "Volume, lateral (curved) area and total surface area of a right circular cylinder.",
    [["V = π r", 0], ["2", 1], [" h,    A = 2π r h + 2π r", 0], ["2", 1]],
    ["radius, height > 0"], T.format(3, 5),
    json.loads('["g",[["i","V"],["o","="],["i","π"],["^",["i","r"],["g",[["n","2"]]]],["i","h"],["p",","],["s",1.0],["i","A"],["o","="],["n","2"],["i","π"],["i","r"],["i","h"],["o","+"],["n","2"],["i","π"],["^",["i","r"],["g",[["n","2"]]]]]]'),
    json.loads('[["g",[["i","radius"],["p",","],["i","height"],["o",">"],["n","0"]]]]'),
    [("radius", "3"), ("height", "5")],
    "The cylinder has a volume of {out:volume}, a lateral area of {out:lateral_area}, and a total surface area of {out:total_area}.",
    "This calculation determines the capacity and surface extent of a right circular cylinder using its radius and height. The volume, which represents the space inside the cylinder, is calculated as pi times the square of the radius times the height. The lateral area, representing the curved side surface, is found by multiplying two pi times the radius times the height. The total surface area includes both the lateral area and the areas of the two circular bases. For this specific geometry, the resulting volume is {out:volume}, the lateral area is {out:lateral_area}, and the total surface area is {out:total_area}. These values are essential for understanding material requirements and storage capacity in practical applications.")

T = "Find the volume of a frustum with radii {} and {} and height {}."
T2 = "A truncated cone has bottom radius {}, top radius {} and height {}. Find its total surface area."
RRH = lambda a, b, h: {"r1": N(a), "r2": N(b), "height": N(h)}
cap("frustum_measures", "Frustum of a cone: volume and surface area", "solids / cones",
    [inp("r1", "radius of one base"), inp("r2", "radius of the other base"), inp("height", "perpendicular height")],
    [out("volume", "pi h (R^2 + R r + r^2)/3"), out("slant_height", "sqrt(h^2 + (R - r)^2)"),
     out("lateral_area", "pi (R + r) s"), out("total_area", "lateral + pi (R^2 + r^2)")], "volume",
    "V = pi h (R^2 + R r + r^2)/3; s = sqrt(h^2 + (R - r)^2); lateral = pi (R + r) s", ["r1, r2, height > 0"],
    [T.format(3, 6, 4), T2.format(6, 3, 4), "Find the volume of a frustum with radii 3 and 6."],
    [T.format(3, 6, 4)], "solve('frustum_measures', r1=6, r2=3, height=4)",
    [solved(T.format(3, 6, 4), "frustum_measures", RRH(3, 6, 4),
            [(T.format(4, 6, 4), RRH(4, 6, 4)), (T.format(3, 7, 4), RRH(3, 7, 4))]),
     solved(T2.format(6, 3, 4), "frustum_measures", RRH(6, 3, 4),
            [(T2.format(7, 3, 4), RRH(7, 3, 4)), (T2.format(6, 4, 4), RRH(6, 4, 4))]),
     other("Find the volume of a frustum with radii 3 and 6.", "NEEDS_INPUT")],
    "Volume, slant height, lateral and total surface area of a frustum of a right circular cone.",
    [["V = 1/3π h (R", 0], ["2", 1], [" + Rr + r", 0], ["2", 1], ["),    A", 0], ["L", 2], [" = π (R+r)√(h", 0],
     ["2", 1], ["+(R-r)", 0], ["2", 1], [")", 0]],
    ["r1, r2, height > 0"], T.format(3, 6, 4),
    json.loads('["g",[["i","V"],["o","="],["f",["g",[["n","1"]]],["g",[["n","3"]]]],["i","π"],["i","h"],["r","("],["^",["i","R"],["g",[["n","2"]]]],["o","+"],["i","R"],["i","r"],["o","+"],["^",["i","r"],["g",[["n","2"]]]],["r",")"],["p",","],["s",1.0],["_",["i","A"],["g",[["i","L"]]]],["o","="],["i","π"],["r","("],["i","R"],["o","+"],["i","r"],["r",")"],["q",["g",[["^",["i","h"],["g",[["n","2"]]]],["o","+"],["r","("],["i","R"],["o","−"],["i","r"],["^",["r",")"],["g",[["n","2"]]]]]]]]]'),
    json.loads('[["g",[["_",["i","r"],["g",[["n","1"]]]],["p",","],["_",["i","r"],["g",[["n","2"]]]],["p",","],["i","height"],["o",">"],["n","0"]]]]'),
    [("r1", "6"), ("r2", "3"), ("height", "4")],
    "The frustum has a volume of {out:volume} and a total surface area of {out:total_area}.",
    "This calculation determines the capacity and exterior surface coverage of a right circular cone frustum. Using the base radii {in:r1} and {in:r2} along with the perpendicular height {in:height}, the model computes the slant height as {out:slant_height}. The resulting volume is {out:volume}, while the lateral surface area is {out:lateral_area}. Adding the areas of both circular bases to the lateral area yields a total surface area of {out:total_area}, which represents the complete material required to enclose the shape.")

T = "Find the volume of a regular hexagonal prism with side {} and height 10."
T2 = "Find the total surface area of an equilateral triangular prism with side {} and length 10."
cap("regular_prism", "Right prism on a regular polygon base: volume and surface area", "solids / prisms",
    [inp("n", "number of sides of the base", "integer", lo=3, hi=200), inp("side", "side length of the base"),
     inp("height", "height (length) of the prism")],
    [out("volume", "base area * height"), out("lateral_area", "n s h"), out("total_area", "lateral + 2 * base"),
     out("base_area", "n s^2 / (4 tan(pi/n))")], "volume",
    "base area n s^2/(4 tan(pi/n)); V = B h; lateral = perimeter * h",
    ["3 <= n <= 200", "side, height > 0", "a triangular prism is read only when 'regular' or 'equilateral' is said"],
    [T.format(2), T2.format(4)], [T.format(2), T2.format(4)], "solve('regular_prism', n=6, side=2, height=10)",
    [solved(T.format(2), "regular_prism", {"height": 10.0, "n": 6, "side": 2.0},
            [(T.format(3), {"height": 10.0, "n": 6, "side": 3.0})]),
     solved(T2.format(4), "regular_prism", {"height": 10.0, "n": 3, "side": 4.0},
            [(T2.format(5), {"height": 10.0, "n": 3, "side": 5.0})])],
    "Volume, base area, lateral and total surface area of a right prism whose base is a regular n-gon.",
    [["B = (n s", 0], ["2", 1], [")/(4tan(π/n)),    V = Bh,    A = nsh + 2B", 0]],
    ["3 <= n <= 200", "side, height > 0", "a triangular prism is read only when 'regular' or 'equilateral' is said"],
    T.format(2),
    g(i("B"), o("="), frac(g(i("n"), sup(i("s"), "2")), g(n("4"), r("tan"), r("("), i("π"), o("/"), i("n"), r(")"))),
      p(","), s(1.0), i("V"), o("="), i("B"), i("h"), p(","), s(1.0), i("A"), o("="), i("n"), i("s"), i("h"), o("+"),
      n("2"), i("B")),
    [g(n("3"), o("≤"), i("n"), o("≤"), n("200")), g(i("side"), p(","), i("height"), o(">"), n("0")), None],
    [("n", "6"), ("side", "2"), ("height", "10")],
    "For a right prism with {val:n} sides, side length {in:side}, and height {in:height}, the volume is {out:volume}, base area is {out:base_area}, lateral area is {out:lateral_area}, and total surface area is {out:total_area}.",
    "This calculation determines the geometric properties of a right prism whose base is a regular polygon. Using the number of sides {val:n}, the side length {in:side}, and the prism's height {in:height}, we first find the base area to be {out:base_area}. The volume, representing the space enclosed by the solid, is calculated as {out:volume}. The lateral area, which is the sum of the rectangular side faces, equals {out:lateral_area}, while the total surface area, including the two bases, is {out:total_area}. These values describe the physical dimensions and capacity of the prismatic shape.")

T = "Find the volume of a square pyramid with base side {} and height 4."
T2 = "A pyramid has a {} by {} rectangular base and height 12. Find its volume."
cap("pyramid_measures", "Right rectangular (or square) pyramid: volume and surface area", "solids / pyramids",
    [inp("length", "base length"), inp("width", "base width"), inp("height", "perpendicular height")],
    [out("volume", "l w h / 3"), out("lateral_area", "area of the four triangular faces"),
     out("total_area", "lateral + base")], "volume",
    "V = lwh/3; each pair of faces has slant height sqrt(h^2 + (other side/2)^2)",
    ["length, width, height > 0", "the apex is directly above the centre of the base"],
    [T.format(6), T2.format(6, 8), "Find the volume of a square pyramid with base side 6."],
    [T.format(6), T2.format(6, 8)], "solve('pyramid_measures', length=6, width=6, height=4)",
    [solved(T.format(6), "pyramid_measures", LWH(6, 6, 4), [(T.format(7), LWH(7, 7, 4))]),
     solved(T2.format(6, 8), "pyramid_measures", LWH(6, 8, 12),
            [(T2.format(7, 8), LWH(7, 8, 12)), (T2.format(6, 9), LWH(6, 9, 12))]),
     other("Find the volume of a square pyramid with base side 6.", "NEEDS_INPUT")],
    "Volume, lateral area and total surface area of a right pyramid on a rectangular base (apex above the base centre).",
    [["V = 1/3 lwh,    A", 0], ["L", 2], [" = l√(h", 0], ["2", 1], ["+(w/2)", 0], ["2", 1], [") + w√(h", 0], ["2", 1],
     ["+(l/2)", 0], ["2", 1], [")", 0]],
    ["length, width, height > 0", "the apex is directly above the centre of the base"], T.format(6),
    g(i("V"), o("="), frac(g(n("1")), g(n("3"))), i("l"), i("w"), i("h"), p(","), s(1.0), sub(i("A"), g(i("L"))),
      o("="), i("l"), sqrt(g(sup(i("h"), "2"), o("+"), sup(paren(g(i("w"), o("/"), n("2"))), "2"))), o("+"), i("w"),
      sqrt(g(sup(i("h"), "2"), o("+"), sup(paren(g(i("l"), o("/"), n("2"))), "2")))),
    [g(i("length"), p(","), i("width"), p(","), i("height"), o(">"), n("0")), None],
    [("length", "6"), ("width", "6"), ("height", "4")],
    "The volume is {out:volume}, the lateral area is {out:lateral_area}, and the total surface area is {out:total_area}.",
    "This calculation determines the space enclosed by a right pyramid with a rectangular base, using a length of {in:length}, width of {in:width}, and height of {in:height}. The resulting volume of {out:volume} represents the capacity within the shape. Additionally, the lateral area of {out:lateral_area} covers the four triangular sides, while the total surface area of {out:total_area} includes the base as well.")

cap("sphere_measures", "Sphere: volume and surface area", "solids / spheres",
    [inp("radius", "radius")], [out("volume", "4/3 pi r^3"), out("surface_area", "4 pi r^2")], "volume",
    "V = 4/3 pi r^3; S = 4 pi r^2", ["radius > 0"],
    ["Find the volume of a sphere with radius 3.", "What is the surface area of a ball with diameter 10 cm?",
     "Find the volume of a sphere with radius 0.", "Find the volume of a sphere."],
    ["Find the volume of a sphere with radius 3.", "What is the surface area of a ball with diameter 10 cm?"],
    "solve('sphere_measures', radius=3)",
    [solved("Find the volume of a sphere with radius 3.", "sphere_measures", {"radius": 3.0}),
     solved("What is the surface area of a ball with diameter 10 cm?", "sphere_measures", {"radius": 5.0},
            [("What is the surface area of a ball with diameter 11 cm?", {"radius": 5.5})]),
     other("Find the volume of a sphere with radius 0.", "INVALID_INPUT"),
     other("Find the volume of a sphere.", "NEEDS_INPUT")],
    "Volume and surface area of a sphere from its radius (or diameter).",
    [["V = 4/3π r", 0], ["3", 1], [",    S = 4π r", 0], ["2", 1]], ["radius > 0"],
    "Find the volume of a sphere with radius 3.",
    g(i("V"), o("="), frac(g(n("4")), g(n("3"))), i("π"), sup(i("r"), "3"), p(","), s(1.0), i("S"), o("="), n("4"),
      i("π"), sup(i("r"), "2")),
    [g(i("radius"), o(">"), n("0"))], [("radius", "3")],
    "For a sphere with radius {in:radius}, the volume is {out:volume} and the surface area is {out:surface_area}.",
    "This calculation determines the three-dimensional space enclosed by a sphere and the total area of its outer surface. Given a positive radius of {in:radius}, the volume is computed as four thirds pi times the cube of the radius, resulting in {out:volume}. The surface area is calculated as four pi times the square of the radius, yielding {out:surface_area}. These values describe how much material fills the object and how much covering is needed to wrap it.")

T = "Find the volume of a spherical cap of height {} cut from a sphere of radius 5."
cap("spherical_cap", "Spherical cap: volume, curved area, base radius", "solids / spheres",
    [inp("radius", "radius R of the sphere"), inp("height", "height h of the cap")],
    [out("volume", "pi h^2 (3R - h)/3"), out("cap_area", "2 pi R h"), out("base_radius", "sqrt(h (2R - h))")],
    "volume", "V = pi h^2 (3R - h)/3; curved area 2 pi R h (Archimedes)", ["R > 0", "0 < h <= 2R"],
    [T.format(2), "Find the volume of a spherical cap of height 12 on a sphere of radius 5."], [T.format(2)],
    "solve('spherical_cap', radius=5, height=2)",
    [solved(T.format(2), "spherical_cap", {"height": 2.0, "radius": 5.0}, [(T.format(3), {"height": 3.0, "radius": 5.0})]),
     other("Find the volume of a spherical cap of height 12 on a sphere of radius 5.", "INVALID_INPUT")],
    "Volume, curved surface area and base radius of a cap of height h cut from a sphere of radius R.",
    [["V = 1/3 π h", 0], ["2", 1], ["(3R - h),    A = 2π R h,    a = √(h(2R-h))", 0]], ["R > 0", "0 < h <= 2R"],
    T.format(2),
    g(i("V"), o("="), frac(g(n("1")), g(n("3"))), i("π"), sup(i("h"), "2"), paren(g(n("3"), i("R"), o("−"), i("h"))),
      p(","), s(1.0), i("A"), o("="), n("2"), i("π"), i("R"), i("h"), p(","), s(1.0), i("a"), o("="),
      sqrt(g(i("h"), paren(g(n("2"), i("R"), o("−"), i("h")))))),
    [g(i("R"), o(">"), n("0")), g(n("0"), o("<"), i("h"), o("≤"), n("2"), i("R"))],
    [("radius", "5"), ("height", "2")],
    "The volume is {out:volume}, the curved surface area is {out:cap_area}, and the base radius is {out:base_radius}.",
    "This calculation determines the geometric properties of a spherical cap defined by a sphere radius of {in:radius} and a cap height of {in:height}. The resulting volume of {out:volume} represents the space enclosed within the cap, while the curved surface area of {out:cap_area} quantifies the exterior skin size. Additionally, the base radius of {out:base_radius} indicates the width of the circular boundary where the cap meets the cutting plane.")

T1 = "Find the surface area of an oblate spheroid with equatorial radius {} and polar radius {}."
T2 = "Find the surface area of a prolate spheroid with a = {} and c = {}."
T3 = "Find the volume of an oblate spheroid with equatorial radius {} and polar radius {}."
cap("spheroid_measures", "Spheroid (ellipsoid of revolution): surface area and volume", "solids / ellipsoids",
    [inp("a", "equatorial radius (semi-axis in the equator)"), inp("c", "polar radius (semi-axis along the axis)")],
    [out("surface_area", "surface area"), out("volume", "4/3 pi a^2 c"), out("shape", "oblate / prolate / sphere", "text")],
    "surface_area",
    "oblate: S = 2 pi a^2 (1 + (1 - e^2)/e atanh e); prolate: S = 2 pi a^2 (1 + c/(a e) asin e); e the eccentricity",
    ["a, c > 0"], [T2.format(1, 2), T3.format(2, 1)], [T1.format(6378, 6357), T2.format(1, 2)],
    "solve('spheroid_measures', a=1, c=2)",
    [solved(T1.format(6378, 6357), "spheroid_measures", {"a": 6378.0, "c": 6357.0},
            [(T1.format(6379, 6357), {"a": 6379.0, "c": 6357.0})]),
     solved(T2.format(1, 2), "spheroid_measures", {"a": 1.0, "c": 2.0}, [(T2.format(2, 2), {"a": 2.0, "c": 2.0})]),
     solved(T3.format(2, 1), "spheroid_measures", {"a": 2.0, "c": 1.0}, [(T3.format(3, 1), {"a": 3.0, "c": 1.0})])],
    "Surface area and volume of an oblate or prolate spheroid with equatorial radius a and polar radius c.",
    [["S", 0], ["obl", 2], [" = 2π a", 0], ["2", 1], ["(1 + (1-e", 0], ["2", 1], [")/eartanh e),    S", 0], ["pro", 2],
     [" = 2π a", 0], ["2", 1], ["(1 + c/aearcsin e)", 0]],
    ["a, c > 0"], T2.format(1, 2),
    json.loads('["g",[["_",["i","S"],["g",[["r","obl"]]]],["o","="],["n","2"],["i","π"],["^",["i","a"],["g",[["n","2"]]]],["d","(",")",["g",[["n","1"],["o","+"],["f",["g",[["n","1"],["o","−"],["^",["i","e"],["g",[["n","2"]]]]]],["g",[["i","e"]]]],["r","artanh"],["i","e"]]]],["p",","],["s",1.0],["_",["i","S"],["g",[["r","pro"]]]],["o","="],["n","2"],["i","π"],["^",["i","a"],["g",[["n","2"]]]],["d","(",")",["g",[["n","1"],["o","+"],["f",["g",[["i","c"]]],["g",[["i","a"],["i","e"]]]],["r","arcsin"],["i","e"]]]]]]'),
    json.loads('[["g",[["i","a"],["p",","],["i","c"],["o",">"],["n","0"]]]]'),
    [("a", "1"), ("c", "2")],
    "The spheroid has a surface area of {out:surface_area} and a volume of {out:volume}, classified as {out:shape}.",
    "This calculation determines the surface area and volume for a spheroid defined by an equatorial radius of {in:a} and a polar radius of {in:c}. The resulting surface area is {out:surface_area} and the volume is {out:volume}. Based on the relationship between these radii, the shape is identified as {out:shape}, indicating whether it is flattened or elongated compared to a sphere.")

T = "Find the volume of a torus with major radius {} and minor radius {}."
T2 = "A doughnut has major radius {} cm and tube radius {} cm. What is its surface area?"
cap("torus_measures", "Torus: volume and surface area", "solids / solids of revolution",
    [inp("major", "major radius R"), inp("minor", "tube (minor) radius r")],
    [out("volume", "2 pi^2 R r^2"), out("surface_area", "4 pi^2 R r")], "volume",
    "Pappus's theorems: area/volume of the revolved circle times the path 2 pi R", ["0 < r < R"],
    [T.format(5, 2), T2.format(3, 1), T.format(2, 5)], [T.format(5, 2)], "solve('torus_measures', major=5, minor=2)",
    [solved(T.format(5, 2), "torus_measures", {"major": 5.0, "minor": 2.0}, [(T.format(6, 2), {"major": 6.0, "minor": 2.0})]),
     solved(T2.format(3, 1), "torus_measures", {"major": 3.0, "minor": 1.0},
            [(T2.format(4, 1), {"major": 4.0, "minor": 1.0}), (T2.format(3, 2), {"major": 3.0, "minor": 2.0})]),
     other(T.format(2, 5), "INVALID_INPUT")],
    "Volume and surface area of a ring torus with major radius R (centre to tube centre) and tube radius r.",
    [["V = 2π", 0], ["2", 1], [" R r", 0], ["2", 1], [",    A = 4π", 0], ["2", 1], [" R r", 0]], ["0 < r < R"],
    T.format(5, 2),
    g(i("V"), o("="), n("2"), sup(i("π"), "2"), i("R"), sup(i("r"), "2"), p(","), s(1.0), i("A"), o("="), n("4"),
      sup(i("π"), "2"), i("R"), i("r")),
    [g(n("0"), o("<"), i("r"), o("<"), i("R"))], [("major", "5"), ("minor", "2")],
    "The ring torus has a volume of {out:volume} and a surface area of {out:surface_area}.",
    "This calculation determines the volume and surface area of a ring torus using Pappus's centroid theorems. It takes the major radius, which is the distance from the center of the tube to the center of the torus, and the minor radius, which is the radius of the circular cross-section. The resulting volume is {out:volume}, representing the space enclosed by the shape, while the surface area is {out:surface_area}, indicating the total extent of its outer skin.")

# ---- Spherical geometry ---------------------------------------------------------------------

def tri_q(pts, rad=1):
    return ("Find the area of the spherical triangle with vertices (%g, %g), (%g, %g) and (%g, %g) on a sphere of radius %g."
            % (tuple(pts) + (rad,)))
base = [0, 0, 0, 90, 90, 0]
variants = []
for k in range(6):
    q = list(base); q[k] += 1
    variants.append((tri_q(q), {"points": [N(x) for x in q], "radius": 1.0}))
cap("spherical_triangle_area", "Area and spherical excess of a spherical triangle", "spherical geometry / spherical triangles",
    [inp("points", "the vertices (lat lon): lat1 lon1, lat2 lon2, lat3 lon3, degrees", "vector", min_length=6, max_length=6),
     inp("radius", "sphere radius (default 1; 'Earth' means 6371 km)", required=False)],
    [out("excess", "spherical excess A + B + C - 180, degrees"), out("area", "area E R^2 (E in radians)")], "area",
    "side arcs by the haversine formula, then L'Huilier's theorem",
    ["the smaller triangle (each side less than 180 degrees)", "vertices not on one great circle", "radius defaults to 1"],
    [tri_q(base), tri_q([0, 0, 0, 30, 0, 60])], [tri_q(base)],
    "solve('spherical_triangle_area', points='0 0, 0 90, 90 0', radius=1)",
    [solved(tri_q(base), "spherical_triangle_area", {"points": [N(x) for x in base], "radius": 1.0}, variants),
     other(tri_q([0, 0, 0, 30, 0, 60]), "INVALID_INPUT")],
    "The spherical excess and area of the triangle with three vertices given by latitude and longitude on a sphere of radius R.",
    [["tanE/4 = √(tans/2tan(s-a)/2tan(s-b)/2tan(s-c)/2),    A = E R", 0], ["2", 1]],
    ["the smaller triangle (each side less than 180 degrees)", "vertices not on one great circle", "radius defaults to 1"],
    tri_q(base),
    json.loads('["g",[["r","tan"],["f",["g",[["i","E"]]],["g",[["n","4"]]]],["o","="],["q",["g",[["r","tan"],["f",["g",[["i","s"]]],["g",[["n","2"]]]],["r","tan"],["f",["g",[["i","s"],["o","−"],["i","a"]]],["g",[["n","2"]]]],["r","tan"],["f",["g",[["i","s"],["o","−"],["i","b"]]],["g",[["n","2"]]]],["r","tan"],["f",["g",[["i","s"],["o","−"],["i","c"]]],["g",[["n","2"]]]]]]],["p",","],["s",1.0],["i","A"],["o","="],["i","E"],["^",["i","R"],["g",[["n","2"]]]]]]'),
    None, [("points", "0 0, 0 90, 90 0"), ("radius", "1")],
    "The spherical excess is {out:excess} and the area is {out:area}.",
    "This calculation determines the area of a triangle on a sphere using three vertices defined by latitude and longitude. It first computes the side lengths in radians, then applies L'Huilier's theorem to find the spherical excess, which is reported as {out:excess}. Finally, it multiplies this excess by the square of the radius to obtain the surface area, shown as {out:area}. The result represents the actual geometric size of the region bounded by the great circle arcs connecting the points.")

def gcd_ins(a, b, c, d, rad=None):
    x = {"lat1": N(a), "lon1": N(b), "lat2": N(c), "lon2": N(d)}
    if rad is not None: x["radius"] = N(rad)
    return x
TL = "Find the great-circle distance between ({}, {}) and ({}, {}) on the Earth."
TC = "What is the central angle between ({}, {}) and ({}, {}) on a sphere of radius {}?"
cap("great_circle_distance", "Great-circle distance between two points on a sphere", "spherical geometry / distances",
    [inp("lat1", "latitude of point 1, degrees"), inp("lon1", "longitude of point 1, degrees"),
     inp("lat2", "latitude of point 2"), inp("lon2", "longitude of point 2"),
     inp("radius", "sphere radius (default 6371, the mean Earth radius in km)", required=False)],
    [out("central_angle", "central angle, degrees"), out("distance", "great-circle distance (radius units)")],
    "distance", "haversine formula in its atan2 form",
    ["points written (latitude, longitude) in signed decimal degrees",
     "radius defaults to 6371 km (mean Earth radius; the Earth is treated as a sphere)"],
    [TC.format(0, 0, 0, 90, 1), TL.format(90, 0, 0, 45), TL.format(95, 0, 0, 45)],
    [TL.format(51.5074, -0.1278, 40.7128, -74.006), TC.format(0, 0, 0, 90, 1)],
    "solve('great_circle_distance', lat1=0, lon1=0, lat2=0, lon2=90, radius=1)",
    [solved(TL.format(51.5074, -0.1278, 40.7128, -74.006), "great_circle_distance",
            gcd_ins(51.5074, -0.1278, 40.7128, -74.006),
            [(TL.format(70.66514, -0.1278, 40.7128, -74.006), gcd_ins(70.66514, -0.1278, 40.7128, -74.006)),
             (TL.format(51.5074, -0.27509, 40.7128, -74.006), gcd_ins(51.5074, -0.27509, 40.7128, -74.006)),
             (TL.format(51.5074, -0.1278, 55.87654, -74.006), gcd_ins(51.5074, -0.1278, 55.87654, -74.006)),
             (TL.format(51.5074, -0.1278, 40.7128, -101.4882), gcd_ins(51.5074, -0.1278, 40.7128, -101.4882))]),
     solved(TC.format(0, 0, 0, 90, 1), "great_circle_distance", gcd_ins(0, 0, 0, 90, 1),
            [(TC.format(1, 0, 0, 90, 1), gcd_ins(1, 0, 0, 90, 1)), (TC.format(0, 1, 0, 90, 1), gcd_ins(0, 1, 0, 90, 1)),
             (TC.format(0, 0, 1, 90, 1), gcd_ins(0, 0, 1, 90, 1)), (TC.format(0, 0, 0, 91, 1), gcd_ins(0, 0, 0, 91, 1)),
             (TC.format(0, 0, 0, 90, 2), gcd_ins(0, 0, 0, 90, 2))]),
     solved(TL.format(90, 0, 0, 45), "great_circle_distance", gcd_ins(90, 0, 0, 45),
            [(TL.format(91, 0, 0, 45), gcd_ins(91, 0, 0, 45)), (TL.format(90, 1, 0, 45), gcd_ins(90, 1, 0, 45)),
             (TL.format(90, 0, 1, 45), gcd_ins(90, 0, 1, 45)), (TL.format(90, 0, 0, 46), gcd_ins(90, 0, 0, 46))]),
     other(TL.format(95, 0, 0, 45), "INVALID_INPUT")],
    "The central angle and great-circle distance between two points given by latitude and longitude (on the Earth unless a radius is given).",
    [["h = sin", 0], ["2", 1], ["Δφ/2 + cosφ", 0], ["1", 2], ["cosφ", 0], ["2", 2], ["sin", 0], ["2", 1],
     ["Δλ/2,    d = 2R atan2(√h, √(1-h))", 0]],
    ["points written (latitude, longitude) in signed decimal degrees",
     "radius defaults to 6371 km (mean Earth radius; the Earth is treated as a sphere)"],
    TC.format(0, 0, 0, 90, 1),
    json.loads('["g",[["i","h"],["o","="],["^",["r","sin"],["g",[["n","2"]]]],["f",["g",[["r","Δ"],["i","φ"]]],["g",[["n","2"]]]],["o","+"],["r","cos"],["_",["i","φ"],["g",[["n","1"]]]],["r","cos"],["_",["i","φ"],["g",[["n","2"]]]],["^",["r","sin"],["g",[["n","2"]]]],["f",["g",[["r","Δ"],["i","λ"]]],["g",[["n","2"]]]],["p",","],["s",1.0],["i","d"],["o","="],["n","2"],["i","R"],["s",0.17],["r","atan2"],["r","("],["q",["g",[["i","h"]]]],["p",","],["q",["g",[["n","1"],["o","−"],["i","h"]]]],["r",")"]]]'),
    None, [("lat1", "0"), ("lon1", "0"), ("lat2", "0"), ("lon2", "90"), ("radius", "1")],
    "The great-circle distance between the points is {out:distance} with a central angle of {out:central_angle}.",
    "This calculation determines the shortest path along the surface of a sphere, known as the great-circle distance, between two locations defined by their latitude and longitude. Using the haversine formula adapted for numerical stability via the atan2 function, it computes the central angle separating the two points and multiplies this angle by the sphere's radius to yield the linear distance. The result, {out:distance}, represents the physical separation in the units of the provided radius, while {out:central_angle} indicates the angular span on the globe.")

TB = "Find the initial bearing from ({}, {}) to ({}, {})."
cap("initial_bearing", "Initial bearing (forward azimuth) along a great circle", "spherical geometry / navigation",
    [inp("lat1", "latitude of the start, degrees"), inp("lon1", "longitude of the start"),
     inp("lat2", "latitude of the destination"), inp("lon2", "longitude of the destination")],
    [out("bearing", "initial bearing, degrees in [0, 360), clockwise from north")], "bearing",
    "theta = atan2(sin dl cos f2, cos f1 sin f2 - sin f1 cos f2 cos dl)",
    ["(latitude, longitude) in signed decimal degrees", "the start is not a pole; the points are neither equal nor antipodal"],
    [TB.format(0, 0, 0, 90), "What is the bearing from (10, 20) to (10, 20)?"], [TB.format(0, 0, 0, 90)],
    "solve('initial_bearing', lat1=0, lon1=0, lat2=0, lon2=90)",
    [solved(TB.format(0, 0, 0, 90), "initial_bearing", gcd_ins(0, 0, 0, 90),
            [(TB.format(1, 0, 0, 90), gcd_ins(1, 0, 0, 90)), (TB.format(0, 1, 0, 90), gcd_ins(0, 1, 0, 90)),
             (TB.format(0, 0, 1, 90), gcd_ins(0, 0, 1, 90)), (TB.format(0, 0, 0, 91), gcd_ins(0, 0, 0, 91))]),
     other("What is the bearing from (10, 20) to (10, 20)?", "INVALID_INPUT")],
    "The initial compass bearing from point 1 to point 2 along the great circle, degrees clockwise from north.",
    [["θ = atan2(sinΔλcosφ", 0], ["2", 2], [", cosφ", 0], ["1", 2], ["sinφ", 0], ["2", 2], [" - sinφ", 0], ["1", 2],
     ["cosφ", 0], ["2", 2], ["cosΔλ)", 0]],
    ["(latitude, longitude) in signed decimal degrees", "the start is not a pole; the points are neither equal nor antipodal"],
    TB.format(0, 0, 0, 90),
    json.loads('["g",[["i","θ"],["o","="],["r","atan2"],["r","("],["r","sin"],["r","Δ"],["i","λ"],["r","cos"],["_",["i","φ"],["g",[["n","2"]]]],["p",","],["s",0.25],["r","cos"],["_",["i","φ"],["g",[["n","1"]]]],["r","sin"],["_",["i","φ"],["g",[["n","2"]]]],["o","−"],["r","sin"],["_",["i","φ"],["g",[["n","1"]]]],["r","cos"],["_",["i","φ"],["g",[["n","2"]]]],["r","cos"],["r","Δ"],["i","λ"],["r",")"]]]'),
    None, [("lat1", "0"), ("lon1", "0"), ("lat2", "0"), ("lon2", "90")],
    "The initial bearing from the start to the destination is {out:bearing}, measured clockwise from true north.",
    "This calculation determines the starting compass direction required to follow the shortest path, or great circle, between two geographic points. Using the latitude and longitude of the start point, which are {val:lat1} and {val:lon1}, along with those of the destination at {val:lat2} and {val:lon2}, the method computes the angle relative to true north. The resulting value of {out:bearing} represents the initial heading in degrees within a range of zero to three hundred sixty, essential for accurate navigation planning.")

# ---- Polyhedra ------------------------------------------------------------------------------

SOLIDS = ["tetrahedron", "cube", "octahedron", "dodecahedron", "icosahedron"]
TD = "How many faces, edges and vertices does a dodecahedron with edge {} have?"
cap("platonic_solid", "Platonic solids: counts, Euler characteristic, volume, surface, radii", "polyhedra / regular polyhedra",
    [inp("solid", "which Platonic solid", "choice", kind="text", choices=SOLIDS), inp("edge", "edge length a")],
    [out("vertices", "V"), out("edges", "E"), out("faces", "F"), out("euler_characteristic", "V - E + F"),
     out("volume", "volume"), out("surface_area", "surface area"), out("circumradius", "radius of the circumscribed sphere"),
     out("inradius", "radius of the inscribed sphere")], "volume",
    "closed forms in the edge length (golden ratio for the dodecahedron and icosahedron); Euler: V - E + F = 2",
    ["edge > 0"],
    ["Find the volume and surface area of a regular icosahedron with edge 2.", "What is the circumradius of a cube with edge 2?",
     "How many faces, edges and vertices does a dodecahedron have?", "Find the volume of a regular tetrahedron with edge 6."],
    ["Find the volume and surface area of a regular icosahedron with edge 2.", "What is the circumradius of a cube with edge 2?",
     TD.format(1)],
    "solve('platonic_solid', solid='cube', edge=2)",
    [solved("Find the volume and surface area of a regular icosahedron with edge 2.", "platonic_solid",
            {"edge": 2.0, "solid": "icosahedron"}),
     solved("What is the circumradius of a cube with edge 2?", "platonic_solid", {"edge": 2.0, "solid": "cube"},
            [("What is the circumradius of a cube with edge 3?", {"edge": 3.0, "solid": "cube"})]),
     solved(TD.format(1), "platonic_solid", {"edge": 1.0, "solid": "dodecahedron"},
            [(TD.format(2), {"edge": 2.0, "solid": "dodecahedron"})]),
     other("How many faces, edges and vertices does a dodecahedron have?", "NEEDS_INPUT"),
     solved("Find the volume of a regular tetrahedron with edge 6.", "platonic_solid", {"edge": 6.0, "solid": "tetrahedron"})],
    "Vertices, edges, faces, Euler characteristic, volume, surface area, circumradius and inradius of a regular polyhedron of edge a.",
    [["V - E + F = 2,    V", 0], ["ico", 2], [" = 5/12(3+√5) a", 0], ["3", 1]], ["edge > 0"],
    "Find the volume and surface area of a regular icosahedron with edge 2.",
    json.loads('["g",[["i","V"],["o","−"],["i","E"],["o","+"],["i","F"],["o","="],["n","2"],["p",","],["s",1.0],["_",["i","V"],["g",[["r","ico"]]]],["o","="],["f",["g",[["n","5"]]],["g",[["n","12"]]]],["r","("],["n","3"],["o","+"],["q",["g",[["n","5"]]]],["r",")"],["s",0.17],["^",["i","a"],["g",[["n","3"]]]]]]'),
    json.loads('[["g",[["i","edge"],["o",">"],["n","0"]]]]'),
    [("solid", "cube"), ("edge", "2")],
    "For the selected solid with edge {in:edge}, there are {out:vertices} vertices, {out:edges} edges, and {out:faces} faces, yielding an Euler characteristic of {out:euler_characteristic}.",
    "This calculation determines the fundamental geometric properties of a specified Platonic solid based on its edge length. Using the provided edge size {in:edge}, it computes the exact counts for vertices {out:vertices}, edges {out:edges}, and faces {out:faces}. These integer counts satisfy the topological constraint where the Euler characteristic is always {out:euler_characteristic}. Additionally, the method derives continuous metrics including the volume {out:volume}, surface area {out:surface_area}, circumradius {out:circumradius}, and inradius {out:inradius}, providing a complete description of the polyhedron's spatial extent.")

MINE = [c[0] for c in CAPS]

# ---- writing the assets -----------------------------------------------------------------------

def write_pack(path="assets/question_pack.json"):
    text = open(path).read()
    my_forms = [f for c in CAPS for f in c[2]]
    my_qs = {f["q"] for f in my_forms}
    s, e = member_span(text, "procedures")
    procs = [x for x in json.loads(text[s:e]) if x.get("key") not in MINE] + [c[1] for c in CAPS]
    text = text[:s] + render_list(sorted(procs, key=lambda x: x["key"])) + text[e:]
    # The forms go where the first of their earlier copies stood (at the end the first time).
    s, e = member_span(text, "forms")
    forms, placed = [], False
    for f in json.loads(text[s:e]):
        if f.get("key") in MINE or f.get("q") in my_qs:
            if not placed: forms += my_forms
            placed = True
        else:
            forms.append(f)
    if not placed: forms += my_forms
    text = text[:s] + render_list(forms) + text[e:]
    open(path, "w").write(text)

def render_cap(key, doc):
    return '    %s: {\n' % dumps(key) + ",\n".join('      %s: %s' % (dumps(f), dumps(v)) for f, v in doc.items()) + "\n    }"

def write_document(path="assets/model_document.json"):
    text = open(path).read()
    text = splice_members(text, "caps", {c[0]: render_cap(c[0], c[3]) for c in CAPS})
    text = splice_members(text, "explain", {c[0]: "    %s: %s" % (dumps(c[0]), dumps(c[4])) for c in CAPS})
    open(path, "w").write(text)

write_pack()
write_document()
pack = json.load(open("assets/question_pack.json"))
doc = json.load(open("assets/model_document.json"))
print(len(pack["procedures"]), len(pack["forms"]), len(doc["caps"]), len(doc["explain"]))
