#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test.
# In CI (CI=true) warnings are errors and the formatting is checked too.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test

werror=OFF
if [[ "${CI:-}" == true ]]; then
    werror=ON
    scripts/check-format.sh
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJCV_WERROR=$werror \
    -Werror=dev
cmake --build build -j "$(nproc)"
ctest --test-dir build -j "$(nproc)" --output-on-failure
