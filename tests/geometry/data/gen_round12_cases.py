# Generates round12_cases.txt with CPython 3.12: input double (repr) and float(format(x, ".12g")) + 0.0.
#   PYENV_VERSION=3.12.1 python3 gen_round12_cases.py > round12_cases.txt
xs = [0.1 + 0.2, 2 / 3, -0.0, 0.0, 123.456789012345, 100.0009765625, 100.0029296875, -1e-20, 1e-320,
      5e-324, 1.7976931348623157e308, -2.5, 1e16, 123456789012.5, 1234567890125.0, 0.30000000000000004,
      1 / 3, -1 / 3, 9.9999999999995, 99999999999.95, 1e-5, 6.02214076e23, 0.1234567890125, 3.14159265358979,
      # Shortest texts of 12 significant digits (their own rounding) and of 13 (rounded), and
      # subnormals, whose short texts lie far from the double in relative terms.
      123456789012.0, 1234567890123.0, 999999999999.0, 999999999999.5, 0.123456789012, -0.1234567890123,
      9.99999999999e300, 2.2250738585072014e-308, 2.225073858507201e-308, 1.5e-310, -7e-315, 1e-310]
print("# x | round12(x)  (made by gen_round12_cases.py)")
for x in xs:
    print(f"{x!r} | {float(format(x, '.12g')) + 0.0!r}")
