# The table of tests/reader/asked_results_test.cpp and tests/desktop/ask_results_test.cpp:
# every output of the capabilities with more than one, named by its plain and its compound
# names, the name before, between and after the values, with and without marks beside it
# (emoji, a star, an arrow, a hashtag, an aside in brackets, chat words, "??"), the answers
# worked out here and not by this program.
#
# Rows are those of asked_objects.jsonl ({"q", "capability", "target", "value", "must"}):
#   value null: the question names a result its capability does not give (a sum of the
#     exterior angles): never SOLVED, and its form computes nothing.
#   value a number: a SOLVED answer is of `capability` with `target` as its headline and this
#     value, and a form left unanswered computes nothing or that headline with that value.
#   must true: answered today, and kept so.
# Run from the checkout's root and commit the output:
#   PYENV_VERSION=3.12.1 python3 tests/reader/data/gen_asked_results.py > tests/reader/data/asked_results.jsonl
import json
import math
from fractions import Fraction

rows = []


def num(x):
    return str(int(x)) if float(x).is_integer() else str(x)


def row(q, capability, target, value, must=False):
    rows.append({"q": q, "capability": capability, "target": target,
                 "value": None if value is None else float(value), "must": must})


# Each capability: the object as a question names it, its values written before the name
# ("with ...") and tersely ("..."), split in two for a name between them, and each output's
# names with its value (None: a result named that the capability does not give).
def cap(key, obj, with_values, terse_first, terse_rest, outputs):
    return {"key": key, "obj": obj, "with": with_values, "t1": terse_first, "t2": terse_rest, "outputs": outputs}


pi = math.pi
CAPS = []

