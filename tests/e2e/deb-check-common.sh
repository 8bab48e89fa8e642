# shellcheck shell=bash
# SPDX-License-Identifier: MIT
# Shared by the package checks (sourced, not run): finds the one package of a
# name in a directory, prints its control data, and counts what fails.
#
#   deb_check_start DIR NAME    sets $deb to DIR/NAME_*.deb and prints its fields
#   field F                     one control field of $deb
#   pass TEXT / fail TEXT       reports a check; fail counts into $failures

deb_check_start() {
    shopt -s nullglob
    local debs=("$1/$2"_*.deb)
    [ ${#debs[@]} -eq 1 ] || { echo "expected one $2_*.deb in $1, found ${#debs[@]}" >&2; exit 1; }
    deb=${debs[0]}
    failures=0
    echo "== $deb"
    dpkg-deb -I "$deb"
}
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
field() { dpkg-deb -f "$deb" "$1"; }
