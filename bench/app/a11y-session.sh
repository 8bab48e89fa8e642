# SPDX-License-Identifier: MIT
# Shared by the benchmarks that run inside a private D-Bus session on Xvfb
# (atspi.sh, faults.sh, soak.sh); sourced, not run. It gives the script a
# scratch HOME, a list of background processes ended on exit, Orca's settings,
# the AT-SPI bus with its registry, and Orca itself.

unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON NO_AT_BRIDGE
HOME=$(mktemp -d)
export HOME
# Every background process the script starts; each is woken (it may have been
# frozen), asked to end, and killed if it has not ended half a second later.
pids=()
a11y_cleanup() {
    for pid in "${pids[@]}"; do kill -CONT "$pid" 2>/dev/null || true; kill "$pid" 2>/dev/null || true; done
    sleep 0.5
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$HOME"
}
trap a11y_cleanup EXIT

# Orca logs what it would say and hands it to no speech server: no audio device is needed.
a11y_orca_settings() {
    mkdir -p "$HOME/.local/share/orca"
    cat > "$HOME/.local/share/orca/user-settings.conf" <<'JSON'
{"general": {"speechServerFactory": "no-speech-server", "speechFactoryModules": []},
 "profiles": {"default": {"profile": ["Default", "default"]}},
 "pronunciations": {}, "keybindings": {}}
JSON
}

# Starts the AT-SPI bus launcher, waits for org.a11y.Bus, then starts the registry;
# their pids are left in $bus and $registry.
a11y_start_bus() {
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

# pid → the pid of the process named orca among its descendants.
a11y_descendant_orca() {
    local child
    for child in $(pgrep -P "$1"); do
        if [ "$(cat "/proc/$child/comm" 2>/dev/null)" = orca ]; then echo "$child"; return; fi
        a11y_descendant_orca "$child"
    done
}

# Starts Orca with its debug log in $log (emptied first) and presents it the window
# $window; leaves the pid of script in $orca and of Orca itself in $orca_pid.
a11y_start_orca() {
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
    # script runs Orca through a shell, which may or may not exec it: the process named orca.
    orca_pid=$(a11y_descendant_orca "$orca")
    [ -n "$orca_pid" ] || { echo "no Orca process under script $orca" >&2; exit 1; }
    # The focus leaves the window and comes back, as a window manager tells a new screen
    # reader which window is active (Xvfb has none): Orca presents only the active window.
    xdotool windowfocus "$(xwininfo -root | awk '/Window id:/ { print $4 }')"
    sleep 0.3
    xdotool windowfocus "$window"
    sleep 1
}
