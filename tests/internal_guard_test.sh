#!/usr/bin/env bash
# The build keeps every layer's internal headers to that layer: a file that is not compiled as
# part of the layer (no OV_INSIDE_<LAYER>) and includes one of them fails to compile, naming
# the layer. One header of each layer's internal/ is tried.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cxx=${CXX:-c++}
failures=0
for dir in "$root"/*/internal; do
  layer=$(basename "$(dirname "$dir")")
  header=$(cd "$root" && ls "$layer"/internal/*.h 2>/dev/null | head -n 1)
  [ -n "$header" ] || continue
  if err=$(printf '#include "%s"\n' "$header" | "$cxx" -std=c++20 -fsyntax-only -I "$root" -x c++ - 2>&1); then
    echo "FAIL $header compiles outside its layer" >&2
    failures=1
  elif ! grep -qF "$layer/internal/ is the $layer layer's own" <<<"$err"; then
    echo "FAIL $header: the error does not name its layer" >&2
    echo "$err" | head -5 >&2
    failures=1
  fi
done
exit "$failures"
