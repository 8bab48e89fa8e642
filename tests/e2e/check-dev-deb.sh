#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the math library's package for developers as a Debian system and a
# program built against it would see it.
#
#   tests/e2e/check-dev-deb.sh PACKAGE_DIR
#
# PACKAGE_DIR holds exactly one libcalculator-math-dev_*.deb (`make package`
# builds it in build/package/debs). The script reads its control fields,
# lists its files against what the package should hold and where Debian puts
# them (the header in a directory of the project's name under /usr/include,
# /usr/include/calculator-math/math_lib/operations.h; the library, CMake
# package and pkg-config file under the multiarch library directory), unpacks
# it into a scratch root with dpkg-deb -x, links the whole archive into a shared object
# (so it must be position-independent code), and builds the example program
# tests/consumer/main.cpp against the unpacked tree through find_package and
# through pkg-config, checking what both print (tests/consumer/run.sh). The
# README the package carries must show that same program.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
# shellcheck source=deb-check-common.sh
. "$(dirname "$0")/deb-check-common.sh"
deb_check_start "${1:?usage: $0 PACKAGE_DIR}" libcalculator-math-dev
[ "$(field Package)" = libcalculator-math-dev ] && pass "package name" || fail "package name is $(field Package)"
[ "$(field Section)" = libdevel ] && pass "section libdevel" || fail "section is $(field Section)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] && pass "architecture" ||
    fail "architecture is $(field Architecture)"
[ -n "$(field Maintainer)" ] && pass "maintainer" || fail "no maintainer"
[ -n "$(field Description)" ] && pass "description" || fail "no description"
depends=" $(field Depends | sed -E 's/ \([^)]*\)//g; s/,//g') "
[[ "$depends" == *" libgmp-dev "* ]] && pass "depends on libgmp-dev" || fail "Depends lacks libgmp-dev: $depends"

# Exactly these files, nothing of the calculator's.
lib=usr/lib/$multiarch
expected="./usr/include/calculator-math/math_lib/operations.h
./$lib/cmake/CalculatorMath/CalculatorMathConfig.cmake
./$lib/cmake/CalculatorMath/CalculatorMathConfigVersion.cmake
./$lib/cmake/CalculatorMath/CalculatorMathTargets-release.cmake
./$lib/cmake/CalculatorMath/CalculatorMathTargets.cmake
./$lib/libcalculator-math.a
./$lib/pkgconfig/calculator-math.pc
./usr/share/doc/libcalculator-math-dev/README.md
./usr/share/doc/libcalculator-math-dev/changelog.gz
./usr/share/doc/libcalculator-math-dev/copyright"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
if [ "$files" = "$expected" ]; then
    pass "the package holds the header, the library, its CMake and pkg-config files, README, changelog and copyright"
else
    fail "the package's files differ from the expected list:
$(diff <(echo "$expected") <(echo "$files") || true)"
fi
owners=$(dpkg-deb -c "$deb" | awk '$2 != "root/root"' || true)
[ -z "$owners" ] && pass "every file owned by root" || fail "files not owned by root: $owners"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
archive=$(file -b "$root/$lib/libcalculator-math.a")
[[ "$archive" == *"ar archive"* ]] && pass "libcalculator-math.a is a static archive" ||
    fail "libcalculator-math.a is $archive"
# Position-independent code: the whole archive links into a shared object.
if g++ -shared -o "$root/probe.so" -Wl,--whole-archive "$root/$lib/libcalculator-math.a" \
    -Wl,--no-whole-archive -lgmpxx -lgmp; then
    pass "the archive links into a shared object (position-independent code)"
else
    fail "the archive does not link into a shared object (not built with -fPIC)"
fi

if README="$root/usr/share/doc/libcalculator-math-dev/README.md" \
    "$here/../consumer/run.sh" "$root/consumer" "$root/usr"; then
    pass "a program builds and runs against the unpacked package, both ways"
else
    fail "building the example against the unpacked package"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures package check(s) failed" >&2
    exit 1
fi
echo "package checks passed"
