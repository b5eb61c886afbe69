#include "chart/AxisScale.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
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

// The nice step below a nice step: 10 -> 5, 5 -> 2, 2 -> 1, 1 -> 0.5.
double SmallerNiceStep(double step) {
    const double power = std::pow(10.0, std::floor(std::log10(step) + kTolerance));
    const double leading = step / power;
    if (leading > 2 + kTolerance) {
        return 2 * power;
    }
    return leading > 1 + kTolerance ? power : power / 2;
}

// The factors times the powers of ten that lie inside a positive range, ascending.
std::vector<double> MultiplesOfPowers(ValueRange range, std::initializer_list<double> factors) {
    const double lastPower = std::floor(std::log10(range.high) + kTolerance);
    std::vector<double> inside;
    for (double exponent = std::floor(std::log10(range.low)); exponent <= lastPower; ++exponent) {
        for (double factor : factors) {
            const double tick = factor * std::pow(10.0, exponent);
            if (tick >= range.low * (1 - kTolerance) && tick <= range.high * (1 + kTolerance)) {
                inside.push_back(tick);
            }
        }
    }
    return inside;
}

// Over this many decades at most, the minor decades are labelled.
constexpr double kFewDecades = 3;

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

ValueRange AutomaticLogRange(double smallest, double largest) {
    const ValueRange range = AutomaticRange(smallest, largest);
    return range.low > 0 ? range : ValueRange{smallest, largest * 2};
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

std::vector<double> LogAxisTicks(ValueRange range, int maxTicks) {
    if (!(range.low > 0) || !IsShowableRange(range) || maxTicks < 2) {
        return {};
    }
    const double lowExponent = std::log10(range.low);
    const double highExponent = std::log10(range.high);
    const double firstPower = std::ceil(lowExponent - kTolerance);
    const double lastPower = std::floor(highExponent + kTolerance);
    const auto count = static_cast<std::size_t>(maxTicks);
    std::vector<double> ticks;
    if (lastPower - firstPower >= 1) {
        const auto multiples = [&](double step) {
            return std::floor(lastPower / step) - std::ceil(firstPower / step) + 1;
        };
        double step = std::max(1.0, NiceStep((lastPower - firstPower) / (maxTicks - 1)));
        // A wide step can hold a single multiple: then the widest smaller one that holds two and
        // fits, if any.
        for (double smaller = step; multiples(step) < 2 && smaller > 1;) {
            smaller = SmallerNiceStep(smaller);
            const double held = multiples(smaller);
            if (held >= 2 && held <= maxTicks) {
                step = smaller;
            }
        }
        for (double exponent = std::ceil(firstPower / step) * step; exponent <= lastPower;
             exponent += step) {
            ticks.push_back(std::pow(10.0, exponent));
        }
        return ticks;
    }
    const auto multiples = [&](std::initializer_list<double> factors) {
        return MultiplesOfPowers(range, factors);
    };
    ticks = multiples({1, 2, 5});
    if (ticks.size() < 2) {
        return AxisTicks(range, maxTicks);
    }
    if (ticks.size() > count) {
        ticks = multiples({1, 5});
    }
    if (ticks.size() > count) {
        ticks = multiples({1});
    }
    return ticks;
}

PlotExtent Union(const PlotExtent& a, const PlotExtent& b) {
    const auto join = [](const std::optional<ValueRange>& first,
                         const std::optional<ValueRange>& second) -> std::optional<ValueRange> {
        if (!first || !second) {
            return first ? first : second;
        }
        return ValueRange{std::min(first->low, second->low), std::max(first->high, second->high)};
    };
    return {join(a.x, b.x), join(a.y, b.y)};
}

std::vector<double> MinorLogAxisTicks(ValueRange range, int maxTicks) {
    if (!(range.low > 0) || !IsShowableRange(range) || maxTicks < 2 ||
        std::log10(range.high) - std::log10(range.low) > kFewDecades + kTolerance) {
        return LogAxisTicks(range, maxTicks);
    }
    const auto count = static_cast<std::size_t>(maxTicks);
    for (const std::initializer_list<double> factors :
         {std::initializer_list<double>{1, 2, 5}, std::initializer_list<double>{1, 5}}) {
        std::vector<double> ticks = MultiplesOfPowers(range, factors);
        if (ticks.size() >= 2 && ticks.size() <= count) {
            return ticks;
        }
    }
    return LogAxisTicks(range, maxTicks);
}

ValueRange PaddedRange(ValueRange range, double share, bool logarithmic) {
    if (logarithmic && range.low > 0) {
        const double ratio = std::pow(range.high / range.low, share);
        const ValueRange padded{range.low / ratio, range.high * ratio};
        return std::isfinite(padded.high) && padded.low > 0 ? padded : range;
    }
    const double margin = HalfSpan(range) * 2 * share;
    const ValueRange padded{range.low - margin, range.high + margin};
    return std::isfinite(padded.low) && std::isfinite(padded.high) ? padded : range;
}
