#!/usr/bin/env bash
# Drives the workbench under a real X server with a window manager through the three
# views and Save: XML Text shows the document's lines, Web-Display writes the page and
# hands it to the desktop's opener (a stand-in that records the address and takes a
# headless Chromium screenshot of the page when one is installed), Tree-View comes back,
# Save writes the chosen file through both dialogs, and the result window waits for its
# modal save options before it closes. The program must end with status 0.
# Screenshots go to OUT (default build/e2e-views).
#
#   [TSADEC=program] scripts/e2e_views_save.sh [BUILD_DIR] [OUT]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
out="${2:-$build/e2e-views}"

source scripts/x_session.sh
x_install_packages xvfb xauth openbox xdotool wmctrl x11-utils imagemagick

x_prepare make_record_stream berdecode
out="$(realpath "$out")"

"$build/bench/make_record_stream" "$work/records.ber" 40 >/dev/null
"$build/tools/berdecode/berdecode" --binary -o "$work/records.XML" "$work/records.ber"

# The desktop's opener: Qt starts xdg-open for a file address.
mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<OPENER
#!/bin/sh
echo "\$1" >>"$work/opened.txt"
if command -v chromium-headless-shell >/dev/null; then
  chromium-headless-shell --no-sandbox --disable-gpu --hide-scrollbars --window-size=1000,700 \\
    --screenshot="$out/07-web-page.png" "\$1" >/dev/null 2>&1 || true
fi
OPENER
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

x_start 1280x900
x_start_workbench

step "open the result of 40 records"
x_open_result "$work/records.XML"
shot 01-tree

toolbar_y=35
save_x=15
xml_x=47
web_x=72
tree_x=98

# Rows of the window's client area below the toolbar that hold anything but one colour.
content_rows() {
  convert "$out/$1.png" -crop "960x500+$(($(origin "$result" "Absolute upper-left X") + 4))+$(($(origin "$result" "Absolute upper-left Y") + 70))" +repage \
    -scale 1x! -fill white -fuzz 1% +opaque "$2" txt:- | grep -vc "$2" || true
}

step "XML Text shows the document"
click_in "$result" "$xml_x" "$toolbar_y"
sleep 1
shot 02-xml-text
x_alive "after XML Text"

step "Web-Display hands the page to the opener"
click_in "$result" "$web_x" "$toolbar_y"
for _ in $(seq 100); do [ -s "$work/opened.txt" ] && break; sleep 0.1; done
[ -s "$work/opened.txt" ] || fail "the web page was not opened"
grep -q "TreeView/TsResult.html$" "$work/opened.txt" || fail "opened $(cat "$work/opened.txt"), not the page"
page="$(sed -n 's|^file://||p' "$work/opened.txt" | head -1)"
[ -f "$page" ] || fail "no page at $page"
for asset in main.css xmltree.js em.gif warn.gif; do
  [ -f "$(dirname "$page")/$asset" ] || fail "$asset is not beside the page"
done
sleep 2
shot 03-web-display

step "Tree-View comes back"
click_in "$result" "$tree_x" "$toolbar_y"
sleep 0.5
shot 04-tree-again

step "Save through both dialogs"
x_click_until "$result" "$save_x" "$toolbar_y" "^Save Decoder Result$" >/dev/null || fail "no save options"
sleep 0.3
shot 05-save-options
xdotool key Return
sleep 1
window "^Save Decoder Result$" >/dev/null || fail "no file dialog"
sleep 0.5
shot 06-file-dialog
xdotool key ctrl+a
xdotool type --delay 2 "$work/saved/records-copy"
xdotool key Return
for _ in $(seq 50); do [ -f "$work/saved/records-copy.xml" ] && break; sleep 0.1; done
[ -f "$work/saved/records-copy.xml" ] || fail "the chosen file was not written"
cmp -s "$work/records.XML" "$work/saved/records-copy.xml" || fail "the saved file differs from the document"
[ "$(ls -A "$work/saved")" = "records-copy.xml" ] || fail "stray files beside the saved file: $(ls -A "$work/saved")"
x_alive "after saving"

step "the save options hold the result window until they close"
x_click_until "$result" "$save_x" "$toolbar_y" "^Save Decoder Result$" >/dev/null || fail "no save options"
# The options are modal: the window manager's close request waits for them.
wmctrl -ic "$result"
sleep 1
xdotool search --onlyvisible --name "Decoder Result \\(1\\)" >/dev/null || fail "the result window closed under its modal dialog"
x_alive "after closing the result window under the save options"
xdotool key Escape
gone "^Save Decoder Result$" || fail "Escape leaves the save options open"
wmctrl -ic "$result"
gone "Decoder Result \\(1\\)" || fail "the result window stays open"
x_alive "after closing the result window"
wmctrl -ic "$main"
x_expect_clean_exit "$app"
echo "PASS: screenshots in $out"
