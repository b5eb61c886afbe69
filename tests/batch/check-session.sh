#!/usr/bin/env bash
# The session commands of the real program: a session of three messy files (metadata, CR LF, a
# column more, an OVERFLOW row) made by `session`, fitted by `fit --session` as the window's
# table; a damaged session gives status 1, one line naming the file and the CSV's header alone.
# Usage: check-session.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

source "$(dirname "$0")/silicon-lot.sh"
WriteSiliconLot "$work"

"$program" session --permittivity 11.9 "$work"/si-*K.txt -o "$work/lot.json" ||
    fail "session did not write lot.json"
grep -q '"format": "junction-cv-session"' "$work/lot.json" || fail "lot.json is no session"
"$program" fit --session "$work/lot.json" >"$work/fit.csv" || fail "fit --session: status $?"
(($(wc -l <"$work/fit.csv") == 4)) || fail "fit --session wrote $(wc -l <"$work/fit.csv") lines"
# N_D = 1e16 cm⁻³ × T/300 K, as the files were made.
awk -F, 'NR > 1 { n = $8 / (1e16 * $3 / 300); if (n < 0.9999 || n > 1.0001) exit 1 }' \
    "$work/fit.csv" || fail "fit --session: $(cat "$work/fit.csv")"

echo '{"format": "junction-cv-session", "version": 1, "curves": [' >"$work/bad.json"
status=0
"$program" fit --session "$work/bad.json" >"$work/bad.csv" 2>"$work/err.txt" || status=$?
((status == 1)) || fail "a damaged session gave status $status"
(($(wc -l <"$work/err.txt") == 1)) || fail "not one line: $(cat "$work/err.txt")"
grep -q "^junction-cv fit: 解析ファイル「$work/bad.json」を開けません: JSON として読めません" \
    "$work/err.txt" || fail "the message: $(cat "$work/err.txt")"
[[ $(cat "$work/bad.csv") == file,curve,* ]] || fail "not the header alone: $(cat "$work/bad.csv")"
(($(wc -l <"$work/bad.csv") == 1)) || fail "rows of a damaged session: $(cat "$work/bad.csv")"
echo "ok: session and fit --session through the program"
