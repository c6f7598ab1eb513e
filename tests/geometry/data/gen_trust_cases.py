# Generates trust_<topic>_cases.txt: random valid requests in three bands with their exact
# answers, for the differential test of a topic (trust_table.h). Run once with CPython 3.12:
#   PYENV_VERSION=3.12.1 python3 gen_trust_cases.py NUMERIC_TRUST_PY TOPIC SEED PER_BAND > trust_TOPIC_cases.txt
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


def make_row(cap, R, band):
    """-> (request line, expected object) of one drawn request, as numeric_trust draws it."""
    for _ in range(2000):
        try:
            inputs, meta = cap.gen(R, band)
        except nt.Retry:
            continue
        if band == 'ordinary' and not getattr(cap, 'ordinary_ok', nt.ordinary_ok)(inputs):
            continue
        line = json.dumps({'key': cap.key, 'inputs': inputs}, separators=(',', ':'))
        X = cap.parse(inputs, nt.conv_exact)
        ex = cap.ref(X, meta)
        refused = getattr(ex, 'refused', None)
        if refused is not None:
            return line, {'refused': ['text', refused]}
        if not ex.valid:
            continue
        if not all(nt.normal_or_zero(v) for v in cap.input_numbers(X)):
            continue
        if not all(nt.normal_or_zero(v) for v in ex.numbers()):
            # a quarter of them kept, so that most rows still hold values
            if band == 'extreme' and getattr(cap, 'refuses_beyond', False) and R.random() < 0.25:
                return line, {'refused': ['text', BEYOND]}
            continue
        outs = ex.outs
        if ex.compare is not None:
            outs = cap.table_outs(ex)
            if outs is None:
                continue
        return line, expected(outs, ex.size)
    raise RuntimeError('could not generate a %s case for %s' % (band, cap.key))


def main():
    topic, seed, per_band = sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    caps = importlib.import_module(topic).CAPS
    print('# request | expected outputs | band  (made by gen_trust_cases.py, topic %s, seed %d, %d per band)'
          % (topic, seed, per_band))
    for cap in caps:
        for band in getattr(cap, 'bands', nt.BANDS):
            if band in getattr(cap, 'unmended', ()):
                continue  # a band whose known faults the topic module names, until they are mended
            R = random.Random('%d/%s/%s' % (seed, cap.key, band))
            for _ in range(per_band):
                line, want = make_row(cap, R, band)
                print('%s | %s | %s' % (line, json.dumps(want, separators=(',', ':')), band))


main()
