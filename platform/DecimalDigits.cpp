#include "platform/DecimalDigits.h"

#include <charconv>
#include <cmath>

DecimalDigits First18Digits(double value) {
    DecimalDigits number;
    number.negative = std::signbit(value);
    if (value == 0) {
        return number;
    }
    // "d.ddddddddddddddddde-XXX": 18 digits, then the exponent.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, std::fabs(value),
                                   std::chars_format::scientific, DecimalDigits::kCapacity - 1)
                         .ptr;
    number.digits[0] = text[0];
    for (int index = 1; index < DecimalDigits::kCapacity; ++index) {
        number.digits[index] = text[index + 1];
    }
    number.length = DecimalDigits::kCapacity;
    const char* exponentText = text + DecimalDigits::kCapacity + 2;
    if (*exponentText == '+') {
        ++exponentText;
    }
    int exponent = 0;
    std::from_chars(exponentText, end, exponent);
    number.pointPosition = exponent + 1;
    RoundToDigits(number, DecimalDigits::kCapacity);
    return number;
}

void RoundToDigits(DecimalDigits& number, int count) {
    if (count < 0) {
        number.length = 0;
        return;
    }
    if (count < number.length) {
        const bool roundUp = number.digits[count] >= '5';
        number.length = count;
        if (roundUp) {
            int index = count - 1;
            while (index >= 0 && number.digits[index] == '9') {
                --index;
            }
            if (index < 0) {
                number.digits[0] = '1';
                number.length = 1;
                ++number.pointPosition;
            } else {
                ++number.digits[index];
                number.length = index + 1;
            }
        }
    }
    while (number.length > 0 && number.digits[number.length - 1] == '0') {
        --number.length;
    }
}
