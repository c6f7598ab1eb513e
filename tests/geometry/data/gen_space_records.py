# The built-in records of the space capabilities (topics "Solid coordinate geometry" and
# "Solid geometry"): their capability entries and explanations in assets/model_document.json
# and their procedures and documented forms in assets/question_pack.json. Run from the
# repository root:
#   python3 tests/geometry/data/gen_space_records.py
# It replaces earlier copies of its own keys and leaves every other byte of both files as it
# is, so after a merge conflict in either asset take main's file and run it again.
#
# Check variants follow one rule: one number of the question raised by one, the inputs it
# implies changed to match; a coordinate whose step by one would make the points collinear or
# coplanar is raised by two instead, and a variant that would make a line parallel to its
# plane is left out.
import json
from gen_common import member_span, render_list
from pack_records import inp, out

# ---- formula token trees ----

def i(t): return ["i", t]
def k(t): return ["k", t]
def n(t): return ["n", str(t)]
def o(t): return ["o", t]
def p(t): return ["p", t]
def r(t): return ["r", t]
def g(*xs): return ["g", list(xs)]
def sub(b, s): return ["_", b, g(s if isinstance(s, list) else n(s))]
def sup(b, s): return ["^", b, g(s if isinstance(s, list) else n(s))]
def frac(a, b): return ["f", a, b]
def bars(*xs): return ["d", "|", "|", g(*xs)]
def norm(*xs): return ["d", "‖", "‖", g(*xs)]
def sqrt(*xs): return ["q", g(*xs)]
def paren(*xs): return [r("(")] + list(xs) + [r(")")]
SEP = ["s", 1.0]
ZERO = k("0")

def vec_minus(a, b): return paren(i(a), o("−"), i(b))

# ---- records ----

CAPS = []  # (key, title, topic, pack fields, document fields, explanation, forms)

def fmt(v):
    return str(int(v)) if float(v) == int(v) else repr(float(v))

def fl(d):
    return {key: ([float(x) for x in v] if isinstance(v, list) else float(v)) for key, v in d.items()}

def solved(q, key, inputs, checks):
    return {"checks": [{"inputs": dict(sorted(fl(ci).items())), "q": cq} for cq, ci in checks],
            "inputs": dict(sorted(fl(inputs).items())), "key": key, "outcome": "SOLVED", "q": q}

def keyless(q, outcome):
    return {"outcome": outcome, "q": q}

def pts_text(pts, sep=", ", last=" and "):
    t = ["(%s)" % ", ".join(fmt(c) for c in pts[j:j + 3]) for j in range(0, len(pts), 3)]
    return sep.join(t[:-1]) + last + t[-1] if last else sep.join(t)

def det3(m):
    return (m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
            + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]))

def cross(u, v):
    return (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])

def minus(u, v): return [a - b for a, b in zip(u, v)]

def collinear(pts):
    a, b, c = pts[0:3], pts[3:6], pts[6:9]
    return cross(minus(b, a), minus(c, a)) == (0, 0, 0)

def coplanar(pts):
    a = pts[0:3]
    return det3([minus(pts[3 * j:3 * j + 3], a) for j in (1, 2, 3)]) == 0

def through_origin(pts):
    return det3([pts[0:3], pts[3:6], pts[6:9]]) == 0

def point_variants(template, pts, degenerate, last=" and ", sep=", "):
    """One variant per coordinate: that coordinate raised by one (by two where one would make
    the points degenerate)."""
    out = []
    for j in range(len(pts)):
        q = list(pts); q[j] += 1
        if degenerate(q): q[j] += 1  # one more where one step lands on a degenerate shape
        if degenerate(q): continue
        out.append((template.format(pts=pts_text(q, sep, last)), {"points": q}))
    return out

def points_form(template, key, pts, degenerate, last=" and ", sep=", "):
    q = template.format(pts=pts_text(pts, sep, last))
    return q, solved(q, key, {"points": pts}, point_variants(template, pts, degenerate, last, sep))

