#!/usr/bin/env bash
# Renders the PNG icons for the desktop's hicolor theme from their SVGs with rsvg-convert
# (Debian librsvg2-bin): the program icon at 16 and 48 pixels from the drawings made for
# those sizes, the other sizes from the scalable one; the BER file icon at 16 and 48.
# The PNGs are committed, so a build needs no renderer; run this again after editing.
set -euo pipefail
cd "$(dirname "$0")/../resources/linux/icons"
command -v rsvg-convert >/dev/null || { echo "make_icons.sh: rsvg-convert is missing (apt install librsvg2-bin)" >&2; exit 1; }
render() {  # SVG SIZE PNG
  rsvg-convert --width "$2" --height "$2" --format png "$1" -o "$3"
}
app=org.quorvin.brevik
for size in 32 64 128 256; do render "$app.svg" "$size" "$app-$size.png"; done
for size in 16 48; do render "$app-$size.svg" "$size" "$app-$size.png"; done
render application-x-ber-16.svg 16 application-x-ber-16.png
render application-x-ber.svg 48 application-x-ber-48.png
