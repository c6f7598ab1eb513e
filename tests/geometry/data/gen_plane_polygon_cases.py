# Generates plane_figures_cases.txt and polygons_cases.txt: the expected answers of the plane
# figure and polygon procedures, computed by plane_polygon_reference.py, run once with CPython
# 3.12:  PYENV_VERSION=3.12.1 python3 tests/geometry/data/gen_plane_polygon_cases.py
#
# One case per line, fields separated by " | ":
#   id | inputs (JSON object) | outcome | payload | residual
# outcome is OUTPUTS (payload: the rounded outputs as a JSON object, residual: repr of the
# check's residual), REFUSED (payload: the refusal text) or FAILED (an internal failure).
# NaN and the infinities are written as the strings "nan", "inf" and "-inf"; a side count n
# given as an int is an integer input.
import contextlib, io, math, os

import plane_polygon_reference as R
from gen_common import print_case_table

nan, inf = math.nan, math.inf

def P(text):
    return [float(t) for t in text.replace(",", " ").split()]

def regular(n, r, cx=0.0, cy=0.0):
    return [v for k in range(n) for v in (cx + r * math.cos(2 * math.pi * k / n), cy + r * math.sin(2 * math.pi * k / n))]

CASES = [
    # triangle_area_base_height
    ("triangle_area_base_height", dict(base=10, height=6)),
    ("triangle_area_base_height", dict(base=7, height=4)),
    ("triangle_area_base_height", dict(base=3, height=3)),
    ("triangle_area_base_height", dict(base=0.1, height=0.2)),
    ("triangle_area_base_height", dict(base=0, height=6)),
    ("triangle_area_base_height", dict(base=-7, height=4)),
    ("triangle_area_base_height", dict(base=0, height=-1)),
    ("triangle_area_base_height", dict(base=10, height=nan)),
    ("triangle_area_base_height", dict(base=10, height=inf)),
    ("triangle_area_base_height", dict(base=1e300, height=1e300)),
    # annulus_area
    ("annulus_area", dict(outer=5, inner=3)),
    ("annulus_area", dict(outer=5e-160, inner=3e-160)),
    ("annulus_area", dict(outer=5e-150, inner=3e-150)),
    ("annulus_area", dict(outer=2, inner=1)),
    ("annulus_area", dict(outer=6, inner=3)),
    ("annulus_area", dict(outer=3, inner=5)),
    ("annulus_area", dict(outer=2, inner=2)),
    ("annulus_area", dict(outer=-1, inner=5)),
    ("annulus_area", dict(outer=5, inner=0)),
    ("annulus_area", dict(outer=nan, inner=1)),
    ("annulus_area", dict(outer=1000000, inner=999999)),
    ("annulus_area", dict(outer=100000000, inner=99999999)),
    # circle_measures
    ("circle_measures", dict(radius=3)),
    ("circle_measures", dict(radius=5)),
    ("circle_measures", dict(radius=1)),
    ("circle_measures", dict(radius=5.5)),
    ("circle_measures", dict(radius=0)),
    ("circle_measures", dict(radius=-2)),
    ("circle_measures", dict(radius=nan)),
    ("circle_measures", dict(radius=-inf)),
    ("circle_measures", dict(radius=1e200)),
    ("circle_measures", dict(radius=1e-200)),
    # sector_measures
    ("sector_measures", dict(radius=6, angle=60)),
    ("sector_measures", dict(radius=10, angle=90)),
    ("sector_measures", dict(radius=1, angle=360)),
    ("sector_measures", dict(radius=2, angle=179.99999999999983)),
    ("sector_measures", dict(radius=1, angle=0)),
    ("sector_measures", dict(radius=1, angle=-30)),
    ("sector_measures", dict(radius=4, angle=400)),
    ("sector_measures", dict(radius=1, angle=360.0000001)),
    ("sector_measures", dict(radius=0, angle=400)),
    ("sector_measures", dict(radius=1, angle=nan)),
    ("sector_measures", dict(radius=1, angle=inf)),
    ("sector_measures", dict(radius=1000000, angle=0.00001)),
    # circular_segment
    ("circular_segment", dict(radius=10, angle=60)),
    ("circular_segment", dict(radius=2, angle=180)),
    ("circular_segment", dict(radius=3, angle=300)),
    ("circular_segment", dict(radius=1, angle=0.000001)),
    ("circular_segment", dict(radius=1, angle=5)),
    ("circular_segment", dict(radius=1, angle=5.8)),
    ("circular_segment", dict(radius=1, angle=5.729577951308232)),
    ("circular_segment", dict(radius=1, angle=5.729577951308231)),
    ("circular_segment", dict(radius=1, angle=360)),
    ("circular_segment", dict(radius=1, angle=0)),
    ("circular_segment", dict(radius=1, angle=359.999)),
    ("circular_segment", dict(radius=-1, angle=400)),
    ("circular_segment", dict(radius=1, angle=nan)),
    ("circular_segment", dict(radius=1000000, angle=0.00001)),
    ("circular_segment", dict(radius=5e205, angle=1.35919e-156)),
    # A hair short of the full turn: the chord from the half angle's supplement.
    ("circular_segment", dict(radius=30.463957796452, angle=359.999999)),
    ("sector_measures", dict(radius=2.033479872, angle=359.9999999)),
    ("sector_measures", dict(radius=9.6290968e+153, angle=180.0)),
    # An area near the largest double, where r r x alone overflows.
    ("circular_segment", dict(radius=3.076e154, angle=72.2)),
    # Huge radii and tiny angles whose r^2 t^3 alone overflows (the twelfth taken inside).
    ("circular_segment", dict(radius=1.1875027675238991e+163, angle=0.0001)),
    ("circular_segment", dict(radius=1e232, angle=1e-50)),
    # triangle_classify
    ("triangle_classify", dict(a=3, b=4, c=5)),
    ("triangle_classify", dict(a=5, b=3, c=4)),
    ("triangle_classify", dict(a=5, b=5, c=8)),
    ("triangle_classify", dict(a=7, b=8, c=9)),
    ("triangle_classify", dict(a=4, b=4, c=5)),
    ("triangle_classify", dict(a=2, b=2, c=2)),
    ("triangle_classify", dict(a=0.5, b=1.2, c=1.3)),
    ("triangle_classify", dict(a=0.03, b=0.04, c=0.05)),
    ("triangle_classify", dict(a=1.0, b=2.4, c=2.6)),
    ("triangle_classify", dict(a=1, b=1, c=1.4142135623730951)),
    ("triangle_classify", dict(a=1, b=1, c=3)),
    ("triangle_classify", dict(a=1, b=2, c=3)),
    ("triangle_classify", dict(a=0.1, b=0.2, c=0.3)),
    ("triangle_classify", dict(a=0, b=3, c=4)),
    ("triangle_classify", dict(a=3, b=-4, c=0)),
    ("triangle_classify", dict(a=1e155, b=1e155, c=1e155)),
    ("triangle_classify", dict(a=1e-170, b=1e-170, c=1e-170)),
    ("triangle_classify", dict(a=3, b=4, c=nan)),
    # triangle_cevians
    ("triangle_cevians", dict(a=3, b=4, c=5)),
    ("triangle_cevians", dict(a=13, b=14, c=15)),
    ("triangle_cevians", dict(a=5, b=3, c=4)),
    ("triangle_cevians", dict(a=1, b=1, c=1)),
    ("triangle_cevians", dict(a=2, b=3, c=9)),
    ("triangle_cevians", dict(a=1, b=2, c=3)),
    ("triangle_cevians", dict(a=0, b=4, c=5)),
    ("triangle_cevians", dict(a=1e-8, b=1e-8, c=1e-8)),
    ("triangle_cevians", dict(a=1e76, b=1e76, c=1e76)),
    ("triangle_cevians", dict(a=1e77, b=1e77, c=1e77)),
    ("triangle_cevians", dict(a=1e-160, b=1e-160, c=1e-160)),
    ("triangle_cevians", dict(a=1e-170, b=1e-170, c=1e-170)),
    # rectangle_measures
    ("rectangle_measures", dict(length=8, width=5)),
    ("rectangle_measures", dict(length=6, width=8)),
    ("rectangle_measures", dict(length=12, width=5)),
    ("rectangle_measures", dict(length=7, width=7)),
    ("rectangle_measures", dict(length=2.5, width=2.5)),
    ("rectangle_measures", dict(length=3.53, width=3.53)),
    ("rectangle_measures", dict(length=0, width=5)),
    ("rectangle_measures", dict(length=-3, width=4)),
    ("rectangle_measures", dict(length=0, width=nan)),
    ("rectangle_measures", dict(length=1e200, width=1e200)),
    # rhombus_measures
    ("rhombus_measures", dict(d1=6, d2=8)),
    ("rhombus_measures", dict(d1=10, d2=24)),
    ("rhombus_measures", dict(d1=7, d2=8)),
    ("rhombus_measures", dict(d1=1, d2=1)),
    ("rhombus_measures", dict(d1=0, d2=8)),
    ("rhombus_measures", dict(d1=6, d2=-8)),
    # trapezoid_measures
    ("trapezoid_measures", dict(a=6, b=10, height=4)),
    ("trapezoid_measures", dict(a=8, b=12, height=5)),
    ("trapezoid_measures", dict(a=0.1, b=0.2, height=3)),
    ("trapezoid_measures", dict(a=10, b=6, height=4)),
    ("trapezoid_measures", dict(a=5, b=5, height=2)),
    ("trapezoid_measures", dict(a=0, b=10, height=-2)),
    ("trapezoid_measures", dict(a=6, b=nan, height=4)),
    ("trapezoid_measures", dict(a=1.5e308, b=1.7e308, height=1e-10)),
    ("trapezoid_measures", dict(a=6e-300, b=1e-299, height=4e-300)),
    # areas beyond the doubles, and areas whose plain product alone leaves them
    ("circle_measures", dict(radius=3e-240)),
    ("circle_measures", dict(radius=1e-150)),
    ("triangle_area_base_height", dict(base=1e-299, height=6e-300)),
    ("triangle_area_base_height", dict(base=2e200, height=1.5e108)),
    ("triangle_area_base_height", dict(base=3e-20, height=4e-20)),
    ("rhombus_measures", dict(d1=6e-300, d2=8e-300)),
    ("rhombus_measures", dict(d1=3e200, d2=1e108)),
    # polygon_area
    ("polygon_area", dict(points=P("0 0, 4 0, 4 3, 0 3"))),
    ("polygon_area", dict(points=P("0 0, 0 3, 4 3, 4 0"))),
    ("polygon_area", dict(points=P("0 0, 4 0, 4 4, 2 1, 0 4"))),
    ("polygon_area", dict(points=P("1 1, 5 2, 4 6, 0 4"))),
    ("polygon_area", dict(points=P("0 0, 1 0, 2 0, 2 2, 0 2"))),
    ("polygon_area", dict(points=P("0 0, 2 2, 2 0, 0 2"))),
    ("polygon_area", dict(points=P("0 0, 4 0, 4 4, 2 0, 0 4"))),
    ("polygon_area", dict(points=P("0 0, 2 0, 1 0"))),
    ("polygon_area", dict(points=P("0 0, 0.1 0.3, 0.3 0.9"))),
    ("polygon_area", dict(points=P("0 0, 1 0, 0 0, 0 1"))),
    ("polygon_area", dict(points=[0.0, 1.0, -0.0, 1.0, 1.0, 0.0])),
    ("polygon_area", dict(points=P("0 0, 1 0"))),
    ("polygon_area", dict(points=P("0 0, 1 0, 1"))),
    ("polygon_area", dict(points=[0.0, 0.0, 1.0, nan, 0.0, 1.0])),
    ("polygon_area", dict(points=P("100000000 100000000, 100000001 100000000, 100000001 100000001, 100000000 100000001"))),
    ("polygon_area", dict(points=P("10000000 10000000, 10000001 10000000, 10000001 10000001, 10000000 10000001"))),
    ("polygon_area", dict(points=P("1000000.1 1000000.2, 1000001.3 1000000.0, 1000001.0 1000001.7, 1000000.0 1000001.0"))),
    ("polygon_area", dict(points=regular(401, 10.0))),
    ("polygon_area", dict(points=regular(400, 10.0))),
    ("polygon_area", dict(points=regular(400, 10.0)[:-2] + [10.0, 0.0])),
    # thin against their reach: the area in the frame's units lies below the doubles
    ("polygon_area", dict(points=[0.0, 0.0, 4e-216, 0.0, 4e+240, 3e+134, 0.0, 3e-214])),
    ("polygon_area", dict(points=[0.0, 0.0, 4e+284, 0.0, 4e-22, 3e-74, 0.0, 3e-280])),
    ("polygon_area", dict(points=[0.0, 0.0, 0.0, 3e-280, 4e-22, 3e-74, 4e+284, 0.0])),
    # polygon_is_convex
    ("polygon_is_convex", dict(points=P("0 0, 4 0, 4 4, 0 4"))),
    ("polygon_is_convex", dict(points=P("0 0, 0 4, 4 4, 4 0"))),
    ("polygon_is_convex", dict(points=P("0 0, 4 0, 4 4, 2 1, 0 4"))),
    ("polygon_is_convex", dict(points=P("0 0, 2 0, 4 0, 4 4, 0 4"))),
    ("polygon_is_convex", dict(points=P("0.9 0.4, 0.7 0.6, 0.5 0.8, 0.0 0.7"))),
    ("polygon_is_convex", dict(points=P("0.5 4.2, 7.3 4.3, 5.1 5.8, 2.8 5.0"))),
    ("polygon_is_convex", dict(points=P("0 0, 1 0"))),
    ("polygon_is_convex", dict(points=P("0 0, 1 0, 1"))),
    ("polygon_is_convex", dict(points=P("0 0, 2 2, 2 0, 0 2"))),
    ("polygon_is_convex", dict(points=P("0 0, 1 1, 2 2"))),
    # pick_lattice_points
    ("pick_lattice_points", dict(points=P("0 0, 4 0, 4 3, 0 3"))),
    ("pick_lattice_points", dict(points=P("0 0, 0 3, 4 3, 4 0"))),
    ("pick_lattice_points", dict(points=P("0 0, 5 0, 0 5"))),
    ("pick_lattice_points", dict(points=P("-2 -1, 2 -1, 0 3"))),
    ("pick_lattice_points", dict(points=P("0 0, 2 0, 4 0, 4 3, 0 3"))),
    ("pick_lattice_points", dict(points=[0.0, 0.0, 3.0, -0.0, 0.0, 3.0])),
    ("pick_lattice_points", dict(points=P("0 0, 2.5 0, 0 2"))),
    ("pick_lattice_points", dict(points=P("0 0, 0 0, 0.5 1"))),
    ("pick_lattice_points", dict(points=P("0 0, 1 0, 1"))),
    ("pick_lattice_points", dict(points=P("0 0, 1 0"))),
    ("pick_lattice_points", dict(points=P("0 0, 1e15 0, 0 1"))),
    ("pick_lattice_points", dict(points=P("0 0, 9007199254740992 0, 0 9007199254740992"))),
    ("pick_lattice_points", dict(points=P("0 0, 1e300 0, 0 1e300"))),
    # polygon_interior_angles
    ("polygon_interior_angles", dict(points=P("0 0, 4 0, 4 4, 0 4"))),
    ("polygon_interior_angles", dict(points=P("0 4, 4 4, 4 0, 0 0"))),
    ("polygon_interior_angles", dict(points=P("0 0, 4 0, 4 4, 2 1, 0 4"))),
    ("polygon_interior_angles", dict(points=P("0 0, 2 0, 2 2, 1 1, 0 2"))),
    ("polygon_interior_angles", dict(points=P("0 0, 2 0, 4 0, 4 3"))),
    ("polygon_interior_angles", dict(points=P("0 0, 3 0, 0 4"))),
    ("polygon_interior_angles", dict(points=P("0 0, 1 1, 2 2, 2 0"))),
    ("polygon_interior_angles", dict(points=P("0 0, 1 0"))),
    ("polygon_interior_angles", dict(points=regular(401, 1.0))),
    ("polygon_interior_angles", dict(points=P("0 0, 4e-300 0, 4e-300 4e-300, 0 4e-300"))),
    ("polygon_interior_angles", dict(points=P("0 0, 4e-300 0, 4e-300 4e-300, 2e-300 1e-300, 0 4e-300"))),
    ("polygon_interior_angles", dict(points=P("0 0, 1e300 0, 1e300 1e300, 5e299 1e299, 0 1e300"))),
    # A side of 1e-300 beside sides of 1e300.
    ("polygon_interior_angles", dict(points=P("0 0, 1e300 0, 1e300 1e300, 0 1e-300"))),
    # Spikes of 5.7e-299 degrees (normal) and of 5.7e-309 and 5.7e-599 degrees (below the
    # normal doubles: refused as out of range; a subnormal was shown, and 0 withheld).
    ("polygon_interior_angles", dict(points=P("0 0, 1 0, 1 1e-300"))),
    ("polygon_interior_angles", dict(points=P("0 0, 1e10 0, 1e10 1e-300"))),
    ("polygon_interior_angles", dict(points=P("0 0, 1e300 0, 1e300 1e-300"))),
    # A vertex 4.5e-10 degrees past straight is reflex (its angle rounds to 180); a spike of
    # 1.5e-9 degrees keeps its digits; spikes of a star away from the origin.
    ("polygon_interior_angles", dict(points=P("0.0386277662513073 0.00644, 0.038627766251307274 0.025751844, 0.038627766251307274 0.0386, -0.006437961042 0.0643796104188, -0.0644 -0.00643796104188455, 0.006438 -0.0193139"))),
    ("polygon_interior_angles", dict(points=P("0.0769765 -0.019244119, 0.02886617825 -0.0288661782474, 0.07697647532632479 -0.08659853474, 0.0288661782473718 -0.0288661782474, 0.009622059415790599 -0.0962205941579, 0 -0.0384882, -0.03848823766 -0.0769764753263, -0.0192 -0.028866178, -0.05773235649474359 -0.0289, -0.07697647532632479 -0.009622059415790599, -0.09622059415790599 0, -0.0385 0, -0.038488238 0.009622, -0.038488238 0.02886617825, -0.07697647532632479 0.0866, -0.038488237663162395 0.05773235649474359, -0.009622 0.06735441591053419, 0 0.0288661782474, 0.009622059415790599 0.02886617825, 0.0288661782474 0.0481, 0.019244118831581197 0.0192441188316"))),
    ("polygon_interior_angles", dict(points=P("154231.45267726824 -229057.86316931708, 154173.589508 -229115.726338634, 154462.90535453652 -229405.0, 154173.5895079512 -229173.5895079512, 154173.589507951 -229231.452677268, 154289.31584658532 -229520.76852385356, 154057.86316931708 -229174.0, 154057.86316931708 -229520.76852385356, 153942.13683068 -229173.5895079512, 153768.54732273176 -229578.63169, 153594.95781 -229405.04218521944, 153537.09464546348 -229115.726338634, 153479.231 -228884.27366, 153768.5473227 -228884.27366136588, 153653.0 -228884.27366, 153537.09464546348 -228826.4104920488, 153421.368 -228768.5473227, 153652.82098 -228826.41, 153826.41049 -228884.274, 153768.54732273176 -228652.8, 153768.54732273176 -228710.68415341468, 153710.6841534 -228537.09464546348, 153884.0 -228537.0946455, 154231.5 -228884.274"))),
    # polygon_centroid
    ("polygon_centroid", dict(points=P("0 0, 4 0, 4 2, 0 2"))),
    ("polygon_centroid", dict(points=P("0 0, 0 2, 4 2, 4 0"))),
    ("polygon_centroid", dict(points=P("0 0, 6 0, 6 6, 0 3"))),
    ("polygon_centroid", dict(points=P("0 0, 2 0, 0 2"))),
    ("polygon_centroid", dict(points=P("0 0, 1 0"))),
    ("polygon_centroid", dict(points=P("0 0, 1 0, 1"))),
    ("polygon_centroid", dict(points=P("0 0, 2 2, 2 0, 0 2"))),
    ("polygon_centroid", dict(points=P("1000000.1 1000000.2, 1000001.3 1000000.0, 1000001.0 1000001.7, 1000000.0 1000001.0"))),
    ("polygon_centroid", dict(points=P("1000000 1000000, 1000001 1000000, 1000001 1000001, 1000000 1000001"))),
    # a thin triangle with a vertex far away: the moments cancel by more than 1e-9 in doubles
    ("polygon_centroid", dict(points=P("-2 6, -7 5, -9137104737 6735516183"))),
    ("polygon_centroid", dict(points=P("0 0, 9922849978 -2287687506, 4 2, 0 2"))),
    ("polygon_centroid", dict(points=P("0 0, 4 0, -7962899821 -5577282386, 0 2"))),
    # regular_polygon_measures
    ("regular_polygon_measures", dict(n=6, side=4)),
    ("regular_polygon_measures", dict(n=8, side=10)),
    ("regular_polygon_measures", dict(n=4, side=5)),
    ("regular_polygon_measures", dict(n=3, side=1)),
    ("regular_polygon_measures", dict(n=200, side=1)),
    ("regular_polygon_measures", dict(n=6.0, side=4)),
    ("regular_polygon_measures", dict(n=6.5, side=4)),
    ("regular_polygon_measures", dict(n=2.0, side=4)),
    ("regular_polygon_measures", dict(n=2, side=4)),
    ("regular_polygon_measures", dict(n=201, side=4)),
    ("regular_polygon_measures", dict(n=6, side=-4)),
    ("regular_polygon_measures", dict(n=6, side=0)),
    ("regular_polygon_measures", dict(n=2, side=-4)),
    ("regular_polygon_measures", dict(n=nan, side=4)),
    ("regular_polygon_measures", dict(n=7, side=1e-9)),
    ("regular_polygon_measures", dict(n=199, side=1e15)),
    ("regular_polygon_measures", dict(n=6, side=4e-300)),
    # n s a overflows, the area does not (the half taken inside).
    ("regular_polygon_measures", dict(n=3, side=1.5652678205415684e+154)),
    ("regular_polygon_measures", dict(n=6, side=1e-150)),
    ("regular_polygon_measures", dict(n=3, side=5e153)),
    # regular_polygon_angles
    ("regular_polygon_angles", dict(n=6)),
    ("regular_polygon_angles", dict(n=3)),
    ("regular_polygon_angles", dict(n=7)),
    ("regular_polygon_angles", dict(n=1000)),
    ("regular_polygon_angles", dict(n=2)),
    ("regular_polygon_angles", dict(n=1001)),
    ("regular_polygon_angles", dict(n=6.0)),
    ("regular_polygon_angles", dict(n=6.5)),
    ("regular_polygon_angles", dict(n=2.5)),
    ("regular_polygon_angles", dict(n=1e300)),
]

# A required input missing from the call: the binder's TypeError, an internal failure.
for pid in dict.fromkeys(pid for pid, _ in CASES):
    first = next(ins for p, ins in CASES if p == pid)
    CASES.append((pid, {k: v for k, v in first.items() if k != R.PARAMS[pid][-1]}))

here = os.path.dirname(os.path.abspath(__file__))
for topic, ids in (("plane_figures", R.PLANE_FIGURES), ("polygons", R.POLYGONS)):
    table = io.StringIO()
    with contextlib.redirect_stdout(table):
        print_case_table("gen_plane_polygon_cases.py", [c for c in CASES if c[0] in ids], R.run, integers={"n"})
    with open(os.path.join(here, topic + "_cases.txt"), "w") as f:
        f.write(table.getvalue())
