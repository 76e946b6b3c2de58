#!/usr/bin/env bash
# Screenshots of the workbench under a virtual X server, into build/screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
for package in xvfb xauth; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    { [ "$(id -u)" -eq 0 ] && apt-get install -y -qq --no-install-recommends "$package"; }
done
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target tsadec_screenshots
xvfb-run -a -s "-screen 0 1280x800x24" ./build/tools/screenshots/tsadec_screenshots build/screenshots
