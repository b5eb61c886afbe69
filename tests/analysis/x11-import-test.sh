#!/usr/bin/env bash
# The measured-data import through the real program in a real X window (Xvfb and openbox), by
# keyboard and mouse: ε_r typed into the main window, Ctrl+M, the file dialog answered by typing,
# the import dialog confirmed with Return, 自動 clicked. Checks the window titles on the way and
# writes screenshots of the import dialog and of the fitted window into the output folder.
# Usage: x11-import-test.sh <junction-cv> <output folder>
set -euo pipefail
program=$1
output=$2

source "$(dirname "$0")/../support/x11-session.sh" 1600x1200 xwininfo
export QT_LOGGING_RULES="junctioncv.chart.view.debug=true"

# An impedance analyser's export: metadata, an empty line, four columns with a trailing tab,
# CR LF; the junction N_D 1e16 cm⁻³, V_d 0.8 V, ε_r 11.9 on 0.57 cm², with a series-resistance
# bend near forward bias.
awk 'BEGIN {
    printf "Sample name:\tSi-n 12\r\nCell Area (cm²)\t0.57\r\nFrequency [Hz]:\t1.0E5\r\n"
    printf "Temperature [K]:\t293\r\nOperator = T. Sato\r\n\r\n"
    printf "Voltage\tCapacitance\tRp [Ohm]\tD\r\n"
    q = 1.602176634e-19; e0 = 8.8541878188e-12; area = 57e-6
    for (i = 0; i < 60; i++) {
        v = -3 + i * 0.06
        c = area * sqrt(q * e0 * 11.9 * 1e22 / (2 * (0.8 - v)))
        if (v > 0.3) { loss = 6.283185307 * 1e5 * 8 * c * (v - 0.3) * 40; c = c / (1 + loss * loss) }
        printf "%.4f\t%.6E\t%.3f\t%.4f\t\r\n", v, c, 2673.381 - i, 0.0123 + i * 0.0001
    }
}' >"$work/export.txt"

open_analysis "$program" 11.9 1
xdotool key space # ImportFileButton has the focus
wait_new_window "$main" "$analysis" >/dev/null # the file dialog, its name box focused
xdotool type --delay 10 "$work/export.txt"
xdotool key Return
dialog=$(wait_window '^測定データの読み込み$')
activate "$dialog"
shoot "$output/import-dialog.png" -window "$dialog"
xdotool key Return
wait_gone '^測定データの読み込み$'

# 自動: its place is read off the window's layout through the tab order from the import button.
activate "$analysis"
for _ in $(seq 12); do xdotool key Tab; done
xdotool key space
wait_view ResidualChart x '$1 < $2' >/dev/null
shoot "$output/import-fitted.png" -window "$analysis"
echo "ok: imported and fitted through the real windows; screenshots in $output"
kill "$program_pid" 2>/dev/null || true
