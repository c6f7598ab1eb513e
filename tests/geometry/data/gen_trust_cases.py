# Generates trust_<topic>_cases.txt: random valid requests in three bands with their exact
# answers, for the differential test of a topic (trust_table.h). Run once with CPython 3.12:
#   PYENV_VERSION=3.12.1 python3 gen_trust_cases.py NUMERIC_TRUST_PY TOPIC SEED PER_BAND [NEAR_PER_BAND] > trust_TOPIC_cases.txt
# NUMERIC_TRUST_PY is the project's differential checker (shared/tools/numeric_trust.py): its
# request generators, exact references (fractions, 85-digit decimals) and helpers are used as
# they are, so the table and the checker judge alike. TOPIC names a module of trust_topics/
# (computational, coordinate, ...), whose CAPS lists the topic's capabilities, each with the
# checker's interface: key, schema, gen(R, band) -> (inputs, meta), ref(X, meta) -> Expect.
#
# Bands: ordinary (inputs 1e-3..1e3, at most 8 digits), offset (a figure of size 1..10 far
# from the origin, or lengths that nearly cancel), extreme (scaled by 10^e, e in -300..300,
# every input and every true output a normal double or 0). Each capability and band draws
# from its own random stream (seed/key/band), so adding a capability leaves the other rows.
#
# Near bands (NEAR_PER_BAND rows each, drawn by trust_topics/near.py for the capabilities it
# names): nearly degenerate figures (nearly collinear, parallel, tangent, coplanar, flat, or
# at a special value) placed as the three bands place theirs: near (ordinary size, 10..16
# digits so that the small gap survives the writing), near-offset (about 1e6 or 1e11 from the
# origin) and near-scaled (times 10^e). Their decimals as typed and their nearest doubles can
# make two figures that answer apart: such a row holds both expectations, {"either": [typed,
# doubles]}, as either reading is a right answer.
#
# One request per line, fields separated by " | ":
#   request (JSON) | expected outputs (JSON object) | band
# An expected number is ["num", exact (25 digits), floor]: right when within 1e-9 of
# max(|exact|, floor); a whole ["int", n] and a text ["text", s] exactly; ["null"] absent; a
# list of points ["pts", [[x, y], ...], floor], each coordinate as a number with that floor; a
# list of numbers ["nums", [x, ...], floor], each as a number with that floor.
# A request that must be refused has the single member "refused": ["text", part of the message].
#
# A capability may name `ordinary_ok(inputs)` (inputs that are not numbers, such as a solid's
# name) and `unmended`, the bands left out of its table while a known fault there is mended.
#
# An Expect may carry `refused` (that part of the message): the request is then kept as a
# refusal row, without the normal-double filter. An Expect with a `compare` rule (ties,
# orderings) is written only through its capability's `table_outs(ex)`, which returns the
# outputs a single right answer must show, or None where the convention leaves a choice
# (such a draw is skipped). A capability may name the bands it is drawn in (`bands`), and with
# `refuses_beyond` keep some extreme draws whose exact outputs leave the normal doubles as rows
# that must be refused as too large or too small.
import importlib.util, json, os, random, sys

spec = importlib.util.spec_from_file_location('numeric_trust', sys.argv[1])
nt = importlib.util.module_from_spec(spec)
sys.modules['numeric_trust'] = nt
spec.loader.exec_module(nt)
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), 'trust_topics'))
import near  # noqa: E402


def text25(v):
    d = nt.D(v)
    return '0' if d == 0 else '{:.25e}'.format(d)


def expected(outs, size):
    """outs: (name, kind, value, floor) as in Expect.outs -> the table's JSON object."""
    out = {}
    for name, kind, val, floor in outs:
        if kind == 'num':
            fl = nt.fr(floor)
            if nt.fr(val) == 0 and fl == 0:
                fl = size
            out[name] = ['num', text25(val), text25(fl)]
        elif kind == 'pts':
            out[name] = ['pts', [[text25(c) for c in p] for p in val], text25(floor)]
        elif kind == 'nums':
            out[name] = ['nums', [text25(v) for v in val], text25(floor)]
        elif kind == 'int':
            out[name] = ['int', int(val)]
        elif kind == 'text':
            out[name] = ['text', val]
        else:
            out[name] = ['null']
    return out


