#include "platform/FormatNumber.h"

#include "platform/DecimalDigits.h"
#include "platform/Exceptions.h"
#include "platform/NumberToText.h"
#include "platform/PlacedText.h"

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

[[noreturn]] void UnsupportedCharacter(std::string_view format, char character) {
    Unsupported(format, "unsupported character '" + std::string(1, character) + "'");
}

// A run of the characters `first` and `second` from `at`; counts the first, notes the second.
constexpr const char* Run(const char* at, const char* end, char first, char second, int& firsts,
                          bool& seconds) {
    for (; at != end && (*at == first || *at == second); ++at) {
        if (*at == first) {
            ++firsts;
        } else {
            seconds = true;
        }
    }
    return at;
}

constexpr Pattern ParsePattern(std::string_view format) {
    Pattern pattern;
    const char* at = format.data();
    const char* const end = at + format.size();
    int hashes = 0;
    int zeros = 0;
    at = Run(at, end, '#', ',', hashes, pattern.grouping);
    at = Run(at, end, '0', ',', zeros, pattern.grouping);
    if (zeros == 0) {
        Unsupported(format, "no \"0\" before the decimal separator");
    }
    if (at != end && *at == '#') {
        Unsupported(format, "\"#\" after \"0\" in the integer part");
    }
    pattern.integerPlaces = hashes + zeros;
    pattern.minimumIntegerDigits = zeros;
    if (at != end && *at == '.') {
        bool unused = false;
        int fractionZeros = 0;
        int fractionHashes = 0;
        at = Run(at + 1, end, '0', '0', fractionZeros, unused);
        at = Run(at, end, '#', '#', fractionHashes, unused);
        if (at != end && *at == '0') {
            Unsupported(format, "\"0\" after \"#\" in the decimals");
        }
        pattern.minimumFractionDigits = fractionZeros;
        pattern.fractionPlaces = fractionZeros + fractionHashes;
    }
    if (at != end && (*at == 'E' || *at == 'e')) {
        pattern.scientific = true;
        pattern.exponentLetter = *at++;
        if (at == end || (*at != '+' && *at != '-')) {
            Unsupported(format, "an exponent needs \"+\" or \"-\"");
        }
        pattern.exponentPlusSign = *at++ == '+';
        bool unused = false;
        at = Run(at, end, '0', '0', pattern.minimumExponentDigits, unused);
        if (pattern.minimumExponentDigits == 0) {
            Unsupported(format, "an exponent needs at least one \"0\"");
        }
        if (pattern.integerPlaces != 1 || pattern.grouping) {
            Unsupported(format, "scientific notation takes one integer place and no \",\"");
        }
    }
    if (at != end) {
        UnsupportedCharacter(format, *at);
    }
    return pattern;
}

// The patterns of the window, parsed when the program is compiled; any other is parsed per call.
struct KnownPattern {
    std::string_view format;
    Pattern pattern;
};
constexpr KnownPattern kKnownPatterns[] = {{"###0.0000", ParsePattern("###0.0000")},
                                           {"#,##0.###", ParsePattern("#,##0.###")},
                                           {"0.###E+00", ParsePattern("0.###E+00")}};

Pattern PatternOf(std::string_view format) {
    for (const KnownPattern& known : kKnownPatterns) {
        if (known.format == format) {
            return known.pattern;
        }
    }
    return ParsePattern(format);
}

std::string FixedText(const DecimalDigits& number, const Pattern& pattern,
                      const NumberSettings& settings) {
    const int integerDigits = std::max(number.pointPosition, pattern.minimumIntegerDigits);
    const int firstIndex = number.pointPosition - integerDigits;
    const int significantFractionDigits =
        number.IsZero() ? 0 : number.length - number.pointPosition;
    const int fractionDigits = std::clamp(significantFractionDigits, pattern.minimumFractionDigits,
                                          pattern.fractionPlaces);
    const int groups = pattern.grouping ? (integerDigits - 1) / 3 : 0;
    const std::string_view thousands = settings.thousandsSeparator;
    const std::string_view decimal = settings.decimalSeparator;
    const bool sign = number.negative && !number.IsZero();
    PlacedText text(static_cast<std::size_t>(sign) + static_cast<std::size_t>(integerDigits) +
                    static_cast<std::size_t>(groups) * thousands.size() +
                    (fractionDigits > 0 ? decimal.size() + fractionDigits : 0));
    char* out = text.Start();
    if (sign) {
        *out++ = '-';
    }
    // The first group takes what is left over by the groups of three.
    const int firstGroup = integerDigits - 3 * groups;
    out = PutDigits(out, number, firstIndex, firstGroup);
    for (int group = 0; group < groups; ++group) {
        out = PutDigits(Put(out, thousands), number, firstIndex + firstGroup + 3 * group, 3);
    }
    if (fractionDigits > 0) {
        PutDigits(Put(out, decimal), number, number.pointPosition, fractionDigits);
    }
    return text.Take();
}

std::string ScientificText(const DecimalDigits& number, const Pattern& pattern,
                           const NumberSettings& settings) {
    const int fractionDigits = std::max(number.length - 1, pattern.minimumFractionDigits);
    const int exponent = number.IsZero() ? 0 : number.pointPosition - 1;
    char digits[8];
    const std::string_view exponentDigits(
        digits, std::to_chars(digits, digits + sizeof digits, std::abs(exponent)).ptr);
    const int exponentZeros =
        std::max(pattern.minimumExponentDigits - static_cast<int>(exponentDigits.size()), 0);
    const bool exponentSign = exponent < 0 || pattern.exponentPlusSign;
    const std::string_view decimal = settings.decimalSeparator;
    const bool sign = number.negative && !number.IsZero();
    PlacedText text(static_cast<std::size_t>(sign) + 1 +
                    (fractionDigits > 0 ? decimal.size() + fractionDigits : 0) + 1 +
                    static_cast<std::size_t>(exponentSign) +
                    static_cast<std::size_t>(exponentZeros) + exponentDigits.size());
    char* out = text.Start();
    if (sign) {
        *out++ = '-';
    }
    *out++ = number.IsZero() ? '0' : number.digits[0];
    if (fractionDigits > 0) {
        out = PutDigits(Put(out, decimal), number, 1, fractionDigits);
    }
    *out++ = pattern.exponentLetter;
    if (exponentSign) {
        *out++ = exponent < 0 ? '-' : '+';
    }
    out = std::fill_n(out, exponentZeros, '0');
    Put(out, exponentDigits);
    return text.Take();
}

} // namespace

// Each text is worked out to its length first and then written in place, in one allocation.
std::string FormatNumber(std::string_view format, double value, const NumberSettings& settings) {
    const Pattern pattern = PatternOf(format);
    if (!std::isfinite(value) || (!pattern.scientific && std::fabs(value) >= kFixedNotationLimit)) {
        return NumberToText(value, settings);
    }
    if (pattern.scientific) {
        return ScientificText(
            SignificantDigits(value, pattern.integerPlaces + pattern.fractionPlaces), pattern,
            settings);
    }
    return FixedText(DecimalPlaces(value, pattern.fractionPlaces), pattern, settings);
}
