#!/usr/bin/env bash
# Installs the Debian packages that are missing for the given purpose, then configures and builds.
# Usage: scripts/setup.sh run|test [build-dir]
# Idempotent: when every package is present it asks apt nothing, and the build is incremental.
set -euo pipefail

purpose=${1:?usage: scripts/setup.sh run|test [build-dir]}
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${2:-$top/build}

packages=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
          fonts-noto-ui-core fonts-dejavu-core xdg-utils)
if [ "$purpose" = test ]; then
    packages+=(xvfb xdotool xclip x11-utils imagemagick desktop-file-utils appstream openbox)
fi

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

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# Starting the program needs only the program; the tests need everything.
targets=()
[ "$purpose" = run ] && targets=(--target kalimora)
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