# A result beyond the doubles (or below their normal range, where 1e-9 of it cannot be shown)
# is refused with this message.
BEYOND = 'too large or too small'


NEAR_BANDS = {'near': 'ordinary', 'near-offset': 'offset', 'near-scaled': 'extreme'}


def expectation(cap, inputs, meta, conv, band, R):
    """-> the expected object of the inputs read by conv, or None where the draw is not used."""
    X = cap.parse(inputs, conv)
    ex = cap.ref(X, meta)
    refused = getattr(ex, 'refused', None)
    if refused is not None:
        return {'refused': ['text', refused]}
    if not ex.valid:
        return None
    if not all(nt.normal_or_zero(v) for v in cap.input_numbers(X)):
        return None
    if not all(nt.normal_or_zero(v) for v in ex.numbers()):
        # a quarter of them kept, so that most rows still hold values
        if band == 'extreme' and getattr(cap, 'refuses_beyond', False) and R.random() < 0.25:
            return {'refused': ['text', BEYOND]}
        return None
    outs = ex.outs
    if ex.compare is not None:
        outs = cap.table_outs(ex)
        if outs is None:
            return None
    return expected(outs, ex.size)


def close(a, b):
    """Two expected values (as written in a row) that no shown value can tell apart."""
    if a == b:
        return True
    if isinstance(a, str) and isinstance(b, str):
        try:
            fa, fb = nt.Fr(a), nt.Fr(b)
        except ValueError:
            return False
        return abs(fa - fb) <= nt.Fr(1, 10 ** 12) * max(abs(fa), abs(fb))
    if isinstance(a, list) and isinstance(b, list):
        return len(a) == len(b) and all(close(x, y) for x, y in zip(a, b))
    return a == b


def make_row(cap, R, band):
    """-> (request line, expected object) of one drawn request, as numeric_trust draws it, or
    in a near band as near.py draws it."""
    draw = cap.gen
    base = band
    if band in NEAR_BANDS:
        base = NEAR_BANDS[band]
        draw = near.DRAWS[cap.key]
    for _ in range(2000):
        try:
            inputs, meta = draw(R, base)
        except nt.Retry:
            continue
        if band == 'ordinary' and not getattr(cap, 'ordinary_ok', nt.ordinary_ok)(inputs):
            continue
        line = json.dumps({'key': cap.key, 'inputs': inputs}, separators=(',', ':'))
        want = expectation(cap, inputs, meta, nt.conv_exact, base, R)
        if want is None or band not in NEAR_BANDS:
            if want is not None:
                return line, want
            continue
        as_doubles = expectation(cap, inputs, meta, nt.conv_double, base, R)
        if as_doubles is None or set(as_doubles) != set(want):
            continue
        if all(close(want[k], as_doubles[k]) for k in want):
            return line, want
        return line, {'either': [want, as_doubles]}
    raise RuntimeError('could not generate a %s case for %s' % (band, cap.key))


def main():
    topic, seed, per_band = sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    near_per_band = int(sys.argv[5]) if len(sys.argv) > 5 else 0
    caps = importlib.import_module(topic).CAPS
    if near_per_band:
        print('# request | expected outputs | band  (made by gen_trust_cases.py, topic %s, seed %d, %d per band, '
              '%d per near band)' % (topic, seed, per_band, near_per_band))
    else:
        print('# request | expected outputs | band  (made by gen_trust_cases.py, topic %s, seed %d, %d per band)'
              % (topic, seed, per_band))
    for cap in caps:
        bands = [(b, per_band) for b in getattr(cap, 'bands', nt.BANDS)]
        if cap.key in near.DRAWS:
            bands += [(b, near_per_band) for b in near.bands(cap.key)]
        for band, count in bands:
            if band in getattr(cap, 'unmended', ()):
                continue  # a band whose known faults the topic module names, until they are mended
            R = random.Random('%d/%s/%s' % (seed, cap.key, band))
            for _ in range(count):
                line, want = make_row(cap, R, band)
                print('%s | %s | %s' % (line, json.dumps(want, separators=(',', ':')), band))


main()
