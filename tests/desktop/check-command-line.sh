#!/usr/bin/env bash
# The program's command line: --version and --help answer on standard output with status 0 and
# need no display; Qt's own options go to Qt; a file name (from a desktop launcher) goes to the
# analysis window, with no line on standard error; any other argument (an unknown option) is
# named in one line on standard error and the window opens.
# Usage: check-command-line.sh PROGRAM VERSION
set -uo pipefail
source "$(dirname "$0")/../support/waiting.sh"
program=$1
version=$2
failures=0
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

failed() {
    echo "FAIL $1: status $2, stdout: $(cat "$out"), stderr: $(cat "$err")"
    failures=$((failures + 1))
}

# Runs the program without any display, so that a window could not even be tried, and checks
# its status, that one stream matches the pattern and that the other stream is empty.
expect() {
    local name=$1 status=$2 stream=$3 pattern=$4
    shift 4
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" "$@" >"$out" 2>"$err"
    local actual=$?
    local matched=$out silent=$err
    [[ $stream == stderr ]] && matched=$err silent=$out
    if [[ $actual -ne $status ]] || ! grep -Eq "$pattern" "$matched" || [[ -s $silent ]]; then
        failed "$name" "$actual"
    fi
}

# Runs the program with the given platform until its window has been painted, and checks that it
# was still running then and that its own lines on standard error (those that name it; Qt may
# add others, and the panels their debug lines) are exactly the expected ones.
expect_window() {
    local name=$1 platform=$2 expected=$3
    shift 3
    run_until_painted "$out" "$err" env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$platform" \
        "$program" "$@"
    if [[ $window_status != painted ]] || [[ -s $out ]] ||
        [[ "$(grep '^junction-cv' "$err")" != "$expected" ]]; then
        failed "$name" "$window_status"
    fi
}

expect "--version" 0 stdout "^junction-cv $version\$" --version
[[ $(wc -l <"$out") -eq 1 ]] || { echo "FAIL --version prints more than one line"; failures=$((failures + 1)); }
expect "-v" 0 stdout "^junction-cv $version\$" -v
expect "--help" 0 stdout '^Usage: junction-cv \[options\] \[FILE\.\.\.\]$' --help
expect "--help lists --version" 0 stdout '^  -v, --version ' --help
expect "--help lists the commands in one column" 0 stdout '^  fit         fit measured' --help
expect "--help lists admittance in the same column" 0 stdout '^  admittance  find the defect' --help
expect "-h" 0 stdout '^Usage: junction-cv' -h
expect "--help after Qt's own option" 0 stdout '^Usage: junction-cv' -platform offscreen --help
expect "--version after a file name" 0 stdout "^junction-cv $version\$" file.txt --version

expect_window "a file name" offscreen "" file.txt
expect_window "Qt's own option" xcb "" -platform offscreen
expect_window "Qt's own option with a file name" xcb "" -platform offscreen file.txt
expect_window "unknown options" offscreen "junction-cv: ignored: --verbose -x" \
    --verbose -x file.txt
expect_window "after --, a file" offscreen "junction-cv: ignored: -y" -y -- -x.txt
expect_window "a control character stays on one line" offscreen "junction-cv: ignored: -a?b" \
    "$(printf -- '-a\nb')"
expect_window "an empty argument is seen" offscreen 'junction-cv: ignored: ""' ""

if [[ $failures -ne 0 ]]; then
    echo "$failures command-line checks failed"
    exit 1
fi
echo "command line checked"
