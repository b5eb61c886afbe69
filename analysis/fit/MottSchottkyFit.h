#pragma once

// The Mott–Schottky fit: a straight line through 1/C² against V over a voltage range, turned
// into N_D and V_d with their standard errors.
//
// Errors (EFitError, message in place of the numbers), checked in this order:
//   ε_r or S not positive, or beyond double (an area of 10³⁰⁷ cm² in mm²); fewer than 2 points
//   in the range; a C <= 0 in the range; all V in the range equal; sums beyond double
//   (V of ±3 × 10²⁰⁰); a slope >= 0 (no depletion behaviour).
// Standard errors follow from the usual OLS variances: σ(N_D) = N_D·σ(slope)/|slope|, and for
// the voltage intercept V_d = −intercept/slope, by the delta method with the covariance of
// intercept and slope, σ(V_d) = (s/|slope|)·√(1/n + (V_d − x̄)²/Σ(x − x̄)²).

#include "analysis/fit/MottSchottky.h"
#include "analysis/fit/VoltageRange.h"
#include "analysis/measured/MeasuredData.h"

#include <optional>
#include <span>
#include <vector>

struct FitResidual {
    double voltage;  // V
    double residual; // measured 1/C² − fitted line, F⁻²
};

struct MottSchottkyFit {
    VoltageRange range;
    int pointCount = 0;
    JunctionValues values;
    std::optional<JunctionValues> standardErrors; // none for two points
    double rSquared = 0.0;
    InverseSquareLine line;
    std::vector<FitResidual> residuals;  // the points in the range, in ascending V
    std::vector<MeasuredPoint> outliers; // left out by the automatic range (ascending V)
    // What the standard errors are made of, for quantities that rest on both N_D and V_d: the
    // mean V of the points, Σ(V − V̄)², and the residuals' deviation s (none for two points).
    double meanVoltage = 0.0;
    double sumSquaresVoltage = 0.0;
    std::optional<double> residualDeviation;
};

// Raises EFitError when ε_r or S is not a positive finite number.
void CheckFitConstants(const DeviceConstants& constants);

MottSchottkyFit FitMottSchottky(std::span<const MeasuredPoint> points, VoltageRange range,
                                const DeviceConstants& constants);