def cap(key, title, topic, *, inputs, outputs, primary, method, assumptions, example, questions,
        purpose, eq, math, cond_math=None, explain=None, forms):
    outs = [out(sym, meaning, kind) for sym, meaning, kind in outputs]
    args = ", ".join("%s=%s" % (s, ("'%s'" % v) if ("," in v or " " in v) else v) for s, v in example)
    pack = {"assumptions": assumptions, "conditions": [], "equations": [], "inputs": inputs, "key": key,
            "keywords": [], "method": method, "name": title, "native": True, "outputs": outs,
            "primary": primary, "questions": questions, "structured_example": "solve('%s', %s)" % (key, args),
            "templates": [questions[0]], "topic": topic}
    doc = {"name": title, "kind": "procedure", "purpose": purpose, "eq": eq, "conditions": assumptions,
           "outputs": [{"symbol": s, "meaning": m, "unit": ""} for s, m, _ in outputs],
           "question": questions[0], "math": math}
    if cond_math is not None: doc["cond_math"] = cond_math
    doc["example"] = {s: [v, ""] for s, v in example}
    CAPS.append((key, pack, doc, explain, forms))

def text_out(sym, meaning): return (sym, meaning, "text")
def num_out(sym, meaning): return (sym, meaning, "number")

# ---- plane_through_points
T = "Find the equation of the plane through {pts}."
q1, f1 = points_form(T, "plane_through_points", [1, 0, 0, 0, 1, 0, 0, 0, 1], collinear)
T2 = "Find the plane passing through {pts}."
q2, f2 = points_form(T2, "plane_through_points", [0, 0, 2, 1, 0, 2, 0, 1, 2], collinear)
q3 = "Find the plane through (0, 0, 0), (1, 1, 1) and (2, 2, 2)."
cap("plane_through_points", "Plane through three points", "solid coordinate geometry / planes",
    inputs=[inp("points", "the three points: x y z for each", "vector", 9, 9)],
    outputs=[num_out("a", "x-component of the unit normal"), num_out("b", "y-component"),
             num_out("c", "z-component"), num_out("d", "constant term")],
    primary="d", method="normal n = (B - A) x (C - A) (exact), normalised; d = -n.A",
    assumptions=["exactly 3 points, not collinear",
                 "convention: (a, b, c) has length 1 and its first nonzero component is positive"],
    example=[("points", "1 0 0, 0 1 0, 0 0 1")], questions=[q1, q2, q3],
    purpose="The equation a x + b y + c z + d = 0 of the plane through three points, with (a, b, c) a unit normal.",
    eq=[["n = (B-A)×(C-A),    n·x - n· A = 0", 0]],
    math=g(k("n"), o("="), *vec_minus("B", "A"), o("×"), *vec_minus("C", "A"), p(","), SEP,
           k("n"), o("·"), k("x"), o("−"), k("n"), o("·"), i("A"), o("="), n(0)),
    cond_math=[None, g(norm(r("("), i("a"), p(","), i("b"), p(","), i("c"), r(")")), o("="), n(1))],
    explain={"short": "The plane through the three points has a unit normal with components {out:a}, {out:b}, and {out:c}, and constant term {out:d}.",
             "standard": "This calculation determines the equation of the unique plane that passes through three specified non-collinear points. By computing the cross product of vectors formed from these points, we obtain a normal vector to the surface. This vector is then normalized to ensure it has a length of one, following the convention that the first nonzero component is positive. The resulting coefficients {out:a}, {out:b}, and {out:c} define the orientation of the plane in space, while the constant term {out:d} positions the plane relative to the origin. Together, they form the standard linear equation for the geometric surface."},
    forms=[f1, f2, keyless(q3, "INVALID_INPUT"),
           keyless("Find the plane through the points (1, 0, 0) and (0, 1, 0).", "NEEDS_INPUT")])

# ---- point_plane_distance
def plane_text(a, b, c, rhs):
    """a x + b y + c z = rhs as written by hand: unit coefficients bare, zero terms left out."""
    terms = []
    for coef, var in ((a, "x"), (b, "y"), (c, "z")):
        if coef == 0: continue
        mag = "" if abs(coef) == 1 else fmt(abs(coef))
        if not terms: terms.append(("-" if coef < 0 else "") + mag + var)
        else: terms.append(("- " if coef < 0 else "+ ") + mag + var)
    return " ".join(terms) + " = " + fmt(rhs)

def ppd_q(tpl, v):
    return tpl.format(pt="(%s, %s, %s)" % (fmt(v["px"]), fmt(v["py"]), fmt(v["pz"])),
                      plane=plane_text(v["a"], v["b"], v["c"], -v["d"]))

def ppd_form(tpl, base, raise_):
    checks = []
    for name in raise_:
        v = dict(base)
        # the written constant is -d: raising it by one lowers d by one
        v[name] = base[name] - 1 if name == "d" else base[name] + 1
        checks.append((ppd_q(tpl, v), v))
    q = ppd_q(tpl, base)
    return q, solved(q, "point_plane_distance", base, checks)

