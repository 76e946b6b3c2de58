#!/usr/bin/env bash
# Drives the workbench under a real X server with a window manager: opens a result of
# 300 records with three records of another kind (a SET) among them, defines a filter
# for that kind in the filter dialog, switches it on with its button and expects a tree
# of three messages; "*" shows all of them again. Then two cases of "R": red after a
# grey "R" means union, and switching off a filter between a union and an intersection
# never leaves an empty tree ("No match found !" and the filter off instead). Closes
# the result window with its filter on; the program must end with status 0.
# Screenshots go to OUT (default build/e2e-filters).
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
filter_x_bar=85
click_in "$result" "$filter_x_bar" "$bar_y"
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

# Right click on a filter button: the filter dialog on that filter, its pattern field
# focused. Types $2 as the pattern (after emptying the field) and closes with Return.
edit_filter() {
  click_in "$result" "$1" "$bar_y" 3
  window "^Filter Definition" >/dev/null || fail "no filter dialog on a right click"
  sleep 0.3
  xdotool key ctrl+a BackSpace
  [ -z "$2" ] || xdotool type --delay 5 "$2"
  sleep 0.2
  xdotool key Return
  gone "^Filter Definition" || fail "the filter dialog stays open after Return"
  sleep 0.5
}
no_error_box() {
  sleep 0.5
  ! xdotool search --onlyvisible --name "^Error$" >/dev/null 2>&1 || fail "$1"
}
full_tree() { [ "$(used_rows "$1" "$(tree_region)")" -gt $((10 * row)) ]; }
three_messages() {
  local used
  used="$(used_rows "$1" "$(tree_region)")"
  [ "$used" -gt $((2 * row)) ] && [ "$used" -le $((3 * row + 2)) ]
}
r_x=52
f2_x=118
f3_x=151

step "filter 02 for the records; \"R\" lime, then grey (02 emptied), then red (02 again)"
edit_filter "$f2_x" "constructed_sequence"
click_in "$result" "$r_x" "$bar_y"
sleep 0.3
shot 06-r-lime
edit_filter "$f2_x" ""
shot 07-r-grey
edit_filter "$f2_x" "constructed_sequence"
shot 08-r-red-again

step "red \"R\": 01 then 02 show both kinds (union)"
click_in "$result" "$filter_x_bar" "$bar_y"
sleep 1
click_in "$result" "$f2_x" "$bar_y"
sleep 1
no_error_box "02 after 01 under a red \"R\" found no match: it intersected"
shot 09-union
full_tree 09-union || fail "01 and 02 under a red \"R\" do not show every message"
click_in "$result" 19 "$bar_y"
sleep 1

step "01 and 02 as union, 03 within them; switching 02 off keeps 01's messages"
edit_filter "$f3_x" "context_primitive"
click_in "$result" "$filter_x_bar" "$bar_y"
sleep 1
click_in "$result" "$f2_x" "$bar_y"
sleep 1
click_in "$result" "$r_x" "$bar_y"
sleep 0.3
click_in "$result" "$f3_x" "$bar_y"
sleep 1
no_error_box "03 within 01 and 02 found no match"
shot 10-within
full_tree 10-within || fail "03 within every message does not show the records"
click_in "$result" "$f2_x" "$bar_y"
window "^Error$" >/dev/null || fail "switching 02 off left 03 on with nothing to show, without a message"
sleep 0.3
shot 11-no-match
xdotool key Return
gone "^Error$" || fail "the error box stays"
sleep 1
shot 12-after-removal
three_messages 12-after-removal || fail "switching 02 off does not leave 01's three messages"
click_in "$result" 19 "$bar_y"
sleep 1

step "filter on again, then close the result window"
click_in "$result" 85 "$bar_y"
sleep 0.5
wmctrl -ic "$result"
gone "Decoder Result \\(1\\)" || fail "the result window stays open"
x_alive "after closing the filtered result window"
wmctrl -ic "$main"
x_expect_clean_exit "$app"
echo "PASS: screenshots in $out"
