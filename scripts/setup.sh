#!/usr/bin/env bash
# Installs the Debian packages that are missing for the given purpose, then configures and builds.
# Usage: scripts/setup.sh run|test|sanitize|bench [build-dir]
#   sanitize: the whole test suite again, built by clang with AddressSanitizer and
#             UndefinedBehaviorSanitizer, together with the libFuzzer targets.
# Idempotent: when every package is present it asks apt nothing, and the build is incremental.
set -euo pipefail

purpose=${1:?usage: scripts/setup.sh run|test|sanitize|bench [build-dir]}
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${2:-$top/build}

packages=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
          fonts-noto-ui-core fonts-dejavu-core xdg-utils libhunspell-dev hunspell-ar)
case "$purpose" in
run) ;;
# The test command builds twice (see test.sh), so both builds' needs are asked for at once.
test|sanitize) packages+=(xvfb xdotool xclip x11-utils imagemagick desktop-file-utils appstream openbox
                          clang libclang-rt-14-dev llvm-14) ;;
# Google Benchmark, and the xcb headers that the start-up watcher is built with.
bench) packages+=(xvfb x11-utils libbenchmark-dev libxcb1-dev) ;;
*) echo "usage: scripts/setup.sh run|test|sanitize|bench [build-dir]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
case "$purpose" in
bench) options=(-DCMAKE_BUILD_TYPE=Release) ;;
sanitize) options+=(-DCMAKE_CXX_COMPILER=clang++ -DKALIMORA_SANITIZE=ON -DKALIMORA_FUZZ=ON) ;;
esac
# Configured anew when the cache predates Google Benchmark, so that the bench targets appear.
if [ ! -f "$build/CMakeCache.txt" ] ||
   { [ "$purpose" = bench ] && ! grep -q '^benchmark_DIR:PATH=/' "$build/CMakeCache.txt"; }; then
    cmake -S "$top" -B "$build" "${options[@]}" >/dev/null
fi
# Starting the program needs only the program; the tests need everything.
targets=()
case "$purpose" in
run) targets=(--target kalimora) ;;
bench) targets=(--target kalimora bench_textarea bench_words kalimora_baseline mapwatch) ;;
esac
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
