# The built-in records of the computational geometry capabilities: the question-pack
# procedures and documented forms (assets/question_pack.json) and the model-document
# capability entries with their explanations (assets/model_document.json). Run from the
# repository root:
#   python3 tests/geometry/data/gen_computational_pack_records.py
# It replaces earlier copies of the same keys and leaves every other byte of both files as it
# is, so after a merge conflict in an asset take main's file and run it again. Every check
# variant it writes is first answered by the reference (gen_computational_cases.py), which
# must solve it.
import json, os, re, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_computational_cases as ref
from gen_common import member_span, render_list
from pack_records import inp, out, proc

TOPIC_KEYS = ["convex_polygon_intersection", "closest_pair", "convex_hull", "delaunay_voronoi_counts",
              "point_segment_distance", "farthest_pair", "hausdorff_distance", "segment_intersection",
              "min_area_rectangle", "nearest_neighbor", "point_in_polygon", "min_enclosing_circle"]

# ---- records ----

def fmt(v):
    return str(int(v)) if v == int(v) else ("%g" % v)

def pts(p):
    return ", ".join("(%s, %s)" % (fmt(p[i]), fmt(p[i + 1])) for i in range(0, len(p), 2))

def up(v):
    return v + 1

def away(v):
    """One unit away from zero: up for 0 and above, down below."""
    return v + 1 if v >= 0 else v - 1

class Form:
    """A documented question: its text made from named number lists by `text`, its inputs,
    and one check variant per entry of `order` ((input, position) moved by `move`)."""

    def __init__(self, key, text, values, order, move=up, special=None):
        self.key, self.text, self.values, self.order, self.move = key, text, values, order, move
        self.special = special or {}

    def inputs(self, vals):
        return {k: ([float(x) for x in v] if isinstance(v, list) else float(v)) for k, v in vals.items()}

    def record(self):
        checks = []
        for name, pos in self.order:
            vals = {k: (list(v) if isinstance(v, list) else v) for k, v in self.values.items()}
            if isinstance(vals[name], list):
                old = vals[name][pos]
                vals[name][pos] = self.special.get((name, pos), self.move(old))
            else:
                vals[name] = self.special.get((name, pos), self.move(vals[name]))
            checks.append({"inputs": dict(sorted(self.inputs(vals).items())), "q": self.text(vals)})
        return {"checks": checks, "inputs": dict(sorted(self.inputs(self.values).items())), "key": self.key,
                "outcome": "SOLVED", "q": self.text(self.values)}

def refused(q):
    return {"outcome": "INVALID_INPUT", "q": q}

def every(name, n):
    return [(name, k) for k in range(n)]

# ---- token trees ----

def g(*nodes): return ["g", list(nodes)]
def i(t): return ["i", t]
def o(t): return ["o", t]
def n(t): return ["n", t]
def r(t): return ["r", t]
def p(t): return ["p", t]
def sub(b, s): return ["_", b, s]
def sup(b, s): return ["^", b, s]
def big(op, lo=None, hi=None): return ["L", op, lo, hi]
def sp(x): return ["s", x]
MINUS = o("−")
BAR = r("‖")

def norm_diff(a, b):
    return [BAR, a, MINUS, b, BAR]

# ---- the twelve capabilities ----

PROCS, FORMS, CAPS, EXPLAIN = [], [], {}, {}
POINTS_MEANING = "the points: x1 y1, x2 y2, ..."

def cap(key, name, purpose, eq, conditions, outputs, question, math, example, short, standard):
    CAPS[key] = {"name": name, "kind": "procedure", "purpose": purpose, "eq": eq, "conditions": conditions,
                 "outputs": [{"symbol": s, "meaning": m, "unit": ""} for s, m in outputs],
                 "question": question, "math": math,
                 "example": {k: [v, ""] for k, v in example.items()}}
    EXPLAIN[key] = {"short": short, "standard": standard}

# convex_hull
T1 = lambda v: "Find the convex hull of the points %s." % pts(v["points"])
T2 = lambda v: "What is the area of the convex hull of %s?" % pts(v["points"])
f1 = Form("convex_hull", T1, {"points": [0, 0, 2, 1, 4, 0, 3, 3, 1, 2, 2, 4]}, every("points", 12))
f2 = Form("convex_hull", T2, {"points": [0, 0, 1, 1, 2, 0, 2, 2, 0, 2]}, every("points", 10))
q3 = "Find the convex hull of the points (0, 0), (1, 1), (2, 2)."
assumptions = ["at least 3 points, not all collinear, at most 5000", "points on a hull edge between two vertices are not vertices",
               "repeated points count once"]
outs = [("hull", "hull vertices [x, y], counterclockwise from the smallest x (then smallest y)"),
        ("n_vertices", "number of hull vertices"), ("area", "area of the hull"), ("perimeter", "perimeter of the hull")]
