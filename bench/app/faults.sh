#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The worst delay of a key, and the start-up, while the screen reader, the
# AT-SPI registry or the accessibility bus fail.
#
#   bench/app/faults.sh [BUILD_DIR] [KEYS]
#
# On Xvfb in a private D-Bus session, with BUILD_DIR/bin/calculator (default
# build/bench), its key_delay and startup_launch_timer: for each case below,
# types KEYS (20) keys into the running calculator (8 and BackSpace in turn)
# and prints the worst time from xdotool to the window's redraw, then starts a
# second calculator and prints its start-up (exec to the window mapped, and to
# its first frame). The cases run in this order in one session:
#
#   no AT           bus and registry up, no assistive technology
#   Orca            Orca running (scratch home, no speech server)
#   Orca frozen     Orca stopped with SIGSTOP
#   Orca killed     Orca killed; then "Orca again": a new Orca, which must speak
#   registry frozen the AT-SPI registry stopped with SIGSTOP
#   registry killed the registry killed (the bus may start a new one)
#   bus gone        at-spi-bus-launcher and its bus killed
#   bus back        a new at-spi-bus-launcher and registry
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
        dbus-run-session -- "$0" "$build_dir" "$keys_per_case"
fi
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON NO_AT_BRIDGE
HOME=$(mktemp -d)
export HOME
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -CONT "$pid" 2>/dev/null || true; kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$HOME"
}
trap cleanup EXIT

mkdir -p "$HOME/.local/share/orca"
cat > "$HOME/.local/share/orca/user-settings.conf" <<'JSON'
{"general": {"speechServerFactory": "no-speech-server", "speechFactoryModules": []},
 "profiles": {"default": {"profile": ["Default", "default"]}},
 "pronunciations": {}, "keybindings": {}}
JSON
log="$HOME/orca.log"

start_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately & bus=$!
    pids+=("$bus")
    for _ in $(seq 100); do
        gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
            --method org.freedesktop.DBus.NameHasOwner org.a11y.Bus 2>/dev/null | grep -q true && break
        sleep 0.1
    done
    /usr/libexec/at-spi2-registryd & registry=$!
    pids+=("$registry")
    sleep 1
}
start_orca() {
    : > "$log"
    # Orca ends at once while another Orca of this user runs; it is started again until it
    # stays. Its log goes through a terminal (script), on which Orca writes each line at once.
    for _ in $(seq 600); do
        script -qfec "orca --debug-file=/dev/tty" "$log" >/dev/null & orca=$!
        while kill -0 "$orca" 2>/dev/null && ! grep -qa "Screen reader on" "$log"; do sleep 0.1; done
        grep -qa "Screen reader on" "$log" && break
        sleep 0.5
    done
    pids+=("$orca")
    grep -qa "Screen reader on" "$log" || { echo "Orca did not start" >&2; exit 1; }
    orca_pid=$(pgrep -P "$orca" | head -1)
    xdotool windowfocus "$window"
    sleep 1
}
keys=()
for _ in $(seq $((keys_per_case / 2))); do keys+=(8 BackSpace); done

measure() {
    local worst start
    worst=$("$build_dir/bin/key_delay" Calculator "${keys[@]}" | tail -1)
    start=$("$build_dir/bin/startup_launch_timer" 200 "$calculator" 2>&1 | tail -1 |
        sed -E 's/.*map_ms=([0-9.]+).*frame_ms=([0-9.]+).*/start-up: mapped \1 ms, first frame \2 ms/')
    xdotool windowfocus "$window"
    printf '%-16s %s; %s\n' "$1" "$worst" "$start"
}

start_bus
"$calculator" & app=$!
pids+=("$app")
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Calculator$' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
done
xdotool windowfocus "$window"
xdotool key 1 2 3 4 5 6 7
sleep 0.5

measure "no AT"
start_orca
measure "Orca"
kill -STOP "$orca_pid"
measure "Orca frozen"
kill -CONT "$orca_pid"
kill -KILL "$orca_pid"
measure "Orca killed"
start_orca
mark=$(wc -c < "$log")
xdotool key --delay 150 Return 1 2 plus 3 Return
sleep 2
spoken=$(tail -c +"$mark" "$log" | grep -ac "SPEECH OUTPUT: '15'" || true)
measure "Orca again"
echo "                 Orca again spoke '15': $([ "$spoken" -gt 0 ] && echo yes || echo no)"
kill -KILL "$orca_pid"
xdotool key Escape 1 2 3 4 5 6 7
kill -STOP "$registry"
measure "registry frozen"
kill -CONT "$registry"
kill -KILL "$registry"
measure "registry killed"
kill -TERM "$bus"
sleep 1
measure "bus gone"
start_bus
measure "bus back"
