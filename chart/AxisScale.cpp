#include "chart/AxisScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Below this span relative to the values' size an axis could not place distinct ticks.
constexpr double kRelativeResolution = 1e-12;
// More ticks than this means the step fell below the resolution of the values.
constexpr int kTickLimit = 1000;
// How far a quotient may stray by rounding and still count as a nice step or a tick at an end.
constexpr double kTolerance = 1e-9;

// Halved first so that ranges near the ends of the double range do not overflow.
double HalfSpan(ValueRange range) {
    return range.high * 0.5 - range.low * 0.5;
}

} // namespace

bool IsShowableRange(ValueRange range) {
    const double magnitude = std::max(std::abs(range.low), std::abs(range.high));
    const double halfSpan = HalfSpan(range);
    return std::isfinite(halfSpan) && halfSpan > 0 &&
           halfSpan >= magnitude * 0.5 * kRelativeResolution;
}

ValueRange AutomaticRange(double smallest, double largest) {
    const ValueRange range{smallest, largest};
    if (IsShowableRange(range)) {
        return range;
    }
    const double middle = smallest * 0.5 + largest * 0.5;
    double half = std::abs(middle) * 0.05;
    if (middle == 0) {
        half = 1;
    } else if (half < std::numeric_limits<double>::min()) {
        half = std::numeric_limits<double>::min();
    }
    const double maximum = std::numeric_limits<double>::max();
    return {std::max(middle - half, -maximum), std::min(middle + half, maximum)};
}

double NiceStep(double rawStep) {
    const double power = std::pow(10.0, std::floor(std::log10(rawStep)));
    const double fraction = rawStep / power;
    // The tolerance keeps a step that is already nice (0.2 read as 2.0000000000000004) as it is.
    double nice = 10;
    if (fraction <= 1 + kTolerance) {
        nice = 1;
    } else if (fraction <= 2 + kTolerance) {
        nice = 2;
    } else if (fraction <= 5 + kTolerance) {
        nice = 5;
    }
    return nice * power;
}

std::vector<double> AxisTicks(ValueRange range, int maxTicks) {
    if (!IsShowableRange(range) || maxTicks < 2) {
        return {};
    }
    const double intervals = maxTicks - 1;
    const double step = NiceStep(range.high / intervals - range.low / intervals);
    if (!std::isfinite(step)) {
        return {};
    }
    // A tick exactly at an end of the range counts despite rounding in the division.
    const double first = std::ceil(range.low / step - kTolerance);
    const double last = std::floor(range.high / step + kTolerance);
    if (!std::isfinite(first) || !std::isfinite(last) || last - first >= kTickLimit) {
        return {};
    }
    std::vector<double> ticks;
    for (double multiple = first; multiple <= last; ++multiple) {
        ticks.push_back(multiple * step);
    }
    return ticks;
}
