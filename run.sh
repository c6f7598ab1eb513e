#!/usr/bin/env bash
# Installs what is missing, builds into build/ and starts the program with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup
scripts/build build >&2
exec build/bin/orvane-geometry "$@"