r, h = 3, 7
CAPS.append(cap("cylinder_measures", "cylinder", f"radius {r} and height {h}", f"radius {r}", f"height {h}", [
    ("volume", pi * r * r * h, ["volume"]),
    ("lateral_area", 2 * pi * r * h, ["lateral area", "lateral surface area", "curved surface area"]),
    ("total_area", 2 * pi * r * (r + h), ["total area", "total surface area", "total surface"]),
]))
r, h = 4, 9
l = math.hypot(r, h)
CAPS.append(cap("cone_measures", "cone", f"radius {r} and height {h}", f"radius {r}", f"height {h}", [
    ("volume", pi * r * r * h / 3, ["volume"]),
    ("slant_height", l, ["slant height"]),
    ("lateral_area", pi * r * l, ["lateral area", "lateral surface area", "curved surface area"]),
    ("total_area", pi * r * (r + l), ["total area", "total surface area", "total surface"]),
]))
r = 6
CAPS.append(cap("sphere_measures", "sphere", f"radius {r}", f"radius {r}", None, [
    ("volume", 4 * pi * r ** 3 / 3, ["volume"]),
    ("surface_area", 4 * pi * r * r, ["surface area"]),
]))
r = 5
CAPS.append(cap("circle_measures", "circle", f"radius {r}", f"radius {r}", None, [
    ("area", pi * r * r, ["area"]),
    ("circumference", 2 * pi * r, ["circumference"]),
    ("diameter", 2 * r, ["diameter"]),
]))
a, b, c = 5, 6, 9
CAPS.append(cap("cuboid_measures", "cuboid", f"length {a}, width {b} and height {c}", f"length {a}",
                f"width {b} height {c}", [
    ("volume", a * b * c, ["volume"]),
    ("surface_area", 2 * (a * b + a * c + b * c), ["surface area", "total surface area"]),
    ("space_diagonal", math.sqrt(a * a + b * b + c * c), ["space diagonal"]),
]))
a, b = 12, 5
CAPS.append(cap("rectangle_measures", "rectangle", f"length {a} and width {b}", f"length {a}", f"width {b}", [
    ("area", a * b, ["area"]),
    ("perimeter", 2 * (a + b), ["perimeter"]),
    ("diagonal", math.hypot(a, b), ["diagonal"]),
]))
for n in (9, 11, 20):
    CAPS.append(cap("regular_polygon_angles", "regular polygon", f"{n} sides", f"{n} sides", None, [
        ("interior_angle", (n - 2) * 180 / n, ["interior angle", "each interior angle"]),
        ("exterior_angle", 360 / n, ["exterior angle", "each exterior angle"]),
        ("interior_sum", (n - 2) * 180, ["sum of interior angles", "sum of the interior angles",
                                         "interior angle sum", "interior angles sum"]),
        ("diagonals", n * (n - 3) // 2, ["number of diagonals"]),
        # A sum the capability does not give: the exterior angles' is no result of it.
        ("exterior_angle", None, ["sum of exterior angles", "sum of the exterior angles", "exterior angle sum"]),
    ]))
n, s = 8, 3
CAPS.append(cap("regular_polygon_measures", "regular polygon", f"{n} sides of length {s}", f"{n} sides",
                f"side length {s}", [
    ("area", n * s * s / (4 * math.tan(pi / n)), ["area"]),
    ("perimeter", n * s, ["perimeter"]),
    ("apothem", s / (2 * math.tan(pi / n)), ["apothem"]),
    ("circumradius", s / (2 * math.sin(pi / n)), ["circumradius"]),
]))
R, hc = 10, 3
CAPS.append(cap("spherical_cap", "spherical cap", f"sphere radius {R} and cap height {hc}", f"sphere radius {R}",
                f"cap height {hc}", [
    ("volume", pi * hc * hc * (3 * R - hc) / 3, ["volume"]),
    ("cap_area", 2 * pi * R * hc, ["curved area", "cap area"]),
    ("base_radius", math.sqrt(hc * (2 * R - hc)), ["base radius"]),
]))
a, b, ht = 7, 13, 5
CAPS.append(cap("trapezoid_measures", "trapezoid", f"parallel sides {a} and {b} and height {ht}",
                f"parallel sides {a} and {b}", f"height {ht}", [
    ("area", (a + b) * ht / 2, ["area"]),
    ("midsegment", (a + b) / 2, ["midsegment"]),
]))
d1, d2 = 10, 24
CAPS.append(cap("rhombus_measures", "rhombus", f"diagonals {d1} and {d2}", f"diagonals {d1} and {d2}", None, [
    ("area", d1 * d2 / 2, ["area"]),
    ("side", math.hypot(d1, d2) / 2, ["side length"]),
    ("perimeter", 2 * math.hypot(d1, d2), ["perimeter"]),
]))
a, b, hp = 8, 6, 5
slant_a = math.hypot(hp, b / 2)  # the faces on the sides of length a
slant_b = math.hypot(hp, a / 2)
lateral = a * slant_a + b * slant_b
CAPS.append(cap("pyramid_measures", "rectangular pyramid", f"base {a} by {b} and height {hp}", f"base {a} by {b}",
                f"height {hp}", [
    ("volume", a * b * hp / 3, ["volume"]),
    ("lateral_area", lateral, ["lateral area", "lateral surface area"]),
    ("total_area", lateral + a * b, ["total area", "total surface area"]),
]))
pts = [(1, 2), (7, 3), (4, 9)]
area2 = abs((pts[1][0] - pts[0][0]) * (pts[2][1] - pts[0][1]) - (pts[2][0] - pts[0][0]) * (pts[1][1] - pts[0][1]))
perim = sum(math.dist(pts[i], pts[(i + 1) % 3]) for i in range(3))
written = ", ".join(f"({x}, {y})" for x, y in pts)
CAPS.append(cap("triangle_coordinates", "triangle", f"vertices {written}", f"vertices {written}", None, [
    ("area", area2 / 2, ["area"]),
    ("perimeter", perim, ["perimeter"]),
]))
R, rr = 6, 2
CAPS.append(cap("torus_measures", "torus", f"major radius {R} and minor radius {rr}", f"major radius {R}",
                f"minor radius {rr}", [
    ("volume", 2 * pi * pi * R * rr * rr, ["volume"]),
    ("surface_area", 4 * pi * pi * R * rr, ["surface area"]),
]))

r, deg = 9, 40
th = math.radians(deg)
CAPS.append(cap("sector_measures", "sector", f"radius {r} and angle {deg} degrees", f"radius {r}",
                f"angle {deg} degrees", [
    ("arc_length", r * th, ["arc length"]),
    ("sector_area", r * r * th / 2, ["area", "sector area"]),
    ("chord", 2 * r * math.sin(th / 2), ["chord", "chord length"]),
]))
r, deg = 6, 100
th = math.radians(deg)
CAPS.append(cap("circular_segment", "circular segment", f"radius {r} and central angle {deg} degrees",
                f"radius {r}", f"central angle {deg} degrees", [
    ("area", r * r * (th - math.sin(th)) / 2, ["area"]),
    ("chord", 2 * r * math.sin(th / 2), ["chord", "chord length"]),
    ("height", r * (1 - math.cos(th / 2)), ["height"]),
    ("arc_length", r * th, ["arc length"]),
]))
R1, r2, hf = 5, 2, 4
sf = math.hypot(hf, R1 - r2)
CAPS.append(cap("frustum_measures", "frustum", f"radii {R1} and {r2} and height {hf}", f"radii {R1} and {r2}",
                f"height {hf}", [
    ("volume", pi * hf * (R1 * R1 + R1 * r2 + r2 * r2) / 3, ["volume"]),
    ("slant_height", sf, ["slant height"]),
    ("lateral_area", pi * (R1 + r2) * sf, ["lateral area", "lateral surface area", "curved surface area"]),
    ("total_area", pi * (R1 + r2) * sf + pi * (R1 * R1 + r2 * r2), ["total area", "total surface area"]),
]))
n, s, hp = 6, 3, 10
base = n * s * s / (4 * math.tan(pi / n))
CAPS.append(cap("regular_prism", "regular hexagonal prism", f"side {s} and height {hp}", f"side {s}",
                f"height {hp}", [
    ("volume", base * hp, ["volume"]),
    ("lateral_area", n * s * hp, ["lateral area", "lateral surface area"]),
    ("total_area", n * s * hp + 2 * base, ["total area", "total surface area"]),
    ("base_area", base, ["base area", "area of the base"]),
]))
rh, p_ = 2, 5
ch = p_ / (2 * pi)
CAPS.append(cap("helix_measures", "helix", f"radius {rh} and pitch {p_}", f"radius {rh}", f"pitch {p_}", [
    ("curvature", rh / (rh * rh + ch * ch), ["curvature"]),
    ("torsion", ch / (rh * rh + ch * ch), ["torsion"]),
    ("length_per_turn", math.hypot(2 * pi * rh, p_), ["length per turn"]),
]))
pts = [(1, 1), (4, 2), (6, 6), (2, 5)]
shoe = sum(pts[i][0] * pts[(i + 1) % 4][1] - pts[(i + 1) % 4][0] * pts[i][1] for i in range(4))
written = ", ".join(f"({x}, {y})" for x, y in pts)
CAPS.append(cap("polygon_area", "polygon", f"vertices {written}", f"vertices {written}", None, [
    ("area", abs(shoe) / 2, ["area"]),
    ("perimeter", sum(math.dist(pts[i], pts[(i + 1) % 4]) for i in range(4)), ["perimeter"]),
]))
T = [(0, 0, 0), (3, 0, 0), (0, 4, 0), (0, 0, 5)]


def tri_area(a, b, c):
    u = [b[i] - a[i] for i in range(3)]
    v = [c[i] - a[i] for i in range(3)]
    cr = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    return math.sqrt(sum(x * x for x in cr)) / 2


faces = [(0, 1, 2), (0, 1, 3), (0, 2, 3), (1, 2, 3)]
written = ", ".join(f"({x}, {y}, {z})" for x, y, z in T)
CAPS.append(cap("tetrahedron_measures", "tetrahedron", f"vertices {written}", f"vertices {written}", None, [
    ("volume", 3 * 4 * 5 / 6, ["volume"]),
    ("surface_area", sum(tri_area(T[i], T[j], T[k]) for i, j, k in faces), ["surface area", "total surface area"]),
]))

px, py, deg = 5, 2, 30
th = math.radians(deg)
CAPS.append(cap("rotate_point", "rotation of the point", f"({px}, {py}) by {deg} degrees",
                f"({px}, {py}) by {deg} degrees", None, [
    ("x", px * math.cos(th) - py * math.sin(th), ["x coordinate", "x-coordinate"]),
    ("y", px * math.sin(th) + py * math.cos(th), ["y coordinate", "y-coordinate"]),
]))
T3 = [(1, 0, 0), (0, 3, 0), (0, 0, 2)]
written = ", ".join(f"({x}, {y}, {z})" for x, y, z in T3)
CAPS.append(cap("triangle_area_3d", "triangle in space", f"vertices {written}", f"vertices {written}", None, [
    ("area", tri_area(*T3), ["area"]),
    ("perimeter", sum(math.dist(T3[i], T3[(i + 1) % 3]) for i in range(3)), ["perimeter"]),
]))
P = [(0, 0), (3, 4), (3, 10), (8, 10)]
written = ", ".join(f"({x}, {y})" for x, y in P)
CAPS.append(cap("polyline_length", "polyline", f"points {written}", f"points {written}", None, [
    ("length", sum(math.dist(P[i], P[i + 1]) for i in range(3)), ["total length"]),
    ("segments", 3, ["number of segments"]),
]))
e = 3
CAPS.append(cap("platonic_solid", "cube", f"edge {e}", f"edge {e}", None, [
    ("vertices", 8, ["number of vertices"]),
    ("edges", 12, ["number of edges"]),
    ("faces", 6, ["number of faces"]),
    ("euler_characteristic", 2, ["euler characteristic"]),
    ("volume", e ** 3, ["volume"]),
    ("surface_area", 6 * e * e, ["surface area", "total surface area"]),
    ("circumradius", e * math.sqrt(3) / 2, ["circumradius"]),
    ("inradius", e / 2, ["inradius"]),
]))

px, py, k = 2, 3, 3
CAPS.append(cap("dilate_point", "dilation of the point", f"({px}, {py}) by scale factor {k}",
                f"({px}, {py}) by scale factor {k}", None, [
    ("x", k * px, ["x coordinate", "x-coordinate"]),
    ("y", k * py, ["y coordinate", "y-coordinate"]),
]))


def ellipse_perimeter(a, b):
    """Gauss-Kummer: pi (a + b) sum C(1/2, n)^2 h^n, h = ((a - b)/(a + b))^2, the
    coefficients exact as fractions."""
    h = Fraction(a - b, a + b) ** 2
    total, coef = Fraction(0), Fraction(1)
    for n in range(40):
        total += coef * coef * h ** n
        coef = coef * (Fraction(1, 2) - n) / (n + 1)
    return pi * (a + b) * float(total)


ea, eb = 5, 3
CAPS.append(cap("ellipse_perimeter", "ellipse", f"semi-axes {ea} and {eb}", f"semi-axes {ea} and {eb}", None, [
    ("perimeter", ellipse_perimeter(ea, eb), ["perimeter"]),
    ("area", pi * ea * eb, ["area"]),
]))
sa, sc = 3, 5
ecc = math.sqrt(1 - sa * sa / (sc * sc))  # prolate: the polar radius the longer
CAPS.append(cap("spheroid_measures", "spheroid", f"equatorial radius {sa} and polar radius {sc}",
                f"equatorial radius {sa}", f"polar radius {sc}", [
    ("surface_area", 2 * pi * sa * sa * (1 + sc / (sa * ecc) * math.asin(ecc)), ["surface area"]),
    ("volume", 4 * pi * sa * sa * sc / 3, ["volume"]),
]))
half = 60
CAPS.append(cap("solid_angle_cone", "cone", f"half-angle {half} degrees", f"half-angle {half} degrees", None, [
    ("solid_angle", 2 * pi * (1 - math.cos(math.radians(half))), ["solid angle"]),
    ("fraction_of_sphere", (1 - math.cos(math.radians(half))) / 2, ["fraction of the sphere"]),
]))

ea, eb, et = 5, 3, 30
den = (ea * math.sin(math.radians(et))) ** 2 + (eb * math.cos(math.radians(et))) ** 2
CAPS.append(cap("ellipse_curvature", "ellipse", f"semi-axes {ea} and {eb} at t = {et} degrees",
                f"semi-axes {ea} and {eb}", f"at t = {et} degrees", [
    ("curvature", ea * eb / den ** 1.5, ["curvature"]),
    ("radius_of_curvature", den ** 1.5 / (ea * eb), ["radius of curvature"]),
    ("x", ea * math.cos(math.radians(et)), ["x coordinate of the point", "x-coordinate of the point"]),
    ("y", eb * math.sin(math.radians(et)), ["y coordinate of the point", "y-coordinate of the point"]),
]))
(la1, lo1), (la2, lo2) = (10, 20), (40, 60)
f1, f2, dl = math.radians(la1), math.radians(la2), math.radians(lo2 - lo1)
# The spherical law of cosines: a route other than the haversine's to the same angle.
central = math.acos(math.sin(f1) * math.sin(f2) + math.cos(f1) * math.cos(f2) * math.cos(dl))
CAPS.append(cap("great_circle_distance", "great circle route", f"points ({la1}, {lo1}) and ({la2}, {lo2}) on a sphere "
                "of radius 1", f"points ({la1}, {lo1}) and ({la2}, {lo2})", "on a sphere of radius 1", [
    ("central_angle", math.degrees(central), ["central angle"]),
    ("distance", central, ["distance", "great-circle distance"]),
]))


def unit(lat, lon):
    f, l_ = math.radians(lat), math.radians(lon)
    return (math.cos(f) * math.cos(l_), math.cos(f) * math.sin(l_), math.sin(f))


def dot(u, v):
    return sum(p * q for p, q in zip(u, v))


ST, Rs = [(0, 0), (0, 60), (50, 20)], 2
A_, B_, C_ = (unit(*v) for v in ST)
BxC = (B_[1] * C_[2] - B_[2] * C_[1], B_[2] * C_[0] - B_[0] * C_[2], B_[0] * C_[1] - B_[1] * C_[0])
# tan(E/2) = |A.(B x C)| / (1 + A.B + B.C + C.A) for unit vectors A, B, C.
excess = 2 * math.atan2(abs(dot(A_, BxC)), 1 + dot(A_, B_) + dot(B_, C_) + dot(C_, A_))
written = ", ".join(f"({x}, {y})" for x, y in ST)
CAPS.append(cap("spherical_triangle_area", "spherical triangle", f"vertices {written} on a sphere of radius {Rs}",
                f"vertices {written}", f"on a sphere of radius {Rs}", [
    ("excess", math.degrees(excess), ["spherical excess"]),
    ("area", excess * Rs * Rs, ["area"]),
]))
TR, tr, tv = 3, 1, 30
k1, k2 = 1 / tr, math.cos(math.radians(tv)) / (TR + tr * math.cos(math.radians(tv)))
CAPS.append(cap("torus_curvature", "torus", f"major radius {TR} and minor radius {tr} at tube angle {tv} degrees",
                f"major radius {TR} and minor radius {tr}", f"at tube angle {tv} degrees", [
    ("gaussian", k1 * k2, ["Gaussian curvature"]),
    ("mean", (k1 + k2) / 2, ["mean curvature"]),
]))

sa_, sb_, sc_ = 7, 8, 9
sides = {"a": sa_, "b": sb_, "c": sc_}
semi = Fraction(sa_ + sb_ + sc_, 2)
heron = math.sqrt(semi * (semi - sa_) * (semi - sb_) * (semi - sc_))
cevians = []
for v, (x, y, z) in (("a", (sa_, sb_, sc_)), ("b", (sb_, sc_, sa_)), ("c", (sc_, sa_, sb_))):
    V = v.upper()
    cevians += [(f"median_{v}", math.sqrt(2 * y * y + 2 * z * z - x * x) / 2, [f"median from {V}"]),
                (f"altitude_{v}", 2 * heron / x, [f"altitude from {V}"]),
                (f"bisector_{v}", math.sqrt(y * z * ((y + z) ** 2 - x * x)) / (y + z), [f"angle bisector from {V}"])]
CAPS.append(cap("triangle_cevians", "triangle", f"sides a = {sa_}, b = {sb_} and c = {sc_}", f"a = {sa_}, b = {sb_}",
                f"c = {sc_}", cevians))
P3, (pa, pb, pc, pd) = (1, 2, 3), (2, -1, 2, -3)
nn = pa * pa + pb * pb + pc * pc
sv = Fraction(pa * P3[0] + pb * P3[1] + pc * P3[2] + pd)
foot = [P3[i] - sv * (pa, pb, pc)[i] / nn for i in range(3)]
CAPS.append(cap("point_plane_distance", "point (1, 2, 3)", "the plane 2x - y + 2z - 3 = 0",
                "and the plane 2x - y + 2z - 3 = 0", None, [
    ("distance", abs(sv) / math.sqrt(nn), ["distance"]),
    ("fx", foot[0], ["x coordinate of the foot"]),
    ("fy", foot[1], ["y coordinate of the foot"]),
    ("fz", foot[2], ["z coordinate of the foot"]),
]))
# Both crossing points share their x: which one is "first" is not asked here.
CAPS.append(cap("circle_circle_intersection", "circles", "centre (0, 0) radius 5 and centre (8, 0) radius 5",
                "centre (0, 0) radius 5", "centre (8, 0) radius 5", [
    ("count", 2, ["number of intersection points"]),
    ("x1", 4, ["x coordinate of the first intersection point"]),
    ("x2", 4, ["x coordinate of the second intersection point"]),
    # The points in order of x, then y: (4, -3) before (4, 3).
    ("y1", -3, ["y coordinate of the first intersection point"]),
    ("y2", 3, ["y coordinate of the second intersection point"]),
]))
Q3, ax, ang = (1, 2, 3), (1, 1, 1), 90
nrm = math.sqrt(dot(ax, ax))
ku = [c / nrm for c in ax]
kxq = (ku[1] * Q3[2] - ku[2] * Q3[1], ku[2] * Q3[0] - ku[0] * Q3[2], ku[0] * Q3[1] - ku[1] * Q3[0])
ct, st_ = math.cos(math.radians(ang)), math.sin(math.radians(ang))
# Rodrigues: v cos + (k x v) sin + k (k.v)(1 - cos).
rot = [Q3[i] * ct + kxq[i] * st_ + ku[i] * dot(ku, Q3) * (1 - ct) for i in range(3)]
CAPS.append(cap("rotate_point_3d", "rotation of the point", "(1, 2, 3) about the axis (1, 1, 1) by 90 degrees",
                "(1, 2, 3) about the axis (1, 1, 1)", "by 90 degrees", [
    ("x", rot[0], ["x coordinate", "x-coordinate"]),
    ("y", rot[1], ["y coordinate", "y-coordinate"]),
    ("z", rot[2], ["z coordinate", "z-coordinate"]),
]))
S1, S2, S3, S4 = (0, 0), (6, 3), (1, 4), (5, 0)
# P = S1 + t (S2 - S1), t by Cramer's rule on the two segments' directions; 0 <= t, u <= 1 here.
den2 = (S2[0] - S1[0]) * (S4[1] - S3[1]) - (S2[1] - S1[1]) * (S4[0] - S3[0])
t_ = Fraction((S3[0] - S1[0]) * (S4[1] - S3[1]) - (S3[1] - S1[1]) * (S4[0] - S3[0]), den2)
CAPS.append(cap("segment_intersection", "intersection of the segments", "(0, 0)-(6, 3) and (1, 4)-(5, 0)",
                "(0, 0)-(6, 3)", "and (1, 4)-(5, 0)", [
    ("x", S1[0] + t_ * (S2[0] - S1[0]), ["x coordinate", "x-coordinate"]),
    ("y", S1[1] + t_ * (S2[1] - S1[1]), ["y coordinate", "y-coordinate"]),
]))

# y = x^3 - 2x at x = 1: y' = 3x^2 - 2, y'' = 6x.
gx = 1
d1_, d2_ = 3 * gx * gx - 2, 6 * gx
kappa = abs(d2_) / (1 + d1_ * d1_) ** 1.5
CAPS.append(cap("curvature_of_graph", "graph of y = x^3 - 2x", f"the point at x = {gx}", "y = x^3 - 2x",
                f"at x = {gx}", [
    ("curvature", kappa, ["curvature"]),
    ("radius_of_curvature", 1 / kappa, ["radius of curvature"]),
    ("slope", d1_, ["slope"]),
]))
# z = x^2 + 3y^2 at (1, 2), as a graph: K = (fxx fyy - fxy^2) / W^2, H = ((1 + fy^2) fxx - 2 fx fy fxy
# + (1 + fx^2) fyy) / (2 W^1.5), W = 1 + fx^2 + fy^2, the normal upwards.
sx, sy = 1, 2
fx, fy, fxx, fyy, fxy = 2 * sx, 6 * sy, 2, 6, 0
W = 1 + fx * fx + fy * fy
CAPS.append(cap("surface_curvature", "surface z = x^2 + 3y^2", f"the point ({sx}, {sy})", "z = x^2 + 3y^2",
                f"at ({sx}, {sy})", [
    ("gaussian", Fraction(fxx * fyy - fxy * fxy, W * W), ["Gaussian curvature"]),
    ("mean", ((1 + fy * fy) * fxx - 2 * fx * fy * fxy + (1 + fx * fx) * fyy) / (2 * W ** 1.5), ["mean curvature"]),
]))
L1, U1, L2, U2 = (0, 0, 0), (1, 2, 0), (1, 0, 3), (0, 1, 1)
UxU = (U1[1] * U2[2] - U1[2] * U2[1], U1[2] * U2[0] - U1[0] * U2[2], U1[0] * U2[1] - U1[1] * U2[0])
gap = [L2[i] - L1[i] for i in range(3)]
CAPS.append(cap("skew_lines_distance", "skew lines", "one through (0, 0, 0) with direction (1, 2, 0) and one "
                "through (1, 0, 3) with direction (0, 1, 1)", "through (0, 0, 0) with direction (1, 2, 0)",
                "and through (1, 0, 3) with direction (0, 1, 1)", [
    # "parallel" is a yes/no text: no number to compare.
    ("distance", abs(dot(gap, UxU)) / math.sqrt(dot(UxU, UxU)), ["distance"]),
]))
# A rectangle turned by atan(3/4) with a point inside: the least rectangle around it is itself.
MR = [(0, 0), (8, 6), (5, 10), (-3, 4), (2, 4)]
written = ", ".join(f"({x}, {y})" for x, y in MR)
side1, side2 = math.dist(MR[0], MR[1]), math.dist(MR[1], MR[2])
CAPS.append(cap("min_area_rectangle", "minimum area bounding rectangle", f"the points {written}",
                f"points {written}", None, [
    ("area", side1 * side2, ["area"]),
    ("width", min(side1, side2), ["width", "shorter side"]),
    ("length", max(side1, side2), ["length", "longer side"]),
]))
PL = [(1, 2, 0), (0, 1, 3), (2, 0, 1)]
nv = [PL[1][i] - PL[0][i] for i in range(3)], [PL[2][i] - PL[0][i] for i in range(3)]
nrm3 = (nv[0][1] * nv[1][2] - nv[0][2] * nv[1][1], nv[0][2] * nv[1][0] - nv[0][0] * nv[1][2],
        nv[0][0] * nv[1][1] - nv[0][1] * nv[1][0])
sign = 1 if next(c for c in nrm3 if c != 0) > 0 else -1  # the first nonzero component positive
ln = math.sqrt(dot(nrm3, nrm3))
unitn = [sign * c / ln for c in nrm3]
written = ", ".join(f"({x}, {y}, {z})" for x, y, z in PL)
CAPS.append(cap("plane_through_points", "plane", f"points {written}", f"through {written}", None, [
    ("a", unitn[0], ["x-component of the unit normal"]),
    ("b", unitn[1], ["y-component of the unit normal"]),
    ("c", unitn[2], ["z-component of the unit normal"]),
    ("d", -dot(unitn, PL[0]), ["constant term"]),
]))



def hull_of(points):
    """The convex hull's vertices (monotone chain, collinear points left out)."""
    ps = sorted(set(points))

    def half(seq):
        out = []
        for q in seq:
            while len(out) >= 2 and ((out[-1][0] - out[-2][0]) * (q[1] - out[-2][1])
                                     - (out[-1][1] - out[-2][1]) * (q[0] - out[-2][0])) <= 0:
                out.pop()
            out.append(q)
        return out

    return half(ps)[:-1] + half(ps[::-1])[:-1]


def hull_size(points):
    return len(hull_of(points))


D = [(0, 0), (5, 0), (6, 4), (1, 5), (2, 2)]
hh = hull_size(D)
written = ", ".join(f"({x}, {y})" for x, y in D)
CAPS.append(cap("delaunay_voronoi_counts", "Delaunay triangulation", f"points {written}", f"points {written}", None, [
    ("triangles", 2 * len(D) - 2 - hh, ["number of Delaunay triangles"]),
    ("edges", 3 * len(D) - 3 - hh, ["number of Delaunay edges"]),
    ("voronoi_vertices", 2 * len(D) - 2 - hh, ["number of Voronoi vertices"]),
    ("unbounded_cells", hh, ["number of unbounded Voronoi cells"]),
]))

# Counts, named as people write a count: "number of X", "X count", "count of X", "how many X",
# "X number", before, between and after the values.
def count_names(*things):
    names = []
    for t in things:
        names += [f"number of {t}", f"{t} count", f"count of {t}", f"{t} number"]
    return names


H = [(0, 0), (4, 1), (7, 5), (2, 8), (3, 3)]
written = ", ".join(f"({x}, {y})" for x, y in H)
hv = hull_of(H)
hull_area = abs(sum(hv[i][0] * hv[(i + 1) % len(hv)][1] - hv[(i + 1) % len(hv)][0] * hv[i][1]
                    for i in range(len(hv)))) / 2
CAPS.append(cap("convex_hull", "convex hull", f"the points {written}", f"points {written}", None, [
    # "count" alone leads the reading to the Delaunay counts, which give the hull's vertices too:
    # the count is written "number" here.
    ("n_vertices", len(hv), [f"number of {t}" for t in ("vertices", "hull vertices")] +
     [f"{t} number" for t in ("vertices", "hull vertices")] + ["how many vertices"]),
    ("area", hull_area, ["area", "hull area"]),
    ("perimeter", sum(math.dist(hv[i], hv[(i + 1) % len(hv)]) for i in range(len(hv))), ["perimeter"]),
]))
L = [(0, 0), (6, 0), (6, 3), (0, 3)]
written = ", ".join(f"({x}, {y})" for x, y in L)
shoe2 = abs(sum(L[i][0] * L[(i + 1) % 4][1] - L[(i + 1) % 4][0] * L[i][1] for i in range(4)))
boundary = sum(math.gcd(abs(L[(i + 1) % 4][0] - L[i][0]), abs(L[(i + 1) % 4][1] - L[i][1])) for i in range(4))
# Pick: A = I + B/2 - 1, so 2I = 2A - B + 2.
interior = (shoe2 - boundary + 2) // 2
CAPS.append(cap("pick_lattice_points", "polygon", f"vertices {written}", f"vertices {written}", None, [
    ("boundary_points", boundary, ["number of lattice points on the boundary", "boundary lattice points count",
                                   "number of boundary points"]),
    ("interior_points", interior, ["number of lattice points inside", "number of interior lattice points",
                                   "interior points count"]),
]))
R_ = [(0, 0), (4, 0), (4, 4), (2, 1), (0, 4)]
written = ", ".join(f"({x}, {y})" for x, y in R_)


def reflex_count(points):
    n = len(points)
    turn = sum(points[i][0] * points[(i + 1) % n][1] - points[(i + 1) % n][0] * points[i][1] for i in range(n))
    out = 0
    for i in range(n):
        a, b, c = points[i - 1], points[i], points[(i + 1) % n]
        cr = (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0])
        out += (cr * turn) < 0
    return out


