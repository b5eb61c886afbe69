#include "analysis/admittance/AdmittanceSeries.h"

#include "analysis/admittance/AdmittanceError.h"

#include <cmath>

CurveAdmittance AnalyseCurve(std::span<const FrequencyPoint> points, int window) {
    CurveAdmittance curve;
    try {
        curve.derivative = DerivativeOf(points, window);
    } catch (const EAdmittanceError& error) {
        curve.failure = error.Message();
        return curve;
    }
    if (curve.derivative.points.empty()) {
        curve.failure = "−f dC/df には窓の " + std::to_string(window) +
                        " 点以上の測定点が必要です (" + std::to_string(points.size()) + " 点)";
        return curve;
    }
    curve.peaks = FindPeaks(curve.derivative);
    return curve;
}

std::vector<ArrheniusPoint> LevelPoints(const std::vector<LevelPeak>& peaks,
                                        std::span<const std::optional<double>> temperatures,
                                        std::span<const CurveAdmittance> curves) {
    std::vector<ArrheniusPoint> points;
    for (const LevelPeak& peak : peaks) {
        points.push_back(
            {*temperatures[peak.curve], curves[peak.curve].peaks[peak.peak].frequencyHz});
    }
    return points;
}

std::vector<LevelFit> FitLevels(std::span<const std::optional<double>> temperatures,
                                std::span<const CurveAdmittance> curves) {
    std::vector<CurvePeakFrequencies> frequencies;
    for (std::size_t index = 0; index < curves.size(); ++index) {
        CurvePeakFrequencies& curve = frequencies.emplace_back();
        curve.temperatureK = temperatures[index].value_or(NAN);
        for (const AdmittancePeak& peak : curves[index].peaks) {
            curve.frequenciesHz.push_back(peak.frequencyHz);
        }
    }
    std::vector<LevelFit> levels;
    for (PeakLevel& level : FollowPeaks(frequencies)) {
        LevelFit& fit = levels.emplace_back();
        fit.peaks = std::move(level.peaks);
        try {
            fit.fit = FitArrhenius(LevelPoints(fit.peaks, temperatures, curves));
        } catch (const EAdmittanceError& error) {
            fit.failure = error.Message();
        }
    }
    return levels;
}
