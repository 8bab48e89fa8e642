#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the Debian package as a desktop would see it once installed.
#
#   tests/e2e/check-deb.sh PACKAGE_DIR
#
# PACKAGE_DIR holds exactly one calculator_*.deb (`make package` builds it in
# build/package/debs, beside the developers' package that check-dev-deb.sh
# checks). The script reads its control fields, lists its files against what
# the package should hold (the math library's development files are not among
# them), unpacks it into a scratch root with dpkg-deb -x, checks that the
# executable, the desktop entry, the icons, the metainfo, the manual page, the
# changelog and the copyright file are where a desktop, man and a software
# centre look for them, validates the two desktop files (appstreamcli
# pedantically), and starts the unpacked executable on the offscreen platform:
# it must still be running two seconds later, and is then stopped.
set -euo pipefail

app_id=io.github.desktopcalc.calculator
# shellcheck source=deb-check-common.sh
. "$(dirname "$0")/deb-check-common.sh"
deb_check_start "${1:?usage: $0 PACKAGE_DIR}" calculator
[ "$(field Package)" = calculator ] && pass "package name" || fail "package name is $(field Package)"
[ "$(field Section)" = math ] && pass "section math" || fail "section is $(field Section)"
[ -n "$(field Maintainer)" ] && pass "maintainer" || fail "no maintainer"
[ -n "$(field Description)" ] && pass "description" || fail "no description"
depends=$(field Depends)
depended=" $(sed -E 's/ \([^)]*\)//g; s/,//g' <<<"$depends") "
for runtime in libqt6core6 libqt6gui6 libqt6widgets6 libgmp10 libc6 libstdc++6 qt6-translations-l10n; do
    [[ "$depended" == *" $runtime "* ]] && pass "depends on $runtime" ||
        fail "Depends lacks $runtime: $depends"
done

# The Wayland buffer plug-in, built against Qt 6.4 only, lives under the package
# architecture's library directory.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
plugin=
if dpkg --compare-versions "$(dpkg-query -W -f='${Version}' libqt6gui6)" lt 6.5; then
    plugin="./usr/lib/$multiarch/calculator/plugins/wayland-graphics-integration-client/libcalculator-shm.so
"
fi
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
outside=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -Ev '^\./(usr/.*)?$' || true)
[ -z "$outside" ] && pass "every file under /usr" || fail "files outside /usr: $outside"
expected="./usr/bin/calculator
$plugin./usr/share/applications/$app_id.desktop
./usr/share/doc/calculator/changelog.gz
./usr/share/doc/calculator/copyright
./usr/share/icons/hicolor/128x128/apps/$app_id.png
./usr/share/icons/hicolor/64x64/apps/$app_id.png
./usr/share/icons/hicolor/scalable/apps/$app_id.svg
./usr/share/man/man1/calculator.1.gz
./usr/share/metainfo/$app_id.metainfo.xml"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
[ "$files" = "$expected" ] && pass "the package holds the program and its desktop files, nothing else" ||
    fail "the package's files differ from the expected list:
$(diff <(echo "$expected") <(echo "$files") || true)"
owners=$(dpkg-deb -c "$deb" | awk '$2 != "root/root"' || true)
[ -z "$owners" ] && pass "every file owned by root" || fail "files not owned by root: $owners"

check_file() { # path test description
    test "$2" "$root$1" && pass "$3: $1" || fail "$3 missing: $1"
}
check_file /usr/bin/calculator -x "executable"
check_file "/usr/share/applications/$app_id.desktop" -f "desktop entry"
check_file "/usr/share/icons/hicolor/64x64/apps/$app_id.png" -f "icon"
check_file "/usr/share/icons/hicolor/128x128/apps/$app_id.png" -f "icon"
check_file "/usr/share/icons/hicolor/scalable/apps/$app_id.svg" -f "icon"
check_file "/usr/share/metainfo/$app_id.metainfo.xml" -f "metainfo"
check_file /usr/share/doc/calculator/copyright -f "copyright"
check_file /usr/share/doc/calculator/changelog.gz -f "changelog"
check_file /usr/share/man/man1/calculator.1.gz -f "manual page"
for size in 64 128; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [[ "$(file -b "$png")" == "PNG image data, $size x $size,"* ]] && pass "the ${size}x$size icon is $size pixels square" ||
        fail "the ${size}x$size icon is $(file -b "$png")"
