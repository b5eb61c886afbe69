#!/usr/bin/env bash
# A workbook opened in the analysis window of the real program in a real X window (Xvfb and
# openbox), through the real file dialog: the window starts without the workbooks' library and
# loads it for the workbook, whose two sheets it plots. Writes a screenshot into the output folder.
# Usage: x11-workbook-test.sh <junction-cv> <workbook of two sheets from -3 V to 0 V> <output folder>
set -euo pipefail
program=$1
workbook=$(realpath "$2")
output=$3

source "$(dirname "$0")/../support/x11-session.sh" 1366x768
export QT_LOGGING_RULES="junctioncv.chart.view.debug=true"

workbooks_loaded() { grep -q 'junction-cv-workbooks\.so$' "/proc/$program_pid/maps"; }

open_analysis "$program" 11.9 1
! workbooks_loaded || fail "the window started with the workbooks' library"

xdotool key space # ImportFileButton has the focus
wait_new_window "$main" "$analysis" >/dev/null # the file dialog, its name box focused
xdotool type --delay 10 "$workbook"
xdotool key Return
wait_view InvC2Chart x '$1 <= -2.9 && $1 > -3.5 && $2 >= -0.1 && $2 < 0.5' >/dev/null
workbooks_loaded || fail "the workbook was read without the workbooks' library"
echo "ok: the workbook's sheets plotted, with the workbooks' library loaded for them"
shoot "$output/workbook.png" -window "$analysis"
