#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every libFuzzer target for a bounded time and fails on any finding.
#
#   fuzz/run.sh [SECONDS] [BUILD_DIR]
#
# SECONDS per target (default 60; CI uses the default, a longer hunt is for
# example `fuzz/run.sh 3600`). BUILD_DIR is a build of the fuzz preset (default
# build/fuzz). Each target is one process on one core, so as many run side by
# side as there are cores (FUZZ_JOBS, default nproc): every target still gets
# SECONDS of a core to itself, and the whole run takes less time. Each target first replays its committed seeds and reproducers in
# fuzz/corpus/<target>/, then fuzzes; the inputs it finds go to
# BUILD_DIR/corpus/<target>/, never into the repository, and later runs in the
# same build directory start from them. A crash, a sanitizer report, a leak,
# an input slower than 30 s or a run out of memory fails the target; its input
# is kept as BUILD_DIR/artifacts/<target>/crash-* (or timeout-*, oom-*, leak-*)
# and its log as BUILD_DIR/logs/<target>.log.
set -euo pipefail

seconds=${1:-60}
build_dir=$(realpath "${2:-build/fuzz}")
source_dir=$(cd "$(dirname "$0")" && pwd)
targets=(fuzz_model fuzz_readers fuzz_number_text fuzz_paste fuzz_history_file)
parallel=${FUZZ_JOBS:-$(nproc)}

for target in "${targets[@]}"; do
    binary="$build_dir/bin/$target"
    [ -x "$binary" ] || { echo "missing $binary: cmake --preset fuzz && cmake --build --preset fuzz" >&2; exit 2; }
done

# TARGET → fuzzes it; its log is BUILD_DIR/logs/TARGET.log, its exit status
# BUILD_DIR/logs/TARGET.status.
fuzz_target() {
    local target=$1
    local binary="$build_dir/bin/$target"
    local corpus="$build_dir/corpus/$target"
    local artifacts="$build_dir/artifacts/$target"
    local log="$build_dir/logs/$target.log"
    mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
    # A paste may be up to 1000 characters of up to four bytes each, and a little more.
    local max_len=512
    [ "$target" = fuzz_paste ] && max_len=4100
    # A history file of a few dozen lines.
    [ "$target" = fuzz_history_file ] && max_len=4096
    local options=(-max_total_time="$seconds" -max_len="$max_len" -timeout=30 -rss_limit_mb=4096
                   -print_final_stats=1 -artifact_prefix="$artifacts/")
    [ -f "$source_dir/$target.dict" ] && options+=(-dict="$source_dir/$target.dict")
    local status=0
    "$binary" "${options[@]}" "$corpus" "$source_dir/corpus/$target" >"$log" 2>&1 || status=$?
    echo "$status" > "$build_dir/logs/$target.status"
}

echo "fuzzing ${#targets[@]} targets for ${seconds}s each, $parallel at a time"
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
    rm -f "$build_dir/logs/$target.status"
    fuzz_target "$target" &
done
wait

failed=()
for target in "${targets[@]}"; do
    log="$build_dir/logs/$target.log"
    echo "== $target: ${seconds}s"
    if [ "$(cat "$build_dir/logs/$target.status" 2>/dev/null)" = 0 ]; then
        grep -E '^stat::(number_of_executed_units|new_units_added)' "$log" | sed 's/^/   /'
    else
        echo "   FINDING (log: $log)"
        grep -E '^(model|reader|number|history)|^(key kind|before|after |shown|input|completed)|runtime error|ERROR: |SUMMARY|Test unit written' "$log" |
            head -20 | sed 's/^/   /'
        failed+=("$target")
    fi
done

if [ ${#failed[@]} -ne 0 ]; then
    echo "fuzzing found problems in: ${failed[*]}" >&2
    exit 1
fi
echo "fuzzing: ${#targets[@]} targets, ${seconds}s each, no finding"
