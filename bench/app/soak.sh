#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Resident memory of the calculator while keys are typed into it under Orca.
#
#   bench/app/soak.sh [BUILD_DIR] [ROUNDS] [KEYS_PER_ROUND]
#
# Starts, on Xvfb in a private D-Bus session (scripts/a11y-session.sh), the
# AT-SPI bus, its registry, BUILD_DIR/bin/calculator (default build/bench) and
# then Orca with a scratch home and no speech server, and types ROUNDS (10)
# rounds of KEYS_PER_ROUND (1000) keys into the real window with xdotool:
# "1 2 + 3 Enter" over and over, so every fifth key commits a result and the
# entry stays short. After each round it prints the keys typed so far, the
# process's VmRSS, and, as proof that Orca is running and following the window,
# whether its process is alive and how many utterances its debug log holds so
# far. VmRSS is printed with its anonymous part (the heap among it) and its
# part in mapped files.
#
#   SOAK_PROGRAM, SOAK_TITLE  another program to type into, and its window title
#                             (BUILD_DIR/bin/soak_line_edit, "Line edit soak", is
#                             a stock Qt line edit with the bridge on)
#   SOAK_WRAPPER              a command the program is started under, such as
#                             "heaptrack -o /tmp/soak"; the memory read is then
#                             still the program's, found by its window
#   SOAK_ORCA=0               no Orca: the bridge on and no assistive technology
#   SOAK_DELAY_MS             the delay between two keys (30 ms: faster than anyone
#                             types, slow enough for Orca to speak every key; at 5 ms
#                             Orca falls behind and Qt's bridge gives up waiting for
#                             it, "keyEventError NoReply", a key after another)
# Orca refuses to start while another Orca of this user runs: the script then
# waits for that one to end.
set -euo pipefail

build_dir=$(realpath "${1:-build/bench}")
rounds=${2:-10}
per_round=${3:-1000}
program=${SOAK_PROGRAM:-$build_dir/bin/calculator}
title=${SOAK_TITLE:-Calculator}
[ -x "$program" ] || { echo "missing $program" >&2; exit 2; }

if [ "${SOAK_INNER:-}" != 1 ]; then
    export SOAK_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$build_dir" "$rounds" "$per_round"
fi
# shellcheck source=../../scripts/a11y-session.sh
. "$(dirname "$0")/../../scripts/a11y-session.sh"
a11y_bench_session
a11y_start_bus

# shellcheck disable=SC2086 # the wrapper is a command line of its own
${SOAK_WRAPPER:-} "$program" & app=$!
pids+=("$app")
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "no window titled $title" >&2; exit 1; }
# The window's own process, which is not $app when a wrapper started it.
app=$(xdotool getwindowpid "$window")
xdotool windowfocus "$window"

log="$HOME/orca.log"
orca_pid=""
if [ "${SOAK_ORCA:-1}" != 0 ]; then
    a11y_start_orca "$log" "$window"
fi

cycle=(1 2 plus 3 Return)
keys=()
while [ ${#keys[@]} -lt "$per_round" ]; do keys+=("${cycle[@]}"); done
keys=("${keys[@]:0:$per_round}")

# VmRSS and its parts: anonymous memory (the heap among it) and pages of mapped files.
rss() { awk '/^(VmRSS|RssAnon|RssFile):/ { printf "%s ", $2 }' "/proc/$app/status"; }
orca_state() {
    [ -n "$orca_pid" ] || { echo "- 0"; return; }
    local alive=no
    kill -0 "$orca_pid" 2>/dev/null && [ "$(cat "/proc/$orca_pid/comm" 2>/dev/null)" = orca ] && alive=yes
    echo "$alive $(grep -ac 'SPEECH OUTPUT' "$log" || true)"
}
echo "keys VmRSS_kB RssAnon_kB RssFile_kB orca_alive orca_utterances"
echo "0 $(rss)$(orca_state)"
for round in $(seq "$rounds"); do
    xdotool key --delay "${SOAK_DELAY_MS:-30}" "${keys[@]}"
    sleep 1
    echo "$((round * per_round)) $(rss)$(orca_state)"
done
