#pragma once

// What SignificantDigits and DecimalPlaces must write, computed the slow way from the value's
// first 18 digits rounded once; the unit tests and the FormatNumber fuzzer compare with it.

#include "platform/DecimalDigits.h"

#include <string>

// The first 18 digits rounded once to `count` significant digits, as SignificantDigits writes
// them: "8.403e1", "0e0" for zero.
inline std::string ScientificReference(double value, int count) {
    DecimalDigits number = First18Digits(value);
    RoundToDigits(number, count);
    if (number.IsZero()) {
        return "0e0";
    }
    std::string text(1, number.digits[0]);
    if (number.length > 1) {
        text += "." + std::string(number.digits + 1, static_cast<std::size_t>(number.length - 1));
    }
    return text + "e" + std::to_string(number.pointPosition - 1);
}

// The first 18 digits rounded once to `decimals` places, in fixed notation with exactly that many
// decimals: "0.0313".
inline std::string FixedReference(double value, int decimals) {
    DecimalDigits number = First18Digits(value);
    RoundToDigits(number, number.pointPosition + decimals);
    const std::string digits(number.digits, static_cast<std::size_t>(number.length));
    const int point = number.pointPosition;
    std::string integer = "0";
    std::string fraction;
    if (number.IsZero()) {
        // No digit at all.
    } else if (point <= 0) {
        fraction = std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (point >= number.length) {
        integer = digits + std::string(static_cast<std::size_t>(point - number.length), '0');
    } else {
        integer = digits.substr(0, static_cast<std::size_t>(point));
        fraction = digits.substr(static_cast<std::size_t>(point));
    }
    fraction.resize(static_cast<std::size_t>(decimals), '0');
    return decimals == 0 ? integer : integer + "." + fraction;
}
