#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the example program main.cpp against an installed math library, once
# through its CMake package (find_package with CMAKE_PREFIX_PATH) and once
# through pkg-config (PKG_CONFIG_PATH and a plain g++ command line), runs both
# and compares what each prints with expected-output.txt.
#
#   tests/consumer/run.sh WORK_DIR PREFIX             # an installed tree, e.g. an unpacked package's usr/
#   tests/consumer/run.sh WORK_DIR --install BUILD    # first installs BUILD's development component
#                                                     # into WORK_DIR/prefix
#
# WORK_DIR is emptied first. Both builds use -Wall -Wextra -Wpedantic -Werror
# and C++20; CONSUMER_CXXFLAGS adds flags to compiling and linking (a sanitizer
# build passes the -fsanitize= flags its library was compiled with). With
# README=<file>, the first C++ block of that file must be main.cpp as it is.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
work=${1:?usage: $0 WORK_DIR PREFIX | WORK_DIR --install BUILD_DIR}
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
if [ "${2:?missing PREFIX}" = --install ]; then
    prefix=$work/prefix
    cmake --install "${3:?missing BUILD_DIR}" --component development --prefix "$prefix" >/dev/null
else
    prefix=$(cd "$2" && pwd)
fi
extra=${CONSUMER_CXXFLAGS:-}
warnings="-Wall -Wextra -Wpedantic"

echo "== through find_package(CalculatorMath), CMAKE_PREFIX_PATH=$prefix"
cmake -S "$here" -B "$work/cmake" -G Ninja -DCMAKE_CXX_COMPILER=g++ \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF \
    -DCMAKE_CXX_FLAGS="$warnings $extra" -DCMAKE_EXE_LINKER_FLAGS="$extra" \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
found=$(sed -n 's/^CalculatorMath_DIR:PATH=//p' "$work/cmake/CMakeCache.txt")
case "$found" in
    "$prefix"/*) echo "found $found" ;;
    *) echo "FAIL: find_package found CalculatorMath in $found, not under $prefix" >&2; exit 1 ;;
esac
cmake --build "$work/cmake" >/dev/null
"$work/cmake/math_lib_consumer" >"$work/cmake.out"
diff -u "$here/expected-output.txt" "$work/cmake.out"
echo "ok: the find_package build prints the expected output"

echo "== through pkg-config calculator-math"
pcs=()
for pc in "$prefix"/lib/pkgconfig/calculator-math.pc "$prefix"/lib/*/pkgconfig/calculator-math.pc; do
    if [ -f "$pc" ]; then pcs+=("$pc"); fi
done
[ ${#pcs[@]} -eq 1 ] || { echo "FAIL: expected one calculator-math.pc under $prefix/lib, found ${#pcs[@]}" >&2; exit 1; }
PKG_CONFIG_PATH=$(dirname "${pcs[0]}")
export PKG_CONFIG_PATH
flags=$(pkg-config --cflags --libs calculator-math)
echo "pkg-config --cflags --libs calculator-math: $flags"
# The header sits in a directory of the project's own name, reached through the flags.
[[ " $flags " == *"/include/calculator-math "* ]] ||
    { echo "FAIL: the flags do not name <includedir>/calculator-math" >&2; exit 1; }
# shellcheck disable=SC2086 # the flags are words
g++ -std=c++20 $warnings -Werror $extra "$here/main.cpp" $flags -o "$work/pkg-config-consumer"
"$work/pkg-config-consumer" >"$work/pkg-config.out"
diff -u "$here/expected-output.txt" "$work/pkg-config.out"
echo "ok: the pkg-config build prints the expected output"

if [ -n "${README:-}" ]; then
    awk '/^```cpp$/ { inside = 1; next } inside && /^```$/ { exit } inside' "$README" >"$work/readme.cpp"
    diff -u "$here/main.cpp" "$work/readme.cpp"
    echo "ok: the example in $README is main.cpp"
fi
