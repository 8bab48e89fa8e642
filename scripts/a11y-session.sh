#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The accessibility session every test and benchmark that needs one runs in: a
# private D-Bus session bus, the AT-SPI bus (at-spi-bus-launcher) with its
# registry, a scratch HOME and runtime directory, and, when asked, Orca with
# settings that hand its speech to no server, or Orca speaking a language
# through a private speech-dispatcher that writes down what it hands its voice.
#
#   scripts/a11y-session.sh start DIR          starts a session; its state goes to DIR
#   scripts/a11y-session.sh stop DIR           ends every process of the session in DIR
#   scripts/a11y-session.sh run DIR -- CMD...  runs CMD in the session, made whole first
#                                              (a11y_session_ready)
#   scripts/a11y-session.sh orca ARGS...       in the session: Orca, with its settings
#   scripts/a11y-session.sh speech-dispatcher CAPTURE
#                                              in the session: becomes a private
#                                              speech-dispatcher whose one voice module
#                                              appends each text it would speak to the
#                                              file CAPTURE, a line each
#   scripts/a11y-session.sh orca-speech LOCALE ARGS...
#                                              in the session: Orca in LOCALE
#                                              (de_DE.UTF-8), its voice speaking that
#                                              locale's language through that
#                                              speech-dispatcher, once it answers
#   scripts/a11y-session.sh registry-pid       in the session: the registry's pid, once it
#                                              answers (started again if it is gone)
#   scripts/a11y-session.sh bus-pid            in the session: the pid of the AT-SPI bus's
#                                              dbus-daemon
#
# CTest runs start and stop as the a11y_session fixture's setup and cleanup, and
# each test that needs the session under run (cmake/CalculatorTesting.cmake).
# The benchmarks source this file, call a11y_bench_session and then the
# functions below.
#
# No daemon of the session sees an X display: each test has an Xvfb of its own,
# and Qt's bridge, pyatspi and Orca all find the AT-SPI bus by asking the
# session bus (org.a11y.Bus), from whichever display they run on.
#
# start also starts a second session bus, on which no AT-SPI bus runs, for the
# registry probe's cases without one (A11Y_SESSION_BARE_BUS_ADDRESS).
#
# DIR holds env (what run exports), groups (the process group of each start,
# which also holds what D-Bus activation starts later, such as a registry after
# one was killed: dbus-daemon does not keep those as its children), orca (the
# pids of the Orcas started through this script), speechd (the pids of the
# speech-dispatchers), log (the daemons' output) and scratch (the path of the
# scratch directory, made under TMPDIR, which keeps the AT-SPI bus's socket
# path short whatever DIR's).
#
# The speech-dispatcher is the machine's own, with Debian's symbol files and
# Orca's default punctuation level "most", so what it hands the voice is what a
# user's voice gets; only the voice module is replaced, by speech-dispatcher's
# generic module running a command that writes the text down. Its configuration,
# socket and log are in the scratch runtime directory; Orca finds it through
# SPEECHD_ADDRESS and is kept from starting the machine's own one (SPEECHD_CMD).
set -euo pipefail

A11Y_SESSION_SCRIPT=$(realpath "${BASH_SOURCE[0]}")

# Orca logs what it would say and hands it to no speech server: with a voice installed
# (espeak-ng), speech-dispatcher would start its voice module, which finds no audio
# device, and Orca's start would stall on it.
a11y_orca_settings() {
    mkdir -p "$HOME/.local/share/orca"
    cat > "$HOME/.local/share/orca/user-settings.conf" <<'JSON'
{"general": {"speechServerFactory": "no-speech-server", "speechFactoryModules": []},
 "profiles": {"default": {"profile": ["Default", "default"]}},
 "pronunciations": {}, "keybindings": {}}
JSON
}

# LANGUAGE DIALECT → Orca's settings for speech through the session's speech-dispatcher
# in LANGUAGE ("de") and DIALECT ("DE", or empty), at Orca's default punctuation level.
a11y_orca_speech_settings() {
    local voices
    voices=$(printf '{"default": {"family": {"lang": "%s", "dialect": "%s"}}}' "$1" "$2")
    mkdir -p "$HOME/.local/share/orca"
    cat > "$HOME/.local/share/orca/user-settings.conf" <<JSON
{"general": {"speechServerFactory": "orca.speechdispatcherfactory",
             "speechFactoryModules": ["speechdispatcherfactory"], "voices": $voices},
 "profiles": {"default": {"profile": ["Default", "default"], "voices": $voices}},
 "pronunciations": {}, "keybindings": {}}
JSON
}

