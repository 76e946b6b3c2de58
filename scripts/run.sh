#!/usr/bin/env bash
# Sets up a fresh machine, builds, and decodes the worked example (or the FILE given).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target berdecode berview >/dev/null
input="${1:-tests/data/ber/worked_example.hex}"
./build/tools/berdecode/berdecode "$input" | tee /tmp/berdecode-example.xml
echo
./build/tools/berview/berview /tmp/berdecode-example.xml
