# Generates trust_<topic>_cases.txt: random valid requests in three bands with their exact
# answers, for the differential test of a topic (trust_table.h). Run once with CPython 3.12:
#   PYENV_VERSION=3.12.1 python3 gen_trust_cases.py NUMERIC_TRUST_PY TOPIC SEED PER_BAND > trust_TOPIC_cases.txt
# NUMERIC_TRUST_PY is the project's differential checker (shared/tools/numeric_trust.py): its
# request generators and its exact references (fractions, 85-digit decimals) are used as they
# are, so the table and the checker judge alike.
#
# Bands: ordinary (inputs 1e-3..1e3, at most 8 digits), offset (a figure of size 1..10 far
# from the origin, or lengths that nearly cancel), extreme (scaled by 10^e, e in -300..300,
# every input and every true output a normal double or 0).
#
# One request per line, fields separated by " | ":
#   request (JSON) | expected outputs (JSON object) | band
# An expected number is ["num", exact (25 digits), floor]: right when within 1e-9 of
# max(|exact|, floor); a whole ["int", n] and a text ["text", s] exactly; ["null"] absent.
import importlib.util, json, random, sys
from decimal import Decimal

spec = importlib.util.spec_from_file_location('numeric_trust', sys.argv[1])
nt = importlib.util.module_from_spec(spec)
spec.loader.exec_module(nt)

TOPICS = {
    'solids': ['cuboid_measures', 'cone_measures', 'spheroid_measures'],
    'plane_measures': ['rectangle_measures', 'ellipse_perimeter'],
    'space': ['skew_lines_distance', 'triangle_area_3d', 'point_plane_distance'],
    'plane': ['line_intersection', 'angle_between_lines', 'triangle_circumcircle', 'triangle_incircle',
              'polygon_area', 'polygon_centroid', 'nearest_neighbor', 'circle_circle_intersection', 'rotate_point'],
}

def text25(v):
    d = nt.D(v)
    return '0' if d == 0 else '{:.25e}'.format(d)


def expected(ex):
    out = {}
    for name, kind, val, floor in ex.outs:
        if kind == 'num':
            fl = nt.fr(floor)
            if nt.fr(val) == 0 and fl == 0:
                fl = ex.size
            out[name] = ['num', text25(val), text25(fl)]
        elif kind == 'int':
            out[name] = ['int', int(val)]
        elif kind == 'text':
            out[name] = ['text', val]
        else:
            out[name] = ['null']
    return out


def main():
    topic, seed, per_band = sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    caps = {c.key: c for c in nt.CAPS}
    R = random.Random(seed)
    print('# request | expected outputs | band  (made by gen_trust_cases.py, topic %s, seed %d)' % (topic, seed))
    for key in TOPICS[topic]:
        cap = caps[key]
        for band in nt.BANDS:
            for _ in range(per_band):
                case = nt.make_case(cap, R, band)
                if case.expect.compare is not None:
                    continue  # conventions (ties, orderings) the generic comparison cannot state
                print('%s | %s | %s' % (case.line, json.dumps(expected(case.expect), separators=(',', ':')), band))


main()
