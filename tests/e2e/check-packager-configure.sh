#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configures the sources as a packager would, on a system without the test
# tools: every program of /usr/bin and /bin stays reachable through PATH
# except the ones the tests run, and CMake's own search of the system
# directories is switched off, so only PATH can find a program.
#
#   tests/e2e/check-packager-configure.sh SOURCE_DIR
#
# 1. With BUILD_TESTING=OFF the configure succeeds and never looks for Qt6Test.
# 2. With tests on it also succeeds, and each test that needs a hidden tool is
#    registered, runs, and reports itself skipped with its reason.
set -euo pipefail

source_dir=$(realpath "${1:?usage: $0 SOURCE_DIR}")
# shellcheck source=deb-check-common.sh
. "$(dirname "$0")/deb-check-common.sh"
failures=0
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

hidden=(xvfb-run Xvfb xdotool xclip dbus-daemon gdbus orca
    clang-format clang-format-14 desktop-file-validate appstreamcli
    sway swaymsg wtype wl-copy wl-paste)
tool_tests=(test_x11_window test_wayland_window test_orca_speech test_orca_late_start test_atspi_tree
    test_announcements test_registry_probe test_registry_probe_no_bus packaging_desktop_file
    packaging_metainfo packaging_install_tree)

mkdir "$scratch/bin"
for dir in /usr/local/bin /usr/bin /bin; do
    for program in "$dir"/*; do
        name=${program##*/}
        [ -x "$program" ] && [ ! -e "$scratch/bin/$name" ] && ln -s "$program" "$scratch/bin/$name"
    done
done
for name in "${hidden[@]}"; do rm -f "$scratch/bin/$name"; done
packager_env=(env "PATH=$scratch/bin")
no_system=(-DCMAKE_IGNORE_PATH="/usr/local/bin;/usr/bin;/bin;/usr/local/sbin;/usr/sbin;/sbin")
for name in "${hidden[@]}"; do
    "${packager_env[@]}" sh -c "command -v $name" >/dev/null && fail "$name is still on the PATH"
done

if "${packager_env[@]}" cmake -S "$source_dir" -B "$scratch/off" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DBUILD_TESTING=OFF "${no_system[@]}" >"$scratch/off.log" 2>&1; then
    pass "configure with BUILD_TESTING=OFF and no test tools"
else
    cat "$scratch/off.log"
    fail "configure with BUILD_TESTING=OFF and no test tools"
fi
if grep -q '^Qt6Test_DIR' "$scratch/off/CMakeCache.txt" 2>/dev/null; then
    fail "the configure without tests looked for Qt6Test"
else
    pass "no Qt6Test looked for without tests"
fi

if "${packager_env[@]}" cmake -S "$source_dir" -B "$scratch/on" -G Ninja -DCMAKE_BUILD_TYPE=None \
    -DBUILD_TESTING=ON "${no_system[@]}" >"$scratch/on.log" 2>&1; then
    pass "configure with tests and no test tools"
    pattern="^($(IFS='|'; echo "${tool_tests[*]}"))\$"
    (cd "$scratch/on" && "${packager_env[@]}" ctest -R "$pattern" --output-junit junit.xml) >"$scratch/ctest.log" 2>&1 || true
    skipped=$(grep -c 'status="notrun"' "$scratch/on/junit.xml" || true)
    if [ "$skipped" -eq ${#tool_tests[@]} ]; then
        pass "all ${#tool_tests[@]} tests that need a hidden tool report themselves skipped:"
        grep -oh '[a-z0-9_]* skipped: [^<]*' "$scratch/on/junit.xml" | sed 's/^/    /' | sort -u
    else
        cat "$scratch/ctest.log"
        fail "$skipped of ${#tool_tests[@]} tests that need a hidden tool were skipped"
    fi
else
    cat "$scratch/on.log"
    fail "configure with tests and no test tools"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures packager build check(s) failed" >&2
    exit 1
fi
echo "packager build checks passed"
