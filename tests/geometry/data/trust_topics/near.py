# Nearly degenerate draws for the differential tables (the near bands of gen_trust_cases.py):
# for each capability it names, a figure of ordinary size that is nearly collinear, parallel,
# tangent, coplanar or flat, or an input next to a special value. The small gap is drawn
# log-uniformly in 1e-12..1e-3 of the figure's size, and the figure is placed as the three
# bands place theirs (Near). The references are the topic modules' own.
#
# DRAWS maps a capability's key to draw(R, band) -> (inputs, meta), band the placement
# ('ordinary', 'offset' or 'extreme'); a capability in NO_ORIGIN has no coordinates, so no
# origin to move away from, and is drawn in the ordinary and extreme placements only.
import math

import numeric_trust as nt
from drawing import exact_points, hull, points_text, unit_points
from fractions import Fraction as Fr

ofine, osnap, mk_text, scaled, sig_grid = nt.ofine, nt.osnap, nt.mk_text, nt.scaled, nt.sig_grid


class Near:
    """Where a near figure goes: ordinary (size 10^-1.5..10^2.5 near the origin, written to
    10..16 digits of the size so that the gap survives), offset (size 1..5 at about 1e6 or 1e11
    from the origin, exact doubles), extreme (the ordinary placement scaled by 10^e)."""

    def __init__(self, R, band, dim=2):
        self.band = band
        if band == 'offset':
            mag = R.choice((1e6, 1e11)) * R.uniform(0.3, 1)
            self.T = [Fr(round(mag * c)) for c in nt.rand_dir(R, dim)]
            self.rho = R.uniform(1, 5)
        else:
            self.rho = 10 ** R.uniform(-1.5, 2.5)
            self.centre = [self.rho * R.uniform(-2, 2) for _ in range(dim)]
            self.k = math.floor(math.log10(self.rho)) - R.randint(10, 16) + 1
            self.e = R.randint(-300, 300) if band == 'extreme' else 0

    def coord(self, u, axis):
        if self.band == 'offset':
            return osnap(self.T[axis] + Fr(self.rho * u))
        return mk_text(scaled(nt.ongrid(self.centre[axis] + self.rho * u, self.k), self.e))

    def point(self, p):
        return tuple(self.coord(c, i) for i, c in enumerate(p))

    def length(self, u):
        """Text of a positive length u of the unit frame (never 0)."""
        if self.band == 'offset':
            t = osnap(Fr(self.rho * u))
        else:
            m, k = nt.ongrid(self.rho * u, self.k)
            t = mk_text(scaled((m, k), self.e))
        if Fr(t) <= 0:
            raise nt.Retry('length')
        return t

    def lengths(self, *us):
        return tuple(self.length(u) for u in us)


def gap(R, lo=3, hi=12):
    return 10 ** -R.uniform(lo, hi)


def unit_dir(R, dim=2):
    return nt.rand_dir(R, dim)


