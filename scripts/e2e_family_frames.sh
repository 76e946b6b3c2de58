#!/usr/bin/env bash
# The main window's hidden family frames and the mail windows, each shown on its own by
# brevik_frame_preview and driven under a real X server with a window manager:
#  - direct mode: hex typed and formatted, the grid, a 70,000-digit paste through the
#    X clipboard (kept whole in tmp.txt), Clear giving the editor back;
#  - file mode and information mode: rendered ("..." has no chooser in the main window);
#  - Mail Results against a private Dovecot with a self-signed certificate: Connect
#    lists the sender's mails, Delete of the last row removes its file from the
#    maildir; then a Connect to a server that never answers, and the window closed
#    during the call: the program must end by itself with status 0;
#  - the mail address dialog: an empty address gives the error box, an address closes;
#  - the settings dialog's Remote page, which the program keeps hidden, brought forward
#    by the preview: "Allow unencrypted login" starts off, and ticked it is stored at OK.
# Screenshots of each window alone go to OUT (default build/e2e-family-frames).
#
#   [PREVIEW=program] scripts/e2e_family_frames.sh [BUILD_DIR] [OUT]
#
# PREVIEW runs another build of brevik_frame_preview (an AddressSanitizer one, say).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
out="${2:-$build/e2e-family-frames}"

source scripts/x_session.sh
x_install_packages xvfb xauth openbox xdotool wmctrl x11-utils imagemagick xclip openssl python3 \
  dovecot-core dovecot-pop3d

if [ -z "${PREVIEW:-}" ]; then
  cmake --build "$build" --target brevik_frame_preview >/dev/null
  PREVIEW="$build/tools/frame_preview/brevik_frame_preview"
