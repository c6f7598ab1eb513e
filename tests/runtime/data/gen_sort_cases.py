# Expected permutations for tests/runtime/py_sort_test.cpp: run with CPython 3.12
# (PYENV_VERSION=3.12.1 python3 gen_sort_cases.py) and paste the printed arrays into the
# test's table. Each list is built by the same formula in the test; the permutation is
# sorted(range(n), key=xs.__getitem__), which is also sorted(xs)'s order of the items.
def tuples_with_tail():
    b = [0.5, -0.0, 0.0, 1, 0, 2.0, -1]
    return [(i % 3, b[(i * 5) % 7], 40 - i) for i in range(40)]


def ragged_tuples():
    out = []
    for i in range(30):
        n = 1 + i % 3
        out.append(tuple([(i * 7) % 3, i % 2, i % 5][:n]))
    return out


def mixed_scalars():
    pool = [2**60, 2**60 + 1, 1.5, 3, -0.0, 0, 0.0, True, False, 2**53, -(2**60), -7.25]
    return [pool[(i * 5) % 12] for i in range(24)]


def wide_ints():
    pool = [-(2**63), 2**63 - 1, 2**53 + 1, 2**53, True, -3, 0, False]
    return [pool[(i * 3) % 8] for i in range(24)]


def floats_and_small_ints():
    return [((i * 37) % 11) - 5 if i % 2 else ((i * 13) % 7) / 4 - 0.75 for i in range(25)]


for name, xs in [("tuples_with_tail", tuples_with_tail()), ("ragged_tuples", ragged_tuples()),
                 ("mixed_scalars", mixed_scalars()), ("wide_ints", wide_ints()),
                 ("floats_and_small_ints", floats_and_small_ints())]:
    perm = sorted(range(len(xs)), key=xs.__getitem__)
    assert [xs[i] for i in perm] == sorted(xs)
    print(name, "{" + ", ".join(map(str, perm)) + "}")