# The directory of the session's speech-dispatcher: its configuration, socket and log.
a11y_speechd_dir() {
    echo "$XDG_RUNTIME_DIR/capture-speech"
}

# The address a speech-dispatcher client uses for the session's one (SPEECHD_ADDRESS).
a11y_speechd_address() {
    echo "unix_socket:$(a11y_speechd_dir)/speechd.sock"
}

# CAPTURE → the configuration of a speech-dispatcher whose only output module writes each
# text it is handed to CAPTURE.
a11y_speechd_config() {
    local capture=$1 dir language
    dir=$(a11y_speechd_dir)
    mkdir -p "$dir/modules" "$dir/log"
    {
        echo "LogLevel 3"
        echo "LogDir \"$dir/log\""
        # The symbols and their levels a Debian desktop speaks with, as the package sets them.
        grep -E '^[[:space:]]*Symbols' /etc/speech-dispatcher/speechd.conf ||
            { echo "no symbol files in /etc/speech-dispatcher/speechd.conf" >&2; return 1; }
        echo 'DefaultPunctuationMode "most"'
        echo 'AddModule "capture" "sd_generic" "capture.conf"'
        echo 'DefaultModule capture'
        echo 'AudioOutputMethod "libao"'
    } > "$dir/speechd.conf"
    # The module has the shell run a command for every text, the text quoted in it, its own
    # quotes escaped; this one appends the text as one line, a line break in it a space. The
    # line goes out in one write: speech-dispatcher kills the command of a text that the
    # next one interrupts, and a text and its line break written apart would then run into
    # the next text's line ("5enter").
    printf '#!/bin/sh\nT=$1 exec awk %q %q\n' \
        'BEGIN { t = ENVIRON["T"]; gsub(/\n/, " ", t); printf "%s\n", t >> ARGV[1] }' \
        "$capture" > "$dir/capture"
    chmod +x "$dir/capture"
    {
        echo "GenericExecuteSynth \"'$dir/capture' '\$DATA'\""
        echo 'GenericCmdDependency "sh"'
        # A text is cut in parts after each delimiter before a space ("." unless set), each
        # part a command: the one delimiter is a control character no text holds, so that a
        # line is a whole text, as a voice of its own would get it.
        printf 'GenericDelimiters "\001"\n'
        echo 'GenericMaxChunkLength 10000'
        # No GenericStripPunctChars: it replaces single bytes, which breaks UTF-8 apart.
        # A language missing here, in the spelling speech-dispatcher passes, is recoded to
        # Latin-1, every other letter becoming "?".
        for language in en de fr es it pt pt-BR pt-br ru pl nl zh zh-CN zh-cn ja; do
            echo "GenericLanguage \"$language\" \"$language\" \"utf-8\""
            echo "AddVoice \"$language\" \"MALE1\" \"capture-$language\""
        done
    } > "$dir/modules/capture.conf"
}

# Whether process $1 runs and its command is named $2 (as /proc shows it, 15 bytes at most).
a11y_runs() {
    [ "$(cat "/proc/$1/comm" 2>/dev/null)" = "$2" ] && ! grep -q '^State:.*Z' "/proc/$1/status" 2>/dev/null
}

# The speech-dispatchers started through this script: woken, asked to end, and after two
# seconds killed (its voice modules end with it, their input gone).
a11y_speechd_stop() {
    local file=$1/speechd pid
    [ -s "$file" ] || return 0
    local -a pids
    mapfile -t pids < "$file"
    for pid in "${pids[@]}"; do
        a11y_runs "$pid" speech-dispatch && { kill -CONT "$pid"; kill -TERM "$pid"; } 2>/dev/null
    done
    for _ in $(seq 20); do
        local alive=0
        for pid in "${pids[@]}"; do a11y_runs "$pid" speech-dispatch && alive=1; done
        [ "$alive" = 0 ] && break
        sleep 0.1
    done
    for pid in "${pids[@]}"; do a11y_runs "$pid" speech-dispatch && kill -KILL "$pid" 2>/dev/null; done
    : > "$file"
}

