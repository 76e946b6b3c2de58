#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it (the
# repository's .clang-format). Lists the offending places; `clang-format -i FILE` mends them.
# Configure templates (*.h.in) stay out: their @VARIABLE@ lines are not C++ yet.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check_format.sh: clang-format is missing (apt install clang-format)" >&2; exit 1; }

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h' '*.cc' '*.hpp')
[ ${#files[@]} -gt 0 ] || { echo "check_format.sh: no C++ files tracked here" >&2; exit 1; }
if ! printf '%s\0' "${files[@]}" | xargs -0 -n 64 clang-format --dry-run -Werror; then
  echo "check_format.sh: the files above are not formatted; run clang-format -i on them" >&2
  exit 1
fi
echo "check_format.sh: ${#files[@]} files formatted ($(clang-format --version | grep -o 'version [0-9.]*'))"
