#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs lintian (Debian 12's 2.116) on every package in a directory at its
# default level, showing the informational tags too; any error or warning fails.
#
#   tests/e2e/check-lintian.sh PACKAGE_DIR
set -euo pipefail

dir=${1:?usage: $0 PACKAGE_DIR}
shopt -s nullglob
debs=("$dir"/*.deb)
[ ${#debs[@]} -gt 0 ] || { echo "no .deb in $dir" >&2; exit 1; }
echo "== lintian $(lintian --version | sed 's/^Lintian v//') on ${debs[*]##*/}"
if lintian --display-info --tag-display-limit 0 --fail-on error,warning "${debs[@]}"; then
    echo "lintian: no errors or warnings"
else
    echo "FAIL: lintian reports errors or warnings (above)" >&2
    exit 1
fi
