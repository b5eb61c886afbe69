#include "analysis/admittance/CapacitanceDerivative.h"

#include "analysis/admittance/AdmittanceError.h"
#include "analysis/fit/LeastSquares.h"
#include "analysis/measured/MeasuredCurves.h"
#include "platform/DecimalTexts.h"

#include <algorithm>
#include <cmath>
#include <string>

bool IsDerivativeWindow(int window) {
    return window >= kSmallestDerivativeWindow && window <= kLargestDerivativeWindow &&
           window % 2 == 1;
}

void CheckDerivativeWindow(int window) {
    if (!IsDerivativeWindow(window)) {
        throw EAdmittanceError("微分の窓は " + std::to_string(kSmallestDerivativeWindow) + "〜" +
                               std::to_string(kLargestDerivativeWindow) + " の奇数の点数です (" +
                               std::to_string(window) + " 点)");
    }
}

namespace {

std::vector<FrequencyPoint> SortedChecked(std::span<const FrequencyPoint> points) {
    std::vector<FrequencyPoint> sorted(points.begin(), points.end());
    for (const FrequencyPoint& point : sorted) {
        if (!(point.frequencyHz > 0.0) || !std::isfinite(point.frequencyHz)) {
            throw EAdmittanceError("周波数は正の有限な数です (" + ShortestText(point.frequencyHz) +
                                   " Hz)");
        }
        if (!std::isfinite(point.capacitance)) {
            throw EAdmittanceError("容量が有限な数ではありません (" +
                                   FrequencyText(point.frequencyHz) + ")");
        }
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.frequencyHz < b.frequencyHz; });
    const auto twice =
        std::adjacent_find(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
            return a.frequencyHz == b.frequencyHz;
        });
    if (twice != sorted.end()) {
        throw EAdmittanceError("同じ周波数の測定点が2つあります (" +
                               FrequencyText(twice->frequencyHz) + ")");
    }
    return sorted;
}

// √(median σ² / m_ν) of the deviations σ of windows with ν = window − 2 degrees of freedom, taken
// as the median σ over √m_ν: the same element, without squares that could overflow.
double NoiseOfDeviations(std::vector<double> deviations, int window) {
    if (deviations.empty()) {
        return 0.0;
    }
    const auto middle = deviations.begin() + static_cast<std::ptrdiff_t>(deviations.size() / 2);
    std::nth_element(deviations.begin(), middle, deviations.end());
    const double freedom = window - 2;
    const double medianRatio = std::pow(1.0 - 2.0 / (9.0 * freedom), 3);
    return *middle / std::sqrt(medianRatio);
}

} // namespace

CapacitanceDerivative DerivativeOf(std::span<const FrequencyPoint> points, int window) {
    CheckDerivativeWindow(window);
    const std::vector<FrequencyPoint> sorted = SortedChecked(points);
    CapacitanceDerivative derivative;
    derivative.window = window;
    std::vector<double>& logFrequencies = derivative.logFrequencies;
    std::vector<double> capacitances;
    for (const FrequencyPoint& point : sorted) {
        logFrequencies.push_back(std::log(point.frequencyHz));
        capacitances.push_back(point.capacitance);
        derivative.largestCapacitance =
            std::max(derivative.largestCapacitance, std::fabs(point.capacitance));
    }
    const std::size_t half = static_cast<std::size_t>(window / 2);
    std::vector<double> residualDeviations;
    for (std::size_t centre = half; centre + half < sorted.size(); ++centre) {
        const std::span<const double> x(logFrequencies.data() + centre - half, 2 * half + 1);
        const std::span<const double> y(capacitances.data() + centre - half, 2 * half + 1);
        const LineFit line = FitLine(x, y);
        const double deviation = *line.residualDeviation;
        const double error = deviation / std::sqrt(line.sumSquaresX);
        if (!std::isfinite(line.slope) || !std::isfinite(error)) {
            throw EAdmittanceError("−f dC/df が有限の数になりません (" +
                                   FrequencyText(sorted[centre].frequencyHz) +
                                   "、C が double の範囲を超えます)");
        }
        derivative.points.push_back({sorted[centre].frequencyHz, -line.slope, error});
        residualDeviations.push_back(deviation);
    }
    derivative.capacitanceNoise = NoiseOfDeviations(std::move(residualDeviations), window);
    return derivative;
}

double DerivativeNoise(const CapacitanceDerivative& derivative) {
    std::vector<double> deviations;
    for (const DerivativePoint& point : derivative.points) {
        deviations.push_back(point.standardError);
    }
    return NoiseOfDeviations(std::move(deviations), derivative.window);
}

double DerivativeWeight(const CapacitanceDerivative& derivative, std::size_t point,
                        std::size_t windowPoint) {
    const std::span<const double> x(derivative.logFrequencies.data() + point,
                                    static_cast<std::size_t>(derivative.window));
    double mean = 0.0;
    for (const double value : x) {
        mean += value;
    }
    mean /= static_cast<double>(x.size());
    double sumSquares = 0.0;
    for (const double value : x) {
        sumSquares += (value - mean) * (value - mean);
    }
    return -(x[windowPoint] - mean) / sumSquares;
}
