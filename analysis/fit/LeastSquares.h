#pragma once

// Ordinary least squares of y against x, y = intercept + slope·x, computed in two passes about
// the means (no Σx² − n·x̄² cancellation).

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

// x and y of equal size, at least two points, not all x equal (the callers check first).
LineFit FitLine(std::span<const double> x, std::span<const double> y);