# DIR → a session bus with nothing on it yet; exports its variables (DIR/env) into the
# caller. A session left in DIR by an interrupted run is ended first.
a11y_session_start() {
    local dir scratch
    dir=$(realpath -m "$1")
    a11y_session_stop "$dir"
    mkdir -p "$dir"
    : > "$dir/groups"
    : > "$dir/orca"
    : > "$dir/speechd"
    : > "$dir/log"
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/a11y-session.XXXXXX")
    echo "$scratch" > "$dir/scratch"
    mkdir -m 700 "$scratch/home" "$scratch/runtime"
    {
        printf 'export A11Y_SESSION_SCRIPT=%q A11Y_SESSION_DIR=%q\n' "$A11Y_SESSION_SCRIPT" "$dir"
        printf 'export HOME=%q XDG_RUNTIME_DIR=%q\n' "$scratch/home" "$scratch/runtime"
        # Everything of the user's own desktop, which would lead to their real buses and files.
        echo 'unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME AT_SPI_BUS_ADDRESS'
    } > "$dir/env"
    a11y_session_enter "$dir"
    setsid -w "$A11Y_SESSION_SCRIPT" _spawn "$dir" dbus
    a11y_session_enter "$dir"
}

# DIR → the session's variables exported into the caller.
a11y_session_enter() {
    [ -s "$1/env" ] || { echo "no accessibility session in $1 (its start failed, or never ran)" >&2; return 1; }
    # shellcheck source=/dev/null # written by a11y_session_start
    . "$1/env"
}

# Whether any process of process group $1 is still running (a zombie has ended).
a11y_group_alive() {
    ps -e -o pgid=,stat= | awk -v g="$1" '$1 == g && $2 !~ /^Z/ { found = 1 } END { exit !found }'
}

# Whether process $1 is an Orca still running.
a11y_is_orca() {
    [ "$(cat "/proc/$1/comm" 2>/dev/null)" = orca ] && ! grep -q '^State:.*Z' "/proc/$1/status" 2>/dev/null
}

# DIR → every process of the session woken (a test may have frozen it), asked to end, and
# killed if it has not ended two seconds later; then its scratch directory removed.
a11y_session_stop() {
    local dir=$1 group pid scratch
    [ -f "$dir/groups" ] || return 0
    local -a groups orcas
    mapfile -t groups < "$dir/groups"
    mapfile -t orcas < <(cat "$dir/orca" 2>/dev/null || true)
    for pid in "${orcas[@]}"; do
        a11y_is_orca "$pid" && { kill -CONT "$pid"; kill -TERM "$pid"; } 2>/dev/null
    done
    a11y_speechd_stop "$dir"
    for group in "${groups[@]}"; do kill -CONT -- "-$group" 2>/dev/null || true; done
    for group in "${groups[@]}"; do kill -TERM -- "-$group" 2>/dev/null || true; done
    for _ in $(seq 20); do
        local alive=0
        for group in "${groups[@]}"; do a11y_group_alive "$group" && alive=1; done
        for pid in "${orcas[@]}"; do a11y_is_orca "$pid" && alive=1; done
        [ "$alive" = 0 ] && break
        sleep 0.1
    done
    for group in "${groups[@]}"; do kill -KILL -- "-$group" 2>/dev/null || true; done
    for pid in "${orcas[@]}"; do a11y_is_orca "$pid" && kill -KILL "$pid" 2>/dev/null; done
    scratch=$(cat "$dir/scratch" 2>/dev/null || true)
    [ -z "$scratch" ] || rm -rf "$scratch"
    rm -f "$dir/env" "$dir/groups" "$dir/orca" "$dir/speechd" "$dir/address" "$dir/launcher" \
        "$dir/scratch"
}

# Starts the AT-SPI bus launcher, waits for org.a11y.Bus, then has the registry started
# and waits until it answers; leaves the launcher's pid in $bus and the registry's in
# $registry. Needs the session's variables (a11y_session_start or a11y_session_enter).
a11y_start_bus() {
    setsid -w "$A11Y_SESSION_SCRIPT" _spawn "$A11Y_SESSION_DIR" atspi
    # shellcheck disable=SC2034 # for the benchmark that sourced this file
    bus=$(cat "$A11Y_SESSION_DIR/launcher") registry=$(a11y_registry_pid)
}

# Prints the AT-SPI bus's address, as the session bus tells it.
a11y_bus_address() {
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress | sed -n "s/^('\(.*\)',)\$/\1/p"
}

# Prints the pid of the registry once it answers; one that is gone is started again by
# D-Bus activation, as the AT-SPI bus would for the next program that asks for it.
a11y_registry_pid() {
    local address reply
    address=$(a11y_bus_address)
    [ -n "$address" ] || { echo "the session has no AT-SPI bus" >&2; return 1; }
    gdbus call --address "$address" --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.StartServiceByName org.a11y.atspi.Registry 0 >/dev/null
    gdbus call --timeout 10 --address "$address" --dest org.a11y.atspi.Registry \
        --object-path /org/a11y/atspi/registry \
        --method org.a11y.atspi.Registry.GetRegisteredEvents >/dev/null
    reply=$(gdbus call --address "$address" --dest org.freedesktop.DBus \
        --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetConnectionUnixProcessID org.a11y.atspi.Registry)
    sed -n 's/^(uint32 \([0-9]*\),)$/\1/p' <<< "$reply"
}

