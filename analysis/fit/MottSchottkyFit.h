#pragma once

// The Mott–Schottky fit: a straight line through 1/C² against V over a voltage range, turned
// into N (N_D or N_A), V_d and the intercept V₀ with their standard errors, for a 1/C² that falls
// or rises with V (Polarity.h): N = 2 / (q ε0 ε_r S² |slope|), V₀ = −intercept/slope, V_d = V₀
// measured forwards (JunctionFromLine).
//
// Errors (EFitError, message in place of the numbers), checked in this order:
//   ε_r or S not positive, or beyond double (an area of 10³⁰⁷ cm² in mm²); fewer than 2 points
//   in the range; a C <= 0 in the range; all V in the range equal; sums beyond double
//   (V of ±3 × 10²⁰⁰); a slope of 0, or of the other sign than the one asked for ("1/C² の傾きが
//   負ではないため当てはめられません (傾き 2e+18 F⁻²/V)").
// Standard errors follow from the usual OLS variances: σ(N_D) = N_D·σ(slope)/|slope|, and for
// the voltage intercept V₀ = −intercept/slope, by the delta method with the covariance of
// intercept and slope, σ(V_d) = σ(V₀) = (s/|slope|)·√(1/n + (V₀ − x̄)²/Σ(x − x̄)²).

#include "analysis/fit/MottSchottky.h"
#include "analysis/fit/Polarity.h"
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
    JunctionValues values; // N and V_d, measured in the forward direction
    SlopeSign slope = SlopeSign::Falling;
    double interceptVoltage = 0.0;                // V₀, where the line meets 1/C² = 0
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

// slope: the sign the line must have; none takes either.
MottSchottkyFit FitMottSchottky(std::span<const MeasuredPoint> points, VoltageRange range,
                                const DeviceConstants& constants,
                                std::optional<SlopeSign> slope = std::nullopt);
