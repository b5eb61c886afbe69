#pragma once

// A measured curve made ready for the fit with its losses: each point turned into the parallel
// circuit C_p ∥ G (Losses.h), corrected for a series resistance when one is given or estimated
// (SeriesResistance.h), its D and phase angle θ, lossy when θ is below the threshold, and the
// capacitance fitted in the circuit the user chose (C_p, or C_s = C_p (1 + D²)). Lossy points are
// kept, and counted, unless the user leaves them out.
//
//   no loss column, model C_p                 -> the points as measured, no losses
//   G column at 100 kHz, threshold 45°        -> θ each point, the points with G > ωC_p lossy
//   R_s 50 Ω given                            -> the corrected C_c fitted in place of C_m; the
//                                                points whose real part R_s exceeds counted
//   model C_s or R_s without a loss column    -> the points as measured and a note that says why
//
// Needs the frequency for G, R_p and R_s (ω) and for any correction; D alone converts C_p ↔ C_s
// without it.

#include "analysis/device/Losses.h"
#include "analysis/fit/VoltageRange.h"
#include "analysis/measured/MeasuredData.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

struct LossOptions {
    CapacitanceCircuit fitted = CapacitanceCircuit::Parallel; // --model cp | cs
    std::optional<double> seriesResistance;                   // Ω, typed
    std::optional<VoltageRange> seriesResistanceRange;        // estimate R_s over it
    double thresholdDegrees = kDefaultLossThresholdDegrees;
    bool leaveOutLossy = false;

    bool operator==(const LossOptions&) const = default;
};

// What the file says of its C and losses.
struct LossColumn {
    std::optional<LossKind> kind; // none: no loss column
    CapacitanceCircuit circuit = CapacitanceCircuit::Parallel;
};

struct PointLoss {
    double voltage;
    double dissipation;
    double phaseDegrees;
    bool lossy;
    double conductance; // G of the junction in S (after the R_s correction); NaN without ω
};

struct PreparedCurve {
    std::vector<MeasuredPoint> points; // what is fitted
    std::vector<PointLoss> losses;     // each point with a loss value, ascending in file order
    bool withLosses = false; // a loss column, with the frequency it needs, gave each point's D
    int lossyPoints = 0;
    std::optional<double> seriesResistance; // Ω, as used
    bool seriesResistanceEstimated = false;
    std::vector<std::string> notes;
};

// `converted` every row of a curve in F per device (CurvePoints::converted), `losses` each
// row's loss value in the same order (MeasuredRows::Losses: NaN for none, empty when no row has
// one); the rows with C <= 0 are left out as the fit leaves them out.
PreparedCurve PrepareCurve(std::span<const MeasuredPoint> converted, std::span<const double> losses,
                           const LossColumn& column, std::optional<double> frequencyHz,
                           const LossOptions& options);