T = "Find the distance from the point {pt} to the plane {plane}."
q1, f1 = ppd_form(T, dict(px=1, py=2, pz=3, a=2, b=-1, c=2, d=-3), ["px", "py", "pz", "a", "d"])
q2, f2 = ppd_form(T, dict(px=0, py=0, pz=5, a=0, b=0, c=1, d=-1), ["px", "pz", "d"])
cap("point_plane_distance", "Distance from a point to a plane", "solid coordinate geometry / planes",
    inputs=[inp("px", "x of the point"), inp("py", "y of the point"), inp("pz", "z of the point"),
            inp("a", "coefficient of x"), inp("b", "coefficient of y"), inp("c", "coefficient of z"),
            inp("d", "constant term")],
    outputs=[num_out("distance", "|a px + b py + c pz + d| / sqrt(a^2 + b^2 + c^2)"),
             num_out("fx", "x of the foot"), num_out("fy", "y of the foot"), num_out("fz", "z of the foot")],
    primary="distance", method="signed value of the plane's equation divided by the normal's length",
    assumptions=["a, b, c not all 0"],
    example=[("px", "1"), ("py", "2"), ("pz", "3"), ("a", "2"), ("b", "-1"), ("c", "2"), ("d", "-3")],
    questions=[q1, q2],
    purpose="The distance from a point to the plane a x + b y + c z + d = 0 and the foot of the perpendicular.",
    eq=[["d = (|a p", 0], ["x", 2], [" + b p", 0], ["y", 2], [" + c p", 0], ["z", 2], [" + d|)/(√(a", 0],
        ["2", 1], ["+b", 0], ["2", 1], ["+c", 0], ["2", 1], ["))", 0]],
    math=g(i("d"), o("="), frac(g(bars(i("a"), sub(i("p"), i("x")), o("+"), i("b"), sub(i("p"), i("y")), o("+"),
                                        i("c"), sub(i("p"), i("z")), o("+"), i("d"))),
                                g(sqrt(sup(i("a"), 2), o("+"), sup(i("b"), 2), o("+"), sup(i("c"), 2))))),
    cond_math=[g(r("("), i("a"), p(","), i("b"), p(","), i("c"), r(")"), o("≠"), ZERO)],
    explain={"short": "The distance from the point to the plane is {out:distance}, with the perpendicular foot at ({val:fx}, {val:fy}, {val:fz}).",
             "standard": "This calculation determines the shortest spatial gap between a specific point and a defined plane, alongside the exact coordinates where a perpendicular line from that point meets the surface. The resulting distance value of {out:distance} represents this minimal separation, while the foot coordinates {val:fx}, {val:fy}, and {val:fz} mark the precise location on the plane closest to the input point. This geometric relationship is essential for understanding proximity and alignment in three-dimensional space."},
    forms=[f1, f2, keyless("Find the distance from the point (1, 2, 3) to the plane 0x + 0y + 0z = 3.", "INVALID_INPUT"),
           keyless("Find the distance from a point to the plane 2x - y + 2z = 3.", "NEEDS_INPUT")])

# ---- line_plane_intersection
def lpi_q(v):
    return ("Where does the line through (%s, %s, %s) with direction (%s, %s, %s) meet the plane %s?"
            % (fmt(v["x0"]), fmt(v["y0"]), fmt(v["z0"]), fmt(v["dx"]), fmt(v["dy"]), fmt(v["dz"]),
               plane_text(v["a"], v["b"], v["c"], -v["d"])))

base = dict(x0=1, y0=0, z0=0, dx=1, dy=2, dz=3, a=1, b=1, c=1, d=-7)
checks = []
for name in ["x0", "y0", "z0", "dx", "dy", "dz", "d"]:
    v = dict(base); v[name] = base[name] - 1 if name == "d" else base[name] + 1
    if v["a"] * v["dx"] + v["b"] * v["dy"] + v["c"] * v["dz"] == 0: continue
    checks.append((lpi_q(v), v))