def along(a, b, t, g=0.0):
    """The point a + t (b - a), moved g across the line ab (2-D, unit frame)."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dy) or 1.0
    return (a[0] + t * dx - g * dy / n, a[1] + t * dy + g * dx / n)


def line_cloud(R, n):
    """n points along a line, each at most a gap off it."""
    c, d, g = unit_points(R, 1)[0], unit_dir(R), gap(R)
    return [(c[0] + t * d[0] - s * d[1], c[1] + t * d[1] + s * d[0])
            for t, s in ((R.uniform(-1, 1), g * R.uniform(-1, 1)) for _ in range(n))]


def circle_cloud(R, n):
    """n points on a circle, each at most a gap off it."""
    c, r, g = unit_points(R, 1)[0], R.uniform(0.3, 1), gap(R)
    out = []
    for _ in range(n):
        t, s = R.uniform(0, 2 * math.pi), r * (1 + g * R.uniform(-1, 1))
        out.append((c[0] + s * math.cos(t), c[1] + s * math.sin(t)))
    return out


def thin_triangle(R):
    a, b = unit_points(R, 2)
    return [a, b, along(a, b, R.uniform(-0.5, 1.5), gap(R) * R.choice((-1, 1)))]


def cloud(R, lo, hi):
    n = R.randint(lo, hi)
    return line_cloud(R, n) if R.random() < 0.6 else circle_cloud(R, n)


def placed(R, band, figure, dim=2):
    pl = Near(R, band, dim)
    return [pl.point(p) for p in figure]


def angle_text(v, digits=15):
    """An angle (or another pure number) written to `digits` significant digits."""
    return mk_text(sig_grid(Fr(v), digits)) if v else '0'


# ---- computational geometry ----

def point_list(lo, hi):
    def draw(R, band):
        return {'points': points_text(placed(R, band, cloud(R, lo, hi)))}, {}
    return draw


def closest_pair(R, band):
    pts = unit_points(R, R.randint(1, 10))
    p, d, g = R.choice(pts), unit_dir(R), gap(R)
    pts.insert(R.randrange(len(pts) + 1), (p[0] + g * d[0], p[1] + g * d[1]))
    return {'points': points_text(placed(R, band, pts))}, {}


def nearest_neighbor(R, band):
    pts = cloud(R, 1, 10)
    p, d, g = R.choice(pts), unit_dir(R), gap(R)
    P = placed(R, band, pts + [(p[0] + g * d[0], p[1] + g * d[1])])
    return {'px': P[-1][0], 'py': P[-1][1], 'points': points_text(P[:-1])}, {}


def hausdorff_distance(R, band):
    a = cloud(R, 1, 8)
    b = []
    for p in a[:R.randint(1, len(a))]:
        d, g = unit_dir(R), gap(R)
        b.append((p[0] + g * d[0], p[1] + g * d[1]))
    P = placed(R, band, a + b)
    return {'a': points_text(P[:len(a)]), 'b': points_text(P[len(a):])}, {}


def point_segment_distance(R, band):
    a, b = unit_points(R, 2)
    t = R.choice((R.uniform(-0.3, 1.3), 1 + gap(R) * R.choice((-1, 1)), -gap(R)))
    p = along(a, b, t, gap(R) * R.choice((-1, 1, 0)))
    P, A, B = placed(R, band, [p, a, b])
    return dict(zip(('px', 'py', 'x1', 'y1', 'x2', 'y2'), P + A + B)), {}


def segment_intersection(R, band):
    a, b = unit_points(R, 2)
    m = along(a, b, R.uniform(0, 1))
    if R.random() < 0.5:
        # nearly parallel segments crossing near m
        t = math.atan2(b[1] - a[1], b[0] - a[0]) + gap(R) * R.choice((-1, 1))
        u, v = R.uniform(0.1, 1), R.uniform(0.1, 1)
        c, d = (m[0] - u * math.cos(t), m[1] - u * math.sin(t)), (m[0] + v * math.cos(t), m[1] + v * math.sin(t))
    else:
        # an endpoint a gap from the other segment
        c = along(a, b, R.uniform(0, 1), gap(R) * R.choice((-1, 1)))
        d = unit_points(R, 1)[0]
    return {'points': points_text(placed(R, band, [a, b, c, d]))}, {}


def convex_polygon_intersection(R, band):
    pl = Near(R, band)

    def polygon(figure):
        texts = [pl.point(p) for p in figure]
        of = dict(zip(exact_points(texts), texts))
        H = hull(list(of))
        if len(H) < 3:
            raise nt.Retry('flat')
        return points_text([of[v] for v in H])
    # a thin polygon against an ordinary one, or two polygons that share a nearly common edge
    return {'p': polygon(line_cloud(R, R.randint(3, 8))), 'q': polygon(unit_points(R, R.randint(3, 8)))}, {}


def delaunay_voronoi_counts(R, band):
    pts = circle_cloud(R, R.randint(4, 8)) if R.random() < 0.6 else line_cloud(R, R.randint(3, 6)) + unit_points(R, 2)
    return {'points': points_text(placed(R, band, pts))}, {}


def point_in_polygon(R, band):
    poly = nt.star_floats(R, (0.0, 0.0), 1.0, R.randint(3, 12))
    k = R.randrange(len(poly))
    q = along(poly[k], poly[(k + 1) % len(poly)], R.uniform(0.05, 0.95), gap(R) * R.choice((-1, 1)))
    P = placed(R, band, poly + [q])
    if not nt.polygon_valid(exact_points(P[:-1])):
        raise nt.Retry('polygon')
    return {'px': P[-1][0], 'py': P[-1][1], 'points': points_text(P[:-1])}, {}


# ---- coordinate geometry ----

def line_text(R, pl, q, t, f=0):
    """(a, b, c) of the line through the placed point q (texts) at the angle t: a, b pure
    numbers, c = -(a qx + b qy) written to 17 digits (offset: exact doubles), all three times
    10^f."""
    Q = exact_points([q])[0]
    m = 10 ** R.uniform(-1, 1)
    if pl.band == 'offset':
        a, b = osnap(Fr(-m * math.sin(t))), osnap(Fr(m * math.cos(t)))
        return a, b, osnap(-(Fr(a) * Q[0] + Fr(b) * Q[1]))
    a, b = sig_grid(Fr(-m * math.sin(t)), 16), sig_grid(Fr(m * math.cos(t)), 16)
    c = sig_grid(-(Fr(mk_text(a)) * Q[0] + Fr(mk_text(b)) * Q[1]), 17)
    return tuple(mk_text(scaled(x, f)) for x in (a, b, c))


def two_lines(R, band):
    pl = Near(R, band)
    q1, q2 = unit_points(R, 2)
    t = R.uniform(0, 2 * math.pi)
    t2 = t + R.choice((0, math.pi)) + gap(R) * R.choice((-1, 1))
    f1, f2 = (R.randint(-300, 300), R.randint(-300, 300)) if band == 'extreme' else (0, 0)
    a1, b1, c1 = line_text(R, pl, pl.point(q1), t, f1)
    a2, b2, c2 = line_text(R, pl, pl.point(q2), t2, f2)
    return {'a1': a1, 'b1': b1, 'c1': c1, 'a2': a2, 'b2': b2, 'c2': c2}, {}


def triangle(R, band):
    return {'points': points_text(placed(R, band, thin_triangle(R)))}, {}


def barycentric_coordinates(R, band):
    T = thin_triangle(R)
    q = along(T[0], T[1], R.uniform(-0.5, 1.5), gap(R)) if R.random() < 0.5 else unit_points(R, 1)[0]
    P = placed(R, band, T + [q])
    return {'px': P[3][0], 'py': P[3][1], 'points': points_text(P[:3])}, {}


def circle_circle_intersection(R, band):
    pl = Near(R, band)
    c1 = unit_points(R, 1)[0]
    r1, r2 = R.uniform(0.2, 1), R.uniform(0.2, 1)
    g = gap(R) * R.choice((-1, 1))
    d = (r1 + r2) * (1 + g) if R.random() < 0.5 else abs(r1 - r2) + g * r1
    if d <= 0:
        raise nt.Retry('concentric')
    u = unit_dir(R)
    c2 = (c1[0] + d * u[0], c1[1] + d * u[1])
    P = [pl.point(c1), pl.point(c2)]
    return {'x1': P[0][0], 'y1': P[0][1], 'r1': pl.length(r1), 'x2': P[1][0], 'y2': P[1][1], 'r2': pl.length(r2)}, {}


def circle_line_intersection(R, band):
    pl = Near(R, band)
    c = unit_points(R, 1)[0]
    r = R.uniform(0.2, 1)
    t = R.uniform(0, 2 * math.pi)
    s = r * (1 + gap(R) * R.choice((-1, 1)))
    q = pl.point((c[0] + s * math.cos(t), c[1] + s * math.sin(t)))
    f = R.randint(-300, 300) if band == 'extreme' else 0
    a, b, cc = line_text(R, pl, q, t + math.pi / 2, f)
    cx, cy = pl.point(c)
    return {'cx': cx, 'cy': cy, 'r': pl.length(r), 'a': a, 'b': b, 'c': cc}, {}


def polyline_length(R, band):
    pts = line_cloud(R, R.randint(2, 10))
    pts.sort()
    return {'points': points_text(placed(R, band, pts))}, {}


# ---- plane figures and solids: lengths with a gap ----

def lengths(names, make):
    """A draw of lengths: make(R, g) -> unit-frame values in the order of names."""
    def draw(R, band):
        pl = Near(R, band)
        return dict(zip(names, pl.lengths(*make(R, gap(R))))), {}
    return draw


def sides_near_flat(R, g):
    a, b = R.uniform(0.2, 1), R.uniform(0.2, 1)
    if R.random() < 0.5:
        return a, b, (a + b) * (1 - g)
    return a, b, math.hypot(a, b) * (1 + g * R.choice((-1, 1)))


def angle_draw(R, band):
    pl = Near(R, band)
    a = R.choice((360 * (1 - gap(R)), 360 * gap(R), 180 * (1 + gap(R) * R.choice((-1, 1)))))
    return {'radius': pl.length(R.uniform(0.2, 1)), 'angle': angle_text(a)}, {}


# ---- polygons ----

def squashed_polygon(R, n):
    """A simple polygon pressed nearly flat (an affine map keeps it simple), turned at random."""
    poly = nt.star_floats(R, (0.0, 0.0), 1.0, n)
    g, t = gap(R), R.uniform(0, 2 * math.pi)
    c, s = math.cos(t), math.sin(t)
    return [(x * c - g * y * s, x * s + g * y * c) for x, y in poly]


def with_straight_vertex(R, poly):
    """poly with a vertex added a gap off the middle of one of its edges."""
    k = R.randrange(len(poly))
    v = along(poly[k], poly[(k + 1) % len(poly)], R.uniform(0.2, 0.8), gap(R) * R.choice((-1, 1)))
    return poly[:k + 1] + [v] + poly[k + 1:]


def polygon_draw(make):
    def draw(R, band):
        P = placed(R, band, make(R))
        if not nt.polygon_valid(exact_points(P)):
            raise nt.Retry('polygon')
        return {'points': points_text(P)}, {}
    return draw


# ---- spherical geometry ----

def latlon_pair(R):
    """Two points a gap apart, a gap from antipodal, or next to a pole (degrees)."""
    lat, lon = R.uniform(-89, 89), R.uniform(-180, 180)
    g = 180 * gap(R, 4, 12)
    u = R.random()
    if u < 0.4:
        d = unit_dir(R)
        lat2, lon2 = lat + g * d[0], lon + g * d[1]
    elif u < 0.7:
        lat2, lon2 = -lat + g * R.uniform(-1, 1), lon + (180 if lon < 0 else -180) + g * R.uniform(-1, 1)
    else:
        lat = R.choice((-1, 1)) * (90 - g)
        lat2, lon2 = R.uniform(-90, 90), R.uniform(-180, 180)
    return lat, lon, max(-90.0, min(90.0, lat2)), lon2


def great_circle_distance(R, band):
    pl = Near(R, band)
    lat1, lon1, lat2, lon2 = (angle_text(v) for v in latlon_pair(R))
    return {'lat1': lat1, 'lon1': lon1, 'lat2': lat2, 'lon2': lon2, 'radius': pl.length(R.uniform(0.2, 1))}, {}


def initial_bearing(R, band):
    return dict(zip(('lat1', 'lon1', 'lat2', 'lon2'), (angle_text(v) for v in latlon_pair(R)))), {}


def spherical_triangle_area(R, band):
    pl = Near(R, band)
    lat, lon = R.uniform(-80, 80), R.uniform(-180, 180)
    s = 10 ** -R.uniform(0, 4)   # sides of 1e-4..1 degree
    P = [(lat, lon)] + [(lat + s * R.uniform(-1, 1), lon + s * R.uniform(-1, 1)) for _ in range(2)]
    return {'points': ', '.join('%s %s' % (angle_text(a), angle_text(b)) for a, b in P),
            'radius': pl.length(R.uniform(0.2, 1))}, {}


# ---- surfaces, curves and conics ----

def surface_curvature(R, band):
    """z = A x^2 + B x y + C y^2 + ... with B^2 a gap from 4 A C: a nearly parabolic point."""
    A, C = (10 ** R.uniform(-2, 2) for _ in range(2))
    if R.random() < 0.5:
        A, C = -A, -C
    B = 2 * math.sqrt(A * C) * (1 + gap(R) * R.choice((-1, 1))) * R.choice((-1, 1))
    v = {'A': A, 'B': B, 'C': C, 'D': R.uniform(-2, 2), 'E': R.uniform(-2, 2),
         'x0': R.uniform(-3, 3), 'y0': R.uniform(-3, 3)}
    out = {n: angle_text(x) for n, x in v.items()}
    if band == 'extreme':
        e = R.randint(-300, 300)
        sc = {'A': -e, 'B': -e, 'C': -e, 'D': 0, 'E': 0, 'x0': e, 'y0': e}
        out = {n: mk_text(scaled(sig_grid(Fr(x), 15), sc[n])) for n, x in v.items()}
    return out, {}


def torus_curvature(R, band):
    pl = Near(R, band)
    a = R.uniform(0.5, 1)
    b = a * (1 - gap(R)) if R.random() < 0.5 else a * R.uniform(0.1, 0.9)
    v = R.choice((90, 270, -90)) + 90 * gap(R) * R.choice((-1, 1))
    return {'major': pl.length(a), 'minor': pl.length(b), 'v': angle_text(v)}, {}


def conic_classify(R, band):
    A, C = (10 ** R.uniform(-2, 2) * R.choice((-1, 1)) for _ in range(2))
    C = abs(C) if A > 0 else -abs(C)
    B = 2 * math.sqrt(A * C) * (1 + gap(R) * R.choice((-1, 1))) * R.choice((-1, 1))
    v = [A, B, C] + [R.uniform(-10, 10) for _ in range(3)]
    e = R.randint(-300, 300) if band == 'extreme' else 0
    return {n: mk_text(scaled(sig_grid(Fr(x), 15), e)) for n, x in zip('ABCDEF', v)}, {}


def curvature_of_graph(R, band):
    """A cubic at a point a gap from its inflection."""
    c3, c2, c1, c0 = (R.uniform(-2, 2) for _ in range(4))
    x0 = -c2 / (3 * c3) + gap(R) * R.choice((-1, 1))
    return {'coefficients': ' '.join(angle_text(c) for c in (c3, c2, c1, c0)), 'x0': angle_text(x0)}, {}


def ellipse_curvature(R, band):
    pl = Near(R, band)
    a = R.uniform(0.2, 1)
    b = a * gap(R) if R.random() < 0.5 else a * (1 + gap(R))
    t = R.choice((0, 90, 180, 270)) + 90 * gap(R) * R.choice((-1, 1))
    return {'a': pl.length(a), 'b': pl.length(b), 't': angle_text(t)}, {}


# ---- transformations ----

def dilate_point(R, band):
    c, d, g = unit_points(R, 1)[0], unit_dir(R), gap(R)
    p = (c[0] + g * d[0], c[1] + g * d[1]) if R.random() < 0.5 else unit_points(R, 1)[0]
    k = 1 + gap(R) * R.choice((-1, 1)) if R.random() < 0.5 else gap(R) * R.choice((-1, 1))
    (px, py), (cx, cy) = placed(R, band, [p, c])
    return {'px': px, 'py': py, 'k': angle_text(k), 'cx': cx, 'cy': cy}, {}


def reflect_point_line(R, band):
    pl = Near(R, band)
    q, t = unit_points(R, 1)[0], R.uniform(0, 2 * math.pi)
    f = R.randint(-300, 300) if band == 'extreme' else 0
    a, b, c = line_text(R, pl, pl.point(q), t, f)
    s, g = R.uniform(-1, 1), gap(R) * R.choice((-1, 1))
    p = (q[0] + s * math.cos(t) - g * math.sin(t), q[1] + s * math.sin(t) + g * math.cos(t))
    px, py = pl.point(p)
    return {'px': px, 'py': py, 'a': a, 'b': b, 'c': c}, {}


def rotate_point(R, band):
    c, d, g = unit_points(R, 1)[0], unit_dir(R), gap(R)
    p = (c[0] + g * d[0], c[1] + g * d[1]) if R.random() < 0.5 else unit_points(R, 1)[0]
    angle = 360 * R.randint(-3, 3) + R.choice((1, 90, 180)) * gap(R) * R.choice((-1, 1))
    (px, py), (cx, cy) = placed(R, band, [p, c])
    return {'px': px, 'py': py, 'angle': angle_text(angle), 'cx': cx, 'cy': cy}, {}


def rotate_point_3d(R, band):
    axis = unit_dir(R, 3)
    s, g, w = R.uniform(-1, 1), gap(R), unit_dir(R, 3)
    p = [s * a + g * x for a, x in zip(axis, w)]
    pl = Near(R, band, 3)
    pl.centre = [0.0, 0.0, 0.0]   # the axis runs through the origin
    pt = pl.point(p)
    ax = tuple(angle_text(c) for c in axis)
    angle = R.choice((90, 180, 360)) * R.randint(-2, 2) + R.choice((1, 90)) * gap(R) * R.choice((-1, 1))
    return {'point': ' '.join(pt), 'axis': ' '.join(ax), 'angle': angle_text(angle)}, {}


# ---- space ----

def perturbed(R, v, g):
    w = unit_dir(R, 3)
    return [c + g * x for c, x in zip(v, w)]


def vec_text(v):
    return ' '.join(angle_text(c, 16) for c in v)


def angle_between_planes(R, band):
    n1 = unit_dir(R, 3)
    n2 = [R.choice((-1, 1)) * R.uniform(0.5, 2) * c for c in perturbed(R, n1, gap(R))]
    f1, f2 = (R.randint(-300, 300), R.randint(-300, 300)) if band == 'extreme' else (0, 0)
    out = {}
    for names, n, f in ((('a1', 'b1', 'c1'), n1, f1), (('a2', 'b2', 'c2'), n2, f2)):
        for name, c in zip(names, n):
            out[name] = mk_text(scaled(sig_grid(Fr(c), 16), f))
    return out, {}


def plane_text(R, pl, n, q):
    """(a, b, c, d) of the plane through the placed point q (texts) with the normal n."""
    Q = [Fr(t) for t in q]
    if pl.band == 'offset':
        abc = [osnap(Fr(c), 16) for c in n]
        return abc + [osnap(-sum(Fr(a) * x for a, x in zip(abc, Q)))]
    abc = [mk_text(sig_grid(Fr(c), 16)) for c in n]
    return abc + [mk_text(sig_grid(-sum(Fr(a) * x for a, x in zip(abc, Q)), 17))]


def line_plane_intersection(R, band):
    pl = Near(R, band, 3)
    n = unit_dir(R, 3)
    q = pl.point(unit_dir(R, 3))
    a, b, c, d = plane_text(R, pl, n, q)
    w = unit_dir(R, 3)
    along_plane = [x - sum(x * y for x, y in zip(w, n)) * y for x, y in zip(w, n)]
    v = [x + gap(R) * y for x, y in zip(along_plane, n)]
    p0 = pl.point([R.uniform(-1, 1) for _ in range(3)])
    return dict(zip(('x0', 'y0', 'z0', 'dx', 'dy', 'dz', 'a', 'b', 'c', 'd'), list(p0) + [angle_text(x, 16) for x in v]
                    + [a, b, c, d])), {}


def point_plane_distance(R, band):
    pl = Near(R, band, 3)
    n = unit_dir(R, 3)
    q = [R.uniform(-1, 1) for _ in range(3)]
    a, b, c, d = plane_text(R, pl, n, pl.point(q))
    g = gap(R) * R.choice((-1, 1))
    w = unit_dir(R, 3)
    p = [x + R.uniform(-1, 1) * (y - sum(y * z for y, z in zip(w, n)) * z) + g * z for x, y, z in zip(q, w, n)]
    px, py, pz = pl.point(p)
    return {'px': px, 'py': py, 'pz': pz, 'a': a, 'b': b, 'c': c, 'd': d}, {}


def skew_lines_distance(R, band):
    pl = Near(R, band, 3)
    d1 = unit_dir(R, 3)
    d2 = perturbed(R, d1, gap(R)) if R.random() < 0.6 else unit_dir(R, 3)
    p1 = [R.uniform(-1, 1) for _ in range(3)]
    p2 = perturbed(R, p1, gap(R)) if R.random() < 0.4 else [R.uniform(-1, 1) for _ in range(3)]
    return {'p1': ' '.join(pl.point(p1)), 'd1': vec_text(d1), 'p2': ' '.join(pl.point(p2)), 'd2': vec_text(d2)}, {}


def flat_points(R, n):
    """n points in space, each at most a gap off one plane."""
    u, v = unit_dir(R, 3), unit_dir(R, 3)
    nrm = nt.cross3(u, v)
    c, g = [R.uniform(-1, 1) for _ in range(3)], gap(R)
    out = []
    for _ in range(n):
        s, t, h = R.uniform(-1, 1), R.uniform(-1, 1), g * R.uniform(-1, 1)
        out.append([ci + s * ui + t * vi + h * ni for ci, ui, vi, ni in zip(c, u, v, nrm)])
    return out


def space_points(n, make):
    def draw(R, band):
        P = placed(R, band, make(R, n), 3)
        return {'points': ', '.join(' '.join(p) for p in P)}, {}
    return draw


def thin_triangle_3d(R, n):
    a, b = unit_dir(R, 3), [R.uniform(-1, 1) for _ in range(3)]
    t = R.uniform(-0.5, 1.5)
    return [a, b, perturbed(R, [x + t * (y - x) for x, y in zip(a, b)], gap(R))]


def solid_angle_triangle(R, band):
    """Three vertices a gap from one plane through the observer at the origin."""
    u, v = unit_dir(R, 3), unit_dir(R, 3)
    nrm, g = nt.cross3(u, v), gap(R)
    P = [[s * a + t * b + g * R.uniform(-1, 1) * c for a, b, c in zip(u, v, nrm)]
         for s, t in ((R.uniform(-1, 1), R.uniform(-1, 1)) for _ in range(3))]
    pl = Near(R, band, 3)
    pl.centre = [0.0, 0.0, 0.0]   # seen from the origin
    return {'points': ', '.join(' '.join(pl.point(p)) for p in P)}, {}


DRAWS = {
    'closest_pair': closest_pair,
    'farthest_pair': point_list(2, 12),
    'convex_hull': point_list(3, 12),
    'min_area_rectangle': point_list(3, 12),
    'min_enclosing_circle': point_list(2, 10),
    'nearest_neighbor': nearest_neighbor,
    'hausdorff_distance': hausdorff_distance,
    'point_segment_distance': point_segment_distance,
    'segment_intersection': segment_intersection,
    'convex_polygon_intersection': convex_polygon_intersection,
    'delaunay_voronoi_counts': delaunay_voronoi_counts,
    'point_in_polygon': point_in_polygon,
    'line_intersection': two_lines,
    'angle_between_lines': two_lines,
    'triangle_circumcircle': triangle,
    'triangle_incircle': triangle,
    'triangle_orthocenter': triangle,
    'triangle_coordinates': triangle,
    'barycentric_coordinates': barycentric_coordinates,
    'circle_circle_intersection': circle_circle_intersection,
    'circle_line_intersection': circle_line_intersection,
    'polyline_length': polyline_length,
    'triangle_area_base_height': lengths(('base', 'height'), lambda R, g: (R.uniform(0.2, 1), g)),
    'annulus_area': lengths(('outer', 'inner'), lambda R, g: (1, 1 - g)),
    'sector_measures': angle_draw,
    'circular_segment': angle_draw,
    'triangle_classify': lengths(('a', 'b', 'c'), sides_near_flat),
    'triangle_cevians': lengths(('a', 'b', 'c'), sides_near_flat),
    'rectangle_measures': lengths(('length', 'width'), lambda R, g: (R.uniform(0.2, 1), g)),
    'rhombus_measures': lengths(('d1', 'd2'), lambda R, g: (R.uniform(0.2, 1), g)),
    'trapezoid_measures': lengths(('a', 'b', 'height'), lambda R, g: (1, 1 + g * R.choice((-1, 1)), R.uniform(0.2, 1))),
    'polygon_area': polygon_draw(lambda R: squashed_polygon(R, R.randint(3, 12))),
    'polygon_centroid': polygon_draw(lambda R: squashed_polygon(R, R.randint(3, 12))),
    'polygon_interior_angles': polygon_draw(lambda R: with_straight_vertex(R, nt.star_floats(R, (0, 0), 1, R.randint(3, 10)))),
    'polygon_is_convex': polygon_draw(lambda R: with_straight_vertex(R, [
        (math.cos(t), math.sin(t)) for t in sorted(R.uniform(0, 2 * math.pi) for _ in range(R.randint(3, 10)))])),
    'cuboid_measures': lengths(('length', 'width', 'height'), lambda R, g: (R.uniform(0.2, 1), R.uniform(0.2, 1), g)),
    'cylinder_measures': lengths(('radius', 'height'), lambda R, g: (1, g) if R.random() < 0.5 else (g, 1)),
    'frustum_measures': lengths(('r1', 'r2', 'height'), lambda R, g: (1, 1 - g, R.uniform(0.2, 1))),
    'pyramid_measures': lengths(('length', 'width', 'height'), lambda R, g: (R.uniform(0.2, 1), R.uniform(0.2, 1), g)),
    'spherical_cap': lengths(('radius', 'height'), lambda R, g: (1, 2 * (1 - g)) if R.random() < 0.5 else (1, g)),
    'torus_measures': lengths(('major', 'minor'), lambda R, g: (1, 1 - g)),
    'spheroid_measures': lengths(('a', 'c'), lambda R, g: (1, 1 + g * R.choice((-1, 1)))),
    'great_circle_distance': great_circle_distance,
    'initial_bearing': initial_bearing,
    'spherical_triangle_area': spherical_triangle_area,
    'surface_curvature': surface_curvature,
    'torus_curvature': torus_curvature,
    'conic_classify': conic_classify,
    'curvature_of_graph': curvature_of_graph,
    'ellipse_curvature': ellipse_curvature,
    'helix_measures': lengths(('radius', 'pitch'), lambda R, g: (1, g) if R.random() < 0.5 else (g, 1)),
    'dilate_point': dilate_point,
    'reflect_point_line': reflect_point_line,
    'rotate_point': rotate_point,
    'rotate_point_3d': rotate_point_3d,
    'angle_between_planes': angle_between_planes,
    'line_plane_intersection': line_plane_intersection,
    'point_plane_distance': point_plane_distance,
    'skew_lines_distance': skew_lines_distance,
    'sphere_four_points': space_points(4, flat_points),
    'tetrahedron_measures': space_points(4, flat_points),
    'triangle_area_3d': space_points(3, thin_triangle_3d),
    'solid_angle_triangle': solid_angle_triangle,
}

def shortest(text):
    """A number text as the shortest decimal of its double, the way a request writes a number it
    holds: the engine's exact value of an input is that decimal's."""
    def one(t):
        v = float(t)
        if not math.isfinite(v) or (v == 0) != (Fr(t) == 0):
            raise nt.Retry('beyond the doubles')
        return repr(v) if v else '0'
    return ', '.join(' '.join(one(t) for t in part.split()) for part in text.split(','))


def written(draw):
    def draw_written(R, band):
        inputs, meta = draw(R, band)
        return {k: shortest(v) for k, v in inputs.items()}, meta
    return draw_written


DRAWS = {key: written(draw) for key, draw in DRAWS.items()}

# No coordinates (or a figure tied to the origin): nowhere to move the figure to.
NO_ORIGIN = {'triangle_area_base_height', 'annulus_area', 'sector_measures', 'circular_segment',
             'triangle_classify', 'triangle_cevians', 'rectangle_measures', 'rhombus_measures',
             'trapezoid_measures', 'cuboid_measures', 'cylinder_measures', 'frustum_measures',
             'pyramid_measures', 'spherical_cap', 'torus_measures', 'spheroid_measures',
             'great_circle_distance', 'spherical_triangle_area', 'surface_curvature', 'torus_curvature',
             'conic_classify', 'ellipse_curvature', 'helix_measures', 'solid_angle_triangle',
             'angle_between_planes', 'rotate_point_3d'}
# Pure numbers only: no size to scale either.
UNSCALED = {'initial_bearing', 'curvature_of_graph'}


def bands(key):
    """The placements a capability's near figures are drawn in, as gen_trust_cases names them."""
    if key in UNSCALED:
        return ('near',)
    if key in NO_ORIGIN:
        return ('near', 'near-scaled')
    return ('near', 'near-offset', 'near-scaled')
