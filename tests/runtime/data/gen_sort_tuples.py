# Expected orders for PyValue.SortingTuplesLedByNumbers (tests/runtime/py_value_test.cpp):
# run with CPython 3.12 and paste the printed lines into the test's arrays.
A = [(-0.0 if i % 6 == 0 else float((i * 7) % 5) - 2.0, i, "p%d" % i) for i in range(30)]
B = [(i % 4, i) for i in range(24)] + [(1.5, 99)] + [(i % 4, 100 + i) for i in range(5)]
C = [((i % 2 == 0) if i % 3 else (i // 3) % 2, i) for i in range(26)]
print([t[1] for t in sorted(A)])
print([t[1] for t in sorted(B)])
print([t[1] for t in sorted(C)])
try:
    sorted(A + [("x", 0, "")])
except TypeError as e:
    print("TypeError", e)
