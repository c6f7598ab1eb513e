# Generates solids_cases.txt: the expected answers of the solids, spherical geometry and
# polyhedra procedures, computed by a plain-Python rendering of each procedure and its check
# (the reference), run once with CPython 3.12:
#   PYENV_VERSION=3.12.1 python3 gen_solids_cases.py > solids_cases.txt
#
# One case per line, fields separated by " | ":
#   id | inputs (JSON object) | outcome | payload | residual
# outcome is OUTPUTS (payload: the rounded outputs as a JSON object, residual: repr of the
# check's residual), REFUSED (payload: the refusal text) or FAILED (an internal failure).
# An input of type integer is written as a JSON integer; NaN and the infinities as strings.
#
# Where the program deliberately departs from the plain formulas, so does the reference:
# a check that meets a NaN never passes (an infinite output cannot be shown as an answer),
# a bearing that rounds to 360 is reported as 0, and a spheroid too flat for its eccentricity
# to differ from 1 is refused with a clear message.
import json, math, sys
from gen_common import (graded_gauss, jnum, max_rel_diff, max_rel_err, normal_measure, scaled_product, scaled_squares, unit_scale, nanmax, parse_points, rel_diff, rel_err, require_finite, require_positive,
                        residual_of, round12, run_procedure, to_fraction, cos_sin_degrees, Approx, approx_atan2, approx_cos,
                        approx_radians, approx_sin, settles_shown_digits)

PI = math.pi

def dot3(u, v):
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]

def is_normal(x):
    return x != 0 and math.isfinite(x) and abs(x) >= sys.float_info.min

def norm3(v):
    return math.sqrt(dot3(v, v))

def cross3(u, v):
    return [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]

# ---- spherical coordinate helpers ----

def require_latlon(lat, lon, name):
    lat = require_finite(lat, str(name) + " latitude")
    lon = require_finite(lon, str(name) + " longitude")
    if not -90 <= lat <= 90:
        raise ValueError(str(name) + ": latitude must be between -90 and 90 degrees")
    if not -360 <= lon <= 360:
        raise ValueError(str(name) + ": longitude must be between -360 and 360 degrees")
    return (math.radians(lat), math.radians(lon))

def written_difference(b, a):
    return float(to_fraction(b) - to_fraction(a))

def written_sum(b, a):
    return float(to_fraction(b) + to_fraction(a))

def cos_sin_written_degrees(degrees):
    r = to_fraction(degrees)
    turns = math.floor((r + 45) / 90)
    rest = float(r - turns * 90)
    c, s = math.cos(math.radians(rest)), math.sin(math.radians(rest))
    return ((c, s), (-s, c), (-c, -s), (s, -c))[turns % 4]

def longitude_difference(b, a, offset=0):
    d = to_fraction(b) - to_fraction(a) - offset
    while d > 180:
        d -= 360
    while d < -180:
        d += 360
    return float(d)

def heading(lat1, lon1, lat2, lon2):
    # In degrees: (east, north, up) of the second point in the first's frame, Vincenty's forms
    # on the written differences, sines and cosines of the written degrees.
    (cos1, sin1), (cos2, sin2) = cos_sin_written_degrees(lat1), cos_sin_written_degrees(lat2)
    df, dl = written_difference(lat2, lat1), longitude_difference(lon2, lon1)
    cos_dl, sin_dl = cos_sin_written_degrees(dl)
    cos_half, sin_half = cos_sin_written_degrees(dl / 2)
    if abs(dl) <= 90:
        north = cos_sin_written_degrees(df)[1] + 2 * (sin1 * cos2) * (sin_half * sin_half)
    else:
        north = cos_sin_written_degrees(written_sum(lat2, lat1))[1] - 2 * (sin1 * cos2) * (cos_half * cos_half)
    return cos2 * sin_dl, north, sin1 * sin2 + (cos1 * cos2) * cos_dl

def central_angle(lat1, lon1, lat2, lon2):
    east, north, up = heading(lat1, lon1, lat2, lon2)
    return math.atan2(math.hypot(east, north), up)

def _unit(lat_r, lon_r):
    return (math.cos(lat_r) * math.cos(lon_r), math.cos(lat_r) * math.sin(lon_r), math.sin(lat_r))

# ---- procedures ----

def sphere_measures(radius):
    r = require_positive(radius, "radius")
    volume = (4 * PI) * r ** 3 / 3
    if math.isinf(volume):
        volume = (scaled_product(4 * PI, r ** 3, 0.25) / 3) * 4
    if not (is_normal(r ** 3) and is_normal(volume)):
        volume = scaled_product(4 * PI, r, r, r, 1.0 / 3)
    return {"volume": normal_measure(volume), "surface_area": normal_measure(((4 * PI) * r) * r)}

