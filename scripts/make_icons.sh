#!/usr/bin/env bash
# Renders the program icon's PNG sizes for the desktop's hicolor theme from its SVG
# with rsvg-convert (Debian librsvg2-bin). The PNGs are committed, so a build needs
# no renderer; run this again after editing the SVG.
set -euo pipefail
cd "$(dirname "$0")/../resources/linux/icons"
command -v rsvg-convert >/dev/null || { echo "make_icons.sh: rsvg-convert is missing (apt install librsvg2-bin)" >&2; exit 1; }
for size in 16 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" --format png org.quorvin.brevik.svg -o "org.quorvin.brevik-$size.png"
done