q1 = lpi_q(base)
q2 = "Where does the line through (0, 0, 0) with direction (1, -1, 0) meet the plane x + y + z = 7?"
cap("line_plane_intersection", "Intersection of a line and a plane", "solid coordinate geometry / lines and planes",
    inputs=[inp("x0", "x of a point on the line"), inp("y0", "y of the point"), inp("z0", "z of the point"),
            inp("dx", "x of the direction"), inp("dy", "y of the direction"), inp("dz", "z of the direction"),
            inp("a", "coefficient of x"), inp("b", "coefficient of y"), inp("c", "coefficient of z"),
            inp("d", "constant term")],
    outputs=[num_out("x", "x of the intersection"), num_out("y", "y"), num_out("z", "z"),
             num_out("t", "line parameter at the intersection")],
    primary="x", method="t = -(n.P0 + d)/(n.v) in exact rational arithmetic",
    assumptions=["direction not zero", "a, b, c not all 0", "line not parallel to the plane (exact test)"],
    example=[("x0", "1"), ("y0", "0"), ("z0", "0"), ("dx", "1"), ("dy", "2"), ("dz", "3"), ("a", "1"), ("b", "1"),
             ("c", "1"), ("d", "-7")],
    questions=[q1, q2],
    purpose="The point where the line P0 + t v meets the plane a x + b y + c z + d = 0.",
    eq=[["t = -(n· P", 0], ["0", 2], [" + d)/(n·v),    X = P", 0], ["0", 2], [" + t v", 0]],
    math=g(i("t"), o("="), o("−"), frac(g(k("n"), o("·"), sub(k("P"), 0), o("+"), i("d")), g(k("n"), o("·"), k("v"))),
           p(","), SEP, k("X"), o("="), sub(k("P"), 0), o("+"), i("t"), k("v")),
    cond_math=[g(k("v"), o("≠"), ZERO), g(r("("), i("a"), p(","), i("b"), p(","), i("c"), r(")"), o("≠"), ZERO),
               g(k("n"), o("·"), k("v"), o("≠"), n(0))],
    forms=[solved(q1, "line_plane_intersection", base, checks), keyless(q2, "INVALID_INPUT"),
           keyless("Where does the line through (1, 0, 0) meet the plane x + y + z = 7?", "NEEDS_INPUT")])

# ---- angle_between_planes
# The planes' constants are not inputs: raising one changes the question, not the inputs.
q1 = "Find the angle between the planes z = 0 and x + z = 2."
q2 = "Find the angle between the planes x + y + z = 1 and x - y = 0 + 0z."
in1 = dict(a1=0, b1=0, c1=1, a2=1, b2=0, c2=1)
in2 = dict(a1=1, b1=1, c1=1, a2=1, b2=-1, c2=0)
cap("angle_between_planes", "Angle between two planes", "solid coordinate geometry / planes",
    inputs=[inp("a1", "x-coefficient of plane 1"), inp("b1", "y-coefficient of plane 1"),
            inp("c1", "z-coefficient of plane 1"), inp("a2", "x-coefficient of plane 2"),
            inp("b2", "y-coefficient of plane 2"), inp("c2", "z-coefficient of plane 2")],
    outputs=[num_out("angle", "angle between the planes, degrees, 0 to 90")],
    primary="angle", method="angle between the normals, folded to [0, 90]: atan2(|n1 x n2|, |n1.n2|)",
    assumptions=["nonzero normals", "the constants do not affect the angle"],
    example=[("a1", "0"), ("b1", "0"), ("c1", "1"), ("a2", "1"), ("b2", "0"), ("c2", "1")],
    questions=[q1, q2],
    purpose="The acute (dihedral) angle between two planes given by their equations (only the normals matter).",
    eq=[["cosθ = (|n", 0], ["1", 2], ["·n", 0], ["2", 2], ["|)/(‖n", 0], ["1", 2], ["‖‖n", 0], ["2", 2], ["‖)", 0]],
    math=g(r("cos"), i("θ"), o("="), frac(g(bars(sub(k("n"), 1), o("·"), sub(k("n"), 2))),
                                          g(norm(sub(k("n"), 1)), norm(sub(k("n"), 2))))),
    cond_math=[g(sub(k("n"), 1), p(","), sub(k("n"), 2), o("≠"), ZERO), None],
    explain={"short": "The acute dihedral angle between the two planes is {out:angle}.",
             "standard": "This calculation determines the acute angle between two planes by comparing their normal vectors. The orientation of each plane is defined solely by its coefficients for x, y, and z, while any constant terms in the plane equations are ignored because they do not affect the angle. By computing the dot product of the normals and dividing by the product of their magnitudes, we find the cosine of the angle. The result, {out:angle}, represents the smallest angle formed where the planes intersect, always falling within the range of zero to ninety degrees."},
    forms=[solved(q1, "angle_between_planes", in1,
                  [("Find the angle between the planes z = 0 and x + z = 3.", in1)]),
           solved(q2, "angle_between_planes", in2,
                  [("Find the angle between the planes x + y + z = 2 and x - y = 0 + 0z.", in2),
                   ("Find the angle between the planes x + y + z = 1 and x - y = 1 + 0z.", in2),
                   ("Find the angle between the planes x + y + z = 1 and x - y = 0 + 1z.", dict(in2, c2=1))]),
           keyless("Find the angle between the planes 0x + 0y + 0z = 1 and x + z = 2.", "INVALID_INPUT"),
           keyless("Find the angle between the plane z = 0 and another plane.", "NEEDS_INPUT")])

