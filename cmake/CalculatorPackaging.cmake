# SPDX-License-Identifier: MIT
# The Debian packages, built by CPack from the install rules, one per group of
# install components:
#
#   scripts/build-packages.sh      (make package: dpkg-buildflags, SOURCE_DATE_EPOCH,
#                                   cmake --preset package, cpack --preset package)
#
# gives in build/package/debs/
#   calculator_<version>_<arch>.deb              components program and desktop
#   libcalculator-math-dev_<version>_<arch>.deb  component development (src/math_lib)
#
# The calculator's runtime dependencies (Qt 6, GMP, ICU, the C++ runtime) are
# computed by dpkg-shlibdeps from the executable itself, so they always match
# what it links; beside them it depends on Qt's own translations, which it loads
# at start for the user's language (the help dialog's button). The developers'
# package holds a static archive and text files, so its dependency is stated:
# GMP's headers and libraries, which the header includes and the archive needs
# at link time.

if(NOT CALCULATOR_BUILD_GUI)
    return()
endif()

set(CALCULATOR_PACKAGE_MAINTAINER "The Calculator developers <calculator@desktopcalc.github.io>"
    CACHE STRING "Maintainer field of the Debian package: a name and an e-mail address")

include(CalculatorPackageDocs)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_PACKAGE_VENDOR "The Calculator developers")
set(CPACK_PACKAGE_CONTACT "${CALCULATOR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)

# The same sources give the same package bytes. CPack stamps every archive
# member with SOURCE_DATE_EPOCH when that is in its environment (make package
# sets it from the last commit), makes root the owner of every member, writes
# the members in a sorted order, and takes each member's mode from the staging
# install; the directories there would follow the umask of whoever builds, so
# their mode is given here. (The modes of the .deb's own three members follow
# the umask of cpack itself, which scripts/build-packages.sh sets to 022, as
# dpkg-buildpackage does.) xz, dpkg-deb's own default, puts no time in its
# header.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# One package per group: the program and its desktop integration form the
# calculator, the math library's development files their own package. Naming
# the components keeps a stray install rule from making a package of its own.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program desktop development)
set(CPACK_COMPONENT_PROGRAM_GROUP calculator)
set(CPACK_COMPONENT_DESKTOP_GROUP calculator)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CALCULATOR_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
# CPack would put this summary in front of every package's description; each
# description below starts with its own synopsis line instead.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")

set(CPACK_DEBIAN_CALCULATOR_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_DEBIAN_CALCULATOR_PACKAGE_SECTION "math")
# The synopsis, then the text CPack indents below it.
set(CPACK_DEBIAN_CALCULATOR_DESCRIPTION "\
desktop calculator with exact whole-number arithmetic
A small Qt 6 desktop calculator with one fixed-size window: digits, the four
basic operations and powers, factorials, sines and cosines in degrees, base-10
logarithms and roots of any degree, each with a keyboard shortcut.

It evaluates strictly from left to right and shows results with up to ten
significant digits; factorials are computed exactly with GMP.")
set(CPACK_DEBIAN_CALCULATOR_PACKAGE_SHLIBDEPS ON)
# The program's own catalogues are inside the executable; Qt's are read from
# /usr/share/qt6/translations, where this package puts them.
set(CPACK_DEBIAN_CALCULATOR_PACKAGE_DEPENDS "qt6-translations-l10n")
# libqt6gui6 carries the X11 platform plugin; Wayland sessions need Qt's own plugin.
set(CPACK_DEBIAN_CALCULATOR_PACKAGE_RECOMMENDS "qt6-wayland")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME "libcalculator-math-dev")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION "libdevel")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libgmp-dev")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "\
exact-arithmetic math library of the calculator (development files)
The calculator's math library computes exactly on whole numbers of any size
(GMP) and on three exact source forms: powers of ten, roots and logarithms,
with readers for their written forms such as 25e-3, 2_/9 and 3log2(8).

This package holds the C++20 header <math_lib/operations.h>, the static
library, the CMake package CalculatorMath (target CalculatorMath::math_lib)
and the pkg-config module calculator-math.")

include(CPack)
