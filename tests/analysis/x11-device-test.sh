#!/usr/bin/env bash
# The device quantities through the real program in a real X window (Xvfb and openbox), by
# keyboard: a Schottky diode read and fitted under 自動, the material Si chosen with Alt+M and a
# key, its barrier height checked against the junction the file was made from; then a pad
# sensor read with Ctrl+O, the full depletion asked for with Alt+F, its voltage checked within
# 2 % of the sensor's. Reads back what the results show from their debug lines and writes
# screenshots of the controls (results and device groups) into the output folder.
# Usage: x11-device-test.sh <junction-cv> <output folder>
set -euo pipefail
program=$1
output=$2

source "$(dirname "$0")/../support/x11-session.sh" 1280x1400 xwininfo convert
export QT_LOGGING_RULES="junctioncv.chart.view.debug=true
junctioncv.device.debug=true"

# A Schottky diode on n-Si: N_D 2e16 cm⁻³, V_d 0.55 V at 295 K, ε_r 11.7 on 0.785 mm², 0.1 %
# noise on C; the temperature in the metadata as an impedance analyser writes it.
awk 'BEGIN {
    srand(7)
    printf "Sample:\tSBD-3\nTemperature [K]:\t295\nFrequency [Hz]:\t1.0E5\n\nVoltage\tCapacitance\n"
    q = 1.602176634e-19; e0 = 8.8541878188e-12; area = 0.785e-6
    for (i = 0; i < 61; i++) {
        v = -3 + i * 0.05
        c = area * sqrt(q * e0 * 11.7 * 2e22 / (2 * (0.55 - v))) * (1 + 0.001 * (2 * rand() - 1))
        printf "%.4f\t%.6E\n", v, c
    }
}' >"$work/schottky.txt"
# φ_B = V_d + kT/q + (kT/q) ln(N_c(T)/N_D), N_c(T) = 3.2e19 (T/300)^1.5 (Si's preset)
barrier=$(awk 'BEGIN {
    kt = 1.380649e-23 * 295 / 1.602176634e-19
    print 0.55 + kt + kt * log(3.2e19 * (295 / 300) ^ 1.5 / 2e16)
}')

# A pad sensor of 300 µm n-Si, N_D 1e12 cm⁻³, on 0.785 mm², its reverse bias written negative to
# −200 V, 0.1 % noise; it depletes fully at V_d − q N d² / (2 ε0 ε_r).
awk 'BEGIN {
    srand(11)
    printf "Sensor: PAD-12\nFrequency [Hz]: 10000\nTemperature [C]: 20\n\nBias [V]\tCp [F]\n"
    q = 1.602176634e-19; e0 = 8.8541878188e-12; area = 0.785e-6; d = 300e-6
    plateau = e0 * 11.7 * area / d
    for (i = 0; i <= 100; i++) {
        v = -200 + i * 2
        c = area * sqrt(q * e0 * 11.7 * 1e18 / (2 * (0.6 - v)))
        if (c < plateau) c = plateau
        printf "%.2f\t%.6E\n", v, c * (1 + 0.001 * (2 * rand() - 1))
    }
}' >"$work/sensor.txt"
# A diode behind 150 Ω with its leakage G in µS at 100 kHz: the forward points are lossy.
awk 'BEGIN {
    printf "Frequency [Hz]: 100000\nTemperature [K]: 300\n\nV [V]\tCp [F]\tG [uS]\n"
    q = 1.602176634e-19; e0 = 8.8541878188e-12; area = 0.785e-6; w = 2 * 3.141592653589793 * 1e5
    for (i = 0; i <= 48; i++) {
        v = -2 + i * 0.05
        c = area * sqrt(q * e0 * 11.7 * 2e22 / (2 * (0.55 - v)))
        g = 1e-9 * exp(v / 0.025)
        # Seen through R_s: Y = 1 / (R_s + 1 / (G + jωC))
        re = g / (g * g + w * w * c * c); im = -w * c / (g * g + w * w * c * c)
        re += 150
        d = re * re + im * im
        printf "%.4f\t%.8E\t%.8E\n", v, (-im / d) / w, (re / d) * 1e6
    }
}' >"$work/lossy.txt"
depletion=$(awk 'BEGIN { print 0.6 - 1.602176634e-19 * 1e18 * 300e-6 ^ 2 / (2 * 8.8541878188e-12 * 11.7) }')

