#!/usr/bin/env bash
# scripts/check_includes on small trees of one file each: the includes it must let through and
# the ones it must reject (and the reason it names).
set -uo pipefail
check=$(cd "$(dirname "$0")/.." && pwd)/scripts/check_includes
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# file | the include line's path | expected status | a fragment of the reason (rejections)
cases=(
  "reader/x.cpp|reader/internal/words.h|0|"
  "reader/x.cpp|engine/pack.h|0|"
  "reader/internal/x.h|engine/pack.h|0|"
  "reader/x.cpp|engine/internal/formula.h|1|an internal header of engine"
  "reader/x.cpp|figures/make.h|1|above its layer reader"
  "desktop/x.cpp|figures/internal/svg.h|1|an internal header of figures"
  "tests/reader/x_test.cpp|reader/internal/words.h|0|"
  "tests/reader/x_test.cpp|tests/reader/support.h|0|"
  "tests/reader/x_test.cpp|engine/internal/formula.h|1|an internal header of engine"
  "tools/ov_x.cpp|reader/ask.h|0|"
  "tools/ov_x.cpp|reader/internal/words.h|1|an internal header of reader"
  "tools/ov_x.cpp|tests/figures/fixture_support.h|1|only tests include from tests/"
  "engine/x.cpp|tests/engine/support.h|1|only tests include from tests/"
  "bench/x_bench.cpp|reader/internal/ask_index.h|0|"
  "fuzz/x_fuzz.cpp|symbolic/internal/sym.h|0|"
  "bench/x_bench.cpp|tests/reader/natural_cases.h|1|only tests include from tests/"
  "fuzz/x_fuzz.cpp|tests/engine/support.h|1|only tests include from tests/"
  "engine/pack.h|engine/internal/formula.h|1|an internal header, from a surface header of engine"
  "engine/internal/relation_solver.h|engine/internal/formula.h|0|"
)

failures=0
for row in "${cases[@]}"; do
  IFS='|' read -r file path want reason <<<"$row"
  rm -rf "$work/tree"
  mkdir -p "$work/tree/$(dirname "$file")"
  : >"$work/tree/$file"
  # An internal header of the tree carries its layer's guard, as every real one must.
  if [[ $file == */internal/*.h ]]; then
    layer=${file%%/*}
    printf '#ifndef OV_INSIDE_%s\n#error "x"\n#endif\n' "${layer^^}" >"$work/tree/$file"
  fi
  printf '#include "%s"\n' "$path" >>"$work/tree/$file"
  "$check" "$work/tree" 2>"$work/err"
  got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL $file including $path: exit $got, expected $want" >&2
    cat "$work/err" >&2
    failures=1
  elif [ -n "$reason" ] && ! grep -qF "$file: includes \"$path\"" "$work/err"; then
    echo "FAIL $file including $path: the rejection does not name the file and include" >&2
    failures=1
  elif [ -n "$reason" ] && ! grep -qF "$reason" "$work/err"; then
    echo "FAIL $file including $path: the reason lacks \"$reason\"" >&2
    cat "$work/err" >&2
    failures=1
  fi
done
# Trees of two headers each, no includes: two layers may not have headers of one name.
# tree's headers | expected status | a fragment of the reason (rejections)
name_cases=(
  "engine/model.h reader/internal/model.h|1|reader/internal/model.h: has the name of engine/model.h"
  "engine/model.h reader/model_view.h|0|"
)
# An internal header without its layer's guard (the trees' headers above are written empty).
unguarded_cases=(
  "reader/internal/words.h|1|reader/internal/words.h: an internal header without"
)
for row in "${name_cases[@]}"; do
  IFS='|' read -r headers want reason <<<"$row"
  rm -rf "$work/tree"
  for h in $headers; do
    mkdir -p "$work/tree/$(dirname "$h")"
    : >"$work/tree/$h"
  done
  "$check" "$work/tree" 2>"$work/err"
  got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL headers $headers: exit $got, expected $want" >&2
    cat "$work/err" >&2
    failures=1
  elif [ -n "$reason" ] && ! grep -qF "$reason" "$work/err"; then
    echo "FAIL headers $headers: the reason lacks \"$reason\"" >&2
    cat "$work/err" >&2
    failures=1
  fi
done
for row in "${unguarded_cases[@]}"; do
  IFS='|' read -r header want reason <<<"$row"
  rm -rf "$work/tree"
  mkdir -p "$work/tree/$(dirname "$header")"
  printf '#pragma once\n' >"$work/tree/$header"
  "$check" "$work/tree" 2>"$work/err"
  got=$?
  if [ "$got" != "$want" ] || ! grep -qF "$reason" "$work/err"; then
    echo "FAIL $header without its guard: exit $got, expected $want with \"$reason\"" >&2
    cat "$work/err" >&2
    failures=1
  fi
  printf '#pragma once\n\n#ifndef OV_INSIDE_READER\n#error "x"\n#endif\n' >"$work/tree/$header"
  if ! "$check" "$work/tree" 2>"$work/err"; then
    echo "FAIL $header with its guard is rejected" >&2
    cat "$work/err" >&2
    failures=1
  fi
done
exit "$failures"