# ---- skew_lines_distance
def skew_q(v):
    t = lambda name: "(%s)" % ", ".join(fmt(c) for c in v[name])
    return ("Find the distance between the lines through %s with direction %s and through %s with direction %s."
            % (t("p1"), t("d1"), t("p2"), t("d2")))

base = dict(p1=[0, 0, 0], d1=[1, 0, 0], p2=[0, 1, 1], d2=[0, 1, 0])
checks = []
for name in ["p1", "d1", "p2", "d2"]:
    for j in range(3):
        v = {key: list(val) for key, val in base.items()}
        v[name][j] += 1
        checks.append((skew_q(v), v))
q1 = skew_q(base)
q2 = skew_q(dict(base, d1=[0, 0, 0]))
cap("skew_lines_distance", "Distance between two lines in space (skew or parallel)", "solid coordinate geometry / lines",
    inputs=[inp("p1", "a point on line 1", "vector", 3, 3), inp("d1", "direction of line 1", "vector", 3, 3),
            inp("p2", "a point on line 2", "vector", 3, 3), inp("d2", "direction of line 2", "vector", 3, 3)],
    outputs=[num_out("distance", "shortest distance"), text_out("parallel", "yes / no (exact test)")],
    primary="distance", method="|(P2 - P1).(d1 x d2)| / |d1 x d2|; parallel lines: |(P2 - P1) x d1| / |d1|",
    assumptions=["nonzero directions"],
    example=[("p1", "0 0 0"), ("d1", "1 0 0"), ("p2", "0 1 1"), ("d2", "0 1 0")],
    questions=[q1, q2],
    purpose="The shortest distance between the lines P1 + s d1 and P2 + t d2 in three dimensions.",
    eq=[["d = (|(P", 0], ["2", 2], ["-P", 0], ["1", 2], [")·(d", 0], ["1", 2], ["×d", 0], ["2", 2], [")|)/(‖d", 0],
        ["1", 2], ["×d", 0], ["2", 2], ["‖)", 0]],
    math=g(i("d"), o("="), frac(g(bars(r("("), sub(k("P"), 2), o("−"), sub(k("P"), 1), r(")"), o("·"), r("("),
                                         sub(k("d"), 1), o("×"), sub(k("d"), 2), r(")"))),
                                g(norm(sub(k("d"), 1), o("×"), sub(k("d"), 2))))),
    cond_math=[g(sub(k("d"), 1), p(","), sub(k("d"), 2), o("≠"), ZERO)],
    explain={"short": "The shortest distance between the two lines is {out:distance}, and they are parallel if {out:parallel}.",
             "standard": "This calculation determines the minimum separation between two lines in three-dimensional space using a point on each line and their direction vectors. The result, {out:distance}, represents the length of the common perpendicular segment connecting them. If the cross product of the direction vectors is zero, the lines are parallel, indicated by {out:parallel}, and a different formula involving the vector from one point to the other crossed with the first direction is used."},
    forms=[solved(q1, "skew_lines_distance", base, checks), keyless(q2, "INVALID_INPUT"),
           keyless("Find the distance between the line through (0, 0, 0) with direction (1, 0, 0) and another line.",
                   "NEEDS_INPUT")])

