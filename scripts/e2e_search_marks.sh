#!/usr/bin/env bash
# Drives the workbench under a real X server with a window manager: opens a result of
# 300 records, searches a value that only the last record holds (the tree must show it
# selected in the middle of the window), marks two rows with the right button and goes
# from mark to mark, and goes to a message by its number. Searches again with the history
# list open: one click on Find Next finds the value. A search text with blanks at both
# ends comes back from the history with its blanks. With a second result window of other
# content, the long-names dialog offers the names of the window that opens it, also after
# the other window used it. Closes the search dialog's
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
x_install_packages xvfb xauth openbox xdotool wmctrl x11-utils imagemagick xclip

x_prepare make_record_stream berdecode

"$build/bench/make_record_stream" "$work/records.ber" 300 >/dev/null
"$build/tools/berdecode/berdecode" --binary -o "$work/records.XML" "$work/records.ber"
# The first field of the last record: its hex digits occur nowhere else.
needle="$(grep -o '<CONTEXT_PRIMITIVE_0 [^>]*>[0-9A-F]*<' "$work/records.XML" | tail -1 | sed 's/.*>\([0-9A-F]*\)</\1/')"
[ "$(grep -c "$needle" "$work/records.XML")" -eq 1 ] || fail "the needle $needle is not unique"
# Two SETs: a document whose names are not those of the records.
printf '\x31\x03\x02\x01\x05\x31\x03\x02\x01\x06' >"$work/sets.ber"
"$build/tools/berdecode/berdecode" --binary -o "$work/sets.XML" "$work/sets.ber"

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
goto_x=425
search_x=451
gomark_x=476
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

history="$work/home/config/quorvin/registry.ini"
# The search dialog's text, read through the clipboard.
search_text() {
  xdotool windowactivate --sync "$1"
  sleep 0.2
  xdotool key ctrl+a ctrl+c
  sleep 0.3
  xclip -o -selection clipboard 2>/dev/null || true
}
# Double-clicks the first name of the long-names dialog opened from search dialog $1:
# the dialog closes and the search text is that name.
take_first_long_name() {
  click_in "$1" 58 305
  names="$(window "^Parameter Longnames$")" || fail "no long-names dialog"
  sleep 0.5
  shot "$2"
  click_in "$names" 150 59
  xdotool click --repeat 2 --delay 80 1
  gone "^Parameter Longnames$" || fail "the long-names dialog stays open after a double click on a name"
  sleep 0.3
}

step "a search text with blanks at both ends keeps them through the history"
open_search
xdotool windowactivate --sync "$search"
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 5 "  ab "
xdotool key Return
# The text is in no record: the search ends at the end of the data.
info="$(window "^Information$")" || fail "no end-of-data message for a text that is nowhere"
sleep 0.3
xdotool windowactivate --sync "$info" key Return
gone "^Information$" || fail "the end-of-data message stays open"
xdotool windowactivate --sync "$search" key Escape
gone "Search - Decoder Result" || fail "the search dialog stays open after Escape"
grep -qx 'SearchStr_0="  ab "' "$history" || fail "the history does not keep the blanks: $(grep SearchStr_0 "$history")"
open_search
xdotool windowactivate --sync "$search"
sleep 0.3
xdotool key ctrl+a BackSpace
# The history list of the combo box: its first entry is the last text searched for.
xdotool key alt+Down
sleep 0.5
shot 08a-history-with-blanks
xdotool key Home Return
sleep 0.3
text="$(search_text "$search")"
[ "$text" = "  ab " ] || fail "the history entry came back as \"$text\", not \"  ab \""
xdotool windowactivate --sync "$search" key Escape
gone "Search - Decoder Result" || fail "the search dialog stays open after Escape"

step "the long-names dialog offers the names of the window that opens it"
xdotool windowactivate --sync "$main"
sleep 0.3
click_in "$main" 253 15
window "^Open Result$" >/dev/null || fail "no Open Result dialog"
sleep 0.5
xdotool type --delay 2 "$work/sets.XML"
xdotool key Return
second="$(window "Decoder Result \\(2\\)")" || fail "no second result window"
sleep 1.5
wmctrl -ir "$second" -e 0,250,120,1000,700
sleep 0.5
second_search="$(x_click_until "$second" "$search_x" "$toolbar_y" "Search - Decoder Result \\(2\\)")" ||
  fail "no search dialog in the second window"
take_first_long_name "$second_search" 08b-long-names-second
second_name="$(search_text "$second_search")"
[[ "$second_name" == *SET* ]] || fail "the second window's long-names dialog did not offer its SETs (\"$second_name\")"
xdotool windowactivate --sync "$second_search" key Escape
gone "Search - Decoder Result \\(2\\)" || fail "the second search dialog stays open after Escape"
xdotool windowactivate --sync "$result"
sleep 0.5
open_search
take_first_long_name "$search" 08c-long-names-first-again
first_name="$(search_text "$search")"
[[ "$first_name" == *SEQUENCE* && "$first_name" != *SET* ]] ||
  fail "the first window's long-names dialog offered \"$first_name\", not its own SEQUENCE"
xdotool windowactivate --sync "$search" key Escape
gone "Search - Decoder Result \\(1\\)" || fail "the search dialog stays open after Escape"
wmctrl -ic "$second"
gone "Decoder Result \\(2\\)" || fail "the second result window stays open"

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
# A text already in the history keeps its place there, so the needle need not be first.
grep -q "^SearchStr_[0-9]*=$needle\$" "$history" || fail "the search text is not in the history ($history)"

wmctrl -ic "$main"
x_expect_clean_exit "$app"
echo "PASS: screenshots in $out"
