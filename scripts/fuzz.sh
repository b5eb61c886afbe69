#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan and UBSan on) and runs each for a bounded time,
# starting from the seed corpus in fuzz/corpus/<target>/. Fails when any target finds a crash,
# a mismatch against its reference check, a hang or a memory blow-up; the reproducer is kept in
# build-fuzz/artifacts/<target>/ and its replay command is printed.
#
# Usage: scripts/fuzz.sh [seconds-per-target] [target...]
#   scripts/fuzz.sh                          # CI: 60 s for each target
#   scripts/fuzz.sh 14400 parameter_reader   # a long run: four hours on one target
#   nohup scripts/fuzz.sh 3600 > fuzz.log &  # an hour each, in the background
#   scripts/fuzz.sh --coverage               # line coverage that the corpora reach, per file
#                                            # (every file of platform/, paramfile/, analysis/
#                                            # and its folders, and batch/)
# Targets: text_to_number number_to_text format_number parameter_reader measured_reader
# workbook_reader admittance_reader session_reader batch_commands command_line.
# What a run finds stays in build-fuzz/corpus/<target>/, so a later run starts from it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ "${1:-}" == --coverage ]]; then
    scripts/deps.sh coverage
else
    scripts/deps.sh test
fi

build=${FUZZ_BUILD:-build-fuzz}
jobs=${FUZZ_BUILD_JOBS:-2}
all_targets=(text_to_number number_to_text format_number parameter_reader measured_reader
    workbook_reader admittance_reader session_reader batch_commands command_line)

# Replays the seeds and everything the runs found once, in a build with llvm-cov's
# instrumentation, and reports the coverage of the files under test.
report_coverage() {
    local coverage="$build-coverage" profiles=() objects=()
    cmake -S fuzz -B "$coverage" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DJCV_FUZZ_COVERAGE=ON >/dev/null
    cmake --build "$coverage" -j "$jobs" --target "${all_targets[@]/#/fuzz_}"
    for target in "${all_targets[@]}"; do
        mkdir -p "$build/corpus/$target"
        LLVM_PROFILE_FILE="$coverage/$target.profraw" "$coverage/fuzz_$target" -runs=0 \
            "$build/corpus/$target" "fuzz/corpus/$target" >"$coverage/$target.log" 2>&1
        profiles+=("$coverage/$target.profraw")
        [[ ${#objects[@]} -eq 0 ]] || objects+=(-object)
        objects+=("$coverage/fuzz_$target")
    done
    llvm-profdata merge -sparse "${profiles[@]}" -o "$coverage/fuzz.profdata"
    local sources
    mapfile -t sources < <(git ls-files 'platform/*.cpp' 'paramfile/*.cpp' 'analysis/*.cpp' \
        'batch/*.cpp')
    llvm-cov report -instr-profile="$coverage/fuzz.profdata" "${objects[@]}" "${sources[@]}"
}

if [[ "${1:-}" == --coverage ]]; then
    report_coverage
    exit 0
fi

seconds=${1:-60}
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=("${all_targets[@]}")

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
    # A zip archive keeps its directory at its end: a workbook cut at 4 KB is no archive at all.
    max_len=4096
    [[ $target != workbook_reader ]] || max_len=131072
    "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=$max_len -print_final_stats=1 -artifact_prefix="$artifacts/" \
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
