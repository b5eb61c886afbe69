#include "platform/NumberToText.h"

#include "platform/DecimalDigits.h"
#include "platform/PlacedText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

constexpr int kSignificantDigits = 15;

} // namespace

// Each text is worked out to its length first and then written in place, in one allocation.
std::string NumberToText(double value, const NumberSettings& settings) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    const DecimalDigits number = SignificantDigits(value, kSignificantDigits);
    if (number.IsZero()) {
        return "0";
    }
    const std::string_view separator = settings.decimalSeparator;
    const int sign = number.negative ? 1 : 0;
    const int exponent = number.pointPosition - 1;
    if (exponent >= -4 && exponent < kSignificantDigits) {
        // 0.000ddd, ddd000 or ddd.ddd
        const int integerDigits = std::max(number.pointPosition, 1);
        const int fractionDigits = number.length - number.pointPosition;
        PlacedText text(static_cast<std::size_t>(sign + integerDigits) +
                        (fractionDigits > 0 ? separator.size() + fractionDigits : 0));
        char* out = text.Start();
        if (sign != 0) {
            *out++ = '-';
        }
        out = PutDigits(out, number, number.pointPosition - integerDigits, integerDigits);
        if (fractionDigits > 0) {
            PutDigits(Put(out, separator), number, number.pointPosition, fractionDigits);
        }
        return text.Take();
    }
    // d.dddE-n
    char exponentText[8];
    const std::string_view exponentDigits(
        exponentText,
        std::to_chars(exponentText, exponentText + sizeof exponentText, exponent).ptr);
    const int fractionDigits = number.length - 1;
    PlacedText text(static_cast<std::size_t>(sign + 1) +
                    (fractionDigits > 0 ? separator.size() + fractionDigits : 0) + 1 +
                    exponentDigits.size());
    char* out = text.Start();
    if (sign != 0) {
        *out++ = '-';
    }
    *out++ = number.digits[0];
    if (fractionDigits > 0) {
        out = PutDigits(Put(out, separator), number, 1, fractionDigits);
    }
    *out++ = 'E';
    Put(out, exponentDigits);
    return text.Take();
}
