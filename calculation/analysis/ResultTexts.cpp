/*
 * Formats fit values as text, either alone or as "value ± error" with a shared rounding. Without a
 * usable error, a value gets six significant digits. It is written plainly when its decimal
 * exponent lies in −3…3, and otherwise as a mantissa times a superscript power of ten. With an
 * error, the value is cut at the error's second significant digit, and both numbers share that
 * many decimals. Every "." in a number becomes the user's decimal separator.
 */
#include "ResultTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

constexpr int kPlainExponentLow = -3;
constexpr int kPlainExponentHigh = 3;
// 17 significant digits are enough to represent any double exactly.
constexpr int kSignificantWithoutError = 6;
constexpr int kMaxSignificant = 17;

std::string ToChars(double value, std::chars_format format, int precision) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, result.ptr);
}

// Splits "d.ddde±xx" into the mantissa text and the exponent.
std::pair<std::string, int> Scientific(double value, int significant) {
    const std::string text = ToChars(value, std::chars_format::scientific, significant - 1);
    const std::size_t mark = text.find('e');
    int exponent = 0;
    std::string_view exponentText = std::string_view(text).substr(mark + 1);
    if (exponentText.starts_with('+')) {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    return {text.substr(0, mark), exponent};
}

// "1.500" becomes "1.5" and "2.000" becomes "2"; text without a point such as "100" is left as it
// is.
std::string WithoutTrailingZeros(std::string mantissa) {
    if (mantissa.find('.') != std::string::npos) {
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.ends_with('.')) {
            mantissa.pop_back();
        }
    }
    return mantissa;
}

std::string WithSeparator(const std::string& text, const NumberSettings& settings) {
    std::string result;
    for (const char character : text) {
        if (character == '.') {
            result += settings.decimalSeparator;
        } else {
            result += character;
        }
    }
    return result;
}

// Example: −12 gives "⁻¹²".
std::string Superscript(int exponent) {
    static constexpr const char* kDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = exponent < 0 ? "⁻" : "";
    for (const char digit : std::to_string(std::abs(exponent))) {
        text += kDigits[digit - '0'];
    }
    return text;
}

bool Plain(int exponent) {
    return exponent >= kPlainExponentLow && exponent <= kPlainExponentHigh;
}

std::string PowerOfTen(int exponent) {
    return " × 10" + Superscript(exponent);
}

std::string ValueAlone(double value, const NumberSettings& settings) {
    // The exponent comes from the six-digit rounding, so 999999.7, rounded to 1.00000e6, is
    // written with a power of ten.
    const auto [mantissa, exponent] = Scientific(value, kSignificantWithoutError);
    if (Plain(exponent)) {
        return WithSeparator(ToChars(value, std::chars_format::general, kSignificantWithoutError),
                             settings);
    }
    return WithSeparator(WithoutTrailingZeros(mantissa), settings) + PowerOfTen(exponent);
}

} // namespace

std::string ValueWithErrorText(double value, std::optional<double> error,
                               const NumberSettings& settings) {
    // A missing, negative or non-finite error, or a non-finite value, falls back to the value
    // alone.
    if (!error || !std::isfinite(*error) || *error < 0.0 || !std::isfinite(value)) {
        return ValueAlone(value, settings);
    }
    if (*error == 0.0) {
        const auto [mantissa, exponent] = Scientific(value, kSignificantWithoutError);
        if (Plain(exponent)) {
            return ValueAlone(value, settings) + " ± 0";
        }
        return "(" + WithSeparator(WithoutTrailingZeros(mantissa), settings) + " ± 0)" +
               PowerOfTen(exponent);
    }
    // The error's second significant digit is the last digit shown.
    const int lastDigit = Scientific(*error, 2).second - 1;
    const int unroundedExponent = Scientific(value, kMaxSignificant).second;
    // Example: value 1.23456 (exponent 0) with lastDigit −3 needs 0 + 3 + 1 = 4 significant
    // digits, "1.235". The clamp keeps at least two digits of a value much smaller than its error.
    const int significant = std::clamp(unroundedExponent - lastDigit + 1, 2, kMaxSignificant);
    auto [mantissa, exponent] = Scientific(value, significant);
    // Example: 9.9996 with error 0.012 rounds at four digits to "1.000e+01"; the extra "0" keeps
    // the last digit at 10⁻³.
    if (exponent > unroundedExponent) {
        mantissa += '0'; // 9.99…96 rounded up to 1.00…0: keep the digit at the error's place
    }
    if (Plain(exponent)) {
        // Example: 1.23456 ± 0.0234 gives three decimals, "1.235 ± 0.023". The exponent − 1 term
        // keeps two value digits, so 0.05 ± 1 gives "0.050 ± 1.000".
        const int decimals = std::max(0, -std::min(lastDigit, exponent - 1));
        return WithSeparator(ToChars(value, std::chars_format::fixed, decimals) + " ± " +
                                 ToChars(*error, std::chars_format::fixed, decimals),
                             settings);
    }
    // Example: 1.2345e-5 ± 2.3e-8 has mantissa "1.2345" with four decimals; the error scaled by
    // 10⁵ is "0.0023", giving "(1.2345 ± 0.0023) × 10⁻⁵".
    const std::size_t point = mantissa.find('.');
    const int decimals =
        point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    const std::string errorMantissa =
        ToChars(*error / std::pow(10.0, exponent), std::chars_format::fixed, decimals);
    return "(" + WithSeparator(mantissa + " ± " + errorMantissa, settings) + ")" +
           PowerOfTen(exponent);
}

// Always six decimals: 0.98765432 gives "0.987654".
std::string RSquaredText(double rSquared, const NumberSettings& settings) {
    return WithSeparator(ToChars(rSquared, std::chars_format::fixed, 6), settings);
}
