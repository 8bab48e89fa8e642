#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command of the project (by default `make test`) in a Debian 13
# "trixie" root made here with mmdebstrap, from the Debian mirror that apt on
# this machine already uses, and removes the root afterwards.
#
#   scripts/debian13.sh                 # make test in a new root, then remove it
#   scripts/debian13.sh make test-asan  # any command, run in the project's copy
#   DEBIAN13_ROOT=/var/tmp/trixie DEBIAN13_KEEP=1 scripts/debian13.sh
#                                       # keep the root (and reuse it next time)
#
# The project's files (those git tracks or would track) are copied into the
# root's /src, so its builds never mix with this machine's build/ directory.
# The command runs as root in its own mount and PID namespaces: /proc, /sys,
# /dev, /run and /tmp are mounted into the root only inside them, so that no
# mount outlives the command and nothing it started (a display server, a
# D-Bus daemon) is left running. Needs root, mmdebstrap and util-linux's
# unshare.
set -euo pipefail
cd "$(dirname "$0")/.."

suite=trixie
root=${DEBIAN13_ROOT:-$PWD/build/debian13/root}
keep=${DEBIAN13_KEEP:-0}
[ $# -gt 0 ] || set -- make test

if [ "$(id -u)" -ne 0 ]; then
    exec sudo --preserve-env=DEBIAN13_ROOT,DEBIAN13_KEEP "$PWD/scripts/debian13.sh" "$@"
fi

# The mirrors of this machine's own Debian sources, as apt reads them: the
# archive and, where it has one, the security archive.
# shellcheck disable=SC2016 # apt's own $(FIELD) placeholders
mirror() {
    apt-get indextargets --format '$(LABEL) $(SITE)' 'Identifier: Packages' |
        awk -v label="$1" '$1 == label { print $2; exit }'
}
archive=$(mirror Debian)
security=$(mirror Debian-Security)
if [ -z "$archive" ]; then
    echo "apt on this machine uses no Debian archive to take $suite from" >&2
    exit 1
fi
sources=("deb $archive $suite main" "deb $archive $suite-updates main")
[ -z "$security" ] || sources+=("deb $security $suite-security main")

# A root holds bind mounts only inside the namespace below, but one left over
# from a run that was killed must not be deleted across a live mount.
remove_root() {
    if findmnt -rn -o TARGET | grep -q "^$root\(/\|\$\)"; then
        echo "$root still has mounts; leaving it in place" >&2
        return 1
    fi
    rm -rf --one-file-system "$root"
}

if [ ! -x "$root/usr/bin/apt-get" ]; then
    [ ! -e "$root" ] || remove_root
    mkdir -p "$(dirname "$root")"
    echo "Making a Debian $suite root in $root from $archive"
    mmdebstrap --variant=apt --include=locales,make \
        "$suite" "$root" "${sources[@]}"
fi
[ "$keep" = 1 ] || trap remove_root EXIT

# The project's own files only, no build tree of this machine's; a kept root
# keeps its own build tree, so that a second run builds only what changed.
mkdir -p "$root/src"
find "$root/src" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
git ls-files -z --cached --others --exclude-standard |
    tar --null --files-from=- -cf - | tar -xf - -C "$root/src"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# Inside the new namespaces: mount what a desktop session's programs need,
# then run the command in the project's copy, with a clean environment.
# shellcheck disable=SC2016 # expanded by the inner shell
inner='
set -e
root=$1
shift
mount --make-rprivate /
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --rbind /dev "$root/dev"
mount -t tmpfs -o mode=755 tmpfs "$root/run"
mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
exec chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    sh -c "cd /src && exec \"\$@\"" sh "$@"
'
status=0
unshare --mount --pid --fork --kill-child bash -c "$inner" sh "$root" "$@" || status=$?
exit "$status"
