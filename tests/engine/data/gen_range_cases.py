# Generates range_cases.txt: requests whose formulas take a step beyond the doubles' range
# (an overflowing or underflowing product, quotient, power or root), each with the exact
# answer or the size named by the refusal.
# Run once with:  PYENV_VERSION=3.12.1 python3 gen_range_cases.py > range_cases.txt
# Format, one case per line, fields separated by a tab:
#   <model> <request JSON> SOLVED <the value, correctly rounded, as Python's repr>
#   <model> <request JSON> <outcome> <the message as a JSON string>
# <model> is "relations" (data/relations_pack.json) or "closed" (the closed-form pack of
# engine_test.cpp). Every input is in its SI unit, so its value is the double it reads as.
import json
from decimal import Decimal, getcontext
from fractions import Fraction

getcontext().prec = 80

LARGER = "larger than the largest number this program can represent (about 1e308)"
SMALLER = ("smaller than the smallest number this program can represent (about 1e-308): "
           "it is effectively zero")


def exact(text):
    return Fraction(float(text))


def dec(f):
    return Decimal(f.numerator) / Decimal(f.denominator)


def decade(d):
    """floor(log10 |d|), refusing a value so near a power of ten that an estimate could differ."""
    l = abs(d).log10()
    whole = int(l.to_integral_value(rounding="ROUND_FLOOR"))
    assert Decimal("0.01") < l - whole < Decimal("0.99"), d
    return whole


def request(key, inputs, units):
    return json.dumps({"key": key, "inputs": {k: f"{v} {units[k]}".strip() for k, v in inputs.items()}},
                      separators=(",", ":"))


def row(model, req, outcome, result):
    print(f"{model}\t{req}\t{outcome}\t{result}")


# ---- The relation E = m v^2 / 2 solved for each quantity, and N = N0 exp(k t) ----
KE_UNITS = {"E": "J", "m": "kg", "v": "m/s"}
KE_WORDS = {"E": ("kinetic energy", "J"), "m": ("mass of the object", "kg"), "v": ("speed of the object", "m/s")}


def kinetic(inputs):
    E, m, v = (exact(inputs[s]) if s in inputs else None for s in "Emv")
    if E is None:
        return "E", dec(m * v * v / 2)
    if m is None:
        return "m", dec(2 * E / (v * v))
    return "v", (dec(2 * E / m)).sqrt()


def relation_row(inputs):
    target, value = kinetic(inputs)
    req = request("kinetic_energy", inputs, KE_UNITS)
    phrase, unit = KE_WORDS[target]
    if Decimal("2.2250738585072014e-308") <= value <= Decimal("1.7976931348623157e308"):
        row("relations", req, "SOLVED", repr(float(value)))
        return
    words = LARGER if value > 1 else SMALLER
    message = (f"Kinetic energy: with these inputs, {phrase} ({target}) comes out at about "
               f"1e{decade(value)} {unit}, {words}.")
    row("relations", req, "OUT_OF_SCOPE", json.dumps(message))


for inputs in [
    {"E": "1e308", "m": "1e-300"},   # 2E/m overflows; the root is 1.4e304
    {"E": "1e-300", "m": "1e300"},   # 2E/m underflows to zero
    {"E": "1e308", "m": "1e-308"},   # 2E overflows; the root is just below the largest double
    {"E": "3e307", "m": "7e-5"},     # 2E/m overflows from a mass of everyday size
    {"m": "1e-300", "v": "1e200"},   # v^2 overflows
    {"m": "1e300", "v": "1e-200"},   # v^2 underflows
    {"E": "1e-300", "v": "1e-200"},  # v^-2 overflows
    {"E": "1e300", "v": "1e200"},    # v^-2 underflows
    {"E": "1e308", "m": "1e-320"},   # the speed itself is beyond the doubles
    {"E": "1e300", "v": "1e-150"},   # and the mass
    {"E": "2e-300", "v": "3e10"},    # and the mass below them
    {"m": "8.81e179", "v": "1.46e-252"},  # and the energy, far below them: no zero answered
    {"E": "6.562e-121", "v": "8.684e-161"},  # v^2 is subnormal: its lost digits are not the mass's
    {"E": "6.348e-316", "m": "4.202e136"},  # a subnormal energy
]:
    relation_row(inputs)

# h = v0 t - g t^2 / 2 for t: v0^2 overflows. One root is found, the other is lost to
# cancellation beyond the range: neither is answered alone.
row("relations", json.dumps({"key": "vertical_throw", "inputs": {"h": "1e300 m", "v0": "1e200 m/s"}, "target": "t"},
                            separators=(",", ":")),
    "OUT_OF_SCOPE", json.dumps("Vertical throw: with these inputs, time of flight (t) cannot be computed: a step of "
                               "its formula lies beyond the largest number this program can represent (about 1e308). "
                               "Check each value and its unit."))

# N = N0 exp(k t) for k: (N - N0)/N0 overflows inside log1p while k does not.
k = (dec(exact("1e308") - exact("1e-300")) / dec(exact("1e-300"))).ln()
row("relations", request("growth", {"N": "1e308", "N0": "1e-300", "t": "1"}, {"N": "", "N0": "", "t": "s"}),
    "SOLVED", repr(float(k)))

# N = N0 exp(k t): exp(k t) overflows while N does not.
growth = Decimal(float("1e-300")) * Decimal(1400).exp()
row("relations", request("growth", {"N0": "1e-300", "k": "1", "t": "1400"}, {"N0": "", "k": "1/s", "t": "s"}),
    "SOLVED", repr(float(growth)))

# ---- Closed-form outputs of procedures ----
CLOSED_UNITS = {"w": "m", "h": "m"}


def closed(key, name, symbol, unit, inputs, value):
    req = request(key, inputs, CLOSED_UNITS)
    if value is None:
        message = f"{name}: {symbol} has no value for these inputs: its formula divides by zero."
        row("closed", req, "INVALID_INPUT", json.dumps(message))
        return
    d = dec(value)
    if Decimal("2.2250738585072014e-308") <= abs(d) <= Decimal("1.7976931348623157e308"):
        row("closed", req, "SOLVED", repr(float(d)))
        return
    suffix = f" {unit}" if unit else ""
    message = f"{name}: with these inputs, {symbol} comes out at about 1e{decade(d)}{suffix}, {LARGER}."
    row("closed", req, "INVALID_INPUT", json.dumps(message))


def area(w, h):
    return exact(w) * exact(h)


def spread(w, h):
    return exact(w) ** 2 / exact(h)


def share(w, h):
    return None if exact(h) == 0 else exact(w) / exact(h)


for w, h in [("2", "1e308"), ("3e200", "2e200"), ("3e200", "2e-200")]:
    closed("area", "Rectangle area", "A", "m^2", {"w": w, "h": h}, area(w, h))
for w, h in [("1e200", "1e200"), ("1e-200", "1e-200"), ("3e200", "2e-200")]:
    closed("spread", "Spread", "s", "m", {"w": w, "h": h}, spread(w, h))
for w, h in [("1", "0"), ("5e300", "2e-300"), ("1e300", "1e300")]:
    closed("share", "Share", "r", "", {"w": w, "h": h}, share(w, h))
closed("half", "Half", "y", "m", {"w": "1"}, None)
