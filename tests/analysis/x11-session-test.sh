#!/usr/bin/env bash
# Session files through the real program in a real X window (Xvfb and openbox), by keyboard: a
# file imported with Ctrl+I and fitted; Ctrl+S answered in the real file dialog by typing a name
# without suffix; a second file imported, then Ctrl+Q in the main window: the real question box
# asks about the analysis not saved, Enter (保存) writes it to the same file and the program
# ends. The measured files removed, a new program's Ctrl+O answered the same way: both curves
# are back and fitted (the residual plot draws) without their files, and no error box opened.
# Screenshots before saving, of the question, and after opening in the output folder.
# Usage: x11-session-test.sh <junction-cv> <output folder>
set -euo pipefail
program=$1
output=$2

source "$(dirname "$0")/../support/x11-session.sh" 1600x1200 xwininfo
export QT_LOGGING_RULES="junctioncv.chart.view.debug=true"

# A solar-cell export: metadata, CRLF, capacitance in F per device.
export_file() { # file density
    awk -v density="$2" 'BEGIN {
        printf "Cell Area (cm²)\t0.57\r\nFrequency [Hz]:\t1.0E5\r\n\r\nVoltage\tCapacitance\r\n"
        q = 1.602176634e-19; e0 = 8.8541878188e-12; area = 57e-6
        for (i = 0; i < 40; i++) {
            v = -3 + i * 0.08
            printf "%.4f\t%.6E\r\n", v, area * sqrt(q * e0 * 11.9 * density / (2 * (0.8 - v)))
        }
    }' >"$1"
}
export_file "$work/export.txt" 1e22
export_file "$work/second.txt" 3e22

# Ctrl+I, the file's name typed in the real file dialog, the import dialog confirmed.
import_with_keys() { # file
    activate "$analysis"
    xdotool key ctrl+i
    wait_new_window "$main" "$analysis" >/dev/null
    xdotool type --delay 10 "$1"
    xdotool key Return
    dialog=$(wait_window '^測定データの読み込み$')
    activate "$dialog"
    xdotool key Return
    wait_gone '^測定データの読み込み$'
    activate "$analysis"
}

open_analysis "$program" 11.9 1
import_with_keys "$work/export.txt"
for _ in $(seq 12); do xdotool key Tab; done # to 自動, as the import test finds it
xdotool key space
wait_view ResidualChart x '$1 < $2' >/dev/null
shoot "$output/session-before-save.png" -window "$analysis"

xdotool key ctrl+s
wait_new_window "$main" "$analysis" >/dev/null # the save dialog, its name box focused
xdotool type --delay 10 "$work/kept"
xdotool key Return
session_written() { grep -q '"format": "junction-cv-session"' "$work/kept.json" 2>/dev/null; }
wait_until 30 "Ctrl+S wrote no session file kept.json" session_written
wait_window '^測定データの解析 — kept.json$' >/dev/null

import_with_keys "$work/second.txt"
wait_view InvC2Chart legend '$1 == "2/2"' >/dev/null
activate "$main"
xdotool key ctrl+q
question=$(wait_window '^Junction-cv$')
activate "$question"
shoot "$output/session-question.png" -window "$question"
xdotool key Return # 保存, the default
program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
wait_until 30 "the program did not end after 保存" program_ended
curves_saved() { [[ $(grep -c '"source": ' "$work/kept.json") -eq 2 ]]; }
wait_until 5 "保存 did not write both curves to kept.json: $(grep -c '"source": ' "$work/kept.json")" \
    curves_saved
rm "$work/export.txt" "$work/second.txt"

open_analysis "$program" 11.9 1
xdotool key ctrl+o
wait_new_window "$main" "$analysis" >/dev/null # the open dialog
xdotool type --delay 10 "$work/kept.json"
xdotool key Return
wait_view ResidualChart x '$1 < $2' >/dev/null
wait_view InvC2Chart legend '$1 == "2/2"' >/dev/null
activate "$analysis"
[[ -z $(visible_window '^Junction-cv$') ]] || fail "an error box opened"
shoot "$output/session-after-open.png" -window "$analysis"
echo "ok: Ctrl+I, Ctrl+S, the question at Ctrl+Q and Ctrl+O through the real windows;" \
    "screenshots in $output"
kill "$program_pid" 2>/dev/null || true