fi
mkdir -p "$out"
rm -f "$out"/*.png
x_workspace

# Starts the preview in mode $1 with the environment assignments that follow; sets
# `app` and `log`, and waits until the tool says its window is laid out.
preview() {
  local mode="$1"
  shift
  log="$out/$mode.log"
  env "$@" "$PREVIEW" "$mode" >"$log" 2>&1 &
  app=$!
  pids+=("$app")
  await '^ready$' || fail "brevik_frame_preview $mode did not show its window"
}
# Waits for a line of the preview's output that matches $1, at most $2 tenths of a second.
await() {
  for _ in $(seq "${2:-300}"); do
    grep -Eq "$1" "$log" && return 0
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  grep -Eq "$1" "$log"
}
# Clicks the middle of control $2 of window $1, as placed by the preview.
press() {
  local x y w h
  read -r x y w h < <(awk -v name="$2" '$1 == "place" && $2 == name {print $3, $4, $5, $6}' "$log")
  [ -n "${x:-}" ] || fail "the preview placed no $2"
  click_in "$1" "$((x + w / 2))" "$((y + h / 2))"
}
# Clicks a point $3,$4 inside control $2 of window $1.
press_at() {
  local x y w h
  read -r x y w h < <(awk -v name="$2" '$1 == "place" && $2 == name {print $3, $4, $5, $6}' "$log")
  [ -n "${x:-}" ] || fail "the preview placed no $2"
  click_in "$1" "$((x + $3))" "$((y + $4))"
}
# The window alone, client area only.
shot_window() { import -window "$1" "$out/$2.png"; }
# The clipboard's text, as another program sees it.
clipboard() { xclip -o -selection clipboard 2>/dev/null | tr -d '\r'; }
copy_editor() {
  press "$1" Data_Memo
  xdotool key ctrl+a ctrl+c
  sleep 0.3
}
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
accepts() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

x_start 1280x900

step "direct mode: type, Format, Grid"
preview direct
main="$(window "quorvin ASN.1 Decoder")" || fail "no main window in direct mode"
sleep 0.5
shot_window "$main" 01-direct-empty
press "$main" Data_Memo
xdotool type --delay 5 "30 13 02 01 05 30 0e 04 02 0a 1b 05 00 a1 06 02 04 00 ff 00 ff"
press "$main" Format_TB
sleep 0.3
shot_window "$main" 02-direct-formatted
copy_editor "$main"
formatted="$(clipboard)"
[ "$formatted" = $'3013020105300E04020A1B0500A10602\n0400FF00FF' ] ||
  fail "Format made '$formatted' of the typed hex"
press "$main" Grid_TB
sleep 0.5
shot_window "$main" 03-direct-grid
x_alive "after Grid"

step "direct mode: paste 70,000 digits, Clear"
root="$(awk '$1 == "root" {print $2; exit}' "$log")"
printf '0123456789ABCDEF%.0s' $(seq 4375) >"$work/large.txt"
xclip -quiet -selection clipboard -i "$work/large.txt" >/dev/null 2>&1 &
pids+=($!)
sleep 0.3
press "$main" Paste_TB
for _ in $(seq 100); do
  [ "$(stat -c %s "$root/Temp/tmp.txt" 2>/dev/null || echo 0)" -eq 70002 ] && break
  sleep 0.1
done
digits="$(tr -cd '0-9A-F' <"$root/Temp/tmp.txt" | wc -c)"
[ "$digits" -eq 70000 ] || fail "tmp.txt holds $digits digits of the 70,000 pasted"
sleep 0.5
shot_window "$main" 04-direct-large-paste
press "$main" Grid_TB
sleep 0.5
shot_window "$main" 05-direct-large-grid
press "$main" Clear_TB
sleep 0.3
press "$main" Data_Memo
xdotool type --delay 5 "A0 03"
copy_editor "$main"
[ "$(clipboard)" = "A0 03" ] || fail "after Clear the editor holds '$(clipboard)', not the typed 'A0 03'"
shot_window "$main" 06-direct-cleared
wmctrl -ic "$main"
x_expect_clean_exit "$app" 100

step "file mode and information mode"
preview file
main="$(window "quorvin ASN.1 Decoder")" || fail "no main window in file mode"
sleep 0.5
shot_window "$main" 07-file-frame
press "$main" Browse_Button
sleep 1
xdotool search --onlyvisible --name "^Open$" >/dev/null 2>&1 && fail "\"...\" opened a chooser in the main window"
x_alive "after ..."
wmctrl -ic "$main"
x_expect_clean_exit "$app" 100
preview info
main="$(window "quorvin ASN.1 Decoder")" || fail "no main window in information mode"
sleep 0.5
shot_window "$main" 08-info-frame
wmctrl -ic "$main"
x_expect_clean_exit "$app" 100

step "a private Dovecot with six mails, five from the result sender"
dove="$work/dovecot"
user=results
password="preview-$RANDOM$RANDOM"
sender="results@brevik.example"
mkdir -p "$dove"/{run,state} "$dove/mail/$user"/{cur,new,tmp} "$dove/home/$user"
chmod 755 "$work" "$dove"
echo "$user:{PLAIN}$password::::::" >"$dove/passwd"
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout "$dove/server-key.pem" \
  -out "$dove/server-cert.pem" -days 2 -subj "/CN=localhost" -addext "subjectAltName=DNS:localhost" 2>/dev/null
# Maildir names start with the delivery time; Dovecot numbers the mails in that order.
mail_file() { echo "$dove/mail/$user/new/$((1700000000 + $1)).M$1P1.brevik"; }
number=0
for from in "$sender" "$sender" "other@brevik.example" "$sender" "$sender" "$sender"; do
  number=$((number + 1))
  cat >"$(mail_file "$number")" <<EOF
From: Brevik Results <$from>
To: $user@brevik.example
Subject: Result $number from $from
Date: 0$number Jun 2026 10:1$number:00 +0000
Message-ID: <result-$number@brevik.example>
Content-Type: text/plain; charset=us-ascii

The result is at http://results.brevik.example/result-$number.xml for a week.
EOF
done
if [ "$(id -u)" -eq 0 ]; then
  # Dovecot refuses root for its login and mail processes.
  internal_user=root internal_group=root login_user=nobody
  mail_uid="$(id -u nobody)" mail_gid="$(id -g nobody)"
  chown -R nobody:"$(id -gn nobody)" "$dove/mail" "$dove/home"
else
  internal_user="$(id -un)" internal_group="$(id -gn)" login_user="$(id -un)"
  mail_uid="$(id -u)" mail_gid="$(id -g)"
fi
pop3_port="$(free_port)"
cat >"$dove/dovecot.conf" <<EOF
instance_name = brevik-frames-$$
base_dir = $dove/run
state_dir = $dove/state
log_path = $dove/dovecot.log
protocols = pop3
listen = 127.0.0.1
default_internal_user = $internal_user
default_internal_group = $internal_group
default_login_user = $login_user
first_valid_uid = 1
auth_mechanisms = plain login
disable_plaintext_auth = no
ssl = required
ssl_cert = <$dove/server-cert.pem
ssl_key = <$dove/server-key.pem
mail_location = maildir:$dove/mail/%u
passdb {
  driver = passwd-file
  args = scheme=PLAIN username_format=%u $dove/passwd
}
userdb {
  driver = static
  args = uid=$mail_uid gid=$mail_gid home=$dove/home/%u
}
service pop3-login {
  chroot =
  inet_listener pop3 {
    address = 127.0.0.1
    port = $pop3_port
  }
  inet_listener pop3s {
    port = 0
  }
}
service anvil {
  chroot =
}
EOF
dovecot_program="$(command -v dovecot || echo /usr/sbin/dovecot)"
"$dovecot_program" -F -c "$dove/dovecot.conf" >"$dove/dovecot.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do accepts "$pop3_port" && break; sleep 0.1; done
accepts "$pop3_port" || fail "Dovecot did not listen: $(cat "$dove/dovecot.out" "$dove/dovecot.log" 2>/dev/null)"
mail_env=(BREVIK_POP3_SERVER=localhost "BREVIK_POP3_PORT=$pop3_port" "BREVIK_POP3_USER=$user"
  "BREVIK_POP3_PASSWORD=$password" "BREVIK_POP3_FILTER=$sender" "BREVIK_POP3_CA_FILE=$dove/server-cert.pem")

step "Mail Results: Connect lists the five, Delete removes the last"
preview mail-results "${mail_env[@]}"
results="$(window "Mail Results")" || fail "no Mail Results window"
sleep 0.3
shot_window "$results" 09-mail-results-not-connected
grep -q '^status Not connected$' "$log" || fail "Mail Results did not start 'Not connected'"
press "$results" Connect_TB
await '^listed ' || fail "Connect did not finish: $(tail -3 "$log")"
grep -q '^listed 5$' "$log" || fail "Connect listed $(grep '^listed' "$log") rows, not the sender's 5: $(tail -3 "$log")"
# The session ends with the listing; a failure or a password sent in the clear would
# add a note to the status.
[ "$(grep '^status' "$log" | tail -1)" = "status Not connected" ] || fail "after listing: $(grep '^status' "$log" | tail -1)"
sleep 0.3
shot_window "$results" 10-mail-results-listed
press_at "$results" MailList 40 8
xdotool key End
sleep 0.3
shot_window "$results" 11-mail-results-last-selected
press "$results" Delete_TB
await '^listed 4$' || fail "no listing of 4 mails after Delete: $(tail -3 "$log")"
sleep 0.3
shot_window "$results" 12-mail-results-after-delete
left="$(find "$dove/mail/$user/new" "$dove/mail/$user/cur" -type f | wc -l)"
[ "$left" -eq 5 ] || fail "the maildir holds $left mails after the delete, not 5"
find "$dove/mail/$user" -type f -name "$((1700000000 + 6)).M6P1.brevik*" | grep -q . &&
  fail "the last result mail is still in the maildir"
wmctrl -ic "$results"
x_expect_clean_exit "$app" 100

step "Mail Results closed while it waits for a server that never answers"
python3 -u -c '
import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(4)
print(s.getsockname()[1])
held = []
while True:
    c, _ = s.accept(); held.append(c); print("accepted")
' >"$work/silent.out" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/silent.out" ] && break; sleep 0.1; done
silent_port="$(head -1 "$work/silent.out")"
preview mail-results "${mail_env[@]}" "BREVIK_POP3_PORT=$silent_port" BREVIK_POP3_TIMEOUT_MS=20000
results="$(window "Mail Results")" || fail "no Mail Results window"
sleep 0.3
press "$results" Connect_TB
await '^status Connecting' || fail "Connect did not start"
for _ in $(seq 50); do grep -q accepted "$work/silent.out" && break; sleep 0.1; done
grep -q accepted "$work/silent.out" || fail "the silent server saw no connection"
sleep 1
shot_window "$results" 13-mail-results-connecting
grep -q '^listed' "$log" && fail "the call to the silent server ended before the window closed"
closed=$SECONDS
wmctrl -ic "$results"
x_expect_clean_exit "$app" 50
echo "   ended $((SECONDS - closed)) s after the window closed"

step "mail address dialog: empty address refused, an address accepted"
preview mail-dialog
dialog="$(window "MailDialog_Form")" || fail "no mail address dialog"
sleep 0.3
shot_window "$dialog" 14-mail-dialog
press "$dialog" Address_Edit
xdotool key ctrl+a BackSpace
press "$dialog" Ok_Button
error="$(window "^Error")" || fail "OK with an empty address showed no error box"
sleep 0.3
shot_window "$error" 15-mail-dialog-error
xdotool key Return
gone "^Error" || fail "the error box stays open"
x_alive "after the error box"
grep -q '^dialog' "$log" && fail "the dialog closed with an empty address"
press "$dialog" Address_Edit
xdotool type --delay 5 "$sender"
press "$dialog" Ok_Button
await '^dialog ' || fail "OK with an address did not close the dialog"
grep -q "^dialog accepted address=$sender\$" "$log" || fail "the dialog ended with: $(grep '^dialog' "$log")"
x_expect_clean_exit "$app" 50

step "settings dialog: Allow unencrypted login on the Remote page"
preview remote-settings
settings="$(window "^Settings$")" || fail "no settings dialog"
shot_window "$settings" 16-settings-remote
press "$settings" AllowUnencryptedLogin_CheckBox
sleep 0.3
shot_window "$settings" 17-settings-remote-unencrypted-allowed
press "$settings" Ok_Button
await '^settings ' || fail "OK did not close the settings dialog"
grep -q '^settings accepted allow-plain-login=1$' "$log" || fail "the dialog ended with: $(grep '^settings' "$log")"
x_expect_clean_exit "$app" 50

echo "PASS: family frames and mail windows; screenshots in $out"
