#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Compares two builds' Debian packages byte for byte.
#
#   tests/e2e/compare-debs.sh FIRST_DIR SECOND_DIR
#
# Every *.deb in FIRST_DIR must have a byte-identical namesake in SECOND_DIR,
# and the other way round. For a package that differs the script names the
# first differing member: the ar member of the .deb (debian-binary, control or
# data archive), then within a differing archive the first file whose listing
# (mode, owner, size, time) or contents differ. diffoscope, where installed,
# then shows the whole difference.
set -euo pipefail

first=${1:?usage: $0 FIRST_DIR SECOND_DIR}
second=${2:?usage: $0 FIRST_DIR SECOND_DIR}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# Prints the first member of the two tar archives (any compression) that differs.
first_tar_difference() { # a.tar b.tar
    local a=$scratch/a b=$scratch/b
    rm -rf "$a" "$b"
    mkdir -p "$a" "$b"
    tar -tvf "$1" >"$a.list"
    tar -tvf "$2" >"$b.list"
    tar -xf "$1" -C "$a"
    tar -xf "$2" -C "$b"
    local line
    line=$(diff "$a.list" "$b.list" | grep -m1 '^[<>]' || true)
    if [ -n "$line" ]; then
        echo "    first differing entry in the listing: ${line#? }"
        return
    fi
    local name
    while read -r name; do
        if [ -f "$a/$name" ] && ! cmp -s "$a/$name" "$b/$name"; then
            echo "    first member with different contents: $name ($(cmp "$a/$name" "$b/$name" | sed 's/.*: //'))"
            return
        fi
    done < <(tar -tf "$1")
    echo "    the archives' members are the same; the archives' own bytes differ"
}

explain() { # a.deb b.deb
    local a=$scratch/deb-a b=$scratch/deb-b member
    rm -rf "$a" "$b"
    mkdir -p "$a" "$b"
    (cd "$a" && ar x "$1")
    (cd "$b" && ar x "$2")
    if [ "$(ar tv "$1")" != "$(ar tv "$2")" ]; then
        echo "    the ar member headers differ:"
        diff <(ar tv "$1") <(ar tv "$2") | sed 's/^/      /' || true
    fi
    for member in $(ar t "$1"); do
        if ! cmp -s "$a/$member" "$b/$member"; then
            echo "    first differing member of the .deb: $member"
            [[ "$member" == *.tar* ]] && first_tar_difference "$a/$member" "$b/$member"
            break
        fi
    done
    if command -v diffoscope >/dev/null; then
        echo "    diffoscope:"
        diffoscope --text - "$1" "$2" 2>/dev/null | sed 's/^/      /' | head -200 || true
    fi
}

shopt -s nullglob
debs=("$first"/*.deb)
[ ${#debs[@]} -gt 0 ] || { echo "no .deb in $first" >&2; exit 1; }
for deb in "${debs[@]}"; do
    name=$(basename "$deb")
    other=$second/$name
    if [ ! -f "$other" ]; then
        echo "FAIL: $name is not in $second" >&2
        failures=$((failures + 1))
    elif cmp -s "$deb" "$other"; then
        echo "ok: $name identical in both builds ($(sha256sum <"$deb" | cut -c1-16)…)"
    else
        echo "FAIL: $name differs between the builds" >&2
        explain "$(realpath "$deb")" "$(realpath "$other")"
        failures=$((failures + 1))
    fi
done
for other in "$second"/*.deb; do
    [ -f "$first/$(basename "$other")" ] ||
        { echo "FAIL: $(basename "$other") is only in $second" >&2; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ] || exit 1
