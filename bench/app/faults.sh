#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The worst delay of a key, and the start-up, while the screen reader, the
# AT-SPI registry or the accessibility bus fail.
#
#   bench/app/faults.sh [BUILD_DIR] [KEYS]
#
# On Xvfb in a private D-Bus session (scripts/a11y-session.sh), with
# BUILD_DIR/bin/calculator (default build/bench), its key_delay and
# startup_launch_timer: for each case below, types KEYS (20) keys into the
# running calculator (8 and BackSpace in turn) and prints the worst time from
# xdotool to the window's redraw, then starts a second calculator and prints
# its start-up (exec to the window mapped, and to its first frame; "no window"
# when none came within the timer's 30 s). The cases run in this order in one
# session:
#
#   no AT                bus and registry up, no assistive technology
#   Orca                 Orca running (scratch home, no speech server)
#   Orca frozen          Orca stopped with SIGSTOP
#   Orca killed          Orca killed; then "Orca again": a new Orca, which must speak
#   registry frozen+Orca the AT-SPI registry stopped with SIGSTOP while Orca runs
#   registry frozen      the same with Orca killed first: no assistive technology
#   registry killed      the registry killed (the bus may start a new one)
#   bus frozen, AT on    the AT-SPI bus's dbus-daemon stopped with SIGSTOP, the bus's
#                        status still saying a screen reader is on
#   bus frozen           the same with the status off: no assistive technology
#   bus gone             at-spi-bus-launcher and its bus killed
#   bus back             a new at-spi-bus-launcher and registry; then a new Orca,
#                        and whether it speaks the first calculator's result
#
# Orca refuses to start while another Orca of the same user runs: the script
# then waits for that one to end. Each case's per-key figures go to
# BUILD_DIR/faults-keys.txt.
set -euo pipefail

build_dir=$(realpath "${1:-build/bench}")
keys_per_case=${2:-20}
calculator="$build_dir/bin/calculator"
for tool in "$calculator" "$build_dir/bin/key_delay" "$build_dir/bin/startup_launch_timer"; do
    [ -x "$tool" ] || { echo "missing $tool: build the 'benchmarks' target" >&2; exit 2; }
done

if [ "${FAULTS_INNER:-}" != 1 ]; then
    export FAULTS_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        "$0" "$build_dir" "$keys_per_case"
fi
# shellcheck source=../../scripts/a11y-session.sh
. "$(dirname "$0")/../../scripts/a11y-session.sh"
a11y_bench_session
log="$HOME/orca.log"

keys=()
for _ in $(seq $((keys_per_case / 2))); do keys+=(8 BackSpace); done

key_log="$build_dir/faults-keys.txt"
: > "$key_log"
measure() {
    local worst start line
    worst=$("$build_dir/bin/key_delay" Calculator "${keys[@]}" | tee -a "$key_log" | tail -1) || true
    echo "== $1" >> "$key_log"
    line=$("$build_dir/bin/startup_launch_timer" 200 "$calculator" 2>/dev/null | tail -1) || true
    if [[ $line =~ map_ms=([0-9.]+).*frame_ms=([0-9.]+) ]]; then
        start="start-up: mapped ${BASH_REMATCH[1]} ms, first frame ${BASH_REMATCH[2]} ms"
    else
        start="start-up: no window ($line)"
    fi
    xdotool windowfocus "$window"
    printf '%-20s %s; %s\n' "$1" "$worst" "$start"
}
# Types + 0 Enter (a result, so that a fresh entry follows: the calculator has no
# clear key) and 1 2 + 3 Enter; prints whether Orca's log has "15" within 10 s,
# else what it said.
speaks_15() {
    local mark
    mark=$(wc -c < "$log")
    xdotool key --delay 150 plus 0 Return 1 2 plus 3 Return
    for _ in $(seq 100); do
        tail -c +"$mark" "$log" | grep -qa "SPEECH OUTPUT: '15'" && { echo yes; return; }
        sleep 0.1
    done
    echo "no; it said: $(tail -c +"$mark" "$log" | grep -a 'SPEECH OUTPUT' | tr -d '\r' | tr '\n' ' ')"
}

a11y_start_bus
"$calculator" 2>"$HOME/calculator.log" & app=$!
pids+=("$app")
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Calculator$' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "the calculator showed no window" >&2; exit 1; }
xdotool windowfocus "$window"
xdotool key 1 2 3 4 5 6 7
sleep 0.5

measure "no AT"
a11y_start_orca "$log" "$window"
measure "Orca"
kill -STOP "$orca_pid"
measure "Orca frozen"
# script stops itself when its child stops, and then no longer reaps it: both go on.
kill -CONT "$orca_pid" "$orca"
kill -KILL "$orca_pid"
measure "Orca killed"
a11y_start_orca "$log" "$window"
spoken=$(speaks_15)
xdotool key 1 2 3 4 5 6 7
measure "Orca again"
echo "                     Orca again spoke '15': $spoken"
kill -STOP "$registry"
measure "registry frozen+Orca"
kill -KILL "$orca_pid"
sleep 1
measure "registry frozen"
kill -CONT "$registry"
sleep 1
kill -KILL "$registry"
sleep 1
measure "registry killed"
# The AT-SPI bus's own dbus-daemon stopped: first with the bus's status still saying a
# screen reader is on (the killed Orca never reset it), then with it off.
bus_daemon=$(a11y_bus_pid)
kill -STOP "$bus_daemon"
measure "bus frozen, AT on"
for flag in IsEnabled ScreenReaderEnabled; do
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.freedesktop.DBus.Properties.Set org.a11y.Status "$flag" '<false>' >/dev/null
done
measure "bus frozen"
kill -CONT "$bus_daemon"
sleep 1
kill -TERM "$bus"
sleep 1
measure "bus gone"
a11y_start_bus
measure "bus back"
a11y_start_orca "$log" "$window"
echo "                     bus back, a new Orca spoke the first calculator's '15': $(speaks_15)"
