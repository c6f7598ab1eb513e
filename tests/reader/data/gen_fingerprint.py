# Expected ask-index fingerprints for tests/reader/index_test.cpp, from CPython's own
# SipHash-1-3: with PYTHONHASHSEED=0 its key is zero, and hash(bytes) is the SipHash of the
# bytes (as a signed 64-bit integer).
#   PYTHONHASHSEED=0 PYENV_VERSION=3.12.1 python3 tests/reader/data/gen_fingerprint.py
import struct
import sys

assert sys.hash_info.algorithm == "siphash13"


def siphash(data: bytes) -> int:
    return hash(data) & (2**64 - 1)


def fingerprint(model, version, form_count, procedures):
    stream = model.encode() + b"\xff" + version.encode() + b"\xff" + struct.pack("<Q", form_count)
    for key, name, templates, inputs in procedures:
        stream += key.encode() + b"\xff" + name.encode() + b"\xff" + struct.pack("<QQ", templates, inputs)
    return siphash(stream)


# The fixture pack of tests/reader/fixture.h: (key, name, templates, inputs) per procedure.
FIXTURE = [("polygon_area", "Polygon area", 1, 1), ("convex_hull", "Convex hull", 0, 1),
           ("circle_area", "Circle area", 1, 2), ("sphere_volume", "Sphere volume", 0, 1)]
print("fixture", fingerprint("fixture", "0.1", 3, FIXTURE))
print("empty pack", fingerprint("", "", 0, []))
for data in [b"a", b"abcdefg", b"abcdefgh", b"abcdefghi", bytes(range(64))]:
    print(data, siphash(data))
