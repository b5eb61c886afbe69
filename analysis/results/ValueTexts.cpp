#include "analysis/results/ValueTexts.h"

#include "platform/DecimalTexts.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kPlainExponentLow = -3;
constexpr int kPlainExponentHigh = 3;
constexpr int kSignificantWithoutError = 6;
constexpr int kMaxSignificant = 17;
constexpr int kRSquaredDecimals = 6;

bool Plain(int exponent) {
    return exponent >= kPlainExponentLow && exponent <= kPlainExponentHigh;
}

std::string PowerOfTen(int exponent) {
    return " × 10" + SuperscriptDigits(exponent);
}

std::string ValueAlone(double value, const NumberSettings& settings) {
    const auto [mantissa, exponent] = ScientificParts(value, kSignificantWithoutError);
    if (Plain(exponent)) {
        return WithDecimalSeparator(GeneralText(value, kSignificantWithoutError), settings);
    }
    return WithDecimalSeparator(WithoutTrailingZeros(mantissa), settings) + PowerOfTen(exponent);
}

} // namespace

std::string ValueWithErrorText(double value, std::optional<double> error,
                               const NumberSettings& settings) {
    if (!error || !std::isfinite(*error) || *error < 0.0 || !std::isfinite(value)) {
        return ValueAlone(value, settings);
    }
    if (*error == 0.0) {
        const auto [mantissa, exponent] = ScientificParts(value, kSignificantWithoutError);
        if (Plain(exponent)) {
            return ValueAlone(value, settings) + " ± 0";
        }
        return "(" + WithDecimalSeparator(WithoutTrailingZeros(mantissa), settings) + " ± 0)" +
               PowerOfTen(exponent);
    }
    // The error's second significant digit is the last digit shown.
    const int lastDigit = ScientificParts(*error, 2).exponent - 1;
    const int unroundedExponent = ScientificParts(value, kMaxSignificant).exponent;
    const int significant = std::clamp(unroundedExponent - lastDigit + 1, 2, kMaxSignificant);
    auto [mantissa, exponent] = ScientificParts(value, significant);
    if (exponent > unroundedExponent) {
        mantissa += '0'; // 9.99…96 rounded up to 1.00…0: keep the digit at the error's place
    }
    if (Plain(exponent)) {
        const int decimals = std::max(0, -std::min(lastDigit, exponent - 1));
        return WithDecimalSeparator(
            FixedText(value, decimals) + " ± " + FixedText(*error, decimals), settings);
    }
    const std::size_t point = mantissa.find('.');
    const int decimals =
        point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    const std::string errorMantissa = FixedText(*error / std::pow(10.0, exponent), decimals);
    return "(" + WithDecimalSeparator(mantissa + " ± " + errorMantissa, settings) + ")" +
           PowerOfTen(exponent);
}

std::string RSquaredText(double rSquared, const NumberSettings& settings) {
    if (!std::isfinite(rSquared)) {
        return {}; // no number to show; the warnings say so
    }
    return WithDecimalSeparator(FixedText(rSquared, kRSquaredDecimals), settings);
}

std::string ConstantText(double value) {
    // As many significant digits as the shortest text has: more would show the double's own
    // error ("1.6021766340000001").
    const std::string shortest = ShortestText(value);
    int significant = 0;
    for (const char character : shortest.substr(0, shortest.find('e'))) {
        if ((character >= '1' && character <= '9') || (character == '0' && significant > 0)) {
            ++significant;
        }
    }
    const auto [mantissa, exponent] = ScientificParts(value, std::max(significant, 1));
    return WithoutTrailingZeros(mantissa) + PowerOfTen(exponent);
}
