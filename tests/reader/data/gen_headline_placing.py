# The table of the headline check's placing test (tests/reader/headline_placing_test.cpp): every
# result of every capability with more than one that the asked-results table names, asked by
# each of its names and by one name the check cannot know, before the object, between the
# object's name and its values and after the values, with no mark or with ":", "=", "-", "->",
# "," or "?" beside the name. The letter family (a member of a family picked by a letter) goes
# through the same marks and the words people put before the letter. Last, the questions whose
# values are labelled by the names of the capability's inputs, which stay answered.
#
# Rows:
#   {"q", "capability", "named", "also", "family"}: `named` is the one result the check may let
#     lead, with `also` (the other coordinates of the same point); null when the question names
#     a result by a word the check cannot know, and the check refuses every result as headline.
#   {"q", "capability", "never", "family"}: none of the results `never` lists may lead (a result
#     set aside, a count not given, a count where the points are asked, another result where a
#     general word or the object's own name asks one).
#   {"q", "capability", "target", "value", "family": "labelled"}: answered SOLVED with `target`
#     leading, its value worked out here.
# Run from the checkout's root and commit the output:
#   PYENV_VERSION=3.12.1 python3 tests/reader/data/gen_headline_placing.py > tests/reader/data/headline_placing.jsonl
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_asked_results import CAPS  # noqa: E402  (the capabilities, their values and names)

rows = []

# A name of no result, in words the check has no table for.
UNKNOWN = "glorpitude"

# How a mark joins the name to what follows it, or to what comes before it.
MARKS = {"none": " ", "colon": ": ", "equals": " = ", "dash": " - ", "arrow": " -> ", "comma": ", ", "ask": "? "}


def same_point(a, b):
    if len(a) != len(b) or a == b:
        return False
    differ = [(x, y) for x, y in zip(a, b) if x != y]
    return len(differ) == 1 and differ[0][0] in "xyz" and differ[0][1] in "xyz"


def placed(obj, values, name, position, mark):
    join = MARKS[mark]
    if position == "before":
        return f"{name}{join}{obj} {values}".strip()
    if position == "between":
        return f"{obj} {name}{join}{values}".strip()
    if mark == "ask":
        return f"{obj} {values}, {name}?"
    return f"{obj} {values}{join.rstrip()} {name}".replace(" ,", ",").strip()


def name_rows(key, obj, values, named, names, outputs, family):
    also = [o for o in outputs if named is not None and same_point(o, named)]
    for name in names:
        for position in ("before", "between", "after"):
            for mark in MARKS:
                rows.append({"q": placed(obj, values, name, position, mark), "capability": key, "named": named,
                             "also": also, "family": f"{family}/{position}/{mark}"})


seen = set()
for c in CAPS:
    outputs = [t for t, v, n in c["outputs"]]
    values = " ".join(v for v in (c["t1"], c["t2"]) if v)
    for target, value, names in c["outputs"]:
        if value is None or (c["key"], target) in seen:
            continue
        seen.add((c["key"], target))
        name_rows(c["key"], c["obj"], values, target, names, outputs, "name")
    if c["key"] not in {r["capability"] for r in rows if r["named"] is None}:
        name_rows(c["key"], c["obj"], values, None, [UNKNOWN], outputs, "unknown")

# Names written side by side, the first saying what the second is of ("nearest point
# distance"), and the one point of a capability asked by "point" or "coordinates".
NEAREST = ["index", "distance", "nx", "ny"]
name_rows("nearest_neighbor", "point (3, 2)", "among (0, 0), (6, 6), (2, 4), (7, 1)", "distance",
          ["nearest point distance", "distance to the nearest point"], NEAREST, "name")
name_rows("nearest_neighbor", "point (3, 2)", "among (0, 0), (6, 6), (2, 4), (7, 1)", "index",
          ["nearest point index", "index of the nearest point"], NEAREST, "name")
name_rows("ellipse_curvature", "ellipse", "a 8 b 3 at t = 60 degrees", "x", ["coordinates", "point"],
          ["curvature", "radius_of_curvature", "x", "y"], "name")

# One member of a family, picked by its letter: whatever stands before the letter or after it,
# the letter names the member and labels no value.
SIDES = "sides 5, 6 and 8"
CEVIANS = ["median_a", "median_b", "median_c", "altitude_a", "altitude_b", "altitude_c", "bisector_a", "bisector_b",
           "bisector_c"]
