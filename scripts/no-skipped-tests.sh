#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when CTest skipped a test: `make test` and CI install every tool the
# tests need, so there a skip means something went unnoticed. CTest has no
# switch for it; its JUnit report (the test presets' outputJUnitFile) marks
# each skipped test status="notrun" and carries the test's output, which for a
# missing tool names the tool and its Debian package.
#
#   scripts/no-skipped-tests.sh build/debug/ctest-junit.xml
set -euo pipefail

report=${1:?usage: $0 JUNIT_FILE}
[ -f "$report" ] || { echo "no JUnit report $report: did ctest run?" >&2; exit 1; }
skipped=$(grep -c 'status="notrun"' "$report" || true)
if [ "$skipped" -ne 0 ]; then
    echo "FAIL: $skipped test(s) did not run:" >&2
    awk '/<testcase / && /status="notrun"/ { match($0, /name="[^"]*"/); name = substr($0, RSTART + 6, RLENGTH - 7); want = 1; next }
         want && /<system-out>/ { sub(/.*<system-out>/, ""); print "  " name ": " $0; want = 0 }' "$report" >&2
    exit 1
fi
echo "no test skipped ($(grep -c '<testcase ' "$report") run)"
