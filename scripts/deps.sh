#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the window need, when any is missing.
# Usage: scripts/deps.sh [build|test]   (test adds the X server, window manager and tools)
set -euo pipefail

packages=(
    cmake g++ ninja-build pkg-config git
    qt6-base-dev qt6-base-dev-tools libqt6svg6-dev libgl-dev qt6-translations-l10n
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-ipafont-gothic fonts-ipafont-mincho
)
if [[ "${1:-build}" == test ]]; then
    packages+=(xvfb xauth openbox xdotool wmctrl x11-utils x11-apps imagemagick clang-format)
    packages+=(desktop-file-utils appstream dpkg-dev)
    packages+=(clang libclang-rt-14-dev)
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "Run as root or install sudo." >&2; exit 1; }
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
