#!/usr/bin/env bash
# Drives the workbench under a real X server with a window manager: opens a result of
# 300 records, searches a value that only the last record holds (the tree must show it
# selected in the middle of the window), marks two rows with the right button and goes
# from mark to mark, and goes to a message by its number. Searches again with the history
# list open: one click on Find Next finds the value. Closes the search dialog's
# window while the dialog is open; the program must end with status 0. Screenshots go
# to OUT (default build/e2e-search).
#
#   [TSADEC=program] scripts/e2e_search_marks.sh [BUILD_DIR] [OUT]
#
# TSADEC runs another build of the program (CI: the sanitizer build) on inputs made
# with BUILD_DIR's tools.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
out="${2:-$build/e2e-search}"

source scripts/x_session.sh
x_install_packages xvfb xauth openbox xdotool wmctrl x11-utils imagemagick

x_prepare make_record_stream berdecode

"$build/bench/make_record_stream" "$work/records.ber" 300 >/dev/null
"$build/tools/berdecode/berdecode" --binary -o "$work/records.XML" "$work/records.ber"
# The first field of the last record: its hex digits occur nowhere else.
needle="$(grep -o '<CONTEXT_PRIMITIVE_0 [^>]*>[0-9A-F]*<' "$work/records.XML" | tail -1 | sed 's/.*>\([0-9A-F]*\)</\1/')"
[ "$(grep -c "$needle" "$work/records.XML")" -eq 1 ] || fail "the needle $needle is not unique"

x_start 1280x900

# Pixels of one colour in a screenshot.
pixels() { convert "$out/$1.png" -fill black +opaque "$2" -fill white -opaque "$2" -format "%[fx:round(mean*w*h)]" info:; }
# The rows of one colour in a screenshot's region WxH+X+Y: first and last.
rows_of() {
  convert "$out/$1.png" -crop "$3" +repage -fill black +opaque "$2" -fill white -opaque "$2" \
    -scale 1x! -threshold 0 txt:- | awk -F'[,:]' '/#FFFFFF/ {print $2}' | sed -n '1p;$p' | tr '\n' ' '
}
x_start_workbench

step "open the 300-record result"
x_open_result "$work/records.XML"
shot 01-result

# Client coordinates of the toolbar buttons and the tree rows in a 1000x700 window.
toolbar_y=35
goto_x=449
search_x=475
gomark_x=500
tree_top=72     # first row's top edge
row=18
tree_region() { # the tree's rows in screen coordinates, as a crop geometry
  echo "980x370+$(origin "$result" "Absolute upper-left X")+$(($(origin "$result" "Absolute upper-left Y") + tree_top))"
}

open_search() {
  search="$(x_click_until "$result" "$search_x" "$toolbar_y" "Search - Decoder Result \\(1\\)")" || fail "no search dialog"
}

step "pick a long name: the long-names dialog comes above the search dialog"
open_search
click_in "$search" 58 305
names="$(window "^Parameter Longnames$")" || fail "no long-names dialog"
sleep 0.5
shot 02-long-names
# Its Cancel button, 10 pixels from the right edge.
click_in "$names" "$(($(size "$names" Width:) - 50))" "$(($(size "$names" Height:) - 20))"
gone "^Parameter Longnames$" || fail "the long-names dialog stays open after Cancel"
sleep 0.3
shot 02-long-names-closed

step "search the last record's value"
xdotool windowactivate --sync "$search"
sleep 0.5
xdotool type --delay 5 "$needle"
xdotool key Return
sleep 1
shot 03-found
read -r first last <<<"$(rows_of 03-found '#FFF0CA' "$(tree_region)")"
[ -n "${first:-}" ] || fail "no focused row after the search"
middle=$((370 / 2))
centre=$(((first + last) / 2))
[ $((centre > middle ? centre - middle : middle - centre)) -le $((row * 2)) ] ||
  fail "the hit is not in the middle of the tree (rows $first-$last, middle $middle)"
# The tree has the focus after a hit: Escape goes to the dialog once it is active again.
xdotool windowactivate --sync "$search" key Escape
gone "Search - Decoder Result" || fail "the search dialog stays open after Escape"

step "right-click two rows and go from mark to mark"
click_in "$result" 200 $((tree_top + 2 * row + row / 2)) 3
click_in "$result" 200 $((tree_top + 14 * row + row / 2)) 3
sleep 0.5
shot 04-two-marks
marks="$(rows_of 04-two-marks '#EAEAEA' "$(tree_region)")"
[ "$(pixels 04-two-marks '#EAEAEA')" -gt 1000 ] || fail "no marked rows after two right clicks ($marks)"
click_in "$result" "$gomark_x" "$toolbar_y"
sleep 0.5
shot 05-next-mark
read -r first _ <<<"$(rows_of 05-next-mark '#FFF0CA' "$(tree_region)")"
# The search left the focus on row 10: the next mark after it is the lower one.
[ "$(((first + row / 2) / row))" -eq 14 ] || fail "Goto Next Mark did not select the mark after the focus (row top $first)"
click_in "$result" "$gomark_x" "$toolbar_y"
sleep 0.5
shot 06-next-mark-again
read -r first _ <<<"$(rows_of 06-next-mark-again '#FFF0CA' "$(tree_region)")"
[ "$(((first + row / 2) / row))" -eq 2 ] || fail "the second Goto Next Mark did not wrap to the upper mark (row top $first)"

step "go to message 150"
click_in "$result" "$goto_x" "$toolbar_y"
goto="$(window "^GoTo Message$")" || fail "no go-to dialog"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 5 "150"
xdotool key Return
sleep 0.5
shot 07-message-150
grep -q . <<<"$(rows_of 07-message-150 '#FFF0CA' "$(tree_region)")" || fail "no focused row after going to message 150"
wmctrl -ic "$goto"

step "with the history list open, one click on Find Next finds the value"
open_search
xdotool windowactivate --sync "$search"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 5 "$needle"
sleep 0.5
shot 08-history-list
click_in "$search" "$(($(size "$search" Width:) - 52))" "$(($(size "$search" Height:) - 26))"
sleep 1
shot 09-found-with-one-click
read -r first last <<<"$(rows_of 09-found-with-one-click '#FFF0CA' "$(tree_region)")"
read -r found_first found_last <<<"$(rows_of 03-found '#FFF0CA' "$(tree_region)")"
[ "${first:-}" = "$found_first" ] && [ "${last:-}" = "$found_last" ] ||
  fail "one click on Find Next with the history list open did not find the value (rows ${first:-}-${last:-})"

step "close the result window with its search dialog open"
wmctrl -ic "$result"
gone "Decoder Result \\(1\\)" || fail "the result window stays open"
x_alive "after closing the result window"
history="$work/home/config/quorvin/registry.ini"
grep -q "SearchStr_0=$needle" "$history" || fail "the search text is not in the history ($history)"

wmctrl -ic "$main"
x_expect_clean_exit "$app"
echo "PASS: screenshots in $out"
