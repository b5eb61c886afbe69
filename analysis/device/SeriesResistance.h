#pragma once

// The correction of a measured point for the series resistance R_s of the bulk and contacts, by
// the standard three-element model: the junction's C_c ∥ G_c in series with R_s, measured as
// C_m ∥ G_m at ω (E. H. Nicollian, J. R. Brews, MOS (Metal Oxide Semiconductor) Physics and
// Technology, Wiley 1982, the series-resistance correction of the conductance method):
//   a   = G_m − (G_m² + ω²C_m²) R_s
//   C_c = (G_m² + ω²C_m²) C_m / (a² + ω²C_m²)
//   G_c = (G_m² + ω²C_m²) a / (a² + ω²C_m²)
// and R_s estimated where the junction's own impedance is negligible (strong accumulation, or a
// diode's forward bias), from the real part of the measured impedance:
//   R_s = G_m / (G_m² + ω²C_m²),  the mean over the points of the range the user chose.
//
//   C_m 1 nF, G_m 0, R_s 0         -> 1 nF, 0 (unchanged)
//   a junction of 1 nF ∥ 1 µS behind 50 Ω, measured at 100 kHz -> 1 nF, 1 µS back
//   R_s above the measured real part G_m / (G_m² + ω²C_m²), so that a < 0 -> a taken as 0:
//     all of the real part is R_s's, G_c = 0 and C_c = C_s of the measured point; such points
//     are counted (an estimate of R_s from forward bias holds a little of the junction's own
//     real part, so it lies a little above the real part of a reverse-biased point of no leakage)

#include "analysis/device/Losses.h"

#include <span>

struct CorrectedPoint {
    ParallelPoint junction;
    bool realPartExceeded = false; // a < 0 beyond the measurement's error (10⁻³ G_m), taken as 0
};

// The junction C_c ∥ G_c behind R_s as the instrument measures it, C_m ∥ G_m at ω: the inverse of
// the correction, Y_m = 1 / (R_s + 1 / (G_c + jωC_c)), C_m = Im Y_m / ω, G_m = Re Y_m.
//   1 nF ∥ 1 µS behind 50 Ω at 100 kHz -> the point CorrectedForSeriesResistance takes back
ParallelPoint ThroughSeriesResistance(const ParallelPoint& junction, double seriesResistance,
                                      double angularFrequency);

// Raises EDeviceError when R_s is negative or not finite.
CorrectedPoint CorrectedForSeriesResistance(const ParallelPoint& measured, double seriesResistance,
                                            double angularFrequency);

// The mean of R_s over the points. Raises EDeviceError when there is none.
double EstimatedSeriesResistance(std::span<const ParallelPoint> points, double angularFrequency);
