#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the history costs the real calculator, on one Xvfb:
#
#   bench/app/history.sh [BUILD_DIR] [RUNS] [KEYS]
#
# BUILD_DIR is a build of the bench preset (default build/bench). Each case runs
# the calculator with a state home of its own, under BUILD_DIR (on the disk the
# build is on, as ~/.local/state is), holding either no history file or one of
# 1000 calculations, the most a history keeps:
#
#   start-up   launch_timer: exec to window mapped and first frame, and the CPU
#              time until that frame, RUNS runs each (default 15), interleaved,
#              the order swapped every other run.
#   open       window_delay: Ctrl+H to the History window's first frame, the
#              first opening (which builds the window) and the median of nine
#              more (Escape in between), RUNS/3 runs each (at least 3).
#   key        key_delay: KEYS keys (default 200), 3 and ! in turn, each ! a
#              calculation added to the history (and the file written on the
#              store's thread), timed until the window is drawn again; also with
#              "Keep history after closing" off, which writes nothing.
#
# Prints the medians of each case.
set -euo pipefail

build_dir=$(realpath "${1:-build/bench}")
runs=${2:-15}
keys_per_round=${3:-200}
timer="$build_dir/bin/startup_launch_timer"
window_delay="$build_dir/bin/window_delay"
key_delay="$build_dir/bin/key_delay"
calculator="$build_dir/bin/calculator"
for program in "$timer" "$window_delay" "$key_delay" "$calculator"; do
    [ -x "$program" ] || { echo "missing $program: build the bench preset's 'benchmarks' target" >&2; exit 2; }
done

if [ "${HISTORY_BENCH_INNER:-}" != 1 ]; then
    export HISTORY_BENCH_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
        "$0" "$build_dir" "$runs" "$keys_per_round"
fi
export QT_QPA_PLATFORM=xcb
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
homes=$(mktemp -d "$build_dir/history-bench.XXXXXX")
trap 'rm -rf "$XDG_RUNTIME_DIR"; [ -n "${HISTORY_BENCH_KEEP:-}" ] || rm -rf "$homes"' EXIT
app=io.github.desktopcalc.calculator

# A state and config home per case: none (no file), full (1000 calculations), off (the
# setting off). Only the key case writes the file; it is made once before the runs, so that
# no write of its own is on the disk's way while a calculator starts.
mkdir -p "$homes/none/state" "$homes/full/state/$app" "$homes/off/state" "$homes/off/config/$app"
printf '[history]\nkeep=false\n' >"$homes/off/config/$app/calculator.conf"
full_file() {
    local i
    {
        printf 'calculator-history 1\n'
        for ((i = 0; i < 250; i++)); do
            printf '+\t12\t3\t15\n'
            printf '×\t%d.25\t1234567\t%d\n' "$i" "$((i * 1234567 + 308641))"
            printf '!\t12\t479001600\n'
            printf '√\t16\t4\t2\n'
        done
    } >"$homes/full/state/$app/history"
}
case_env() { # case → the environment of a calculator of that case
    echo "XDG_STATE_HOME=$homes/$1/state" "XDG_CONFIG_HOME=$homes/$1/config"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Start-up.
startups="$homes/startups"
: >"$startups"
full_file
# shellcheck disable=SC2046
env $(case_env none) "$timer" 500 "$calculator" >/dev/null
for ((i = 1; i <= runs; i++)); do
    order=(none full)
    ((i % 2)) || order=(full none)
    for name in "${order[@]}"; do
        # shellcheck disable=SC2046
        env $(case_env "$name") "$timer" 500 "$calculator" | awk -v name="$name" '{
            for (f = 1; f <= NF; f++) { split($f, kv, "="); v[kv[1]] = kv[2] }
            if (v["exit"] != 0) { print "exit status " v["exit"] > "/dev/stderr"; exit 1 }
            print name, v["map_ms"], v["frame_ms"], v["cpu_ms"]
        }' >>"$startups"
    done
done
echo "start-up, $runs runs each, medians (ms)"
printf '%-22s %10s %10s %10s\n' "" "mapped" "frame" "CPU"
for name in none full; do
    printf '%-22s' "$([ $name = none ] && echo "no history file" || echo "1000 calculations")"
    for column in 2 3 4; do
        printf ' %10.2f' "$(awk -v n="$name" -v c="$column" '$1 == n { print $c }' "$startups" | median)"
    done
    echo
done

# The History window's opening.
opens="$homes/opens"
: >"$opens"
open_runs=$((runs / 3 < 3 ? 3 : runs / 3))
for ((i = 1; i <= open_runs; i++)); do
    for name in none full; do
        # shellcheck disable=SC2046
        env $(case_env "$name") "$calculator" >/dev/null 2>&1 &
        pid=$!
        "$window_delay" Calculator ctrl+h History Escape 10 | awk -v name="$name" '
            /^first_frame_ms=/ { split($1, a, "="); split($2, b, "="); print name, a[2], b[2] }' >>"$opens"
        kill "$pid"
        wait "$pid" 2>/dev/null || true
    done
done
echo
echo "Ctrl+H to the History window's first frame, $open_runs runs each, medians (ms)"
printf '%-22s %10s %10s\n' "" "first" "again"
for name in none full; do
    printf '%-22s' "$([ $name = none ] && echo "empty history" || echo "1000 calculations")"
    for column in 2 3; do
        printf ' %10.2f' "$(awk -v n="$name" -v c="$column" '$1 == n { print $c }' "$opens" | median)"
    done
    echo
done

# A key that adds a calculation.
keys=()
for _ in $(seq $((keys_per_round / 2))); do keys+=(3 exclam); done
times="$homes/keys"
: >"$times"
for name in none full off; do
    # shellcheck disable=SC2046
    env $(case_env "$name") "$calculator" >/dev/null 2>&1 &
    pid=$!
    status=0
    "$key_delay" Calculator "${keys[@]}" >"$homes/key-run" || status=$?
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    if [ "$status" -ne 0 ]; then
        echo "key_delay failed on $name (status $status): $(tail -1 "$homes/key-run")" >&2
        exit 1
    fi
    awk -v name="$name" '/^key=/ { split($1, k, "="); split($2, v, "="); print name, k[2], v[2] }' \
        "$homes/key-run" >>"$times"
done
echo
echo "key until drawn, $((keys_per_round / 2)) keys of each kind, medians (ms)"
printf '%-36s %12s %12s\n' "" "! (entry)" "3 (none)"
for name in none full off; do
    case $name in
    none) label="history empty at start" ;;
    full) label="1000 calculations (oldest dropped)" ;;
    off) label="Keep history after closing off" ;;
    esac
    printf '%-36s' "$label"
    for key in exclam 3; do
        printf ' %12.3f' "$(awk -v n="$name" -v k="$key" '$1 == n && $2 == k { print $3 }' "$times" | median)"
    done
    echo
done