def check_sphere_measures(i, o):
    V, r = o["volume"], i["radius"]
    return max_rel_diff(((0.75 * V, PI * r ** 3), (o["surface_area"], 4 * ((0.75 * V) / r))))

def third_of_product(*factors):
    try:
        v = scaled_product(*factors) / 3
    except OverflowError:
        v = math.inf  # ldexp's inf in the program
    return scaled_product(*factors, 1.0 / 3) if math.isinf(v) else v

def spherical_cap(radius, height):
    R = require_positive(radius, "radius")
    h = require_positive(height, "height")
    if 2 * R < h:
        raise ValueError("the cap height cannot exceed the sphere's diameter")
    volume = normal_measure(third_of_product(PI, h, h, 3 * R - h))
    under_root = h * ((2 * R) - h)
    if under_root == 0 or (math.isfinite(under_root) and abs(under_root) >= sys.float_info.min):
        base_radius = math.sqrt(under_root)
    else:
        base_radius = math.sqrt(h) * math.sqrt((2 * R) - h)
    return {"volume": volume, "cap_area": normal_measure(scaled_product(2 * PI, R, h)), "base_radius": base_radius}

def check_spherical_cap(i, o):
    R, h = i["radius"], i["height"]
    a2, d2, _, R2 = scaled_squares(o["base_radius"], R - h, 0.0, R)
    return max_rel_err(((0.75 * o["volume"], scaled_product(PI, h, h, (3 * R) - h, 0.25)),
                        (o["cap_area"], scaled_product(2 * PI, R, h)), (a2 + d2, R2)))

def torus_measures(major, minor):
    R = require_positive(major, "major radius")
    r = require_positive(minor, "minor radius")
    if R <= r:
        raise ValueError("the tube radius must be smaller than the major radius (a ring torus)")
    return {"volume": normal_measure((((2 * PI ** 2) * R) * r) * r), "surface_area": normal_measure(((4 * PI ** 2) * R) * r)}

def check_torus_measures(i, o):
    v = o["volume"]
    w = scaled_product(PI, i["minor"], i["minor"], 2 * PI, i["major"])
    g = o["surface_area"]
    h = 2 * (o["volume"] / i["minor"])
    return nanmax(rel_err(v, w), rel_err(g, h))

def regular_prism(n, side, height):
    if isinstance(n, float):
        k = int(n)
        if not n == k:
            raise ValueError("n must be a whole number")
        n = k
    if n < 3 or 200 < n:
        raise ValueError("the base has between 3 and 200 sides here")
    s = require_positive(side, "side")
    h = require_positive(height, "height")
    n_s2, quarter_cot = (n * s) * s, 4 * math.tan(PI / n)
    B = normal_measure(n_s2 / quarter_cot if is_normal(n_s2) else scaled_product(n, s, s, 1 / quarter_cot))
    V = normal_measure(B * h)
    L = normal_measure((n * s) * h)
    return {"volume": V, "lateral_area": L, "total_area": normal_measure(L + (2 * B)), "base_area": B}

def check_regular_prism(i, o):
    return max_rel_diff((((o["base_area"] * 4) * math.tan(PI / i["n"]), i["n"] * i["side"] ** 2),
                         (o["volume"], o["base_area"] * i["height"]),
                         (o["lateral_area"], (i["n"] * i["side"]) * i["height"]),
                         (o["total_area"], o["lateral_area"] + 2 * o["base_area"])))

def pyramid_measures(length, width, height):
    l = require_positive(length, "length")
    w = require_positive(width, "width")
    h = require_positive(height, "height")
    lateral = l * math.hypot(h, w / 2) + w * math.hypot(h, l / 2)
    return {"volume": normal_measure(third_of_product(l, w, h)), "lateral_area": lateral, "total_area": lateral + l * w}

def scaled_root_of_squares(x, y):
    e = math.frexp(max(x, y))[1]
    xs, ys = math.ldexp(x, -e), math.ldexp(y, -e)
    return math.ldexp(math.sqrt(xs * xs + ys * ys), e)

def check_pyramid_measures(i, o):
    l, w, h = i["length"], i["width"], i["height"]
    A = 2 * ((0.5 * l) * scaled_root_of_squares(h, w / 2))
    B = 2 * ((0.5 * w) * scaled_root_of_squares(h, l / 2))
    return max_rel_err(((0.75 * o["volume"], scaled_product(l, w, h, 0.25)), (o["total_area"], o["lateral_area"] + l * w),
                        (o["lateral_area"], A + B)))

