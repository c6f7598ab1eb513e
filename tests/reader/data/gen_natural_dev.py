# The development sets of natural questions with what the reader answers them today, for
# tests/reader/natural_test.cpp. Each question keeps its intended answer (capability,
# asked output, value), worked out apart from this program when the set was written, and
# gets the reading of THIS build's ov-ask (outcome, capability, output shown, its value).
# The test holds the reader to both: the same readings as recorded, and no SOLVED reading
# that differs from the intended answer. Run again, from the checkout's root, after a change
# that makes the reader answer more of them, and commit the file:
#   PYENV_VERSION=3.12.1 python3 tests/reader/data/gen_natural_dev.py \
#       ../shared/ask/natural-dev.jsonl ../shared/ask/natural-dev2.jsonl > tests/reader/data/natural_dev.jsonl
import json
import subprocess
import sys


def shown(result):
    answer = result.get("answer") or {}
    symbol = answer.get("solved_for")
    for v in answer.get("values", []):
        if isinstance(v, list) and v and v[0] == symbol:
            return symbol, v[1]
    return symbol, None


def main(paths):
    cases = []
    for path in paths:
        name = path.rsplit("/", 1)[-1].removesuffix(".jsonl")
        with open(path, encoding="utf-8") as f:
            cases += [(name, json.loads(line)) for line in f if line.strip()]
    questions = "".join(c["q"].replace("\n", " ") + "\n" for _, c in cases)
    out = subprocess.run(["build/bin/ov-ask"], input=questions, capture_output=True, text=True, check=True).stdout
    for (name, c), line in zip(cases, out.splitlines(), strict=True):
        r = json.loads(line)
        symbol, value = shown(r)
        row = {"set": name, "q": c["q"], "capability": c["capability"], "target": c["target"], "value": c["value"],
               "outcome": r["outcome"], "read": r.get("capability"), "shown": symbol, "shown_value": value}
        print(json.dumps(row, ensure_ascii=False))


main(sys.argv[1:])
