#!/usr/bin/env bash
# Installs the Debian packages that are missing for the given purpose, then configures and builds.
# Usage: scripts/setup.sh run|test|sanitize|bench|package [build-dir]
#   sanitize: the whole test suite again, built by clang with AddressSanitizer and
#             UndefinedBehaviorSanitizer, together with the libFuzzer targets.
#   package:  the program alone (no tests) in build-package, then its Debian package there.
# Idempotent: when every package is present it asks apt nothing, and the build is incremental.
set -euo pipefail

purpose=${1:?usage: scripts/setup.sh run|test|sanitize|bench|package [build-dir]}
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
default_build=$top/build
[ "$purpose" = package ] && default_build=$top/build-package
build=${2:-$default_build}

# qt6-wayland: the program runs natively on a Wayland desktop. Hunspell and its Arabic dictionary:
# the spelling marks and proposals.
# qt6-l10n-tools and qt6-tools-dev: lupdate and lrelease, and the CMake functions that turn the
# translations into the catalogs built into the program; qt6-translations-l10n: Qt's own texts
# (the text area's menu, the error box's button) in the desktop's language.
packages=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
          qt6-l10n-tools qt6-tools-dev
          qt6-wayland fonts-noto-ui-core fonts-dejavu-core xdg-utils libhunspell-dev hunspell-ar)
case "$purpose" in
run) packages+=(qt6-translations-l10n) ;;
# The test command builds twice (see test.sh), so both builds' needs are asked for at once.
test|sanitize)
    packages+=(xvfb xdotool xclip x11-utils imagemagick desktop-file-utils appstream openbox
               clang libclang-rt-14-dev llvm-14)
    # Weston and wl-clipboard: the Wayland run; python3 leaves the dead socket of the display errors.
    packages+=(weston wl-clipboard python3)
    # The screen reader test reads the program through AT-SPI on a private D-Bus session; the
    # address test hands addresses to a real browser, against local servers (one with a
    # certificate made at test time).
    packages+=(dbus at-spi2-core python3-pyatspi chromium openssl)
    # The input methods: IBus's and fcitx5's development files, their daemons and the testing
    # addons, IBus's Python bindings for the headless client, and GTK's for the entry of the
    # end-to-end run; msgfmt for the IBus engine's translated name.
    packages+=(libibus-1.0-dev ibus gir1.2-ibus-1.0 python3-gi libfcitx5core-dev fcitx5-modules-dev fcitx5
               gir1.2-gtk-3.0 ibus-gtk3 fcitx5-frontend-gtk3 fcitx5-frontend-qt6 gettext)
    # The formatting of every source is checked.
    packages+=(clang-format-14)
    # The Debian package is built and checked.
    packages+=(dpkg-dev file lintian man-db)
    # Two builds of every source each time: compiled objects are kept between runs and clones.
    packages+=(ccache)
    # The program is tried in French, Arabic and English: Qt's translations of its own texts, and
    # the system locales those desktops run in (generated below).
    packages+=(qt6-translations-l10n locales)
    ;;
# Google Benchmark, the xcb headers that the start-up watcher and the key latency tool are built
# with (XTest, Damage), and the X tools that load the texts for the key latency run.
bench) packages+=(xvfb x11-utils libbenchmark-dev libxcb1-dev libxcb-xtest0-dev libxcb-damage0-dev
                  xdotool xclip
                  # bench/ibus_keys.sh: the IBus engine beside m17n's ar-translit, and beside the
                  # typing booster with the Arabic dictionary over that method.
                  ibus libibus-1.0-dev python3-gi gir1.2-ibus-1.0 dbus ibus-m17n m17n-db gettext
                  ibus-typing-booster hunspell-ar) ;;
# cpack finds the program's libraries with `file` and dpkg-shlibdeps.
# The input methods' packages need their frameworks' development files, and msgfmt.
package) packages+=(dpkg-dev file qt6-translations-l10n libibus-1.0-dev libfcitx5core-dev gettext) ;;
*) echo "usage: scripts/setup.sh run|test|sanitize|bench|package [build-dir]" >&2; exit 2 ;;
esac

. "$top/scripts/packages.sh"
install_missing "${packages[@]}"
if [ "$purpose" = test ] || [ "$purpose" = sanitize ]; then
    generate_locales fr_FR.UTF-8 ar_EG.UTF-8 en_US.UTF-8
fi

options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
case "$purpose" in
bench) options=(-DCMAKE_BUILD_TYPE=Release) ;;
sanitize) options+=(-DCMAKE_CXX_COMPILER=clang++ -DKALIMORA_SANITIZE=ON -DKALIMORA_FUZZ=ON) ;;
# The package installs under /usr, where the words library also looks for its tables when a
# program that is not ours loads it.
package) options+=(-DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_INSTALL_PREFIX=/usr) ;;
esac
if [ "$purpose" = test ] || [ "$purpose" = sanitize ]; then
    options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Paths relative to the checkout, so that another clone of the same sources hits the cache.
    export CCACHE_BASEDIR=$top CCACHE_NOHASHDIR=true
fi
# The package is compiled with the flags a Debian build uses, hardening included.
if [ "$purpose" = package ]; then
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
    LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
    export CXXFLAGS LDFLAGS
fi
# Configured anew when the cache predates Google Benchmark, so that the bench targets appear.
if [ ! -f "$build/CMakeCache.txt" ] ||
   { [ "$purpose" = bench ] && ! grep -q '^benchmark_DIR:PATH=/' "$build/CMakeCache.txt"; }; then
    cmake -S "$top" -B "$build" "${options[@]}" >/dev/null
fi
# Starting the program needs only the program; the tests need everything.
targets=()
case "$purpose" in
run) targets=(--target kalimora) ;;
bench) targets=(--target kalimora bench_textarea bench_words kalimora_baseline mapwatch keylatency
                kalimora_bare_edit) ;;
esac
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
if [ "$purpose" = package ]; then
    (cd "$build" && cpack -G DEB)
fi