def spheroid_measures(a, c):
    a = require_positive(a, "a")
    c = require_positive(c, "c")
    if a == c:
        S_factor = 2
        S = ((4 * PI) * a) * a
    elif c < a:
        e = math.sqrt(1 - (c / a) ** 2)
        if e == 1.0:
            raise ValueError("the spheroid is too flat: the polar radius c must be more than about 7.5e-9 times the equatorial radius a")
        S_factor = 1 + ((1 - e * e) / e) * math.atanh(e)
        S = (((2 * PI) * a) * a) * S_factor
    else:
        q = a / c
        e = math.sqrt(1 - q ** 2)
        angle = math.atan2(e, q) if q < 1e-3 else math.asin(e)
        S_factor = 1 + (c / (a * e)) * angle
        S = (((2 * PI) * a) * a) * S_factor
    V = ((((4 * PI) * a) * a) * c) / 3
    if math.isinf(V):
        V = (scaled_product(4 * PI, a, a, c, 0.25) / 3) * 4
    # a partial product among the subnormals keeps a few digits: the exponents apart there too
    squares_lose_digits = not is_normal(((4 * PI) * a) * a)
    if not is_normal(V) or squares_lose_digits:
        V = scaled_product(4 * PI, a, a, c, 1.0 / 3)
    if not is_normal(S) or squares_lose_digits:
        S = scaled_product(2 * PI, a, a, S_factor)
    shape = "sphere" if a == c else ("oblate" if c < a else "prolate")
    return {"surface_area": normal_measure(S), "volume": normal_measure(V), "shape": shape}

def check_spheroid_measures(i, o):
    a, c = i["a"], i["c"]
    q = c / a
    q2 = q * q
    kink, width = 0.0, q
    if q > 1:
        root = math.sqrt(1 - 1 / q2)
        kink, width = 1.0, (1 / q2) / ((1 + root) * root)
    integral = graded_gauss(lambda s: math.sqrt(q2 * ((1 - s) * (1 + s)) + s * s), 0.0, 1.0, kink, width)
    return max_rel_err(((o["surface_area"], scaled_product(4 * PI, a, a, integral)),
                        (0.75 * o["volume"], scaled_product(PI, a, a, c))))

def unit_difference(lat_p, lon_p, lat_q, lon_q, dlat, dlon):
    hf, mf = math.radians(dlat) / 2, math.radians(lat_q + lat_p) / 2
    hl, ml = math.radians(dlon) / 2, math.radians(lon_q + lon_p) / 2
    dcos_lat, dsin_lat = -2 * math.sin(mf) * math.sin(hf), 2 * math.cos(mf) * math.sin(hf)
    dcos_lon, dsin_lon = -2 * math.sin(ml) * math.sin(hl), 2 * math.cos(ml) * math.sin(hl)
    cos_lat_p = cos_sin_written_degrees(lat_p)[0]
    lq = math.radians(lon_q)
    return (dcos_lat * math.cos(lq) + cos_lat_p * dcos_lon, dcos_lat * math.sin(lq) + cos_lat_p * dsin_lon, dsin_lat)

def written_unit_difference(lat1, lon1, lat2, lon2):
    dl = longitude_difference(lon2, lon1)
    return unit_difference(lat1, lon1, lat2, lon1 + dl, written_difference(lat2, lat1), dl)

def written_unit_sum(lat1, lon1, lat2, lon2):
    dl = longitude_difference(lon2, lon1, 180)
    return unit_difference(-lat1, lon1 + 180, lat2, lon1 + 180 + dl, written_sum(lat2, lat1), dl)

def spherical_triangle_area(points, radius=1.0):
    pts = parse_points(points, "points", 3, 3)
    V = [require_latlon(lat, lon, "vertex " + str(k + 1)) for k, (lat, lon) in enumerate(pts)]
    R = require_positive(radius, "radius")
    A = _unit(*V[0])
    DB = unit_difference(pts[0][0], pts[0][1], pts[1][0], pts[1][1], pts[1][0] - pts[0][0], pts[1][1] - pts[0][1])
    DC = unit_difference(pts[0][0], pts[0][1], pts[2][0], pts[2][1], pts[2][0] - pts[0][0], pts[2][1] - pts[0][1])
    num = abs(dot3(A, cross3(DB, DC)))
    if num <= 64 * sys.float_info.epsilon * (norm3(DB) * norm3(DC)):
        raise ValueError("the vertices lie on one great circle (or two coincide): no spherical triangle")
    d = (DC[0] - DB[0], DC[1] - DB[1], DC[2] - DB[2])
    den = 4 - ((dot3(DB, DB) + dot3(DC, DC)) + dot3(d, d)) / 2
    E = 2 * math.atan2(num, den)
    return {"excess": math.degrees(E), "area": normal_measure((E * R) * R)}

