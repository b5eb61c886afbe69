#!/usr/bin/env bash
# The session and report commands of the real program, without a display (DISPLAY unset and
# QT_QPA_PLATFORM naming X: the report must take the offscreen platform itself): a session of
# three messy files, the fit of that session, and its report as PDF (pages rendered by pdftoppm,
# fonts embedded, the plots vector: no picture in the file) and as HTML (six SVG plots inside,
# nothing outside); a damaged session gives status 1 and one line.
# Usage: check-report.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY

fail() { echo "FAIL: $*" >&2; exit 1; }

source "$(dirname "$0")/silicon-lot.sh"
WriteSiliconLot "$work"

"$program" session --permittivity 11.9 "$work"/si-*K.txt -o "$work/lot.json" ||
    fail "session did not write lot.json"
"$program" fit --session "$work/lot.json" >"$work/fit.csv" || fail "fit --session: status $?"
(($(wc -l <"$work/fit.csv") == 4)) || fail "fit --session wrote $(wc -l <"$work/fit.csv") lines"

"$program" report --session "$work/lot.json" -o "$work/report.pdf" 2>"$work/err.txt" ||
    fail "report: $(cat "$work/err.txt")"
pages=$(pdfinfo "$work/report.pdf" | sed -n 's/^Pages: *//p')
((pages >= 3)) || fail "the report has $pages pages"
pdftoppm -r 50 -png "$work/report.pdf" "$work/page"
(($(ls "$work"/page-*.png | wc -l) == pages)) || fail "pdftoppm rendered not every page"
pdffonts "$work/report.pdf" | grep -q IPAPGothic || fail "the Japanese font is not embedded"
(($(pdfimages -list "$work/report.pdf" | wc -l) == 2)) || fail "the report holds pictures"

"$program" report --session "$work/lot.json" -o "$work/report.html" || fail "report as HTML"
(($(grep -c '<svg' "$work/report.html") == 6)) || fail "the HTML holds not six plots"
! grep -Eq '(src|href)="(http|file|/)' "$work/report.html" || fail "the HTML refers to a file"

echo '{"format": "junction-cv-session", "version": 1, "curves": [' >"$work/bad.json"
status=0
"$program" report --session "$work/bad.json" -o "$work/bad.pdf" 2>"$work/err.txt" || status=$?
((status == 1)) || fail "a damaged session gave status $status"
(($(grep -cv XDG_RUNTIME_DIR "$work/err.txt") == 1)) || fail "not one line: $(cat "$work/err.txt")"
grep -q "^junction-cv report: 解析ファイル「.*」を開けません: JSON として読めません" "$work/err.txt" ||
    fail "the message: $(cat "$work/err.txt")"
[[ ! -e $work/bad.pdf ]] || fail "a report was written of a damaged session"
echo "ok: session, fit --session and report (PDF of $pages pages, HTML) without a display"
