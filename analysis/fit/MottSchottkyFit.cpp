#include "analysis/fit/MottSchottkyFit.h"

#include "analysis/fit/AscendingPoints.h"
#include "analysis/fit/FitError.h"
#include "analysis/fit/LeastSquares.h"
#include "platform/DecimalTexts.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The significant digits of a voltage or slope named in a message.
constexpr int kMessageDigits = 4;

std::string ShortNumber(double value) {
    return GeneralText(value, kMessageDigits);
}

double InverseSquare(double voltage, double capacitance) {
    const double value = 1.0 / (capacitance * capacitance);
    if (!std::isfinite(value)) {
        throw EFitError("範囲内に 1/C² が倍精度の範囲を超える測定点があります (V = " +
                        ShortNumber(voltage) + " V)");
    }
    return value;
}

// The points in range as (V, C), taken in the given order and then sorted, so they stand as in
// the sorted curve; raises for fewer than two, a C <= 0 or one voltage.
std::vector<FitResidual> PointsInRange(std::span<const MeasuredPoint> points, VoltageRange range) {
    const auto within = [range](const MeasuredPoint& point) {
        return point.voltage >= range.low && point.voltage <= range.high;
    };
    std::vector<FitResidual> inRange;
    inRange.reserve(static_cast<std::size_t>(std::count_if(points.begin(), points.end(), within)));
    for (const MeasuredPoint& point : points) {
        if (within(point)) {
            inRange.push_back({point.voltage, point.capacitance});
        }
    }
    SortAscending(inRange);
    if (inRange.size() < 2) {
        throw EFitError("範囲内の測定点が2点未満のため当てはめられません (" +
                        std::to_string(inRange.size()) + " 点)");
    }
    for (const FitResidual& point : inRange) {
        if (!(point.residual > 0.0)) {
            throw EFitError("範囲内に C ≤ 0 の測定点があるため当てはめられません (V = " +
                            ShortNumber(point.voltage) + " V)");
        }
    }
    if (inRange.front().voltage == inRange.back().voltage) {
        throw EFitError("範囲内の測定点の電圧がすべて等しいため当てはめられません (V = " +
                        ShortNumber(inRange.front().voltage) + " V)");
    }
    return inRange;
}

// The straight line through the points as (V, 1/C²); raises when its sums go beyond double or
// its slope is not of the sign asked for (falling unless rising is asked; never zero).
LineFit CheckedLine(const std::vector<FitResidual>& inRange, std::optional<SlopeSign> slope) {
    const LineFit line = FitLineOf(
        inRange.size(), [&](std::size_t index) { return inRange[index].voltage; },
        [&](std::size_t index) { return inRange[index].residual; });
    if (!std::isfinite(line.sumSquaresX) || !std::isfinite(line.slope) ||
        !std::isfinite(line.intercept) || !std::isfinite(line.meanX)) {
        throw EFitError("V か 1/C² が大きすぎて、当てはめの和が倍精度の範囲を超えました (V = " +
                        ShortNumber(inRange.front().voltage) + "〜" +
                        ShortNumber(inRange.back().voltage) + " V)");
    }
    const bool fallingWanted = slope != SlopeSign::Rising;
    if ((slope == SlopeSign::Falling && !(line.slope < 0.0)) ||
        (slope == SlopeSign::Rising && !(line.slope > 0.0)) || line.slope == 0.0) {
        throw EFitError(std::string("1/C² の傾きが") + (fallingWanted ? "負" : "正") +
                        "ではないため当てはめられません (傾き " + ShortNumber(line.slope) +
                        " F⁻²/V)");
    }
    return line;
}

} // namespace

void CheckFitConstants(const DeviceConstants& constants) {
    if (!(constants.relativePermittivity > 0.0) || !(constants.areaMm2 > 0.0)) {
        throw EFitError("比誘電率 ε_r と電極面積 S は正の数でなければなりません");
    }
    if (!std::isfinite(constants.relativePermittivity) || !std::isfinite(constants.areaMm2)) {
        throw EFitError("比誘電率 ε_r か電極面積 S が倍精度の範囲を超えています (ε_r = " +
                        ShortNumber(constants.relativePermittivity) + ", S = " +
                        ShortNumber(constants.areaMm2) + " mm²): 値と単位を確かめてください");
    }
}

MottSchottkyFit FitMottSchottky(std::span<const MeasuredPoint> points, VoltageRange range,
                                const DeviceConstants& constants, std::optional<SlopeSign> slope) {
    CheckFitConstants(constants);
    if (range.low > range.high) {
        std::swap(range.low, range.high);
    }
    // One buffer holds the points in range: (V, C), then (V, 1/C²), then (V, residual).
    std::vector<FitResidual> inRange = PointsInRange(points, range);
    for (FitResidual& point : inRange) {
        point.residual = InverseSquare(point.voltage, point.residual);
    }
    const LineFit line = CheckedLine(inRange, slope);

    MottSchottkyFit fit;
    fit.range = range;
    fit.pointCount = line.count;
    fit.line = {line.intercept, line.slope};
    fit.values = JunctionFromLine(fit.line, constants);
    fit.slope = line.slope < 0.0 ? SlopeSign::Falling : SlopeSign::Rising;
    fit.interceptVoltage = -line.intercept / line.slope;
    fit.rSquared = line.rSquared;
    fit.meanVoltage = line.meanX;
    fit.sumSquaresVoltage = line.sumSquaresX;
    fit.residualDeviation = line.residualDeviation;
    if (line.residualDeviation) {
        const double deviation = *line.residualDeviation;
        const double slopeMagnitude = std::fabs(line.slope);
        const double slopeError = deviation / std::sqrt(line.sumSquaresX);
        const double offset = fit.interceptVoltage - line.meanX;
        fit.standardErrors =
            JunctionValues{fit.values.donorDensity * slopeError / slopeMagnitude,
                           deviation / slopeMagnitude *
                               std::sqrt(1.0 / line.count + offset * offset / line.sumSquaresX)};
    }
    for (FitResidual& point : inRange) {
        point.residual -= line.intercept + line.slope * point.voltage;
    }
    fit.residuals = std::move(inRange);
    return fit;
}
