#!/usr/bin/env bash
# Opens BER data as users hold it under a real X server with a window manager:
# `tsadec cert.pem` (a certificate made by openssl) opens a result window at once with
# the certificate's bytes in its Input Data window; the Open BER File command opens the
# same certificate as DER, and the saved result document as a result; closing everything
# must end the program with status 0. Then a double click as the file manager does it:
# with our MIME package and desktop entry in the data folder, `gio open cert.ber` must
# start the workbench on that file.
# Screenshots go to OUT (default build/e2e-open-ber).
#
#   [TSADEC=program] scripts/e2e_open_ber.sh [BUILD_DIR] [OUT]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
out="${2:-$build/e2e-open-ber}"

source scripts/x_session.sh
x_install_packages xvfb xauth openbox xdotool wmctrl x11-utils imagemagick openssl \
  libglib2.0-bin shared-mime-info desktop-file-utils

x_prepare berdecode

openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout "$work/key.pem" \
  -out "$work/cert.pem" -subj "/CN=brevik.example/O=Brevik" -days 30 2>/dev/null
openssl x509 -in "$work/cert.pem" -outform DER -out "$work/cert.der"
der_hex="$(od -An -tx1 -v "$work/cert.der" | tr -d ' \n' | tr a-f A-F)"

x_start 1280x900

step "tsadec cert.pem opens the certificate"
HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" \
  "$TSADEC" "$work/cert.pem" >"$out/tsadec.log" 2>&1 &
app=$!
pids+=("$app")
main="$(window "quorvin ASN.1 Decoder")" || fail "no main window"
result="$(window "Decoder Result \\(1\\)")" || fail "no result window for cert.pem"
sleep 1.5
wmctrl -ir "$result" -e 0,10,10,1000,700
sleep 1
shot 01-cert-pem
saved="$(ls "$work"/home/data/quorvin/Brevik/v*/Temp/*.XML 2>/dev/null | head -1 || true)"
[ -z "$saved" ] && saved="$(ls "$(dirname "$TSADEC")"/Temp/*.XML 2>/dev/null | head -1 || true)"
[ -n "$saved" ] || fail "no result document was written"
grep -q "CONTEXT_CONSTRUCTED_0\|UNIVERSAL_CONSTRUCTED_SEQUENCE" "$saved" || fail "the document holds no certificate"

step "Open BER File opens the DER form"
# The result window stands over the main window.
wmctrl -ia "$main"
sleep 0.5
click_in "$main" 278 15
window "^Open BER File$" >/dev/null || fail "no Open BER File dialog"
sleep 0.5
xdotool type --delay 2 "$work/cert.der"
xdotool key Return
second="$(window "Decoder Result \\(2\\)")" || fail "no result window for cert.der"
sleep 1.5
shot 02-cert-der
x_alive "after opening the DER file"

step "Open BER File on the saved result document opens it as a result"
# Only its start is read to tell it from BER data; the window loads it and shows each
# leaf's value, which the loader keeps as the element's own text.
cp "$saved" "$work/saved.xml"
wmctrl -ia "$main"
sleep 0.5
click_in "$main" 278 15
window "^Open BER File$" >/dev/null || fail "no Open BER File dialog"
sleep 0.5
xdotool type --delay 2 "$work/saved.xml"
xdotool key Return
third="$(window "Decoder Result \\(3\\)")" || fail "no result window for the saved document"
sleep 1.5
wmctrl -ir "$third" -e 0,40,40,1000,700
sleep 1
xdotool key asterisk
sleep 1
shot 03-saved-result
x_alive "after opening the saved result document"
wmctrl -ic "$third"
gone "Decoder Result \\(3\\)" || fail "the third result window stays open"

step "close everything"
wmctrl -ic "$second"
gone "Decoder Result \\(2\\)" || fail "the second result window stays open"
wmctrl -ic "$result"
gone "Decoder Result \\(1\\)" || fail "the first result window stays open"
wmctrl -ic "$main"
x_expect_clean_exit "$app"

step "a double click on cert.ber opens the workbench"
data="$work/home/data"
mkdir -p "$data/mime/packages" "$data/applications" "$work/bin"
cp resources/linux/mime/org.quorvin.brevik.xml "$data/mime/packages/"
cp resources/linux/org.quorvin.brevik.desktop "$data/applications/"
update-mime-database "$data/mime" >/dev/null 2>&1
update-desktop-database "$data/applications"
ln -s "$(realpath "$TSADEC")" "$work/bin/tsadec"
cp "$work/cert.der" "$work/cert.ber"
in_desktop() {
  env -u XDG_DATA_DIRS HOME="$work/home" XDG_DATA_HOME="$data" XDG_CONFIG_HOME="$work/home/config" \
    PATH="$work/bin:$PATH" "$@"
}
type=$(in_desktop gio info -a standard::content-type "$work/cert.ber" | sed -n 's/^ *standard::content-type: //p')
[ "$type" = application/x-ber ] || fail "cert.ber has the type '$type'"
in_desktop gio open "$work/cert.ber" >"$out/gio-open.log" 2>&1 || fail "gio open: $(cat "$out/gio-open.log")"
main="$(window "quorvin ASN.1 Decoder")" || fail "no main window after gio open"
result="$(window "Decoder Result \\(1\\)")" || fail "no result window for cert.ber"
opened=$(xdotool getwindowpid "$main")
pids+=("$opened")
sleep 1.5
wmctrl -ir "$result" -e 0,10,10,1000,700
sleep 1
shot 03-double-click-ber
wmctrl -ic "$result"
gone "Decoder Result \\(1\\)" || fail "the result window of cert.ber stays open"
wmctrl -ic "$main"
for _ in $(seq 100); do kill -0 "$opened" 2>/dev/null || break; sleep 0.1; done
kill -0 "$opened" 2>/dev/null && fail "the workbench gio started did not end after its main window closed"
echo "PASS: ${#der_hex} hex digits of certificate; screenshots in $out"
