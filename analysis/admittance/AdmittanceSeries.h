#pragma once

// The admittance analysis of a series of C–f curves, as the batch command and the window run it:
// each curve's −f dC/df and peaks, then the levels the peaks follow across temperatures, each
// with its Arrhenius fit. What cannot be computed is a message in place of the numbers.
//
//   C–f at 53 temperatures of a junction with two levels -> two levels, E_a and ξ₀ each
//   a curve of 3 points, window 5                        -> no peaks, its failure says why
//   a curve without a temperature                        -> its peaks, in no level

#include "analysis/admittance/AdmittancePeaks.h"
#include "analysis/admittance/ArrheniusFit.h"
#include "analysis/admittance/PeakLevels.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

struct CurveAdmittance {
    CapacitanceDerivative derivative;
    std::vector<AdmittancePeak> peaks; // ascending f₀
    std::optional<std::string> failure;
};

// The derivative and the peaks of one curve; an EAdmittanceError, or fewer points than the window,
// is the failure.
CurveAdmittance AnalyseCurve(std::span<const FrequencyPoint> points, int window);

struct LevelFit {
    std::vector<LevelPeak> peaks; // ascending T, into the curves given
    std::optional<ArrheniusFit> fit;
    std::optional<std::string> failure; // why there is no fit
};

// The levels of the curves' peaks (FollowPeaks) with their fits; temperatures[i] is that of
// curves[i], and a curve without one takes part in no level.
std::vector<LevelFit> FitLevels(std::span<const std::optional<double>> temperatures,
                                std::span<const CurveAdmittance> curves);

// The Arrhenius points of a level: T and f₀ of each of its peaks.
std::vector<ArrheniusPoint> LevelPoints(const std::vector<LevelPeak>& peaks,
                                        std::span<const std::optional<double>> temperatures,
                                        std::span<const CurveAdmittance> curves);
