#!/usr/bin/env python3
"""Writes worked_examples.jsonl: the request the desktop sends for the worked example of every
capability of the built-in model, one per line, in the question pack's order.

The request is built as the page builds it from a prefilled form: inputs in declaration order,
an empty value left out, the example's unit (else the kind's unit) written after the value
unless the kind is dimensionless. Run from the repository root after the assets change:
    python3 tests/figures/data/gen_worked_examples.py
"""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))


def main():
    pack = json.load(open(os.path.join(ROOT, "assets", "question_pack.json")))
    doc = json.load(open(os.path.join(ROOT, "assets", "model_document.json")))
    kinds = pack["kinds"]
    procedures = pack["procedures"]
    if isinstance(procedures, dict):
        procedures = list(procedures.values())
    lines = []
    for proc in procedures:
        cap = doc["caps"].get(proc["key"])
        example = cap.get("example", {}) if cap else {}
        inputs = {}
        for spec in proc["inputs"]:
            kind = kinds.get(spec["kind"])
            kind_unit = kind["unit"] if isinstance(kind, dict) and "unit" in kind else ""
            value, unit = example.get(spec["symbol"], ["", ""])
            value = value.strip()
            if not value:
                continue
            unit = unit or kind_unit
            sent = value + (" " + unit.strip() if kind_unit not in ("", "1") and unit.strip() else "")
            inputs[spec["symbol"]] = sent
        lines.append(json.dumps({"key": proc["key"], "inputs": inputs, "target": None},
                                ensure_ascii=False, separators=(",", ":")))
    with open(os.path.join(ROOT, "tests", "figures", "data", "worked_examples.jsonl"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
