/*
 * Splits a double into a decimal mantissa and a power of ten, trims trailing zeros from a
 * mantissa, and swaps "." for the user's decimal separator. The analysis uses these pieces for its
 * texts.
 */
#include "calculation/analysis/DecimalTexts.h"

#include <charconv>

// A precision of significant - 1 fraction digits leaves one digit before the point. For example,
// (1.2345e-7, 3) writes "1.23e-07". from_chars does not accept a leading '+', so that sign is
// stripped first, while a '-' is parsed as part of the exponent.
std::pair<std::string, int> ScientificParts(double value, int significant) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::scientific, significant - 1);
    const std::string_view text(buffer, written.ptr);
    const std::size_t mark = text.find('e');
    std::string_view exponentText = text.substr(mark + 1);
    if (exponentText.starts_with('+')) {
        exponentText.remove_prefix(1);
    }
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    return {std::string(text.substr(0, mark)), exponent};
}

std::string WithoutTrailingZeros(std::string mantissa) {
    // Trimming only happens when there is a '.', so integer texts such as "120" keep their zeros.
    if (mantissa.find('.') != std::string::npos) {
        mantissa.erase(mantissa.find_last_not_of('0') + 1);
        if (mantissa.ends_with('.')) {
            mantissa.pop_back();
        }
    }
    return mantissa;
}

// Every "." is replaced, including any in text that is not a number; all other characters are
// copied as they are.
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
