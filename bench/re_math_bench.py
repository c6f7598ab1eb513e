#!/usr/bin/env python3
"""CPython 3.12 counterpart of bench/re_math_bench.cpp: the same three workloads, timed
with timeit (best of 5). Run: PYENV_VERSION=3.12.1 python3 bench/re_math_bench.py"""
import math
import random
import re
import timeit


def edge_text():
    rng = random.Random(7)
    parts = []
    size = 0
    while size < (1 << 20):
        piece = "n%d-n%d" % (rng.randrange(1000), rng.randrange(1000)) + ("; " if rng.randrange(2) else ",")
        parts.append(piece)
        size += len(piece)
    return "".join(parts)


def best_ms(stmt, number):
    return min(timeit.repeat(stmt, number=number, repeat=5)) / number * 1000.0


def main():
    text = edge_text()
    pattern = re.compile(r"[;,]\s*")
    print("re_split_1MB          %8.2f ms  (%d pieces)" % (best_ms(lambda: pattern.split(text), 5),
                                                            len(pattern.split(text))))

    rng = random.Random(11)
    points = [(rng.uniform(-1000, 1000), rng.uniform(-1000, 1000)) for _ in range(100000)]
    print("sorted_with_key_100k  %8.2f ms" % best_ms(lambda: sorted(points, key=lambda p: p[0] * p[0] + p[1] * p[1]), 3))

    rng = random.Random(11)
    keys = [rng.uniform(-1e6, 1e6) for _ in range(100000)]
    print("sorted_floats_100k    %8.2f ms" % best_ms(lambda: sorted(keys), 5))

    rng = random.Random(3)
    xs = [rng.uniform(-1e6, 1e6) for _ in range(1000000)]
    print("math_fsum_1M          %8.2f ms" % best_ms(lambda: math.fsum(xs), 5))


if __name__ == "__main__":
    main()