def check_spherical_triangle_area(i, o):
    pts = parse_points(i["points"], "points", 3, 3)
    fa, two = approx_radians(pts[0][0]), Approx(2.0)
    e, n, u = [None, None], [None, None], [None, None]
    for k in range(2):
        fk, dl = approx_radians(pts[k + 1][0]), approx_radians(Approx(pts[k + 1][1]) - Approx(pts[0][1]))
        df, h = approx_radians(Approx(pts[k + 1][0]) - Approx(pts[0][0])), approx_sin(dl / two)
        e[k] = approx_cos(fk) * approx_sin(dl)
        n[k] = approx_sin(df) + two * (approx_sin(fa) * approx_cos(fk)) * (h * h)
        u[k] = approx_cos(df) - two * (approx_cos(fa) * approx_cos(fk)) * (h * h)
    num = abs(e[0] * n[1] - n[0] * e[1])
    den = ((Approx(1.0) + u[0]) + u[1]) + ((e[0] * e[1] + n[0] * n[1]) + u[0] * u[1])
    E = two * approx_atan2(num, den)
    if not settles_shown_digits(E):
        raise ValueError("the check's bound does not settle this excess: the table holds none such")
    R = i.get("radius", 1.0)
    x = math.radians(o["excess"])
    m = max(abs(x), E.v)
    gap = abs(x - E.v)
    return nanmax(0.0 if m == 0 else (0.0 if gap <= E.e else gap - E.e) / m, rel_err(o["area"], (x * R) * R))

def great_circle_distance(lat1, lon1, lat2, lon2, radius=6371.0):
    require_latlon(lat1, lon1, "point 1")
    require_latlon(lat2, lon2, "point 2")
    r = require_positive(radius, "radius")
    c = central_angle(float(lat1), float(lon1), float(lat2), float(lon2))
    if c == 0:
        return {"central_angle": 0.0, "distance": 0.0}
    return {"central_angle": normal_measure(math.degrees(c)), "distance": normal_measure(r * c)}

def check_great_circle_distance(i, o):
    lat1, lon1, lat2, lon2 = i["lat1"], i["lon1"], i["lat2"], i["lon2"]
    u1 = _unit(math.radians(lat1), math.radians(lon1))
    d = written_unit_difference(lat1, lon1, lat2, lon2)
    s = (2 * u1[0] + d[0], 2 * u1[1] + d[1], 2 * u1[2] + d[2])
    E = 2 * math.atan2(math.dist(d, (0.0, 0.0, 0.0)), math.dist(s, (0.0, 0.0, 0.0)))
    th = math.radians(o["central_angle"])
    R = i.get("radius", 6371.0)
    return nanmax(rel_err(th, E), rel_err(o["distance"], R * th))

def initial_bearing(lat1, lon1, lat2, lon2):
    f1, l1 = require_latlon(lat1, lon1, "point 1")
    f2, l2 = require_latlon(lat2, lon2, "point 2")
    if abs(lat1) == 90:
        raise ValueError("the start is at a pole: every direction is south (or north); the bearing is undefined")
    dl = longitude_difference(float(lon2), float(lon1))
    same_lat, opposite_lat = to_fraction(float(lat2)) == to_fraction(float(lat1)), to_fraction(float(lat2)) == -to_fraction(float(lat1))
    if (same_lat and dl == 0) or (opposite_lat and abs(dl) == 180):
        raise ValueError("the points coincide or are antipodal: the initial bearing is not unique")
    east, north, _ = heading(float(lat1), float(lon1), float(lat2), float(lon2))
    theta = math.atan2(east, north)
    bearing = (math.degrees(theta) + 360.0) % 360.0
    if round12(bearing) == 360.0:
        bearing = 0.0  # the direction of north, kept inside [0, 360)
    return {"bearing": bearing}

def check_initial_bearing(i, o):
    f1, l1, f2, l2 = [math.radians(i[k]) for k in ("lat1", "lon1", "lat2", "lon2")]
    b = math.radians(o["bearing"])
    p = _unit(f1, l1)
    east = (-math.sin(l1), math.cos(l1), 0.0)
    north = (-math.sin(f1) * math.cos(l1), -math.sin(f1) * math.sin(l1), math.cos(f1))
    d = tuple(math.sin(b) * east[k] + math.cos(b) * north[k] for k in range(3))
    if dot3(p, _unit(math.radians(i["lat2"]), math.radians(i["lon2"]))) >= 0:
        D = written_unit_difference(i["lat1"], i["lon1"], i["lat2"], i["lon2"])
        k = dot3(D, D) / 2
        t = (D[0] + k * p[0], D[1] + k * p[1], D[2] + k * p[2])
    else:
        S = written_unit_sum(i["lat1"], i["lon1"], i["lat2"], i["lon2"])
        k = dot3(p, S)
        t = (S[0] - k * p[0], S[1] - k * p[1], S[2] - k * p[2])
    n = norm3(t)
    return abs(dot3(d, t) / n - 1) + norm3(cross3(d, t)) / n

