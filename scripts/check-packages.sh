#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What `make check-package` runs: the Debian packages built twice from the
# same sources and compared byte for byte, then checked.
#
#   scripts/check-packages.sh
#
# 1. Two copies of the working tree (the files git tracks or would track, no
#    build directory, every file stamped with the time of its copy as in a
#    fresh clone) in two scratch directories of different names, each built by
#    scripts/build-packages.sh, the second copied and built after the first,
#    under different umasks (022, 002) and time zones. SOURCE_DATE_EPOCH is the
#    last commit's time for both, unless it is set.
# 2. tests/e2e/compare-debs.sh: both builds' packages must be identical; when
#    one differs it names the first differing member (and diffoscope shows all).
#    No file in either build's packages names a build directory or the host.
# 3. On the first build: lintian (no error or warning), hardening-check and the
#    compile flags (tests/e2e/check-hardening.sh), the packages unpacked and
#    checked (check-deb.sh, check-dev-deb.sh), and a packager's configure
#    without the test tools (check-packager-configure.sh).
#
# The first build's packages are then copied to build/package/debs. The scratch
# directory is $TMPDIR's (mktemp -d) and is removed at the end, unless
# KEEP_SCRATCH=1.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
tests=$repo/tests/e2e

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
fi
export SOURCE_DATE_EPOCH

scratch=$(mktemp -d)
[ "${KEEP_SCRATCH:-0}" = 1 ] && echo "scratch directory: $scratch" ||
    trap 'rm -rf "$scratch"' EXIT

# Files are written with the time of the copy, as a fresh clone's are, so the
# two trees' files carry different times.
copy_tree() { # destination
    mkdir -p "$1"
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
        tar --null -T - -cf - | tar -xmf - -C "$1"
}
first=$scratch/first/calculator
second=$scratch/second-build-elsewhere/src

step() { printf '\n=== %s\n' "$1"; }
step "first build in $first (umask 022, TZ=UTC)"
copy_tree "$first"
(umask 022 && TZ=UTC "$first/scripts/build-packages.sh")
step "second build in $second (umask 002, TZ=IST-5:30), copied after the first build"
copy_tree "$second"
(umask 002 && TZ=IST-5:30 "$second/scripts/build-packages.sh")

step "the two builds' packages, byte for byte"
"$tests/compare-debs.sh" "$first/build/package/debs" "$second/build/package/debs"

debs=$first/build/package/debs
# Identical builds from two directories carry neither directory; the host is
# the same for both, so look for its name.
step "no build path or host name in the packages' files"
patterns=(-e "$first" -e "$second" -e "$repo")
host=$(hostname)
# A short name would match by chance inside compressed or binary data.
[ ${#host} -ge 6 ] && patterns+=(-e "$host") || host=""
found=0
count=0
for deb in "$debs"/*.deb "$second"/build/package/debs/*.deb; do
    count=$((count + 1))
    unpacked=$scratch/unpacked/$count
    mkdir -p "$unpacked"
    dpkg-deb -R "$deb" "$unpacked"
    if grep -rlF "${patterns[@]}" "$unpacked"; then
        echo "FAIL: the files above of $(basename "$deb") name a build directory or the host" >&2
        found=1
    fi
done
[ "$found" -eq 0 ] && echo "ok: no build directory${host:+ or host name ($host)} in any file" || exit 1
step "lintian"
"$tests/check-lintian.sh" "$debs"
step "hardening"
"$tests/check-hardening.sh" "$first/build/package" "$debs"
step "the calculator's package"
"$tests/check-deb.sh" "$debs"
step "the developers' package"
"$tests/check-dev-deb.sh" "$debs"
step "a packager's configure without the test tools"
"$tests/check-packager-configure.sh" "$first"

mkdir -p "$repo/build/package/debs"
cp "$debs"/*.deb "$repo/build/package/debs/"
printf '\npackage checks passed; the packages are in %s\n' "$repo/build/package/debs"
