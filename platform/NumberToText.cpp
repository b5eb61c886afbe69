#include "platform/NumberToText.h"

#include "platform/DecimalDigits.h"

#include <charconv>
#include <cmath>

namespace {

constexpr int kSignificantDigits = 15;

void AppendFixed(std::string& text, const DecimalDigits& number, const std::string& separator) {
    const std::string_view digits(number.digits, number.length);
    if (number.pointPosition <= 0) {
        text += '0';
        text += separator;
        text.append(-number.pointPosition, '0');
        text += digits;
        return;
    }
    const auto integerDigits = static_cast<std::size_t>(number.pointPosition);
    if (digits.size() <= integerDigits) {
        text += digits;
        text.append(integerDigits - digits.size(), '0');
        return;
    }
    text += digits.substr(0, integerDigits);
    text += separator;
    text += digits.substr(integerDigits);
}

void AppendScientific(std::string& text, const DecimalDigits& number, int exponent,
                      const std::string& separator) {
    text += number.digits[0];
    if (number.length > 1) {
        text += separator;
        text.append(number.digits + 1, number.length - 1);
    }
    text += 'E';
    char exponentText[8];
    text.append(exponentText,
                std::to_chars(exponentText, exponentText + sizeof exponentText, exponent).ptr);
}

} // namespace

std::string NumberToText(double value, const NumberSettings& settings) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    DecimalDigits number = First18Digits(value);
    RoundToDigits(number, kSignificantDigits);
    if (number.IsZero()) {
        return "0";
    }
    std::string text;
    if (number.negative) {
        text += '-';
    }
    const int exponent = number.pointPosition - 1;
    if (exponent >= -4 && exponent < kSignificantDigits) {
        AppendFixed(text, number, settings.decimalSeparator);
    } else {
        AppendScientific(text, number, exponent, settings.decimalSeparator);
    }
    return text;
}