PROCS.append(proc("convex_hull", "Convex hull of points in the plane", "computational geometry / convex hulls",
                  [inp("points", POINTS_MEANING, "vector", 6)],
                  [out("hull", outs[0][1], "text"), out("n_vertices", outs[1][1]), out("area", outs[2][1]),
                   out("perimeter", outs[3][1])], "area",
                  "Andrew's monotone chain with exact (rational) orientation tests; shoelace area", assumptions,
                  [f1.text(f1.values), f2.text(f2.values), q3], [f1.text(f1.values), f2.text(f2.values)],
                  "solve('convex_hull', points='0 0, 2 1, 4 0, 3 3, 1 2, 2 4')"))
FORMS += [f1, f2, refused(q3)]
cap("convex_hull", "Convex hull of points in the plane",
    "The convex hull of a set of points: its vertices (counterclockwise), their number, its area and perimeter.",
    [["conv(S) = {∑ λ", 0], ["i", 2], [" p", 0], ["i", 2], [" : λ", 0], ["i", 2], [" ≥ 0, ∑λ", 0], ["i", 2], [" = 1}", 0]],
    assumptions, outs, f1.text(f1.values),
    g(r("conv"), r("("), i("S"), r(")"), o("="), r("{"), big("∑"), sub(i("λ"), g(i("i"))), sub(i("p"), g(i("i"))),
      p(":"), sub(i("λ"), g(i("i"))), o("≥"), n("0"), p(","), big("∑"), sub(i("λ"), g(i("i"))), o("="), n("1"), r("}")),
    {"points": "0 0, 2 1, 4 0, 3 3, 1 2, 2 4"},
    "The convex hull of the input points has {out:n_vertices} vertices, an area of {out:area}, and a perimeter of {out:perimeter}.",
    "This calculation determines the smallest convex polygon that contains all provided points. The result identifies {out:n_vertices} specific vertices arranged in counterclockwise order, starting from the point with the smallest x-coordinate. The enclosed region has an area of {out:area} and a boundary length of {out:perimeter}. This process assumes the input set contains at least three non-collinear points to form a valid two-dimensional shape.")

# farthest_pair
T1 = lambda v: "Find the farthest pair distance among the points %s." % pts(v["points"])
T2 = lambda v: "What is the largest distance between any two of the points %s?" % pts(v["points"])
f1 = Form("farthest_pair", T1, {"points": [0, 0, 3, 4, 1, 1, 2, 2]}, every("points", 8))
f2 = Form("farthest_pair", T2, {"points": [0, 0, 6, 8, 3, 3]}, every("points", 6))
PROCS.append(proc("farthest_pair", "Farthest pair of points (diameter of a point set)", "computational geometry / proximity",
                  [inp("points", POINTS_MEANING, "vector", 4)], [out("distance", "largest pairwise distance")], "distance",
                  "the farthest pair are vertices of the convex hull: hull first (monotone chain), then all hull-vertex pairs",
                  ["at least 2 points, at most 5000"], [f1.text(f1.values), f2.text(f2.values)], [f1.text(f1.values)],
                  "solve('farthest_pair', points='0 0, 3 4, 1 1, 2 2')"))
FORMS += [f1, f2]
pi = lambda: sub(i("p"), g(i("i")))
pj = lambda: sub(i("p"), g(i("j")))
cap("farthest_pair", "Farthest pair of points (diameter of a point set)",
    "The largest distance between any two of a set of points in the plane.",
    [["D = max", 0], ["i<j", 2], [" ‖p", 0], ["i", 2], [" - p", 0], ["j", 2], ["‖", 0]],
    ["at least 2 points, at most 5000"], [("distance", "largest pairwise distance")], f1.text(f1.values),
    g(i("D"), o("="), big("max", g(i("i"), o("<"), i("j"))), *norm_diff(pi(), pj())),
    {"points": "0 0, 3 4, 1 1, 2 2"},
    "The diameter of the point set is {out:distance}.",
    "This calculation determines the largest distance between any two points in the provided set, known as the diameter. The method first identifies the convex hull of the points and then computes the distances between all pairs of vertices on this hull to find the maximum value. The resulting diameter is {out:distance}, representing the greatest separation found among the input coordinates.")

# closest_pair
T1 = lambda v: "Find the closest pair distance among the points %s." % pts(v["points"])
T2 = lambda v: "What is the smallest distance between any two of the points %s?" % pts(v["points"])
f1 = Form("closest_pair", T1, {"points": [0, 0, 5, 5, 1, 1, 9, 2, 6, 6.5]}, every("points", 10),
          special={("points", 9): 9.01})
f2 = Form("closest_pair", T2, {"points": [0, 0, 3, 4, 10, 0]}, every("points", 6))
assumptions = ["at least 2 points, at most 2000", "a repeated point gives distance 0"]
PROCS.append(proc("closest_pair", "Closest pair of points", "computational geometry / proximity",
                  [inp("points", POINTS_MEANING, "vector", 4)], [out("distance", "smallest pairwise distance")], "distance",
                  "sort by x and sweep, stopping each scan once the x-gap exceeds the best distance", assumptions,
                  [f1.text(f1.values), f2.text(f2.values)], [f1.text(f1.values)],
                  "solve('closest_pair', points='0 0, 5 5, 1 1, 9 2, 6 6.5')"))
