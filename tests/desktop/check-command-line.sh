#!/usr/bin/env bash
# The program's command line: --version and --help answer on standard output with status 0 and
# need no display; any other argument is refused with status 2 and opens no window.
# Usage: check-command-line.sh PROGRAM VERSION
set -uo pipefail
program=$1
version=$2
failures=0
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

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
        echo "FAIL $name: status $actual, stdout: $(cat "$out"), stderr: $(cat "$err")"
        failures=$((failures + 1))
    fi
}

expect "--version" 0 stdout "^junction-cv $version\$" --version
[[ $(wc -l <"$out") -eq 1 ]] || { echo "FAIL --version prints more than one line"; failures=$((failures + 1)); }
expect "-v" 0 stdout "^junction-cv $version\$" -v
expect "--help" 0 stdout '^Usage: junction-cv \[options\]$' --help
expect "--help lists --version" 0 stdout '^  -v, --version ' --help
expect "-h" 0 stdout '^Usage: junction-cv' -h
expect "unknown option" 2 stderr "^junction-cv: Unknown option 'verbose'\.$" --verbose
expect "hint" 2 stderr "^Try 'junction-cv --help'\.$" --verbose
expect "Qt's own option" 2 stderr "^junction-cv: Unknown option 'platform'\.$" -platform offscreen
expect "argument" 2 stderr "^junction-cv: Unexpected argument 'file\.txt'\.$" file.txt

if [[ $failures -ne 0 ]]; then
    echo "$failures command-line checks failed"
    exit 1
fi
echo "command line checked"
