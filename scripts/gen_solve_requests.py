#!/usr/bin/env python3
"""Writes scripts/solve_requests.jsonl: engine requests that compare two builds of ov-solve
(scripts/compare_solve). Every procedure of the built-in pack with plain inputs; the first form
of each as given, then each of its inputs replaced by texts the readers treat differently
(signs, words, separators, units, bad bytes), one input left out, one unknown input added;
the coordinate test cases, the fuzz seeds and malformed requests."""
import json
import pathlib

root = pathlib.Path(__file__).resolve().parent.parent
pack = json.loads((root / "assets/question_pack.json").read_text())

TEXTS = ["-nan", "nan", "NaN", "+nan", "-inf", "Infinity", "1e400", "-1e-400", "", "  2  ",
         "1_000", "1__0", "\u22123", "\u0661", "3 m", "3 km", "5 deg", "2.5e3", "0x10", "1,5",
         "1, 2, 3, 4, 5, 6", "0 0, 4 0, 0 3", "[[1,2],[3,4]]", "A-B 4", "true", "\xff", "-0"]

out = []
def add(key, inputs):
    out.append(json.dumps({"key": key, "inputs": inputs}, ensure_ascii=False, separators=(",", ":")))

for p in pack["procedures"]:
    add(p["key"], {i["symbol"]: "0 0, 4 0, 0 3" if i["type"] != "number" else 1.5 for i in p["inputs"]})

seen = set()
for form in pack["forms"]:
    if "key" not in form or form["key"] in seen:
        continue
    seen.add(form["key"])
    key, inputs = form["key"], form["inputs"]
    add(key, inputs)
    add(key, {k: str(v) for k, v in inputs.items()})
    for name in inputs:
        for t in TEXTS:
            add(key, {**inputs, name: t})
        add(key, {k: v for k, v in inputs.items() if k != name})
    add(key, {**inputs, "colour": "red"})

for line in (root / "tests/geometry/data/coordinate_cases.txt").read_text().splitlines():
    if line.startswith("#") or not line.strip():
        continue
    parts = line.split(" | ")
    add(parts[0], json.loads(parts[1]))

for seed in sorted((root / "fuzz/corpus/solve_request_fuzz").glob("*")):
    out.append(seed.read_text(errors="replace").replace("\n", " "))

out += ["", "{", "[]", "null", '{"key":"no_such_procedure","inputs":{}}', '{"key":"polyline_length"}',
        '{"key":"polyline_length","inputs":{"points":"0 0, 3 4"},"target":"length"}',
        '{"key":" polyline_length","inputs":{"points":"0 0, 3 4"}}']

(root / "scripts/solve_requests.jsonl").write_text("\n".join(out) + "\n")
