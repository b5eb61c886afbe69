#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan and UBSan on) and runs each for a bounded time,
# starting from the seed corpus in fuzz/corpus/<target>/. Fails when any target finds a crash,
# a mismatch against its reference check, a hang or a memory blow-up; the reproducer is kept in
# build-fuzz/artifacts/<target>/ and its replay command is printed.
#
# Usage: scripts/fuzz.sh [seconds-per-target] [target...]
#   scripts/fuzz.sh                          # CI: 60 s for each of the four targets
#   scripts/fuzz.sh 14400 parameter_reader   # a long run: four hours on one target
#   nohup scripts/fuzz.sh 3600 > fuzz.log &  # an hour each, in the background
# Targets: text_to_number number_to_text format_number parameter_reader.
# What a run finds stays in build-fuzz/corpus/<target>/, so a later run starts from it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test

seconds=${1:-60}
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(text_to_number number_to_text format_number parameter_reader)
build=${FUZZ_BUILD:-build-fuzz}
jobs=${FUZZ_BUILD_JOBS:-2}

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"

failed=()
for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    artifacts="$build/artifacts/$target"
    log="$build/$target.log"
    mkdir -p "$corpus" "$artifacts"
    echo "== fuzz_$target for ${seconds}s"
    status=0
    "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=4096 -print_final_stats=1 -artifact_prefix="$artifacts/" \
        "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
    # The last status line holds coverage and corpus; the final stats the executions and time.
    grep -E '^#[0-9]+' "$log" | tail -1 || true
    grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" || true
    if [[ $status -ne 0 ]]; then
        grep -E -A4 'MISMATCH|ERROR:|SUMMARY' "$log" | head -40 || true
        echo "fuzz_$target FAILED (status $status); reproducers:"
        for artifact in "$artifacts"/*; do
            [[ -e "$artifact" ]] && echo "  $build/fuzz_$target $artifact"
        done
        failed+=("$target")
    fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
    echo "Fuzzing found faults in: ${failed[*]} (logs in $build/<target>.log)"
    exit 1
fi
echo "Fuzzing clean: ${targets[*]}"