for base, family in (("median", "median"), ("altitude", "altitude"), ("angle bisector", "bisector"), ("bisector", "bisector")):
    for letter in "abc":
        for how in ("from", "to", "to side", "through", "for", "of", "at", "opposite", "from vertex"):
            shown = letter.upper() if how in ("from", "through", "for", "at", "opposite", "from vertex") else letter
            name = f"{base} {how} {shown}"
            for position in ("before", "after"):
                for mark in MARKS:
                    # "median to a triangle with ...": with nothing after it, a lower-case "a"
                    # before the object's noun is its article, in English as here.
                    if shown == "a" and position == "before" and mark == "none":
                        continue
                    rows.append({"q": placed("triangle with", SIDES, name, position, mark), "capability": "triangle_cevians",
                                 "named": f"{family}_{letter}", "also": [], "family": f"letter/{position}/{mark}"})
POINTS = "P(1, 2) in triangle A(0, 0) B(6, 0) C(0, 6)"
for letter, named in (("A", "l1"), ("B", "l2"), ("C", "l3")):
    for name in (f"barycentric coordinate for {letter}", f"weight of {letter}", f"weight of vertex {letter}"):
        for position in ("before", "after"):
            for mark in MARKS:
                rows.append({"q": placed("", POINTS, name, position, mark), "capability": "barycentric_coordinates",
                             "named": named, "also": [], "family": f"letter/{position}/{mark}"})
TRIANGLE = "vertices A(0, 0), B(7, 0), C(2, 5)"
for letter in "ABC":
    for name in (f"angle at {letter}", f"angle {letter}", f"interior angle at vertex {letter}"):
        for position in ("before", "after"):
            for mark in MARKS:
                rows.append({"q": placed("triangle with", TRIANGLE, name, position, mark),
                             "capability": "triangle_coordinates", "named": f"angle_{letter}", "also": [],
                             "family": f"letter/{position}/{mark}"})

# Results the question does not ask, whatever else it asks: `never` lists them.
def never(q, key, outputs, family):
    rows.append({"q": q, "capability": key, "never": outputs, "family": family})


for c in CAPS:
    named = [(t, n[0]) for t, v, n in c["outputs"] if v is not None]
    values = " ".join(v for v in (c["t1"], c["t2"]) if v)
    # A result set aside is not asked: "I already know the X", "not the X but the Y", "X is 26".
    for (x, x_name), (y, y_name) in zip(named, named[1:]):
        never(f"{c['obj']} {values}: I already know the {x_name}, find the {y_name}", c["key"], [x], "setaside")
        never(f"not the {x_name} but the {y_name} of the {c['obj']} {values}", c["key"], [x], "setaside")
        never(f"the {c['obj']} {values} has {x_name} 26; what is its {y_name}?", c["key"], [x], "setaside")
    # A count the capability does not give, asked of its object: no result of it.
    if not any(t in ("count", "n_vertices", "segments", "diagonals", "reflex_vertices", "vertices", "triangles",
                     "interior_points", "boundary_points") for t, v, n in c["outputs"]):
        every = [t for t, v, n in c["outputs"]]
        for thing in ("interior points", "lattice points", "corners", "faces"):
            never(f"number of {thing} of the {c['obj']} {values}", c["key"], every, "count")
            never(f"how many {thing} has the {c['obj']} {values}?", c["key"], every, "count")

# A question that names no result is answered with the capability's first result (or, where
# the capability is named after one of its results, that one: "the convex hull of ...") and no
# other; where a word of it cannot be placed, with none.
PRIMARY = {}
PRIMARY_NAME = {}
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "assets", "question_pack.json"),
          encoding="utf-8") as pack:
    for p in json.load(pack)["procedures"]:
        PRIMARY[p["key"]] = (p["primary"], [o["symbol"] for o in p["outputs"]])
        # The last word of the name before "of", ":" or "(": "hull" of "Convex hull of points".
        head = p["name"].lower().split(" of ")[0].split(":")[0].split("(")[0].split()
        PRIMARY_NAME[p["key"]] = head[-1] if head else ""
for key in sorted({c["key"] for c in CAPS}):
    c = next(c for c in CAPS if c["key"] == key)
    primary, every = PRIMARY[key]
    if len(every) < 2:
        continue
    values = " ".join(v for v in (c["t1"], c["t2"]) if v)
    named_after = [o for o in every if o == PRIMARY_NAME[key]]
    for q in (f"{c['obj']} {values}", f"please compute: {c['obj']} {values}", f"what about the {c['obj']} {values}?"):
        never(q, key, [o for o in every if o != primary and o not in named_after], "unnamed")

# A count another capability gives, asked of a polygon that one reads: none of its results.
POLY = "(0, 0), (8, 0), (5, 6), (0, 4)"
for q in (f"find the number of interior points of the polygon with integer vertices {POLY}",
          f"boundary points of the polygon with vertices {POLY}", f"number of lattice points inside the polygon {POLY}"):
    never(q, "polygon_interior_angles", ["angles", "angle_sum", "reflex_vertices"], "count")
    never(q, "polygon_area", ["area", "perimeter", "orientation"], "count")
