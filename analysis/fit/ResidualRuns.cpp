#include "analysis/fit/ResidualRuns.h"

#include <cmath>

std::optional<ResidualRuns> ResidualRunsTest(std::span<const FitResidual> residuals) {
    double positive = 0.0;
    double negative = 0.0;
    int runs = 0;
    int lastSign = 0;
    for (const FitResidual& point : residuals) {
        const int sign = point.residual > 0.0 ? 1 : point.residual < 0.0 ? -1 : 0;
        if (sign == 0) {
            continue;
        }
        (sign > 0 ? positive : negative) += 1.0;
        if (sign != lastSign) {
            ++runs;
            lastSign = sign;
        }
    }
    const double count = positive + negative;
    if (count < kFewestResidualsForRuns || positive == 0.0 || negative == 0.0) {
        return std::nullopt;
    }
    const double product = 2.0 * positive * negative;
    ResidualRuns result;
    result.runs = runs;
    result.expected = product / count + 1.0;
    result.deviation = std::sqrt(product * (product - count) / (count * count * (count - 1.0)));
    result.z = (runs - result.expected) / result.deviation;
    return result;
}
