#!/usr/bin/env python3
"""CPython counterpart of bench/computational_bench.cpp: the same procedures and checks on the
same inputs, timed per request, with the plain-Python rendering of the procedures
(tests/geometry/data/gen_computational_cases.py)."""
import math
import os
import sys
import timeit

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "geometry", "data"))
import gen_computational_cases as ref  # noqa: E402


def on_circle(n):
    xs = []
    for k in range(n):
        a = 2 * math.pi * k / n
        xs += [1234.5678 * math.cos(a), 1234.5678 * math.sin(a)]
    return xs


def spread(n, shift):
    xs = []
    for k in range(n):
        xs += [math.fmod(k * 0.6180339887498949 + shift, 1.0) * 1000.0,
               math.fmod(k * 0.7548776662466927 + shift, 1.0) * 1000.0]
    return xs


def vertical(n):
    xs = []
    for k in range(n):
        xs += [3.25, ((k * 7919) % n) * 0.5]
    return xs


CIRCLE = on_circle(5000)
CASES = [  # cheapest first: the exhaustive exact checks take CPython minutes
    ("worked example: convex_hull", "convex_hull", {"points": [0.0, 0, 2, 1, 4, 0, 3, 3, 1, 2, 2, 4]}),
    ("worked example: segment_intersection", "segment_intersection", {"points": [0.0, 0, 4, 4, 0, 4, 4, 0]}),
    ("nearest_neighbor, 100,000 points", "nearest_neighbor", {"px": 500.5, "py": 250.25, "points": spread(100000, 0.11)}),
    ("closest_pair, 2000 points on a vertical line", "closest_pair", {"points": vertical(2000)}),
    ("hausdorff_distance, 1000 x 1000", "hausdorff_distance", {"a": spread(1000, 0.0), "b": spread(1000, 0.37)}),
    ("farthest_pair, 5000 points on a circle", "farthest_pair", {"points": CIRCLE}),
    ("min_area_rectangle, 5000 points on a circle", "min_area_rectangle", {"points": CIRCLE}),
    ("convex_hull, 5000 points on a circle", "convex_hull", {"points": CIRCLE}),
]

if __name__ == "__main__":
    for label, key, inputs in CASES:
        n, repeat = (2000, 3) if "example" in label else (1, 1)
        t = min(timeit.repeat(lambda: ref.run(key, inputs), number=n, repeat=repeat)) / n
        print(f"{label:48s} {t * 1e3:12.3f} ms")
