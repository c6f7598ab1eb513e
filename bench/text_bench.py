"""CPython counterpart of bench/text_bench.cpp: format(x, '.12g') and repr(x) over the same
one million doubles (the same splitmix64 stream). Run: PYENV_VERSION=3.12.1 python3 bench/text_bench.py
"""
import time

MASK = (1 << 64) - 1


def sample():
    state = 0x5eed
    out = []
    for _ in range(1000000):
        state = (state + 0x9E3779B97F4A7C15) & MASK
        z = state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        u = z ^ (z >> 31)
        m = (u >> 11) * 2.0**-53
        k = u % 41 - 20
        x = m * 10.0**k
        out.append(-x if u & 1024 else x)
    return out


def best_of(fn, xs, runs=5):
    best = float('inf')
    for _ in range(runs):
        t = time.perf_counter()
        fn(xs)
        best = min(best, time.perf_counter() - t)
    return best


def fmt_g12(xs):
    total = 0
    for x in xs:
        total += len(format(x, '.12g'))
    return total


def rep(xs):
    total = 0
    for x in xs:
        total += len(repr(x))
    return total


def main():
    xs = sample()
    for name, fn in (('format .12g', fmt_g12), ('repr', rep)):
        s = best_of(fn, xs)
        print(f'{name:12s} {s * 1000:8.1f} ms per 1e6 ({s * 1e3:.1f} ns each)')


main()
