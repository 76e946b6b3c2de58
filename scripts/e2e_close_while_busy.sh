#!/usr/bin/env bash
# Drives the workbench under a real X server with a window manager, as a user would:
# decode the worked example, open the 50,000-record result and close its window while
# it loads, open it again and close the main window while it loads. The program must
# end by itself with status 0. Screenshots go to OUT (default build/e2e).
#
#   scripts/e2e_close_while_busy.sh [BUILD_DIR] [OUT]
#
# TSADEC=path runs another build of the program (an AddressSanitizer one, say).
set -euo pipefail
cd "$(dirname "$0")/.."
repo="$(pwd)"
build="${1:-build}"
out="${2:-$build/e2e}"

source scripts/x_session.sh
x_install_packages xvfb xauth openbox xdotool wmctrl x11-utils imagemagick

x_prepare berdecode make_record_stream

# The 50,000-record result document.
"$build/bench/make_record_stream" "$work/records.ber" 50000
"$build/tools/berdecode/berdecode" --binary -o "$work/records.XML" "$work/records.ber"

x_start 1280x900

alive() { kill -0 "$app" 2>/dev/null || fail "the program ended: $1"; }

HOME="$work/home" XDG_DATA_HOME="$work/home/data" "$TSADEC" >"$out/tsadec.log" 2>&1 &
app=$!
main="$(window "quorvin ASN.1 Decoder")" || fail "no main window"
sleep 0.5
shot 01-main-window

step "decode the worked example"
click_in "$main" 360 200
xdotool type --delay 2 "3013020105300E04020A1B0500A106020400FF00FF"
width="$(size "$main" Width:)"
height="$(size "$main" Height:)"
click_in "$main" "$((width / 2))" "$((height - 20))"
first="$(window "Decoder Result \\(1\\)")" || fail "no result window after Decode"
sleep 1
click_in "$first" 150 88
xdotool key F5
sleep 0.5
xdotool key Home Down Down Down
sleep 0.5
shot 02-decoded-result
wmctrl -ic "$first"
gone "Decoder Result \\(1\\)" || fail "result window 1 stays open"
alive "after closing the decoded result"

open_records() {
  click_in "$main" 253 15
  local dialog
  dialog="$(window "^Open Result$")" || fail "no Open Result dialog"
  sleep 0.5
  xdotool type --delay 2 "$work/records.XML"
  xdotool key Return
}

step "open the 50,000-record result and close its window while it loads"
open_records
loading="$(window "Decoder Result \\(2\\)")" || fail "no window for the record result"
sleep 0.4
shot 03-loading
wmctrl -ic "$loading"
gone "Decoder Result \\(2\\)" || fail "the loading window stays open"
sleep 1
alive "after closing a loading window"
shot 04-after-close

step "open it again and close the main window while it loads"
open_records
window "Decoder Result \\(3\\)" >/dev/null || fail "no window for the second record result"
sleep 0.4
shot 05-loading-again
wmctrl -ic "$main"

x_expect_clean_exit "$app" 600
echo "PASS: the program ended with status 0; screenshots in $out"
