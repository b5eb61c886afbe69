#include "platform/DecimalTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

// The longest shortest text, "-2.2250738585072014e-308", has 24 characters.
constexpr std::size_t kShortestLength = 32;

// Room for the usual precisions. A longer text (a fixed text of a huge value, a very high
// precision) is written again into room for the longest: a sign, 309 digits, the "." and the
// decimals, or the mantissa's digits and an exponent.
constexpr std::size_t kShortBuffer = 64;
constexpr std::size_t kLongestWithoutDigits = 320;

// std::to_chars writes a not-a-number with its sign bit as "-nan"; a NaN has no sign to show.
bool AppendedNotANumber(std::string& text, double value) {
    if (!std::isnan(value)) {
        return false;
    }
    text += "nan";
    return true;
}

void AppendFormatted(std::string& text, double value, std::chars_format format, int precision) {
    if (AppendedNotANumber(text, value)) {
        return;
    }
    char buffer[kShortBuffer];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    if (result.ec == std::errc{}) {
        text.append(buffer, result.ptr);
        return;
    }
    const std::size_t start = text.size();
    text.resize(start + kLongestWithoutDigits + static_cast<std::size_t>(std::max(precision, 0)));
    const char* end =
        std::to_chars(text.data() + start, text.data() + text.size(), value, format, precision).ptr;
    text.resize(static_cast<std::size_t>(end - text.data()));
}

std::string Formatted(double value, std::chars_format format, int precision) {
    std::string text;
    AppendFormatted(text, value, format, precision);
    return text;
}

} // namespace

std::string ShortestText(double value) {
    std::string text;
    AppendShortestText(text, value);
    return text;
}

void AppendShortestText(std::string& text, double value) {
    if (AppendedNotANumber(text, value)) {
        return;
    }
    char buffer[kShortestLength];
    text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string GeneralText(double value, int significant) {
    return Formatted(value, std::chars_format::general, significant);
}

std::string FixedText(double value, int decimals) {
    return Formatted(value, std::chars_format::fixed, decimals);
}

MantissaAndExponent ScientificParts(double value, int significant) {
    std::string text = Formatted(value, std::chars_format::scientific, significant - 1);
    const std::size_t mark = text.find('e');
    if (mark == std::string::npos) {
        return {text, 0}; // infinity or not-a-number
    }
    std::string_view exponentText = std::string_view(text).substr(mark + 1);
    if (exponentText.starts_with('+')) {
        exponentText.remove_prefix(1);
    }
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    text.resize(mark);
    return {text, exponent};
}

std::string WithoutTrailingZeros(std::string text) {
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.ends_with('.')) {
            text.pop_back();
        }
    }
    return text;
}

std::string WithDecimalSeparator(std::string_view text, const NumberSettings& settings) {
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

std::string SuperscriptDigits(int exponent) {
    static constexpr const char* kDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text = exponent < 0 ? "⁻" : "";
    for (const char digit : std::to_string(exponent < 0 ? -static_cast<long>(exponent)
                                                        : static_cast<long>(exponent))) {
        text += kDigits[digit - '0'];
    }
    return text;
}