PLATONIC = {
    "tetrahedron": (4, 6, 4, 0.1178511301977579, 1.7320508075688772, 0.6123724356957945, 0.20412414523193148),
    "cube": (8, 12, 6, 1.0, 6.0, 0.8660254037844386, 0.5),
    "octahedron": (6, 12, 8, 0.47140452079103173, 3.4641016151377544, 0.7071067811865475, 0.4082482904638631),
    "dodecahedron": (20, 30, 12, 7.663118960624632, 20.645728807067602, 1.4012585384440734, 1.1135163644116068),
    "icosahedron": (12, 30, 20, 2.1816949906249126, 8.660254037844386, 0.9510565162951535, 0.7557613140761706),
}

def platonic_solid(solid, edge):
    if solid not in PLATONIC:
        raise ValueError(str("solid must be one of " + ", ".join(PLATONIC)))
    edge = require_positive(edge, "edge")
    V, E, F, kv, ks, kr, ki = PLATONIC[solid]
    a3 = edge ** 3
    return {"vertices": V, "edges": E, "faces": F, "euler_characteristic": (V - E) + F,
            "volume": normal_measure(kv * a3 if is_normal(a3) else scaled_product(kv, edge, edge, edge)),
            "surface_area": normal_measure((ks * edge) * edge),
            "circumradius": normal_measure(kr * edge), "inradius": normal_measure(ki * edge)}

def check_platonic_solid(i, o):
    V, E, F, kv, ks, kr, ki = PLATONIC[i["solid"]]
    a = i["edge"]
    if (o["vertices"], o["edges"], o["faces"], o["euler_characteristic"]) != (V, E, F, 2):
        return 1.0
    return max_rel_err(((o["volume"], scaled_product(o["inradius"], o["surface_area"], 1.0 / 3)), (o["circumradius"], kr * a),
                         (o["surface_area"], (ks * a) * a)))

def cylinder_measures(radius, height):
    r, h = require_positive(radius, "radius"), require_positive(height, "height")
    return {"volume": normal_measure(scaled_product(PI, r, r, h)),
            "lateral_area": normal_measure(scaled_product(2 * PI, r, h)),
            "total_area": normal_measure(scaled_product(2 * PI, r, r + h))}

def check_cylinder_measures(i, o):
    r, h = i["radius"], i["height"]
    return max_rel_err(((o["volume"], scaled_product(r, h, r, PI)), (o["lateral_area"], scaled_product(h, r, 2 * PI)),
                        (o["total_area"], o["lateral_area"] + scaled_product(r, r, 2 * PI))))

def cone_measures(radius, height):
    r, h = require_positive(radius, "radius"), require_positive(height, "height")
    l = math.hypot(r, h)
    return {"volume": normal_measure(third_of_product(PI, r, r, h)), "slant_height": l,
            "lateral_area": normal_measure(scaled_product(PI, r, l)),
            "total_area": normal_measure(scaled_product(PI, r, r + l))}

def check_cone_measures(i, o):
    r, h = i["radius"], i["height"]
    r2, h2, l2 = scaled_squares(r, h, o["slant_height"])
    return max_rel_err(((0.75 * o["volume"], scaled_product(r, h, r, PI, 0.25)), (l2, r2 + h2),
                        (o["lateral_area"], scaled_product(o["slant_height"], r, PI)),
                        (o["total_area"], o["lateral_area"] + scaled_product(r, r, PI))))

def frustum_volume3(h, R, r, q=1.0):
    e = math.frexp(max(R, r))[1]
    Rs, rs = math.ldexp(R, -e), math.ldexp(r, -e)
    p1, p2 = math.ldexp(1.0, int(e / 2)), math.ldexp(1.0, e - int(e / 2))
    try:
        return scaled_product(PI, h, (Rs * Rs + Rs * rs) + rs * rs, p1, p1, p2, p2, q)
    except OverflowError:
        return math.inf  # ldexp's inf in the program

def frustum_measures(r1, r2, height):
    R, r, h = require_positive(r1, "r1"), require_positive(r2, "r2"), require_positive(height, "height")
    s = math.hypot(h, R - r)
    v = frustum_volume3(h, R, r) / 3
    if math.isinf(v):
        v = (frustum_volume3(h, R, r, 0.25) / 3) * 4
    return {"volume": normal_measure(v), "slant_height": s,
            "lateral_area": (PI * (R + r)) * s, "total_area": PI * (((R + r) * s + R * R) + r * r)}

