#!/usr/bin/env bash
# Drives the workbench under a real X server with a window manager: decode a
# certificate made by openssl and look at the tool windows, first docked as the
# default settings place them, then floating. A key press in the tree must colour the
# item's bytes in the Input Data window; a click on a byte there must move the tree's
# selection. Closes a tool window and the result window in the middle of the work; the
# program must end with status 0. Then, with no message built at load, a byte of an
# unbuilt message selects its innermost item, and the end-of-contents octets of an
# empty indefinite length (30 80 00 00) select their item instead of a gap. Screenshots
# go to OUT (default build/e2e-link).
#
#   scripts/e2e_input_link.sh [BUILD_DIR] [OUT]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
out="${2:-$build/e2e-link}"

source scripts/x_session.sh
x_install_packages xvfb xauth openbox xdotool wmctrl x11-utils imagemagick openssl

cmake --build "$build" --target tsadec >/dev/null
mkdir -p "$out"
x_workspace

openssl req -x509 -newkey rsa:1024 -nodes -subj "/CN=brevik e2e" -days 2 \
  -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
certificate="$(openssl x509 -in "$work/cert.pem" -outform DER | od -An -v -tx1 | tr -d ' \n')"

x_start 1400x1000

# Pixels of one colour in a screenshot.
pixels() { convert "$out/$1.png" -fill black +opaque "$2" -fill white -opaque "$2" -format "%[fx:round(mean*w*h)]" info:; }

# A program copy of its own keeps its settings file beside it, away from the build's.
start() {
  mkdir -p "$work/$1"
  cp "$build/src/ui/app/tsadec" "$work/$1/tsadec"
  [ -n "${2:-}" ] && printf '%s\n' "$2" >"$work/$1/tsadec.ini"
  HOME="$work/home" XDG_DATA_HOME="$work/home/data" "$work/$1/tsadec" >"$out/tsadec-$1.log" 2>&1 &
  app=$!
  main="$(window "quorvin ASN.1 Decoder")" || fail "no main window"
  sleep 0.5
}
decode() {
  click_in "$main" 360 200
  xdotool type --delay 0 "${1:-$certificate}"
  click_in "$main" "$(($(size "$main" Width:) / 2))" "$(($(size "$main" Height:) - 20))"
  result="$(window "Decoder Result \\(1\\)")" || fail "no result window after Decode"
  sleep 1.5
}
finish() {
  wmctrl -ic "$main"
  x_expect_clean_exit "$app"
}

step "default settings: Value and Input Data dock under the tree"
start docked
decode
wmctrl -ir "$result" -e 0,20,20,1200,900
sleep 0.5
shot 01-docked-layout
click_in "$result" 150 88
xdotool key F5 Home Down Down Down
sleep 0.5
shot 02-docked-tree-selection
[ "$(pixels 02-docked-tree-selection '#A6CAF0')" -gt 50 ] || fail "no identifier octets coloured after a tree selection"
[ "$(pixels 02-docked-tree-selection '#C0DCC0')" -gt 50 ] || fail "no length octets coloured after a tree selection"
wmctrl -ic "$result"
sleep 0.5
finish

step "docking off: the tool windows float; a byte click selects its node"
start floating "$(printf '[DR_Docking]\nIniInput=0\nIniInfo=0\nIniValue=0\nIniDisp=1')"
decode
input="$(window "Input Data - Decoder Result \\(1\\)")" || fail "no floating Input Data window"
window "Value \\(1\\)" >/dev/null || fail "no floating Value window"
wmctrl -ir "$result" -e 0,20,20,900,700
wmctrl -ir "$input" -e 0,840,300,520,340
sleep 0.5
shot 03-floating-windows
before="$(pixels 03-floating-windows '#FFF0CA')"
# Row 3 of the grid, fourth byte: inside the certificate's first item.
click_in "$input" 150 95
sleep 0.5
shot 04-byte-clicked
after="$(pixels 04-byte-clicked '#FFF0CA')"
[ "$after" -gt 50 ] || fail "the tree shows no focused row after a byte click (before $before)"
[ "$(pixels 04-byte-clicked '#A6CAF0')" -gt 20 ] || fail "the clicked item's bytes are not coloured"
step "close the Input Data window, then the result window, in the middle of the work"
wmctrl -ic "$input"
sleep 0.3
xdotool key Down
wmctrl -ic "$result"
sleep 0.5
kill -0 "$app" 2>/dev/null || fail "the program ended after closing its windows"
shot 05-after-closing
finish

step "nothing built at load: a byte of an unbuilt message, the end-of-contents of an empty item"
# 30 80 00 00 | 02 01 05 | 30 03 02 01 07: three messages, none built.
start unbuilt "$(printf '[DR_Docking]\nIniInput=0\nIniInfo=0\nIniValue=0\nIniDisp=1\n[DR_General]\nIniTree=0')"
decode 308000000201053003020107
input="$(window "Input Data - Decoder Result \\(1\\)")" || fail "no floating Input Data window"
wmctrl -ir "$result" -e 0,20,20,900,700
wmctrl -ir "$input" -e 0,840,300,520,340
sleep 0.5
# Grid cells: byte n of row 0 at x = 82 + 27 n, y = 76 in the client area.
click_in "$input" $((82 + 27 * 9)) 76
sleep 0.5
shot 06-unbuilt-message-byte
[ "$(pixels 06-unbuilt-message-byte '#FFF0CA')" -gt 50 ] || fail "no focused row after a byte of an unbuilt message"
click_in "$input" $((82 + 27 * 3)) 76
sleep 0.5
shot 07-end-of-contents-byte
[ "$(pixels 07-end-of-contents-byte '#FFF0CA')" -gt 50 ] || fail "the end-of-contents octets cleared the selection"
[ "$(pixels 07-end-of-contents-byte '#CCCC00')" -lt 20 ] || fail "the end-of-contents octets show as a gap"
finish
echo "PASS: screenshots in $out"