# The pid of the AT-SPI bus's own dbus-daemon, which owns org.freedesktop.DBus on it.
a11y_bus_pid() {
    local address reply
    address=$(a11y_bus_address)
    [ -n "$address" ] || { echo "the session has no AT-SPI bus" >&2; return 1; }
    reply=$(gdbus call --address "$address" --dest org.freedesktop.DBus \
        --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.GetConnectionUnixProcessID org.freedesktop.DBus)
    sed -n 's/^(uint32 \([0-9]*\),)$/\1/p' <<< "$reply"
}

# Makes the session as a test expects it at its start, whatever the test before did:
# every process awake, no Orca or speech-dispatcher left running, a registry that answers,
# and the bus's
# status back to "no assistive technology" (a client sets IsEnabled, Orca
# ScreenReaderEnabled, and neither is unset by a process that is killed).
a11y_session_ready() {
    local group pid flag
    while read -r group; do kill -CONT -- "-$group" 2>/dev/null || true; done < "$A11Y_SESSION_DIR/groups"
    while read -r pid; do
        a11y_is_orca "$pid" && { kill -CONT "$pid"; kill -KILL "$pid"; } 2>/dev/null
    done < "$A11Y_SESSION_DIR/orca"
    a11y_speechd_stop "$A11Y_SESSION_DIR"
    a11y_registry_pid >/dev/null
    for flag in IsEnabled ScreenReaderEnabled; do
        gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
            --method org.freedesktop.DBus.Properties.Set org.a11y.Status "$flag" '<false>' >/dev/null
    done
}

# Runs in a process group of its own (setsid), so that everything it starts, and whatever
# D-Bus activation starts for that later, is ended with the group.
a11y_spawn() {
    local dir=$1 what=$2
    ps -o pgid= $$ | tr -d ' ' >> "$dir/groups"
    # Stdin and the output away from the caller's pipes: CTest waits for those to close.
    exec < /dev/null >> "$dir/log" 2>&1
    case "$what" in
        dbus | bare)
            local variable=DBUS_SESSION_BUS_ADDRESS
            if [ "$what" = bare ]; then
                variable=A11Y_SESSION_BARE_BUS_ADDRESS
                # A bus launcher activated there by mistake must not take the session's socket.
                XDG_RUNTIME_DIR=$(cat "$dir/scratch")/bare-runtime
                mkdir -m 700 "$XDG_RUNTIME_DIR"
            fi
            rm -f "$dir/address"
            env -u DISPLAY dbus-daemon --session --nofork --print-address=3 3> "$dir/address" &
            for _ in $(seq 100); do [ -s "$dir/address" ] && break; sleep 0.1; done
            [ -s "$dir/address" ] || { echo "dbus-daemon gave no address" >&2; return 1; }
            printf 'export %s=%q\n' "$variable" "$(head -1 "$dir/address")" >> "$dir/env"
            ;;
        atspi)
            env -u DISPLAY /usr/libexec/at-spi-bus-launcher --launch-immediately &
            echo $! > "$dir/launcher"
            for _ in $(seq 300); do
                gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
                    --method org.freedesktop.DBus.NameHasOwner org.a11y.Bus 2>/dev/null | grep -q true && break
                sleep 0.1
            done
            a11y_registry_pid >/dev/null
            ;;
    esac
}

# pid → the pid of the process named orca among its descendants.
a11y_descendant_orca() {
    local child
    for child in $(pgrep -P "$1"); do
        if [ "$(cat "/proc/$child/comm" 2>/dev/null)" = orca ]; then echo "$child"; return; fi
        a11y_descendant_orca "$child"
    done
}

# For a benchmark: a session of its own (bus, scratch home, no AT-SPI bus yet), ended on
# exit together with every background process the benchmark adds to $pids.
a11y_bench_session() {
    unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON NO_AT_BRIDGE
    pids=()
    a11y_bench_dir=$(mktemp -d)
    trap a11y_bench_cleanup EXIT
    a11y_session_start "$a11y_bench_dir"
}

# Each of $pids is woken (it may have been frozen), asked to end, and killed if it has not
# ended half a second later; then the session ends.
a11y_bench_cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill -CONT "$pid" 2>/dev/null || true; kill "$pid" 2>/dev/null || true; done
    sleep 0.5
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    a11y_session_stop "$a11y_bench_dir"
    rm -rf "$a11y_bench_dir"
}