FORMS += [f1, f2]
cap("closest_pair", "Closest pair of points", "The smallest distance between any two of a set of points in the plane.",
    [["δ = min", 0], ["i<j", 2], [" ‖p", 0], ["i", 2], [" - p", 0], ["j", 2], ["‖", 0]],
    assumptions, [("distance", "smallest pairwise distance")], f1.text(f1.values),
    g(i("δ"), o("="), big("min", g(i("i"), o("<"), i("j"))), *norm_diff(pi(), pj())),
    {"points": "0 0, 5 5, 1 1, 9 2, 6 6.5"},
    "The closest pair of points has a distance of {out:distance}.",
    "This calculation determines the smallest Euclidean distance between any two points in the provided set. By sorting the points and sweeping through them, the algorithm identifies the minimum separation, which is reported as {out:distance}. This value represents the tightest proximity found among all possible pairs.")

# nearest_neighbor
T1 = lambda v: "Which of the points %s is nearest to the point (%s, %s)?" % (pts(v["points"]), fmt(v["px"]), fmt(v["py"]))
f1 = Form("nearest_neighbor", T1, {"px": 3, "py": 3, "points": [0, 0, 5, 5, 2, 3]},
          every("points", 6) + [("px", 0), ("py", 0)])
outs = [("index", "position of the nearest point in the list (1 = first)"), ("distance", "its distance"),
        ("nx", "its x"), ("ny", "its y")]
PROCS.append(proc("nearest_neighbor", "Nearest neighbour of a query point", "computational geometry / proximity",
                  [inp("px", "x of the query point"), inp("py", "y of the query point"),
                   inp("points", "the candidate points: x1 y1, x2 y2, ...", "vector", 2)],
                  [out(s, m) for s, m in outs], "distance", "exhaustive search on squared distances",
                  ["ties go to the earliest point in the list"], [f1.text(f1.values)], [f1.text(f1.values)],
                  "solve('nearest_neighbor', px=3, py=3, points='0 0, 5 5, 2 3')"))
FORMS += [f1]
cap("nearest_neighbor", "Nearest neighbour of a query point", "Which of a list of points is nearest to a query point, and how far it is.",
    [["k", 0], ["*", 1], [" = argmin", 0], ["k", 2], [" ‖p", 0], ["k", 2], [" - q‖", 0]],
    ["ties go to the earliest point in the list"], outs, f1.text(f1.values),
    g(sup(i("k"), g(r("∗"))), o("="), r("arg"), big("min", g(i("k"))), *norm_diff(sub(i("p"), g(i("k"))), i("q"))),
    {"px": "3", "py": "3", "points": "0 0, 5 5, 2 3"},
    "The nearest point to the query at {in:px}, {in:py} is found at list position {out:index}, located at {out:nx}, {out:ny} with a distance of {out:distance}.",
    "This calculation determines which candidate point from the provided list is closest to the specific query location defined by coordinates {in:px} and {in:py}. By evaluating the Euclidean distance between the query point and every candidate, the algorithm identifies the minimum distance. The result indicates that the point at index {out:index} in the original list is the nearest neighbor, situated at coordinates {out:nx} and {out:ny}. The computed distance between the query and this nearest point is {out:distance}. If multiple points were equidistant, the one appearing earliest in the input list would be selected.")

# point_in_polygon
T1 = lambda v: "Is the point (%s, %s) inside the polygon with vertices %s?" % (fmt(v["px"]), fmt(v["py"]), pts(v["points"]))
T2 = lambda v: "Does the triangle with vertices %s contain the point (%s, %s)?" % (pts(v["points"]), fmt(v["px"]), fmt(v["py"]))
f1 = Form("point_in_polygon", T1, {"px": 2, "py": 3, "points": [0, 0, 5, 0, 5, 5, 0, 5]},
          [("px", 0), ("py", 0)] + every("points", 8))
f2 = Form("point_in_polygon", T2, {"px": 3, "py": 3, "points": [0, 0, 4, 0, 0, 4]},
          every("points", 6) + [("px", 0), ("py", 0)])
f3 = Form("point_in_polygon", T1, {"px": 2, "py": 2, "points": [0, 0, 4, 0, 4, 4, 2, 1.5, 0, 4]},
          [("px", 0), ("py", 0)] + every("points", 10), special={("points", 7): 2.16})
