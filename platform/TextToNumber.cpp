#include "platform/TextToNumber.h"

#include "platform/DecimalSignificand.h"
#include "platform/Exceptions.h"

#include <cstdint>
#include <optional>

namespace {

// The exponent's digits are taken only while its value is below this.
constexpr int kExponentLimit = 500;

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

// A separator of one character, the usual kind, is compared without a call of memcmp.
bool StartsWith(const char* position, const char* end, std::string_view separator) {
    if (separator.size() == 1) {
        return position != end && *position == separator[0];
    }
    return std::string_view(position, static_cast<std::size_t>(end - position))
        .starts_with(separator);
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

    DecimalSignificand significand;
    const char* mantissaStart = position;
    position = significand.AddIntegerDigits(position, end);
    if (!separator.empty() && StartsWith(position, end, separator)) {
        position = significand.AddFractionDigits(position + separator.size(), end);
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
        while (position != end && IsDigit(*position) && exponent < kExponentLimit) {
            exponent = exponent * 10 + (*position++ - '0');
        }
        if (negativeExponent) {
            exponent = -exponent;
        }
    }
    if (position != end) {
        throw EConvertError(text);
    }
    const std::optional<double> value = significand.ToDouble(exponent, negative);
    if (!value) {
        throw EOverflow();
    }
    return *value;
}
