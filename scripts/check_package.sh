#!/usr/bin/env bash
# Builds the Debian packages with dpkg-buildpackage from a copy of the source tree,
# shows them (control fields and files), checks the split (the command-line package
# pulls no Qt, X11, GMime or curl onto a minimal machine), that no build path is left
# in any file, and runs lintian: any error or warning fails, and so does any hardening
# tag. With --twice, builds again from a fresh copy and expects every .deb byte for byte
# the same.
# Usage: check_package.sh [--twice] [WORK_DIR]   (default: build/package)
set -euo pipefail
twice=0
if [ "${1:-}" = "--twice" ]; then
  twice=1
  shift
fi
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$source_dir/build/package}

tools=(dpkg-buildpackage dh dpkg-deb lintian apt-get objcopy python3)
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null && continue
  # CI's fresh machine gets what is missing.
  [ "${CI:-}" = true ] && bash "$source_dir/scripts/install-deps.sh" && command -v "$tool" >/dev/null && continue
  echo "FAIL: $tool is missing; scripts/install-deps.sh installs it" >&2
  exit 1
done
# The build dependencies of debian/control: installed when missing on CI's fresh machine,
# named otherwise.
if ! unmet=$(cd "$source_dir" && dpkg-checkbuilddeps 2>&1); then
  if [ "${CI:-}" != true ]; then
    echo "FAIL: $unmet (apt-get build-dep ./ installs them)" >&2
    exit 1
  fi
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  (cd "$source_dir" && DEBIAN_FRONTEND=noninteractive $sudo apt-get build-dep -y -qq --no-install-recommends ./)
fi
version=$(cd "$source_dir" && dpkg-parsechangelog -S Version)

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
# OUT: copies the tracked and new files of the source tree to WORK_DIR/brevik-VERSION,
# builds there and moves what dpkg-buildpackage made to OUT. Both builds use that one
# path: with ccache the second compiles from the cache, which needs the same compile
# commands, and builds all the rest again. Paths are checked by the search below.
build_packages() {
  local root=$1 tree=$work/brevik-$version
  rm -rf "$tree"
  mkdir -p "$tree" "$root"
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$tree"
  rm -rf "$tree/build"
  local start=$SECONDS
  if ! (cd "$tree" && dpkg-buildpackage -us -uc -b) >"$root/build.log" 2>&1; then
    tail -n 30 "$root/build.log" | cut -c1-400 >&2
    echo "FAIL: dpkg-buildpackage failed; the log is $root/build.log" >&2
    exit 1
  fi
  mv "$work"/brevik*_"$version"_*.deb "$work"/brevik_"$version"_*.{buildinfo,changes} "$root/"
  echo "== dpkg-buildpackage in $tree: $((SECONDS - start)) s"
  grep -E '^dpkg-(buildpackage|deb|genchanges|genbuildinfo|source): ' "$root/build.log" | grep -v 'info: source' || true
  # Where a path of the build is left in a file, another machine builds other bytes.
  local deb extracted="$root/extracted"
  for deb in "$root"/*.deb; do
    rm -rf "$extracted" && mkdir -p "$extracted"
    dpkg-deb -x "$deb" "$extracted"
    # The debugging packages' sections are compressed: opened up, their file names show.
    find "$extracted" -name '*.debug' -type f -exec objcopy --decompress-debug-sections {} \;
    if grep -rlaF "$tree" "$extracted" >"$root/paths.txt"; then
      echo "FAIL: $(basename "$deb") holds the build path $tree in: $(sed "s|^$extracted/||" "$root/paths.txt")" >&2
      exit 1
    fi
  done
  rm -rf "$extracted" "$tree"
}

build_packages "$work/first"
tools_deb=$(ls "$work"/first/brevik-tools_"$version"_*.deb)
workbench_deb=$(ls "$work"/first/brevik_"$version"_*.deb)

for deb in "$tools_deb" "$workbench_deb"; do
  echo "== $(basename "$deb"): $(du -k "$deb" | cut -f1) KiB"
  dpkg-deb --field "$deb" Package Architecture Depends Recommends Installed-Size
  dpkg-deb --contents "$deb"
done

depends=$(dpkg-deb --field "$tools_deb" Depends)
if grep -Eq 'libqt|libx11|libxcb|libgl|libgmime|libcurl' <<<"$depends"; then
  echo "FAIL: the command-line package depends on a desktop or mail library: $depends" >&2
  exit 1
fi
depends=$(dpkg-deb --field "$workbench_deb" Depends)
for needed in "brevik-tools (= $version)" libqt6widgets6 libqt6svg6; do
  grep -qF "$needed" <<<"$depends" || { echo "FAIL: the workbench package does not depend on $needed" >&2; exit 1; }
done

# The programs name the version of debian/changelog, which CMake's project version must match.
extracted="$work/tools-files"
dpkg-deb -x "$tools_deb" "$extracted"
for program in berdecode berview; do
  got=$("$extracted/usr/bin/$program" --version)
  [ "$got" = "$program $version" ] || { echo "FAIL: $program --version says '$got'; debian/changelog: $version" >&2; exit 1; }
done
rm -rf "$extracted"

echo "== the installation check on the packages' files"
bash "$source_dir/scripts/check_install.sh" "$work" "$version" --packages "$tools_deb" "$workbench_deb"

echo "== installed on a minimal machine"
python3 "$source_dir/scripts/package_footprint.py" --forbid '^(libqt|qt6-|libx11|libxcb|libgl|libgmime|libcurl)' \
  "$tools_deb"
python3 "$source_dir/scripts/package_footprint.py" "$workbench_deb" "$tools_deb"

echo "== lintian"
lintian --fail-on error,warning --display-info "$work"/first/*.changes | tee "$work/lintian.txt"
if grep -q 'hardening-' "$work/lintian.txt"; then
  echo "FAIL: lintian reports missing hardening" >&2
  exit 1
fi

if [ "$twice" -eq 1 ]; then
  echo "== a second build"
  build_packages "$work/second"
  (cd "$work/first" && sha256sum -- *.deb) | tee "$work/first.sha256"
  if ! (cd "$work/second" && sha256sum --check --quiet "$work/first.sha256"); then
    echo "FAIL: the two builds differ; the packages are in $work/first and $work/second" >&2
    exit 1
  fi
  echo "the two builds are byte for byte the same"
fi
echo "package check passed"
