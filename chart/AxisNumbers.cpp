#include "chart/AxisNumbers.h"

#include "platform/DecimalTexts.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPlainBelow = 1e5;
constexpr double kPlainFrom = 1e-3;
// How far a quotient may stray by rounding and still count as whole.
constexpr double kTolerance = 1e-9;

int ExponentOf(double value) {
    return static_cast<int>(std::floor(std::log10(std::abs(value)) + kTolerance));
}

// The decimals that show a step: 0.05 -> 2, 0.5 -> 1, 5 -> 0.
int DecimalsOf(double step) {
    return std::max(0, -ExponentOf(step));
}

std::string Plain(double value, int decimals, const NumberSettings& settings) {
    std::string text = FixedText(value, decimals);
    if (text.find_first_not_of("-0.") == std::string::npos) {
        return "0"; // no "-0.0"
    }
    return WithDecimalSeparator(text, settings);
}

std::string TimesPower(const std::string& mantissa, int exponent) {
    return mantissa + "×10" + SuperscriptDigits(exponent);
}

} // namespace

std::vector<std::string> LinearTickTexts(const std::vector<double>& ticks,
                                         const NumberSettings& settings) {
    double largest = 0;
    for (double tick : ticks) {
        largest = std::max(largest, std::abs(tick));
    }
    const double step = ticks.size() > 1 ? std::abs(ticks[1] - ticks[0]) : largest;
    std::vector<std::string> texts;
    if (largest == 0 || !(step > 0) || (largest < kPlainBelow && step >= kPlainFrom)) {
        const int decimals = step > 0 ? DecimalsOf(step) : 0;
        for (double tick : ticks) {
            texts.push_back(Plain(tick, decimals, settings));
        }
        return texts;
    }
    const int exponent = ExponentOf(largest);
    const double power = std::pow(10.0, exponent);
    const int decimals = DecimalsOf(step / power);
    for (double tick : ticks) {
        const std::string mantissa = Plain(tick / power, decimals, settings);
        texts.push_back(mantissa == "0" ? mantissa : TimesPower(mantissa, exponent));
    }
    return texts;
}

std::vector<std::string> LogTickTexts(const std::vector<double>& ticks,
                                      const NumberSettings& settings) {
    const auto leadingOf = [](double tick) {
        return tick / std::pow(10.0, ExponentOf(tick));
    };
    const bool multiples = std::all_of(ticks.begin(), ticks.end(), [&](double tick) {
        const double leading = leadingOf(tick);
        return tick > 0 && std::abs(leading - std::round(leading)) < 1e-6;
    });
    if (!multiples) {
        return LinearTickTexts(ticks, settings);
    }
    std::vector<std::string> texts;
    for (double tick : ticks) {
        const int leading = static_cast<int>(std::round(leadingOf(tick)));
        if (tick >= kPlainFrom * (1 - kTolerance) && tick < kPlainBelow) {
            texts.push_back(
                WithDecimalSeparator(WithoutTrailingZeros(GeneralText(tick, 6)), settings));
        } else if (leading == 1) {
            texts.push_back("10" + SuperscriptDigits(ExponentOf(tick)));
        } else {
            texts.push_back(TimesPower(std::to_string(leading), ExponentOf(tick)));
        }
    }
    return texts;
}