# ---- triangle_area_3d
T = "Find the area of the triangle with vertices {pts}."
q1, f1 = points_form(T, "triangle_area_3d", [1, 0, 0, 0, 2, 0, 0, 0, 3], collinear)
q2 = "Find the area of the triangle with vertices (0, 0, 0), (1, 1, 1) and (2, 2, 2)."
cap("triangle_area_3d", "Triangle in space: area and perimeter from vertices", "solid coordinate geometry / triangles",
    inputs=[inp("points", "the vertices: xA yA zA, xB yB zB, xC yC zC", "vector", 9, 9)],
    outputs=[num_out("area", "area"), num_out("perimeter", "perimeter")],
    primary="area", method="side lengths, then Heron's formula in Kahan's stable form",
    assumptions=["exactly 3 points, not collinear"],
    example=[("points", "1 0 0, 0 2 0, 0 0 3")], questions=[q1, q2],
    purpose="Area and perimeter of the triangle with vertices A, B, C in three-dimensional space.",
    eq=[["K = 1/4√((a+b+c)(-a+b+c)(a-b+c)(a+b-c))", 0]],
    math=g(i("K"), o("="), frac(g(n(1)), g(n(4))),
           sqrt(*paren(i("a"), o("+"), i("b"), o("+"), i("c")), *paren(o("−"), i("a"), o("+"), i("b"), o("+"), i("c")),
                *paren(i("a"), o("−"), i("b"), o("+"), i("c")), *paren(i("a"), o("+"), i("b"), o("−"), i("c")))),
    explain={"short": "The triangle with vertices at {in:points} has an area of {out:area} and a perimeter of {out:perimeter}.",
             "standard": "This calculation determines the size of the triangle formed by the three points provided in space. It first computes the length of each side using the distance formula, then sums these lengths to find the perimeter. The area is derived from these side lengths using Heron's formula, which relates the sides to the enclosed surface. For the input points {in:points}, the resulting area is {out:area} and the total boundary length is {out:perimeter}."},
    forms=[f1, keyless(q2, "INVALID_INPUT"),
           keyless("Find the area of the triangle with vertices (1, 0, 0) and (0, 2, 0).", "NEEDS_INPUT")])

# ---- tetrahedron_measures
T = "Find the volume of the tetrahedron with vertices {pts}."
q1, f1 = points_form(T, "tetrahedron_measures", [0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1], coplanar)
q2 = "Find the volume of the tetrahedron with vertices (0, 0, 0), (1, 0, 0), (0, 1, 0) and (1, 1, 0)."
cap("tetrahedron_measures", "Tetrahedron from four vertices: volume and surface area", "solid coordinate geometry / polyhedra",
    inputs=[inp("points", "the four vertices: x y z for each", "vector", 12, 12)],
    outputs=[num_out("volume", "|det(B - A, C - A, D - A)| / 6"), num_out("surface_area", "sum of the four face areas")],
    primary="volume", method="scalar triple product; face areas from cross products",
    assumptions=["exactly 4 points", "not coplanar"],
    example=[("points", "0 0 0, 1 0 0, 0 1 0, 0 0 1")], questions=[q1, q2],
    purpose="Volume and total surface area of the tetrahedron with four given vertices.",
    eq=[["V = 1/6|(B-A)·((C-A)×(D-A))|", 0]],
    math=g(i("V"), o("="), frac(g(n(1)), g(n(6))),
           bars(*vec_minus("B", "A"), o("·"), r("("), *vec_minus("C", "A"), o("×"), *vec_minus("D", "A"), r(")"))),
    explain={"short": "The tetrahedron has a volume of {out:volume} and a total surface area of {out:surface_area}.",
             "standard": "This calculation determines the geometric properties of a tetrahedron defined by four specific points in space. Using the scalar triple product, it computes the enclosed volume as {out:volume}, which represents the amount of three-dimensional space occupied by the shape. It also calculates the total surface area as {out:surface_area}, which is the sum of the areas of all four triangular faces formed by these vertices."},
    forms=[f1, keyless(q2, "INVALID_INPUT"),
           keyless("Find the volume of the tetrahedron with vertices (0, 0, 0), (1, 0, 0) and (0, 1, 0).", "NEEDS_INPUT")])