q4 = "Is the point (2, 2) inside the polygon with vertices (0, 0), (4, 4), (4, 0), (0, 4)?"
assumptions = ["simple polygon with at least 3 vertices", "decided exactly on the written coordinates"]
PROCS.append(proc("point_in_polygon", "Point in polygon test", "computational geometry / point location",
                  [inp("px", "x of the point"), inp("py", "y of the point"),
                   inp("points", "polygon vertices in order: x1 y1, x2 y2, ...", "vector", 6)],
                  [out("location", "inside / outside / boundary", "text")], "location",
                  "exact boundary test, then the even-odd ray-crossing rule with exact rational arithmetic", assumptions,
                  [f1.text(f1.values), f2.text(f2.values), f3.text(f3.values), q4], [f1.text(f1.values), f2.text(f2.values)],
                  "solve('point_in_polygon', px=2, py=3, points='0 0, 5 0, 5 5, 0 5')"))
FORMS += [f1, f2, f3, refused(q4)]
cap("point_in_polygon", "Point in polygon test", "Whether a point lies inside, outside or on the boundary of a simple polygon.",
    [["inside ⇔ #{edges crossed by the ray y = p", 0], ["y", 2], [", x > p", 0], ["x", 2], ["} is odd", 0]],
    assumptions, [("location", "inside / outside / boundary")], f1.text(f1.values),
    g(r("inside"), o("⇔"), r("#"), r("{"), ["t", "edges crossed by the ray "], i("y"), o("="), sub(i("p"), g(i("y"))),
      p(","), i("x"), o(">"), sub(i("p"), g(i("x"))), r("}"), ["t", " is odd"]),
    {"px": "2", "py": "3", "points": "0 0, 5 0, 5 5, 0 5"},
    "The point at {in:px} and {in:py} is determined to be {out:location}.",
    "This calculation determines the spatial relationship between a specific point and a simple polygon. Using exact rational arithmetic, it first checks if the point lies on any edge of the polygon defined by {in:points}. If not on the boundary, it applies the even-odd ray-crossing rule by casting a horizontal ray from the point's x-coordinate {in:px} and y-coordinate {in:py} towards positive infinity. The final result, {out:location}, indicates whether the number of intersected edges is odd (inside) or even (outside), ensuring precision without floating-point errors.")

# point_segment_distance
NAMES = ["px", "py", "x1", "y1", "x2", "y2"]
T1 = lambda v: "Find the distance from the point (%s, %s) to the segment from (%s, %s) to (%s, %s)." % tuple(fmt(v[k]) for k in NAMES)
T2 = lambda v: "What is the distance from the point (%s, %s) to the segment joining (%s, %s) and (%s, %s)?" % tuple(fmt(v[k]) for k in NAMES)
f1 = Form("point_segment_distance", T1, dict(zip(NAMES, [3, 4, 0, 0, 6, 0])), [(k, 0) for k in NAMES])
f2 = Form("point_segment_distance", T2, dict(zip(NAMES, [8, 2, 0, 0, 4, 0])), [(k, 0) for k in NAMES])
f3 = Form("point_segment_distance", T2, dict(zip(NAMES, [8, 3, 0, 0, 4, 0])), [(k, 0) for k in NAMES])
outs = [("distance", "shortest distance"), ("qx", "x of the closest point"), ("qy", "y of the closest point")]
PROCS.append(proc("point_segment_distance", "Distance from a point to a segment", "computational geometry / proximity",
                  [inp("px", "x of the point"), inp("py", "y of the point"), inp("x1", "x of A"), inp("y1", "y of A"),
                   inp("x2", "x of B"), inp("y2", "y of B")],
                  [out(s, m) for s, m in outs], "distance", "project P onto AB, clamp the parameter to [0, 1]", ["A != B"],
                  [f1.text(f1.values), f3.text(f3.values)], [f1.text(f1.values), f2.text(f2.values)],
                  "solve('point_segment_distance', px=3, py=4, x1=0, y1=0, x2=6, y2=0)"))
FORMS += [f1, f2, f3]
AB = lambda: g(i("B"), MINUS, i("A"))
cap("point_segment_distance", "Distance from a point to a segment",
    "The shortest distance from a point to the segment AB and the closest point of the segment.",
    [["t", 0], ["*", 1], [" = clamp(((P-A)·(B-A))/(‖B-A‖", 0], ["2", 1], ["), 0, 1),    d = ‖P - (A + t", 0], ["*", 1], ["(B-A))‖", 0]],
    ["A != B"], outs, f1.text(f1.values),
    g(sup(i("t"), g(r("∗"))), o("="), r("clamp"), r("("),
      ["f", g(r("("), i("P"), MINUS, i("A"), r(")"), o("·"), r("("), i("B"), MINUS, i("A"), r(")")),
       g(sup(g(BAR, i("B"), MINUS, i("A"), BAR), g(n("2"))))],
      p(","), n("0"), p(","), n("1"), r(")"), p(","), sp(1.0),
      i("d"), o("="), BAR, i("P"), MINUS, r("("), i("A"), o("+"), sup(i("t"), g(r("∗"))), r("("), i("B"), MINUS, i("A"), r(")"),
      r(")"), BAR),
    {"px": "3", "py": "4", "x1": "0", "y1": "0", "x2": "6", "y2": "0"},
    "The shortest distance from the point to the segment is {out:distance}, with the closest point located at ({out:qx}, {out:qy}).",
    "This calculation determines the minimum Euclidean distance between a specific point and a finite line segment defined by two distinct endpoints. By projecting the point onto the infinite line containing the segment, the algorithm identifies the parameter that minimizes the squared distance, then clamps this value to ensure the resulting point lies within the segment bounds. The final output provides both the scalar distance {out:distance} and the coordinates of the nearest point on the segment, ({out:qx}, {out:qy}), which represents either an interior projection or one of the endpoints depending on the geometry.")

