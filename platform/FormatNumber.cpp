#include "platform/FormatNumber.h"

#include "platform/DecimalDigits.h"
#include "platform/Exceptions.h"
#include "platform/NumberToText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Without scientific notation, magnitudes from here on take the general format.
constexpr double kFixedNotationLimit = 1e18;

struct Pattern {
    int integerPlaces = 0;
    int minimumIntegerDigits = 0;
    bool grouping = false;
    int fractionPlaces = 0;
    int minimumFractionDigits = 0;
    bool scientific = false;
    char exponentLetter = 'E';
    bool exponentPlusSign = false;
    int minimumExponentDigits = 0;
};

[[noreturn]] void Unsupported(std::string_view format, std::string_view reason) {
    throw Exception("Unsupported number format \"" + std::string(format) +
                    "\": " + std::string(reason));
}

Pattern ParsePattern(std::string_view format) {
    Pattern pattern;
    std::size_t index = 0;
    for (; index < format.size(); ++index) {
        const char character = format[index];
        if (character == '#') {
            if (pattern.minimumIntegerDigits > 0) {
                Unsupported(format, "\"#\" after \"0\" in the integer part");
            }
            ++pattern.integerPlaces;
        } else if (character == '0') {
            ++pattern.integerPlaces;
            ++pattern.minimumIntegerDigits;
        } else if (character == ',') {
            pattern.grouping = true;
        } else {
            break;
        }
    }
    if (pattern.minimumIntegerDigits == 0) {
        Unsupported(format, "no \"0\" before the decimal separator");
    }
    if (index < format.size() && format[index] == '.') {
        for (++index; index < format.size(); ++index) {
            const char character = format[index];
            if (character == '0') {
                if (pattern.fractionPlaces > pattern.minimumFractionDigits) {
                    Unsupported(format, "\"0\" after \"#\" in the decimals");
                }
                ++pattern.minimumFractionDigits;
            } else if (character != '#') {
                break;
            }
            ++pattern.fractionPlaces;
        }
    }
    if (index < format.size() && (format[index] == 'E' || format[index] == 'e')) {
        pattern.scientific = true;
        pattern.exponentLetter = format[index++];
        if (index == format.size() || (format[index] != '+' && format[index] != '-')) {
            Unsupported(format, "an exponent needs \"+\" or \"-\"");
        }
        pattern.exponentPlusSign = format[index++] == '+';
        for (; index < format.size() && format[index] == '0'; ++index) {
            ++pattern.minimumExponentDigits;
        }
        if (pattern.minimumExponentDigits == 0) {
            Unsupported(format, "an exponent needs at least one \"0\"");
        }
        if (pattern.integerPlaces != 1 || pattern.grouping) {
            Unsupported(format, "scientific notation takes one integer place and no \",\"");
        }
    }
    if (index < format.size()) {
        Unsupported(format, "unsupported character '" + std::string(1, format[index]) + "'");
    }
    return pattern;
}

char DigitAt(const DecimalDigits& number, int index) {
    return index >= 0 && index < number.length ? number.digits[index] : '0';
}

void AppendFixed(std::string& text, const DecimalDigits& number, const Pattern& pattern,
                 const NumberSettings& settings) {
    const int integerDigits = std::max(number.pointPosition, pattern.minimumIntegerDigits);
    const int firstIndex = number.pointPosition - integerDigits;
    for (int written = 0; written < integerDigits; ++written) {
        if (pattern.grouping && written > 0 && (integerDigits - written) % 3 == 0) {
            text += settings.thousandsSeparator;
        }
        text += DigitAt(number, firstIndex + written);
    }
    const int significantFractionDigits =
        number.IsZero() ? 0 : number.length - number.pointPosition;
    const int fractionDigits = std::clamp(significantFractionDigits, pattern.minimumFractionDigits,
                                          pattern.fractionPlaces);
    if (fractionDigits > 0) {
        text += settings.decimalSeparator;
        for (int place = 0; place < fractionDigits; ++place) {
            text += DigitAt(number, number.pointPosition + place);
        }
    }
}

void AppendScientific(std::string& text, const DecimalDigits& number, const Pattern& pattern,
                      const NumberSettings& settings) {
    text += number.IsZero() ? '0' : number.digits[0];
    const int fractionDigits = std::max(number.length - 1, pattern.minimumFractionDigits);
    if (fractionDigits > 0) {
        text += settings.decimalSeparator;
        for (int place = 1; place <= fractionDigits; ++place) {
            text += DigitAt(number, place);
        }
    }
    const int exponent = number.IsZero() ? 0 : number.pointPosition - 1;
    text += pattern.exponentLetter;
    if (exponent < 0) {
        text += '-';
    } else if (pattern.exponentPlusSign) {
        text += '+';
    }
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, std::abs(exponent)).ptr;
    text.append(std::max<std::ptrdiff_t>(pattern.minimumExponentDigits - (end - digits), 0), '0');
    text.append(digits, end);
}

} // namespace

std::string FormatNumber(std::string_view format, double value, const NumberSettings& settings) {
    const Pattern pattern = ParsePattern(format);
    if (!std::isfinite(value) || (!pattern.scientific && std::fabs(value) >= kFixedNotationLimit)) {
        return NumberToText(value, settings);
    }
    DecimalDigits number = First18Digits(value);
    RoundToDigits(number, pattern.scientific ? pattern.integerPlaces + pattern.fractionPlaces
                                             : number.pointPosition + pattern.fractionPlaces);
    std::string text;
    if (number.negative && !number.IsZero()) {
        text += '-';
    }
    if (pattern.scientific) {
        AppendScientific(text, number, pattern, settings);
    } else {
        AppendFixed(text, number, pattern, settings);
    }
    return text;
}
