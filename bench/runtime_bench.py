#!/usr/bin/env python3
"""CPython counterpart of bench/runtime_bench.cpp: the same work, timed per iteration in CPU
time, as Google Benchmark's CPU column, so that a busy machine slows neither side's figure."""
import random
import time
import timeit
from fractions import Fraction


def small_int_add_loop():
    acc = 0
    for i in range(1000):
        acc = acc + i
    return acc


def float_arithmetic():
    x = 0.5
    for _ in range(1000):
        x = x * 1.0000001 + 0.25 - x / 3.0
    return x


A = 7 ** 11834
B = 3 ** 20959


def bigint_multiply():
    return A * B


TERMS = [Fraction(1, k) for k in range(1, 201)]


def fraction_sums():
    s = Fraction(0)
    for t in TERMS:
        s = s + t
    return s


rng = random.Random(42)
FLOATS = [rng.uniform(-1e6, 1e6) for _ in range(100000)]
TUPLES = [(rng.randrange(1000), rng.random()) for _ in range(100000)]


def report(name, fn, number):
    best = min(timeit.repeat(fn, number=number, repeat=5, timer=time.process_time)) / number
    unit, scale = ("ms", 1e3) if best >= 1e-3 else ("us", 1e6)
    print(f"{name:<28} {best * scale:10.2f} {unit}")


report("SmallIntAddLoop", small_int_add_loop, 2000)
report("FloatArithmetic", float_arithmetic, 2000)
report("BigIntMultiply10kDigits", bigint_multiply, 2000)
report("FractionSums", fraction_sums, 200)
report("SortFloats100k", lambda: sorted(FLOATS), 10)
report("SortTuples100k", lambda: sorted(TUPLES), 5)
report("SortKeyed100k", lambda: sorted(TUPLES, key=lambda t: t[1]), 5)
