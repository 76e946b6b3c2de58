#!/usr/bin/env bash
# Sets up a fresh machine, builds the workbench and starts it.
# Extra arguments are passed to the program (for example -platform offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target tsadec berdecode berview
exec ./build/src/ui/app/tsadec "$@"