# segment_intersection
def T1(v):
    q = v["points"]
    return "Do the segments from (%s, %s) to (%s, %s) and from (%s, %s) to (%s, %s) intersect?" % tuple(fmt(x) for x in q)
f1 = Form("segment_intersection", T1, {"points": [0, 0, 4, 4, 0, 4, 4, 0]}, every("points", 8), move=away)
f2 = Form("segment_intersection", T1, {"points": [0, 0, 1, 1, 2, 0, 3, -1]}, every("points", 8), move=away)
q3 = "Do the segments from (0, 0) to (0, 0) and from (2, 0) to (3, -1) intersect?"
assumptions = ["each segment has distinct endpoints", "decided exactly on the written coordinates (touching counts as meeting)"]
outs = [("status", "point / overlap / none"), ("x", "x of the common point (point only)"), ("y", "y of the common point (point only)")]
PROCS.append(proc("segment_intersection", "Intersection of two line segments", "computational geometry / intersections",
                  [inp("points", "the endpoints A, B, C, D: xA yA, xB yB, xC yC, xD yD", "vector", 8, 8)],
                  [out("status", outs[0][1], "text"), out("x", outs[1][1]), out("y", outs[2][1])], "status",
                  "exact orientation tests, then the intersection parameter in rational arithmetic; collinear overlaps by interval",
                  assumptions, [f1.text(f1.values), f2.text(f2.values), q3], [f1.text(f1.values)],
                  "solve('segment_intersection', points='0 0, 4 4, 0 4, 4 0')"))
FORMS += [f1, f2, refused(q3)]
cap("segment_intersection", "Intersection of two line segments",
    "Whether segments AB and CD meet, and where: at one point, along an overlap, or not at all.",
    [["A + t(B-A) = C + u(D-C),    0 ≤ t, u ≤ 1", 0]], assumptions, outs, f1.text(f1.values),
    g(i("A"), o("+"), i("t"), r("("), i("B"), MINUS, i("A"), r(")"), o("="), i("C"), o("+"), i("u"), r("("), i("D"), MINUS,
      i("C"), r(")"), p(","), sp(1.0), n("0"), o("≤"), i("t"), p(","), i("u"), o("≤"), n("1")),
    {"points": "0 0, 4 4, 0 4, 4 0"},
    "The segments intersect at a single point located at {out:x} and {out:y}.",
    "This calculation determines the geometric relationship between two line segments defined by their endpoints. By applying exact orientation tests to the coordinates of points A, B, C, and D, the algorithm checks if the segments cross or touch. The result indicates that the segments share a common point, with the intersection occurring specifically at x-coordinate {out:x} and y-coordinate {out:y}. This precise location is derived from solving the parametric equations of both lines under rational arithmetic, ensuring that boundary cases where segments merely touch are correctly identified as intersections.")

# convex_polygon_intersection
T1 = lambda v: "Find the area of intersection of the polygon with vertices %s and the polygon with vertices %s." % (pts(v["p"]), pts(v["q"]))
f1 = Form("convex_polygon_intersection", T1, {"p": [0, 0, 2, 0, 2, 2, 0, 2], "q": [1, 1, 3, 1, 3, 3, 1, 3]},
          every("p", 8) + every("q", 4))
q2 = "Find the overlap of the polygon with vertices (0, 0), (4, 0), (4, 4), (2, 1), (0, 4) and the polygon with vertices (1, 1), (3, 1), (3, 3)."
PROCS.append(proc("convex_polygon_intersection", "Area of the intersection of two convex polygons",
                  "computational geometry / polygon clipping",
                  [inp("p", "first convex polygon's vertices in order", "vector", 6),
                   inp("q", "second convex polygon's vertices in order", "vector", 6)],
                  [out("area", "area of the intersection (0 if they do not overlap)")], "area",
                  "Sutherland-Hodgman clipping of one polygon by the other's edges, then the shoelace area",
                  ["both polygons simple and convex"], [f1.text(f1.values), q2], [f1.text(f1.values)],
                  "solve('convex_polygon_intersection', p='0 0, 2 0, 2 2, 0 2', q='1 1, 3 1, 3 3, 1 3')"))
