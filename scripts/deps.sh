#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the window need, when any is missing.
# Each is named as the package itself, not as a name another package provides (such as
# libqt6svg6-dev for qt6-svg-dev), which dpkg never reports as installed.
# Usage: scripts/deps.sh [--check] [build|test|coverage]
#   test adds what the tests, CI and scripts/sanitize.sh and scripts/fuzz.sh call; coverage adds
#   llvm for scripts/fuzz.sh --coverage. --check installs nothing: it names the missing packages
#   and fails when there are any.
# A minimal Debian root (debootstrap --variant=minbase) has only the essential and required
# packages: coreutils, grep, sed, mawk, findutils, diffutils, tar, gzip, dpkg, apt, bash. Every
# other command that a script or test calls comes from a package named here, or from one that a
# package here depends on (readelf, strip and objdump from binutils through g++).
set -euo pipefail

packages=(
    cmake g++ ninja-build pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev qt6-translations-l10n
    libgtest-dev libgmock-dev libbenchmark-dev
    libzip-dev libexpat1-dev libfreexl-dev nlohmann-json3-dev
    fonts-ipafont-gothic fonts-ipafont-mincho
)
check=false
if [[ "${1:-}" == --check ]]; then
    check=true
    shift
fi
set=${1:-build}
if [[ $set == test || $set == coverage ]]; then
    # The real X window tests: Xvfb, openbox, xdotool, wmctrl, xwininfo and xprop, import and
    # compare of ImageMagick for the screenshots and the pictures of the fields.
    packages+=(xvfb xauth openbox xdotool wmctrl x11-utils x11-apps imagemagick)
    # scripts/check-format.sh.
    packages+=(clang-format)
    # The installation test: the desktop entry and metainfo validators; CPack's DEB generator
    # runs file on each installed file and dpkg-shlibdeps on the programs it finds.
    packages+=(desktop-file-utils appstream dpkg-dev file)
    # The report test: pdfinfo, pdftoppm, pdffonts and pdfimages.
    packages+=(poppler-utils)
    # scripts/fuzz.sh: libFuzzer with clang.
    packages+=(clang libclang-rt-14-dev)
fi
if [[ $set == coverage ]]; then
    packages+=(llvm) # llvm-profdata, llvm-cov
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
if $check; then
    echo "Missing packages: ${missing[*]}" >&2
    exit 1
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "Run as root or install sudo." >&2; exit 1; }
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
