#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the calculator needs for one purpose, and
# nothing when they are all present already.
#
#   scripts/install-deps.sh build     # compile and run the program
#   scripts/install-deps.sh test      # also run the test suite (X11, Wayland and Orca included)
#   scripts/install-deps.sh format    # check the C++ format and the shell scripts
#   scripts/install-deps.sh fuzz      # build and run the fuzzers (clang)
#   scripts/install-deps.sh bench     # build and run the benchmarks
#   scripts/install-deps.sh package   # build and check the Debian packages
#   scripts/install-deps.sh docs      # build the math library's reference (Doxygen)
#   scripts/install-deps.sh debian13  # make and use a Debian 13 root (scripts/debian13.sh)
#   scripts/install-deps.sh ci        # everything CI runs
set -euo pipefail

build=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev libgmp-dev libicu-dev libxcb1-dev libdbus-1-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n gettext
    qt6-wayland-dev libwayland-dev qt6-base-private-dev
)
test=(
    xvfb xauth x11-utils xdotool xclip libx11-dev
    desktop-file-utils appstream locales python3
    sway qt6-wayland wtype wl-clipboard weston
    orca python3-pyatspi at-spi2-core dbus dbus-daemon libglib2.0-bin
    espeak-ng speech-dispatcher-espeak-ng speech-dispatcher python3-speechd
)
fuzz=(
    cmake ninja-build pkg-config libgmp-dev libicu-dev
    clang libclang-rt-14-dev
)
bench=(
    libbenchmark-dev xvfb xauth libx11-dev libxdamage-dev libxtst-dev
    sway weston qt6-wayland
    python3-pyatspi at-spi2-core dbus dbus-daemon libglib2.0-bin
)
format=(
    cmake clang-format shellcheck
)
# Two builds compared byte for byte (diffoscope shows a difference), lintian,
# hardening-check (devscripts), man to read the manual page back.
package=(
    dpkg-dev file desktop-file-utils appstream
    git xz-utils lintian devscripts diffoscope-minimal man-db binutils
)
docs=(
    doxygen
)
# The root is made by mmdebstrap, the project copied in by git and tar, and the
# suite run in namespaces of util-linux's unshare.
debian13=(
    mmdebstrap git tar util-linux
)

case "${1:-build}" in
    build) wanted=("${build[@]}") ;;
    test) wanted=("${build[@]}" "${test[@]}") ;;
    format) wanted=("${format[@]}") ;;
    fuzz) wanted=("${fuzz[@]}") ;;
    bench) wanted=("${build[@]}" "${bench[@]}") ;;
    package) wanted=("${build[@]}" "${package[@]}") ;;
    docs) wanted=("${build[@]}" "${docs[@]}") ;;
    debian13) wanted=("${debian13[@]}") ;;
    ci) wanted=("${build[@]}" "${test[@]}" "${format[@]}" "${fuzz[@]}" "${bench[@]}" "${package[@]}"
        "${docs[@]}" "${debian13[@]}") ;;
    *) echo "usage: $0 build|test|format|fuzz|bench|package|docs|debian13|ci" >&2; exit 2 ;;
esac

# The translation tests run the program under these locales, and test_orca_heard
# Orca and the program under all of them, which a fresh machine has not generated.
test_locales=(de_DE.UTF-8 fr_FR.UTF-8 en_US.UTF-8 es_ES.UTF-8 it_IT.UTF-8 pt_BR.UTF-8
    ru_RU.UTF-8 pl_PL.UTF-8 nl_NL.UTF-8 zh_CN.UTF-8 ja_JP.UTF-8)

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$pkg")
done
if [ ${#missing[@]} -ne 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

case "${1:-build}" in
    test | ci)
        have=$(locale -a 2>/dev/null)
        new=0
        for name in "${test_locales[@]}"; do
            # locale -a writes de_DE.UTF-8 as de_DE.utf8.
            grep -qix "${name%.UTF-8}.utf8" <<<"$have" && continue
            if grep -q "^# *$name UTF-8" /etc/locale.gen; then
                "${sudo[@]}" sed -i "s/^# *\($name UTF-8\)/\1/" /etc/locale.gen
            elif ! grep -qx "$name UTF-8" /etc/locale.gen; then
                echo "$name UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
            fi
            new=1
        done
        if [ "$new" -eq 1 ]; then
            echo "Generating the locales ${test_locales[*]}"
            "${sudo[@]}" locale-gen
        fi
        ;;
esac
