#!/usr/bin/env bash
# Builds the Debian package of a configured and built build folder with CPack, lists
# its files and control fields, checks that it holds what `cmake --install` puts
# under /usr, and runs lintian over it: any error fails, warnings are shown.
# Usage: check_package.sh [BUILD_DIR]   (default: build)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)

for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing; scripts/install-deps.sh installs it" >&2; exit 1; }
done

rm -f "$build"/brevik_*.deb
(cd "$build" && cpack -G DEB >"$build/cpack.log" 2>&1) || { cat "$build/cpack.log" >&2; exit 1; }
debs=("$build"/brevik_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: cpack made no brevik_*.deb" >&2; exit 1; }
deb=${debs[0]}

echo "== $(basename "$deb"): $(du -k "$deb" | cut -f1) KiB"
dpkg-deb --field "$deb"
echo "== contents"
dpkg-deb --contents "$deb"

# The same files as a DESTDIR installation under /usr (the binaries stripped).
work="$build/package-check"
rm -rf "$work" && mkdir -p "$work"
DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
(cd "$work/stage" && find . ! -type d -printf '%P\n' | sort) >"$work/installed.txt"
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort >"$work/packaged.txt"
if ! diff -u "$work/installed.txt" "$work/packaged.txt" >"$work/files.diff"; then
  echo "FAIL: the package and the installation differ ('-' only installed, '+' only packaged):" >&2
  tail -n +3 "$work/files.diff" | grep '^[-+]' >&2
  exit 1
fi
dpkg-deb --field "$deb" Depends | grep -q 'libqt6widgets6' ||
  { echo "FAIL: the package does not depend on Qt's widgets library; were its dependencies computed?" >&2; exit 1; }
# The toolbar images are drawn with Qt SVG.
dpkg-deb --field "$deb" Depends | grep -q 'libqt6svg6' ||
  { echo "FAIL: the package does not depend on Qt's SVG library" >&2; exit 1; }

echo "== lintian"
# Errors fail the run; warnings and informational tags are shown.
lintian --fail-on error --display-info "$deb"
echo "package check passed"