def check_frustum_measures(i, o):
    R, r, h = i["r1"], i["r2"], i["height"]
    h2, d2, _, s2 = scaled_squares(h, R - r, 0.0, o["slant_height"])
    q = 0.25 if math.isinf(3 * o["volume"]) or math.isinf(frustum_volume3(h, R, r)) else 1.0
    return max_rel_err(((3 * (o["volume"] * q), frustum_volume3(h, R, r, q)),
                        (s2, h2 + d2),
                        (o["lateral_area"], (PI * (R + r)) * o["slant_height"]),
                        (o["total_area"], o["lateral_area"] + PI * (R * R + r * r))))

def cuboid_measures(length, width, height):
    l = require_positive(length, "length")
    w = require_positive(width, "width")
    h = require_positive(height, "height")
    l2, w2, h2 = scaled_squares(l, w, h)
    return {"volume": normal_measure(scaled_product(l, w, h)),
            "surface_area": normal_measure(2 * ((l * w + l * h) + w * h)),
            "space_diagonal": normal_measure(math.sqrt((l2 + w2) + h2) / unit_scale(max(l, w, h)))}

def check_cuboid_measures(i, o):
    l, w, h = i["length"], i["width"], i["height"]
    l2, w2, h2, d2 = scaled_squares(l, w, h, o["space_diagonal"])
    return max_rel_err(((o["volume"], scaled_product(h, w, l)), (o["surface_area"], 2 * (l * (w + h) + w * h)),
                        (d2, (l2 + w2) + h2)))

PARAMS = {
    "sphere_measures": ["radius"], "spherical_cap": ["radius", "height"], "torus_measures": ["major", "minor"],
    "regular_prism": ["n", "side", "height"], "pyramid_measures": ["length", "width", "height"],
    "spheroid_measures": ["a", "c"], "spherical_triangle_area": ["points", "radius"],
    "great_circle_distance": ["lat1", "lon1", "lat2", "lon2", "radius"],
    "initial_bearing": ["lat1", "lon1", "lat2", "lon2"], "platonic_solid": ["solid", "edge"],
    "cylinder_measures": ["radius", "height"], "cone_measures": ["radius", "height"],
    "frustum_measures": ["r1", "r2", "height"], "cuboid_measures": ["length", "width", "height"],
}

def run(pid, inputs):
    kwargs = {p: inputs[p] for p in PARAMS[pid] if p in inputs}
    return run_procedure(lambda: globals()[pid](**kwargs), globals()["check_" + pid], (), inputs, residual_of)

NAN, INF = math.nan, math.inf
P = lambda *v: [float(x) for x in v]
C = []
def case(pid, **ins):
    C.append((pid, ins))

# sphere_measures
for r in (3, 5, 5.5, 0.001, 1e-300, 1e102, 5e102, 0, -2, NAN, INF):
    case("sphere_measures", radius=r)
# spherical_cap
for R, h in ((5, 2), (5, 3), (5, 10), (5, 12), (0, 12), (5, 0), (5, -1), (NAN, 1), (5, INF), (1, 1e-9),
             (2.5, 0.1), (1e150, 1e150)):
    case("spherical_cap", radius=R, height=h)
# torus_measures
for R, r in ((5, 2), (3, 1), (6, 2), (4, 1), (3, 2), (2, 5), (3, 3), (0, 1), (-1, 5), (5, 0), (NAN, 1),
             (1, INF), (1e200, 1e180), (10, 1e-9),
             # a volume near the largest double (2 V overflows); a tiny one judged relative to itself
             (3.19e+102, 1.4992487e+102), (3e-100, 1e-100),
             # radii hundreds of decades apart: r^2 leaves the doubles, the volume does not
             (1e257, 1e-173), (5e287, 2e-236)):
    case("torus_measures", major=R, minor=r)
# regular_prism (n is an integer input; a float n only reaches the body through other callers)
for n, s, h in ((6, 2, 10), (6, 3, 10), (3, 4, 10), (3, 5, 10), (4, 1, 1), (200, 1, 1), (2, 1, 1), (201, 1, 1),
                (6.0, 2, 10), (6.5, 2, 10), (2.5, 2, 10), (2, 0, 1), (6, 0, 1), (6, 2, 0), (6, NAN, 1),
                (7, 0.3, 1e-3), (NAN, 1, 1), (INF, 1, 1)):
    case("regular_prism", n=n, side=s, height=h)
