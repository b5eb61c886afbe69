#include "analysis/device/WeightedLineFit.h"

#include "analysis/device/DeviceError.h"

#include <algorithm>
#include <cmath>

WeightedLine FitWeightedLine(std::span<const WeightedPoint> points) {
    double smallest = 0.0; // σ_min: the weights are taken as (σ_min/σ_i)², none beyond 1
    for (const WeightedPoint& point : points) {
        if (!(point.standardError > 0.0) || !std::isfinite(point.standardError)) {
            throw EDeviceError("標準誤差が正の有限の数でない点があるため、重み付きの直線を"
                               "当てはめられません");
        }
        smallest = smallest > 0.0 ? std::min(smallest, point.standardError) : point.standardError;
    }
    const auto weight = [smallest](const WeightedPoint& point) {
        const double ratio = smallest / point.standardError;
        return ratio * ratio;
    };
    double weights = 0.0;
    double weightedX = 0.0;
    double weightedY = 0.0;
    for (const WeightedPoint& point : points) {
        weights += weight(point);
        weightedX += weight(point) * point.x;
        weightedY += weight(point) * point.y;
    }
    const double meanX = weightedX / weights;
    const double meanY = weightedY / weights;
    double spreadX = 0.0;
    double covariance = 0.0;
    for (const WeightedPoint& point : points) {
        spreadX += weight(point) * (point.x - meanX) * (point.x - meanX);
        covariance += weight(point) * (point.x - meanX) * (point.y - meanY);
    }
    if (points.size() < 2 || !(spreadX > 0.0)) {
        throw EDeviceError("直線を当てはめるには横軸の値の異なる点が2点以上要ります");
    }
    WeightedLine line;
    line.count = static_cast<int>(points.size());
    line.slope = covariance / spreadX;
    line.intercept = meanY - line.slope * meanX;
    // √χ²_ν in units of σ_min, which cancel against Σw's in σ(b) and σ(a); two points leave
    // χ²_ν = 1, that is σ_min in these units.
    double scatter = smallest;
    if (points.size() > 2) {
        double chiSquare = 0.0;
        for (const WeightedPoint& point : points) {
            const double residual = point.y - line.intercept - line.slope * point.x;
            chiSquare += weight(point) * residual * residual;
        }
        scatter = std::sqrt(chiSquare / static_cast<double>(points.size() - 2));
    }
    line.slopeError = scatter / std::sqrt(spreadX);
    line.interceptError = scatter * std::sqrt(1.0 / weights + meanX * meanX / spreadX);
    for (const double value : {line.slope, line.intercept, line.slopeError, line.interceptError}) {
        if (!std::isfinite(value)) {
            throw EDeviceError("重み付きの直線が数になりません (倍精度の範囲外)");
        }
    }
    return line;
}
