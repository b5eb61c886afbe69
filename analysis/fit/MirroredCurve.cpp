#include "analysis/fit/MirroredCurve.h"

#include "analysis/fit/LeastSquares.h"

#include <algorithm>
#include <cmath>

SlopeSign OverallSlope(std::span<const MeasuredPoint> points) {
    const auto inverseSquare = [](const MeasuredPoint& point) {
        return 1.0 / (point.capacitance * point.capacitance);
    };
    const auto usable = [&](const MeasuredPoint& point) {
        return point.capacitance > 0.0 && std::isfinite(inverseSquare(point));
    };
    const auto count =
        static_cast<std::size_t>(std::count_if(points.begin(), points.end(), usable));
    if (count < 2) {
        return SlopeSign::Falling;
    }
    double slope = 0.0;
    if (count == points.size()) {
        // Every point counts: fitted where they lie, without copies of V and 1/C².
        slope = FitLineOf(
                    count, [&](std::size_t index) { return points[index].voltage; },
                    [&](std::size_t index) { return inverseSquare(points[index]); })
                    .slope;
    } else {
        std::vector<double> voltages;
        std::vector<double> inverseSquares;
        for (const MeasuredPoint& point : points) {
            if (usable(point)) {
                voltages.push_back(point.voltage);
                inverseSquares.push_back(inverseSquare(point));
            }
        }
        slope = FitLine(voltages, inverseSquares).slope;
    }
    return slope > 0.0 ? SlopeSign::Rising : SlopeSign::Falling;
}

std::vector<MeasuredPoint> MirroredPoints(std::span<const MeasuredPoint> points) {
    std::vector<MeasuredPoint> mirrored;
    mirrored.reserve(points.size());
    for (auto point = points.rbegin(); point != points.rend(); ++point) {
        mirrored.push_back({-point->voltage, point->capacitance});
    }
    return mirrored;
}

MottSchottkyFit UnmirroredFit(MottSchottkyFit fit) {
    fit.range = {-fit.range.high, -fit.range.low};
    fit.line.slope = -fit.line.slope;
    fit.slope = SlopeSign::Rising;
    fit.interceptVoltage = -fit.interceptVoltage;
    for (FitResidual& residual : fit.residuals) {
        residual.voltage = -residual.voltage;
    }
    std::reverse(fit.residuals.begin(), fit.residuals.end());
    for (MeasuredPoint& outlier : fit.outliers) {
        outlier.voltage = -outlier.voltage;
    }
    std::reverse(fit.outliers.begin(), fit.outliers.end());
    return fit;
}
