# Generates round9_cases.txt with CPython 3.12: input double (repr) and round(x, 9).
#   PYENV_VERSION=3.12.1 python3 gen_round9_cases.py > round9_cases.txt
xs = [0.1 + 0.2, 2 / 3, -1 / 3, -0.0, 0.0, 2.5, 1e-9, 5e-10, 1.5e-9, 2.5e-9, -4.9999999999e-10, 123.456,
      0.1234567891, 0.12345678949999999, 3.0000000005, 4194303.9999999995, 8388607.123456789,
      8388607.1234567895, 8388608.123456789, -8388608.25, 16777216.5, 1e300, 5e-324, 1.000000000499,
      # Shortest texts of exactly 9 decimals and of 10, on both sides of 2^23.
      0.000000001, 0.0000000011, 8388607.000000001, 8388607.0000000015]
print("# x | round(x, 9)  (made by gen_round9_cases.py)")
for x in xs:
    print(f"{x!r} | {round(x, 9)!r}")
