#include "analysis/fit/DopingProfile.h"

#include "analysis/fit/MirroredCurve.h"

#include "analysis/fit/FitError.h"
#include "analysis/fit/LeastSquares.h"
#include "analysis/fit/MottSchottkyFit.h"

#include <algorithm>
#include <string>

namespace {
constexpr double kCubicCentimetresPerCubicMetre = 1e-6;
constexpr double kSquareMetresPerSquareMillimetre = 1e-6;
constexpr double kNanometresPerMetre = 1e9;
} // namespace

bool IsProfileWindow(int window) {
    return window >= kSmallestProfileWindow && window <= kLargestProfileWindow && window % 2 == 1;
}

void CheckProfileWindow(int window) {
    if (!IsProfileWindow(window)) {
        throw EFitError("プロファイルの窓は " + std::to_string(kSmallestProfileWindow) + "〜" +
                        std::to_string(kLargestProfileWindow) + " の奇数の点数です (" +
                        std::to_string(window) + " 点)");
    }
}

namespace {

DopingProfile FallingProfileOf(std::span<const MeasuredPoint> points,
                               const DeviceConstants& constants, int window) {
    CheckFitConstants(constants);
    CheckProfileWindow(window);
    std::vector<MeasuredPoint> sorted(points.begin(), points.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.voltage < b.voltage; });
    std::vector<double> voltages;
    std::vector<double> inverseSquares;
    voltages.reserve(sorted.size());
    inverseSquares.reserve(sorted.size());
    for (const MeasuredPoint& point : sorted) {
        voltages.push_back(point.voltage);
        inverseSquares.push_back(1.0 / (point.capacitance * point.capacitance));
    }
    const double scale = MottSchottkyScale(constants);
    const double permittivityTimesArea = kVacuumPermittivity * constants.relativePermittivity *
                                         constants.areaMm2 * kSquareMetresPerSquareMillimetre;
    DopingProfile profile;
    profile.window = window;
    const std::size_t half = static_cast<std::size_t>(window / 2);
    for (std::size_t centre = half; centre + half < sorted.size(); ++centre) {
        const std::span<const double> x(voltages.data() + centre - half, 2 * half + 1);
        const std::span<const double> y(inverseSquares.data() + centre - half, 2 * half + 1);
        ProfilePoint point{sorted[centre].voltage,
                           permittivityTimesArea / sorted[centre].capacitance * kNanometresPerMetre,
                           std::nullopt};
        if (x.front() != x.back()) {
            const double slope = FitLine(x, y).slope;
            if (slope < 0.0) {
                point.density = -2.0 / (scale * slope) * kCubicCentimetresPerCubicMetre;
            }
        }
        profile.points.push_back(point);
    }
    return profile;
}

} // namespace

DopingProfile ProfileOf(std::span<const MeasuredPoint> points, const DeviceConstants& constants,
                        int window, SlopeSign slope) {
    return slope == SlopeSign::Falling
               ? FallingProfileOf(points, constants, window)
               : UnmirroredProfile(FallingProfileOf(MirroredPoints(points), constants, window));
}