CAPS.append(cap("polygon_interior_angles", "polygon", f"vertices {written}", f"vertices {written}", None, [
    ("reflex_vertices", reflex_count(R_), count_names("reflex vertices") + ["how many reflex vertices"]),
    ("angle_sum", (len(R_) - 2) * 180, ["sum of the interior angles", "interior angle sum"]),
]))
P = [(0, 0), (3, 4), (3, 10), (8, 10)]
written = ", ".join(f"({x}, {y})" for x, y in P)
CAPS.append(cap("polyline_length", "polyline", f"points {written}", f"points {written}", None, [
    ("segments", 3, count_names("segments") + ["how many segments"]),
]))
for n in (9, 14):
    CAPS.append(cap("regular_polygon_angles", "regular polygon", f"{n} sides", f"{n} sides", None, [
        ("diagonals", n * (n - 3) // 2, count_names("diagonals") + ["how many diagonals"]),
    ]))
e = 2
for solid, v, ed, f in (("cube", 8, 12, 6), ("octahedron", 6, 12, 8), ("dodecahedron", 20, 30, 12)):
    CAPS.append(cap("platonic_solid", solid, f"edge {e}", f"edge {e}", None, [
        ("vertices", v, count_names("vertices", "corners") + ["how many vertices"]),
        ("edges", ed, count_names("edges") + ["how many edges"]),
        ("faces", f, count_names("faces") + ["how many faces"]),
    ]))
written = ", ".join(f"({x}, {y})" for x, y in D)
CAPS.append(cap("delaunay_voronoi_counts", "Delaunay triangulation", f"points {written}", f"points {written}", None, [
    ("triangles", 2 * len(D) - 2 - hh, count_names("Delaunay triangles")),
    ("edges", 3 * len(D) - 3 - hh, count_names("Delaunay edges")),
    ("voronoi_vertices", 2 * len(D) - 2 - hh, count_names("Voronoi vertices")),
]))
# A count of a thing the capability does not count ("number of vertices of a cylinder"): no
# result of it.
CAPS.append(cap("cylinder_measures", "cylinder", "radius 3 and height 7", "radius 3", "height 7", [
    ("volume", None, ["number of vertices", "edge count", "how many faces"]),
]))

MARKED = [
    ("★ {n}", "before"), ("{n} pls", "after"), ("🙂 {n}", "before"), ("→ {n}??", "after"), ("#homework {n}", "before"),
    ("(urgent) {n}", "before"), ("(quick one) {n}", "after"), ("{n} thx 👍", "after"), ("{n} :)", "after"),
]

for c in CAPS:
    key, obj = c["key"], c["obj"]
    for target, value, names in c["outputs"]:
        for name in names:
            plain = name in ("volume", "area", "perimeter", "surface area") and value is not None
            # The name before the values, as a question opens.
            row(f"What is the {name} of a {obj} with {c['with']}?", key, target, value, plain and key not in (
                "triangle_coordinates", "torus_measures", "pyramid_measures"))
            row(f"{name} of a {obj} with {c['with']}", key, target, value)
            # After the values, and between them.
            row(f"{obj} {c['t1']} {c['t2'] or ''} {name}".replace("  ", " "), key, target, value)
            if c["t2"]:
                row(f"{obj} {c['t1']}, {name}, {c['t2']}", key, target, value)
            # Marks beside the name, before it or after it.
            for mark, where in MARKED:
                marked = mark.format(n=name)
                if where == "before":
                    row(f"{obj} {c['t1']} {c['t2'] or ''} {marked}".replace("  ", " "), key, target, value)
                else:
                    row(f"{marked} of a {obj} with {c['with']}", key, target, value)

# "an 11 sided polygon", "a 19-sided polygon": the count written before the polygon.
for n in (9, 11, 19, 20):
    for target, value, names in [
            ("interior_angle", (n - 2) * 180 / n, ["each interior angle"]),
            ("interior_sum", (n - 2) * 180, ["sum of interior angles", "interior angles sum", "sum of all interior angles"]),
            ("diagonals", n * (n - 3) // 2, ["number of diagonals"]),
            ("exterior_angle", None, ["sum of exterior angles", "exterior angles sum"])]:
        for name in names:
            article = "an" if n in (11,) else "a"
            row(f"{name} of {article} {n} sided polygon", "regular_polygon_angles", target, value)
            row(f"{name} of {article} {n}-sided polygon ★", "regular_polygon_angles", target, value)

# Right answers that must stay: a count named by "number of" that an output is, and the
# compounds read whole.
row(f"the number of Delaunay edges of the points {written}", "delaunay_voronoi_counts", "edges",
    3 * len(D) - 3 - hh, True)
row(f"number of Delaunay triangles of the points {written}", "delaunay_voronoi_counts", "triangles",
    2 * len(D) - 2 - hh, True)
row("sum of interior angles of an 11 sided polygon", "regular_polygon_angles", "interior_sum", 9 * 180, True)
row("interior angles sum of a 20 sided polygon", "regular_polygon_angles", "interior_sum", 18 * 180, True)
row("number of diagonals of a 19 sided polygon", "regular_polygon_angles", "diagonals", 19 * 16 // 2, True)
row("cylinder r 2 h 9 ★ lateral surface area", "cylinder_measures", "lateral_area", 2 * pi * 2 * 9, True)
row("a ball of radius 6 ⚽ surface area", "sphere_measures", "surface_area", 4 * pi * 36, True)
H = [(0, 0), (4, 1), (7, 5), (2, 8), (3, 3)]
written = ", ".join(f"({x}, {y})" for x, y in H)
for q in (f"points {written} convex hull number of vertices", f"convex hull number of vertices of {written}",
          f"number of vertices of the convex hull of {written}"):
    row(q, "convex_hull", "n_vertices", len(hull_of(H)), True)
row("(urgent) total surface cone radius 4 and height 9", "cone_measures", "total_area",
    pi * 4 * (4 + math.hypot(4, 9)), True)
# A count named by another word for what it counts ("corners" are vertices), or with words
# that describe what it counts between ("boundary lattice points"): answered at once. What a
# count is of ("count of a cube") never names it, and a count two outputs share ("lattice
# points") or no output gives is not answered.
for solid, v in (("cube", 8), ("octahedron", 6), ("dodecahedron", 20)):
    for q in (f"corners count of a {solid} with edge 2", f"What is the corners number of a {solid} with edge 2?",
              f"corners count :) of a {solid} with edge 2", f"corner count of a {solid} with edge 2"):
        row(q, "platonic_solid", "vertices", v, True)
    row(f"count of a {solid} with edge 2", "platonic_solid", "vertices", None)
L = [(0, 0), (6, 0), (6, 3), (0, 3)]
written = ", ".join(f"({x}, {y})" for x, y in L)
for q, target, value in ((f"boundary lattice points count?? of a polygon with vertices {written}", "boundary_points", boundary),
                         (f"boundary lattice points count :) of a polygon with vertices {written}", "boundary_points", boundary),
                         (f"interior lattice points count of a polygon with vertices {written}", "interior_points", interior),
                         # The words after the counted run still tell the two counts apart.
                         (f"number of lattice points on the boundary of a polygon with vertices {written}", "boundary_points",
                          boundary),
                         (f"number of lattice points on the boundary :) of a polygon with vertices {written}",
                          "boundary_points", boundary)):
    row(q, "pick_lattice_points", target, value, True)
row(f"lattice points count of a polygon with vertices {written}", "pick_lattice_points", "boundary_points", None)
# An axis with its coordinate asked of a rotation: "rotation" says what it is of, not that the
# input angle is asked.
th = math.radians(30)
for q, target, value in (("x-coordinate :) of a rotation of the point with (5, 2) by 30 degrees", "x",
                          5 * math.cos(th) - 2 * math.sin(th)),
                         ("x-coordinate of a rotation of the point with (5, 2) by 30 degrees", "x",
                          5 * math.cos(th) - 2 * math.sin(th)),
                         ("y-coordinate of a rotation of the point with (5, 2) by 30 degrees", "y",
                          5 * math.sin(th) + 2 * math.cos(th))):
    row(q, "rotate_point", target, value, True)
for q in ("corners count of a cylinder with radius 3 and height 7", "corner count of a cylinder with radius 3 and height 7"):
    row(q, "cylinder_measures", "volume", None)

# A vertex's letter names the result asked ("the median from C"), never the first side stated
# after it: sides given without labels are a, b and c in the order written.
ua, ub, uc = 7, 8, 9
uk = math.sqrt((ua + ub + uc) * (-ua + ub + uc) * (ua - ub + uc) * (ua + ub - uc)) / 4
for v, (x, y, z) in (("a", (ua, ub, uc)), ("b", (ub, uc, ua)), ("c", (uc, ua, ub))):
    V = v.upper()
    for name, target, value in (("median", f"median_{v}", math.sqrt(2 * y * y + 2 * z * z - x * x) / 2),
                                ("altitude", f"altitude_{v}", 2 * uk / x),
                                ("angle bisector", f"bisector_{v}", math.sqrt(y * z * ((y + z) ** 2 - x * x)) / (y + z))):
        row(f"What is the {name} from {V} of a triangle with sides {ua}, {ub} and {uc}?", "triangle_cevians", target,
            value, True)
        row(f"triangle with sides {ua}, {ub} and {uc} {name} from {V}", "triangle_cevians", target, value, True)

# Imported (gen_headline_families.py reads the capabilities and helpers), it prints nothing.
if __name__ == "__main__":
    for r_ in rows:
        print(json.dumps(r_, ensure_ascii=False))
