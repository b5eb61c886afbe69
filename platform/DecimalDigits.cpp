#include "platform/DecimalDigits.h"

#include <algorithm>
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

int ThreeDigits(const char* text) {
    return (text[0] - '0') * 100 + (text[1] - '0') * 10 + (text[2] - '0');
}

// The integer digits when the magnitude is an integer below 10^18; none otherwise.
bool AsExactInteger(double magnitude, std::uint64_t& integer) {
    if (!(magnitude < kExactIntegerLimit)) {
        return false;
    }
    integer = static_cast<std::uint64_t>(magnitude);
    return static_cast<double>(integer) == magnitude;
}

// Writes the digits at indices [from, from + count) of the number, '0' where it has none (before
// its first digit and after its last), and returns the end.
char* PutDigits(char* out, const DecimalDigits& number, int from, int count) {
    const int end = from + count;
    for (int index = from; index < end; ++index) {
        *out++ = index >= 0 && index < number.length ? number.digits[index] : '0';
    }
    return out;
}

// The exponent of "e±XX" or "e±XXX" at the end of a text of std::to_chars, which writes at least
// two exponent digits, as printf does.
int ReadExponent(const char* text, const char* end) {
    int exponent = (text[2] - '0') * 10 + (text[3] - '0');
    if (end - text == 5) {
        exponent = exponent * 10 + (text[4] - '0');
    }
    return text[1] == '-' ? -exponent : exponent;
}

// Adds one unit in the last place of the digits [begin, end), over a "."; returns whether the carry
// came out of the first digit, all the digits now being zeros.
bool AddUnit(char* begin, char* end) {
    for (char* digit = end; digit != begin;) {
        --digit;
        if (*digit == '9') {
            *digit = '0';
        } else if (*digit != '.') {
            ++*digit;
            return false;
        }
    }
    return true;
}

// The end of a text with a "." once its trailing zeros, and a "." left alone by them, are dropped.
char* WithoutTrailingZeros(char* end) {
    while (end[-1] == '0') {
        --end;
    }
    return end[-1] == '.' ? end - 1 : end;
}

// A scientific text "d.ddd…" cut at `cut`, rounded up when asked, trailing zeros dropped.
RoundedSignificand Rounded(char* begin, char* cut, bool roundUp, int exponent) {
    if (roundUp && AddUnit(begin, cut)) {
        *begin = '1';
        ++exponent;
    }
    return {begin, WithoutTrailingZeros(cut), exponent};
}

// "." and `decimals` zeros after the integer digits [text, point), none for no decimals.
RoundedFixed WithZeroFraction(char* text, char* point, int decimals) {
    if (decimals == 0) {
        return {text, point, point};
    }
    *point = '.';
    return {text, point, std::fill_n(point + 1, decimals, '0')};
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
    number.pointPosition = ReadExponent(text + DecimalDigits::kCapacity + 1, end) + 1;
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

RoundedSignificand SignificantDigits(double value, int count, char* out) {
    const double magnitude = std::fabs(value);
    if (magnitude == 0) {
        *out = '0';
        return {out, out + 1, 0};
    }
    std::uint64_t integer = 0;
    if (AsExactInteger(magnitude, integer)) {
        // The digits from out + 1 on, then the first one moved before a ".": the others keep
        // their places, digit k at out[k + 1], as in a scientific text.
        const auto length = static_cast<int>(
            std::to_chars(out + 1, out + kSignificandRoom, integer).ptr - (out + 1));
        out[0] = out[1];
        out[1] = '.';
        if (length <= count) {
            return Rounded(out, out + 1 + length, false, length - 1);
        }
        return Rounded(out, out + 1 + count, out[1 + count] >= '5', length - 1);
    }
    if (count <= kShortCount) {
        // "d.", count - 1 digits, three deciding digits, "e-308"
        const char* end = std::to_chars(out, out + kSignificandRoom, magnitude,
                                        std::chars_format::scientific, count + 2)
                              .ptr;
        const int lastThree = ThreeDigits(out + count + 1);
        if (IsDeciding(lastThree)) {
            return Rounded(out, out + count + 1, lastThree >= 500,
                           ReadExponent(out + count + 4, end));
        }
    }
    DecimalDigits number = First18Digits(magnitude);
    RoundToDigits(number, count);
    out[0] = number.digits[0];
    out[1] = '.';
    for (int index = 1; index < number.length; ++index) {
        out[index + 1] = number.digits[index];
    }
    return {out, out + (number.length > 1 ? number.length + 1 : 1), number.pointPosition - 1};
}

RoundedFixed DecimalPlaces(double value, int decimals, char* room) {
    const double magnitude = std::fabs(value);
    char* const text = room + 1;
    std::uint64_t integer = 0;
    if (AsExactInteger(magnitude, integer)) {
        char* const point = std::to_chars(text, text + DecimalDigits::kCapacity + 1, integer).ptr;
        return WithZeroFraction(text, point, decimals);
    }
    if (decimals <= kShortDecimals) {
        // Not an integer, so below 2^52: 16 integer digits, ".", the decimals and three deciding
        // digits.
        char* end = std::to_chars(text, room + FixedRoom(decimals), magnitude,
                                  std::chars_format::fixed, decimals + 3)
                        .ptr;
        char* const point = end - decimals - 4;
        // The place of the first significant digit, from the text: one place high at most when
        // the rounding carried, which only makes the test below stricter.
        int position = static_cast<int>(point - text);
        if (position == 1 && text[0] == '0') {
            const char* digit = point + 1;
            while (digit != end && *digit == '0') {
                ++digit;
            }
            position = static_cast<int>(point + 1 - digit);
        }
        const int lastThree = ThreeDigits(end - 3);
        if (position + decimals <= kShortCount && IsDeciding(lastThree)) {
            end -= 3;
            char* begin = text;
            if (lastThree >= 500 && AddUnit(text, end)) {
                *--begin = '1';
            }
            return {begin, point, decimals > 0 ? end : point};
        }
    }
    DecimalDigits number = First18Digits(magnitude);
    RoundToDigits(number, number.pointPosition + decimals);
    // A zero keeps a point position below 1: one integer digit "0".
    const int integerDigits = number.pointPosition > 1 ? number.pointPosition : 1;
    char* const point =
        PutDigits(text, number, number.pointPosition - integerDigits, integerDigits);
    if (decimals == 0) {
        return {text, point, point};
    }
    *point = '.';
    return {text, point, PutDigits(point + 1, number, number.pointPosition, decimals)};
}
