#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the two Debian packages the way a Debian package build would: the
# compiler and linker flags from dpkg-buildflags (hardening=+all,
# reproducible=+all) in the environment, SOURCE_DATE_EPOCH in the environment
# of the build and of CPack alike, then the package preset and CPack.
#
#   scripts/build-packages.sh      (make package)
#
# gives build/package/debs/calculator_<version>_<arch>.deb and
# libcalculator-math-dev_<version>_<arch>.deb. SOURCE_DATE_EPOCH, when not set,
# is the time of the last commit; a tree without git history must set it.
#
# CMake reads CXXFLAGS and LDFLAGS but not CPPFLAGS, so the preprocessor flags
# go in front of CXXFLAGS, as debhelper does. -g is left out: CPack strips the
# executable and ships no debug package, so debug information would only end
# up in the developers' static archive. cmake/CalculatorHardening.cmake adds
# what dpkg-buildflags does not give in Debian 12 (stack-clash and
# control-flow protection).
set -euo pipefail
cd "$(dirname "$0")/.."
# As dpkg-buildpackage does: CPack takes the modes of the .deb's own members
# (debian-binary, the control and data archives) from the files it writes.
umask 022

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) || {
        echo "no git history here: set SOURCE_DATE_EPOCH to the sources' time" >&2
        exit 2
    }
fi
export SOURCE_DATE_EPOCH

export DEB_BUILD_MAINT_OPTIONS="hardening=+all reproducible=+all"
export DEB_CXXFLAGS_MAINT_STRIP="-g"
eval "$(dpkg-buildflags --export=sh)"
export CXXFLAGS="$CPPFLAGS $CXXFLAGS"

# A fresh cache, so the flags above are the ones configured even where the
# build directory is from an earlier build.
cmake --preset package --fresh
cmake --build --preset package
rm -rf build/package/debs
cpack --preset package