FORMS += [f1, refused(q2)]
cap("convex_polygon_intersection", "Area of the intersection of two convex polygons",
    "The area common to two convex polygons given by their vertices.", [["A(P ∩ Q)", 0]],
    ["both polygons simple and convex"], [("area", "area of the intersection (0 if they do not overlap)")], f1.text(f1.values),
    g(i("A"), r("("), i("P"), o("∩"), i("Q"), r(")")),
    {"p": "0 0, 2 0, 2 2, 0 2", "q": "1 1, 3 1, 3 3, 1 3"},
    "The area of the intersection between the two polygons is {out:area}.",
    "This calculation determines the common region shared by two convex polygons, defined by their ordered vertices. By clipping one polygon against the edges of the other and applying the shoelace formula to the resulting shape, we find the precise overlap area. The result, {out:area}, represents the total size of this intersection in square units, indicating how much space the two shapes occupy simultaneously.")

# hausdorff_distance
T1 = lambda v: "Find the Hausdorff distance between the set %s and the set %s." % (pts(v["a"]), pts(v["b"]))
f1 = Form("hausdorff_distance", T1, {"a": [0, 0, 1, 0], "b": [0, 0, 3, 4]}, every("a", 4) + every("b", 4))
outs = [("distance", "max of the two directed distances"), ("from_a", "max over A of the distance to the nearest point of B"),
        ("from_b", "max over B of the distance to the nearest point of A")]
PROCS.append(proc("hausdorff_distance", "Hausdorff distance between two point sets", "computational geometry / shape comparison",
                  [inp("a", "first set: x1 y1, x2 y2, ...", "vector", 2), inp("b", "second set", "vector", 2)],
                  [out(s, m) for s, m in outs], "distance", "directed distances by exhaustive nearest-point search",
                  ["1 to 1000 points per set"], [f1.text(f1.values)], [f1.text(f1.values)],
                  "solve('hausdorff_distance', a='0 0, 1 0', b='0 0, 3 4')"))
FORMS += [f1]
def supinf(a, b):
    return [big("sup", g(i(a))), big("inf", g(i(b))), *norm_diff(i("a"), i("b"))]
cap("hausdorff_distance", "Hausdorff distance between two point sets",
    "The Hausdorff distance between two finite point sets and both directed distances.",
    [["d", 0], ["H", 2], ["(A,B) = max{sup", 0], ["a", 2], ["inf", 0], ["b", 2], ["‖a-b‖, sup", 0], ["b", 2], ["inf", 0], ["a", 2], ["‖a-b‖}", 0]],
    ["1 to 1000 points per set"], outs, f1.text(f1.values),
    g(sub(i("d"), g(i("H"))), r("("), i("A"), p(","), i("B"), r(")"), o("="), big("max"), r("{"), *supinf("a", "b"), p(","),
      sp(0.25), *supinf("b", "a"), r("}")),
    {"a": "0 0, 1 0", "b": "0 0, 3 4"},
    "The Hausdorff distance is {out:distance}, derived from the directed distances of {out:from_a} and {out:from_b}.",
    "This calculation determines the Hausdorff distance between two point sets by evaluating the maximum nearest-neighbor distance in both directions. The result, {out:distance}, represents the greatest separation found when moving from any point in the first set to its closest counterpart in the second set, or vice versa. The individual directional components are reported as {out:from_a} for points originating in the first set and {out:from_b} for those originating in the second set, ensuring that the final metric captures the worst-case deviation between the two groups.")

# min_area_rectangle
T1 = lambda v: "Find the minimum area bounding rectangle of the points %s." % pts(v["points"])
f1 = Form("min_area_rectangle", T1, {"points": [0, 0, 2, 2, 4, 0, 2, -2]}, every("points", 8), move=away)
q2 = "Find the minimum area bounding rectangle of the points (0, 0), (1, 1), (2, 2)."
assumptions = ["at least 3 points, not all collinear", "when two orientations tie in area, the sides of the first found are reported"]
outs = [("area", "minimum area"), ("width", "shorter side of that rectangle"), ("length", "longer side")]
PROCS.append(proc("min_area_rectangle", "Minimum-area enclosing rectangle", "computational geometry / enclosing shapes",
                  [inp("points", POINTS_MEANING, "vector", 6)], [out(s, m) for s, m in outs], "area",
                  "convex hull, then one side of the optimal rectangle lies along a hull edge: try every edge (rotating calipers)",
                  assumptions, [f1.text(f1.values), q2], [f1.text(f1.values)],
                  "solve('min_area_rectangle', points='0 0, 2 2, 4 0, 2 -2')"))