# pyramid_measures
for l, w, h in ((6, 6, 4), (7, 7, 4), (6, 8, 12), (7, 8, 12), (6, 9, 12), (1, 1, 1), (8, 6, 12), (6, 6, 0),
                (-1, 2, 3), (0, 1, NAN), (2, NAN, 1), (1e200, 1e200, 1e200), (3, 4, 1e-200),
                (1.2740042605553978e+100, 4.892e+103, 5.362855258047876e+104)):
    case("pyramid_measures", length=l, width=w, height=h)
# spheroid_measures
for a, c in ((1, 2), (2, 2), (2, 1), (3, 1), (6378, 6357), (6379, 6357), (1, 1), (1, 100), (0.001, 1),
             (1, 0.001), (1, 0.002), (1, 0.0015), (1, 1e-9), (1, 7.5e-9), (1.0000000000000002, 1),
             (1, 1.0000000000000002), (0, 1), (0, -1), (1, 0), (NAN, 1), (1, INF)):
    case("spheroid_measures", a=a, c=c)
# spherical_triangle_area
for pts, rad in ((P(0, 0, 0, 90, 90, 0), 1), (P(0, 0, 0, 90, 90, 0), None), (P(0, 0, 0, 90, 90, 0), 6371),
                 (P(1, 0, 0, 90, 90, 0), 1), (P(0, 1, 0, 90, 90, 0), 1), (P(0, 0, 1, 90, 90, 0), 1),
                 (P(0, 0, 0, 91, 90, 0), 1), (P(0, 0, 0, 90, 91, 0), 1), (P(0, 0, 0, 90, 90, 1), 1),
                 (P(10, 10, 20, 40, -5, 30), 2), (P(0, 0, 0, 30, 0, 60), 1), (P(0, 0, 0, 0, 90, 0), 1),
                 (P(0, 0, 0, 120, 0, 240), 1), (P(0, 0, 90, 0, 0, 90), 1), (P(-10, 0, -10, 120, -10, 240), 1),
                 (P(0, 0, 0, 1, 1e-6, 0.5), 1), (P(0, 0, 0, 1, 1e-9, 0.5), 1), (P(0, 0, 0, 90, 91, 0), -1),
                 (P(0, 0, 0, 90, 90, 0), -1), (P(0, 0, 0, 90, 90, 0), 1e154), (P(0, 0, 0, 90, 90, 0), 1e153), (P(-10, 0, -10, 120, -10, 240), 1e154),
                 (P(0, 0, 0, 90), 1), (P(0, 0, 0, 90, 90), 1), (P(0, 0, 0, 90, 90, 0, 10, 10), 1),
                 (P(0, 0, 0, 400, 90, 0), 1), (P(0, 0, 0, NAN, 90, 0), 1), (P(0, 0, 0, 90, 90, 0), NAN)):
    ins = {"points": pts}
    if rad is not None: ins["radius"] = rad
    case("spherical_triangle_area", **ins)
# great_circle_distance
for v in ((0, 0, 0, 90, 1), (51.5074, -0.1278, 40.7128, -74.006, None), (70.66514, -0.1278, 40.7128, -74.006, None),
          (51.5074, -0.27509, 40.7128, -74.006, None), (51.5074, -0.1278, 55.87654, -74.006, None),
          (51.5074, -0.1278, 40.7128, -101.4882, None), (1, 0, 0, 90, 1), (0, 1, 0, 90, 1), (0, 0, 1, 90, 1),
          (0, 0, 0, 91, 1), (0, 0, 0, 90, 2), (90, 0, 0, 45, None), (91, 0, 0, 45, None), (90, 1, 0, 45, None),
          (90, 0, 1, 45, None), (90, 0, 0, 46, None), (95, 0, 0, 45, None), (0, 0, 0, 180, None),
          (10, 20, 10, 20, None), (0, 0, 0, 0, 0), (0, 0, 95, 0, 0), (0, -360, 0, 360, 1), (0, 0, 0, 400, 1),
          (-90, -360, 90, 360, None), (95, NAN, 0, 0, None), (0, 0, 0, 180, 1e308), (0, 0, 0, 90, 1e308),
          (0, 0, 0, 90, INF), (45.0000001, 0, 45, 0, 1), (-78.6121826171875, -53.887969970703125, 78.6121826172,
          126.112060546875, 600), (-8.344e-168, -4.36e-229, -3.753e-194, -6.84018e-166, 5.787919e-99),
          (1e-160, 0, 0, 0, 1e-150), (0.0043386, 200, -70, -337.1, 200), (10, 179.9999999, 10, -179.9999999, 1),
          (90, 10, 90, -170, None), (-90, 0, -90, 123.5, 1), (90, 0, -90, 77, 1)):
    ins = dict(zip(("lat1", "lon1", "lat2", "lon2"), v[:4]))
    if v[4] is not None: ins["radius"] = v[4]
    case("great_circle_distance", **ins)
