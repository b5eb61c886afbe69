#!/usr/bin/env bash
# The window's library is found from the program's own file and nowhere else. A copy of the
# program without its library still answers and runs its commands; asked for a window it names
# the library and why it cannot be loaded in one line and ends with 1, whether the library is
# missing, is no library or lacks the window's entry, and a library in the current folder or on
# LD_LIBRARY_PATH does not stand in. A link to the program starts the window.
# Usage: check-window-library.sh PROGRAM LIBRARY_FROM_PROGRAM LIBRARY_WITHOUT_ENTRY WORK_DIR
set -uo pipefail
source "$(dirname "$0")/../support/waiting.sh"
program=$1
library_from_program=$2
library_without_entry=$3
work=$4
failures=0

rm -rf "$work"
mkdir -p "$work/alone/bin" "$work/link"
alone=$work/alone/bin/junction-cv
cp "$program" "$alone"
library=$(realpath -m "$work/alone/bin/$library_from_program")
real_library=$(realpath -m "$(dirname "$(realpath "$program")")/$library_from_program")
out=$work/out
err=$work/err

failed() {
    echo "FAIL $1: status $2, stdout: $(cat "$out"), stderr: $(cat "$err")"
    failures=$((failures + 1))
}

# Runs the program and checks its status and that stdout and stderr are exactly as given.
expect() {
    local name=$1 status=$2 expected_out=$3 expected_err=$4
    shift 4
    "$@" >"$out" 2>"$err"
    local actual=$?
    if [[ $actual -ne $status || "$(cat "$out")" != "$expected_out" ||
        "$(cat "$err")" != "$expected_err" ]]; then
        failed "$name" "$actual"
    fi
}

# Runs the program until its window has been painted (run_until_painted).
expect_window() {
    local name=$1
    shift
    run_until_painted "$out" "$err" "$@"
    [[ $window_status == painted ]] || failed "$name" "$window_status"
}

cannot_open="junction-cv: cannot open the window: $library"

printf 'V\tC (pF)\n-2.5\t49.2366\n-2\t53.4522\n-1.5\t58.9768\n-1\t66.6667\n-0.5\t78.4465\n0\t100.0000\n' >"$work/c-v.txt"
expect "--version without the library" 0 "$("$program" --version)" "" "$alone" --version
"$program" fit --permittivity 11.9 --area-mm2 1 "$work/c-v.txt" >"$work/fit-expected.csv" 2>&1
expect "fit without the library" 0 "$(cat "$work/fit-expected.csv")" "" \
    "$alone" fit --permittivity 11.9 --area-mm2 1 "$work/c-v.txt"

expect "a missing library" 1 "" \
    "$cannot_open: cannot open shared object file: No such file or directory" "$alone"
expect "a missing library, with arguments" 1 "" \
    "$cannot_open: cannot open shared object file: No such file or directory" \
    "$alone" -platform offscreen file.txt

# Neither the current folder nor LD_LIBRARY_PATH is searched: both hold the real library here.
mkdir -p "$work/current/lib/junction-cv"
cp "$real_library" "$work/current/"
cp "$real_library" "$work/current/lib/junction-cv/"
cd "$work/current" || exit 1
expect "the current folder and LD_LIBRARY_PATH" 1 "" \
    "$cannot_open: cannot open shared object file: No such file or directory" \
    env LD_LIBRARY_PATH="$(dirname "$real_library"):$work/current" "$alone"
cd - >/dev/null || exit 1

mkdir -p "$(dirname "$library")"
echo "not a library" >"$library"
expect "a file that is no library" 1 "" "$cannot_open: file too short" "$alone"
head -c 4096 /dev/urandom >"$library"
"$alone" >"$out" 2>"$err"
status=$?
if [[ $status -ne 1 || -s $out || $(wc -l <"$err") -ne 1 ]] || ! grep -q "^$cannot_open: " "$err"; then
    failed "a file of random bytes" $status
fi

cp "$library_without_entry" "$library"
expect "a library without the entry" 1 "" "$cannot_open: undefined symbol: RunWindowProgram" \
    "$alone"

ln -s "$(realpath "$program")" "$work/link/junction-cv"
expect_window "the window through a link to the program" "$work/link/junction-cv"
expect_window "the window" "$program"

if [[ $failures -ne 0 ]]; then
    echo "$failures window-library checks failed"
    exit 1
fi
echo "window library checked"
