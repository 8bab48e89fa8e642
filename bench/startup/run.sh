#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up benchmark: the real calculator against the floor program on Xvfb.
#
#   bench/startup/run.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR is a build of the bench preset (default build/bench, which
# `cmake --build --preset bench --target benchmarks` fills); RUNS defaults to 15.
# The two programs run interleaved, run by run, with the order swapped every
# other run, after one untimed warm-up run each. launch_timer starts each one,
# times exec to mapped, visible and first frame drawn (and the CPU time used
# until that frame, which the machine's load disturbs less), reads VmRSS 500 ms after
# that frame and closes the window. The script prints the medians and the
# calculator's ratios to the floor, and every run's figures to RESULTS
# (default BUILD_DIR/startup-runs.txt).
set -euo pipefail

build_dir=$(realpath "${1:-build/bench}")
runs=${2:-15}
results=${RESULTS:-$build_dir/startup-runs.txt}
timer="$build_dir/bin/startup_launch_timer"
calculator="$build_dir/bin/calculator"
floor="$build_dir/bin/startup_floor"
settle_ms=500

for program in "$timer" "$calculator" "$floor"; do
    [ -x "$program" ] || { echo "missing $program: build the bench preset's 'benchmarks' target" >&2; exit 2; }
done

# A server of our own, so no window manager or compositor takes part.
if [ "${STARTUP_BENCH_INNER:-}" != 1 ]; then
    export STARTUP_BENCH_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$build_dir" "$runs"
fi
export QT_QPA_PLATFORM=xcb
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

run_one() { # iteration name program → appends "iteration name map visible frame cpu rss" to $results
    local line
    line=$("$timer" "$settle_ms" "$3")
    awk -v run="$1" -v name="$2" '{
        for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
        if (v["exit"] != 0) { print "exit status " v["exit"] > "/dev/stderr"; exit 1 }
        print run, name, v["map_ms"], v["visible_ms"], v["frame_ms"], v["cpu_ms"], v["rss_kb"]
    }' <<<"$line" >>"$results"
}

: >"$results"
"$timer" "$settle_ms" "$floor" >/dev/null
"$timer" "$settle_ms" "$calculator" >/dev/null
for ((i = 1; i <= runs; i++)); do
    if ((i % 2)); then
        run_one "$i" floor "$floor"
        run_one "$i" calculator "$calculator"
    else
        run_one "$i" calculator "$calculator"
        run_one "$i" floor "$floor"
    fi
done

awk -v runs="$runs" '
    function median(a, n,    i, j, t) {
        for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    { for (c = 3; c <= 7; c++) val[$1, $2, c] = $c }
    END {
        split("exec to mapped (ms)|exec to visible (ms)|exec to first frame (ms)|CPU until first frame (ms)|VmRSS once shown (kB)", label, "|")
        printf "%d runs each, medians; last column: median of the run-by-run ratios\n", runs
        printf "%-26s %11s %11s %8s %8s\n", "", "calculator", "floor", "ratio", "paired"
        for (c = 3; c <= 7; c++) {
            for (i = 1; i <= runs; i++) {
                calc[i] = val[i, "calculator", c]; fl[i] = val[i, "floor", c]; r[i] = calc[i] / fl[i]
            }
            mc = median(calc, runs); mf = median(fl, runs); mr = median(r, runs)
            printf "%-26s %11.2f %11.2f %8.3f %8.3f\n", label[c - 2], mc, mf, mc / mf, mr
        }
    }' "$results"
