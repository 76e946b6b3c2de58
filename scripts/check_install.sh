#!/usr/bin/env bash
# The installation as a user gets it: installs the build into a temporary DESTDIR
# under /usr, checks the file list, the desktop entry, the metainfo, the icons, the
# manual pages, the completions and the file types (a .ber, .cdr or .csr file opens the
# workbench), then runs the installed programs: berdecode and berview (also with the
# shipped ASN.1 modules) on a certificate openssl makes, and tsadec once offscreen, which
# must make its folders under a temporary XDG_DATA_HOME and nothing below the prefix.
# With --packages DEB..., the same checks run on the files of the Debian packages,
# unpacked, instead of a CMake installation (scripts/check_package.sh does so).
# Usage: check_install.sh BUILD_DIR PROJECT_VERSION [--packages DEB...]
#        (ctest runs it as install_check)
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
shift 2
packages=()
if [ "${1:-}" = "--packages" ]; then
  shift
  for deb in "$@"; do packages+=("$(realpath "$deb")"); done
fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work="$build/install-check"
stage="$work/stage"
app_id=org.quorvin.brevik
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

for tool in desktop-file-validate update-desktop-database update-mime-database gio appstreamcli man file openssl \
  pkg-config; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing; scripts/install-deps.sh installs it" >&2; exit 1; }