# ---- sphere_four_points
T = "Find the sphere through {pts}."
q1, f1 = points_form(T, "sphere_four_points", [1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0], coplanar)
q2 = "Find the sphere passing through (0, 0, 0), (1, 0, 0), (0, 1, 0) and (1, 1, 0)."
cap("sphere_four_points", "Sphere through four points (circumsphere of a tetrahedron)", "solid coordinate geometry / spheres",
    inputs=[inp("points", "the four points: x y z for each", "vector", 12, 12)],
    outputs=[num_out("cx", "x of the centre"), num_out("cy", "y of the centre"), num_out("cz", "z of the centre"),
             num_out("radius", "radius")],
    primary="radius", method="subtract the first sphere equation from the others: a 3x3 linear system, solved exactly (Cramer)",
    assumptions=["exactly 4 points, not coplanar"],
    example=[("points", "1 0 0, 0 1 0, 0 0 1, 0 0 0")], questions=[q1, q2],
    purpose="Centre and radius of the sphere through four non-coplanar points.",
    eq=[["|X - P", 0], ["i", 2], ["|", 0], ["2", 1], [" = R", 0], ["2", 1], [" (i = 1..4) ⇒ 2(P", 0], ["i", 2],
        [" - P", 0], ["1", 2], [")· X = |P", 0], ["i", 2], ["|", 0], ["2", 1], [" - |P", 0], ["1", 2], ["|", 0], ["2", 1]],
    math=g(sup(bars(k("X"), o("−"), sub(k("P"), i("i"))), 2), o("="), sup(i("R"), 2), SEP,
           r("("), i("i"), o("="), n(1), p(","), n(4), r(")"), SEP, o("⇒"), SEP,
           n(2), r("("), sub(k("P"), i("i")), o("−"), sub(k("P"), 1), r(")"), o("·"), k("X"), o("="),
           sup(bars(sub(k("P"), i("i"))), 2), o("−"), sup(bars(sub(k("P"), 1)), 2)),
    explain={"short": "The circumsphere of the tetrahedron defined by the four input points has a center at {out:cx}, {out:cy}, {out:cz} and a radius of {out:radius}.",
             "standard": "This calculation determines the unique sphere that passes through all four provided points in three-dimensional space. By treating these points as vertices of a tetrahedron, the method solves a system of linear equations to find the exact coordinates of the sphere's center, given as {out:cx}, {out:cy}, and {out:cz}. The distance from this center to any of the original points defines the radius, which is calculated as {out:radius}. This result represents the smallest sphere that can completely enclose the tetrahedron formed by the inputs."},
    forms=[f1, keyless(q2, "INVALID_INPUT"),
           keyless("Find the sphere through (1, 0, 0), (0, 1, 0) and (0, 0, 1).", "NEEDS_INPUT")])

# ---- solid_angle_cone
q1 = "What is the solid angle of a cone with half-angle 60 degrees?"
q2 = "Find the solid angle of a cone with apex angle 180 degrees."
q3 = "What is the solid angle of a cone with half-angle 200 degrees?"
cap("solid_angle_cone", "Solid angle of a cone", "solid geometry / solid angles",
    inputs=[inp("half_angle", "half-angle of the cone (axis to side), degrees")],
    outputs=[num_out("solid_angle", "2 pi (1 - cos a) steradians"), num_out("fraction_of_sphere", "solid angle / (4 pi)")],
    primary="solid_angle", method="Omega = 2 pi (1 - cos a) = 4 pi sin^2(a/2) (no cancellation for small a)",
    assumptions=["0 < half-angle <= 180 degrees", "an apex (full opening) angle in the question is halved"],
    example=[("half_angle", "60")], questions=[q1, q2, q3],
    purpose="The solid angle (steradians) subtended at the apex by a right circular cone of given half-angle.",
    eq=[["Ω = 2π(1-cosα) = 4πsin", 0], ["2", 1], ["α/2", 0]],
    math=g(i("Ω"), o("="), n(2), i("π"), *paren(n(1), o("−"), r("cos"), i("α")), o("="), n(4), i("π"),
           sup(r("sin"), 2), frac(g(i("α")), g(n(2)))),
    cond_math=[g(n(0), o("<"), i("α"), o("≤"), n("180°")), None],
    explain={"short": "The solid angle is {out:solid_angle} steradians, representing {out:fraction_of_sphere} of the total sphere.",
             "standard": "This calculation determines the solid angle subtended at the apex by a right circular cone with a half-angle of {in:half_angle}. The result, {out:solid_angle} steradians, quantifies the portion of three-dimensional space enclosed by the cone. Expressed as a fraction of the full spherical surface, this value is {out:fraction_of_sphere}, indicating how much of the surrounding environment the cone covers from the perspective of its tip."},
    forms=[solved(q1, "solid_angle_cone", {"half_angle": 60},
                  [("What is the solid angle of a cone with half-angle 61 degrees?", {"half_angle": 61})]),
           solved(q2, "solid_angle_cone", {"half_angle": 90},
                  [("Find the solid angle of a cone with apex angle 181 degrees.", {"half_angle": 90.5})]),
           keyless(q3, "INVALID_INPUT"), keyless("What is the solid angle of a cone?", "NEEDS_INPUT")])

