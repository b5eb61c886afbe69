#include "platform/TextToNumber.h"

#include "platform/Exceptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace {

// Every double and every halfway point between two doubles has at most 767 significant digits, so
// the first 800 digits and one sticky digit for the rest round as the whole text does. This keeps
// the work linear and the buffer small for texts of any length.
constexpr std::size_t keptDigits = 800;

// The exponent's digits are taken only while its value is below this.
constexpr int exponentLimit = 500;

// For value = 0.digits × 10^position: past the first the magnitude is at least 10^310, far beyond
// the double range; below the second it is under 10^-325, less than half the smallest subnormal.
// Deciding these early keeps huge exponents away from the conversion.
constexpr std::int64_t overflowPosition = 310;
constexpr std::int64_t underflowPosition = -324;

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

// The significant digits of a text: value = 0.digits × 10^pointPosition. The buffer has room for
// the sticky digit and the exponent that the conversion reads after the digits.
struct Significand {
    char digits[keptDigits + 32];
    std::size_t length = 0;
    std::int64_t pointPosition = 0;
    bool droppedNonZero = false;

    // Takes the run of digits at `position`, of the integer part or of the decimals, and returns
    // where it ends.
    const char* AddDigits(const char* position, const char* end, bool inFraction) {
        const char* runStart = position;
        if (length == 0) {
            while (position != end && *position == '0') {
                ++position;
            }
            if (inFraction) {
                pointPosition -= position - runStart;
            }
            runStart = position;
        }
        while (position != end && IsDigit(*position) && length < keptDigits) {
            digits[length++] = *position++;
        }
        while (position != end && IsDigit(*position)) {
            droppedNonZero |= *position++ != '0';
        }
        if (!inFraction) {
            pointPosition += position - runStart;
        }
        return position;
    }
};

double ToDouble(Significand& significand, std::int64_t exponent, bool negative) {
    const double zero = negative ? -0.0 : 0.0;
    if (significand.length == 0) {
        return zero;
    }
    const std::int64_t position = significand.pointPosition + exponent;
    if (position > overflowPosition) {
        throw EOverflow();
    }
    if (position < underflowPosition) {
        return zero;
    }
    // "digits" "e" power: the digits read as an integer times a power of ten.
    char* end = significand.digits + significand.length;
    if (significand.droppedNonZero) {
        *end++ = '1';
    }
    const auto power = position - (end - significand.digits);
    *end++ = 'e';
    end = std::to_chars(end, std::end(significand.digits), power).ptr;
    double value = 0;
    const auto result = std::from_chars(significand.digits, end, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range in either direction; the position tells which.
        if (position > 0) {
            throw EOverflow();
        }
        return zero;
    }
    if (std::isinf(value)) {
        throw EOverflow();
    }
    return negative ? -value : value;
}

} // namespace

double TextToNumber(std::string_view text, const NumberSettings& settings) {
    const std::string_view separator = settings.decimalSeparator;
    const char* position = text.data();
    const char* end = text.data() + text.size();
    while (position != end && *position == ' ') {
        ++position;
    }
    while (end != position && end[-1] == ' ') {
        --end;
    }

    bool negative = false;
    if (position != end && (*position == '+' || *position == '-')) {
        negative = *position++ == '-';
    }

    Significand significand;
    const char* mantissaStart = position;
    position = significand.AddDigits(position, end, false);
    if (!separator.empty() && std::string_view(position, end - position).starts_with(separator)) {
        position = significand.AddDigits(position + separator.size(), end, true);
    }
    if (position == mantissaStart) {
        throw EConvertError(text);
    }

    std::int64_t exponent = 0;
    if (position != end && (*position == 'E' || *position == 'e')) {
        ++position;
        bool negativeExponent = false;
        if (position != end && (*position == '+' || *position == '-')) {
            negativeExponent = *position++ == '-';
        }
        if (position == end || !IsDigit(*position)) {
            throw EConvertError(text);
        }
        while (position != end && IsDigit(*position) && exponent < exponentLimit) {
            exponent = exponent * 10 + (*position++ - '0');
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    if (position != end) {
        throw EConvertError(text);
    }
    return ToDouble(significand, exponent, negative);
}
