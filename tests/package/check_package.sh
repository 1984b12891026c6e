#!/usr/bin/env bash
# Builds the Debian package from the build tree, as `cpack -G DEB` does for a release, and checks
# it the way Debian would: its name and control fields, every file in its place after
# `dpkg-deb -x`, the desktop entry, metainfo and manual page as installed, the unpacked program's
# --version, and lintian with no error and no warning that the README does not explain.
# Usage: check_package.sh <build dir> <version> <app id> <README>
# Exit status: 0 passed, 1 failed, 77 skipped because a packaging tool is not installed.
set -uo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/../report.sh"

build=${1:?usage: check_package.sh <build dir> <version> <app id> <README>}
version=${2:?} id=${3:?} readme=${4:?}

# Tool and the Debian package that brings it; cpack finds the programs' libraries with `file`
# and dpkg-shlibdeps.
for entry in cpack:cmake dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev file:file lintian:lintian \
             desktop-file-validate:desktop-file-utils appstreamcli:appstream man:man-db; do
    if ! command -v "${entry%%:*}" >/dev/null 2>&1; then
        echo "SKIP: the package test needs '${entry%%:*}' (Debian package ${entry#*:}); ./test.sh installs it"
        exit $Skip
    fi
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kalimora-package.XXXXXX") || exit 1
lintian_pid=''
trap '[[ -n $lintian_pid ]] && kill $lintian_pid 2>/dev/null; rm -rf "$tmp"' EXIT

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log"
    fail "cpack -G DEB failed"
    exit 1
fi
arch=$(dpkg --print-architecture)
deb=$tmp/out/kalimora_${version}_${arch}.deb
if [[ ! -f $deb ]]; then
    fail "no kalimora_${version}_${arch}.deb; cpack made: $(cd "$tmp/out" && ls ./*.deb 2>/dev/null)"
    exit 1
fi
pass "cpack made kalimora_${version}_${arch}.deb"
# Lintian is the slowest check; it reads the package while the others run.
lintian --fail-on error --tag-display-limit 0 --display-info "$deb" >"$tmp/lintian.log" 2>&1 &
lintian_pid=$!

# --- control fields
field() { dpkg-deb --field "$deb" "$1"; }
check "Package: kalimora" "Package is '$(field Package)'" test "$(field Package)" = kalimora
check "Version: $version" "Version is '$(field Version)'" test "$(field Version)" = "$version"
depends=$(field Depends)
# dpkg-shlibdeps' work: the toolkit's libraries with the versions the build linked against.
check "Depends names the Qt widgets library with a version" "Depends is '$depends'" \
    grep -Eq 'libqt6widgets6( \(>= [0-9.]+\))?' <<<"$depends"
check "Depends names the C++ library" "Depends is '$depends'" grep -q 'libstdc++6' <<<"$depends"
# The program uses Qt's public interface only, so any Qt 6 that dpkg-shlibdeps allows will do: no
# pin to the exact Qt it was built against.
check "Depends pins no exact Qt (qt6-base-abi)" "Depends is '$depends'" \
    bash -c '! grep -q "qt6-base-abi" <<<"$1"' _ "$depends"
recommends=$(field Recommends)
check "Recommends names Qt's translations" "Recommends is '$recommends'" \
    grep -Eq '(^|, )qt6-translations-l10n(,|$)' <<<"$recommends"
for f in Maintainer Section Description Homepage; do
    check "$f is filled in" "no $f field" test -n "$(field $f)"
done

# --- the files, all under /usr where Debian puts a packaged program's files
dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$tmp/contents"
outside=$(grep -Ev '^/$|^/usr(/|$)' "$tmp/contents")
check "every file lies under /usr" "files outside /usr: $outside" test -z "$outside"

root=$tmp/root
dpkg-deb -x "$deb" "$root" || { fail "dpkg-deb -x failed"; exit 1; }
for path in bin/kalimora \
            share/applications/$id.desktop \
            share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/48x48/apps/kalimora.png \
            share/icons/hicolor/256x256/apps/kalimora.png \
            share/man/man1/kalimora.1.gz \
            share/man/fr/man1/kalimora.1.gz \
            share/kalimora/ar-frequencies.tsv \
            share/kalimora/ar-pairs.tsv \
            share/doc/kalimora/copyright \
            share/doc/kalimora/changelog.gz; do
    check "/usr/$path" "no /usr/$path in the package" test -f "$root/usr/$path"
