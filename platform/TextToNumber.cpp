#include "TextToNumber.h"

#include "Exceptions.h"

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

// The significant digits of a text: value = 0.digits × 10^pointPosition.
struct Significand {
    char digits[keptDigits + 1];
    std::size_t length = 0;
    std::int64_t pointPosition = 0;
    bool droppedNonZero = false;

    void AddDigit(char digit, bool inFraction) {
        if (length == 0 && digit == '0') {
            if (inFraction) {
                --pointPosition;
            }
            return;
        }
        if (length < keptDigits) {
            digits[length++] = digit;
        } else if (digit != '0') {
            droppedNonZero = true;
        }
        if (!inFraction) {
            ++pointPosition;
        }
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
    if (significand.droppedNonZero) {
        significand.digits[significand.length++] = '1';
    }
    // "digits" "e" power: the digits read as an integer times a power of ten.
    char text[keptDigits + 16];
    char* end = std::copy(significand.digits, significand.digits + significand.length, text);
    *end++ = 'e';
    const auto power = position - static_cast<std::int64_t>(significand.length);
    end = std::to_chars(end, text + sizeof text, power).ptr;
    double value = 0;
    const auto result = std::from_chars(text, end, value);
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
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    while (!rest.empty() && rest.back() == ' ') {
        rest.remove_suffix(1);
    }

    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }

    Significand significand;
    bool inFraction = false;
    bool mantissaSeen = false;
    while (!rest.empty()) {
        if (IsDigit(rest.front())) {
            significand.AddDigit(rest.front(), inFraction);
            rest.remove_prefix(1);
        } else if (!inFraction && !separator.empty() && rest.starts_with(separator)) {
            inFraction = true;
            rest.remove_prefix(separator.size());
        } else {
            break;
        }
        mantissaSeen = true;
    }
    if (!mantissaSeen) {
        throw EConvertError(text);
    }

    std::int64_t exponent = 0;
    if (!rest.empty() && (rest.front() == 'E' || rest.front() == 'e')) {
        rest.remove_prefix(1);
        bool negativeExponent = false;
        if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
            negativeExponent = rest.front() == '-';
            rest.remove_prefix(1);
        }
        if (rest.empty() || !IsDigit(rest.front())) {
            throw EConvertError(text);
        }
        while (!rest.empty() && IsDigit(rest.front()) && exponent < exponentLimit) {
            exponent = exponent * 10 + (rest.front() - '0');
            rest.remove_prefix(1);
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    if (!rest.empty()) {
        throw EConvertError(text);
    }
    return ToDouble(significand, exponent, negative);
}
