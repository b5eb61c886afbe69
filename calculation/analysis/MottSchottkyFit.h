#pragma once

// The Mott–Schottky fit: a straight line through 1/C² against V over a voltage range, turned
// into N_D and V_d with their standard errors.
//
// Errors (EFitError, message in place of the numbers), checked in this order:
//   ε_r or S not positive; fewer than 2 points in the range; a C <= 0 in the range;
//   all V in the range equal; a slope >= 0 (no depletion behaviour).
// Standard errors follow from the usual OLS variances: σ(N_D) = N_D·σ(slope)/|slope|, and for
// the voltage intercept V_d = −intercept/slope, by the delta method with the covariance of
// intercept and slope, σ(V_d) = (s/|slope|)·√(1/n + (V_d − x̄)²/Σ(x − x̄)²).

#include "calculation/analysis/MeasuredData.h"
#include "calculation/analysis/MottSchottky.h"

#include <optional>
#include <span>
#include <vector>

// Both ends belong to the range; low > high is read as the same range.
struct VoltageRange {
    double low = 0.0;
    double high = 0.0;
};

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
    std::vector<FitResidual> residuals; // the points in the range, in ascending V
};

MottSchottkyFit FitMottSchottky(std::span<const MeasuredPoint> points, VoltageRange range,
                                const DeviceConstants& constants);

// The smallest number of points the automatic range accepts.
inline constexpr int kAutomaticRangeMinimumPoints = 5;

// The "自動" range: of all runs of consecutive points (in ascending V, never splitting points of
// equal V) with at least five points, C > 0 and a negative slope, the straightest for its length:
// the one with the highest R² once R² is weighed by the degrees of freedom, that is the smallest
// (1 − R²) / (R² (n − 2)), the squared relative error of N_D. R² alone would prefer a short run
// whose few points happen to lie well over the whole straight part, and then report errors that
// are too small. 1 − R² below 1e-12 counts as rounding, so of exact runs the longest wins.
// Raises EFitError when no run qualifies.
MottSchottkyFit FitAutomaticRange(std::span<const MeasuredPoint> points,
                                  const DeviceConstants& constants);
