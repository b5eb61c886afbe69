#!/usr/bin/env bash
# The tab アドミッタンス through the real program in a real X window (Xvfb and openbox): the tab
# clicked with the real mouse, a temperature series of 27 C–f files chosen at once in the real
# file dialog, the two defect levels on the Arrhenius plot, a peak placed on −f dC/df through the
# plot's context menu with the real mouse and keyboard, and N_t(E) from a C–V fit of the same
# device matched by its file name. Reads back what the panels draw from their debug lines and
# writes screenshots into the output folder.
# Usage: x11-admittance-test.sh <junction-cv> <output folder> <WIDTHxHEIGHT>
set -euo pipefail
program=$1
output=$2
screen=$3

source "$(dirname "$0")/../support/x11-session.sh" "$screen" xwininfo
export QT_LOGGING_RULES="junctioncv.chart.view.debug=true;junctioncv.admittance.debug=true"

# C = C_hf + Σ ΔC / (1 + (ω/ω₀)²), ω₀ = 2 ξ₀ T² exp(−E_a/kT): a shallow level (0.12 eV, ξ₀ 5e5)
# and a deep one (0.28 eV, ξ₀ 2e7), 20 Hz to 2 MHz, 0.2 % noise on C, as an LCR meter exports it.
names=""
for temperature in $(seq 60 10 320); do
    awk -v t="$temperature" 'BEGIN {
        srand(t)
        k = 1.380649e-23 / 1.602176634e-19; pi = 3.141592653589793
        printf "Instrument: LCR meter\r\nTemperature [K]: %d\r\n\r\nFrequency [Hz]\tCp [pF]\tBias [V]\r\n", t
        for (i = 50; i >= 0; i--) {
            f = 20 * 10 ^ (i / 10)
            w1 = 2 * 5e5 * t * t * exp(-0.12 / (k * t)); w2 = 2 * 2e7 * t * t * exp(-0.28 / (k * t))
            c = 10000 + 2000 / (1 + (2 * pi * f / w1) ^ 2) + 3000 / (1 + (2 * pi * f / w2) ^ 2)
            printf "%.6g\t%.6g\t0\r\n", f, c * (1 + 0.002 * (2 * rand() - 1) * 1.7)
        }
    }' >"$work/S7_cf_${temperature}K.txt"
    names+="\"S7_cf_${temperature}K.txt\" "
done

# The C–V sweep of the same device (its name begins as theirs): N_D 1e16 cm⁻³, V_d 0.8 V on 1 mm².
awk 'BEGIN {
    printf "V\tC\r\n"
    q = 1.602176634e-19; e0 = 8.8541878188e-12
    for (i = 0; i < 60; i++) {
        v = -3 + i * 0.05
        printf "%.4f\t%.6E\r\n", v, 1e-6 * sqrt(q * e0 * 11.9 * 1e22 / (2 * (0.8 - v)))
    }
}' >"$work/S7_cv.txt"

open_analysis "$program" 11.9 1

# The C–V file through the import dialog, then 自動, as the import test does.
xdotool key space # ImportFileButton has the focus
wait_new_window "$main" "$analysis" >/dev/null
xdotool type --delay 10 "$work/S7_cv.txt"
xdotool key Return
dialog=$(wait_window '^測定データの読み込み$')
activate "$dialog"
xdotool key Return
wait_gone '^測定データの読み込み$'
activate "$analysis"
for _ in $(seq 12); do xdotool key Tab; done
xdotool key space
wait_view ResidualChart x '$1 < $2' >/dev/null
echo "ok: the C–V sweep of the device fitted"

# The tab, clicked where it lies right of the others above the C–V panel.
read -r cx cy _ _ < <(view_field CvChart panel | tr ',' ' ')
xdotool mousemove $((cx + 470)) $((cy - 16)) click 1
wait_view ArrheniusChart panel '$3 > 0' >/dev/null
echo "ok: the tab アドミッタンス is shown"

# The file button has the focus while the tab has no data.
xdotool key space
wait_new_window "$main" "$analysis" >/dev/null # the file dialog, its name box focused
xdotool type --delay 5 "$work/"
xdotool key Return
xdotool type --delay 5 "$names"
xdotool key Return
# 1000/T of the peaks: the shallow level from about 85 K, the deep one up to about 250 K.
arrhenius=$(wait_view ArrheniusChart x '$1 < 4.2 && $2 > 11')
echo "ok: 27 files read at once; the Arrhenius plot spans 1000/T $arrhenius"
wait_view DerivativeChart x '$1 < 40 && $2 > 1e6' >/dev/null
# N_t from the C–V fit matched by name, at the bias of the files' column, on E_ω of level 1.
density=$(wait_view DefectDensityChart x '$1 < 0.2 && $2 > 0.2')
echo "ok: N_t(E) over E_ω $density eV"
shoot "$output/admittance-$screen-levels.png" -window "$analysis"

# What the tab shows, from the line it writes whenever it shows the session anew.
tab_line() { grep "AdmittanceTab " "$work/program.log" | tail -1; }
tab_shows() { tab_line | grep -q -- "$1"; }
wait_until 20 "the tab does not show two levels: $(tab_line)" tab_shows "levels=2"
peaks=$(tab_line | sed -n 's/.* peaks=\([0-9]*\).*/\1/p')
selected_peaks=$(tab_line | sed -n 's/.* selectedPeaks=\([0-9]*\).*/\1/p')

# A peak placed by hand on the selected curve: a right click in the middle of the −f dC/df plot
# with the real mouse, the menu's first entry by keyboard.
activate "$analysis"
read -r px py pw ph < <(view_field DerivativeChart plot | tr ',' ' ')
menu_shown() {
    xdotool search --onlyvisible --class junction-cv 2>/dev/null | grep -v -e "^$main\$" -e "^$analysis\$" | grep -q .
}
xdotool mousemove $((px + pw / 2)) $((py + ph / 2)) click 3
wait_until 20 "the context menu of −f dC/df did not open" menu_shown
xdotool key Down Return
wait_until 20 "no peak was placed: $(tab_line)" tab_shows \
    "peaks=$((peaks + 1)) .* selectedPeaks=$((selected_peaks + 1))"
echo "ok: a peak placed through the −f dC/df plot's context menu"
shoot "$output/admittance-$screen-placed.png" -window "$analysis"
echo "ok: the tab アドミッタンス through the real window; screenshots in $output"