# The last line of what the results show of the device, and whether one of its quantities
# ("label=value ± error") is within the given relative tolerance of a value.
device_line() { grep 'junctioncv.device: DeviceQuantities' "$work/program.log" | tail -1 || true; }
quantity_near() { # label-pattern value tolerance
    seen=$(device_line)
    local shown
    shown=$(sed -n "s/.*$1=\([-0-9.]*\).*/\1/p" <<<"$seen")
    [[ -n $shown ]] && awk -v a="$shown" -v b="$2" -v t="$3" 'BEGIN { d = a - b; exit !(d * d <= t * t * b * b) }'
}
# The controls column of the analysis window, left of the plots: the results and the device
# groups.
shoot_controls() { # file
    local cx wx
    cx=$(view_field CvChart panel | cut -d, -f1)
    wx=$(xwininfo -id "$analysis" | awk '/Absolute upper-left X/ {print $4}')
    shoot "$work/window.png" -window "$analysis"
    convert "$work/window.png" -crop "$((cx - wx - 12))x+0+0" +repage "$1"
}
# The file dialog answered by typing, then the import dialog (the files have metadata) by Return.
import_file() { # file
    wait_new_window "$main" "$analysis" >/dev/null # the file dialog, its name box focused
    xdotool type --delay 10 "$1"
    xdotool key Return
    dialog=$(wait_window '^測定データの読み込み$')
    activate "$dialog"
    xdotool key Return
    wait_gone '^測定データの読み込み$'
    activate "$analysis"
}

open_analysis "$program" 11.7 0.785
# The whole screen's height, so that the results and the device group are seen together.
wmctrl -i -r "$analysis" -b add,maximized_vert,maximized_horz
activate "$analysis"
xdotool key space # ImportFileButton has the focus
import_file "$work/schottky.txt"
wait_view InvC2Chart x '$1 <= -3 && $2 >= 0' >/dev/null
for _ in $(seq 12); do xdotool key Tab; done # 自動, through the tab order from the import button
xdotool key space
wait_view ResidualChart x '$1 <= -2.9' >/dev/null
# Before a material: W₀ and E_max, which rest on the fit and ε_r alone; no φ_B.
wait_until 30 "no W₀ shown for the diode" quantity_near 'W₀ (nm)' \
    "$(awk 'BEGIN { print sqrt(2 * 8.8541878188e-12 * 11.7 * 0.55 / (1.602176634e-19 * 2e22)) * 1e9 }')" 0.01
grep -q 'φ_B' <<<"$(device_line)" && fail "φ_B shown without N_c: $(device_line)"
echo "ok: the diode's W₀ without a material, and no φ_B"

xdotool key alt+m # the material box
xdotool key S     # Si, the first that starts with S
wait_until 30 "φ_B not within 1 % of $barrier eV" quantity_near 'φ_B (eV, 295 K)' "$barrier" 0.01
echo "ok: Si chosen by keyboard; φ_B at the file's 295 K: $(device_line)"
shoot_controls "$output/device-schottky.png"

xdotool key ctrl+i # 測定ファイルを読み込む
import_file "$work/sensor.txt"
wait_view InvC2Chart x '$1 <= -200' >/dev/null
xdotool key alt+f # 全空乏化電圧を求める
wait_until 30 "V_fd not within 2 % of $depletion V" quantity_near 'V_fd (V)' "$depletion" 0.02
echo "ok: the sensor's full depletion: $(device_line)"
shoot_controls "$output/device-sensor.png"

# The lossy diode: its forward points ringed; R_s typed (Alt+R), the measured points beside.
xdotool key alt+f # the full depletion no longer asked for
xdotool key ctrl+i # 測定ファイルを読み込む
import_file "$work/lossy.txt"
lossy_counted() {
    seen=$(device_line)
    grep -q '損失の大きい点=[1-9]' <<<"$seen"
}
wait_until 30 "no lossy points counted" lossy_counted
xdotool key alt+r
xdotool type --delay 20 "150"
wait_view CvChart legend '$1 >= 5' >/dev/null # three curves, the lossy points, the measured
echo "ok: the lossy diode: $(device_line)"
shoot "$output/device-lossy.png" -window "$analysis"
echo "ok: the device quantities through the real window; screenshots in $output"
