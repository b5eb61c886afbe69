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
    if (!separator.empty() && std::string_view(position, end - position).starts_with(separator)) {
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
