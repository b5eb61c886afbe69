#include "platform/FormatNumber.h"

#include "platform/DecimalDigits.h"
#include "platform/Exceptions.h"
#include "platform/NumberToText.h"
#include "platform/TextRoom.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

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

// Eight characters as one number, the same at compile time and at run time.
constexpr std::uint64_t EightCharacters(const char* text) {
    std::array<char, 8> characters{};
    std::copy_n(text, characters.size(), characters.begin());
    return std::bit_cast<std::uint64_t>(characters);
}

// The patterns of the window, parsed when the program is compiled; any other is parsed per call.
// A known format is recognised by its length and its first and last eight characters, two
// comparisons of numbers, where comparing the texts called memcmp for each known pattern.
struct KnownPattern {
    std::size_t size;
    std::uint64_t head;
    std::uint64_t tail;
    Pattern pattern;
};

constexpr KnownPattern Known(std::string_view format) {
    if (format.size() < 8 || format.size() > 16) {
        Unsupported(format, "a known format has 8 to 16 characters");
    }
    return {format.size(), EightCharacters(format.data()),
            EightCharacters(format.data() + format.size() - 8), ParsePattern(format)};
}

constexpr KnownPattern kKnownPatterns[] = {Known("###0.0000"), Known("#,##0.###"),
                                           Known("0.###E+00")};

const Pattern* KnownPatternOf(std::string_view format) {
    if (format.size() < 8) {
        return nullptr;
    }
    const std::uint64_t head = EightCharacters(format.data());
    const std::uint64_t tail = EightCharacters(format.data() + format.size() - 8);
    for (const KnownPattern& known : kKnownPatterns) {
        if (known.size == format.size() && known.head == head && known.tail == tail) {
            return &known.pattern;
        }
    }
    return nullptr;
}

// A sign, the integer digits in `groups` groups of three after the first, then the decimals if
// any: written again in new room, since the separators go between the digits. Kept out of the
// usual way so that it stays short.
[[gnu::noinline]] std::string GroupedText(bool sign, std::string_view integer,
                                          std::string_view decimals, int groups,
                                          const NumberSettings& settings) {
    const std::string_view decimal = settings.decimalSeparator;
    const std::string_view thousands = settings.thousandsSeparator;
    TextRoom room(1 + integer.size() + static_cast<std::size_t>(groups) * thousands.size() +
                  decimal.size() + decimals.size());
    char* const start = room.Start();
    char* out = start;
    if (sign) {
        *out++ = '-';
    }
    // The first group takes what is left over by the groups of three.
    const std::size_t firstGroup = integer.size() - 3 * static_cast<std::size_t>(groups);
    out = Put(out, integer.substr(0, firstGroup));
    for (const char* digit = integer.data() + firstGroup; digit != integer.end(); digit += 3) {
        out = Put(out, thousands);
        out[0] = digit[0];
        out[1] = digit[1];
        out[2] = digit[2];
        out += 3;
    }
    if (!decimals.empty()) {
        out = Put(Put(out, decimal), decimals);
    }
    return std::string(start, out);
}

bool IsZeroDigit(char digit) {
    return digit == '0';
}

// The digits of std::to_chars stay where they stand: the sign put before them, the "#" places
// that would be zeros dropped after them.
std::string FixedText(double value, const Pattern& pattern, const NumberSettings& settings) {
    // One place before the digits for the sign.
    TextRoom room(FixedRoom(pattern.fractionPlaces) + 1);
    const RoundedFixed number = DecimalPlaces(value, pattern.fractionPlaces, room.Start() + 1);
    char* const begin = number.begin;
    char* const point = number.point;
    char* end = number.end;
    if (pattern.minimumFractionDigits < pattern.fractionPlaces) {
        char* const kept = point + 1 + pattern.minimumFractionDigits;
        while (end > kept && end[-1] == '0') {
            --end;
        }
        if (end == point + 1) {
            end = point;
        }
    }
    const auto integerDigits = static_cast<int>(point - begin);
    const int fractionDigits = end == point ? 0 : static_cast<int>(end - point) - 1;
    const bool zero =
        integerDigits == 1 && *begin == '0' && std::all_of(end - fractionDigits, end, IsZeroDigit);
    const bool sign = std::signbit(value) && !zero;
    const int zerosBefore = std::max(pattern.minimumIntegerDigits - integerDigits, 0);
    const int shownIntegers = integerDigits + zerosBefore;
    const int groups = pattern.grouping ? (shownIntegers - 1) / 3 : 0;
    const std::string_view decimal = settings.decimalSeparator;
    if (groups == 0 && zerosBefore == 0) {
        char* first = begin;
        if (sign) {
            *--first = '-';
        }
        return WithSeparator(first, fractionDigits > 0 ? point : nullptr, end, decimal);
    }
    const std::string_view decimals(point + 1, static_cast<std::size_t>(fractionDigits));
    if (zerosBefore > 0) {
        std::string padded(static_cast<std::size_t>(zerosBefore), '0');
        padded.append(begin, point);
        return GroupedText(sign, padded, decimals, groups, settings);
    }
    return GroupedText(sign, std::string_view(begin, static_cast<std::size_t>(integerDigits)),
                       decimals, groups, settings);
}

// The digits of std::to_chars stay where they stand: the sign put before them, zeros and the
// exponent after them.
std::string ScientificText(double value, const Pattern& pattern, const NumberSettings& settings) {
    // A sign, then the text of std::to_chars, or the digits, the zeros, "E" and the exponent.
    TextRoom room(1 + kSignificandRoom + static_cast<std::size_t>(pattern.minimumFractionDigits) +
                  static_cast<std::size_t>(pattern.minimumExponentDigits) + 5);
    const RoundedSignificand number =
        SignificantDigits(value, pattern.integerPlaces + pattern.fractionPlaces, room.Start() + 1);
    char* begin = number.begin;
    char* end = number.end;
    const auto fractionDigits = static_cast<int>(end - begin == 1 ? 0 : end - begin - 2);
    const int zerosAfter = std::max(pattern.minimumFractionDigits - fractionDigits, 0);
    char* const point = fractionDigits + zerosAfter > 0 ? begin + 1 : nullptr;
    if (zerosAfter > 0) {
        *point = '.';
        end = std::fill_n(begin + 2 + fractionDigits, zerosAfter, '0');
    }
    *end++ = pattern.exponentLetter;
    const int exponent = number.exponent;
    if (exponent < 0 || pattern.exponentPlusSign) {
        *end++ = exponent < 0 ? '-' : '+';
    }
    end = PutExponent(end, std::abs(exponent), pattern.minimumExponentDigits);
    if (std::signbit(value) && *begin != '0') {
        *--begin = '-';
    }
    return WithSeparator(begin, point, end, settings.decimalSeparator);
}

} // namespace

// Each text is written into room on the stack and made a string once. The pattern is taken in this
// one frame: a second call to share the dispatch between known and parsed patterns cost a twentieth
// of a label's time.
std::string FormatNumber(std::string_view format, double value, const NumberSettings& settings) {
    const Pattern* known = KnownPatternOf(format);
    std::optional<Pattern> parsed;
    if (known == nullptr) {
        parsed = ParsePattern(format);
    }
    const Pattern& pattern = known != nullptr ? *known : *parsed;
    if (!std::isfinite(value) || (!pattern.scientific && std::fabs(value) >= kFixedNotationLimit)) {
        return NumberToText(value, settings);
    }
    if (pattern.scientific) {
        return ScientificText(value, pattern, settings);
    }
    return FixedText(value, pattern, settings);
}
