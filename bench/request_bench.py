#!/usr/bin/env python3
"""CPython counterpart of bench/request_bench.cpp: the same request texts read with json.loads,
their vector inputs turned into floats, and the polyline length taken, timed per request."""
import json
import math
import timeit


def decimals(n, pairs):
    out = []
    for k in range(n):
        a = 2 * math.pi * k / n
        x, y = 1234.5678 * math.cos(a), 1234.5678 * math.sin(a)
        out.append(("%.17g %.17g" if pairs else "%.17g,%.17g") % (x, y))
    return ", ".join(out)


def points_request(key, n, as_text):
    body = '"%s"' % decimals(n, True) if as_text else "[%s]" % decimals(n, False)
    return '{"key":"%s","inputs":{"points":%s}}' % (key, body)


def coerce_vector(value):
    if isinstance(value, str):
        return [float(p) for p in value.replace(",", " ").replace(";", " ").split()]
    return [float(x) for x in value]


def polyline_length(request):
    xs = coerce_vector(json.loads(request)["inputs"]["points"])
    pts = list(zip(xs[0::2], xs[1::2]))
    return math.fsum(math.dist(p, q) for p, q in zip(pts, pts[1:]))


def circle_circle(request):
    v = json.loads(request)["inputs"]
    d = math.hypot(v["x2"] - v["x1"], v["y2"] - v["y1"])
    a = (v["r1"] ** 2 - v["r2"] ** 2 + d * d) / (2 * d)
    h = math.sqrt(v["r1"] ** 2 - a * a)
    return json.dumps({"outcome": "SOLVED", "values": [["count", 2], ["x1", a], ["y1", -h], ["x2", a], ["y2", h]]})


PARSE_2MB = "[%s]" % decimals(57000, False)
CASES = [
    ("json.loads of 2 MB of decimals", lambda: json.loads(PARSE_2MB), 5),
    ("polyline_length, 100,000 points (JSON list)", lambda r=points_request("polyline_length", 100000, False): polyline_length(r), 3),
    ("polyline_length, 100,000 points (text)", lambda r=points_request("polyline_length", 100000, True): polyline_length(r), 3),
    ("circle-circle intersection request", lambda: circle_circle('{"key":"circle_circle_intersection","inputs":{"x1":0,"y1":0,"r1":5,"x2":8,"y2":0,"r2":5}}'), 20000),
]

if __name__ == "__main__":
    for label, run, n in CASES:
        t = min(timeit.repeat(run, number=n, repeat=3)) / n
        print(f"{label:48s} {t * 1e3:12.4f} ms")
