#!/usr/bin/env bash
# The batch commands of the real program at their streams: a list of 10⁵ absolute names, more
# than a command line takes, read with --files-from from a file and from standard input; and
# standard output on a full device, which gives status 3 and a line on standard error.
# Usage: check-streams.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Every name a missing file: each gives a row with its message, so the status is 1.
seq -f "$work/a-folder-of-measurements/wafer-%06g.csv" 1 100000 >"$work/list.txt"
(($(wc -c <"$work/list.txt") > $(getconf ARG_MAX))) || fail "the list fits a command line"

for source in file standard-input; do
    status=0
    if [[ $source == file ]]; then
        "$program" fit --permittivity 11.9 --files-from "$work/list.txt" >"$work/out.csv" ||
            status=$?
    else
        "$program" fit --permittivity 11.9 --files-from - <"$work/list.txt" >"$work/out.csv" ||
            status=$?
    fi
    [[ $status -eq 1 ]] || fail "--files-from ($source) ended with status $status"
    [[ $(wc -l <"$work/out.csv") -eq 100001 ]] ||
        fail "--files-from ($source) wrote $(wc -l <"$work/out.csv") lines"
    [[ $(sed -n 100001p "$work/out.csv") == "$work/a-folder-of-measurements/wafer-100000.csv,"* ]] ||
        fail "--files-from ($source) ended with: $(tail -1 "$work/out.csv")"
    echo "ok: fit --files-from ($source) reads 10^5 names"
done

for command in fit profile; do
    status=0
    "$program" "$command" --permittivity 11.9 "$work/missing.csv" >/dev/full 2>"$work/err" ||
        status=$?
    [[ $status -eq 3 ]] || fail "$command > /dev/full ended with status $status"
    grep -qx "junction-cv $command: the CSV could not be written to standard output; it is incomplete" \
        "$work/err" || fail "$command > /dev/full said: $(cat "$work/err")"
    echo "ok: $command > /dev/full ends with status 3"
done
