#include "platform/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// Rounding places up to here leave room for the three deciding digits within the first 18.
constexpr int kShortCount = DecimalDigits::kCapacity - 3;

// From here on every double is an integer, so an integer below it has at most 18 digits: exact.
constexpr double kExactIntegerLimit = 1e18;

// The fixed text of the short way: a non-integer is below 2^52, 16 integer digits at most.
constexpr int kShortDecimals = 40;

bool IsDeciding(int lastThree) {
    return lastThree < 499 || lastThree > 501;
}

// The digits of an integer below 10^18.
void WriteIntegerDigits(DecimalDigits& number, std::uint64_t integer) {
    number.length = static_cast<int>(
        std::to_chars(number.digits, number.digits + DecimalDigits::kCapacity, integer).ptr -
        number.digits);
    number.pointPosition = number.length;
}

// The integer digits when the magnitude is an integer below 10^18; none otherwise.
bool AsExactInteger(double magnitude, std::uint64_t& integer) {
    if (!(magnitude < kExactIntegerLimit)) {
        return false;
    }
    integer = static_cast<std::uint64_t>(magnitude);
    return static_cast<double>(integer) == magnitude;
}

// Ends `number` with one digit standing for the deciding ones, so that RoundToDigits(count)
// rounds up exactly when they are 500 or more.
void KeepDecision(DecimalDigits& number, int lastThree) {
    number.digits[number.length++] = lastThree >= 500 ? '9' : '0';
}

int ThreeDigits(const char* text) {
    return (text[0] - '0') * 100 + (text[1] - '0') * 10 + (text[2] - '0');
}

// "d.ddd…e±XX" of std::to_chars: the significant digits into `number`, the exponent returned.
int ReadScientific(const char* text, const char* end, DecimalDigits& number, int count) {
    number.digits[0] = text[0];
    for (int index = 1; index < count; ++index) {
        number.digits[index] = text[index + 1];
    }
    number.length = count;
    const char* exponentText = text + count + 4; // past "d." and the deciding digits, at 'e'
    const bool negativeExponent = exponentText[1] == '-';
    int exponent = 0;
    for (const char* digit = exponentText + 2; digit != end; ++digit) {
        exponent = exponent * 10 + (*digit - '0');
    }
    return negativeExponent ? -exponent : exponent;
}

} // namespace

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

// One named result in every path, built where the caller wants it: a copy of the digits just
// written byte by byte would stall on reading them back as a block.
DecimalDigits SignificantDigits(double value, int count) {
    DecimalDigits number;
    number.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0) {
        return number;
    }
    std::uint64_t integer = 0;
    if (AsExactInteger(magnitude, integer)) {
        WriteIntegerDigits(number, integer);
        RoundToDigits(number, count);
        return number;
    }
    if (count >= 1 && count <= kShortCount) {
        // "d.", count - 1 digits, three deciding digits, "e-308"
        char text[DecimalDigits::kCapacity + 8];
        const char* end = std::to_chars(text, text + sizeof text, magnitude,
                                        std::chars_format::scientific, count + 2)
                              .ptr;
        const int lastThree = ThreeDigits(text + count + 1);
        if (IsDeciding(lastThree)) {
            number.pointPosition = ReadScientific(text, end, number, count) + 1;
            KeepDecision(number, lastThree);
            RoundToDigits(number, count);
            return number;
        }
    }
    number = First18Digits(value);
    RoundToDigits(number, count);
    return number;
}

DecimalDigits DecimalPlaces(double value, int decimals) {
    DecimalDigits number;
    number.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0) {
        return number;
    }
    std::uint64_t integer = 0;
    if (AsExactInteger(magnitude, integer)) {
        WriteIntegerDigits(number, integer);
        RoundToDigits(number, number.pointPosition + decimals);
        return number;
    }
    // Not an integer, so below 2^52.
    if (magnitude < kExactIntegerLimit && decimals >= 0 && decimals <= kShortDecimals) {
        // 16 integer digits, ".", the decimals and three deciding digits.
        char text[16 + 1 + kShortDecimals + 3];
        const char* end = std::to_chars(text, text + sizeof text, magnitude,
                                        std::chars_format::fixed, decimals + 3)
                              .ptr;
        const char* point = end - decimals - 4;
        // The place of the first significant digit, from the text: one place high at most when
        // the rounding carried, which only makes the test below stricter.
        int position = static_cast<int>(point - text);
        const char* digit = text;
        if (position == 1 && text[0] == '0') {
            digit = point + 1;
            while (digit != end && *digit == '0') {
                ++digit;
            }
            position = static_cast<int>(point + 1 - digit);
        }
        const int lastThree = ThreeDigits(end - 3);
        if (position + decimals <= kShortCount && IsDeciding(lastThree)) {
            // From the first significant digit to the last kept one, the point left out.
            char* out = number.digits;
            if (digit < point) {
                out = std::copy(digit, point, out);
                digit = point + 1;
            }
            if (digit < end - 3) {
                out = std::copy(digit, end - 3, out);
            }
            const auto length = static_cast<int>(out - number.digits);
            number.length = length;
            number.pointPosition = position;
            KeepDecision(number, lastThree);
            RoundToDigits(number, length);
            return number;
        }
    }
    number = First18Digits(value);
    RoundToDigits(number, number.pointPosition + decimals);
    return number;
}
