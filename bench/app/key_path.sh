#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The calculator's key path against the floor's: the same keys, typed the same
# way into the real calculator and into the start-up floor program (the same
# window, without the calculator behind it), on one Xvfb.
#
#   bench/app/key_path.sh [BUILD_DIR] [ROUNDS] [KEYS]
#
# BUILD_DIR is a build of the bench preset (default build/bench); each of ROUNDS
# (default 5) starts both programs in turn, the order swapped every other round,
# and key_delay types KEYS keys (default 200: 8 and BackSpace in turn) into each,
# through XTEST, timing each key until the window is drawn again. Prints the
# median key of each program over all rounds and the calculator's ratio to the
# floor; a regression in the calculator's own key path shows as that ratio rising.
set -euo pipefail

build_dir=$(realpath "${1:-build/bench}")
rounds=${2:-5}
keys_per_round=${3:-200}
key_delay="$build_dir/bin/key_delay"
calculator="$build_dir/bin/calculator"
floor="$build_dir/bin/startup_floor"
for program in "$key_delay" "$calculator" "$floor"; do
    [ -x "$program" ] || { echo "missing $program: build the bench preset's 'benchmarks' target" >&2; exit 2; }
done

if [ "${KEY_PATH_INNER:-}" != 1 ]; then
    export KEY_PATH_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
        "$0" "$build_dir" "$rounds" "$keys_per_round"
fi
export QT_QPA_PLATFORM=xcb
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
times="$XDG_RUNTIME_DIR/times"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

keys=()
for _ in $(seq $((keys_per_round / 2))); do keys+=(8 BackSpace); done

run_one() { # name program → appends "name ms" per key to $times
    local pid status=0
    "$2" >/dev/null 2>&1 &
    pid=$!
    "$key_delay" Calculator "${keys[@]}" >"$XDG_RUNTIME_DIR/keys" || status=$?
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    if [ "$status" -ne 0 ]; then
        echo "key_delay failed on $1 (status $status): $(tail -1 "$XDG_RUNTIME_DIR/keys")" >&2
        exit 1
    fi
    awk -v name="$1" '/^key=/ { split($2, kv, "="); print name, kv[2] }' "$XDG_RUNTIME_DIR/keys" >>"$times"
}

: >"$times"
for ((i = 1; i <= rounds; i++)); do
    if ((i % 2)); then
        run_one floor "$floor"
        run_one calculator "$calculator"
    else
        run_one calculator "$calculator"
        run_one floor "$floor"
    fi
done

sort -k1,1 -k2,2n "$times" | awk -v rounds="$rounds" '
    { ms[$1, ++n[$1]] = $2 }
    function median(name,    k) {
        k = n[name]
        return k % 2 ? ms[name, (k + 1) / 2] : (ms[name, k / 2] + ms[name, k / 2 + 1]) / 2
    }
    END {
        c = median("calculator"); f = median("floor")
        printf "key until drawn, median of %d keys each over %d rounds (ms)\n", n["calculator"], rounds
        printf "calculator %.3f  floor %.3f  ratio %.3f\n", c, f, c / f
    }'