done
check "/usr/bin/kalimora is executable" "/usr/bin/kalimora is not executable" test -x "$root/usr/bin/kalimora"
check "/usr/bin/kalimora is stripped" "/usr/bin/kalimora still carries its symbols: $(file -b "$root/usr/bin/kalimora")" \
    bash -c '[[ $(file -b "$1") == *", stripped"* ]]' _ "$root/usr/bin/kalimora"

# --- the unpacked program, on the system's own libraries (no path back into the build tree)
version_line=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LD_LIBRARY_PATH \
    timeout 10 "$root/usr/bin/kalimora" --version 2>&1)
check "the unpacked program answers --version" "the unpacked program's --version printed '$version_line'" \
    test "$version_line" = "Kalimora arabe $version"
# The catalogs are built into the program: on a French desktop its help is French.
help_line=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LD_LIBRARY_PATH -u LC_ALL -u LC_MESSAGES \
    -u LANGUAGE LANG=fr_FR.UTF-8 timeout 10 "$root/usr/bin/kalimora" --help 2>&1 | head -n 1)
check "the unpacked program's help is French on a French desktop" "its help begins '$help_line'" \
    test "$help_line" = "Kalimora arabe $version : écrire l'arabe sans clavier arabe"

# --- desktop entry and metainfo as installed
entry=$root/usr/share/applications/$id.desktop
report=$(desktop-file-validate "$entry" 2>&1)
validated=$?
check "the desktop entry validates" "desktop-file-validate: $report" test $validated -eq 0 -a -z "$report"
check "the metainfo validates" "appstreamcli validate fails" \
    appstreamcli validate --no-net --explain "$root/usr/share/metainfo/$id.metainfo.xml"
check "the installed tree validates for a software centre" "appstreamcli validate-tree fails" \
    appstreamcli validate-tree --no-net "$root/usr"

# --- the manual pages, English and French, render without a warning, with each section and both
# tables
# check_page <page> <sections...>
check_page() {
    local page=$1 name=${1#"$root"}
    shift
    local warnings text section word
    warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    check "$name renders without a warning" "$name: man --warnings: $warnings" test -z "$warnings"
    text=$(MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null | col -bx)
    for section in "$@"; do
        check "$name has $section" "$name lacks $section" grep -q "^$section\$" <<<"$text"
    done
    for word in --help --version DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM KALIMORA_DICTIONARY_DIR LANGUAGE; do
        check "$name names $word" "$name does not name $word" grep -q -- "$word" <<<"$text"
    done
    # Rows the program's own filter gives, rendered: "s" is seen and "S" sad on one row; "t''"
    # reaches teh marbuta through theh.
    check "$name: the key table row of s and S" "$name: no row 's س U+0633 S ص U+0635'" \
        grep -Eq '^ +s +س +U\+0633 +S +ص +U\+0635$' <<<"$text"
    check "$name: the apostrophe table row of theh" "$name: no row 'ث U+062B ة U+0629 t'\'''\'''" \
        grep -Eq "^ +ث +U\+062B +ة +U\+0629 +t''\$" <<<"$text"
}
check_page "$root/usr/share/man/man1/kalimora.1.gz" NAME SYNOPSIS DESCRIPTION OPTIONS TRANSLITERATION ENVIRONMENT FILES
check_page "$root/usr/share/man/fr/man1/kalimora.1.gz" NOM SYNOPSIS DESCRIPTION OPTIONS TRANSLITTÉRATION \
    ENVIRONNEMENT FICHIERS

# --- Debian's machine-readable copyright format
copyright=$root/usr/share/doc/kalimora/copyright
check "the copyright file is in the machine-readable format" "the copyright file's first line is '$(head -1 "$copyright")'" \
    test "$(head -1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"

# --- lintian: no error; each warning that stays is explained in the README
wait $lintian_pid
lintian_status=$?
lintian_pid=
sed 's/^/    lintian: /' "$tmp/lintian.log"
check "lintian reports no error" "lintian failed (status $lintian_status, $(grep -c '^E: ' "$tmp/lintian.log") errors)" \
    test $lintian_status -eq 0
packages_section=$(sed -n '/^## Packages$/,/^## /p' "$readme")
for tag in $(sed -n 's/^W: [^ ]*: \([^ ]*\).*/\1/p' "$tmp/lintian.log" | sort -u); do
    check "lintian warning $tag is explained in the README" \
        "lintian warns '$tag', which the README's Packages section does not explain" \
        grep -q -- "$tag" <<<"$packages_section"
done

# --- the input methods' packages
. "$(dirname "${BASH_SOURCE[0]}")/check_im_packages.sh"

((failures == 0))
