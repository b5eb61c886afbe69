#include "analysis/fit/LeastSquares.h"

LineFit FitLine(std::span<const double> x, std::span<const double> y) {
    return FitLineOf(
        x.size(), [x](std::size_t index) { return x[index]; },
        [y](std::size_t index) { return y[index]; });
}
