#include "analysis/device/WeightedLineFit.h"

#include "analysis/device/DeviceError.h"

#include <cmath>

WeightedLine FitWeightedLine(std::span<const WeightedPoint> points) {
    double weights = 0.0;
    double weightedX = 0.0;
    double weightedY = 0.0;
    for (const WeightedPoint& point : points) {
        if (!(point.standardError > 0.0) || !std::isfinite(point.standardError)) {
            throw EDeviceError("標準誤差が正の有限の数でない点があるため、重み付きの直線を"
                               "当てはめられません");
        }
        const double weight = 1.0 / (point.standardError * point.standardError);
        weights += weight;
        weightedX += weight * point.x;
        weightedY += weight * point.y;
    }
    const double meanX = weightedX / weights;
    const double meanY = weightedY / weights;
    double spreadX = 0.0;
    double covariance = 0.0;
    for (const WeightedPoint& point : points) {
        const double weight = 1.0 / (point.standardError * point.standardError);
        spreadX += weight * (point.x - meanX) * (point.x - meanX);
        covariance += weight * (point.x - meanX) * (point.y - meanY);
    }
    if (points.size() < 2 || !(spreadX > 0.0)) {
        throw EDeviceError("直線を当てはめるには横軸の値の異なる点が2点以上要ります");
    }
    WeightedLine line;
    line.count = static_cast<int>(points.size());
    line.slope = covariance / spreadX;
    line.intercept = meanY - line.slope * meanX;
    double reducedChiSquare = 1.0;
    if (points.size() > 2) {
        double chiSquare = 0.0;
        for (const WeightedPoint& point : points) {
            const double residual = (point.y - line.intercept - line.slope * point.x);
            chiSquare += residual * residual / (point.standardError * point.standardError);
        }
        reducedChiSquare = chiSquare / static_cast<double>(points.size() - 2);
    }
    line.slopeError = std::sqrt(reducedChiSquare / spreadX);
    line.interceptError = std::sqrt(reducedChiSquare * (1.0 / weights + meanX * meanX / spreadX));
    return line;
}
