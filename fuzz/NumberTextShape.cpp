#include "fuzz/NumberTextShape.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

std::string TakeDigits(std::string_view text, std::size_t& position) {
    std::string digits;
    while (position < text.size() && IsDigit(text[position])) {
        digits += text[position++];
    }
    return digits;
}

} // namespace

std::optional<NumberTextShape> ParseNumberText(std::string_view text,
                                               std::string_view decimalSeparator,
                                               std::string_view thousandsSeparator) {
    NumberTextShape shape;
    std::size_t position = 0;
    if (position < text.size() && text[position] == '-') {
        shape.negative = true;
        ++position;
    }
    shape.integerDigits = TakeDigits(text, position);
    if (shape.integerDigits.empty()) {
        return std::nullopt;
    }
    shape.firstGroupDigits = shape.integerDigits.size();
    while (!thousandsSeparator.empty() && text.substr(position).starts_with(thousandsSeparator)) {
        position += thousandsSeparator.size();
        const std::string group = TakeDigits(text, position);
        shape.integerGroupedByThree = shape.integerGroupedByThree && group.size() == 3;
        if (group.empty()) {
            return std::nullopt;
        }
        shape.integerDigits += group;
    }
    if (text.substr(position).starts_with(decimalSeparator)) {
        shape.hasDecimalSeparator = true;
        position += decimalSeparator.size();
        shape.fractionDigits = TakeDigits(text, position);
        if (shape.fractionDigits.empty()) {
            return std::nullopt;
        }
    }
    if (position < text.size() && text[position] == 'E') {
        shape.hasExponent = true;
        ++position;
        if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
            shape.exponentSign = text[position++];
        }
        shape.exponentDigits = TakeDigits(text, position);
        if (shape.exponentDigits.empty()) {
            return std::nullopt;
        }
    }
    if (position != text.size()) {
        return std::nullopt;
    }
    return shape;
}

std::optional<long> TextExponent(const NumberTextShape& shape) {
    long exponent = shape.hasExponent ? std::strtol(shape.exponentDigits.c_str(), nullptr, 10) : 0;
    if (shape.exponentSign == '-') {
        exponent = -exponent;
    }
    const auto integerLead = shape.integerDigits.find_first_not_of('0');
    if (integerLead != std::string::npos) {
        return static_cast<long>(shape.integerDigits.size() - 1 - integerLead) + exponent;
    }
    const auto fractionLead = shape.fractionDigits.find_first_not_of('0');
    if (fractionLead != std::string::npos) {
        return -static_cast<long>(fractionLead + 1) + exponent;
    }
    return std::nullopt;
}

long double ReadBack(const NumberTextShape& shape) {
    std::string ascii = (shape.negative ? "-" : "") + shape.integerDigits;
    if (shape.hasDecimalSeparator) {
        ascii += "." + shape.fractionDigits;
    }
    if (shape.hasExponent) {
        ascii += std::string("e") + (shape.exponentSign == '-' ? "-" : "") + shape.exponentDigits;
    }
    long double value = 0.0L;
    std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    return value;
}

int ValueExponent(double value) {
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 40).ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    return std::atoi(std::string(text.substr(text.find('e') + 1)).c_str());
}

bool HasNoTrailingZero(const std::string& digits) {
    return digits.empty() || digits.back() != '0';
}
