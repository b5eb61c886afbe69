#!/usr/bin/env bash
# Builds junction-cv (installing what is missing) and opens its window.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target junction-cv
exec build/bin/junction-cv
