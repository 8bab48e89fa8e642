# SPDX-License-Identifier: MIT
# Shared by the benchmarks that run inside a private D-Bus session on Xvfb
# (atspi.sh, faults.sh, soak.sh); sourced, not run. It gives the script a
# scratch HOME, a list of background processes ended on exit, Orca's settings
# and the AT-SPI bus with its registry.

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
