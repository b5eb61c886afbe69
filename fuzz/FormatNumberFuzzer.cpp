// FormatNumber on any double bit pattern with the three patterns the window uses, and on any
// pattern text. Each text of a used pattern must have the pattern's shape and read back within
// its precision: half a unit of the last decimal ("###0.0000", "#,##0.###") or of the fourth
// significant digit ("0.###E+00"), plus the rounding of the 18-digit form the value is judged on.
// Values the pattern cannot hold go to NumberToText. Any other pattern gives a text or an
// Exception, never a crash. The rounded digits that the formatters write are those of the first
// 18 digits rounded once, for every count of significant digits and of decimals, and stay within
// the room they ask for.

#include "fuzz/FuzzSupport.h"
#include "fuzz/NumberTextShape.h"
#include "platform/DecimalDigits.h"
#include "platform/Exceptions.h"
#include "platform/FormatNumber.h"
#include "platform/NumberToText.h"
#include "tests/support/DecimalReferences.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string Describe(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

struct PatternRules {
    std::string_view pattern;
    bool grouped;         // thousands separators every three integer digits
    bool scientific;      // "E+00": one digit, the sign always, at least two exponent digits
    std::size_t decimals; // the digit places after the separator
    bool fixedDecimals;   // "0" places: always written
};

constexpr PatternRules kPatterns[] = {
    {"###0.0000", false, false, 4, true},
    {"#,##0.###", true, false, 3, false},
    {"0.###E+00", false, true, 3, false},
};

void CheckDigits(double value, const std::string& text, const NumberTextShape& shape,
                 const PatternRules& rules) {
    const std::string input = Describe(value) + " with " + std::string(rules.pattern);
    const bool allZero = !TextExponent(shape).has_value();
    if (shape.negative && (allZero || !std::signbit(value))) {
        Mismatch("a sign where none belongs", input, text, "no '-'");
    }
    if (!shape.negative && !allZero && std::signbit(value)) {
        Mismatch("negative value without '-'", input, text, "a leading '-'");
    }
    if (shape.integerDigits.size() > 1 && shape.integerDigits.front() == '0') {
        Mismatch("leading zero", input, text, "none");
    }
    if (!shape.integerGroupedByThree || (rules.grouped && shape.firstGroupDigits > 3)) {
        Mismatch("thousands groups", input, text, "groups of three");
    }
    if (rules.fixedDecimals ? shape.fractionDigits.size() != rules.decimals
                            : shape.fractionDigits.size() > rules.decimals ||
                                  !HasNoTrailingZero(shape.fractionDigits)) {
        Mismatch("decimal places", input, text, std::string(rules.pattern));
    }
    if (rules.scientific) {
        const bool shortExponent =
            shape.exponentDigits.size() < 2 ||
            (shape.exponentDigits.size() > 2 && shape.exponentDigits.front() == '0');
        if (!shape.hasExponent || shape.exponentSign == 0 || shortExponent ||
            shape.integerDigits.size() != 1 || (value != 0.0 && shape.integerDigits == "0")) {
            Mismatch("scientific form", input, text, "d.dddE+dd");
        }
    } else if (shape.hasExponent) {
        Mismatch("exponent in a fixed pattern", input, text, std::string(rules.pattern));
    }
}

void CheckPrecision(double value, const std::string& text, const NumberTextShape& shape,
                    const PatternRules& rules) {
    if (value == 0.0) {
        if (TextExponent(shape).has_value()) {
            Mismatch("zero written as non-zero", Describe(value), text, "zero");
        }
        return;
    }
    const int exponent = ValueExponent(value);
    const long double unit = rules.scientific ? std::pow(10.0L, exponent - 3)
                                              : std::pow(10.0L, -static_cast<int>(rules.decimals));
    // The value is judged on its first 18 significant digits; long double reads back the text
    // with a few units of its own last place.
    const long double allowed = 0.5L * unit + 0.5L * std::pow(10.0L, exponent - 17) +
                                4 * std::numeric_limits<long double>::epsilon() *
                                    std::fabs(static_cast<long double>(value));
    if (std::fabs(ReadBack(shape) - static_cast<long double>(value)) > allowed) {
        Mismatch("not within half a unit of the last place", Describe(value), text,
                 std::string(rules.pattern));
    }
}

void CheckSameText(double value, const std::string& expected, const std::string& actual,
                   const std::string& rounding) {
    if (expected != actual) {
        Mismatch("rounded digits differ from the 18 digits rounded once",
                 Describe(value) + " to " + rounding, actual, expected);
    }
}

// Each routine writes into room of exactly the size it asks for, so that AddressSanitizer sees
// any write past it.
void CheckRoundedDigits(double value) {
    if (!std::isfinite(value)) {
        return;
    }
    for (int count = 1; count <= DecimalDigits::kCapacity + 1; ++count) {
        std::vector<char> room(kSignificandRoom);
        const RoundedSignificand number = SignificantDigits(value, count, room.data());
        CheckSameText(value, ScientificReference(value, count),
                      std::string(number.begin, number.end) + "e" + std::to_string(number.exponent),
                      std::to_string(count) + " digits");
    }
    if (!(std::fabs(value) < 1e18)) {
        return;
    }
    for (int decimals = 0; decimals <= 45; ++decimals) {
        std::vector<char> room(FixedRoom(decimals));
        const RoundedFixed number = DecimalPlaces(value, decimals, room.data());
        CheckSameText(value, FixedReference(value, decimals), std::string(number.begin, number.end),
                      std::to_string(decimals) + " decimals");
    }
}

void CheckUsedPattern(double value, const PatternRules& rules, const NumberSettings& settings) {
    const std::string text = FormatNumber(rules.pattern, value, settings);
    const bool beyondPattern =
        !std::isfinite(value) || (!rules.scientific && std::fabs(value) >= 1e18);
    if (beyondPattern) {
        const std::string general = NumberToText(value, settings);
        if (text != general) {
            Mismatch("value beyond the pattern not in the general format",
                     Describe(value) + " with " + std::string(rules.pattern), text, general);
        }
        return;
    }
    const auto shape = ParseNumberText(text, settings.decimalSeparator,
                                       rules.grouped ? settings.thousandsSeparator : "");
    if (!shape) {
        Mismatch("not a number text of the pattern",
                 Describe(value) + " with " + std::string(rules.pattern), text,
                 std::string(rules.pattern));
    }
    CheckDigits(value, text, *shape, rules);
    CheckPrecision(value, text, *shape, rules);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const double value = DoubleFromBytes(data, size);
    const NumberSettings settings = SettingsFromSelector(size > 8 ? data[8] : 0);
    const std::uint8_t patternSelector = size > 9 ? data[9] : 0;
    CheckRoundedDigits(value);
    if (patternSelector % 4 < 3) {
        CheckUsedPattern(value, kPatterns[patternSelector % 4], settings);
        return 0;
    }
    const std::string_view pattern(reinterpret_cast<const char*>(data) + 10,
                                   size > 10 ? size - 10 : 0);
    try {
        FormatNumber(pattern, value, settings);
    } catch (const Exception&) {
        // A pattern outside what the engine supports is refused with a message: that is fine.
    }
    return 0;
}
