#!/usr/bin/env bash
# Several curves through the real program in a real X window (Xvfb and openbox) on a screen of
# the given size: three files of a temperature series chosen at once in the real file dialog,
# 自動 by keyboard, a range typed with Enter and undone with Ctrl+Z, a range dragged across the
# 1/C² panel with the real mouse (it fits every curve, so the residuals lie inside it), then the
# tabs of the profile and of N_D and V_d against T clicked. Checks that the window's frame lies inside the screen, reads back what the
# panels draw from their debug lines, and writes screenshots into the output folder.
# Usage: x11-curves-test.sh <junction-cv> <output folder> <WIDTHxHEIGHT>
set -euo pipefail
program=$1
output=$2
screen=$3

source "$(dirname "$0")/../support/x11-session.sh" "$screen" xwininfo
screen_width=${screen%x*}
screen_height=${screen#*x}
export QT_LOGGING_RULES="junctioncv.chart.view.debug=true"

# A temperature series of one diode: N_D 1e16 cm⁻³, V_d falling with T, ε_r 11.9 on 0.57 cm²,
# 0.2 % noise on C; metadata as an impedance analyser writes it.
for temperature in 250 300 350; do
    awk -v t="$temperature" 'BEGIN {
        srand(t)
        printf "Cell Area (cm²)\t0.57\nTemperature [K]:\t%d\n\nVoltage\tCapacitance\n", t
        q = 1.602176634e-19; e0 = 8.8541878188e-12; area = 57e-6
        vd = 0.8 - (t - 300) * 0.002
        for (i = 0; i < 80; i++) {
            v = -4 + i * 0.05
            c = area * sqrt(q * e0 * 11.9 * 1e22 / (2 * (vd - v))) * (1 + 0.002 * (2 * rand() - 1))
            printf "%.4f\t%.6E\n", v, c
        }
    }' >"$work/diode-$temperature.txt"
done

# The frame of the analysis window, once the window manager has framed it, as "x y width
# height", and whether it lies inside the screen.
frame_geometry() {
    local extents x y width height left right top bottom
    extents=$(xprop -id "$analysis" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
    [[ -n $extents ]] || return 1
    read -r left right top bottom <<<"$extents"
    x=$(xwininfo -id "$analysis" | awk '/Absolute upper-left X/ {print $4}')
    y=$(xwininfo -id "$analysis" | awk '/Absolute upper-left Y/ {print $4}')
    width=$(xwininfo -id "$analysis" | awk '/Width:/ {print $2}')
    height=$(xwininfo -id "$analysis" | awk '/Height:/ {print $2}')
    echo "$((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))"
}
frame_inside_screen() {
    local x y width height
    seen=$(frame_geometry) || return 1
    read -r x y width height <<<"$seen"
    ((x >= 0 && y >= 0 && x + width <= screen_width && y + height <= screen_height))
}

open_analysis "$program" 11.9 57

wait_until 30 "the frame does not lie inside the screen $screen" frame_inside_screen
echo "ok: the window's frame lies inside the screen $screen"

# Several files at once: their names in quotes, each with its folder.
xdotool key space # ImportFileButton has the focus
wait_new_window "$main" "$analysis" >/dev/null # the file dialog, its name box focused
xdotool type --delay 10 "\"$work/diode-250.txt\" \"$work/diode-300.txt\" \"$work/diode-350.txt\""
xdotool key Return
# Every curve's 1/C² reaches 1/C² at −4 V of the coldest: the three are shown.
wait_view InvC2Chart x '$1 <= -4 && $2 >= -0.06' >/dev/null

# 自動: its place is read off the window's layout through the tab order from the import button.
activate "$analysis"
for _ in $(seq 12); do xdotool key Tab; done
xdotool key space
wait_view ResidualChart x '$1 <= -3.9' >/dev/null
echo "ok: three files read at once and fitted under 自動"
shoot "$output/curves-$screen-fit.png" -window "$analysis"

# The keyboard: from 自動 back to 下限, a range typed and Enter fits it; Ctrl+Z returns to 自動.
for _ in 1 2 3; do xdotool key shift+Tab; done
xdotool key ctrl+a
xdotool type --delay 20 -- "-3"
xdotool key Tab ctrl+a
xdotool type --delay 20 -- "-1"
xdotool key Return
wait_view ResidualChart x '$1 >= -3.2 && $2 <= -0.8' >/dev/null
xdotool key Tab Tab # off the field, whose own Ctrl+Z undoes typing
xdotool key ctrl+z
wait_view ResidualChart x '$1 <= -3.9' >/dev/null
echo "ok: Enter in a range field fits it, Ctrl+Z undoes the range"

# A left drag across the middle of the 1/C² plot: every curve is fitted in it, so the residuals
# of all three lie inside the dragged voltages.
read -r px py pw ph < <(view_field InvC2Chart plot | tr ',' ' ')
read -r vlow vhigh < <(view_field InvC2Chart x | tr ',' ' ')
from=$((px + pw / 4))
to=$((px + 3 * pw / 4))
xdotool mousemove "$from" $((py + ph / 2)) mousedown 1
for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((from + (to - from) * step / 8)) $((py + ph / 2))
done
xdotool mouseup 1
low=$(awk -v a="$vlow" -v b="$vhigh" 'BEGIN { print a + (b - a) / 4 }')
high=$(awk -v a="$vlow" -v b="$vhigh" 'BEGIN { print a + 3 * (b - a) / 4 }')
residuals=$(wait_view ResidualChart x "\$1 >= $low - 0.1 && \$2 <= $high + 0.1")
echo "ok: the range dragged from $low to $high V fits every curve (residuals over $residuals V)"

# The tabs over the plots, clicked where they lie above the C–V panel.
read -r cx cy _ _ < <(view_field CvChart panel | tr ',' ' ')
xdotool mousemove $((cx + 220)) $((cy - 16)) click 1
wait_view ProfileChart y '$1 > 0 && $1 < 1e16 && $2 > 1e16' >/dev/null
echo "ok: the profile tab shows N_CV around N_D"
shoot "$output/curves-$screen-profile.png" -window "$analysis"
xdotool mousemove $((cx + 350)) $((cy - 16)) click 1
wait_view DensityTrendChart x '$1 <= 250 && $2 >= 350' >/dev/null
echo "ok: N_D against T over 250–350 K"
shoot "$output/curves-$screen-trend.png" -window "$analysis"
echo "ok: several curves through the real window; screenshots in $output"
