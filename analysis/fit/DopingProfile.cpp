#include "analysis/fit/DopingProfile.h"

#include "analysis/fit/AscendingPoints.h"
#include "analysis/fit/FitError.h"
#include "analysis/fit/LeastSquares.h"
#include "analysis/fit/MirroredCurve.h"
#include "analysis/fit/MottSchottkyFit.h"

#include <algorithm>
#include <array>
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

void VisitProfile(std::span<const MeasuredPoint> points, const DeviceConstants& constants,
                  int window, const std::function<void(const ProfilePoint&)>& take) {
    CheckFitConstants(constants);
    CheckProfileWindow(window);
    const AscendingPoints ascending(points);
    const std::span<const MeasuredPoint> sorted = ascending.View();
    const std::size_t width = static_cast<std::size_t>(window);
    if (sorted.size() < width) {
        return;
    }
    const double scale = MottSchottkyScale(constants);
    const double permittivityTimesArea = kVacuumPermittivity * constants.relativePermittivity *
                                         constants.areaMm2 * kSquareMetresPerSquareMillimetre;
    // V and 1/C² of the window's points, moved on by one point for each centre.
    std::array<double, kLargestProfileWindow> x{};
    std::array<double, kLargestProfileWindow> y{};
    const auto place = [&](std::size_t slot, const MeasuredPoint& point) {
        x[slot] = point.voltage;
        y[slot] = 1.0 / (point.capacitance * point.capacitance);
    };
    for (std::size_t slot = 0; slot + 1 < width; ++slot) {
        place(slot, sorted[slot]);
    }
    const std::size_t half = width / 2;
    for (std::size_t centre = half; centre + half < sorted.size(); ++centre) {
        if (centre > half) {
            std::copy(x.begin() + 1, x.begin() + static_cast<std::ptrdiff_t>(width), x.begin());
            std::copy(y.begin() + 1, y.begin() + static_cast<std::ptrdiff_t>(width), y.begin());
        }
        place(width - 1, sorted[centre + half]);
        ProfilePoint point{sorted[centre].voltage,
                           permittivityTimesArea / sorted[centre].capacitance * kNanometresPerMetre,
                           std::nullopt};
        if (x[0] != x[width - 1]) {
            const double slope =
                FitLine(std::span(x.data(), width), std::span(y.data(), width)).slope;
            if (slope < 0.0) {
                point.density = -2.0 / (scale * slope) * kCubicCentimetresPerCubicMetre;
            }
        }
        take(point);
    }
}

namespace {

DopingProfile FallingProfileOf(std::span<const MeasuredPoint> points,
                               const DeviceConstants& constants, int window) {
    DopingProfile profile;
    profile.window = window;
    VisitProfile(points, constants, window,
                 [&profile](const ProfilePoint& point) { profile.points.push_back(point); });
    return profile;
}

// The profile of the mirrored points (MirroredCurve.h) at the curve's own voltages, ascending.
DopingProfile UnmirroredProfile(DopingProfile profile) {
    for (ProfilePoint& point : profile.points) {
        point.voltage = -point.voltage;
    }
    std::reverse(profile.points.begin(), profile.points.end());
    return profile;
}

} // namespace

DopingProfile ProfileOf(std::span<const MeasuredPoint> points, const DeviceConstants& constants,
                        int window, SlopeSign slope) {
    return slope == SlopeSign::Falling
               ? FallingProfileOf(points, constants, window)
               : UnmirroredProfile(FallingProfileOf(MirroredPoints(points), constants, window));
}