# ---- solid_angle_triangle
T = "What solid angle does the triangle with vertices {pts} subtend at the origin?"
q1, f1 = points_form(T, "solid_angle_triangle", [1, 0, 0, 0, 1, 0, 0, 0, 1], through_origin, last=None)
q2 = "What solid angle does the triangle with vertices (1, 0, 0), (0, 1, 0), (1, 1, 0) subtend at the origin?"
cap("solid_angle_triangle", "Solid angle subtended by a triangle", "solid geometry / solid angles",
    inputs=[inp("points", "the vertices as seen from the origin: x y z for each", "vector", 9, 9)],
    outputs=[num_out("solid_angle", "solid angle, steradians")],
    primary="solid_angle",
    method="Van Oosterom-Strackee: tan(Omega/2) = |a.(b x c)| / (abc + (a.b)c + (a.c)b + (b.c)a)",
    assumptions=["no vertex at the origin", "the triangle's plane does not pass through the origin", "observer at the origin"],
    example=[("points", "1 0 0, 0 1 0, 0 0 1")], questions=[q1, q2],
    purpose="The solid angle (steradians) that the triangle with vertices A, B, C subtends at the origin.",
    eq=[["tanΩ/2 = (|a·(b×c)|)/(abc + (a·b)c + (a·c)b + (b·c)a)", 0]],
    math=g(r("tan"), frac(g(i("Ω")), g(n(2))), o("="),
           frac(g(bars(k("a"), o("·"), r("("), k("b"), o("×"), k("c"), r(")"))),
                g(i("a"), i("b"), i("c"), o("+"), *paren(k("a"), o("·"), k("b")), i("c"), o("+"),
                  *paren(k("a"), o("·"), k("c")), i("b"), o("+"), *paren(k("b"), o("·"), k("c")), i("a")))),
    cond_math=[g(k("a"), p(","), k("b"), p(","), k("c"), o("≠"), ZERO),
               g(k("a"), o("·"), r("("), k("b"), o("×"), k("c"), r(")"), o("≠"), n(0)), None],
    explain={"short": "The solid angle subtended by the triangle is {out:solid_angle}.",
             "standard": "This calculation determines the angular size of a triangle in three-dimensional space as viewed from the origin. By using the vertices provided, it computes the steradians covered by the shape. The resulting value, {out:solid_angle}, represents how much of the observer's field of view is occupied by the triangle."},
    forms=[f1, keyless(q2, "INVALID_INPUT"), keyless("What solid angle does a triangle subtend at the origin?", "NEEDS_INPUT")])

# ---- writing the two assets ----

def dumps(x): return json.dumps(x, ensure_ascii=False)

def render_caps(caps):
    def one(key, c):
        return '    %s: {\n' % dumps(key) + ",\n".join("      %s: %s" % (dumps(f), dumps(v)) for f, v in c.items()) + "\n    }"
    return "{\n" + ",\n".join(one(key, c) for key, c in caps.items()) + "\n  }"

def render_explain(ex):
    return "{\n" + ",\n".join("    %s: %s" % (dumps(key), dumps(v)) for key, v in ex.items()) + "\n  }"

mine = [c[0] for c in CAPS]

def in_place(current, new):
    """The members of `current` with those of `new` in their places; new ones at the end."""
    merged = {key: new.get(key, v) for key, v in current.items() if key in new or key not in mine}
    merged.update({key: v for key, v in new.items() if key not in merged})
    return merged

path = "assets/question_pack.json"
text = open(path).read()
s, e = member_span(text, "procedures")
procs = [x for x in json.loads(text[s:e]) if x.get("key") not in mine] + [c[1] for c in CAPS]
text = text[:s] + render_list(sorted(procs, key=lambda x: x["key"])) + text[e:]
s, e = member_span(text, "forms")
new_forms = [f for c in CAPS for f in c[4]]
new_qs = {f["q"] for f in new_forms}
current = json.loads(text[s:e])
ours = [j for j, f in enumerate(current) if f.get("key") in mine or f["q"] in new_qs]
# a re-run puts the records back where the earlier ones stood
at = ours[0] if ours else len(current)
forms = [f for j, f in enumerate(current[:at]) if j not in ours] + new_forms + \
        [f for j, f in enumerate(current[at:], at) if j not in ours]
text = text[:s] + render_list(forms) + text[e:]
open(path, "w").write(text)
pack = json.loads(text)

path = "assets/model_document.json"
text = open(path).read()
s, e = member_span(text, "caps")
caps = in_place(json.loads(text[s:e]), {c[0]: c[2] for c in CAPS})
text = text[:s] + render_caps(caps) + text[e:]
s, e = member_span(text, "explain")
ex = in_place(json.loads(text[s:e]), {c[0]: c[3] for c in CAPS if c[3]})
text = text[:s] + render_explain(ex) + text[e:]
open(path, "w").write(text)
json.loads(text)

solved_forms = [f for f in pack["forms"] if f["outcome"] == "SOLVED"]
print(len(pack["procedures"]), "procedures,", len(pack["forms"]), "forms,",
      sum(len(f["checks"]) for f in solved_forms), "checks")
