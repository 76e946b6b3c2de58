#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
#
#   fuzz/run.sh [SECONDS_PER_TARGET] [BUILD_DIR]
#
# SECONDS_PER_TARGET defaults to 30; BUILD_DIR to $BUILD_DIR, else build-fuzz
# in the repository. Needs cmake, ninja, clang and libclang-rt-14-dev.
# BREVIK_WERROR=ON builds the targets with warnings as errors, as CI does.
# Each fuzzer is one process on one core, so as many targets run side by side as
# there are cores (FUZZ_JOBS overrides): every target still gets its whole time.
# Fuzzing starts from a scratch copy of fuzz/corpus/<target> (the repository's
# corpus is never written) plus fuzz/regressions. Exits non-zero when a target
# leaves a crash, timeout, leak or out-of-memory artifact.
set -euo pipefail

seconds="${1:-30}"
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
buildDir="${2:-${BUILD_DIR:-$repo/build-fuzz}}"
targets=(fuzz_decode_ber fuzz_decode_stream fuzz_converters fuzz_result_document fuzz_ini_file
         fuzz_filter_file fuzz_page_transform fuzz_module_reader fuzz_type_matcher)

if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
    echo "usage: fuzz/run.sh [SECONDS_PER_TARGET] [BUILD_DIR]" >&2
    exit 2
fi

CC=clang CXX=clang++ cmake -S "$repo" -B "$buildDir" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBREVIK_BUILD_FUZZ=ON -DBREVIK_BUILD_TESTS=OFF -DBREVIK_BUILD_BENCH=OFF \
    -DBREVIK_WERROR="${BREVIK_WERROR:-OFF}" >/dev/null
cmake --build "$buildDir" --target "${targets[@]}"

scratch="$(mktemp -d)"
trap 'kill $(jobs -pr) 2>/dev/null || true; rm -rf "$scratch"' EXIT
keep="$buildDir/fuzz-artifacts"
mkdir -p "$keep"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

# The seeds and dictionary a target starts from: the streaming decode takes
# the same inputs as the whole-input decode it is compared with.
seeds_of() {
    case "$1" in
        decode_stream) echo decode_ber ;;
        *) echo "$1" ;;
    esac
}

# Runs one target; its log, artifacts and exit status stay in its scratch folder.
fuzz_one() {
    local name="${1#fuzz_}"
    local work="$scratch/$name/corpus" artifacts="$scratch/$name/artifacts" status=0
    "$buildDir/fuzz/$1" "$work" "$repo/fuzz/regressions" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
        -dict="$repo/fuzz/$(seeds_of "$name").dict" -print_final_stats=1 -artifact_prefix="$artifacts/" \
        >"$scratch/$name/log.txt" 2>&1 || status=$?
    echo "$status" >"$scratch/$name/status"
}

jobs="${FUZZ_JOBS:-$(nproc)}"
for target in "${targets[@]}"; do
    name="${target#fuzz_}"
    mkdir -p "$scratch/$name/corpus" "$scratch/$name/artifacts"
    cp -R "$repo/fuzz/corpus/$(seeds_of "$name")/." "$scratch/$name/corpus/"
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    echo "== $target: ${seconds}s"
    fuzz_one "$target" &
done
wait

failed=0
for target in "${targets[@]}"; do
    name="${target#fuzz_}"
    artifacts="$scratch/$name/artifacts"
    log="$scratch/$name/log.txt"
    status="$(cat "$scratch/$name/status")"

    executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
    echo "$target: ${executions:-?} executions, exit status $status"

    found=("$artifacts"/*)
    if [ -e "${found[0]}" ] || [ "$status" -ne 0 ]; then
        failed=1
        echo "---- $target log (last 60 lines) ----"
        tail -n 60 "$log"
        for artifact in "${found[@]}"; do
            [ -e "$artifact" ] || continue
            cp "$artifact" "$keep/"
            echo "---- artifact $keep/$(basename "$artifact") ($(wc -c <"$artifact") bytes), first 256 bytes:"
            head -c 256 "$artifact" | od -An -tx1
        done
        echo "$target FAILED: add every artifact above to fuzz/regressions/ under a descriptive name" \
             "(kept in $keep); reproduce with: $buildDir/fuzz/$target ARTIFACT"
    fi
done

if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "fuzzing passed: ${#targets[@]} targets, ${seconds}s each"
