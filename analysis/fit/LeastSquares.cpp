#include "analysis/fit/LeastSquares.h"

#include <cmath>

LineFit FitLine(std::span<const double> x, std::span<const double> y) {
    const std::size_t count = x.size();
    double sumX = 0.0;
    double sumY = 0.0;
    for (std::size_t index = 0; index < count; ++index) {
        sumX += x[index];
        sumY += y[index];
    }
    const double meanX = sumX / static_cast<double>(count);
    const double meanY = sumY / static_cast<double>(count);
    double sumSquaresX = 0.0;
    double sumSquaresY = 0.0;
    double sumProducts = 0.0;
    for (std::size_t index = 0; index < count; ++index) {
        const double dx = x[index] - meanX;
        const double dy = y[index] - meanY;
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
        const double residual = y[index] - (fit.intercept + fit.slope * x[index]);
        sumSquaredResiduals += residual * residual;
    }
    fit.rSquared = sumSquaresY > 0.0 ? 1.0 - sumSquaredResiduals / sumSquaresY : 1.0;
    if (count > 2) {
        fit.residualDeviation = std::sqrt(sumSquaredResiduals / static_cast<double>(count - 2));
    }
    return fit;
}
