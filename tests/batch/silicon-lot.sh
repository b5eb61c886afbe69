# Sourced by the session and report checks: WriteSiliconLot DIR writes si-250K.txt, si-300K.txt
# and si-350K.txt, a silicon junction (ε_r 11.9, V_d 0.8 V, S 0.785 mm²) whose N_D grows with T
# from 10¹⁶ cm⁻³ at 300 K, as messy files: metadata, CR LF, a G column, an OVERFLOW row.
WriteSiliconLot() {
    local dir=$1 temperature
    for temperature in 250 300 350; do
        awk -v T=$temperature 'BEGIN {
            printf "Temperature [K]: %d\r\nArea (mm2): 0.785\r\n\r\nV (V)\tC (pF)\tG (S)\r\n", T
            q = 1.602176634e-19; e0 = 8.8541878188e-12; n = 1e22 * T / 300
            for (i = 0; i < 50; i++) {
                v = -4 + i * 0.09
                printf "%.4f\t%.6f\t1e-6\r\n", v, 0.785e-6 * sqrt(q * e0 * 11.9 * n / (2 * (0.8 - v))) * 1e12
            }
            printf "OVERFLOW\tOVERFLOW\t0\r\n"
        }' >"$dir/si-${temperature}K.txt"
    done
}
