#!/usr/bin/env bash
# Screenshots of a result page written by berview --html, in headless Chromium:
# the tree, a marker's text shown and a collapsed node, into BUILD/screenshots/web.
# Usage: scripts/web_page_screenshot.sh [BUILD]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
bash scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j2 --target berview
python3 tests/web/web_page_test.py --berview "$build/tools/berview/berview" \
  --out "$build/screenshots/web" ScreenshotTest
ls "$build"/screenshots/web/*.png