# LOG WINDOW → Orca started with its debug log in LOG (emptied first) and presented the
# window WINDOW; leaves the pid of script in $orca and of Orca itself in $orca_pid.
a11y_start_orca() {
    local log=$1 window=$2
    : > "$log"
    # Orca ends at once while another Orca of this user runs; it is started again until it
    # stays. Its log goes through a terminal (script), on which Orca writes each line at once.
    for _ in $(seq 600); do
        script -qfec "$A11Y_SESSION_SCRIPT orca --debug-file=/dev/tty" "$log" >/dev/null & orca=$!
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

# Sourced, this file only defines the functions above.
[ "${BASH_SOURCE[0]}" = "$0" ] || return 0

usage() {
    echo "usage: $0 start DIR | stop DIR | run DIR -- COMMAND... | orca ARGS..." \
        "| speech-dispatcher CAPTURE | orca-speech LOCALE ARGS... | registry-pid | bus-pid" >&2
    exit 2
}
case "${1:-}" in
    start)
        [ $# -eq 2 ] || usage
        a11y_session_start "$2"
        a11y_start_bus
        # A second session bus, on which no AT-SPI bus ever runs (though one could be
        # activated), for the registry probe's cases without one.
        setsid -w "$A11Y_SESSION_SCRIPT" _spawn "$A11Y_SESSION_DIR" bare
        ;;
    stop)
        [ $# -eq 2 ] || usage
        a11y_session_stop "$(realpath -m "$2")"
        ;;
    run)
        if [ $# -lt 4 ] || [ "$3" != -- ]; then usage; fi
        a11y_session_enter "$(realpath -m "$2")"
        a11y_session_ready
        shift 3
        exec "$@"
        ;;
    orca)
        shift
        [ -n "${A11Y_SESSION_DIR:-}" ] || { echo "orca: not in an accessibility session" >&2; exit 2; }
        a11y_orca_settings
        # This process becomes Orca: its pid is the one a test freezes or kills.
        echo $$ >> "$A11Y_SESSION_DIR/orca"
        exec orca "$@"
        ;;
    speech-dispatcher)
        [ $# -eq 2 ] || usage
        [ -n "${A11Y_SESSION_DIR:-}" ] || { echo "speech-dispatcher: not in an accessibility session" >&2; exit 2; }
        a11y_speechd_config "$(realpath -m "$2")"
        # A socket left by one that was killed would refuse the new one.
        rm -f "$(a11y_speechd_dir)/speechd.sock"
        # This process becomes speech-dispatcher, in the foreground (-s) and without the
        # timeout that would end it with no client connected (-t 0).
        echo $$ >> "$A11Y_SESSION_DIR/speechd"
        exec speech-dispatcher -s -t 0 -C "$(a11y_speechd_dir)" -S "$(a11y_speechd_dir)/speechd.sock"
        ;;
    orca-speech)
        [ $# -ge 2 ] || usage
        [ -n "${A11Y_SESSION_DIR:-}" ] || { echo "orca-speech: not in an accessibility session" >&2; exit 2; }
        locale=$2
        shift 2
        name=${locale%%.*}
        language=${name%%_*}
        dialect=""
        [ "$name" = "$language" ] || dialect=${name#*_}
        a11y_orca_speech_settings "$language" "$dialect"
        SPEECHD_ADDRESS=$(a11y_speechd_address)
        # Without the session's speech-dispatcher the client would start the machine's own,
        # whose voice finds no audio device; /bin/false refuses that.
        export SPEECHD_ADDRESS SPEECHD_CMD=/bin/false
        # Orca starts speaking at once: it waits until the speech-dispatcher answers.
        answered=0
        for _ in $(seq 600); do
            if /usr/bin/python3 -c 'import speechd; speechd.SSIPClient("a11y-session", autospawn=False).close()' \
                2>/dev/null; then
                answered=1
                break
            fi
            sleep 0.1
        done
        [ "$answered" = 1 ] || { echo "orca-speech: no speech-dispatcher at $SPEECHD_ADDRESS" >&2; exit 1; }
        # Orca's own words (its key echo, "Screen reader on.") in the locale's language too.
        unset LANGUAGE LC_ALL LC_MESSAGES
        export LANG=$locale
        echo $$ >> "$A11Y_SESSION_DIR/orca"
        exec orca "$@"
        ;;
    registry-pid)
        a11y_registry_pid
        ;;
    bus-pid)
        a11y_bus_pid
        ;;
    _spawn)
        a11y_spawn "$2" "$3"
        ;;
    *) usage ;;
esac
