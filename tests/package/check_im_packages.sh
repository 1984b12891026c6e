# The input methods' packages, made by the same cpack run as the program's; sourced by
# check_package.sh, whose $tmp/out, $version, $arch, $readme and report functions it uses.

# check_im_package <package> <framework package>: the control fields, the copyright and
# changelog, lintian with every warning explained in the README; unpacks into $tmp/<package>.
check_im_package() {
    local package=$1 framework=$2
    local deb=$tmp/out/${package}_${version}_${arch}.deb
    if [[ ! -f $deb ]]; then
        fail "no ${package}_${version}_${arch}.deb; cpack made: $(cd "$tmp/out" && ls ./*.deb 2>/dev/null)"
        return
    fi
    pass "cpack made ${package}_${version}_${arch}.deb"
    local depends
    depends=$(dpkg-deb --field "$deb" Depends)
    check "$package: Package: $package" "$package: Package is '$(dpkg-deb --field "$deb" Package)'" \
        test "$(dpkg-deb --field "$deb" Package)" = "$package"
    # Its framework, and the package that holds the word counts, of the same version; the
    # dictionary is Debian's.
    for dependency in "$framework" "kalimora (= $version)" hunspell-ar; do
        check "$package depends on $dependency" "$package: Depends is '$depends'" \
            grep -Eq "(^|, )$(sed 's/[().]/\\&/g' <<<"$dependency")(,|$)" <<<"$depends"
    done
    check "$package: Depends names the Qt core library" "$package: Depends is '$depends'" \
        grep -q 'libqt6core6' <<<"$depends"
    check "$package: no widgets, no pinned Qt" "$package: Depends is '$depends'" \
        bash -c '! grep -Eq "libqt6widgets6|qt6-base-abi" <<<"$1"' _ "$depends"
    dpkg-deb -x "$deb" "$tmp/$package" || { fail "dpkg-deb -x $package failed"; return; }
    local outside
    outside=$(dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|' | grep -Ev '^/$|^/usr(/|$)')
    check "$package: every file lies under /usr" "$package: files outside /usr: $outside" test -z "$outside"
    for path in share/doc/$package/copyright share/doc/$package/changelog.gz; do
        check "$package: /usr/$path" "no /usr/$path in $package" test -f "$tmp/$package/usr/$path"
    done
    lintian --fail-on error --tag-display-limit 0 --display-info "$deb" >"$tmp/lintian-$package.log" 2>&1
    local status=$?
    sed 's/^/    lintian: /' "$tmp/lintian-$package.log"
    check "$package: lintian reports no error" "$package: lintian failed (status $status)" test $status -eq 0
    local tag
    for tag in $(sed -n 's/^W: [^ ]*: \([^ ]*\).*/\1/p' "$tmp/lintian-$package.log" | sort -u); do
        check "$package: lintian warning $tag is explained in the README" \
            "$package: lintian warns '$tag', which the README's Packages section does not explain" \
            grep -q -- "$tag" <<<"$(sed -n '/^## Packages$/,/^## /p' "$readme")"
    done
}

# Set by CMake when the build made the engine, the addon.
if [[ -n ${KALIMORA_IBUS_PACKAGE:-} ]]; then
    check_im_package ibus-kalimora ibus
    root_ibus=$tmp/ibus-kalimora/usr
    engine=$root_ibus/libexec/ibus-engine-kalimora
    component=$root_ibus/share/ibus/component/kalimora.xml
    check "ibus-kalimora: the engine is executable and stripped" "ibus-kalimora: $(file -b "$engine" 2>&1)" \
        bash -c '[[ -x $1 && $(file -b "$1") == *", stripped"* ]]' _ "$engine"
    check "ibus-kalimora: the component starts /usr/libexec/ibus-engine-kalimora" \
        "ibus-kalimora: the component's exec is '$(grep -o '<exec>.*</exec>' "$component" 2>/dev/null)'" \
        grep -q '<exec>/usr/libexec/ibus-engine-kalimora --ibus</exec>' "$component"
    for language in fr ar; do
        check "ibus-kalimora: the name in $language" "ibus-kalimora: no catalog for $language" \
            test -f "$root_ibus/share/locale/$language/LC_MESSAGES/kalimora-ibus.mo"
    done
    # The component as IBus reads it: the engine's name, language, layout, symbol and long name.
    if /usr/bin/python3 -c 'import gi; gi.require_version("IBus", "1.0")' 2>/dev/null; then
        described=$(/usr/bin/python3 - "$component" <<'PY'
import sys
import gi
gi.require_version("IBus", "1.0")
from gi.repository import IBus
component = IBus.Component.new_from_file(sys.argv[1])  # kept: the engines' strings are its
for e in component.get_engines():
    print(*(e.get_property(p) for p in ("name", "language", "layout", "symbol", "longname")), sep="|")
PY
        )
        check "ibus-kalimora: IBus reads the engine kalimora|ar|us|ع|Arabic (Kalimora)" \
            "ibus-kalimora: IBus reads '$described'" test "$described" = "kalimora|ar|us|ع|Arabic (Kalimora)"
    fi
fi
if [[ -n ${KALIMORA_FCITX5_PACKAGE:-} ]]; then
    check_im_package fcitx5-kalimora fcitx5
    root_fcitx5=$tmp/fcitx5-kalimora/usr
    for path in lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/fcitx5/libkalimora.so \
                share/fcitx5/addon/kalimora.conf share/fcitx5/inputmethod/kalimora.conf; do
        check "fcitx5-kalimora: /usr/$path" "no /usr/$path in fcitx5-kalimora" test -f "$root_fcitx5/$path"
    done
fi
