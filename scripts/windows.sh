#!/usr/bin/env bash
# The Windows build: cross-builds Qt for Windows from Debian's own Qt source (once; kept in the
# cache folder), then kalimora.exe with the same CMake project, lays Qt's DLLs and plugins beside
# it, zips it, makes its installer and runs its tests, the installer and a person's session under
# Wine.
# Usage: scripts/windows.sh [qt|build|test] [build-dir]     (default: test, build-windows)
#   qt:    only make sure Qt for Windows is built
#   build: Qt, then the program, its zip and its installer
#   test:  Qt, the program, then the tests under Wine (CTest label `windows`), whose first step
#          makes the zip and the installer
# Every heavy step runs at the lowest CPU and disk priority. Not part of ./test.sh.
set -euo pipefail

step=${1:-test}
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${2:-$top/build-windows}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/kalimora
jobs=${KALIMORA_JOBS:-$(nproc)}
low=(nice -n 19 ionice -c3)
case "$step" in qt|build|test) ;; *) sed -n '2,11p' "$0" >&2; exit 2 ;; esac

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

# What is needed besides the Linux build: the cross compilers and their tools, Wine, the source
# packages' tool, the installer maker, the resource reader of the file checks, the widget tests'
# fonts and the tools of the person's session.
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-base-private-dev qt6-svg-dev libgl-dev
          qt6-l10n-tools qt6-tools-dev qt6-translations-l10n libhunspell-dev hunspell-ar
          dpkg-dev g++-mingw-w64-x86-64 mingw-w64-tools wine wine64 nsis icoutils python3 zip unzip
          fonts-noto-ui-core fonts-dejavu-core xvfb xdotool xclip x11-utils openbox imagemagick)
. "$top/scripts/packages.sh"
install_missing "${packages[@]}"