FORMS += [f1, refused(q2)]
cap("min_area_rectangle", "Minimum-area enclosing rectangle",
    "The area (and sides) of the smallest-area rectangle, in any orientation, enclosing the points.",
    [["A", 0], ["*", 1], [" = min", 0], ["e ∈ hull edges", 2], [" w", 0], ["e", 2], [" h", 0], ["e", 2]],
    assumptions, outs, f1.text(f1.values),
    g(sup(i("A"), g(r("∗"))), o("="), big("min", g(i("e"), o("∈"), r("hull edges"))), sub(i("w"), g(i("e"))), sp(0.17),
      sub(i("h"), g(i("e")))),
    {"points": "0 0, 2 2, 4 0, 2 -2"},
    "The minimum area enclosing rectangle has an area of {out:area} with sides {out:width} and {out:length}.",
    "This calculation determines the smallest possible rectangle that contains all provided points, regardless of rotation. By examining every edge of the convex hull, the algorithm identifies the orientation where the product of the width and height is minimized. The result reports this minimal area as {out:area}, alongside the specific dimensions of the shorter side {out:width} and the longer side {out:length}. This approach ensures a tight fit for spatial analysis or object bounding.")

# min_enclosing_circle
T1 = lambda v: "Find the smallest enclosing circle of the points %s." % pts(v["points"])
def T3(v):
    q = v["points"]
    return "What is the smallest circle containing the points (%s, %s), (%s, %s) and (%s, %s)?" % tuple(fmt(x) for x in q)
f1 = Form("min_enclosing_circle", T1, {"points": [0, 0, 4, 0, 2, 1, 1, 3]}, every("points", 8))
f2 = Form("min_enclosing_circle", T1, {"points": [0, 0, 4, 0, 2, 1]}, every("points", 6))
f3 = Form("min_enclosing_circle", T3, {"points": [0, 0, 2, 0, 1, 2]}, every("points", 6))
assumptions = ["1 to 2000 points", "the smallest enclosing circle is unique"]
outs = [("cx", "x of the centre"), ("cy", "y of the centre"), ("radius", "radius")]
PROCS.append(proc("min_enclosing_circle", "Smallest enclosing circle of points", "computational geometry / enclosing shapes",
                  [inp("points", POINTS_MEANING, "vector", 2)], [out(s, m) for s, m in outs], "radius",
                  "Welzl's incremental algorithm (fixed shuffled order), circles through 2 or 3 support points",
                  assumptions, [f2.text(f2.values), f3.text(f3.values)], [f1.text(f1.values)],
                  "solve('min_enclosing_circle', points='0 0, 4 0, 2 1')"))
FORMS += [f1, f2, f3]
cap("min_enclosing_circle", "Smallest enclosing circle of points",
    "Centre and radius of the smallest circle that contains every given point.",
    [["min", 0], ["c, r", 2], [" r   s.t. ‖p", 0], ["i", 2], [" - c‖ ≤ r ∀ i", 0]],
    assumptions, outs, f2.text(f2.values),
    g(big("min", g(i("c"), p(","), i("r"))), i("r"), sp(0.28), ["t", " s.t. "], BAR, sub(i("p"), g(i("i"))), MINUS, i("c"),
      BAR, o("≤"), i("r"), sp(0.25), ["t", "∀"], i("i")),
    {"points": "0 0, 4 0, 2 1"},
    "The smallest enclosing circle has a centre at {out:cx} and {out:cy} with a radius of {out:radius}.",
    "This calculation determines the unique smallest circle that contains all provided points. The resulting centre coordinates are given as {out:cx} for the horizontal position and {out:cy} for the vertical position, while the size is defined by the radius {out:radius}. This represents the tightest possible boundary around the data set, ensuring every input point lies within or on the edge of this circle.")

# delaunay_voronoi_counts
T1 = lambda v: "How many triangles are in the Delaunay triangulation of the points %s?" % pts(v["points"])
f1 = Form("delaunay_voronoi_counts", T1, {"points": [0, 0, 4, 0, 0, 3, 5, 4, 2, 1]}, every("points", 10))
q2 = "Count the Voronoi vertices for the points (0, 0), (1, 0), (1, 1), (0, 1)."
assumptions = ["3 to 25 distinct points", "general position: no three collinear, no four concyclic (checked exactly)"]
outs = [("triangles", "Delaunay triangles 2n - 2 - h"), ("edges", "Delaunay edges 3n - 3 - h"),
        ("hull_vertices", "h, vertices of the convex hull"), ("voronoi_vertices", "Voronoi vertices (one per triangle)"),
        ("unbounded_cells", "unbounded Voronoi cells (one per hull vertex)")]
PROCS.append(proc("delaunay_voronoi_counts", "Delaunay triangulation and Voronoi diagram: counts",
                  "computational geometry / triangulations",
                  [inp("points", "the points: x1 y1, x2 y2, ... (3 to 25)", "vector", 6)], [out(s, m) for s, m in outs],
                  "triangles", "exact general-position checks, the convex hull, then Euler's formula for a triangulation; Voronoi is the dual",
                  assumptions, [f1.text(f1.values), q2], [f1.text(f1.values)],
                  "solve('delaunay_voronoi_counts', points='0 0, 4 0, 0 3, 5 4, 2 1')"))