# initial_bearing
for v in ((0, 0, 0, 90), (85.81646728515625, -30.04803466796875, 85.81646728515625, -30.048004150390625),
          (10, 179.9999999, 10.0000001, -179.9999999), (1, 0, 0, 90), (0, 1, 0, 90), (0, 0, 1, 90), (0, 0, 0, 91), (10, 20, 10, 20),
          (0, 0, 0, 180), (0, 0, 0, 360), (0, 0, 0, 1e-11), (0, 0, 1e-10, 0), (90, 0, 0, 0), (-90, 10, -90, 10),
          (90, 0, 100, 0), (89.9999999, 0, 0, 0), (0, 0, 90, 0), (0, 0, -90, 0), (0, 0, 0, -90),
          (51.5, 0, 40.7, -74), (0, 0, 1, -1e-12), (0, 0, 1, -1e-13), (95, 0, 0, 0), (0, 0, 0, NAN),
          (45, 45, 45.000001, 45.000001)):
    case("initial_bearing", **dict(zip(("lat1", "lon1", "lat2", "lon2"), v)))
# platonic_solid
for s, e in (("cube", 2), ("cube", 3), ("icosahedron", 2), ("dodecahedron", 1), ("dodecahedron", 2),
             ("tetrahedron", 6), ("octahedron", 1), ("Cube", 2), ("cube ", 2), ("sphere", NAN), ("cube", 0),
             ("cube", -1), ("cube", NAN), ("cube", INF), ("cube", 1e103), ("octahedron", 1e-5)):
    case("platonic_solid", solid=s, edge=e)
# cylinder_measures
for r, h in ((3, 5), (4, 5), (5, 20), (5.5, 20), (5, 21), (1, 1), (0, 5), (-1, 0), (3, -2), (NAN, 1), (1, INF),
             (1e200, 1e200)):
    case("cylinder_measures", radius=r, height=h)
# cone_measures
for r, h in ((3, 4), (4, 4), (5, 12), (6, 12), (5, 13), (3e-170, 4e-170), (7e153, 1), (0, 4), (-1, 0), (3, 0),
             (NAN, 4), (3, INF), (1.07384204402215e+103, 8.034654449976228e+101), (1.3e103, 8.034654449976228e+101)):
    case("cone_measures", radius=r, height=h)
# frustum_measures
for R, r, h in ((6, 3, 4), (3, 6, 4), (4, 6, 4), (6, 4, 4), (3, 7, 4), (7, 3, 4), (5, 5, 2), (6, 0, 4),
                (-1, 0, 4), (6, 3, 0), (NAN, 1, 1), (1, 1, INF), (1e200, 1e200, 1), (2.204e107, 6.3937e65, 3.518146e93),
                (2.3e107, 6.3937e65, 3.518146e93)):
    case("frustum_measures", r1=R, r2=r, height=h)
# cuboid_measures
for l, w, h in ((3, 4, 12), (5, 5, 5), (4, 4, 12), (3, 5, 12), (6, 4, 3), (7, 4, 3), (6, 5, 3), (3, 4, 13),
                (0, 1, 1), (-1, 0, 1), (1, NAN, 1), (1, 1, -INF), (1e200, 1e200, 1e200)):
    case("cuboid_measures", length=l, width=w, height=h)

def conv(pid, k, v):
    if isinstance(v, list): return v
    if isinstance(v, str) or isinstance(v, bool): return v
    if pid == "regular_prism" and k == "n": return v
    return float(v)

def jin(x):
    # an input: NaN and the infinities, which JSON cannot write, as the strings "nan", "inf"
    if isinstance(x, float) and not math.isfinite(x): return '"%r"' % x
    return jnum(x)

def jval(v):
    if isinstance(v, list): return "[" + ",".join(jin(x) for x in v) + "]"
    return jin(v)

print("# id | inputs | outcome | payload | residual  (made by gen_solids_cases.py)")
for pid, ins in C:
    ins = {k: conv(pid, k, v) for k, v in ins.items()}
    text = "{" + ",".join('"%s":%s' % (k, jval(v)) for k, v in ins.items()) + "}"
    outcome, payload, residual = run(pid, ins)
    if outcome == "OUTPUTS":
        ptxt = "{" + ",".join('"%s":%s' % (k, jnum(v)) for k, v in payload.items()) + "}"
        print(f"{pid} | {text} | OUTPUTS | {ptxt} | {residual!r}")
    else:
        print(f"{pid} | {text} | {outcome} | {payload} | -")