# Qt for Windows is the very Qt the Linux build uses, so its version comes from the installed
# package; the folder is keyed by it and by the cross compiler, which decide the DLLs' ABI.
qt_package_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
qt_version=${qt_package_version%%+*}
qt_version=${qt_version#*:}
toolchain_id=mingw64-gcc$(x86_64-w64-mingw32-g++-posix -dumpversion)
qt_prefix=$cache/qt-$qt_version-$toolchain_id
qt_build=$cache/qt-$qt_version-$toolchain_id.build
host_cmake_dir=$(dirname "$(dirname "$(dpkg -L qt6-base-dev | grep -m1 '/cmake/Qt6/Qt6Config.cmake$')")")

# Source entries for Debian's archive: a copy of the machine's own entries, so that whichever
# mirror this machine uses also serves the source.
enable_source_packages() {
    local list=/etc/apt/sources.list.d/kalimora-deb-src.sources
    if apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base'; then return; fi
    local entries
    entries=$(mktemp)
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && [ "$f" != "$list" ] || continue
        sed 's/^Types:.*$/Types: deb-src/' "$f" >>"$entries"
        echo >>"$entries"
    done
    # The one-line format: "deb [options] uri suite components".
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$entries.list"
        if [ -s "$entries.list" ]; then
            $sudo install -m 644 "$entries.list" /etc/apt/sources.list.d/kalimora-deb-src.list
        fi
        rm -f "$entries.list"
    fi
    $sudo install -m 644 "$entries" "$list"
    rm -f "$entries"
    $sudo apt-get update -qq
}

# debian_source <package> <package version> <upstream version>: the folder of Debian's source of
# that version, unpacked in the cache folder (fetched the first time). Prints the folder.
debian_source() {
    local package=$1 package_version=$2 version=$3
    local parent=$cache/src
    local found
    mkdir -p "$parent"
    found=$(find "$parent" -maxdepth 1 -type d -name "$package-$version*" | head -n1)
    if [ -z "$found" ]; then
        enable_source_packages >&2
        (cd "$parent" && apt-get source -qq "$package=$package_version") >&2
        found=$(find "$parent" -maxdepth 1 -type d -name "$package-$version*" | head -n1)
    fi
    [ -n "$found" ] || { echo "no source of $package $package_version" >&2; exit 1; }
    echo "$found"
}

# Debian's source leaves out Qt's copy of the Wintab headers (their licence forbids changes), which
# the windows platform plugin includes for pen tablets. Wine's own headers of the same interface
# (LGPL, Debian package libwine-dev) take their place: only the two headers are taken out of the
# package, which is not installed, and a small header of ours gives them the two macros of Wine's
# that they use.
provide_wintab() {
    local dir=$1/src/3rdparty/wintab
    [ -f "$dir/wine_wintab.h" ] && [ -f "$dir/pktdef.h" ] && cmp -s "$top/scripts/windows-qt/wintab.h" "$dir/wintab.h" && return
    local unpacked
    unpacked=$(mktemp -d)
    (cd "$unpacked" && apt-get download -qq libwine-dev && dpkg-deb -x libwine-dev_*.deb root)
    mkdir -p "$dir"
    cp "$unpacked/root/usr/include/wine/wine/windows/wintab.h" "$dir/wine_wintab.h"
    cp "$unpacked/root/usr/include/wine/wine/windows/pktdef.h" "$dir/pktdef.h"
    cp "$top/scripts/windows-qt/wintab.h" "$dir/wintab.h"
    rm -rf "$unpacked"
}

build_qt() {
    # One Qt build at a time: a second run waits for the first, then finds Qt built.
    mkdir -p "$cache"
    exec 9>"$qt_build.lock"
    flock 9
    if [ -f "$qt_prefix/.complete" ]; then
        echo "Qt $qt_version for Windows: $qt_prefix"
        return
    fi
    local src
    src=$(debian_source qt6-base "$qt_package_version" "$qt_version")
    provide_wintab "$src"

    local options=(
        -G Ninja
        -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_INSTALL_PREFIX="$qt_prefix"
        -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake"
        # Debian's Qt of the same version supplies the programs that run during the build
        # (moc, rcc, uic...); nothing of Qt is built twice.
        -DQT_HOST_PATH=/usr
        -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir"
        # Qt itself only: no examples, tests or benchmarks of Qt.
        -DQT_BUILD_EXAMPLES=OFF
        -DQT_BUILD_TESTS=OFF
        -DQT_BUILD_BENCHMARKS=OFF
        # The modules the program and its tests use: Core, Gui, Widgets, Test. The rest is off.
        -DFEATURE_testlib=ON
        -DFEATURE_concurrent=OFF
        -DFEATURE_dbus=OFF
        -DFEATURE_network=OFF
        -DFEATURE_printsupport=OFF
        -DFEATURE_sql=OFF
        -DFEATURE_xml=OFF
        -DFEATURE_androiddeployqt=OFF
        # Drawing is plain raster: no OpenGL (Qt's -no-opengl), Vulkan or Direct2D, which the
        # program never asks for.
        -DINPUT_opengl=no
        -DFEATURE_vulkan=OFF
        -DFEATURE_direct2d=OFF
        # Qt 6.4 builds its DirectWrite 3 font database into QtGui only together with Direct2D,
        # yet the windows platform plugin asks for it whenever DirectWrite 3 is on: off with
        # Direct2D. Fonts come from the default GDI font database, as in any Qt 6.4 on Windows.
        -DFEATURE_directwrite3=OFF
        # Pictures: PNG (built into QtGui) and the JPEG reader plugin; no other image formats.
        -DFEATURE_png=ON
        -DFEATURE_jpeg=ON
        -DFEATURE_gif=OFF
        -DFEATURE_ico=OFF
        # The third-party code bundled in the source, built into the DLLs; nothing from outside.
        -DFEATURE_system_zlib=OFF
        -DFEATURE_system_png=OFF
        -DFEATURE_system_jpeg=OFF
        -DFEATURE_system_pcre2=OFF
        -DFEATURE_system_harfbuzz=OFF
        -DFEATURE_system_freetype=OFF
        -DFEATURE_system_doubleconversion=OFF
        -DFEATURE_freetype=ON
        -DFEATURE_harfbuzz=ON
        -DFEATURE_zstd=OFF
        -DFEATURE_icu=OFF
        # No fontconfig: Windows finds its fonts itself.
        -DFEATURE_fontconfig=OFF
    )
    mkdir -p "$qt_build"
    echo "Configuring Qt $qt_version for Windows (log: $qt_build/configure.log)"
    "${low[@]}" cmake -S "$src" -B "$qt_build" "${options[@]}" >"$qt_build/configure.log" 2>&1 ||
        { tail -n 30 "$qt_build/configure.log" >&2; exit 1; }
    echo "Building Qt $qt_version for Windows (log: $qt_build/build.log; the first time takes long)"
    local started=$SECONDS
    "${low[@]}" cmake --build "$qt_build" --parallel "$jobs" >"$qt_build/build.log" 2>&1 ||
        { tail -n 30 "$qt_build/build.log" >&2; exit 1; }
    "${low[@]}" cmake --install "$qt_build" >"$qt_build/install.log" 2>&1 ||
        { tail -n 30 "$qt_build/install.log" >&2; exit 1; }
    echo "$((SECONDS - started)) s" >"$qt_prefix/.complete"
    echo "Qt built in $((SECONDS - started)) s: $qt_prefix"
}

# Hunspell for Windows, likewise from Debian's source of the version the Linux build links, built
# once into the cache folder as a static library (scripts/windows-hunspell).
hunspell_package_version=$(dpkg-query -W -f='${source:Version}' libhunspell-dev)
hunspell_version=${hunspell_package_version%%-*}
hunspell_prefix=$cache/hunspell-$hunspell_version-$toolchain_id
build_hunspell() {
    [ -f "$hunspell_prefix/lib/cmake/hunspell/hunspellConfig.cmake" ] && return
    local src
    src=$(debian_source hunspell "$hunspell_package_version" "$hunspell_version")
    local hunspell_build=$hunspell_prefix.build
    "${low[@]}" cmake -S "$top/scripts/windows-hunspell" -B "$hunspell_build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DHUNSPELL_SOURCE_DIR="$src" -DCMAKE_INSTALL_PREFIX="$hunspell_prefix" >/dev/null
    "${low[@]}" cmake --build "$hunspell_build" --parallel "$jobs" >/dev/null
    "${low[@]}" cmake --install "$hunspell_build" >/dev/null
    echo "Hunspell $hunspell_version for Windows: $hunspell_prefix"
}

build_qt
[ "$step" = qt ] && exit 0
build_hunspell

# The Linux build whose drawing program draws the pictures for the Windows one (its pictures need
# Qt SVG, which Qt for Windows leaves out, and come out the same on either system).
host=$build/host
if [ ! -f "$host/CMakeCache.txt" ]; then
    "${low[@]}" cmake -S "$top" -B "$host" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
fi
"${low[@]}" cmake --build "$host" --parallel "$jobs" --target draw_pictures

windows=$build/windows
if [ ! -f "$windows/build.ninja" ]; then
    "${low[@]}" cmake -S "$top" -B "$windows" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_PREFIX_PATH="$qt_prefix;$hunspell_prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
        -DKALIMORA_HOST_BUILD="$host" >/dev/null
fi
started=$SECONDS
"${low[@]}" cmake --build "$windows" --parallel "$jobs"
echo "kalimora.exe and its tests built in $((SECONDS - started)) s"

# The zip, kalimora.exe with Qt's DLLs and plugins beside it (cmake/WindowsCross.cmake), and the
# installer of the same files (cmake/NSISInstaller.cmake), copied out of the build folder.
publish() {
    local package
    for package in "$windows"/kalimora-*-windows-x86_64.zip "$windows"/kalimora-*-windows-x86_64-setup.exe; do
        [ -f "$package" ] || continue
        cp -f "$package" "$build/"
        echo "$build/$(basename "$package"): $(stat -c %s "$package") bytes"
    done
}
if [ "$step" = build ]; then
    started=$SECONDS
    (cd "$windows" && "${low[@]}" cpack >/dev/null)
    echo "zip and installer made in $((SECONDS - started)) s"
    publish
    exit 0
fi

# The unit and widget tests under Wine, the files of the program as a user gets them, the
# installer, and a person's session with the installed program under Wine (CTest label
# `windows`; the fixture windows_packages makes the zip and the installer first).
cd "$windows"
status=0
"${low[@]}" ctest -L windows --output-on-failure --timeout 300 || status=$?
publish
exit "$status"
