# Shared by the real-X scripts (sourced): the packages they need, a virtual X server
# with a window manager, a scratch folder, and the steps a script takes on its windows.
# The caller sets `out` (screenshot folder); x_workspace makes `work` and the `pids`
# array, whose processes are killed at exit.

x_install_packages() {
  local package sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$package" >/dev/null
    fi
  done
}

# Starts Xvfb with a screen of $1 (e.g. 1280x900) and openbox on it.
x_start() {
  local display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY="$display"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
}

# Builds the targets named from $build, and tsadec unless $TSADEC names another build of
# it (CI: the sanitizer build); makes the screenshot folder and the scratch folder.
x_prepare() {
  cmake --build "$build" --target "$@" >/dev/null
  if [ -z "${TSADEC:-}" ]; then
    cmake --build "$build" --target tsadec >/dev/null
    TSADEC="$build/src/ui/app/tsadec"
  fi
  mkdir -p "$out"
  x_workspace
}

# A scratch folder `work`, removed at exit after the processes in `pids` are killed.
x_workspace() {
  work="$(mktemp -d)"
  pids=()
  trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"' EXIT
}

# Waits for process $1 to end by itself, at most $2 tenths of a second (default 300);
# fails unless its status is 0.
x_expect_clean_exit() {
  local status=""
  for _ in $(seq "${2:-300}"); do
    if ! kill -0 "$1" 2>/dev/null; then
      set +e
      wait "$1"
      status=$?
      set -e
      break
    fi
    sleep 0.1
  done
  [ -n "$status" ] || fail "the program did not end after its main window closed"
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# Starts $TSADEC with a home folder of its own in $work; sets `app` and `main`.
x_start_workbench() {
  HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" \
    "$TSADEC" >"$out/tsadec.log" 2>&1 &
  app=$!
  pids+=("$app")
  main="$(window "quorvin ASN.1 Decoder")" || fail "no main window"
  sleep 0.5
}

# Opens result document $1 with "Open Result" of the main window; sets `result`, the
# window placed at 10,10 and sized 1000x700.
x_open_result() {
  click_in "$main" 253 15
  window "^Open Result$" >/dev/null || fail "no Open Result dialog"
  sleep 0.5
  xdotool type --delay 2 "$1"
  xdotool key Return
  result="$(window "Decoder Result \\(1\\)")" || fail "no result window"
  sleep 1.5
  wmctrl -ir "$result" -e 0,10,10,1000,700
  sleep 0.5
}

# Clicks at $2,$3 in window $1 until a window titled $4 shows (a command waits for its
# window's document); prints the new window's id.
x_click_until() {
  local id
  for _ in $(seq 40); do
    click_in "$1" "$2" "$3"
    sleep 0.5
    id="$(xdotool search --onlyvisible --name "$4" 2>/dev/null | head -1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
  done
  return 1
}

x_alive() { kill -0 "$app" 2>/dev/null || fail "the program ended: $1"; }

step() { echo "== $*"; }
shot() { import -window root "$out/$1.png"; }
fail() {
  echo "FAIL: $*" >&2
  shot failure || true
  exit 1
}
# Waits for a visible window whose title matches; prints its id.
window() {
  local id
  for _ in $(seq 300); do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
gone() {
  for _ in $(seq 300); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
# A window's client origin and size, from xwininfo (xdotool's geometry counts the title bar).
origin() { xwininfo -id "$1" | awk -v key="$2" '$0 ~ key {print $4}'; }
size() { xwininfo -id "$1" | awk -v key="$2" '$0 ~ key {print $2}'; }
# Clicks at x,y inside a window's client area, with button $4 (default 1, the left one).
click_in() {
  local id="$1" x="$2" y="$3" button="${4:-1}"
  xdotool mousemove "$(($(origin "$id" "Absolute upper-left X") + x))" \
    "$(($(origin "$id" "Absolute upper-left Y") + y))" click "$button"
}
