#!/usr/bin/env bash
# Checks that the program is a proper desktop application.
#   check_desktop.sh entry <file.desktop>        the desktop entry validates
#   check_desktop.sh metainfo <file.metainfo.xml> the AppStream metainfo validates (no network)
#   check_desktop.sh install <build dir> <app id>  `cmake --install` puts every file in its place
# Exit status: 0 passed, 1 failed, 77 skipped because a validator is not installed.
set -uo pipefail

. "$(dirname "${BASH_SOURCE[0]}")/../../tests/report.sh"

need() {
    command -v "$1" >/dev/null 2>&1 && return
    echo "SKIP: '$1' is not installed (Debian package $2); ./test.sh installs it"
    exit $Skip
}

# quiet_valid <file>: the entry validates with nothing to report; hints and warnings count too.
quiet_valid() {
    local report
    report=$(desktop-file-validate "$1" 2>&1) && [[ -z $report ]] && return
    echo "$report"
    return 1
}

# png_size <file>: "width height" from the PNG header, or nothing when it is no PNG.
png_size() {
    [[ $(od -An -v -tx1 -N8 "$1" | tr -d ' \n') == 89504e470d0a1a0a ]] || return
    od -An -v -tu1 -j16 -N8 "$1" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8}'
}

case ${1:-} in
entry)
    need desktop-file-validate desktop-file-utils
    check "$2 validates" "$2 does not validate" quiet_valid "$2"
    ;;
metainfo)
    need appstreamcli appstream
    check "$2 validates" "$2 does not validate" appstreamcli validate --no-net --explain "$2"
    ;;
install)
    need desktop-file-validate desktop-file-utils
    need appstreamcli appstream
    build=$2 id=$3
    dest=$(mktemp -d "${TMPDIR:-/tmp}/kalimora-install.XXXXXX") || exit 1
    trap 'rm -rf "$dest"' EXIT
    if ! DESTDIR=$dest cmake --install "$build" --prefix /usr >"$dest/install.log" 2>&1; then
        fail "cmake --install failed: $(cat "$dest/install.log")"
        exit 1
    fi
    root=$dest/usr

    check "bin/kalimora" "no executable bin/kalimora" test -x "$root/bin/kalimora"
    version=$(env -u DISPLAY timeout 10 "$root/bin/kalimora" --version 2>&1)
    check "the installed program answers --version" "the installed program's --version printed '$version'" \
        test "$version" = "Kalimora arabe 1.0.5.0"

    entry=$root/share/applications/$id.desktop
    if [[ -f $entry ]]; then
        pass "share/applications/$id.desktop"
        check "the installed entry validates" "the installed entry does not validate" quiet_valid "$entry"
        exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
        check "Exec=$exec_name is the installed program" "Exec=$exec_name names no installed program" \
            test -n "$exec_name" -a -x "$root/bin/$exec_name"
        icon_name=$(sed -n 's/^Icon=//p' "$entry")
    else
        fail "no share/applications/$id.desktop"
        icon_name=kalimora
    fi

    for size in 48 256; do
        icon=$root/share/icons/hicolor/${size}x${size}/apps/$icon_name.png
        got=$(png_size "$icon" 2>/dev/null)
        check "the $size px icon in the hicolor theme" \
            "share/icons/hicolor/${size}x${size}/apps/$icon_name.png: '${got:-missing or no PNG}'" \
            test "$got" = "$size $size"
    done

    metainfo=$root/share/metainfo/$id.metainfo.xml
    if [[ -f $metainfo ]]; then
        pass "share/metainfo/$id.metainfo.xml"
        # Checks the installed tree as a software centre reads it: the metainfo, the desktop
        # entry it launches and the icon that entry names, together.
        check "appstreamcli validate-tree" "appstreamcli validate-tree does not pass" \
            appstreamcli validate-tree --no-net "$root"
    else
        fail "no share/metainfo/$id.metainfo.xml"
    fi
    ;;
*)
    echo "usage: check_desktop.sh entry <file> | metainfo <file> | install <build dir> <app id>"
    exit 2
    ;;
esac

((failures == 0))