done
[ -f /usr/share/bash-completion/bash_completion ] ||
  { echo "FAIL: bash-completion is missing; scripts/install-deps.sh installs it" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
if [ ${#packages[@]} -eq 0 ]; then
  DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$work/install.log"
else
  for deb in "${packages[@]}"; do dpkg-deb -x "$deb" "$stage"; done
fi
usr="$stage/usr"

# --- the file list: exactly these, so no test, benchmark or fuzz program slips in
completions=$(pkg-config --variable=completionsdir bash-completion)
completions=${completions#/usr/}
{
  printf '%s\n' usr/bin/tsadec usr/bin/berdecode usr/bin/berview usr/share/brevik/brevik.html
  for asset in "$source_dir"/resources/web/*; do echo "usr/share/brevik/web/$(basename "$asset")"; done
  (cd "$source_dir/resources/asn1" && find . -type f -printf 'usr/share/brevik/asn1/%P\n')
  echo "usr/share/applications/$app_id.desktop"
  echo "usr/share/metainfo/$app_id.metainfo.xml"
  echo "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  for size in 16 32 48 64 128 256; do echo "usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"; done
  echo "usr/share/mime/packages/$app_id.xml"
  echo "usr/share/icons/hicolor/scalable/mimetypes/application-x-ber.svg"
  for size in 16 48; do echo "usr/share/icons/hicolor/${size}x$size/mimetypes/application-x-ber.png"; done
  for program in tsadec berdecode berview; do echo "usr/share/man/man1/$program.1.gz"; done
  for program in tsadec berdecode berview; do echo "usr/$completions/$program"; done
  if [ ${#packages[@]} -eq 0 ]; then
    echo "usr/share/doc/brevik/LICENSE"
  else
    for deb in "${packages[@]}"; do
      package=$(dpkg-deb --field "$deb" Package)
      printf 'usr/share/doc/%s/%s\n' "$package" copyright "$package" changelog.gz
    done
  fi
} | sort >"$work/expected.txt"
(cd "$stage" && find . -type f -printf '%P\n' -o -type l -printf '%P\n' | sort) >"$work/installed.txt"
diff -u "$work/expected.txt" "$work/installed.txt" >"$work/files.diff" ||
  fail "installed files differ from the expected list ('-' missing, '+' extra):
$(tail -n +3 "$work/files.diff" | grep '^[-+]')"
for program in tsadec berdecode berview; do
  file -b "$usr/bin/$program" | grep -q '^ELF.*executable' || fail "$program is not an executable program"
done

# --- versions: each program prints the project version
for program in tsadec berdecode berview; do
  got=$(env -u DISPLAY -u WAYLAND_DISPLAY "$usr/bin/$program" --version 2>&1) || fail "$program --version failed"
  [ "$got" = "$program $version" ] || fail "$program --version printed '$got', not '$program $version'"
done

# --- desktop entry: valid, starts tsadec with the files, every MIME type known to shared-mime-info
desktop="$usr/share/applications/$app_id.desktop"
desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || fail "desktop-file-validate: $(cat "$work/desktop.log")"
grep -qx 'Exec=tsadec %F' "$desktop" || fail "the desktop entry does not start 'tsadec %F'"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry names another icon"
mime_types=$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' ' ')
[ -n "$mime_types" ] || fail "the desktop entry names no MIME type"
for type in $mime_types; do
  grep -q "<mime-type type=\"$type\"" /usr/share/mime/packages/freedesktop.org.xml \
    "$usr/share/mime/packages/$app_id.xml" || fail "MIME type $type is defined neither by shared-mime-info nor by us"
done

# --- file types: with our MIME package and desktop entry in a data folder of their own,
# as the desktop's database triggers leave them, GIO names the types and the workbench
# opens them; a CorelDRAW drawing keeps its type
types="$work/types"
mkdir -p "$types/data/mime/packages" "$types/data/applications" "$types/files"
cp "$usr/share/mime/packages/$app_id.xml" "$types/data/mime/packages/"
cp "$desktop" "$types/data/applications/"
update-mime-database "$types/data/mime" >"$work/mime.log" 2>&1 || fail "update-mime-database: $(cat "$work/mime.log")"
update-desktop-database "$types/data/applications" >>"$work/mime.log" 2>&1 ||
  fail "update-desktop-database: $(cat "$work/mime.log")"
printf '\x30\x03\x02\x01\x05' >"$types/files/pdu.ber"
printf '\xbf\x4f\x03\x80\x01\x01' >"$types/files/calls.cdr"
printf 'RIFF\x10\x00\x00\x00CDRXvrsn\x00\x00\x00\x00' >"$types/files/drawing.cdr"
openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout "$types/key.pem" -subj /CN=request \
  -out "$types/files/request.csr" 2>>"$work/mime.log" || fail "openssl req: $(cat "$work/mime.log")"
in_types() {
  env -u XDG_DATA_DIRS HOME="$types" XDG_DATA_HOME="$types/data" XDG_CONFIG_HOME="$types/config" PATH="$usr/bin:$PATH" "$@"
}
for expected in pdu.ber=application/x-ber calls.cdr=application/x-ber drawing.cdr=application/vnd.corel-draw \
  request.csr=application/pkcs10; do
  name=${expected%%=*}
  got=$(in_types gio info -a standard::content-type "$types/files/$name" | sed -n 's/^ *standard::content-type: //p')
  [ "$got" = "${expected#*=}" ] || fail "$name has the type '$got', not ${expected#*=}"
done
for type in application/x-ber application/pkcs10; do
  handler=$(in_types gio mime "$type" 2>&1 || true)
  [[ $(head -n 1 <<<"$handler") == *"$app_id.desktop"* ]] || fail "$type does not open the workbench: $handler"
done

# --- metainfo: valid, launches the desktop entry, names this release
metainfo="$usr/share/metainfo/$app_id.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >"$work/metainfo.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/metainfo.log")"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $app_id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"

# --- icons: each PNG has the size of its folder
for icon in apps/$app_id.png:"16 32 48 64 128 256" mimetypes/application-x-ber.png:"16 48"; do
  for size in ${icon#*:}; do
    file -b "$usr/share/icons/hicolor/${size}x$size/${icon%%:*}" | grep -q "^PNG image data, $size x $size," ||
      fail "the ${size}x$size icon ${icon%%:*} is not a $size by $size PNG"
  done
done
grep -q '<svg' "$usr/share/icons/hicolor/scalable/apps/$app_id.svg" || fail "the scalable icon is no SVG"
grep -q '<svg' "$usr/share/icons/hicolor/scalable/mimetypes/application-x-ber.svg" || fail "the BER file icon is no SVG"

# --- manual pages: render without a warning, hold the sections, name every option of --help
for program in tsadec berdecode berview; do
  page="$usr/share/man/man1/$program.1.gz"
  [ -f "$page" ] || continue  # reported by the file list
  warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >"$work/$program.txt") || true
  [ -z "$warnings" ] || fail "man $program warns: $warnings"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS' EXAMPLES; do
    grep -q "^$section\$" "$work/$program.txt" || fail "man $program has no $section section"
  done
  for option in $(env -u DISPLAY "$usr/bin/$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "$option\\b" "$work/$program.txt" || fail "man $program does not describe $option"
  done
done

# --- completion: bash offers the options of --help and files where a file goes
cd "$work"
mkdir -p completion && touch completion/result.xml completion/page.html completion/notes.txt
completion_report=$(
  cd completion
  PATH="$usr/bin:$PATH" bash --norc --noprofile -c '
    source /usr/share/bash-completion/bash_completion
    source "$1/berdecode"; source "$1/berview"; source "$1/tsadec"
    offer() {  # the words bash would offer for the last word of the command line
      COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}; COMPREPLY=()
      local function; function=$(complete -p "$1" | sed "s/.*-F \([^ ]*\) .*/\1/")
      "$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
      echo "$*:" $(printf "%s\n" "${COMPREPLY[@]}" | sort)
    }
    offer berdecode --
    offer berdecode -o ""
    offer berview --
    offer berview ""
    offer berview --html ""
    offer tsadec --
    offer tsadec ""
    offer tsadec -- ""
  ' bash "$usr/$completions"
)
expect_offer() {  # command line, then the words that must be offered
  local line=$1
  shift
  local offered
  offered=$(grep -F -- "$line:" <<<"$completion_report" | head -n 1)
  for word in "$@"; do
    [[ " $offered " == *" $word "* ]] || fail "completing '$line' does not offer $word (offered: ${offered#*:})"
  done
}
expect_offer "berdecode --" $("$usr/bin/berdecode" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
expect_offer "berdecode -o " notes.txt page.html result.xml
expect_offer "berview --" $("$usr/bin/berview" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
expect_offer "berview " result.xml
expect_offer "berview --html " page.html
[[ $(grep -F "berview --html :" <<<"$completion_report") != *result.xml* ]] || fail "berview --html offers an XML file"
expect_offer "tsadec --" $(env -u DISPLAY "$usr/bin/tsadec" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
expect_offer "tsadec " notes.txt page.html result.xml
expect_offer "tsadec -- " notes.txt page.html result.xml

# --- the installed command-line programs on a certificate
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" \
  -subj "/CN=install check $$" -days 1 2>"$work/openssl.log" || fail "openssl: $(cat "$work/openssl.log")"
"$usr/bin/berdecode" --auto "$work/cert.pem" -o "$work/cert.xml" || fail "installed berdecode failed"
"$usr/bin/berview" --names "$work/cert.xml" >"$work/cert.txt" || fail "installed berview failed"
grep -q "commonName (CN)" "$work/cert.txt" || fail "berview --names does not name the subject's commonName"
# The subject's name is a UTF8String, shown as its hex digits.
subject_hex=$(printf 'install check %s' $$ | od -An -tx1 | tr -d ' \n' | tr a-f A-F)
grep -q "$subject_hex" "$work/cert.txt" || fail "berview does not show the subject's name ($subject_hex)"
# Without --modules the type comes from the modules in the installed share/brevik/asn1.
env -u BREVIK_ASN1_DIR "$usr/bin/berview" --tsv --guess "$work/cert.xml" >"$work/cert-guess.txt" ||
  fail "installed berview --guess failed"
grep -qP '\ttbsCertificate\tTBSCertificate\t' "$work/cert-guess.txt" ||
  fail "installed berview --guess does not name the certificate's tbsCertificate"
# The page's files come from the installed share/brevik, found beside the installed bin folder.
mkdir -p "$work/page"
"$usr/bin/berview" --html "$work/page/TsResult.html" "$work/cert.xml" || fail "installed berview --html failed"
for asset in "$usr"/share/brevik/web/*; do
  cmp -s "$asset" "$work/page/$(basename "$asset")" || fail "berview --html did not copy $(basename "$asset")"
done

# --- the installed workbench, once, offscreen, with its own home and data folders
home="$work/home"
mkdir -p "$home" "$work/data" "$work/config" "$work/cwd" && mkdir -m 0700 "$work/runtime"
(cd "$stage" && find . -printf '%P\n' | sort) >"$work/stage-before.txt"
root="$work/data/quorvin/Brevik/v${version%%.*}"
(
  cd "$work/cwd"
  exec env -u DISPLAY -u WAYLAND_DISPLAY -u TSADEC_USER_REGISTRY HOME="$home" XDG_DATA_HOME="$work/data" \
    XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
    TSADEC_MACHINE_REGISTRY="$work/no-machine-registry.ini" "$usr/bin/tsadec" >"$work/tsadec.log" 2>&1
) &
tsadec_pid=$!
for _ in $(seq 100); do
  [ -d "$root/Temp" ] && [ -d "$root/DecoderResult" ] && [ -d "$root/TreeView" ] && break
  kill -0 "$tsadec_pid" 2>/dev/null || break
  sleep 0.1
done
sleep 0.5  # the main window is up and idle
if kill -0 "$tsadec_pid" 2>/dev/null; then
  kill -TERM "$tsadec_pid"
  wait "$tsadec_pid" || true
else
  wait "$tsadec_pid" && status=0 || status=$?
  fail "tsadec ended by itself with status $status: $(cat "$work/tsadec.log")"
fi
for folder in Temp DecoderResult TreeView; do
  [ -d "$root/$folder" ] || fail "tsadec did not make $root/$folder"
done
[ -f "$work/config/quorvin/registry.ini" ] || fail "tsadec did not make its registry under XDG_CONFIG_HOME"
(cd "$stage" && find . -printf '%P\n' | sort) >"$work/stage-after.txt"
diff -u "$work/stage-before.txt" "$work/stage-after.txt" >/dev/null ||
  fail "tsadec wrote below the prefix: $(diff "$work/stage-before.txt" "$work/stage-after.txt" | grep '^>')"
[ -z "$(ls -A "$work/cwd")" ] || fail "tsadec wrote into its current folder: $(ls -A "$work/cwd")"
[ -z "$(ls -A "$home")" ] || fail "tsadec wrote into the home folder outside XDG folders: $(ls -A "$home")"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s); the staged installation is in $stage" >&2
  exit 1
fi
echo "install check passed: $(wc -l <"$work/installed.txt") files under $stage"
