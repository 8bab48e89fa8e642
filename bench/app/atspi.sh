#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The key round trip with the toolkit's AT-SPI bridge switched on.
#
#   bench/app/atspi.sh [BUILD_DIR] [BENCHMARK_FLAGS...]
#
# Runs BM_round_trip_until_shown and BM_set_display/0 of BUILD_DIR/bin/bench_gui (default
# build/bench) on Xvfb in a private D-Bus session (scripts/a11y-session.sh):
# with no accessibility bus; with the AT-SPI bus and registry and the bridge
# on as the calculator starts it (QT_LINUX_ACCESSIBILITY_ALWAYS_ON), no client;
# and with a pyatspi client listening to every object event, as a screen
# reader does. The last two runs' labels say "AT-SPI bridge active".
set -euo pipefail

build_dir=$(realpath "${1:-build/bench}")
shift || true
bench="$build_dir/bin/bench_gui"
[ -x "$bench" ] || { echo "missing $bench: build the bench preset's 'benchmarks' target" >&2; exit 2; }

if [ "${ATSPI_BENCH_INNER:-}" != 1 ]; then
    export ATSPI_BENCH_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$0" "$build_dir" "$@"
fi
export QT_QPA_PLATFORM=xcb
# shellcheck source=../../scripts/a11y-session.sh
. "$(dirname "$0")/../../scripts/a11y-session.sh"
a11y_bench_session

echo "=== no accessibility bus, no client"
"$bench" --benchmark_filter="BM_round_trip_until_shown|BM_set_display/0" "$@"

a11y_start_bus
echo "=== AT-SPI bus and registry, the bridge on as the calculator starts it, no client"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    "$bench" --benchmark_filter="BM_round_trip_until_shown|BM_set_display/0" "$@"

ready=$(mktemp)
# A client listening to every object event; it turns accessibility on as an AT does.
/usr/bin/python3 - "$ready" <<'PY' & pids+=($!)
import sys
from gi.repository import Gio, GLib
bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
              GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
              None, Gio.DBusCallFlags.NONE, -1, None)
import pyatspi
pyatspi.Registry.registerEventListener(lambda event: None, "object:")
open(sys.argv[1], "w").write("ready\n")
pyatspi.Registry.start()
PY
for _ in $(seq 100); do [ -s "$ready" ] && break; sleep 0.1; done
rm -f "$ready"

echo "=== AT-SPI bus, registry and a listening client"
"$bench" --benchmark_filter="BM_round_trip_until_shown|BM_set_display/0" "$@"
