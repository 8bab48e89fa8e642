#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the packaged calculator and the math library's archive are built
# hardened.
#
#   tests/e2e/check-hardening.sh BUILD_DIR PACKAGE_DIR
#
# BUILD_DIR is the package preset's build (scripts/build-packages.sh), PACKAGE_DIR
# holds its calculator_*.deb and libcalculator-math-dev_*.deb.
#
# - hardening-check (devscripts) on the packaged /usr/bin/calculator must say
#   yes for PIE, stack protector, read-only relocations and immediate binding.
# - It finds fortify and stack-clash protection only where the code gave the
#   compiler something to protect, so for those a "yes" passes, and so does
#   its "unknown" or "only unprotected functions found" when every compile line
#   of the build carries the flag and a probe compiled with the same options
#   (cmake/hardening-probe.cpp) shows its effect: __memcpy_chk, and the page
#   probes of a stack allocation of unknown size.
# - Its control-flow line is shown but not judged: it fails for every Debian 12
#   program (/usr/bin/ls too), since the C start-up objects carry no CET notes.
#   The archive's objects must carry the IBT and SHSTK properties instead.
set -euo pipefail

build=${1:?usage: $0 BUILD_DIR PACKAGE_DIR}
packages=${2:?usage: $0 BUILD_DIR PACKAGE_DIR}
# shellcheck source=deb-check-common.sh
. "$(dirname "$0")/deb-check-common.sh"
failures=0
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$(echo "$packages"/calculator_*.deb)" "$root/calculator"
dpkg-deb -x "$(echo "$packages"/libcalculator-math-dev_*.deb)" "$root/dev"

report=$(hardening-check "$root/calculator/usr/bin/calculator" || true)
echo "$report"
line() { sed -n "s/^ $1: //p" <<<"$report"; }
for name in "Position Independent Executable" "Stack protected" "Read-only relocations" \
    "Immediate binding"; do
    [[ "$(line "$name")" == yes* ]] && pass "$name" || fail "$name: $(line "$name")"
done

# Every compile line of the build, the archive's own included.
commands=$(grep '"command":' "$build/compile_commands.json")
total=$(wc -l <<<"$commands")
for flag in -fstack-protector-strong -fstack-clash-protection -fcf-protection \
    -D_FORTIFY_SOURCE=2 -ffile-prefix-map=; do
    with=$(grep -c -e " $flag" <<<"$commands" || true)
    [ "$with" -eq "$total" ] && pass "$flag on all $total compile lines" ||
        fail "$flag on $with of $total compile lines"
done

cmake --build "$build" --target calculator_hardening_probe >/dev/null
probe=$(find "$build" -name 'hardening-probe.cpp.o' | head -n1)
if nm "$probe" | grep -q ' U __memcpy_chk'; then
    pass "fortify: the probe's copy into a fixed buffer calls __memcpy_chk"
else
    fail "fortify: the probe's copy does not call __memcpy_chk"
fi
# The probe loop of -fstack-clash-protection: an "or $0x0" to the stack pointer per page.
if objdump -d "$probe" | grep -Eq 'or[q]? +\$0x0,.*\(%rsp\)'; then
    pass "stack clash: the probe's allocation is probed page by page"
else
    fail "stack clash: no stack probes in the probe's allocation"
fi
for name in "Fortify Source functions" "Stack clash protection"; do
    case $(line "$name") in
        yes*) pass "$name: yes" ;;
        unknown* | "no, only unprotected functions found"*)
            pass "$name: $(line "$name"); the flag is on every compile line and works (above)" ;;
        *) fail "$name: $(line "$name")" ;;
    esac
done
echo "not judged: Control flow integrity: $(line "Control flow integrity")"

# The developers' archive: the flags leave their marks in each object.
archive=$(echo "$root"/dev/usr/lib/*/libcalculator-math.a)
properties=$(readelf -n "$archive")
grep -q 'IBT, SHSTK' <<<"$properties" && pass "libcalculator-math.a: IBT and SHSTK properties (-fcf-protection)" ||
    fail "libcalculator-math.a lacks the IBT and SHSTK properties"
nm "$archive" | grep -q ' U __stack_chk_fail' && pass "libcalculator-math.a: stack protector" ||
    fail "libcalculator-math.a: no stack protector calls"

if [ "$failures" -ne 0 ]; then
    echo "$failures hardening check(s) failed" >&2
    exit 1
fi
echo "hardening checks passed"