# The plural of a point result's noun asks for the points, never their count.
for q in ("the intersections of the circle x^2 + y^2 = 25 and the line y = x - 1",
          "find the intersections of the circle x^2 + y^2 = 16 and the line y = x + 1",
          "line y = x - 1, circle x^2 + y^2 = 25: intersections?"):
    never(q, "circle_line_intersection", ["count"], "plural")
for q in ("the intersections of two circles: centre (0, 0) radius 5 and centre (8, 0) radius 5",
          "circles centred (0, 0) and (4, 2), radii 3 and 4: the intersections"):
    never(q, "circle_circle_intersection", ["count"], "plural")
for q in ("the tangent points from (5, 0) to the circle centre (0, 0) radius 3",
          "circle centre (0, 0) radius 3, point (5, 0): tangency points"):
    never(q, "tangent_from_point", ["length"], "plural")
# A general word that names one result here: the point of an ellipse at t.
for q in ("ellipse point: a 6 b 2 at t = 45 degrees", "point of the ellipse a = 8, b = 3 at t = 60 degrees",
          "ellipse a 8 b 3, t = 60 degrees: the point"):
    never(q, "ellipse_curvature", ["curvature", "radius_of_curvature"], "general")
# The object's own name holding another result's word: the minimum-area rectangle's side.
for q in ("(1, 0), (5, 2), (4, 6), (0, 4) minimum area rectangle, short side?",
          "minimum area bounding rectangle, short side, points (0, 0), (5, 1), (4, 5), (-1, 4)",
          "minimum-area rectangle around (0, 0), (6, 0), (6, 2): the longer side"):
    never(q, "min_area_rectangle", ["area"], "objname")
# Names the check has no table for, in a question that names no other result: "edge length" of
# a rhombus, the "length of the boundary" of an ellipse, a "Gauss" curvature.
for q, key in (("rhombus (diagonals 10 and 24) edge length", "rhombus_measures"),
               ("a=7 b=4 ellipse, length of the boundary?", "ellipse_perimeter"),
               ("surface z = 2x^2 + y^2, Gauss curvature, at x = 1, y = 2", "surface_curvature"),
               ("triangle (sides 6, 6, 9) side classification", "triangle_classify"),
               ("hexagon; (0,0), (4,0), (5,3), (2,5), (-1,3), (1,1); total of the interior angles?",
                "polygon_interior_angles")):
    wrong = {"rhombus_measures": ["area", "perimeter"], "ellipse_perimeter": ["area"],
             "surface_curvature": ["mean"], "triangle_classify": ["by_angles"],
             "polygon_interior_angles": ["angles", "reflex_vertices"]}[key]
    never(q, key, wrong, "synonym")

# Values labelled by the names of the capability's inputs, with marks between name and value:
# answered, and with the asked result leading.
pi = math.pi
LABELLED = [
    ("circle with radius 4: area?", "circle_measures", "area", pi * 16),
    ("circle radius = 4, circumference", "circle_measures", "circumference", 8 * pi),
    ("cone r: 3, h: 4 volume", "cone_measures", "volume", pi * 9 * 4 / 3),
    ("cone radius: 3, height: 4 - slant height", "cone_measures", "slant_height", 5.0),
    ("cylinder radius = 2, height = 5: volume", "cylinder_measures", "volume", pi * 4 * 5),
    ("sphere radius: 6 -> surface area", "sphere_measures", "surface_area", 4 * pi * 36),
    ("rectangle length = 12, width = 5: diagonal", "rectangle_measures", "diagonal", 13.0),
    ("cuboid length = 2, width = 3, height = 6: space diagonal", "cuboid_measures", "space_diagonal", 7.0),
    ("rhombus d1 = 6, d2 = 8: side", "rhombus_measures", "side", 5.0),
    ("trapezoid a: 6, b: 10, height: 4 => area", "trapezoid_measures", "area", 32.0),
    ("regular polygon n = 6, side = 2: perimeter", "regular_polygon_measures", "perimeter", 12.0),
    ("ellipse a = 5, b = 3: area", "ellipse_perimeter", "area", pi * 15),
    ("torus R = 6, r = 2 -> volume", "torus_measures", "volume", 2 * pi * pi * 6 * 4),
    ("spherical cap radius = 5, height = 2: base radius", "spherical_cap", "base_radius", 4.0),
]
for q, key, target, value in LABELLED:
    rows.append({"q": q, "capability": key, "target": target, "value": value, "family": "labelled"})

if __name__ == "__main__":
    for r_ in rows:
        print(json.dumps(r_, ensure_ascii=False))
