#!/usr/bin/env bash
# A potentiostat's Mott–Schottky run through the real program in a real X window (Xvfb and
# openbox), by keyboard only: the file dialog answered by typing, then in the import dialog the
# electrochemical reading it proposes for an `Ewe/V` column kept, the reference SCE chosen by
# typing its first letter, pH 7 typed and Return; 自動. Checks that the plots' voltage axis reads
# the electrode's potential against SCE and that 自動 fitted the potentials, on a screen of
# 1366 × 768 where the dialog, its metadata shown, must still lie inside the screen; writes
# screenshots of the dialog and of the fitted window into the output folder.
# Usage: x11-electrode-test.sh <junction-cv> <output folder>
set -euo pipefail
program=$1
output=$2

source "$(dirname "$0")/../support/x11-session.sh" 1366x768 xwininfo
export QT_LOGGING_RULES="junctioncv.chart.view.debug=true"

# An n-type electrode: N_D 1e19 cm⁻³, ε_r 30 on 1 mm², E_fb −0.5 V vs SCE at 25 °C, so 1/C²
# rises with E from V₀ = E_fb + kT/q; a potentiostat's header lines, a time column first, C in µF.
awk 'BEGIN {
    printf "Technique :\tStaircase Potentio Electrochemical Impedance Spectroscopy\n"
    printf "Electrode material :\tTiO2\nReference electrode :\tSCE\n"
    printf "Electrolyte :\t0.1 M KCl\nOperator :\tT. Sato\n\n"
    printf "time/s\tEwe/V\tC/µF\n"
    q = 1.602176634e-19; e0 = 8.8541878188e-12; area = 1e-6
    v0 = -0.5 + 1.380649e-23 * 298.15 / q
    for (i = 0; i < 45; i++) {
        e = -0.3 + i * 0.025
        c = area * sqrt(q * e0 * 30 * 1e25 / (2 * (e - v0)))
        printf "%d\t%.4f\t%.6E\n", 10 * i, e, c * 1e6
    }
}' >"$work/electrode.txt"

# The title of a panel's bottom axis, from the last line it wrote.
axis_title() { chart_view "$1" | sed -n 's/.* xtitle="\(.*\)"$/\1/p'; }
axis_reads() { [[ $(axis_title "$1") == "$2" ]]; }

open_analysis "$program" 30 1
xdotool key space # ImportFileButton has the focus
wait_new_window "$main" "$analysis" >/dev/null # the file dialog, its name box focused
xdotool type --delay 10 "$work/electrode.txt"
xdotool key Return
dialog=$(wait_window '^測定データの読み込み$')
activate "$dialog"
# The dialog's frame, once the window manager has framed it, inside the screen.
frame_inside_screen() {
    local extents left right top bottom x y width height
    extents=$(xprop -id "$dialog" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
    [[ -n $extents ]] || return 1
    read -r left right top bottom <<<"$extents"
    x=$(xwininfo -id "$dialog" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$dialog" | awk '/Absolute upper-left Y/ {print $4}')
    width=$(xwininfo -id "$dialog" | awk '/Width:/ {print $2}')
    height=$(xwininfo -id "$dialog" | awk '/Height:/ {print $2}')
    seen="$((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))"
    ((x - left >= 0 && y - top >= 0 && x + width + right <= 1366 && y + height + bottom <= 768))
}
wait_until 30 "the import dialog's frame does not lie inside the screen 1366x768" frame_inside_screen
# From the separator (the first choice) to the reference: decimal mark, V column and unit, C
# column and unit, basis, polarity, 電気化学 (checked, as proposed for Ewe/V).
for _ in $(seq 9); do press "$dialog" key Tab; done
press "$dialog" key s # the first reference whose name begins with S
press "$dialog" key Tab # the pH (the field for a typed potential is hidden)
xdotool type --delay 20 7
wait_input_handled "$dialog"
shoot "$output/electrode-dialog.png" -window "$dialog"
xdotool key Return
wait_gone '^測定データの読み込み$'
wait_until 30 "the 1/C² axis reads '$(axis_title InvC2Chart)', not 'E (V vs SCE)'" \
    axis_reads InvC2Chart "E (V vs SCE)"
for panel in CvChart ResidualChart; do
    wait_until 30 "$panel's axis reads '$(axis_title "$panel")'" axis_reads "$panel" "E (V vs SCE)"
done
echo "ok: the electrode's potentials read against SCE"

# 自動: its place is read off the window's layout through the tab order from the import button.
activate "$analysis"
for _ in $(seq 12); do xdotool key Tab; done
xdotool key space
wait_view ResidualChart x '$1 <= -0.25 && $2 >= 0.5' >/dev/null
shoot "$output/electrode-fitted.png" -window "$analysis"
echo "ok: an electrode imported with its reference and pH and fitted by keyboard; screenshots in $output"
kill "$program_pid" 2>/dev/null || true