done
man_page="$root/usr/share/man/man1/calculator.1.gz"
# The man page shows every key line of the help dialog.
man_text=$(MANWIDTH=200 man -l "$man_page" 2>/dev/null | sed 's/  */ /g' || true)
for key_line in "Operators" "Unary ! (factorial), S (sin), C (cos), L (log), R (sqrt)" "Root usage" \
    "Ctrl+V or Shift+Insert"; do
    grep -qF -- "$key_line" <<<"$man_text" && pass "the manual page shows \"$key_line\"" ||
        fail "the manual page lacks \"$key_line\""
done

desktop="$root/usr/share/applications/$app_id.desktop"
if [ -f "$desktop" ]; then
    exec_line=$(sed -n 's/^Exec=//p' "$desktop")
    [ -x "$root/usr/bin/${exec_line%% *}" ] && pass "Exec= names the packaged executable" ||
        fail "Exec=$exec_line is not in /usr/bin"
    icon_line=$(sed -n 's/^Icon=//p' "$desktop")
    [ "$icon_line" = "$app_id" ] && pass "Icon= names the hicolor icon" || fail "Icon=$icon_line"
    out=$(desktop-file-validate "$desktop" 2>&1) && ! grep -Eq 'warning|hint' <<<"$out" &&
        pass "desktop-file-validate" || fail "desktop-file-validate: $out"
    grep -qx 'Name\[de\]=Taschenrechner' "$desktop" && grep -qx 'Name\[fr\]=Calculatrice' "$desktop" &&
        pass "the desktop entry is translated (Name[de]=Taschenrechner, Name[fr]=Calculatrice)" ||
        fail "the desktop entry lacks Name[de]=Taschenrechner or Name[fr]=Calculatrice"
fi
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
out=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) && ! grep -Eq '^[EWIP]: ' <<<"$out" &&
    pass "appstreamcli validate --pedantic: nothing to report" || fail "appstreamcli validate --pedantic: $out"
out=$(appstreamcli validate-tree --pedantic --no-net "$root" 2>&1) && ! grep -Eq '^[EWIP]: ' <<<"$out" &&
    pass "appstreamcli validate-tree --pedantic: nothing to report" || fail "appstreamcli validate-tree: $out"
grep -qF '<name xml:lang="de">Taschenrechner</name>' "$metainfo" &&
    pass "the metainfo is translated (<name xml:lang=\"de\">Taschenrechner</name>)" ||
    fail "the metainfo lacks <name xml:lang=\"de\">Taschenrechner</name>"
version=$(grep -o '<release version="[^"]*" date="[^"]*"' "$metainfo" || true)
[ "$version" = "<release version=\"$(field Version)\" date=\"$(zcat "$root/usr/share/doc/calculator/changelog.gz" |
    sed -n 's/^ -- .*  \(.*\)$/\1/p' | head -n1 | xargs -I{} date -u -d {} +%F)\"" ] &&
    pass "the metainfo's release is the package's version on the changelog's date" ||
    fail "the metainfo's release ($version) is not the package's version and changelog date"

missing=$(ldd "$root/usr/bin/calculator" | grep 'not found' || true)
[ -z "$missing" ] && pass "every shared library found" || fail "libraries not found: $missing"

runtime=$(mktemp -d -p "$root")
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" "$root/usr/bin/calculator" &
pid=$!
sleep 2
if kill -0 "$pid" 2>/dev/null; then
    pass "the unpacked executable runs offscreen"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
else
    wait "$pid" && status=0 || status=$?
    fail "the unpacked executable ended within two seconds (status $status)"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures package check(s) failed" >&2
    exit 1
fi
echo "package checks passed"
