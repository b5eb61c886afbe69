#!/usr/bin/env bash
# Files named on the command line, as a file manager's "open with" passes them, through the real
# program in a real X window: the main window opens as always and the analysis window in front of
# it with the files read as the import dialog proposes them; a file that cannot be read is named
# in a message, which Return closes, and the others are plotted. Writes a screenshot of the
# message and of the window into the output folder.
# Usage: x11-command-line-test.sh <junction-cv> <output folder>
set -euo pipefail
program=$(realpath "$1")
output=$2

source "$(dirname "$0")/../support/x11-session.sh" 1366x768
export QT_LOGGING_RULES="junctioncv.chart.view.debug=true"

# Two curves of a diode at 250 and 300 K on 1 mm², in pF.
for temperature in 250 300; do
    awk -v t="$temperature" 'BEGIN {
        printf "Area (mm2): 1\nTemperature [K]: %d\n\nV (V)\tC (pF)\n", t
        q = 1.602176634e-19; e0 = 8.8541878188e-12; area = 1e-6
        vd = 0.8 - (t - 300) * 0.002
        for (i = 0; i < 60; i++) {
            v = -3 + i * 0.05
            printf "%.4f\t%.6f\n", v, 1e12 * area * sqrt(q * e0 * 11.9 * 1e22 / (2 * (vd - v)))
        }
    }' >"$work/diode $temperature K.txt"
done

# Relative names, from the folder the program starts in, one with a space.
(cd "$work" && exec "$program" "diode 250 K.txt" missing.txt "diode 300 K.txt") \
    >"$work/program.log" 2>&1 &
program_pid=$!
pids+=("$program_pid")
main=$(wait_window '^Form1$')
analysis=$(wait_window '^測定データの解析$')
notice=$(wait_new_window "$main" "$analysis")
shoot "$output/command-line-notice.png" -window "$notice"
xdotool key Return
wait_until 30 "the message naming the missing file did not close" is_active "$analysis"
wait_view InvC2Chart legend '$1 == "2/2"' >/dev/null
grep -q '^junction-cv' "$work/program.log" && fail "lines on standard error: $(grep '^junction-cv' "$work/program.log")"
echo "ok: the files of the command line are read in the analysis window, the missing one named"
shoot "$output/command-line-window.png" -window "$analysis"
kill "$program_pid" 2>/dev/null || true
