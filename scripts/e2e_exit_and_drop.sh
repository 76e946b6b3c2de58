#!/usr/bin/env bash
# Drives the workbench under a real X server with a window manager, as a user would:
# files dragged from another program onto the main window open (one file; two files,
# where the first opens after a warning), and closing the main window while a large
# result is expanded or collapsed ends the program with status 0, RUNS times (default 3).
# Screenshots go to OUT (default build/e2e-exit-drop).
#
#   scripts/e2e_exit_and_drop.sh [BUILD_DIR] [OUT]
#
# TSADEC=path runs another build of the program (an AddressSanitizer one, say);
# RECORDS sets the size of the large result (default 20000).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
out="${2:-$build/e2e-exit-drop}"
runs="${RUNS:-3}"
records="${RECORDS:-20000}"

source scripts/x_session.sh
x_install_packages xvfb xauth openbox xdotool wmctrl x11-utils imagemagick

x_prepare berdecode make_record_stream brevik_drag_source
drag_source="$build/tests/ui/brevik_drag_source"

printf '\x30\x03\x02\x01\x05' >"$work/one.der"
printf '\x30\x06\x02\x01\x07\x05\x00' >"$work/two.der"
"$build/bench/make_record_stream" "$work/records.ber" "$records"
"$build/tools/berdecode/berdecode" --binary -o "$work/records.XML" "$work/records.ber"

x_start 1280x900

# Drags from the drag source's window to x,y of window $1 with the left button held, in
# small steps, as a hand does; prints what the source was told.
drag_files() {
  local target="$1" x="$2" y="$3"
  shift 3
  "$drag_source" "$@" >"$work/drag.log" 2>"$work/drag.err" &
  local source_pid=$!
  pids+=("$source_pid")
  local source
  source="$(window "^Brevik drag source$")" || fail "no drag source window"
  wmctrl -ir "$source" -e 0,900,600,260,120
  sleep 0.5
  local sx sy tx ty
  sx=$(($(origin "$source" "Absolute upper-left X") + 130))
  sy=$(($(origin "$source" "Absolute upper-left Y") + 60))
  tx=$(($(origin "$target" "Absolute upper-left X") + x))
  ty=$(($(origin "$target" "Absolute upper-left Y") + y))
  xdotool mousemove "$sx" "$sy" mousedown 1
  for i in $(seq 1 12); do
    xdotool mousemove "$((sx + (tx - sx) * i / 12))" "$((sy + (ty - sy) * i / 12))"
    sleep 0.05
  done
  sleep 0.3
  xdotool mouseup 1
  for _ in $(seq 50); do grep -q "^drop " "$work/drag.log" && break; sleep 0.1; done
  kill "$source_pid" 2>/dev/null || true
  cat "$work/drag.log"
}

# The X drag protocol hands the files over at the drop, fetched from the source as a
# selection; on a heavily loaded machine that fetch can fail and the drop arrives
# without files. A drag that brought no result window is tried again, twice at most.
# $1: the window title expected; the rest as for drag_files.
drag_until() {
  local expected="$1" told attempt
  shift
  for attempt in 1 2 3; do
    told="$(drag_files "$@")"
    if [ "$told" = "drop accepted" ]; then
      for _ in $(seq 100); do
        xdotool search --onlyvisible --name "$expected" >/dev/null 2>&1 && return 0
        sleep 0.1
      done
    fi
    echo "drag $attempt: $told, no window \"$expected\"" >&2
  done
  return 1
}

step "drag one file onto the main window"
x_start_workbench
shot 01-main-window
drag_until "Decoder Result \\(1\\)" "$main" 360 200 "$work/one.der" || fail "the dropped file did not open"
first="$(window "Decoder Result \\(1\\)")"
sleep 1
shot 02-one-file-dropped
# Out of the way, so the next drag ends on the main window again.
wmctrl -ic "$first"
gone "Decoder Result \\(1\\)" || fail "the result window stays open"

step "drag two files onto the main window's banner"
drag_until "^Pellago$" "$main" 200 40 "$work/two.der" "$work/one.der" || fail "no warning that only one file opens"
warning="$(window "^Pellago$")"
sleep 0.3
shot 03-only-one-file
xdotool windowactivate --sync "$warning" key Return
gone "^Pellago$" || fail "the warning stays open"
window "Decoder Result \\(" >/dev/null || fail "no result window for the first of two dropped files"
sleep 1
shot 04-two-files-dropped
step "the last of $records records: numbers, offsets and the status bar read whole"
wmctrl -ic "$(window "Decoder Result \\(")"
gone "Decoder Result \\(" || fail "the result window stays open"
click_in "$main" 253 15
window "^Open Result$" >/dev/null || fail "no Open Result dialog"
sleep 0.5
xdotool type --delay 2 "$work/records.XML"
xdotool key Return
result="$(window "Decoder Result .* records.XML")" || fail "no window for the record result"
sleep 2
wmctrl -ir "$result" -e 0,10,10,1000,700
sleep 0.5
click_in "$result" 150 88
xdotool key End
sleep 1
shot 05-last-records
wmctrl -ic "$result"
gone "records.XML" || fail "the record result stays open"
wmctrl -ic "$main"
x_expect_clean_exit "$app" 300

for run in $(seq 1 "$runs"); do
  step "run $run of $runs: close the main window while $records records collapse"
  x_start_workbench
  x_open_result "$work/records.XML"
  click_in "$result" 150 88
  xdotool key F5
  # Expand All is done once the window takes keys again; then collapse and close at once.
  sleep 2
  xdotool key F6
  sleep 0.2
  [ "$run" -eq 1 ] && shot 06-collapsing
  wmctrl -ic "$main"
  x_expect_clean_exit "$app" 600
done
echo "PASS: dropped files opened; the program ended with status 0 in $runs of $runs runs; screenshots in $out"
