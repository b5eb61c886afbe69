#!/usr/bin/env bash
# Builds the benchmarks as ./test.sh builds everything (installing what is missing, in build/) and
# runs them one after the other, each printing Google Benchmark's table and then its own figures.
# Usage: scripts/bench.sh [NAME...]
#   scripts/bench.sh                       -> every benchmark
#   scripts/bench.sh bench_command_start   -> the start of the commands beside a bare program
# A benchmark is a bench_* program that links Google Benchmark; the other bench_* programs
# (bench_bare_program, bench_fonts_window …) are the yardsticks that the benchmarks start.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh build

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -Werror=dev >/dev/null
names=("$@")
if ((${#names[@]} == 0)); then
    mapfile -t names < <(ninja -C build -t targets all |
        sed -n 's/^\(bench_[a-z_0-9]*\): phony$/\1/p' | grep -v '_autogen')
fi
cmake --build build -j "$(nproc)" --target "${names[@]}"

for name in "${names[@]}"; do
    program=$(find build/bench -name "$name" -type f -executable -print -quit)
    [[ -n "$program" ]] || { echo "no benchmark $name" >&2; exit 2; }
    readelf -d "$program" | grep -q 'NEEDED.*libbenchmark' || continue
    echo "== $name"
    "$program"
done
