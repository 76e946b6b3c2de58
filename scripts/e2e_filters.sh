#!/usr/bin/env bash
# Drives the workbench under a real X server with a window manager: opens a result of
# 300 records with three records of another kind (a SET) among them, defines a filter
# for that kind in the filter dialog, switches it on with its button and expects a tree
# of three messages; "*" shows all of them again. Closes the result window with its
# filter on; the program must end with status 0. Screenshots go to OUT (default
# build/e2e-filters).
#
#   [TSADEC=program] scripts/e2e_filters.sh [BUILD_DIR] [OUT]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
out="${2:-$build/e2e-filters}"

source scripts/x_session.sh
x_install_packages xvfb xauth openbox xdotool wmctrl x11-utils imagemagick

x_prepare make_record_stream berdecode

"$build/bench/make_record_stream" "$work/records.ber" 300 >/dev/null
set_record=$'\x31\x03\x02\x01\x05'
{ printf '%s' "$set_record"; cat "$work/records.ber"; printf '%s%s' "$set_record" "$set_record"; } >"$work/mixed.ber"
"$build/tools/berdecode/berdecode" --binary -o "$work/mixed.XML" "$work/mixed.ber"

x_start 1280x900

# Rows of the tree region (WxH+X+Y) that hold anything but the cream background.
used_rows() {
  convert "$out/$1.png" -crop "$2" +repage -fill black -opaque '#FFFBF0' -fill white +opaque black \
    -scale 1x! -threshold 0 txt:- | awk -F'[,:]' '/#FFFFFF/ {last = $2} END {print last + 0}'
}
x_start_workbench

step "open the result of 303 records"
x_open_result "$work/mixed.XML"
shot 01-result

toolbar_y=35
filter_x=525
step "define a filter for the SET records"
x_click_until "$result" "$filter_x" "$toolbar_y" "^Filter Definition$" >/dev/null || fail "no filter dialog"
xdotool type --delay 5 "constructed_set"
sleep 0.3
shot 02-filter-dialog
xdotool key Return
gone "^Filter Definition$" || fail "the filter dialog stays open after Return"
sleep 0.5
shot 03-filter-bar
# The filter bar sits under the toolbar: "*", "R", then "01" ... "10", 33 pixels apart.
bar_y=59
tree_top=96
row=18
tree_region() {
  echo "960x320+$(($(origin "$result" "Absolute upper-left X") + 4))+$(($(origin "$result" "Absolute upper-left Y") + tree_top))"
}
[ "$(used_rows 03-filter-bar "$(tree_region)")" -gt $((10 * row)) ] || fail "the tree is not full before filtering"

step "switch the filter on with its button"
click_in "$result" 85 "$bar_y"
sleep 1
shot 04-filtered
used="$(used_rows 04-filtered "$(tree_region)")"
[ "$used" -gt $((2 * row)) ] && [ "$used" -le $((3 * row + 2)) ] ||
  fail "the filtered tree does not show three messages (rows used down to $used)"

step "\"*\" shows every message again"
click_in "$result" 19 "$bar_y"
sleep 1
shot 05-all-again
[ "$(used_rows 05-all-again "$(tree_region)")" -gt $((10 * row)) ] || fail "the tree is not full after \"*\""

step "filter on again, then close the result window"
click_in "$result" 85 "$bar_y"
sleep 0.5
wmctrl -ic "$result"
gone "Decoder Result \\(1\\)" || fail "the result window stays open"
x_alive "after closing the filtered result window"
wmctrl -ic "$main"
x_expect_clean_exit "$app"
echo "PASS: screenshots in $out"
