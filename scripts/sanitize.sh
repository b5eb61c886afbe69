#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan
# and runs every ctest test under them (window tests offscreen, the X11 test under Xvfb). Any
# memory error, undefined behaviour or leak of our own code fails the run.
#
# Usage: scripts/sanitize.sh [ctest arguments...]     e.g. scripts/sanitize.sh -R reliability
# Leaks inside system libraries that keep a buffer until exit (D-Bus under X) are
# suppressed by scripts/lsan-suppressions.txt; a leak with one of our frames is still reported.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

build=${SANITIZE_BUILD:-build-asan}
jobs=${SANITIZE_JOBS:-$(nproc)}

# Warnings are checked by the ordinary build; the sanitizers' extra code paths may add false ones.
# -O1 with line tables builds a third faster than -O2 -g and still names file and line.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DJCV_SANITIZE=ON \
    -DJCV_BUILD_BENCHMARKS=OFF -DJCV_WERROR=OFF >/dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 900 "$@"