FORMS += [f1, refused(q2)]
cap("delaunay_voronoi_counts", "Delaunay triangulation and Voronoi diagram: counts",
    "Numbers of Delaunay triangles and edges, hull vertices, Voronoi vertices and unbounded Voronoi cells of points in general position.",
    [["T = 2n - 2 - h,    E = 3n - 3 - h", 0]], assumptions, outs, f1.text(f1.values),
    g(i("T"), o("="), n("2"), i("n"), MINUS, n("2"), MINUS, i("h"), p(","), sp(1.0),
      i("E"), o("="), n("3"), i("n"), MINUS, n("3"), MINUS, i("h")),
    {"points": "0 0, 4 0, 0 3, 5 4, 2 1"},
    "For {in:points}, the Delaunay triangulation yields {out:triangles} triangles and {out:edges} edges, while the Voronoi diagram has {out:voronoi_vertices} vertices and {out:unbounded_cells} unbounded cells.",
    "Given a set of distinct points in general position, this calculation determines the structural counts for both the Delaunay triangulation and its dual, the Voronoi diagram. The number of triangles is derived from the total point count minus the convex hull vertices, resulting in {out:triangles} triangles. Correspondingly, there are {out:edges} edges connecting these points. The Voronoi diagram mirrors this structure with {out:voronoi_vertices} vertices, matching the triangle count, and {out:unbounded_cells} unbounded regions, which correspond to the {out:hull_vertices} vertices on the outer boundary of the point cloud.")

# ---- every documented answer as the reference gives it ----

def solve(key, inputs):
    outcome, _, residual = ref.run(key, {k: inputs[k] for k in ref.PARAMS[key]})
    return outcome == "OUTPUTS" and residual <= 1e-9

# The one variant that the documented rule leaves refused: moving (0, 0) to (1, 0) puts it on
# the line through (2, 1) and (5, 4).
REFUSED_VARIANTS = {"How many triangles are in the Delaunay triangulation of the points (1, 0), (4, 0), (0, 3), (5, 4), (2, 1)?"}

form_records = []
for fm in FORMS:
    if isinstance(fm, dict):
        form_records.append(fm)
        continue
    rec = fm.record()
    assert solve(fm.key, rec["inputs"]), rec["q"]
    for c in rec["checks"]:
        assert solve(fm.key, c["inputs"]) != (c["q"] in REFUSED_VARIANTS), c["q"]
    form_records.append(rec)
assert sorted(p["key"] for p in PROCS) == sorted(TOPIC_KEYS) == sorted(CAPS)

# ---- writing the assets ----

def dumps(x):
    return json.dumps(x, ensure_ascii=False)

pack_path = "assets/question_pack.json"
text = open(pack_path).read()
mine = set(TOPIC_KEYS)
my_qs = {f["q"] for f in form_records}
for name in ("procedures", "forms"):
    s, e = member_span(text, name)
    current = json.loads(text[s:e])
    if name == "procedures":
        items = sorted([x for x in current if x.get("key") not in mine] + PROCS, key=lambda x: x["key"])
    else:
        items = [x for x in current if x.get("key") not in mine and x.get("q") not in my_qs] + form_records
    text = text[:s] + render_list(items) + text[e:]
json.loads(text)
open(pack_path, "w").write(text)

def render_cap(key, c):
    lines = ['    %s: {' % dumps(key)]
    fields = list(c.items())
    for k, (name, value) in enumerate(fields):
        lines.append('      %s: %s%s' % (dumps(name), dumps(value), "," if k + 1 < len(fields) else ""))
    lines.append("    }")
    return "\n".join(lines)

def render_object(entries, one_line):
    body = []
    for key, value in entries:
        body.append('    %s: %s' % (dumps(key), dumps(value)) if one_line else render_cap(key, value))
    return "{\n" + ",\n".join(body) + "\n  }"

doc_path = "assets/model_document.json"
text = open(doc_path).read()
for name, new, one_line in (("caps", CAPS, False), ("explain", EXPLAIN, True)):
    s, e = member_span(text, name)
    current = json.loads(text[s:e])
    entries = [(k, v) for k, v in current.items() if k not in mine]
    # Entries of other topics keep their bytes: re-rendered, each must match what was there.
    for k, v in entries:
        assert (('    %s: %s' % (dumps(k), dumps(v))) if one_line else render_cap(k, v)) in text[s:e], k
    entries += [(k, new[k]) for k in TOPIC_KEYS]
    text = text[:s] + render_object(entries, one_line) + text[e:]
doc = json.loads(text)
assert [t["caps"] for t in doc["topics"] if t["name"] == "Computational geometry"] == [TOPIC_KEYS]
open(doc_path, "w").write(text)
print(len(PROCS), "procedures,", len(form_records), "forms,", sum(len(f.get("checks", [])) for f in form_records), "check variants")
