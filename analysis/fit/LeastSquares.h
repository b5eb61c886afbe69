#pragma once

// Ordinary least squares of y against x, y = intercept + slope·x, computed in two passes about
// the means (no Σx² − n·x̄² cancellation).

#include <cmath>
#include <cstddef>
#include <optional>
#include <span>

struct LineFit {
    double intercept = 0.0;
    double slope = 0.0;
    int count = 0;
    double meanX = 0.0;
    double sumSquaresX = 0.0; // Σ(x − x̄)²
    double rSquared = 0.0;    // 1 − Σ residual² / Σ(y − ȳ)²; 1 when y is constant
    // √(Σ residual² / (n − 2)); none for two points, which leave no degree of freedom.
    std::optional<double> residualDeviation;
};

// The fit of `count` points whose x and y the two functions give by index: the one way the sums
// are taken, for points as two arrays or as pairs. At least two points, not all x equal (the
// callers check first).
template <typename X, typename Y> LineFit FitLineOf(std::size_t count, X x, Y y) {
    double sumX = 0.0;
    double sumY = 0.0;
    for (std::size_t index = 0; index < count; ++index) {
        sumX += x(index);
        sumY += y(index);
    }
    const double meanX = sumX / static_cast<double>(count);
    const double meanY = sumY / static_cast<double>(count);
    double sumSquaresX = 0.0;
    double sumSquaresY = 0.0;
    double sumProducts = 0.0;
    for (std::size_t index = 0; index < count; ++index) {
        const double dx = x(index) - meanX;
        const double dy = y(index) - meanY;
        sumSquaresX += dx * dx;
        sumSquaresY += dy * dy;
        sumProducts += dx * dy;
    }
    LineFit fit;
    fit.slope = sumProducts / sumSquaresX;
    fit.intercept = meanY - fit.slope * meanX;
    fit.count = static_cast<int>(count);
    fit.meanX = meanX;
    fit.sumSquaresX = sumSquaresX;
    double sumSquaredResiduals = 0.0;
    for (std::size_t index = 0; index < count; ++index) {
        const double residual = y(index) - (fit.intercept + fit.slope * x(index));
        sumSquaredResiduals += residual * residual;
    }
    fit.rSquared = sumSquaresY > 0.0 ? 1.0 - sumSquaredResiduals / sumSquaresY : 1.0;
    if (count > 2) {
        fit.residualDeviation = std::sqrt(sumSquaredResiduals / static_cast<double>(count - 2));
    }
    return fit;
}

// x and y of equal size.
LineFit FitLine(std::span<const double> x, std::span<const double> y);
